/*
 * Builds and runs the Ship Group window. The constructor lays out the controls once; after that
 * Form_Activate() picks the selected ship group and fill() copies it into the controls, the
 * caption and the status line. OK runs the other way: storeFields() checks the controls and writes
 * them into the group that fill() showed, then the step goes to the journal and the group list is
 * shown. shown_group_ ties the two directions together, and shown_ keeps that group's contents for
 * comparison with the mission. Groups count from 1 here, while the selection and the stored
 * references between groups count from 0.
 */
#include "editors/ship_dialog.h"

#include "editors/editor_controls.h"
#include "editors/editor_host.h"
#include "editors/group_dialog.h"
#include "mission/app_state.h"
#include "mission/code_tables.h"
#include "mission/group_texts.h"
#include "mission/numbers.h"
#include "mission/ship_fields.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/field_text.h"
#include "shell/help_topics.h"
#include "shell/key_filters.h"
#include "shell/menus.h"
#include "shell/named.h"
#include "shell/twips.h"
#include "summary/fitted_text.h"
#include "summary/ship_print_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <string>

namespace velnok {

namespace {

// The window's design size, menu bar included.
constexpr int kWidth = 7800, kHeight = 6375;
// Heights of a text box and of a drop-down list.
constexpr int kBox = 315, kList = 330;

// Row r of the waypoint frame takes caption r, so the order must match the waypoint arrays of
// ShipGroup. If kWaypoints grew without new captions here, the extra entries would be null
// pointers.
constexpr const char* kWaypointRows[ShipGroup::kWaypoints] = {"Initial", "1st",     "2nd", "3rd",
                                                              "1st alt", "2nd alt", "Jump"};

// Gives a control of an array its own name: "Text11" with index 3 becomes "Text11(3)".
QString ArrayName(const char* name, int index) {
    return QString("%1(%2)").arg(name).arg(index);
}

// Caption and status line give the group by its number, type and name.
QString ShipCaption(int k, const ShipGroup& g) {
    // The two texts go in through one arg call, which replaces both markers in a single pass. In
    // two chained calls, a "%3" inside the type text would be taken for the place of the name.
    return QString("Ship Gp%1 - %2 %3")
        .arg(k)
        .arg(QString::fromLatin1(CraftTypeName(g)), QString::fromLatin1(DisplayName(g)));
}

} // namespace

// The controls are created in the order in which Tab visits them, because Qt takes the tab order
// from creation. Moving one create call therefore changes how the user walks through the window,
// even though every control has a fixed position.
ship_dialog::ship_dialog(AppState& st, WindowPlatform& platform, EditorHost& host)
    : GroupDialog(st, platform, host, "ship_dialog", "Ship Group", help::kShipWindow) {
    QWidget* client = this->client();
    createStatusAndMenu(client);
    Button2 = Named(new QPushButton("&Cancel", client), "Button2"); // first in tab order
    // An Enter that reaches the dialog while no other button has the focus presses Cancel, which
    // stores nothing.
    Button2->setDefault(true);
    createGeneral(client);
    createOrders(client);
    createCargo(client);
    createWaypoints(client);
    createArrival(client);
    Button1 = Named(new QPushButton("&OK", client), "Button1");
    // Both buttons get their places here, although Cancel was made much earlier for its tab
    // position.
    Button1->setGeometry(TwipRect(2160, 3780, 900, 360));
    Button2->setGeometry(TwipRect(3150, 3780, 900, 360));
    connect(Button1, &QPushButton::clicked, this, &ship_dialog::okClicked);
    // Needs the menu, the Help command and the Cancel button, so it comes after everything that
    // creates them.
    finishLoad(Menu, IDM_HELP, Button2, TwipSize(kWidth, kHeight));
}

ship_dialog::~ship_dialog() = default;

// ---- Controls ----

void ship_dialog::createGeneral(QWidget* client) {
    KeyFilterKind text = KeyFilterKind::Text;
    text3 =
        make_.Box(client, "text3", TwipRect(1140, 120, 1980, kBox), 16, &text, help::kDesignation);
    make_.Label(client, "Designation", TwipRect(90, 120, 1020, kBox), text3);

    // Short lists on the left, one-digit boxes on the right.
    struct ListAt {
        // Holds the address of the member pointer, not its value, so the loop below sets the
        // member itself. The row order of the table is also the tab order.
        QComboBox** list;
        const char *name, *caption;
        int top;
        const CodeTable& table;
        int help;
    };
    const ListAt lists[] = {
        {&Combo1, "Combo1", "Ship Type", 540, tables::ShipType, help::kShipType},
        {&Combo4, "Combo4", "Cripple", 915, tables::Cripple, help::kCripple},
        {&Combo3, "Combo3", "Side", 1290, tables::Side, help::kShipSide},
        {&Combo9, "Combo9", "Pilot Skill", 1665, tables::PilotSkill, help::kPilotSkill},
        {&Combo8, "Combo8", "Markings", 2040, tables::Markings, help::kMarkings}};
    for (const ListAt& at : lists) {
        *at.list =
            make_.List(client, at.name, TwipRect(930, at.top, 1440, kList), at.table, at.help);
        make_.Label(client, at.caption, TwipRect(90, at.top, 840, kList), *at.list);
    }

    struct BoxAt {
        QLineEdit** box;
        const char *name, *caption;
        int top, help;
    };
    const BoxAt boxes[] = {{&Text1, "Text1", "Qty", 540, help::kShipQty},
                           {&Text2, "Text2", "Additional Waves", 990, help::kAdditionalWaves},
                           {&Text17, "Text17", "Personnel Vessel", 1470, help::kPersonnelVessel},
                           {&Text16, "Text16", "Speed/Docking Time", 1950, help::kSpeed}};
    for (const BoxAt& at : boxes) {
        *at.box = make_.NumberBox(client, at.name, TwipRect(3690, at.top, 330, kBox), 1,
                                  KeyFilterKind::Digit, at.help);
        // The caption box is 405 high against 315 for the text box, so it starts 45 higher to stay
        // centred on it. For Qty the box spans 540 to 855 and the caption 495 to 900. The extra
        // height leaves room for captions that wrap to two lines.
        QLabel* label =
            make_.Label(client, at.caption, TwipRect(2430, at.top - 45, 1230, 405), *at.box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setWordWrap(true);
    }
}

// Each label is made after its control because it takes the control as its last argument. The
// target boxes are children of Frame1, so their positions count from the frame's corner: Text14 at
// 450, 270 lies at 510, 3840 in the client area.
void ship_dialog::createOrders(QWidget* client) {
    Combo7 = make_.List(client, "Combo7", TwipRect(1110, 2445, 1680, kList), tables::Formation,
                        help::kFormation);
    Combo5 = make_.List(client, "Combo5", TwipRect(1110, 2820, 2400, kList), tables::Assignment,
                        help::kAssignment);
    Combo6 = make_.List(client, "Combo6", TwipRect(1110, 3195, 2400, kList), tables::Objective,
                        help::kObjective);
    make_.Label(client, "Formation", TwipRect(90, 2445, 990, kList), Combo7);
    make_.Label(client, "Assignment", TwipRect(90, 2820, 990, kList), Combo5);
    make_.Label(client, "Objective", TwipRect(90, 3195, 990, kList), Combo6);

    Frame1 = Named(new QGroupBox("*Target", client), "Frame1");
    Frame1->setGeometry(TwipRect(60, 3570, 1980, 690));
    SetHelpContext(Frame1, help::kTargets);
    const KeyFilterKind digit = KeyFilterKind::Digit;
    Text14 =
        make_.NumberBox(Frame1, "Text14", TwipRect(450, 270, 390, kBox), 2, digit, help::kTargets);
    Text15 =
        make_.NumberBox(Frame1, "Text15", TwipRect(1440, 270, 390, kBox), 2, digit, help::kTargets);
    make_.Label(Frame1, "Pri", TwipRect(120, 270, 330, kBox), Text14);
    make_.Label(Frame1, "Sec", TwipRect(1050, 270, 390, kBox), Text15);
}

void ship_dialog::createCargo(QWidget* client) {
    Frame2 = Named(new QGroupBox("Cargo", client), "Frame2");
    Frame2->setGeometry(TwipRect(60, 4320, 3960, 1140));
    // The two cargo boxes pass nullptr where the designation box passes a key filter kind.
    Text4 = make_.Box(Frame2, "Text4", TwipRect(480, 300, 1980, kBox), 16, nullptr, help::kCargo);
    Text5 = make_.Box(Frame2, "Text5", TwipRect(480, 705, 1980, kBox), 16, nullptr, help::kCargo2);
    Text6 = make_.NumberBox(Frame2, "Text6", TwipRect(3540, 495, 330, kBox), 1,
                            KeyFilterKind::Digit, help::kSpecialShip);
    make_.Label(Frame2, "1st", TwipRect(120, 300, 360, kBox), Text4);
    make_.Label(Frame2, "2nd", TwipRect(120, 705, 360, kBox), Text5);
    QLabel* special = make_.Label(Frame2, "Special Ship", TwipRect(2490, 420, 1020, 465), Text6);
    special->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    special->setWordWrap(true);
}

void ship_dialog::createArrival(QWidget* client) {
    Frame3 = Named(new QGroupBox("Arrival Parameters", client), "Frame3");
    Frame3->setGeometry(TwipRect(4080, 3090, 3660, 2370));
    const KeyFilterKind digit = KeyFilterKind::Digit;
    Text7 = make_.NumberBox(Frame3, "Text7", TwipRect(600, 270, 390, kBox), 2, digit,
                            help::kArrivalTime);
    Text8 = make_.NumberBox(Frame3, "Text8", TwipRect(1050, 270, 390, kBox), 2, digit,
                            help::kArrivalTime);
    make_.Label(Frame3, "Time", TwipRect(120, 270, 450, kBox), Text7);
    make_.Label(Frame3, "min : sec", TwipRect(1500, 270, 900, kBox), Text8);

    // This text is only there until the first fill: showArrival() writes the real three-line
    // caption. That caption, the group box and the condition list are placed to be read together
    // as one sentence.
    Label8 = Named(new QLabel("label8", Frame3), "Label8");
    Label8->setGeometry(TwipRect(120, 660, 1410, 630));
    Text9 = make_.NumberBox(Frame3, "Text9", TwipRect(1530, 645, 390, kBox), 2, digit,
                            help::kArrivalGroup);
    Combo2 = make_.List(Frame3, "Combo2", TwipRect(1530, 1005, 2070, kList),
                        tables::ArrivalCondition, help::kArrivalCondition);
    // Label8 is not made by make_.Label, so it is tied to its box by hand, once the box exists.
    Label8->setBuddy(Text9);

    Text10 = make_.NumberBox(Frame3, "Text10", TwipRect(1140, 1410, 390, kBox), 2, digit,
                             help::kMotherShip);
    make_.Label(Frame3, "MotherShip", TwipRect(120, 1410, 990, kBox), Text10);

    Frame4 = Named(new QGroupBox("HyperSpace", Frame3), "Frame4");
    Frame4->setGeometry(TwipRect(120, 1770, 3480, 540));
    SetHelpContext(Frame4, help::kHyperSpace);
    Check1 = Named(new QCheckBox("Arrive", Frame4), "Check1");
    Check2 = Named(new QCheckBox("Depart", Frame4), "Check2");
    Check1->setGeometry(TwipRect(180, 225, 1350, 270));
    Check2->setGeometry(TwipRect(1800, 225, 1350, 270));
    SetHelpContext(Check1, help::kHyperSpace);
    SetHelpContext(Check2, help::kHyperSpace);
}

void ship_dialog::createWaypoints(QWidget* client) {
    Frame5 = Named(new QGroupBox("Waypoints", client), "Frame5");
    Frame5->setGeometry(TwipRect(4080, 60, 3660, 2970));
    SetHelpContext(Frame5, help::kWaypoints);
    const char* columns[] = {"X loc", "Y loc", "Z loc", "Used"};
    // The first three values equal the left edges of the coordinate boxes below, and the widths
    // agree too, so the centred headings stand over their columns. A change here has to be
    // repeated in the box calls.
    const int column_left[] = {750, 1560, 2370, 3090};
    for (int c = 0; c < 4; ++c) {
        QLabel* label = make_.Label(Frame5, columns[c],
                                    TwipRect(column_left[c], 240, c < 3 ? 750 : 450, 240), nullptr);
        label->setAlignment(Qt::AlignCenter);
    }
    const KeyFilterKind decimal = KeyFilterKind::SignedDecimal;
    for (int r = 0; r < ShipGroup::kWaypoints; ++r) {
        // Rows are 345 apart. Row 6, "Jump", starts at 510 + 6 * 345 = 2580 and ends at 2895, just
        // inside the frame's height of 2970.
        const int top = 510 + r * 345;
        const auto name = [r](const char* array) { return ArrayName(array, r).toLatin1(); };
        const auto box = [&](const char* array, int left) {
            return make_.NumberBox(Frame5, name(array), TwipRect(left, top, 750, kBox), 7, decimal,
                                   help::kWaypoints);
        };
        Text11[r] = box("Text11", 750);
        Text12[r] = box("Text12", 1560);
        Text13[r] = box("Text13", 2370);
        Check3[r] = Named(new QCheckBox("-", Frame5), ArrayName("Check3", r));
        Check3[r]->setGeometry(TwipRect(3210, top, 360, kBox));
        SetHelpContext(Check3[r], help::kWaypoints);
        make_.Label(Frame5, kWaypointRows[r], TwipRect(90, top, 660, kBox), Text11[r]);
    }
}

void ship_dialog::createStatusAndMenu(QWidget* client) {
    Frame6 = make_.StatusLine(client, "Frame6", "Label15", TwipRect(60, 5580, 7680, 360), &Label15);

    Menu = Named(new QMenuBar(this), "Menu");
    IDM_PRINT = AddNamedCommand(Menu, "IDM_PRINT", "&Print", help::kShipPrint);
    connect(IDM_PRINT, &QAction::triggered, this, &ship_dialog::PrintShipGroup);
    IDM_HELP = AddNamedCommand(Menu, "IDM_HELP", "&Help", help::kShipHelp);
}

// ---- Refresh ----

void ship_dialog::Form_Activate() {
    // 1 stands for the ship list. While another list is current the controls keep the group they
    // show, and OK still belongs to that group.
    if (st_.CurrentList != 1)
        return;
    // The selection counts from 0 and the groups from 1, so selection 0 shows group 1. A selection
    // of -1 gives 0 and is turned away by the range check.
    const int k = st_.SelectedShip + 1;
    if (k < 1 || k > st_.ShipCount)
        return; // an empty list has no group to show
    fill(k);
}

// Requires a k from 1 to ShipCount, since it indexes the groups without a check; callers test it
// first. The number and the copy are set together so that okClicked() and showsStoredGroup() speak
// of the same group.
void ship_dialog::fill(int k) {
    shown_group_ = k;
    const ShipGroup& g = st_.ShipGroups[k];
    shown_ = g;
    showGroup(g);
    setWindowTitle(ShipCaption(k, g));
    // With many groups the list is written smaller rather than cut.
    ShowFitted(Label15, targetedByText(k), Frame6->font());
    // Comes after the controls are filled, so no red frame from an earlier refused value stays on
    // the fresh contents.
    clearRefusedMark();
}

// While the ship list is current the window follows the selection as after a Delete; otherwise
// it keeps its group, shown as it now stands, and OK stores nothing once that group is gone.
void ship_dialog::showRestored() {
    if (st_.CurrentList == 1) {
        if (isMinimized()) {
            // A minimized window still shows its caption, so that is brought up to date at once
            // while the controls wait for the next activation.
            SetCaptionFor(st_.SelectedShip + 1);
            ForgetShownGroup(); // refilled when restored
        } else {
            // With no ship group left this returns without filling, and the window stays open with
            // its old contents. OK then stops at its range check, because any shown number is
            // above a count of 0.
            Form_Activate();
        }
    } else {
        refillShownGroup();
    }
}

bool ship_dialog::showsStoredGroup() const {
    const int k = shown_group_;
    // The range test must come first: it keeps a forgotten group (0) or one past the end from
    // being used as an index.
    return isGroup(k) && st_.ShipGroups[k] == shown_;
}

int ship_dialog::groupCount() const {
    return st_.ShipCount;
}

// Changes the title alone. The controls and shown_group_ stay as they are, so OK still stores into
// the group that was filled last. A number outside the list is ignored.
void ship_dialog::SetCaptionFor(int k) {
    if (k >= 1 && k <= st_.ShipCount)
        setWindowTitle(ShipCaption(k, st_.ShipGroups[k]));
}

// The last argument of each SetTextKeepingLimit call repeats the length the box was created with:
// 1 for single digits, 2 for group numbers and times, 7 for coordinates, 16 for names. Change both
// places together.
void ship_dialog::showGroup(const ShipGroup& g) {
    SetTextKeepingLimit(Text1, QString::number(g.craft_count), 1);
    SetTextKeepingLimit(Text2, QString::number(g.wave_count), 1);
    Select(Combo1, tables::ShipType, ShipTypeIndex(g));
    SetTextKeepingLimit(text3, FieldQString(g.designation), 16);
    SetTextKeepingLimit(Text4, FieldQString(g.cargo), 16);
    SetTextKeepingLimit(Text5, FieldQString(g.special_cargo), 16);
    // Stored from 0, shown from 1: a stored 2 appears as 3. storeSpecialCraft() takes the one off
    // again.
    SetTextKeepingLimit(Text6, QString::number(g.special_craft + 1), 1);
    showArrival(g);
    showWaypoints(g);
    SetTextKeepingLimit(Text17, QString::number(g.player_craft), 1);
    SetTextKeepingLimit(Text16, QString::number(g.docking_time), 1);
    showLists(g);
}

void ship_dialog::showArrival(const ShipGroup& g) {
    const DelayText delay = ArrivalDelayText(g.arrival_delay);
    SetTextKeepingLimit(Text7, QString::fromStdString(delay.minutes), 2);
    SetTextKeepingLimit(Text8, QString::fromStdString(delay.seconds), 2);
    Label8->setText("Arrives after ship\r\ngroup  ->\r\nmeets condition");
    // The stored reference counts from 0 with -1 for no group, so none appears as 0 and group 5,
    // stored as 4, appears as 5.
    SetTextKeepingLimit(Text9, QString::number(g.arrival_group + 1), 2);
    Select(Combo2, tables::ArrivalCondition, g.arrival_condition);
    SetTextKeepingLimit(Text10, QString::number(g.mothership + 1), 2);
    // Any value but 0 shows as checked, and OK writes the box back as 1 or 0.
    Check1->setChecked(g.hyperspace_arrive != 0);
    Check2->setChecked(g.hyperspace_depart != 0);
}

void ship_dialog::showWaypoints(const ShipGroup& g) {
    const auto show = [](QLineEdit* box, std::int16_t hundredths) {
        SetTextKeepingLimit(box, QString::fromStdString(CoordinateText(hundredths)), 7);
    };
    for (int r = 0; r < ShipGroup::kWaypoints; ++r) {
        show(Text11[r], g.waypoint_x[r]);
        show(Text12[r], g.waypoint_y[r]);
        show(Text13[r], g.waypoint_z[r]);
        Check3[r]->setChecked(g.waypoint_used[r] != 0);
    }
}

void ship_dialog::showLists(const ShipGroup& g) {
    Combo5->setCurrentIndex(AssignmentIndex(g));
    SetTextKeepingLimit(Text14, QString::number(g.primary_target + 1), 2);
    SetTextKeepingLimit(Text15, QString::number(g.secondary_target + 1), 2);
    Select(Combo6, tables::Objective, g.objective);
    Select(Combo7, tables::Formation, g.formation);
    Select(Combo3, tables::Side, g.side);
    Select(Combo9, tables::PilotSkill, g.pilot_skill);
    Select(Combo4, tables::Cripple, CrippleIndex(g));
    Select(Combo8, tables::Markings, g.markings);
}

// Scans all ship groups for those that aim at group k. Targets are stored from 0, so group 3 is
// looked for as 2, and a stored -1 (none) matches no group. A group that has k as both targets is
// listed once. When nobody aims at k, the heading stands alone.
QString ship_dialog::targetedByText(int k) const {
    QString text = "This Ship Group is Pri/Sec target of Groups: ";
    for (int j = 1; j <= st_.ShipCount; ++j) {
        const ShipGroup& other = st_.ShipGroups[j];
        if (other.primary_target == k - 1 || other.secondary_target == k - 1)
            text += QString("  %1").arg(j);
    }
    return text;
}

// ---- OK and Cancel ----

void ship_dialog::okClicked() {
    Hourglass busy(platform_);
    // Taken before anything is stored, so the journal step carries the selection from before the
    // edit.
    const ListSelection before = CurrentSelection(st_);
    const int k = shown_group_;
    if (k < 1 || k > st_.ShipCount)
        return; // the group shown last is gone; nothing here belongs to another
    ShipGroup& g = st_.ShipGroups[k];
    if (!storeFields(g))
        return;
    // Updated before the journal and the host are called, so showsStoredGroup() already answers
    // true if it is asked during either call.
    shown_ = g;
    ShowFitted(Label15, "Updated !", Frame6->font());
    // The summary on the screen follows the recorded step.
    st_.Journal().Record("Edit ShipGroup " + std::to_string(k), before);
    host_.ShowGroupList();
}

// Checks and stores one field after the other; a failed check leaves the later ones alone.
bool ship_dialog::storeFields(ShipGroup& g) {
    const BoxValue qty = ValueOf(Text1);
    if (qty.Below(1) || qty.Above(6))
        return fail(Text1, "A number from 1 to 6");
    g.craft_count = qty.Rounded();
    g.wave_count = ValueOf(Text2).Rounded();
    StoreTrimmed(g.designation, text3->text());
    StoreTrimmed(g.cargo, Text4->text());
    StoreTrimmed(g.special_cargo, Text5->text());
    // The chain stops at the first refusal, so one control at a time gets the focus and the red
    // frame.
    if (!storeSpecialCraft(g) || !storeArrival(g) || !storeWaypoints(g) ||
        !storeGroupNumber(Text14, g.primary_target) ||
        !storeGroupNumber(Text15, g.secondary_target))
        return false;
    g.docking_time = ValueOf(Text16).Rounded();
    storeShipTypeAndStatus(g);
    storeLists(g);
    g.hyperspace_arrive = Check1->isChecked() ? 1 : 0;
    g.hyperspace_depart = Check2->isChecked() ? 1 : 0;
    const BoxValue player = ValueOf(Text17);
    // Compared with the Qty just stored, not the one the group had before: with Qty 3 a 4 is
    // refused, while 0 to 3 pass.
    if (player.Above(g.craft_count))
        return fail(Text17, QString("A number from 0 to %1, the Qty").arg(g.craft_count));
    g.player_craft = player.Rounded();
    return true;
}

// The special craft must be one of the group's when a special cargo or objective needs it.
bool ship_dialog::storeSpecialCraft(ShipGroup& g) {
    const BoxValue special = ValueOf(Text6);
    // The cargo is read from the group, where it has just been stored, but the objective from its
    // list, because storeLists() runs later and g.objective still holds the old value.
    const bool needed =
        g.special_cargo[0] != '\0' || ObjectiveNamesSpecialShip(Combo6->currentIndex());
    if (needed && (!special.Above(0) || special.Above(g.craft_count)))
        return fail(Text6, QString("A number from 1 to %1, the Qty").arg(g.craft_count));
    // Normally the number goes down by one, so 3 is stored as 2. A 0 can get here only when no
    // special ship is needed; it is stored as 0 rather than -1, and the box then shows 1 at the
    // next fill.
    g.special_craft = !needed && special.Compare(0) == 0 ? 0 : special.Rounded(-1);
    return true;
}

// Only the seconds are checked against a limit; the minutes are bounded by their two-character
// box. Both are then joined into the single delay value that ArrivalDelayText() splits again for
// showing.
bool ship_dialog::storeArrival(ShipGroup& g) {
    const BoxValue seconds = ValueOf(Text8);
    if (seconds.Above(59))
        return fail(Text8, "A number from 0 to 59");
    g.arrival_delay = ArrivalDelayOf(ValueOf(Text7), seconds);
    return storeGroupNumber(Text9, g.arrival_group) && storeGroupNumber(Text10, g.mothership);
}

// A group number is shown one-based, 0 for none, and may not exceed the number of groups.
bool ship_dialog::storeGroupNumber(QLineEdit* box, std::int16_t& field) {
    const BoxValue number = ValueOf(box);
    if (number.Above(st_.ShipCount))
        return fail(box, QString("A group number from 0 (none) to %1").arg(st_.ShipCount));
    // Takes off the one that was added for showing: with 12 groups, 12 is stored as 11, 0 as -1,
    // and 13 has already been refused.
    field = number.Rounded(-1);
    return true;
}

bool ship_dialog::storeWaypoints(ShipGroup& g) {
    const auto store = [this](QLineEdit* box, std::int16_t& field) {
        const BoxValue value = ValueOf(box);
        if (!value.WithinHundredths(kCoordinateLimit))
            return fail(box, CoordinateRange());
        // Coordinates are kept as whole hundredths, so 12.5 is stored as 1250. The range check
        // comes first and keeps the result within 16 bits: 299.99 gives 29999, below the limit of
        // 32767.
        field = value.Hundredths();
        return true;
    };
    for (int r = 0; r < ShipGroup::kWaypoints; ++r) {
        // Works row by row and left to right, so the refused box is the first bad one in reading
        // order, and its row's Used flag is not written.
        if (!store(Text11[r], g.waypoint_x[r]) || !store(Text12[r], g.waypoint_y[r]) ||
            !store(Text13[r], g.waypoint_z[r]))
            return false;
        g.waypoint_used[r] = Check3[r]->isChecked() ? 1 : 0;
    }
    return true;
}

// Without a choice in a list, the part of the status word that list writes stays as stored.
void ship_dialog::storeShipTypeAndStatus(ShipGroup& g) {
    // The last decimal digit of the status is the cripple choice; the rest of the number belongs
    // to the ship type. With no type picked, a status of 23 and cripple choice 1 give 23 - 3 + 1 =
    // 21. With a type picked, StoreShipType() gets both parts in one call.
    const int cripple = Combo4->currentIndex() >= 0 ? Combo4->currentIndex() : g.status % 10;
    if (Combo1->currentIndex() >= 0)
        StoreShipType(g, Combo1->currentIndex(), cripple);
    else
        g.status = static_cast<std::int16_t>(g.status - g.status % 10 + cripple);
}

// Ship Type and Cripple are missing here because they share the status word and are written by
// storeShipTypeAndStatus().
void ship_dialog::storeLists(ShipGroup& g) {
    StoreSelection(Combo2, g.arrival_condition);
    StoreSelection(Combo3, g.side);
    StoreSelection(Combo5, g.orders);
    StoreSelection(Combo6, g.objective);
    StoreSelection(Combo7, g.formation);
    StoreSelection(Combo8, g.markings);
    StoreSelection(Combo9, g.pilot_skill);
}

// ---- Printing ----

void ship_dialog::PrintShipGroup() {
    // Disabled before pending events are processed, so a second click on Print waiting among them
    // cannot start another print inside this one.
    IDM_PRINT->setEnabled(false);
    {
        Hourglass busy(platform_);
        platform_.ProcessPendingEvents();
        // The inner block ends the life of the page and then of the hourglass before the command
        // is enabled again.
        ship_print_form page(*this);
        platform_.PrintWindow(page, page.Text28->text());
    }
    IDM_PRINT->setEnabled(true);
}

} // namespace velnok
