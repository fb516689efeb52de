#pragma once
// A platform for tests: message boxes and file dialogs are answered from queues and every
// call is recorded, so a test can assert the exact text, buttons, icon, default and title.

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace velnok::testing {

struct HelpCall {
    std::string file;
    HelpCommand command;
    int data;
};

template <typename Base> class ScriptedPlatformT : public Base {
public:
    // Answers, consumed in order.
    std::deque<Answer> answers;
    std::deque<FileDialogResult> files;

    // What the program asked for.
    std::vector<MessageRequest> messages;
    std::vector<FileDialogRequest> dialogs;
    std::vector<HelpCall> help;
    int beeps = 0;
    int pending_event_runs = 0;
    int hourglass_depth = 0;
    int hourglass_shown = 0;

    Answer MessageBox(const MessageRequest& request) override {
        messages.push_back(request);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << request.text;
            return request.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    FileDialogResult FileDialog(const FileDialogRequest& request) override {
        dialogs.push_back(request);
        if (files.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << request.title;
            return {FileDialogResult::kCancelled, {}, {}, {}};
        }
        const FileDialogResult r = files.front();
        files.pop_front();
        return r;
    }

    void SetPointer(Pointer pointer) override {
        if (pointer == Pointer::Hourglass) {
            ++hourglass_depth;
            ++hourglass_shown;
        } else if (hourglass_depth > 0) {
            --hourglass_depth;
        }
    }

    void Beep() override { ++beeps; }
    void ProcessPendingEvents() override { ++pending_event_runs; }
    void Help(const std::string& file, HelpCommand command, int data) override {
        help.push_back({file, command, data});
    }

    // Answers for the next file dialog.
    void ChooseFile(const std::string& path) {
        const auto slash = path.find_last_of('/');
        files.push_back({0, path, slash == std::string::npos ? path : path.substr(slash + 1), {}});
    }
    void CancelFileDialog() { files.push_back({FileDialogResult::kCancelled, {}, {}, {}}); }

    const MessageRequest& LastMessage() const { return messages.back(); }
};

using ScriptedPlatform = ScriptedPlatformT<Platform>;

} // namespace velnok::testing
