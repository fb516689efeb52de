// Printing a window as one page: one job on the default printer, a PDF file offered whenever
// the page cannot be printed, and every failure told in the print system's own words.

#include "platform/pdf_spool.h"
#include "platform/print_module.h"
#include "platform/window_printer.h"

#include "support/pdf_pages.h"
#include "support/scripted_platform.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace velnok {
namespace {

using testing::ScriptedPlatform;

// One call to Submit as the fake saw it. The bytes are copied at that moment because the spooled
// file is gone once printing returns, so a test could not read it later.
struct Job {
    QString printer, title;
    QByteArray pdf; // the file as it was when it was queued
};

// Stands in for a print system. Only the printer list, the page layout and the final hand-over are
// replaced; making the PDF file and removing it stay with the base class, so the tests exercise
// that code as well.
class FakeQueues : public PdfSpoolQueues {
public:
    QStringList printers;
    QString default_printer;
    QString down;    // the print system's reason, once it has stopped answering
    QString refusal; // the print system's error text, if it refuses jobs
    std::vector<Job> jobs;
    // Paths in the same order as jobs, kept so that a test can check afterwards that the file no
    // longer exists.
    std::vector<QString> queued_files;

    // The three values go by position: the reason the service is down, whether there are printers,
    // and the default's name. They are set independently, so a test can describe a stopped service
    // that still lists printers.
    PrinterList Printers() override { return {down, !printers.isEmpty(), default_printer}; }

protected:
    // A fixed Letter page without margins for every printer name, so results do not depend on the
    // machine's own printers or locale.
    QPageLayout PageLayout(const QString&) override {
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    }
    QString Submit(const QString& printer, const QString& pdf_path, const QString& title) override {
        QFile file(pdf_path);
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        jobs.push_back({printer, title, file.readAll()});
        queued_files.push_back(pdf_path);
        // An empty text means the job was accepted. The job is recorded before this, so jobs
        // counts refused attempts too.
        return refusal;
    }
};

// Each test gets a new fixture, so scripted answers, recorded messages and queued jobs start
// empty. Within one test they add up over several calls to Print unless cleared.
class WindowPrinterTest : public ::testing::Test {
protected:
    ScriptedPlatform platform;
    FakeQueues queues;
    QLabel window{"Printed page"};
    QTemporaryDir folder;

    void Print() { WindowPrinter(platform, queues).Print(window, "m.XWI - Summary"); }
    void NoPrinter() { queues.printers.clear(); }
    void Printer(const QString& name) {
        queues.printers = {name};
        queues.default_printer = name;
    }
};

// The default is the second name in the list, so taking simply the first printer would fail here.
TEST_F(WindowPrinterTest, TheDefaultPrinterGetsOneJobOfOnePage) {
    queues.printers = {"Office", "Laser"};
    queues.default_printer = "Laser";
    Print();
    ASSERT_EQ(queues.jobs.size(), 1u);
    EXPECT_EQ(queues.jobs[0].printer, "Laser");
    EXPECT_EQ(queues.jobs[0].title, "m.XWI - Summary");
    EXPECT_TRUE(queues.jobs[0].pdf.startsWith("%PDF"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(QFile::exists(queues.queued_files[0])) << "the spooled file is removed";
}

// One reason a page cannot be printed. The text field holds only the reason; the loop adds the
// question that follows it in the message.
struct UnprintableCase {
    const char* what;
    QStringList printers;
    const char* default_printer;
    const char* down;
    const char* refusal;
    const char* text;
    size_t jobs; // sent to the print system, at most once
};

TEST_F(WindowPrinterTest, APageThatCannotBePrintedIsOfferedAsAPdfFile) {
    // The fourth row has both a usable default printer and a stopped service: the stopped service
    // must win, and no job may be sent. Only the refused row reaches Submit, hence its count of 1.
    const UnprintableCase cases[] = {
        {"none installed", {}, "", "", "", "No printer is installed on this computer.", 0},
        {"none is the default",
         {"Office"},
         "",
         "",
         "",
         "No printer is set as the default printer.",
         0},
        {"the print service has stopped",
         {},
         "",
         "/run/cups/cups.sock: No such file or directory",
         "",
         "The print service is not running.\r/run/cups/cups.sock: No such file or directory",
         0},
        {"a stale list from a stopped service",
         {"Office"},
         "Office",
         "Connection refused",
         "",
         "The print service is not running.\rConnection refused",
         0},
        {"the job is refused",
         {"Office"},
         "Office",
         "",
         "The printer or class does not exist.",
         "Cannot print on 'Office':\rThe printer or class does not exist.",
         1},
    };
    for (const UnprintableCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The platform and the queues are shared by all rows, so what the row before left behind
        // has to go or the counts of one message and one dialog would be wrong.
        platform.messages.clear();
        platform.dialogs.clear();
        queues.jobs.clear();
        queues.printers = c.printers;
        queues.default_printer = c.default_printer;
        queues.down = c.down;
        queues.refusal = c.refusal;
        // A separate file for each row, so that a PDF saved by an earlier row cannot satisfy the
        // checks of a later one.
        const QString path = folder.filePath(QString(c.what) + ".pdf");
        // Answers and the chosen file are scripted before Print, which asks its questions while it
        // runs. The single Ok accepts the offer to save.
        platform.answers = {Answer::Ok};
        platform.ChooseFile(path.toStdString());
        Print();

        EXPECT_EQ(queues.jobs.size(), c.jobs);
        ASSERT_EQ(platform.messages.size(), 1u);
        const MessageRequest& m = platform.messages[0];
        EXPECT_EQ(m.text, std::string(c.text) + "\r\rSave the page as a PDF file instead?");
        EXPECT_EQ(m.icon, Icon::Question);
        EXPECT_EQ(m.buttons, Buttons::OkCancel);
        EXPECT_EQ(m.title, "VELNOK");
        ASSERT_EQ(platform.dialogs.size(), 1u);
        const FileDialogRequest& d = platform.dialogs[0];
        EXPECT_EQ(d.kind, FileDialogKind::Save);
        EXPECT_EQ(d.title, "Save as PDF");
        EXPECT_EQ(d.filter, "PDF Files (*.pdf)|*.pdf");
        EXPECT_EQ(d.initial_name, "m.XWI - Summary.pdf");
        EXPECT_TRUE(d.flags & file_flags::kOverwritePrompt);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("%PDF"));
        // Page count, title and text are checked only where the PDF tools are installed; elsewhere
        // the file header is all that is looked at.
        if (testing::HavePdfTools()) {
            EXPECT_EQ(testing::PdfInfo(path, "Pages"), "1");
            EXPECT_EQ(testing::PdfInfo(path, "Title"), "m.XWI - Summary");
            EXPECT_TRUE(testing::PdfText(path).contains("Printed page"));
        }
    }
}

TEST_F(WindowPrinterTest, ARefusedJobIsSentOnceAndItsOfferCanBeDeclined) {
    Printer("Office");
    queues.refusal = "The printer or class does not exist.";
    platform.answers = {Answer::Cancel};
    Print();
    EXPECT_EQ(queues.jobs.size(), 1u) << "nothing is sent twice";
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_FALSE(QFile::exists(queues.queued_files[0])) << "the spooled file is removed";
}

// Covers both ways out: refusing the offer, which must not open a dialog, and accepting it but
// then cancelling the dialog.
TEST_F(WindowPrinterTest, DecliningThePdfOrItsDialogWritesNothing) {
    NoPrinter();
    platform.answers = {Answer::Cancel};
    Print();
    EXPECT_TRUE(platform.dialogs.empty());

    platform.answers = {Answer::Ok};
    platform.CancelFileDialog();
    Print();
    // One offer from each of the two prints; a third message would mean the cancelled dialog was
    // reported as a failure.
    EXPECT_EQ(platform.messages.size(), 2u) << "a cancelled dialog is not an error";
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(WindowPrinterTest, APdfThatCannotBeWrittenIsReportedWithTheSystemsReason) {
    NoPrinter();
    const QString missing = folder.filePath("no such folder/page.pdf");
    // The first Ok accepts the offer, the second closes the error message that follows.
    platform.answers = {Answer::Ok, Answer::Ok};
    platform.ChooseFile(missing.toStdString());
    Print();
    ASSERT_EQ(platform.messages.size(), 2u);
    const std::string text = platform.messages[1].text;
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("Cannot save '" + missing.toStdString() + "':\r", 0), 0u) << text;
    // 16 is the length of the fixed text around the path: 13 characters up to and including the
    // opening quote, 3 for the closing quote, colon and line break. Anything longer means a reason
    // was added.
    EXPECT_GT(text.size(), missing.size() + 16) << "with the system's reason";
    EXPECT_FALSE(QFile::exists(missing));

    // A name that is a folder cannot be replaced by a page, even for root.
    const QString taken = folder.filePath("taken.pdf");
    ASSERT_TRUE(QDir().mkpath(taken));
    platform.answers = {Answer::Ok, Answer::Ok};
    platform.ChooseFile(taken.toStdString());
    Print();
    // Messages are not cleared between the three attempts: each adds an offer and an error, so the
    // errors sit at 1, 3 and 5.
    ASSERT_EQ(platform.messages.size(), 4u);
    EXPECT_EQ(platform.messages[3].text.rfind("Cannot save '" + taken.toStdString() + "'", 0), 0u);
    EXPECT_TRUE(QFileInfo(taken).isDir());

    // Nor a pipe, which a save would otherwise replace with a plain file.
    const QString pipe = folder.filePath("pipe.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    platform.answers = {Answer::Ok, Answer::Ok};
    platform.ChooseFile(pipe.toStdString());
    Print();
    ASSERT_EQ(platform.messages.size(), 6u);
    EXPECT_EQ(platform.messages[5].text,
              "Cannot save '" + pipe.toStdString() + "':\rNot a regular file");
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Without its print module the program still starts and saves pages as PDF files; each print
// says why the printer cannot be reached.
TEST_F(WindowPrinterTest, AMissingOrBrokenPrintModuleIsToldAndThePdfStillOffered) {
    QTemporaryDir empty, broken;
    // Has the file name the loader looks for but no library content, so it is found and then fails
    // to load.
    QFile junk(QDir(broken.path()).filePath(VELNOK_PRINT_MODULE_FILE));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    // The second row lists the empty folder first, so the search has to go on to the next folder
    // to reach the broken file. The loader's own wording differs between systems, so only the text
    // before it is compared.
    const std::pair<QStringList, std::string> cases[] = {
        {{empty.path()},
         "The print module " VELNOK_PRINT_MODULE_FILE " is not installed in " +
             empty.path().toStdString()},
        {{empty.path(), broken.path()}, "The print module cannot be loaded:\r"},
    };
    for (const auto& [folders, why] : cases) {
        platform.messages.clear();
        // Declared before the printer that uses its queues, and so alive for the whole of the
        // print. A new one for each row starts without an earlier load result.
        PrintModule module(folders);
        platform.answers = {Answer::Ok};
        const QString path = folder.filePath("page.pdf");
        platform.ChooseFile(path.toStdString());
        WindowPrinter(platform, module.Queues()).Print(window, "m.XWI - Summary");
        ASSERT_EQ(platform.messages.size(), 1u);
        const std::string text = platform.messages[0].text;
        EXPECT_EQ(text.rfind("The print service is not running.\r" + why, 0), 0u) << text;
        EXPECT_TRUE(QFile::exists(path));
        // Both rows save to the same path; without this the second row would find the first row's
        // file.
        QFile::remove(path);
    }
}

// Slash, backslash and colon each become an underscore. The names made from "../../etc/passwd" and
// from an empty title begin with "Velnok", so neither starts with a dot and becomes a hidden file.
TEST(PdfFileName, ATitleNeverNamesAFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"m.XWI - Summary", "m.XWI - Summary.pdf"},
        {"ShipGroup 2 - X-W Red/Gold", "ShipGroup 2 - X-W Red_Gold.pdf"},
        {"../../etc/passwd", "Velnok.._.._etc_passwd.pdf"},
        {"a\\b:c", "a_b_c.pdf"},
        {"", "Velnok.pdf"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(PdfFileNameFor(title), name) << title;
}

} // namespace
} // namespace velnok
