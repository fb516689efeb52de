/*
 * Builds the texts that name a group, from short list rows to full questions. The type names come
 * from the code tables and the names from fixed character fields in the records. The title
 * functions are the common base: the copy, paste and delete questions wrap them, so a group reads
 * the same in each. Row texts go through one append helper that writes into the caller's buffer,
 * and the versions returning a string call the appending ones.
 */
#include "mission/group_texts.h"

#include "mission/code_tables.h"

#include <charconv>
#include <initializer_list>
#include <iterator>

namespace velnok {

namespace {

std::string_view OrUnknown(std::string_view text) {
    return text.empty() ? std::string_view("?") : text;
}

// A text field up to its first NUL.
template <std::size_t N> std::string_view FieldView(const std::array<char, N>& field) {
    // A name may fill the whole field with no NUL, so the length test comes before the character
    // is read. The view points into the record and must not outlive it.
    std::size_t n = 0;
    while (n < N && field[n] != '\0')
        ++n;
    return {field.data(), n};
}

// A list row: the prefix, the group number and the rest.
void AppendRowText(std::string& row, std::string_view prefix, int n,
                   std::initializer_list<std::string_view> rest) {
    // Room for the longest int, "-2147483648", at 11 characters. to_chars writes no NUL, so the
    // length is taken from the end pointer it returns.
    char digits[12];
    const char* const digits_end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    row.append(prefix).append(digits, static_cast<std::size_t>(digits_end - digits));
    for (std::string_view part : rest)
        row.append(part);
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

void AppendShipRowText(std::string& row, int n, const ShipGroup& g) {
    // The name is passed as a view into the record, which spares a temporary string for each row
    // of a long list.
    AppendRowText(
        row, "Gp", n,
        {g.player_craft > 0 ? "*\t" : "\t", CraftTypeName(g), " ", FieldView(g.designation)});
}

void AppendObjectRowText(std::string& row, int n, const ObjectGroup& o) {
    AppendRowText(row, "Obj", n, {"\t", ObjectTypeName(o)});
}

std::string ShipRowText(int n, const ShipGroup& g) {
    std::string row;
    AppendShipRowText(row, n, g);
    return row;
}

std::string ObjectRowText(int n, const ObjectGroup& o) {
    std::string row;
    AppendObjectRowText(row, n, o);
    return row;
}

namespace {

std::string TypeAndName(const ShipGroup& g) {
    // An empty name leaves the text ending in a blank, as in "X-W "; a caller that goes on with a
    // sentence has to trim it.
    std::string text(CraftTypeName(g));
    return text + ' ' + DisplayName(g);
}

} // namespace

std::string ShipGroupTitle(int n, const ShipGroup& g) {
    return "ShipGroup " + std::to_string(n) + " - " + TypeAndName(g);
}

std::string ObjectGroupTitle(int n, const ObjectGroup& o) {
    // Only the type is shown here, not the designation of the ObjectGroup.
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
    // The copied group appears without a number, since it comes as a bare record; only the group
    // to be overwritten has one.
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
