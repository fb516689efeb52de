/*
 * Connects a map view to the mission held in AppState. The constructor makes the actions first,
 * then the buttons and menus that share them, then restores the settings and fills the view.
 * Refresh carries the mission to the view as a newly built MapModel, and runs again on journal
 * changes and when the window is activated. A moved point comes back as a signal to MovePoint,
 * which writes it to the mission and records a step, and that brings on the next Refresh. Picks
 * and opened groups go to the MapHost, while export and print draw from the same view.
 */
#include "map/map_window.h"

#include "map/map_export.h"
#include "map/map_host.h"
#include "map/map_view.h"
#include "mission/app_state.h"
#include "mission/edit_journal.h"
#include "mission/ship_fields.h"
#include "platform/error_message.h"
#include "platform/program_settings.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/help_topics.h"
#include "shell/menus.h"
#include "shell/named.h"
#include "shell/undo_actions.h"
#include "version/version_info.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velnok {

namespace {

// Used when no stored geometry can be restored, as on a first run.
constexpr QSize kFirstSize(980, 700);
// The part of a sheet of A4 or Letter that every printer reaches, at 96 pixels to the inch.
constexpr QSize kPage(720, 960);
constexpr double kZoomStep = 1.25; // as one notch of the wheel

// A point as the status line names it at its longest.
const char* const kWidestReadout =
    "Gp999 T/F WWWWWWWWWWWWWWWW, Hyperspace    X -299.99  Y -299.99  Z -299.99";
// Shown while the view has nothing to report; its width also counts towards the window's minimum
// width.
const char* const kHint = "Drag a point to move it (Esc cancels); the arrow keys move the "
                          "selected point by 0.1, with Shift by 1.0";

// The word goes into the proposed export file name, as in "raid-front". Top is the default case.
const char* ViewWord(MapAxes axes) {
    switch (axes) {
    case MapAxes::Front:
        return "front";
    case MapAxes::Side:
        return "side";
    default:
        return "top";
    }
}

// The button takes its text, tooltip, check mark and enabled state from the action, so a click and
// the shortcut do the same thing and the two cannot disagree. The accessible name is set apart
// from it.
QToolButton* NewButton(QWidget* parent, const char* name, QAction* action,
                       const QString& accessible) {
    auto* button = Named(new QToolButton(parent), name);
    button->setDefaultAction(action);
    button->setAccessibleName(accessible);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Stores `at` as the position of `point` and names the step, or gives "" when the mission has
// no such point.
std::string StorePoint(AppState& st, const MapPointRef& point, const MapCoords& at, bool& changed) {
    // Group numbers count from 1, and the same number indexes the mission's arrays.
    const int n = point.group;
    // The group must lie within both the mission's count and the array's upper bound, and the
    // waypoint within its range, before anything is read. With a ShipCount of 5, group 6 fails
    // here and ends at the empty result.
    if (point.list == 1 && n >= 1 && n <= std::min<int>(st.ShipCount, st.ShipGroups.upper()) &&
        point.waypoint >= 0 && point.waypoint < kWaypointCount) {
        ShipGroup& g = st.ShipGroups[n];
        const int w = point.waypoint;
        // Compared before the assignments below, since afterwards the two would be equal whatever
        // had happened.
        changed = !(MapCoords{g.waypoint_x[w], g.waypoint_y[w], g.waypoint_z[w]} == at);
        g.waypoint_x[w] = at.x;
        g.waypoint_y[w] = at.y;
        g.waypoint_z[w] = at.z;
        return "Move ShipGroup " + std::to_string(n) + " " + std::string(kWaypointNames[w]);
    }
    // An object has a single position, so the waypoint of the point plays no part here.
    if (point.list == 2 && n >= 1 && n <= std::min<int>(st.ObjectCount, st.ObjectGroups.upper())) {
        ObjectGroup& o = st.ObjectGroups[n];
        changed = !(MapCoords{o.x, o.y, o.z} == at);
        o.x = at.x;
        o.y = at.y;
        o.z = at.z;
        return "Move ObjectGroup " + std::to_string(n);
    }
    // Nothing has been written and `changed` is as the caller left it.
    return {};
}

} // namespace

map_window::map_window(AppState& st, WindowPlatform& platform, MapHost& host)
    : st_(st), platform_(platform), host_(host) {
    setObjectName("map_window");
    // Closing deletes the window, so it has to be created with new, and what is to outlast it is
    // stored in closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    SetHelpContext(this, help::kMapWindow);
    // The order matters: the buttons and menus take the action pointers made here, and
    // RestoreSettings needs both the actions and the View.
    createActions();
    createControls();
    createMenus();
    InstallContextHelp(this, platform_);
    RestoreSettings();
    // The kind of change is ignored; whatever the journal reports rebuilds the whole model.
    history_ = JournalSubscription(st_, [this](JournalChange) { Refresh(); });
    Refresh();
    // Comes after Refresh, because there is nothing to fit until the view has its model, and after
    // RestoreSettings, which chooses the view to be fitted.
    View->FitAll();
}

map_window::~map_window() = default;

void map_window::createActions() {
    // The position in this table is cast to MapAxes and also indexes view_actions_, so the rows
    // must keep the order of that enum.
    const std::pair<const char*, const char*> views[] = {
        {"Top (X, Y)", "1"}, {"Front (X, Z)", "2"}, {"Side (Y, Z)", "3"}};
    // An action group is exclusive by default: checking one view unchecks the other two.
    auto* group = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        QAction* action = view_actions_[i] = new QAction(views[i].first, this);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(views[i].second));
        action->setToolTip(QString("%1 view (key %2)").arg(views[i].first, views[i].second));
        SetHelpContext(action, help::kMapWindow);
        group->addAction(action);
        // Added to the window itself too, so that the key works whether or not a button or menu
        // holds the action.
        addAction(action);
        // Connected to triggered, not toggled: SetView checks the action itself, which emits
        // toggled but not triggered, so it does not call itself again.
        connect(action, &QAction::triggered, this, [this, i] { SetView(static_cast<MapAxes>(i)); });
    }
    references_action_ = new QAction("Show references", this);
    references_action_->setCheckable(true);
    references_action_->setShortcut(QKeySequence("R"));
    references_action_->setToolTip("Arrows to each group's mothership and targets (key R)");
    fit_action_ = new QAction("Fit All", this);
    fit_action_->setShortcut(QKeySequence(Qt::Key_Home));
    fit_action_->setToolTip("Show every group and object (Home)");
    legend_action_ = new QAction("Show &legend", this);
    legend_action_->setCheckable(true);
    legend_action_->setChecked(true);
    legend_action_->setShortcut(QKeySequence("L"));
    zoom_in_ = new QAction("Zoom &in", this);
    // Plus needs Shift on many keyboards where Equal is the same key without it, so both zoom in.
    zoom_in_->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    zoom_out_ = new QAction("Zoom &out", this);
    zoom_out_->setShortcut(QKeySequence(Qt::Key_Minus));
    for (QAction* action : {references_action_, fit_action_, legend_action_, zoom_in_, zoom_out_}) {
        SetHelpContext(action, help::kMapWindow);
        addAction(action);
    }
    createFilterActions();
}

// What the view can leave out: all ShipGroups, all ObjectGroups, or the groups of one side.
void map_window::createFilterActions() {
    // Makes one checkable filter and appends it; ApplyFilter finds the filters by their position,
    // so the order of the calls below is part of the contract.
    const auto add = [this](const QString& text) {
        auto* action = new QAction(text, this);
        action->setCheckable(true);
        // Checked before the connection is made. The other way round, this would run ApplyFilter
        // while View is still null and the list is incomplete.
        action->setChecked(true);
        SetHelpContext(action, help::kMapWindow);
        connect(action, &QAction::toggled, this, &map_window::ApplyFilter);
        filter_actions_.push_back(action);
        return action;
    };
    add("&ShipGroups");
    add("O&bjectGroups");
    // These follow the order of MapFilter's sides, and there must be as many as it has entries.
    for (const char* side : {"&Default", "&Alliance", "I&mperial", "&Neutral", "O&ther sides"})
        add(QString(side) + " side");
}

// Builds the whole filter anew from the check marks at each toggle, so no earlier state has to be
// kept in step.
void map_window::ApplyFilter() {
    MapFilter filter;
    filter.ships = filter_actions_[0]->isChecked();
    filter.objects = filter_actions_[1]->isChecked();
    // The first two actions are ships and objects, so side 0 reads action 2, "&Default", and side
    // 4 reads action 6, "O&ther sides".
    for (std::size_t i = 0; i < filter.sides.size(); ++i)
        filter.sides[i] = filter_actions_[i + 2]->isChecked();
    View->SetFilter(filter);
}

void map_window::createControls() {
    auto* client = Named(new QWidget(this), "client");
    setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(4, 4, 4, 0);
    column->setSpacing(4);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    TopView = NewButton(client, "TopView", view_actions_[0], "Top view");
    FrontView = NewButton(client, "FrontView", view_actions_[1], "Front view");
    SideView = NewButton(client, "SideView", view_actions_[2], "Side view");
    ShowReferences = NewButton(client, "ShowReferences", references_action_, "Show references");
    FitAll = NewButton(client, "FitAll", fit_action_, "Fit all");
    auto* rule = new QFrame(client);
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    // The casts give the list one element type; the buttons and the frame are different classes,
    // and it could not be deduced otherwise.
    for (QWidget* w : {static_cast<QWidget*>(TopView), static_cast<QWidget*>(FrontView),
                       static_cast<QWidget*>(SideView), static_cast<QWidget*>(rule),
                       static_cast<QWidget*>(ShowReferences), static_cast<QWidget*>(FitAll)})
        buttons->addWidget(w);
    buttons->addStretch();
    column->addLayout(buttons);
    View = new MapView(client);
    // The stretch of 1 gives the map the height that the button row leaves over.
    column->addWidget(View, 1);

    Readout = Named(new QLabel(kHint, this), "Readout");
    Readout->setAccessibleName("Point under the pointer");
    statusBar()->addWidget(Readout, 1);
    // Never narrower than the longest line the status line can show, so none is cut.
    const QFontMetrics fm(Readout->font());
    const int widest = std::max(fm.horizontalAdvance(kHint), fm.horizontalAdvance(kWidestReadout));
    setMinimumWidth(widest + 40);

    // These connections must exist before RestoreSettings runs, as the check marks it sets reach
    // the view through them.
    connect(references_action_, &QAction::toggled, View, &MapView::SetReferences);
    connect(fit_action_, &QAction::triggered, View, &MapView::FitAll);
    connect(legend_action_, &QAction::toggled, View, &MapView::SetLegendShown);
    connect(zoom_in_, &QAction::triggered, View, [this] { View->ZoomBy(kZoomStep); });
    // The exact inverse of zooming in: 1.25 times 0.8 is 1, so one step each way returns to the
    // same scale.
    connect(zoom_out_, &QAction::triggered, View, [this] { View->ZoomBy(1 / kZoomStep); });
    connect(View, &MapView::pointPicked, this,
            [this](int list, int group) { host_.SelectGroup(list, group); });
    connect(View, &MapView::groupOpened, this,
            [this](int list, int group) { host_.OpenGroup(list, group); });
    connect(View, &MapView::pointMoved, this, &map_window::MovePoint);
    connect(View, &MapView::readoutChanged, this, &map_window::ShowReadout);
    // The arrow keys that move a point are handled by the view, which gets them only while it has
    // the focus.
    View->setFocus();
}

// Puts the same action objects in the menus as on the buttons, so check marks and enabled states
// agree in both places. Needs the view and filter actions to exist already.
void map_window::createMenus() {
    QMenu* file = AddNamedMenu(menuBar(), "IDM_F", "&File", help::kMapWindow, &IDM_F);
    IDM_EXPORT = AddNamedCommand(file, "IDM_EXPORT", "&Export...", help::kMapExport);
    IDM_PRINT = AddNamedCommand(file, "IDM_PRINT", "&Print", help::kMapPrint);
    AddNamedSeparator(file, "IDM_SEP_CLOSE");
    IDM_CLOSE = AddNamedCommand(file, "IDM_CLOSE", "&Close", help::kMapWindow);
    // A dragged point is undone where it was dragged, as in the other windows.
    QMenu* edit = AddNamedMenu(menuBar(), "IDM_D", "&Edit", help::kMapWindow, &IDM_D);
    undo_ = new UndoActions(st_, edit, help::kMapUndo, help::kMapRedo);
    IDM_UNDO = undo_->IDM_UNDO;
    IDM_REDO = undo_->IDM_REDO;
    QMenu* view = AddNamedMenu(menuBar(), "IDM_V", "&View", help::kMapWindow, &IDM_V);
    for (QAction* action : view_actions_)
        view->addAction(action);
    view->addSeparator();
    view->addActions({references_action_, legend_action_});
    view->addSeparator();
    view->addActions({zoom_in_, zoom_out_, fit_action_});
    view->addSeparator();
    for (QAction* action : filter_actions_)
        view->addAction(action);
    IDM_HELP = AddNamedCommand(menuBar(), "IDM_HELP", "&Help", help::kMapHelp);
    connect(IDM_EXPORT, &QAction::triggered, this, &map_window::ExportView);
    connect(IDM_PRINT, &QAction::triggered, this, &map_window::PrintView);
    // Goes through closeEvent, so the settings are stored before the window is deleted.
    connect(IDM_CLOSE, &QAction::triggered, this, &QWidget::close);
    connect(IDM_HELP, &QAction::triggered, this,
            [this] { platform_.Help(kHelpFile, HelpCommand::Contents, 0); });
}

// ---- Settings ----

void map_window::RestoreSettings() {
    const auto settings = ProgramSettings();
    settings->beginGroup("map");
    // An absent value gives an empty byte array, which restoreGeometry refuses, and the first size
    // applies.
    if (!restoreGeometry(settings->value("geometry").toByteArray()))
        resize(kFirstSize);
    // The number becomes an enum value and an array index, so it is forced into range: a stored 7
    // becomes 2, and text that is no number becomes 0.
    const int view = std::clamp(settings->value("view", 0).toInt(), 0, 2);
    references_action_->setChecked(settings->value("references", true).toBool());
    // Needed when the stored value is false: the action starts unchecked, so setChecked changes
    // nothing and emits no signal, while the view starts with references on.
    View->SetReferences(references_action_->isChecked());
    // The action has been checked since createActions, so a stored true sends no signal and leaves
    // the view's legend as it began; a stored false reaches the view through toggled.
    legend_action_->setChecked(settings->value("legend", true).toBool());
    SetView(static_cast<MapAxes>(view));
}

// The filters and the cameras are not stored, so a new window starts with every filter checked and
// the map fitted.
void map_window::SaveSettings() const {
    const auto settings = ProgramSettings();
    settings->beginGroup("map");
    settings->setValue("geometry", saveGeometry());
    settings->setValue("view", static_cast<int>(View->Axes()));
    settings->setValue("references", View->References());
    settings->setValue("legend", View->LegendShown());
}

void map_window::closeEvent(QCloseEvent* event) {
    SaveSettings();
    event->accept();
}

// ---- Following the mission ----

// Edits made while the map was in the background show as soon as it is in front again.
bool map_window::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Refresh();
    return QMainWindow::event(event);
}

QString map_window::Caption() const {
    return QString::fromStdString(st_.MissionFileName) + " - Map";
}

// SetModel ends a drag in progress without a change, so a journal change or activation during a
// drag drops it. The selection is marked last, on the new model.
void map_window::Refresh() {
    setWindowTitle(Caption());
    View->SetModel(MapModel::Of(st_));
    ShowSelection();
}

// The mission counts the selected entry from 0 and the view counts groups from 1, so SelectedShip
// 0 highlights group 1. With any other list current, 0 and 0 clear the highlight.
void map_window::ShowSelection() {
    if (st_.CurrentList == 1)
        View->SetHighlight(1, st_.SelectedShip + 1);
    else if (st_.CurrentList == 2)
        View->SetHighlight(2, st_.SelectedObject + 1);
    else
        View->SetHighlight(0, 0);
}

// Also called by RestoreSettings, where no click has checked the action, so the mark is set here
// as well as the view.
void map_window::SetView(MapAxes axes) {
    view_actions_[static_cast<std::size_t>(axes)]->setChecked(true);
    View->SetAxes(axes);
}

void map_window::ShowReadout(const QString& text) {
    Readout->setText(text.isEmpty() ? QString(kHint) : text);
}

// One step in the edit history for each move; the journal then has every window refresh.
void map_window::MovePoint(const MapPointRef& point, const MapCoords& at) {
    bool changed = false;
    // While a swap is pending StorePoint is not called, so the mission stays untouched and the
    // empty label leads to Refresh, which puts the mark back. A point let go where it began has a
    // label but `changed` is false, and no step is recorded.
    const std::string label = st_.SwapMode ? std::string() : StorePoint(st_, point, at, changed);
    if (label.empty())
        Refresh(); // the point is gone, or a swap is pending: the map shows what there is
    else if (changed)
        st_.Journal().Record(label, CurrentSelection(st_));
}

// ---- Export and Print ----

void map_window::ExportView() {
    FileDialogRequest request;
    request.kind = FileDialogKind::Export;
    request.title = "Export Map";
    request.filter = kMapExportFilter;
    request.flags =
        file_flags::kOverwritePrompt | file_flags::kHideReadOnly | file_flags::kPathMustExist;
    // The mission's whole path where it has a file, so that the dialog starts beside it.
    const QFileInfo mission(st_.MissionPath.empty()
                                ? QString::fromStdString(st_.MissionFileName)
                                : QFile::decodeName(QByteArray::fromStdString(st_.MissionPath)));
    // Drops just the last suffix, so "raid.v2.ext" in the top view proposes "raid.v2-top".
    QString base = mission.completeBaseName();
    if (base.isEmpty())
        base = "Map";
    request.initial_name = (base + "-" + ViewWord(View->Axes())).toStdString();
    // A mission without a path gives a relative name here, and the dialog is then given no folder.
    if (mission.isAbsolute())
        request.folder = QFile::encodeName(mission.absolutePath()).toStdString();
    const FileDialogResult chosen = platform_.FileDialog(request);
    // Cancelling ends quietly; any other code but 0 is a failure whose text is shown.
    if (chosen.code == FileDialogResult::kCancelled)
        return;
    if (chosen.code != 0)
        return ShowErrorMessage(platform_, QString::fromStdString(chosen.error_text));
    const QString path = QString::fromStdString(chosen.path);
    QString error;
    {
        // The inner block ends the life of `busy` before an error message can come up.
        Hourglass busy(platform_);
        // The format depends on both the path and the filter chosen in the dialog. An empty result
        // means success.
        error = ExportMap(*View, path, MapFormatOf(path, chosen.filter), Caption(), Heading(),
                          SaveExport);
    }
    if (!error.isEmpty())
        ShowErrorMessage(platform_, "Cannot export '" + path + "':\r" + error);
}

QString map_window::Heading() const {
    return QString::fromStdString(st_.MissionFileName) + " - " + ViewName(View->Axes());
}

// The page shows at least what the window shows over the whole sheet, across it when the map
// is wider than high, headed by the mission, the view and the day.
void map_window::PrintView() {
    // Measured on the map, not the window: 980 by 600 is turned, while a square map stays upright.
    const bool turned = View->width() > View->height();
    // A local view without a parent, handed to PrintWindow by reference, so the printing must be
    // done with it when that call returns.
    MapView page;
    page.setWindowTitle(Caption());
    // Sized before CopyViewTo, which zooms to suit the page. 720 by 960 pixels at 96 to the inch
    // is 7.5 by 10 inches; a turned map is drawn at 960 by 720.
    page.resize(kPage);
    View->CopyViewTo(page, Heading(), QLocale().toString(QDate::currentDate(), QLocale::LongFormat),
                     turned);
    IDM_PRINT->setEnabled(false); // one page at a time
    platform_.PrintWindow(page, Caption());
    IDM_PRINT->setEnabled(true);
}

} // namespace velnok
