#pragma once
// Printing one window as one page: on the default printer, or into a PDF file the user names
// when the machine has no printer to print on.

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace velnok {

class Platform;

// Draws `window` with all its controls and pictures at natural size, 96 pixels (1440 twips)
// to the inch, from the top left of the page's printable area. False when the device cannot
// be painted on.
bool RenderWindowPage(QPagedPaintDevice& device, QWidget& window);

// The machine's print system, as far as printing a page needs it.
class PrintQueues {
public:
    virtual ~PrintQueues() = default;
    virtual bool AnyPrinter() = 0;
    // Empty when no printer is the default.
    virtual QString DefaultPrinter() = 0;
    // The paper and printable margins that `printer` uses by default.
    virtual QPageLayout PageLayout(const QString& printer) = 0;
    // Queues a finished PDF file as one job; the print system's error text, empty on success.
    virtual QString Submit(const QString& printer, const QString& pdf_path,
                           const QString& title) = 0;
};

// The print system of this machine (CUPS).
PrintQueues& SystemPrintQueues();

class WindowPrinter {
public:
    WindowPrinter(Platform& platform, PrintQueues& queues) : platform_(platform), queues_(queues) {}

    // Prints `window` as one job called `title`. Every failure is told to the user; nothing
    // is sent twice.
    void Print(QWidget& window, const QString& title);

private:
    void PrintOn(const QString& printer, QWidget& window, const QString& title);
    void OfferPdf(const char* reason, QWidget& window, const QString& title);
    void SavePdf(const QString& path, QWidget& window, const QString& title);
    void Report(const QString& text);

    Platform& platform_;
    PrintQueues& queues_;
};

// A file name for `title` that names no folder: characters a path would read are replaced.
QString PdfFileNameFor(const QString& title);

} // namespace velnok
