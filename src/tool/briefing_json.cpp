/*
 * Turns a Briefing into JSON text and JSON text back into the bytes of a briefing file. Going out,
 * one Writer collects the text while the Write functions walk the briefing from head to tail.
 * Coming in, the parsed tree goes through ReadHead, ReadViewports, ReadPages and ReadTail, which
 * fill one Briefing and share one Reader; the first failure stops the chain and its message is the
 * one returned. ReadTail needs the icons that ReadHead has stored. Fixed records pass through a
 * byte image in both directions, so one field layout gives the JSON keys, the offsets and the
 * widths for writing and reading alike.
 */
#include "tool/briefing_json.h"

#include "mission/briefing.h"
#include "mission/briefing_events.h"
#include "mission/briefing_file.h"
#include "mission/briefing_records.h"
#include "mission/code_page_437.h"
#include "tool/json_reader.h"
#include "tool/printable.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace velnok {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Layout = std::span<const FieldLayout>;

constexpr std::size_t kMaxWord = 32767; // the longest text a length word can give

// Low byte first, and signed: the bytes 34 12 give 0x1234, and FF FF give -1. The caller must make
// sure that at + 1 still lies inside `b`.
std::int16_t WordAt(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

// The inverse of WordAt. Going through the unsigned type keeps the bit pattern of a negative
// value: -2 is 0xFFFE and is stored as FE FF.
void PutWord(std::span<std::uint8_t> b, std::size_t at, std::int16_t value) {
    b[at] = static_cast<std::uint8_t>(value & 0xff);
    b[at + 1] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(value) >> 8) & 0xff);
}

// A view of the same memory, not a copy, so it must not outlive `bytes`.
std::string_view Chars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A fixed-width text without its NUL padding; NULs inside it are kept.
std::string_view Unpadded(std::span<const std::uint8_t> field) {
    // Counting back from the end finds the last byte that is not NUL; a field of nothing but NULs
    // gives an empty text. The padding can be dropped without loss because Fields writes into a
    // zeroed record when the text is read back.
    std::size_t n = field.size();
    while (n > 0 && field[n - 1] == 0)
        --n;
    return Chars(field.first(n));
}

// ---- Writing, keys in file order ----

class Writer {
public:
    // Writes only the bracket. The comma, the line break and the indent before it come from the
    // Key or Item call that must precede it, except for the outermost object.
    void Open(char bracket) {
        out_ += bracket;
        first_ = true;
        ++depth_;
    }
    void Close(char bracket) {
        // The depth goes down first, so that the closing bracket lines up with the line that
        // opened the container.
        --depth_;
        // A container without entries is closed on the same line, as "[]".
        if (!first_) {
            out_ += '\n';
            out_.append(std::size_t(depth_) * 2, ' ');
        }
        out_ += bracket;
        // The closed container was itself an entry of the one around it, so the next Item there
        // has to start with a comma. This is why one flag is enough and no stack is needed.
        first_ = false;
    }
    // Must be followed by exactly one value, written by whichever method suits it.
    void Key(std::string_view key) {
        Item();
        out_ += JsonQuoted(key);
        out_ += ": ";
    }
    void Item() {
        // Separators are written before an entry, not after it, so the last entry of a list leaves
        // no trailing comma, which JSON does not allow.
        out_ += first_ ? "\n" : ",\n";
        out_.append(std::size_t(depth_) * 2, ' ');
        first_ = false;
    }
    void Number(long long n) { out_ += std::to_string(n); }
    // JSON text is UTF-8, while the briefing holds code page 437 bytes, so the conversion has to
    // come before the quoting.
    void Text(std::string_view cp437) { out_ += JsonQuoted(Cp437ToUtf8(cp437)); }
    // Appends as is: no quoting, no comma, no indent. The one-line forms are built with it and
    // must place their own separators.
    void Raw(std::string_view text) { out_ += text; }
    void HexText(std::string_view bytes) {
        out_ += '"';
        out_ += Hex(bytes);
        out_ += '"';
    }
    // Gives write access to the text itself, for appending strings that are already quoted and for
    // taking the finished result.
    std::string& raw() { return out_; }

private:
    std::string out_;
    int depth_ = 0;
    // True while the innermost open container has no entry yet.
    bool first_ = true;
};

// A field's value; a text wider than a completion line is a list of lines.
void FieldValue(Writer& w, const FieldLayout& f, std::span<const std::uint8_t> record) {
    // `record` is the encoded image of the whole record, so the layout's offsets can be used on it
    // directly.
    if (f.kind == FieldKind::Word) {
        w.Number(WordAt(record, f.offset));
    } else if (f.width <= kCompletionLineWidth) {
        w.Text(Unpadded(record.subspan(f.offset, f.width)));
    } else {
        w.Raw("[");
        // Each step takes a full line width, so the width of such a field must be a multiple of
        // kCompletionLineWidth; otherwise the last subspan would reach past the field. Each line
        // loses its own padding, and an empty line still appears as an empty text, which keeps the
        // number of lines fixed.
        for (std::size_t at = 0; at < f.width; at += kCompletionLineWidth) {
            w.Raw(at ? ", " : "");
            w.Text(Unpadded(record.subspan(f.offset + at, kCompletionLineWidth)));
        }
        w.Raw("]");
    }
}

// A small record on one line, {"x": 1, "y": 2}, or a larger one a field a line.
template <typename Record>
void RecordValue(Writer& w, Layout layout, const Record& r, std::size_t size, bool one_line) {
    // The buffer is as large as a header copy, and `size` must not exceed that, since first(size)
    // does not check it. A new record type larger than this needs a larger buffer here and in
    // ReadRecord.
    std::array<std::uint8_t, BriefingHeaderCopy::kSize> image{};
    const auto record = std::span(image).first(size);
    // Encoding first lets the layout drive the output: a field needs only its layout entry here,
    // not code of its own.
    EncodeRecord(r, record);
    if (!one_line) {
        w.Open('{');
        for (const FieldLayout& f : layout) {
            w.Key(f.name);
            FieldValue(w, f, record);
        }
        w.Close('}');
        return;
    }
    // Built with Raw instead of Open and Key, which would break the line at each field. The
    // Writer's depth and comma state stay untouched.
    w.Raw("{");
    for (std::size_t i = 0; i < layout.size(); ++i) {
        w.Raw(i ? ", " : "");
        w.raw() += JsonQuoted(layout[i].name);
        w.Raw(": ");
        FieldValue(w, layout[i], record);
    }
    w.Raw("}");
}

// Writes the value alone. The caller has already called Item or Key, depending on whether the
// record stands in a list or under a name.
template <typename Record>
void RecordItem(Writer& w, Layout layout, const Record& r, std::size_t size) {
    RecordValue(w, layout, r, size, true);
}

// The counts are taken from the lists themselves, so they agree with them when ReadHead compares
// the two. ReadHead also wants one point per icon in each coordinate set; that is not checked
// here.
void WriteHead(Writer& w, const Briefing& b) {
    w.Key("format_id");
    w.Number(b.format_id);
    w.Key("icon_count");
    w.Number(long(b.icons.size()));
    w.Key("coordinate_set_count");
    w.Number(long(b.coordinate_sets.size()));
    w.Key("coordinate_sets");
    w.Open('[');
    for (const auto& set : b.coordinate_sets) {
        w.Item();
        w.Open('[');
        for (const BriefingPoint& p : set) {
            w.Item();
            RecordItem(w, kBriefingPointLayout, p, kBriefingPointSize);
        }
        w.Close(']');
    }
    w.Close(']');
    w.Key("icons");
    w.Open('[');
    for (const BriefingIcon& icon : b.icons) {
        w.Item();
        RecordItem(w, kBriefingIconLayout, icon, BriefingIcon::kSize);
    }
    w.Close(']');
}

void WriteViewports(Writer& w, const Briefing& b) {
    w.Key("viewport_count");
    w.Number(long(b.viewports.size()));
    w.Key("viewport_settings");
    w.Open('[');
    for (const ViewportSetting& setting : b.viewports) {
        w.Item();
        w.Open('{');
        // Elements are named by position: element `e` goes under kViewportPartNames[e], and
        // ReadViewports puts it back by the same index.
        for (std::size_t e = 0; e < setting.elements.size(); ++e) {
            w.Key(kViewportPartNames[e]);
            RecordItem(w, kViewportElementLayout, setting.elements[e], kViewportElementSize);
        }
        w.Close('}');
    }
    w.Close(']');
}

// One event on one line. The time, the type and the parameters carry the data; the type's name is
// an addition for the person reading the text.
void WriteEvent(Writer& w, const BriefingEvent& e) {
    w.Raw("{\"time\": ");
    w.Number(e.time);
    w.Raw(", \"type\": ");
    w.Number(e.type);
    // A type without a name gets no "type_text" at all, which ReadEvent accepts.
    if (const std::string_view name = EventTypeName(e.type); !name.empty()) {
        w.Raw(", \"type_text\": ");
        w.raw() += JsonQuoted(name);
    }
    w.Raw(", \"params\": [");
    for (std::size_t i = 0; i < e.params.size(); ++i) {
        w.Raw(i ? ", " : "");
        w.Number(e.params[i]);
    }
    w.Raw("]}");
}

void WritePages(Writer& w, const Briefing& b) {
    w.Key("page_count");
    w.Number(long(b.pages.size()));
    w.Key("pages");
    w.Open('[');
    for (const BriefingPage& page : b.pages) {
        w.Item();
        w.Open('{');
        w.Key("duration");
        w.Number(page.duration);
        w.Key("events_length");
        // Computed from the page's contents, not stored in it. ReadPage computes it in the same
        // way and compares.
        w.Number(long(PageEventWords(page)));
        w.Key("coordinate_set");
        w.Number(page.coordinate_set);
        w.Key("page_type");
        w.Number(page.page_type);
        w.Key("events");
        w.Open('[');
        for (const BriefingEvent& e : page.events) {
            w.Item();
            WriteEvent(w, e);
        }
        w.Close(']');
        // Words of the page that are not held as events. The key is left out when there are none,
        // and ReadPage then leaves them empty. It expects four digits a word, low byte first.
        if (!page.rest.empty()) {
            w.Key("rest_words");
            w.Raw('"' + WordsHex(page.rest) + '"');
        }
        w.Close('}');
    }
    w.Close(']');
}

// Compares byte values, not the digits '0' and '1'. An empty highlight counts as true and is
// written as an empty "highlight".
bool OnlyZerosAndOnes(std::string_view highlight) {
    return std::all_of(highlight.begin(), highlight.end(), [](char c) { return c == 0 || c == 1; });
}

void WriteTexts(Writer& w, const Briefing& b) {
    w.Key("tag_count");
    w.Number(long(b.tags.size()));
    w.Key("tags");
    w.Open('[');
    for (const std::string& tag : b.tags) {
        w.Item();
        w.Text(tag);
    }
    w.Close(']');
    w.Key("string_count");
    w.Number(long(b.strings.size()));
    w.Key("strings");
    w.Open('[');
    for (const BriefingString& s : b.strings) {
        w.Item();
        w.Raw("{\"text\": ");
        w.Text(s.text);
        // A highlight of zeros and ones is written as readable digits, one per byte of the text:
        // the bytes 0, 1, 1 become "011". Other values would not survive that form, so they go out
        // as hexadecimal under a key of their own. A string has one of the two keys, never both,
        // as ReadString demands.
        if (OnlyZerosAndOnes(s.highlight)) {
            std::string marks(s.highlight);
            for (char& c : marks)
                c = char('0' + c);
            w.Raw(", \"highlight\": \"" + marks + "\"}");
        } else {
            w.Raw(", \"highlight_hex\": ");
            w.HexText(s.highlight);
            w.Raw("}");
        }
    }
    w.Close(']');
}

void WriteTail(Writer& w, const Briefing& b) {
    w.Key("mission_header_copy");
    // The one record written a field a line, so that its list of completion lines stays readable.
    RecordValue(w, kBriefingHeaderCopyLayout, b.header_copy, BriefingHeaderCopy::kSize, false);
    w.Key("icon_extra_data");
    w.Open('[');
    for (const BriefingIconExtra& extra : b.icon_extra) {
        w.Item();
        w.HexText(Chars(extra));
    }
    w.Close(']');
    WriteTexts(w, b);
    // Left out when empty; ReadTail treats the missing key as no bytes.
    if (!b.trailing.empty()) {
        w.Key("trailing_bytes");
        w.HexText(Chars(b.trailing));
    }
}

// ---- Reading ----

using Type = JsonValue::Type;

// Builds the path shown in error messages: "pages[0]" and "events" give "pages[0].events". At the
// top level `where` is empty and the key stands alone.
std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

// Counts from 0, as the lists do: Item("pages", 2) is "pages[2]".
std::string Item(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

// Each check fails with one message "where: key: what" and keeps the first.
class Reader {
public:
    std::string error;

    // Returns false every time, so that a check can end with `return Fail(...)` or `ok ||
    // Fail(...)`.
    bool Fail(const std::string& where, const std::string& key, const std::string& what) {
        // A later failure does not replace the first message. With an empty `where` the message
        // begins with the key itself, which is how checks on a whole object pass their path.
        if (error.empty())
            error = (where.empty() ? "" : where + ": ") + key + ": " + what;
        return false;
    }

    // An object whose keys are all among `keys`.
    bool Object(const JsonValue& v, const std::string& where,
                std::initializer_list<std::string_view> keys) {
        if (!v.is(Type::Object))
            return Fail("", where, "must be an object");
        // An unknown key is an error and not ignored: otherwise a misspelt optional key, such as
        // "rest_words", would silently lose its data. Missing keys are not noticed here but by
        // Get.
        for (const JsonMember& m : v.members)
            if (std::find(keys.begin(), keys.end(), m.key) == keys.end())
                return Fail(where, m.key, "is not a known key");
        return true;
    }

    // The pointer leads into the parsed tree and is valid only as long as that tree. On null the
    // error is already recorded, so the caller just returns false.
    const JsonValue* Get(const JsonValue& o, const std::string& where, std::string_view key) {
        const JsonValue* v = o.Find(key);
        if (!v)
            Fail(where, std::string(key), "is missing");
        return v;
    }

    bool Word(const JsonValue& o, const std::string& where, std::string_view key,
              std::int16_t& out) {
        const JsonValue* v = Get(o, where, key);
        return v && WordValue(*v, where, std::string(key), out);
    }

    bool WordValue(const JsonValue& v, const std::string& where, const std::string& key,
                   std::int16_t& out) {
        // An empty problem text means that `v` was a valid word and `out` holds it.
        const std::string problem = JsonWordProblem(v, out);
        return problem.empty() || Fail(where, key, problem);
    }

    // Null stands for a missing key as well as for a value of the wrong type; both are recorded by
    // then.
    const JsonValue* List(const JsonValue& o, const std::string& where, std::string_view key) {
        const JsonValue* v = Get(o, where, key);
        if (v && !v->is(Type::Array)) {
            Fail(where, std::string(key), "must be a list");
            return nullptr;
        }
        return v;
    }

    // A list that holds as many entries as the count read before it says.
    const JsonValue* Counted(const JsonValue& o, const std::string& where, std::string_view key,
                             std::int16_t count, std::string_view count_key) {
        const JsonValue* v = List(o, where, key);
        // Without the clamp a count of -1 would turn into a huge unsigned number. Clamped, it
        // would pass with an empty list, so callers refuse negative counts before they come here.
        if (v && v->items.size() != std::size_t(std::max<int>(count, 0))) {
            Fail(where, std::string(key),
                 "holds " + std::to_string(v->items.size()) + " entries, but " +
                     std::string(count_key) + " says " + std::to_string(count));
            return nullptr;
        }
        return v;
    }

    // A code page 437 text of at most `limit` bytes.
    bool Text(const JsonValue& v, const std::string& where, const std::string& key,
              std::size_t limit, std::string& out) {
        if (!v.is(Type::String))
            return Fail(where, key, "must be a text");
        std::optional<std::string> bytes = Utf8ToCp437(v.text);
        if (!bytes)
            return Fail(where, key,
                        "\"" + v.text + "\" holds a character that code page 437 does not have");
        // Measured after the conversion, because the limit is one of the file: "é" takes two bytes
        // in UTF-8 but one in code page 437.
        if (bytes->size() > limit)
            return Fail(where, key,
                        "\"" + v.text + "\" is longer than " + std::to_string(limit) + " bytes");
        out = std::move(*bytes);
        return true;
    }

    // Hexadecimal digit pairs; `size` bytes of them unless it is 0.
    bool HexBytes(const JsonValue& v, const std::string& where, const std::string& key,
                  std::string& out, std::size_t size = 0) {
        // The value of a digit in either case, or -1 for any other character.
        const auto digit = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        const std::string& t = v.text;
        const bool digits = std::all_of(t.begin(), t.end(), [&](char c) { return digit(c) >= 0; });
        // An even length guarantees that the loop below finds a second digit for each first one.
        // An empty text passes and means no bytes.
        if (!v.is(Type::String) || t.size() % 2 != 0 || !digits)
            return Fail(where, key, "must be a text of hexadecimal digit pairs");
        // Two digits make one byte, so 2 * size digits are needed.
        if (size != 0 && t.size() != 2 * size)
            return Fail(where, key, "must hold " + std::to_string(size) + " bytes");
        out.clear();
        // The first digit is the high half: "1F" gives 1 * 16 + 15 = 31.
        for (std::size_t i = 0; i < t.size(); i += 2)
            out += char(digit(t[i]) * 16 + digit(t[i + 1]));
        return true;
    }
};

// Fills the image of one record from a JSON object, the reverse of FieldValue applied to a whole
// layout. `record` must come in zeroed: a text shorter than its field leaves the remaining bytes
// alone, and they are its padding.
bool Fields(Reader& r, const JsonValue& o, const std::string& where, Layout layout,
            std::span<std::uint8_t> record) {
    if (!o.is(Type::Object))
        return r.Fail("", where, "must be an object");
    for (const JsonMember& m : o.members)
        if (std::none_of(layout.begin(), layout.end(),
                         [&](const FieldLayout& f) { return f.name == m.key; }))
            return r.Fail(where, m.key, "is not a known key");
    // Every field of the layout is required. Going by the layout and not by the object makes the
    // reported error independent of the order of the keys.
    for (const FieldLayout& f : layout) {
        const std::string key(f.name);
        const JsonValue* v = r.Get(o, where, f.name);
        if (!v)
            return false;
        if (f.kind == FieldKind::Word) {
            std::int16_t word = 0;
            if (!r.WordValue(*v, where, key, word))
                return false;
            PutWord(record, f.offset, word);
            continue;
        }
        // The same test as in FieldValue, so both directions agree on which fields are lists. A
        // field that is not one is handled as a single line of its full width, which makes `count`
        // 1.
        const bool lines = f.width > kCompletionLineWidth;
        const std::size_t width = lines ? kCompletionLineWidth : f.width;
        const std::size_t count = f.width / width;
        // The number of lines must match exactly; an unused line is given as an empty text, not
        // left out.
        if (lines && (!v->is(Type::Array) || v->items.size() != count))
            return r.Fail(where, key, "must be a list of " + std::to_string(count) + " texts");
        for (std::size_t i = 0; i < count; ++i) {
            std::string text;
            const JsonValue& line = lines ? v->items[i] : *v;
            if (!r.Text(line, where, lines ? Item(key, i) : key, width, text))
                return false;
            // Line `i` starts i * width bytes into the field. Text has limited it to `width`
            // bytes, so it cannot run into the next line or field.
            std::copy(text.begin(), text.end(),
                      record.begin() + std::ptrdiff_t(f.offset + i * width));
        }
    }
    return true;
}

// The reverse of RecordValue. `out` is set only after all fields have passed. As there, `size`
// must not exceed the size of the image.
template <typename Record>
bool ReadRecord(Reader& r, const JsonValue& o, const std::string& where, Layout layout,
                std::size_t size, Record& out) {
    std::array<std::uint8_t, BriefingHeaderCopy::kSize> image{};
    const auto record = std::span(image).first(size);
    if (!Fields(r, o, where, layout, record))
        return false;
    DecodeRecord(record, out);
    return true;
}

bool ReadHead(Reader& r, const JsonValue& root, Briefing& b) {
    std::int16_t icons = 0, sets = 0;
    if (!r.Word(root, "", "format_id", b.format_id) || !r.Word(root, "", "icon_count", icons) ||
        !r.Word(root, "", "coordinate_set_count", sets))
        return false;
    // Checked before the sets are read, because each set's length is compared with this count as
    // an unsigned number.
    if (icons < 0)
        return r.Fail("", "icon_count", "must not be negative");
    if (sets < 0)
        return r.Fail("", "coordinate_set_count", "must not be negative");
    const JsonValue* list = r.Counted(root, "", "coordinate_sets", sets, "coordinate_set_count");
    if (!list)
        return false;
    // The size comes from a list already checked against its count, so the count alone never
    // decides how much is allocated.
    b.coordinate_sets.resize(list->items.size());
    for (std::size_t c = 0; c < list->items.size(); ++c) {
        const std::string where = Item("coordinate_sets", c);
        const JsonValue& set = list->items[c];
        if (!set.is(Type::Array) || set.items.size() != std::size_t(icons))
            return r.Fail("", where,
                          "must be a list of " + std::to_string(icons) +
                              " points, one per icon (icon_count)");
        b.coordinate_sets[c].resize(set.items.size());
        for (std::size_t i = 0; i < set.items.size(); ++i)
            if (!ReadRecord(r, set.items[i], Item(where, i), kBriefingPointLayout,
                            kBriefingPointSize, b.coordinate_sets[c][i]))
                return false;
    }
    const JsonValue* icon_list = r.Counted(root, "", "icons", icons, "icon_count");
    if (!icon_list)
        return false;
    b.icons.resize(icon_list->items.size());
    for (std::size_t i = 0; i < b.icons.size(); ++i)
        if (!ReadRecord(r, icon_list->items[i], Item("icons", i), kBriefingIconLayout,
                        BriefingIcon::kSize, b.icons[i]))
            return false;
    return true;
}

bool ReadViewports(Reader& r, const JsonValue& root, Briefing& b) {
    std::int16_t count = 0;
    if (!r.Word(root, "", "viewport_count", count))
        return false;
    if (count < 0)
        return r.Fail("", "viewport_count", "must not be negative");
    const JsonValue* list = r.Counted(root, "", "viewport_settings", count, "viewport_count");
    if (!list)
        return false;
    b.viewports.resize(list->items.size());
    for (std::size_t v = 0; v < list->items.size(); ++v) {
        const std::string where = Item("viewport_settings", v);
        const JsonValue& setting = list->items[v];
        // The names are written out one by one, so a part added to kViewportPartNames must be
        // added here too, or its key is refused as unknown.
        if (!r.Object(setting, where,
                      {kViewportPartNames[0], kViewportPartNames[1], kViewportPartNames[2],
                       kViewportPartNames[3], kViewportPartNames[4]}))
            return false;
        for (std::size_t e = 0; e < kViewportPartNames.size(); ++e) {
            const JsonValue* element = r.Get(setting, where, kViewportPartNames[e]);
            if (!element ||
                !ReadRecord(r, *element, Join(where, std::string(kViewportPartNames[e])),
                            kViewportElementLayout, kViewportElementSize,
                            b.viewports[v].elements[e]))
                return false;
        }
    }
    return true;
}

bool ReadEvent(Reader& r, const JsonValue& o, const std::string& where, BriefingEvent& e) {
    if (!r.Object(o, where, {"time", "type", "type_text", "params"}) ||
        !r.Word(o, where, "time", e.time) || !r.Word(o, where, "type", e.type))
        return false;
    // Null for a type that is not in the table of events; the checks below depend on that.
    const BriefingEventInfo* info = FindBriefingEvent(e.type);
    if (const JsonValue* text = o.Find("type_text")) {
        // For people only: leaving it out is fine, but a wrong one is a mistake.
        const std::string_view name = info ? info->name : std::string_view();
        if (!text->is(Type::String) || text->text != name)
            return r.Fail(
                where, "type_text",
                "\"" + text->text + "\" does not match type " + std::to_string(e.type) +
                    (name.empty() ? " (which has no text)" : " (\"" + std::string(name) + "\")"));
    }
    const JsonValue* params = r.List(o, where, "params");
    if (!params)
        return false;
    // An unknown type is accepted only with an empty parameter list, because nobody can say how
    // many words belong to it. Those words are kept in the page's rest_words.
    const std::size_t takes = info ? std::size_t(info->param_count) : 0;
    if (params->items.size() != takes)
        return r.Fail(
            where, "params",
            "holds " + std::to_string(params->items.size()) + " numbers, but " +
                (info ? "a " + std::string(info->name) + " event takes " + std::to_string(takes)
                      : std::string("the parameters of type ") + std::to_string(e.type) +
                            " are unknown: its words go in rest_words"));
    e.params.resize(takes);
    for (std::size_t i = 0; i < takes; ++i)
        if (!r.WordValue(params->items[i], where, Item("params", i), e.params[i]))
            return false;
    return true;
}

bool ReadPage(Reader& r, const JsonValue& o, const std::string& where, BriefingPage& page) {
    std::int16_t length = 0;
    if (!r.Object(
            o, where,
            {"duration", "events_length", "coordinate_set", "page_type", "events", "rest_words"}) ||
        !r.Word(o, where, "duration", page.duration) ||
        !r.Word(o, where, "events_length", length) ||
        !r.Word(o, where, "coordinate_set", page.coordinate_set) ||
        !r.Word(o, where, "page_type", page.page_type))
        return false;
    const JsonValue* events = r.List(o, where, "events");
    if (!events)
        return false;
    page.events.resize(events->items.size());
    for (std::size_t i = 0; i < events->items.size(); ++i) {
        const std::string at = Item(Join(where, "events"), i);
        if (!ReadEvent(r, events->items[i], at, page.events[i]))
            return false;
        // Where an event of unknown type ends cannot be told, and an event with ends_list closes
        // the list, so either may only stand last. The error names the entry after it, i + 1,
        // since that is the one to be moved to rest_words.
        const BriefingEventInfo* info = FindBriefingEvent(page.events[i].type);
        if ((!info || info->ends_list) && i + 1 < events->items.size())
            return r.Fail(Item(Join(where, "events"), i + 1), "type",
                          "follows an event after which the list holds no events: its words go "
                          "in rest_words");
    }
    if (const JsonValue* rest = o.Find("rest_words")) {
        std::string bytes;
        if (!r.HexBytes(*rest, where, "rest_words", bytes))
            return false;
        // HexBytes accepts any whole number of bytes, but a word takes two: six digits are three
        // bytes and fail here.
        if (bytes.size() % 2 != 0)
            return r.Fail(where, "rest_words", "must hold whole words (four digits each)");
        // The unsigned casts keep a byte of 0x80 or more from spreading its sign into the high
        // half. "3412" gives the word 0x1234. The words are appended, so `page.rest` must be empty
        // beforehand.
        for (std::size_t i = 0; i < bytes.size(); i += 2)
            page.rest.push_back(
                static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                          (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
    }
    // Can only be compared now, as PageEventWords counts the events and the rest together. The
    // separate test for a negative length is needed because the clamp alone would let -1 pass for
    // a page without any words.
    if (std::size_t(std::max<int>(length, 0)) != PageEventWords(page) || length < 0)
        return r.Fail(where, "events_length",
                      std::to_string(length) + ", but the events and rest_words hold " +
                          std::to_string(PageEventWords(page)) + " words");
    return true;
}

bool ReadPages(Reader& r, const JsonValue& root, Briefing& b) {
    std::int16_t count = 0;
    if (!r.Word(root, "", "page_count", count))
        return false;
    if (count < 0)
        return r.Fail("", "page_count", "must not be negative");
    const JsonValue* list = r.Counted(root, "", "pages", count, "page_count");
    if (!list)
        return false;
    // The pages start out default-made, which ReadPage relies on when it appends to `rest`.
    b.pages.resize(list->items.size());
    for (std::size_t p = 0; p < b.pages.size(); ++p)
        if (!ReadPage(r, list->items[p], Item("pages", p), b.pages[p]))
            return false;
    return true;
}

bool ReadString(Reader& r, const JsonValue& o, const std::string& where, BriefingString& s) {
    if (!r.Object(o, where, {"text", "highlight", "highlight_hex"}))
        return false;
    // The text is read before its marks because their number is compared with its length in code
    // page 437 bytes.
    const JsonValue* text = r.Get(o, where, "text");
    if (!text || !r.Text(*text, where, "text", kMaxWord, s.text))
        return false;
    const JsonValue* marks = o.Find("highlight");
    const JsonValue* hex = o.Find("highlight_hex");
    // Equal means both are given or neither is; either case is refused.
    if ((marks != nullptr) == (hex != nullptr))
        return r.Fail(where, "highlight", "give either highlight or highlight_hex");
    // The bytes are decoded first and then counted against the text; whichever step fails records
    // its own message.
    if (hex)
        return r.HexBytes(*hex, where, "highlight_hex", s.highlight) &&
               (s.text.size() == s.highlight.size() ||
                r.Fail(where, "highlight_hex", "must hold one byte per byte of text"));
    const bool digits =
        marks->is(Type::String) && std::all_of(marks->text.begin(), marks->text.end(),
                                               [](char c) { return c == '0' || c == '1'; });
    // One mark per byte as stored, not per byte of JSON text: "é!" takes two marks, though it is
    // three bytes in UTF-8.
    if (!digits || marks->text.size() != s.text.size())
        return r.Fail(where, "highlight",
                      "must be a text of 0s and 1s, one per byte of text (" +
                          std::to_string(s.text.size()) + ")");
    // From digits back to the byte values 0 and 1, the reverse of what WriteTexts does.
    s.highlight = marks->text;
    for (char& c : s.highlight)
        c = char(c - '0');
    return true;
}

bool ReadTexts(Reader& r, const JsonValue& root, Briefing& b) {
    std::int16_t tags = 0, strings = 0;
    if (!r.Word(root, "", "tag_count", tags))
        return false;
    if (tags < 0)
        return r.Fail("", "tag_count", "must not be negative");
    const JsonValue* tag_list = r.Counted(root, "", "tags", tags, "tag_count");
    if (!tag_list)
        return false;
    b.tags.resize(tag_list->items.size());
    // The limit is kMaxWord, for tags as for the text of strings, because their length has to fit
    // a signed word.
    for (std::size_t t = 0; t < b.tags.size(); ++t)
        if (!r.Text(tag_list->items[t], "", Item("tags", t), kMaxWord, b.tags[t]))
            return false;
    if (!r.Word(root, "", "string_count", strings))
        return false;
    if (strings < 0)
        return r.Fail("", "string_count", "must not be negative");
    const JsonValue* list = r.Counted(root, "", "strings", strings, "string_count");
    if (!list)
        return false;
    b.strings.resize(list->items.size());
    for (std::size_t s = 0; s < b.strings.size(); ++s)
        if (!ReadString(r, list->items[s], Item("strings", s), b.strings[s]))
            return false;
    return true;
}

// Must run after ReadHead: "icon_extra_data" has no count of its own and is measured by the icons
// already read.
bool ReadTail(Reader& r, const JsonValue& root, Briefing& b) {
    const JsonValue* copy = r.Get(root, "", "mission_header_copy");
    if (!copy || !ReadRecord(r, *copy, "mission_header_copy", kBriefingHeaderCopyLayout,
                             BriefingHeaderCopy::kSize, b.header_copy))
        return false;
    // The cast loses nothing, since the number of icons was itself read as a 16-bit count.
    const JsonValue* extra =
        r.Counted(root, "", "icon_extra_data", std::int16_t(b.icons.size()), "icon_count");
    if (!extra)
        return false;
    b.icon_extra.resize(extra->items.size());
    for (std::size_t i = 0; i < b.icon_extra.size(); ++i) {
        std::string bytes;
        // The fixed size is demanded before the copy below, which does not check any bounds
        // itself.
        if (!r.HexBytes(extra->items[i], "", Item("icon_extra_data", i), bytes,
                        kBriefingIconExtraSize))
            return false;
        std::copy(bytes.begin(), bytes.end(), b.icon_extra[i].begin());
    }
    if (!ReadTexts(r, root, b))
        return false;
    // Optional, like its counterpart in WriteTail; without it `trailing` stays empty.
    if (const JsonValue* trailing = root.Find("trailing_bytes")) {
        std::string bytes;
        if (!r.HexBytes(*trailing, "", "trailing_bytes", bytes))
            return false;
        b.trailing.assign(bytes.begin(), bytes.end());
    }
    return true;
}

} // namespace

QByteArray BriefingJson(const Briefing& b) {
    Writer w;
    w.Open('{');
    // These calls set the order of the keys in the text. Reading does not depend on that order, as
    // it looks the keys up by name.
    WriteHead(w, b);
    WriteViewports(w, b);
    WritePages(w, b);
    WriteTail(w, b);
    w.Close('}');
    w.Raw("\n");
    return QByteArray::fromStdString(w.raw());
}

// Returns either the file's bytes with an empty error or no bytes with a message. Nothing is
// encoded before all checks have passed.
BriefingJsonBytes JsonToBriefing(const QByteArray& json) {
    const JsonParse parse = ParseJson(std::string_view(json.constData(), std::size_t(json.size())));
    if (!parse.error.empty())
        return {{}, parse.error};
    // A reference into `parse`, which therefore has to live until the reading is done.
    const JsonValue& root = parse.value;
    if (!root.is(Type::Object))
        return {{}, "the JSON text must be one object"};
    Reader r;
    Briefing b;
    // The list must name every key that the Write functions can put at the top level, or text
    // written by BriefingJson would be refused. The calls after it are joined by ||, so the first
    // one to fail ends the reading with r.error set.
    if (!r.Object(root, "",
                  {"format_id", "icon_count", "coordinate_set_count", "coordinate_sets", "icons",
                   "viewport_count", "viewport_settings", "page_count", "pages",
                   "mission_header_copy", "icon_extra_data", "tag_count", "tags", "string_count",
                   "strings", "trailing_bytes"}) ||
        !ReadHead(r, root, b) || !ReadViewports(r, root, b) || !ReadPages(r, root, b) ||
        !ReadTail(r, root, b))
        return {{}, r.error};
    // Comes after the reading, so a mistake in the structure is reported before a wrong format.
    if (b.format_id != kBriefingFormatId)
        return {{},
                "format_id: " + std::to_string(b.format_id) +
                    " is not 2, so the game would not read it"};
    // The readers check each value on its own; this asks whether the briefing as a whole can be
    // written, and has to come before WriteBriefing.
    if (const std::string problem = BriefingWriteProblem(b); !problem.empty())
        return {{}, "the briefing cannot be written as it stands: " + problem};
    Bytes bytes = WriteBriefing(b);
    return {std::move(bytes), {}};
}

// The opposite direction: the file is decoded first, and if that yields no briefing, the decoder's
// message is passed on unchanged with an empty text.
BriefingJsonText BriefingToJson(const std::vector<std::uint8_t>& file) {
    const BriefingRead read = ReadBriefing(file);
    if (!read.briefing)
        return {{}, read.error};
    return {BriefingJson(*read.briefing), {}};
}

} // namespace velnok
