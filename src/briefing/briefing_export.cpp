#include "briefing/briefing_export.h"

#include "briefing/briefing_painter.h"
#include "briefing/briefing_words.h"
#include "mission/briefing_playback.h"
#include "platform/save_file.h"
#include "version/version_info.h"

#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace velnok {

namespace {

constexpr int kResolution = 96;
constexpr double kMarginMm = 15;
constexpr int kGap = 12; // pixels between a heading and what it heads, and between entries

QFont HeadingFont() {
    QFont font;
    font.setPixelSize(18);
    font.setBold(true);
    return font;
}

QFont BodyFont() {
    QFont font;
    font.setPixelSize(13);
    return font;
}

// Draws the heading at the top of `area` and gives the space left under it.
QRectF Heading(QPainter& p, const QRectF& area, const QString& text) {
    p.setFont(HeadingFont());
    p.setPen(Qt::black);
    QRectF used;
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
    return area.adjusted(0, used.height() + kGap, 0, 0);
}

void PaintPageSheet(QPainter& p, const QRectF& area, const Briefing& briefing, int page) {
    const QRectF below = Heading(p, area, "Page " + BriefingPageWords(briefing, page));
    const int scale = std::max(1, int(std::min(below.width() / kBriefingWidth,
                                               below.height() / kBriefingHeight)));
    const BriefingPage& shown = briefing.pages[std::size_t(page)];
    p.save();
    p.translate(below.topLeft());
    BriefingPainter painter;
    painter.Paint(p, briefing, shown, BriefingStateAt(shown, shown.duration), scale);
    p.restore();
}

// Every string and tag that holds text, each with its number, on as many sheets as they need.
bool PaintTextSheets(QPainter& p, QPdfWriter& pdf, const QRectF& area, const Briefing& briefing) {
    QStringList entries;
    for (std::size_t i = 0; i < briefing.strings.size(); ++i)
        if (!briefing.strings[i].text.empty())
            entries << BriefingStringWords(briefing, int(i));
    for (std::size_t i = 0; i < briefing.tags.size(); ++i)
        if (!briefing.tags[i].empty())
            entries << BriefingTagWords(briefing, int(i));
    if (entries.isEmpty())
        entries << "Every string and tag is empty.";
    QRectF free = Heading(p, area, "Strings and tags");
    p.setFont(BodyFont());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;
    for (const QString& entry : entries) {
        QRectF needed = p.boundingRect(free, flags, entry);
        if (needed.bottom() > free.bottom() && free.top() > area.top()) {
            if (!pdf.newPage())
                return false;
            free = area;
            needed = p.boundingRect(free, flags, entry);
        }
        p.drawText(free, flags, entry);
        free.setTop(needed.bottom() + kGap / 2);
    }
    return true;
}

bool WritePdf(QIODevice& device, const Briefing& briefing, const QString& title) {
    QPdfWriter pdf(&device);
    pdf.setResolution(kResolution);
    pdf.setTitle(title);
    pdf.setCreator(version::kProductName);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                  QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    const QRectF area(QPointF(), QSizeF(pdf.width(), pdf.height()));
    for (std::size_t i = 0; i < briefing.pages.size(); ++i) {
        PaintPageSheet(p, area, briefing, int(i));
        if (!pdf.newPage())
            return false;
    }
    const bool written = PaintTextSheets(p, pdf, area, briefing);
    return p.end() && written;
}

} // namespace

QString ExportBriefingPng(const QImage& image, const QString& path) {
    return SaveFile(path, [&image](QIODevice& device) {
        QImageWriter writer(&device, "png");
        return writer.write(image);
    });
}

QString ExportBriefingPdf(const Briefing& briefing, const QString& path, const QString& title) {
    return SaveFile(path, [&](QIODevice& device) { return WritePdf(device, briefing, title); });
}

} // namespace velnok
