#pragma once
// What a user sees of a value that OK refused: a red frame around its control.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace velnok::testing {

// Whether the window draws the control's border red on all four sides.
inline bool FramedRed(QWidget& window, const QWidget& control) {
    const QImage image = window.grab().toImage();
    const int w = control.width(), h = control.height();
    for (const QPoint& edge :
         {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
        if (image.pixelColor(control.mapTo(&window, edge)) != QColor(Qt::red))
            return false;
    return true;
}

} // namespace velnok::testing
