#pragma once
// The scripted platform for widget tests. A modal dialog is shown without blocking, so the
// test can drive it and close it; the caller's code after ShowModal has then already run.

#include "platform/window_platform.h"
#include "support/scripted_platform.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <set>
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
    std::vector<QPointer<QDialog>> modal_dialogs;
    std::vector<PrintedPage> printed;
    // Runs while the page is being printed, with the window still there.
    std::function<void(QWidget&)> on_print;

    void ShowModal(QDialog& dialog) override {
        dialog.setAttribute(Qt::WA_DeleteOnClose);
        dialog.setWindowModality(Qt::ApplicationModal);
        modal_dialogs.emplace_back(&dialog);
        dialog.show();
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

    // The last modal dialog shown, while it is still open.
    template <typename Dialog = QDialog> Dialog* OpenModal() const {
        for (auto it = modal_dialogs.rbegin(); it != modal_dialogs.rend(); ++it)
            if (*it && (*it)->isVisible())
                return qobject_cast<Dialog*>(it->data());
        return nullptr;
    }
};

} // namespace velnok::testing
