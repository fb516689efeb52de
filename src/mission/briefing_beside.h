#pragma once
// Where a mission's briefing lives: NAME.BRF in the mission's folder.

#include <string>

namespace velnok {

// The briefing of the mission at `mission_path`. A file that is there under the mission's name
// with the extension in any case is the one (NAME.BRF before NAME.brf when the mission's
// extension is in capitals, the other way round when not); when there is none, the name a new
// one takes, its extension in the case of the mission's (T.XWI has T.BRF, t.xwi has t.brf).
std::string BriefingPath(const std::string& mission_path);

// "T.BRF" keeps its content before the run's first save as "T.BRF.BAK": never the mission's
// own backup, "T.BAK".
std::string BriefingBackupPath(const std::string& briefing_path);

} // namespace velnok
