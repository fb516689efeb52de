#pragma once
// Printing one window as one page: on the default printer, or into a PDF file the user names
// when the page cannot go to a printer.

#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace velnok {

class Platform;

// Draws `window` with all its controls and pictures at natural size, 96 pixels (1440 twips)
// to the inch, from the top left of the page's printable area. False when the device cannot
// be painted on.
bool RenderWindowPage(QPagedPaintDevice& device, QWidget& window);

// What the print system knows of its printers at one moment.
struct PrinterList {
    // The print system's reason when it does not answer; empty while it answers.
    QString service_down;
    bool any = false;
    QString default_printer; // empty when no printer is the default
};

// One page on its way to a printer.
struct PrintJob {
    QString title;   // the job's name, and the title of the document
    QString creator; // the program named as the document's creator
    // Draws the page; false when the device cannot be painted on.
    std::function<bool(QPagedPaintDevice&)> draw;
};

// The machine's print system, as far as printing a page needs it.
class PrintQueues {
public:
    virtual ~PrintQueues() = default;
    virtual PrinterList Printers() = 0;
    // Prints `job` on `printer` as one job of one page: the print system's reason when the
    // page does not reach the queue, empty when it does.
    virtual QString PrintPage(const QString& printer, const PrintJob& job) = 0;
};

// The print system of this machine, from the print module, loaded when it is first needed.
PrintQueues& SystemPrintQueues();

class WindowPrinter {
public:
    WindowPrinter(Platform& platform, PrintQueues& queues) : platform_(platform), queues_(queues) {}

    // Prints `window` as one job called `title`. Every failure is told to the user, with a
    // PDF file offered instead; nothing is sent twice.
    void Print(QWidget& window, const QString& title);

private:
    void PrintOn(const QString& printer, QWidget& window, const QString& title);
    void OfferPdf(const QString& reason, QWidget& window, const QString& title);
    void SavePdf(const QString& path, QWidget& window, const QString& title);

    Platform& platform_;
    PrintQueues& queues_;
};

// A file name for `title` that names no folder: characters a path would read are replaced.
QString PdfFileNameFor(const QString& title);

} // namespace velnok
