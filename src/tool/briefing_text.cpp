/*
 * Turns a briefing file into lines of text for people to read, and reports how two such files
 * differ. Both jobs decode the bytes with ReadBriefing and flatten the result into one list of
 * named units, each holding key and value strings. The listing prints those units in order, while
 * the comparison merges two lists by the units' sort keys and then compares fields by name. The
 * merge works only because units are produced in ascending key order. Bytes after the briefing are
 * not a unit, so both entry points handle them separately at the end.
 */
#include "tool/briefing_text.h"

#include "mission/briefing.h"
#include "mission/briefing_events.h"
#include "mission/briefing_file.h"
#include "mission/briefing_records.h"
#include "mission/code_page_437.h"
#include "tool/printable.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace velnok {

namespace {

// Where a record lies in file order: its section, then up to two numbers within it. Records of
// both briefings are matched by it, so a diff can say which were added or removed.
using Key = std::array<int, 3>;
// The numeric order matters: it is the first number of every key, so it has to match the order in
// which Units emits the sections. Moving an entry here without moving its AddUnit call would break
// the merge in DiffUnits.
enum Section : int {
    kHead,
    kSets,
    kIcons,
    kViewportCount,
    kViewports,
    kPageCount,
    kPages,
    kHeaderCopy,
    kIconExtra,
    kTagCount,
    kTags,
    kStringCount,
    kStrings,
};
// Being -1, it sorts before index 0, so a coordinate set's own unit comes ahead of its icons.
// Section numbers start at 0, so -1 in the first place of an owner can also mean that none was
// given.
constexpr int kWhole = -1;          // the record as a whole, before its parts
constexpr int kRest = 1 << 30;      // a page's words after its events
constexpr std::size_t kImage = 200; // the largest fixed record, the header copy

struct Field {
    std::string key, value;
    std::string note; // for people: a type's name; not compared
};

// One record: its name on every line ("Page 2 event 5"), its fields, and the record that owns
// it, which is added or removed with it.
struct Unit {
    Key key;
    // Equal to `key` for a record that stands alone; OneSide relies on that to tell owned records
    // from the others.
    Key owner;
    std::string name;
    std::vector<Field> fields;
    bool part = false; // more fields of its owner, kept apart only by where they lie
};

std::string Quoted(std::string_view cp437) {
    return JsonQuoted(Cp437ToUtf8(cp437));
}

std::string QuotedHex(std::string_view bytes) {
    return '"' + Hex(bytes) + '"';
}

// The view points into the caller's bytes without copying them, so it must not outlive them.
std::string_view Chars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Drops only the zeros at the end: 41 00 42 00 00 keeps its first three bytes, inner zero
// included. A field of nothing but zeros becomes an empty text.
std::string Unpadded(std::span<const std::uint8_t> field) {
    std::size_t n = field.size();
    while (n > 0 && field[n - 1] == 0)
        --n;
    return Quoted(Chars(field.first(n)));
}

// The fields of a fixed record as its description lays them out; a text wider than a
// completion line is one field per line ("completion_text[1]").
template <typename Record, std::size_t N>
std::vector<Field> RecordFields(const std::array<FieldLayout, N>& layout, const Record& r,
                                std::size_t size, const std::string& prefix = {}) {
    std::array<std::uint8_t, kImage> image{};
    // The record is encoded back to its file form and the fields are then cut out by offset, so
    // one layout table serves every record type. `size` may not exceed kImage, or the span would
    // reach past the buffer.
    const auto bytes = std::span(image).first(size);
    EncodeRecord(r, bytes);
    std::vector<Field> out;
    for (const FieldLayout& f : layout) {
        const std::string name = prefix + std::string(f.name);
        if (f.kind == FieldKind::Word) {
            // Low byte first, then read as signed: the bytes FE FF give 0xFFFE, which prints as
            // -2.
            const auto word = static_cast<std::int16_t>(bytes[f.offset] | bytes[f.offset + 1] << 8);
            out.push_back({name, std::to_string(word), {}});
        } else if (f.width <= kCompletionLineWidth) {
            out.push_back({name, Unpadded(bytes.subspan(f.offset, f.width)), {}});
        } else {
            // Every piece is taken at full line width, so a wide field's width has to be a
            // multiple of kCompletionLineWidth; otherwise the last piece would run into the bytes
            // after the field.
            for (std::size_t at = 0; at < f.width; at += kCompletionLineWidth)
                out.push_back({name + "[" + std::to_string(at / kCompletionLineWidth) + "]",
                               Unpadded(bytes.subspan(f.offset + at, kCompletionLineWidth)),
                               {}});
        }
    }
    return out;
}

Field Number(std::string key, long long value) {
    return {std::move(key), std::to_string(value), {}};
}

// Without an owner the unit becomes its own owner. Callers must add units in ascending key order,
// as nothing sorts them later.
void AddUnit(std::vector<Unit>& out, Key key, std::string name, std::vector<Field> fields,
             Key owner = {kWhole, kWhole, kWhole}) {
    out.push_back({key, owner[0] == kWhole ? key : owner, std::move(name), std::move(fields)});
}

void AddHead(std::vector<Unit>& out, const Briefing& b) {
    AddUnit(out, {kHead, 0, 0}, "",
            {Number("format_id", b.format_id), Number("icon_count", long(b.icons.size())),
             Number("coordinate_set_count", long(b.coordinate_sets.size()))});
    for (std::size_t c = 0; c < b.coordinate_sets.size(); ++c) {
        const std::string set = "Coordinate set " + std::to_string(c);
        // This unit has no fields, so the listing prints nothing for it. It exists for the
        // comparison, where a whole set that comes or goes gives one line instead of one per icon.
        AddUnit(out, {kSets, int(c), kWhole}, set, {});
        for (std::size_t i = 0; i < b.coordinate_sets[c].size(); ++i)
            AddUnit(out, {kSets, int(c), int(i)}, set + " icon " + std::to_string(i),
                    RecordFields(kBriefingPointLayout, b.coordinate_sets[c][i], kBriefingPointSize),
                    {kSets, int(c), kWhole});
    }
    for (std::size_t i = 0; i < b.icons.size(); ++i)
        AddUnit(out, {kIcons, int(i), kWhole}, "Icon " + std::to_string(i),
                RecordFields(kBriefingIconLayout, b.icons[i], BriefingIcon::kSize));
}

void AddViewports(std::vector<Unit>& out, const Briefing& b) {
    AddUnit(out, {kViewportCount, 0, 0}, "", {Number("viewport_count", long(b.viewports.size()))});
    for (std::size_t v = 0; v < b.viewports.size(); ++v) {
        std::vector<Field> fields;
        // The part name goes in front of each key because every element has the same field names,
        // and DiffFields finds a field by the first matching key.
        for (std::size_t e = 0; e < kViewportPartNames.size(); ++e)
            for (Field& f :
                 RecordFields(kViewportElementLayout, b.viewports[v].elements[e],
                              kViewportElementSize, std::string(kViewportPartNames[e]) + " "))
                fields.push_back(std::move(f));
        AddUnit(out, {kViewports, int(v), kWhole}, "Viewport setting " + std::to_string(v),
                std::move(fields));
    }
}

std::vector<Field> EventFields(const BriefingEvent& e) {
    std::vector<Field> fields{Number("time", e.time), Number("type", e.type)};
    // The note must be set before the parameters are pushed, while the type is still the last
    // field.
    if (const std::string_view name = EventTypeName(e.type); !name.empty())
        fields.back().note = JsonQuoted(name);
    for (std::size_t i = 0; i < e.params.size(); ++i)
        fields.push_back(Number("params[" + std::to_string(i) + "]", e.params[i]));
    return fields;
}

void AddPages(std::vector<Unit>& out, const Briefing& b) {
    AddUnit(out, {kPageCount, 0, 0}, "", {Number("page_count", long(b.pages.size()))});
    for (std::size_t p = 0; p < b.pages.size(); ++p) {
        const BriefingPage& page = b.pages[p];
        // Pages and events count from 1, in names and keys alike; the third number 0 is left for
        // the page's own unit. The fifth event of page 2 thus has the key {kPages, 2, 5}.
        const int n = int(p) + 1;
        const std::string name = "Page " + std::to_string(n);
        const Key head{kPages, n, 0};
        AddUnit(
            out, head, name,
            {Number("duration", page.duration), Number("events_length", long(PageEventWords(page))),
             Number("coordinate_set", page.coordinate_set), Number("page_type", page.page_type)});
        for (std::size_t e = 0; e < page.events.size(); ++e)
            AddUnit(out, {kPages, n, int(e) + 1}, name + " event " + std::to_string(e + 1),
                    EventFields(page.events[e]), head);
        if (!page.rest.empty()) {
            AddUnit(out, {kPages, n, kRest}, name,
                    {{"rest_words", '"' + WordsHex(page.rest) + '"', {}}}, head);
            // AddUnit does not take this flag, so it is set on the unit just added, before another
            // one follows.
            out.back().part = true;
        }
    }
}

// True for an empty highlight too, which is then shown as an empty "highlight" and not as hex.
bool OnlyZerosAndOnes(std::string_view highlight) {
    return std::all_of(highlight.begin(), highlight.end(), [](char c) { return c == 0 || c == 1; });
}

void AddTexts(std::vector<Unit>& out, const Briefing& b) {
    AddUnit(out, {kHeaderCopy, 0, 0}, "Header copy",
            RecordFields(kBriefingHeaderCopyLayout, b.header_copy, BriefingHeaderCopy::kSize));
    for (std::size_t i = 0; i < b.icon_extra.size(); ++i) {
        // It carries the icon's name and owner but its own section, because the extra data lies
        // apart from the icons in file order. An icon found on one side only therefore takes its
        // extra data with it silently.
        AddUnit(out, {kIconExtra, int(i), kWhole}, "Icon " + std::to_string(i),
                {{"extra_data", QuotedHex(Chars(b.icon_extra[i])), {}}}, {kIcons, int(i), kWhole});
        out.back().part = true;
    }
    AddUnit(out, {kTagCount, 0, 0}, "", {Number("tag_count", long(b.tags.size()))});
    for (std::size_t t = 0; t < b.tags.size(); ++t)
        AddUnit(out, {kTags, int(t), kWhole}, "Tag " + std::to_string(t),
                {{"text", Quoted(b.tags[t]), {}}});
    AddUnit(out, {kStringCount, 0, 0}, "", {Number("string_count", long(b.strings.size()))});
    for (std::size_t s = 0; s < b.strings.size(); ++s) {
        const BriefingString& str = b.strings[s];
        // The two forms use different keys, so a highlight that changes from plain marks to other
        // byte values shows up as two lines: "highlight" going to (none) and "highlight_hex"
        // coming from (none).
        Field highlight{"highlight_hex", QuotedHex(str.highlight), {}};
        if (OnlyZerosAndOnes(str.highlight)) {
            std::string marks = str.highlight;
            for (char& c : marks)
                c = char('0' + c);
            highlight = {"highlight", '"' + marks + '"', {}};
        }
        AddUnit(out, {kStrings, int(s), kWhole}, "String " + std::to_string(s),
                {{"text", Quoted(str.text), {}}, std::move(highlight)});
    }
}

// The calls follow the order of Section; the merge in DiffUnits depends on it.
std::vector<Unit> Units(const Briefing& b) {
    std::vector<Unit> out;
    AddHead(out, b);
    AddViewports(out, b);
    AddPages(out, b);
    AddTexts(out, b);
    return out;
}

std::string Prefix(const Unit& u) {
    return u.name.empty() ? std::string() : u.name + " ";
}

// ---- Differences ----

void DiffFields(std::vector<std::string>& out, const Unit& a, const Unit& b) {
    const auto find = [](const Unit& u, const std::string& key) {
        return std::find_if(u.fields.begin(), u.fields.end(),
                            [&](const Field& f) { return f.key == key; });
    };
    // A type that changes can change how many parameters there are.
    for (const Field& f : a.fields) {
        // When an event goes from three parameters to one, params[1] and params[2] are not found
        // in `b` and are reported as going to (none).
        const auto other = find(b, f.key);
        const std::string to = other == b.fields.end() ? "(none)" : other->value;
        if (to != f.value)
            out.push_back(Prefix(a) + f.key + ": " + f.value + " -> " + to);
    }
    // The second pass reports only keys that `a` lacks; shared keys were compared above, so no
    // field is reported twice.
    for (const Field& f : b.fields)
        if (find(a, f.key) == a.fields.end())
            out.push_back(Prefix(b) + f.key + ": (none) -> " + f.value);
}

std::set<Key> Keys(const std::vector<Unit>& units) {
    std::set<Key> out;
    for (const Unit& u : units)
        out.insert(u.key);
    return out;
}

// A record that only one side has, unless the record that owns it is missing from the other
// side too (an added page brings its events). A part of a record that both have is its fields
// coming or going ("Page 2 rest_words: (none) -> ...").
void OneSide(std::vector<std::string>& out, const Unit& u, const std::set<Key>& other, bool added) {
    if (u.owner != u.key && !other.count(u.owner))
        return;
    if (!u.part) {
        // The name is used bare because nameless units never get here: the head and the count
        // records are added for every briefing, so both sides have them.
        out.push_back(u.name + (added ? ": added" : ": removed"));
        return;
    }
    const Unit none{u.key, u.owner, u.name, {}};
    added ? DiffFields(out, none, u) : DiffFields(out, u, none);
}

void DiffUnits(std::vector<std::string>& out, const std::vector<Unit>& a,
               const std::vector<Unit>& b) {
    // OneSide needs the full key sets, since an owner may lie far from the current merge position,
    // as an icon does from its extra data.
    const std::set<Key> keys_a = Keys(a), keys_b = Keys(b);
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // Keys compare number by number from the left. If page 1 has two events in `a` and three
        // in `b`, {kPages, 1, 3} is less than {kPages, 2, 0}, so the third event is reported as
        // added before page 2 is compared. Matching is by position: an event inserted early shows
        // as changes to the later ones plus one added at the end.
        if (j == b.size() || (i < a.size() && a[i].key < b[j].key))
            OneSide(out, a[i++], keys_b, false);
        else if (i == a.size() || b[j].key < a[i].key)
            OneSide(out, b[j++], keys_a, true);
        else
            DiffFields(out, a[i++], b[j++]);
    }
}

} // namespace

std::vector<std::string> BriefingText(std::span<const std::uint8_t> file) {
    std::vector<std::string> out;
    const BriefingRead read = ReadBriefing(file);
    if (!read.briefing) {
        out.push_back(std::string(kNotABriefing) + ": " + read.error + " (" +
                      std::to_string(file.size()) + (file.size() == 1 ? " byte)" : " bytes)"));
        // When the file cannot be decoded, the reader's sentence is followed by a dump of all its
        // bytes, so the listing still shows the content.
        HexDumpLines(out, "", file);
        return out;
    }
    for (const Unit& u : Units(*read.briefing))
        for (const Field& f : u.fields)
            out.push_back(Prefix(u) + f.key + " " + f.value + (f.note.empty() ? "" : " " + f.note));
    HexDumpLines(out, "trailing_bytes ", read.briefing->trailing);
    return out;
}

// If either file cannot be read, the result holds that reader's error and no differences; `a` is
// tried first, so its error wins when both fail. An empty list means "no differences" only when
// the error is empty as well.
DiffResult BriefingDifferences(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    const BriefingRead ra = ReadBriefing(a);
    if (!ra.briefing)
        return {{}, ra.error};
    const BriefingRead rb = ReadBriefing(b);
    if (!rb.briefing)
        return {{}, rb.error};
    std::vector<std::string> out;
    DiffUnits(out, Units(*ra.briefing), Units(*rb.briefing));
    const std::string ta = QuotedHex(Chars(ra.briefing->trailing));
    const std::string tb = QuotedHex(Chars(rb.briefing->trailing));
    if (ta != tb)
        out.push_back("trailing_bytes: " + ta + " -> " + tb);
    return {std::move(out), {}};
}

} // namespace velnok
