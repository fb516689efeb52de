/*
 * Turns mission bytes into JSON, rebuilds the bytes from JSON and lists the differences between
 * two missions. The three jobs walk the same Field tables, so an entry's offset and kind decide
 * how a value is written, read and compared. A mission is laid out as header, ship records, object
 * records, then extra bytes, and the number of ship records decides where the object records
 * start. MissionToJson and MissionDifferences therefore check their input with ReadMission and
 * IsMissionFile before they slice it, while JsonToMission appends the parts in that order and runs
 * the same check on the result.
 */
#include "tool/mission_json.h"

#include "mission/app_state.h"
#include "mission/code_tables.h"
#include "mission/xwi_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <span>
#include <string_view>

namespace velnok {

namespace {

// "text" in quotes, built by appending: GCC 12 falsely warns of overlapping copies when a
// literal is added to a temporary string in an optimised build.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

using Bytes = std::vector<std::uint8_t>;

// The shape of a field in its record: one 16-bit word, a text of fixed width, or seven words in a
// row. A new kind needs its own case in WriteFields, ReadField and DiffFields.
enum class Kind { Word, Text16, Text64, Words7 };

// The table text of a field's number, read from the whole record; empty when none.
using TextOf = std::string_view (*)(std::span<const std::uint8_t> record);

// `name` is the JSON key and `offset` counts bytes from the start of the record, or of the file
// for header fields. When `text` is set, the field also has an optional partner key, so "side" can
// stand beside "side_text".
struct Field {
    const char* name;
    std::size_t offset;
    Kind kind;
    TextOf text = nullptr;
};

// The low byte comes first, and the cast restores the sign: bytes ff ff make 65535, which becomes
// -1. The caller must make sure that both `at` and `at + 1` lie inside `b`.
std::int16_t WordAt(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

// The reverse of WordAt: -2 is stored as fe ff. The step through uint16_t keeps the shift on a
// non-negative number.
void PutWord(std::span<std::uint8_t> b, std::size_t at, std::int16_t value) {
    b[at] = static_cast<std::uint8_t>(value & 0xff);
    b[at + 1] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(value) >> 8) & 0xff);
}

// Decodes a ship record for the table lookups below, which need named fields rather than offsets.
// `r` must start at the record and hold at least ShipGroup::kSize bytes.
ShipGroup Ship(std::span<const std::uint8_t> r) {
    return ShipGroup::decode(r.first<ShipGroup::kSize>());
}
ObjectGroup Object(std::span<const std::uint8_t> r) {
    return ObjectGroup::decode(r.first<ObjectGroup::kSize>());
}

// The order here is the order of the JSON keys and of the difference lines. The entries follow
// each other without a gap, from 0x00 to the word at 0x92: waypoint_x, for example, starts at 0x48
// and takes 14 bytes, so waypoint_y starts at 0x56. Keep it so, because JsonToMission fills a
// zeroed record from these entries, and a byte that none of them covers would come back as 0.
const std::array<Field, 29> kShipFields = {{
    {"designation", 0x00, Kind::Text16},
    {"cargo", 0x10, Kind::Text16},
    {"special_cargo", 0x20, Kind::Text16},
    {"special_craft", 0x30, Kind::Word},
    {"craft_type", 0x32, Kind::Word,
     [](auto r) { return tables::ShipType.Text(ShipTypeIndex(Ship(r))); }},
    {"side", 0x34, Kind::Word, [](auto r) { return tables::Side.Text(Ship(r).side); }},
    {"status", 0x36, Kind::Word,
     [](auto r) {
         // A negative status has no table text, so the lookup is skipped and no "status_text" key
         // is written.
         const ShipGroup g = Ship(r);
         return g.status < 0 ? std::string_view() : tables::Cripple.Text(CrippleIndex(g));
     }},
    {"craft_count", 0x38, Kind::Word},
    {"wave_count", 0x3a, Kind::Word},
    {"arrival_condition", 0x3c, Kind::Word,
     [](auto r) { return tables::ArrivalCondition.Text(Ship(r).arrival_condition); }},
    {"arrival_delay", 0x3e, Kind::Word},
    {"arrival_group", 0x40, Kind::Word},
    {"mothership", 0x42, Kind::Word},
    {"hyperspace_arrive", 0x44, Kind::Word},
    {"hyperspace_depart", 0x46, Kind::Word},
    {"waypoint_x", 0x48, Kind::Words7},
    {"waypoint_y", 0x56, Kind::Words7},
    {"waypoint_z", 0x64, Kind::Words7},
    {"waypoint_used", 0x72, Kind::Words7},
    {"formation", 0x80, Kind::Word,
     [](auto r) { return tables::Formation.Text(Ship(r).formation); }},
    {"player_craft", 0x82, Kind::Word},
    {"pilot_skill", 0x84, Kind::Word,
     [](auto r) { return tables::PilotSkill.Text(Ship(r).pilot_skill); }},
    {"orders", 0x86, Kind::Word,
     [](auto r) { return tables::Assignment.Text(AssignmentIndex(Ship(r))); }},
    {"docking_time", 0x88, Kind::Word},
    {"markings", 0x8a, Kind::Word, [](auto r) { return tables::Markings.Text(Ship(r).markings); }},
    {"word_8c", 0x8c, Kind::Word},
    {"objective", 0x8e, Kind::Word,
     [](auto r) { return tables::Objective.Text(Ship(r).objective); }},
    {"primary_target", 0x90, Kind::Word},
    {"secondary_target", 0x92, Kind::Word},
}};

// Follows the same rules as kShipFields: no gaps, and entries in file order. The last word, at
// 0x44, ends at byte 70.
const std::array<Field, 14> kObjectFields = {{
    {"designation", 0x00, Kind::Text16},
    {"cargo", 0x10, Kind::Text16},
    {"special_cargo", 0x20, Kind::Text16},
    {"word_30", 0x30, Kind::Word},
    {"object_type", 0x32, Kind::Word,
     [](auto r) { return tables::ObjectType.Text(ObjectTypeIndex(Object(r))); }},
    {"side", 0x34, Kind::Word, [](auto r) { return tables::Side.Text(Object(r).side); }},
    {"layout", 0x36, Kind::Word,
     [](auto r) {
         // As with a ship's status, a negative layout yields no text instead of going through
         // LayoutIndex.
         const ObjectGroup o = Object(r);
         return o.layout < 0 ? std::string_view() : tables::Layout.Text(LayoutIndex(o));
     }},
    {"object_count", 0x38, Kind::Word},
    {"x", 0x3a, Kind::Word},
    {"y", 0x3c, Kind::Word},
    {"z", 0x3e, Kind::Word},
    {"word_40", 0x40, Kind::Word},
    {"word_42", 0x42, Kind::Word},
    {"word_44", 0x44, Kind::Word},
}};

// The header up to the completion lines, and the two counts after them.
const std::array<Field, 5> kHeaderFields = {{
    {"format_id", 0, Kind::Word},
    {"time_limit", 2, Kind::Word},
    {"end_event", 4, Kind::Word},
    {"word_06", 6, Kind::Word},
    {"deathstar_surface", 8, Kind::Word},
}};
// Five header words take bytes 0 to 9, and three completion lines of 64 bytes each take 10 to 201.
// That puts the two counts at 202 and 204, after the texts, which is why they are handled apart
// from kHeaderFields.
constexpr std::size_t kCompletionAt = 10, kShipCountAt = 202, kObjectCountAt = 204;

// For the two text kinds only; a word kind would get 64 as well.
std::size_t TextWidth(Kind kind) {
    return kind == Kind::Text16 ? 16 : 64;
}

// ---- Writing JSON, keys in file order ----

void AppendString(QByteArray& out, std::span<const std::uint8_t> field) {
    std::size_t n = field.size();
    while (n > 0 && field[n - 1] == 0) // the padding; NULs inside the text are kept
        --n;
    QString text;
    for (std::size_t i = 0; i < n; ++i)
        text += QChar(field[i]); // the file's characters are Latin-1
    out += '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\')
            out += QByteArray("\\") + char(u);
        else if (u < 0x20 || u == 0x7f)
            out += QByteArray("\\u") + QByteArray::number(u, 16).rightJustified(4, '0');
        else
            out += QString(c).toUtf8();
    }
    out += '"';
}

// Builds indented JSON by appending, which keeps keys in the order of the calls; a QJsonObject
// would sort them. Each entry starts with Key in an object or Item in a list, followed by its
// value, either appended through raw() or started with Open. Every Open needs its Close before
// Take.
class JsonWriter {
public:
    void Open(char bracket) {
        out_ += bracket;
        first_ = true;
        ++depth_;
    }
    // One flag serves all levels: the container that closes was itself an entry of the one around
    // it, so whatever follows there needs a comma first. The line break is written even when
    // nothing was added, so WriteGroups writes an empty list itself.
    void Close(char bracket) {
        --depth_;
        out_ += '\n' + Indent() + bracket;
        first_ = false;
    }
    // The key is written without escaping, so it must not hold quotes, backslashes or control
    // characters.
    void Key(std::string_view key) {
        Next();
        out_ += '"' + QByteArray(key.data(), qsizetype(key.size())) + "\": ";
    }
    void Item() { Next(); }
    QByteArray& raw() { return out_; }
    // Moves the buffer out, so this has to be the last call on the writer.
    QByteArray Take() { return std::move(out_) + '\n'; }

private:
    // The comma goes before an entry rather than after it, so the last entry of a container never
    // leaves one behind.
    void Next() {
        out_ += first_ ? "\n" : ",\n";
        out_ += Indent();
        first_ = false;
    }
    QByteArray Indent() const { return QByteArray(depth_ * 2, ' '); }
    QByteArray out_;
    int depth_ = 0;
    bool first_ = true;
};

// Offsets count from the start of `r`, so the caller passes a span that begins at the record; for
// the header that is the whole file.
void WriteFields(JsonWriter& w, std::span<const Field> fields, std::span<const std::uint8_t> r) {
    for (const Field& f : fields) {
        w.Key(f.name);
        switch (f.kind) {
        case Kind::Word:
            w.raw() += QByteArray::number(WordAt(r, f.offset));
            break;
        case Kind::Text16:
        case Kind::Text64:
            AppendString(w.raw(), r.subspan(f.offset, TextWidth(f.kind)));
            break;
        case Kind::Words7:
            w.raw() += '[';
            // The seven words stay on one line, so changing a waypoint changes one line of the
            // JSON.
            for (std::size_t i = 0; i < 7; ++i)
                w.raw() += (i ? ", " : "") + QByteArray::number(WordAt(r, f.offset + 2 * i));
            w.raw() += ']';
            break;
        }
        // The text is looked up from the whole record and follows its number directly. A number
        // without a table text gets no partner key at all, and CheckText accepts its absence.
        if (f.text) {
            const std::string_view text = f.text(r);
            if (!text.empty()) {
                w.Key(std::string(f.name) + "_text");
                AppendString(w.raw(),
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
            }
        }
    }
}

// Record supplies only the stride: group n starts at n * Record::kSize in `bytes`, which must
// begin at the first record and hold `count` of them. A count of zero or less gives "[]", which is
// the list length that JsonToMission expects for it.
template <typename Record>
void WriteGroups(JsonWriter& w, const char* key, std::span<const Field> fields,
                 std::span<const std::uint8_t> bytes, int count) {
    w.Key(key);
    if (count <= 0) {
        w.raw() += "[]";
        return;
    }
    w.Open('[');
    for (int n = 0; n < count; ++n) {
        w.Item();
        w.Open('{');
        WriteFields(w, fields, bytes.subspan(std::size_t(n) * Record::kSize, Record::kSize));
        w.Close('}');
    }
    w.Close(']');
}

// ---- Reading JSON ----

class JsonReader {
public:
    // Set by Fail. The callers stop at the first failure, so this describes the first problem met.
    std::string error;

    // Every key of `object` must be one of `fields` or its "_text" partner.
    bool Read(const QJsonObject& object, std::span<const Field> fields, std::span<std::uint8_t> r,
              const std::string& where) {
        for (const Field& f : fields)
            if (!ReadField(object, f, r, where))
                return false;
        // The texts are checked once every number is in place: some depend on two fields.
        for (const Field& f : fields)
            if (f.text && !CheckText(object, f, r, where))
                return false;
        // A misspelled number key already fails as missing, but texts are optional, so without
        // this pass a slip such as "side_txt" would be ignored without a word.
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!Known(fields, it.key().toStdString()))
                return Fail(where, it.key().toStdString(), "is not a known key");
        return true;
    }

    // Returns false so that a caller can report and stop in one statement. With `where` "ShipGroup
    // 3" the message reads "ShipGroup 3: side: is missing"; header keys pass an empty `where` and
    // get no prefix.
    bool Fail(const std::string& where, const std::string& key, const std::string& what) {
        error = (where.empty() ? "" : where + ": ") + key + ": " + what;
        return false;
    }

    bool Word(const QJsonValue& v, const std::string& where, const std::string& key,
              std::int16_t& out) {
        if (!v.isDouble())
            return Fail(where, key, "must be a number");
        const double d = v.toDouble();
        if (d != static_cast<double>(static_cast<long long>(d)))
            return Fail(where, key, "must be a whole number");
        // Without this test the cast below would not keep the value: 40000 would turn into -25536.
        if (d < -32768 || d > 32767)
            return Fail(where, key,
                        QByteArray::number(static_cast<long long>(d)).toStdString() +
                            " is outside -32768 .. 32767");
        out = static_cast<std::int16_t>(d);
        return true;
    }

    bool Text(const QJsonValue& v, const std::string& where, const std::string& key,
              std::span<std::uint8_t> field) {
        if (!v.isString())
            return Fail(where, key, "must be a text");
        const QString text = v.toString();
        // One character becomes one byte, so the field's width is the limit. A text of exactly
        // that length is accepted and leaves no zero byte at its end.
        if (std::size_t(text.size()) > field.size())
            return Fail(where, key,
                        Quoted(text.toStdString()) + " is longer than " +
                            std::to_string(field.size()) + " characters");
        // Clears the field first, so a shorter text ends in zero padding. If a later character is
        // refused the field stays partly filled, and JsonToMission then drops the whole result.
        std::fill(field.begin(), field.end(), 0);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].unicode() > 0xff)
                return Fail(where, key,
                            Quoted(text.toStdString()) + " holds a character the file cannot "
                                                         "hold (only Latin-1)");
            field[std::size_t(i)] = static_cast<std::uint8_t>(text[i].unicode());
        }
        return true;
    }

private:
    // A partner key counts as known only when the field has a table: "side_text" passes,
    // "cargo_text" does not.
    static bool Known(std::span<const Field> fields, const std::string& key) {
        for (const Field& f : fields)
            if (key == f.name || (f.text && key == std::string(f.name) + "_text"))
                return true;
        return false;
    }

    bool ReadField(const QJsonObject& object, const Field& f, std::span<std::uint8_t> r,
                   const std::string& where) {
        // Every field is required. The record starts as zeros, so a key that was left out would
        // otherwise quietly become 0 or an empty text.
        const QJsonValue v = object.value(f.name);
        if (v.isUndefined())
            return Fail(where, f.name, "is missing");
        std::int16_t word = 0;
        switch (f.kind) {
        case Kind::Word:
            if (!Word(v, where, f.name, word))
                return false;
            PutWord(r, f.offset, word);
            return true;
        case Kind::Text16:
        case Kind::Text64:
            return Text(v, where, f.name, r.subspan(f.offset, TextWidth(f.kind)));
        case Kind::Words7: {
            const QJsonArray a = v.toArray();
            if (!v.isArray() || a.size() != 7)
                return Fail(where, f.name, "must be a list of 7 numbers");
            for (qsizetype i = 0; i < 7; ++i) {
                // Names the single number at fault, counted from 0, such as "waypoint_x[3]".
                const std::string key = f.name + std::string("[") + std::to_string(i) + "]";
                if (!Word(a[i], where, key, word))
                    return false;
                PutWord(r, f.offset + 2 * std::size_t(i), word);
            }
            return true;
        }
        }
        return true;
    }

    // Catches an edit that changed a number but not the text beside it, or the reverse. To change
    // a coded field, edit both keys or remove the text. The expected text is worked out from the
    // record just filled, so Read must have stored all its numbers first.
    bool CheckText(const QJsonObject& object, const Field& f, std::span<const std::uint8_t> r,
                   const std::string& where) {
        const std::string key = std::string(f.name) + "_text";
        const QJsonValue v = object.value(QString::fromStdString(key));
        if (v.isUndefined())
            return true; // for people only: leaving it out is fine
        const std::string expected(f.text(r));
        // A number without a table text expects an empty one, so "" passes here and any other text
        // is refused.
        if (!v.isString() || v.toString().toStdString() != expected)
            return Fail(
                where, key,
                Quoted(v.toString().toStdString()) + " does not match " + f.name + " " +
                    std::to_string(WordAt(r, f.offset)) +
                    (expected.empty() ? " (which has no text)" : " (" + Quoted(expected) + ")"));
        return true;
    }
};

// The cast matters because isxdigit is undefined for negative values, which a plain char can hold.
bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Gives a field the same spelling in a difference line as in the JSON. Both sides of a comparison
// have the same width, so equal results mean equal bytes even though the padding is trimmed.
QByteArray Quoted(std::span<const std::uint8_t> field) {
    QByteArray out;
    AppendString(out, field);
    return out;
}

// One line per field of `fields` that differs between records a and b.
void DiffFields(std::vector<std::string>& out, const std::string& where,
                std::span<const Field> fields, std::span<const std::uint8_t> a,
                std::span<const std::uint8_t> b) {
    // A group's line reads "ShipGroup 3 side: 0 -> 1"; header fields have no group in front.
    const std::string prefix = where.empty() ? "" : where + " ";
    for (const Field& f : fields) {
        // Compares the printed forms and adds nothing when they match. Coded fields show their
        // numbers only, without the table text.
        auto line = [&](const std::string& key, const QByteArray& from, const QByteArray& to) {
            if (from != to)
                out.push_back(prefix + key + ": " + from.toStdString() + " -> " + to.toStdString());
        };
        switch (f.kind) {
        case Kind::Word:
            line(f.name, QByteArray::number(WordAt(a, f.offset)),
                 QByteArray::number(WordAt(b, f.offset)));
            break;
        case Kind::Text16:
        case Kind::Text64:
            line(f.name, Quoted(a.subspan(f.offset, TextWidth(f.kind))),
                 Quoted(b.subspan(f.offset, TextWidth(f.kind))));
            break;
        case Kind::Words7:
            for (std::size_t i = 0; i < 7; ++i)
                line(f.name + std::string("[") + std::to_string(i) + "]",
                     QByteArray::number(WordAt(a, f.offset + 2 * i)),
                     QByteArray::number(WordAt(b, f.offset + 2 * i)));
            break;
        }
    }
}

// Groups are matched by position, not by name. With counts 2 and 4, groups 1 and 2 are compared
// field by field, and 3 and 4 are reported as added. A group inserted at the front therefore shows
// up as changes in those after it, plus one added at the end.
template <typename Record>
void DiffGroups(std::vector<std::string>& out, const char* title, std::span<const Field> fields,
                std::span<const std::uint8_t> a, int count_a, std::span<const std::uint8_t> b,
                int count_b) {
    count_a = std::max(count_a, 0);
    count_b = std::max(count_b, 0);
    for (int n = 0; n < std::max(count_a, count_b); ++n) {
        const std::string where = title + std::string(" ") + std::to_string(n + 1);
        if (n >= count_a)
            out.push_back(where + ": added");
        else if (n >= count_b)
            out.push_back(where + ": removed");
        else
            DiffFields(out, where, fields, a.subspan(std::size_t(n) * Record::kSize, Record::kSize),
                       b.subspan(std::size_t(n) * Record::kSize, Record::kSize));
    }
}

} // namespace

// Both files are checked before any slicing, because the offsets below come from the decoded
// counts. The error does not say which file was refused; Diff in the command code finds that out
// itself.
DiffResult MissionDifferences(const Bytes& a, const Bytes& b) {
    AppState sa, sb;
    if (!ReadMission(sa, a) || !IsMissionFile(sa) || !ReadMission(sb, b) || !IsMissionFile(sb))
        return {{}, kNotAMission};
    std::vector<std::string> out;
    DiffFields(out, "", kHeaderFields, a, b);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::span<const std::uint8_t> la = std::span(a).subspan(kCompletionAt + 64 * i, 64);
        const std::span<const std::uint8_t> lb = std::span(b).subspan(kCompletionAt + 64 * i, 64);
        if (!std::equal(la.begin(), la.end(), lb.begin()))
            out.push_back("completion_text[" + std::to_string(i) +
                          "]: " + Quoted(la).toStdString() + " -> " + Quoted(lb).toStdString());
    }
    for (auto [key, at] : {std::pair{"ship_group_count", kShipCountAt},
                           std::pair{"object_group_count", kObjectCountAt}})
        if (WordAt(a, at) != WordAt(b, at))
            out.push_back(std::string(key) + ": " + std::to_string(WordAt(a, at)) + " -> " +
                          std::to_string(WordAt(b, at)));
    const std::size_t ships = MissionHeader::kSize;
    DiffGroups<ShipGroup>(out, "ShipGroup", kShipFields, std::span(a).subspan(ships), sa.ShipCount,
                          std::span(b).subspan(ships), sb.ShipCount);
    // Each file's own ship count decides where its object records start. With 3 ships in one file
    // and 4 in the other, the same object lies one ship record further on in the second.
    DiffGroups<ObjectGroup>(
        out, "ObjectGroup", kObjectFields,
        std::span(a).subspan(ships + ShipGroup::kSize * std::size_t(sa.ShipCount)), sa.ObjectCount,
        std::span(b).subspan(ships + ShipGroup::kSize * std::size_t(sb.ShipCount)), sb.ObjectCount);
    // Whatever follows the last record, as hex. A file without extra bytes gives an empty text, so
    // one that gains the byte 0a is listed as "" -> "0a".
    const auto tail = [](const Bytes& file, const AppState& st) {
        const std::size_t end = MissionFileSize(st);
        return QByteArray(reinterpret_cast<const char*>(file.data() + end),
                          qsizetype(file.size() - end))
            .toHex();
    };
    const QByteArray ta = tail(a, sa), tb = tail(b, sb);
    if (ta != tb)
        out.push_back("trailing_bytes: \"" + ta.toStdString() + "\" -> \"" + tb.toStdString() +
                      "\"");
    return {std::move(out), {}};
}

JsonResult MissionToJson(const Bytes& file) {
    AppState st;
    if (!ReadMission(st, file) || !IsMissionFile(st))
        return {{}, kNotAMission};
    const std::span<const std::uint8_t> b(file);
    const std::size_t ships_at = MissionHeader::kSize;
    const std::size_t objects_at = ships_at + ShipGroup::kSize * std::size_t(st.ShipCount);
    const std::size_t end = MissionFileSize(st);

    JsonWriter w;
    w.Open('{');
    // The field offsets count from the start of the file, so the whole span serves as the header
    // record.
    WriteFields(w, kHeaderFields, b);
    w.Key("completion_text");
    w.Open('[');
    for (std::size_t i = 0; i < 3; ++i) {
        w.Item();
        AppendString(w.raw(), b.subspan(kCompletionAt + 64 * i, 64));
    }
    w.Close(']');
    // Written from the raw words rather than from the length of the lists, so a count below zero
    // would keep its value beside an empty list.
    w.Key("ship_group_count");
    w.raw() += QByteArray::number(WordAt(b, kShipCountAt));
    w.Key("object_group_count");
    w.raw() += QByteArray::number(WordAt(b, kObjectCountAt));
    WriteGroups<ShipGroup>(w, "ship_groups", kShipFields, b.subspan(ships_at), st.ShipCount);
    WriteGroups<ObjectGroup>(w, "object_groups", kObjectFields, b.subspan(objects_at),
                             st.ObjectCount);
    // The key appears only when there are extra bytes, and JsonToMission takes its absence to mean
    // none.
    if (file.size() > end) {
        w.Key("trailing_bytes");
        w.raw() += '"' +
                   QByteArray(reinterpret_cast<const char*>(file.data() + end),
                              qsizetype(file.size() - end))
                       .toHex() +
                   '"';
    }
    w.Close('}');
    return {w.Take(), {}};
}

// Stops at the first error and then returns no bytes. The header is completed first, since its
// counts say how many groups each list must hold.
BytesResult JsonToMission(const QByteArray& json) {
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError)
        return {{},
                "not valid JSON at character " + std::to_string(parse.offset) + ": " +
                    parse.errorString().toStdString()};
    if (!doc.isObject())
        return {{}, "the JSON text must be one object"};
    const QJsonObject root = doc.object();
    JsonReader reader;
    auto fail = [&] { return BytesResult{{}, reader.error}; };

    Bytes header(MissionHeader::kSize);
    // Read refuses keys outside its field list, and the root holds others such as "ship_groups",
    // so each header field is passed in an object of its own. A missing key gives an undefined
    // value, which QJsonObject does not store, so it is still reported as missing.
    for (const Field& f : kHeaderFields)
        if (!reader.Read(QJsonObject{{f.name, root.value(f.name)}}, {&f, 1}, header, ""))
            return fail();
    const QJsonArray lines = root.value("completion_text").toArray();
    if (!root.value("completion_text").isArray() || lines.size() != 3)
        return {{}, "completion_text: must be a list of 3 texts"};
    for (qsizetype i = 0; i < 3; ++i)
        if (!reader.Text(lines[i], "", "completion_text[" + std::to_string(i) + "]",
                         std::span(header).subspan(kCompletionAt + 64 * std::size_t(i), 64)))
            return fail();
    std::int16_t ship_count = 0, object_count = 0;
    if (!reader.Word(root.value("ship_group_count"), "", "ship_group_count", ship_count) ||
        !reader.Word(root.value("object_group_count"), "", "object_group_count", object_count))
        return fail();
    // The counts must be in place before the header is copied into `file` below.
    PutWord(header, kShipCountAt, ship_count);
    PutWord(header, kObjectCountAt, object_count);

    Bytes file = header;
    // Appends one list of groups to `file`, so the order of the two calls below, ships then
    // objects, is the order in the mission.
    auto groups = [&](const char* key, const char* title, std::span<const Field> fields,
                      std::size_t size, int count) {
        const QJsonValue v = root.value(key);
        if (!v.isArray())
            return reader.Fail("", key, "must be a list");
        const QJsonArray a = v.toArray();
        // The count is not derived from the list: adding or removing a group means changing both.
        // A count of 3 with two objects in the list is refused, and a negative count goes with an
        // empty list.
        if (a.size() != std::max(count, 0))
            return reader.Fail("", key,
                               "holds " + std::to_string(a.size()) + " groups, but the count " +
                                   "says " + std::to_string(std::max(count, 0)));
        for (qsizetype n = 0; n < a.size(); ++n) {
            const std::string where = title + std::string(" ") + std::to_string(n + 1);
            if (!a[n].isObject())
                return reader.Fail("", where, "must be an object");
            // Starts as zeros and joins the file only once it has been read without an error.
            Bytes record(size);
            if (!reader.Read(a[n].toObject(), fields, record, where))
                return false;
            file.insert(file.end(), record.begin(), record.end());
        }
        return true;
    };
    if (!groups("ship_groups", "ShipGroup", kShipFields, ShipGroup::kSize, ship_count) ||
        !groups("object_groups", "ObjectGroup", kObjectFields, ObjectGroup::kSize, object_count))
        return fail();

    const QJsonValue trailing = root.value("trailing_bytes");
    if (!trailing.isUndefined()) {
        // Characters outside Latin-1 turn into "?", which the hex test below refuses. That test
        // has to come before fromHex, which skips characters that are not hex digits instead of
        // reporting them.
        const QByteArray hex = trailing.toString().toLatin1();
        if (!trailing.isString() || hex.size() % 2 != 0 ||
            !std::all_of(hex.begin(), hex.end(), IsHex))
            return {{}, "trailing_bytes: must be a text of hexadecimal digit pairs"};
        const QByteArray raw = QByteArray::fromHex(hex);
        file.insert(file.end(), raw.begin(), raw.end());
    }
    // Must name every key that MissionToJson writes at the top level. A new header field needs an
    // entry here as well as in kHeaderFields.
    static const char* const kRootKeys[] = {
        "format_id",         "time_limit",      "end_event",        "word_06",
        "deathstar_surface", "completion_text", "ship_group_count", "object_group_count",
        "ship_groups",       "object_groups",   "trailing_bytes"};
    for (auto it = root.begin(); it != root.end(); ++it)
        if (std::find(std::begin(kRootKeys), std::end(kRootKeys), it.key()) == std::end(kRootKeys))
            return {{}, it.key().toStdString() + ": is not a known key"};

    // The same test that MissionToJson starts with, so bytes returned from here are accepted
    // there. It also catches values that are valid words but not valid for a mission, such as a
    // ship count of 0.
    AppState st;
    if (!ReadMission(st, file) || !IsMissionFile(st))
        return {{},
                std::string("the result would not be a mission the program opens "
                            "(format_id must be 2 and ship_group_count 1 to 16)")};
    return {std::move(file), {}};
}

} // namespace velnok
