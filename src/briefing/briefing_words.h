#pragma once
// The briefing's numbers in words, as the window's lists show them: event types and their
// parameters, icons, pages and times.

#include "mission/briefing.h"
#include "mission/briefing_edit.h"

#include <QString>

namespace velnok {

// The type's name as the check and the tool name it ("Caption", "Icon tag 2"), or
// "Type 17 (unknown)".
QString BriefingEventWords(std::int16_t type);

// The event's parameters: a string or tag by its text, an icon by its designation and type,
// points and zooms by their numbers.
QString BriefingParameterWords(const Briefing& briefing, const BriefingEvent& event);

// "12.5 s": ticks in seconds with one decimal.
QString BriefingSeconds(int ticks);

// "X-W", "FRG", "Asteroid 1", "B-W"; "Type 40" for a type no table names.
QString BriefingIconTypeWords(std::int16_t icon_type);

// "Icon 3: Red (X-W)", or "Icon 40 (none)" when the briefing has no such icon.
QString BriefingIconWords(const Briefing& briefing, int icon);

// A string's text on one line, its markup bytes left out: "String 2: \"Attack ...\"".
QString BriefingStringWords(const Briefing& briefing, int string);
QString BriefingTagWords(const Briefing& briefing, int tag);

// A string's bytes as readable text without markup: line breaks as " | ".
QString BriefingPlainText(const std::string& bytes);

// "Page 2, event 5 (Caption)", counted from 1 as the user counts them.
QString BriefingEventPlaceWords(const Briefing& briefing, EventPlace place);
// Every place joined: "Page 1, event 3 (Caption); Page 2, event 1 (Title)".
QString BriefingPlacesWords(const Briefing& briefing, const std::vector<EventPlace>& places);

// "1. Map, 45.0 s".
QString BriefingPageWords(const Briefing& briefing, int page);

} // namespace velnok
