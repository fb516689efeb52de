#pragma once
// Saving the current view of the map as a picture: PNG at the size of the view, SVG and PDF
// drawn as shapes.

#include "platform/save_file.h"

#include <QString>

#include <functional>

namespace velnok {

class MapView;

enum class MapFormat { Png, Svg, Pdf };

// The choices of the Export dialog, in the order of MapFormat.
inline constexpr const char* kMapExportFilter =
    "PNG Image (*.png)|*.png|SVG Drawing (*.svg)|*.svg|PDF Document (*.pdf)|*.pdf";

// The format a file name asks for by its extension, else the one chosen in the dialog.
MapFormat MapFormatOf(const QString& path, int chosen_filter);

// How an export reaches its file: SaveFile in the program; a test puts a failing one here.
using MapSave = std::function<QString(const QString& path, const SaveWriter& write)>;

// Writes what `view` shows, headed by `heading` and without the selection, to `path` through
// `save`, so that a failure leaves a file of that name as it was; `title` names the document.
// Returns the system's words for a failure, or an empty text.
QString ExportMap(MapView& view, const QString& path, MapFormat format, const QString& title,
                  const QString& heading, const MapSave& save = SaveFile);

} // namespace velnok
