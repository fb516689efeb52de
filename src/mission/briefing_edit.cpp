/*
 * Edits a briefing in place while keeping the numbers and the order its parts depend on. Single
 * events are added or changed through InsertEvent, which places them by time and keeps a closing
 * event behind them; the quick commands at the end reach it through InsertAt, after picking a
 * string, a tag or a free tag slot. Events refer to strings, tags and icons by index. Deleting a
 * string therefore empties its slot, whereas adding, deleting or moving an icon renumbers the
 * events and shifts the per-icon lists along with it.
 */
#include "mission/briefing_edit.h"

#include "mission/briefing_events.h"

#include <algorithm>
#include <array>

namespace velnok {

namespace ev = briefing_event;

namespace {

// 45 seconds at 8 ticks a second.
constexpr std::int16_t kNewPageTicks = 360;
constexpr std::int16_t kDefaultZoom = 48;

std::int16_t Ticks(int ticks) {
    // Limited before the narrowing, so a negative tick becomes 0 and a large one the maximum
    // instead of wrapping round.
    return static_cast<std::int16_t>(std::clamp(ticks, 0, int(kBriefingMaxTicks)));
}

// Callers read params[0] as soon as this is true, so the test for empty parameters has to stay
// part of it. The same holds for ShowsTag and NamesIcon.
bool ShowsString(const BriefingEvent& e) {
    return (e.type == ev::kTitle || e.type == ev::kCaption || e.type == ev::kCaption2) &&
           !e.params.empty();
}

bool ShowsTag(const BriefingEvent& e) {
    return e.type >= ev::kTextTag1 && e.type <= ev::kTextTag4 && !e.params.empty();
}

// Places are 0-based and come in page order, then event order.
template <typename Test> std::vector<EventPlace> EventsWhere(const Briefing& b, Test test) {
    std::vector<EventPlace> out;
    for (std::size_t p = 0; p < b.pages.size(); ++p)
        for (std::size_t e = 0; e < b.pages[p].events.size(); ++e)
            if (test(b.pages[p].events[e]))
                out.push_back({int(p), int(e)});
    return out;
}

// Works on the decoded events only; the words a page keeps in `rest` are not searched.
template <typename Test> void RemoveEventsWhere(Briefing& b, Test test) {
    for (auto& page : b.pages)
        std::erase_if(page.events, test);
}

BriefingPage MapPage(const Briefing& b) {
    BriefingPage page;
    page.duration = kNewPageTicks;
    // Set 1 when the briefing has two or more sets, else 0. The test for an empty list keeps
    // size() - 1 from wrapping round to a huge number.
    page.coordinate_set = static_cast<std::int16_t>(
        std::min<std::size_t>(1, b.coordinate_sets.empty() ? 0 : b.coordinate_sets.size() - 1));
    page.page_type = 0;
    // Both events are at tick 0, so the map has a position and a zoom from the page's start.
    page.events.push_back({0, ev::kMoveMap, {0, 0}});
    page.events.push_back({0, ev::kZoomMap, {kDefaultZoom, kDefaultZoom}});
    return page;
}

int Insert(Briefing& b, int at, BriefingPage page) {
    // A place past the end appends and a negative one inserts at the front, so callers need the
    // returned index to find the page.
    at = std::clamp(at, 0, int(b.pages.size()));
    b.pages.insert(b.pages.begin() + at, std::move(page));
    return at;
}

// A string slot for a new text: the first empty one no event shows, else a new slot. `taken`
// is a slot already chosen for the same page, which no event shows yet.
int NewStringFor(Briefing& b, std::string_view text, int taken = -1) {
    // `taken` matters when the first text is itself empty: its slot then still looks free, and
    // without the exclusion title and text would share one slot.
    for (std::size_t s = 0; s < b.strings.size(); ++s)
        if (int(s) != taken && b.strings[s].text.empty() && EventsUsingString(b, int(s)).empty()) {
            SetStringText(b, int(s), text);
            return int(s);
        }
    const int s = AddStringSlot(b);
    SetStringText(b, s, text);
    return s;
}

template <typename T> void MoveElement(std::vector<T>& v, int from, int to) {
    if (from < 0 || to < 0 || from >= int(v.size()) || to >= int(v.size()) || from == to)
        return;
    T item = std::move(v[std::size_t(from)]);
    // `to` is the final index, and erasing first makes that come out in both directions: moving 0
    // to 2 in A B C D leaves B C D, and inserting at 2 gives B C A D.
    v.erase(v.begin() + from);
    v.insert(v.begin() + to, std::move(item));
}

// Which tag slots of a kind are showing at `tick` on the page: `first` is the type of slot 1,
// `clear` the type that clears them all.
std::array<bool, 4> SlotsShown(const BriefingPage& page, int tick, std::int16_t first,
                               std::int16_t clear) {
    std::array<bool, 4> shown{};
    for (const auto& e : page.events) {
        // Relies on the events being in time order. Events at the tick itself count, because a new
        // event at that tick is placed after them.
        if (e.time > tick)
            break;
        // Types 22, 23, 21, 22 in this order leave only the first slot showing: the clear drops
        // both tags and the last event brings back the first.
        if (e.type == clear)
            shown.fill(false);
        else if (e.type >= first && e.type < first + 4)
            shown[std::size_t(e.type - first)] = true;
    }
    return shown;
}

std::optional<int> FreeSlot(const std::array<bool, 4>& shown) {
    for (int i = 0; i < 4; ++i)
        if (!shown[std::size_t(i)])
            return i;
    return std::nullopt;
}

int InsertAt(Briefing& b, int page, int tick, std::int16_t type, std::vector<std::int16_t> params) {
    // A page number that does not exist throws here, from at().
    return InsertEvent(b.pages.at(std::size_t(page)), {Ticks(tick), type, std::move(params)});
}

// The last event when the list ends with it: an end event, or one of a type whose parameters
// are unknown, after which the page's words are kept as read. Nothing may follow it.
std::optional<int> ListEndIndex(const BriefingPage& page) {
    if (!page.events.empty() &&
        (IsEndEvent(page.events.back().type) || !EventParamCount(page.events.back().type)))
        return int(page.events.size()) - 1;
    return std::nullopt;
}

// An event of unknown type is where the readable list stops, so it goes last, no earlier than
// the events before it.
int InsertUnknown(BriefingPage& page, BriefingEvent event) {
    // With events at ticks 10 and 40, one given tick 20 is moved to 40, so the list stays in time
    // order with it last.
    for (const BriefingEvent& e : page.events)
        event.time = std::max(event.time, e.time);
    page.events.push_back(std::move(event));
    return int(page.events.size()) - 1;
}

} // namespace

// --- Pages -------------------------------------------------------------------------------------

int AddMapPage(Briefing& b, int at) {
    return Insert(b, at, MapPage(b));
}

int AddTextPage(Briefing& b, int at, std::string_view title, std::string_view text) {
    BriefingPage page;
    page.duration = kNewPageTicks;
    // The second viewport setting where the briefing has one, else the first.
    page.page_type = b.viewports.size() > 1 ? 1 : 0;
    const int title_string = NewStringFor(b, title);
    const int text_string = NewStringFor(b, text, title_string);
    page.events.push_back({0, ev::kTitle, {std::int16_t(title_string)}});
    page.events.push_back({0, ev::kCaption, {std::int16_t(text_string)}});
    return Insert(b, at, std::move(page));
}

// The strings and tags the page's events showed stay in their slots. A number outside the list is
// ignored.
void DeletePage(Briefing& b, int page) {
    if (page >= 0 && page < int(b.pages.size()))
        b.pages.erase(b.pages.begin() + page);
}

void MovePage(Briefing& b, int from, int to) {
    MoveElement(b.pages, from, to);
}

int DuplicatePage(Briefing& b, int page) {
    // Copied before the insert, which may move the pages in memory. The copy's events name the
    // same strings and tags, so changing such a text later shows on both pages.
    BriefingPage copy = b.pages.at(std::size_t(page));
    b.pages.insert(b.pages.begin() + page + 1, std::move(copy));
    return page + 1;
}

void SetPageDuration(Briefing& b, int page, int ticks) {
    auto& p = b.pages.at(std::size_t(page));
    p.duration = Ticks(ticks);
    // Shortening pulls the end event back with the page: an end at 360 moves to 240 when the
    // duration becomes 240. Lengthening leaves it where it was.
    if (const auto end = EndEventIndex(p); end && p.events[std::size_t(*end)].time > p.duration)
        p.events[std::size_t(*end)].time = p.duration;
}

// --- Events ------------------------------------------------------------------------------------

bool IsEndEvent(std::int16_t type) {
    return type == ev::kNone || type == ev::kPageEnd;
}

// Only the last event is looked at.
std::optional<int> EndEventIndex(const BriefingPage& page) {
    if (!page.events.empty() && IsEndEvent(page.events.back().type))
        return int(page.events.size()) - 1;
    return std::nullopt;
}

int InsertEvent(BriefingPage& page, BriefingEvent event) {
    // Brings the parameters to the number the type takes: missing ones become 0 and surplus ones
    // are dropped. A type without a known count keeps its parameters as given and goes to the end
    // of the list.
    if (const auto n = EventParamCount(event.type))
        event.params.resize(std::size_t(*n), 0);
    else
        return InsertUnknown(page, std::move(event));
    if (IsEndEvent(event.type)) {
        // A page has one end event at its end, so the new one replaces the old. The old one goes
        // first, so that its time does not count in the search for the latest event.
        if (const auto end = EndEventIndex(page))
            page.events.erase(page.events.begin() + *end);
        // Takes the latest time anywhere in the list, which need not be the last event's when a
        // file's events are out of order. An end event asked for at 50 goes to 100 if another
        // event is at 100.
        const auto last = std::max_element(
            page.events.begin(), page.events.end(),
            [](const BriefingEvent& a, const BriefingEvent& c) { return a.time < c.time; });
        if (last != page.events.end())
            event.time = std::max(event.time, last->time);
        page.events.push_back(std::move(event));
        return int(page.events.size()) - 1;
    }
    const auto end = ListEndIndex(page);
    // The search stops before the closing event, so the new one goes in front of it even at the
    // same or a later tick.
    const auto stop = page.events.begin() + (end ? *end : int(page.events.size()));
    // The first event with a later time marks the place, so a new event goes after those at its
    // own tick: with times 0, 0, 40, one at 0 gets index 2. The order of insertion is thus the
    // order within a tick.
    const auto at = std::find_if(page.events.begin(), stop,
                                 [&](const BriefingEvent& e) { return e.time > event.time; });
    // A closing event at 100 moves to 200 when an event at 200 is put before it. This comes ahead
    // of the insert, which would shift the closing event's index.
    if (end && page.events[std::size_t(*end)].time < event.time)
        page.events[std::size_t(*end)].time = event.time;
    // Worked out before the insert, which makes `at` invalid.
    const auto index = at - page.events.begin();
    page.events.insert(at, std::move(event));
    return int(index);
}

void DeleteEvent(BriefingPage& page, int index) {
    if (index >= 0 && index < int(page.events.size()))
        page.events.erase(page.events.begin() + index);
}

int SetEventTime(BriefingPage& page, int index, int ticks) {
    BriefingEvent e = page.events.at(std::size_t(index));
    // Taken out first, so the event is not weighed against its old self. The index returned may
    // differ from the one passed in, even for an unchanged time: the event goes behind the others
    // at its tick.
    page.events.erase(page.events.begin() + index);
    e.time = Ticks(ticks);
    return InsertEvent(page, std::move(e));
}

// The time is kept, and the event is put in afresh, because a new type can need another place or
// another number of parameters. The old index may no longer be its own.
int SetEvent(BriefingPage& page, int index, std::int16_t type, std::vector<std::int16_t> params) {
    BriefingEvent e = page.events.at(std::size_t(index));
    page.events.erase(page.events.begin() + index);
    e.type = type;
    e.params = std::move(params);
    return InsertEvent(page, std::move(e));
}

// --- Texts -------------------------------------------------------------------------------------

std::vector<EventPlace> EventsUsingString(const Briefing& b, int s) {
    return EventsWhere(b,
                       [s](const BriefingEvent& e) { return ShowsString(e) && e.params[0] == s; });
}

std::vector<EventPlace> EventsUsingTag(const Briefing& b, int t) {
    return EventsWhere(b, [t](const BriefingEvent& e) { return ShowsTag(e) && e.params[0] == t; });
}

std::optional<int> FindOrMakeString(Briefing& b, std::string_view text) {
    // A string with highlighted bytes is passed over, so a caller asking for plain text does not
    // get someone else's highlighting.
    for (std::size_t s = 0; s < b.strings.size(); ++s)
        if (b.strings[s].text == text &&
            std::all_of(b.strings[s].highlight.begin(), b.strings[s].highlight.end(),
                        [](char h) { return h == 0; }))
            return int(s);
    // An empty slot that an event already shows is not free: filling it would make the text appear
    // at that event too. With no slot left nothing is changed and no slot is added.
    for (std::size_t s = 0; s < b.strings.size(); ++s)
        if (b.strings[s].text.empty() && EventsUsingString(b, int(s)).empty()) {
            SetStringText(b, int(s), text);
            return int(s);
        }
    return std::nullopt;
}

std::optional<int> FindOrMakeTag(Briefing& b, std::string_view text) {
    // Works as FindOrMakeString does, but tags have no highlight to compare.
    for (std::size_t t = 0; t < b.tags.size(); ++t)
        if (b.tags[t] == text)
            return int(t);
    for (std::size_t t = 0; t < b.tags.size(); ++t)
        if (b.tags[t].empty() && EventsUsingTag(b, int(t)).empty()) {
            b.tags[t] = std::string(text);
            return int(t);
        }
    return std::nullopt;
}

void SetStringText(Briefing& b, int s, std::string_view text) {
    auto& str = b.strings.at(std::size_t(s));
    str.text = std::string(text.substr(0, kBriefingStringLimit));
    // Keeps the highlight as long as the text. Bytes keep their highlight by position, not by
    // content: "abc" made "abcde" gains two plain bytes, and a shorter text loses the tail.
    str.highlight.resize(str.text.size(), '\0');
}

void SetHighlight(Briefing& b, int s, int from, int count, bool on) {
    auto& str = b.strings.at(std::size_t(s));
    const int size = int(str.highlight.size());
    // The range is cut to the text: from -2 with count 5 sets bytes 0 to 2 of a long enough
    // string.
    for (int i = std::max(0, from); i < std::min(size, from + count); ++i)
        str.highlight[std::size_t(i)] = on ? '\1' : '\0';
}

// Counts the slots FindOrMakeString could still fill, by the same test.
int FreeStringSlots(const Briefing& b) {
    int free = 0;
    for (std::size_t s = 0; s < b.strings.size(); ++s)
        free += b.strings[s].text.empty() && EventsUsingString(b, int(s)).empty();
    return free;
}

int FreeTagSlots(const Briefing& b) {
    int free = 0;
    for (std::size_t t = 0; t < b.tags.size(); ++t)
        free += b.tags[t].empty() && EventsUsingTag(b, int(t)).empty();
    return free;
}

int AddStringSlot(Briefing& b) {
    b.strings.push_back({});
    return int(b.strings.size()) - 1;
}

int AddTagSlot(Briefing& b) {
    b.tags.emplace_back();
    return int(b.tags.size()) - 1;
}

void DeleteString(Briefing& b, int s) {
    // Emptied, not erased, so that the numbers other events hold still name the same strings.
    b.strings.at(std::size_t(s)) = {};
    RemoveEventsWhere(b,
                      [s](const BriefingEvent& e) { return ShowsString(e) && e.params[0] == s; });
}

// --- Icons -------------------------------------------------------------------------------------

bool NamesIcon(const BriefingEvent& e) {
    return e.type >= ev::kIconTag1 && e.type <= ev::kIconTag4 && !e.params.empty();
}

std::vector<EventPlace> EventsNamingIcon(const Briefing& b, int icon) {
    return EventsWhere(
        b, [icon](const BriefingEvent& e) { return NamesIcon(e) && e.params[0] == icon; });
}

int AddIcon(Briefing& b, int at, const BriefingIcon& icon, BriefingPoint where) {
    at = std::clamp(at, 0, int(b.icons.size()));
    b.icons.insert(b.icons.begin() + at, icon);
    // This list and the coordinate sets may be shorter than the icon list; the new entry then goes
    // at their end.
    b.icon_extra.insert(b.icon_extra.begin() + std::min<int>(at, int(b.icon_extra.size())),
                        BriefingIconExtra{});
    for (auto& set : b.coordinate_sets)
        set.insert(set.begin() + std::min<int>(at, int(set.size())), where);
    // Events that named this place or a later one follow their icon: after an insert at 2, a 2
    // becomes 3 and a 1 stays.
    for (auto& page : b.pages)
        for (auto& e : page.events)
            if (NamesIcon(e) && e.params[0] >= at)
                ++e.params[0];
    return at;
}

void DeleteIcon(Briefing& b, int icon) {
    if (icon < 0 || icon >= int(b.icons.size()))
        return;
    b.icons.erase(b.icons.begin() + icon);
    if (icon < int(b.icon_extra.size()))
        b.icon_extra.erase(b.icon_extra.begin() + icon);
    for (auto& set : b.coordinate_sets)
        if (icon < int(set.size()))
            set.erase(set.begin() + icon);
    // Has to come before the renumbering below. The other way round, events naming the next icon
    // would already have taken this number and be removed too.
    RemoveEventsWhere(
        b, [icon](const BriefingEvent& e) { return NamesIcon(e) && e.params[0] == icon; });
    for (auto& page : b.pages)
        for (auto& e : page.events)
            if (NamesIcon(e) && e.params[0] > icon)
                --e.params[0];
}

void MoveIcon(Briefing& b, int from, int to) {
    const int n = int(b.icons.size());
    if (from < 0 || to < 0 || from >= n || to >= n || from == to)
        return;
    // Where each old index lands once the icon has moved.
    auto moved = [from, to](int i) {
        // Moving 1 to 3 sends 1 to 3, 2 to 1 and 3 to 2, while 0 and 4 stay. This must match what
        // MoveElement does to the lists.
        if (i == from)
            return to;
        if (from < to && i > from && i <= to)
            return i - 1;
        if (to < from && i >= to && i < from)
            return i + 1;
        return i;
    };
    MoveElement(b.icons, from, to);
    MoveElement(b.icon_extra, from, to);
    for (auto& set : b.coordinate_sets)
        MoveElement(set, from, to);
    // A number that names no icon is left as it is.
    for (auto& page : b.pages)
        for (auto& e : page.events)
            if (NamesIcon(e) && e.params[0] >= 0 && e.params[0] < n)
                e.params[0] = static_cast<std::int16_t>(moved(e.params[0]));
}

int DuplicateIcon(Briefing& b, int icon) {
    const BriefingIcon copy = b.icons.at(std::size_t(icon));
    const int at = icon + 1;
    std::vector<BriefingPoint> points;
    // AddIcon gives one point to all sets, but the original may stand elsewhere in each. Its
    // points are saved here and written to the copy afterwards; a set without a point for it
    // yields the origin.
    for (const auto& set : b.coordinate_sets)
        points.push_back(icon < int(set.size()) ? set[std::size_t(icon)] : BriefingPoint{});
    // Events that tag the original keep naming it, and the copy starts with none and with blank
    // extra bytes.
    AddIcon(b, at, copy);
    for (std::size_t s = 0; s < b.coordinate_sets.size(); ++s)
        if (at < int(b.coordinate_sets[s].size()))
            b.coordinate_sets[s][std::size_t(at)] = points[s];
    return at;
}

void MoveIconPoint(Briefing& b, int set, int icon, BriefingPoint to) {
    b.coordinate_sets.at(std::size_t(set)).at(std::size_t(icon)) = to;
}

// --- Quick commands ------------------------------------------------------------------------------

std::optional<int> CaptionHere(Briefing& b, int page, int tick, std::string_view text) {
    const auto s = FindOrMakeString(b, text);
    // Without a string for the text the page stays untouched.
    if (!s)
        return std::nullopt;
    return InsertAt(b, page, tick, ev::kCaption, {std::int16_t(*s)});
}

std::optional<int> TitleHere(Briefing& b, int page, int tick, std::string_view text) {
    const auto s = FindOrMakeString(b, text);
    if (!s)
        return std::nullopt;
    return InsertAt(b, page, tick, ev::kTitle, {std::int16_t(*s)});
}

int MoveMapHere(Briefing& b, int page, int tick, int x, int y) {
    // Clamped before the narrowing to 16 bits, so a far-off position stops at the limit and does
    // not change sign.
    return InsertAt(
        b, page, tick, ev::kMoveMap,
        {std::int16_t(std::clamp(x, -32768, 32767)), std::int16_t(std::clamp(y, -32768, 32767))});
}

int ZoomHere(Briefing& b, int page, int tick, int zoom_x, int zoom_y) {
    return InsertAt(b, page, tick, ev::kZoomMap,
                    {std::int16_t(std::clamp(zoom_x, -32768, 32767)),
                     std::int16_t(std::clamp(zoom_y, -32768, 32767))});
}

int TagIconHere(Briefing& b, int page, int tick, int icon) {
    const auto shown =
        SlotsShown(b.pages.at(std::size_t(page)), tick, ev::kIconTag1, ev::kClearIconTags);
    // Takes the lowest slot not showing at the tick: with tags of types 22 and 24 up, the new one
    // is type 23. When all four are showing, the first is used again.
    const int slot = FreeSlot(shown).value_or(0);
    return InsertAt(b, page, tick, std::int16_t(ev::kIconTag1 + slot), {std::int16_t(icon)});
}

std::optional<int> TextTagHere(Briefing& b, int page, int tick, std::string_view text, int x,
                               int y) {
    const auto tag = FindOrMakeTag(b, text);
    if (!tag)
        return std::nullopt;
    // Slots are chosen as for icon tags, but counted apart from them, since text tags have their
    // own types and their own clear event.
    const auto shown =
        SlotsShown(b.pages.at(std::size_t(page)), tick, ev::kTextTag1, ev::kClearTextTags);
    const int slot = FreeSlot(shown).value_or(0);
    return InsertAt(b, page, tick, std::int16_t(ev::kTextTag1 + slot),
                    {std::int16_t(*tag), std::int16_t(std::clamp(x, -32768, 32767)),
                     std::int16_t(std::clamp(y, -32768, 32767))});
}

int ClearTagsHere(Briefing& b, int page, int tick) {
    const int first = InsertAt(b, page, tick, ev::kClearIconTags, {});
    // Lands right behind the icon clear, as events at one tick keep the order of insertion, so
    // `first` is still its index.
    InsertAt(b, page, tick, ev::kClearTextTags, {});
    return first;
}

int ClearTextHere(Briefing& b, int page, int tick) {
    return InsertAt(b, page, tick, ev::kClearTexts, {});
}

} // namespace velnok
