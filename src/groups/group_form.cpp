#include "groups/group_form.h"

#include "check/check_window.h"
#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_list.h"
#include "groups/group_map.h"
#include "groups/swap_dialog.h"
#include "groups/tab_column_delegate.h"
#include "mission/app_state.h"
#include "mission/group_texts.h"
#include "platform/window_platform.h"
#include "shell/briefing_forms.h"
#include "shell/context_help.h"
#include "shell/help_topics.h"
#include "shell/menus.h"
#include "shell/named.h"
#include "shell/size_lock.h"
#include "shell/twips.h"
#include "shell/undo_actions.h"
#include "summary/summary_dialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

namespace velnok {

namespace {

constexpr int kClientWidth = 6240, kClientHeight = 3615;
constexpr int kTabStop = 45; // pixels from the left of a row to its second column

// Shows a modeless window in its normal state, in front and active.
void ShowInFront(QWidget* window) {
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

// Sets the list's selection from the program; the selection handling runs as for a click.
void SelectRow(QListWidget* list, int row) {
    list->setCurrentRow(row >= 0 && row < list->count() ? row : -1);
}

// The list that is not current draws its selection in the inactive colours. Where the style or
// the desktop gives them as the active ones, the two lists would look alike: a grey with the
// text colour stands in.
void DistinguishInactiveSelection(QWidget* list) {
    QPalette palette = list->palette();
    if (palette.color(QPalette::Inactive, QPalette::Highlight) !=
        palette.color(QPalette::Active, QPalette::Highlight))
        return;
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Midlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::Text));
    list->setPalette(palette);
}

// A click below the last row, or Ctrl with a click or with Space, unselects the row while it
// stays current, and the Edit commands act on the current row: it is selected again, so that
// a list with rows always shows the row they act on.
void KeepSelectionShown(QListWidget* list) {
    if (QListWidgetItem* current = list->currentItem(); current && !current->isSelected())
        current->setSelected(true);
}

template <typename Record>
void Refill(GroupList* list, RowTexts<Record>& texts, const GroupArray<Record>& groups, int count,
            int selected) {
    const RowChanges changed = texts.Update(groups, count);
    list->Refill(texts.Rows(), changed, selected);
}

template <typename Record>
void RefreshQuietly(GroupList* list, RowTexts<Record>& texts, const GroupArray<Record>& groups,
                    int count, int selected) {
    const RowChanges changed = texts.Update(groups, count);
    const int rows = static_cast<int>(texts.Rows().size());
    const int current = selected >= 0 && selected < rows ? selected : -1;
    if (changed.empty() && list->count() == rows && list->currentRow() == current)
        return;
    const QSignalBlocker quiet(list);
    list->Refill(texts.Rows(), changed, selected);
}

} // namespace

group_form::group_form(AppState& st, WindowPlatform& platform, QWidget* main_window)
    : st_(st), platform_(platform), main_window_(main_window) {
    setObjectName("group_form");
    setAttribute(Qt::WA_DeleteOnClose);
    UseSizableTitleBar(this);
    SetHelpContext(this, help::kGroupsWindow);
    createControls();
    createMenus();
    map_ = new GroupMap(st_, platform_, *this);
    InstallContextHelp(this, platform_);
    history_ = JournalSubscription(st_, [this](JournalChange change) {
        if (change == JournalChange::Undone || change == JournalChange::Redone)
            showRestoredLists();
        else
            refreshRows();
    });
}

group_form::~group_form() = default;

void group_form::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    Line1 = AddMenuRule(client);

    List1 = newList(client, "List1", TwipRect(75, 375, 3015, 3150), help::kShipsList, 1);
    List2 = newList(client, "List2", TwipRect(3225, 375, 2940, 1785), help::kObjectsList, 2);
    Button1 = Named(new QPushButton("Do&ne", client), "Button1");
    Button1->setGeometry(TwipRect(4125, 2775, 1215, 390));
    Button1->setAutoDefault(false);
    Label1 = Named(new QLabel("&Ships", client), "Label1");
    Label1->setGeometry(TwipRect(120, 120, 615, 255));
    Label1->setBuddy(List1);
    Label2 = Named(new QLabel("&Objects", client), "Label2");
    Label2->setGeometry(TwipRect(3240, 120, 855, 255));
    Label2->setBuddy(List2);
    // Scratch field for building message texts; never shown.
    Text0 = Named(new QLineEdit(client), "Text0");
    Text0->setGeometry(TwipRect(3375, 2325, 1215, 315));
    Text0->hide();

    connect(List1, &QListWidget::currentRowChanged, this, [this] { listSelectionChanged(1); });
    connect(List2, &QListWidget::currentRowChanged, this, [this] { listSelectionChanged(2); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_dblclick(); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { List2_dblclick(); });
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
}

GroupList* group_form::newList(QWidget* client, const char* name, const QRect& at, int help,
                               int number) {
    auto* list = Named(new GroupList(client), name);
    list->setGeometry(at);
    list->setItemDelegate(new TabColumnDelegate(
        kTabStop, [this, number] { return st_.CurrentList == number; }, list));
    DistinguishInactiveSelection(list);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
            [list] { KeepSelectionShown(list); });
    list->setUniformItemSizes(true);
    list->installEventFilter(this);
    SetHelpContext(list, help);
    return list;
}

void group_form::createMenus() {
    QMenu* edit = AddNamedMenu(menuBar(), "IDM_E", "&Edit", help::kGroupsEditMenu, &IDM_E);
    IDM_EDIT = AddNamedCommand(edit, "IDM_EDIT", "&Edit", help::kGroupsEdit);
    IDM_NEW = AddNamedCommand(edit, "IDM_NEW", "&New", help::kGroupsNew);
    AddNamedSeparator(edit, "s0");
    IDM_COPY = AddNamedCommand(edit, "IDM_COPY", "&Copy", help::kGroupsCopy);
    IDM_PASTE = AddNamedCommand(edit, "IDM_PASTE", "&Paste", help::kGroupsPaste);
    IDM_DELETE = AddNamedCommand(edit, "IDM_DELETE", "&Delete", help::kGroupsDelete);
    AddNamedSeparator(edit, "s1");
    IDM_SWAP = AddNamedCommand(edit, "IDM_SWAP", "&Swap...", help::kSwap);
    undo_ = new UndoActions(st_, edit, help::kGroupsUndo, help::kGroupsRedo);
    IDM_UNDO = undo_->IDM_UNDO;
    IDM_REDO = undo_->IDM_REDO;
    createReferenceCommands(edit);
    IDM_SUMMARY = AddNamedCommand(menuBar(), "IDM_SUMMARY", "&Summary Info...", help::kSummaryInfo);
    IDM_CHECK = AddNamedCommand(menuBar(), "IDM_CHECK", "Chec&k...", help::kCheck);
    IDM_MAP = AddNamedCommand(menuBar(), "IDM_MAP", "&Map...", help::kMap);
    IDM_HELP = AddNamedCommand(menuBar(), "IDM_HELP", "&Help", help::kGroupsHelp);

    const std::pair<QAction*, const char*> shortcuts[] = {
        {IDM_EDIT, "Ctrl+E"},  {IDM_NEW, "Ctrl+A"},    {IDM_COPY, "Ctrl+C"},
        {IDM_PASTE, "Ctrl+V"}, {IDM_DELETE, "Ctrl+X"}, {IDM_SWAP, "Ctrl+S"}};
    for (const auto& [action, keys] : shortcuts)
        action->setShortcut(QKeySequence(keys));

    connect(IDM_EDIT, &QAction::triggered, this, &group_form::editClicked);
    connect(IDM_NEW, &QAction::triggered, this, &group_form::newClicked);
    connect(IDM_COPY, &QAction::triggered, this, &group_form::CopyGroup);
    connect(IDM_PASTE, &QAction::triggered, this, &group_form::PasteGroup);
    connect(IDM_DELETE, &QAction::triggered, this, &group_form::deleteClicked);
    connect(IDM_SWAP, &QAction::triggered, this, &group_form::StartSwap);
    connect(IDM_SUMMARY, &QAction::triggered, this, &group_form::summaryClicked);
    connect(IDM_CHECK, &QAction::triggered, this, &group_form::ShowMissionCheck);
    connect(IDM_MAP, &QAction::triggered, this, [this] { map_->Show(); });
    connect(IDM_HELP, &QAction::triggered, this,
            [this] { platform_.Help(kHelpFile, HelpCommand::Contents, 0); });
}

void group_form::Load() {
    Hourglass busy(platform_);
    resize(Px(kClientWidth), Px(kClientHeight) + menuBar()->sizeHint().height());
    move(Px(1380), Px(2550));
    SizeLock::Install(this);
    ReminderText = QString::fromLatin1(kReminderText.data(), kReminderText.size());
    setWindowTitle(QString::fromStdString(st_.MissionFileName) + " - Ships and Objects");
    ShipDialog();
    ObjectDialog();
    SummaryDialog();
    FillShipList();
    FillObjectList();
    List1->setFocus(); // first in the tab order: the ship list is current once shown
}

ship_dialog* group_form::ShipDialog() {
    if (!ship_dialog_)
        ship_dialog_ = new ship_dialog(st_, platform_, *this);
    return ship_dialog_;
}

object_dialog* group_form::ObjectDialog() {
    if (!object_dialog_)
        object_dialog_ = new object_dialog(st_, platform_, *this);
    return object_dialog_;
}

summary_dlg* group_form::SummaryDialog() {
    if (!summary_)
        summary_ = new summary_dlg(st_, platform_, *this);
    return summary_;
}

check_window* group_form::CheckDialog() {
    if (!check_)
        check_ = new check_window(
            st_, platform_,
            [this](GroupKind kind, int n, const QString& control) {
                return openFindingGroup(kind, n, control);
            },
            [this](int page, int event) { openFindingEvent(page, event); });
    return check_;
}

// ---- Lists ----

void group_form::FillShipList() {
    Refill(List1, ship_rows_, st_.ShipGroups, st_.ShipCount, st_.SelectedShip);
}

void group_form::FillObjectList() {
    Refill(List2, object_rows_, st_.ObjectGroups, st_.ObjectCount, st_.SelectedObject);
}

// After an undo or redo: both lists as the mission now stands, with the selection and the
// current list of that moment. Refilling a list makes it current on the way, so the current
// list is set last; it also takes the focus, which decides the current list once the window is
// active again.
void group_form::showRestoredLists() {
    const ListSelection restored = CurrentSelection(st_);
    FillShipList();
    FillObjectList();
    st_.SelectedShip = restored.SelectedShip;
    st_.SelectedObject = restored.SelectedObject;
    if (restored.CurrentList == 2) {
        SelectObjectList();
        List2->setFocus();
    } else {
        SelectShipList();
        List1->setFocus();
    }
}

// After a step recorded in any window (or a reset): the rows follow their groups, quietly, so that
// the current list, the selection and a pending swap stay as they are; a list whose rows and
// selection are as they were is left alone and keeps its scroll position.
void group_form::refreshRows() {
    RefreshQuietly(List1, ship_rows_, st_.ShipGroups, st_.ShipCount, st_.SelectedShip);
    RefreshQuietly(List2, object_rows_, st_.ObjectGroups, st_.ObjectCount, st_.SelectedObject);
}

void group_form::SelectShipList() {
    makeCurrent(1);
    st_.SelectedShip = static_cast<std::int16_t>(List1->currentRow());
    const int n = st_.ShipCount;
    setEditMenu(true, true, n > 1, n < kMaxShipGroups, st_.ShipClipboardFull && n > 0, n >= 2);
}

void group_form::SelectObjectList() {
    makeCurrent(2);
    st_.SelectedObject = static_cast<std::int16_t>(List2->currentRow());
    const int n = st_.ObjectCount;
    setEditMenu(n > 0, n > 0, n > 0, n < kMaxObjectGroups, st_.ObjectClipboardFull && n > 0,
                n >= 2);
}

// Both lists repaint: one selection turns to the active colours, the other to the inactive.
void group_form::makeCurrent(int list) {
    st_.CurrentList = static_cast<std::int16_t>(list);
    List1->viewport()->update();
    List2->viewport()->update();
}

// A selection change, unlike a mere focus change, also names the partner of a pending swap.
void group_form::listSelectionChanged(int list) {
    if (list == 1)
        SelectShipList();
    else
        SelectObjectList();
    if (st_.SwapMode)
        SwapPartnerClicked(list);
}

void group_form::setEditMenu(bool edit, bool copy, bool del, bool add, bool paste, bool swap) {
    IDM_EDIT->setEnabled(edit);
    IDM_COPY->setEnabled(copy);
    IDM_DELETE->setEnabled(del);
    IDM_NEW->setEnabled(add);
    IDM_PASTE->setEnabled(paste);
    IDM_SWAP->setEnabled(swap);
    updateMoveCommands();
}

bool group_form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == List1)
            SelectShipList();
        else if (watched == List2)
            SelectObjectList();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Opening a group ----

void group_form::List1_dblclick() {
    if (st_.SwapMode || st_.ShipCount <= 0)
        return;
    Hourglass busy(platform_);
    ShowShipDialog();
}

void group_form::List2_dblclick() {
    if (st_.SwapMode || st_.ObjectCount <= 0)
        return;
    Hourglass busy(platform_);
    object_dialog* dialog = ObjectDialog();
    dialog->Form_Activate();
    ShowInFront(dialog);
}

// Becoming active refreshes a group dialog too; a desktop that keeps the focus where it was
// must not leave it showing another group.
void group_form::ShowShipDialog() {
    ship_dialog* dialog = ShipDialog();
    dialog->Form_Activate();
    ShowInFront(dialog);
}

// As a click on the row would, without the click's own handling running twice.
void group_form::SelectShipRow(int row) {
    {
        const QSignalBlocker quiet(List1);
        SelectRow(List1, row);
    }
    SelectShipList();
}

void group_form::editClicked() {
    if (st_.CurrentList == 1)
        List1_dblclick();
    else if (st_.CurrentList == 2)
        List2_dblclick();
}

void group_form::summaryClicked() {
    Hourglass busy(platform_);
    ShowInFront(SummaryDialog());
}

void group_form::ShowMissionCheck() {
    Hourglass busy(platform_);
    ShowInFront(CheckDialog());
}

// A finding opens its group as a double-click on the group's row does, at its field.
bool group_form::openFindingGroup(GroupKind kind, int n, const QString& control) {
    if (st_.SwapMode)
        return false;
    GroupDialog* dialog = nullptr;
    if (kind == GroupKind::Ship && n >= 1 && n <= st_.ShipCount) {
        SelectShipRow(n - 1);
        List1_dblclick();
        dialog = ship_dialog_;
    } else if (kind == GroupKind::Object && n >= 1 && n <= st_.ObjectCount) {
        {
            const QSignalBlocker quiet(List2);
            SelectRow(List2, n - 1);
        }
        SelectObjectList();
        List2_dblclick();
        dialog = object_dialog_;
    }
    if (dialog)
        dialog->FocusField(control);
    return dialog != nullptr;
}

// The check names pages and events from 1, the briefing window from 0.
void group_form::openFindingEvent(int page, int event) {
    if (st_.SwapMode || !briefing_forms_)
        return;
    if (page < 1)
        briefing_forms_->Show();
    else
        briefing_forms_->ShowEvent(page - 1, event - 1);
}

void group_form::ShowGroupList() {
    ShowInFront(this);
}

// ---- Closing ----

void group_form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && Button1->isEnabled()) {
        Button1->click(); // Done is the cancel button
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void group_form::closeEvent(QCloseEvent* event) {
    // A pending swap is cancelled first, so that no window is left disabled.
    if (swap_)
        swap_->close();
    Hourglass busy(platform_);
    closing_ = true;
    if (main_window_ && main_window_->isMinimized())
        main_window_->showNormal();
    map_->Close();
    st_.CurrentList = 1;
    st_.SelectedShip = 0;
    st_.SelectedObject = 0;
    for (QWidget* companion :
         {static_cast<QWidget*>(check_), static_cast<QWidget*>(summary_),
          static_cast<QWidget*>(object_dialog_), static_cast<QWidget*>(ship_dialog_)})
        if (companion)
            companion->close();
    event->accept();
}

} // namespace velnok
