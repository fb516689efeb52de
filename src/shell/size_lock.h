#pragma once
// Sizable windows remember their size when they load and never grow beyond it: they can be
// made smaller or minimized, not larger. Also the title bar they share: no maximize button.

#include <QEvent>
#include <QObject>
#include <QSize>
#include <QWidget>

namespace velnok {

class SizeLock : public QObject {
public:
    // Remembers the window's current size as its largest.
    static void Install(QWidget* window) { window->installEventFilter(new SizeLock(window)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* window = static_cast<QWidget*>(watched);
            const QSize capped = window->size().boundedTo(design_);
            if (!window->isMinimized() && !window->isMaximized() && capped != window->size())
                window->resize(capped);
        }
        return false;
    }

private:
    explicit SizeLock(QWidget* window) : QObject(window), design_(window->size()) {
        window->setMaximumSize(design_);
    }
    QSize design_;
};

// A sizable window that can be minimized but has no maximize button.
inline void UseSizableTitleBar(QWidget* window) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
}

} // namespace velnok
