#pragma once
// A mission file as JSON text and back, for scripts and version control, and as lines of text
// for reading and comparing. The JSON holds every byte of the file: the header, each record
// field under its format name (coded fields with their table text beside them), unknown words,
// and any bytes after the last record. Standard library only; texts are UTF-8.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velnok {

// The JSON text of a mission file's bytes, or an error when they are not a mission that the
// program opens.
struct JsonResult {
    std::string json;
    std::string error;
};
JsonResult MissionToJson(std::span<const std::uint8_t> file);

// The file bytes that a JSON text describes. On error `bytes` is empty and `error` names the
// group and key, such as "ShipGroup 3: craft_count: 40000 is outside -32768 .. 32767".
struct BytesResult {
    std::vector<std::uint8_t> bytes;
    std::string error;
};
BytesResult JsonToMission(std::string_view json);

// The fields in which two missions differ, one line each, such as
// "ShipGroup 3 craft_count: 2 -> 4"; in file order.
struct DiffResult {
    std::vector<std::string> lines;
    std::string error;
};
DiffResult MissionDifferences(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

// One line per field, each naming its group ("ShipGroup 3 craft_count 4"), so that a line
// diff says which group changed. For bytes that are not a mission: one line saying so, then
// the bytes in hexadecimal. Never fails.
std::vector<std::string> MissionText(std::span<const std::uint8_t> file);

// The refusal for bytes that are not a mission, as the program words it.
inline constexpr char kNotAMission[] = "File is not an X-Wing *.XWI file!";

} // namespace velnok
