/*
 * Collects findings about a briefing without changing it. Run makes the checks that need a mission
 * when it was given one, then goes over the strings and the pages; each page hands its events on,
 * and each event of a known type its parameters. Findings go through Add into one list, which Run
 * sorts and gives away at the end. The functions after the class wrap this for a briefing alone,
 * for the briefing of an open mission, and for both together with the mission's own check.
 */
#include "mission/briefing_check.h"

#include "mission/briefing_events.h"
#include "mission/new_briefing.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>

namespace velnok {

namespace {

// "1,022"
std::string Thousands(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: "1022" has
        // three left at i = 1, which gives "1,022". The test i > 0 keeps "100" from starting with
        // one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string Count(std::size_t n, const char* one, const char* many) {
    return Thousands(n) + " " + (n == 1 ? one : many);
}

// Serves one run: it refers to the briefing and the mission instead of copying them, so both must
// outlive it, and Run moves its list of findings out.
class BriefingChecker {
public:
    BriefingChecker(const Briefing& b, const AppState* mission) : b_(b), mission_(mission) {}

    std::vector<Finding> Run() {
        if (mission_) {
            CheckHeaderCopy();
            CheckIconCount();
        }
        CheckStrings();
        // Pages and events count from 1 in findings, because 0 stands for "the briefing as a
        // whole" or "the page as a whole". That 0 also sorts those findings ahead of the numbered
        // ones of the same severity.
        for (std::size_t p = 0; p < b_.pages.size(); ++p)
            CheckPage(int(p) + 1, b_.pages[p]);
        // Stable: one page's findings stay in the order of its events.
        std::stable_sort(out_.begin(), out_.end(), [](const Finding& a, const Finding& b) {
            return std::tie(a.severity, a.page, a.event) < std::tie(b.severity, b.page, b.event);
        });
        // A member is not moved out by a plain return, so std::move saves copying the list.
        return std::move(out_);
    }

private:
    void Add(Severity severity, int page, int event, const char* field, std::string text) {
        Finding f{severity, GroupKind::None, 0, field, std::move(text)};
        f.briefing = true;
        f.page = page;
        f.event = event;
        out_.push_back(std::move(f));
    }

    void CheckHeaderCopy() {
        // MissionHeaderCopy gives the mission's values in the briefing's own layout, so the two
        // can be compared field by field.
        const BriefingHeaderCopy mission = MissionHeaderCopy(*mission_);
        const BriefingHeaderCopy& copy = b_.header_copy;
        const auto word = [&](const char* field, std::int16_t here, std::int16_t there) {
            if (here != there)
                Add(Severity::Warning, 0, 0, field,
                    std::string("The briefing's copy of the mission header differs in ") + field +
                        ": " + std::to_string(here) + " in the briefing, " + std::to_string(there) +
                        " in the mission.");
        };
        word("time_limit", copy.time_limit, mission.time_limit);
        word("end_event", copy.end_event, mission.end_event);
        word("word_06", copy.word_06, mission.word_06);
        word("deathstar_surface", copy.deathstar_surface, mission.deathstar_surface);
        // Only the number of the differing line is reported, from 0, not its text.
        for (std::size_t i = 0; i < copy.completion_text.size(); ++i)
            if (copy.completion_text[i] != mission.completion_text[i])
                Add(Severity::Warning, 0, 0, "completion_text",
                    "The briefing's copy of the mission header differs in completion_text[" +
                        std::to_string(i) + "].");
    }

    void CheckIconCount() {
        // The counts are used, not the sizes of the group arrays, since a count of 0 still leaves
        // one zero record there. A negative count is raised to 0 first; converted as it is, it
        // would become a huge unsigned number. Three ships and two objects call for 5 icons.
        const std::size_t groups = std::size_t(std::max(0, int(mission_->ShipCount))) +
                                   std::size_t(std::max(0, int(mission_->ObjectCount)));
        if (b_.icons.size() != groups)
            Add(Severity::Note, 0, 0, "icon_count",
                "The briefing has " + Count(b_.icons.size(), "icon", "icons") +
                    ", but the mission has " + Count(groups, "group", "groups") + ".");
    }

    void CheckStrings() {
        // A string of exactly 1,022 bytes passes and one of 1,023 is an error. Strings are
        // numbered from 0, as the events name them, unlike pages and events.
        for (std::size_t s = 0; s < b_.strings.size(); ++s)
            if (b_.strings[s].text.size() > kBriefingStringLimit)
                Add(Severity::Error, 0, 0, "strings",
                    "String " + std::to_string(s) + " is " + Thousands(b_.strings[s].text.size()) +
                        " bytes long; the game shows at most " + Thousands(kBriefingStringLimit) +
                        ".");
    }

    void CheckPage(int p, const BriefingPage& page) {
        const std::string name = "Page " + std::to_string(p);
        // Valid numbers run from 0 to count - 1, so with an empty list every number is reported.
        const auto exists = [](std::int16_t n, std::size_t count) {
            return n >= 0 && std::size_t(n) < count;
        };
        if (!exists(page.coordinate_set, b_.coordinate_sets.size()))
            Add(Severity::Error, p, 0, "coordinate_set",
                name + ": coordinate set " + std::to_string(page.coordinate_set) +
                    " does not exist; the briefing has " +
                    Count(b_.coordinate_sets.size(), "coordinate set", "coordinate sets") + ".");
        if (!exists(page.page_type, b_.viewports.size()))
            Add(Severity::Error, p, 0, "page_type",
                name + ": viewport setting " + std::to_string(page.page_type) +
                    " does not exist; the briefing has " +
                    Count(b_.viewports.size(), "viewport setting", "viewport settings") + ".");
        for (std::size_t e = 0; e < page.events.size(); ++e)
            CheckEvent(p, int(e) + 1, page, page.events[e]);
    }

    void CheckEvent(int p, int n, const BriefingPage& page, const BriefingEvent& e) {
        const std::string name = "Page " + std::to_string(p) + ", event " + std::to_string(n) +
                                 " (" + EventTypeLabel(e.type) + "): ";
        // n counts from 1, so the event before is at index n - 2 and event 1 has none. Only
        // neighbours are compared: times 10, 5, 7 give one finding, for event 2.
        if (n > 1 && e.time < page.events[std::size_t(n) - 2].time)
            Add(Severity::Warning, p, n, "time",
                name + "it comes at tick " + std::to_string(e.time) + ", before event " +
                    std::to_string(n - 1) + " at tick " +
                    std::to_string(page.events[std::size_t(n) - 2].time) +
                    "; events must come in time order.");
        // An event at the very tick the page ends is accepted.
        if (e.time > page.duration)
            Add(Severity::Warning, p, n, "time",
                name + "it comes at tick " + std::to_string(e.time) + ", after the page ends at " +
                    "tick " + std::to_string(page.duration) + ", so the game never runs it.");
        const BriefingEventInfo* info = FindBriefingEvent(e.type);
        // The parameters of an unknown type have no known meaning, so such an event has only its
        // time checked.
        if (!info)
            return;
        // Stops at the shorter of the two lists, so an event that carries fewer parameters than
        // its type takes is not read past its end.
        for (std::size_t i = 0; i < std::size_t(info->param_count) && i < e.params.size(); ++i)
            CheckParam(p, n, name, info->params[i], e.params[i]);
    }

    void CheckParam(int p, int n, const std::string& name, EventParam kind, std::int16_t value) {
        const auto missing = [&](const char* one, const char* many, std::size_t count) {
            Add(Severity::Error, p, n, "params",
                name + one + " " + std::to_string(value) + " does not exist; the briefing has " +
                    Count(count, one, many) + ".");
        };
        const bool in_range = value >= 0;
        // Raised to 0 only to make the conversion harmless; in_range is what rejects a negative
        // value. For -1, `at` is 0 but the value is still reported as missing.
        const std::size_t at = std::size_t(std::max<int>(value, 0));
        // A number without an entry is an error, while an entry that exists but is empty is a
        // warning. Kinds other than string, tag and icon are not checked here.
        if (kind == EventParam::String) {
            if (!in_range || at >= b_.strings.size())
                missing("string", "strings", b_.strings.size());
            else if (b_.strings[at].text.empty())
                Add(Severity::Warning, p, n, "params",
                    name + "string " + std::to_string(value) + " is empty.");
        } else if (kind == EventParam::Tag) {
            if (!in_range || at >= b_.tags.size())
                missing("tag", "tags", b_.tags.size());
            else if (b_.tags[at].empty())
                Add(Severity::Warning, p, n, "params",
                    name + "tag " + std::to_string(value) + " is empty.");
        } else if (kind == EventParam::Icon) {
            if (!in_range || at >= b_.icons.size())
                missing("icon", "icons", b_.icons.size());
        }
    }

    const Briefing& b_;
    const AppState* mission_;
    std::vector<Finding> out_;
};

} // namespace

std::vector<Finding> CheckBriefing(const Briefing& b, const AppState* mission) {
    return BriefingChecker(b, mission).Run();
}

std::vector<Finding> CheckMissionBriefing(const AppState& st) {
    if (!st.MissionBriefing) {
        Finding f{Severity::Note, GroupKind::None, 0, "", "The mission has no briefing."};
        f.briefing = true;
        return {f};
    }
    return CheckBriefing(*st.MissionBriefing, &st);
}

std::vector<Finding> CheckMissionAndBriefing(const AppState& st) {
    std::vector<Finding> all = CheckMission(st);
    std::vector<Finding> briefing = CheckMissionBriefing(st);
    all.insert(all.end(), std::make_move_iterator(briefing.begin()),
               std::make_move_iterator(briefing.end()));
    // Severity is the only key: the mission's findings were put in first, and the stable sort
    // keeps them ahead of the briefing's, each in the order its own check gave.
    std::stable_sort(all.begin(), all.end(),
                     [](const Finding& a, const Finding& b) { return a.severity < b.severity; });
    return all;
}

} // namespace velnok
