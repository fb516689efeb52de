/*
 * Puts the pages, events, parameters, strings, tags and icons of a briefing into short words for
 * display. BriefingParameterWords follows the parameter table of the event's type and leaves
 * strings, tags and icons to their own functions, which answer an index out of range with
 * "(none)". The page and place functions instead need a valid index. Text bytes are read as code
 * page 437. Nothing here changes the briefing.
 */
#include "briefing/briefing_words.h"

#include "mission/briefing_events.h"
#include "mission/briefing_playback.h"
#include "mission/code_page_437.h"
#include "mission/code_tables.h"

#include <QStringList>

#include <string_view>

namespace velnok {

namespace {

constexpr std::int16_t kFirstObjectIcon = 0x12;

QString FromCp437(std::string_view bytes) {
    return QString::fromStdString(Cp437ToUtf8(bytes));
}

// A name that fills the whole array has no closing zero, so the search is bounded by the array's
// size as well.
QString Name(const Name16& name) {
    std::size_t length = 0;
    while (length < name.size() && name[length] != '\0')
        ++length;
    return FromCp437(std::string_view(name.data(), length));
}

// An event may carry fewer parameters than its type calls for; the missing one reads "?".
QString Param(const BriefingEvent& event, std::size_t i) {
    return i < event.params.size() ? QString::number(event.params[i]) : QString("?");
}

QString PointWords(const BriefingEvent& event, std::size_t first) {
    return QString("x %1, y %2").arg(Param(event, first), Param(event, first + 1));
}

} // namespace

QString BriefingEventWords(std::int16_t type) {
    const std::string_view name = EventTypeName(type);
    if (name.empty())
        return QString("Type %1 (unknown)").arg(type);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// Each parameter in words by what it stands for: a point as "x, y", after something else
// "at" the point, alone "to" it; a zoom as "x by y".
QString BriefingParameterWords(const Briefing& briefing, const BriefingEvent& event) {
    const BriefingEventInfo* info = FindBriefingEvent(event.type);
    if (!info) {
        // Without a table the meaning of the numbers is unknown, so they are listed bare, as in
        // "3, 7".
        QStringList words;
        for (const std::int16_t p : event.params)
            words << QString::number(p);
        return words.join(", ");
    }
    QString words;
    for (std::size_t i = 0; i < std::size_t(info->param_count); ++i) {
        // A missing parameter becomes -1, which the functions below put as "String -1 (none)" and
        // the like.
        const int value = i < event.params.size() ? event.params[i] : -1;
        switch (info->params[i]) {
        case EventParam::String:
            words += BriefingStringWords(briefing, value);
            break;
        case EventParam::Tag:
            words += BriefingTagWords(briefing, value);
            break;
        case EventParam::Icon:
            words += BriefingIconWords(briefing, value);
            break;
        case EventParam::X:
            // A tag followed by a point gives "Tag 0: "A" at x 10, y 20"; a point alone gives "To
            // x 10, y 20".
            words += (words.isEmpty() ? "To " : " at ") + PointWords(event, i);
            ++i; // the y that follows
            break;
        case EventParam::ZoomX:
            words += QString("%1 by %2").arg(Param(event, i), Param(event, i + 1));
            ++i;
            break;
        // Reached only when the table has no X or ZoomX just before, as those cases step over
        // their partner.
        case EventParam::Y:
        case EventParam::ZoomY:
            words += Param(event, i);
            break;
        }
    }
    return words;
}

QString BriefingSeconds(int ticks) {
    return QString::number(ticks / double(kBriefingTicksPerSecond), 'f', 1) + " s";
}

QString BriefingIconTypeWords(std::int16_t icon_type) {
    // This type and 0 are settled before the tables are asked; 0 would otherwise give the index
    // -1.
    if (icon_type == kBriefingBwingIcon)
        return "B-W";
    if (icon_type == 0)
        return "None";
    // Ship types count from 1 and object icons from kFirstObjectIcon, which is 18: type 17 reads
    // ship entry 16, type 18 object entry 0.
    const std::string_view text = icon_type < kFirstObjectIcon
                                      ? tables::ShipType.Text(icon_type - 1)
                                      : tables::ObjectType.Text(icon_type - kFirstObjectIcon);
    if (text.empty() || text == "---")
        return QString("Type %1").arg(icon_type);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString BriefingIconWords(const Briefing& briefing, int icon) {
    if (icon < 0 || std::size_t(icon) >= briefing.icons.size())
        return QString("Icon %1 (none)").arg(icon);
    const BriefingIcon& i = briefing.icons[std::size_t(icon)];
    // The last two texts go in with one call, so that a "%3" inside a designation is not taken for
    // a place to fill.
    return QString("Icon %1: %2 (%3)")
        .arg(icon)
        .arg(Name(i.designation), BriefingIconTypeWords(i.icon_type));
}

// Makes one line of a text: "AB$>CD" becomes "AB | CD". A '>' is dropped only as the first
// character of a line, so "A>B" keeps it.
QString BriefingPlainText(const std::string& bytes) {
    QString text;
    bool line_start = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Two zeros in a row end the text, whatever follows; a single zero parts lines as '$'
        // does.
        if (c == 0 && i + 1 < bytes.size() && bytes[i + 1] == '\0')
            break;
        if (c == '$' || c == 0) {
            text += " | ";
            line_start = true;
            continue;
        }
        // Control bytes are dropped without ending the line's start, so a '>' right after one is
        // still dropped.
        if (c < 0x20 || (c == '>' && line_start)) {
            if (c == '>')
                line_start = false;
            continue;
        }
        line_start = false;
        // Code page 437 has one byte to a character, so each byte can be converted by itself.
        text += QString::fromStdString(Cp437ToUtf8(std::string_view(bytes).substr(i, 1)));
    }
    return text;
}

QString BriefingStringWords(const Briefing& briefing, int string) {
    if (string < 0 || std::size_t(string) >= briefing.strings.size())
        return QString("String %1 (none)").arg(string);
    const std::string& text = briefing.strings[std::size_t(string)].text;
    if (text.empty())
        return QString("String %1 (empty)").arg(string);
    return QString("String %1: \"%2\"").arg(string).arg(BriefingPlainText(text));
}

QString BriefingTagWords(const Briefing& briefing, int tag) {
    if (tag < 0 || std::size_t(tag) >= briefing.tags.size())
        return QString("Tag %1 (none)").arg(tag);
    const std::string& text = briefing.tags[std::size_t(tag)];
    if (text.empty())
        return QString("Tag %1 (empty)").arg(tag);
    return QString("Tag %1: \"%2\"").arg(tag).arg(BriefingPlainText(text));
}

// `page` counts from 0 and is not checked; the words count from 1, so page 0 may read "1. Map,
// 45.0 s".
QString BriefingPageWords(const Briefing& briefing, int page) {
    const BriefingPage& p = briefing.pages[std::size_t(page)];
    return QString("%1. %2, %3")
        .arg(page + 1)
        .arg(IsBriefingMapPage(briefing, p) ? "Map" : "Text", BriefingSeconds(p.duration));
}

QString BriefingEventPlaceWords(const Briefing& briefing, EventPlace place) {
    // Unlike the string and tag functions, at() throws std::out_of_range for a place that is not
    // in the briefing.
    const auto& events = briefing.pages.at(std::size_t(place.page)).events;
    return QString("Page %1, event %2 (%3)")
        .arg(place.page + 1)
        .arg(place.event + 1)
        .arg(QString::fromStdString(EventTypeLabel(events.at(std::size_t(place.event)).type)));
}

// An empty list gives an empty text.
QString BriefingPlacesWords(const Briefing& briefing, const std::vector<EventPlace>& places) {
    QStringList words;
    for (const EventPlace& place : places)
        words << BriefingEventPlaceWords(briefing, place);
    return words.join("; ");
}

} // namespace velnok
