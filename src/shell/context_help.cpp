/*
 * Turns F1 in a window into a request for one help topic. An event filter on the window and its
 * child widgets catches the key, and CurrentHelpContext picks the number, going from the
 * highlighted menu item to the focused control to the window. Zero means no number at each stage
 * and passes the search on. Widgets added after InstallContextHelp do not get the filter.
 */
#include "shell/context_help.h"

#include "platform/platform.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace velnok {

namespace {

constexpr const char* kProperty = "helpContext";

// The highlighted item of an open menu or of the menu bar, if any.
const QAction* HighlightedMenuItem(QWidget* window) {
    // The open menu is asked before the bar, whose own item stays active while its menu is down;
    // the inner item is the more exact answer.
    if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        if (popup->activeAction())
            return popup->activeAction();
    for (auto* bar : window->findChildren<QMenuBar*>())
        if (bar->activeAction())
            return bar->activeAction();
    return nullptr;
}

int FocusedControlContext(QWidget* window) {
    for (QWidget* w = QApplication::focusWidget(); w && w != window; w = w->parentWidget()) {
        // The parent chain can run from a child dialog up into this window, so a focus that lies
        // in another window is turned away here.
        if (w->window() != window)
            return 0;
        if (const int context = HelpContextOf(w))
            return context;
    }
    return 0;
}

// A child of the window, so it is deleted with it and window_ stays valid; the Platform must
// outlive both.
class F1Filter : public QObject {
public:
    F1Filter(QWidget* window, Platform& platform)
        : QObject(window), window_(window), platform_(platform) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        platform_.Help(kHelpFile, HelpCommand::Context, CurrentHelpContext(window_));
        // Ends the key press here. Passed on, it could travel up to a parent that has the same
        // filter and ask for help again.
        return true;
    }

private:
    QWidget* window_;
    Platform& platform_;
};

} // namespace

void SetHelpContext(QObject* object, int context) {
    object->setProperty(kProperty, context);
}

int HelpContextOf(const QObject* object) {
    // A property that was never set gives an invalid QVariant, which toInt turns into 0.
    return object->property(kProperty).toInt();
}

int CurrentHelpContext(QWidget* window) {
    if (const QAction* item = HighlightedMenuItem(window))
        if (const int context = HelpContextOf(item))
            return context;
    if (const int context = FocusedControlContext(window))
        return context;
    return HelpContextOf(window);
}

void InstallContextHelp(QWidget* window, Platform& platform) {
    auto* filter = new F1Filter(window, platform);
    window->installEventFilter(filter);
    for (auto* child : window->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

} // namespace velnok
