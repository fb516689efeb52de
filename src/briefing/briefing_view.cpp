/*
 * Paints one briefing page in the middle of the widget and finds the icon under the pointer. The
 * briefing is borrowed, so the optional that Show is given must outlive its use here, while its
 * content may come and go: Page looks it up afresh and gives null when there is nothing to draw.
 * Painting and pointing share Scale and Origin, and a change to one side has to be made to the
 * other.
 */
#include "briefing/briefing_view.h"

#include "briefing/briefing_style.h"
#include "briefing/briefing_words.h"

#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace velnok {

BriefingView::BriefingView(QWidget* parent) : QWidget(parent), painter_(font()) {
    setMinimumSize(kBriefingWidth, kBriefingHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt then does not clear the background, so paintEvent must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BriefingView::Show(const std::optional<Briefing>* source, int page,
                        const BriefingPageState& state) {
    source_ = source;
    page_ = page;
    state_ = state;
    update();
}

void BriefingView::Clear() {
    Show(nullptr, -1, {});
}

const BriefingPage* BriefingView::Page() const {
    if (!source_ || !*source_ || page_ < 0 || std::size_t(page_) >= (*source_)->pages.size())
        return nullptr;
    return &(*source_)->pages[std::size_t(page_)];
}

int BriefingView::Scale() const {
    // Whole division rounds down: a widget 3.7 pages wide and 2.9 pages high gets scale 2. Below
    // one page the scale stays 1.
    return std::max(1, std::min(width() / kBriefingWidth, height() / kBriefingHeight));
}

QPoint BriefingView::Origin() const {
    const int scale = Scale();
    return {std::max(0, (width() - kBriefingWidth * scale) / 2),
            std::max(0, (height() - kBriefingHeight * scale) / 2)};
}

// The game names no icon on its map; pointing at one names it here.
int BriefingView::IconAt(QPoint pos) const {
    const BriefingPage* page = Page();
    if (!page)
        return -1;
    const Briefing& b = **source_;
    const ViewportElement map = BriefingViewportOf(b, *page)[ViewportPart::Map];
    // From widget pixels to briefing pixels, with fractions kept: at scale 3, 100 pixels right of
    // the origin is 33.3.
    const QPointF at = QPointF(pos - Origin()) / Scale();
    if (!map.visible || at.x() < map.left || at.x() >= map.right || at.y() < map.top ||
        at.y() >= map.bottom)
        return -1;
    constexpr double kReach = 5; // briefing pixels
    // From the last icon down, so that the topmost of several within reach is found.
    for (int i = int(b.icons.size()) - 1; i >= 0; --i) {
        QPointF icon;
        // IconPixel has to come before the distance test, because it fills in `icon`.
        if (BriefingIconKindOf(b.icons[std::size_t(i)].icon_type) != BriefingIconKind::None &&
            BriefingPainter::IconPixel(b, *page, state_, i, icon) &&
            std::hypot(icon.x() - at.x(), icon.y() - at.y()) <= kReach)
            return i;
    }
    return -1;
}

bool BriefingView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int icon = IconAt(help->pos());
    if (icon < 0)
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), BriefingIconWords(**source_, icon), this);
    return true;
}

QSize BriefingView::sizeHint() const {
    return {kBriefingWidth * 3, kBriefingHeight * 3};
}

// Paints the page alone, so the selection frame never gets into an exported picture.
QImage BriefingView::Picture(int scale) {
    QImage image(kBriefingWidth * scale, kBriefingHeight * scale, QImage::Format_RGB32);
    image.fill(QColor(briefing_style::kScreen));
    if (const BriefingPage* page = Page()) {
        QPainter p(&image);
        painter_.Paint(p, **source_, *page, state_, scale);
    }
    return image;
}

void BriefingView::SetSelectedIcon(int icon) {
    selected_ = icon;
    update();
}

void BriefingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(briefing_style::kOutside));
    // From here on, coordinates count from the page's corner, which is why PaintSelection scales
    // but adds no origin.
    p.translate(Origin());
    if (const BriefingPage* page = Page()) {
        painter_.Paint(p, **source_, *page, state_, Scale());
        PaintSelection(p, *page);
    } else
        p.fillRect(QRect(0, 0, kBriefingWidth * Scale(), kBriefingHeight * Scale()),
                   QColor(briefing_style::kScreen));
}

// A dashed frame a little wider than an icon tag's box, so that both show.
void BriefingView::PaintSelection(QPainter& p, const BriefingPage& page) {
    QPointF at;
    if (selected_ < 0 || !BriefingPainter::IconPixel(**source_, page, state_, selected_, at))
        return;
    // Half the frame's side in widget pixels; the frame stands 2 briefing pixels clear of the box
    // on each side.
    const double half = (briefing_style::kTagBox + 4) * Scale() / 2;
    p.setBrush(Qt::NoBrush);
    // At scale 1 the half would be 0, so the pen is kept at 1 or more.
    p.setPen(QPen(QColor(briefing_style::kHighlight), std::max(1, Scale() / 2), Qt::DashLine));
    p.drawRect(QRectF(at * Scale() - QPointF(half, half), QSizeF(2 * half, 2 * half)));
}

} // namespace velnok
