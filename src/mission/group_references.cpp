/*
 * Rewrites the group numbers stored in ShipGroups when groups move, and words beforehand what a
 * move will change. One table lists the reference fields: the Follow functions each hand a
 * renumbering rule to a shared walk over it, while the note functions only read through it. Groups
 * are counted from 1 but references from 0, so group n is named by n - 1.
 */
#include "mission/group_references.h"

#include "mission/group_texts.h"

#include <array>
#include <functional>

namespace velnok {

namespace {

struct Reference {
    std::int16_t ShipGroup::*member;
    const char* name;
};
// The order here is also the order of the names in a deletion line.
constexpr std::array<Reference, 4> kReferences = {{
    {&ShipGroup::arrival_group, "arrival group"},
    {&ShipGroup::mothership, "mothership"},
    {&ShipGroup::primary_target, "primary target"},
    {&ShipGroup::secondary_target, "secondary target"},
}};

// Applies `map` to every reference of every ShipGroup that names one of `count` groups.
void MapReferences(AppState& st, int count, const std::function<int(int)>& map) {
    for (int n = 1; n <= st.ShipCount; ++n)
        for (const Reference& r : kReferences) {
            std::int16_t& value = st.ShipGroups[n].*r.member;
            if (value >= 0 && value < count)
                value = static_cast<std::int16_t>(map(value));
        }
}

} // namespace

void FollowInsertedShip(AppState& st, int at, int count) {
    MapReferences(st, count, [at](int r) { return r >= at ? r + 1 : r; });
}

void FollowDeletedShip(AppState& st, int gone, int count) {
    // With gone = 2 and count = 5, references 1, 2 and 4 become 1, -1 and 3.
    MapReferences(st, count, [gone](int r) { return r == gone ? -1 : r > gone ? r - 1 : r; });
}

void FollowSwappedShips(AppState& st, int a, int b, int count) {
    // One pass maps each value once, so an exchanged reference is not exchanged back.
    MapReferences(st, count, [a, b](int r) { return r == a ? b : r == b ? a : r; });
}

std::vector<std::string> DeleteReferenceChanges(const AppState& st, int gone) {
    std::vector<std::string> lines;
    bool renumbered = false;
    for (int n = 1; n <= st.ShipCount; ++n) {
        // The deleted group's own references go with it, so they neither make a line nor count as
        // renumbered.
        if (n - 1 == gone)
            continue;
        const ShipGroup& g = st.ShipGroups[n];
        std::string names;
        for (const Reference& r : kReferences) {
            const int value = g.*r.member;
            if (value == gone)
                names += (names.empty() ? "" : ", ") + std::string(r.name);
            renumbered = renumbered || (value > gone && value < st.ShipCount);
        }
        // A comma in the names means several: one name "becomes" none, two "become" none.
        if (!names.empty())
            lines.push_back(ShipGroupTitle(n, g) + ": " + names + " become" +
                            (names.find(',') == std::string::npos ? "s" : "") + " none");
    }
    if (renumbered)
        lines.push_back(kInsertReferenceNote);
    return lines;
}

std::string InsertReferenceNote(const AppState& st, int at) {
    for (int n = 1; n <= st.ShipCount; ++n)
        for (const Reference& r : kReferences) {
            const int value = st.ShipGroups[n].*r.member;
            if (value >= at && value < st.ShipCount)
                return kInsertReferenceNote;
        }
    return kNoReferenceChange;
}

std::string DeleteReferenceNote(const AppState& st, int gone) {
    std::string note;
    for (const std::string& line : DeleteReferenceChanges(st, gone))
        note += (note.empty() ? "" : "\r") + line;
    return note.empty() ? std::string(kNoReferenceChange) : note;
}

} // namespace velnok
