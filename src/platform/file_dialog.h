#pragma once
// The common file dialog on Qt.

#include "platform/platform.h"

#include <QStringList>

class QWidget;

namespace velnok {

// Qt name filters for a "description|pattern|..." filter: each description followed by its
// pattern in brackets, for a dialog that shows only the description. Qt matches "*.*" only
// against names with a dot, so that pattern becomes "*" and "All Files" shows every file.
QStringList QtNameFilters(const std::string& filter);

// Runs the dialog with the request's title, filter, initial name, flags and folder.
FileDialogResult RunFileDialog(const FileDialogRequest& request, QWidget* parent);

} // namespace velnok
