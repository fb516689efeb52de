#include "mission/edit_journal.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace velnok {

namespace {

EditJournal::Header HeaderOf(const AppState& st) {
    return {st.format_id,           st.time_limit, st.eject_outcome,
            st.deathstar_objective, st.word_06,    st.deathstar_surface,
            st.completion_text,     st.ShipCount,  st.ObjectCount};
}

void SetHeader(AppState& st, const EditJournal::Header& h) {
    st.format_id = h.format_id;
    st.time_limit = h.time_limit;
    st.eject_outcome = h.eject_outcome;
    st.deathstar_objective = h.deathstar_objective;
    st.word_06 = h.word_06;
    st.deathstar_surface = h.deathstar_surface;
    st.completion_text = h.completion_text;
    st.ShipCount = h.ShipCount;
    st.ObjectCount = h.ObjectCount;
}

// Records are words and characters without padding, so equal bytes mean equal records; a
// byte compare is what keeps a step at 10,000 ObjectGroups cheap.
template <typename Record> bool SameRecords(const Record* a, const Record* b, std::size_t n) {
    static_assert(std::has_unique_object_representations_v<Record>);
    return n == 0 || std::memcmp(a, b, n * sizeof(Record)) == 0;
}

// The first of n records at which a and b differ (n when none does): one compare of the whole
// range, then halving the part that holds the difference.
template <typename Record>
std::size_t FirstDifference(const Record* a, const Record* b, std::size_t n) {
    if (SameRecords(a, b, n))
        return n;
    std::size_t lo = 0, len = n; // [0, lo) is equal, a difference lies in [lo, lo + len)
    while (len > 1) {
        const std::size_t half = len / 2;
        if (SameRecords(a + lo, b + lo, half)) {
            lo += half;
            len -= half;
        } else {
            len = half;
        }
    }
    return lo;
}

// Length of the common run of a and b from the front.
template <typename Record>
std::size_t CommonPrefix(const std::vector<Record>& a, const std::vector<Record>& b) {
    return FirstDifference(a.data(), b.data(), std::min(a.size(), b.size()));
}

// Length of the common run from the back, never reaching into the first `prefix` records.
template <typename Record>
std::size_t CommonSuffix(const std::vector<Record>& a, const std::vector<Record>& b,
                         std::size_t prefix) {
    const std::size_t n = std::min(a.size(), b.size()) - prefix;
    const Record* a_end = a.data() + a.size();
    const Record* b_end = b.data() + b.size();
    if (SameRecords(a_end - n, b_end - n, n))
        return n;
    std::size_t s = 0, len = n; // the last s are equal, a difference lies in the len before
    while (len > 1) {
        const std::size_t half = len / 2;
        if (SameRecords(a_end - s - half, b_end - s - half, half)) {
            s += half;
            len -= half;
        } else {
            len = half;
        }
    }
    return s;
}

// What turned `was` into `now`, as one replaced range after their first `p` common records.
template <typename Record>
EditJournal::Splice<Record> Difference(const std::vector<Record>& was,
                                       const std::vector<Record>& now, std::size_t p) {
    const std::size_t s = CommonSuffix(was, now, p);
    return {p, std::vector<Record>(was.begin() + p, was.end() - s),
            std::vector<Record>(now.begin() + p, now.end() - s)};
}

// Replaces `from` at `at` in `items` with `to`.
template <typename Record>
void Replace(std::vector<Record>& items, std::size_t at, const std::vector<Record>& from,
             const std::vector<Record>& to) {
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(at);
    if (from.size() == to.size()) {
        std::copy(to.begin(), to.end(), first);
        return;
    }
    const auto kept = items.erase(first, first + static_cast<std::ptrdiff_t>(from.size()));
    items.insert(kept, to.begin(), to.end());
}

template <typename Record> std::size_t SpliceBytes(const EditJournal::Splice<Record>& s) {
    return (s.before.size() + s.after.size()) * sizeof(Record);
}

const std::string kNoLabel;

} // namespace

JournalSlot::JournalSlot() = default;
JournalSlot::JournalSlot(const JournalSlot&) {}
JournalSlot& JournalSlot::operator=(const JournalSlot&) {
    return *this;
}
JournalSlot::~JournalSlot() = default;

EditJournal& AppState::Journal() {
    if (!journal_.journal)
        journal_.journal = std::make_shared<EditJournal>(*this);
    return *journal_.journal;
}

std::weak_ptr<EditJournal> AppState::JournalHandle() {
    Journal();
    return journal_.journal;
}

JournalSubscription::JournalSubscription(AppState& st, EditJournal::Listener listener)
    : journal_(st.JournalHandle()), id_(st.Journal().AddListener(std::move(listener))) {}

JournalSubscription::JournalSubscription(JournalSubscription&& other) noexcept
    : journal_(std::move(other.journal_)), id_(std::exchange(other.id_, 0)) {}

JournalSubscription& JournalSubscription::operator=(JournalSubscription&& other) noexcept {
    if (this != &other) {
        Release();
        journal_ = std::move(other.journal_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

JournalSubscription::~JournalSubscription() { Release(); }

void JournalSubscription::Release() {
    if (auto journal = journal_.lock(); journal && id_ != 0)
        journal->RemoveListener(id_);
    id_ = 0;
}

ListSelection CurrentSelection(const AppState& st) {
    return {st.CurrentList, st.SelectedShip, st.SelectedObject};
}

EditJournal::EditJournal(AppState& st) : st_(st) {
    Reset();
}

void EditJournal::Reset() {
    header_ = HeaderOf(st_);
    ships_ = st_.ShipGroups.items();
    objects_ = st_.ObjectGroups.items();
    steps_.clear();
    next_ = 0;
    memory_ = 0;
    Tell(JournalChange::Reset);
}

bool EditJournal::Record(const std::string& label, const ListSelection& before) {
    st_.ModifiedFlag = true;
    const Header now = HeaderOf(st_);
    const auto& ships = st_.ShipGroups.items();
    const auto& objects = st_.ObjectGroups.items();
    const std::size_t ships_kept = CommonPrefix(ships_, ships);
    const std::size_t objects_kept = CommonPrefix(objects_, objects);
    const bool ships_same = ships_kept == ships.size() && ships.size() == ships_.size();
    const bool objects_same = objects_kept == objects.size() && objects.size() == objects_.size();
    if (now == header_ && ships_same && objects_same)
        return false;

    Drop(next_);
    Step step{label, header_, now, {}, {}, before, CurrentSelection(st_), 0};
    if (!ships_same)
        step.ships = Difference(ships_, ships, ships_kept);
    if (!objects_same)
        step.objects = Difference(objects_, objects, objects_kept);
    step.bytes = sizeof(Step) + label.size() + SpliceBytes(step.ships) + SpliceBytes(step.objects);

    // The image follows the mission by the same replacement, not by a whole copy.
    header_ = now;
    Replace(ships_, step.ships.at, step.ships.before, step.ships.after);
    Replace(objects_, step.objects.at, step.objects.before, step.objects.after);

    memory_ += step.bytes;
    steps_.push_back(std::move(step));
    next_ = steps_.size();
    Trim();
    Tell(JournalChange::Recorded);
    return true;
}

const std::string& EditJournal::UndoLabel() const {
    return CanUndo() ? steps_[next_ - 1].label : kNoLabel;
}

const std::string& EditJournal::RedoLabel() const {
    return CanRedo() ? steps_[next_].label : kNoLabel;
}

void EditJournal::Undo() {
    CommitPending();
    if (!CanUndo())
        return;
    --next_;
    Apply(steps_[next_], false);
    Tell(JournalChange::Undone);
}

void EditJournal::Redo() {
    CommitPending();
    if (!CanRedo())
        return;
    Apply(steps_[next_], true);
    ++next_;
    Tell(JournalChange::Redone);
}

void EditJournal::Apply(const Step& step, bool forward) {
    const auto& ships_from = forward ? step.ships.before : step.ships.after;
    const auto& ships_to = forward ? step.ships.after : step.ships.before;
    const auto& objects_from = forward ? step.objects.before : step.objects.after;
    const auto& objects_to = forward ? step.objects.after : step.objects.before;
    Replace(st_.ShipGroups.items(), step.ships.at, ships_from, ships_to);
    Replace(ships_, step.ships.at, ships_from, ships_to);
    Replace(st_.ObjectGroups.items(), step.objects.at, objects_from, objects_to);
    Replace(objects_, step.objects.at, objects_from, objects_to);
    header_ = forward ? step.header_after : step.header_before;
    SetHeader(st_, header_);
    const ListSelection& sel = forward ? step.selection_after : step.selection_before;
    st_.CurrentList = sel.CurrentList;
    st_.SelectedShip = sel.SelectedShip;
    st_.SelectedObject = sel.SelectedObject;
    st_.ModifiedFlag = true;
}

void EditJournal::Drop(std::size_t from) {
    while (steps_.size() > from) {
        memory_ -= steps_.back().bytes;
        steps_.pop_back();
    }
}

void EditJournal::SetMemoryLimit(std::size_t bytes) {
    limit_ = bytes;
    Trim();
}

// Drops the oldest steps while the history is over its limit; the newest step always stays.
void EditJournal::Trim() {
    std::size_t dropped = 0;
    while (memory_ > limit_ && next_ - dropped > 1)
        memory_ -= steps_[dropped++].bytes;
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(dropped));
    next_ -= dropped;
}

int EditJournal::AddListener(Listener listener) {
    listeners_.emplace_back(next_listener_, std::move(listener));
    return next_listener_++;
}

void EditJournal::RemoveListener(int id) {
    for (auto& [listener_id, listener] : listeners_)
        if (listener_id == id)
            listener = nullptr; // dropped from the list once nobody is being told
    if (telling_ == 0)
        std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
}

int EditJournal::AddCommitter(std::function<void()> commit) {
    committers_.emplace_back(next_listener_, std::move(commit));
    return next_listener_++;
}

void EditJournal::RemoveCommitter(int id) {
    std::erase_if(committers_, [id](const auto& entry) { return entry.first == id; });
}

// A committer's own Record comes back here; it must not commit again.
void EditJournal::CommitPending() {
    if (committing_)
        return;
    committing_ = true;
    const auto committers = committers_;
    for (const auto& [id, commit] : committers)
        commit();
    committing_ = false;
}

void EditJournal::Tell(JournalChange change) {
    // A listener may add or remove listeners while it is told: those added now are told next
    // time, those removed are skipped.
    ++telling_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (auto listener = listeners_[i].second) // a copy: the list may grow meanwhile
            listener(change);
    if (--telling_ == 0)
        std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
}

} // namespace velnok
