#pragma once
// A group list of the Ships & Objects window, refilled in place: it keeps its items, changes
// the texts of the rows whose group changed, and adds or removes rows at the end, so that a
// refill costs the work of what changed rather than of every row.

#include "groups/row_texts.h"

#include <QListWidget>
#include <QStringList>

namespace velnok {

class GroupList : public QListWidget {
public:
    using QListWidget::QListWidget;

    // Shows `rows`, of which rows `changed` differ from what the list shows and the rows past
    // its end are new, and selects `selected` (no row when out of range). The selection is
    // made as by the user, from none: its handlers run for any selected row, even the row
    // selected before.
    void Refill(const QStringList& rows, RowChanges changed, int selected);
};

} // namespace velnok
