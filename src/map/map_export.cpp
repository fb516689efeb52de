/*
 * Renders the map view into a PNG, SVG or PDF file. ExportMap opens a QSaveFile and passes it to
 * the writer for the format; each writer returns an empty text on success or the words for the
 * failure. Only an empty text leads to commit(), which puts the new file in place of the old one.
 */
#include "map/map_export.h"

#include "map/map_style.h"
#include "map/map_view.h"
#include "version/version_info.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace velnok {

namespace {

// Points per inch over pixels per inch: a view 800 pixels wide becomes a page 600 points wide.
constexpr double kPointsPerPixel = 72.0 / 96.0;

QString WritePng(MapView& view, QSaveFile& file) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(QColor(map_style::kBackground));
    {
        // The block ends the painter before the image is written out.
        QPainter p(&image);
        view.Render(p, view.size(), false);
    }
    QImageWriter writer(&file, "png");
    return writer.write(image) ? QString() : writer.errorString();
}

QString WriteSvg(MapView& view, QSaveFile& file, const QString& title) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setResolution(96); // its width and height in millimetres are those of the screen
    svg.setSize(view.size());
    svg.setViewBox(QRect(QPoint(), view.size()));
    svg.setTitle(title);
    svg.setDescription(QString("A view of the mission, drawn by %1").arg(version::kProductName));
    QPainter p;
    if (!p.begin(&svg))
        return "The drawing could not be started.";
    view.Render(p, view.size(), true);
    // The generator writes its document when painting ends, so the file's error is checked only
    // after this.
    p.end();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

// One page the size of the view, 96 pixels to the inch, without margins.
QString WritePdf(MapView& view, QSaveFile& file, const QString& title) {
    QPdfWriter pdf(&file);
    pdf.setResolution(96);
    pdf.setTitle(title);
    pdf.setCreator(version::kProductName);
    // ExactMatch keeps Qt from replacing the size with a standard paper size close to it.
    const QPageSize page(QSizeF(view.size()) * kPointsPerPixel, QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF()));
    QPainter p;
    if (!p.begin(&pdf))
        return "The page could not be started.";
    view.Render(p, view.size(), true);
    p.end();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

} // namespace

// A known extension wins over the filter, in any case of letters: "a.SVG" gives Svg even with PNG
// chosen. With "map.v2" or no extension the filter decides, counted from 0, and anything but 1 or
// 2 means PNG.
MapFormat MapFormatOf(const QString& path, int chosen_filter) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == "png")
        return MapFormat::Png;
    if (extension == "svg")
        return MapFormat::Svg;
    if (extension == "pdf")
        return MapFormat::Pdf;
    return chosen_filter == 1   ? MapFormat::Svg
           : chosen_filter == 2 ? MapFormat::Pdf
                                : MapFormat::Png;
}

QString ExportMap(MapView& view, const QString& path, MapFormat format, const QString& title) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QString error;
    switch (format) {
    case MapFormat::Svg:
        error = WriteSvg(view, file, title);
        break;
    case MapFormat::Pdf:
        error = WritePdf(view, file, title);
        break;
    default:
        error = WritePng(view, file);
    }
    if (!error.isEmpty()) {
        // Discards what was written so far; a file already at `path` stays as it was.
        file.cancelWriting();
        return error;
    }
    error = file.errorString(); // before commit(), which resets it
    return file.commit() ? QString() : error;
}

} // namespace velnok
