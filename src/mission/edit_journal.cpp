#include "mission/edit_journal.h"

#include "mission/byte_compare.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velnok {

namespace {

// Field by field: a temporary Header copied as a whole costs more than the fields.
void GetHeader(const AppState& st, EditJournal::Header& h) {
    h.format_id = st.format_id;
    h.time_limit = st.time_limit;
    h.eject_outcome = st.eject_outcome;
    h.deathstar_objective = st.deathstar_objective;
    h.word_06 = st.word_06;
    h.deathstar_surface = st.deathstar_surface;
    h.completion_text = st.completion_text;
}

// The three completion lines compared in one sweep, without a call.
bool SameLines(const std::array<Line64, 3>& a, const std::array<Line64, 3>& b) {
    const char* pa = a.data()->data();
    const char* pb = b.data()->data();
#if defined(__SSE2__)
    static_assert(sizeof(a) % 16 == 0);
    __m128i same = _mm_set1_epi8(-1);
    for (std::size_t i = 0; i < sizeof(a); i += 16)
        same = _mm_and_si128(
            same, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pa + i)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(pb + i))));
    return _mm_movemask_epi8(same) == 0xFFFF;
#else
    static_assert(sizeof(a) % 8 == 0);
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < sizeof(a); i += 8) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, pa + i, 8);
        std::memcpy(&wb, pb + i, 8);
        differ |= wa ^ wb;
    }
    return differ == 0;
#endif
}

bool SameHeader(const AppState& st, const EditJournal::Header& h) {
    return st.format_id == h.format_id && st.time_limit == h.time_limit &&
           st.eject_outcome == h.eject_outcome && st.deathstar_objective == h.deathstar_objective &&
           st.word_06 == h.word_06 && st.deathstar_surface == h.deathstar_surface &&
           SameLines(st.completion_text, h.completion_text);
}

// The state's header fields to and from the bytes of a Header, field by field, straight from
// where they stand: copying a Header just written and reading it back at other offsets makes
// the loads wait for the stores.
template <typename Field> void PutField(std::byte* to, std::size_t offset, const Field& field) {
    std::memcpy(to + offset, &field, sizeof(Field));
}

template <typename Field> void TakeField(const std::byte* from, std::size_t offset, Field& field) {
    std::memcpy(&field, from + offset, sizeof(Field));
}

using Header = EditJournal::Header;

void PutHeader(const AppState& st, std::byte* to) {
    PutField(to, offsetof(Header, format_id), st.format_id);
    PutField(to, offsetof(Header, time_limit), st.time_limit);
    PutField(to, offsetof(Header, eject_outcome), st.eject_outcome);
    PutField(to, offsetof(Header, deathstar_objective), st.deathstar_objective);
    PutField(to, offsetof(Header, word_06), st.word_06);
    PutField(to, offsetof(Header, deathstar_surface), st.deathstar_surface);
    PutField(to, offsetof(Header, completion_text), st.completion_text);
}

void SetHeader(AppState& st, const std::byte* from) {
    TakeField(from, offsetof(Header, format_id), st.format_id);
    TakeField(from, offsetof(Header, time_limit), st.time_limit);
    TakeField(from, offsetof(Header, eject_outcome), st.eject_outcome);
    TakeField(from, offsetof(Header, deathstar_objective), st.deathstar_objective);
    TakeField(from, offsetof(Header, word_06), st.word_06);
    TakeField(from, offsetof(Header, deathstar_surface), st.deathstar_surface);
    TakeField(from, offsetof(Header, completion_text), st.completion_text);
}

// Records are words and characters without padding, so equal bytes mean equal records and a
// record can be kept as its bytes.
template <typename Record> const std::byte* BytesOf(const Record* r) {
    static_assert(std::has_unique_object_representations_v<Record>);
    return reinterpret_cast<const std::byte*>(r);
}

// The first of n records at which a and b differ (n when none does).
template <typename Record>
std::size_t FirstDifference(const Record* a, const Record* b, std::size_t n) {
    return SameLeadingBytes(BytesOf(a), BytesOf(b), n * sizeof(Record)) / sizeof(Record);
}

// How many of the n records before a_end and b_end are equal counted from the back.
template <typename Record>
std::size_t CommonTail(const Record* a_end, const Record* b_end, std::size_t n) {
    return SameTrailingBytes(BytesOf(a_end), BytesOf(b_end), n * sizeof(Record)) / sizeof(Record);
}

// Replaces the `removed` records at `at` in `items` by the n records at `added`.
template <typename Record>
void Replace(std::vector<Record>& items, std::size_t at, std::size_t removed,
             const std::byte* added, std::size_t n) {
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(at);
    if (n > removed)
        items.insert(first + static_cast<std::ptrdiff_t>(removed), n - removed, Record{});
    else if (n < removed)
        items.erase(first + static_cast<std::ptrdiff_t>(n),
                    first + static_cast<std::ptrdiff_t>(removed));
    if (n > 0)
        std::memcpy(items.data() + at, added, n * sizeof(Record));
}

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

JournalSubscription::~JournalSubscription() {
    Release();
}

void JournalSubscription::Release() {
    if (auto journal = journal_.lock(); journal && id_ != 0)
        journal->RemoveListener(id_);
    id_ = 0;
}

template <typename Record>
void EditJournal::Image<Record>::Assign(const std::vector<Record>& items) {
    buf_ = items;
    gap_at_ = buf_.size();
    gap_len_ = 0;
}

template <typename Record>
std::size_t EditJournal::Image<Record>::CommonPrefix(const std::vector<Record>& items) const {
    const std::size_t n = std::min(items.size(), size());
    const std::size_t front = std::min(n, gap_at_);
    const std::size_t p = FirstDifference(items.data(), buf_.data(), front);
    if (p < front || front == n)
        return p;
    return front +
           FirstDifference(items.data() + front, buf_.data() + gap_at_ + gap_len_, n - front);
}

template <typename Record>
std::size_t EditJournal::Image<Record>::CommonSuffix(const std::vector<Record>& items,
                                                     std::size_t prefix) const {
    const std::size_t n = std::min(items.size(), size()) - prefix;
    const Record* items_end = items.data() + items.size();
    const std::size_t back = std::min(n, size() - gap_at_);
    const std::size_t s = CommonTail(items_end, buf_.data() + buf_.size(), back);
    if (s < back || back == n)
        return s;
    return back + CommonTail(items_end - back, buf_.data() + gap_at_, n - back);
}

template <typename Record>
void EditJournal::Image<Record>::CopyOut(std::size_t at, std::size_t n, std::byte* to) const {
    const std::size_t front = at < gap_at_ ? std::min(n, gap_at_ - at) : 0;
    if (front > 0)
        std::memcpy(to, buf_.data() + at, front * sizeof(Record));
    if (n > front)
        std::memcpy(to + front * sizeof(Record), buf_.data() + at + front + gap_len_,
                    (n - front) * sizeof(Record));
}

template <typename Record>
void EditJournal::Image<Record>::Replace(std::size_t at, std::size_t removed,
                                         const std::byte* added, std::size_t n) {
    if (n == removed) { // in place, on either side of the gap or across it
        const std::size_t front = at < gap_at_ ? std::min(n, gap_at_ - at) : 0;
        if (front > 0)
            std::memcpy(buf_.data() + at, added, front * sizeof(Record));
        if (n > front)
            std::memcpy(buf_.data() + at + front + gap_len_, added + front * sizeof(Record),
                        (n - front) * sizeof(Record));
        return;
    }
    if (gap_at_ != at + removed)
        MoveGap(at + removed);
    if (gap_len_ + removed < n)
        Grow(n - removed - gap_len_);
    const std::size_t gap_len = gap_len_ + removed; // the removed records join the gap
    if (n > 0)
        std::memcpy(buf_.data() + at, added, n * sizeof(Record));
    gap_at_ = at + n;
    gap_len_ = gap_len - n;
}

// Room for `more` records and a quarter of the image besides.
template <typename Record> void EditJournal::Image<Record>::Grow(std::size_t more) {
    const std::size_t grow = more + size() / 4 + 16;
    buf_.insert(buf_.begin() + static_cast<std::ptrdiff_t>(gap_at_ + gap_len_), grow, Record{});
    gap_len_ += grow;
}

template <typename Record> void EditJournal::Image<Record>::MoveGap(std::size_t to) {
    if (gap_len_ > 0 && to < gap_at_)
        std::memmove(buf_.data() + to + gap_len_, buf_.data() + to,
                     (gap_at_ - to) * sizeof(Record));
    else if (gap_len_ > 0 && to > gap_at_)
        std::memmove(buf_.data() + gap_at_, buf_.data() + gap_at_ + gap_len_,
                     (to - gap_at_) * sizeof(Record));
    gap_at_ = to;
}

EditJournal::EditJournal(AppState& st) : st_(st) {
    Reset();
}

void EditJournal::Reset() {
    GetHeader(st_, header_);
    counts_ = {st_.ShipCount, st_.ObjectCount};
    ships_.Assign(st_.ShipGroups.items());
    objects_.Assign(st_.ObjectGroups.items());
    steps_.clear();
    first_ = 0;
    next_ = 0;
    memory_ = 0;
    Tell(JournalChange::Reset);
}

bool EditJournal::Record(std::string_view label, const ListSelection& before) {
    st_.ModifiedFlag = true;
    const auto& ships = st_.ShipGroups.items();
    const auto& objects = st_.ObjectGroups.items();
    const bool header_same = SameHeader(st_, header_);
    const Counts counts{st_.ShipCount, st_.ObjectCount};
    const bool counts_same = counts.ships == counts_.ships && counts.objects == counts_.objects;
    const std::size_t ships_was = ships_.size(), ships_now = ships.size();
    const std::size_t objects_was = objects_.size(), objects_now = objects.size();
    const std::size_t ships_kept = ships_.CommonPrefix(ships);
    const std::size_t objects_kept = objects_.CommonPrefix(objects);
    const bool ships_same = ships_kept == ships_now && ships_now == ships_was;
    const bool objects_same = objects_kept == objects_now && objects_now == objects_was;
    if (header_same && counts_same && ships_same && objects_same)
        return false;

    Range ship_range, object_range;
    if (!ships_same) {
        const std::size_t s = ships_.CommonSuffix(ships, ships_kept);
        ship_range = {ships_kept, ships_was - ships_kept - s, ships_now - ships_kept - s};
    }
    if (!objects_same) {
        const std::size_t s = objects_.CommonSuffix(objects, objects_kept);
        object_range = {objects_kept, objects_was - objects_kept - s,
                        objects_now - objects_kept - s};
    }
    const std::size_t header_bytes = header_same ? 0 : 2 * sizeof(Header);
    const std::size_t size = label.size() + header_bytes +
                             (ship_range.before + ship_range.after) * sizeof(ShipGroup) +
                             (object_range.before + object_range.after) * sizeof(ObjectGroup);

    // The redo steps go; the first of them leaves its data to this step when it is about the
    // same size, so undoing and editing again does not go through the allocator.
    std::unique_ptr<std::byte[]> data;
    std::size_t capacity = 0;
    if (next_ < steps_.size() && steps_[next_].capacity >= size &&
        steps_[next_].capacity <= 2 * size + 256) {
        data = std::move(steps_[next_].data);
        capacity = steps_[next_].capacity;
    }
    Drop(next_);
    if (!data) {
        data = std::make_unique_for_overwrite<std::byte[]>(size);
        capacity = size;
    }

    // The step keeps both sides of what changed; the image follows the mission by the same
    // replacement, not by a whole copy.
    std::byte* out = data.get();
    std::memcpy(out, label.data(), label.size());
    out += label.size();
    if (!header_same) {
        std::memcpy(out, &header_, sizeof(Header));
        PutHeader(st_, out + sizeof(Header));
        GetHeader(st_, header_);
        out += header_bytes;
    }
    const auto keep = [&out](auto& image, const Range& r, const auto& items) {
        using Rec = typename std::decay_t<decltype(items)>::value_type;
        image.CopyOut(r.at, r.before, out);
        out += r.before * sizeof(Rec);
        const std::byte* after = out;
        if (r.after > 0)
            std::memcpy(out, items.data() + r.at, r.after * sizeof(Rec));
        out += r.after * sizeof(Rec);
        image.Replace(r.at, r.before, after, r.after);
    };
    if (!ships_same)
        keep(ships_, ship_range, ships);
    if (!objects_same)
        keep(objects_, object_range, objects);

    steps_.push_back(Step{std::move(data), capacity, label.size(), ship_range, object_range,
                          !header_same, counts_, counts, before, CurrentSelection(st_),
                          sizeof(Step) + capacity});
    counts_ = counts;
    const Step& step = steps_.back();
    memory_ += step.bytes;
    next_ = steps_.size();
    if (memory_ > limit_)
        Trim();
    Tell(JournalChange::Recorded);
    return true;
}

std::string_view EditJournal::Step::label() const {
    return {reinterpret_cast<const char*>(data.get()), label_size};
}

std::string_view EditJournal::UndoLabel() const {
    return CanUndo() ? steps_[next_ - 1].label() : std::string_view();
}

std::string_view EditJournal::RedoLabel() const {
    return CanRedo() ? steps_[next_].label() : std::string_view();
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
    const std::byte* in = step.data.get() + step.label_size;
    if (step.header_changed) {
        const std::byte* header = in + (forward ? sizeof(Header) : 0);
        std::memcpy(&header_, header, sizeof(Header));
        SetHeader(st_, header);
        in += 2 * sizeof(Header);
    } else {
        SetHeader(st_, reinterpret_cast<const std::byte*>(&header_));
    }
    counts_ = forward ? step.counts_after : step.counts_before;
    st_.ShipCount = counts_.ships;
    st_.ObjectCount = counts_.objects;
    const auto restore = [&in, forward](auto& items, auto& image, const Range& r) {
        using Rec = typename std::decay_t<decltype(items)>::value_type;
        const std::byte* before = in;
        const std::byte* after = in + r.before * sizeof(Rec);
        in = after + r.after * sizeof(Rec);
        if (r.before == 0 && r.after == 0)
            return;
        const std::size_t from = forward ? r.before : r.after;
        const std::size_t to = forward ? r.after : r.before;
        const std::byte* records = forward ? after : before;
        Replace(items, r.at, from, records, to);
        image.Replace(r.at, from, records, to);
    };
    restore(st_.ShipGroups.items(), ships_, step.ships);
    restore(st_.ObjectGroups.items(), objects_, step.objects);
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
    while (memory_ > limit_ && next_ - first_ > 1) {
        memory_ -= steps_[first_].bytes;
        steps_[first_++] = Step{};
    }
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
    if (committing_)
        return;
    committing_ = true;
    const auto committers = committers_;
    for (const auto& [id, commit] : committers)
        commit();
    committing_ = false;
}

void EditJournal::TellAll(JournalChange change) {
    // A listener may add or remove listeners while it is told: those added now are told next
    // time, those removed are skipped.
    ++telling_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (auto listener = listeners_[i].second) // a copy: the list may grow meanwhile
            listener(change);
    if (--telling_ == 0 && std::exchange(left_while_told_, false))
        std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
}

} // namespace velnok
