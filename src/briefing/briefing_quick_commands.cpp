// The briefing window's quick commands: an event at the moment shown, its string or tag made
// or reused, in one step.

#include "briefing/briefing_ask_dialog.h"
#include "briefing/briefing_canvas.h"
#include "briefing/briefing_text_input.h"
#include "briefing/briefing_view.h"
#include "briefing/briefing_window.h"
#include "briefing/briefing_words.h"
#include "mission/briefing_edit.h"
#include "mission/briefing_playback.h"

namespace velnok {

namespace {

// Refuse shows this when the edit of a caption or title comes back false.
const char* const kStringsFull = "Every string of the briefing is in use. Add a string slot on "
                                 "the Strings tab first.";
const char* const kTagsFull = "Every tag of the briefing is in use. Add a tag slot on the Tags "
                              "tab first.";

} // namespace

// Leaves `text` untouched and returns false when the dialog is not accepted. The one field pushed
// here is the one read back at index 0.
bool briefing_window::AskText(const char* name, const QString& caption, const QString& label,
                              QString& text) {
    BriefingAsk ask{name, caption, {}};
    ask.fields.push_back(AskTextField("Text", label));
    if (!AskBriefing(platform_, this, ask))
        return false;
    text = ask.fields[0].text;
    return true;
}

void briefing_window::CaptionHere() {
    QString text;
    // The comma keeps the order: without a shown page nothing happens at all; otherwise Pause runs
    // before the dialog opens, and the condition takes AskText's answer.
    if (!ShownPage() || (Pause(), !AskText("CaptionHere", "Caption here", "&Caption:", text)))
        return;
    // Read after the dialog and copied, so that the edit and ShowEdited use the same page and tick
    // whatever Edit does to the window's own fields.
    const int page = page_, tick = tick_;
    int at = -1;
    if (Edit("Caption Here", [&](Briefing& b) {
            // The qualifier is needed, as a plain CaptionHere would find this member function
            // first. An empty result makes the lambda return false, and a false from Edit leads to
            // the refusal below.
            const auto made = velnok::CaptionHere(b, page, tick, Cp437Bytes(text));
            at = made.value_or(-1);
            return made.has_value();
        }))
        ShowEdited(page, at);
    else
        Refuse(kStringsFull);
}

// Takes the same path as CaptionHere, down to the refusal, because a title needs a string of the
// briefing too.
void briefing_window::TitleHere() {
    QString text;
    if (!ShownPage() || (Pause(), !AskText("TitleHere", "Title here", "&Title:", text)))
        return;
    const int page = page_, tick = tick_;
    int at = -1;
    if (Edit("Title Here", [&](Briefing& b) {
            const auto made = velnok::TitleHere(b, page, tick, Cp437Bytes(text));
            at = made.value_or(-1);
            return made.has_value();
        }))
        ShowEdited(page, at);
    else
        Refuse(kStringsFull);
}

// Asks nothing and needs no free string or tag, so the lambda returns true and no refusal follows.
// The centre is read before the edit starts.
void briefing_window::MoveMapHere() {
    if (!ShownPage())
        return;
    // What the map shows, as dragged on the page.
    const QPoint centre = PendingCentre();
    const int page = page_, tick = tick_;
    int at = -1;
    if (Edit("Move Map Here", [&](Briefing& b) {
            at = velnok::MoveMapHere(b, page, tick, centre.x(), centre.y());
            return true;
        }))
        ShowEdited(page, at);
}

// Works as MoveMapHere does, with the two zoom values carried as the x and y of a point.
void briefing_window::ZoomHere() {
    if (!ShownPage())
        return;
    // The zoom the map shows, as turned with the wheel on the page.
    const QPoint zoom = PendingZoom();
    const int page = page_, tick = tick_;
    int at = -1;
    if (Edit("Zoom Here", [&](Briefing& b) {
            at = velnok::ZoomHere(b, page, tick, zoom.x(), zoom.y());
            return true;
        }))
        ShowEdited(page, at);
}

void briefing_window::TagIcon() {
    const Briefing* b = Shown();
    if (!ShownPage())
        return;
    Pause();
    if (b->icons.empty()) {
        Refuse("The briefing has no icons to tag.");
        return;
    }
    BriefingAsk ask{"TagIcon", "Tag icon", {}};
    QStringList icons;
    // Rows are added in the order of the icons, so the chosen row is the icon's index: row 2 tags
    // icon 2.
    for (std::size_t i = 0; i < b->icons.size(); ++i)
        icons << BriefingIconWords(*b, int(i));
    ask.fields.push_back(AskChoiceField("Icons", "&Icon:", icons));
    // The icon clicked on the map (or chosen in the icons panel) is the one offered.
    if (Canvas && Canvas->Selected() >= 0 && Canvas->Selected() < int(b->icons.size()))
        ask.fields[0].choice = Canvas->Selected();
    // A choice below 0 means no row is picked and ends the command just as a cancelled dialog
    // does.
    if (!AskBriefing(platform_, this, ask) || ask.fields[0].choice < 0)
        return;
    const int page = page_, tick = tick_, icon = ask.fields[0].choice;
    int at = -1;
    if (Edit("Tag Icon", [&](Briefing& e) {
            at = velnok::TagIconHere(e, page, tick, icon);
            return true;
        }))
        ShowEdited(page, at);
}

void briefing_window::TextTagHere() {
    if (!ShownPage())
        return;
    Pause();
    // The point last clicked on the map, else the middle of what the map shows.
    const QPoint centre = PendingCentre();
    const QPoint where = Canvas && Canvas->ClickedPoint() ? *Canvas->ClickedPoint() : centre;
    BriefingAsk ask{"TextTagHere", "Text tag here", {}};
    // The order of these fields matters: the edit reads them back by index, 0 for the text, 1 for
    // X and 2 for Y.
    ask.fields.push_back(AskTextField("Text", "Tag &text:"));
    ask.fields.push_back(AskNumberField("X", "&X:", where.x()));
    ask.fields.push_back(AskNumberField("Y", "&Y:", where.y()));
    if (!AskBriefing(platform_, this, ask))
        return;
    const int page = page_, tick = tick_;
    int at = -1;
    if (Edit("Text Tag Here", [&](Briefing& b) {
            const auto made = velnok::TextTagHere(b, page, tick, Cp437Bytes(ask.fields[0].text),
                                                  ask.fields[1].number, ask.fields[2].number);
            // Stays -1 when no tag could be had; the lambda then returns false and the message
            // about full tags is shown.
            at = made.value_or(-1);
            return made.has_value();
        }))
        ShowEdited(page, at);
    else
        Refuse(kTagsFull);
}

void briefing_window::ClearTags() {
    const int page = page_, tick = tick_;
    int at = -1;
    if (ShownPage() && Edit("Clear Tags", [&](Briefing& b) {
            // If ClearTagsHere returns 7, event 8 is the one shown.
            at = ClearTagsHere(b, page, tick) + 1; // the second of the two
            return true;
        }))
        ShowEdited(page, at);
}

void briefing_window::ClearText() {
    const int page = page_, tick = tick_;
    int at = -1;
    // The && keeps Edit from running when no page is shown; page and tick were only copied by
    // then.
    if (ShownPage() && Edit("Clear Text", [&](Briefing& b) {
            at = ClearTextHere(b, page, tick);
            return true;
        }))
        ShowEdited(page, at);
}

} // namespace velnok
