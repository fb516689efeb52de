// Saves a picture of each window in its typical states, for looking at the program the way a
// user sees it. Run under a real X server (Xvfb) or offscreen: screenshots <output folder>.

#include "mission/app_state.h"
#include "platform/help_engine.h"
#include "platform/window_platform.h"
#include "shell/about_dialog.h"
#include "shell/disclaimer.h"
#include "shell/main_window.h"

#include "shell/program_look.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Shows modal windows without waiting, and answers nothing: the tool only looks.
class LookingPlatform : public velnok::WindowPlatform {
public:
    QPointer<QDialog> last_modal;
    velnok::Answer MessageBox(const velnok::MessageRequest&) override {
        return velnok::Answer::Cancel;
    }
    velnok::FileDialogResult FileDialog(const velnok::FileDialogRequest&) override {
        return {velnok::FileDialogResult::kCancelled, {}, {}, {}};
    }
    void SetPointer(velnok::Pointer) override {}
    void Beep() override {}
    void ProcessPendingEvents() override { QApplication::processEvents(); }
    void Help(const std::string&, velnok::HelpCommand, int) override {}
    void ShowModal(QDialog& dialog) override {
        dialog.setAttribute(Qt::WA_DeleteOnClose);
        dialog.show();
        last_modal = &dialog;
    }
};

void Save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    window->grab().save(path);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velnok::UseProgramLook();
    const QString out = argc > 1 ? argv[1] : ".";
    QDir().mkpath(out);

    velnok::AppState st;
    LookingPlatform platform;
    auto* main_window = new velnok::form1(st, platform);
    main_window->Load();
    Save(platform.last_modal, out + "/disclaimer.png");
    static_cast<velnok::form2*>(platform.last_modal.data())->Command2->click();
    Save(main_window, out + "/main-no-mission.png");

    main_window->IDM_NEW->trigger();
    st.deathstar_objective = 1;
    st.deathstar_surface = 1;
    main_window->ShowMissionHeader();
    Save(main_window, out + "/main-mission.png");

    main_window->IDM_ABOUT->trigger();
    Save(platform.last_modal, out + "/about.png");
    platform.last_modal->close();

    velnok::HelpEngine help;
    help.Request("VELNOK.HLP", velnok::HelpCommand::Context, 112);
    Save(help.window(), out + "/help-112.png");
    help.Request("VELNOK.HLP", velnok::HelpCommand::Contents, 0);
    Save(help.window(), out + "/help-contents.png");

    st.ModifiedFlag = false;
    main_window->close();
    return 0;
}
