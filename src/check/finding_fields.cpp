#include "check/finding_fields.h"

#include <string_view>

namespace velnok {

namespace {

struct FieldView {
    std::string_view field; // the record field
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

const FieldView* Find(GroupKind kind, std::string_view field) {
    const auto find = [field](const auto& table) -> const FieldView* {
        for (const FieldView& view : table)
            if (view.field == field)
                return &view;
        return nullptr;
    };
    return kind == GroupKind::Object ? find(kObjectFields) : find(kShipFields);
}

} // namespace

QString FindingControl(GroupKind kind, const std::string& field) {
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
