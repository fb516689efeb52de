#pragma once
// How every window of the program looks: its font and its icon.

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QString>

namespace velnok {

// The windows are laid out at fixed positions for an 8-point interface font, as on the
// desktops the game's missions were made on; the desktop's usual 10-point font would not fit
// the boxes. The icon is decoded once here and every window inherits it.
inline void UseProgramLook() {
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/velnok-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

} // namespace velnok
