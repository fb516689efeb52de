// The event table against the file's documentation, type by type.

#include "mission/briefing_events.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velnok {
namespace {

// The equal sizes rule out a type in the table that is not listed here, and the loop then finds
// each listed type.
TEST(BriefingEvents, ParameterCountsAndNamesFollowTheDocumentedTable) {
    using P = EventParam;
    struct Case {
        std::int16_t type;
        const char* name;
        std::vector<P> params;
    };
    const std::vector<Case> cases = {
        {0, "None", {}},
        {1, "Wait for click", {}},
        {10, "Clear texts", {}},
        {11, "Title", {P::String}},
        {12, "Caption", {P::String}},
        {14, "Caption (second form)", {P::String}},
        {15, "Move map", {P::X, P::Y}},
        {16, "Zoom map", {P::ZoomX, P::ZoomY}},
        {21, "Clear icon tags", {}},
        {22, "Icon tag 1", {P::Icon}},
        {23, "Icon tag 2", {P::Icon}},
        {24, "Icon tag 3", {P::Icon}},
        {25, "Icon tag 4", {P::Icon}},
        {26, "Clear text tags", {}},
        {27, "Text tag 1", {P::Tag, P::X, P::Y}},
        {28, "Text tag 2", {P::Tag, P::X, P::Y}},
        {29, "Text tag 3", {P::Tag, P::X, P::Y}},
        {30, "Text tag 4", {P::Tag, P::X, P::Y}},
        {41, "End of page", {}},
    };
    ASSERT_EQ(BriefingEventTable().size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(EventParamCount(c.type), std::optional<int>(int(c.params.size())));
        EXPECT_EQ(EventTypeName(c.type), c.name);
        EXPECT_EQ(EventTypeLabel(c.type), c.name);
        const BriefingEventInfo* info = FindBriefingEvent(c.type);
        ASSERT_NE(info, nullptr);
        // Only the first param_count entries of params carry meaning, so just that part is
        // compared.
        EXPECT_EQ(std::vector<P>(info->params.begin(), info->params.begin() + info->param_count),
                  c.params);
        // Types 0 and 41 end the event list; other known types let reading go on.
        EXPECT_EQ(info->ends_list, c.type == 0 || c.type == 41);
    }
}

TEST(BriefingEvents, EveryOtherTypeIsUnknown) {
    // The range is wider than 16 bits, so the cast wraps and the loop passes every value of the
    // type: 40000 becomes -25536, for instance.
    for (int type = -40000; type <= 40000; ++type) {
        const auto t = static_cast<std::int16_t>(type);
        if (FindBriefingEvent(t))
            continue;
        // An unknown type has no count at all, which differs from a known type that takes 0
        // parameters.
        ASSERT_EQ(EventParamCount(t), std::nullopt) << type;
        ASSERT_EQ(EventTypeName(t), "") << type;
    }
    // The label falls back to the number where the name is empty, so messages can still name the
    // event.
    EXPECT_EQ(EventTypeLabel(13), "type 13");
    EXPECT_EQ(EventTypeLabel(-1), "type -1");
    EXPECT_EQ(FindBriefingEvent(2), nullptr);
    EXPECT_EQ(FindBriefingEvent(42), nullptr);
}

} // namespace
} // namespace velnok
