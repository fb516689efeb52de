// `velnok [FILE]`: what the command line asks for, the binary answering --help and --version
// without a display, and the program opening the named file after the disclaimer.

#include "app/command_line.h"
#include "app/program.h"
#include "mission/xwi_file.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"
#include "support/mission_fixtures.h"
#include "support/scripted_window_platform.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace velnok {
namespace {

using testing::Bytes;
using testing::MissionImage;
using testing::ScriptedWindowPlatform;

// Table-driven: each row is a command line and the exact result ParseCommandLine must give for it,
// so a new option or argument form needs only a new row.
TEST(CommandLine, ReadsOneFileOrAnswersAndStops) {
    const struct Case {
        QStringList arguments;
        bool run;
        // Help and version stop with 0, a command line that can't be used stops with 2, and rows
        // that go on to run keep 0.
        int status;
        QString file;
        QString out; // a pattern for the whole output; empty: none
        QString err; // a pattern the error output must hold; empty: none
    } cases[] = {
        {{}, true, 0, "", "", ""},
        {{"m.xwi"}, true, 0, "m.xwi", "", ""},
        {{"--", "-odd.XWI"}, true, 0, "-odd.XWI", "", ""},
        // File managers pass URLs.
        {{"file:///home/pilot/My%20Missions/T.XWI"},
         true,
         0,
         "/home/pilot/My Missions/T.XWI",
         "",
         ""},
        {{"file://localhost/m.xwi"}, true, 0, "/m.xwi", "", ""},
        {{"FILE:///m%23.xwi"}, true, 0, "/m#.xwi", "", ""},
        {{"file://elsewhere/m.xwi"}, true, 0, "file://elsewhere/m.xwi", "", ""},
        // The toolkit's own options are left to the application object.
        {{"-style", "fusion", "m.xwi", "-session", "1a2b"}, true, 0, "m.xwi", "", ""},
        {{"--help"}, false, 0, "", "^Usage: velnok \\[options\\] \\[FILE\\]\n.*--version.*", ""},
        {{"-h", "m.xwi"}, false, 0, "", "^Usage: velnok .*FILE.*", ""},
        {{"--version"}, false, 0, "", "^velnok \\d+\\.\\d+\\.\\d+\n$", ""},
        {{"-v"}, false, 0, "", "^velnok \\d+\\.\\d+\\.\\d+\n$", ""},
        {{"--bogus", "m.xwi"}, false, 2, "", "", "^velnok: Unknown option 'bogus'\\.\n"},
        {{"-x"}, false, 2, "", "", "Unknown option 'x'"},
        {{"a.xwi", "b.xwi"}, false, 2, "", "", "^velnok: .*one FILE"},
        {{"-style"}, false, 2, "", "", "Missing value after '-style'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The parser expects the program name first, as in argv, so the row `m.xwi` is passed as
        // `/usr/bin/velnok m.xwi`.
        const CommandLine line = ParseCommandLine(QStringList{"/usr/bin/velnok"} + c.arguments);
        EXPECT_EQ(line.run, c.run);
        EXPECT_EQ(line.status, c.status);
        EXPECT_EQ(line.file, c.file);
        const auto matches = [](const QString& text, const QString& pattern) {
            // An empty regular expression matches any text, so "no output" has to be checked
            // separately.
            if (pattern.isEmpty())
                return text.isEmpty();
            // The option lets `.*` run across line breaks, so `--version` may stand on any later
            // line of the help. The match is a search: only patterns with `^` or `$` are tied to
            // an end of the text.
            return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)
                .match(text)
                .hasMatch();
        };
        EXPECT_TRUE(matches(line.out, c.out)) << line.out.toStdString();
        EXPECT_TRUE(matches(line.err, c.err)) << line.err.toStdString();
    }
}

// The real binary with no display at all: creating the application object would abort it.
TEST(VelnokBinary, AnswersHelpVersionAndUnknownOptionsWithoutADisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Replaces any platform the test run itself uses, such as an offscreen one, which would let an
    // application object start without a display and hide the failure.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    const struct {
        QString option;
        int status;
        // Both texts are prefixes, so `velnok ` leaves the version number open; an empty one means
        // that stream must stay silent.
        const char* out;
        const char* err;
    } cases[] = {{"--help", 0, "Usage: velnok [options] [FILE]\n", ""},
                 {"--version", 0, "velnok ", ""},
                 {"--frobnicate", 2, "", "velnok: Unknown option 'frobnicate'."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option.toStdString());
        QProcess velnok;
        velnok.setProcessEnvironment(environment);
        velnok.start(VELNOK_BINARY, {c.option});
        // Also false when the binary could not be started. Leaving the test here destroys the
        // QProcess, which kills a child still running.
        ASSERT_TRUE(velnok.waitForFinished(10000)) << "still running";
        // An abort counts as a crash exit, which the exit code alone would not show reliably.
        EXPECT_EQ(velnok.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(velnok.exitCode(), c.status);
        const QString out = velnok.readAllStandardOutput();
        const QString err = velnok.readAllStandardError();
        EXPECT_TRUE(*c.out ? out.startsWith(c.out) : out.isEmpty()) << out.toStdString();
        EXPECT_TRUE(*c.err ? err.startsWith(c.err) : err.isEmpty()) << err.toStdString();
    }
}

// Null until the main window is shown and again once it is closed, since a hidden form1 doesn't
// count.
form1* MainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<form1*>(top); w && top->isVisible())
            return w;
    return nullptr;
}

// RunProgram as main() runs it, on the scripted platform: the disclaimer is answered by the
// script, and `look` runs in the main loop, then closes the main window.
class CommandLineRun : public ::testing::Test {
protected:
    ScriptedWindowPlatform platform;
    QTemporaryDir dir;
    QStringList seen; // the order of events: "disclaimer", then what `look` adds

    // One limit of 20 seconds covers the whole test, however many times it calls Run. When it
    // expires, the event loop is left with 99, so the test fails instead of hanging.
    void SetUp() override {
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the program did not end";
            QCoreApplication::exit(99);
        });
        watchdog.start(20000);
    }
    void TearDown() override { testing::FlushDeletes(); }

    // A failed ASSERT returns only from this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE. The file is closed on return, before the program reads it.
    void Write(const char* name, const Bytes& image) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(image.data()), qint64(image.size()));
    }

    // RunProgram blocks until the program ends, so the disclaimer's answer and the polling timer
    // are both set up before it. Callers running it twice must clear `seen` and
    // `platform.messages` in between.
    int Run(const QString& file, std::function<void(form1&)> look) {
        platform.OnNextModal([this](QDialog& disclaimer) {
            seen << "disclaimer";
            EXPECT_TRUE(platform.messages.empty()) << "a message came before the disclaimer";
            testing::ContinuePastTheDisclaimer(disclaimer);
        });
        auto* poll = new QTimer(&watchdog);
        QObject::connect(poll, &QTimer::timeout, [this, poll, look] {
            form1* w = MainWindow();
            // Waits for a visible main window with no dialog over it, after this run's disclaimer;
            // otherwise the next tick, 5 ms later, tries again.
            if (!w || QApplication::activeModalWidget() || seen.isEmpty())
                return;
            // Stopped first, so that an event loop run inside `look` or close() can't call `look`
            // a second time.
            poll->stop();
            look(*w);
            w->close();
        });
        poll->start(5);
        return RunProgram(platform, file);
    }

    QStringList RecentTips(form1& w) const {
        QStringList tips;
        for (QAction* a : w.IDM_F->menu()->actions())
            if (a->objectName().startsWith("IDM_RECENT"))
                tips << a->statusTip();
        return tips;
    }

    // Declared last and so destroyed first, taking the polling timers, its children, with it while
    // the members their lambdas use still exist.
    QTimer watchdog;
};

// A name relative to the folder the program started in, opened as "&Open..." opens it.
TEST_F(CommandLineRun, OpensTheNamedFileAfterTheDisclaimer) {
    const Bytes image = MissionImage(3, 2);
    ASSERT_NO_FATAL_FAILURE(Write("battle.xwi", image));
    // The current folder belongs to the whole process, so it is put back before the checks below.
    const QString started_in = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // Shows that the lambda ran; otherwise its expectations would be skipped without a failure.
    bool looked = false;
    const int status = Run("battle.xwi", [&](form1& w) {
        looked = true;
        EXPECT_EQ(w.windowTitle(), "VELNOK - battle.xwi");
        EXPECT_TRUE(w.IDM_SAVE->isEnabled());
        EXPECT_TRUE(w.Text1->isEnabled());
        EXPECT_EQ(w.Text1->text(), "25");
        // The relative name must be listed as a full path.
        EXPECT_EQ(RecentTips(w), QStringList{dir.filePath("battle.xwi")});
    });
    QDir::setCurrent(started_in);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(looked);
    EXPECT_EQ(seen, QStringList{"disclaimer"});
    EXPECT_TRUE(platform.messages.empty());
}

// The refusals of "&Open...", after the disclaimer, and the program goes on with no mission.
TEST_F(CommandLineRun, RefusesAFileThatIsNoMissionOrCannotBeRead) {
    Bytes junk = MissionImage(1, 0);
    // Only this word differs from an image that MissionImage makes as a mission.
    testing::PutWord(junk, 202, 17);
    ASSERT_NO_FATAL_FAILURE(Write("notes.XWI", junk));
    const std::pair<QString, std::string> cases[] = {
        {dir.filePath("notes.XWI"), "File is not an X-Wing *.XWI file!"},
        {dir.filePath("gone.XWI"),
         "Cannot read " + dir.filePath("gone.XWI").toStdString() + ": No such file or directory"},
    };
    for (const auto& [file, text] : cases) {
        SCOPED_TRACE(file.toStdString());
        // Run checks that no message precedes the disclaimer and polls until `seen` is filled, so
        // leftovers from the previous case would upset both.
        seen.clear();
        platform.messages.clear();
        // Queued beforehand because the message comes up while RunProgram is still running.
        platform.answers.push_back(Answer::Ok);
        bool looked = false;
        EXPECT_EQ(Run(file,
                      [&](form1& w) {
                          looked = true;
                          EXPECT_EQ(w.windowTitle(), "VELNOK");
                          EXPECT_FALSE(w.IDM_SAVE->isEnabled());
                          EXPECT_TRUE(RecentTips(w).isEmpty());
                      }),
                  0);
        EXPECT_TRUE(looked);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, text);
        EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
        EXPECT_EQ(platform.messages[0].title, "VELNOK");
        // TearDown runs once per test, not once per case, so each pass does its own flush.
        testing::FlushDeletes();
    }
}

// "E&XIT NOW" ends the program before the file is looked at.
TEST_F(CommandLineRun, ExitNowInTheDisclaimerOpensNothing) {
    // Run is not used here: it continues past the disclaimer and waits for a main window that must
    // not appear.
    platform.OnNextModal([](QDialog& disclaimer) {
        QTest::mouseClick(disclaimer.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    // The file doesn't exist, so trying to open it would leave a "Cannot read" message; an empty
    // list shows that it was never tried.
    EXPECT_EQ(RunProgram(platform, dir.filePath("gone.XWI")), 0);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(MainWindow(), nullptr);
}

} // namespace
} // namespace velnok
