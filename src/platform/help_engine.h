#pragma once
// The help engine: "VELNOK.HLP" requests shown in a help window from topics built into the
// program.

#include "platform/platform.h"

#include <QPointer>
#include <QString>

class QTextBrowser;
class QWidget;

namespace velnok {

class HelpEngine {
public:
    HelpEngine();
    ~HelpEngine();
    HelpEngine(const HelpEngine&) = delete;
    HelpEngine& operator=(const HelpEngine&) = delete;

    // Contents shows the contents page, Context the topic of context `data` (or the engine's
    // "no topic" page), Quit closes the help window.
    void Request(const std::string& help_file, HelpCommand command, int data);

    // Whether a topic is written for `context`.
    static bool HasTopic(int context);

    // The help window from the first request until Quit, else null. Closing it by hand only
    // hides it, so that the next request shows it where the user left it.
    QWidget* window() const;

private:
    QTextBrowser* openWindow();

    QPointer<QWidget> window_;
    QPointer<QTextBrowser> browser_;
};

} // namespace velnok
