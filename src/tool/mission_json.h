#pragma once
// A mission file as JSON text and back, for scripts and version control. The JSON holds every
// byte of the file: the header, each record field under its format name (coded fields with
// their table text beside them), unknown words, and any bytes after the last record.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velnok {

struct AppState;

// The JSON text of a mission file's bytes, or an error when they are not a mission that the
// program opens.
struct JsonResult {
    QByteArray json;
    std::string error;
};
JsonResult MissionToJson(const std::vector<std::uint8_t>& file);

// The file bytes that a JSON text describes. On error `bytes` is empty and `error` names the
// group and key, such as "ShipGroup 3: craft_count: 40000 is outside -32768 .. 32767".
struct BytesResult {
    std::vector<std::uint8_t> bytes;
    std::string error;
};
BytesResult JsonToMission(const QByteArray& json);

// The fields in which two missions differ, one line each, such as
// "ShipGroup 3 craft_count: 2 -> 4"; in file order.
struct DiffResult {
    std::vector<std::string> lines;
    std::string error;
};
DiffResult MissionDifferences(const std::vector<std::uint8_t>& a,
                              const std::vector<std::uint8_t>& b);

// The refusal for bytes that are not a mission, as the program words it.
inline constexpr char kNotAMission[] = "File is not an X-Wing *.XWI file!";

} // namespace velnok
