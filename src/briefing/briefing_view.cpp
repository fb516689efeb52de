#include "briefing/briefing_view.h"

#include "briefing/briefing_style.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace velnok {

BriefingView::BriefingView(QWidget* parent) : QWidget(parent), painter_(font()) {
    setMinimumSize(kBriefingWidth, kBriefingHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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
    return std::max(1, std::min(width() / kBriefingWidth, height() / kBriefingHeight));
}

QPoint BriefingView::Origin() const {
    const int scale = Scale();
    return {std::max(0, (width() - kBriefingWidth * scale) / 2),
            std::max(0, (height() - kBriefingHeight * scale) / 2)};
}

QSize BriefingView::sizeHint() const {
    return {kBriefingWidth * 3, kBriefingHeight * 3};
}

QImage BriefingView::Picture(int scale) {
    QImage image(kBriefingWidth * scale, kBriefingHeight * scale, QImage::Format_RGB32);
    image.fill(QColor(briefing_style::kScreen));
    if (const BriefingPage* page = Page()) {
        QPainter p(&image);
        painter_.Paint(p, **source_, *page, state_, scale);
    }
    return image;
}

void BriefingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(briefing_style::kOutside));
    p.translate(Origin());
    if (const BriefingPage* page = Page())
        painter_.Paint(p, **source_, *page, state_, Scale());
    else
        p.fillRect(QRect(0, 0, kBriefingWidth * Scale(), kBriefingHeight * Scale()),
                   QColor(briefing_style::kScreen));
}

} // namespace velnok
