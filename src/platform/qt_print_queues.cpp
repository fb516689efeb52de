// The print module's print system where there is no CUPS: Qt's own printer support. It paints
// the page straight onto the printer and can tell only that a page did not start or failed,
// not why, nor whether a print service is running.

#include "platform/print_module.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace velnok {

namespace {

class QtPrintQueues final : public PrintQueues {
public:
    PrinterList Printers() override {
        PrinterList list;
        list.any = !QPrinterInfo::availablePrinterNames().isEmpty();
        list.default_printer = QPrinterInfo::defaultPrinterName();
        return list;
    }

    QString PrintPage(const QString& printer, const PrintJob& job) override {
        QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
        device.setDocName(job.title);
        device.setCreator(job.creator);
        if (!device.isValid() || !job.draw(device))
            return QStringLiteral("The printer did not take the page.");
        if (device.printerState() == QPrinter::Error || device.printerState() == QPrinter::Aborted)
            return QStringLiteral("The printer failed while it took the page.");
        return {};
    }
};

} // namespace

} // namespace velnok

velnok::PrintQueues* velnok_print_queues_1() {
    static velnok::QtPrintQueues queues;
    return &queues;
}
