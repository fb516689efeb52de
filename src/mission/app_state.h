#pragma once
// The one mission of the run and the run-wide state of the group list. main() creates one
// instance and every window reads and writes its fields in place.

#include "mission/briefing.h"
#include "mission/group_array.h"
#include "mission/records.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace velnok {

class EditJournal;

// The edit history belongs to the state it watches: a copy of the state starts without one.
class JournalSlot {
public:
    JournalSlot();
    JournalSlot(const JournalSlot&);
    JournalSlot& operator=(const JournalSlot&);
    ~JournalSlot();
    // Shared so that a window told by it can let go safely whichever of the two goes first.
    std::shared_ptr<EditJournal> journal;
};

struct AppState {
    // Header values.
    std::int16_t format_id = 0;
    std::int16_t time_limit = 0;
    std::int16_t eject_outcome = 0;
    std::int16_t deathstar_objective = 0;
    std::int16_t word_06 = 0;
    std::int16_t deathstar_surface = 0;
    std::array<Line64, 3> completion_text{};

    // Groups; a count of 0 leaves one zero record at index 1 that is neither shown nor written.
    std::int16_t ShipCount = 0;
    std::int16_t ObjectCount = 0;
    GroupArray<ShipGroup> ShipGroups;
    GroupArray<ObjectGroup> ObjectGroups;

    // Mission-level state.
    std::string MissionFileName;
    // The whole path of the mission's file once it was opened or saved; empty for a new one.
    std::string MissionPath;
    bool MissionPresent = false;
    // The mission's briefing (NAME.BRF beside it), when it has one.
    std::optional<Briefing> MissionBriefing;
    bool ModifiedFlag = false;

    // The group list: 1 = ship list current, 2 = object list current; rows are 0-based.
    std::int16_t CurrentList = 1;
    std::int16_t SelectedShip = 0;
    std::int16_t SelectedObject = 0;

    // Copy/Paste clipboards: never cleared while the program runs.
    ShipGroup ShipClipboard{};
    ObjectGroup ObjectClipboard{};
    bool ShipClipboardFull = false;
    bool ObjectClipboardFull = false;

    // A pending swap of two groups.
    bool SwapMode = false;
    std::int16_t SwapSource = 0;
    ShipGroup SwapShipBuffer{};
    ObjectGroup SwapObjectBuffer{};

    // The history of committed edits, made on first use with the mission as it stands then.
    EditJournal& Journal();
    std::weak_ptr<EditJournal> JournalHandle();

private:
    JournalSlot journal_;
};

} // namespace velnok
