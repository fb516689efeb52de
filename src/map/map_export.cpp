/*
 * Renders a map view to a PNG, an SVG or a PDF page and sends the result to a device supplied by
 * `save`. ExportMap gives `save` a callback that picks the writer for the format, and all three
 * writers draw through MapView::Render at the size of the view. A writer answers false on failure;
 * the two vector writers also fill `failure` when painting cannot begin, and ExportMap prefers
 * that text once `save` reports an error.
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
#include <QSvgGenerator>

namespace velnok {

namespace {

// A point is 1/72 inch and a pixel here 1/96, so a view 800 pixels wide becomes a page 600 points
// wide.
constexpr double kPointsPerPixel = 72.0 / 96.0;

bool WritePng(MapView& view, QIODevice& device, const QString& heading) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it is filled before anything is drawn.
    image.fill(QColor(map_style::kBackground));
    {
        // The inner block ends the painter before the image is read for encoding.
        QPainter p(&image);
        view.Render(p, view.size(), false, heading);
    }
    QImageWriter writer(&device, "png");
    return writer.write(image);
}

bool WriteSvg(MapView& view, QIODevice& device, const QString& title, const QString& heading,
              QString& failure) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setResolution(96); // its width and height in millimetres are those of the screen
    svg.setSize(view.size());
    svg.setViewBox(QRect(QPoint(), view.size()));
    svg.setTitle(title);
    svg.setDescription(QString("A view of the mission, drawn by %1").arg(version::kProductName));
    QPainter p;
    if (!p.begin(&svg)) {
        failure = "The drawing could not be started.";
        return false;
    }
    view.Render(p, view.size(), true, heading);
    return p.end();
}

// One page the size of the view, 96 pixels to the inch, without margins.
bool WritePdf(MapView& view, QIODevice& device, const QString& title, const QString& heading,
              QString& failure) {
    QPdfWriter pdf(&device);
    pdf.setResolution(96);
    pdf.setTitle(title);
    pdf.setCreator(version::kProductName);
    const QPageSize page(QSizeF(view.size()) * kPointsPerPixel, QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    // Portrait keeps width and height as given, even for a view wider than it is high; Landscape
    // would swap them.
    pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF()));
    QPainter p;
    if (!p.begin(&pdf)) {
        failure = "The page could not be started.";
        return false;
    }
    view.Render(p, view.size(), true, heading);
    return p.end();
}

} // namespace

MapFormat MapFormatOf(const QString& path, int chosen_filter) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == "png")
        return MapFormat::Png;
    if (extension == "svg")
        return MapFormat::Svg;
    if (extension == "pdf")
        return MapFormat::Pdf;
    // An unknown or absent extension falls back to the filter, counted from 0; an index other than
    // 1 or 2 means PNG.
    return chosen_filter == 1   ? MapFormat::Svg
           : chosen_filter == 2 ? MapFormat::Pdf
                                : MapFormat::Png;
}

QString ExportMap(MapView& view, const QString& path, MapFormat format, const QString& title,
                  const QString& heading, const MapSave& save) {
    QString failure; // a failure of the drawing itself, which the device cannot name
    const QString reason = save(path, [&](QIODevice& device) {
        switch (format) {
        case MapFormat::Svg:
            return WriteSvg(view, device, title, heading, failure);
        case MapFormat::Pdf:
            return WritePdf(view, device, title, heading, failure);
        default:
            return WritePng(view, device, heading);
        }
    });
    // `failure` replaces the reason only when `save` itself reports one, so an empty result from
    // `save` stays a success.
    return reason.isEmpty() || failure.isEmpty() ? reason : failure;
}

} // namespace velnok
