// The help window as the user meets it: which page each request shows, the window's life, and
// the built-in topics and their links.

#include "platform/help_engine.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace velnok {
namespace {

// The name that counts as the program's own help file. OnlyVelnokHlpIsAnsweredWithTopics writes
// its names out instead, because there the spelling is the input under test.
constexpr const char* kHelpFile = "VELNOK.HLP";

class HelpEngineTest : public ::testing::Test {
protected:
    // Looks the browser up on every call, because Quit deletes the window and the next request
    // builds another; a browser pointer kept across a Quit would dangle.
    QTextBrowser* Browser() const {
        return engine.window() ? engine.window()->findChild<QTextBrowser*>() : nullptr;
    }
    // Compares rendered text, not markup. Without a window it is empty, so a text check fails
    // cleanly where a null browser would crash.
    QString Shown() const { return Browser() ? Browser()->toPlainText() : QString(); }

    HelpEngine engine;
};

TEST_F(HelpEngineTest, ContentsShowsTheContentsPageInAVisibleWindow) {
    engine.Request(kHelpFile, HelpCommand::Contents, 0);
    // Has to be an ASSERT, since the next lines dereference the window.
    ASSERT_NE(engine.window(), nullptr);
    EXPECT_TRUE(engine.window()->isVisible());
    EXPECT_EQ(engine.window()->windowTitle(), "Velnok Help");
    EXPECT_EQ(Browser()->source().fileName(), "contents.html");
    EXPECT_TRUE(Shown().contains("File menu"));
    EXPECT_TRUE(Shown().contains("The About box"));
}

TEST_F(HelpEngineTest, ContextShowsItsTopic) {
    engine.Request(kHelpFile, HelpCommand::Context, 112);
    EXPECT_TRUE(Shown().contains("No ship group selected for player !")) << Shown().toStdString();
    EXPECT_TRUE(Shown().contains("More than one ship group selected for player !"));
}

TEST_F(HelpEngineTest, ContextWithoutTopicShowsTheNoTopicPage) {
    // One engine serves all three values, so each page must also replace the one before; the
    // number in the expected text ties the page to its own request.
    for (int context : {999, 0, -1}) {
        engine.Request(kHelpFile, HelpCommand::Context, context);
        EXPECT_TRUE(Shown().contains(QString("(context %1)").arg(context)))
            << context << ": " << Shown().toStdString();
    }
}

// Whether a file name means our help file decides between its topic and the no-topic page.
TEST_F(HelpEngineTest, OnlyVelnokHlpIsAnsweredWithTopics) {
    // Letter case and a leading directory, with either kind of slash, must not matter, but the
    // whole last part must match: VELNOK.HLP.BAK only begins with the right name and stays
    // foreign.
    const struct {
        std::string file;
        bool own;
    } cases[] = {
        {"VELNOK.HLP", true},
        {"velnok.hlp", true},
        {"C:\\VELNOK\\Velnok.Hlp", true},
        {"/opt/velnok/VELNOK.HLP", true},
        {"OTHER.HLP", false},
        {"VELNOK.HLP.BAK", false},
        {"", false},
    };
    for (const auto& c : cases) {
        engine.Request(c.file, HelpCommand::Context, 112);
        // The phrase belongs to topic 112, so one comparison checks both ways: present for our
        // file, absent for a foreign one.
        EXPECT_EQ(Shown().contains("Save X-WING Mission File"), c.own) << c.file;
        if (!c.own) {
            EXPECT_TRUE(Shown().contains(QString::fromStdString("\"" + c.file + "\"")))
                << c.file << ": " << Shown().toStdString();
        }
    }
}

TEST_F(HelpEngineTest, RequestsReuseOneWindow) {
    engine.Request(kHelpFile, HelpCommand::Contents, 0);
    QWidget* first = engine.window();
    // Closing must only hide the window. The raw pointer is compared and dereferenced below, which
    // would be invalid if closing destroyed it.
    first->close();
    engine.Request(kHelpFile, HelpCommand::Context, 101);
    EXPECT_EQ(engine.window(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(Shown().contains("Mission Time"));
}

TEST_F(HelpEngineTest, QuitDeletesTheWindowAndALaterRequestOpensANewOne) {
    engine.Request(kHelpFile, HelpCommand::Quit, 0); // nothing open: harmless
    EXPECT_EQ(engine.window(), nullptr);

    engine.Request(kHelpFile, HelpCommand::Contents, 0);
    // A QPointer turns null when its object dies, so the check below proves real deletion and not
    // just that the engine forgot the window. No events run in between, so a deferred delete would
    // fail.
    QPointer<QWidget> first = engine.window();
    engine.Request(kHelpFile, HelpCommand::Quit, 0);
    EXPECT_EQ(engine.window(), nullptr);
    EXPECT_TRUE(first.isNull());

    engine.Request(kHelpFile, HelpCommand::Context, 112);
    ASSERT_NE(engine.window(), nullptr);
    EXPECT_TRUE(engine.window()->isVisible());
    EXPECT_TRUE(Shown().contains("No ship group selected for player !"));
}

// The browser skips loading a page it believes it shows; a generated page must not fool it.
TEST_F(HelpEngineTest, PageShownBeforeAGeneratedPageShowsAgain) {
    engine.Request(kHelpFile, HelpCommand::Contents, 0);
    engine.Request("OTHER.HLP", HelpCommand::Contents, 0);
    // Without this, the last check could pass simply because the first contents page had never
    // been replaced.
    ASSERT_TRUE(Shown().contains("OTHER.HLP"));
    engine.Request(kHelpFile, HelpCommand::Contents, 0);
    EXPECT_TRUE(Shown().contains("File menu")) << Shown().toStdString();
}

TEST_F(HelpEngineTest, KeyboardFollowsLinksAndGoesBack) {
    engine.Request("OTHER.HLP", HelpCommand::Contents, 0);
    QTextBrowser* browser = Browser();
    QTest::keyClick(browser, Qt::Key_Tab); // the page's only link: Contents
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_TRUE(Shown().contains("File menu")) << Shown().toStdString();

    // Setting the source adds a history entry on top of the contents page reached by the link, so
    // one Alt+Left must land on contents, not on the generated page.
    browser->setSource(QUrl("112.html"));
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(Shown().contains("File menu")) << Shown().toStdString();
}

TEST_F(HelpEngineTest, LinkToAMissingPageShowsTheNoTopicPage) {
    engine.Request(kHelpFile, HelpCommand::Context, 112);
    // Setting the source takes the place of clicking a link. A numeric name is reported as its
    // context, 998 here, and any other name is quoted as it stands.
    Browser()->setSource(QUrl("998.html"));
    EXPECT_TRUE(Shown().contains("(context 998)")) << Shown().toStdString();
    Browser()->setSource(QUrl("missing.html"));
    EXPECT_TRUE(Shown().contains("\"missing.html\"")) << Shown().toStdString();
}

TEST(HelpTopics, EveryContextOfTheProgramHasATopic) {
    for (int context :
         {100, 101, 102, 103, 110, 111, 112, 113, 114, 115, 120, 130,  140,  141,  142,  200, 201,
          202, 210, 211, 212, 213, 215, 216, 217, 220, 230, 300, 301,  302,  303,  304,  305, 306,
          307, 308, 309, 310, 311, 312, 313, 314, 316, 317, 318, 320,  321,  322,  323,  324, 330,
          340, 350, 500, 501, 502, 503, 504, 505, 506, 507, 520, 5000, 5001, 5002, 5003, 5004})
        EXPECT_TRUE(HelpEngine::HasTopic(context)) << context;
    // The negative half is needed because a HasTopic that answered true for everything would pass
    // the list above.
    for (int context : {0, -1, 999, 1})
        EXPECT_FALSE(HelpEngine::HasTopic(context)) << context;
}

// Collects link targets by letting QTextDocument parse the page and walking each block's
// fragments. Differently formatted parts of one link are separate fragments, and the set merges
// them. An unreadable page fails the EXPECT and yields no links; ASSERT cannot be used in a
// function that returns a value.
QSet<QString> LinksOf(const QString& page) {
    QFile file(":/help/" + page);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    QSet<QString> links;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                links.insert(it.fragment().charFormat().anchorHref());
    return links;
}

TEST(HelpTopics, LinksResolveAndEveryTopicIsReachable) {
    const QStringList pages = QDir(":/help").entryList({"*.html"}, QDir::Files);
    // Guards against an empty listing, with which the loop below would check nothing and pass.
    ASSERT_TRUE(pages.contains("contents.html"));
    const QSet<QString> from_contents = LinksOf("contents.html");
    for (const QString& page : pages) {
        const QSet<QString> links = LinksOf(page);
        // Targets are joined to the resource directory as they are, so a link must be a bare page
        // name; an outside address or a name with a #fragment fails here.
        for (const QString& link : links)
            EXPECT_TRUE(QFile::exists(":/help/" + link))
                << page.toStdString() << " links to " << link.toStdString();
        // Reachable means listed directly on the contents page, not through other topics, and each
        // topic must link back to it.
        if (page != "contents.html") {
            EXPECT_TRUE(links.contains("contents.html")) << page.toStdString();
            EXPECT_TRUE(from_contents.contains(page)) << page.toStdString();
        }
    }
}

} // namespace
} // namespace velnok
