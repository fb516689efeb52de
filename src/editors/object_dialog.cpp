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

namespace velnok {

namespace {

// The window's size, menu bar included: 4680 x 3315 twips.
constexpr int kWidth = Px(4680), kHeight = Px(3315);
constexpr int kRowHeight = 21, kListHeight = 22;

} // namespace

object_dialog::object_dialog(AppState& st, WindowPlatform& platform, EditorHost& host)
    : GroupDialog(st, platform, host, "object_dialog", "Object Group", 500) {
    QWidget* client = this->client();
    createStatusAndMenu(client);
    createControls(client);
    createLocation(client);
    // No default button: Enter in a box is a character the key filters refuse.
    Button1 = Named(new QPushButton("&OK", client), "Button1");
    Button2 = Named(new QPushButton("&Cancel", client), "Button2");
    Button1->setGeometry(188, 136, 56, 24);
    Button2->setGeometry(250, 136, 56, 24);
    for (QPushButton* button : {Button1, Button2})
        button->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &object_dialog::Button1_Click);
    FinishLoad(Menu, IDM_HELP, Button2, {kWidth, kHeight});
}

object_dialog::~object_dialog() = default;

// ---- Controls ----

void object_dialog::createControls(QWidget* client) {
    const KeyFilterKind text = KeyFilterKind::Text;
    Text1 = make_.Box(client, "Text1", {76, 8, 132, kRowHeight}, 16, &text, 501);
    make_.Label(client, "Designation", {6, 8, 68, kRowHeight}, Text1);
    Text2 =
        make_.NumberBox(client, "Text2", {284, 8, 22, kRowHeight}, 1, KeyFilterKind::Digit, 502);
    QLabel* qty = make_.Label(client, "Qty", {244, 8, 36, kRowHeight}, Text2);
    qty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Combo1 = make_.List(client, "Combo1", {76, 36, 132, kListHeight}, tables::ObjectType, 503);
    Combo3 = make_.List(client, "Combo3", {76, 61, 100, kListHeight}, tables::Layout, 504);
    Combo2 = make_.List(client, "Combo2", {76, 86, 100, kListHeight}, tables::Side, 505);
    Combo1->setMaxVisibleItems(tables::ObjectType.size());
    const std::pair<const char*, QComboBox*> lists[] = {
        {"Object Type", Combo1}, {"Layout", Combo3}, {"Side", Combo2}};
    for (const auto& [caption, list] : lists)
        make_.Label(client, caption, {6, list->y(), 68, kListHeight}, list);

    Check1 = Named(new QCheckBox("Must be Destroyed", client), "Check1");
    Check1->setGeometry(76, 112, 130, 18);
    SetHelpContext(Check1, 506);
}

void object_dialog::createLocation(QWidget* client) {
    Frame1 = Named(new QGroupBox("Location", client), "Frame1");
    Frame1->setGeometry(214, 32, 92, 98);
    SetHelpContext(Frame1, 507);
    const KeyFilterKind decimal = KeyFilterKind::SignedDecimal;
    Text3 = make_.NumberBox(Frame1, "Text3", {28, 18, 56, kRowHeight}, 7, decimal, 507);
    Text4 = make_.NumberBox(Frame1, "Text4", {28, 44, 56, kRowHeight}, 7, decimal, 507);
    Text5 = make_.NumberBox(Frame1, "Text5", {28, 70, 56, kRowHeight}, 7, decimal, 507);
    const std::pair<const char*, QLineEdit*> boxes[] = {{"X", Text3}, {"Y", Text4}, {"Z", Text5}};
    for (const auto& [caption, box] : boxes)
        make_.Label(Frame1, caption, {10, box->y(), 16, kRowHeight}, box);
}

void object_dialog::createStatusAndMenu(QWidget* client) {
    Frame2 = make_.StatusLine(client, "Frame2", "Label9", {4, 170, kWidth - 8, 24}, &Label9);
    Label9->setText("Label9");
    Menu = Named(new QMenuBar(this), "Menu");
    IDM_HELP = AddNamedCommand(Menu, "IDM_HELP", "&Help", 520);
}

// ---- Refresh ----

void object_dialog::Form_Activate() {
    if (st_.CurrentList != 2)
        return;
    const int k = st_.SelectedObject + 1;
    if (k < 1 || k > st_.ObjectCount)
        return; // an empty list has no group to show
    shown_group_ = k;
    const ObjectGroup& o = st_.ObjectGroups[k];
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
    setWindowTitle(QString("Object Gp%1 - %2").arg(k).arg(QString::fromLatin1(ObjectTypeName(o))));
    Label9->setText(QString());
}

// ---- OK and Cancel ----

void object_dialog::Button1_Click() {
    const int k = shown_group_;
    if (k < 1 || k > st_.ObjectCount)
        return; // the group shown last is gone; nothing here belongs to another
    ObjectGroup& o = st_.ObjectGroups[k];
    if (!StoreFields(o))
        return;
    host_.SetObjectRow(k - 1, QString::fromLatin1(ObjectRowText(k, o)));
    Label9->setText("Updated !");
    st_.ModifiedFlag = true;
    host_.ShowGroupList();
}

// Checks and stores one field after the other; a failed check leaves the later ones alone.
bool object_dialog::StoreFields(ObjectGroup& o) {
    StoreTrimmed(o.designation, Text1->text());
    o.cargo.fill('\0');
    o.special_cargo.fill('\0');
    StoreLayout(o, Combo3->currentIndex(), Check1->isChecked());
    // A type outside the list shows no entry; with nothing picked the stored type stays.
    if (Combo1->currentIndex() >= 0 && !StoreObjectType(o, Combo1->currentIndex()))
        return Fail(Combo1);
    StoreSelection(Combo2, o.side);
    const BoxValue qty = ValueOf(Text2);
    if (qty.Compare(0) == 0)
        return Fail(Text2);
    o.object_count = qty.Rounded();
    if (!StoreCoordinate(Text3, o.x) || !StoreCoordinate(Text4, o.y) ||
        !StoreCoordinate(Text5, o.z))
        return false;
    // The last three words (yaw, pitch, roll) have no control here: OK leaves them as stored.
    return true;
}

bool object_dialog::StoreCoordinate(QLineEdit* box, std::int16_t& field) {
    const BoxValue value = ValueOf(box);
    if (!value.WithinHundredths(kCoordinateLimit))
        return Fail(box);
    field = value.Hundredths();
    return true;
}

} // namespace velnok
