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
#include "shell/key_filters.h"
#include "shell/menus.h"
#include "shell/named.h"
#include "summary/ship_print_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace velnok {

namespace {

// The window's size in pixels, menu bar included (7800 x 6375 twips).
constexpr int kWidth = 520, kHeight = 425;
constexpr int kRowHeight = 21, kListHeight = 22;

constexpr const char* kWaypointRows[ShipGroup::kWaypoints] = {"Initial", "1st",     "2nd", "3rd",
                                                              "1st alt", "2nd alt", "Jump"};

QString ArrayName(const char* name, int index) {
    return QString("%1(%2)").arg(name).arg(index);
}

} // namespace

ship_dialog::ship_dialog(AppState& st, WindowPlatform& platform, EditorHost& host)
    : GroupDialog(st, platform, host, "ship_dialog", "Ship Group", 300) {
    QWidget* client = this->client();
    createStatusAndMenu(client);
    Button2 = Named(new QPushButton("&Cancel", client), "Button2"); // first in tab order
    Button2->setDefault(true);
    createGeneral(client);
    createOrders(client);
    createCargo(client);
    createWaypoints(client);
    createArrival(client);
    Button1 = Named(new QPushButton("&OK", client), "Button1");
    Button1->setGeometry(144, 252, 60, 24);
    Button2->setGeometry(210, 252, 60, 24);
    connect(Button1, &QPushButton::clicked, this, &ship_dialog::Button1_Click);
    FinishLoad(Menu, IDM_HELP, Button2, {kWidth, kHeight});
}

ship_dialog::~ship_dialog() = default;

// ---- Controls ----

void ship_dialog::createGeneral(QWidget* client) {
    KeyFilterKind text = KeyFilterKind::Text;
    text3 = make_.Box(client, "text3", {76, 8, 132, kRowHeight}, 16, &text, 303);
    make_.Label(client, "Designation", {6, 8, 68, kRowHeight}, text3);

    // Short lists on the left, one-digit boxes on the right.
    Combo1 = make_.List(client, "Combo1", {62, 36, 96, kListHeight}, tables::ShipType, 302);
    Combo4 = make_.List(client, "Combo4", {62, 61, 96, kListHeight}, tables::Cripple, 313);
    Combo3 = make_.List(client, "Combo3", {62, 86, 96, kListHeight}, tables::Side, 311);
    Combo9 = make_.List(client, "Combo9", {62, 111, 96, kListHeight}, tables::PilotSkill, 312);
    Combo8 = make_.List(client, "Combo8", {62, 136, 96, kListHeight}, tables::Markings, 314);
    const std::pair<const char*, QComboBox*> lists[] = {{"Ship Type", Combo1},
                                                        {"Cripple", Combo4},
                                                        {"Side", Combo3},
                                                        {"Pilot Skill", Combo9},
                                                        {"Markings", Combo8}};
    for (const auto& [caption, list] : lists)
        make_.Label(client, caption, {6, list->y(), 56, kListHeight}, list);

    const KeyFilterKind digit = KeyFilterKind::Digit;
    Text1 = make_.NumberBox(client, "Text1", {246, 36, 22, kRowHeight}, 1, digit, 301);
    Text2 = make_.NumberBox(client, "Text2", {246, 66, 22, kRowHeight}, 1, digit, 304);
    Text17 = make_.NumberBox(client, "Text17", {246, 98, 22, kRowHeight}, 1, digit, 305);
    Text16 = make_.NumberBox(client, "Text16", {246, 130, 22, kRowHeight}, 1, digit, 306);
    const std::pair<const char*, QLineEdit*> boxes[] = {{"Qty", Text1},
                                                        {"Additional Waves", Text2},
                                                        {"Personnel Vessel", Text17},
                                                        {"Speed/Docking Time", Text16}};
    for (const auto& [caption, box] : boxes) {
        QLabel* label = make_.Label(client, caption, {162, box->y() - 3, 82, 27}, box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setWordWrap(true);
    }
}

void ship_dialog::createOrders(QWidget* client) {
    Combo7 = make_.List(client, "Combo7", {74, 163, 112, kListHeight}, tables::Formation, 310);
    Combo5 = make_.List(client, "Combo5", {74, 188, 160, kListHeight}, tables::Assignment, 307);
    Combo6 = make_.List(client, "Combo6", {74, 213, 160, kListHeight}, tables::Objective, 309);
    make_.Label(client, "Formation", {6, 163, 66, kListHeight}, Combo7);
    make_.Label(client, "Assignment", {6, 188, 66, kListHeight}, Combo5);
    make_.Label(client, "Objective", {6, 213, 66, kListHeight}, Combo6);

    Frame1 = Named(new QGroupBox("*Target", client), "Frame1");
    Frame1->setGeometry(4, 238, 132, 46);
    SetHelpContext(Frame1, 308);
    const KeyFilterKind digit = KeyFilterKind::Digit;
    Text14 = make_.NumberBox(Frame1, "Text14", {30, 18, 26, kRowHeight}, 2, digit, 308);
    Text15 = make_.NumberBox(Frame1, "Text15", {96, 18, 26, kRowHeight}, 2, digit, 308);
    make_.Label(Frame1, "Pri", {8, 18, 22, kRowHeight}, Text14);
    make_.Label(Frame1, "Sec", {70, 18, 26, kRowHeight}, Text15);
}

void ship_dialog::createCargo(QWidget* client) {
    Frame2 = Named(new QGroupBox("Cargo", client), "Frame2");
    Frame2->setGeometry(4, 288, 264, 76);
    Text4 = make_.Box(Frame2, "Text4", {32, 20, 132, kRowHeight}, 16, nullptr, 316);
    Text5 = make_.Box(Frame2, "Text5", {32, 47, 132, kRowHeight}, 16, nullptr, 317);
    Text6 =
        make_.NumberBox(Frame2, "Text6", {236, 33, 22, kRowHeight}, 1, KeyFilterKind::Digit, 318);
    make_.Label(Frame2, "1st", {8, 20, 24, kRowHeight}, Text4);
    make_.Label(Frame2, "2nd", {8, 47, 24, kRowHeight}, Text5);
    QLabel* special = make_.Label(Frame2, "Special Ship", {166, 28, 68, 31}, Text6);
    special->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    special->setWordWrap(true);
}

void ship_dialog::createArrival(QWidget* client) {
    Frame3 = Named(new QGroupBox("Arrival Parameters", client), "Frame3");
    Frame3->setGeometry(272, 206, 244, 158);
    const KeyFilterKind digit = KeyFilterKind::Digit;
    Text7 = make_.NumberBox(Frame3, "Text7", {40, 18, 26, kRowHeight}, 2, digit, 320);
    Text8 = make_.NumberBox(Frame3, "Text8", {70, 18, 26, kRowHeight}, 2, digit, 320);
    make_.Label(Frame3, "Time", {8, 18, 30, kRowHeight}, Text7);
    make_.Label(Frame3, "min : sec", {100, 18, 60, kRowHeight}, Text8);

    Label8 = Named(new QLabel("label8", Frame3), "Label8");
    Label8->setGeometry(8, 44, 94, 42);
    Text9 = make_.NumberBox(Frame3, "Text9", {102, 43, 26, kRowHeight}, 2, digit, 321);
    Combo2 =
        make_.List(Frame3, "Combo2", {102, 67, 138, kListHeight}, tables::ArrivalCondition, 322);
    Label8->setBuddy(Text9);

    Text10 = make_.NumberBox(Frame3, "Text10", {76, 94, 26, kRowHeight}, 2, digit, 323);
    make_.Label(Frame3, "MotherShip", {8, 94, 66, kRowHeight}, Text10);

    Frame4 = Named(new QGroupBox("HyperSpace", Frame3), "Frame4");
    Frame4->setGeometry(8, 118, 232, 36);
    SetHelpContext(Frame4, 324);
    Check1 = Named(new QCheckBox("Arrive", Frame4), "Check1");
    Check2 = Named(new QCheckBox("Depart", Frame4), "Check2");
    Check1->setGeometry(12, 15, 90, 18);
    Check2->setGeometry(120, 15, 90, 18);
    SetHelpContext(Check1, 324);
    SetHelpContext(Check2, 324);
}

void ship_dialog::createWaypoints(QWidget* client) {
    Frame5 = Named(new QGroupBox("Waypoints", client), "Frame5");
    Frame5->setGeometry(272, 4, 244, 198);
    SetHelpContext(Frame5, 330);
    const char* columns[] = {"X loc", "Y loc", "Z loc", "Used"};
    const int column_x[] = {50, 104, 158, 206};
    for (int c = 0; c < 4; ++c) {
        QLabel* label =
            make_.Label(Frame5, columns[c], {column_x[c], 16, c < 3 ? 50 : 30, 16}, nullptr);
        label->setAlignment(Qt::AlignCenter);
    }
    const KeyFilterKind decimal = KeyFilterKind::SignedDecimal;
    for (int r = 0; r < ShipGroup::kWaypoints; ++r) {
        const int y = 34 + r * 23;
        const auto name = [r](const char* array) { return ArrayName(array, r).toLatin1(); };
        Text11[r] =
            make_.NumberBox(Frame5, name("Text11"), {50, y, 50, kRowHeight}, 7, decimal, 330);
        Text12[r] =
            make_.NumberBox(Frame5, name("Text12"), {104, y, 50, kRowHeight}, 7, decimal, 330);
        Text13[r] =
            make_.NumberBox(Frame5, name("Text13"), {158, y, 50, kRowHeight}, 7, decimal, 330);
        Check3[r] = Named(new QCheckBox("-", Frame5), ArrayName("Check3", r));
        Check3[r]->setGeometry(214, y, 24, kRowHeight);
        SetHelpContext(Check3[r], 330);
        make_.Label(Frame5, kWaypointRows[r], {6, y, 44, kRowHeight}, Text11[r]);
    }
}

void ship_dialog::createStatusAndMenu(QWidget* client) {
    Frame6 = make_.StatusLine(client, "Frame6", "Label15", {4, 372, 512, 24}, &Label15);

    Menu = Named(new QMenuBar(this), "Menu");
    IDM_PRINT = AddNamedCommand(Menu, "IDM_PRINT", "&Print", 340);
    connect(IDM_PRINT, &QAction::triggered, this, &ship_dialog::PrintShipGroup);
    IDM_HELP = AddNamedCommand(Menu, "IDM_HELP", "&Help", 350);
}

// ---- Refresh ----

void ship_dialog::Form_Activate() {
    if (st_.CurrentList != 1)
        return;
    const int k = st_.SelectedShip + 1;
    if (k < 1 || k > st_.ShipCount)
        return; // an empty list has no group to show
    shown_group_ = k;
    const ShipGroup& g = st_.ShipGroups[k];
    ShowGroup(g);
    setWindowTitle(QString("Ship Gp%1 - %2 %3").arg(k).arg(Combo1->currentText(), text3->text()));
    Label15->setText(TargetedByText(k));
}

void ship_dialog::SetCaptionFor(int k) {
    if (k < 1 || k > st_.ShipCount)
        return;
    const ShipGroup& g = st_.ShipGroups[k];
    setWindowTitle(
        QString("Ship Gp%1 - %2 %3")
            .arg(k)
            .arg(QString::fromLatin1(CraftTypeName(g)), QString::fromLatin1(DisplayName(g))));
}

void ship_dialog::ShowGroup(const ShipGroup& g) {
    SetTextKeepingLimit(Text1, QString::number(g.craft_count), 1);
    SetTextKeepingLimit(Text2, QString::number(g.wave_count), 1);
    Select(Combo1, tables::ShipType, ShipTypeIndex(g));
    SetTextKeepingLimit(text3, FieldQString(g.designation), 16);
    SetTextKeepingLimit(Text4, FieldQString(g.cargo), 16);
    SetTextKeepingLimit(Text5, FieldQString(g.special_cargo), 16);
    SetTextKeepingLimit(Text6, QString::number(g.special_craft + 1), 1);
    ShowArrival(g);
    ShowWaypoints(g);
    SetTextKeepingLimit(Text17, QString::number(g.player_craft), 1);
    SetTextKeepingLimit(Text16, QString::number(g.docking_time), 1);
    ShowLists(g);
}

void ship_dialog::ShowArrival(const ShipGroup& g) {
    const DelayText delay = ArrivalDelayText(g.arrival_delay);
    SetTextKeepingLimit(Text7, QString::fromStdString(delay.minutes), 2);
    SetTextKeepingLimit(Text8, QString::fromStdString(delay.seconds), 2);
    Label8->setText("Arrives after ship\r\ngroup  ->\r\nmeets condition");
    SetTextKeepingLimit(Text9, QString::number(g.arrival_group + 1), 2);
    Select(Combo2, tables::ArrivalCondition, g.arrival_condition);
    SetTextKeepingLimit(Text10, QString::number(g.mothership + 1), 2);
    Check1->setChecked(g.hyperspace_arrive != 0);
    Check2->setChecked(g.hyperspace_depart != 0);
}

void ship_dialog::ShowWaypoints(const ShipGroup& g) {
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

void ship_dialog::ShowLists(const ShipGroup& g) {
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

QString ship_dialog::TargetedByText(int k) const {
    QString text = "This Ship Group is Pri/Sec target of Groups: ";
    for (int j = 1; j <= st_.ShipCount; ++j) {
        const ShipGroup& other = st_.ShipGroups[j];
        if (other.primary_target == k - 1 || other.secondary_target == k - 1)
            text += QString("  %1").arg(j);
    }
    return text;
}

// ---- OK and Cancel ----

void ship_dialog::Button1_Click() {
    Hourglass busy(platform_);
    const int k = shown_group_;
    if (k < 1 || k > st_.ShipCount)
        return; // the group shown last is gone; nothing here belongs to another
    ShipGroup& g = st_.ShipGroups[k];
    if (!StoreFields(g))
        return;
    host_.SetShipRow(k - 1, QString::fromLatin1(ShipRowText(k, g)));
    Label15->setText("Updated !");
    st_.ModifiedFlag = true;
    host_.ShowGroupList();
    host_.RefreshSummary();
}

// Checks and stores one field after the other; a failed check leaves the later ones alone.
bool ship_dialog::StoreFields(ShipGroup& g) {
    const BoxValue qty = ValueOf(Text1);
    if (qty.Below(1) || qty.Above(6))
        return Fail(Text1);
    g.craft_count = qty.Rounded();
    g.wave_count = ValueOf(Text2).Rounded();
    StoreTrimmed(g.designation, text3->text());
    StoreTrimmed(g.cargo, Text4->text());
    StoreTrimmed(g.special_cargo, Text5->text());
    if (!StoreSpecialCraft(g) || !StoreArrival(g) || !StoreWaypoints(g) ||
        !StoreGroupNumber(Text14, g.primary_target) ||
        !StoreGroupNumber(Text15, g.secondary_target))
        return false;
    g.docking_time = ValueOf(Text16).Rounded();
    StoreShipTypeAndStatus(g);
    StoreLists(g);
    g.hyperspace_arrive = Check1->isChecked() ? 1 : 0;
    g.hyperspace_depart = Check2->isChecked() ? 1 : 0;
    const BoxValue player = ValueOf(Text17);
    if (player.Above(g.craft_count))
        return Fail(Text17);
    g.player_craft = player.Rounded();
    return true;
}

// The special craft must be one of the group's when a special cargo or objective needs it.
bool ship_dialog::StoreSpecialCraft(ShipGroup& g) {
    const BoxValue special = ValueOf(Text6);
    const bool needed =
        g.special_cargo[0] != '\0' || ObjectiveNamesSpecialShip(Combo6->currentIndex());
    if (needed && (!special.Above(0) || special.Above(g.craft_count)))
        return Fail(Text6);
    g.special_craft = !needed && special.Compare(0) == 0 ? 0 : special.Rounded(-1);
    return true;
}

bool ship_dialog::StoreArrival(ShipGroup& g) {
    const BoxValue seconds = ValueOf(Text8);
    if (seconds.Above(59))
        return Fail(Text8);
    g.arrival_delay = ArrivalDelayOf(ValueOf(Text7), seconds);
    return StoreGroupNumber(Text9, g.arrival_group) && StoreGroupNumber(Text10, g.mothership);
}

// A group number is shown one-based, 0 for none, and may not exceed the number of groups.
bool ship_dialog::StoreGroupNumber(QLineEdit* box, std::int16_t& field) {
    const BoxValue number = ValueOf(box);
    if (number.Above(st_.ShipCount))
        return Fail(box);
    field = number.Rounded(-1);
    return true;
}

bool ship_dialog::StoreWaypoints(ShipGroup& g) {
    const auto store = [this](QLineEdit* box, std::int16_t& field) {
        const BoxValue value = ValueOf(box);
        if (!value.WithinHundredths(kCoordinateLimit))
            return Fail(box);
        field = value.Hundredths();
        return true;
    };
    for (int r = 0; r < ShipGroup::kWaypoints; ++r) {
        if (!store(Text11[r], g.waypoint_x[r]) || !store(Text12[r], g.waypoint_y[r]) ||
            !store(Text13[r], g.waypoint_z[r]))
            return false;
        g.waypoint_used[r] = Check3[r]->isChecked() ? 1 : 0;
    }
    return true;
}

// Without a choice in a list, the part of the status word that list writes stays as stored.
void ship_dialog::StoreShipTypeAndStatus(ShipGroup& g) {
    const int cripple = Combo4->currentIndex() >= 0 ? Combo4->currentIndex() : g.status % 10;
    if (Combo1->currentIndex() >= 0)
        StoreShipType(g, Combo1->currentIndex(), cripple);
    else
        g.status = static_cast<std::int16_t>(g.status - g.status % 10 + cripple);
}

void ship_dialog::StoreLists(ShipGroup& g) {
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
    IDM_PRINT->setEnabled(false);
    {
        Hourglass busy(platform_);
        platform_.ProcessPendingEvents();
        ship_print_form page(*this);
        platform_.PrintWindow(page, page.Text28->text());
    }
    IDM_PRINT->setEnabled(true);
}

} // namespace velnok
