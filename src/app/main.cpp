// Velnok: the command line, the application object and the real platform; the program itself
// is RunProgram.

#include "app/command_line.h"
#include "app/program.h"
#include "platform/qt_platform.h"

#include "shell/program_look.h"
#include "version/version_info.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Before the application object, which needs a display.
    const velnok::CommandLine line = velnok::ParseCommandLine(velnok::Arguments(argc, argv));
    if (!line.run) {
        std::fputs(line.out.toLocal8Bit().constData(), stdout);
        std::fputs(line.err.toLocal8Bit().constData(), stderr);
        return line.status;
    }
    QApplication app(argc, argv);
    // Names the folders of the program's own data: settings and recovery files.
    QCoreApplication::setOrganizationName("Velnok");
    QCoreApplication::setApplicationName("Velnok");
    // Lets the desktop match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(velnok::version::kDesktopId);
    velnok::UseProgramLook();
    velnok::QtPlatform platform;
    return velnok::RunProgram(platform, line.file);
}
