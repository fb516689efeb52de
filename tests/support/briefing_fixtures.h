#pragma once
// Briefing files built in code, word by word in file order, for the tests and the benchmark.
// The builder knows the layout on its own, so a reader and a writer that agree on a wrong
// layout still fail against it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velnok::testing {

struct BrfPage {
    int duration = 360;
    int coordinate_set = 1;
    int page_type = 0;
    std::vector<int> words; // the events as they are in the file
    int events_length = -1; // -1: words.size()
};

struct BrfString {
    std::string text;
    std::string highlight; // one byte per byte of text
};

// A briefing's contents; every fixed record is filled with a pattern that tells its number
// and its fields apart.
struct BrfSpec {
    int format_id = 2;
    int icons = 3;
    int coordinate_sets = 2;
    int viewports = 2;
    std::vector<BrfPage> pages = {BrfPage{360, 1, 0, {0, 15, 0, 0, 0, 16, 48, 48}}};
    std::vector<std::string> tags = std::vector<std::string>(32);
    std::vector<BrfString> strings = std::vector<BrfString>(32);
    std::string trailing;
};

class BrfWriter {
public:
    void Word(int v) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xff));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    }
    void Raw(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
    void Field(std::string_view text, std::size_t width) {
        std::string padded(text.substr(0, width));
        padded.resize(width, '\0');
        Raw(padded);
    }
    std::vector<std::uint8_t> bytes;
};

// The values the pattern gives each field, so that tests can find them after reading.
inline int PointWord(int set, int icon, int axis) {
    return 1000 * set + 10 * icon + axis - 500;
}
inline int IconWord(int icon, int offset) {
    return 0x100 * (icon + 1) + offset;
}
inline std::string IconText(int icon, char which) {
    return std::string("Icon") + char('A' + icon % 26) + which;
}
inline int ViewportWord(int setting, int element, int field) {
    return 100 * setting + 10 * element + field;
}
inline std::uint8_t ExtraByte(int icon, int at) {
    return static_cast<std::uint8_t>(icon * 31 + at);
}

inline void PutIcon(BrfWriter& w, int n) {
    for (int at : {0x00, 0x02, 0x04, 0x06})
        w.Word(IconWord(n, at));
    w.Field(IconText(n, 'd'), 16);
    w.Field(IconText(n, 'c'), 16);
    w.Field(IconText(n, 's'), 16);
    for (int at : {0x38, 0x3A, 0x3C, 0x3E})
        w.Word(IconWord(n, at));
}

inline void PutPages(BrfWriter& w, const std::vector<BrfPage>& pages) {
    w.Word(int(pages.size()));
    for (const BrfPage& p : pages) {
        w.Word(p.duration);
        w.Word(p.events_length < 0 ? int(p.words.size()) : p.events_length);
        w.Word(p.coordinate_set);
        w.Word(p.page_type);
        for (int word : p.words)
            w.Word(word);
    }
}

inline void PutHeaderCopy(BrfWriter& w) {
    w.Word(25);     // time_limit
    w.Word(9);      // end_event
    w.Word(0x1234); // word_06
    w.Word(1);      // deathstar_surface
    w.Field("First line", 64);
    w.Field("Second line", 64);
    w.Field("Third line", 64);
}

inline std::vector<std::uint8_t> BriefingBytes(const BrfSpec& s) {
    BrfWriter w;
    w.Word(s.format_id);
    w.Word(s.icons);
    w.Word(s.coordinate_sets);
    for (int set = 0; set < s.coordinate_sets; ++set)
        for (int icon = 0; icon < s.icons; ++icon)
            for (int axis = 0; axis < 3; ++axis)
                w.Word(PointWord(set, icon, axis));
    for (int icon = 0; icon < s.icons; ++icon)
        PutIcon(w, icon);
    w.Word(s.viewports);
    for (int v = 0; v < s.viewports; ++v)
        for (int element = 0; element < 5; ++element)
            for (int field = 0; field < 5; ++field)
                w.Word(ViewportWord(v, element, field));
    PutPages(w, s.pages);
    PutHeaderCopy(w);
    for (int icon = 0; icon < s.icons; ++icon)
        for (int at = 0; at < 90; ++at)
            w.bytes.push_back(ExtraByte(icon, at));
    w.Word(int(s.tags.size()));
    for (const std::string& tag : s.tags) {
        w.Word(int(tag.size()));
        w.Raw(tag);
    }
    w.Word(int(s.strings.size()));
    for (const BrfString& str : s.strings) {
        w.Word(int(str.text.size()));
        w.Raw(str.text);
        w.Raw(str.highlight);
    }
    w.Raw(s.trailing);
    return w.bytes;
}

// Where the sections of BriefingBytes(s) start, for tests that damage one.
inline std::size_t PagesOffset(const BrfSpec& s) {
    return 6 + std::size_t(6 * s.coordinate_sets * s.icons + 64 * s.icons) + 2 +
           std::size_t(50 * s.viewports);
}

} // namespace velnok::testing
