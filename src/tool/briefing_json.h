#pragma once
// A briefing file as JSON text and back, for scripts and version control. The JSON holds every
// byte of the file: each field under the name the file's documentation gives it, events with
// their time, type and parameters, texts as JSON strings (from code page 437), and whatever has
// no known meaning (the icon extra data, words after a page's events, bytes after the strings)
// in hexadecimal.
//
// The counts (icon_count, page_count, events_length, ...) are written as the file holds them
// and must agree with the lists on the way back. Events are {"time", "type", "type_text",
// "params"}; type_text is for people and may be left out. A page's "rest_words" (only when
// there are any) are the words after its events, as their bytes in the file, in hex.
//
// A string's highlight is "highlight": a text of 0s and 1s, one per byte of the string. A
// string whose highlight holds any other byte value has "highlight_hex" instead: the highlight
// bytes in hexadecimal, two digits each, so that every byte comes back as it was.

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace velnok {

struct Briefing;

struct BriefingJsonText {
    QByteArray json;
    std::string error; // the reader's sentence when the bytes are not a briefing
};
BriefingJsonText BriefingToJson(const std::vector<std::uint8_t>& file);

// The JSON of a briefing in memory; the same text as BriefingToJson of its bytes.
QByteArray BriefingJson(const Briefing& b);

// The file bytes that a JSON text describes. On error `bytes` is empty and `error` says where
// and which key, such as "icons[2]: side: 40000 is outside -32768 .. 32767".
struct BriefingJsonBytes {
    std::vector<std::uint8_t> bytes;
    std::string error;
};
BriefingJsonBytes JsonToBriefing(const QByteArray& json);

} // namespace velnok
