/*
 * Puts a red frame over a refused control and takes it off at the control's next change. Mark
 * clears any earlier mark, then ties the control's own change signal to Clear, which drops that
 * connection together with the frame and the tooltip.
 */
#include "shell/refused_mark.h"

#include "platform/platform.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolTip>

namespace velnok {

namespace {

// A red frame over the control; the mouse goes through to the control.
class RefusedMark : public QWidget {
public:
    // A sibling of the control, not its child, so the control's geometry fits unconverted and
    // raise() lifts the frame above it.
    explicit RefusedMark(QWidget* control) : QWidget(control->parentWidget()) {
        setObjectName("RefusedMark");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(control->geometry());
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::red, 2));
        // The 2-pixel pen straddles its line: in a 100 by 20 widget the line runs from 1 to 99
        // across, so the stroke fills 0 to 100 unclipped.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

void RefusedMarker::Mark(QWidget* control, const QString& takes, Platform& platform) {
    Clear();
    refused_ = control;
    mark_ = new RefusedMark(control);
    control->setToolTip(takes);
    if (auto* box = qobject_cast<QLineEdit*>(control))
        edited_ = connect(box, &QLineEdit::textChanged, this, &RefusedMarker::Clear);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        edited_ = connect(list, &QComboBox::currentIndexChanged, this, &RefusedMarker::Clear);
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        edited_ = connect(text, &QTextEdit::textChanged, this, &RefusedMarker::Clear);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        edited_ = connect(plain, &QPlainTextEdit::textChanged, this, &RefusedMarker::Clear);
    // Focus moves before the tip shows, since a focus change hides a visible tooltip.
    control->setFocus();
    QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), takes, control);
    platform.Beep();
}

void RefusedMarker::Clear() {
    if (!mark_)
        return;
    disconnect(edited_);
    delete mark_;
    // Null if the control was destroyed first; its sibling frame can outlive it.
    if (refused_) {
        refused_->setToolTip(QString());
        if (QToolTip::isVisible())
            QToolTip::hideText();
    }
    refused_ = nullptr;
}

} // namespace velnok
