// Velnok: the application object and the real platform; the program itself is RunProgram.

#include "app/program.h"
#include "platform/qt_platform.h"

#include "shell/program_look.h"
#include "version/version_info.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Lets the desktop match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(velnok::version::kDesktopId);
    velnok::UseProgramLook();
    velnok::QtPlatform platform;
    return velnok::RunProgram(platform);
}
