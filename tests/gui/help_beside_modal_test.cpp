// The help window beside a modal window, on the real platform: F1 in a modal dialog opens help
// that the user can scroll and whose links work while the dialog stays open, and a help window
// opened before a message box stays usable while the box waits.

#include "mission/app_state.h"
#include "platform/help_engine.h"
#include "platform/qt_platform.h"
#include "shell/about_dialog.h"
#include "shell/completion_text_dialog.h"
#include "shell/disclaimer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace velnok {
namespace {

QTextBrowser* BrowserOf(QWidget* help) {
    return help ? help->findChild<QTextBrowser*>() : nullptr;
}

// Input as the window system delivers it, so that a window blocked by a modal one drops it.
void ClickAt(QWidget* target, QPoint at) {
    QWidget* window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, at));
}

// Scrolls the page with the keyboard and with the scroll bar, then follows the link to
// `link` and expects its page.
void ExpectScrollsAndFollows(QWidget* help, const QString& link_text, const QString& page) {
    QTextBrowser* browser = BrowserOf(help);
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    QScrollBar* bar = browser->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the page is too short to scroll";
    bar->setValue(0);
    browser->setFocus();
    QTest::keyClick(help->windowHandle(), Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0) << "Page Down did not scroll";
    bar->setValue(0);
    ClickAt(bar, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    EXPECT_GT(bar->value(), 0) << "a click on the scroll bar did not scroll";

    QTextCursor link = browser->document()->find(link_text);
    ASSERT_FALSE(link.isNull()) << link_text.toStdString();
    link.setPosition(link.selectionStart() + 2);
    const QRectF block = browser->document()->documentLayout()->blockBoundingRect(link.block());
    bar->setValue(int(block.top()) - 20);
    const QRect at = browser->cursorRect(link);
    ASSERT_TRUE(browser->viewport()->rect().contains(at.center())) << "link not on screen";
    ClickAt(browser->viewport(), at.center());
    EXPECT_EQ(browser->source().fileName().toStdString(), page.toStdString());
}

// Runs `act` inside the modal loop of the window that `open` shows, then `close` ends it.
void WhileModal(const std::function<void()>& open, const std::function<void()>& act,
                const std::function<void()>& close) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
        act();
        acted = true;
        close();
    });
    open();
    EXPECT_TRUE(acted);
}

void PressF1(QWidget* modal) {
    ASSERT_NE(modal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
    QTest::keyClick(modal->windowHandle(), Qt::Key_F1);
}

class HelpBesideModal : public ::testing::Test {
protected:
    void TearDown() override { platform.Help(kHelpFile, HelpCommand::Quit, 0); }

    QWidget* Help() const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "HelpWindow" && top->isVisible())
                return top;
        return nullptr;
    }

    QtPlatform platform;
    AppState st;
};

TEST_F(HelpBesideModal, F1InEachModalDialogOpensHelpThatScrollsAndFollowsLinks) {
    const struct {
        const char* name;
        std::function<QDialog*()> make;
    } dialogs[] = {
        {"About", [&] { return new about_dlg(platform, nullptr); }},
        {"Completion Text", [&] { return new completion_text_dlg(st, platform, nullptr); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        QPointer<QDialog> dialog = d.make();
        WhileModal([&] { platform.ShowModal(*dialog); },
                   [&] {
                       PressF1(dialog);
                       QWidget* help = Help();
                       ASSERT_NE(help, nullptr) << "F1 opened no help";
                       // A topic page may be short: the contents page is long enough to scroll.
                       BrowserOf(help)->setSource(QUrl("contents.html"));
                       ExpectScrollsAndFollows(help, "The disclaimer", "5000.html");
                       EXPECT_TRUE(dialog && dialog->isVisible());
                   },
                   [&] {
                       if (dialog)
                           dialog->reject();
                   });
        EXPECT_TRUE(dialog.isNull());
    }
}

// The disclaimer has a topic of its own, listed in the contents; F1 there shows it.
TEST_F(HelpBesideModal, F1InTheDisclaimerShowsItsTopic) {
    QWidget main_window;
    main_window.show();
    QPointer<form2> disclaimer = new form2(platform, &main_window);
    WhileModal([&] { platform.ShowModal(*disclaimer); },
               [&] {
                   PressF1(disclaimer);
                   QWidget* help = Help();
                   ASSERT_NE(help, nullptr) << "F1 opened no help";
                   EXPECT_EQ(BrowserOf(help)->source().fileName(), "5000.html");
                   EXPECT_TRUE(BrowserOf(help)->toPlainText().startsWith("The disclaimer"));
                   BrowserOf(help)->setSource(QUrl("contents.html"));
                   ExpectScrollsAndFollows(help, "Ships/Objects", "120.html");
               },
               [&] {
                   if (disclaimer)
                       disclaimer->Command2->click();
               });
    EXPECT_TRUE(main_window.isVisible());
}

TEST_F(HelpBesideModal, HelpOpenedBeforeAMessageBoxStaysUsableWhileTheBoxWaits) {
    platform.Help(kHelpFile, HelpCommand::Contents, 0);
    ASSERT_NE(Help(), nullptr);
    Answer answer = Answer::Cancel;
    WhileModal(
        [&] {
            answer =
                platform.MessageBox({"Really?", Buttons::OkCancel, Icon::Question, 1, "VELNOK"});
        },
        [&] { ExpectScrollsAndFollows(Help(), "The About box", "5001.html"); },
        [&] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
    EXPECT_EQ(answer, Answer::Ok);
}

} // namespace
} // namespace velnok
