#pragma once
// Window layouts are given in twips: 1440 to the inch, 15 to a device-independent pixel.

#include <QRect>
#include <QSize>

namespace velnok {

constexpr int Px(int twips) {
    return (twips + 7) / 15;
}
inline QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
inline QSize TwipSize(int width, int height) {
    return QSize(Px(width), Px(height));
}

} // namespace velnok
