#pragma once
// The briefing's fixed-size records, each described once by its field layout; their byte
// codecs are derived from these tables, and the JSON names its keys after them.

#include "mission/briefing.h"
#include "mission/record_layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace velnok {

inline constexpr std::size_t kBriefingPointSize = 6;
inline constexpr std::size_t kViewportElementSize = 10;

inline constexpr std::array<FieldLayout, 3> kBriefingPointLayout = {{
    {"x", 0, 2, FieldKind::Word},
    {"y", 2, 2, FieldKind::Word},
    {"z", 4, 2, FieldKind::Word},
}};

inline constexpr std::array<FieldLayout, 11> kBriefingIconLayout = {{
    {"icon_type", 0x00, 2, FieldKind::Word},
    {"side", 0x02, 2, FieldKind::Word},
    {"craft_count", 0x04, 2, FieldKind::Word},
    {"wave_count", 0x06, 2, FieldKind::Word},
    {"designation", 0x08, 16, FieldKind::Text},
    {"cargo", 0x18, 16, FieldKind::Text},
    {"special_cargo", 0x28, 16, FieldKind::Text},
    {"special_craft", 0x38, 2, FieldKind::Word},
    {"yaw", 0x3A, 2, FieldKind::Word},
    {"pitch", 0x3C, 2, FieldKind::Word},
    {"roll", 0x3E, 2, FieldKind::Word},
}};

inline constexpr std::array<FieldLayout, 5> kViewportElementLayout = {{
    {"top", 0, 2, FieldKind::Word},
    {"left", 2, 2, FieldKind::Word},
    {"bottom", 4, 2, FieldKind::Word},
    {"right", 6, 2, FieldKind::Word},
    {"visible", 8, 2, FieldKind::Word},
}};

// The five elements of a viewport setting, in file order, as the JSON names them.
inline constexpr std::array<std::string_view, 5> kViewportPartNames = {
    "title", "caption", "unused_2", "unused_3", "map"};

// The completion text is three 64-byte lines in a row: one Text field of 192 bytes.
inline constexpr std::size_t kCompletionLineWidth = 64;
inline constexpr std::array<FieldLayout, 5> kBriefingHeaderCopyLayout = {{
    {"time_limit", 0, 2, FieldKind::Word},
    {"end_event", 2, 2, FieldKind::Word},
    {"word_06", 4, 2, FieldKind::Word},
    {"deathstar_surface", 6, 2, FieldKind::Word},
    {"completion_text", 8, 192, FieldKind::Text},
}};

// Each takes or fills exactly the record's size in bytes.
void DecodeRecord(std::span<const std::uint8_t> bytes, BriefingPoint& out);
void DecodeRecord(std::span<const std::uint8_t> bytes, BriefingIcon& out);
void DecodeRecord(std::span<const std::uint8_t> bytes, ViewportElement& out);
void DecodeRecord(std::span<const std::uint8_t> bytes, BriefingHeaderCopy& out);
void EncodeRecord(const BriefingPoint& in, std::span<std::uint8_t> bytes);
void EncodeRecord(const BriefingIcon& in, std::span<std::uint8_t> bytes);
void EncodeRecord(const ViewportElement& in, std::span<std::uint8_t> bytes);
void EncodeRecord(const BriefingHeaderCopy& in, std::span<std::uint8_t> bytes);

} // namespace velnok
