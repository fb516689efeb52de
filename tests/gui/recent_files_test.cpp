// The recent missions in the File menu: the last four opened or saved, newest first, kept in
// the program's settings (which the test main keeps in a folder of its own).

#include "support/main_window_fixture.h"

#include "platform/program_settings.h"
#include "shell/recent_files.h"
#include <QFile>
#include <QMenu>

#include <QSettings>

#include <gtest/gtest.h>

namespace velnok {
namespace {

using testing::Bytes;
using testing::ContinuePastTheDisclaimer;
using testing::MissionImage;

class RecentFilesTest : public testing::MainWindowFixture {
protected:
    QString Write(const QString& name, int ships = 1) {
        const Bytes image = testing::MissionImageWithoutErrors(ships, 0);
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(image.data()), qint64(image.size()));
        return dir.filePath(name);
    }
    void Open(const QString& name) {
        platform.ChooseFile(Write(name).toStdString());
        w->IDM_OPEN->trigger();
        ASSERT_EQ(w->windowTitle(), "VELNOK - " + name);
    }
    // The File menu as the user sees it: texts, "-" for a separator.
    static QStringList FileMenu(form1& window) {
        QStringList items;
        for (QAction* a : window.IDM_F->menu()->actions())
            items << (a->isSeparator() ? "-" : a->text());
        return items;
    }
    static QList<QAction*> Entries(form1& window) {
        QList<QAction*> entries;
        for (QAction* a : window.IDM_F->menu()->actions())
            if (a->objectName().startsWith("IDM_RECENT"))
                entries << a;
        return entries;
    }
    static QStringList Paths(form1& window) {
        QStringList paths;
        for (QAction* a : Entries(window))
            paths << a->statusTip();
        return paths;
    }
    QStringList In(const QStringList& names) const {
        QStringList paths;
        for (const QString& name : names)
            paths << dir.filePath(name);
        return paths;
    }
};

TEST_F(RecentFilesTest, ListsTheLastFourOpenedOrSavedNewestFirst) {
    EXPECT_EQ(FileMenu(*w),
              (QStringList{"&Open...", "&Save...", "-", "&New XWI", "&Clear", "-", "&Exit"}))
        << "an empty list shows nothing";
    for (const char* name : {"A.XWI", "B.XWI", "C.XWI", "D.XWI", "E.XWI"})
        ASSERT_NO_FATAL_FAILURE(Open(name));
    EXPECT_EQ(FileMenu(*w),
              (QStringList{"&Open...", "&Save...", "-", "&New XWI", "&Clear", "-", "&1 E.XWI",
                           "&2 D.XWI", "&3 C.XWI", "&4 B.XWI", "-", "&Exit"}));
    EXPECT_EQ(Paths(*w), In({"E.XWI", "D.XWI", "C.XWI", "B.XWI"}));
    for (QAction* entry : Entries(*w)) {
        EXPECT_EQ(entry->toolTip(), entry->statusTip());
        EXPECT_EQ(entry->property("helpContext").toInt(), 111);
        EXPECT_TRUE(entry->shortcut().isEmpty());
    }

    // Chosen from the list, a file opens and moves to the top.
    Entries(*w)[2]->trigger();
    EXPECT_EQ(w->windowTitle(), "VELNOK - C.XWI");
    EXPECT_EQ(Paths(*w), In({"C.XWI", "E.XWI", "D.XWI", "B.XWI"}));

    // Saved under a new name, the mission goes on top; a refused file does not count.
    platform.ChooseFile(dir.filePath("saved.XWI").toStdString());
    w->IDM_SAVE->trigger();
    EXPECT_EQ(Paths(*w), In({"saved.XWI", "C.XWI", "E.XWI", "D.XWI"}));
    QFile(dir.filePath("junk.XWI")).open(QIODevice::WriteOnly);
    platform.answers.push_back(Answer::Ok);
    platform.ChooseFile(dir.filePath("junk.XWI").toStdString());
    w->IDM_OPEN->trigger();
    EXPECT_EQ(platform.LastMessage().text, "File is not an X-Wing *.XWI file!");
    EXPECT_EQ(Paths(*w), In({"saved.XWI", "C.XWI", "E.XWI", "D.XWI"}));
    EXPECT_EQ(platform.messages.size(), 1u);
}

// The save-changes guard of "&Open..." comes first; Cancel opens nothing.
TEST_F(RecentFilesTest, AChosenFileIsOpenedAfterTheSaveChangesPrompt) {
    ASSERT_NO_FATAL_FAILURE(Open("A.XWI"));
    w->IDM_NEW->trigger();
    platform.answers.push_back(Answer::Cancel);
    Entries(*w)[0]->trigger();
    EXPECT_EQ(platform.LastMessage().text, "Save changes to 'Untitled.XWI' ?");
    EXPECT_EQ(w->windowTitle(), "VELNOK - Untitled.XWI");

    platform.answers.push_back(Answer::No);
    Entries(*w)[0]->trigger();
    EXPECT_EQ(w->windowTitle(), "VELNOK - A.XWI");
    EXPECT_FALSE(st.ModifiedFlag);
    EXPECT_EQ(platform.messages.size(), 2u);
}

// A file that has gone is reported at once, without asking to save the open mission, which
// stays open; its entry goes, the others stay.
TEST_F(RecentFilesTest, AFileThatHasGoneIsReportedAndRemoved) {
    for (const char* name : {"A.XWI", "B.XWI", "C.XWI"})
        ASSERT_NO_FATAL_FAILURE(Open(name));
    ASSERT_TRUE(QFile::remove(dir.filePath("B.XWI")));
    st.ModifiedFlag = true;
    platform.answers.push_back(Answer::Ok);
    Entries(*w)[1]->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    const MessageRequest& message = platform.messages[0];
    EXPECT_EQ(message.text,
              "Cannot read " + dir.filePath("B.XWI").toStdString() + ": No such file or directory");
    EXPECT_EQ(message.icon, Icon::Critical);
    EXPECT_EQ(message.buttons, Buttons::Ok);
    EXPECT_EQ(message.title, "VELNOK");
    EXPECT_EQ(Paths(*w), In({"C.XWI", "A.XWI"}));
    EXPECT_EQ(FileMenu(*w).mid(6), (QStringList{"&1 C.XWI", "&2 A.XWI", "-", "&Exit"}));
    EXPECT_EQ(w->windowTitle(), "VELNOK - C.XWI");
    EXPECT_TRUE(st.ModifiedFlag);
}

// The list outlives the window: a new main window, as in the next run, shows it again.
TEST_F(RecentFilesTest, TheListIsKeptForTheNextRun) {
    for (const char* name : {"A.XWI", "B.XWI"})
        ASSERT_NO_FATAL_FAILURE(Open(name));
    w->close();
    testing::FlushDeletes();

    const QString settings = ProgramSettings()->fileName();
    EXPECT_TRUE(QFile::exists(settings)) << settings.toStdString();
    EXPECT_FALSE(settings.startsWith(QDir::homePath())) << "the test wrote the user's own settings";

    AppState next_state;
    testing::ScriptedWindowPlatform next_platform;
    QPointer<form1> next = new form1(next_state, next_platform);
    next_platform.OnNextModal(ContinuePastTheDisclaimer);
    next->Load();
    EXPECT_EQ(Paths(*next), In({"B.XWI", "A.XWI"}));
    Entries(*next)[1]->trigger();
    EXPECT_EQ(next->windowTitle(), "VELNOK - A.XWI");
    next->close();
}

// Another program reads the settings file itself: the list reaches it a moment after an Open
// (which does not wait for the disk) and at the latest when the window closes.
TEST_F(RecentFilesTest, TheFileHoldsTheListSoonAndWhenTheWindowCloses) {
    const QString file = ProgramSettings()->fileName();
    const auto file_names = [file](const char* name) {
        QFile settings(file);
        return settings.open(QIODevice::ReadOnly) && settings.readAll().contains(name);
    };
    auto* recent = w->findChild<RecentFiles*>();
    ASSERT_NE(recent, nullptr);
    recent->SetWriteDelay(50);
    ASSERT_NO_FATAL_FAILURE(Open("soon.XWI"));
    EXPECT_FALSE(file_names("soon.XWI")) << "Open waited for the disk";
    EXPECT_TRUE(testing::Eventually([&] { return file_names("soon.XWI"); }));

    ASSERT_NO_FATAL_FAILURE(Open("closing.XWI"));
    w->close();
    testing::FlushDeletes();
    EXPECT_TRUE(file_names("closing.XWI"));
}

// Two Velnoks running at once keep one list: neither drops what the other added, and an open
// File menu shows the other's files too.
TEST_F(RecentFilesTest, TwoRunningProgramsShareOneList) {
    AppState other_state;
    testing::ScriptedWindowPlatform other_platform;
    QPointer<form1> other = new form1(other_state, other_platform);
    other_platform.OnNextModal(ContinuePastTheDisclaimer);
    other->Load();

    ASSERT_NO_FATAL_FAILURE(Open("A.XWI"));
    other_platform.ChooseFile(Write("B.XWI").toStdString());
    other->IDM_OPEN->trigger();
    ASSERT_NO_FATAL_FAILURE(Open("C.XWI"));
    EXPECT_EQ(Paths(*other), In({"B.XWI", "A.XWI"})) << "before its menu is shown again";

    QMenu* file = other->IDM_F->menu();
    file->popup(other->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(testing::Eventually([file] { return file->isVisible(); }));
    EXPECT_EQ(Paths(*other), In({"C.XWI", "B.XWI", "A.XWI"}));
    file->hide();
    other->close();
}

// Names are shown as they are, an "&" included, and cut in the middle when they are long;
// the tip always has the whole path.
TEST_F(RecentFilesTest, LongAndOddNamesAreShownReadably) {
    const QString long_name = QString("Campaign ") + QString(60, 'x') + " final.XWI";
    ASSERT_NO_FATAL_FAILURE(Open(long_name));
    ASSERT_NO_FATAL_FAILURE(Open("R&D.XWI"));
    const QList<QAction*> entries = Entries(*w);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "&1 R&&D.XWI");
    const QString shown = entries[1]->text();
    EXPECT_TRUE(shown.startsWith("&2 Campaign ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(" final.XWI")) << shown.toStdString();
    EXPECT_LT(shown.size(), long_name.size());
    EXPECT_EQ(entries[1]->statusTip(), dir.filePath(long_name));
}

} // namespace
} // namespace velnok
