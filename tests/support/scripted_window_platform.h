#pragma once
// The scripted platform for widget tests. ShowModal blocks as the real one does: the dialog
// runs its modal loop, and inside it the script the test queued for it acts as the user would
// and closes it; only then does the caller's code after ShowModal run.

#include "platform/window_platform.h"
#include "support/scripted_platform.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

namespace velnok::testing {

// A page as the printer received it.
struct PrintedPage {
    QString title;
    QString window_title;
    QImage image;                     // the window at natural size
    std::map<QString, QString> texts; // every label's text, by its name
    std::set<QString> hidden;         // the names of the controls that are hidden
};

class ScriptedWindowPlatform : public ScriptedPlatformT<WindowPlatform> {
public:
    using ModalScript = std::function<void(QDialog&)>;

    // What the user does in each modal dialog still to come, in order; each must close its
    // dialog.
    std::deque<ModalScript> modal_scripts;
    std::vector<PrintedPage> printed;
    // Runs while the page is being printed, with the window still there.
    std::function<void(QWidget&)> on_print;

    // Queues `act` for the next modal dialog, which must be a `Dialog`.
    template <typename Dialog = QDialog>
    void OnNextModal(std::type_identity_t<std::function<void(Dialog&)>> act) {
        modal_scripts.push_back([act](QDialog& shown) {
            auto* dialog = qobject_cast<Dialog*>(&shown);
            ASSERT_NE(dialog, nullptr)
                << "the modal dialog is a " << shown.metaObject()->className();
            act(*dialog);
        });
    }

    void ShowModal(QDialog& dialog) override {
        dialog.setAttribute(Qt::WA_DeleteOnClose);
        ModalScript script = nextModalScript(dialog);
        QPointer<QDialog> open(&dialog);
        QTimer::singleShot(0, &dialog, [open, script] {
            open->activateWindow(); // as the window manager does with a new modal window
            (void)QTest::qWaitForWindowActive(open);
            script(*open);
            if (open && open->isVisible()) {
                if (!::testing::Test::HasFatalFailure())
                    ADD_FAILURE() << "the script left \"" << captionOf(*open) << "\" open";
                open->done(QDialog::Rejected);
            }
        });
        dialog.exec();
    }

    void PrintWindow(QWidget& window, const QString& title) override {
        PrintedPage page{title, window.windowTitle(), window.grab().toImage(), {}, {}};
        for (const QLabel* label : window.findChildren<QLabel*>())
            page.texts[label->objectName()] = label->text();
        for (const QWidget* child : window.findChildren<QWidget*>())
            if (child->isHidden())
                page.hidden.insert(child->objectName());
        printed.push_back(page);
        if (on_print)
            on_print(window);
    }

private:
    static std::string captionOf(const QDialog& dialog) {
        return dialog.windowTitle().toStdString();
    }

    ModalScript nextModalScript(const QDialog& dialog) {
        if (modal_scripts.empty()) {
            ADD_FAILURE() << "unexpected modal dialog: " << captionOf(dialog);
            return [](QDialog& open) { open.done(QDialog::Rejected); };
        }
        ModalScript script = std::move(modal_scripts.front());
        modal_scripts.pop_front();
        return script;
    }
};

} // namespace velnok::testing
