#include "app/program.h"

#include "briefing/briefing_windows.h"
#include "groups/group_windows.h"
#include "mission/app_state.h"
#include "mission/edit_journal.h"
#include "mission/new_briefing_step.h"
#include "mission/recovery_file.h"
#include "platform/window_platform.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QPointer>
#include <QStandardPaths>

namespace velnok {

QString RecoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery";
}

int RunProgram(WindowPlatform& platform, const QString& file) {
    AppState state;
    QPointer<form1> main_window = new form1(state, platform);
    GroupWindows group_windows(state, platform, main_window);
    main_window->SetGroupForms(&group_windows);
    BriefingWindows briefing_windows(state, platform);
    briefing_windows.SetNewBriefing([&state] { MakeNewBriefing(state); });
    main_window->SetBriefingForms(&briefing_windows);
    group_windows.SetBriefingForms(&briefing_windows);
    main_window->Load();
    // "E&XIT NOW" in the disclaimer has already closed the main window. Its deletion waits for
    // an event loop that will never run, so it is deleted here, with its windows.
    if (!main_window || !main_window->isVisible()) {
        delete main_window.data();
        return 0;
    }
    // Every recorded edit reaches the recovery file of this run; a normal end removes it. The
    // run's lock is taken once the disclaimer is answered, since no edit can come before: the
    // first window shows sooner, and a run that ends at the disclaimer leaves nothing behind.
    RecoveryStore recovery(RecoveryFolder());
    RecoveryWriter recovery_writer(state, state.Journal(), recovery, platform);
    main_window->OfferRecovery(recovery, recovery_writer);
    if (!file.isEmpty())
        main_window->OpenNamedFile(file);
    return QApplication::exec();
}

} // namespace velnok
