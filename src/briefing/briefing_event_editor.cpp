/*
 * Shows one briefing event in a row of controls and passes edits to its owner through two
 * callbacks, without changing the briefing itself. Show() copies the event and fills the controls
 * from it; a later edit is checked, compared with that copy and handed on only if it differs. The
 * copy changes only in Show(), so the owner calls it again once an edit has been applied. Each of
 * the three parameter slots has both a list and a number box, and the kind of the parameter
 * decides which one appears.
 */
#include "briefing/briefing_event_editor.h"

#include "briefing/briefing_text_input.h"
#include "briefing/briefing_words.h"
#include "mission/briefing_events.h"
#include "shell/named.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace velnok {

namespace {

const char* const kWordTakes = "A whole number from -32768 to 32767";

QString ParamName(EventParam kind) {
    switch (kind) {
    case EventParam::String:
        return "String:";
    case EventParam::Tag:
        return "Tag:";
    case EventParam::Icon:
        return "Icon:";
    case EventParam::X:
        return "X:";
    case EventParam::Y:
        return "Y:";
    case EventParam::ZoomX:
        return "Zoom X:";
    case EventParam::ZoomY:
        return "Zoom Y:";
    }
    return {};
}

// Decides between list and number box for a slot, and must agree with Choices(), which takes
// whatever is neither a string nor a tag for an icon.
bool Listed(EventParam kind) {
    return kind == EventParam::String || kind == EventParam::Tag || kind == EventParam::Icon;
}

// The rows of a list parameter: every string, tag or icon there is, by its text.
QStringList Choices(const Briefing& b, EventParam kind) {
    QStringList rows;
    if (kind == EventParam::String)
        for (std::size_t s = 0; s < b.strings.size(); ++s)
            rows << BriefingStringWords(b, int(s));
    else if (kind == EventParam::Tag)
        for (std::size_t t = 0; t < b.tags.size(); ++t)
            rows << BriefingTagWords(b, int(t));
    else
        for (std::size_t i = 0; i < b.icons.size(); ++i)
            rows << BriefingIconWords(b, int(i));
    return rows;
}

} // namespace

BriefingEventEditor::BriefingEventEditor(Platform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform) {
    setObjectName("EventEditor");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    auto* time_label = new QLabel("Ti&me (s):", this);
    TimeBox = Named(new QLineEdit(this), "EventTime");
    TimeBox->setMaximumWidth(TimeBox->fontMetrics().horizontalAdvance("00000.0") + 16);
    TimeBox->setMinimumWidth(TimeBox->fontMetrics().horizontalAdvance("4095.9") + 8);
    time_label->setBuddy(TimeBox);
    auto* type_label = new QLabel("T&ype:", this);
    TypeBox = Named(new QComboBox(this), "EventType");
    type_label->setBuddy(TypeBox);
    for (QWidget* w : std::initializer_list<QWidget*>{time_label, TimeBox, type_label, TypeBox})
        row->addWidget(w);
    for (int i = 0; i < 3; ++i) {
        const QString index = QString("(%1)").arg(i);
        ParamLabels[std::size_t(i)] = Named(new QLabel(this), "EventParamLabel" + index);
        ParamLists[std::size_t(i)] = Named(new QComboBox(this), "EventParamList" + index);
        ParamLists[std::size_t(i)]->setSizeAdjustPolicy(
            QComboBox::AdjustToMinimumContentsLengthWithIcon);
        ParamLists[std::size_t(i)]->setMinimumContentsLength(10);
        ParamBoxes[std::size_t(i)] = Named(new QLineEdit(this), "EventParamBox" + index);
        ParamBoxes[std::size_t(i)]->setMaximumWidth(
            ParamBoxes[std::size_t(i)]->fontMetrics().horizontalAdvance("-000000") + 16);
        ParamBoxes[std::size_t(i)]->setMinimumWidth(
            ParamBoxes[std::size_t(i)]->fontMetrics().horizontalAdvance("-32768") + 8);
        ParamLabels[std::size_t(i)]->setBuddy(ParamBoxes[std::size_t(i)]);
        row->addWidget(ParamLabels[std::size_t(i)]);
        row->addWidget(ParamLists[std::size_t(i)], 1);
        row->addWidget(ParamBoxes[std::size_t(i)]);
        // activated comes only from the user's choice, not from setCurrentIndex(), so filling the
        // list does not report an edit.
        connect(ParamLists[std::size_t(i)], &QComboBox::activated, this,
                [this, i] { ParamEdited(i); });
        connect(ParamBoxes[std::size_t(i)], &QLineEdit::editingFinished, this, [this, i] {
            // editingFinished also comes when the focus merely leaves the box. setText() clears
            // the modified flag, so only typed text counts as an edit.
            if (ParamBoxes[std::size_t(i)]->isModified())
                ParamEdited(i);
        });
    }
    row->addStretch();
    connect(TimeBox, &QLineEdit::editingFinished, this, [this] {
        if (TimeBox->isModified())
            TimeEdited();
    });
    connect(TypeBox, &QComboBox::activated, this, &BriefingEventEditor::TypeChosen);
    // Starts greyed, with the parameter controls hidden until an event is shown.
    Show(nullptr, nullptr);
}

void BriefingEventEditor::Show(const Briefing* briefing, const BriefingEvent* event) {
    marker_.Clear();
    // briefing_, shown_ and event_ are set before the fill methods, which read them. The pointer
    // is kept, while the event is copied.
    briefing_ = briefing;
    shown_ = briefing && event;
    event_ = shown_ ? *event : BriefingEvent{};
    TimeBox->setText(shown_ ? BriefingSecondsText(event_.time) : QString());
    TimeBox->setEnabled(shown_);
    FillType(event_.type);
    for (int i = 0; i < 3; ++i)
        FillParam(i, event_);
}

void BriefingEventEditor::FillType(std::int16_t type) {
    // Clearing and refilling would otherwise emit index changes for rows the user did not choose.
    const QSignalBlocker quiet(TypeBox);
    TypeBox->clear();
    const bool known = FindBriefingEvent(type) != nullptr;
    // An unknown type takes unknown words after it: it can be seen, not changed.
    if (shown_ && !known)
        TypeBox->addItem(BriefingEventWords(type), int(type));
    for (const BriefingEventInfo& info : BriefingEventTable())
        TypeBox->addItem(BriefingEventWords(info.type), int(info.type));
    // Rows are found by the type in their data, not by position, so the extra row for an unknown
    // type shifts nothing. With no event, -1 leaves the box blank.
    TypeBox->setCurrentIndex(shown_ ? TypeBox->findData(int(type)) : -1);
    TypeBox->setEnabled(shown_ && known);
}

void BriefingEventEditor::FillParam(int i, const BriefingEvent& event) {
    const auto slot = std::size_t(i);
    const BriefingEventInfo* info = shown_ ? FindBriefingEvent(event.type) : nullptr;
    // An unknown type has no table entry, so all its parameter controls stay hidden.
    const bool used = info && i < info->param_count;
    const EventParam kind = used ? info->params[slot] : EventParam::X;
    // An event with fewer parameters than its type lists shows zero for the rest.
    const int value = slot < event.params.size() ? event.params[slot] : 0;
    ParamLabels[slot]->setVisible(used);
    ParamLists[slot]->setVisible(used && Listed(kind));
    ParamBoxes[slot]->setVisible(used && !Listed(kind));
    if (!used)
        return;
    ParamLabels[slot]->setText(ParamName(kind));
    if (!Listed(kind)) {
        ParamLabels[slot]->setBuddy(ParamBoxes[slot]);
        ParamBoxes[slot]->setText(QString::number(value));
        return;
    }
    // The label's access key has to lead to the control that is visible, so the buddy changes with
    // the kind.
    ParamLabels[slot]->setBuddy(ParamLists[slot]);
    const QSignalBlocker quiet(ParamLists[slot]);
    ParamLists[slot]->clear();
    const QStringList rows = Choices(*briefing_, kind);
    for (int r = 0; r < rows.size(); ++r)
        ParamLists[slot]->addItem(rows[r], r);
    // A number that matches no row gets a row of its own: 7 with five tags appears as "Number 7
    // (none)". Params() then reads the same 7 back, so editing another slot does not alter it.
    if (value < 0 || value >= rows.size())
        ParamLists[slot]->addItem(QString("Number %1 (none)").arg(value), value);
    ParamLists[slot]->setCurrentIndex(ParamLists[slot]->findData(value));
    // A narrow window cuts a long text: the tip shows it whole.
    ParamLists[slot]->setToolTip(ParamLists[slot]->currentText());
}

std::vector<std::int16_t> BriefingEventEditor::Params() const {
    // Starts from the event's own values, so whatever the controls cannot supply stays as it was:
    // parameters beyond those in the table, and a box whose text is not a valid number. The count
    // does not change either.
    std::vector<std::int16_t> params = event_.params;
    const BriefingEventInfo* info = FindBriefingEvent(event_.type);
    for (int i = 0; info && i < info->param_count && std::size_t(i) < params.size(); ++i) {
        const auto slot = std::size_t(i);
        if (Listed(info->params[slot]))
            params[slot] = std::int16_t(ParamLists[slot]->currentData().toInt());
        else if (const auto value = BriefingWordOf(ParamBoxes[slot]->text()))
            params[slot] = std::int16_t(*value);
    }
    return params;
}

void BriefingEventEditor::TimeEdited() {
    const auto ticks = BriefingTicksOf(TimeBox->text());
    // The refused text stays in its box, marked, and the owner hears nothing.
    if (!ticks) {
        marker_.Mark(TimeBox, BriefingSecondsTakes(), platform_);
        return;
    }
    // Typing the same time in another form gives equal ticks and is no change.
    if (on_time && *ticks != event_.time)
        on_time(*ticks);
}

// A new type keeps the parameters that stand for the same things, and zero for the rest.
void BriefingEventEditor::TypeChosen(int row) {
    const auto type = std::int16_t(TypeBox->itemData(row).toInt());
    if (type == event_.type || !on_event)
        return;
    const BriefingEventInfo* from = FindBriefingEvent(event_.type);
    const BriefingEventInfo* to = FindBriefingEvent(type);
    std::vector<std::int16_t> params;
    for (int i = 0; to && i < to->param_count; ++i) {
        const auto slot = std::size_t(i);
        // Compared slot by slot, so the same kind in another position is not carried over: from
        // Tag, X, Y to X, Y nothing would be kept.
        const bool same = from && i < from->param_count && from->params[slot] == to->params[slot];
        params.push_back(same && slot < event_.params.size() ? event_.params[slot] : 0);
    }
    on_event(type, std::move(params));
}

void BriefingEventEditor::ParamEdited(int i) {
    QLineEdit* box = ParamBoxes[std::size_t(i)];
    // FillParam() hides the box of a list slot, so its old text is not checked. isHidden() looks
    // at the box's own flag, where isVisible() would also be false while the window is not shown.
    if (!box->isHidden() && !BriefingWordOf(box->text())) {
        marker_.Mark(box, kWordTakes, platform_);
        return;
    }
    // Reads all the slots, so a valid number typed in another box goes along with this one.
    const auto params = Params();
    if (on_event && params != event_.params)
        on_event(event_.type, params);
}

} // namespace velnok
