// Saves a picture of each window in its typical states, for looking at the program the way a
// user sees it. Run under a real X server (Xvfb) or offscreen: screenshots <output folder>.

#include "check/check_window.h"
#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "groups/group_windows.h"
#include "groups/swap_dialog.h"
#include "mission/app_state.h"
#include "mission/new_briefing.h"
#include "mission/xwi_file.h"
#include "platform/help_engine.h"
#include "platform/qt_platform.h"
#include "platform/window_platform.h"
#include "platform/window_printer.h"
#include "shell/about_dialog.h"
#include "shell/disclaimer.h"
#include "shell/main_window.h"
#include "summary/summary_dialog.h"

#include "shell/program_look.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

// Shows modal windows without waiting, and answers nothing: the tool only looks.
class LookingPlatform : public velnok::WindowPlatform {
public:
    // The dialog shown last, for main to picture and close. A QPointer turns null once the dialog
    // is destroyed, so main must set off the next dialog before using it again.
    QPointer<QDialog> last_modal;
    QString question_shot; // where the next message box is saved, if anywhere
    // Shows the box without running it, so the call returns at once. The answer is Cancel whether
    // or not a picture was asked for.
    velnok::Answer MessageBox(const velnok::MessageRequest& request) override {
        if (!question_shot.isEmpty()) {
            QMessageBox box;
            velnok::PrepareMessageBox(box, request);
            box.show();
            QApplication::processEvents();
            box.grab().save(question_shot);
            // A path serves for one question only; otherwise the next message box would overwrite
            // this picture.
            question_shot.clear();
        }
        return velnok::Answer::Cancel;
    }
    velnok::FileDialogResult FileDialog(const velnok::FileDialogRequest&) override {
        return {velnok::FileDialogResult::kCancelled, {}, {}, {}};
    }
    void SetPointer(velnok::Pointer) override {}
    void Beep() override {}
    void ProcessPendingEvents() override { QApplication::processEvents(); }
    void Help(const std::string&, velnok::HelpCommand, int) override {}
    // Returns while the dialog is still open, unlike a real modal call. The caller must therefore
    // have made the dialog on the heap and must not delete it, since closing it does that.
    void ShowModal(QDialog& dialog) override {
        dialog.setAttribute(Qt::WA_DeleteOnClose);
        dialog.show();
        last_modal = &dialog;
    }
    // A printed page is saved as a picture and as the PDF file a PDF printer would make.
    QString print_shot;
    void PrintWindow(QWidget& window, const QString&) override {
        window.grab().save(print_shot + ".png");
        QPdfWriter pdf(print_shot + ".pdf");
        // The rendering has to follow this line, because the painter takes its page size in dots
        // from the resolution set here.
        pdf.setResolution(1200);
        velnok::RenderWindowPage(pdf, window);
    }
};

// A mission with every kind of ShipGroup field set, and a few ObjectGroups.
void FillMission(velnok::AppState& st) {
    const char* names[] = {"Red", "Gold", "Tartan", "Alpha", "Lambda", "Frenk"};
    st.ShipCount = 6;
    st.ShipGroups.Recreate(st.ShipCount);
    for (int n = 1; n <= st.ShipCount; ++n) {
        velnok::InitShipGroup(st, n);
        auto& g = st.ShipGroups[n];
        velnok::SetFieldText(g.designation, names[n - 1]);
        // Odd types only, 1 to 11; group 3 would get 5 here but is given 2 further down.
        g.craft_type = static_cast<std::int16_t>(n * 2 - 1);
        g.craft_count = static_cast<std::int16_t>(n % 6 + 1);
    }
    st.ShipGroups[1].player_craft = 1;
    // Group 3 is the one filled in completely; main opens it in the ship dialog by choosing row 2
    // of the list.
    auto& g = st.ShipGroups[3];
    velnok::SetFieldText(g.cargo, "Bacta Tanks");
    velnok::SetFieldText(g.special_cargo, "Rebel Spies");
    g.craft_type = 2;
    g.status = 13;
    g.craft_count = 4;
    g.wave_count = 2;
    g.special_craft = 2;
    g.side = 1;
    g.arrival_condition = 3;
    g.arrival_delay = 221;
    // References to groups count from 0: this 1 is group 2, the mothership 4 is group 5, and the
    // secondary target 5 is group 6.
    g.arrival_group = 1;
    g.mothership = 4;
    g.hyperspace_arrive = 1;
    // One value for each of the seven waypoints, with -29999 and 29999 among them to show wide
    // numbers in the fields.
    g.waypoint_x = {-29999, 1250, -50, 0, 4711, 29999, 100};
    g.waypoint_y = {100, 200, -300, 400, -500, 600, -700};
    g.waypoint_z = {0, 0, 12, -12, 0, 0, 1};
    // The fourth and sixth waypoints are switched off but keep their coordinates, so the dialog
    // shows unused points with values too.
    g.waypoint_used = {1, 1, 1, 0, 1, 0, 1};
    g.formation = 4;
    g.pilot_skill = 3;
    g.orders = 21;
    g.docking_time = 5;
    g.markings = 1;
    g.objective = 14;
    g.primary_target = 0;
    g.secondary_target = 5;
    // Groups 1 and 5 both point back at group 3, as 2 counted from 0 is the third group.
    st.ShipGroups[1].primary_target = 2;
    st.ShipGroups[5].secondary_target = 2;
    st.ObjectCount = 3;
    st.ObjectGroups.Recreate(st.ObjectCount);
    for (int n = 1; n <= st.ObjectCount; ++n) {
        velnok::InitObjectGroup(st, n);
        // Types 26, 34 and 42.
        st.ObjectGroups[n].object_type = static_cast<std::int16_t>(18 + n * 8);
    }
}

// Sixteen ShipGroups with the longest texts each summary column can hold, beside short ones.
void FillSixteenGroups(velnok::AppState& st) {
    const char* names[] = {"Red",
                           "Gold",
                           "Tartan",
                           "Imperial Convoy",
                           "Lambda",
                           "Frenk",
                           "Blue",
                           "Redemption",
                           "WWWWWWWWWWWWWWWW",
                           "Omicron",
                           "Independence",
                           "Alpha",
                           "Beta",
                           "Gamma",
                           "Delta",
                           "Epsilon"};
    st.ShipCount = 16;
    st.ShipGroups.Recreate(st.ShipCount);
    // Remainders spread the values so that neighbouring rows differ and each run gives the same
    // table. The lines after the loop then put in chosen values for single groups, so they must
    // stay behind it.
    for (int n = 1; n <= st.ShipCount; ++n) {
        velnok::InitShipGroup(st, n);
        auto& g = st.ShipGroups[n];
        velnok::SetFieldText(g.designation, names[n - 1]);
        g.craft_type = static_cast<std::int16_t>((n - 1) % 17 + 1);
        g.craft_count = static_cast<std::int16_t>(n % 6 + 1);
        g.wave_count = static_cast<std::int16_t>(n % 3);
        g.objective = static_cast<std::int16_t>(n % 17);
        g.orders = static_cast<std::int16_t>(n * 5 % 32);
        // Every fourth group refers to none. For the rest, n counted from 0 is the following
        // group: group 3 waits on 3, which is group 4, and group 15 on group 16.
        g.arrival_group = static_cast<std::int16_t>(n % 4 == 0 ? -1 : n % 16);
        g.arrival_condition = static_cast<std::int16_t>(n % 7);
        g.arrival_delay = static_cast<std::int16_t>(n * 13 % 240);
        // Wraps at the end of the list: group 13 gets (13 + 3) % 16 = 0, which is group 1.
        g.primary_target = static_cast<std::int16_t>(n % 5 == 0 ? -1 : (n + 3) % 16);
        g.secondary_target = static_cast<std::int16_t>(n % 3 == 0 ? -1 : (n + 9) % 16);
        // Odd groups point across the list, group 1 to 14 (the fifteenth) and group 15 to 0 (the
        // first); even groups have no mothership.
        g.mothership = static_cast<std::int16_t>(n % 2 == 0 ? -1 : 15 - n % 16);
    }
    st.ShipGroups[1].player_craft = 2;
    st.ShipGroups[5].objective = 14;        // "Special Identified"
    st.ShipGroups[6].orders = 25;           // "Attack Sats and Mines"
    st.ShipGroups[7].arrival_condition = 3; // "Engaged by Enemy"
    st.ShipGroups[7].arrival_group = 15;
    st.ShipGroups[9].status = 10; // B-W
    st.ShipGroups[9].craft_type = 2;
    // The formula gave 12 * 13 = 156; 239 is the highest value its remainder by 240 could yield.
    st.ShipGroups[12].arrival_delay = 239;
}

// Sixteen ShipGroups named in capitals, every number at one end of its field or the other.
void FillWidestGroups(velnok::AppState& st) {
    const char* names[] = {"STAR DESTROYER A", "ASSAULT GUNBOATS", "WWWWWWWWWWWWWWWW",
                           "IMPERIAL CONVOY"};
    // Changes the groups that are already there and creates none, so ShipCount and ShipGroups must
    // have been filled before, as main does with FillSixteenGroups.
    for (int n = 1; n <= st.ShipCount; ++n) {
        auto& g = st.ShipGroups[n];
        velnok::SetFieldText(g.designation, names[n % 4]);
        velnok::SetFieldText(g.cargo, "WWWWWWWWWWWWWWWW");
        velnok::SetFieldText(g.special_cargo, "MMMMMMMMMMMMMMMM");
        // The two ends of a 16-bit field: odd groups get the lowest number, which has a minus sign
        // and five digits, and even groups the highest.
        const std::int16_t extreme = n % 2 ? -32768 : 32767;
        // Goes through the fields by pointer, so each must be a std::int16_t. craft_type, status
        // and side are not in the list and keep their earlier values.
        for (std::int16_t* field :
             {&g.craft_count, &g.wave_count, &g.special_craft, &g.objective, &g.orders,
              &g.arrival_group, &g.arrival_condition, &g.arrival_delay, &g.mothership,
              &g.primary_target, &g.secondary_target, &g.player_craft, &g.docking_time})
            *field = extreme;
        for (auto* axis : {&g.waypoint_x, &g.waypoint_y, &g.waypoint_z})
            axis->fill(extreme);
    }
}

// Sixteen ShipGroups with the longest names, each with an error, and many mines: a long list
// of findings with the widest group texts.
void FillSixteenGroupsWithErrors(velnok::AppState& st) {
    // Recreates and initialises all sixteen groups, so none of the extreme numbers from
    // FillWidestGroups reaches the check.
    FillSixteenGroups(st);
    for (int n = 1; n <= st.ShipCount; ++n) {
        auto& g = st.ShipGroups[n];
        velnok::SetFieldText(g.designation, n % 2 ? "STAR DESTROYER A" : "WWWWWWWWWWWWWWWW");
        g.craft_type = static_cast<std::int16_t>(n % 2 ? 12 : 1);
        // Gives 17 to 32, while references to sixteen groups run from 0 to 15, so each group names
        // a mothership that does not exist.
        g.mothership = static_cast<std::int16_t>(16 + n);
    }
    // One of each kind of field, so the Field column shows its longest labels.
    st.ShipGroups[3].mothership = -1;
    st.ShipGroups[3].arrival_delay = 90;
    st.ShipGroups[3].hyperspace_arrive = 1;
    st.ShipGroups[5].arrival_condition = 2;
    // Far beyond 15, the highest reference sixteen groups allow.
    st.ShipGroups[5].arrival_group = 40;
    velnok::SetFieldText(st.ShipGroups[7].special_cargo, "DEATH STAR PLANS");
    st.ShipGroups[7].objective = 6;
    // Group 7 has 7 % 6 + 1 = 2 craft from FillSixteenGroups, so a special craft 8 cannot be among
    // them.
    st.ShipGroups[7].special_craft = 8;
    st.ShipGroups[9].craft_type = 0;
    st.ShipGroups[11].objective = 20;
    st.ShipGroups[13].craft_count = 9;
    st.ObjectCount = 24;
    st.ObjectGroups.Recreate(st.ObjectCount);
    for (int n = 1; n <= st.ObjectCount; ++n) {
        velnok::InitObjectGroup(st, n);
        // Counts from 1 to 9: n = 8 gives 9 and n = 9 starts again at 1. Two objects are then
        // changed below to values of their own.
        st.ObjectGroups[n].object_count = static_cast<std::int16_t>(n % 9 + 1);
    }
    st.ObjectGroups[5].object_count = 0;
    st.ObjectGroups[6].object_type = 25;
}

// The mission's own briefing with a fault of most kinds the check names, on two pages.
velnok::Briefing BriefingWithFindings(const velnok::AppState& st) {
    namespace ev = velnok::briefing_event;
    // Starts from a briefing made for this very mission, so the differences put in below are what
    // sets the two apart.
    velnok::Briefing b = velnok::NewBriefing(st);
    // Moves the briefing's copy of the time limit five away from the value NewBriefing gave it.
    b.header_copy.time_limit = static_cast<std::int16_t>(b.header_copy.time_limit + 5);
    b.strings[1].text = std::string(1100, 'W');
    // As long as the text, one entry for each character. The count is needed because a plain "\0"
    // literal would make an empty string.
    b.strings[1].highlight = std::string(1100, '\0');
    // Refers into the first page, so it must not be used after the push_back on pages below, which
    // may move the pages in memory.
    auto& events = b.pages[0].events;
    events.push_back({16, ev::kCaption, {40}});
    events.push_back({24, 27, {0, 100, 100}});
    // The leading numbers go 16, 24 and then 8, so this event stands behind a later one.
    events.push_back({8, ev::kTitle, {3}});
    events.push_back({9000, 22, {99}});
    // Copied after the events were added, so the second page carries the same ones; its own two
    // odd values follow and leave the first page as it was.
    b.pages.push_back(b.pages[0]);
    b.pages[1].coordinate_set = 9;
    b.pages[1].page_type = 7;
    return b;
}

// Lets pending layout and painting happen first, then takes the picture. The window must exist, so
// a dialog has to be open when last_modal is passed. The result of save is ignored, and a file
// that cannot be written goes unnoticed.
void Save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    window->grab().save(path);
}

} // namespace

// Plays one long session on a single AppState: start, new mission, group windows, dialogs, swap,
// refusals and the mission check. Each step builds on the windows and data the earlier ones left,
// so moving a step changes the pictures after it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velnok::UseProgramLook();
    const QString out = argc > 1 ? argv[1] : ".";
    // Saving a picture creates no folders, so the output folder must exist first.
    QDir().mkpath(out);

    velnok::AppState st;
    LookingPlatform platform;
    auto* main_window = new velnok::form1(st, platform);
    main_window->Load();
    Save(platform.last_modal, out + "/disclaimer.png");
    // Load showed the disclaimer through ShowModal, so last_modal is that form2. The cast is
    // unchecked and holds only while no other dialog is shown in between.
    static_cast<velnok::form2*>(platform.last_modal.data())->Command2->click();
    Save(main_window, out + "/main-no-mission.png");

    main_window->IDM_NEW->trigger();
    st.deathstar_objective = 1;
    st.deathstar_surface = 1;
    // The flags were set straight in the state, which the window does not notice by itself; this
    // puts them on show.
    main_window->ShowMissionHeader();
    Save(main_window, out + "/main-mission.png");

    main_window->IDM_ABOUT->trigger();
    Save(platform.last_modal, out + "/about.png");
    platform.last_modal->close();

    // Used directly, because the platform's own Help does nothing here.
    velnok::HelpEngine help;
    help.Request("VELNOK.HLP", velnok::HelpCommand::Context, 112);
    Save(help.window(), out + "/help-112.png");
    help.Request("VELNOK.HLP", velnok::HelpCommand::Contents, 0);
    Save(help.window(), out + "/help-contents.png");

    // Filled in before the command runs, so the dialog opens with texts in it.
    velnok::SetFieldText(st.completion_text[0], "Congratulations! The convoy got through.");
    velnok::SetFieldText(st.completion_text[1], "Report to the Independence for debriefing.");
    main_window->IDM_CPLTEXT->trigger();
    Save(platform.last_modal, out + "/completion-text.png");
    platform.last_modal->close();

    FillMission(st);
    velnok::GroupWindows groups(st, platform, main_window);
    main_window->SetGroupForms(&groups);
    main_window->IDM_GROUPS->trigger();
    velnok::group_form* form = groups.form();
    // Rows count from 0, so this is group 3, the one FillMission fills completely.
    form->List1->setCurrentRow(2);
    Save(form, out + "/ships-objects.png");
    form->List1_dblclick();
    Save(form->ShipDialog(), out + "/ship-group.png");
    // Kept for the whole session: the widest and refused pictures further down use this same
    // pointer, so the form must not replace its ship dialog between openings.
    velnok::ship_dialog* ship = form->ShipDialog();
    QApplication::processEvents();      // activated, and so filled, before the user types
    ship->text3->setText("Red Leader"); // typed, not yet confirmed
    ship->Check1->setChecked(true);
    ship->Check2->setChecked(false);
    platform.print_shot = out + "/print-ship";
    // Printed while the new name and ticks are still only in the controls, so the page can be
    // compared with an unconfirmed dialog.
    ship->IDM_PRINT->trigger();

    // A reference into ObjectGroups, to be used only until the array is recreated for the check
    // further down.
    auto& mine = st.ObjectGroups[2];
    velnok::SetFieldText(mine.designation, "Minefield B");
    mine.object_count = 4;
    // Two bits joined into the value 7.
    mine.layout = 3 | 4;
    mine.side = 2;
    mine.x = -12550;
    mine.y = 29999;
    mine.z = -5;
    form->List2->setFocus();
    // Row 1 is ObjectGroups[2], the group just filled in.
    form->List2->setCurrentRow(1);
    form->List2_dblclick();
    Save(form->ObjectDialog(), out + "/object-group.png");

    FillSixteenGroups(st);
    // The list does not follow changes made straight in the state, so it is filled again before
    // any command works from it.
    form->FillShipList();
    form->IDM_SUMMARY->trigger();
    // Called by hand, so the table is filled without depending on the window system to activate
    // the dialog.
    form->SummaryDialog()->Form_Activate();
    Save(form->SummaryDialog(), out + "/summary.png");
    platform.print_shot = out + "/print-summary";
    form->SummaryDialog()->IDM_PRINT->trigger();

    // A ShipGroup swap with its second partner chosen, and the questions of three commands.
    form->List1->setFocus();
    form->List1->setCurrentRow(1);
    // The row chosen before this command is the first partner, group 2; the row chosen after it is
    // the second, group 9.
    form->IDM_SWAP->trigger();
    form->List1->setCurrentRow(8); // the longest name
    Save(form->SwapDialog(), out + "/swap.png");
    form->SwapDialog()->close();
    // Set anew before each command, since MessageBox clears it after one picture. If a command
    // asked nothing, the path would stay and catch the next question instead.
    platform.question_shot = out + "/question-new.png";
    form->InsertShipGroup();
    platform.question_shot = out + "/question-delete.png";
    form->DeleteShipGroup();
    // The clipboard is filled by hand, so pasting has a group to ask about without a copy command
    // being run.
    st.ShipClipboard = st.ShipGroups[2];
    st.ShipClipboardFull = true;
    platform.question_shot = out + "/question-paste.png";
    form->PasteGroup();

    // The widest texts the windows and pages can meet, a ShipGroup that all others target, and
    // a value that OK refuses.
    FillWidestGroups(st);
    form->FillShipList();
    form->SummaryDialog()->Form_Activate();
    Save(form->SummaryDialog(), out + "/summary-widest.png");
    platform.print_shot = out + "/print-summary-widest";
    form->SummaryDialog()->IDM_PRINT->trigger();
    for (int n = 1; n <= st.ShipCount; ++n)
        st.ShipGroups[n].secondary_target = 0;
    form->List1->setFocus();
    form->List1->setCurrentRow(0);
    form->List1_dblclick();
    QApplication::processEvents();
    // The dialog was opened before with other data, so it is filled again here before the picture.
    ship->Form_Activate();
    Save(ship, out + "/ship-group-widest.png");
    platform.print_shot = out + "/print-ship-widest";
    ship->IDM_PRINT->trigger();
    ship->Text8->setText("60");
    // Button1 confirms the dialog. The value is refused, so the dialog stays open for the picture.
    ship->Button1->click();
    Save(ship, out + "/ship-group-refused.png");
    form->List2->setFocus();
    form->List2->setCurrentRow(0);
    form->List2_dblclick();
    QApplication::processEvents();
    velnok::object_dialog* object = form->ObjectDialog();
    // A user cannot pick a separator from the list, but setCurrentIndex accepts it, which brings
    // up the refusal.
    object->Combo1->setCurrentIndex(7); // the separator
    object->Button1->click();
    Save(object, out + "/object-group-refused.png");

    // The mission check over a mission full of findings, and Save's question about them.
    FillSixteenGroupsWithErrors(st);
    form->FillShipList();
    form->FillObjectList();
    form->IDM_CHECK->trigger();
    Save(form->CheckDialog(), out + "/check.png");
    // Puts the fifteenth finding at the top, so the part of the list below the first screen is
    // pictured too.
    form->CheckDialog()->List1->scrollTo(form->CheckDialog()->List1->model()->index(14, 0),
                                         QAbstractItemView::PositionAtTop);
    Save(form->CheckDialog(), out + "/check-warnings.png");
    form->CheckDialog()->resize(form->CheckDialog()->minimumSize());
    Save(form->CheckDialog(), out + "/check-narrow.png");
    // The picture after it is of the ship dialog, so the first finding has to belong to a
    // ShipGroup.
    form->CheckDialog()->OpenFinding(0); // from a finding to its field, the value selected
    QApplication::processEvents();
    Save(form->ShipDialog(), out + "/ship-group-from-check.png");
    // The briefing's findings among the mission's, from where they begin.
    st.MissionBriefing = BriefingWithFindings(st);
    form->CheckDialog()->resize(1100, 640);
    // The briefing was put straight into the state, so the check has to run again before its
    // findings are read below.
    form->CheckDialog()->Form_Activate();
    const auto& findings = form->CheckDialog()->Findings();
    // A finding's place in this list is also its row in List1, so the distance from begin() is the
    // row to scroll to. Without a briefing finding, first would be end() and the row one past the
    // last.
    const auto first = std::find_if(findings.begin(), findings.end(),
                                    [](const velnok::Finding& f) { return f.briefing; });
    form->CheckDialog()->List1->scrollTo(
        form->CheckDialog()->List1->model()->index(int(first - findings.begin()), 0),
        QAbstractItemView::PositionAtTop);
    Save(form->CheckDialog(), out + "/check-briefing.png");
    form->CheckDialog()->List1->scrollToBottom();
    Save(form->CheckDialog(), out + "/check-briefing-end.png");
    form->CheckDialog()->resize(form->CheckDialog()->minimumSize());
    Save(form->CheckDialog(), out + "/check-briefing-narrow.png");
    // Taken out again, so the next check is about the mission's groups alone.
    st.MissionBriefing.reset();
    // 10,000 ObjectGroups of every kind, some of them mines: the list scrolled to its end.
    st.ObjectCount = 10000;
    st.ObjectGroups.Recreate(st.ObjectCount);
    for (int n = 1; n <= st.ObjectCount; ++n) {
        velnok::InitObjectGroup(st, n);
        // Runs from 18 to 49 and includes 25 (n = 7, for one), unlike the large mission of the map
        // pictures.
        st.ObjectGroups[n].object_type = static_cast<std::int16_t>(18 + n % 32);
        // Runs from 0 to 8, so every ninth group has no objects at all.
        st.ObjectGroups[n].object_count = static_cast<std::int16_t>(n % 9);
    }
    form->FillObjectList();
    form->IDM_CHECK->trigger();
    form->CheckDialog()->resize(1000, 420);
    form->CheckDialog()->Form_Activate();
    form->CheckDialog()->List1->scrollTo(form->CheckDialog()->List1->model()->index(1450, 0),
                                         QAbstractItemView::PositionAtTop);
    Save(form->CheckDialog(), out + "/check-10000-objects.png");
    // Closed first, so that the picture after Save shows a check that Save itself opened.
    form->CheckDialog()->close();
    platform.question_shot = out + "/question-save-errors.png";
    main_window->IDM_SAVE->trigger(); // the question is answered No: the check opens again
    Save(form->CheckDialog(), out + "/check-after-save.png");

    // Cleared so that closing has no changes to ask about; this platform would answer such a
    // question with Cancel.
    st.ModifiedFlag = false;
    main_window->close();
    return 0;
}
