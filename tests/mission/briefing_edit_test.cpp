/*
 * Tests the edits that change a Briefing in memory: its events, pages, strings, tags and icons.
 * Sample builds a small briefing with one map page; a test runs edits on it, then looks at the
 * index an edit returns and at lists that must stay in step, such as icons with their points and
 * extra data. Some tests go on to the file: BriefingWriteProblem must find nothing, and the
 * written bytes must hold the expected words or read back as the same briefing. Icons carry names
 * of their own, so an event can be followed to its icon while indexes shift.
 */
#include "mission/briefing_edit.h"
#include "mission/briefing_file.h"

#include "mission/briefing_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace velnok {
namespace {

namespace ev = briefing_event;

BriefingIcon Named(const std::string& name) {
    BriefingIcon icon;
    icon.icon_type = 1;
    SetFieldText(icon.designation, name);
    return icon;
}

// Two sets, `icons` icons named I0, I1, ..., 32 empty strings and tags, one map page.
Briefing Sample(int icons) {
    Briefing b;
    b.coordinate_sets.resize(2);
    // Each icon needs one extra data record and one point in each set, or the briefing could not
    // be written. The point repeats the icon's index, as in 3, -3, 0 for I3, so a point that
    // strays to another icon is noticed.
    for (int i = 0; i < icons; ++i) {
        b.icons.push_back(Named("I" + std::to_string(i)));
        b.icon_extra.push_back({});
        for (auto& set : b.coordinate_sets)
            set.push_back({std::int16_t(i), std::int16_t(-i), 0});
    }
    b.viewports.resize(2);
    b.tags.resize(32);
    b.strings.resize(32);
    // The new page brings two events at tick 0, a map move and a zoom, so an event added after
    // them starts at index 2.
    AddMapPage(b, 0);
    return b;
}

std::vector<std::int16_t> Times(const BriefingPage& p) {
    std::vector<std::int16_t> t;
    for (const auto& e : p.events)
        t.push_back(e.time);
    return t;
}

TEST(BriefingEdit, EventsStayInTimeOrderAndBeforeTheEndEvent) {
    BriefingPage page;
    page.duration = 100;
    page.events = {{0, ev::kMoveMap, {0, 0}}, {50, ev::kPageEnd, {}}};
    // InsertEvent and SetEventTime return the index where the event ends up. A caller must use
    // that index, since the event may land somewhere other than where it was.
    EXPECT_EQ(InsertEvent(page, {20, ev::kCaption, {3}}), 1);
    EXPECT_EQ(InsertEvent(page, {20, ev::kTitle, {4}}), 2) << "after events of the same time";
    EXPECT_EQ(InsertEvent(page, {80, ev::kClearTexts, {}}), 3) << "before the end event";
    EXPECT_EQ(page.events.back().type, ev::kPageEnd);
    EXPECT_EQ(page.events.back().time, 80) << "the end moves with a later event";
    // The caption leaves index 1, the title and the clear event slide down to 1 and 2, and the
    // caption settles at 3. The end event would now come too early at 80, so it moves to 90 as
    // well.
    EXPECT_EQ(SetEventTime(page, 1, 90), 3);
    EXPECT_EQ(Times(page), (std::vector<std::int16_t>{0, 20, 80, 90, 90}));
    // 40000 is more than a signed 16-bit word holds, whose top is 32767. The map move goes from
    // index 0 to 3, behind the caption but still ahead of the end event.
    EXPECT_EQ(SetEventTime(page, 0, 40000), 3) << "times clamp to what a word holds";
    EXPECT_EQ(page.events[3].time, kBriefingMaxTicks);
    EXPECT_EQ(page.events.back().type, ev::kPageEnd);
}

// An event of a type the file's documentation does not name ends what can be read of the list:
// the page's words after it are kept as they are, and a new or moved event never goes after it,
// or the file would read back otherwise.
TEST(BriefingEdit, NoEventGoesAfterOneOfUnknownType) {
    Briefing b = Sample(1);
    BriefingPage& page = b.pages[0];
    // Type 99 has no known parameter count, so a reader cannot tell where a following event would
    // start. That is why the words 5 and 6 may sit in rest without being taken for events.
    page.events = {{0, ev::kMoveMap, {0, 0}}, {10, ev::kCaption, {1}}, {30, 99, {}}};
    page.rest = {5, 6};
    ASSERT_EQ(BriefingWriteProblem(b), "");
    // The index is where the edited event must be afterwards. The test fixes no exact times, just
    // that they stay sorted and that type 99 stays last.
    const struct {
        const char* what;
        std::function<int(BriefingPage&)> edit;
        int index;
    } edits[] = {
        {"inserted later",
         [](BriefingPage& p) {
             return InsertEvent(p, {40, ev::kTitle, {2}});
         },
         2},
        {"moved later", [](BriefingPage& p) { return SetEventTime(p, 1, 50); }, 1},
        {"the unknown one moved earlier", [](BriefingPage& p) { return SetEventTime(p, 2, 5); }, 2},
    };
    for (const auto& e : edits) {
        // Each edit gets a fresh copy, so the three do not build on one another.
        Briefing edited = b;
        EXPECT_EQ(e.edit(edited.pages[0]), e.index) << e.what;
        const auto& events = edited.pages[0].events;
        EXPECT_EQ(events.back().type, 99) << e.what;
        EXPECT_TRUE(std::is_sorted(
            events.begin(), events.end(),
            [](const BriefingEvent& x, const BriefingEvent& y) { return x.time < y.time; }))
            << e.what;
        EXPECT_EQ(BriefingWriteProblem(edited), "") << e.what;
    }
    // InsertEvent replaces an end event that is already there, but here the list ends with type
    // 99. That event must still be present once afterwards, because replacing it would cut the
    // rest words loose from the event they follow.
    Briefing ended = b;
    InsertEvent(ended.pages[0], {60, ev::kPageEnd, {}});
    EXPECT_EQ(std::count_if(ended.pages[0].events.begin(), ended.pages[0].events.end(),
                            [](const BriefingEvent& e) { return e.type == 99; }),
              1)
        << "an end event takes the place of an end event only";
}

TEST(BriefingEdit, AnEventTakesTheParametersOfItsType) {
    BriefingPage page;
    // Missing parameters are filled with 0 and surplus ones dropped: a map move given 5 stores 5,
    // 0, and the third text tag given four values keeps three. Type 77 has no known count to fit,
    // so its list is left alone.
    const struct {
        std::int16_t type;
        std::vector<std::int16_t> given, stored;
    } cases[] = {
        {ev::kCaption, {}, {0}},
        {ev::kMoveMap, {5}, {5, 0}},
        {ev::kTextTag1 + 2, {1, 2, 3, 4}, {1, 2, 3}},
        {ev::kClearTexts, {9}, {}},
        {77, {1, 2}, {1, 2}}, // unknown: kept as given
    };
    for (const auto& c : cases) {
        const int at = InsertEvent(page, {0, c.type, c.given});
        EXPECT_EQ(page.events[std::size_t(at)].params, c.stored) << c.type;
    }
    // Event 0 is the caption put in first, because events of the same tick line up in the order
    // they were inserted. SetEvent replaces its type and parameters and fills up the new list in
    // the same way, from 48 to 48, 0.
    const int at = SetEvent(page, 0, ev::kZoomMap, {48});
    EXPECT_EQ(page.events[std::size_t(at)].params, (std::vector<std::int16_t>{48, 0}));
}

TEST(BriefingEdit, TextPageMakesItsTwoStringsAndShowsThem) {
    Briefing b = Sample(1);
    // With string 0 taken, the title must go to string 1, which shows that the search skips a slot
    // holding text.
    b.strings[0].text = "in use";
    const int p = AddTextPage(b, 1, "TITLE", "Line one$Line two");
    ASSERT_EQ(p, 1);
    const auto& page = b.pages[1];
    EXPECT_EQ(page.page_type, 1);
    ASSERT_EQ(page.events.size(), 2u);
    EXPECT_EQ(page.events[0].type, ev::kTitle);
    EXPECT_EQ(b.strings[std::size_t(page.events[0].params[0])].text, "TITLE");
    EXPECT_EQ(b.strings[std::size_t(page.events[1].params[0])].text, "Line one$Line two");
    EXPECT_EQ(page.events[0].params[0], 1) << "the first empty string no event shows";
    // New text starts with no byte marked, and the highlight is made as long as the text.
    EXPECT_EQ(b.strings[1].highlight, std::string(5, '\0'));
}

TEST(BriefingEdit, PagesMoveDuplicateAndDelete) {
    Briefing b = Sample(0);
    // With M for the map page, the list goes from M, A, B to B, M, A after the move, to B, M, M, A
    // after the duplicate, and to M, M, A after the deletion. A copy therefore goes right behind
    // its source.
    AddTextPage(b, 1, "A", "a");
    AddTextPage(b, 2, "B", "b");
    MovePage(b, 2, 0);
    EXPECT_EQ(b.pages[0].page_type, 1);
    EXPECT_EQ(b.pages[1].page_type, 0);
    EXPECT_EQ(DuplicatePage(b, 1), 2);
    EXPECT_EQ(b.pages[2], b.pages[1]);
    DeletePage(b, 0);
    ASSERT_EQ(b.pages.size(), 3u);
    // A negative duration becomes 0 instead of being stored.
    SetPageDuration(b, 0, -5);
    EXPECT_EQ(b.pages[0].duration, 0);
}

TEST(BriefingEdit, QuickCommandsReuseStringsAndTakeFreeTagSlots) {
    Briefing b = Sample(3);
    // The result is empty when no slot is free, so it is tested before use. The first index still
    // holds after the second call, because the later caption goes in behind it.
    const auto first = CaptionHere(b, 0, 16, "ATTACK");
    const auto again = CaptionHere(b, 0, 24, "ATTACK");
    ASSERT_TRUE(first && again);
    EXPECT_EQ(b.pages[0].events[std::size_t(*first)].params,
              b.pages[0].events[std::size_t(*again)].params)
        << "the same text shows the same string";
    TagIconHere(b, 0, 8, 2);
    // Icon tag 1 is showing since the call before, at the same tick, so this one takes the next
    // slot. After the clear at tick 10 the slots are free again, and the tag at tick 12 is back in
    // the first.
    const int second = TagIconHere(b, 0, 8, 1);
    EXPECT_EQ(b.pages[0].events[std::size_t(second)].type, ev::kIconTag1 + 1);
    ClearTagsHere(b, 0, 10);
    const int after_clear = TagIconHere(b, 0, 12, 0);
    EXPECT_EQ(b.pages[0].events[std::size_t(after_clear)].type, ev::kIconTag1);
    // Text tags have slots of their own: icon tag 1 is in use at tick 12, yet the text still gets
    // text tag 1.
    const auto tag = TextTagHere(b, 0, 12, "NAV 1", 100, -200);
    ASSERT_TRUE(tag);
    const auto& e = b.pages[0].events[std::size_t(*tag)];
    EXPECT_EQ(e.type, ev::kTextTag1);
    EXPECT_EQ(b.tags[std::size_t(e.params[0])], "NAV 1");
    EXPECT_EQ(e.params[1], 100);
    EXPECT_EQ(e.params[2], -200);
}

TEST(BriefingEdit, FullStringSlotsRefuseUntilASlotIsAdded) {
    Briefing b = Sample(0);
    // A slot with text counts as taken even though no event shows it, so the caption is refused
    // rather than written over it. The size of 33 below shows that the caption used the added slot
    // and made none itself.
    for (auto& s : b.strings)
        s.text = "x";
    EXPECT_FALSE(CaptionHere(b, 0, 0, "NEW"));
    AddStringSlot(b);
    EXPECT_TRUE(CaptionHere(b, 0, 0, "NEW"));
    EXPECT_EQ(b.strings.size(), 33u);
}

TEST(BriefingEdit, DeletingAStringRemovesTheEventsThatShowIt) {
    Briefing b = Sample(0);
    CaptionHere(b, 0, 0, "GONE");
    CaptionHere(b, 0, 8, "KEPT");
    const auto users = EventsUsingString(b, 0);
    ASSERT_EQ(users.size(), 1u);
    // The slot is emptied but not removed. If the list closed up, KEPT would slide from string 1
    // to string 0 and its caption would point at the wrong text.
    DeleteString(b, 0);
    EXPECT_TRUE(EventsUsingString(b, 0).empty());
    EXPECT_EQ(EventsUsingString(b, 1).size(), 1u);
    EXPECT_TRUE(b.strings[0].text.empty());
}

TEST(BriefingEdit, HighlightFollowsTheTextAndTheSelection) {
    Briefing b = Sample(0);
    SetStringText(b, 0, "ABCDEF");
    // The arguments are the first byte and the number of bytes, so 1 and 2 mark B and C. When the
    // text grows to eight bytes the marks stay and two zeros follow; text over the limit is cut.
    SetHighlight(b, 0, 1, 2, true);
    // The expected bytes begin with a zero, so the length must be given, or the literal would end
    // at once.
    EXPECT_EQ(b.strings[0].highlight, std::string("\0\1\1\0\0\0", 6));
    SetStringText(b, 0, "ABCDEFGH");
    EXPECT_EQ(b.strings[0].highlight, std::string("\0\1\1\0\0\0\0\0", 8));
    SetStringText(b, 0, std::string(2000, 'A'));
    EXPECT_EQ(b.strings[0].text.size(), kBriefingStringLimit);
}

// The icon an event names, by its designation; "" for an event that names no icon.
std::string NamedBy(const Briefing& b, const BriefingEvent& e) {
    // The event must have a first parameter, which holds because callers ask NamesIcon first. An
    // index outside the list gives the empty name, so an event that names no icon can be followed
    // too.
    const int i = e.params[0];
    return i >= 0 && i < int(b.icons.size()) ? FieldText(b.icons[std::size_t(i)].designation) : "";
}

TEST(BriefingEdit, IconEditsKeepEveryEventNamingTheSameIconOrNone) {
    // The fixed seed makes a failing run repeatable, and the run, step and operation in the
    // message lead back to it.
    std::mt19937 random(20270102);
    for (int run = 0; run < 50; ++run) {
        Briefing b = Sample(6);
        int next_name = 6;
        for (int i = 0; i < 12; ++i)
            InsertEvent(b.pages[0], {std::int16_t(i),
                                     std::int16_t(ev::kIconTag1 + i % 4),
                                     {std::int16_t(random() % 8)}}); // 6 and 7 name none
        for (int step = 0; step < 30; ++step) {
            // Each tag event's icon before the step, by the order of the tag events.
            std::vector<std::string> before;
            // The model is this list of names: an edit may change the indexes, but not the names
            // they lead to. An event at index 6 of six icons names none, and must not start to
            // name a seventh icon when one is added.
            for (const auto& e : b.pages[0].events)
                if (NamesIcon(e))
                    before.push_back(NamedBy(b, e));
            const int n = int(b.icons.size());
            const int op = int(random() % 4);
            // No icon has this name, so the erase below removes nothing unless an icon was
            // deleted.
            std::string deleted = "(none)";
            // An empty list forces an addition, which also keeps the other operations from taking
            // a remainder by zero. The position runs from 0 to n, so an icon can also go behind
            // the last.
            if (op == 0 || n == 0) {
                AddIcon(b, int(random() % (n + 1)), Named("I" + std::to_string(next_name++)));
            } else if (op == 1) {
                const int gone = int(random() % n);
                deleted = FieldText(b.icons[std::size_t(gone)].designation);
                DeleteIcon(b, gone);
            } else if (op == 2) {
                MoveIcon(b, int(random() % n), int(random() % n));
            } else {
                // Until the copy is renamed it looks the same as its source, and an event that had
                // slipped over to it would go unnoticed.
                const int copy = DuplicateIcon(b, int(random() % n));
                // Events still name the original; the copy gets a name of its own.
                SetFieldText(b.icons[std::size_t(copy)].designation,
                             "I" + std::to_string(next_name++));
            }
            std::vector<std::string> after;
            for (const auto& e : b.pages[0].events)
                if (NamesIcon(e))
                    after.push_back(NamedBy(b, e));
            // Deleting an icon takes its tag events with it, so their names leave the model as
            // well. Events that name no icon stay.
            std::erase(before, deleted);
            ASSERT_EQ(after, before) << "run " << run << " step " << step << " op " << op;
            for (const auto& set : b.coordinate_sets)
                ASSERT_EQ(set.size(), b.icons.size());
            ASSERT_EQ(b.icon_extra.size(), b.icons.size());
        }
    }
}

TEST(BriefingEdit, MovingAnIconCarriesItsPointsInEverySet) {
    Briefing b = Sample(4);
    // I0 goes to index 3 and the others close up, so I1 with its point 1, -1, 0 is now at index 0.
    // Moving a point afterwards touches just the set that is named, as set 0 shows.
    MoveIcon(b, 0, 3);
    EXPECT_EQ(FieldText(b.icons[3].designation), "I0");
    EXPECT_EQ(b.coordinate_sets[0][3], (BriefingPoint{0, 0, 0}));
    EXPECT_EQ(b.coordinate_sets[1][0], (BriefingPoint{1, -1, 0}));
    MoveIconPoint(b, 1, 3, {7, 8, 9});
    EXPECT_EQ(b.coordinate_sets[1][3], (BriefingPoint{7, 8, 9}));
    EXPECT_EQ(b.coordinate_sets[0][3], (BriefingPoint{0, 0, 0}));
}

} // namespace
} // namespace velnok

namespace velnok {
namespace {

// An empty title leaves its string empty, so a plain search for the first empty string would find
// it again for the body. The title's string must count as taken once chosen, or both events would
// show the body.
TEST(BriefingEdit, AnEmptyTitleAndItsTextTakeTwoStrings) {
    Briefing b = Sample(0);
    const int p = AddTextPage(b, 1, "", "Body");
    const auto& page = b.pages[std::size_t(p)];
    ASSERT_EQ(page.events.size(), 2u);
    EXPECT_NE(page.events[0].params[0], page.events[1].params[0]);
    EXPECT_EQ(b.strings[std::size_t(page.events[0].params[0])].text, "");
    EXPECT_EQ(b.strings[std::size_t(page.events[1].params[0])].text, "Body");
}

// The words of page `p` as written: its four-word head, then its events.
std::vector<std::int16_t> PageWords(const std::vector<std::uint8_t>& file, const Briefing& b,
                                    int p) {
    auto word = [&](std::size_t at) {
        return std::int16_t(std::uint16_t(file[at] | (file[at + 1] << 8)));
    };
    // The pages follow the 6-byte header, 6 bytes for each point, 64 for each icon, and the
    // viewport count with 50 bytes for each viewport; the last 2 are the page count. For two sets,
    // three icons and two viewports that is 6 + 36 + 192 + 2 + 100 + 2 = 338.
    std::size_t at = 6 + b.coordinate_sets.size() * b.icons.size() * 6 + b.icons.size() * 64 + 2 +
                     b.viewports.size() * 50 + 2;
    // The second word of a page is the length of its events in words, which gives the start of the
    // next page. The loop has no other end, so p must be a page that was written.
    for (int i = 0;; ++i) {
        const std::size_t length = std::size_t(word(at + 2));
        if (i == p) {
            std::vector<std::int16_t> words;
            for (std::size_t w = 0; w < 4 + length; ++w)
                words.push_back(word(at + 2 * w));
            return words;
        }
        at += 2 * (4 + length);
    }
}

// The string section's bytes of string `s` as written: its length, text and highlight.
std::vector<std::uint8_t> StringBytes(const std::vector<std::uint8_t>& file, const Briefing& b,
                                      int s) {
    // The strings are the last section before the trailing bytes, so walking back from the end
    // avoids measuring the tags. A string takes 2 bytes of length and then text and highlight,
    // which must be equally long for this sum to hold.
    std::size_t at = file.size() - b.trailing.size();
    for (int i = int(b.strings.size()) - 1; i >= s; --i)
        at -= 2 + 2 * b.strings[std::size_t(i)].text.size();
    const std::size_t size = 2 + 2 * b.strings[std::size_t(s)].text.size();
    return {file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + size)};
}

TEST(BriefingEdit, EachEditKindWritesTheBytesItMeans) {
    using W = std::vector<std::int16_t>;
    // The sample's page: 360 ticks on set 1, map view, move 0,0 and zoom 48,48 at tick 0.
    const struct {
        // page0 holds the whole first page: duration, events length, coordinate set and page type,
        // then the events. The length counts words: the eight of the two starting events become 11
        // when a caption adds its tick, type and string.
        const char* what;
        std::function<void(Briefing&)> edit;
        W page0;
    } cases[] = {
        {"caption",
         [](Briefing& b) { CaptionHere(b, 0, 16, "GO"); },
         {360, 11, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48, 16, 12, 0}},
        {"title",
         [](Briefing& b) { TitleHere(b, 0, 8, "T"); },
         {360, 11, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48, 8, 11, 0}},
        {"move map",
         [](Briefing& b) { MoveMapHere(b, 0, 40, -300, 1200); },
         {360, 12, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48, 40, 15, -300, 1200}},
        {"zoom",
         [](Briefing& b) { ZoomHere(b, 0, 40, 96, 64); },
         {360, 12, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48, 40, 16, 96, 64}},
        {"tag icon twice",
         [](Briefing& b) {
             // Both tags come at tick 8, so the second must take type 23 and not show over the
             // first.
             TagIconHere(b, 0, 8, 2);
             TagIconHere(b, 0, 8, 1);
         },
         {360, 14, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48, 8, 22, 2, 8, 23, 1}},
        {"text tag",
         [](Briefing& b) { TextTagHere(b, 0, 4, "HERE", 10, -20); },
         {360, 13, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48, 4, 27, 0, 10, -20}},
        {"clear tags",
         [](Briefing& b) { ClearTagsHere(b, 0, 80); },
         {360, 12, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48, 80, 21, 80, 26}},
        {"clear text",
         [](Briefing& b) { ClearTextHere(b, 0, 80); },
         {360, 10, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48, 80, 10}},
        {"duration",
         [](Briefing& b) { SetPageDuration(b, 0, 4000); },
         {4000, 8, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48}},
        {"event time",
         [](Briefing& b) { SetEventTime(b.pages[0], 0, 24); },
         {360, 8, 1, 0, 0, 16, 48, 48, 24, 15, 0, 0}},
        {"event type and parameters",
         [](Briefing& b) { SetEvent(b.pages[0], 1, ev::kIconTag1 + 3, {2}); },
         {360, 7, 1, 0, 0, 15, 0, 0, 0, 25, 2}},
        {"end event after a later one",
         [](Briefing& b) {
             // The event at 50 is later than the end event at 30, so it goes in before it and the
             // end moves to 50. That gives 50, 10, 50, 41 as the last four words.
             InsertEvent(b.pages[0], {30, ev::kPageEnd, {}});
             InsertEvent(b.pages[0], {50, ev::kClearTexts, {}});
         },
         {360, 12, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48, 50, 10, 50, 41}},
        {"delete event",
         [](Briefing& b) { DeleteEvent(b.pages[0], 0); },
         {360, 4, 1, 0, 0, 16, 48, 48}},
        {"duplicate page",
         [](Briefing& b) { DuplicatePage(b, 0); },
         {360, 8, 1, 0, 0, 15, 0, 0, 0, 16, 48, 48}},
    };
    for (const auto& c : cases) {
        Briefing b = Sample(3);
        c.edit(b);
        // A refused briefing ends the test here, before any bytes are compared.
        ASSERT_EQ(BriefingWriteProblem(b), "") << c.what;
        const auto file = WriteBriefing(b);
        EXPECT_EQ(PageWords(file, b, 0), c.page0) << c.what;
        // Reading back covers what page0 cannot show, such as the strings, the tags and the second
        // page made by the duplicate.
        const auto back = ReadBriefing(file);
        ASSERT_TRUE(back.briefing) << c.what;
        EXPECT_EQ(*back.briefing, b) << c.what;
    }
}

TEST(BriefingEdit, TextsAreWrittenWithTheirHighlightBytes) {
    Briefing b = Sample(0);
    const auto s = CaptionHere(b, 0, 0, ">HEAD$Go now");
    ASSERT_TRUE(s);
    // The caption comes at tick 0, after the map move and the zoom of the same tick, so it is
    // event 2.
    const int string = b.pages[0].events[2].params[0];
    // The text has 12 bytes, and bytes 6 and 7 are the word Go, after the six of >HEAD$. The
    // string is then written as the length 12, low byte first, 12 bytes of text and 12 of
    // highlight with just those two set.
    SetHighlight(b, string, 6, 2, true);
    const auto file = WriteBriefing(b);
    std::vector<std::uint8_t> expected = {12, 0};
    for (char c : std::string(">HEAD$Go now"))
        expected.push_back(std::uint8_t(c));
    for (int i = 0; i < 12; ++i)
        expected.push_back(i == 6 || i == 7 ? 1 : 0);
    EXPECT_EQ(StringBytes(file, b, string), expected);
    TextTagHere(b, 0, 0, "BASE", 0, 0);
    EXPECT_EQ(ReadBriefing(WriteBriefing(b)).briefing->tags[0], "BASE");
}

} // namespace
} // namespace velnok
