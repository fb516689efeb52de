/*
 * Turns the record field a finding names into what the user sees: the dialog control that holds it
 * and the label beside it. Ship and object groups each have a table, searched by field name, while
 * briefing findings have a table of labels alone. One briefing field, "params", is labelled from
 * the type of the event the finding points at. A field found nowhere yields an empty control name,
 * but its own record name as label.
 */
#include "check/finding_fields.h"

#include "mission/briefing_events.h"

#include <string_view>

namespace velnok {

namespace {

struct FieldView {
    // The key of each row; it has to equal the text in Finding::field exactly, or the lookup falls
    // through.
    std::string_view field; // the record field
    // GroupDialog::FocusField finds a control by its object name, case included, so "text3" and
    // "Text4" are not interchangeable in style.
    const char* control;    // its control in the group's dialog
    const char* label;      // the dialog's label, with its frame where the label alone is vague
};

constexpr FieldView kShipFields[] = {
    {"designation", "text3", "Designation"},
    {"cargo", "Text4", "Cargo 1st"},
    {"special_cargo", "Text5", "Cargo 2nd"},
    {"special_craft", "Text6", "Special Ship"},
    {"craft_type", "Combo1", "Ship Type"},
    {"side", "Combo3", "Side"},
    {"status", "Combo4", "Cripple"},
    {"craft_count", "Text1", "Qty"},
    {"wave_count", "Text2", "Additional Waves"},
    {"arrival_condition", "Combo2", "Meets condition"},
    {"arrival_delay", "Text7", "Arrival Time"},
    {"arrival_group", "Text9", "Arrives after ship group"},
    {"mothership", "Text10", "MotherShip"},
    {"hyperspace_arrive", "Check1", "HyperSpace Arrive"},
    {"hyperspace_depart", "Check2", "HyperSpace Depart"},
    {"waypoint_used", "Check3(0)", "Waypoints Used"},
    {"formation", "Combo7", "Formation"},
    {"player_craft", "Text17", "Personnel Vessel"},
    {"pilot_skill", "Combo9", "Pilot Skill"},
    {"orders", "Combo5", "Assignment"},
    {"docking_time", "Text16", "Speed/Docking Time"},
    {"markings", "Combo8", "Markings"},
    {"objective", "Combo6", "Objective"},
    {"primary_target", "Text14", "Target Pri"},
    {"secondary_target", "Text15", "Target Sec"},
};
constexpr FieldView kObjectFields[] = {
    {"designation", "Text1", "Designation"},
    {"object_count", "Text2", "Qty"},
    {"object_type", "Combo1", "Object Type"},
    {"layout", "Combo3", "Layout"},
    {"side", "Combo2", "Side"},
    {"x", "Text3", "Location X"},
    {"y", "Text4", "Location Y"},
    {"z", "Text5", "Location Z"},
};

// Only Object selects the object table; Ship and None both search the ship table. The kind matters
// because names recur: "designation" is text3 for a ship group but Text1 for an object group.
const FieldView* Find(GroupKind kind, std::string_view field) {
    // Generic because the two tables are arrays of different lengths, hence of different types.
    const auto find = [field](const auto& table) -> const FieldView* {
        for (const FieldView& view : table)
            if (view.field == field)
                return &view;
        return nullptr;
    };
    return kind == GroupKind::Object ? find(kObjectFields) : find(kShipFields);
}

// The header copy's fields as the main window labels them (word_06 has no control), then
// the briefing's own.
constexpr struct {
    std::string_view field;
    const char* label;
} kBriefingFields[] = {
    {"time_limit", "Header copy: Mission Time"},
    {"end_event", "Header copy: On Eject, DeathStar Objective"},
    {"word_06", "Header copy: word_06"},
    {"deathstar_surface", "Header copy: DeathStar Surface"},
    {"completion_text", "Header copy: Completion Text"},
    {"icon_count", "Icon count"},
    {"strings", "String length"},
    {"coordinate_set", "Page coordinate set"},
    {"page_type", "Page viewport setting"},
    {"time", "Event time"},
};

// The event a finding points at, or null when it concerns a whole page or the whole briefing
// (number 0) or lies past the end. Testing for less than 1 first keeps a negative number from
// turning into a huge unsigned one.
const BriefingEvent* EventOf(const Finding& finding, const Briefing* briefing) {
    if (!briefing || finding.page < 1 || finding.event < 1 ||
        std::size_t(finding.page) > briefing->pages.size())
        return nullptr;
    const BriefingPage& page = briefing->pages[std::size_t(finding.page) - 1];
    if (std::size_t(finding.event) > page.events.size())
        return nullptr;
    // Findings count from 1 and the vectors from 0: page 2, event 5 is pages[1].events[4].
    return &page.events[std::size_t(finding.event) - 1];
}

// The one parameter of the event's type that names a string, tag or icon.
QString ParamLabel(const Finding& finding, const Briefing* briefing) {
    const BriefingEvent* event = EventOf(finding, briefing);
    const BriefingEventInfo* info = event ? FindBriefingEvent(event->type) : nullptr;
    // With no event, or a type that has no info, the loop never runs and the general label is
    // returned. Otherwise the first string, tag or icon parameter decides.
    for (int i = 0; info && i < info->param_count; ++i) {
        switch (info->params[std::size_t(i)]) {
        case EventParam::String:
            return "Event string";
        case EventParam::Tag:
            return "Event tag";
        case EventParam::Icon:
            return "Event icon";
        default:
            break;
        }
    }
    return "Event parameters";
}

} // namespace

QString BriefingFindingLabel(const Finding& finding, const Briefing* briefing) {
    // Taken before the table because this label depends on the event, not on the field name alone.
    if (finding.field == "params")
        return ParamLabel(finding, briefing);
    for (const auto& view : kBriefingFields)
        if (view.field == finding.field)
            return view.label;
    return QString::fromStdString(finding.field);
}

QString FindingControl(GroupKind kind, const std::string& field) {
    // Find would answer None from the ship table, naming a control although there is no group
    // whose dialog could be opened.
    if (kind == GroupKind::None)
        return {};
    const FieldView* view = Find(kind, field);
    return view ? QString(view->control) : QString();
}

QString FindingLabel(GroupKind kind, const std::string& field) {
    const FieldView* view = Find(kind, field);
    return view ? QString(view->label) : QString::fromStdString(field);
}

} // namespace velnok
