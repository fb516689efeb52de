#include "app/program.h"

#include "groups/group_windows.h"
#include "mission/app_state.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QPointer>

namespace velnok {

int RunProgram(WindowPlatform& platform) {
    AppState state;
    QPointer<form1> main_window = new form1(state, platform);
    GroupWindows group_windows(state, platform, main_window);
    main_window->SetGroupForms(&group_windows);
    main_window->Load();
    // "E&XIT NOW" in the disclaimer has already closed the main window. Its deletion waits for
    // an event loop that will never run, so it is deleted here, with its windows.
    if (!main_window || !main_window->isVisible()) {
        delete main_window.data();
        return 0;
    }
    return QApplication::exec();
}

} // namespace velnok
