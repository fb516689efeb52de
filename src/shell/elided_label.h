#pragma once
// A label of a fixed box: text too wide for the box (only a group's name can make it so) ends
// in an ellipsis and shows whole in the tooltip, while text() always holds all of it. Nothing
// is measured until the label is painted or pointed at, so setting a text costs no more than
// on a plain label.

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

namespace velnok {

class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    QString Elided() const {
        return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            if (Elided() != text())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this); // starts with the label's own pen, greyed when disabled
        painter.drawText(contentsRect(), static_cast<int>(alignment()), Elided());
    }
};

} // namespace velnok
