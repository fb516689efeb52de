#pragma once
// A list column whose text breaks into as many lines as the column's width needs. The height
// is measured and the text drawn by the same rule, so no line is ever cut off. Every cell of
// a row starts at its top, icons included, so the row reads as one line that continues.

#include <QStyledItemDelegate>

class QTreeView;

namespace velnok {

class WrappingDelegate : public QStyledItemDelegate {
public:
    // Wraps the texts of `column` of `view`; the view lays its rows out again whenever the
    // column's width changes.
    WrappingDelegate(QTreeView* view, int column);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int Margin() const;
    int TextHeight(const QStyleOptionViewItem& option, int width) const;

    QTreeView* view_;
    int column_;
};

} // namespace velnok
