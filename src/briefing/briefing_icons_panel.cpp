/*
 * Ties a list of icons, and a form for the selected one, to the briefing in the shared application
 * state. FillList and FillFields copy from the briefing to the widgets; a changed field goes the
 * other way through Commit, which records a journal step when the icon really differs. filling_ is
 * set while the code itself changes widgets, so that the signals this causes are not taken for the
 * user's edits. A row's place in the list is the icon's number, which the buttons' methods use to
 * add, delete, move and duplicate.
 */
#include "briefing/briefing_icons_panel.h"

#include "briefing/briefing_words.h"
#include "mission/app_state.h"
#include "mission/briefing_edit.h"
#include "mission/briefing_icon_copy.h"
#include "mission/code_page_437.h"
#include "mission/code_tables.h"
#include "mission/edit_journal.h"
#include "platform/window_platform.h"
#include "shell/named.h"
#include "version/version_info.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velnok {

namespace {

constexpr std::int16_t kFirstObject = 0x12;
// 32 codes in all, 18 to 49.
constexpr std::int16_t kLastObject = kFirstObject + 31;
constexpr int kListedAtMost = 8; // lines of one kind in a question, then "and N more"

QString FieldWords(const Name16& field) {
    return QString::fromStdString(Cp437ToUtf8(FieldText(field)));
}

QString SideWords(int side) {
    const std::string_view text = tables::Side.Text(side);
    // A side the table has no text for still gets a name, such as "Side 9", so that a value from a
    // file stays visible.
    if (text.empty())
        return QString("Side %1").arg(side);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString PlaceWords(const Briefing& b, const EventPlace& e) {
    // The place must exist in the briefing: neither index is checked. Both count from 0 and are
    // shown from 1, so page 0, event 4 reads "Page 1, event 5".
    const BriefingEvent& event = b.pages[std::size_t(e.page)].events[std::size_t(e.event)];
    return QString("Page %1, event %2 (%3)")
        .arg(e.page + 1)
        .arg(e.event + 1)
        .arg(BriefingEventWords(event.type));
}

// At most kListedAtMost lines of `items`, then how many more there are.
template <typename T, typename Words>
QString Listed(const QString& heading, const std::vector<T>& items, Words words) {
    // No heading without items, so callers can join several lists and the empty ones leave no
    // trace.
    if (items.empty())
        return {};
    QString text = heading;
    // Eleven items give eight lines and "and 3 more"; exactly eight give no such line. The closing
    // line break parts this list from the next, and the callers trim the last one.
    for (std::size_t i = 0; i < items.size() && i < kListedAtMost; ++i)
        text += "\r" + words(items[i]);
    if (items.size() > kListedAtMost)
        text += QString("\rand %1 more").arg(items.size() - kListedAtMost);
    return text + "\r";
}

QSpinBox* NewCount(QWidget* parent, const char* name) {
    auto* box = Named(new QSpinBox(parent), name);
    box->setRange(-32768, 32767); // any word a file holds shows whole
    // Without tracking, valueChanged waits until typing is finished, so entering 12 is one step in
    // the history and not one for 1 and another for 12.
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

std::vector<std::pair<QString, std::int16_t>> BriefingIconTypeChoices() {
    std::vector<std::pair<QString, std::int16_t>> out;
    const auto add = [&out](std::int16_t type) {
        const QString words = BriefingIconTypeWords(type);
        // Words that start with "Type " only repeat the number, so such a code is not offered as a
        // choice.
        if (!words.startsWith("Type "))
            out.emplace_back(words, type);
    };
    for (std::int16_t t = 0; t < kFirstObject; ++t)
        add(t);
    // Placed by hand between the two ranges; the loop below passes over it so that it is not
    // listed twice.
    add(kBriefingBwingIcon);
    for (std::int16_t t = kFirstObject; t <= kLastObject; ++t)
        if (t != kBriefingBwingIcon)
            add(t);
    return out;
}

BriefingIconsPanel::BriefingIconsPanel(AppState& st, WindowPlatform& platform, QWidget* parent)
    : QWidget(parent), st_(st), platform_(platform) {
    setObjectName("IconsPanel");
    auto* column = new QVBoxLayout(this);
    IconList = Named(new QTreeWidget(this), "IconList");
    IconList->setAccessibleName("Icons");
    IconList->setHeaderLabels({"#", "Type", "Designation"});
    IconList->setRootIsDecorated(false);
    // Lets the tree take one row's height for all of them instead of measuring each.
    IconList->setUniformRowHeights(true);
    // Widths from the font, not from the rows: a briefing can hold thousands of icons.
    const QFontMetrics metrics = IconList->fontMetrics();
    IconList->header()->setStretchLastSection(false);
    IconList->setColumnWidth(0, metrics.horizontalAdvance("00000") + 12);
    // The type column must fit both the longest name on offer and the fallback wording with a
    // negative five-digit code.
    int widest = metrics.horizontalAdvance("Type -00000"); // a type no table names
    for (const auto& choice : BriefingIconTypeChoices())
        widest = std::max(widest, metrics.horizontalAdvance(choice.first));
    IconList->setColumnWidth(1, widest + 16);
    IconList->setColumnWidth(2, metrics.horizontalAdvance(QString(16, u'W')) + 16);
    column->addWidget(IconList, 1);
    auto* grid = new QGridLayout;
    // Buttons and fields must exist before Refresh at the end, which fills and enables them
    // through their pointers.
    createButtons(grid);
    column->addLayout(grid);
    auto* form = new QFormLayout;
    createFields(form);
    column->addLayout(form);
    connect(IconList, &QTreeWidget::currentItemChanged, this, [this] {
        // Rows being rebuilt or selected by the code stop here; only the user's own choice is
        // announced from this handler.
        if (filling_)
            return;
        FillFields();
        EnableControls();
        emit IconSelected(Selected());
    });
    Refresh();
}

// Wide enough for every column of the list, which scrolls when the panel is narrower.
QSize BriefingIconsPanel::sizeHint() const {
    const int columns =
        IconList->columnWidth(0) + IconList->columnWidth(1) + IconList->columnWidth(2);
    return {std::max(QWidget::sizeHint().width(), columns + 40), QWidget::sizeHint().height()};
}

void BriefingIconsPanel::createButtons(QGridLayout* grid) {
    const auto button = [this](const char* name, const char* text, const char* tip) {
        auto* b = Named(new QPushButton(text, this), name);
        b->setToolTip(tip);
        return b;
    };
    AddIconButton = button("AddIconButton", "Add", "A new icon after the selected one");
    DeleteIconButton = button("DeleteIconButton", "Delete", "Delete the icon and its tags");
    MoveUpButton = button("MoveUpButton", "Move Up", "One place up; its tags follow it");
    MoveDownButton = button("MoveDownButton", "Move Down", "One place down; its tags follow it");
    DuplicateButton = button("DuplicateButton", "Duplicate", "A copy after the icon");
    CopyFromMissionButton = button("CopyFromMissionButton", "Copy from mission",
                                   "The icons and both coordinate sets from the mission's groups");
    grid->addWidget(AddIconButton, 0, 0);
    grid->addWidget(DeleteIconButton, 0, 1);
    grid->addWidget(MoveUpButton, 1, 0);
    grid->addWidget(MoveDownButton, 1, 1);
    grid->addWidget(DuplicateButton, 2, 0);
    grid->addWidget(CopyFromMissionButton, 2, 1);
    // Delete in the list, as on the button; only there, so that no other list loses the key.
    auto* remove = new QAction(IconList);
    remove->setShortcut(QKeySequence::Delete);
    // The action answers only while the list itself has the focus, so Delete in a text field still
    // erases a character.
    remove->setShortcutContext(Qt::WidgetShortcut);
    IconList->addAction(remove);
    connect(remove, &QAction::triggered, this, &BriefingIconsPanel::DeleteSelected);
    connect(AddIconButton, &QPushButton::clicked, this, &BriefingIconsPanel::AddNewIcon);
    connect(DeleteIconButton, &QPushButton::clicked, this, &BriefingIconsPanel::DeleteSelected);
    connect(MoveUpButton, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(MoveDownButton, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(DuplicateButton, &QPushButton::clicked, this, &BriefingIconsPanel::DuplicateSelected);
    connect(CopyFromMissionButton, &QPushButton::clicked, this,
            &BriefingIconsPanel::CopyFromMission);
}

QLineEdit* BriefingIconsPanel::NewTextField(const char* name) {
    auto* field = Named(new QLineEdit(this), name);
    // Room for 16 of the widest capitals.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(16, u'W')) + 12);
    // Typing and pasting are refused past 16 bytes or outside the code page; what the program
    // puts in is never cut.
    connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        // Empty when a character has no place in the code page. The limit counts converted bytes,
        // so an "é" takes one of the 16 although it is two bytes in UTF-8.
        const auto bytes = Utf8ToCp437(text.toStdString());
        if (bytes && bytes->size() <= sizeof(Name16)) {
            // The last text that passed, to go back to. FillFields and ClearFields set it too, so
            // a refusal never brings back the text of another icon.
            field->setProperty("accepted", text);
            return;
        }
        platform_.Beep();
        const int cursor = field->cursorPosition();
        // textEdited is not emitted for setText, so restoring the text does not enter this handler
        // again.
        field->setText(field->property("accepted").toString());
        // setText leaves the cursor at the end. A 17th character typed at position 5 had moved it
        // to 6, and it stays at 6 in the restored text; the limit matters after a long paste, when
        // the cursor may lie past the shorter text.
        field->setCursorPosition(std::min<int>(cursor, int(field->text().size())));
    });
    return field;
}

void BriefingIconsPanel::createFields(QFormLayout* form) {
    IconType = Named(new QComboBox(this), "IconType");
    // The code travels as item data, since an item's position differs from its code once unnamed
    // types are left out.
    for (const auto& [words, type] : BriefingIconTypeChoices())
        IconType->addItem(words, int(type));
    IconSide = Named(new QComboBox(this), "IconSide");
    for (int side = 0; side < tables::Side.size(); ++side)
        IconSide->addItem(SideWords(side), side);
    CraftCount = NewCount(this, "CraftCount");
    WaveCount = NewCount(this, "WaveCount");
    Designation = NewTextField("Designation");
    Cargo = NewTextField("Cargo");
    SpecialCargo = NewTextField("SpecialCargo");
    const std::pair<const char*, QWidget*> rows[] = {{"&Type", IconType},
                                                     {"&Side", IconSide},
                                                     {"&Craft count", CraftCount},
                                                     {"&Wave count", WaveCount},
                                                     {"&Designation", Designation},
                                                     {"C&argo", Cargo},
                                                     {"Special ca&rgo", SpecialCargo}};
    for (const auto& [text, control] : rows) {
        auto* label = new QLabel(text, this);
        // The buddy makes the letter marked with & in the label move the focus to its control.
        label->setBuddy(control);
        form->addRow(label, control);
    }
    // Binds a box to one member of the icon. The member pointer and the label are captured by
    // value because the connection outlives this call.
    const auto pick = [this](QComboBox* box, std::int16_t BriefingIcon::*member, const char* l) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, member, l](int index) {
            // An index of -1 means that the box was emptied, which is no choice to store.
            if (!filling_ && index >= 0)
                Commit(l, [&](BriefingIcon& i) {
                    i.*member = std::int16_t(box->itemData(index).toInt());
                });
        });
    };
    pick(IconType, &BriefingIcon::icon_type, "Icon Type");
    pick(IconSide, &BriefingIcon::side, "Icon Side");
    const auto count = [this](QSpinBox* box, std::int16_t BriefingIcon::*member, const char* l) {
        connect(box, &QSpinBox::valueChanged, this, [this, member, l](int value) {
            // The box's range is that of a 16-bit word, so the narrowing below loses nothing.
            if (!filling_)
                Commit(l, [&](BriefingIcon& i) { i.*member = std::int16_t(value); });
        });
    };
    count(CraftCount, &BriefingIcon::craft_count, "Icon Craft Count");
    count(WaveCount, &BriefingIcon::wave_count, "Icon Wave Count");
    // editingFinished comes on Enter and on loss of focus, so a text is one step however many keys
    // it took. It can also come with nothing changed, which CommitText and Commit let pass without
    // a record.
    connect(Designation, &QLineEdit::editingFinished, this,
            [this] { CommitText(Designation, &BriefingIcon::designation); });
    connect(Cargo, &QLineEdit::editingFinished, this,
            [this] { CommitText(Cargo, &BriefingIcon::cargo); });
    connect(SpecialCargo, &QLineEdit::editingFinished, this,
            [this] { CommitText(SpecialCargo, &BriefingIcon::special_cargo); });
}

// ---- Following the briefing ----

Briefing* BriefingIconsPanel::Edited() {
    // Points into the state's own briefing and is null when there is none. It holds only as long
    // as that briefing stays in place, so each operation asks again instead of keeping it.
    return st_.MissionBriefing ? &*st_.MissionBriefing : nullptr;
}

int BriefingIconsPanel::Selected() const {
    // -1 when nothing is selected. The row number serves as the icon number because FillList adds
    // one row per icon, in order.
    return IconList->currentItem() ? IconList->indexOfTopLevelItem(IconList->currentItem()) : -1;
}

void BriefingIconsPanel::Select(int icon) {
    // Choosing the current icon again does nothing, so the fields are not read anew; Refresh does
    // that.
    if (icon == Selected())
        return;
    // Keeps the list's handler quiet, so selecting from code emits no IconSelected. Methods here
    // that want it known emit it themselves.
    filling_ = true;
    // Works on the rows as they stand: a number beyond the last row finds no item and clears the
    // selection.
    IconList->setCurrentItem(icon >= 0 ? IconList->topLevelItem(icon) : nullptr);
    if (icon >= 0 && IconList->currentItem())
        IconList->scrollToItem(IconList->currentItem());
    filling_ = false;
    FillFields();
    EnableControls();
}

void BriefingIconsPanel::Refresh() {
    // Read before FillList, which clears the list and the selection with it.
    const int keep = Selected();
    FillList();
    filling_ = true;
    const int count = IconList->topLevelItemCount();
    // The number is kept, not the icon, and is held to the last row. With row 4 of five selected
    // and one icon gone, min(4, 3) selects row 3; an empty list selects nothing.
    IconList->setCurrentItem(
        keep >= 0 && count > 0 ? IconList->topLevelItem(std::min(keep, count - 1)) : nullptr);
    filling_ = false;
    FillFields();
    EnableControls();
}

void BriefingIconsPanel::FillList() {
    filling_ = true;
    // Deletes the old items, so no pointer to a row may be kept across a refill.
    IconList->clear();
    // Gathered first and added in one call, which spares the view an update for every row. The
    // list then owns them.
    QList<QTreeWidgetItem*> rows;
    if (const Briefing* b = Edited())
        for (std::size_t i = 0; i < b->icons.size(); ++i)
            rows << new QTreeWidgetItem({QString::number(i),
                                         BriefingIconTypeWords(b->icons[i].icon_type),
                                         FieldWords(b->icons[i].designation)});
    IconList->addTopLevelItems(rows);
    filling_ = false;
}

void BriefingIconsPanel::FillFields() {
    const Briefing* b = Edited();
    const int icon = Selected();
    // The list can be older than the briefing, so the row is checked against the icons there are
    // now.
    if (!b || icon < 0 || std::size_t(icon) >= b->icons.size())
        return ClearFields();
    const BriefingIcon& i = b->icons[std::size_t(icon)];
    filling_ = true;
    // A code outside the choices gets an item of its own, so the box shows what the icon holds
    // instead of going blank. The item stays in the box afterwards, and the search keeps it from
    // being added twice.
    if (IconType->findData(int(i.icon_type)) < 0)
        IconType->addItem(BriefingIconTypeWords(i.icon_type), int(i.icon_type));
    IconType->setCurrentIndex(IconType->findData(int(i.icon_type)));
    if (IconSide->findData(int(i.side)) < 0)
        IconSide->addItem(SideWords(i.side), int(i.side));
    IconSide->setCurrentIndex(IconSide->findData(int(i.side)));
    CraftCount->setValue(i.craft_count);
    WaveCount->setValue(i.wave_count);
    const std::pair<QLineEdit*, const Name16*> texts[] = {
        {Designation, &i.designation}, {Cargo, &i.cargo}, {SpecialCargo, &i.special_cargo}};
    for (const auto& [field, value] : texts) {
        field->setText(FieldWords(*value));
        // Typing in this icon's field can now be refused back to the text just shown.
        field->setProperty("accepted", field->text());
    }
    filling_ = false;
}

// Nothing selected: no values shown that belong to no icon.
void BriefingIconsPanel::ClearFields() {
    filling_ = true;
    // No item current, where 0 would show the first type as if an icon had it.
    IconType->setCurrentIndex(-1);
    IconSide->setCurrentIndex(-1);
    // clear() empties the shown text; a spin box would otherwise have to display some number from
    // its range.
    for (QSpinBox* box : {CraftCount, WaveCount})
        box->clear();
    for (QLineEdit* field : {Designation, Cargo, SpecialCargo}) {
        field->clear();
        field->setProperty("accepted", QString());
    }
    filling_ = false;
}

void BriefingIconsPanel::EnableControls() {
    const Briefing* b = Edited();
    const int icon = Selected();
    const int count = b ? int(b->icons.size()) : 0;
    // A row without an icon behind it counts as no selection.
    const bool one = icon >= 0 && icon < count;
    AddIconButton->setEnabled(b != nullptr);
    CopyFromMissionButton->setEnabled(b != nullptr);
    DeleteIconButton->setEnabled(one);
    DuplicateButton->setEnabled(one);
    MoveUpButton->setEnabled(one && icon > 0);
    // With three icons, icon 2 gives 3 < 3 and cannot go down; icon 1 can.
    MoveDownButton->setEnabled(one && icon + 1 < count);
    for (QWidget* w : std::initializer_list<QWidget*>{IconType, IconSide, CraftCount, WaveCount,
                                                      Designation, Cargo, SpecialCargo})
        w->setEnabled(one);
}

// ---- Edits ----

void BriefingIconsPanel::Commit(const QString& label,
                                const std::function<void(BriefingIcon&)>& change) {
    // The single way for the fields to change an icon. It checks the selection itself, since a
    // field's signal can arrive with no icon selected.
    Briefing* b = Edited();
    const int icon = Selected();
    if (!b || icon < 0 || std::size_t(icon) >= b->icons.size())
        return;
    BriefingIcon& i = b->icons[std::size_t(icon)];
    // The whole icon is kept and compared afterwards, so a change that sets the value already
    // there leaves no step in the history. The step's name carries the icon's number from 0, as in
    // "Icon Side 3".
    const BriefingIcon was = i;
    change(i);
    if (i != was)
        st_.Journal().Record((label + " " + QString::number(icon)).toStdString());
}

void BriefingIconsPanel::CommitText(QLineEdit* field, Name16 BriefingIcon::*member) {
    const auto bytes = Utf8ToCp437(field->text().toStdString());
    // Text that doesn't convert is left unstored and the icon keeps its old value.
    if (!bytes || filling_)
        return;
    // The field's object name becomes part of the step's name, as in "Icon Designation 3", so
    // renaming the widget renames the step.
    Commit("Icon " + field->objectName(), [&](BriefingIcon& i) {
        // Compared as text, so leaving a field unedited does not rewrite its 16 bytes.
        if (FieldText(i.*member) != *bytes)
            SetFieldText(i.*member, *bytes);
    });
}

void BriefingIconsPanel::AddNewIcon() {
    Briefing* b = Edited();
    if (!b)
        return;
    BriefingIcon icon;
    icon.icon_type = 1;
    icon.side = 1;
    icon.craft_count = 1;
    icon.wave_count = 1;
    // After the selected icon, or at the end when none is selected: Selected() is then -1 and the
    // sum 0. With icon 2 selected the new one is asked for at 3. Without a function from
    // SetNewIconPoint, the point is a default one.
    const int at = AddIcon(*b, Selected() + 1 > 0 ? Selected() + 1 : int(b->icons.size()), icon,
                           new_point_ ? new_point_() : BriefingPoint{});
    st_.Journal().Record("Add Icon " + std::to_string(at));
    // Selecting is silent, so the new number is announced separately.
    Select(at);
    emit IconSelected(at);
}

bool BriefingIconsPanel::ConfirmDelete(int icon) {
    // Needs a briefing and a valid icon; DeleteSelected makes sure of the first and of a selected
    // row before it calls.
    const Briefing& b = *Edited();
    const auto events = EventsNamingIcon(b, icon);
    // An icon that no event names is deleted without a question.
    if (events.empty())
        return true;
    const QString text = QString("Delete %1?\r\r").arg(BriefingIconWords(b, icon)) +
                         Listed("These events name it and are deleted with it:", events,
                                [&b](const EventPlace& e) { return PlaceWords(b, e); });
    MessageRequest question;
    question.text = text.trimmed().toStdString();
    question.buttons = Buttons::YesNo;
    question.icon = Icon::Question;
    question.default_button = 2;
    question.title = version::kProductName;
    // Any answer other than Yes keeps the icon and its events.
    return platform_.MessageBox(question) == Answer::Yes;
}

void BriefingIconsPanel::DeleteSelected() {
    const int icon = Selected();
    // The order matters: the question is put only once there is a briefing and a selected icon to
    // ask about.
    if (!Edited() || icon < 0 || !ConfirmDelete(icon))
        return;
    DeleteIcon(*Edited(), icon);
    st_.Journal().Record("Delete Icon " + std::to_string(icon));
}

void BriefingIconsPanel::MoveSelected(int by) {
    Briefing* b = Edited();
    const int icon = Selected();
    // The same limits as on the two buttons, checked again because the method is public and can be
    // called without them.
    if (!b || icon < 0 || icon + by < 0 || icon + by >= int(b->icons.size()))
        return;
    MoveIcon(*b, icon, icon + by);
    // Named after the place the icon left: icon 3 moved by -1 is recorded as "Move Icon 3 Up", and
    // the selection follows it to 2.
    st_.Journal().Record("Move Icon " + std::to_string(icon) + (by < 0 ? " Up" : " Down"));
    Select(icon + by);
    emit IconSelected(icon + by);
}

void BriefingIconsPanel::DuplicateSelected() {
    const int icon = Selected();
    if (!Edited() || icon < 0)
        return;
    // The copy's number comes from DuplicateIcon and is what gets selected, while the step in the
    // history names the icon copied from.
    const int copy = DuplicateIcon(*Edited(), icon);
    st_.Journal().Record("Duplicate Icon " + std::to_string(icon));
    Select(copy);
    emit IconSelected(copy);
}

bool BriefingIconsPanel::ConfirmCopy() {
    const Briefing& b = *Edited();
    const IconCopyChanges changes = IconCopyChangesFor(b, st_);
    // With nothing to change, the user is told so and false is returned, so the caller records no
    // empty step.
    if (changes.empty()) {
        MessageRequest same;
        same.text = "The icons already match the mission's groups.";
        same.icon = Icon::Question;
        same.title = version::kProductName;
        platform_.MessageBox(same);
        return false;
    }
    if (b.icons.empty())
        return true; // nothing to replace
    // The copy is tried out on a second briefing, because added and changed icons can be described
    // only from the list they will be in. The real briefing stays untouched until the answer.
    const Briefing fresh = [&] {
        Briefing copy = b;
        CopyIconsFromMission(copy, st_);
        return copy;
    }();
    // Two ways to read a number: removed icons are looked up in the old list, added and changed
    // ones in the new. Swapping them would name the wrong icons or reach past the end of a list.
    const auto old_words = [&b](int i) { return BriefingIconWords(b, i); };
    const auto new_words = [&fresh](int i) { return BriefingIconWords(fresh, i); };
    const QString text =
        "Replace the briefing's icons and both coordinate sets with the mission's groups?\r\r" +
        Listed("Added:", changes.added, new_words) +
        Listed("Removed:", changes.removed, old_words) +
        Listed("Changed:", changes.changed, new_words) +
        Listed("Events naming removed icons, deleted:", changes.dropped,
               [&b](const EventPlace& e) { return PlaceWords(b, e); });
    MessageRequest question;
    question.text = text.trimmed().toStdString();
    question.buttons = Buttons::YesNo;
    question.icon = Icon::Question;
    question.default_button = 2;
    question.title = version::kProductName;
    // Only a Yes lets the caller replace the icons.
    return platform_.MessageBox(question) == Answer::Yes;
}

void BriefingIconsPanel::CopyFromMission() {
    if (!Edited() || !ConfirmCopy())
        return;
    // Done again on the real briefing; the one made for the question is gone by now.
    CopyIconsFromMission(*Edited(), st_);
    st_.Journal().Record("Copy Icons from Mission");
}

} // namespace velnok
