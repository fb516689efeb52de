#include "platform/help_engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace velnok {

namespace {

constexpr const char* kContentsPage = "contents.html";

QString TopicPage(int context) {
    return QStringLiteral("%1.html").arg(context);
}

// The program passes the bare name, but a name with a directory still means our file.
bool IsOwnHelpFile(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(slash + 1).compare(QLatin1String(kHelpFile), Qt::CaseInsensitive) == 0;
}

QString NoTopicPage(const QString& message) {
    return QStringLiteral("<html><body><h2>No help topic</h2><p>%1</p>"
                          "<p><a href=\"%2\">Contents</a></p></body></html>")
        .arg(message.toHtmlEscaped(), QLatin1String(kContentsPage));
}

// What to say about a page that is not built in: a context number, or a broken link.
QString MissingPageMessage(const QString& page) {
    const QLatin1String suffix(".html");
    bool is_number = false;
    const int context = page.endsWith(suffix) ? page.chopped(suffix.size()).toInt(&is_number) : 0;
    if (is_number)
        return QStringLiteral("No help topic is available for this item (context %1).")
            .arg(context);
    return QStringLiteral("The help topic \"%1\" is not available.").arg(page);
}

// Answers a page that is not built in with the "no topic" page, so that neither a request
// nor a link ever leaves the window blank.
class HelpBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        QVariant data = QTextBrowser::loadResource(type, name);
        if (type == QTextDocument::HtmlResource && !data.isValid())
            return NoTopicPage(MissingPageMessage(name.fileName()));
        return data;
    }
};

// To the user the help is a program beside Velnok, so a modal window of Velnok must not block
// it. Qt lets a window take input beside a modal one only when that modal window is one of its
// (transient) parents, so the help window follows whichever modal window blocks it.
class HelpWindow final : public QWidget {
public:
    HelpWindow() = default;

protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::WindowBlocked)
            followModalWindow();
        return handled;
    }

private:
    void followModalWindow() {
        QWindow* own = windowHandle();
        QWindow* modal = QGuiApplication::modalWindow();
        // A modal window that the help window owns (a box raised over it) keeps blocking it:
        // following that one would make each the other's parent.
        if (own && modal && modal != own && !own->isAncestorOf(modal, QWindow::IncludeTransients))
            own->setTransientParent(modal);
    }
};

void BringToFront(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

HelpEngine::HelpEngine() = default;

HelpEngine::~HelpEngine() {
    // Widgets cannot outlive the application object; after it has gone there is nothing to free.
    if (QCoreApplication::instance())
        delete window_.data();
}

void HelpEngine::Request(const std::string& help_file, HelpCommand command, int data) {
    if (command == HelpCommand::Quit) {
        delete window_.data();
        return;
    }
    QTextBrowser* browser = openWindow();
    const QString file = QString::fromStdString(help_file);
    if (!IsOwnHelpFile(file)) {
        browser->setHtml(NoTopicPage(QStringLiteral("The help file \"%1\" is not available; "
                                                    "Velnok's help is in %2.")
                                         .arg(file, QLatin1String(kHelpFile))));
    } else if (command == HelpCommand::Context) {
        browser->setSource(QUrl(TopicPage(data)));
    } else {
        browser->setSource(QUrl(QLatin1String(kContentsPage)));
    }
    BringToFront(window_);
}

bool HelpEngine::HasTopic(int context) {
    return QFile::exists(QStringLiteral(":/help/") + TopicPage(context));
}

QWidget* HelpEngine::window() const {
    return window_;
}

QTextBrowser* HelpEngine::openWindow() {
    if (window_)
        return browser_;
    window_ = new HelpWindow;
    window_->setObjectName(QStringLiteral("HelpWindow"));
    window_->setWindowTitle(QStringLiteral("Velnok Help"));
    // An open help window must not keep the program running once the main window has closed.
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    // Help text reflows, so it can use the desktop's own font instead of the small one the
    // fixed layouts of the other windows need.
    window_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    browser_ = new HelpBrowser(window_);
    browser_->setSearchPaths({QStringLiteral(":/help/")});
    browser_->document()->setDocumentMargin(8);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    window_->resize(520, 420);
    return browser_;
}

} // namespace velnok
