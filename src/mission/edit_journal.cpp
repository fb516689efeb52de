/*
 * Keeps the undo history by comparing the live document with the journal's own picture of it as of
 * the last step. A command changes AppState first and then calls Record, which gathers the
 * differences of all parts into one step; Undo and Redo play a step backwards or forwards through
 * Apply. The vector of steps is split by two indices into dropped, done and redoable steps.
 * AppState owns the journal through a shared pointer, while subscriptions hold weak ones and so
 * may outlive it.
 */
#include "mission/edit_journal.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace velnok {

namespace {

template <typename Record>
std::size_t BytesOf(const std::optional<typename ListPart<Record>::Change>& change) {
    // Counts capacity rather than size, as that is what the vectors really occupy. No change costs
    // nothing here.
    return change ? (change->before.capacity() + change->after.capacity()) * sizeof(Record) : 0;
}

// What a briefing holds outside its own struct, about as the allocator sees it.
std::size_t BytesOf(const std::optional<Briefing>& b) {
    if (!b)
        return 0;
    std::size_t bytes = 0;
    for (const auto& set : b->coordinate_sets)
        bytes += sizeof(set) + set.capacity() * sizeof(BriefingPoint);
    bytes += b->icons.capacity() * sizeof(BriefingIcon);
    bytes += b->viewports.capacity() * sizeof(ViewportSetting);
    for (const BriefingPage& page : b->pages) {
        bytes += sizeof(page) + page.rest.capacity() * sizeof(std::int16_t);
        for (const BriefingEvent& event : page.events)
            bytes += sizeof(event) + event.params.capacity() * sizeof(std::int16_t);
    }
    bytes += b->icon_extra.capacity() * sizeof(BriefingIconExtra);
    for (const std::string& tag : b->tags)
        bytes += sizeof(tag) + tag.capacity();
    for (const BriefingString& s : b->strings)
        bytes += sizeof(s) + s.text.capacity() + s.highlight.capacity();
    return bytes + b->trailing.capacity();
}

} // namespace

JournalSlot::JournalSlot() = default;
// A copied slot starts empty, and assignment keeps the target's own journal: a journal refers to
// the one AppState it was made for and must not serve another.
JournalSlot::JournalSlot(const JournalSlot&) {}
JournalSlot& JournalSlot::operator=(const JournalSlot&) {
    return *this;
}
JournalSlot::~JournalSlot() = default;

// Made on first use. The document as it stands at that moment is the start of the history, so
// earlier edits cannot be undone.
EditJournal& AppState::Journal() {
    if (!journal_.journal)
        journal_.journal = std::make_shared<EditJournal>(*this);
    return *journal_.journal;
}

std::weak_ptr<EditJournal> AppState::JournalHandle() {
    // Makes sure the journal exists, or the handle would be empty.
    Journal();
    return journal_.journal;
}

JournalSubscription::JournalSubscription(AppState& st, EditJournal::Listener listener)
    : journal_(st.JournalHandle()), id_(st.Journal().AddListener(std::move(listener))) {}

// The source's id becomes 0, which no listener has since ids start at 1, so its destructor removes
// nothing.
JournalSubscription::JournalSubscription(JournalSubscription&& other) noexcept
    : journal_(std::move(other.journal_)), id_(std::exchange(other.id_, 0)) {}

JournalSubscription& JournalSubscription::operator=(JournalSubscription&& other) noexcept {
    if (this != &other) {
        // Drops the listener held so far; once the id is overwritten, nothing could remove it.
        Release();
        journal_ = std::move(other.journal_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

JournalSubscription::~JournalSubscription() {
    Release();
}

void JournalSubscription::Release() {
    if (auto journal = journal_.lock(); journal && id_ != 0)
        journal->RemoveListener(id_);
    id_ = 0;
}

EditJournal::EditJournal(AppState& st) : st_(st) {
    Reset();
}

// The values follow the declaration order of HeaderValues. Many share one type, so a swapped pair
// would still compile. A new header field must be added here and in SetHeader, or undo will miss
// it.
EditJournal::HeaderValues EditJournal::HeaderOf(const AppState& st) {
    return {st.format_id,           st.time_limit, st.eject_outcome,
            st.deathstar_objective, st.word_06,    st.deathstar_surface,
            st.completion_text,     st.ShipCount,  st.ObjectCount};
}

void EditJournal::SetHeader(AppState& st, const HeaderValues& h) {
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

void EditJournal::TakeDocument() {
    header_.Take(HeaderOf(st_));
    ships_.Take(st_.ShipGroups.items());
    objects_.Take(st_.ObjectGroups.items());
    briefing_.Take(st_.MissionBriefing);
}

// Listeners, committers and the memory limit survive a reset; only the steps go.
void EditJournal::Reset() {
    TakeDocument();
    steps_.clear();
    first_ = 0;
    next_ = 0;
    memory_ = 0;
    Tell(JournalChange::Reset);
}

bool EditJournal::Record(std::string_view label, const ListSelection& before) {
    st_.ModifiedFlag = true;
    Step step;
    // All four parts are compared every time, since one command may change several and they must
    // be undone together.
    if (auto header = header_.Follow(HeaderOf(st_)))
        step.header = std::make_unique<HeaderChange>(*header);
    step.ships = ships_.Follow(st_.ShipGroups.items());
    step.objects = objects_.Follow(st_.ObjectGroups.items());
    if (auto briefing = briefing_.Follow(st_.MissionBriefing))
        step.briefing = std::make_unique<BriefingChange>(std::move(*briefing));
    if (!step.header && !step.ships && !step.objects && !step.briefing)
        return false;
    step.label = label;
    step.selection_before = before;
    step.selection_after = CurrentSelection(st_);
    // The size is fixed here so that exactly the same amount is subtracted when the step is
    // dropped.
    step.bytes = sizeof(Step) + step.label.capacity() + BytesOf<ShipGroup>(step.ships) +
                 BytesOf<ObjectGroup>(step.objects) + (step.header ? sizeof(HeaderChange) : 0) +
                 (step.briefing ? sizeof(BriefingChange) + BytesOf(step.briefing->before) +
                                      BytesOf(step.briefing->after)
                                : 0);

    // Redo steps describe changes to a document that this edit has replaced. With five steps and
    // two undone, next_ is 3: steps 3 and 4 are removed, the new one takes index 3 and next_
    // becomes 4.
    while (steps_.size() > next_) { // the redo steps go
        memory_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    memory_ += step.bytes;
    steps_.push_back(std::move(step));
    next_ = steps_.size();
    Trim();
    Tell(JournalChange::Recorded);
    return true;
}

// The view points into the step's own label, so it must not be kept across a call that adds or
// drops steps.
std::string_view EditJournal::UndoLabel() const {
    return CanUndo() ? std::string_view(steps_[next_ - 1].label) : std::string_view();
}

std::string_view EditJournal::RedoLabel() const {
    return CanRedo() ? std::string_view(steps_[next_].label) : std::string_view();
}

void EditJournal::Undo() {
    // Must come before the check: a commit may record a step, and that step is then the one
    // undone.
    CommitPending();
    if (!CanUndo())
        return;
    --next_;
    Apply(steps_[next_], false);
    Tell(JournalChange::Undone);
}

void EditJournal::Redo() {
    // If this records a step, the redo steps are gone and the call ends below.
    CommitPending();
    if (!CanRedo())
        return;
    Apply(steps_[next_], true);
    ++next_;
    Tell(JournalChange::Redone);
}

// Touches only the parts the step holds. The journal's picture moves along with the document, so
// that the next Record does not take an undo for a new edit.
void EditJournal::Apply(const Step& step, bool forward) {
    if (step.header)
        SetHeader(st_, header_.Apply(*step.header, forward));
    if (step.ships)
        ships_.Apply(*step.ships, forward, st_.ShipGroups.items());
    if (step.objects)
        objects_.Apply(*step.objects, forward, st_.ObjectGroups.items());
    if (step.briefing)
        st_.MissionBriefing = briefing_.Apply(*step.briefing, forward);
    const ListSelection& sel = forward ? step.selection_after : step.selection_before;
    st_.CurrentList = sel.CurrentList;
    st_.SelectedShip = sel.SelectedShip;
    st_.SelectedObject = sel.SelectedObject;
    st_.ModifiedFlag = true;
}

void EditJournal::SetMemoryLimit(std::size_t bytes) {
    limit_ = bytes;
    Trim();
}

// Drops the oldest steps while the history is over its limit; the newest step always stays.
void EditJournal::Trim() {
    // With a limit of 100 and steps of 60, 50 and 40, the first is dropped and 90 remain. Redo
    // steps count towards the total but are not dropped here, so the history can stay over its
    // limit after many undos.
    while (memory_ > limit_ && next_ - first_ > 1) {
        memory_ -= steps_[first_].bytes;
        // An empty step takes its place, which frees the memory at once without shifting the
        // indices.
        steps_[first_++] = Step{};
    }
    // Waiting until half the vector is dead keeps the moving of later steps rare. With first_ 2
    // and next_ 4 of 4 steps, they become 0 and 2.
    if (first_ > 0 && 2 * first_ >= steps_.size()) {
        steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(first_));
        next_ -= first_;
        first_ = 0;
    }
}

int EditJournal::AddListener(Listener listener) {
    listeners_.emplace_back(next_listener_, std::move(listener));
    return next_listener_++;
}

void EditJournal::RemoveListener(int id) {
    // Only cleared at first, because Tell walks the list by index up to a fixed count, and erasing
    // an entry during that walk would shift the rest. An unknown id changes nothing.
    for (auto& [listener_id, listener] : listeners_)
        if (listener_id == id)
            listener = nullptr; // dropped from the list once nobody is being told
    if (telling_ == 0)
        std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
    else
        left_while_told_ = true;
}

int EditJournal::AddCommitter(std::function<void()> commit) {
    committers_.emplace_back(next_listener_, std::move(commit));
    return next_listener_++;
}

void EditJournal::RemoveCommitter(int id) {
    std::erase_if(committers_, [id](const auto& entry) { return entry.first == id; });
}

// A committer's own Record comes back here; it must not commit again.
void EditJournal::CommitAll() {
    if (committing_ || committers_.empty())
        return;
    committing_ = true;
    // A copy, so that a commit may add or remove committers without upsetting this loop.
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
    // Only the outermost round sweeps out the cleared entries, when no loop is using the indices
    // any more.
    if (--telling_ == 0 && std::exchange(left_while_told_, false))
        std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
}

} // namespace velnok
