/*
 * Wraps the text of one tree view column and makes its rows tall enough to hold it. sizeHint
 * measures the text at the column's present width, and paint draws it with the same flags and side
 * margins, so a change to one needs the same change in the other. Cells of the other columns go to
 * the base delegate, but they too get their icon at the top through initStyleOption.
 */
#include "check/wrapping_delegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

#include <limits>

namespace velnok {

namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr int kVerticalMargin = 1;

} // namespace

WrappingDelegate::WrappingDelegate(QTreeView* view, int column)
    : QStyledItemDelegate(view), view_(view), column_(column) {
    // The tree view measures a row once and keeps the height, whatever the width does next.
    connect(view->header(), &QHeaderView::sectionResized, view, [view, column](int section) {
        // Only the wrapped column's width affects row heights, so resizing another column costs no
        // new layout.
        if (section == column)
            view->doItemsLayout();
    });
}

// The added pixel follows the way Qt's own styles inset item text: a focus frame margin of 2 gives
// 3 pixels on each side.
int WrappingDelegate::Margin() const {
    QStyle* style = view_->style() ? view_->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
}

int WrappingDelegate::TextHeight(const QStyleOptionViewItem& option, int width) const {
    // With a margin of 3, a column of 100 leaves 94 pixels for text. The floor of 1 keeps the
    // rectangle valid in a column narrower than its margins, and the halved maximum leaves the
    // height practically unlimited without bringing sums to the edge of int.
    const QRect room(0, 0, std::max(width - 2 * Margin(), 1), std::numeric_limits<int>::max() / 2);
    return option.fontMetrics.boundingRect(room, kFlags, option.text).height();
}

void WrappingDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
}

QSize WrappingDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.column() != column_)
        return size;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The width is read from the header because the option's rectangle need not hold the column's
    // width while the view is only asking for a size.
    const int width = view_->header()->sectionSize(column_);
    // The base height is a lower limit: with a base of 18, a text 42 high gives 44, while a text
    // 12 high stays at 18.
    size.setHeight(std::max(size.height(), TextHeight(item, width) + 2 * kVerticalMargin));
    return size;
}

void WrappingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (index.column() != column_) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear(); // the style draws the background, selection and focus; the text is ours
    QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const bool selected = item.state & QStyle::State_Selected;
    // Disabled is tested first, so it outranks the active state; the text then takes its colour
    // from the palette group that fits the cell's state.
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    // The view uses one painter for many cells, so the font and pen set here must not reach the
    // next one.
    painter->save();
    painter->setFont(item.font);
    painter->setPen(
        item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const int margin = Margin();
    painter->drawText(item.rect.adjusted(margin, 0, -margin, 0), kFlags, text);
    painter->restore();
}

} // namespace velnok
