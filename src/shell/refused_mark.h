#pragma once
// What every window shows of a value it refuses: a red frame over the control, a tooltip with
// the values it takes (shown at once too, since the beep alone goes unheard on many desktops),
// the focus on the control and one beep. The mark goes when the control is changed.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace velnok {

class Platform;

class RefusedMarker : public QObject {
public:
    explicit RefusedMarker(QObject* parent = nullptr) : QObject(parent) {}
    // Marks `control` (and only it: an earlier mark goes) and beeps.
    void Mark(QWidget* control, const QString& takes, Platform& platform);
    void Clear();
    // The marked control, or null.
    QWidget* Marked() const { return refused_; }

private:
    QPointer<QWidget> refused_;
    QPointer<QWidget> mark_;
    QMetaObject::Connection edited_;
};

} // namespace velnok
