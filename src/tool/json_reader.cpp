/*
 * Turns JSON text into a tree of JsonValue, or into one sentence with the line and column where
 * reading stopped. ParseJson runs a recursive descent parser: each reading method starts at its
 * first character, leaves the place just past what it read, and returns false once an error is
 * set. The place, line and column are shared by these methods and move together through Advance.
 * Numbers stay as written during the parse; JsonWordProblem later converts one to a 16-bit word
 * and says what is wrong if it does not fit.
 */
#include "tool/json_reader.h"

#include "tool/printable.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>

namespace velnok {

namespace {

// Deep enough for any mission; a hostile text of nested brackets stops here, not in the stack.
constexpr int kMaxDepth = 64;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes a code point up to 0x10ffff that is no surrogate; Escape sees to both. Example: 0xe9 gives
// 0xc0 | 3 and 0x80 | 0x29, the bytes c3 a9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
        out += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += char(0xe0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    } else {
        out += char(0xf0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3f));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    }
}

// The length of the UTF-8 sequence that starts `rest`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view rest) {
    // Through unsigned char, because a plain char may be signed and bytes from 0x80 up would then
    // compare as negative.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
    const auto follows = [&](std::size_t n) {
        if (rest.size() < n)
            return false;
        for (std::size_t i = 1; i < n; ++i)
            if ((b(i) & 0xc0) != 0x80)
                return false;
        return true;
    };
    // Reads the first byte unchecked, so `rest` must not be empty.
    const unsigned char lead = b(0);
    if (lead < 0x80)
        return 1;
    // Leads 0xc0 and 0xc1 are left out: they could only spell characters below 0x80, which have a
    // shorter form.
    if (lead >= 0xc2 && lead <= 0xdf)
        return follows(2) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef && follows(3)) {
        // After 0xe0 a second byte below 0xa0 would spell a character below 0x800, which fits in
        // two bytes; after 0xed one from 0xa0 up would spell a surrogate.
        const bool overlong = lead == 0xe0 && b(1) < 0xa0;
        const bool surrogate = lead == 0xed && b(1) >= 0xa0;
        return overlong || surrogate ? 0 : 3;
    }
    if (lead >= 0xf0 && lead <= 0xf4 && follows(4)) {
        const bool overlong = lead == 0xf0 && b(1) < 0x90;
        // 0xf4 0x90 would begin at 0x110000, just past the last code point, 0x10ffff.
        const bool too_high = lead == 0xf4 && b(1) >= 0x90;
        return overlong || too_high ? 0 : 4;
    }
    return 0;
}

// Reads one text once. It keeps a view, so the text must outlive Run; the values it fills own
// their strings.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonParse Run() {
        JsonParse result;
        Space();
        // When Value fails it has already set the error, so only a success needs the check for
        // leftover text. After an error `value` may hold the part read so far.
        if (Value(result.value, 0)) {
            Space();
            if (at_ < text_.size())
                Fail("more text after the end of the value");
        }
        result.error = std::move(error_);
        return result;
    }

private:
    // Keeps the first message and returns false in every case, so a caller can write "return
    // Fail(...)". The position reported is the current one, so call it before moving on.
    bool Fail(const std::string& what) {
        if (error_.empty())
            error_ = "not valid JSON at line " + std::to_string(line_) + ", column " +
                     std::to_string(column_) + ": " + what;
        return false;
    }

    bool AtEnd() const { return at_ >= text_.size(); }
    // Returns NUL at the end, which matches no JSON token, so callers can compare without testing
    // for the end first.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

    // Moves past `n` bytes of one character; a column counts characters, not bytes.
    void Advance(std::size_t n = 1) {
        // Reads the current byte, so there must be one: callers look with Peek or AtEnd before
        // they advance.
        if (text_[at_] == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        at_ += n;
    }

    void Space() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            Advance();
    }

    bool Value(JsonValue& v, int depth) {
        // Callers skip space first, so this is the value's own first character.
        v.line = line_;
        v.column = column_;
        if (AtEnd())
            return Fail("the text ends where a value should be");
        const char c = Peek();
        if (c == '{' || c == '[') {
            // The outermost value has depth 0, so 64 nested brackets are read and the 65th is
            // refused before it recurses.
            if (depth >= kMaxDepth)
                return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return c == '{' ? Object(v, depth) : Array(v, depth);
        }
        if (c == '"') {
            v.type = JsonValue::Type::String;
            return String(v.text);
        }
        if (c == '-' || IsDigit(c))
            return Number(v);
        for (const auto& [word, type, value] : {std::tuple{"true", JsonValue::Type::Boolean, true},
                                                {"false", JsonValue::Type::Boolean, false},
                                                {"null", JsonValue::Type::Null, false}}) {
            // Only the word itself is taken. In "truex" the x stays behind, and the caller reports
            // it as text it did not expect.
            if (text_.substr(at_).starts_with(word)) {
                v.type = type;
                v.boolean = value;
                for (std::size_t i = std::string_view(word).size(); i > 0; --i)
                    Advance();
                return true;
            }
        }
        return Fail("a value cannot start here");
    }

    // Past the space and then `mark`, when `mark` comes next; the place stays before it if not.
    bool Take(char mark) {
        Space();
        if (Peek() != mark)
            return false;
        Advance();
        return true;
    }

    bool Object(JsonValue& v, int depth) {
        v.type = JsonValue::Type::Object;
        Advance();
        if (Take('}'))
            return true;
        std::set<std::string> keys; // a hostile object of many keys must not take quadratic time
        for (;;) {
            // Reached again after a comma, so a comma before the closing brace fails here for want
            // of a key.
            Space();
            if (Peek() != '"')
                return Fail("a key in quotes should be here");
            // Kept so that a repeated key is reported where it starts, not behind its closing
            // quote.
            const int line = line_, column = column_;
            std::string key;
            if (!String(key))
                return false;
            // The set takes a copy, so `key` can still be quoted in the message or moved into the
            // member below.
            if (!keys.insert(key).second) {
                line_ = line;
                column_ = column;
                return Fail("the key " + QuotedExcerpt(key) + " appears twice in one object");
            }
            if (!Take(':'))
                return Fail("a colon should follow the key");
            Space();
            v.members.push_back({std::move(key), JsonValue{}});
            // The reference stays valid during the call, since the recursion adds to the new
            // value's own lists and not to this one.
            if (!Value(v.members.back().value, depth + 1))
                return false;
            if (Take('}'))
                return true;
            if (!Take(','))
                return Fail("a comma or a closing brace should be here");
        }
    }

    bool Array(JsonValue& v, int depth) {
        v.type = JsonValue::Type::Array;
        Advance();
        if (Take(']'))
            return true;
        for (;;) {
            Space();
            // The item is added before it is read, so a failed parse can leave a half-read last
            // item.
            v.items.emplace_back();
            if (!Value(v.items.back(), depth + 1))
                return false;
            if (Take(']'))
                return true;
            if (!Take(','))
                return Fail("a comma or a closing bracket should be here");
        }
    }

    bool Number(JsonValue& v) {
        v.type = JsonValue::Type::Number;
        const std::size_t start = at_;
        auto digits = [&] {
            const std::size_t from = at_;
            while (IsDigit(Peek()))
                Advance();
            return at_ > from;
        };
        if (Peek() == '-')
            Advance();
        // A leading zero stands alone: in "012" the number ends after the 0 and the caller
        // stumbles over the 1.
        if (Peek() == '0')
            Advance();
        else if (!digits())
            return Fail("a digit should follow the minus sign");
        if (Peek() == '.') {
            Advance();
            if (!digits())
                return Fail("a digit should follow the decimal point");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            Advance();
            if (Peek() == '+' || Peek() == '-')
                Advance();
            if (!digits())
                return Fail("a digit should follow the exponent");
        }
        // The literal is kept unconverted, so no precision is lost and messages can show it as
        // typed.
        v.text = std::string(text_.substr(start, at_ - start));
        return true;
    }

    bool Hex4(std::uint32_t& code) {
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            int digit = -1;
            if (IsDigit(c))
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return Fail("\\u should be followed by four hexadecimal digits");
            code = code * 16 + std::uint32_t(digit);
            Advance();
        }
        return true;
    }

    bool Escape(std::string& out) {
        Advance(); // the backslash
        const char c = Peek();
        static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
        // The two strings run in parallel: n is at index 5 in kFrom and the line feed at index 5
        // in kTo.
        if (const std::size_t i = kFrom.find(c); c != '\0' && i != std::string_view::npos) {
            out += kTo[i];
            Advance();
            return true;
        }
        if (c != 'u')
            return Fail("an unknown escape");
        Advance();
        std::uint32_t code = 0;
        if (!Hex4(code))
            return false;
        if (code >= 0xdc00 && code <= 0xdfff)
            return Fail("a lone second half of a surrogate pair");
        if (code >= 0xd800 && code <= 0xdbff) {
            std::uint32_t low = 0;
            // Peek comes first: it proves there is a byte here, so the substr start is within the
            // text.
            if (Peek() != '\\' || text_.substr(at_ + 1, 1) != "u")
                return Fail("a lone first half of a surrogate pair");
            Advance(2);
            if (!Hex4(low))
                return false;
            if (low < 0xdc00 || low > 0xdfff)
                return Fail("a lone first half of a surrogate pair");
            // Each half carries ten bits. Example: d83d and de00 give 0x10000 + (0x3d << 10) +
            // 0x200 = 0x1f600.
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        AppendUtf8(out, code);
        return true;
    }

    bool String(std::string& out) {
        Advance(); // the opening quote
        for (;;) {
            if (AtEnd())
                return Fail("the text ends inside a string");
            const char c = Peek();
            if (c == '"') {
                Advance();
                return true;
            }
            // This refuses raw line breaks too, and Peek's NUL cannot be mistaken for the end,
            // which was tested above.
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("a control character inside a string must be written as an escape");
            if (c == '\\') {
                if (!Escape(out))
                    return false;
                continue;
            }
            const std::size_t n = Utf8Length(text_.substr(at_));
            if (n == 0)
                return Fail("the text is not valid UTF-8");
            out += text_.substr(at_, n);
            Advance(n);
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1, column_ = 1;
    std::string error_;
};

} // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    // A linear search; the parser refuses repeated keys, so at most one member matches. The
    // pointer holds until `members` changes.
    for (const auto& [name, value] : members)
        if (name == key)
            return &value;
    return nullptr;
}

JsonParse ParseJson(std::string_view text) {
    return Parser(text).Run();
}

// Judges the value, not the spelling: 1e2 gives 100 and 5.0 gives 5, while 1.5 is refused. `out`
// is written only on success.
std::string JsonWordProblem(const JsonValue& v, std::int16_t& out) {
    if (!v.is(JsonValue::Type::Number))
        return "must be a number";
    const std::string& literal = v.text;
    double d = 0;
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), d);
    // Too large or too small for a double: the exponent's sign says which.
    const bool tiny =
        literal.find("e-") != std::string::npos || literal.find("E-") != std::string::npos;
    // On a range error from_chars leaves `d` at 0, so 1e999 has to be caught by its error code.
    // 1e-999 falls through to "must be a whole number".
    if ((ec == std::errc::result_out_of_range && !tiny) ||
        (ec == std::errc() && !(d >= -32768 && d <= 32767))) {
        const std::string quoted = QuotedExcerpt(literal);
        // QuotedExcerpt adds quotes, which a number should not show, so the first and last
        // characters are cut off.
        return quoted.substr(1, quoted.size() - 2) + " is outside -32768 .. 32767";
    }
    if (ec != std::errc() || end != literal.data() + literal.size() || d != std::trunc(d))
        return "must be a whole number";
    out = static_cast<std::int16_t>(d); // in range, checked above
    return {};
}

} // namespace velnok
