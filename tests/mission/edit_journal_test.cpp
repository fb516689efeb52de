// The edit history: every kind of step undone and redone byte for byte, the selection of the
// moment, the redo branch, the memory bound, the listeners, and random runs against a plain
// list of saved images.

#include "mission/edit_journal.h"

#include "mission/group_moves.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace velnok {
namespace {

using testing::Bytes;

// Builds the state by parsing a fixture image, so the tests start from a mission that has gone
// through the real reader. A helper that returns a value can't use ASSERT, so a refused image is
// reported as a failure and the test still runs on.
AppState Mission(int ships, int objects) {
    AppState st;
    EXPECT_TRUE(ReadMission(st, testing::MissionImage(ships, objects)));
    st.MissionPresent = true;
    st.MissionFileName = "TEST.XWI";
    return st;
}

struct StepCase {
    const char* label;
    ListSelection selection; // set before the edit
    std::function<void(AppState&)> edit;
};

// The arrays count from 1, so a and b are group numbers as the labels show them. The whole records
// change places and ShipCount stays as it is.
void SwapShips(AppState& st, int a, int b) {
    std::swap(st.ShipGroups[a], st.ShipGroups[b]);
}

// The numbers fit the Mission(4, 3) that the test builds: ShipGroup 4 and ObjectGroup 3 are the
// last of their lists. A smaller fixture would put these edits outside the lists. Selections count
// from 0, so deleting ShipGroup 4 starts with 3 selected.
const std::vector<StepCase>& StepCases() {
    static const std::vector<StepCase> cases = {
        {"Edit ShipGroup 2", {1, 1, 0}, [](AppState& st) { st.ShipGroups[2].craft_count = 9; }},
        {"New ShipGroup 3", {1, 1, 0}, [](AppState& st) { InsertShipRecord(st, 3); }},
        {"New ShipGroup 1", {1, -1, 0}, [](AppState& st) { InsertShipRecord(st, 1); }},
        {"Delete ShipGroup 1", {1, 0, 0}, [](AppState& st) { DeleteShipRecord(st, 1); }},
        {"Delete ShipGroup 4", {1, 3, 0}, [](AppState& st) { DeleteShipRecord(st, 4); }},
        {"Paste ShipGroup 3", {1, 2, 0}, [](AppState& st) { st.ShipGroups[3] = st.ShipGroups[1]; }},
        {"Swap ShipGroups 1 and 4", {1, 0, 0}, [](AppState& st) { SwapShips(st, 1, 4); }},
        {"New ObjectGroup 2", {2, 0, 0}, [](AppState& st) { InsertObjectRecord(st, 2); }},
        {"Delete ObjectGroup 3", {2, 0, 2}, [](AppState& st) { DeleteObjectRecord(st, 3); }},
        {"Edit ObjectGroup 1", {2, 0, 0}, [](AppState& st) { st.ObjectGroups[1].x = -29999; }},
        {"Swap ObjectGroups 1 and 3",
         {2, 0, 0},
         [](AppState& st) { std::swap(st.ObjectGroups[1], st.ObjectGroups[3]); }},
        {"Mission Time", {1, 0, 0}, [](AppState& st) { st.time_limit = 99; }},
        {"On Eject", {1, 0, 0}, [](AppState& st) { st.eject_outcome = 0; }},
        {"Completion Text",
         {1, 0, 0},
         [](AppState& st) { SetFieldText(st.completion_text[2], "Mission failed."); }},
    };
    return cases;
}

TEST(EditJournal, EveryKindOfStepIsUndoneAndRedoneByteForByte) {
    for (const StepCase& c : StepCases()) {
        SCOPED_TRACE(c.label);
        AppState st = Mission(4, 3);
        // The journal is made after the mission is read and before the edit, because the mission
        // it finds here is what the first Record is measured against and what Undo goes back to.
        EditJournal journal(st);
        st.CurrentList = c.selection.CurrentList;
        st.SelectedShip = c.selection.SelectedShip;
        st.SelectedObject = c.selection.SelectedObject;
        const Bytes before = WriteMission(st);
        // Taken before the edit, since the selection has moved by the time Record runs. Record is
        // handed this one for Undo to bring back; the selection standing in the state at that
        // moment is the one Redo returns to.
        const ListSelection at_start = CurrentSelection(st);

        c.edit(st);
        st.SelectedShip = 2; // the command moves the selection
        const Bytes after = WriteMission(st);
        const ListSelection at_end = CurrentSelection(st);
        ASSERT_TRUE(journal.Record(c.label, at_start));
        EXPECT_EQ(journal.UndoLabel(), c.label);
        EXPECT_TRUE(st.ModifiedFlag);

        // Cleared so that the check after Undo proves that Undo sets the flag itself. Without this
        // the flag left by Record would pass.
        st.ModifiedFlag = false;
        journal.Undo();
        EXPECT_EQ(WriteMission(st), before);
        EXPECT_EQ(CurrentSelection(st), at_start);
        EXPECT_TRUE(st.ModifiedFlag);
        EXPECT_FALSE(journal.CanUndo());
        EXPECT_EQ(journal.RedoLabel(), c.label);

        journal.Redo();
        EXPECT_EQ(WriteMission(st), after);
        EXPECT_EQ(CurrentSelection(st), at_end);
        EXPECT_FALSE(journal.CanRedo());
    }
}

TEST(EditJournal, AnEditThatChangesNothingSetsTheFlagButAddsNoStep) {
    AppState st = Mission(2, 0);
    EditJournal journal(st);
    st.ShipGroups[1].craft_count = st.ShipGroups[1].craft_count; // OK without a change
    // Record returns whether it added a step. It finds the mission equal to the one it last knew
    // and returns false, yet the flag is set, because the user did confirm the dialog.
    EXPECT_FALSE(journal.Record("Edit ShipGroup 1"));
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_FALSE(journal.CanUndo());
}

TEST(EditJournal, ANewStepAfterAnUndoDropsTheRedoSteps) {
    AppState st = Mission(3, 0);
    EditJournal journal(st);
    st.time_limit = 1;
    journal.Record("Mission Time");
    st.time_limit = 2;
    journal.Record("Mission Time");
    // The time goes 25, 1, 2 and this takes it back to 1, leaving one step to undo and one to
    // redo. The eject edit then replaces the redo step, so the count is 2 again, and two undos
    // lead to time 25 and outcome 1.
    journal.Undo();
    ASSERT_TRUE(journal.CanRedo());
    st.eject_outcome = 0; // the fixture's end event is 1
    journal.Record("On Eject");
    EXPECT_FALSE(journal.CanRedo());
    EXPECT_EQ(journal.StepCount(), 2u);
    journal.Undo();
    journal.Undo();
    EXPECT_EQ(st.time_limit, 25);
    EXPECT_EQ(st.eject_outcome, 1);
}

TEST(EditJournal, ResetEmptiesTheHistoryAndTakesTheMissionAsItStands) {
    AppState st = Mission(2, 1);
    EditJournal journal(st);
    std::vector<JournalChange> told;
    journal.AddListener([&](JournalChange c) { told.push_back(c); });
    st.time_limit = 7;
    journal.Record("Mission Time");
    ASSERT_TRUE(ReadMission(st, testing::MissionImage(5, 0))); // Open replaces everything
    // Must come after the new mission is in place: Reset takes what it finds as the new starting
    // point. The old time step belongs to a mission that is gone and could not be undone on this
    // one.
    journal.Reset();
    EXPECT_FALSE(journal.CanUndo());
    EXPECT_FALSE(journal.CanRedo());
    EXPECT_EQ(journal.MemoryUse(), 0u);
    InsertShipRecord(st, 6);
    journal.Record("New ShipGroup 6");
    journal.Undo();
    // Equal to the freshly opened image, which shows that the step was measured from the mission
    // at Reset and not from the two-ship one before it. The listener was added before Reset and
    // still hears the later changes.
    EXPECT_EQ(WriteMission(st), testing::MissionImage(5, 0));
    EXPECT_EQ(told, (std::vector<JournalChange>{JournalChange::Recorded, JournalChange::Reset,
                                                JournalChange::Recorded, JournalChange::Undone}));
}

TEST(EditJournal, ListenersAreToldOnceAndCanLeaveWhileBeingTold) {
    AppState st = Mission(2, 0);
    EditJournal journal(st);
    int first = 0, second = 0;
    // Captured by reference and filled in further down, once the second listener has its number.
    // Nothing is recorded in between, so the first listener never sees the 0. On the Undo it
    // removes a number that is already gone, which must do no harm.
    int second_id = 0;
    journal.AddListener([&](JournalChange) {
        ++first;
        journal.RemoveListener(second_id);
    });
    second_id = journal.AddListener([&](JournalChange) { ++second; });
    st.time_limit = 3;
    journal.Record("Mission Time");
    journal.Undo();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0); // removed before its turn in the first call
    journal.Undo();       // nothing left to undo: nobody is told
    EXPECT_EQ(first, 2);
}

// At 10,000 ObjectGroups a step keeps only what changed, not another copy of the mission.
TEST(EditJournal, AStepKeepsOnlyWhatChanged) {
    AppState st = Mission(16, 10000);
    EditJournal journal(st);
    st.ObjectGroups[5000].y = 1;
    journal.Record("Edit ObjectGroup 5000");
    EXPECT_LT(journal.MemoryUse(), 2000u);
    // Deleting the first group shifts the 9,999 behind it. A step that stored each shifted record
    // would far exceed the limit, so the journal has to see the shift as one removed record.
    DeleteObjectRecord(st, 1);
    journal.Record("Delete ObjectGroup 1");
    EXPECT_LT(journal.MemoryUse(), 4000u);
    // The deletion is undone first, which puts group 5000 back at its own number before the edit
    // to it is undone.
    journal.Undo();
    journal.Undo();
    EXPECT_EQ(WriteMission(st), testing::MissionImage(16, 10000));
}

// 200 Deletes in a mission of 10,000 ObjectGroups keep 200 records and their counts, not 200
// copies of the list.
TEST(EditJournal, ManyDeletesInALongListStayFarBelowOneCopyEach) {
    AppState st = Mission(16, 10000);
    EditJournal journal(st);
    for (int i = 0; i < 200; ++i) {
        DeleteObjectRecord(st, 5000 - i);
        ASSERT_TRUE(journal.Record("Delete ObjectGroup"));
    }
    EXPECT_LT(journal.MemoryUse(), std::size_t{5} << 20);
    EXPECT_LT(journal.MemoryUse(), 200 * 2000u);
    for (int i = 0; i < 200; ++i)
        journal.Undo();
    EXPECT_EQ(WriteMission(st), testing::MissionImage(16, 10000));
}

TEST(EditJournal, OldStepsAreDroppedBeyondTheMemoryLimitAndTheRestStillUndo) {
    AppState st = Mission(2, 50);
    EditJournal journal(st);
    // images[0] is the untouched mission and images[i] the one after i steps, 21 in all at the
    // end.
    std::vector<Bytes> images{WriteMission(st)};
    for (int i = 0; i < 20; ++i) {
        std::swap(st.ObjectGroups[1], st.ObjectGroups[50]); // a step of 50 records each way
        journal.Record("Swap ObjectGroups 1 and 50");
        images.push_back(WriteMission(st));
    }
    // The steps swap the same two records and so cost the same, which makes the average the price
    // of one step.
    const std::size_t per_step = journal.MemoryUse() / 20;
    // Lowering the limit trims at once, without waiting for the next Record. The oldest 15 of 20
    // steps go, so five undos end at images[15] and not at the start.
    journal.SetMemoryLimit(per_step * 5);
    EXPECT_LE(journal.MemoryUse(), per_step * 5);
    EXPECT_EQ(journal.StepCount(), 5u);
    for (int i = 0; i < 5; ++i)
        journal.Undo();
    EXPECT_FALSE(journal.CanUndo());
    EXPECT_EQ(WriteMission(st), images[15]);
}

// Random edits, undos and redos against a plain list of the images the user could go back to,
// in a small mission and in one whose ObjectGroups run to several hundred.
TEST(EditJournal, RandomRunsMatchAPlainHistoryOfImages) {
    for (const int objects : {2, 300}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("objects " + std::to_string(objects) + " seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
            AppState st = Mission(3, objects);
            EditJournal journal(st);
            std::vector<Bytes> history{WriteMission(st)};
            std::size_t at = 0;
            for (int move = 0; move < 200; ++move) {
                const int what = pick(0, 10);
                if (what == 0 && at > 0) {
                    journal.Undo();
                    --at;
                } else if (what == 1 && at + 1 < history.size()) {
                    journal.Redo();
                    ++at;
                } else {
                    if (what < 4 && st.ShipCount < 16)
                        InsertShipRecord(st, pick(1, st.ShipCount + 1));
                    else if (what < 5 && st.ShipCount > 1)
                        DeleteShipRecord(st, pick(1, st.ShipCount));
                    else if (what < 6)
                        InsertObjectRecord(st, pick(1, st.ObjectCount + 1));
                    else if (what < 7 && st.ObjectCount > 0)
                        DeleteObjectRecord(st, pick(1, st.ObjectCount));
                    else if (what < 8 && st.ObjectCount > 1) // a change of several records
                        std::swap(st.ObjectGroups[pick(1, st.ObjectCount)],
                                  st.ObjectGroups[pick(1, st.ObjectCount)]);
                    else
                        st.ShipGroups[pick(1, st.ShipCount)].waypoint_x[0] =
                            static_cast<std::int16_t>(pick(-3, 3));
                    if (journal.Record("edit")) {
                        history.resize(at + 1);
                        history.push_back(WriteMission(st));
                        ++at;
                    }
                }
                ASSERT_EQ(WriteMission(st), history[at]) << "move " << move;
                ASSERT_EQ(journal.CanUndo(), at > 0);
                ASSERT_EQ(journal.CanRedo(), at + 1 < history.size());
            }
        }
    }
}

} // namespace
} // namespace velnok

namespace velnok {
namespace {

TEST(EditJournal, TheStatesOwnHistoryStaysWithIt) {
    AppState st = Mission(2, 0);
    // The state had its journal before the mission was read into it, so Reset makes the loaded
    // mission the starting point of the step below.
    st.Journal().Reset();
    st.time_limit = 5;
    st.Journal().Record("Mission Time");
    AppState copy = st; // a copy watches itself, with an empty history
    EXPECT_FALSE(copy.Journal().CanUndo());
    copy.time_limit = 6;
    copy.Journal().Record("Mission Time");
    st.Journal().Undo();
    EXPECT_EQ(st.time_limit, 25);
    EXPECT_EQ(copy.time_limit, 6);
    copy = st; // assignment keeps the target's own history
    // By now st has nothing left to undo, so a step here can only be the one copy recorded for
    // itself.
    EXPECT_TRUE(copy.Journal().CanUndo());
}

} // namespace
} // namespace velnok

namespace velnok {
namespace {

// Typing in the mission time is committed as its own step before an undo or redo.
TEST(EditJournal, PendingEditsAreCommittedBeforeUndoAndRedo) {
    AppState st = Mission(2, 0);
    EditJournal& journal = st.Journal();
    journal.Reset();
    int typed = 25; // what the box shows
    journal.AddCommitter([&] {
        // The journal calls this from inside Undo and Redo, so Record runs within them. Once the
        // box and the state agree, nothing is pending and no step is added.
        if (st.time_limit != typed) {
            st.time_limit = static_cast<std::int16_t>(typed);
            journal.Record("Mission Time");
        }
    });
    st.ShipGroups[2].craft_count = 3;
    journal.Record("Edit ShipGroup 2");
    typed = 40; // typed, then Undo: the typing becomes a step and is undone at once
    journal.Undo();
    EXPECT_EQ(st.time_limit, 25);
    EXPECT_EQ(st.ShipGroups[2].craft_count, 3);
    EXPECT_EQ(journal.RedoLabel(), "Mission Time");
    // The Undo put the state back to 25 while the box still says 40. Left so, the next Undo would
    // commit 40 again and take that back instead of the ship edit.
    typed = 25;
    journal.Undo();
    // Both steps are undone by now, so the count includes steps waiting for a redo.
    EXPECT_EQ(journal.StepCount(), 2u);
    EXPECT_NE(st.ShipGroups[2].craft_count, 3);
    typed = 30; // typing before a Redo drops the redo steps, as any new step does
    // The 30 is committed first and drops both undone steps, which leaves nothing to redo: the
    // time stays 30 and doesn't become 40.
    journal.Redo();
    EXPECT_EQ(st.time_limit, 30);
    EXPECT_FALSE(journal.CanRedo());
}

} // namespace
} // namespace velnok

namespace velnok {
namespace {

Briefing SmallBriefing() {
    Briefing b;
    b.icons.resize(2);
    b.coordinate_sets.assign(2, std::vector<BriefingPoint>(2));
    b.pages.resize(1);
    b.pages[0].events.push_back({0, briefing_event::kCaption, {0}});
    b.strings.push_back({"Destroy the convoy.", std::string(19, '\0')});
    return b;
}

struct BriefingCase {
    const char* label;
    bool has_briefing; // before the edit
    std::function<void(AppState&)> edit;
};

// The briefing is part of the same history as the mission: adding, changing and removing it,
// alone or with a change of the mission in the same step, goes back and forth exactly.
TEST(EditJournal, TheBriefingIsUndoneAndRedoneInTheSameHistoryAsTheMission) {
    const std::vector<BriefingCase> cases = {
        {"a briefing added", false, [](AppState& st) { st.MissionBriefing = SmallBriefing(); }},
        {"a caption changed", true,
         [](AppState& st) { st.MissionBriefing->strings[0].text = "Protect the convoy."; }},
        {"an icon moved", true,
         [](AppState& st) { st.MissionBriefing->coordinate_sets[1][0].x = 40; }},
        {"the briefing removed", true, [](AppState& st) { st.MissionBriefing.reset(); }},
        {"briefing and mission in one step", true,
         [](AppState& st) {
             st.MissionBriefing->header_copy.time_limit = 9;
             st.time_limit = 9;
         }},
    };
    for (const BriefingCase& c : cases) {
        SCOPED_TRACE(c.label);
        AppState st = Mission(2, 1);
        if (c.has_briefing)
            st.MissionBriefing = SmallBriefing();
        EditJournal journal(st);
        st.ShipGroups[1].craft_count = 4; // a mission step before, in the same history
        ASSERT_TRUE(journal.Record("Edit ShipGroup 1"));
        const Bytes mission_before = WriteMission(st);
        const std::optional<Briefing> briefing_before = st.MissionBriefing;

        c.edit(st);
        const Bytes mission_after = WriteMission(st);
        const std::optional<Briefing> briefing_after = st.MissionBriefing;
        ASSERT_NE(briefing_after, briefing_before);
        ASSERT_TRUE(journal.Record(c.label));
        EXPECT_EQ(journal.StepCount(), 2u);

        journal.Undo();
        EXPECT_EQ(st.MissionBriefing, briefing_before);
        EXPECT_EQ(WriteMission(st), mission_before);
        journal.Undo();
        EXPECT_EQ(st.MissionBriefing, briefing_before) << "the mission step left it alone";
        EXPECT_NE(st.ShipGroups[1].craft_count, 4);
        journal.Redo();
        journal.Redo();
        EXPECT_EQ(st.MissionBriefing, briefing_after);
        EXPECT_EQ(WriteMission(st), mission_after);
        EXPECT_FALSE(journal.Record("nothing changed"));
    }
}

// Reset takes the briefing as it stands: an undo after it never brings back an older one.
TEST(EditJournal, ResetTakesTheBriefingAsItStands) {
    AppState st = Mission(2, 0);
    EditJournal journal(st);
    st.MissionBriefing = SmallBriefing();
    journal.Reset();
    st.MissionBriefing->strings[0].text = "Other text.";
    journal.Record("Edit Briefing");
    journal.Undo();
    EXPECT_EQ(st.MissionBriefing, SmallBriefing());
}

} // namespace
} // namespace velnok
