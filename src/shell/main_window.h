#pragma once
// The main window: the mission header, the menu bar, and the start and end of the program.

#include "mission/edit_journal.h"
#include "mission/mission_files.h"
#include "shell/briefing_forms.h"

#include <QMainWindow>
#include <QSize>

class QAction;
class QButtonGroup;
class QCheckBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace velnok {

struct AppState;
class RecentFiles;
class RecoveryStore;
class RecoveryWriter;
class UndoActions;
class WindowPlatform;

// The windows that the main window opens but that live above it: the Ships & Objects window
// and its companions. Until one is attached, their commands have nothing to open.
class GroupForms {
public:
    virtual ~GroupForms() = default;
    virtual void Show() = 0;  // show modeless, in the normal state
    virtual void Close() = 0; // close with its companions, if open
    // Show it with its mission check in front.
    virtual void ShowCheck() = 0;
};

class form1 : public QMainWindow, public MainWindowOps {
    Q_OBJECT
public:
    form1(AppState& st, WindowPlatform& platform);
    ~form1() override;

    // The load step: resets everything, shows the window, then the disclaimer modally.
    void Load();
    void SetGroupForms(GroupForms* forms) { group_forms_ = forms; }
    void SetBriefingForms(BriefingForms* forms) { briefing_forms_ = forms; }
    QSize designSize() const { return maximumSize(); }

    // Operations that the File commands call back.
    void SetMissionMenus(bool enabled) override;
    void ClearMissionHeader() override;
    void ShowMissionHeader() override;
    void CloseGroupForm() override;

    // Opens `path` as "&Open..." does once a file is chosen, after the save-changes prompt:
    // the file named on the command line, or dropped on the window.
    void OpenNamedFile(const QString& path);

    // After the disclaimer: offers the unsaved changes that an ended run left in `store`'s
    // folder, newest first, and loads the one the user takes as the current mission, kept
    // from then on by `writer`.
    void OfferRecovery(RecoveryStore& store, RecoveryWriter& writer);

    // Controls, named as the program's documentation names them.
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QFrame* Line1 = nullptr;

    QAction* IDM_F = nullptr;
    QAction* IDM_OPEN = nullptr;
    QAction* IDM_SAVE = nullptr;
    QAction* IDM_NEW = nullptr;
    QAction* IDM_CLEAR = nullptr;
    QAction* IDM_EXIT = nullptr;
    QAction* IDM_GROUPS = nullptr;
    QAction* IDM_CPLTEXT = nullptr;
    QAction* IDM_BRIEFING = nullptr;
    QAction* IDM_D = nullptr; // the Edit menu
    QAction* IDM_UNDO = nullptr;
    QAction* IDM_REDO = nullptr;
    QAction* IDM_H = nullptr;
    QAction* IDM_HELP = nullptr;
    QAction* IDM_ABOUT = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void createEjectFrame(QWidget* client);
    void createDeathStarFrame(QWidget* client);
    void createMenus();
    void acceptMissionsFromOutside();
    void createEditMenu();
    void listenToHistory();
    void commitMissionTime();
    void showRestoredHeader();
    void openRecentFile(const QString& path);
    void showMissionCheck();

    void openClicked();
    void saveClicked();
    void newClicked();
    void clearClicked();
    void groupsClicked();
    void completionTextClicked();
    void briefingClicked();
    void helpClicked();
    void aboutClicked();

    void applySurfaceRule(bool surface);
    void selectOption(QRadioButton* option);
    void deselect(QButtonGroup* group);
    void enableHeader(bool enabled);
    void ejectToggled(QRadioButton* option, bool on);

    AppState& st_;
    WindowPlatform& platform_;
    MissionFiles files_;
    GroupForms* group_forms_ = nullptr;
    BriefingForms* briefing_forms_ = nullptr;
    RecentFiles* recent_ = nullptr;
    QButtonGroup* eject_group_ = nullptr;
    QButtonGroup* objective_group_ = nullptr;
    bool programmatic_ = false; // the program, not the user, is changing the options
    UndoActions* undo_ = nullptr;
    JournalSubscription history_;
    std::weak_ptr<EditJournal> committer_journal_;
    int committer_ = 0;
};

} // namespace velnok
