#pragma once
// Print systems that queue finished PDF files: the page is written to a spool file on the
// printer's own paper and handed over as one job, so that the system's own words reach the
// user when it refuses it.

#include "platform/window_printer.h"

class QPdfWriter;

namespace velnok {

// Every PDF page is laid out at this many dots per inch.
inline constexpr int kPdfResolution = 1200;

// Gives `writer` the page's resolution, paper, margins, title and creator.
void SetUpPdfPage(QPdfWriter& writer, const QPageLayout& layout, const QString& title,
                  const QString& creator);

class PdfSpoolQueues : public PrintQueues {
public:
    QString PrintPage(const QString& printer, const PrintJob& job) final;

protected:
    // The paper and printable margins that `printer` uses by default.
    virtual QPageLayout PageLayout(const QString& printer) = 0;
    // Queues the finished file as one job; the print system's error text, empty on success.
    virtual QString Submit(const QString& printer, const QString& pdf_path,
                           const QString& title) = 0;
};

} // namespace velnok
