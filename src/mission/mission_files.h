#pragma once
// The File menu's operations: reset, New, Open, Save and the save-changes prompt.

#include "mission/app_state.h"
#include "platform/platform.h"

#include <string>

namespace velnok {

// What the File operations need of the main window.
class MainWindowOps {
public:
    virtual ~MainWindowOps() = default;
    virtual void SetMissionMenus(bool enabled) = 0;
    virtual void ClearMissionHeader() = 0;
    virtual void ShowMissionHeader() = 0;
    virtual void ShowNewMissionHeader() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void CloseGroupForm() = 0;
    virtual std::string MissionTimeText() const = 0;
};

struct MissionFiles {
    AppState& st;
    Platform& platform;
    MainWindowOps& window;
    // The folder of the file last chosen in the Open or Save dialog; both start there.
    std::string folder{};
};

// The main window's caption while a mission is present.
std::string MissionCaption(const AppState& st);

void ResetMission(AppState& st);
void NewMission(MissionFiles& files);
void OpenMission(MissionFiles& files);
bool SaveMission(MissionFiles& files);
bool SaveChangesPrompt(MissionFiles& files);

// The dialog settings, exposed for the tests and the platform.
FileDialogRequest OpenDialogRequest(const AppState& st);
FileDialogRequest SaveDialogRequest(const AppState& st);

} // namespace velnok
