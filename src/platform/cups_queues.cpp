// The print system of this machine: CUPS, found and described through Qt's printer support.

#include "platform/window_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace velnok {

namespace {

class CupsQueues final : public PrintQueues {
public:
    bool AnyPrinter() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    QString DefaultPrinter() override { return QPrinterInfo::defaultPrinterName(); }

    QPageLayout PageLayout(const QString& printer) override {
        const QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
        return device.pageLayout();
    }

    QString Submit(const QString& printer, const QString& pdf_path, const QString& title) override {
        // A printer instance ("name/instance") is queued on the printer itself.
        const QByteArray queue = printer.section('/', 0, 0).toLocal8Bit();
        const QByteArray file = pdf_path.toLocal8Bit();
        const QByteArray name = title.toLocal8Bit();
        // The page is already laid out on the printer's default paper: no options needed.
        const int job =
            cupsPrintFile(queue.constData(), file.constData(), name.constData(), 0, nullptr);
        if (job != 0)
            return {};
        const QString error = QString::fromLocal8Bit(cupsLastErrorString());
        return error.isEmpty() ? QStringLiteral("The print system refused the job.") : error;
    }
};

} // namespace

PrintQueues& SystemPrintQueues() {
    static CupsQueues queues;
    return queues;
}

} // namespace velnok
