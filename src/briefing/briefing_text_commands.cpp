// The briefing window's edits of strings and tags.

#include "briefing/briefing_texts_table.h"
#include "briefing/briefing_window.h"
#include "briefing/briefing_words.h"
#include "mission/briefing_edit.h"
#include "platform/window_platform.h"
#include "version/version_info.h"

#include <QTabWidget>

namespace velnok {

// The lambda returns false for an index outside the strings or an unchanged text, leaving the
// briefing as it was.
void briefing_window::StringEdited(int string, const BriefingString& s) {
    Edit("Edit String", [&](Briefing& b) {
        if (string < 0 || std::size_t(string) >= b.strings.size() ||
            b.strings[std::size_t(string)] == s)
            return false;
        b.strings[std::size_t(string)] = s;
        return true;
    });
}

// Follows the same rule as StringEdited for the plain text of a tag.
void briefing_window::TagEdited(int tag, const std::string& text) {
    Edit("Edit Tag", [&](Briefing& b) {
        if (tag < 0 || std::size_t(tag) >= b.tags.size() || b.tags[std::size_t(tag)] == text)
            return false;
        b.tags[std::size_t(tag)] = text;
        return true;
    });
}

void briefing_window::AddStringSlot() {
    int slot = -1;
    // The row is selected only after Edit succeeds, when `slot` holds the new index instead of -1.
    if (Edit("Add String Slot", [&](Briefing& b) {
            slot = velnok::AddStringSlot(b);
            return true;
        }))
        StringsPanel->SelectRow(slot);
}

void briefing_window::AddTagSlot() {
    int slot = -1;
    if (Edit("Add Tag Slot", [&](Briefing& b) {
            // The qualifier picks the namespace function over this member of the same name.
            slot = velnok::AddTagSlot(b);
            return true;
        }))
        TagsPanel->SelectRow(slot);
}

// A string that events show goes only once the user has seen which events go with it.
void briefing_window::DeleteString(int string) {
    const Briefing* shown = Shown();
    if (!shown || string < 0 || std::size_t(string) >= shown->strings.size())
        return;
    // An unused string gives an empty list here and is deleted without a question.
    const auto used = EventsUsingString(*shown, string);
    if (!used.empty()) {
        QStringList places;
        for (const EventPlace& place : used)
            places << BriefingEventPlaceWords(*shown, place);
        MessageRequest question;
        // The number is filled in first and the event lines last, so a percent sign within those
        // lines is not taken for a marker.
        question.text = QString("String %1 is shown by these events, which go with it:\r\r%2"
                                "\r\rDelete the string and its events?")
                            .arg(string)
                            .arg(places.join("\r"))
                            .toStdString();
        question.buttons = Buttons::YesNo;
        question.icon = Icon::Question;
        question.default_button = 2;
        question.title = version::kProductName;
        // Any answer other than Yes leaves the string and its events in place.
        if (platform_.MessageBox(question) != Answer::Yes)
            return;
    }
    // `shown` is not used from here on, as the edit changes what the indexes and places gathered
    // above refer to.
    Edit("Delete String", [&](Briefing& b) {
        velnok::DeleteString(b, string);
        return true;
    });
}

} // namespace velnok
