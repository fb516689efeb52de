#include "editors/group_dialog.h"

#include "editors/editor_host.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/size_lock.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velnok {

GroupDialog::GroupDialog(AppState& st, WindowPlatform& platform, EditorHost& host, const char* name,
                         const QString& caption, int help_context)
    : st_(st), platform_(platform), host_(host), make_(st, platform) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    UseSizableTitleBar(this);
    SetHelpContext(this, help_context);

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    client_ = new QWidget(this);
    client_->setObjectName("client");
    layout_->addWidget(client_);
}

void GroupDialog::finishLoad(QMenuBar* menu, QAction* help, QPushButton* cancel, QSize size) {
    layout_->setMenuBar(menu);
    connect(help, &QAction::triggered, this,
            [this] { platform_.Help(kHelpFile, HelpCommand::Contents, 0); });
    cancel_ = cancel;
    connect(cancel_, &QPushButton::clicked, this, &GroupDialog::cancelClicked);
    resize(size);
    SizeLock::Install(this);
    InstallContextHelp(this, platform_);
}

bool GroupDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

// A window restored from the taskbar is refilled even when the desktop leaves the focus
// elsewhere, so it never shows a group that has moved meanwhile.
void GroupDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && !isMinimized() &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
        Form_Activate();
    QDialog::changeEvent(event);
}

bool GroupDialog::fail(QWidget* control) {
    control->setFocus();
    platform_.Beep();
    return false;
}

void GroupDialog::cancelClicked() {
    host_.ShowGroupList();
}

void GroupDialog::reject() {
    if (cancel_)
        cancel_->click();
}

// Closing the window on its own unloads it; the Ships & Objects window loads it afresh.
void GroupDialog::closeEvent(QCloseEvent* event) {
    if (!host_.Closing())
        host_.ShowGroupList();
    event->accept();
}

} // namespace velnok
