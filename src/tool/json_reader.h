#pragma once
// A strict JSON reader for the tool's input. Stricter than JSON demands where a script or a merge
// would otherwise lose data unseen: a key twice in one object is refused, not "last one wins".
// Every value keeps where it starts, so a message can point at it. Standard library only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velnok {

struct JsonMember;

struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    std::string text; // a string's characters in UTF-8; a number as written
    std::vector<JsonValue> items;
    std::vector<JsonMember> members; // in the order read, keys unique
    int line = 1, column = 1;        // where the value starts

    // The member named `key`, or null.
    const JsonValue* Find(std::string_view key) const;
    bool is(Type t) const { return type == t; }
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// The value of the whole text, or an error such as
// "not valid JSON at line 3, column 7: the key \"side\" appears twice in one object".
struct JsonParse {
    JsonValue value;
    std::string error;
};
JsonParse ParseJson(std::string_view text);

// A number as a 16-bit word: empty when it is one, else what is wrong with it ("must be a
// number", "must be a whole number", "1e57 is outside -32768 .. 32767"). The range is checked
// before any conversion, so no value is ever cast out of range.
std::string JsonWordProblem(const JsonValue& v, std::int16_t& out);

} // namespace velnok
