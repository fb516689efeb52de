// Printing through the print module as built, on the machine's real print system. The page
// is printed only when the default printer is a CUPS PDF printer (scripts/test sets one up as
// root on Debian), so that a test never uses paper.

#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/records.h"
#include "platform/print_module.h"
#include "platform/window_printer.h"
#include "summary/summary_dialog.h"
#include "support/list_clicks.h"
#include "support/mission_fixtures.h"
#include "support/pdf_pages.h"
#include "support/scripted_window_platform.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace velnok {
namespace {

// The module the program loads on its first print, from where the build put it.
PrintQueues& BuiltPrintQueues() {
    static PrintModule module({VELNOK_PRINT_MODULE_BUILD_DIR});
    return module.Queues();
}

// The scripted platform, except that pages go to the machine's print system.
class RealPrinting : public testing::ScriptedWindowPlatform {
public:
    void PrintWindow(QWidget& window, const QString& title) override {
        WindowPrinter(*this, BuiltPrintQueues()).Print(window, title);
    }
};

QString Tool(const QString& tool, const QStringList& arguments) {
    return testing::RunTool(tool, arguments).value_or(QString());
}

// Why the test cannot run here, or empty when the default printer is a cups-pdf queue.
QString WhyNotCupsPdf() {
    const QString default_line = Tool("lpstat", {"-d"});
    const QString printer = default_line.section(':', 1).trimmed();
    if (printer.isEmpty() || default_line.contains("no system default"))
        return "no default printer (scripts/test sets up a CUPS PDF printer as root on Debian)";
    if (!Tool("lpstat", {"-v", printer}).contains("cups-pdf:"))
        return "the default printer '" + printer + "' is not a cups-pdf printer";
    if (!testing::HavePdfTools())
        return "pdfinfo (poppler-utils) is needed to read the printed page";
    return {};
}

// Where cups-pdf puts the jobs of this user: its "Out" setting, ~/PDF unless changed.
QString CupsPdfFolder() {
    const passwd* user = getpwuid(getuid());
    QString out = "${HOME}/PDF";
    QFile conf("/etc/cups/cups-pdf.conf");
    if (conf.open(QIODevice::ReadOnly))
        for (const QByteArray& line : conf.readAll().split('\n'))
            if (line.startsWith("Out "))
                out = QString::fromUtf8(line.mid(4)).trimmed();
    return out.replace("${HOME}", user ? user->pw_dir : QDir::homePath())
        .replace("${USER}", user ? user->pw_name : "");
}

QStringList Pdfs(const QString& folder) {
    return QDir(folder).entryList({"*.pdf"}, QDir::Files);
}

// How wide the printed ink is, in inches, measured on a 36-dot-per-inch picture of the page.
double InkWidthInches(const QString& pdf, const QString& scratch) {
    const QString base = scratch + "/page";
    Tool("pdftoppm", {"-r", "36", "-gray", "-singlefile", pdf, base});
    const QImage page(base + ".pgm");
    int left = page.width(), right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0.0 : (right - left + 1) / 36.0;
}

TEST(SystemPrintTest, SummaryGoesThroughTheDefaultQueueAsOnePageAtNaturalSize) {
    const QString why_not = WhyNotCupsPdf();
    if (!why_not.isEmpty())
        GTEST_SKIP() << why_not.toStdString();
    const QString folder = CupsPdfFolder();
    const QStringList before = Pdfs(folder);

    AppState st;
    RealPrinting platform;
    testing::NewGroupsMission(st, 5);
    st.MissionFileName = "queue.XWI";
    QPointer<group_form> form = new group_form(st, platform, nullptr);
    form->Load();
    form->show();
    form->IDM_SUMMARY->trigger();
    summary_dlg* summary = form->SummaryDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    QTest::mouseClick(summary->Menu, Qt::LeftButton, {},
                      summary->Menu->actionGeometry(summary->IDM_PRINT).center());
    EXPECT_TRUE(platform.messages.empty())
        << (platform.messages.empty() ? "" : platform.messages[0].text);
    form->close();
    testing::FlushDeletes();

    // cups-pdf writes the job's file when the job has gone through the queue.
    QString job;
    const bool arrived = QTest::qWaitFor(
        [&] {
            for (const QString& name : Pdfs(folder))
                if (!before.contains(name) && name.contains("queue.XWI")) {
                    job = folder + "/" + name;
                    return testing::PdfInfo(job, "Pages") == "1";
                }
            return false;
        },
        45000);
    ASSERT_TRUE(arrived) << "no job in " << folder.toStdString()
                         << "; queue: " << Tool("lpstat", {"-o"}).toStdString();
    EXPECT_TRUE(testing::PdfInfo(job, "Title").contains("queue.XWI - Summary"));
    // The table's frame is 10425 twips wide: 7.24 inches when printed at natural size.
    QTemporaryDir scratch;
    EXPECT_NEAR(InkWidthInches(job, scratch.path()), 10425 / 1440.0, 0.1);
    QFile::remove(job);
}

#ifdef VELNOK_PRINTS_THROUGH_CUPS
// A print server that has gone away leaves no printers: that must read as the service being
// down, in the system's words, and never as no printer being installed.
TEST(SystemPrintTest, APrintServerThatIsGoneIsToldAsSuch) {
    QTemporaryDir gone;
    const QString socket = gone.filePath("cups.sock");
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    PrinterList printers;
    // CUPS keeps its server per thread: a new thread reads CUPS_SERVER afresh, whatever this
    // one has asked before.
    std::thread([&printers] { printers = BuiltPrintQueues().Printers(); }).join();
    qunsetenv("CUPS_SERVER");
    EXPECT_FALSE(printers.any);
    EXPECT_EQ(printers.service_down.toStdString(),
              (socket + ": " + qt_error_string(ENOENT)).toStdString());
}

// Refused by the print server, or by the missing server: either way in its own words.
TEST(SystemPrintTest, ARefusedJobComesBackWithThePrintSystemsReason) {
    const PrintJob job{"refused", "VELNOK", [](QPagedPaintDevice& device) {
                           QPainter painter;
                           return painter.begin(&device);
                       }};
    EXPECT_FALSE(BuiltPrintQueues().PrintPage("velnok-no-such-queue", job).isEmpty());
}
#endif

} // namespace
} // namespace velnok
