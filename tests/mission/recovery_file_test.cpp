// Recovery files: what one holds, which ones count as left behind, damaged ones, and how the
// writer follows the edit history.

#include "mission/recovery_file.h"

#include "mission/edit_journal.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace velnok {
namespace {

using testing::Bytes;

AppState Mission(const std::string& name) {
    AppState st;
    EXPECT_TRUE(ReadMission(st, testing::MissionImage(3, 2)));
    st.MissionPresent = true;
    st.MissionFileName = name;
    return st;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A child process writes a recovery file and dies without cleaning up, as a killed program does.
void LeaveRecoveryInChild(const QString& folder, const AppState& st) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new RecoveryStore(folder); // never destroyed: the lock stays behind
        _exit(store->Write(st).empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(RecoveryStore, AFileLeftByAnEndedInstanceLoadsAsTheModifiedMission) {
    QTemporaryDir dir;
    AppState edited = Mission("DEATH STAR\nRUN é.XWI");
    edited.ShipGroups[2].craft_count = 12;
    LeaveRecoveryInChild(dir.path(), edited);

    RecoveryStore mine(dir.path());
    const auto left = mine.FindLeft();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].file_name, edited.MissionFileName);
    EXPECT_LE(left[0].saved.secsTo(QDateTime::currentDateTime()), 60);

    AppState st;
    st.SelectedShip = 2;
    ASSERT_EQ(RecoveryStore::Load(left[0].path, st), "");
    EXPECT_EQ(WriteMission(st), WriteMission(edited));
    EXPECT_EQ(st.MissionFileName, edited.MissionFileName);
    EXPECT_TRUE(st.MissionPresent);
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_EQ(st.SelectedShip, 2); // the list state stays this run's own

    RecoveryStore::Discard(left[0].path);
    EXPECT_TRUE(mine.FindLeft().empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // only our own lock
}

TEST(RecoveryStore, RunningInstancesDoNotTakeEachOthersFiles) {
    QTemporaryDir dir;
    RecoveryStore first(dir.path());
    RecoveryStore second(dir.path());
    ASSERT_EQ(first.Write(Mission("A.XWI")), "");
    ASSERT_EQ(second.Write(Mission("B.XWI")), "");
    EXPECT_NE(first.path(), second.path());
    EXPECT_TRUE(first.FindLeft().empty());
    EXPECT_TRUE(second.FindLeft().empty());
}

TEST(RecoveryStore, ANormalEndRemovesTheFileAndItsLock) {
    QTemporaryDir dir;
    {
        RecoveryStore store(dir.path());
        ASSERT_EQ(store.Write(Mission("A.XWI")), "");
        EXPECT_TRUE(store.HasFile());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(RecoveryStore, DamagedFilesAreListedAndRefused) {
    QTemporaryDir dir;
    const Bytes image = testing::MissionImage(3, 2);
    const QByteArray good = [&] {
        LeaveRecoveryInChild(dir.path(), Mission("GOOD.XWI"));
        RecoveryStore probe(dir.path());
        const QString path = probe.FindLeft().at(0).path;
        QByteArray bytes = ReadAll(path);
        RecoveryStore::Discard(path);
        return bytes;
    }();
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not ours", "hello"},
        {"cut inside the mission", good.left(good.size() - 10)},
        {"bytes after the mission", good + "xx"},
        {"no mission at all", good.left(good.indexOf('\n', 20) + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("123-abc.recovery");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        RecoveryStore mine(dir.path());
        const auto left = mine.FindLeft();
        ASSERT_EQ(left.size(), 1u);
        AppState st;
        EXPECT_EQ(RecoveryStore::Load(path, st), "The file is damaged.");
        EXPECT_FALSE(st.MissionPresent);
        RecoveryStore::Discard(path);
    }
}

TEST(RecoveryStore, AFolderThatCannotBeWrittenIsReportedNotThrown) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RecoveryStore store(dir.filePath("file/sub")); // a folder below a plain file
    EXPECT_NE(store.Write(Mission("A.XWI")), "");
    EXPECT_TRUE(store.FindLeft().empty());
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// At most one write a second, and at the latest a second after the last step; the test sets a
// shorter gap so as not to wait a real second.
TEST(RecoveryWriter, WritesAtMostOnceAGapAndAtTheLatestAGapAfterTheLastStep) {
    int argc = 1;
    char name[] = "recovery_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    AppState st = Mission("A.XWI");
    EditJournal journal(st);
    RecoveryStore store(dir.path());
    RecoveryWriter writer(st, journal, store);
    writer.SetGap(200);

    st.time_limit = 1;
    journal.Record("Mission Time");
    EXPECT_FALSE(store.HasFile()); // written from the event loop, not inside the edit
    ASSERT_TRUE(WaitFor([&] { return store.HasFile(); }, 500));
    const QByteArray first = ReadAll(store.path());

    st.time_limit = 2;
    journal.Record("Mission Time");
    st.time_limit = 3;
    journal.Record("Mission Time");
    QCoreApplication::processEvents();
    EXPECT_EQ(ReadAll(store.path()), first); // too soon after the last write
    EXPECT_TRUE(writer.Pending());
    ASSERT_TRUE(WaitFor([&] { return !writer.Pending(); }, 1500));
    AppState back;
    ASSERT_EQ(RecoveryStore::Load(store.path(), back), "");
    EXPECT_EQ(back.time_limit, 3);

    journal.Undo();
    writer.Flush();
    ASSERT_EQ(RecoveryStore::Load(store.path(), back), "");
    EXPECT_EQ(back.time_limit, 2);

    writer.Saved();
    EXPECT_FALSE(store.HasFile());
    journal.Undo();
    writer.Flush();
    EXPECT_TRUE(store.HasFile());
    journal.Reset(); // Open, New XWI or Clear
    EXPECT_FALSE(store.HasFile());
    EXPECT_FALSE(writer.Pending());
}

} // namespace
} // namespace velnok
