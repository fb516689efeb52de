#pragma once
// What the program needs of the windowing system, the help engine and the file dialogs.
// No toolkit types here: the mission operations use this interface without any widget.

#include <string>

namespace velnok {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { Critical, Question };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRequest {
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::Critical;
    int default_button = 1; // 1 = first button, 2 = second
    std::string title;
};

// Flag values of the common file dialog.
namespace file_flags {
constexpr int kReadOnly = 0x1;
constexpr int kOverwritePrompt = 0x2;
constexpr int kHideReadOnly = 0x4;
constexpr int kPathMustExist = 0x800;
constexpr int kFileMustExist = 0x1000;
constexpr int kCreatePrompt = 0x2000;
} // namespace file_flags

// Export is a Save dialog that gives a name typed without an extension the chosen filter's.
enum class FileDialogKind { Open, Save, Export };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string filter; // "description|pattern|description|pattern"
    int flags = 0;
    std::string initial_name;
    std::string folder{}; // where the dialog starts; empty: where the platform chooses
};

// The dialog's answer: a chosen file, the cancel code, or another failure with its text.
struct FileDialogResult {
    static constexpr int kCancelled = 32755;
    int code = 0; // 0 = a file was chosen
    std::string path;
    std::string title; // the file name without its directory
    std::string error_text;
    int filter = 0; // the filter chosen in the dialog, counted from 0
};

enum class Pointer { Default, Hourglass };

enum class HelpCommand { Context = 1, Quit = 2, Contents = 3 };

// The program's help file, as every help request names it.
inline constexpr const char* kHelpFile = "VELNOK.HLP";

class Platform {
public:
    virtual ~Platform() = default;
    virtual Answer MessageBox(const MessageRequest& request) = 0;
    virtual FileDialogResult FileDialog(const FileDialogRequest& request) = 0;
    virtual void SetPointer(Pointer pointer) = 0;
    virtual void Beep() = 0;
    virtual void ProcessPendingEvents() = 0;
    // Requests for a help file; `data` is the context number for HelpCommand::Context.
    virtual void Help(const std::string& help_file, HelpCommand command, int data) = 0;
};

// Shows the hourglass for as long as it lives, so that every way out restores the pointer.
class Hourglass {
public:
    explicit Hourglass(Platform& platform) : platform_(platform) {
        platform_.SetPointer(Pointer::Hourglass);
    }
    ~Hourglass() { platform_.SetPointer(Pointer::Default); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    Platform& platform_;
};

} // namespace velnok
