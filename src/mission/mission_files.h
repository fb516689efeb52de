#pragma once
// The File menu's operations: reset, New, Open, Save and the save-changes prompt.

#include "mission/app_state.h"
#include "platform/platform.h"

#include <functional>
#include <set>
#include <string>

namespace velnok {

// What the File operations need of the main window. They read and write only the mission:
// a window commits what its boxes hold before any of them runs (EditJournal::CommitPending).
class MainWindowOps {
public:
    virtual ~MainWindowOps() = default;
    virtual void SetMissionMenus(bool enabled) = 0;
    virtual void ClearMissionHeader() = 0;
    // The mission's header values and caption, as the mission holds them now.
    virtual void ShowMissionHeader() = 0;
    virtual void CloseGroupForm() = 0;
};

struct MissionFiles {
    AppState& st;
    Platform& platform;
    MainWindowOps& window;
    // The folder of the file last chosen in the Open or Save dialog, or last opened without
    // it; both dialogs start there.
    std::string folder{};
    // Files saved over in this run: only the first save keeps the old content as a backup.
    std::set<std::string> saved_over{};
    // Told the full path of every file a mission was just opened from or saved to.
    std::function<void(const std::string& path)> file_used{};
    // Asked to show the mission check's findings, when the user would rather see them than
    // save a mission with errors.
    std::function<void()> show_findings{};
};

// "T1.XWI" keeps its content before the run's first save as "T1.BAK" beside it.
std::string BackupPath(const std::string& path);

// The main window's caption while a mission is present.
std::string MissionCaption(const AppState& st);

void ResetMission(AppState& st);
void NewMission(MissionFiles& files);
void OpenMission(MissionFiles& files);
bool SaveMission(MissionFiles& files);
bool SaveChangesPrompt(MissionFiles& files);

enum class OpenResult { Opened, Refused, Unreadable };

// Opens `path` as OpenMission does once its dialog has chosen it, with the same checks and
// messages: for a file named on the command line, dropped or chosen from the recent list.
OpenResult OpenMissionFile(MissionFiles& files, const std::string& path);

// The dialog settings, exposed for the tests and the platform.
FileDialogRequest OpenDialogRequest(const AppState& st);
FileDialogRequest SaveDialogRequest(const AppState& st);

} // namespace velnok
