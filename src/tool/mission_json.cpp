/*
 * Converts mission bytes to JSON, to text lines and to difference lines, and builds mission bytes
 * from JSON. One description per record kind, its field layout plus the fields that have a table
 * text, drives every direction, so they agree on names, order and offsets. Going out, Split cuts
 * the bytes into header, ship groups, object groups and trailing bytes, and Lines or WriteFields
 * walks each record. Coming in, the header is read first because its counts say how many groups
 * must follow; groups and trailing bytes are appended in file order, and the result must pass the
 * same tests as an existing mission.
 */
#include "tool/mission_json.h"

#include "mission/app_state.h"
#include "mission/code_tables.h"
#include "mission/records.h"
#include "mission/xwi_file.h"
#include "tool/json_reader.h"
#include "tool/printable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace velnok {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Record = std::span<const std::uint8_t>;

// The table text of a coded field's number, read from the whole record; empty when none.
using TextOf = std::string_view (*)(Record record);
// `name` must be a field of the record's layout. In JSON the text stands under that name with
// "_text" added, so side has side_text.
struct CodedField {
    std::string_view name;
    TextOf text;
};

// Needs at least kSize bytes, as first<> does not check. Each text decodes the record anew, which
// keeps the table entries independent of each other.
ShipGroup Ship(Record r) {
    return ShipGroup::decode(r.first<ShipGroup::kSize>());
}
ObjectGroup Object(Record r) {
    return ObjectGroup::decode(r.first<ObjectGroup::kSize>());
}

// The lambdas capture nothing, so they convert to the plain function pointer TextOf. Some look up
// the field's number directly, others go through an index function that takes the whole group.
constexpr CodedField kShipTexts[] = {
    {"craft_type", [](Record r) { return tables::ShipType.Text(ShipTypeIndex(Ship(r))); }},
    {"side", [](Record r) { return tables::Side.Text(Ship(r).side); }},
    {"status",
     [](Record r) {
         // A negative status has no text and must not reach CrippleIndex; the empty result means
         // no status_text key is written.
         const ShipGroup g = Ship(r);
         return g.status < 0 ? std::string_view() : tables::Cripple.Text(CrippleIndex(g));
     }},
    {"arrival_condition",
     [](Record r) { return tables::ArrivalCondition.Text(Ship(r).arrival_condition); }},
    {"formation", [](Record r) { return tables::Formation.Text(Ship(r).formation); }},
    {"pilot_skill", [](Record r) { return tables::PilotSkill.Text(Ship(r).pilot_skill); }},
    {"orders", [](Record r) { return tables::Assignment.Text(AssignmentIndex(Ship(r))); }},
    {"markings", [](Record r) { return tables::Markings.Text(Ship(r).markings); }},
    {"objective", [](Record r) { return tables::Objective.Text(Ship(r).objective); }},
};

constexpr CodedField kObjectTexts[] = {
    {"object_type", [](Record r) { return tables::ObjectType.Text(ObjectTypeIndex(Object(r))); }},
    {"side", [](Record r) { return tables::Side.Text(Object(r).side); }},
    {"layout",
     [](Record r) {
         // As with a ship's status: a negative layout gives no text and is kept away from
         // LayoutIndex.
         const ObjectGroup o = Object(r);
         return o.layout < 0 ? std::string_view() : tables::Layout.Text(LayoutIndex(o));
     }},
};

// A coded field is a word of its record's description.
constexpr bool AllWords(std::span<const CodedField> texts, std::span<const FieldLayout> layout) {
    for (const CodedField& c : texts) {
        // FieldIndex gives the layout's size when no field has the name, so that case is tested
        // before the entry is looked at.
        const std::size_t i = FieldIndex(layout, c.name);
        if (i == layout.size() || layout[i].kind != FieldKind::Word)
            return false;
    }
    return true;
}
// A misspelt name stops the build here. CheckText relies on this: it indexes the layout with
// FieldIndex's result without a test.
static_assert(AllWords(kShipTexts, kShipGroupLayout));
static_assert(AllWords(kObjectTexts, kObjectGroupLayout));

// A record as the JSON and the lines see it: its description and its coded fields.
struct RecordKind {
    // Both are views of tables that last as long as the program, so a RecordKind is cheap to keep
    // and pass by reference.
    std::span<const FieldLayout> layout;
    std::span<const CodedField> texts;
};
const RecordKind kHeader{kMissionHeaderLayout, {}};
const RecordKind kShip{kShipGroupLayout, kShipTexts};
const RecordKind kObject{kObjectGroupLayout, kObjectTexts};

// Null means the field has no table text; callers test the pointer before calling through it.
TextOf TextFor(const RecordKind& kind, std::string_view name) {
    for (const CodedField& c : kind.texts)
        if (c.name == name)
            return c.text;
    return nullptr;
}

// A field and the fields of the same name right after it, which together are one array.
struct FieldRun {
    // Points into the layout, and first[0] to first[lines - 1] are the neighbouring entries of the
    // run.
    const FieldLayout* first;
    std::size_t lines; // 1 unless the field is an array of texts
};

// Only neighbours are joined: entries named a, b, b, b, c give three runs with 1, 3 and 1 lines.
// The same name further on would start a run of its own.
std::vector<FieldRun> Runs(std::span<const FieldLayout> layout) {
    std::vector<FieldRun> runs;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (!runs.empty() && runs.back().first->name == layout[i].name)
            ++runs.back().lines;
        else
            runs.push_back({&layout[i], 1});
    }
    return runs;
}

std::int16_t WordAt(Record b, std::size_t at) {
    // Low byte first. Example: fe ff gives 0xfffe, which as a signed word is -2.
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

void PutWord(std::span<std::uint8_t> b, std::size_t at, std::int16_t value) {
    // Made unsigned first, so that the shift and mask work on plain bits: -2 becomes 0xfffe and is
    // stored as fe ff, the reverse of WordAt.
    const auto v = static_cast<std::uint16_t>(value);
    b[at] = static_cast<std::uint8_t>(v & 0xff);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A text field as a JSON string: the padding dropped, NULs inside the text kept, Latin-1.
std::string TextValue(Record field) {
    // Only zeros at the end go: the bytes A 0 B 0 0 keep three characters. JsonReader::Text fills
    // the rest with zeros again, so the field comes back byte for byte.
    std::size_t n = field.size();
    while (n > 0 && field[n - 1] == 0)
        --n;
    return JsonQuoted(Latin1ToUtf8({reinterpret_cast<const char*>(field.data()), n}));
}

std::string Hex(Record bytes) {
    // The qualified name is needed: a plain Hex would find this function first, and it hides the
    // one that takes a string_view.
    return velnok::Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Where a mission's parts lie in its file.
struct Parts {
    // The records below are views into the bytes given to Split, so a Parts must not outlive them.
    AppState st;
    Record header, ships, objects, trailing;
};

// On false the parts are not set and must not be used.
bool Split(Record file, Parts& p) {
    if (!ReadMission(p.st, file) || !IsMissionFile(p.st))
        return false;
    // The counts come from `st`, so this must wait until both tests above have passed. A negative
    // object count means no groups; cast without the clamp it would become a huge size.
    const std::size_t ships = std::size_t(p.st.ShipCount) * ShipGroup::kSize;
    const std::size_t objects =
        std::size_t(std::max<int>(p.st.ObjectCount, 0)) * ObjectGroup::kSize;
    p.header = file.first(MissionHeader::kSize);
    p.ships = file.subspan(MissionHeader::kSize, ships);
    p.objects = file.subspan(MissionHeader::kSize + ships, objects);
    // Whatever follows the last counted group, empty when the bytes end there. It is kept so that
    // a conversion to JSON and back loses nothing.
    p.trailing = file.subspan(MissionHeader::kSize + ships + objects);
    return true;
}

// ---- Lines: one per field or element, for the diff and the text ----

struct FieldLine {
    // The key carries its index for an array element, as in name[2]; the value is written as in
    // JSON, with texts in quotes; table_text is empty when there is none.
    std::string key;
    std::string value;
    std::string_view table_text;
};

// How many lines come out, and their keys, depends on the layout alone and not on the bytes.
// DiffRecords relies on that to pair the lines of two records by index.
std::vector<FieldLine> Lines(const RecordKind& kind, Record r) {
    std::vector<FieldLine> out;
    for (const FieldRun& run : Runs(kind.layout)) {
        const FieldLayout& f = *run.first;
        const std::string name(f.name);
        const TextOf text = TextFor(kind, f.name);
        if (f.kind == FieldKind::Word)
            out.push_back({name, std::to_string(WordAt(r, f.offset)), text ? text(r) : ""});
        // The kind is part of the loop condition, so for other fields the loop does not run. A
        // width is in bytes and a word takes two: width 8 gives elements 0 to 3.
        for (std::size_t i = 0; f.kind == FieldKind::WordArray && i < f.width / 2; ++i)
            out.push_back({name + "[" + std::to_string(i) + "]",
                           std::to_string(WordAt(r, f.offset + 2 * i)),
                           {}});
        // A single text keeps its plain name; a run of several gets an index, each line with its
        // own offset and width.
        for (std::size_t i = 0; f.kind == FieldKind::Text && i < run.lines; ++i) {
            const FieldLayout& line = run.first[i];
            out.push_back({run.lines == 1 ? name : name + "[" + std::to_string(i) + "]",
                           TextValue(r.subspan(line.offset, line.width)),
                           {}});
        }
    }
    return out;
}

// Calls `each` with a number that counts from 1, as the lines name groups, and that group's bytes.
// `size` must not be 0.
template <typename Each> void ForEachGroup(Record groups, std::size_t size, Each each) {
    for (std::size_t n = 0; n < groups.size() / size; ++n)
        each(int(n) + 1, groups.subspan(n * size, size));
}

// ---- Writing JSON, keys in file order ----

class JsonWriter {
public:
    // Writes the bracket where the text stands, so Key or Item must come first, except for the
    // outermost one.
    void Open(char bracket) {
        out_ += bracket;
        first_ = true;
        ++depth_;
    }
    void Close(char bracket) {
        --depth_;
        out_ += '\n' + Indent() + bracket;
        // The closed list or object was itself an entry of the one around it, so the next entry
        // there needs a comma.
        first_ = false;
    }
    // The key is written without escaping, so it must be a plain name such as the layouts and this
    // code use.
    void Key(std::string_view key) {
        Next();
        out_ += '"';
        out_ += key;
        out_ += "\": ";
    }
    void Item() { Next(); }
    // For the value after Key or Item; whoever appends must write complete, already escaped JSON.
    std::string& raw() { return out_; }
    // Moves the text out, so it is the last call on a writer.
    std::string Take() { return std::move(out_) + '\n'; }

private:
    void Next() {
        // The separator goes before an entry, not after it, so no comma is left behind the last
        // one.
        out_ += first_ ? "\n" : ",\n";
        out_ += Indent();
        first_ = false;
    }
    std::string Indent() const { return std::string(std::size_t(depth_) * 2, ' '); }
    std::string out_;
    int depth_ = 0;
    bool first_ = true;
};

// Expects an open object and adds to it. Numbers of an array share one line, while texts get a
// line each, so a line diff shows the one that changed.
void WriteFields(JsonWriter& w, const RecordKind& kind, Record r) {
    for (const FieldRun& run : Runs(kind.layout)) {
        const FieldLayout& f = *run.first;
        w.Key(f.name);
        if (f.kind == FieldKind::Word) {
            w.raw() += std::to_string(WordAt(r, f.offset));
        } else if (f.kind == FieldKind::WordArray) {
            w.raw() += '[';
            for (std::size_t i = 0; i < f.width / 2; ++i)
                w.raw() += (i ? ", " : "") + std::to_string(WordAt(r, f.offset + 2 * i));
            w.raw() += ']';
        } else if (run.lines == 1) {
            w.raw() += TextValue(r.subspan(f.offset, f.width));
        } else {
            w.Open('[');
            for (std::size_t i = 0; i < run.lines; ++i) {
                w.Item();
                w.raw() += TextValue(r.subspan(run.first[i].offset, run.first[i].width));
            }
            w.Close(']');
        }
        if (const TextOf text = TextFor(kind, f.name)) {
            // An empty table text writes no key; CheckText accepts a missing one in return.
            if (const std::string_view t = text(r); !t.empty()) {
                w.Key(std::string(f.name) + "_text");
                w.raw() += JsonQuoted(t);
            }
        }
    }
}

void WriteGroups(JsonWriter& w, const char* key, const RecordKind& kind, Record groups,
                 std::size_t size) {
    w.Key(key);
    // Written directly, because Open and Close would put a line break between the brackets.
    if (groups.empty()) {
        w.raw() += "[]";
        return;
    }
    w.Open('[');
    ForEachGroup(groups, size, [&](int, Record r) {
        w.Item();
        w.Open('{');
        WriteFields(w, kind, r);
        w.Close('}');
    });
    w.Close(']');
}

// ---- Reading JSON ----

// A value as a message shows it: escaped and cut short.
std::string Shown(std::string_view text) {
    // QuotedExcerpt's result starts and ends with a quote; both are cut, since keys stand bare in
    // a message.
    const std::string quoted = QuotedExcerpt(text);
    return quoted.substr(1, quoted.size() - 2);
}

std::string Groups(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " group" : " groups");
}

// Checks JSON values against a record's description and writes them into its bytes. Its methods
// return false after setting `error`, and callers must stop there, because a later Fail would
// overwrite the message.
class JsonReader {
public:
    std::string error;

    bool Fail(const std::string& where, std::string_view key, const std::string& what) {
        // `where` is empty for the root, giving "ship_groups: is missing"; for a group it leads,
        // as in "ShipGroup 3: side: must be a number". The key may come from the input, so it is
        // shown escaped.
        error = (where.empty() ? "" : where + ": ") + Shown(key) + ": " + what;
        return false;
    }

    // Every described field must be there.
    bool Read(const JsonValue& object, const RecordKind& kind, std::span<std::uint8_t> r,
              const std::string& where) {
        // Find gives null for a key that is not there, and ReadField turns that into "is missing".
        for (const FieldRun& run : Runs(kind.layout))
            if (!ReadField(object.Find(run.first->name), run, r, where))
                return false;
        // The texts are checked once every number is in place: some depend on two fields.
        for (const CodedField& c : kind.texts)
            if (!CheckText(object, kind, c, r, where))
                return false;
        return true;
    }

    // Besides the described fields and their texts, only `extra` keys may be there.
    bool OnlyKnown(const JsonValue& object, const RecordKind& kind, const std::string& where,
                   std::span<const std::string_view> extra = {}) {
        const std::vector<FieldRun> runs = Runs(kind.layout);
        for (const auto& [key, value] : object.members)
            if (!Known(runs, kind, key) &&
                std::find(extra.begin(), extra.end(), key) == extra.end())
                return Fail(where, key, "is not a known key");
        return true;
    }

    bool Word(const JsonValue* v, const std::string& where, const std::string& key,
              std::int16_t& out) {
        // A null value stands for a missing key, so callers can pass Find's result straight in.
        if (!v)
            return Fail(where, key, "is missing");
        const std::string problem = JsonWordProblem(*v, out);
        return problem.empty() || Fail(where, key, problem);
    }

    bool Text(const JsonValue* v, const std::string& where, const std::string& key,
              std::span<std::uint8_t> field) {
        if (!v)
            return Fail(where, key, "is missing");
        if (v->type != JsonValue::Type::String)
            return Fail(where, key, "must be a text");
        const std::vector<std::uint32_t> codes = CodePoints(v->text);
        // Counted in characters, not UTF-8 bytes, since each becomes one Latin-1 byte: é is two
        // bytes in the JSON and one in the field. A text may fill the whole field, with no zero
        // after it.
        if (codes.size() > field.size())
            return Fail(where, key,
                        QuotedExcerpt(v->text) + " is longer than " + std::to_string(field.size()) +
                            " characters");
        std::fill(field.begin(), field.end(), 0);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // The field may be partly written by now; that does no harm, as a failed read discards
            // the whole result.
            if (codes[i] > 0xff)
                return Fail(where, key,
                            QuotedExcerpt(v->text) +
                                " holds a character the file cannot hold (only Latin-1)");
            field[i] = static_cast<std::uint8_t>(codes[i]);
        }
        return true;
    }

private:
    // The parser has checked the text is UTF-8.
    static std::vector<std::uint32_t> CodePoints(std::string_view utf8) {
        std::vector<std::uint32_t> out;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            const std::size_t n = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
            // The mask drops the length bits of the lead: 0x1f for two bytes, 0x0f for three, 0x07
            // for four. Example: c3 a9 gives 3, then 3 << 6 | 0x29 = 0xe9.
            std::uint32_t code = n == 1 ? lead : lead & (0x7f >> n);
            for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
                code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
            out.push_back(code);
            i += n;
        }
        return out;
    }

    // Matches a field's name or exactly a coded field's name plus the five characters of "_text".
    // Such a key is known even when the number has no text; CheckText then judges its content.
    static bool Known(const std::vector<FieldRun>& runs, const RecordKind& kind,
                      std::string_view key) {
        for (const FieldRun& run : runs)
            if (key == run.first->name)
                return true;
        for (const CodedField& c : kind.texts)
            if (key.size() == c.name.size() + 5 && key.starts_with(c.name) &&
                key.ends_with("_text"))
                return true;
        return false;
    }

    bool ReadField(const JsonValue* v, const FieldRun& run, std::span<std::uint8_t> r,
                   const std::string& where) {
        // `v` may be null here. Word and Text report that themselves; for lists it is tested
        // further down, before the value is used.
        const FieldLayout& f = *run.first;
        const std::string name(f.name);
        std::int16_t word = 0;
        if (f.kind == FieldKind::Word) {
            if (!Word(v, where, name, word))
                return false;
            PutWord(r, f.offset, word);
            return true;
        }
        if (f.kind == FieldKind::Text && run.lines == 1)
            return Text(v, where, name, r.subspan(f.offset, f.width));
        if (!v)
            return Fail(where, name, "is missing");
        const std::size_t count = f.kind == FieldKind::WordArray ? f.width / 2 : run.lines;
        const char* what = f.kind == FieldKind::WordArray ? " numbers" : " texts";
        // The length must match exactly: a short list is not padded and a long one is not cut.
        if (v->type != JsonValue::Type::Array || v->items.size() != count)
            return Fail(where, name, "must be a list of " + std::to_string(count) + what);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string key = name + "[" + std::to_string(i) + "]";
            if (f.kind == FieldKind::Text) {
                const FieldLayout& line = run.first[i];
                if (!Text(&v->items[i], where, key, r.subspan(line.offset, line.width)))
                    return false;
            } else {
                if (!Word(&v->items[i], where, key, word))
                    return false;
                PutWord(r, f.offset + 2 * i, word);
            }
        }
        return true;
    }

    // Compares a text with the one its number gives and never changes the number. Whoever edits a
    // number must also update or remove its text, and editing the text alone is refused.
    bool CheckText(const JsonValue& object, const RecordKind& kind, const CodedField& c,
                   std::span<const std::uint8_t> r, const std::string& where) {
        const std::string key = std::string(c.name) + "_text";
        const JsonValue* v = object.Find(key);
        if (!v)
            return true; // for people only: leaving it out is fine
        if (v->type != JsonValue::Type::String)
            return Fail(where, key, "must be a text");
        // Taken from the bytes just filled in, so every number must already be in the record.
        const std::string_view expected = c.text(r);
        if (v->text == expected)
            return true;
        const FieldLayout& f = kind.layout[FieldIndex(kind.layout, c.name)];
        return Fail(
            where, key,
            QuotedExcerpt(v->text) + " does not match " + std::string(c.name) + " " +
                std::to_string(WordAt(r, f.offset)) +
                (expected.empty() ? " (which has no text)" : " (" + JsonQuoted(expected) + ")"));
    }
};

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads one list of groups and appends their bytes to `file`, so calls must come in file order.
// `count` is the header's number.
bool ReadGroups(JsonReader& reader, const JsonValue& root, const char* key, const char* title,
                const RecordKind& kind, std::size_t size, int count, Bytes& file) {
    const JsonValue* v = root.Find(key);
    if (!v)
        return reader.Fail("", key, "is missing");
    if (v->type != JsonValue::Type::Array)
        return reader.Fail("", key, "must be a list");
    // Clamped like the object count in Split, so a negative count goes with an empty list.
    const std::size_t expected = std::size_t(std::max(count, 0));
    // Neither number corrects the other: adding a group in JSON means raising the count as well.
    if (v->items.size() != expected)
        return reader.Fail("", key,
                           "holds " + Groups(v->items.size()) + ", but the count says " +
                               std::to_string(expected));
    for (std::size_t n = 0; n < v->items.size(); ++n) {
        const std::string where = title + std::string(" ") + std::to_string(n + 1);
        // Here `where` takes the place of the key, so the message reads "ShipGroup 3: must be an
        // object".
        if (v->items[n].type != JsonValue::Type::Object)
            return reader.Fail("", where, "must be an object");
        // Starts as zeros, so bytes that no field describes come out as 0.
        Bytes record(size);
        // Read goes first, so a misspelt key of a required field is reported as the missing field
        // and not as an unknown key.
        if (!reader.Read(v->items[n], kind, record, where) ||
            !reader.OnlyKnown(v->items[n], kind, where))
            return false;
        file.insert(file.end(), record.begin(), record.end());
    }
    return true;
}

// Appends to `file`, so it must follow both lists of groups. A missing key means no trailing
// bytes, which is how MissionToJson writes that case.
bool ReadTrailing(const JsonValue& root, Bytes& file, std::string& error) {
    const JsonValue* v = root.Find("trailing_bytes");
    if (!v)
        return true;
    const std::string& hex = v->text;
    if (v->type != JsonValue::Type::String || hex.size() % 2 != 0 ||
        !std::all_of(hex.begin(), hex.end(), IsHex)) {
        error = "trailing_bytes: must be a text of hexadecimal digit pairs";
        return false;
    }
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        // The result needs no test: the check above has left only pairs of hexadecimal digits.
        // Example: "1f" gives 31.
        std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        file.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

// ---- The text for people and line diffs ----

void TextLines(std::vector<std::string>& out, const std::string& prefix, const RecordKind& kind,
               Record r) {
    // `prefix` brings its own closing space, or is empty for the header.
    for (const FieldLine& l : Lines(kind, r))
        out.push_back(prefix + l.key + " " + l.value +
                      (l.table_text.empty() ? "" : " " + JsonQuoted(l.table_text)));
}

void DiffRecords(std::vector<std::string>& out, const std::string& prefix, const RecordKind& kind,
                 Record a, Record b) {
    const std::vector<FieldLine> la = Lines(kind, a), lb = Lines(kind, b);
    // Both lists come from the same kind and so have the same length. Table texts are not
    // compared: they follow from numbers, and a changed number has a line of its own.
    for (std::size_t i = 0; i < la.size(); ++i)
        if (la[i].value != lb[i].value)
            out.push_back(prefix + la[i].key + ": " + la[i].value + " -> " + lb[i].value);
}

// Groups are paired by position, not by content. If the first of three different groups is taken
// out, 1 and 2 show as changed and 3 as removed.
void DiffGroups(std::vector<std::string>& out, const char* title, const RecordKind& kind,
                std::size_t size, Record a, Record b) {
    const std::size_t count_a = a.size() / size, count_b = b.size() / size;
    for (std::size_t n = 0; n < std::max(count_a, count_b); ++n) {
        const std::string where = title + std::string(" ") + std::to_string(n + 1);
        if (n >= count_a)
            out.push_back(where + ": added");
        else if (n >= count_b)
            out.push_back(where + ": removed");
        else
            DiffRecords(out, where + " ", kind, a.subspan(n * size, size),
                        b.subspan(n * size, size));
    }
}

} // namespace

// Both sides must be missions, else there are no lines and only the error. Two equal missions give
// neither lines nor an error.
DiffResult MissionDifferences(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    Parts pa, pb;
    if (!Split(a, pa) || !Split(b, pb))
        return {{}, kNotAMission};
    std::vector<std::string> out;
    DiffRecords(out, "", kHeader, pa.header, pb.header);
    DiffGroups(out, "ShipGroup", kShip, ShipGroup::kSize, pa.ships, pb.ships);
    DiffGroups(out, "ObjectGroup", kObject, ObjectGroup::kSize, pa.objects, pb.objects);
    // Trailing bytes have no fields, so any change shows them whole, in one line.
    const std::string ta = Hex(pa.trailing), tb = Hex(pb.trailing);
    if (ta != tb)
        out.push_back("trailing_bytes: \"" + ta + "\" -> \"" + tb + "\"");
    return {std::move(out), {}};
}

std::vector<std::string> MissionText(std::span<const std::uint8_t> file) {
    std::vector<std::string> out;
    Parts p;
    if (!Split(file, p)) {
        // Still gives something to compare: the size and the bytes themselves, so a diff works on
        // damaged input too.
        out.push_back(std::string(kNotAMission) + " (" + std::to_string(file.size()) +
                      (file.size() == 1 ? " byte)" : " bytes)"));
        HexDumpLines(out, "", file);
        return out;
    }
    TextLines(out, "", kHeader, p.header);
    ForEachGroup(p.ships, ShipGroup::kSize, [&](int n, Record r) {
        TextLines(out, "ShipGroup " + std::to_string(n) + " ", kShip, r);
    });
    ForEachGroup(p.objects, ObjectGroup::kSize, [&](int n, Record r) {
        TextLines(out, "ObjectGroup " + std::to_string(n) + " ", kObject, r);
    });
    HexDumpLines(out, "trailing_bytes ", p.trailing);
    return out;
}

// Header fields stand directly in the root object, beside the two lists. Both lists are written
// even when empty, because ReadGroups demands the keys.
JsonResult MissionToJson(std::span<const std::uint8_t> file) {
    Parts p;
    if (!Split(file, p))
        return {{}, kNotAMission};
    JsonWriter w;
    w.Open('{');
    WriteFields(w, kHeader, p.header);
    WriteGroups(w, "ship_groups", kShip, p.ships, ShipGroup::kSize);
    WriteGroups(w, "object_groups", kObject, p.objects, ObjectGroup::kSize);
    if (!p.trailing.empty()) {
        w.Key("trailing_bytes");
        w.raw() += '"' + Hex(p.trailing) + '"';
    }
    w.Close('}');
    return {w.Take(), {}};
}

// Each step stops at its first problem and returns no bytes. The order matters: the header
// supplies the counts for the lists, and each part is appended behind the one before.
BytesResult JsonToMission(std::string_view json) {
    const JsonParse parse = ParseJson(json);
    if (!parse.error.empty())
        return {{}, parse.error};
    const JsonValue& root = parse.value;
    if (root.type != JsonValue::Type::Object)
        return {{}, "the JSON text must be one object"};
    JsonReader reader;
    // Holds the reader by reference, so it returns the message as it stands when called.
    auto fail = [&] { return BytesResult{{}, reader.error}; };

    // The root's keys that are not header fields; without them OnlyKnown would refuse the lists.
    static constexpr std::string_view kRootKeys[] = {"ship_groups", "object_groups",
                                                     "trailing_bytes"};
    // A zeroed header, filled in place by Read; the groups are then added behind it.
    Bytes file(MissionHeader::kSize);
    if (!reader.Read(root, kHeader, file, ""))
        return fail();
    const std::size_t counts = FieldIndex(kMissionHeaderLayout, "ship_group_count");
    const int ship_count = WordAt(file, kMissionHeaderLayout[counts].offset);
    // Takes the object count from the entry right after ship_group_count, so these two must stay
    // neighbours in the header's layout.
    const int object_count = WordAt(file, kMissionHeaderLayout[counts + 1].offset);
    if (!ReadGroups(reader, root, "ship_groups", "ShipGroup", kShip, ShipGroup::kSize, ship_count,
                    file) ||
        !ReadGroups(reader, root, "object_groups", "ObjectGroup", kObject, ObjectGroup::kSize,
                    object_count, file))
        return fail();
    std::string error;
    if (!ReadTrailing(root, file, error))
        return {{}, error};
    // Comes last, so a missing or wrong field is reported before an unknown key.
    if (!reader.OnlyKnown(root, kHeader, "", kRootKeys))
        return fail();

    // Reads the new bytes back with the two tests Split uses, so a result returned here is one
    // that MissionToJson accepts. It also catches values that are valid words but not valid for a
    // mission, such as another format_id.
    AppState st;
    if (!ReadMission(st, file) || !IsMissionFile(st))
        return {{},
                std::string("the result would not be a mission the program opens "
                            "(format_id must be 2 and ship_group_count 1 to 16)")};
    return {std::move(file), {}};
}

} // namespace velnok
