#pragma once
// The row texts of one group list, kept with the records they were built from: a refill builds
// the text of a row only when its group changed, and shares the others with the list's items.
// A row's text depends on nothing but its number and its record.

#include "mission/group_array.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace velnok {

template <typename Record> class RowTexts {
public:
    using TextOf = std::string (*)(int n, const Record& group);

    explicit RowTexts(TextOf text_of) : text_of_(text_of) {}

    // The texts of groups 1 to `count`, in order.
    const QStringList& Rows(const GroupArray<Record>& groups, int count) {
        count = std::max(0, count);
        const std::size_t kept = std::min(records_.size(), static_cast<std::size_t>(count));
        records_.resize(static_cast<std::size_t>(count));
        rows_.resize(count);
        for (int n = 1; n <= count; ++n) {
            const std::size_t i = static_cast<std::size_t>(n - 1);
            if (i < kept && records_[i] == groups[n])
                continue;
            records_[i] = groups[n];
            rows_[static_cast<qsizetype>(i)] = QString::fromLatin1(text_of_(n, groups[n]));
        }
        return rows_;
    }

private:
    TextOf text_of_;
    std::vector<Record> records_;
    QStringList rows_;
};

} // namespace velnok
