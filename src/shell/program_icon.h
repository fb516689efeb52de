#pragma once
// The program icon in every size it is drawn at, so each place picks a crisp one.

#include <QIcon>
#include <QString>

namespace velnok {

inline QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/velnok-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace velnok
