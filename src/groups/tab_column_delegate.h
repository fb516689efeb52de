#pragma once
// Draws a list row's text in two columns: what follows the tab starts at a fixed tab stop,
// as the group lists show "Gp3*" and "X-W Red". The selection is drawn in the active colours
// while the list is the one the Edit commands act on, and in the inactive colours otherwise,
// whichever widget or window has the focus.

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>

namespace velnok {

class TabColumnDelegate : public QStyledItemDelegate {
public:
    TabColumnDelegate(int tab_stop, std::function<bool()> current, QObject* parent)
        : QStyledItemDelegate(parent), tab_stop_(tab_stop), current_(std::move(current)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.state.setFlag(QStyle::State_Active, current_());
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (opt.state & QStyle::State_Active)
                                               ? QPalette::Active
                                               : QPalette::Inactive;
        const QPalette::ColorRole role =
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setPen(opt.palette.color(group, role));
        const qsizetype tab = text.indexOf(u'\t');
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        painter->drawText(area.adjusted(2, 0, 0, 0), flags, text.left(tab));
        if (tab >= 0)
            painter->drawText(area.adjusted(tab_stop_, 0, 0, 0), flags, text.mid(tab + 1));
        painter->restore();
    }

private:
    int tab_stop_;
    std::function<bool()> current_;
};

} // namespace velnok
