#include "groups/group_list.h"

#include <QAbstractItemModel>
#include <QSignalBlocker>

#include <algorithm>

namespace velnok {

void GroupList::Refill(const QStringList& rows, RowChanges changed, int selected) {
    const int count = static_cast<int>(rows.size());
    {
        const QSignalBlocker quiet(this);
        // Dropped quietly, so that no handler sees "nothing" selected, and first, while the
        // rows are laid out as they were drawn: later, the view would lay them out at once.
        setCurrentRow(-1);
        if (count < this->count())
            model()->removeRows(count, this->count() - count);
        else if (count > this->count())
            insertItems(this->count(), rows.mid(this->count()));
        // One notice for all the changed texts, given below, instead of one each: each would
        // have the view lay out every row again.
        changed.end = std::min(changed.end, count);
        if (!changed.empty()) {
            const QSignalBlocker quiet_items(model());
            for (int row = changed.first; row < changed.end; ++row)
                item(row)->setText(rows[row]);
        }
    }
    if (count > 0 && selected >= 0 && selected < count)
        setCurrentRow(selected);
    // After the selection, which would otherwise lay out every row at once to scroll to its
    // row: the notice has the view lay them out once, when the list is next drawn.
    if (!changed.empty())
        dataChanged(model()->index(changed.first, 0), model()->index(changed.end - 1, 0),
                    {Qt::DisplayRole, Qt::EditRole});
}

} // namespace velnok
