#pragma once
// The scripted platform for widget tests. A modal dialog is shown without blocking, so the
// test can drive it and close it; the caller's code after ShowModal has then already run.

#include "platform/window_platform.h"
#include "support/scripted_platform.h"

#include <QDialog>
#include <QPointer>

#include <vector>

namespace velnok::testing {

class ScriptedWindowPlatform : public ScriptedPlatformT<WindowPlatform> {
public:
    std::vector<QPointer<QDialog>> modal_dialogs;

    void ShowModal(QDialog& dialog) override {
        dialog.setAttribute(Qt::WA_DeleteOnClose);
        dialog.setWindowModality(Qt::ApplicationModal);
        modal_dialogs.emplace_back(&dialog);
        dialog.show();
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
