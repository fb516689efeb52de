#pragma once
// Saving the briefing as pictures: the shown page as a PNG image, the whole briefing as a PDF
// document. Both go through the save helper, so that a failure leaves a file of that name as
// it was.

#include "mission/briefing.h"

#include <QString>

class QImage;

namespace velnok {

inline constexpr const char* kBriefingPngFilter = "PNG Image (*.png)|*.png";
inline constexpr const char* kBriefingPdfFilter = "PDF Document (*.pdf)|*.pdf";

// Returns the reason for a failure, or an empty text.
QString ExportBriefingPng(const QImage& image, const QString& path);

// One sheet per page of the briefing at the state its page ends in, then its strings and tags.
QString ExportBriefingPdf(const Briefing& briefing, const QString& path, const QString& title);

} // namespace velnok
