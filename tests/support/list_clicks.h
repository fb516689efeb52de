#pragma once
// Real mouse input on list rows, and waiting for what the offscreen platform delivers late.

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QStringList>
#include <QTest>

#include <functional>

namespace velnok::testing {

inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Waits for what arrives late, such as focus. QTRY_COMPARE would not fail a GoogleTest test.
inline bool Eventually(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 2000);
}

inline QPoint RowCentre(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
}

// A click on a row, or on the empty list when there is no such row.
inline void ClickRow(QListWidget* list, int row) {
    const QPoint at =
        row >= 0 && row < list->count() ? RowCentre(list, row) : list->viewport()->rect().center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// QTest's double-click is the second click's event alone; the first click comes before it.
inline void DoubleClickRow(QListWidget* list, int row) {
    const QPoint at = RowCentre(list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

inline QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int r = 0; r < list->count(); ++r)
        rows << list->item(r)->text();
    return rows;
}

} // namespace velnok::testing
