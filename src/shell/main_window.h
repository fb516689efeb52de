#pragma once
// The main window: the mission header, the menu bar, and the start and end of the program.

#include "mission/mission_files.h"

#include <QMainWindow>
#include <QSize>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace velnok {

struct AppState;
class WindowPlatform;

// The windows that the main window opens but that live above it: the Ships & Objects window
// and its companions. Until one is attached, their commands have nothing to open.
class GroupForms {
public:
    virtual ~GroupForms() = default;
    virtual void Show() = 0;  // show modeless, in the normal state
    virtual void Close() = 0; // close with its companions, if open
};

class form1 : public QMainWindow, public MainWindowOps {
    Q_OBJECT
public:
    form1(AppState& st, WindowPlatform& platform);
    ~form1() override;

    // The load step: resets everything, shows the window, then the disclaimer modally.
    void Load();
    void SetGroupForms(GroupForms* forms) { group_forms_ = forms; }
    QSize designSize() const { return maximumSize(); }

    // Operations that the File commands call back.
    void SetMissionMenus(bool enabled) override;
    void ClearMissionHeader() override;
    void ShowMissionHeader() override;
    void ShowNewMissionHeader() override;
    void SetCaption(const std::string& caption) override;
    void CloseGroupForm() override;
    std::string MissionTimeText() const override;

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
    QAction* IDM_H = nullptr;
    QAction* IDM_HELP = nullptr;
    QAction* IDM_ABOUT = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createEjectFrame(QWidget* client);
    void createDeathStarFrame(QWidget* client);
    void createMenus();

    void openClicked();
    void saveClicked();
    void newClicked();
    void clearClicked();
    void groupsClicked();
    void completionTextClicked();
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
    QButtonGroup* eject_group_ = nullptr;
    QButtonGroup* objective_group_ = nullptr;
    bool programmatic_ = false; // the program, not the user, is changing the options
};

} // namespace velnok
