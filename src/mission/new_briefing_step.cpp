/*
 * Replaces the mission's briefing with a new one and journals it.
 */
#include "mission/new_briefing_step.h"

#include "mission/edit_journal.h"
#include "mission/new_briefing.h"

namespace velnok {

void MakeNewBriefing(AppState& st) {
    // Comes first because NewBriefing copies the groups and header.
    st.Journal().CommitPending();
    st.MissionBriefing = NewBriefing(st);
    st.Journal().Record("New Briefing");
}

} // namespace velnok
