#pragma once
// What every window benchmark needs: a platform that does nothing, and quiet offscreen output.

#include "platform/window_platform.h"

#include <QDialog>
#include <QString>
#include <QtGlobal>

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

} // namespace velnok::bench
