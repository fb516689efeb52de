#pragma once
// The history of committed edits. Every window that changes the document (the mission and its
// briefing) records the change here once it is committed; the journal keeps what is needed to
// undo and redo it and tells every listener, so each window refreshes itself from the state.

#include "mission/app_state.h"
#include "mission/journal_parts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velnok {

// The list selection of the Ships & Objects window at one moment.
struct ListSelection {
    std::int16_t CurrentList = 1;
    std::int16_t SelectedShip = 0;
    std::int16_t SelectedObject = 0;
    bool operator==(const ListSelection&) const = default;
};
inline ListSelection CurrentSelection(const AppState& st) {
    return {st.CurrentList, st.SelectedShip, st.SelectedObject};
}

// Why the listeners are told.
enum class JournalChange {
    Recorded, // a new step was recorded
    Undone,   // the mission went back one step
    Redone,   // the mission went forward one step
    Reset,    // the history was emptied (Open, New XWI, Clear)
    Saved,    // the mission was written to its file; nothing is left unsaved
};

class EditJournal {
public:
    using Listener = std::function<void(JournalChange)>;
    // Old steps are dropped once the history holds more than this.
    static constexpr std::size_t kDefaultMemoryLimit = std::size_t{128} << 20;

    explicit EditJournal(AppState& st);

    // Takes the document as it stands as the start of a new, empty history.
    void Reset();
    // Tells the listeners that the mission was saved; the history stays.
    void Saved() { Tell(JournalChange::Saved); }

    // Records the change made to the document since the last step as one step named `label`
    // and sets ModifiedFlag. `before` is the list selection at the moment the command began;
    // undo brings it back. A change that leaves the document as it was records no step but
    // still sets the flag, since the user committed an edit. Returns whether a step was added.
    bool Record(std::string_view label, const ListSelection& before);
    bool Record(std::string_view label) { return Record(label, CurrentSelection(st_)); }

    bool CanUndo() const { return next_ > first_; }
    bool CanRedo() const { return next_ < steps_.size(); }
    std::string_view UndoLabel() const;
    std::string_view RedoLabel() const;
    // Both set ModifiedFlag; they do nothing when there is nothing to undo or redo.
    void Undo();
    void Redo();

    // A listener is told once for every step recorded, undone or redone and every reset.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Edits that a window holds back until they are complete (typing in the mission time)
    // are committed by these before a step is undone or redone, so an undo never skips them.
    // A committer records its own step through Record. Recording does not call them: by then
    // the caller has changed the mission, and the window commits its typing when the box
    // loses the focus, which comes first.
    int AddCommitter(std::function<void()> commit);
    void RemoveCommitter(int id);
    void CommitPending() { CommitAll(); }

    std::size_t StepCount() const { return steps_.size() - first_; }
    std::size_t MemoryUse() const { return memory_; }
    void SetMemoryLimit(std::size_t bytes);

private:
    // The header values with the group counts: a few hundred bytes, kept whole.
    struct HeaderValues {
        std::int16_t format_id = 0;
        std::int16_t time_limit = 0;
        std::int16_t eject_outcome = 0;
        std::int16_t deathstar_objective = 0;
        std::int16_t word_06 = 0;
        std::int16_t deathstar_surface = 0;
        std::array<Line64, 3> completion_text{};
        std::int16_t ShipCount = 0;
        std::int16_t ObjectCount = 0;
        bool operator==(const HeaderValues& other) const { return SameBytes(*this, other); }
    };
    using HeaderChange = WholePart<HeaderValues>::Change;
    using BriefingChange = WholePart<std::optional<Briefing>>::Change;
    static HeaderValues HeaderOf(const AppState& st);
    static void SetHeader(AppState& st, const HeaderValues& h);

    // One step: the parts it changed, each before and after.
    struct Step {
        std::string label;
        ListSelection selection_before, selection_after;
        std::optional<ListPart<ShipGroup>::Change> ships;
        std::optional<ListPart<ObjectGroup>::Change> objects;
        // Held apart, so that a step that leaves them alone stays small.
        std::unique_ptr<HeaderChange> header;
        std::unique_ptr<BriefingChange> briefing;
        std::size_t bytes = 0;
    };

    // Takes the document as it stands as the last step's.
    void TakeDocument();
    void Apply(const Step& step, bool forward);
    void Trim();
    void Tell(JournalChange change);
    void CommitAll();

    AppState& st_;
    // The document as of the last step, part by part.
    WholePart<HeaderValues> header_;
    ListPart<ShipGroup> ships_;
    ListPart<ObjectGroup> objects_;
    WholePart<std::optional<Briefing>> briefing_;
    // steps_[first_, next_) are done, the rest can be redone; those before first_ were dropped
    // for the memory limit and are erased in one go once they are half of the vector.
    std::vector<Step> steps_;
    std::size_t first_ = 0;
    std::size_t next_ = 0;
    std::size_t memory_ = 0;
    std::size_t limit_ = kDefaultMemoryLimit;
    std::vector<std::pair<int, Listener>> listeners_;
    std::vector<std::pair<int, std::function<void()>>> committers_;
    bool committing_ = false;
    int next_listener_ = 1;
    int telling_ = 0;
    bool left_while_told_ = false; // a listener was removed while the listeners were told
};

// A listener that stops listening when it goes, whether or not the journal is still there.
class JournalSubscription {
public:
    JournalSubscription() = default;
    JournalSubscription(AppState& st, EditJournal::Listener listener);
    JournalSubscription(JournalSubscription&& other) noexcept;
    JournalSubscription& operator=(JournalSubscription&& other) noexcept;
    JournalSubscription(const JournalSubscription&) = delete;
    JournalSubscription& operator=(const JournalSubscription&) = delete;
    ~JournalSubscription();

private:
    void Release();
    std::weak_ptr<EditJournal> journal_;
    int id_ = 0;
};

} // namespace velnok
