#include "editors/object_dialog.h"

#include "editors/editor_controls.h"
#include "editors/editor_host.h"
#include "editors/group_dialog.h"
#include "mission/app_state.h"
#include "mission/code_tables.h"
#include "mission/group_texts.h"
#include "mission/ship_fields.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/field_text.h"
#include "shell/help_topics.h"
#include "shell/key_filters.h"
#include "shell/menus.h"
#include "shell/named.h"
#include "shell/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <string>
#include <tuple>

namespace velnok {

namespace {

// The window's design size, menu bar included.
constexpr int kWidth = 4680, kHeight = 3315;
// Heights of a text box and of a drop-down list.
constexpr int kBox = 315, kList = 330;

} // namespace

object_dialog::object_dialog(AppState& st, WindowPlatform& platform, EditorHost& host)
    : GroupDialog(st, platform, host, "object_dialog", "Object Group", help::kObjectWindow) {
    QWidget* client = this->client();
    createStatusAndMenu(client);
    createControls(client);
    createLocation(client);
    // No default button: Enter in a box is a character the key filters refuse.
    Button1 = Named(new QPushButton("&OK", client), "Button1");
    Button2 = Named(new QPushButton("&Cancel", client), "Button2");
    Button1->setGeometry(TwipRect(2820, 2040, 840, 360));
    Button2->setGeometry(TwipRect(3750, 2040, 840, 360));
    for (QPushButton* button : {Button1, Button2})
        button->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &object_dialog::okClicked);
    finishLoad(Menu, IDM_HELP, Button2, TwipSize(kWidth, kHeight));
}

object_dialog::~object_dialog() = default;

// ---- Controls ----

void object_dialog::createControls(QWidget* client) {
    const KeyFilterKind text = KeyFilterKind::Text;
    Text1 = make_.Box(client, "Text1", TwipRect(1140, 120, 1980, kBox), 16, &text,
                      help::kObjectDesignation);
    make_.Label(client, "Designation", TwipRect(90, 120, 1020, kBox), Text1);
    Text2 = make_.NumberBox(client, "Text2", TwipRect(4260, 120, 330, kBox), 1,
                            KeyFilterKind::Digit, help::kObjectQty);
    QLabel* qty = make_.Label(client, "Qty", TwipRect(3660, 120, 540, kBox), Text2);
    qty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Combo1 = make_.List(client, "Combo1", TwipRect(1140, 540, 1980, kList), tables::ObjectType,
                        help::kObjectType);
    Combo3 = make_.List(client, "Combo3", TwipRect(1140, 915, 1500, kList), tables::Layout,
                        help::kLayout);
    Combo2 = make_.List(client, "Combo2", TwipRect(1140, 1290, 1500, kList), tables::Side,
                        help::kObjectSide);
    Combo1->setMaxVisibleItems(tables::ObjectType.size());
    const std::tuple<const char*, QComboBox*, int> lists[] = {
        {"Object Type", Combo1, 540}, {"Layout", Combo3, 915}, {"Side", Combo2, 1290}};
    for (const auto& [caption, list, top] : lists)
        make_.Label(client, caption, TwipRect(90, top, 1020, kList), list);

    Check1 = Named(new QCheckBox("Must be Destroyed", client), "Check1");
    Check1->setGeometry(TwipRect(1140, 1680, 1950, 270));
    SetHelpContext(Check1, help::kMustBeDestroyed);
}

void object_dialog::createLocation(QWidget* client) {
    Frame1 = Named(new QGroupBox("Location", client), "Frame1");
    Frame1->setGeometry(TwipRect(3210, 480, 1380, 1470));
    SetHelpContext(Frame1, help::kLocation);
    const std::tuple<QLineEdit**, const char*, const char*, int> boxes[] = {
        {&Text3, "Text3", "X", 270}, {&Text4, "Text4", "Y", 660}, {&Text5, "Text5", "Z", 1050}};
    for (const auto& [box, name, caption, top] : boxes) {
        *box = make_.NumberBox(Frame1, name, TwipRect(420, top, 840, kBox), 7,
                               KeyFilterKind::SignedDecimal, help::kLocation);
        make_.Label(Frame1, caption, TwipRect(150, top, 240, kBox), *box);
    }
}

void object_dialog::createStatusAndMenu(QWidget* client) {
    Frame2 = make_.StatusLine(client, "Frame2", "Label9", TwipRect(60, 2550, kWidth - 120, 360),
                              &Label9);
    Label9->setText("Label9");
    Menu = Named(new QMenuBar(this), "Menu");
    IDM_HELP = AddNamedCommand(Menu, "IDM_HELP", "&Help", help::kObjectHelp);
}

// ---- Refresh ----

void object_dialog::Form_Activate() {
    if (st_.CurrentList != 2)
        return;
    const int k = st_.SelectedObject + 1;
    if (k < 1 || k > st_.ObjectCount)
        return; // an empty list has no group to show
    fill(k);
}

void object_dialog::fill(int k) {
    shown_group_ = k;
    const ObjectGroup& o = st_.ObjectGroups[k];
    shown_ = o;
    SetTextKeepingLimit(Text1, FieldQString(o.designation), 16);
    SetTextKeepingLimit(Text2, QString::number(o.object_count), 1);
    Combo1->setCurrentIndex(ObjectTypeIndex(o));
    Select(Combo2, tables::Side, o.side);
    Combo3->setCurrentIndex(LayoutIndex(o));
    const auto show = [](QLineEdit* box, std::int16_t hundredths) {
        SetTextKeepingLimit(box, QString::fromStdString(CoordinateText(hundredths)), 7);
    };
    show(Text3, o.x);
    show(Text4, o.y);
    show(Text5, o.z);
    Check1->setChecked(MustBeDestroyed(o));
    clearRefusedMark();
    setWindowTitle(QString("Object Gp%1 - %2").arg(k).arg(QString::fromLatin1(ObjectTypeName(o))));
    Label9->setText(QString());
}

// As after a Delete: with no ObjectGroup left the window goes, loaded again when needed. While
// the object list is current it follows the selection; otherwise it keeps its group, shown as
// it now stands, and OK stores nothing once that group is gone.
void object_dialog::showRestored() {
    if (st_.ObjectCount == 0) {
        unload();
    } else if (st_.CurrentList == 2) {
        if (isMinimized())
            ForgetShownGroup(); // refilled when restored
        else
            Form_Activate();
    } else {
        refillShownGroup();
    }
}

bool object_dialog::showsStoredGroup() const {
    const int k = shown_group_;
    return isGroup(k) && st_.ObjectGroups[k] == shown_;
}

int object_dialog::groupCount() const {
    return st_.ObjectCount;
}

// ---- OK and Cancel ----

void object_dialog::okClicked() {
    const ListSelection before = CurrentSelection(st_);
    const int k = shown_group_;
    if (k < 1 || k > st_.ObjectCount)
        return; // the group shown last is gone; nothing here belongs to another
    ObjectGroup& o = st_.ObjectGroups[k];
    if (!storeFields(o))
        return;
    shown_ = o;
    Label9->setText("Updated !");
    st_.Journal().Record("Edit ObjectGroup " + std::to_string(k), before);
    host_.ShowGroupList();
}

// Checks and stores one field after the other; a failed check leaves the later ones alone.
bool object_dialog::storeFields(ObjectGroup& o) {
    StoreTrimmed(o.designation, Text1->text());
    o.cargo.fill('\0');
    o.special_cargo.fill('\0');
    StoreLayout(o, Combo3->currentIndex(), Check1->isChecked());
    // A type outside the list shows no entry; with nothing picked the stored type stays.
    if (Combo1->currentIndex() >= 0 && !StoreObjectType(o, Combo1->currentIndex()))
        return fail(Combo1, "Any type but \"---\"");
    StoreSelection(Combo2, o.side);
    const BoxValue qty = ValueOf(Text2);
    if (qty.Compare(0) == 0)
        return fail(Text2, "Any number but 0");
    o.object_count = qty.Rounded();
    if (!storeCoordinate(Text3, o.x) || !storeCoordinate(Text4, o.y) ||
        !storeCoordinate(Text5, o.z))
        return false;
    // The last three words (yaw, pitch, roll) have no control here: OK leaves them as stored.
    return true;
}

bool object_dialog::storeCoordinate(QLineEdit* box, std::int16_t& field) {
    const BoxValue value = ValueOf(box);
    if (!value.WithinHundredths(kCoordinateLimit))
        return fail(box, CoordinateRange());
    field = value.Hundredths();
    return true;
}

} // namespace velnok
