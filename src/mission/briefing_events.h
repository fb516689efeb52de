#pragma once
// What each event type of a briefing page does: its name in words and the parameters it takes.
// The reader, the writer, the check, the JSON and the event list all ask this one table.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velnok {

// What a parameter of an event stands for.
enum class EventParam : std::uint8_t {
    String, // a string number, from 0
    Tag,    // a tag number, from 0
    Icon,   // an icon number, from 0
    X,      // map units
    Y,
    ZoomX, // zoom factors, 256ths of a pixel per map unit
    ZoomY,
};

struct BriefingEventInfo {
    std::int16_t type;
    std::string_view name; // "Caption", "Move map"
    int param_count;
    std::array<EventParam, 3> params; // the first param_count are used
    bool ends_list;                   // nothing after it is an event
};

// Every type the file's documentation names, in type order.
std::span<const BriefingEventInfo> BriefingEventTable();

// The entry of `type`, or nothing for a type of unknown meaning.
const BriefingEventInfo* FindBriefingEvent(std::int16_t type);

// How many parameters an event of `type` takes; nothing when that is not known.
std::optional<int> EventParamCount(std::int16_t type);

// The type's name, or "" for an unknown type.
std::string_view EventTypeName(std::int16_t type);

// The name for a sentence: the type's name, or "type 7" for an unknown one.
std::string EventTypeLabel(std::int16_t type);

} // namespace velnok
