#pragma once
// The history of committed edits. Every window that changes the mission records the change
// here once it is committed; the journal keeps what is needed to undo and redo it and tells
// every listener, so each window refreshes itself from the mission.

#include "mission/app_state.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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

    // Takes the mission as it stands as the start of a new, empty history.
    void Reset();
    // Tells the listeners that the mission was saved; the history stays.
    void Saved() { Tell(JournalChange::Saved); }

    // Records the change made to the mission since the last step as one step named `label`
    // and sets ModifiedFlag. `before` is the list selection at the moment the command began;
    // undo brings it back. A change that leaves the mission as it was records no step but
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
    void CommitPending() {
        if (!committers_.empty())
            CommitAll();
    }

    std::size_t StepCount() const { return steps_.size() - first_; }
    std::size_t MemoryUse() const { return memory_; }
    void SetMemoryLimit(std::size_t bytes);

    // The header fields of the mission other than the group counts, which a step keeps only
    // when it changed them.
    struct Header {
        std::int16_t format_id = 0;
        std::int16_t time_limit = 0;
        std::int16_t eject_outcome = 0;
        std::int16_t deathstar_objective = 0;
        std::int16_t word_06 = 0;
        std::int16_t deathstar_surface = 0;
        std::array<Line64, 3> completion_text{};
        bool operator==(const Header&) const = default;
    };

private:
    // One group array as of the last step, kept with a gap at the place of the last change
    // that altered the number of records: undoing a New or a Delete and recording it again
    // moves nothing but the records involved, wherever they are in a long array.
    template <typename Record> class Image {
    public:
        void Assign(const std::vector<Record>& items);
        std::size_t size() const { return buf_.size() - gap_len_; }
        // How many records `items` shares with the image from the front, and from the back
        // without reaching into the first `prefix`.
        std::size_t CommonPrefix(const std::vector<Record>& items) const;
        std::size_t CommonSuffix(const std::vector<Record>& items, std::size_t prefix) const;
        // Copies the n records from `at` to `to`.
        void CopyOut(std::size_t at, std::size_t n, std::byte* to) const;
        // Replaces the `removed` records at `at` by the n records at `added`.
        void Replace(std::size_t at, std::size_t removed, const std::byte* added, std::size_t n);

    private:
        void MoveGap(std::size_t to);
        void Grow(std::size_t more);
        std::vector<Record> buf_; // records [0, gap_at_), the gap, then the rest
        std::size_t gap_at_ = 0;
        std::size_t gap_len_ = 0;
    };

    // A replaced range of one group array: `before` records stood at `at`, `after` stand there
    // now; both are kept in the step's data.
    struct Range {
        std::size_t at = 0;
        std::size_t before = 0;
        std::size_t after = 0;
    };

    // ShipCount and ObjectCount, which every New and Delete changes.
    struct Counts {
        std::int16_t ships = 0;
        std::int16_t objects = 0;
    };

    struct Step {
        // The label, the header before and after (only when the step changed it), then the
        // ShipGroups before and after, then the ObjectGroups before and after.
        std::unique_ptr<std::byte[]> data;
        std::size_t capacity = 0; // bytes at data
        std::size_t label_size = 0;
        Range ships, objects;
        bool header_changed = false;
        Counts counts_before, counts_after;
        ListSelection selection_before, selection_after;
        std::size_t bytes = 0;
        std::string_view label() const;
    };

    void Apply(const Step& step, bool forward);
    void Drop(std::size_t from);
    void Trim();
    void Tell(JournalChange change) {
        if (!listeners_.empty())
            TellAll(change);
    }
    void TellAll(JournalChange change);
    void CommitAll();

    AppState& st_;
    // The mission as of the last step, to find what the next one changed.
    Header header_;
    Counts counts_;
    Image<ShipGroup> ships_;
    Image<ObjectGroup> objects_;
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
