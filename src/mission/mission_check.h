#pragma once
// The mission check: what the game will mishandle, found before the mission is flown.

#include "mission/app_state.h"

#include <string>
#include <vector>

namespace velnok {

enum class Severity { Error, Warning, Note };

// Which kind of group a finding is about; None for the mission as a whole.
enum class GroupKind { None, Ship, Object };

struct Finding {
    Severity severity = Severity::Note;
    GroupKind kind = GroupKind::None;
    int group = 0;     // 1-based group number, 0 for none
    std::string field; // the record field, as the file format names it; empty for none
    std::string text;  // one sentence that names the group as the questions do
    // Findings of the briefing (NAME.BRF): the page and event they are about, from 1; 0 for
    // the briefing as a whole or the page as a whole.
    bool briefing = false;
    int page = 0;
    int event = 0;
    bool operator==(const Finding&) const = default;
};

// Every finding for the mission's ShipCount ShipGroups and ObjectCount ObjectGroups, ordered
// by severity, then group (the mission first, then ShipGroups, then ObjectGroups), then field
// in record order. The same mission always gives the same list.
std::vector<Finding> CheckMission(const AppState& st);

int CountFindings(const std::vector<Finding>& findings, Severity severity);
// "error", "warning", "note".
const char* SeverityName(Severity severity);

// The most craft the game can have in space at the start of a mission.
inline constexpr int kMaxCraftAtStart = 28;

} // namespace velnok
