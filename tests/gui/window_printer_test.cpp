// Printing a window as one page: one job on the default printer, a PDF file offered when
// there is no printer, and every failure told in the print system's own words.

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

struct Job {
    QString printer, title;
    QByteArray pdf; // the file as it was when it was queued
};

class FakeQueues : public PrintQueues {
public:
    QStringList printers;
    QString default_printer;
    QString refusal; // the print system's error text, if it refuses jobs
    std::vector<Job> jobs;
    std::vector<QString> queued_files;

    bool AnyPrinter() override { return !printers.isEmpty(); }
    QString DefaultPrinter() override { return default_printer; }
    QPageLayout PageLayout(const QString&) override {
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    }
    QString Submit(const QString& printer, const QString& pdf_path, const QString& title) override {
        QFile file(pdf_path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        jobs.push_back({printer, title, file.readAll()});
        queued_files.push_back(pdf_path);
        return refusal;
    }
};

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

TEST_F(WindowPrinterTest, ARefusedJobIsReportedOnceInThePrintSystemsWords) {
    Printer("Office");
    queues.refusal = "The printer or class does not exist.";
    platform.answers = {Answer::Ok};
    Print();
    EXPECT_EQ(queues.jobs.size(), 1u) << "nothing is sent twice";
    ASSERT_EQ(platform.messages.size(), 1u);
    const MessageRequest& m = platform.messages[0];
    EXPECT_EQ(m.text, "Cannot print on 'Office':\rThe printer or class does not exist.");
    EXPECT_EQ(m.icon, Icon::Critical);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.title, "VELNOK");
}

struct NoPrinterCase {
    const char* what;
    QStringList printers;
    const char* text;
};

TEST_F(WindowPrinterTest, WithoutAPrinterThePageIsOfferedAsAPdfFile) {
    const NoPrinterCase cases[] = {
        {"none installed",
         {},
         "No printer is installed on this computer.\r\r"
         "Save the page as a PDF file instead?"},
        {"none is the default",
         {"Office"},
         "No printer is set as the default printer.\r\r"
         "Save the page as a PDF file instead?"},
    };
    for (const NoPrinterCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform.messages.clear();
        platform.dialogs.clear();
        queues.printers = c.printers;
        const QString path = folder.filePath(QString(c.what) + ".pdf");
        platform.answers = {Answer::Ok};
        platform.ChooseFile(path.toStdString());
        Print();

        ASSERT_EQ(platform.messages.size(), 1u);
        const MessageRequest& m = platform.messages[0];
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.icon, Icon::Critical);
        EXPECT_EQ(m.buttons, Buttons::OkCancel);
        EXPECT_EQ(m.title, "VELNOK");
        ASSERT_EQ(platform.dialogs.size(), 1u);
        const FileDialogRequest& d = platform.dialogs[0];
        EXPECT_EQ(d.kind, FileDialogKind::Save);
        EXPECT_EQ(d.title, "Save as PDF");
        EXPECT_EQ(d.filter, "PDF Files (*.pdf)|*.pdf");
        EXPECT_EQ(d.initial_name, "m.XWI - Summary.pdf");
        EXPECT_TRUE(d.flags & file_flags::kOverwritePrompt);
        EXPECT_TRUE(queues.jobs.empty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("%PDF"));
        if (testing::HavePdfTools()) {
            EXPECT_EQ(testing::PdfInfo(path, "Pages"), "1");
            EXPECT_EQ(testing::PdfInfo(path, "Title"), "m.XWI - Summary");
            EXPECT_TRUE(testing::PdfText(path).contains("Printed page"));
        }
    }
}

TEST_F(WindowPrinterTest, DecliningThePdfOrItsDialogWritesNothing) {
    NoPrinter();
    platform.answers = {Answer::Cancel};
    Print();
    EXPECT_TRUE(platform.dialogs.empty());

    platform.answers = {Answer::Ok};
    platform.CancelFileDialog();
    Print();
    EXPECT_EQ(platform.messages.size(), 2u) << "a cancelled dialog is not an error";
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(WindowPrinterTest, APdfThatCannotBeWrittenIsReportedWithTheSystemsReason) {
    NoPrinter();
    const QString missing = folder.filePath("no such folder/page.pdf");
    platform.answers = {Answer::Ok, Answer::Ok};
    platform.ChooseFile(missing.toStdString());
    Print();
    ASSERT_EQ(platform.messages.size(), 2u);
    const std::string text = platform.messages[1].text;
    EXPECT_EQ(text.rfind("Cannot save '" + missing.toStdString() + "':\r", 0), 0u) << text;
    EXPECT_GT(text.size(), missing.size() + 16) << "with the system's reason";
    EXPECT_FALSE(QFile::exists(missing));

    // A name that is a folder cannot be replaced by a page, even for root.
    const QString taken = folder.filePath("taken.pdf");
    ASSERT_TRUE(QDir().mkpath(taken));
    platform.answers = {Answer::Ok, Answer::Ok};
    platform.ChooseFile(taken.toStdString());
    Print();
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
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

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
