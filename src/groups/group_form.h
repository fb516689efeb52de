#pragma once
// The Ships & Objects window: the two group lists, the Edit menu and the companion windows
// that show one group.

#include "editors/editor_host.h"
#include "groups/group_list.h"
#include "groups/row_texts.h"
#include "mission/edit_journal.h"
#include "mission/group_texts.h"
#include "mission/records.h"
#include "summary/summary_host.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <string>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace velnok {

enum class GroupKind;
struct AppState;
class BriefingForms;
class WindowPlatform;
class check_window;
class object_dialog;
class ship_dialog;
class GroupMap;
class summary_dlg;
class swap_dialog;
class UndoActions;

class group_form : public QMainWindow, public EditorHost, public SummaryHost {
    Q_OBJECT
public:
    group_form(AppState& st, WindowPlatform& platform, QWidget* main_window);
    ~group_form() override;

    // The load step: caption, the companions loaded hidden, both lists filled.
    void Load();

    void FillShipList();
    void FillObjectList();
    void SelectShipList();
    void SelectObjectList();
    void List1_dblclick();
    void List2_dblclick();

    // The Edit commands; each asks first and acts on the current list.
    void InsertShipGroup();
    void InsertObjectGroup();
    void CopyGroup();
    void PasteGroup();
    void DeleteShipGroup();
    void DeleteObjectGroup();

    // Exchanges the selected group with the one above (-1) or below (+1) it in one step.
    void MoveGroup(int step);
    // Whether New, Delete, Swap and the moves keep the stored ShipGroup numbers on their groups.
    bool KeepReferences() const;

    // The swap mode: Edit > Swap... starts it, a selection in the swapped list names the second
    // partner, and the swap dialog ends it when it closes, whatever closes it.
    void StartSwap();
    void SwapPartnerClicked(int list);
    void EndSwap();
    // The pending swap's dialog, or nullptr.
    swap_dialog* SwapDialog() const;
    // The list selection when the pending swap began; undoing the swap brings it back.
    const ListSelection& SwapStartSelection() const { return swap_selection_; }

    // The companion windows, each loaded again (hidden) when the user has closed it.
    ship_dialog* ShipDialog();
    object_dialog* ObjectDialog();
    summary_dlg* SummaryDialog();
    // The mission check, made on first use; it closes with this window.
    check_window* CheckDialog();
    // Where the check's briefing findings open; until it is set they open nothing.
    void SetBriefingForms(BriefingForms* forms) { briefing_forms_ = forms; }
    void ShowMissionCheck();

    // What the group dialogs ask of this window.
    void ShowGroupList() override;
    bool Closing() const override { return closing_; }

    // What the summary window asks of this window.
    void SelectShipRow(int row) override;
    void ShowShipDialog() override;

    QString ReminderText;

    GroupList* List1 = nullptr;
    GroupList* List2 = nullptr;
    QPushButton* Button1 = nullptr; // Done
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text0 = nullptr;
    QFrame* Line1 = nullptr;

    QAction* IDM_E = nullptr;
    QAction* IDM_UNDO = nullptr;
    QAction* IDM_REDO = nullptr;
    QAction* IDM_EDIT = nullptr;
    QAction* IDM_NEW = nullptr;
    QAction* IDM_COPY = nullptr;
    QAction* IDM_PASTE = nullptr;
    QAction* IDM_DELETE = nullptr;
    QAction* IDM_SWAP = nullptr;
    QAction* IDM_MOVEUP = nullptr;
    QAction* IDM_MOVEDOWN = nullptr;
    QAction* IDM_KEEPREFS = nullptr;
    QAction* IDM_SUMMARY = nullptr;
    QAction* IDM_CHECK = nullptr;
    QAction* IDM_MAP = nullptr;
    QAction* IDM_HELP = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    // `number` is the list's value of CurrentList: 1 for the ships, 2 for the objects.
    GroupList* newList(QWidget* client, const char* name, const QRect& at, int help, int number);
    void makeCurrent(int list);
    void setEditMenu(bool edit, bool copy, bool del, bool add, bool paste, bool swap);
    void createReferenceCommands(QMenu* edit);
    void updateMoveCommands();
    void editClicked();
    void newClicked();
    void deleteClicked();
    void summaryClicked();
    bool openFindingGroup(GroupKind kind, int n, const QString& control);
    void openFindingEvent(int page, int event);
    void listSelectionChanged(int list);
    bool confirm(const std::string& question, int default_button);
    void lockForSwap(bool locked);
    void showRestoredLists();
    void refreshRows();

    AppState& st_;
    WindowPlatform& platform_;
    QWidget* main_window_;
    QPointer<ship_dialog> ship_dialog_;
    QPointer<object_dialog> object_dialog_;
    QPointer<summary_dlg> summary_;
    QPointer<check_window> check_;
    BriefingForms* briefing_forms_ = nullptr;
    QPointer<swap_dialog> swap_;
    RowTexts<ShipGroup> ship_rows_{AppendShipRowText};
    RowTexts<ObjectGroup> object_rows_{AppendObjectRowText};
    int swap_list_ = 0; // 1 or 2 while a swap is pending
    ListSelection swap_selection_;
    UndoActions* undo_ = nullptr;
    JournalSubscription history_;
    bool closing_ = false;
    // The mission map, opened from this window and following its lists.
    GroupMap* map_ = nullptr;
};

} // namespace velnok
