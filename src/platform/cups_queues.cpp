// The print module's print system where there is CUPS: the printers as CUPS lists them, the
// paper as Qt's printer support reads it, and every page queued as a PDF file.

#include "platform/pdf_spool.h"
#include "platform/print_module.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velnok {

namespace {

// Why the print server does not answer. libcups closes the socket before it reports and so
// loses the system's reason; for the usual local socket the reason is asked again here.
QString WhyNoServer() {
    const QString server = QString::fromLocal8Bit(cupsServer());
    const QString cups_reason = QString::fromLocal8Bit(cupsLastErrorString());
    if (!server.startsWith('/'))
        return server + ":" + QString::number(ippPort()) + ": " + cups_reason;
    sockaddr_un address{};
    const QByteArray path = server.toLocal8Bit();
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return server + ": " + cups_reason;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return server + ": " + qt_error_string(errno);
    const bool answers =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    close(fd);
    return server + ": " + (answers ? cups_reason : qt_error_string(error));
}

// Whether the print server takes a connection at all.
bool ServerAnswers() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

class CupsQueues final : public PdfSpoolQueues {
public:
    PrinterList Printers() override {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        PrinterList list;
        list.any = count > 0;
        // No printer at all is also what a server that has gone away gives.
        if (count == 0 && !ServerAnswers())
            list.service_down = WhyNoServer();
        if (const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests)) {
            list.default_printer = QString::fromLocal8Bit(dest->name);
            if (dest->instance)
                list.default_printer += "/" + QString::fromLocal8Bit(dest->instance);
        }
        cupsFreeDests(count, dests);
        return list;
    }

protected:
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

} // namespace velnok

velnok::PrintQueues* velnok_print_queues_1() {
    static velnok::CupsQueues queues;
    return &queues;
}
