/*
 * Draws a print job into a temporary PDF laid out on the target printer's own paper, checks that
 * both drawing and writing succeeded, and only then passes the file's path to the subclass's
 * Submit.
 */
#include "platform/pdf_spool.h"

#include <QDir>
#include <QPdfWriter>
#include <QTemporaryFile>

namespace velnok {

void SetUpPdfPage(QPdfWriter& writer, const QPageLayout& layout, const QString& title,
                  const QString& creator) {
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(layout);
    writer.setTitle(title);
    writer.setCreator(creator);
}

QString PdfSpoolQueues::PrintPage(const QString& printer, const PrintJob& job) {
    QTemporaryFile file(QDir::tempPath() + "/velnok-print-XXXXXX.pdf");
    if (!file.open())
        return file.errorString();
    bool drawn = false;
    {
        QPdfWriter writer(&file);
        SetUpPdfPage(writer, PageLayout(printer), job.title, job.creator);
        drawn = job.draw(writer);
    }
    // A write that failed on the way shows in the file, not in the painter.
    if (file.error() != QFileDevice::NoError || !file.flush())
        return file.errorString();
    if (!drawn)
        return QStringLiteral("The page could not be drawn.");
    // The spool file is removed when `file` goes out of scope, so Submit has to take what it needs
    // before it returns.
    return Submit(printer, file.fileName(), job.title);
}

} // namespace velnok
