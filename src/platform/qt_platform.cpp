/*
 * Answers the program's platform calls with Qt, turning requests into boxes and dialogs and their
 * results back into the program's own answers. Message boxes, file dialogs and modal windows share
 * one hourglass depth, changed by SetPointer, which decides whether an arrow covers the hourglass
 * while they wait. Printing hands this platform to the window printer, so the printer's questions
 * come back through the same boxes and dialogs.
 */
#include "platform/qt_platform.h"

#include "platform/file_dialog.h"
#include "platform/file_system.h"
#include "platform/help_engine.h"
#include "platform/line_breaks.h"
#include "platform/window_printer.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace velnok {

namespace {

QMessageBox::StandardButtons ToQt(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// Only 2 picks the second button; other values give the first, so YesNoCancel with 3 defaults to
// Yes, not to Cancel.
QMessageBox::StandardButton DefaultOf(const MessageRequest& r) {
    const bool second = r.default_button == 2;
    switch (r.buttons) {
    case Buttons::OkCancel:
        return second ? QMessageBox::Cancel : QMessageBox::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return second ? QMessageBox::No : QMessageBox::Yes;
    default:
        return QMessageBox::Ok;
    }
}

Answer FromQt(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return Answer::Cancel;
    }
}

// A window that waits for the user shows the arrow, even inside a busy operation.
class ArrowWhileWaiting {
public:
    explicit ArrowWhileWaiting(int hourglass_depth) : busy_(hourglass_depth > 0) {
        if (busy_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileWaiting() {
        if (busy_)
            QApplication::restoreOverrideCursor();
    }

private:
    // Fixed at construction, so that the destructor pops exactly what the constructor pushed even
    // if the depth changes while the window is open.
    bool busy_;
};

} // namespace

// Made once at start-up: from then on a save past the file size limit fails like a full disk.
QtPlatform::QtPlatform() : help_(std::make_unique<HelpEngine>()) {
    IgnoreFileSizeSignal();
}
QtPlatform::~QtPlatform() = default;

void PrepareMessageBox(QMessageBox& box, const MessageRequest& r) {
    box.setIcon(r.icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Question);
    box.setWindowTitle(QString::fromStdString(r.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(ShownLineBreaks(QString::fromStdString(r.text)));
    box.setStandardButtons(ToQt(r.buttons));
    box.setDefaultButton(DefaultOf(r));
    if (r.buttons == Buttons::Ok)
        box.setEscapeButton(QMessageBox::Ok);
}

// A new box for every question, so that its default button is exactly the one asked for.
Answer QtPlatform::MessageBox(const MessageRequest& r) {
    QMessageBox box(QApplication::activeWindow());
    PrepareMessageBox(box, r);
    ArrowWhileWaiting arrow(hourglass_depth_);
    return FromQt(box.exec());
}

FileDialogResult QtPlatform::FileDialog(const FileDialogRequest& request) {
    ArrowWhileWaiting arrow(hourglass_depth_);
    return RunFileDialog(request, QApplication::activeWindow());
}

// Qt stacks override cursors, so nested hourglasses are counted: after two Hourglass calls the
// first Default leaves depth 1 and the wait cursor showing, and the second removes it. A Default
// at depth 0 is ignored, so it cannot pop a cursor pushed elsewhere.
void QtPlatform::SetPointer(Pointer pointer) {
    if (pointer == Pointer::Hourglass) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++hourglass_depth_;
    } else if (hourglass_depth_ > 0) {
        QApplication::restoreOverrideCursor();
        --hourglass_depth_;
    }
}

void QtPlatform::Beep() {
    QApplication::beep();
}

void QtPlatform::ProcessPendingEvents() {
    QApplication::processEvents();
}

void QtPlatform::Help(const std::string& help_file, HelpCommand command, int data) {
    help_->Request(help_file, command, data);
}

void QtPlatform::ShowModal(QDialog& dialog) {
    // The dialog is deleted once it closes, so it must have been made with new and the caller must
    // not touch it after this call.
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    ArrowWhileWaiting arrow(hourglass_depth_);
    dialog.exec();
}

void QtPlatform::PrintWindow(QWidget& window, const QString& title) {
    WindowPrinter(*this, SystemPrintQueues()).Print(window, title);
}

} // namespace velnok
