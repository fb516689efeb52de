/*
 * Builds the display texts for one ShipGroup without changing it. SummaryRowTexts fills the row
 * column by column, taking names from the shared group helpers and handing targets and delay to
 * the two functions above it. Codes go through Entry and single group references through
 * GroupNumber, so unknown codes and absent groups look the same in every column that uses them.
 */
#include "mission/summary_rows.h"

#include "mission/code_tables.h"
#include "mission/group_texts.h"
#include "mission/ship_fields.h"

namespace velnok {

namespace {

// Zero cannot mean "none" here, because it is the first group.
constexpr std::int16_t kNoGroup = -1;

// An entry of a vocabulary; a code outside it shows as "?", as in the group lists.
std::string Entry(const CodeTable& table, int index) {
    const std::string_view text = table.Text(index);
    return text.empty() ? std::string("?") : std::string(text);
}

// A stored group number, shown plus one, or "-" for none.
std::string GroupNumber(std::int16_t stored) {
    // The sum is an int, so even a stored 32767 shows as 32768 instead of wrapping.
    return stored != kNoGroup ? std::to_string(stored + 1) : std::string("-");
}

} // namespace

std::string SummaryTargetText(const ShipGroup& g) {
    const std::int16_t p = g.primary_target, s = g.secondary_target;
    if (p == kNoGroup && s == kNoGroup)
        return "-";
    // Blanks stand in for a missing primary, so a lone secondary is not read as the primary.
    std::string text = p != kNoGroup ? std::to_string(p + 1) + " - " : std::string("  - ");
    if (s != kNoGroup)
        text += std::to_string(s + 1);
    return text;
}

std::string SummaryTimeText(const ShipGroup& g) {
    // A stored 20 gives "20:00", but 25 gives (25 - 20) * 6 = 30 seconds, "0:30".
    const DelayText delay = ArrivalDelayText(g.arrival_delay);
    return delay.minutes + ":" + delay.seconds;
}

SummaryRow SummaryRowTexts(int n, const ShipGroup& g) {
    SummaryRow row;
    row[kSummaryNumber] = std::to_string(n);
    // Any nonzero value marks the group, not only 1.
    if (g.player_craft != 0)
        row[kSummaryNumber].insert(0, 1, '*');
    row[kSummaryQty] = std::to_string(g.craft_count);
    row[kSummaryCraftType] = CraftTypeName(g);
    row[kSummaryName] = DisplayName(g);
    row[kSummaryWaves] = g.wave_count != 0 ? std::to_string(g.wave_count) : "-";
    // Zero is caught before the lookup, so the table's own entry 0 is never shown.
    row[kSummaryObjective] = g.objective != 0 ? Entry(tables::Objective, g.objective) : "    -";
    row[kSummaryOrder] = Entry(tables::Assignment, AssignmentIndex(g));
    row[kSummaryTargets] = SummaryTargetText(g);
    // Without an arrival group the stored condition is ignored, whatever its value.
    const bool arrives_after_group = g.arrival_group != kNoGroup;
    row[kSummaryArrivalGroup] = GroupNumber(g.arrival_group);
    row[kSummaryArrivalCondition] =
        arrives_after_group ? Entry(tables::ArrivalCondition, g.arrival_condition) : "      -";
    row[kSummaryTime] = SummaryTimeText(g);
    row[kSummaryMothership] = GroupNumber(g.mothership);
    return row;
}

} // namespace velnok
