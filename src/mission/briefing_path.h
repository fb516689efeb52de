#pragma once
// Where a mission's briefing lies: NAME.BRF in the mission's folder, under the mission's own
// base name, with the extension in whatever case the file system has it. Standard library only.

#include <string>

namespace velnok {

// The path of the briefing beside the mission at `mission_path` (UTF-8), or "" when there is
// none. When more than one case of the extension is there, the one that follows the case of the
// mission's extension wins (NAME.XWI gives NAME.BRF, name.xwi gives name.brf). A mission that is
// itself named NAME.BRF has its briefing as NAME.BRF.BRF.
std::string BriefingBesideMission(const std::string& mission_path);

} // namespace velnok
