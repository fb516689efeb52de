/*
 * Shows the mission's briefing with its pages, events and time line, plays it, and exports it. The
 * moment on display is a pair: tick_, the time in the page, and done_, how many events have taken
 * effect. Playing, stepping and seeking all end in SetPosition, which brings the view, slider,
 * readout and event list to that pair. Refresh runs when the journal reports a change and rebuilds
 * the lists, keeping page and moment if the page is still there. Code that moves the page list or
 * the slider blocks their signals first, or the move would return as the user's own.
 */
#include "briefing/briefing_window.h"

#include "briefing/briefing_export.h"
#include "briefing/briefing_string_edit.h"
#include "briefing/briefing_texts_table.h"
#include "briefing/briefing_timeline.h"
#include "briefing/briefing_view.h"
#include "briefing/briefing_words.h"
#include "mission/app_state.h"
#include "mission/briefing_playback.h"
#include "mission/edit_journal.h"
#include "platform/program_settings.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/help_topics.h"
#include "shell/menus.h"
#include "shell/named.h"
#include "version/version_info.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velnok {

namespace {

constexpr QSize kFirstSize(1420, 800); // room for the icons beside the page and its events
// At 8 ticks a second this is 125 ms, the interval at which Advance is called.
constexpr int kTickMs = 1000 / kBriefingTicksPerSecond;

const char* const kNoBriefing = "This mission has no briefing.";

QAction* NewAction(QWidget* owner, const QString& text, Qt::Key key, int help) {
    auto* action = new QAction(text, owner);
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    SetHelpContext(action, help);
    // Adding the action to the window makes its shortcut work wherever the focus is in it, not
    // just from a menu or button.
    owner->addAction(action);
    return action;
}

QToolButton* NewButton(QWidget* parent, const char* name, QAction* action,
                       const QString& accessible) {
    auto* button = Named(new QToolButton(parent), name);
    button->setDefaultAction(action);
    button->setAccessibleName(accessible);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Reached by Tab, but a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

briefing_window::briefing_window(AppState& st, WindowPlatform& platform,
                                 std::function<void()> new_briefing)
    : st_(st), platform_(platform), new_briefing_(std::move(new_briefing)) {
    setObjectName("briefing_window");
    setAttribute(Qt::WA_DeleteOnClose);
    SetHelpContext(this, help::kBriefingWindow);
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &briefing_window::Advance);
    // The order counts: the buttons in createControls take the actions made here, createMenus
    // needs IconsDock to exist, and RestoreSettings needs the splitters.
    createActions();
    createEditActions();
    createControls();
    createEditing();
    createMenus();
    createEditMenus();
    InstallContextHelp(this, platform_);
    RestoreSettings();
    // Registered after the widgets are built, since Refresh touches nearly all of them.
    listener_ = st_.Journal().AddListener([this](JournalChange) { Refresh(); });
    // Typing in a string not yet handed on is a step of its own before an undo.
    committer_ = st_.Journal().AddCommitter([this] { StringsPanel->StringEdit->Commit(); });
    Refresh();
}

briefing_window::~briefing_window() {
    // Both callbacks hold `this`, and the window deletes itself on closing while the journal lives
    // on.
    st_.Journal().RemoveListener(listener_);
    st_.Journal().RemoveCommitter(committer_);
}

// ---- Building the window ----

void briefing_window::createActions() {
    IDM_PLAY = NewAction(this, "&Play", Qt::Key_Space, help::kBriefingPlayback);
    IDM_PLAY->setObjectName("IDM_PLAY");
    IDM_PLAY->setToolTip("Play or pause the page (Space)");
    IDM_NEXT = NewAction(this, "&Next Event", Qt::Key_Right, help::kBriefingPlayback);
    IDM_NEXT->setObjectName("IDM_NEXT");
    IDM_NEXT->setToolTip("Show the page once its next event has taken effect (Right)");
    IDM_PREVIOUS = NewAction(this, "P&revious Event", Qt::Key_Left, help::kBriefingPlayback);
    IDM_PREVIOUS->setObjectName("IDM_PREVIOUS");
    IDM_PREVIOUS->setToolTip("Take back the last event that took effect (Left)");
    IDM_START = NewAction(this, "Page &Start", Qt::Key_Home, help::kBriefingPlayback);
    IDM_START->setObjectName("IDM_START");
    IDM_START->setToolTip("Back to the start of the page (Home)");
    // One action serves for both play and pause; Play and Pause change its text to match.
    connect(IDM_PLAY, &QAction::triggered, this, [this] { Playing() ? Pause() : Play(); });
    connect(IDM_NEXT, &QAction::triggered, this, &briefing_window::NextEvent);
    connect(IDM_PREVIOUS, &QAction::triggered, this, &briefing_window::PreviousEvent);
    connect(IDM_START, &QAction::triggered, this, &briefing_window::PageStart);
}

void briefing_window::createControls() {
    stack_ = new QStackedWidget(this);
    stack_->setObjectName("client");
    setCentralWidget(stack_);
    // The order gives the indexes that Refresh switches between: 0 for no briefing, 1 for the
    // player.
    stack_->addWidget(createEmptyPage(stack_));
    stack_->addWidget(createPlayer(stack_));
}

QWidget* briefing_window::createEmptyPage(QWidget* parent) {
    auto* page = Named(new QWidget(parent), "EmptyPage");
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    NoBriefing = Named(new QLabel(kNoBriefing, page), "NoBriefing");
    NoBriefing->setAlignment(Qt::AlignCenter);
    column->addWidget(NoBriefing);
    NewBriefingButton = Named(new QPushButton("&New Briefing", page), "NewBriefingButton");
    SetHelpContext(NewBriefingButton, help::kBriefingNew);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(NewBriefingButton);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    connect(NewBriefingButton, &QPushButton::clicked, this, &briefing_window::NewBriefing);
    return page;
}

QWidget* briefing_window::createPlayer(QWidget* parent) {
    across_ = Named(new QSplitter(Qt::Horizontal, parent), "Player");
    PageList = Named(new QListWidget(across_), "PageList");
    PageList->setAccessibleName("Pages");
    across_->addWidget(PageList);
    down_ = new QSplitter(Qt::Vertical, across_);
    auto* top = new QWidget(down_);
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    View = Named(new BriefingView(top), "View");
    View->setAccessibleName("Briefing page");
    column->addWidget(View, 1);
    column->addWidget(createControlRow(top));
    column->addWidget(createLanes(top));
    down_->addWidget(top);
    down_->addWidget(createLists(down_));
    down_->setStretchFactor(0, 3);
    down_->setStretchFactor(1, 1);
    across_->addWidget(down_);
    across_->setStretchFactor(1, 1);
    connect(PageList, &QListWidget::currentRowChanged, this, &briefing_window::ShowPage);
    connect(EventList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Rows and events share their numbers, except that a last row "Not read" may follow the
        // events. The size test keeps a double click there from being taken for an event.
        const int event = EventList->indexOfTopLevelItem(item);
        if (const BriefingPage* page = ShownPage(); page && event < int(page->events.size()))
            ShowEvent(page_, event);
    });
    return across_;
}

QWidget* briefing_window::createControlRow(QWidget* parent) {
    auto* row_widget = Named(new QWidget(parent), "Controls");
    SetHelpContext(row_widget, help::kBriefingPlayback);
    auto* row = new QHBoxLayout(row_widget);
    row->setContentsMargins(0, 2, 0, 2);
    StartButton = NewButton(row_widget, "StartButton", IDM_START, "Page start");
    PreviousButton = NewButton(row_widget, "PreviousButton", IDM_PREVIOUS, "Previous event");
    PlayButton = NewButton(row_widget, "PlayButton", IDM_PLAY, "Play or pause");
    NextButton = NewButton(row_widget, "NextButton", IDM_NEXT, "Next event");
    Timeline = Named(new BriefingTimeline(row_widget), "Timeline");
    Timeline->setAccessibleName("Time in the page");
    TimeReadout = Named(new QLabel(row_widget), "TimeReadout");
    TimeReadout->setAccessibleName("Time in the page, in seconds");
    // Room for the longest readout, so that the row does not shift while playing.
    TimeReadout->setMinimumWidth(
        TimeReadout->fontMetrics().horizontalAdvance("0000.0 s of 0000.0 s") + 8);
    for (QWidget* w :
         std::initializer_list<QWidget*>{StartButton, PreviousButton, PlayButton, NextButton})
        row->addWidget(w);
    row->addWidget(Timeline, 1);
    row->addWidget(TimeReadout);
    // Fires for the user's moves; SetPosition and FrameTimeline block it for their own.
    connect(Timeline, &QSlider::valueChanged, this, &briefing_window::SeekTick);
    return row_widget;
}

void briefing_window::createMenus() {
    QMenu* briefing = AddNamedMenu(menuBar(), "IDM_B", "&Briefing", help::kBriefingWindow, &IDM_B);
    IDM_NEW_BRIEFING =
        AddNamedCommand(briefing, "IDM_NEW_BRIEFING", "&New Briefing", help::kBriefingNew);
    AddNamedSeparator(briefing, "s0");
    IDM_EXPORT =
        AddNamedCommand(briefing, "IDM_EXPORT", "&Export Page...", help::kBriefingExportPage);
    IDM_EXPORT_PDF = AddNamedCommand(briefing, "IDM_EXPORT_PDF", "Export &Briefing...",
                                     help::kBriefingExportAll);
    AddNamedSeparator(briefing, "s1");
    briefing->addAction(IconsDock->toggleViewAction());
    QMenu* playback =
        AddNamedMenu(menuBar(), "IDM_P", "&Playback", help::kBriefingPlayback, &IDM_P);
    // The menu holds the same actions as the buttons, so enabling one or changing its text shows
    // in both places.
    for (QAction* action : {IDM_PLAY, IDM_PREVIOUS, IDM_NEXT, IDM_START})
        playback->addAction(action);
    IDM_HELP = AddNamedCommand(menuBar(), "IDM_HELP", "&Help", help::kBriefingHelp);
    connect(IDM_NEW_BRIEFING, &QAction::triggered, this, &briefing_window::NewBriefing);
    connect(IDM_EXPORT, &QAction::triggered, this, &briefing_window::ExportPage);
    connect(IDM_EXPORT_PDF, &QAction::triggered, this, &briefing_window::ExportBriefing);
    connect(IDM_HELP, &QAction::triggered, this,
            [this] { platform_.Help(kHelpFile, HelpCommand::Contents, 0); });
}

// ---- Settings ----

void briefing_window::RestoreSettings() {
    const auto settings = ProgramSettings();
    settings->beginGroup("briefing");
    // With nothing saved, or a state that does not fit, each restore returns false and the first
    // sizes are used instead.
    if (!restoreGeometry(settings->value("geometry").toByteArray()))
        resize(kFirstSize);
    if (!across_->restoreState(settings->value("across").toByteArray()))
        across_->setSizes({220, kFirstSize.width() - 220});
    if (!down_->restoreState(settings->value("down").toByteArray()))
        down_->setSizes({440, 320});
    // Docks are matched by object name; if nothing was saved they stay as they were built.
    restoreState(settings->value("docks").toByteArray());
}

void briefing_window::SaveSettings() const {
    const auto settings = ProgramSettings();
    settings->beginGroup("briefing");
    settings->setValue("geometry", saveGeometry());
    settings->setValue("across", across_->saveState());
    settings->setValue("down", down_->saveState());
    settings->setValue("docks", saveState());
}

void briefing_window::closeEvent(QCloseEvent* event) {
    // Stops the timer before the window goes, so that no further tick arrives while it is closing.
    Pause();
    SaveSettings();
    event->accept();
}

bool briefing_window::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Refresh(); // the mission's name may have changed with Save As
    return QMainWindow::event(event);
}

// ---- Following the mission ----

QString briefing_window::Caption() const {
    return QString::fromStdString(st_.MissionFileName) + " - Briefing";
}

const Briefing* briefing_window::Shown() const {
    return st_.MissionBriefing ? &*st_.MissionBriefing : nullptr;
}

// Null without a briefing, for page -1 and for a page past the end. Callers ask again each time
// instead of keeping the pointer, since an edit may move or remove pages.
const BriefingPage* briefing_window::ShownPage() const {
    const Briefing* b = Shown();
    if (!b || page_ < 0 || std::size_t(page_) >= b->pages.size())
        return nullptr;
    return &b->pages[std::size_t(page_)];
}

// Brings the whole window in line with the mission as it stands now. It may be called at any time
// after building, also when nothing has changed.
void briefing_window::Refresh() {
    setWindowTitle(Caption());
    IDM_NEW_BRIEFING->setEnabled(bool(new_briefing_));
    NewBriefingButton->setEnabled(bool(new_briefing_));
    const Briefing* b = Shown();
    stack_->setCurrentIndex(b ? 1 : 0);
    IDM_EXPORT_PDF->setEnabled(b != nullptr);
    if (!b) {
        Pause();
        // With no page remembered, a briefing that appears later opens through ShowPage at its
        // first page.
        page_ = -1;
        PageList->clear();
        EventList->clear();
        View->Clear();
        EnablePlayback();
        FillEditors();
        RefreshEditing();
        return;
    }
    // Taken before FillPages, which may go through ShowPage and so set the moment back to the
    // page's start.
    const int tick = tick_;
    const std::size_t done = done_;
    const int was = page_;
    FillPages();
    if (ShownPage() && page_ == was) {
        // The same page, perhaps with other events: the same moment on it.
        FillEvents();
        // The range has to come before the position: a slider holds its value within its range, so
        // tick 100 set while the old end was 80 would show as 80.
        FrameTimeline();
        SetPosition(tick, done);
    }
    FillEditors();
    RefreshEditing();
}

// Rebuilds the page list and needs a briefing, as Shown is followed without a test.
void briefing_window::FillPages() {
    const Briefing& b = *Shown();
    // The nearest page that exists: page 4 with 3 pages left becomes 2, and -1 becomes 0.
    const int keep = std::clamp(page_, 0, std::max(0, int(b.pages.size()) - 1));
    {
        // Clearing and choosing a row would otherwise call ShowPage and lose the moment on the
        // page.
        const QSignalBlocker quiet(PageList);
        PageList->clear();
        for (std::size_t i = 0; i < b.pages.size(); ++i)
            PageList->addItem(BriefingPageWords(b, int(i)));
        PageList->setCurrentRow(b.pages.empty() ? -1 : keep);
    }
    // ShowPage is called only when the page number changes or no page is left, so an edit to the
    // shown page does not send it back to its start.
    if (b.pages.empty() || keep != page_)
        ShowPage(b.pages.empty() ? -1 : keep);
}

// Opens a page at its start, paused. It is reached from the page list's own signal and from code,
// so it also moves the list when that is not on the page yet.
void briefing_window::ShowPage(int page) {
    Pause();
    // A repeated call for the same page leaves pending_ alone.
    if (page != page_)
        pending_.reset();
    page_ = page;
    if (PageList->currentRow() != page) {
        // The list only follows here; unblocked, it would call ShowPage a second time.
        const QSignalBlocker quiet(PageList);
        PageList->setCurrentRow(page);
    }
    FillEvents();
    FrameTimeline();
    // The same moment that SeekTick(0) gives: tick 0 with whatever BriefingEventsDone counts
    // there.
    if (const BriefingPage* shown = ShownPage())
        SetPosition(0, BriefingEventsDone(*shown, 0));
    else
        View->Clear();
    EnablePlayback();
    FillEditors();
}

void briefing_window::FrameTimeline() {
    const BriefingPage* shown = ShownPage();
    {
        // A shorter range can push the slider's value down, and the signal for that would seek the
        // page.
        const QSignalBlocker quiet(Timeline);
        // A negative duration is taken as 0, which keeps the range from turning round.
        Timeline->setRange(0, shown ? std::max<int>(0, shown->duration) : 0);
    }
    std::vector<int> marks;
    if (shown)
        for (const BriefingEvent& e : shown->events)
            marks.push_back(e.time);
    Timeline->SetMarks(std::move(marks));
}

void briefing_window::FillEvents() {
    EventList->clear();
    const Briefing* b = Shown();
    const BriefingPage* page = ShownPage();
    if (!page)
        return;
    QList<QTreeWidgetItem*> rows;
    // Row i must stay event i: SetPosition selects rows by done_ and a double click turns a row
    // back into an event.
    for (const BriefingEvent& e : page->events) {
        const QString words = BriefingParameterWords(*b, e);
        rows << new QTreeWidgetItem({BriefingSeconds(e.time), BriefingEventWords(e.type), words});
        // A long caption whole; as rich text the tip wraps its lines.
        rows.back()->setToolTip(2, "<p>" + words.toHtmlEscaped() + "</p>");
    }
    // Added last, so that it shifts no event's row number.
    if (!page->rest.empty())
        rows << new QTreeWidgetItem(
            {QString(), "Not read", QString("%1 words kept as they are").arg(page->rest.size())});
    EventList->addTopLevelItems(rows);
}

void briefing_window::EnablePlayback() {
    const BriefingPage* page = ShownPage();
    const bool events = page && !page->events.empty();
    IDM_PLAY->setEnabled(page != nullptr);
    // Both stay enabled at the first and last event too; NextEvent and PreviousEvent simply return
    // there.
    IDM_NEXT->setEnabled(events);
    IDM_PREVIOUS->setEnabled(events);
    IDM_START->setEnabled(page != nullptr);
    IDM_EXPORT->setEnabled(page != nullptr);
    Timeline->setEnabled(page != nullptr);
}

// ---- Playback ----

void briefing_window::SetPosition(int tick, std::size_t done) {
    const BriefingPage* page = ShownPage();
    if (!page)
        return;
    // Runs while tick_ and done_ still hold the old moment, so it can be compared with the new
    // one.
    FollowMoment(tick, std::min(done, page->events.size()));
    tick_ = tick;
    // An edit may have left fewer events: 7 done on a page that now has 5 becomes 5.
    done_ = std::min(done, page->events.size());
    ShowState();
    {
        // Unblocked, setValue would call SeekTick, which works out the count from the tick alone
        // and would undo a step between two events of one tick.
        const QSignalBlocker quiet(Timeline);
        Timeline->setValue(tick_);
    }
    TimeReadout->setText(BriefingSeconds(tick_) + " of " + BriefingSeconds(page->duration));
    const QSignalBlocker quiet(EventList);
    // The list marks the last event that took effect: 3 done selects row 2, and 0 done selects
    // none.
    if (done_ == 0) {
        EventList->clearSelection();
        EventList->setCurrentItem(nullptr);
    } else if (QTreeWidgetItem* row = EventList->topLevelItem(int(done_) - 1)) {
        EventList->setCurrentItem(row);
        EventList->scrollToItem(row);
    }
    ShowChosenEvent();
}

void briefing_window::SeekTick(int tick) {
    // A seek goes by time alone, so events held back by a wait for a click are counted as well.
    if (const BriefingPage* page = ShownPage())
        SetPosition(tick, BriefingEventsDone(*page, tick));
}

// Shows the page just after the given event. Page and event numbers out of range are ignored,
// though the page is still changed if only the event is wrong.
void briefing_window::ShowEvent(int page, int event) {
    const Briefing* b = Shown();
    if (!b || page < 0 || std::size_t(page) >= b->pages.size())
        return;
    if (page != page_)
        ShowPage(page);
    // ShowPage pauses as well, but it is skipped when the page is already shown.
    Pause();
    const BriefingPage& p = b->pages[std::size_t(page)];
    // The count is one more than the index, so that the event itself has taken effect: event 4
    // gives 5 done. A time below 0 is shown at tick 0.
    if (event >= 0 && std::size_t(event) < p.events.size())
        SetPosition(std::max<int>(0, p.events[std::size_t(event)].time), std::size_t(event) + 1);
}

bool briefing_window::Playing() const {
    // The timer is the one record of playing, so there is no flag to keep in step with it.
    return timer_->isActive();
}

void briefing_window::Play() {
    const BriefingPage* page = ShownPage();
    // Starting is refused during a drag, as well as without a page or when already playing.
    if (!page || Playing() || Dragging())
        return;
    if (tick_ >= page->duration)
        SeekTick(0); // from the start again once the page has played out
    IDM_PLAY->setText("&Pause");
    timer_->start();
}

// Does no harm when nothing plays, so other methods call it without asking.
void briefing_window::Pause() {
    timer_->stop();
    IDM_PLAY->setText("&Play");
}

// One tick of the game's clock; the page stops at its end, and at a wait for a click until
// Play goes on.
void briefing_window::Advance() {
    const BriefingPage* page = ShownPage();
    // The page may have been shortened or removed since the last tick.
    if (!page || tick_ >= page->duration) {
        Pause();
        return;
    }
    const int tick = tick_ + 1;
    // The larger of the two, so that playing on never takes back an event that has already taken
    // effect.
    std::size_t done = std::max(done_, BriefingEventsDone(*page, tick));
    // The game waits for the player's click there, and so do the events after it.
    bool wait = false;
    for (std::size_t i = done_; i < done && !wait; ++i)
        if (page->events[i].type == briefing_event::kWaitForClick) {
            // With 3 done, 6 due and event 4 a wait, the count stops at 5 and event 5 is held. On
            // Play the search starts at event 5, so the same wait is not met twice.
            done = i + 1;
            wait = true;
        }
    SetPosition(tick, done);
    if (wait || tick >= page->duration)
        Pause();
}

void briefing_window::NextEvent() {
    const BriefingPage* page = ShownPage();
    if (!page || done_ >= page->events.size())
        return;
    Pause();
    // Time never runs back here: from tick 40 an event at 56 moves to 56, while one of tick 40
    // that a wait held back takes effect at 40.
    SetPosition(std::max<int>(tick_, page->events[done_].time), done_ + 1);
}

void briefing_window::PreviousEvent() {
    const BriefingPage* page = ShownPage();
    if (!page || done_ == 0)
        return;
    Pause();
    const std::size_t done = done_ - 1;
    // Goes to the time of the event that is now the last: with events at 0, 16 and 40 all done, it
    // shows 2 done at tick 16. Taking back the first gives tick 0.
    SetPosition(done > 0 ? std::max<int>(0, page->events[done - 1].time) : 0, done);
}

void briefing_window::PageStart() {
    Pause();
    SeekTick(0);
}

// ---- Commands ----

void briefing_window::NewBriefing() {
    if (!new_briefing_)
        return;
    // The question is asked only when there is a briefing to lose.
    if (st_.MissionBriefing) {
        MessageRequest question;
        question.text = "Replace this mission's briefing with a new one made from its groups?";
        question.buttons = Buttons::YesNo;
        question.icon = Icon::Question;
        // The second button, No, so that a hasty Enter does not replace the briefing.
        question.default_button = 2;
        question.title = version::kProductName;
        if (platform_.MessageBox(question) != Answer::Yes)
            return;
    }
    Pause();
    // Makes Refresh treat the new briefing's first page as a change of page and open it at its
    // start, instead of keeping the old moment.
    page_ = -1;
    new_briefing_();
    Refresh();
}

QString briefing_window::BaseName() const {
    // Drops the folders and the last extension: "maps/raid.v2.abc" gives "raid.v2". A mission
    // without a name gives "Briefing".
    const QString base = QFileInfo(QString::fromStdString(st_.MissionFileName)).completeBaseName();
    return base.isEmpty() ? QString("Briefing") : base;
}

// An empty result means stop, either because the user cancelled or because the dialog failed. A
// failure is reported here already, so callers return without a word.
QString briefing_window::ChooseExportFile(const char* title, const char* filter,
                                          const QString& name) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Export;
    request.title = title;
    request.filter = filter;
    request.flags =
        file_flags::kOverwritePrompt | file_flags::kHideReadOnly | file_flags::kPathMustExist;
    request.initial_name = name.toStdString();
    const FileDialogResult chosen = platform_.FileDialog(request);
    if (chosen.code == FileDialogResult::kCancelled)
        return {};
    if (chosen.code != 0) {
        Report(QString::fromStdString(chosen.error_text));
        return {};
    }
    return QString::fromStdString(chosen.path);
}

void briefing_window::ExportPage() {
    if (!ShownPage())
        return;
    Pause();
    // Page numbers in file names count from 1: page_ 0 of mission "raid" suggests "raid-page1".
    const QString path = ChooseExportFile("Export Page", kBriefingPngFilter,
                                          QString("%1-page%2").arg(BaseName()).arg(page_ + 1));
    if (path.isEmpty())
        return;
    QString error;
    {
        // The inner block ends the busy pointer before an error message can open.
        Hourglass busy(platform_);
        // Uses the view's present scale, so a larger window gives a larger picture, and the page
        // is exported at the moment shown.
        error = ExportBriefingPng(View->Picture(View->Scale()), path);
    }
    if (!error.isEmpty())
        Report("Cannot export '" + path + "':\r" + error);
}

void briefing_window::ExportBriefing() {
    if (!Shown())
        return;
    Pause();
    const QString path =
        ChooseExportFile("Export Briefing", kBriefingPdfFilter, BaseName() + "-briefing");
    if (path.isEmpty())
        return;
    QString error;
    {
        Hourglass busy(platform_);
        // Gets the briefing itself and not the view, so the shown page and moment play no part.
        error = ExportBriefingPdf(*Shown(), path, Caption());
    }
    if (!error.isEmpty())
        Report("Cannot export '" + path + "':\r" + error);
}

void briefing_window::Report(const QString& text) {
    MessageRequest message;
    message.text = text.toStdString();
    message.icon = Icon::Critical;
    message.title = version::kProductName;
    platform_.MessageBox(message);
}

} // namespace velnok
