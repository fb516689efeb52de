// Runs the widget tests in one QApplication, offscreen unless a display was asked for.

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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standard_messages = qInstallMessageHandler(QuietMessages);
    QApplication app(argc, argv);
    velnok::UseProgramLook();
    // Windows that remember their size write it here, never into the user's own settings.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
