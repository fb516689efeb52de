#pragma once
// A 1-based array of records that always holds at least one element.

#include <algorithm>
#include <vector>

namespace velnok {

template <typename Record> class GroupArray {
public:
    GroupArray() : items_(1) {}

    // Group n, counted from 1. Out-of-range numbers throw rather than touch other memory.
    Record& operator[](int n) { return items_.at(static_cast<std::size_t>(n - 1)); }
    const Record& operator[](int n) const { return items_.at(static_cast<std::size_t>(n - 1)); }

    int upper() const { return static_cast<int>(items_.size()); }

    // Indexes 1 to max(1, last), every element zero-filled.
    void Recreate(int last) {
        items_.assign(static_cast<std::size_t>(std::max(1, last)), Record{});
    }

    // Indexes 1 to max(1, last), keeping the elements that stay in range; new ones are zero.
    void Resize(int last) { items_.resize(static_cast<std::size_t>(std::max(1, last))); }

    // Every element in order, for code that works on ranges (the edit history).
    const std::vector<Record>& items() const { return items_; }
    std::vector<Record>& items() { return items_; }

private:
    std::vector<Record> items_;
};

} // namespace velnok
