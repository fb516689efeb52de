/*
 * Reads a JSON text by recursive descent into a tree of JsonValue, and holds the helpers that turn
 * a number into a 16-bit word and write a string back out. ParseStrictJson makes one Parser for
 * each text; Run reads a single value through Value, which picks a reader by the first character,
 * and objects and arrays call Value again for what they hold. The readers share the position at_
 * and the first error. A false return means that error_ is set, and it passes straight up to Run,
 * which then gives no value.
 */
#include "tool/strict_json.h"

#include <charconv>
#include <cmath>
#include <set>

namespace velnok {

namespace {

// Each level is a nested call of Value, so this bounds the stack that a text can use. The
// outermost value has depth 0: one at depth 32 is still read, one at depth 33 is refused.
constexpr int kMaxDepth = 32;

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    JsonParse Run() {
        JsonValue v;
        Space();
        if (!Value(v, 0))
            return {std::nullopt, std::move(error_)};
        Space();
        if (at_ != s_.size()) {
            Fail("more follows the end of the JSON text");
            return {std::nullopt, std::move(error_)};
        }
        return {std::move(v), {}};
    }

private:
    // Keeps only the first error, and returns false so that a reader can report and give up in one
    // statement. The place named is at_ at this moment, an offset from 0 in bytes, so a caller
    // that wants to name another place sets at_ first.
    bool Fail(const std::string& what) {
        if (error_.empty())
            error_ = "not valid JSON at character " + std::to_string(at_) + ": " + what;
        return false;
    }
    bool More() const { return at_ < s_.size(); }
    // Steps over the character just looked at.
    bool Skip() {
        ++at_;
        return true;
    }
    // The end of the text reads as '\0', which no rule of the grammar accepts, so most readers
    // need no end check of their own. String does check, to tell a missing quote from a control
    // character.
    char Peek() const { return More() ? s_[at_] : '\0'; }
    void Space() {
        while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++at_;
    }
    bool Literal(std::string_view word) {
        if (s_.substr(at_, word.size()) != word)
            return Fail("a value was expected");
        at_ += word.size();
        return true;
    }

    // Expects a fresh `v`, since the readers append to its text and lists. Whatever starts no
    // other kind of value goes to Number, so a stray character or the end of the text fails there
    // with "a value was expected".
    bool Value(JsonValue& v, int depth) {
        if (depth > kMaxDepth)
            return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        switch (Peek()) {
        case '{':
            return Object(v, depth);
        case '[':
            return Array(v, depth);
        case '"':
            v.type = JsonValue::Type::String;
            return String(v.text);
        case 't':
            v.type = JsonValue::Type::True;
            return Literal("true");
        case 'f':
            v.type = JsonValue::Type::False;
            return Literal("false");
        case 'n':
            v.type = JsonValue::Type::Null;
            return Literal("null");
        default:
            v.type = JsonValue::Type::Number;
            return Number(v.text);
        }
    }

    bool Object(JsonValue& v, int depth) {
        v.type = JsonValue::Type::Object;
        std::set<std::string> keys; // a search of the members would take a long object's square
        ++at_;
        Space();
        if (Peek() == '}')
            return Skip();
        for (;;) {
            if (Peek() != '"')
                return Fail("a key in quotes was expected");
            const std::size_t key_at = at_;
            JsonMember m;
            if (!String(m.key))
                return false;
            if (!keys.insert(m.key).second) {
                at_ = key_at;
                return Fail("the key \"" + m.key + "\" appears twice in one object");
            }
            Space();
            if (Peek() != ':')
                return Fail("':' was expected");
            ++at_;
            Space();
            if (!Value(m.value, depth + 1))
                return false;
            v.members.push_back(std::move(m));
            Space();
            if (Peek() == '}')
                return Skip();
            if (Peek() != ',')
                return Fail("',' or '}' was expected");
            // The loop now demands another key, so a comma right before '}' is refused.
            ++at_;
            Space();
        }
    }

    bool Array(JsonValue& v, int depth) {
        v.type = JsonValue::Type::Array;
        ++at_;
        Space();
        if (Peek() == ']')
            return Skip();
        for (;;) {
            // The item is filled in place. The nested call changes only that item's own lists, so
            // the reference from back() stays valid until it returns.
            v.items.emplace_back();
            if (!Value(v.items.back(), depth + 1))
                return false;
            Space();
            if (Peek() == ']')
                return Skip();
            if (Peek() != ',')
                return Fail("',' or ']' was expected");
            ++at_;
            Space();
        }
    }

    bool Digits() {
        const std::size_t from = at_;
        while (More() && Peek() >= '0' && Peek() <= '9')
            ++at_;
        return at_ > from;
    }

    bool Number(std::string& out) {
        const std::size_t from = at_;
        if (Peek() == '-')
            ++at_;
        // A leading 0 stands alone: in 012 the number ends after the 0, and whoever called for the
        // value then refuses the 1.
        if (Peek() == '0')
            ++at_;
        else if (!Digits())
            return Fail("a value was expected");
        if (Peek() == '.' && Skip() && !Digits())
            return Fail("a digit was expected");
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-')
                ++at_;
            if (!Digits())
                return Fail("a digit was expected");
        }
        out.assign(s_.substr(from, at_ - from));
        return true;
    }

    bool Hex4(std::uint32_t& out) {
        out = 0;
        // The position moves with each digit, so a failure names the first character that is not
        // one.
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = Peek();
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return Fail("four hexadecimal digits were expected after \\u");
            out = out * 16 + std::uint32_t(digit);
        }
        return true;
    }

    bool Escape(std::string& out) {
        const char c = Peek();
        ++at_;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            return UnicodeEscape(out);
        default:
            // Back to the character after the backslash, so that the message points at it.
            --at_;
            return Fail("an unknown escape");
        }
    }

    bool UnicodeEscape(std::string& out) {
        std::uint32_t c = 0;
        if (!Hex4(c))
            return false;
        // A low half is valid only right after a high one, where the branch below consumes it.
        if (c >= 0xDC00 && c <= 0xDFFF)
            return Fail("half of a surrogate pair");
        if (c >= 0xD800 && c <= 0xDBFF) {
            std::uint32_t low = 0;
            if (s_.substr(at_, 2) != "\\u")
                return Fail("half of a surrogate pair");
            at_ += 2;
            if (!Hex4(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return Fail("half of a surrogate pair");
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, c);
        return true;
    }

    static void AppendUtf8(std::string& out, std::uint32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    // The length of the well-formed UTF-8 character at at_, or 0.
    std::size_t Utf8Length() const {
        // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the
        // end fails without a length check.
        const auto b = [&](std::size_t i) {
            return at_ + i < s_.size() ? static_cast<unsigned char>(s_[at_ + i]) : 0u;
        };
        const unsigned lead = b(0);
        const auto cont = [&](std::size_t i) { return (b(i) & 0xC0) == 0x80; };
        // C0 and C1 are left out because they could only start overlong forms of ASCII.
        if (lead >= 0xC2 && lead <= 0xDF)
            return cont(1) ? 2 : 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            // The second byte has tighter bounds after two leads: from A0 after E0, which rules
            // out overlong forms, and up to 9F after ED, which rules out the surrogates.
            const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
            return b(1) >= lo && b(1) <= hi && cont(2) ? 3 : 0;
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            // In the same way 90 after F0 rules out overlong forms, and 8F after F4 stops at
            // U+10FFFF.
            const unsigned lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
            return b(1) >= lo && b(1) <= hi && cont(2) && cont(3) ? 4 : 0;
        }
        return 0;
    }

    // Starts on the opening quote and ends just past the closing one. It appends to `out`, which
    // the callers pass empty.
    bool String(std::string& out) {
        ++at_; // the opening quote
        for (;;) {
            if (!More())
                return Fail("the text has no closing quote");
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"')
                return Skip();
            if (c < 0x20)
                return Fail("a control character inside a text must be written as \\u00" +
                            std::string(1, "0123456789abcdef"[c >> 4]) +
                            "0123456789abcdef"[c & 15]);
            if (c == '\\') {
                ++at_;
                if (!Escape(out))
                    return false;
            } else if (c < 0x80) {
                out += char(c);
                ++at_;
            } else {
                const std::size_t n = Utf8Length();
                if (n == 0)
                    return Fail("the text is not valid UTF-8");
                out.append(s_.substr(at_, n));
                at_ += n;
            }
        }
    }

    std::string_view s_;
    std::size_t at_ = 0;
    std::string error_;
};

} // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    // A value that is not an object has no members, so it gives nullptr too.
    for (const JsonMember& m : members)
        if (m.key == key)
            return &m.value;
    return nullptr;
}

JsonParse ParseStrictJson(std::string_view text) {
    return Parser(text).Run();
}

std::string JsonWordProblem(const JsonValue& v, std::int16_t& out) {
    if (!v.is(JsonValue::Type::Number))
        return "must be a number";
    double d = 0;
    const char* end = v.text.data() + v.text.size();
    const auto [ptr, ec] = std::from_chars(v.text.data(), end, d);
    // The range is checked on the double itself, before any conversion to an integer.
    const bool tiny =
        ec == std::errc::result_out_of_range &&
        (v.text.find("e-") != std::string::npos || v.text.find("E-") != std::string::npos);
    // Underflow is reported as out of range as well: 1e-400 is close to zero, so it gets this
    // message, while 1e400 goes on to the range message.
    if (tiny)
        return "must be a whole number";
    // The negated test refuses a NaN too, as every comparison with one is false. On any problem
    // `out` keeps its old value.
    if (ec != std::errc() || ptr != end || !(d >= -32768.0 && d <= 32767.0))
        return v.text + " is outside -32768 .. 32767";
    // The value counts, not the spelling: 3.0 and 1e2 pass as 3 and 100, 0.5 does not.
    if (std::trunc(d) != d)
        return "must be a whole number";
    out = static_cast<std::int16_t>(d);
    return {};
}

void AppendJsonString(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Going byte by byte is enough, because the bytes of a longer UTF-8 character are all 0x80 or
    // above and cannot be taken for a quote, a backslash or a C0 control.
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

} // namespace velnok
