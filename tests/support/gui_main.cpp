// Runs the widget tests in one QApplication, offscreen unless a display was asked for, with
// the program's settings in a folder of their own that every test starts empty.

#include "platform/program_settings.h"
#include "shell/program_look.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QtMessageHandler standard_messages = nullptr;

// The offscreen platform says so each time a window is raised or sized; that is no news.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith("This plugin does not support"))
        standard_messages(type, context, message);
}

// The recent files of one test are no business of the next.
class FreshSettings : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { velnok::ProgramSettings()->clear(); }
};

} // namespace

int main(int argc, char** argv) {
    // The tests that need a real X server ask for it, and skip offscreen when there is none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        (qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standard_messages = qInstallMessageHandler(QuietMessages);
    // Never the user's own settings (recent files, window sizes, options).
    QTemporaryDir settings;
    if (!settings.isValid())
        return 1;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // Nor its data folder, where the program keeps its recovery files; a run that a test starts
    // as a child process inherits it.
    qputenv("XDG_DATA_HOME", settings.path().toUtf8() + "/data");
    QApplication app(argc, argv);
    velnok::UseProgramLook();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    return RUN_ALL_TESTS();
}
