#pragma once
// The parts of the document that the edit history keeps: each one as of the last step, to see
// what the next step changed, and the change itself, to go back and forth over it.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace velnok {

// Whether two records are equal, as one comparison of their bytes: the records are words and
// characters with no padding, and this is several times faster than field by field.
template <typename Record> bool SameBytes(const Record& a, const Record& b) {
    static_assert(std::has_unique_object_representations_v<Record>);
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// A part compared and copied as one value: it is small, or it changes as a whole.
template <typename Value> class WholePart {
public:
    struct Change {
        Value before;
        Value after;
    };

    void Take(const Value& now) { kept_ = now; }

    // The change from the kept value to `now`, which is kept from then on.
    std::optional<Change> Follow(const Value& now) {
        if (now == kept_)
            return std::nullopt;
        Change change{kept_, now};
        kept_ = now;
        return change;
    }

    const Value& Apply(const Change& change, bool forward) {
        kept_ = forward ? change.after : change.before;
        return kept_;
    }

private:
    Value kept_{};
};

// A list of records. A change is the run of records between those the two sides share at the
// front and at the back, so one edited, added or deleted record costs one record.
template <typename Record> class ListPart {
public:
    struct Change {
        std::size_t at = 0;
        std::vector<Record> before;
        std::vector<Record> after;
    };

    void Take(const std::vector<Record>& now) { kept_ = now; }

    std::optional<Change> Follow(const std::vector<Record>& now) {
        if (Unchanged(now))
            return std::nullopt;
        const std::size_t front = SharedFront(now);
        const std::size_t back = SharedBack(now, front);
        Change change;
        change.at = front;
        change.before.assign(kept_.begin() + Offset(front), kept_.end() - Offset(back));
        change.after.assign(now.begin() + Offset(front), now.end() - Offset(back));
        Replace(kept_, change.at, change.before.size(), change.after);
        return change;
    }

    // Brings `items` and the kept list to one side of the change.
    void Apply(const Change& change, bool forward, std::vector<Record>& items) {
        const std::vector<Record>& from = forward ? change.before : change.after;
        const std::vector<Record>& to = forward ? change.after : change.before;
        Replace(items, change.at, from.size(), to);
        Replace(kept_, change.at, from.size(), to);
    }

private:
    static std::ptrdiff_t Offset(std::size_t n) { return static_cast<std::ptrdiff_t>(n); }

    // Most steps leave a list as it was: one comparison of the whole block says so.
    bool Unchanged(const std::vector<Record>& now) const {
        static_assert(std::has_unique_object_representations_v<Record>);
        return now.size() == kept_.size() &&
               std::memcmp(now.data(), kept_.data(), now.size() * sizeof(Record)) == 0;
    }

    std::size_t SharedFront(const std::vector<Record>& now) const {
        const std::size_t n = std::min(now.size(), kept_.size());
        const auto differ =
            std::mismatch(now.begin(), now.begin() + Offset(n), kept_.begin(), SameBytes<Record>);
        return static_cast<std::size_t>(differ.first - now.begin());
    }

    // Counted from the back, without reaching into the `front` records already shared.
    std::size_t SharedBack(const std::vector<Record>& now, std::size_t front) const {
        const std::size_t n = std::min(now.size(), kept_.size()) - front;
        const auto differ = std::mismatch(now.rbegin(), now.rbegin() + Offset(n), kept_.rbegin(),
                                          SameBytes<Record>);
        return static_cast<std::size_t>(differ.first - now.rbegin());
    }

    // The `removed` records at `at` give way to `added`.
    static void Replace(std::vector<Record>& items, std::size_t at, std::size_t removed,
                        const std::vector<Record>& added) {
        const auto first = items.begin() + Offset(at);
        const std::size_t common = std::min(removed, added.size());
        std::copy_n(added.begin(), common, first);
        if (removed > common)
            items.erase(first + Offset(common), first + Offset(removed));
        else
            items.insert(first + Offset(common), added.begin() + Offset(common), added.end());
    }

    std::vector<Record> kept_;
};

} // namespace velnok
