#pragma once
// What every window benchmark needs: a platform that does nothing, and quiet offscreen output.

#include "platform/window_platform.h"
#include "shell/program_look.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdlib>
#include <functional>
#include <string>

namespace velnok::bench {

// Answers nothing and shows nothing: only the windows' own work is measured.
class NullPlatform final : public WindowPlatform {
public:
    Answer MessageBox(const MessageRequest&) override { return Answer::Cancel; }
    FileDialogResult FileDialog(const FileDialogRequest&) override {
        FileDialogResult result;
        result.code = FileDialogResult::kCancelled;
        return result;
    }
    void SetPointer(Pointer) override {}
    void Beep() override {}
    void ProcessPendingEvents() override {}
    void Help(const std::string&, HelpCommand, int) override {}
    void ShowModal(QDialog& dialog) override { delete &dialog; }
    void PrintWindow(QWidget&, const QString&) override {}
};

// The offscreen plugin warns on every size limit it cannot pass on and on every raise(); that
// is not news here, and writing it out is no work of the windows.
inline void QuietOffscreenWarnings() {
    static QtMessageHandler standard = nullptr;
    standard = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith("This plugin does not support"))
                standard(type, context, text);
        });
}

// The main of every window benchmark: an offscreen application with the program's look, where
// closing the last window ends nothing (the next run opens another). `warm_up` runs first: the
// first windows of a run load fonts, the style and resources, which no benchmark should pay for.
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& warm_up) {
    // Before QApplication: the platform plugin is chosen when it is created.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows' settings (recent files) and data (recovery files) are not the user's.
    QTemporaryDir home;
    if (!home.isValid())
        return EXIT_FAILURE;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    QApplication app(argc, argv);
    QuietOffscreenWarnings();
    QApplication::setQuitOnLastWindowClosed(false);
    UseProgramLook();
    if (warm_up)
        warm_up();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}

} // namespace velnok::bench
