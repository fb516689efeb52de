/*
 * Builds the main window and keeps the mission header on screen in step with the shared AppState.
 * Menu clicks land in short handlers that ask about unsaved changes first, then pass files_ to the
 * file commands; those call back through MainWindowOps to fill or clear the header and switch menu
 * items. Changes to the options flow through toggled signals into st_, and programmatic_ tells the
 * program's own selections from the user's, so that filling the header records no edit. The
 * constructor creates the widgets and Load must follow it, since Load sets the size, the empty
 * state and the first show.
 */
#include "shell/main_window.h"

#include "mission/app_state.h"
#include "platform/window_platform.h"
#include "shell/about_dialog.h"
#include "shell/completion_text_dialog.h"
#include "shell/context_help.h"
#include "shell/disclaimer.h"
#include "shell/flag_scope.h"
#include "shell/help_topics.h"
#include "shell/key_filters.h"
#include "shell/menus.h"
#include "shell/named.h"
#include "shell/size_lock.h"
#include "shell/twips.h"
#include "version/version_info.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>

#include <algorithm>

namespace velnok {

namespace {

// The area below the menu bar, in twips like the control positions: Frame2 ends at 2250 + 2715 =
// 4965 across and 450 + 915 = 1365 down, just inside. Load adds the menu bar's height.
constexpr int kClientWidth = 4980, kClientHeight = 1395;

} // namespace

form1::form1(AppState& st, WindowPlatform& platform)
    : st_(st), platform_(platform), files_{st, platform, *this} {
    // Runs from a file command later on, so it looks up group_forms_ at call time and works even
    // though that pointer is still null here.
    files_.show_findings = [this] { showMissionCheck(); };
    setObjectName("form1");
    // Qt deletes the window once a close is accepted, so it must live on the heap and nobody may
    // use it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    UseSizableTitleBar(this);
    SetHelpContext(this, help::kMainWindow);
    createControls();
    createMenus();
    listenToHistory();
    acceptMissionsFromOutside();
    InstallContextHelp(this, platform_);
}

form1::~form1() {
    // The journal may be gone before the window. The weak pointer then locks to null and there is
    // nothing to unregister.
    if (auto journal = committer_journal_.lock())
        journal->RemoveCommitter(committer_);
}

void form1::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    Line1 = AddMenuRule(client);

    Label1 = Named(new QLabel("Mission &Time", client), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setGeometry(TwipRect(75, 75, 690, 465));

    Text1 = Named(new QLineEdit(client), "Text1");
    Text1->setAlignment(Qt::AlignCenter);
    // Must come before KeyFilter::Install, which copies maxLength() once as its own limit; set
    // later, the filter would go by Qt's much larger default.
    Text1->setMaxLength(2);
    Text1->setGeometry(TwipRect(150, 525, 465, 315));
    SetHelpContext(Text1, help::kMissionTime);
    Label1->setBuddy(Text1);
    KeyFilter::Install(Text1, KeyFilterKind::Digit, st_, platform_);
    // An emptied box turns into "0" on losing focus only while the mission has ships; otherwise it
    // may stay blank.
    InstallEmptyFieldRule(Text1, [this] { return st_.ShipCount > 0; });

    createEjectFrame(client);
    createDeathStarFrame(client);
}

void form1::createEjectFrame(QWidget* client) {
    Frame1 = Named(new QGroupBox("On Eject", client), "Frame1");
    Frame1->setGeometry(TwipRect(825, 150, 1365, 915));
    SetHelpContext(Frame1, help::kOnEject);
    Option1 = Named(new QRadioButton("&Rescued", Frame1), "Option1");
    Option2 = Named(new QRadioButton("Ca&ptured", Frame1), "Option2");
    Option1->setGeometry(TwipRect(120, 255, 1185, 285));
    Option2->setGeometry(TwipRect(120, 555, 1185, 285));
    eject_group_ = new QButtonGroup(this);
    for (auto* option : {Option1, Option2}) {
        SetHelpContext(option, help::kOnEject);
        eject_group_->addButton(option);
        connect(option, &QRadioButton::toggled, this,
                [this, option](bool on) { ejectToggled(option, on); });
    }
}

void form1::createDeathStarFrame(QWidget* client) {
    Check1 = Named(new QCheckBox("&Enable DeathStar Surface", client), "Check1");
    Check1->setGeometry(TwipRect(2400, 150, 2565, 285));
    // enableHeader leaves this box and Frame2 alone. Disabled buttons can still be checked from
    // code, which is how they display the mission's values.
    Check1->setEnabled(false);
    SetHelpContext(Check1, help::kDeathStar);
    connect(Check1, &QCheckBox::toggled, this, &form1::applySurfaceRule);

    Frame2 = Named(new QGroupBox("DeathStar Objective", client), "Frame2");
    Frame2->setGeometry(TwipRect(2250, 450, 2715, 915));
    Frame2->setEnabled(false);
    SetHelpContext(Frame2, help::kDeathStar);
    Option3 = Named(new QRadioButton("&None", Frame2), "Option3");
    Option4 = Named(new QRadioButton("Destroy &Lasers", Frame2), "Option4");
    Option5 = Named(new QRadioButton("Hit Exhaust &Port", Frame2), "Option5");
    Option3->setGeometry(TwipRect(90, 255, 900, 285));
    Option4->setGeometry(TwipRect(960, 255, 1710, 285));
    Option5->setGeometry(TwipRect(960, 555, 1710, 285));
    objective_group_ = new QButtonGroup(this);
    for (auto* option : {Option3, Option4, Option5}) {
        option->setEnabled(false);
        SetHelpContext(option, help::kDeathStar);
        objective_group_->addButton(option);
    }
}

void form1::createMenus() {
    // Has to be first: menuBar() would otherwise create a plain QMenuBar for the menus below.
    setMenuBar(new MenuBar(this));
    QMenu* file = AddNamedMenu(menuBar(), "IDM_F", "&File", help::kFileMenu, &IDM_F);
    IDM_OPEN = AddNamedCommand(file, "IDM_OPEN", "&Open...", help::kOpen);
    IDM_SAVE = AddNamedCommand(file, "IDM_SAVE", "&Save...", help::kSave);
    AddNamedSeparator(file, "s0");
    IDM_NEW = AddNamedCommand(file, "IDM_NEW", "&New XWI", help::kNewXwi);
    IDM_CLEAR = AddNamedCommand(file, "IDM_CLEAR", "&Clear", help::kClear);
    AddNamedSeparator(file, "s1");
    IDM_EXIT = AddNamedCommand(file, "IDM_EXIT", "&Exit", help::kExit);
    createEditMenu();

    IDM_GROUPS = AddNamedCommand(menuBar(), "IDM_GROUPS", "&Ships/Objects", help::kShipsObjects);
    IDM_CPLTEXT =
        AddNamedCommand(menuBar(), "IDM_CPLTEXT", "&Completion Text", help::kCompletionText);
    IDM_BRIEFING = AddNamedCommand(menuBar(), "IDM_BRIEFING", "&Briefing...", help::kBriefingMenu);

    // The local variable does not hide the namespace: a name before "::" is looked up among
    // namespaces and types only, so help::kHelp still resolves.
    QMenu* help = AddNamedMenu(menuBar(), "IDM_H", "&Help", help::kHelpMenu, &IDM_H);
    IDM_HELP = AddNamedCommand(help, "IDM_HELP", "&Help", help::kHelp);
    IDM_ABOUT = AddNamedCommand(help, "IDM_ABOUT", "&About", help::kAbout);

    connect(IDM_OPEN, &QAction::triggered, this, &form1::openClicked);
    connect(IDM_SAVE, &QAction::triggered, this, &form1::saveClicked);
    connect(IDM_NEW, &QAction::triggered, this, &form1::newClicked);
    connect(IDM_CLEAR, &QAction::triggered, this, &form1::clearClicked);
    // Goes through close() so that Exit gets the same save prompt in closeEvent as the title bar's
    // button.
    connect(IDM_EXIT, &QAction::triggered, this, &QWidget::close);
    connect(IDM_GROUPS, &QAction::triggered, this, &form1::groupsClicked);
    connect(IDM_CPLTEXT, &QAction::triggered, this, &form1::completionTextClicked);
    connect(IDM_BRIEFING, &QAction::triggered, this, &form1::briefingClicked);
    connect(IDM_HELP, &QAction::triggered, this, &form1::helpClicked);
    connect(IDM_ABOUT, &QAction::triggered, this, &form1::aboutClicked);
}

void form1::Load() {
    setWindowTitle(version::kProductName);
    // Wide enough for the whole menu bar on one line where the font makes it wider.
    const int width = std::max(Px(kClientWidth), menuBar()->sizeHint().width());
    resize(width, Px(kClientHeight) + menuBar()->sizeHint().height());
    SizeLock::Install(this);
    SetMissionMenus(false);
    ClearMissionHeader();
    ResetMission(st_);
    show();
    platform_.ShowModal(*new form2(platform_, this));
}

// ---- Operations called back by the File commands ----

void form1::SetMissionMenus(bool enabled) {
    // Open, New, Clear and Exit are not switched here, which is why clearClicked tests
    // MissionPresent itself.
    IDM_SAVE->setEnabled(enabled);
    IDM_GROUPS->setEnabled(enabled);
    IDM_CPLTEXT->setEnabled(enabled);
    IDM_BRIEFING->setEnabled(enabled);
}

void form1::ClearMissionHeader() {
    FlagScope program(programmatic_);
    setWindowTitle(version::kProductName);
    Label1->setEnabled(false);
    Text1->clear();
    Text1->setEnabled(false);
    Frame1->setEnabled(false);
    deselect(eject_group_);
    Option1->setEnabled(false);
    Option2->setEnabled(false);
    // Unchecking a checked box emits toggled and so runs applySurfaceRule(false), which also
    // zeroes deathstar_surface in st_. A box already unchecked emits nothing, hence the separate
    // deselect below.
    Check1->setChecked(false);
    deselect(objective_group_);
}

void form1::enableHeader(bool enabled) {
    Label1->setEnabled(enabled);
    Text1->setEnabled(enabled);
    Frame1->setEnabled(enabled);
    Option1->setEnabled(enabled);
    Option2->setEnabled(enabled);
}

void form1::ShowMissionHeader() {
    FlagScope program(programmatic_);
    setWindowTitle(QString::fromStdString(MissionCaption(st_)));
    enableHeader(true);
    // A stored 120 is shown whole, with the box's limit raised to 3. The key filter still counts
    // from 2, so its room is 2 - 3 = -1 and no digit can be added until the text is down to one.
    SetTextKeepingLimit(Text1, QString::number(st_.time_limit), 2);
    const bool surface = st_.deathstar_surface != 0;
    // With the surface on, the stored outcome is not consulted: applySurfaceRule selects Option2
    // below, which sets eject_outcome to 1.
    if (!surface)
        selectOption(st_.eject_outcome == 0 ? Option1 : Option2);
    Check1->setChecked(surface);
    applySurfaceRule(surface); // even when the box already showed this state
}

// The briefing window closes with the mission too.
void form1::CloseGroupForm() {
    if (group_forms_)
        group_forms_->Close();
    if (briefing_forms_)
        briefing_forms_->Close();
}

// When the user would rather see the check's findings than save a mission with errors.
void form1::showMissionCheck() {
    if (group_forms_)
        group_forms_->ShowCheck();
}

// ---- Header controls ----

void form1::selectOption(QRadioButton* option) {
    // setChecked emits no signal when the state stays the same, so an option already checked has
    // to call the handler directly.
    if (option->isChecked())
        ejectToggled(option, true); // the value follows the shown state every time
    else
        option->setChecked(true);
}

void form1::deselect(QButtonGroup* group) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // are cleared.
    group->setExclusive(false);
    for (auto* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

void form1::ejectToggled(QRadioButton* option, bool on) {
    // One switch toggles two buttons, one off and one on. Only the one going on sets the value, so
    // a user's change is recorded once.
    if (!on)
        return;
    const std::int16_t before = st_.eject_outcome;
    st_.eject_outcome = option == Option1 ? 0 : 1;
    // A choice the user changes is an edit to save; the program's own selection is not.
    if (!programmatic_ && st_.eject_outcome != before)
        st_.Journal().Record("On Eject");
}

void form1::applySurfaceRule(bool surface) {
    // Keeps the forced Option2 out of the journal. When ShowMissionHeader already holds the flag,
    // this scope puts back true, not false, so the outer one stays in force.
    FlagScope program(programmatic_);
    if (!surface) {
        st_.deathstar_surface = 0;
        deselect(objective_group_);
        return;
    }
    st_.deathstar_surface = 1;
    selectOption(Option2);
    (st_.deathstar_objective == 0 ? Option4 : Option5)->setChecked(true);
}

// ---- Menu commands ----

void form1::openClicked() {
    // A false result abandons the command with the current mission untouched; the other handlers
    // that prompt rely on the same result.
    if (st_.ModifiedFlag && !SaveChangesPrompt(files_))
        return;
    OpenMission(files_);
}

void form1::saveClicked() {
    if (st_.MissionPresent)
        SaveMission(files_);
}

void form1::newClicked() {
    if (st_.MissionPresent && st_.ModifiedFlag && !SaveChangesPrompt(files_))
        return;
    // Comes after the prompt, so a user who backs out keeps the group and briefing windows open.
    CloseGroupForm();
    NewMission(files_);
}

void form1::clearClicked() {
    if (!st_.MissionPresent)
        return;
    if (st_.ModifiedFlag && !SaveChangesPrompt(files_))
        return;
    Hourglass busy(platform_);
    CloseGroupForm();
    SetMissionMenus(false);
    ClearMissionHeader();
    // Last, because clearing the header can still write to st_ through the toggled signal; the
    // reset then settles the final state.
    ResetMission(st_);
}

void form1::groupsClicked() {
    if (!group_forms_)
        return;
    Hourglass busy(platform_);
    group_forms_->Show();
}

void form1::completionTextClicked() {
    Hourglass busy(platform_);
    platform_.ShowModal(*new completion_text_dlg(st_, platform_, this));
}

void form1::briefingClicked() {
    if (briefing_forms_)
        briefing_forms_->Show();
}

void form1::helpClicked() {
    platform_.Help(kHelpFile, HelpCommand::Contents, 0);
}

void form1::aboutClicked() {
    Hourglass busy(platform_);
    platform_.ShowModal(*new about_dlg(platform_, this));
}

// ---- Close sequence ----

void form1::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open, and the early return also skips the quit below.
    if (st_.ModifiedFlag && !SaveChangesPrompt(files_)) {
        event->ignore();
        return;
    }
    {
        // Lives in its own block so that it is destroyed before quit() is called.
        Hourglass busy(platform_);
        platform_.Help(kHelpFile, HelpCommand::Quit, 0);
        CloseGroupForm();
        event->accept();
    }
    // Ends the program with every other window, once the event loop gets control back.
    QCoreApplication::quit();
}

} // namespace velnok
