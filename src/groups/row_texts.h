#pragma once
// The row texts of one group list, kept with the records they were built from: a refill builds
// the text of a row only when its group changed, and tells which rows those are, so that the
// list changes only them. A row's text depends on nothing but its number and its record.

#include "mission/group_array.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace velnok {

// Rows first to end - 1 (counted from 0) are the ones whose text changed; none when first
// equals end.
struct RowChanges {
    int first = 0;
    int end = 0;
    bool empty() const { return first >= end; }
};

template <typename Record> class RowTexts {
public:
    // Appends the text of row `n` to `row`.
    using TextOf = void (*)(std::string& row, int n, const Record& group);

    explicit RowTexts(TextOf text_of) : text_of_(text_of) {}

    // Brings the texts up to date with groups 1 to `count`; the changes are counted among the
    // rows there were before and are still there.
    RowChanges Update(const GroupArray<Record>& groups, int count) {
        count = std::max(0, count);
        const int kept = std::min(static_cast<int>(records_.size()), count);
        records_.resize(static_cast<std::size_t>(count));
        rows_.resize(count);
        RowChanges changes{kept, 0};
        for (int n = 1; n <= count; ++n) {
            auto& record = records_[static_cast<std::size_t>(n - 1)];
            if (record == groups[n])
                continue;
            record = groups[n];
            text_.clear();
            text_of_(text_, n, groups[n]);
            rows_[n - 1] = QString::fromLatin1(text_);
            if (n <= kept) {
                changes.first = std::min(changes.first, n - 1);
                changes.end = n;
            }
        }
        return changes;
    }

    // The texts of groups 1 to `count` as of the last Update.
    const QStringList& Rows() const { return rows_; }

private:
    TextOf text_of_;
    std::string text_; // one buffer for every row's Latin-1 text
    std::vector<std::optional<Record>> records_;
    QStringList rows_;
};

} // namespace velnok
