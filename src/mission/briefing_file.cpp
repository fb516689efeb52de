/*
 * Turns the bytes of a briefing file into a Briefing and back. Reading moves one cursor through
 * the sections in file order, stops at the first failure with a message, and keeps whatever
 * follows the strings as trailing bytes. Writing computes the whole size first and then fills a
 * buffer of that size without bounds checks, so the size sum and the write functions must change
 * together. BriefingWriteProblem tells beforehand whether a briefing would read back differently;
 * WriteBriefing does not call it. The reader and that check share one routine for splitting a
 * page's words into events, so they agree on where a list ends.
 */
#include "mission/briefing_file.h"

#include "mission/briefing_events.h"
#include "mission/briefing_records.h"
#include "mission/byte_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace velnok {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Three words: the format id, the icon count and the coordinate set count.
constexpr std::size_t kHeaderSize = 6;
// Four words: duration, length of the events, coordinate set and page type.
constexpr std::size_t kPageHeadSize = 8;
// Counts and lengths are stored as signed 16-bit words, and the reader refuses negative ones.
constexpr std::size_t kMaxCount = std::numeric_limits<std::int16_t>::max();

// Reads forward through the file; every take is checked against what is left first.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Whether `count` records of `size` bytes are left; counts and sizes are small enough
    // that the product cannot overflow 64 bits.
    bool Has(std::uint64_t count, std::uint64_t size = 1) const {
        // The subtraction cannot wrap as long as at_ never passes the end, which holds when
        // callers ask Has before they take. With 10 bytes and at_ at 6, two records of 2 bytes fit
        // and three do not.
        return count * size <= bytes_.size() - at_;
    }
    // Makes no check of its own: the caller must have had a true answer from Has for these two
    // bytes, alone or as part of a larger record.
    std::int16_t Word() {
        const auto v = static_cast<std::int16_t>(detail::LoadLittle16(bytes_.data() + at_));
        at_ += 2;
        return v;
    }
    // The result is a view into the file's bytes, not a copy, so what must outlive the read has to
    // be copied or decoded from it.
    std::span<const std::uint8_t> Take(std::size_t n) {
        const auto taken = bytes_.subspan(at_, n);
        at_ += n;
        return taken;
    }
    std::string Text(std::size_t n) {
        const auto taken = Take(n);
        return std::string(reinterpret_cast<const char*>(taken.data()), taken.size());
    }
    std::span<const std::uint8_t> Rest() { return Take(bytes_.size() - at_); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

std::string Negative(const std::string& what, std::int16_t value) {
    return what + " is negative (" + std::to_string(value) + ")";
}

std::string PastEnd(const std::string& what, bool plural = false) {
    return what + (plural ? " run" : " runs") + " past the end of the file";
}

// A count word; `error` is set when it is missing or negative.
std::optional<std::size_t> Count(Cursor& in, const char* section, const char* name,
                                 std::string& error) {
    // Zero is a valid count and gives an empty section; the two failures differ in their message,
    // since one is a short file and the other a bad value.
    if (!in.Has(2)) {
        error = std::string("the file ends before the ") + section;
        return std::nullopt;
    }
    const std::int16_t n = in.Word();
    if (n < 0) {
        error = Negative(name, n);
        return std::nullopt;
    }
    return std::size_t(n);
}

// Returns false so that a reader can set the message and leave in one statement.
bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// The events of a page from its words, as the reader splits them; the write check splits the
// written words the same way.
void SplitPageWords(std::span<const std::int16_t> words, BriefingPage& page) {
    // Example: the words 0, 22, 5, 90, 41 give an icon tag for icon 5 at tick 0 and an end event
    // at tick 90, with nothing left in the rest.
    page.events.clear();
    page.events.reserve(words.size() / 3); // most events take a parameter or more
    std::size_t i = 0;
    // An event needs at least a time and a type, so a single word left over goes to the rest.
    while (words.size() - i >= 2) {
        BriefingEvent e{words[i], words[i + 1], {}};
        const BriefingEventInfo* info = FindBriefingEvent(e.type);
        const std::size_t params = info ? std::size_t(info->param_count) : 0;
        // The words 0, 28, 5, 10 stop here: type 28 takes three parameters and two are left. Since
        // i has not moved yet, all four words go to the rest, including the time and type.
        if (words.size() - i - 2 < params)
            break; // an event cut short by the length stays in the rest as words
        e.params.assign(words.begin() + std::ptrdiff_t(i + 2),
                        words.begin() + std::ptrdiff_t(i + 2 + params));
        i += 2 + params;
        page.events.push_back(std::move(e));
        // The event of unknown type is itself kept, without parameters, so its time and type
        // survive and the words after it follow in the rest.
        if (!info || info->ends_list)
            break; // an unknown type's parameters are unknown, so the rest stays words
    }
    // Events and rest together hold the page's words in their first order, so writing one after
    // the other gives the same words again.
    page.rest.assign(words.begin() + std::ptrdiff_t(i), words.end());
}

bool ReadPages(Cursor& in, Briefing& b, std::string& error) {
    const auto count = Count(in, "pages", "page_count", error);
    if (!count)
        return false;
    b.pages.resize(*count);
    std::vector<std::int16_t> words;
    for (std::size_t p = 0; p < *count; ++p) {
        // Messages count pages from 1, while tags and strings are counted from 0.
        const std::string name = "page " + std::to_string(p + 1);
        if (!in.Has(kPageHeadSize)) {
            error = PastEnd(name);
            return false;
        }
        BriefingPage& page = b.pages[p];
        page.duration = in.Word();
        const std::int16_t length = in.Word();
        page.coordinate_set = in.Word();
        page.page_type = in.Word();
        if (length < 0) {
            error = name + " has a negative events_length (" + std::to_string(length) + ")";
            return false;
        }
        // The length counts words, not bytes: a length of 5 needs 10 bytes. The check comes before
        // the buffer is sized and read.
        if (!in.Has(std::size_t(length), 2)) {
            error = PastEnd(name);
            return false;
        }
        words.resize(std::size_t(length));
        for (auto& w : words)
            w = in.Word();
        SplitPageWords(words, page);
    }
    return true;
}

bool ReadTexts(Cursor& in, Briefing& b, std::string& error) {
    const auto tags = Count(in, "tags", "tag_count", error);
    if (!tags)
        return false;
    // Tags come first and carry text alone; the strings after them have highlight bytes as well.
    b.tags.resize(*tags);
    for (std::size_t t = 0; t < *tags; ++t) {
        const std::string name = "tag " + std::to_string(t);
        if (!in.Has(2))
            return Fail(error, PastEnd(name));
        const std::int16_t length = in.Word();
        if (length < 0)
            return Fail(error, name + " has a negative length (" + std::to_string(length) + ")");
        if (!in.Has(std::size_t(length)))
            return Fail(error, PastEnd(name));
        b.tags[t] = in.Text(std::size_t(length));
    }
    const auto strings = Count(in, "strings", "string_count", error);
    if (!strings)
        return false;
    b.strings.resize(*strings);
    for (std::size_t s = 0; s < *strings; ++s) {
        const std::string name = "string " + std::to_string(s);
        if (!in.Has(2))
            return Fail(error, PastEnd(name));
        const std::int16_t length = in.Word();
        if (length < 0)
            return Fail(error, name + " has a negative length (" + std::to_string(length) + ")");
        // One length word serves both the text and its highlight, so a length of 5 needs 10 bytes.
        if (!in.Has(std::size_t(length), 2))
            return Fail(error, PastEnd(name));
        // The text comes before the highlight in the file, so these two reads must keep their
        // order.
        b.strings[s].text = in.Text(std::size_t(length));
        b.strings[s].highlight = in.Text(std::size_t(length));
    }
    return true;
}

// The sections before the pages: header, coordinate sets, icons and viewport settings.
bool ReadHead(Cursor& in, Briefing& b, std::string& error) {
    if (!in.Has(kHeaderSize))
        return Fail(error, PastEnd("the header"));
    b.format_id = in.Word();
    const std::int16_t icons = in.Word();
    const std::int16_t sets = in.Word();
    // Tested ahead of the counts, so a file of another format is reported as such rather than as
    // one with odd counts.
    if (b.format_id != kBriefingFormatId)
        return Fail(error, "format_id is " + std::to_string(b.format_id) + ", not 2");
    if (icons < 0)
        return Fail(error, Negative("icon_count", icons));
    if (sets < 0)
        return Fail(error, Negative("coordinate_set_count", sets));
    // Both counts are known not to be negative here, which matters because the casts would make a
    // negative one enormous. The check also stands before the allocation, so a short file with
    // large counts does not get memory for points it lacks.
    if (!in.Has(std::uint64_t(sets) * std::uint64_t(icons), kBriefingPointSize))
        return Fail(error, PastEnd("the coordinate sets", true));
    b.coordinate_sets.assign(std::size_t(sets), std::vector<BriefingPoint>(std::size_t(icons)));
    // Points are stored set by set, and within a set in icon order, so a point's index is its
    // icon's index.
    for (auto& set : b.coordinate_sets)
        for (auto& point : set)
            DecodeRecord(in.Take(kBriefingPointSize), point);
    if (!in.Has(std::size_t(icons), BriefingIcon::kSize))
        return Fail(error, PastEnd("the icons", true));
    b.icons.resize(std::size_t(icons));
    for (auto& icon : b.icons)
        DecodeRecord(in.Take(BriefingIcon::kSize), icon);
    const auto viewports = Count(in, "viewport settings", "viewport_count", error);
    if (!viewports)
        return false;
    // The check counts whole settings while the loop below takes single elements, so
    // ViewportSetting::kSize must equal the size of all its elements together.
    if (!in.Has(*viewports, ViewportSetting::kSize))
        return Fail(error, PastEnd("the viewport settings", true));
    b.viewports.resize(*viewports);
    for (auto& setting : b.viewports)
        for (auto& element : setting.elements)
            DecodeRecord(in.Take(kViewportElementSize), element);
    return true;
}

// The sections after the pages, up to the tags.
bool ReadHeaderCopyAndExtra(Cursor& in, Briefing& b, std::string& error) {
    if (!in.Has(BriefingHeaderCopy::kSize))
        return Fail(error, PastEnd("the mission header copy"));
    DecodeRecord(in.Take(BriefingHeaderCopy::kSize), b.header_copy);
    // This section has no count of its own and takes one record per icon, so ReadHead must have
    // filled the icons first.
    if (!in.Has(b.icons.size(), kBriefingIconExtraSize))
        return Fail(error, PastEnd("the icon extra data"));
    b.icon_extra.resize(b.icons.size());
    for (auto& extra : b.icon_extra) {
        const auto taken = in.Take(kBriefingIconExtraSize);
        std::copy(taken.begin(), taken.end(), extra.begin());
    }
    return true;
}

// ---- Writing ----

// Fills a buffer of exactly the file's size, front to back.
class Sink {
public:
    // Keeps no end pointer: the buffer must really have the size that BriefingFileSize gives, or
    // the writes run past it.
    explicit Sink(std::span<std::uint8_t> out) : p_(out.data()) {}

    void Word(std::int16_t word) {
        detail::StoreLittle16(p_, static_cast<std::uint16_t>(word));
        p_ += 2;
    }
    // Counts above a word's range wrap as a 16-bit word does; BriefingWriteProblem reports them.
    void Count(std::size_t n) { Word(static_cast<std::int16_t>(static_cast<std::uint16_t>(n))); }
    template <typename Record> void Put(const Record& r, std::size_t size) {
        // The size passed must be the one that BriefingFileSize counts for the record, since it
        // also sets where the next one starts.
        EncodeRecord(r, std::span(p_, size));
        p_ += size;
    }
    // `bytes` cut or filled with NULs to `size`.
    void Bytes(std::string_view bytes, std::size_t size) {
        // The fixed size keeps later sections in place even when the data is uneven: a highlight
        // of 3 bytes for a text of 5 gets two zeros, and one of 7 loses two.
        const std::size_t n = std::min(bytes.size(), size);
        if (n > 0) // an empty text may have no bytes at all to copy from
            std::memcpy(p_, bytes.data(), n);
        std::memset(p_ + n, 0, size - n);
        p_ += size;
    }

private:
    std::uint8_t* p_;
};

// Lets byte containers go through Sink::Bytes without a copy; the view is valid while the
// container is.
std::string_view View(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void WriteHead(const Briefing& b, Sink& out) {
    const std::size_t icons = b.icons.size();
    out.Word(b.format_id);
    out.Count(icons);
    out.Count(b.coordinate_sets.size());
    for (const auto& set : b.coordinate_sets)
        for (std::size_t i = 0; i < icons; ++i)
            out.Put(i < set.size() ? set[i] : BriefingPoint{}, kBriefingPointSize);
    for (const auto& icon : b.icons)
        out.Put(icon, BriefingIcon::kSize);
    out.Count(b.viewports.size());
    for (const auto& setting : b.viewports)
        for (const auto& element : setting.elements)
            out.Put(element, kViewportElementSize);
}

void WritePages(const Briefing& b, Sink& out) {
    out.Count(b.pages.size());
    for (const auto& page : b.pages) {
        out.Word(page.duration);
        // Must equal the number of words the two loops below write, or a reader would start the
        // next page at the wrong place.
        out.Count(PageEventWords(page));
        out.Word(page.coordinate_set);
        out.Word(page.page_type);
        for (const auto& e : page.events) {
            out.Word(e.time);
            out.Word(e.type);
            for (auto param : e.params)
                out.Word(param);
        }
        for (auto word : page.rest)
            out.Word(word);
    }
}

void WriteTail(const Briefing& b, Sink& out) {
    out.Put(b.header_copy, BriefingHeaderCopy::kSize);
    // Follows the icon count, as the reader does; an icon without a record gets zeros and records
    // beyond the last icon are dropped.
    for (std::size_t i = 0; i < b.icons.size(); ++i)
        out.Bytes(i < b.icon_extra.size() ? View(b.icon_extra[i]) : std::string_view(),
                  kBriefingIconExtraSize);
    out.Count(b.tags.size());
    for (const auto& tag : b.tags) {
        out.Count(tag.size());
        out.Bytes(tag, tag.size());
    }
    out.Count(b.strings.size());
    for (const auto& s : b.strings) {
        out.Count(s.text.size());
        out.Bytes(s.text, s.text.size());
        // Takes its size from the text, as a highlight has no length word of its own in the file.
        out.Bytes(s.highlight, s.text.size());
    }
    out.Bytes(View(b.trailing), b.trailing.size());
}

} // namespace

// Counts the parameters an event really holds, not those its type takes, because the writer puts
// out what is held. An event with one parameter and a rest of two words make 2 + 1 + 2 = 5.
std::size_t PageEventWords(const BriefingPage& page) {
    std::size_t words = page.rest.size();
    for (const auto& e : page.events)
        words += 2 + e.params.size();
    return words;
}

BriefingRead ReadBriefing(std::span<const std::uint8_t> file) {
    Cursor in(file);
    Briefing b;
    std::string error;
    // The order is that of the file, and the first false ends the chain, so the message is that of
    // the earliest failure. The partly filled briefing is dropped.
    if (!ReadHead(in, b, error) || !ReadPages(in, b, error) ||
        !ReadHeaderCopyAndExtra(in, b, error) || !ReadTexts(in, b, error))
        return {std::nullopt, std::move(error)};
    const auto rest = in.Rest();
    // Bytes after the last string are not an error; they are copied here and written back at the
    // end.
    b.trailing.assign(rest.begin(), rest.end());
    return {std::move(b), {}};
}

std::size_t BriefingFileSize(const Briefing& b) {
    const std::size_t icons = b.icons.size();
    // The four single 2s are the count words of the viewport settings, pages, tags and strings.
    // Points are counted as sets times icons, whatever a set really holds, to match WriteHead.
    std::size_t size = kHeaderSize + b.coordinate_sets.size() * icons * kBriefingPointSize +
                       icons * BriefingIcon::kSize + 2 +
                       b.viewports.size() * ViewportSetting::kSize + 2 + BriefingHeaderCopy::kSize +
                       icons * kBriefingIconExtraSize + 2 + 2 + b.trailing.size();
    for (const auto& page : b.pages)
        size += kPageHeadSize + 2 * PageEventWords(page);
    for (const auto& tag : b.tags)
        size += 2 + tag.size();
    // A length word, then text and highlight at the text's length: 5 characters take 2 + 10 = 12
    // bytes.
    for (const auto& s : b.strings)
        size += 2 + 2 * s.text.size();
    return size;
}

// Writes inconsistent data too, with points, extra data and highlights cut or filled and large
// counts wrapped, so callers that need the same briefing back should ask BriefingWriteProblem
// first.
std::vector<std::uint8_t> WriteBriefing(const Briefing& b) {
    Bytes out(BriefingFileSize(b));
    Sink sink(out);
    WriteHead(b, sink);
    WritePages(b, sink);
    WriteTail(b, sink);
    return out;
}

namespace {

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string TooMany(const char* what) {
    return std::string("the briefing holds more than 32,767 ") + what;
}

// Why the events of `page` would read back otherwise, or "".
std::string PageProblem(const BriefingPage& page, std::size_t p) {
    const std::string name = "page " + std::to_string(p + 1);
    // Comes first because a larger total would wrap in the page's length word.
    if (PageEventWords(page) > kMaxCount)
        return name + " holds more than 32,767 words of events";
    for (std::size_t i = 0; i < page.events.size(); ++i) {
        const BriefingEvent& e = page.events[i];
        const std::string event =
            name + ", event " + std::to_string(i + 1) + " (" + EventTypeLabel(e.type) + ")";
        const BriefingEventInfo* info = FindBriefingEvent(e.type);
        // The reader gives an unknown type no parameters, so these words would come back in the
        // rest instead of in the event.
        if (!info && !e.params.empty())
            return event + " has parameters, but its type takes none that are known";
        if (info && e.params.size() != std::size_t(info->param_count))
            return event + " has " + Plural(e.params.size(), "parameter", "parameters") +
                   ", but takes " + std::to_string(info->param_count);
        // The reader stops after such an event, so later ones would come back as plain words. The
        // message names the follower, counted from 1, hence i + 2.
        if ((!info || info->ends_list) && i + 1 < page.events.size())
            return name + ", event " + std::to_string(i + 2) + " follows the end of the list";
    }
    // The checks above look at single events; this one puts the page's words in a row as
    // WritePages does and splits them as the reader does.
    std::vector<std::int16_t> words;
    for (const auto& e : page.events) {
        words.push_back(e.time);
        words.push_back(e.type);
        words.insert(words.end(), e.params.begin(), e.params.end());
    }
    words.insert(words.end(), page.rest.begin(), page.rest.end());
    BriefingPage split;
    SplitPageWords(words, split);
    // Example: a page without an end event whose rest is 0, 22, 3 would read back with one more
    // icon tag and an empty rest. After an end event or an unknown type the rest may hold any
    // words, as splitting stops there.
    if (split.events != page.events || split.rest != page.rest)
        return name + " keeps words after its events that would read as more events";
    return {};
}

std::string TextProblem(const Briefing& b) {
    for (std::size_t t = 0; t < b.tags.size(); ++t)
        if (b.tags[t].size() > kMaxCount)
            return "tag " + std::to_string(t) + " is longer than 32,767 bytes";
    for (std::size_t s = 0; s < b.strings.size(); ++s) {
        const BriefingString& str = b.strings[s];
        const std::string name = "string " + std::to_string(s);
        if (str.text.size() > kMaxCount)
            return name + " is longer than 32,767 bytes";
        // The file stores one length for both, so an uneven highlight would be cut or filled with
        // zeros on writing.
        if (str.highlight.size() != str.text.size())
            return name + " has " +
                   Plural(str.highlight.size(), "highlight byte", "highlight bytes") + " for " +
                   Plural(str.text.size(), "byte", "bytes") + " of text";
    }
    return {};
}

} // namespace

// Reports the first problem found, or an empty string when these checks find none. The counts are
// tested before the contents, since a wrapped count would spoil the reading of everything after
// it.
std::string BriefingWriteProblem(const Briefing& b) {
    if (b.format_id != kBriefingFormatId)
        return "format_id is " + std::to_string(b.format_id) + ", not 2";
    if (b.icons.size() > kMaxCount)
        return TooMany("icons");
    if (b.coordinate_sets.size() > kMaxCount)
        return TooMany("coordinate sets");
    if (b.viewports.size() > kMaxCount)
        return TooMany("viewport settings");
    if (b.pages.size() > kMaxCount)
        return TooMany("pages");
    if (b.tags.size() > kMaxCount)
        return TooMany("tags");
    if (b.strings.size() > kMaxCount)
        return TooMany("strings");
    // WriteHead would cut or fill an uneven set without a word, so the difference is reported
    // here.
    for (std::size_t c = 0; c < b.coordinate_sets.size(); ++c)
        if (b.coordinate_sets[c].size() != b.icons.size())
            return "coordinate set " + std::to_string(c) + " holds " +
                   Plural(b.coordinate_sets[c].size(), "point", "points") + " for " +
                   Plural(b.icons.size(), "icon", "icons");
    if (b.icon_extra.size() != b.icons.size())
        return "the icon extra data holds " + Plural(b.icon_extra.size(), "record", "records") +
               " for " + Plural(b.icons.size(), "icon", "icons");
    for (std::size_t p = 0; p < b.pages.size(); ++p)
        if (std::string problem = PageProblem(b.pages[p], p); !problem.empty())
            return problem;
    return TextProblem(b);
}

} // namespace velnok
