#pragma once
// The fields a finding names, as the group dialogs show them: the control that holds each
// record field and the label the user reads beside it.

#include "mission/mission_check.h"

#include <QString>

#include <string>

namespace velnok {

// The name of the control of the ship or object dialog that shows `field`; empty when none.
QString FindingControl(GroupKind kind, const std::string& field);

// The field as the dialog labels it ("Personnel Vessel" for player_craft). Findings about the
// mission as a whole name ShipGroup fields. A field no dialog shows keeps its record name.
QString FindingLabel(GroupKind kind, const std::string& field);

} // namespace velnok
