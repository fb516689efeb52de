/*
 * Puts one window on one page, on the default printer or, when that fails, in a PDF file. Print
 * asks the queues for their state, and each obstacle it finds ends in the same offer as a page the
 * printer refuses. Both ways draw through RenderWindowPage, so paper and file share one scale. The
 * window is passed on by reference and must stay alive until Print returns.
 */
#include "platform/window_printer.h"

#include "platform/error_message.h"
#include "platform/pdf_spool.h"
#include "platform/platform.h"
#include "platform/save_file.h"
#include "version/version_info.h"

#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

namespace velnok {

namespace {

constexpr double kScreenInch = 96.0; // device-independent pixels per inch

void SetUpPage(QPdfWriter& writer, const QPageLayout& layout, const QString& title) {
    SetUpPdfPage(writer, layout, title, version::kProductName);
}

// A4 with a quarter-inch margin: the widest window, the summary, fits on A4 and on Letter.
QPageLayout FilePageLayout() {
    // A4 is 210 mm wide, so 197.3 mm stay free between the margins, room for a window of about 745
    // pixels at 96 to the inch.
    const QMarginsF margins(6.35, 6.35, 6.35, 6.35);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

} // namespace

bool RenderWindowPage(QPagedPaintDevice& device, QWidget& window) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // At 1200 dots per inch the scale is 12.5, so a window 240 pixels wide covers 3000 dots, which
    // is 2.5 inches.
    const double scale = device.logicalDpiX() / kScreenInch;
    painter.scale(scale, scale);
    // The window may never have been shown, so its style and fonts are settled here before it is
    // drawn.
    window.ensurePolished();
    window.render(&painter, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return painter.end();
}

// Trimming comes first, so a title of blanks counts as empty. "A/B: C" gives "A_B_ C.pdf", an
// empty title "Velnok.pdf", and ".x" gives "Velnok.x.pdf", which no longer starts with a dot.
QString PdfFileNameFor(const QString& title) {
    QString name = title.trimmed();
    for (QChar& c : name)
        if (c == '/' || c == '\\' || c == ':' || c.unicode() < 0x20)
            c = '_';
    if (name.isEmpty() || name.startsWith('.'))
        name.prepend("Velnok");
    return name + ".pdf";
}

void WindowPrinter::Print(QWidget& window, const QString& title) {
    const PrinterList printers = queues_.Printers();
    // The broadest obstacle is tested first: with the service down, the other two fields could
    // still hold their defaults and would give the user a less exact reason.
    if (!printers.service_down.isEmpty())
        return OfferPdf("The print service is not running.\r" + printers.service_down, window,
                        title);
    if (!printers.any)
        return OfferPdf("No printer is installed on this computer.", window, title);
    if (printers.default_printer.isEmpty())
        return OfferPdf("No printer is set as the default printer.", window, title);
    PrintOn(printers.default_printer, window, title);
}

// A refused page is no different for the user from a missing printer: the same offer follows.
void WindowPrinter::PrintOn(const QString& printer, QWidget& window, const QString& title) {
    const PrintJob job{title, version::kProductName, [&window](QPagedPaintDevice& device) {
                           return RenderWindowPage(device, window);
                       }};
    const QString refusal = queues_.PrintPage(printer, job);
    if (!refusal.isEmpty())
        OfferPdf("Cannot print on '" + printer + "':\r" + refusal, window, title);
}

void WindowPrinter::OfferPdf(const QString& reason, QWidget& window, const QString& title) {
    MessageRequest question;
    question.text = (reason + "\r\rSave the page as a PDF file instead?").toStdString();
    question.buttons = Buttons::OkCancel;
    question.icon = Icon::Question;
    question.title = version::kProductName;
    if (platform_.MessageBox(question) != Answer::Ok)
        return;
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = "Save as PDF";
    request.filter = "PDF Files (*.pdf)|*.pdf";
    request.flags =
        file_flags::kOverwritePrompt | file_flags::kHideReadOnly | file_flags::kPathMustExist;
    request.initial_name = PdfFileNameFor(title).toStdString();
    const FileDialogResult chosen = platform_.FileDialog(request);
    if (chosen.code == 0)
        SavePdf(QString::fromStdString(chosen.path), window, title);
    else if (chosen.code != FileDialogResult::kCancelled)
        ShowErrorMessage(platform_, QString::fromStdString(chosen.error_text));
}

// Through a save file, so that a failure leaves any file of that name as it was.
void WindowPrinter::SavePdf(const QString& path, QWidget& window, const QString& title) {
    const QString error = SaveFile(path, [&](QIODevice& device) {
        // The writer lives only inside this function, so the PDF is complete before SaveFile
        // checks the bytes and commits. The page is set up before painting starts, because the
        // painter opens the first page with the layout it finds.
        QPdfWriter writer(&device);
        SetUpPage(writer, FilePageLayout(), title);
        return RenderWindowPage(writer, window);
    });
    if (!error.isEmpty())
        ShowErrorMessage(platform_, "Cannot save '" + path + "':\r" + error);
}

} // namespace velnok
