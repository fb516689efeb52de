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

namespace {

std::string TypeAndName(const ShipGroup& g) {
    std::string text(CraftTypeName(g));
    return text + ' ' + DisplayName(g);
}

} // namespace

std::string ShipGroupTitle(int n, const ShipGroup& g) {
    return "ShipGroup " + std::to_string(n) + " - " + TypeAndName(g);
}

std::string ObjectGroupTitle(int n, const ObjectGroup& o) {
    return "ObjectGroup " + std::to_string(n) + " - " + std::string(ObjectTypeName(o));
}

std::string AddShipGroupQuestion(int n, std::string_view note) {
    return "Add New ShipGroup " + std::to_string(n) + " ?\r\r" + std::string(note);
}

std::string AddObjectGroupQuestion(int n) {
    return "Add New ObjectGroup " + std::to_string(n) + " ?";
}

std::string CopyShipGroupQuestion(int n, const ShipGroup& g) {
    return "Copy " + ShipGroupTitle(n, g) + " ?";
}

std::string CopyObjectGroupQuestion(int n, const ObjectGroup& o) {
    return "Copy " + ObjectGroupTitle(n, o) + " ?";
}

std::string PasteShipGroupQuestion(const ShipGroup& copied, int n, const ShipGroup& g) {
    return "Paste ShipGroup - " + TypeAndName(copied) + "\r\tover\r" + ShipGroupTitle(n, g) + " ?";
}

std::string PasteObjectGroupQuestion(const ObjectGroup& copied, int n, const ObjectGroup& o) {
    return "Paste ObjectGroup - " + std::string(ObjectTypeName(copied)) + "\r\tover\r" +
           ObjectGroupTitle(n, o) + " ?";
}

std::string DeleteShipGroupQuestion(int n, const ShipGroup& g, std::string_view note) {
    return "Delete " + ShipGroupTitle(n, g) + " ?\r\r" + std::string(note);
}

std::string DeleteObjectGroupQuestion(int n, const ObjectGroup& o) {
    return "Delete " + ObjectGroupTitle(n, o) + " ?";
}

} // namespace velnok
