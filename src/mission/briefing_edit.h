#pragma once
// Edits of a briefing, each a plain change of the data that keeps it consistent: events in time
// order and before their page's end event, every event that names an icon still naming the same
// icon (or removed with it), every coordinate set holding one point per icon. The window records
// each call as one step of the mission's history.

#include "mission/briefing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velnok {

// Where an event is: both counted from 0.
struct EventPlace {
    int page = 0;
    int event = 0;
    bool operator==(const EventPlace&) const = default;
};

// Ticks that a page's duration and an event's time can hold.
inline constexpr std::int16_t kBriefingMaxTicks = 32767;

// --- Pages -------------------------------------------------------------------------------------

// A map page of 45 seconds on coordinate set 1 (or the last set there is), centred on 0, 0 at
// zoom 48, inserted at `at` (clamped to the list). Returns its index.
int AddMapPage(Briefing& b, int at);
// A text page of 45 seconds showing `title` and `text` (code page 437 bytes) from tick 0; each
// takes a string of its own, an empty slot where there is one, else a new slot. Returns the
// page's index.
int AddTextPage(Briefing& b, int at, std::string_view title, std::string_view text);
void DeletePage(Briefing& b, int page);
// Moves a page from one index to another; the pages in between close up.
void MovePage(Briefing& b, int from, int to);
// A copy of the page right after it. Returns the copy's index.
int DuplicatePage(Briefing& b, int page);
// Sets the duration, clamped to 0 .. kBriefingMaxTicks. An end event past the new end moves to it.
void SetPageDuration(Briefing& b, int page, int ticks);

// --- Events ------------------------------------------------------------------------------------

// True for the types that end a page's list (0 and 41).
bool IsEndEvent(std::int16_t type);
// The index of the page's end event, or nothing.
std::optional<int> EndEventIndex(const BriefingPage& page);

// Inserts after the events of the same time, before the end event; an end event earlier than the
// new one moves to its time. An end event itself replaces the page's end event if it has one.
// An event of a type of unknown meaning, after which the page keeps its words as read, is the
// list's last in the same way: others go before it, and it goes last. Returns the new event's
// index.
int InsertEvent(BriefingPage& page, BriefingEvent event);
void DeleteEvent(BriefingPage& page, int index);
// Changes one event's time (clamped to 0 .. kBriefingMaxTicks) and moves it to its place in time
// order. Returns its new index.
int SetEventTime(BriefingPage& page, int index, int ticks);
// Replaces an event's type and parameters; the parameters are cut or padded with zeros to what
// the type takes. Returns its index afterwards (an end event moves to the end).
int SetEvent(BriefingPage& page, int index, std::int16_t type, std::vector<std::int16_t> params);

// --- Texts -------------------------------------------------------------------------------------

// Every event of the briefing that shows string `s` (titles and captions).
std::vector<EventPlace> EventsUsingString(const Briefing& b, int s);
// Every event that shows tag `t`.
std::vector<EventPlace> EventsUsingTag(const Briefing& b, int t);
// A string holding exactly `text` with no highlight if one exists, else the first empty string
// that no event shows, else nothing (the file's slots are full).
std::optional<int> FindOrMakeString(Briefing& b, std::string_view text);
std::optional<int> FindOrMakeTag(Briefing& b, std::string_view text);
// Sets a string's text; the highlight keeps its bytes where the text still has characters and is
// 0 for new ones.
void SetStringText(Briefing& b, int s, std::string_view text);
// Highlights (or clears) characters [from, from + count) of string `s`.
void SetHighlight(Briefing& b, int s, int from, int count, bool on);
// How many strings (tags) are empty and shown by no event: what new texts can take.
int FreeStringSlots(const Briefing& b);
int FreeTagSlots(const Briefing& b);
// Appends an empty string slot or tag slot. Returns its number.
int AddStringSlot(Briefing& b);
int AddTagSlot(Briefing& b);
// Empties string `s` and removes the events that show it (listed by EventsUsingString).
void DeleteString(Briefing& b, int s);

// --- Icons -------------------------------------------------------------------------------------

// Whether an event's parameter is an icon number (the icon tags).
bool NamesIcon(const BriefingEvent& e);
std::vector<EventPlace> EventsNamingIcon(const Briefing& b, int icon);
// A new icon at `at` with the point `where` in every coordinate set. Returns its index.
int AddIcon(Briefing& b, int at, const BriefingIcon& icon, BriefingPoint where = {});
// Removes the icon, its points and extra data, and every event that names it; later icons move
// down by one and the events that name them follow.
void DeleteIcon(Briefing& b, int icon);
// Moves an icon from one index to another; events keep naming the icons they named.
void MoveIcon(Briefing& b, int from, int to);
int DuplicateIcon(Briefing& b, int icon);
// Sets the icon's point in one coordinate set.
void MoveIconPoint(Briefing& b, int set, int icon, BriefingPoint to);

// --- Quick commands at a time of a page ---------------------------------------------------------

// Caption or title `text` at `tick`: a string with that text is reused or made. Returns the
// event's index, or nothing when every string slot is in use.
std::optional<int> CaptionHere(Briefing& b, int page, int tick, std::string_view text);
std::optional<int> TitleHere(Briefing& b, int page, int tick, std::string_view text);
int MoveMapHere(Briefing& b, int page, int tick, int x, int y);
int ZoomHere(Briefing& b, int page, int tick, int zoom_x, int zoom_y);
// Puts the next free icon tag (of the four) around `icon`; when all four are taken at that
// tick, the first is used again. Returns the event's index.
int TagIconHere(Briefing& b, int page, int tick, int icon);
// A text tag with `text` at x, y, in the next free of the four text tag slots. Nothing when the
// tag slots are full.
std::optional<int> TextTagHere(Briefing& b, int page, int tick, std::string_view text, int x,
                               int y);
int ClearTagsHere(Briefing& b, int page, int tick);
int ClearTextHere(Briefing& b, int page, int tick);

} // namespace velnok
