// Velnok from start to end: RunProgram on the real platform, as the binary runs it, answered
// from inside its modal and main loops; and the binary itself, started as a process.

#include "app/program.h"
#include "platform/qt_platform.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace velnok {
namespace {

QWidget* TopLevel(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name)
            return top;
    return nullptr;
}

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

// The binary: it starts, shows its windows and waits at the disclaimer for the user. Input
// cannot reach an offscreen process, so it is ended from outside; the run above is its end.
TEST(VelnokBinary, StartsAndWaitsAtTheDisclaimer) {
    QProcess velnok;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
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
}

} // namespace
} // namespace velnok
