#include "mission/group_texts.h"

#include "mission/code_tables.h"

namespace velnok {

namespace {

std::string_view OrUnknown(std::string_view text) {
    return text.empty() ? std::string_view("?") : text;
}

} // namespace

std::string_view CraftTypeName(const ShipGroup& g) {
    return OrUnknown(tables::ShipType.Text(ShipTypeIndex(g)));
}

std::string_view ObjectTypeName(const ObjectGroup& o) {
    return OrUnknown(tables::ObjectType.Text(ObjectTypeIndex(o)));
}

std::string DisplayName(const ShipGroup& g) {
    return FieldText(g.designation);
}

std::string DisplayName(const ObjectGroup& o) {
    return FieldText(o.designation);
}

std::string ShipRowText(int n, const ShipGroup& g) {
    std::string row = "Gp" + std::to_string(n);
    if (g.player_craft > 0)
        row += '*';
    row += '\t';
    row += CraftTypeName(g);
    row += ' ';
    row += DisplayName(g);
    return row;
}

std::string ObjectRowText(int n, const ObjectGroup& o) {
    std::string row = "Obj" + std::to_string(n) + '\t';
    row += ObjectTypeName(o);
    return row;
}

} // namespace velnok
