/*
 * Writes a briefing to a PDF document, or an image to a PNG file, through a callback that SaveFile
 * gives a device to. WritePdf opens one painter for the whole document, has each page drawn on its
 * own sheet by PaintPageSheet and ends with the text list from PaintTextSheets. The drawing
 * functions share one area in pixels at kResolution; Heading takes the top of it and hands back
 * the rest. A false from a step ends the writing and becomes the result that SaveFile receives.
 */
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
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace velnok {

namespace {

// Dots per inch. A landscape A4 sheet less its margins measures 267 by 180 mm, which at 96 is
// about 1009 by 680 pixels.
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
    // The rectangle filled in here covers every wrapped line, so a long heading pushes the content
    // further down.
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
    return area.adjusted(0, used.height() + kGap, 0, 0);
}

void PaintPageSheet(QPainter& p, const QRectF& area, const Briefing& briefing, int page) {
    const QRectF below = Heading(p, area, "Page " + BriefingPageWords(briefing, page));
    // Cut to a whole number, so a ratio of 2.7 paints at 2, and held at 1 when the space is
    // smaller than the briefing.
    const int scale = std::max(
        1, int(std::min(below.width() / kBriefingWidth, below.height() / kBriefingHeight)));
    const BriefingPage& shown = briefing.pages[std::size_t(page)];
    // The same painter draws the next sheet, so the shift below the heading must be undone.
    p.save();
    p.translate(below.topLeft());
    BriefingPainter painter;
    painter.Paint(p, briefing, shown, BriefingStateAt(shown, shown.duration), scale);
    p.restore();
}

// Lays `layout` out in lines of `width`, broken between words where it can be and anywhere in
// a word longer than the line; gives its height.
double Wrapped(QTextLayout& layout, double width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width comes first: it lays the line out, and the height read below depends on it.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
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
    for (const QString& entry : entries) {
        // Measured for the PDF device, so the heights agree with what is drawn there.
        QTextLayout layout(entry, BodyFont(), p.device());
        double height = Wrapped(layout, free.width());
        // An entry moves to the next sheet whole. With the bottom at 680, one 32 high starting at
        // 660 would reach 692, so it goes over; its height still holds there because both areas
        // are equally wide.
        if (free.top() + height > free.bottom() && free.top() > area.top()) {
            if (!pdf.newPage())
                return false;
            free = area;
        }
        layout.draw(&p, free.topLeft());
        free.setTop(free.top() + height + kGap / 2);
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
    // The writer starts with a sheet ready, so a new one is asked for after each page. Three pages
    // leave the text on the fourth sheet; no pages leave it on the first.
    for (std::size_t i = 0; i < briefing.pages.size(); ++i) {
        PaintPageSheet(p, area, briefing, int(i));
        if (!pdf.newPage())
            return false;
    }
    const bool written = PaintTextSheets(p, pdf, area, briefing);
    // Ending comes first in the test, so the painter is closed even when the text sheets failed.
    return p.end() && written;
}

} // namespace

QString ExportBriefingPng(const QImage& image, const QString& path) {
    return SaveFile(path, [&image](QIODevice& device) {
        // The format is named here because the writer sees a device, not the path and its
        // extension.
        QImageWriter writer(&device, "png");
        return writer.write(image);
    });
}

QString ExportBriefingPdf(const Briefing& briefing, const QString& path, const QString& title) {
    return SaveFile(path, [&](QIODevice& device) { return WritePdf(device, briefing, title); });
}

} // namespace velnok
