// Velnok: creates the mission state, the platform and the main window, then runs.

#include "groups/group_windows.h"
#include "mission/app_state.h"
#include "platform/qt_platform.h"
#include "shell/main_window.h"

#include "shell/program_look.h"
#include "version/version_info.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Lets the desktop match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(velnok::version::kDesktopId);
    velnok::UseProgramLook();
    velnok::AppState state;
    velnok::QtPlatform platform;
    QPointer<velnok::form1> main_window = new velnok::form1(state, platform);
    velnok::GroupWindows group_windows(state, platform, main_window);
    main_window->SetGroupForms(&group_windows);
    main_window->Load();
    // "E&XIT NOW" in the disclaimer has already closed the main window.
    if (!main_window || !main_window->isVisible())
        return 0;
    return app.exec();
}
