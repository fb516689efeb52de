// Velnok from start to end: RunProgram on the real platform, as the binary runs it, answered
// from inside its modal and main loops; and the binary itself, started as a process.

#include "app/program.h"
#include "mission/recovery_file.h"
#include "mission/xwi_file.h"
#include "platform/qt_platform.h"
#include "shell/main_window.h"
#include "support/briefing_fixtures.h"
#include "support/mission_fixtures.h"
#include "support/top_level.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>

namespace velnok {
namespace {

using testing::TopLevel;

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A loop that never ends fails the test instead of hanging it.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the program did not end";
            QCoreApplication::exit(99);
        });
        watchdog.start(20000);
    }

    // Runs `act` once, on the first turn of an event loop where `ready` holds.
    void Once(std::function<bool()> ready, std::function<void()> act) {
        auto* timer = new QTimer(&watchdog);
        QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
            if (!ready())
                return;
            timer->stop();
            act();
        });
        timer->start(5);
    }

    // The disclaimer that start-up shows, answered by `act` inside its modal loop.
    void AtTheDisclaimer(std::function<void(QWidget&)> act) {
        Once([] { return QApplication::activeModalWidget() != nullptr; },
             [act] {
                 QWidget* modal = QApplication::activeModalWidget();
                 ASSERT_EQ(modal->objectName(), "form2");
                 act(*modal);
             });
    }

    // `act` in the program's main loop: the disclaimer's loop has ended once it is released.
    void InTheMainLoop(std::function<void()> act) {
        Once(
            [] {
                QWidget* main_window = TopLevel("form1");
                return main_window && !main_window->findChild<QDialog*>("form2");
            },
            act);
    }

    void ExpectNoWindowLeft() {
        for (const char* name : {"form1", "form2", "group_form", "HelpWindow"})
            EXPECT_EQ(TopLevel(name), nullptr) << name << " outlived the program";
    }

    QTimer watchdog;
    QtPlatform platform;
};

// The disclaimer's default and cancel button ends the program before its main loop starts.
TEST_F(ProgramRun, EnterOrEscInTheDisclaimerEndsIt) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        AtTheDisclaimer([key](QWidget& disclaimer) {
            QWidget* main_window = TopLevel("form1");
            ASSERT_NE(main_window, nullptr);
            EXPECT_TRUE(main_window->isVisible()) << "the disclaimer came before the main window";
            QTest::keyClick(&disclaimer, key);
        });
        EXPECT_EQ(RunProgram(platform), 0);
        ExpectNoWindowLeft();
    }
}

// "&Continue" leaves the user in the main window until it closes; its close sequence also
// closes the help window.
TEST_F(ProgramRun, AfterContinueItRunsUntilTheMainWindowCloses) {
    bool in_main_loop = false;
    AtTheDisclaimer([](QWidget& disclaimer) {
        QTest::mouseClick(disclaimer.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
    InTheMainLoop([&] {
        in_main_loop = true;
        auto* main_window = qobject_cast<form1*>(TopLevel("form1"));
        ASSERT_NE(main_window, nullptr);
        EXPECT_TRUE(main_window->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        main_window->IDM_HELP->trigger();
        EXPECT_NE(TopLevel("HelpWindow"), nullptr);
        main_window->IDM_EXIT->trigger();
    });
    EXPECT_EQ(RunProgram(platform), 0);
    EXPECT_TRUE(in_main_loop);
    ExpectNoWindowLeft();
}

// A mission named at the start opens with the briefing beside it: a damaged one is refused in
// one message and the mission opens all the same; New Briefing in the briefing window is then
// one step of the main window's history.
TEST_F(ProgramRun, ADamagedBriefingIsRefusedOnceAndNewBriefingIsOneStep) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const testing::Bytes& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    };
    write("T.XWI", testing::MissionImageWithoutErrors(2, 1));
    testing::BrfSpec damaged;
    damaged.pages[0].events_length = 20000;
    write("T.BRF", testing::BriefingBytes(damaged));

    // Every box is noted and answered: OK where it has it, otherwise No.
    struct Shown {
        QString text, title;
        QMessageBox::Icon icon;
    };
    std::vector<Shown> boxes;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        boxes.push_back({box->text(), box->windowTitle(), box->icon()});
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        (ok ? ok : box->button(QMessageBox::No))->click();
    });
    answering.start(5);
    AtTheDisclaimer([](QWidget& disclaimer) {
        QTest::mouseClick(disclaimer.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
    const auto in_the_main_loop = [&] {
        auto* main_window = qobject_cast<form1*>(TopLevel("form1"));
        ASSERT_NE(main_window, nullptr);
        EXPECT_EQ(main_window->windowTitle(), "VELNOK - T.XWI");
        ASSERT_EQ(boxes.size(), 1u);
        main_window->IDM_BRIEFING->trigger();
        QWidget* window = TopLevel("briefing_window");
        ASSERT_NE(window, nullptr);
        auto* make = window->findChild<QPushButton*>("NewBriefingButton");
        ASSERT_NE(make, nullptr);
        ASSERT_TRUE(make->isEnabled()) << "the command is connected";
        make->click();
        EXPECT_TRUE(main_window->IDM_UNDO->isEnabled());
        EXPECT_TRUE(main_window->IDM_UNDO->text().contains("New Briefing"))
            << main_window->IDM_UNDO->text().toStdString();
        main_window->IDM_UNDO->trigger();
        EXPECT_FALSE(main_window->IDM_UNDO->isEnabled()) << "one step, and no other";
        EXPECT_TRUE(main_window->IDM_REDO->text().contains("New Briefing"));
        main_window->IDM_EXIT->trigger(); // the save prompt is answered No
    };
    // The refusal's box comes before the main loop, in a loop of its own that ends once the
    // box is answered: the rest comes on the next turn, in the main loop.
    Once([&] { return !boxes.empty(); }, [&] { QTimer::singleShot(0, in_the_main_loop); });
    EXPECT_EQ(RunProgram(platform, dir.filePath("T.XWI")), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "T.BRF: page 1 runs past the end of the file");
    EXPECT_EQ(boxes[0].title, "VELNOK");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[1].text, "Save changes to 'T.XWI' ?");
    ExpectNoWindowLeft();
}

// The binary: it starts, shows its windows and waits at the disclaimer for the user. Input
// cannot reach an offscreen process, so it is ended from outside; the run above is its end.
// Ended there, before any edit could be made, it leaves nothing in its data folder.
TEST(VelnokBinary, StartsAndWaitsAtTheDisclaimer) {
    QProcess velnok;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Its settings (the recent files) and its data (recovery files) are not the user's.
    QTemporaryDir config;
    environment.insert("XDG_CONFIG_HOME", config.path());
    QTemporaryDir data;
    environment.insert("XDG_DATA_HOME", data.path());
    velnok.setProcessEnvironment(environment);
    velnok.start(VELNOK_BINARY, {});
    ASSERT_TRUE(velnok.waitForStarted()) << velnok.errorString().toStdString();
    EXPECT_FALSE(velnok.waitForFinished(1500))
        << "ended by itself, code " << velnok.exitCode() << ": "
        << velnok.readAllStandardError().toStdString();
    velnok.terminate();
    ASSERT_TRUE(velnok.waitForFinished());
    // Nothing went wrong while it started: Qt's warnings go to the error output.
    for (const QByteArray& line : velnok.readAllStandardError().split('\n'))
        EXPECT_TRUE(line.isEmpty() || line.startsWith("QStandardPaths:") ||
                    line.startsWith("This plugin does not support"))
            << line.toStdString();
    QDirIterator left(data.path(), QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
}

} // namespace
} // namespace velnok

namespace velnok {
namespace {

QStringList RecoveryFiles() {
    return QDir(RecoveryFolder()).entryList({"*.recovery"}, QDir::Files);
}

class RecoveryTest : public ProgramRun {
protected:
    // Starts the helper run, waits for its edit and kills it. It shares this process's data
    // folder (its names and XDG_DATA_HOME), and keeps its settings in a folder of its own.
    void KillARunAfterAnEdit() {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", child_config.path());
        child.setProcessEnvironment(env);
        child.start(VELNOK_RECOVERY_CHILD,
                    {QCoreApplication::organizationName(), QCoreApplication::applicationName()});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray said;
        while (!said.contains("READY") && child.waitForReadyRead(20000))
            said += child.readAllStandardOutput();
        ASSERT_TRUE(said.contains("READY"))
            << said.toStdString() << child.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished());
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        ASSERT_EQ(RecoveryFiles().size(), 1);
    }

    // The next start: past the disclaimer, the question about the killed run's changes is
    // answered with `answer`; `then` runs in the main loop, which the test ends.
    void StartAgain(QMessageBox::StandardButton answer, std::function<void(form1&)> then) {
        AtTheDisclaimer([](QWidget& disclaimer) {
            QTest::mouseClick(disclaimer.findChild<QPushButton*>("Command2"), Qt::LeftButton);
        });
        Once([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
             [this, answer, then] {
                 auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                 question = box->text();
                 default_button = box->defaultButton() == box->button(QMessageBox::Yes);
                 // The main loop comes once the box has gone.
                 Once([] { return QApplication::activeModalWidget() == nullptr; },
                      [this, then] { InMainWindow(then); });
                 box->button(answer)->click();
             });
        EXPECT_EQ(RunProgram(platform), 0);
    }

    void InMainWindow(const std::function<void(form1&)>& then) {
        auto* main_window = qobject_cast<form1*>(TopLevel("form1"));
        ASSERT_NE(main_window, nullptr);
        then(*main_window);
        // A mission with changes asks to be saved on leaving, and No leaves.
        Once([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
             [] {
                 auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                 box->button(QMessageBox::No)->click();
             });
        main_window->IDM_EXIT->trigger();
    }

    QTemporaryDir child_config;
    QString question;
    bool default_button = false;
};

TEST_F(RecoveryTest, AKilledRunsEditIsRecoveredAtTheNextStart) {
    KillARunAfterAnEdit();
    AppState left;
    ASSERT_EQ(RecoveryStore::Load(QDir(RecoveryFolder()).filePath(RecoveryFiles()[0]), left), "");
    // What the killed run had: New XWI, then Captured.
    EXPECT_EQ(left.MissionFileName, "Untitled.XWI");
    EXPECT_EQ(left.eject_outcome, 1);
    EXPECT_EQ(left.time_limit, 20);

    StartAgain(QMessageBox::Yes, [&](form1& w) {
        EXPECT_EQ(w.windowTitle(), "VELNOK - Untitled.XWI");
        EXPECT_TRUE(w.Option2->isChecked());
        EXPECT_EQ(w.Text1->text(), "20");
        EXPECT_TRUE(w.IDM_SAVE->isEnabled());
        EXPECT_EQ(RecoveryFiles().size(), 1); // now this run's own
    });
    // The box shows the program's carriage returns as line breaks.
    EXPECT_TRUE(question.startsWith("Velnok was not closed properly.\n\nRecover the unsaved "
                                    "changes to Untitled.XWI from "))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith("?"));
    EXPECT_TRUE(default_button);
    EXPECT_TRUE(RecoveryFiles().isEmpty()); // a normal end removes it
}

TEST_F(RecoveryTest, NoThrowsTheChangesAway) {
    KillARunAfterAnEdit();
    StartAgain(QMessageBox::No, [](form1& w) {
        EXPECT_EQ(w.windowTitle(), "VELNOK");
        EXPECT_FALSE(w.IDM_SAVE->isEnabled());
        EXPECT_TRUE(RecoveryFiles().isEmpty());
        w.IDM_NEW->trigger(); // something to be asked about on leaving
    });
    EXPECT_TRUE(RecoveryFiles().isEmpty());
}

TEST_F(RecoveryTest, ADamagedFileIsReportedOnceAndRemoved) {
    QDir().mkpath(RecoveryFolder());
    QFile damaged(QDir(RecoveryFolder()).filePath("1-dead.recovery"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("VELNOK RECOVERY 1\nA.XWI\nnot a time\n");
    damaged.close();
    StartAgain(QMessageBox::Ok, [](form1& w) {
        EXPECT_EQ(w.windowTitle(), "VELNOK");
        w.IDM_NEW->trigger();
    });
    EXPECT_TRUE(question.startsWith("The unsaved changes of an earlier run cannot be recovered:"))
        << question.toStdString();
    EXPECT_TRUE(RecoveryFiles().isEmpty());
}

} // namespace
} // namespace velnok
