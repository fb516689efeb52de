#include "mission/mission_check.h"

#include "mission/code_tables.h"
#include "mission/group_texts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace velnok {

namespace {

// Fields in record order, so findings of one group are listed as its record reads.
int FieldRank(GroupKind kind, std::string_view field) {
    if (kind == GroupKind::Object)
        return static_cast<int>(FieldIndex(kObjectGroupLayout, field));
    return static_cast<int>(FieldIndex(kShipGroupLayout, field));
}

// Where a finding stands in the list: severity, then kind of group, then group, then field.
std::uint64_t OrderKey(const Finding& f) {
    return static_cast<std::uint64_t>(f.severity) << 48 | static_cast<std::uint64_t>(f.kind) << 40 |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(f.group)) << 8 |
           static_cast<std::uint64_t>(FieldRank(f.kind, f.field));
}

// The waypoints: 0 initial, 1 to 3 the flight path, 4 and 5 the alternate starts, 6 the jump.
constexpr int kInitial = 0, kFirstAltStart = 4, kSecondAltStart = 5;
// Runs parallel to the `starts` array in CheckWaypoints; the two must keep the same order.
constexpr std::array<std::string_view, 3> kStartNames = {"Initial", "1st alt", "2nd alt"};

// Assignments that fly the group's waypoints rather than towards a target.
bool FliesWaypoints(int assignment) {
    return assignment == 2 || assignment == 3 || assignment == 4 || assignment == 5 ||
           assignment == 27 || assignment == 28;
}

bool ActsOnTargets(int assignment) {
    // The table marks such assignments with a leading "*" in their text, so editing those texts
    // can change which groups this rule covers.
    return tables::Assignment.Text(assignment).starts_with("*");
}

bool IsMine(const ObjectGroup& o) {
    // ObjectTypeIndex subtracts 18, so these codes are the first four entries of the object type
    // table.
    return o.object_type >= 18 && o.object_type <= 21;
}

// A status whose tens digit and units digit both mean something for this craft: the units
// pick the Cripple entry, a ten marks a B-W, which is stored as a Y-W.
bool StatusDefined(const ShipGroup& g) {
    // The negative test comes first because % keeps the sign in C++: -3 % 10 is -3, which is no
    // usable table position.
    if (g.status < 0 || g.status % 10 >= tables::Cripple.size())
        return false;
    // With units the table knows, a status below 10 suits any craft type, and 10 to 19 only craft
    // type 2. From 20 up the tens digit has no meaning and the status is undefined.
    return g.status / 10 == 0 || (g.status / 10 == 1 && g.craft_type == 2);
}

// Craft codes 1 to 17: the last Ship Type entry, the B-W, has no code of its own.
bool CraftTypeDefined(const ShipGroup& g) {
    return g.craft_type >= 1 && g.craft_type < tables::ShipType.size();
}

bool InTable(const CodeTable& table, int value) {
    return table.IndexOf(value) >= 0;
}

// The Ship Group window takes 1 to 6 craft a group.
constexpr int kLeastCraft = 1, kMostCraft = 6;

// The dialogs store names trimmed: a name of blanks only is no name at all.
template <std::size_t N> bool IsBlank(const std::array<char, N>& text) {
    for (char c : text) {
        if (c == '\0')
            return true;
        if (c != ' ')
            return false;
    }
    return true;
}

template <std::size_t N> std::string Trimmed(const std::array<char, N>& text) {
    std::string s = FieldText(text);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

struct Reference {
    const char* field;
    const char* name;
    std::int16_t ShipGroup::*member;
};
// `field` is the key that FieldRank looks up, so it must be spelled as in kFieldOrder; `name` is
// the wording used in the message.
constexpr std::array<Reference, 4> kReferences = {{
    {"arrival_group", "arrival group", &ShipGroup::arrival_group},
    {"mothership", "mothership", &ShipGroup::mothership},
    {"primary_target", "primary target", &ShipGroup::primary_target},
    {"secondary_target", "secondary target", &ShipGroup::secondary_target},
}};

class Checker {
public:
    explicit Checker(const AppState& st) : st_(st) {}

    std::vector<Finding> Run() {
        CheckPlayer();
        for (int n = 1; n <= st_.ShipCount; ++n)
            CheckShip(n, st_.ShipGroups[n]);
        CheckArrivalCycles();
        CheckCraftTotals();
        SortFindings();
        for (int n = 1; n <= st_.ObjectCount; ++n)
            CheckObject(n, st_.ObjectGroups[n]);
        return Merged();
    }

private:
    // Each key is worked out once, not at every comparison; equal keys keep the order in
    // which the rules found them.
    void SortFindings() {
        if (out_.size() < 2)
            return;
        // Each pair holds a key and the finding's old position. Pairs compare by position when the
        // keys are equal, which gives a stable order although std::sort alone does not promise
        // one.
        std::vector<std::pair<std::uint64_t, std::size_t>> keys;
        keys.reserve(out_.size());
        for (std::size_t i = 0; i < out_.size(); ++i)
            keys.emplace_back(OrderKey(out_[i]), i);
        std::sort(keys.begin(), keys.end());
        std::vector<Finding> sorted;
        sorted.reserve(out_.size());
        // Each position occurs once among the keys, so no finding is moved from twice.
        for (const auto& [key, i] : keys)
            sorted.push_back(std::move(out_[i]));
        out_ = std::move(sorted);
    }

    // ObjectGroups are checked in group order and each record in field order, so their
    // findings of one severity are already in place: they follow the sorted ones of that
    // severity, and a mission of thousands of objects is never sorted for them.
    std::vector<Finding> Merged() {
        std::size_t objects = 0;
        for (const auto& list : objects_)
            objects += list.size();
        if (objects == 0)
            return std::move(out_);
        std::vector<Finding> all;
        all.reserve(out_.size() + objects);
        auto next = out_.begin();
        for (Severity severity : {Severity::Error, Severity::Warning, Severity::Note}) {
            for (; next != out_.end() && next->severity == severity; ++next)
                all.push_back(std::move(*next));
            auto& list = objects_[static_cast<std::size_t>(severity)];
            std::move(list.begin(), list.end(), std::back_inserter(all));
        }
        return all;
    }

    void Mission(Severity severity, const char* field, std::string text) {
        out_.push_back({severity, GroupKind::None, 0, field, std::move(text)});
    }
    void Ship(Severity severity, int n, const char* field, const std::string& text) {
        out_.push_back({severity, GroupKind::Ship, n, field, Title(n) + text});
    }
    void Object(Severity severity, int n, const char* field, const std::string& text) {
        objects_[static_cast<std::size_t>(severity)].push_back(
            {severity, GroupKind::Object, n, field,
             ObjectGroupTitle(n, st_.ObjectGroups[n]) + text});
    }

    // "ShipGroup 3 - X-W Red", without the blank that an empty name would leave.
    std::string Title(int n) const {
        std::string title = ShipGroupTitle(n, st_.ShipGroups[n]);
        // Blanks at the end of the name itself are dropped as well, so the text that follows joins
        // on directly.
        while (title.ends_with(' '))
            title.pop_back();
        return title;
    }

    // Takes a 0-based reference: with three groups 0 to 2 are in range, and -1 for none is not.
    bool InRange(int reference) const { return reference >= 0 && reference < st_.ShipCount; }

    void CheckPlayer() {
        int last = 0;
        for (int n = 1; n <= st_.ShipCount; ++n)
            if (st_.ShipGroups[n].player_craft > 0)
                last = n;
        if (last == 0 && st_.ShipCount > 0)
            Mission(Severity::Error, "player_craft",
                    "No ShipGroup is flown by the player: give one group a Personnel Vessel "
                    "above 0.");
        for (int n = 1; n < last; ++n)
            if (st_.ShipGroups[n].player_craft > 0)
                Ship(Severity::Warning, n, "player_craft",
                     " is flown by the player, and so is " + Title(last) +
                         "; the game flies the last one.");
    }

    void CheckShip(int n, const ShipGroup& g) {
        if (g.player_craft > g.craft_count)
            Ship(Severity::Error, n, "player_craft",
                 ": the player flies craft " + std::to_string(g.player_craft) +
                     ", but the group has " + std::to_string(g.craft_count) + ".");
        CheckReferences(n, g);
        CheckSpecialCraft(n, g);
        CheckArrival(n, g);
        CheckOrders(n, g);
        CheckWaypoints(n, g);
        CheckCodes(n, g);
        if (g.craft_count < kLeastCraft || g.craft_count > kMostCraft)
            Ship(Severity::Warning, n, "craft_count",
                 ": its Qty is " + std::to_string(g.craft_count) + "; a group has " +
                     std::to_string(kLeastCraft) + " to " + std::to_string(kMostCraft) + " craft.");
        if (IsBlank(g.designation))
            Ship(Severity::Warning, n, "designation", " has no name.");
    }

    // Codes that no entry of the dialog's lists shows: the game's reading of them is unknown.
    void CheckCodes(int n, const ShipGroup& g) {
        if (!CraftTypeDefined(g))
            NotInList(n, "craft_type", "craft type", g.craft_type, "Ship Type");
        if (!StatusDefined(g))
            Ship(Severity::Warning, n, "status",
                 ": its status " + std::to_string(g.status) +
                     " is not one of the Ship Type and Cripple entries.");
        if (!InTable(tables::Side, g.side))
            NotInList(n, "side", "side", g.side, "Side");
        if (!InTable(tables::Formation, g.formation))
            NotInList(n, "formation", "formation", g.formation, "Formation");
        if (!InTable(tables::Objective, g.objective))
            NotInList(n, "objective", "objective", g.objective, "Objective");
    }

    void NotInList(int n, const char* field, const char* what, int value, const char* list) {
        Ship(Severity::Warning, n, field, ": " + NotInListText(what, value, list));
    }

    static std::string NotInListText(const char* what, int value, const char* list) {
        return "its " + std::string(what) + " " + std::to_string(value) + " is not one of the " +
               list + " entries.";
    }

    void CheckReferences(int n, const ShipGroup& g) {
        for (const Reference& r : kReferences) {
            const int value = g.*r.member;
            if (value < -1)
                Ship(Severity::Error, n, r.field,
                     ": its " + std::string(r.name) + " is stored as " + std::to_string(value) +
                         ", which names no ShipGroup.");
            else if (value != -1 && !InRange(value))
                Ship(Severity::Error, n, r.field,
                     ": its " + std::string(r.name) + " is ShipGroup " + std::to_string(value + 1) +
                         ", which does not exist.");
        }
        if (g.arrival_group == n - 1)
            Ship(Severity::Warning, n, "arrival_group", ": its arrival group is itself.");
        if (g.mothership == n - 1)
            Ship(Severity::Warning, n, "mothership", ": its mothership is itself.");
    }

    // Names what asks for the special ship: its cargo, its objective or both.
    void CheckSpecialCraft(int n, const ShipGroup& g) {
        const std::string cargo = Trimmed(g.special_cargo);
        const bool special_objective = ObjectiveNamesSpecialShip(g.objective);
        if ((cargo.empty() && !special_objective) ||
            (g.special_craft >= 0 && g.special_craft < g.craft_count))
            return;
        std::string needs;
        if (!cargo.empty())
            needs = "the special cargo \"" + cargo + "\"";
        if (special_objective)
            needs += (needs.empty() ? "" : " and ") + std::string("the objective \"") +
                     std::string(tables::Objective.Text(g.objective)) + "\"";
        const bool both = !cargo.empty() && special_objective;
        Ship(Severity::Warning, n, "special_craft",
             ": " + needs + (both ? " need" : " needs") + " the special ship, but it is craft " +
                 std::to_string(g.special_craft + 1) + " of a group of " +
                 std::to_string(g.craft_count) +
                 (cargo.empty() ? "." : ", so the game ignores the special cargo."));
    }

    // A group that comes later arrives and leaves by hyperspace or through its mothership.
    void CheckArrival(int n, const ShipGroup& g) {
        if (g.arrival_condition != 0 && g.arrival_group == -1)
            Ship(Severity::Warning, n, "arrival_condition",
                 ": it arrives when a group is \"" +
                     std::string(tables::ArrivalCondition.Text(g.arrival_condition)) +
                     "\", but no arrival group is set.");
        const bool late = g.arrival_delay > 0 || g.arrival_condition != 0;
        if (!late || g.mothership != -1)
            return;
        if (g.hyperspace_arrive == 0)
            Ship(Severity::Warning, n, "hyperspace_arrive",
                 ": it arrives after the start, but neither by hyperspace nor from a "
                 "mothership.");
        if (g.hyperspace_depart == 0)
            Ship(Severity::Warning, n, "hyperspace_depart",
                 ": it arrives after the start, but departs neither by hyperspace nor to a "
                 "mothership.");
    }

    void CheckOrders(int n, const ShipGroup& g) {
        const int assignment = AssignmentIndex(g);
        const std::string_view name = tables::Assignment.Text(assignment);
        // One target is enough: the warning comes only when both fields are -1. A target that is
        // set but does not exist is left to CheckReferences.
        if (ActsOnTargets(assignment) && g.primary_target == -1 && g.secondary_target == -1)
            Ship(Severity::Warning, n, "orders",
                 ": the assignment \"" + std::string(name) +
                     "\" acts on its targets, but it has none.");
        const auto& used = g.waypoint_used;
        // Only waypoints 1 to 3 count as a flight path; an alternate start or the jump point alone
        // does not satisfy the rule.
        if (FliesWaypoints(assignment) && !used[1] && !used[2] && !used[3])
            Ship(Severity::Warning, n, "waypoint_used",
                 ": the assignment \"" + std::string(name) +
                     "\" flies waypoints, but none after the initial one is used.");
    }

    void CheckWaypoints(int n, const ShipGroup& g) {
        const auto& used = g.waypoint_used;
        if (!used[kInitial])
            Ship(Severity::Warning, n, "waypoint_used", ": the initial waypoint is not used.");
        // These are positions in waypoint_used, not neighbours: the flight path lies between the
        // initial point and the alternates.
        const std::array<int, 3> starts = {kInitial, kFirstAltStart, kSecondAltStart};
        int count = 0;
        for (int start : starts)
            count += used[start] ? 1 : 0;
        // With one start point there is nothing to choose from, so no note is made. With waypoints
        // 0 and 4 used the note reads "2 start points are used (Initial, 1st alt)".
        if (count < 2)
            return;
        std::string names;
        for (std::size_t i = 0; i < starts.size(); ++i)
            if (used[starts[i]]) {
                names += names.empty() ? "" : ", ";
                names += kStartNames[i];
            }
        Ship(Severity::Note, n, "waypoint_used",
             ": " + std::to_string(count) + " start points are used (" + names +
                 "); the game picks one.");
    }

    // Groups whose arrivals wait on each other in a circle never arrive. Each circle is
    // reported once, at its lowest group; a group waiting on itself is reported above.
    void CheckArrivalCycles() {
        const int count = st_.ShipCount;
        // Gives the 1-based number of the group that n waits for, or 0 when it waits for none. A
        // reference out of range also gives 0, which keeps the walk below from indexing past the
        // groups.
        auto waits_on = [&](int n) {
            const ShipGroup& g = st_.ShipGroups[n];
            return g.arrival_condition != 0 && InRange(g.arrival_group) ? g.arrival_group + 1 : 0;
        };
        std::vector<int> path;
        for (int start = 1; start <= count; ++start) {
            int next = waits_on(start);
            // A circle is found from its lowest member, where the first step leads to a higher
            // number. If it leads lower, this start cannot be the lowest member of a circle.
            if (next <= start) // none, itself, or a circle already reported at a lower group
                continue;
            path.assign(1, start);
            // The walk ends at a group that waits for none, on reaching `start` or a lower group,
            // or on meeting a group already in the path. The last test is needed when the start
            // only leads into a circle: 1 waits on 2, 2 on 3 and 3 on 2 would otherwise run for
            // ever.
            while (next != 0 && next > start &&
                   std::find(path.begin(), path.end(), next) == path.end()) {
                path.push_back(next);
                next = waits_on(next);
            }
            // Only a walk that came back to its start is a circle through it. If 1 waits on 3, 3
            // on 2 and 2 on 1, the path is 1, 3, 2 and the warning goes to group 1; starts 2 and 3
            // are skipped because their first step leads lower.
            if (next != start || path.size() < 2)
                continue;
            std::string members;
            for (int member : path)
                members += (members.empty() ? "" : ", ") + std::to_string(member);
            Ship(Severity::Warning, start, "arrival_group",
                 ": its arrival waits in a circle (ShipGroups " + members + ", then " +
                     std::to_string(start) + " again), so none of them arrives.");
        }
    }

    // Summed wide: sixteen groups of 32767 craft in 32768 waves pass any 32-bit total. A
    // count below zero brings no craft.
    void CheckCraftTotals() {
        std::int64_t at_start = 0, total = 0;
        for (int n = 1; n <= st_.ShipCount; ++n) {
            const ShipGroup& g = st_.ShipGroups[n];
            const std::int64_t craft = std::max<int>(g.craft_count, 0);
            if (g.arrival_delay == 0 && g.arrival_condition == 0)
                at_start += craft;
            total += craft * std::max(g.wave_count + 1, 0);
        }
        if (at_start > kMaxCraftAtStart)
            Mission(Severity::Warning, "craft_count",
                    std::to_string(at_start) + " craft are in space at the start; the game " +
                        "holds at most " + std::to_string(kMaxCraftAtStart) + ".");
        if (st_.ShipCount > 0)
            Mission(Severity::Note, "craft_count",
                    "The mission holds " + std::to_string(total) + " craft in all, waves " +
                        "included; " + std::to_string(at_start) + " of them at the start.");
    }

    // In record order: type, side, count.
    void CheckObject(int n, const ObjectGroup& o) {
        if (!IsStorableObjectType(ObjectTypeIndex(o)))
            Object(Severity::Warning, n, "object_type",
                   ": " + NotInListText("object type", o.object_type, "Object Type"));
        if (!InTable(tables::Side, o.side))
            Object(Severity::Warning, n, "side", ": " + NotInListText("side", o.side, "Side"));
        if (o.object_count < 1)
            Object(Severity::Warning, n, "object_count",
                   ": its Qty is " + std::to_string(o.object_count) + ", so it holds no objects.");
        else if (IsMine(o) && o.object_count > 1)
            NoteMines(n, o);
    }

    // Built in one buffer: a mission of thousands of mine groups makes as many notes.
    void NoteMines(int n, const ObjectGroup& o) {
        const std::string side = std::to_string(o.object_count);
        std::string text = ObjectGroupTitle(n, o);
        text.reserve(text.size() + 40 + 4 * side.size());
        text.append(": a mine group of ").append(side).append(" lays ").append(side);
        text.append(" x ").append(side).append(" = ");
        text.append(std::to_string(int{o.object_count} * o.object_count)).append(" mines.");
        objects_[static_cast<std::size_t>(Severity::Note)].push_back(
            {Severity::Note, GroupKind::Object, n, "object_count", std::move(text)});
    }

    const AppState& st_;
    std::vector<Finding> out_;
    std::array<std::vector<Finding>, 3> objects_; // by severity, in group and field order
};

} // namespace

std::vector<Finding> CheckMission(const AppState& st) {
    return Checker(st).Run();
}

int CountFindings(const std::vector<Finding>& findings, Severity severity) {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [=](const Finding& f) {
        return f.severity == severity;
    }));
}

const char* SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    // Severity::Note is handled here, and so is a value outside the enumeration, so there is a
    // text for either.
    default:
        return "note";
    }
}

} // namespace velnok
