#pragma once
// The page as the game shows it, at the largest whole scale that fits the widget, centred.

#include "briefing/briefing_painter.h"

#include <QWidget>

#include <optional>

namespace velnok {

class BriefingView : public QWidget {
    Q_OBJECT
public:
    explicit BriefingView(QWidget* parent = nullptr);

    // Page `page` of the briefing held in `source`, which is looked at on every paint, so that
    // a briefing taken away or a page gone is never drawn.
    void Show(const std::optional<Briefing>* source, int page, const BriefingPageState& state);
    void Clear();

    const BriefingPageState& State() const { return state_; }
    int Scale() const;
    QPoint Origin() const; // the page's top left corner in the widget
    // Renders the shown page at `scale` into an image of its size.
    QImage Picture(int scale);
    QSize sizeHint() const override;
    // The icon drawn at `pos` in the widget (the one on top), or -1.
    int IconAt(QPoint pos) const;
    // The icon marked as selected on the canvas, or -1.
    void SetSelectedIcon(int icon);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    BriefingPainter painter_;
    const BriefingPage* Page() const;
    void PaintSelection(QPainter& p, const BriefingPage& page);

    const std::optional<Briefing>* source_ = nullptr;
    int page_ = -1;
    BriefingPageState state_;
    int selected_ = -1;
};

} // namespace velnok
