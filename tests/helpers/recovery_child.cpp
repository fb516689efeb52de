// The run that the recovery test kills: Velnok on the real platform, past the disclaimer, makes
// one edit, waits until the edit is in its recovery file, says "READY" and runs on until it is
// killed. Its arguments are the organisation and application names of the test that starts it,
// so that both look in the same data folder.

#include "app/program.h"
#include "platform/qt_platform.h"
#include "shell/main_window.h"
#include "support/top_level.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

using velnok::testing::TopLevel;

// One step a turn, each once what it waits for is there.
class Script : public QObject {
public:
    Script() {
        connect(&poll_, &QTimer::timeout, this, [this] { Step(); });
        poll_.start(5);
    }

private:
    void Step() {
        QWidget* modal = QApplication::activeModalWidget();
        auto* main_window = qobject_cast<velnok::form1*>(TopLevel("form1"));
        if (step_ == 0 && modal && modal->objectName() == "form2") {
            QTest::mouseClick(modal->findChild<QPushButton*>("Command2"), Qt::LeftButton);
            step_ = 1;
        } else if (step_ == 1 && main_window && !modal) {
            main_window->IDM_NEW->trigger();
            QTest::mouseClick(main_window->Option2, Qt::LeftButton);
            step_ = 2;
        } else if (step_ == 2 &&
                   !QDir(velnok::RecoveryFolder()).entryList({"*.recovery"}).isEmpty()) {
            std::fputs("READY\n", stdout);
            std::fflush(stdout);
            poll_.stop();
        }
    }

    QTimer poll_;
    int step_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: recovery_child ORGANISATION APPLICATION\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[1]));
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[2]));
    // Never left running for long, whatever the test that started it does.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(3); });
    Script script;
    velnok::QtPlatform platform;
    return velnok::RunProgram(platform);
}
