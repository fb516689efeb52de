#pragma once
// A JSON reader that takes only what a file written by hand should hold: one meaning for every
// text. It refuses a key given twice in one object, control characters written raw inside a
// text, malformed UTF-8 and nesting deeper than a file needs, and keeps numbers as written so
// that a caller can check their range before it converts them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velnok {

struct JsonMember;

struct JsonValue {
    enum class Type : std::uint8_t { Null, False, True, Number, String, Array, Object };
    Type type = Type::Null;
    std::string text; // a number as written, or a text's UTF-8
    std::vector<JsonValue> items;
    std::vector<JsonMember> members; // in the order written
    // The member named `key`, or nullptr.
    const JsonValue* Find(std::string_view key) const;
    bool is(Type t) const { return type == t; }
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

struct JsonParse {
    std::optional<JsonValue> value;
    // "not valid JSON at character 17: ..." when the text is refused.
    std::string error;
};
JsonParse ParseStrictJson(std::string_view text);

// A number as a 16-bit word: empty when it is one, else what is wrong with it, such as
// "must be a whole number" or "1e57 is outside -32768 .. 32767".
std::string JsonWordProblem(const JsonValue& v, std::int16_t& out);

// `text` as a JSON string, quotes included: '"' and '\' escaped, control characters and DEL
// as \u00XX, everything else as it is.
void AppendJsonString(std::string& out, std::string_view utf8);

} // namespace velnok
