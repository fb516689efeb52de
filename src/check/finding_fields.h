#pragma once
// The fields a finding names, as the group dialogs show them: the control that holds each
// record field and the label the user reads beside it.

#include "mission/briefing.h"
#include "mission/mission_check.h"

#include <QString>

#include <string>

namespace velnok {

// The name of the control of the ship or object dialog that shows `field`; empty when none.
QString FindingControl(GroupKind kind, const std::string& field);

// The field as the dialog labels it ("Personnel Vessel" for player_craft). Findings about the
// mission as a whole name ShipGroup fields. A field no dialog shows keeps its record name.
QString FindingLabel(GroupKind kind, const std::string& field);

// A briefing finding's field in a designer's words: "Event string" for the string an event
// names, "Page coordinate set", "Header copy: Mission Time". `briefing` is the one checked,
// where the event's type tells which of its parameters is meant; it may be null.
QString BriefingFindingLabel(const Finding& finding, const Briefing* briefing);

} // namespace velnok
