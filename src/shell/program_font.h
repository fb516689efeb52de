#pragma once
// The windows are laid out at fixed positions for an 8-point interface font, as on the desktops
// the game's missions were made on; the desktop's usual 10-point font would not fit the boxes.

#include <QApplication>
#include <QFont>

namespace velnok {

inline void UseProgramFont() {
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
}

} // namespace velnok
