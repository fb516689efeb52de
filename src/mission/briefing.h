#pragma once
// The briefing file (NAME.BRF) that comes with a mission: the animated map with captions and the
// text pages the player sees before a flight. Plain data, in file order; sections of unknown
// meaning are kept as read so that a file read and written unchanged keeps its bytes.

#include "mission/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velnok {

inline constexpr std::int16_t kBriefingFormatId = 2;
inline constexpr int kBriefingTicksPerSecond = 8;
inline constexpr int kBriefingWidth = 212;                // briefing pixels
inline constexpr int kBriefingHeight = 138;               // briefing pixels
inline constexpr std::size_t kBriefingStringLimit = 1022; // bytes, so the game can add two NULs

struct BriefingPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t z = 0;
    bool operator==(const BriefingPoint&) const = default;
};

// One craft or object of the briefing's own list (64 bytes in the file).
struct BriefingIcon {
    static constexpr std::size_t kSize = 64;
    std::int16_t icon_type = 0; // craft types, then object types from 0x12; 0x19 a B-wing
    std::int16_t side = 0;
    std::int16_t craft_count = 0;
    std::int16_t wave_count = 0;
    Name16 designation{};
    Name16 cargo{};
    Name16 special_cargo{};
    std::int16_t special_craft = 0;
    std::int16_t yaw = 0;
    std::int16_t pitch = 0;
    std::int16_t roll = 0;
    bool operator==(const BriefingIcon&) const = default;
};
inline constexpr std::int16_t kBriefingBwingIcon = 0x19;

// A rectangle in briefing pixels and whether it is shown.
struct ViewportElement {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
    std::int16_t visible = 0;
    bool operator==(const ViewportElement&) const = default;
};

// The five elements of one viewport setting, in file order.
enum class ViewportPart : int { Title = 0, Caption = 1, Unused2 = 2, Unused3 = 3, Map = 4 };
struct ViewportSetting {
    static constexpr std::size_t kSize = 50;
    std::array<ViewportElement, 5> elements{};
    const ViewportElement& operator[](ViewportPart p) const { return elements[int(p)]; }
    ViewportElement& operator[](ViewportPart p) { return elements[int(p)]; }
    bool operator==(const ViewportSetting&) const = default;
};

// Event types the file's documentation names; any other number is unknown.
namespace briefing_event {
inline constexpr std::int16_t kNone = 0; // ends the list
inline constexpr std::int16_t kWaitForClick = 1;
inline constexpr std::int16_t kClearTexts = 10;
inline constexpr std::int16_t kTitle = 11;
inline constexpr std::int16_t kCaption = 12;
inline constexpr std::int16_t kCaption2 = 14;
inline constexpr std::int16_t kMoveMap = 15;
inline constexpr std::int16_t kZoomMap = 16;
inline constexpr std::int16_t kClearIconTags = 21;
inline constexpr std::int16_t kIconTag1 = 22; // 22..25: icon tag 1..4
inline constexpr std::int16_t kIconTag4 = 25;
inline constexpr std::int16_t kClearTextTags = 26;
inline constexpr std::int16_t kTextTag1 = 27; // 27..30: text tag 1..4
inline constexpr std::int16_t kTextTag4 = 30;
inline constexpr std::int16_t kPageEnd = 41;
} // namespace briefing_event

struct BriefingEvent {
    std::int16_t time = 0; // ticks
    std::int16_t type = 0;
    std::vector<std::int16_t> params; // as many as the type takes
    bool operator==(const BriefingEvent&) const = default;
};

struct BriefingPage {
    std::int16_t duration = 0; // ticks
    std::int16_t coordinate_set = 0;
    std::int16_t page_type = 0; // the viewport setting it uses
    // The events read in order, up to and including an end event (type 0 or 41) when there is
    // one. Words that follow an end event or an event of unknown type, up to events_length, are
    // kept in `rest` as read; events_length is the words of `events` plus `rest`.
    std::vector<BriefingEvent> events;
    std::vector<std::int16_t> rest;
    bool operator==(const BriefingPage&) const = default;
};

// The mission header's words after format_id, as the briefing keeps its own copy (200 bytes).
struct BriefingHeaderCopy {
    static constexpr std::size_t kSize = 200;
    std::int16_t time_limit = 0;
    std::int16_t end_event = 0;
    std::int16_t word_06 = 0;
    std::int16_t deathstar_surface = 0; // 1: the game draws a surface behind the map
    std::array<Line64, 3> completion_text{};
    bool operator==(const BriefingHeaderCopy&) const = default;
};

// A caption or text page: bytes in code page 437 and one highlight byte per byte of text.
struct BriefingString {
    std::string text;
    std::string highlight; // same length as text; 1 = highlighted, 0 = not, others kept
    bool operator==(const BriefingString&) const = default;
};

inline constexpr std::size_t kBriefingIconExtraSize = 90;
using BriefingIconExtra = std::array<std::uint8_t, kBriefingIconExtraSize>;

struct Briefing {
    std::int16_t format_id = kBriefingFormatId;
    // coordinate_sets[set][icon]; every set holds one point per icon.
    std::vector<std::vector<BriefingPoint>> coordinate_sets;
    std::vector<BriefingIcon> icons;
    std::vector<ViewportSetting> viewports;
    std::vector<BriefingPage> pages;
    BriefingHeaderCopy header_copy;
    std::vector<BriefingIconExtra> icon_extra; // one per icon, unknown, kept as read
    std::vector<std::string> tags;             // code page 437 bytes
    std::vector<BriefingString> strings;
    std::vector<std::uint8_t> trailing; // bytes after the strings, kept as read
    bool operator==(const Briefing&) const = default;
};

} // namespace velnok
