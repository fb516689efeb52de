#pragma once
// The real platform: Qt message boxes, file dialogs, the pointer and the help window.

#include "platform/window_platform.h"

#include <memory>

class QMessageBox;

namespace velnok {

// Gives `box` the request's icon, title, text (its carriage returns as line breaks), buttons
// and default button.
void PrepareMessageBox(QMessageBox& box, const MessageRequest& request);

class HelpEngine;

class QtPlatform final : public WindowPlatform {
public:
    QtPlatform();
    ~QtPlatform() override;

    Answer MessageBox(const MessageRequest& request) override;
    FileDialogResult FileDialog(const FileDialogRequest& request) override;
    void SetPointer(Pointer pointer) override;
    void Beep() override;
    void ProcessPendingEvents() override;
    void Help(const std::string& help_file, HelpCommand command, int data) override;
    void ShowModal(QDialog& dialog) override;
    void PrintWindow(QWidget& window, const QString& title) override;

private:
    std::unique_ptr<HelpEngine> help_;
    int hourglass_depth_ = 0;
};

} // namespace velnok
