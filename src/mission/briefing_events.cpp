/*
 * Answers what a briefing event type is called, which parameters it takes and whether it ends a
 * page's list. A table fixed at compile time holds the facts, and a second array built from it
 * turns a type number into a table position, so a lookup needs no search. The other queries go
 * through FindBriefingEvent, so an unknown type gives nothing, an empty name or a label made from
 * its number.
 */
#include "mission/briefing_events.h"

#include "mission/briefing.h"

#include <algorithm>

namespace velnok {

namespace {

namespace ev = briefing_event;
using P = EventParam;

constexpr BriefingEventInfo None(std::int16_t type, std::string_view name, bool ends = false) {
    return {type, name, 0, {}, ends};
}
constexpr BriefingEventInfo One(std::int16_t type, std::string_view name, P a) {
    return {type, name, 1, {a, {}, {}}, false};
}
constexpr BriefingEventInfo Two(std::int16_t type, std::string_view name, P a, P b) {
    return {type, name, 2, {a, b, {}}, false};
}
constexpr BriefingEventInfo Three(std::int16_t type, std::string_view name, P a, P b, P c) {
    return {type, name, 3, {a, b, c}, false};
}

// The entries must stay in rising type order, which the assertion below enforces. A size larger
// than the list would leave zeroed entries of type 0 at the end and fail it too.
constexpr std::array<BriefingEventInfo, 19> kEvents = {{
    None(ev::kNone, "None", true),
    None(ev::kWaitForClick, "Wait for click"),
    None(ev::kClearTexts, "Clear texts"),
    One(ev::kTitle, "Title", P::String),
    One(ev::kCaption, "Caption", P::String),
    One(ev::kCaption2, "Caption (second form)", P::String),
    Two(ev::kMoveMap, "Move map", P::X, P::Y),
    Two(ev::kZoomMap, "Zoom map", P::ZoomX, P::ZoomY),
    None(ev::kClearIconTags, "Clear icon tags"),
    One(22, "Icon tag 1", P::Icon),
    One(23, "Icon tag 2", P::Icon),
    One(24, "Icon tag 3", P::Icon),
    One(ev::kIconTag4, "Icon tag 4", P::Icon),
    None(ev::kClearTextTags, "Clear text tags"),
    Three(ev::kTextTag1, "Text tag 1", P::Tag, P::X, P::Y),
    Three(28, "Text tag 2", P::Tag, P::X, P::Y),
    Three(29, "Text tag 3", P::Tag, P::X, P::Y),
    Three(ev::kTextTag4, "Text tag 4", P::Tag, P::X, P::Y),
    None(ev::kPageEnd, "End of page", true),
}};

static_assert(std::is_sorted(kEvents.begin(), kEvents.end(),
                             [](const auto& a, const auto& b) { return a.type < b.type; }));

// Where each type from 0 to 41 stands in the table, or -1; every other type is unknown.
constexpr auto kIndexOfType = [] {
    std::array<std::int8_t, ev::kPageEnd + 1> index{};
    index.fill(-1);
    // A type above kPageEnd would index past the array, which is a compile error in a constant
    // expression.
    for (std::size_t i = 0; i < kEvents.size(); ++i)
        index[std::size_t(kEvents[i].type)] = std::int8_t(i);
    return index;
}();

} // namespace

std::span<const BriefingEventInfo> BriefingEventTable() {
    return kEvents;
}

const BriefingEventInfo* FindBriefingEvent(std::int16_t type) {
    // The sign is tested before the cast, which would turn a negative type into a huge index. Type
    // 22 finds position 9, "Icon tag 1"; type 42 is past the array.
    if (type < 0 || std::size_t(type) >= kIndexOfType.size() || kIndexOfType[std::size_t(type)] < 0)
        return nullptr;
    return &kEvents[std::size_t(kIndexOfType[std::size_t(type)])];
}

std::optional<int> EventParamCount(std::int16_t type) {
    // A count of 0 is an answer of its own: the type is known and takes no parameters.
    if (const BriefingEventInfo* e = FindBriefingEvent(type))
        return e->param_count;
    return std::nullopt;
}

std::string_view EventTypeName(std::int16_t type) {
    const BriefingEventInfo* e = FindBriefingEvent(type);
    return e ? e->name : std::string_view();
}

std::string EventTypeLabel(std::int16_t type) {
    const std::string_view name = EventTypeName(type);
    return name.empty() ? "type " + std::to_string(type) : std::string(name);
}

} // namespace velnok
