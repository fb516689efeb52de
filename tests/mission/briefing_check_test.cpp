// The briefing's check rules, each made to fire by one briefing, and the sentences they say.

#include "mission/briefing_check.h"
#include "mission/new_briefing.h"
#include "mission/xwi_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velnok {
namespace {

// A mission of two ShipGroups and one ObjectGroup, and its new briefing with a caption, a
// title and a text tag that name texts that exist and are not empty.
AppState Mission() {
    // The groups and counts are filled in before NewBriefing runs, because the briefing takes its
    // icons and its copy of the header from them: two ShipGroups and one ObjectGroup give icons 0
    // to 2, and the copied time limit is 20. Changing the time limit after that call would leave
    // the copy behind and raise a finding.
    AppState st;
    st.format_id = 2;
    st.MissionPresent = true;
    st.time_limit = 20;
    st.ShipCount = 2;
    // Groups count from 1, so the two made here are ShipGroups[1] and ShipGroups[2].
    st.ShipGroups.Recreate(2);
    InitShipGroup(st, 1);
    InitShipGroup(st, 2);
    st.ObjectCount = 1;
    st.ObjectGroups.Recreate(1);
    InitObjectGroup(st, 1);
    Briefing b = NewBriefing(st);
    // The second member holds one highlight byte for each byte of text, so "Title" comes with five
    // and "A caption" with nine. The strings not set here stay empty, which the empty caption case
    // uses when it points at string 5.
    b.strings[0] = {"Title", "00000"};
    b.strings[1] = {"A caption", std::string(9, '\0')};
    b.tags[2] = "Tag";
    // The new page already holds two events, so these land at indexes 2 to 6, and the findings,
    // which count from 1, call them events 3 to 7: a title with string 0, a caption with string 1,
    // a text tag with tag 2, an icon tag on icon 2, and the end of page at tick 360, the last tick
    // of the page. The cases below rely on these positions.
    b.pages[0].events.insert(
        b.pages[0].events.end(),
        {{8, 11, {0}}, {16, 12, {1}}, {24, 27, {2, 10, 10}}, {32, 22, {2}}, {360, 41, {}}});
    st.MissionBriefing = b;
    return st;
}

// Page and event count from 1. A 0 means that the finding belongs to no single page or event, as
// with a string that is too long or a header that differs.
struct Expected {
    Severity severity;
    int page;
    int event;
    const char* field;
    const char* text;
};

// Each case starts from a mission without findings, breaks one rule and expects exactly one
// finding with all its parts. A rule that fires twice, or a change that sets off a second rule,
// fails the case just as silence does.
TEST(BriefingCheck, EachRuleFiresForTheBriefingMadeToBreakIt) {
    using S = Severity;
    // The change gets both the mission and its briefing, because a mismatch can be made from
    // either side: setting st.time_limit to 25 leaves 20 in the copy, while setting word_06 in the
    // copy leaves 0 in the mission.
    struct Case {
        const char* name;
        std::function<void(AppState&, Briefing&)> change;
        Expected finding;
    };
    // Several indexes sit just past the end of their list, where an off-by-one would show: string
    // 32 of 32, icon 3 of 3, coordinate set 2 of 2. In the sentences these indexes count from 0,
    // but pages and events from 1.
    const std::vector<Case> cases = {
        {"string that does not exist",
         [](AppState&, Briefing& b) { b.pages[0].events[3].params = {32}; },
         {S::Error, 1, 4, "params",
          "Page 1, event 4 (Caption): string 32 does not exist; the briefing has 32 strings."}},
        {"negative string",
         [](AppState&, Briefing& b) { b.pages[0].events[2].params = {-1}; },
         {S::Error, 1, 3, "params",
          "Page 1, event 3 (Title): string -1 does not exist; the briefing has 32 strings."}},
        {"tag that does not exist",
         [](AppState&, Briefing& b) { b.tags.resize(2); },
         {S::Error, 1, 5, "params",
          "Page 1, event 5 (Text tag 1): tag 2 does not exist; the briefing has 2 tags."}},
        {"icon that does not exist",
         [](AppState&, Briefing& b) {
             // Icon 3 is one past the last of three. The tick stays 32, so no finding about time
             // order joins the one expected.
             b.pages[0].events[5] = {32, 25, {3}};
         },
         {S::Error, 1, 6, "params",
          "Page 1, event 6 (Icon tag 4): icon 3 does not exist; the briefing has 3 icons."}},
        {"coordinate set",
         [](AppState&, Briefing& b) { b.pages[0].coordinate_set = 2; },
         {S::Error, 1, 0, "coordinate_set",
          "Page 1: coordinate set 2 does not exist; the briefing has 2 coordinate sets."}},
        {"viewport setting",
         [](AppState&, Briefing& b) { b.viewports.resize(1), b.pages[0].page_type = 1; },
         {S::Error, 1, 0, "page_type",
          "Page 1: viewport setting 1 does not exist; the briefing has 1 viewport setting."}},
        {"long string",
         [](AppState&, Briefing& b) {
             // One byte over the limit of 1,022, with a highlight of the same length so that the
             // two still match. No event shows string 7, and the finding stands for the whole
             // briefing, with page and event 0.
             b.strings[7] = {std::string(1023, 'a'), std::string(1023, '\0')};
         },
         {S::Error, 0, 0, "strings",
          "String 7 is 1,023 bytes long; the game shows at most 1,022."}},
        {"time order",
         [](AppState&, Briefing& b) { b.pages[0].events[3].time = 7; },
         {S::Warning, 1, 4, "time",
          "Page 1, event 4 (Caption): it comes at tick 7, before event 3 at tick 8; events must "
          "come in time order."}},
        {"after the duration",
         [](AppState&, Briefing& b) { b.pages[0].events[6].time = 361; },
         {S::Warning, 1, 7, "time",
          "Page 1, event 7 (End of page): it comes at tick 361, after the page ends at tick 360, "
          "so the game never runs it."}},
        {"empty caption",
         [](AppState&, Briefing& b) { b.pages[0].events[3].params = {5}; },
         {S::Warning, 1, 4, "params", "Page 1, event 4 (Caption): string 5 is empty."}},
        {"empty title",
         [](AppState&, Briefing& b) { b.strings[0] = {}; },
         {S::Warning, 1, 3, "params", "Page 1, event 3 (Title): string 0 is empty."}},
        {"empty second caption",
         [](AppState&, Briefing& b) {
             // Type 14 takes a string as type 12 does, so the parameter {1} remains valid and the
             // emptied string is the one thing to report.
             b.pages[0].events[3].type = 14;
             b.strings[1] = {};
         },
         {S::Warning, 1, 4, "params",
          "Page 1, event 4 (Caption (second form)): string 1 is empty."}},
        {"empty tag",
         [](AppState&, Briefing& b) { b.tags[2].clear(); },
         {S::Warning, 1, 5, "params", "Page 1, event 5 (Text tag 1): tag 2 is empty."}},
        {"header time limit",
         [](AppState& st, Briefing&) { st.time_limit = 25; },
         {S::Warning, 0, 0, "time_limit",
          "The briefing's copy of the mission header differs in time_limit: 20 in the briefing, "
          "25 in the mission."}},
        {"header end event",
         [](AppState& st, Briefing&) { st.deathstar_objective = 1; },
         {S::Warning, 0, 0, "end_event",
          "The briefing's copy of the mission header differs in end_event: 0 in the briefing, 4 "
          "in the mission."}},
        {"header word",
         [](AppState&, Briefing& b) { b.header_copy.word_06 = 3; },
         {S::Warning, 0, 0, "word_06",
          "The briefing's copy of the mission header differs in word_06: 3 in the briefing, 0 in "
          "the mission."}},
        {"header surface",
         [](AppState& st, Briefing&) { st.deathstar_surface = 1; },
         {S::Warning, 0, 0, "deathstar_surface",
          "The briefing's copy of the mission header differs in deathstar_surface: 0 in the "
          "briefing, 1 in the mission."}},
        {"header line",
         [](AppState& st, Briefing&) { st.completion_text[2][63] = 'x'; },
         {S::Warning, 0, 0, "completion_text",
          "The briefing's copy of the mission header differs in completion_text[2]."}},
        {"icon count",
         [](AppState& st, Briefing&) { st.ObjectCount = 0; },
         {S::Note, 0, 0, "icon_count", "The briefing has 3 icons, but the mission has 2 groups."}},
        {"unknown type after the end",
         [](AppState&, Briefing& b) {
             // This event goes behind the end event, to index 7, so it is event 8. Tick 400 lies
             // past the duration of 360, and that is the single finding: the unknown type adds
             // none of its own and shows up just as the name "type 99".
             b.pages[0].events.push_back({400, 99, {}});
         },
         {S::Warning, 1, 8, "time",
          "Page 1, event 8 (type 99): it comes at tick 400, after the page ends at tick 360, so "
          "the game never runs it."}},
    };
    // A finding in the starting mission would be counted again in the cases below, so the test
    // stops here if there is one.
    ASSERT_EQ(CheckMissionBriefing(Mission()), std::vector<Finding>{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState st = Mission();
        // The second argument refers to the briefing inside st, so a change to either argument
        // reaches the check that follows.
        c.change(st, *st.MissionBriefing);
        const std::vector<Finding> found = CheckMissionBriefing(st);
        // The message is built only when the size is not 1. A list that is not empty then has at
        // least two entries, so found[1] exists, and it names the surplus finding.
        ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found[1].text);
        const Finding& f = found[0];
        EXPECT_EQ(f.severity, c.finding.severity);
        // The flag marks the finding as the briefing's. It points at no group of the mission, so
        // kind and group keep their neutral values.
        EXPECT_TRUE(f.briefing);
        EXPECT_EQ(f.kind, GroupKind::None);
        EXPECT_EQ(f.group, 0);
        EXPECT_EQ(f.page, c.finding.page);
        EXPECT_EQ(f.event, c.finding.event);
        EXPECT_EQ(f.field, c.finding.field);
        EXPECT_EQ(f.text, c.finding.text);
    }
}

// With no briefing there is nothing to hold against the rules, so one note is the whole result,
// and not a warning or an error.
TEST(BriefingCheck, AMissionWithoutABriefingHasANote) {
    AppState st = Mission();
    st.MissionBriefing.reset();
    const std::vector<Finding> found = CheckMissionBriefing(st);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].severity, Severity::Note);
    EXPECT_TRUE(found[0].briefing);
    EXPECT_EQ(found[0].text, "The mission has no briefing.");
}

TEST(BriefingCheck, ABriefingAloneIsNotHeldAgainstAMission) {
    AppState st = Mission();
    Briefing b = *st.MissionBriefing;
    // The copy departs from the mission twice, with time limit 99 against 20 and two icons against
    // three groups. Both are matters of comparison, so they must stay silent when the mission
    // passed in is null.
    b.header_copy.time_limit = 99;
    b.icons.pop_back();
    b.icon_extra.pop_back();
    // Only the icon tag of event 6 that names the icon taken away.
    const std::vector<Finding> alone = CheckBriefing(b, nullptr);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].event, 6);
    // With the mission given, the error of event 6 still comes first, followed by the warning on
    // the time limit and the note on the icons.
    const std::vector<Finding> with = CheckBriefing(b, &st);
    ASSERT_EQ(with.size(), 3u);
    EXPECT_EQ(with[1].field, "time_limit");
    EXPECT_EQ(with[2].field, "icon_count");
}

TEST(BriefingCheck, FindingsComeBySeverityThenPageThenEvent) {
    AppState st = Mission();
    Briefing& b = *st.MissionBriefing;
    // Page 2 is copied before page 1 is changed, so it does not inherit the two faults put into
    // page 1 below. The reference b is to the briefing and not to a page, so it survives the
    // growth of the list.
    b.pages.push_back(b.pages[0]);
    b.pages[1].events[3].params = {40};       // error on page 2, event 4
    b.pages[0].events[4].params = {-3, 0, 0}; // error on page 1, event 5
    b.pages[0].events[3].time = 1;            // warning on page 1, event 4
    b.pages[1].coordinate_set = 9;            // error on page 2
    b.strings[3].text.assign(2000, 'a');      // error for the briefing
    b.strings[3].highlight.assign(2000, '\0');
    st.time_limit = 1; // warning for the briefing
    st.ShipCount = 1;  // note for the briefing
    // Each finding is cut down to its three sort keys. As 0 sorts first, findings on the whole
    // briefing lead their severity, and one on a whole page comes before those on its events: 2, 0
    // before 2, 4.
    std::vector<std::tuple<Severity, int, int>> order;
    for (const Finding& f : CheckMissionBriefing(st))
        order.emplace_back(f.severity, f.page, f.event);
    using S = Severity;
    EXPECT_EQ(order, (std::vector<std::tuple<S, int, int>>{{S::Error, 0, 0},
                                                           {S::Error, 1, 5},
                                                           {S::Error, 2, 0},
                                                           {S::Error, 2, 4},
                                                           {S::Warning, 0, 0},
                                                           {S::Warning, 1, 4},
                                                           {S::Note, 0, 0}}));
}

// The pair as the check window shows it and Save counts it: by severity, and within one the
// mission's findings before the briefing's, each in its own order.
TEST(BriefingCheck, TheMissionAndItsBriefingAreCheckedTogether) {
    AppState st = Mission();
    // The mission has two ShipGroups, so 9 names none of them.
    st.ShipGroups[2].mothership = 9;   // a mission error
    st.ShipGroups[1].player_craft = 1; // a mission warning: two players
    st.ShipGroups[2].player_craft = 1;
    st.ShipGroups[2].wave_count = 1;                      // a mission note
    st.MissionBriefing->pages[0].events[3].params = {40}; // a briefing error
    st.MissionBriefing->pages[0].events[4].time = 1;      // a briefing warning
    st.ObjectCount = 0;                                   // a briefing note: an icon too many
    const std::vector<Finding> mission = CheckMission(st);
    const std::vector<Finding> briefing = CheckMissionBriefing(st);
    const std::vector<Finding> both = CheckMissionAndBriefing(st);
    // Merging must neither lose a finding nor repeat one.
    ASSERT_EQ(both.size(), mission.size() + briefing.size());
    // A pair is added only when it differs from the last, so a run of equal pairs shrinks to one
    // entry. Six entries therefore mean six unbroken runs; a briefing warning in the middle of the
    // mission's warnings would make more.
    std::vector<std::pair<Severity, bool>> order;
    for (const Finding& f : both)
        if (order.empty() || order.back() != std::pair(f.severity, f.briefing))
            order.emplace_back(f.severity, f.briefing);
    using S = Severity;
    EXPECT_EQ(order, (std::vector<std::pair<S, bool>>{{S::Error, false},
                                                      {S::Error, true},
                                                      {S::Warning, false},
                                                      {S::Warning, true},
                                                      {S::Note, false},
                                                      {S::Note, true}}));
    // Each file's findings keep the order their own check gives them.
    std::vector<Finding> of_mission, of_briefing;
    // Splitting by the flag undoes the merge, so comparing with the two separate lists tests the
    // order within each and not just the contents.
    for (const Finding& f : both)
        (f.briefing ? of_briefing : of_mission).push_back(f);
    EXPECT_EQ(of_mission, mission);
    EXPECT_EQ(of_briefing, briefing);
}

} // namespace
} // namespace velnok
