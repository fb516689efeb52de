#include "editors/group_dialog.h"

#include "editors/editor_host.h"
#include "mission/ship_fields.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/size_lock.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velnok {

QString CoordinateRange() {
    // The one argument replaces both places marked %1.
    const QString limit = QString::fromStdString(CoordinateText(kCoordinateLimit));
    return QString("A number from -%1 to %1").arg(limit);
}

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
    history_ = JournalSubscription(st_, [this](JournalChange change) {
        if (change == JournalChange::Undone || change == JournalChange::Redone)
            showRestored();
        else if (change == JournalChange::Recorded)
            followShownGroup();
    });
}

// A step recorded in another window (a drag on the map) changed the group on show: the controls
// show it as it now stands, so that OK never writes the old values back over that change. What
// was typed and not confirmed goes, as when the user leaves the window and comes back to it.
void GroupDialog::followShownGroup() {
    if (shown_group_ != 0 && !showsStoredGroup())
        refillShownGroup();
}

void GroupDialog::refillShownGroup() {
    if (isGroup(shown_group_))
        fill(shown_group_);
    else
        ForgetShownGroup();
}

void GroupDialog::finishLoad(QMenuBar* menu, QAction* help, QPushButton* cancel, QSize size) {
    layout_->setMenuBar(menu);
    connect(help, &QAction::triggered, this,
            [this] { platform_.Help(kHelpFile, HelpCommand::Contents, 0); });
    cancel_ = cancel;
    connect(cancel_, &QPushButton::clicked, this, &GroupDialog::cancelClicked);
    resize(size);
    // The size must be set before this, since the lock takes the present size as the largest.
    SizeLock::Install(this);
    InstallContextHelp(this, platform_);
}

bool GroupDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        Form_Activate();
        // The refill may have put new text into the field, which drops the selection.
        if (select_on_activate_ && select_on_activate_->hasFocus())
            select_on_activate_->selectAll();
        select_on_activate_ = nullptr;
    }
    return QDialog::event(event);
}

void GroupDialog::FocusField(const QString& control) {
    QWidget* field = control.isEmpty() ? nullptr : client_->findChild<QWidget*>(control);
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    auto* box = qobject_cast<QLineEdit*>(field);
    if (!box)
        return;
    box->selectAll();
    if (!isActiveWindow())
        select_on_activate_ = box;
}

// A window restored from the taskbar is refilled even when the desktop leaves the focus
// elsewhere, so it never shows a group that has moved meanwhile.
void GroupDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && !isMinimized() &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
        Form_Activate();
    QDialog::changeEvent(event);
}

bool GroupDialog::fail(QWidget* control, const QString& takes) {
    refused_.Mark(control, takes, platform_);
    return false;
}

void GroupDialog::clearRefusedMark() {
    refused_.Clear();
}

void GroupDialog::cancelClicked() {
    host_.ShowGroupList();
}

void GroupDialog::unload() {
    // The flag must be set first, because close() runs closeEvent before it returns.
    unloading_ = true;
    close();
}

// The base reject() is not called, so Esc does not hide the dialog. Before finishLoad there is no
// Cancel button and Esc does nothing.
void GroupDialog::reject() {
    if (cancel_)
        cancel_->click();
}

// Closing the window on its own unloads it; the Ships & Objects window loads it afresh.
void GroupDialog::closeEvent(QCloseEvent* event) {
    // The list is not brought forward while its own window is closing, nor after unload().
    if (!host_.Closing() && !unloading_)
        host_.ShowGroupList();
    event->accept();
}

} // namespace velnok
