// Recovery files: what one holds, which ones count as left behind, damaged ones, how they are
// written, and how the writer follows the edit history and says when it cannot keep up.

#include "mission/recovery_file.h"

#include "mission/briefing_file.h"
#include "mission/edit_journal.h"
#include "mission/recovery_format.h"
#include "mission/xwi_file.h"
#include "platform/file_system.h"
#include "support/briefing_samples.h"
#include "support/mission_fixtures.h"
#include "support/recovery_fixtures.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velnok {
namespace {

using testing::Bytes;
using testing::LeaveRecoveryInChild;

// The image is parsed by ReadMission, then the presence flag and the name are set by hand. EXPECT
// rather than ASSERT is needed because a helper that returns a value cannot use a fatal assertion.
AppState Mission(const std::string& name) {
    AppState st;
    EXPECT_TRUE(ReadMission(st, testing::MissionImage(3, 2)));
    st.MissionPresent = true;
    st.MissionFileName = name;
    return st;
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    EXPECT_EQ(left[0].damage, "");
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

// Both stores live in one process, so neither the paths nor the ownership check can rest on the
// process alone.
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
        EXPECT_EQ(left[0].damage, "The file is damaged.");
        AppState st;
        EXPECT_EQ(RecoveryStore::Load(path, st), "The file is damaged.");
        EXPECT_FALSE(st.MissionPresent);
        RecoveryStore::Discard(path);
    }
}

// A copy keeps the mission's briefing as a section of its own; a copy without one recovers
// with no briefing (what an older program wrote, or a mission that has none), and a copy
// whose briefing is damaged is refused like any other damage.
TEST(RecoveryStore, TheCopyKeepsTheBriefing) {
    QTemporaryDir dir;
    AppState with = Mission("BRIEFED.XWI");
    with.MissionBriefing = testing::CrowdedBriefing();
    with.MissionBriefing->tags[5] = "KEPT";
    const auto encoded = [&](std::vector<std::pair<std::string, QByteArray>> sections) {
        const Bytes image = WriteMission(with);
        return EncodeRecovery(
            {"BRIEFED.XWI", "", QDateTime::currentDateTimeUtc(), std::nullopt,
             QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size())),
             std::move(sections)});
    };
    const Bytes brf = WriteBriefing(*with.MissionBriefing);
    const QByteArray brf_bytes(reinterpret_cast<const char*>(brf.data()), qsizetype(brf.size()));
    const struct {
        const char* what;
        std::optional<QByteArray> bytes; // nothing: written by the store from `with`
        bool briefing;
        const char* damage;
    } cases[] = {
        {"written by the store", std::nullopt, true, ""},
        {"beside a section of a later program", encoded({{"later", "x"}, {"briefing", brf_bytes}}),
         true, ""},
        {"without a briefing section", encoded({}), false, ""},
        {"a damaged briefing", encoded({{"briefing", brf_bytes.left(40)}}), false,
         "The file is damaged."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString path = dir.filePath("456-brf.recovery");
        if (c.bytes) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.bytes);
        } else {
            LeaveRecoveryInChild(dir.path(), with);
        }
        RecoveryStore mine(dir.path());
        const auto left = mine.FindLeft();
        ASSERT_EQ(left.size(), 1u);
        path = left[0].path;
        EXPECT_EQ(left[0].damage, c.damage);
        AppState st;
        st.MissionBriefing = Briefing{}; // this run's, before the copy is taken
        EXPECT_EQ(RecoveryStore::Load(path, st), c.damage);
        if (!*c.damage) {
            EXPECT_EQ(WriteMission(st), WriteMission(with));
            EXPECT_EQ(st.MissionBriefing.has_value(), c.briefing);
            if (c.briefing) {
                EXPECT_EQ(*st.MissionBriefing, *with.MissionBriefing);
            }
        }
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

mode_t ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode;
}

// The copy names the mission's whole path, and says whether its file changed since.
TEST(RecoveryStore, TheCopyKeepsTheWholePathAndWhetherTheFileChangedSince) {
    QTemporaryDir dir;
    const QString mission = dir.filePath("missions/T1.XWI");
    QDir().mkpath(dir.filePath("missions"));
    const struct {
        const char* what;
        bool saved_before;
        std::function<void()> after;
        DiskChange disk;
    } cases[] = {
        {"untouched", true, [] {}, DiskChange::Same},
        {"written with another size", true,
         [&] {
             QFile f(mission);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("x");
         },
         DiskChange::Changed},
        {"written with the same size", true,
         [&] {
             QFile f(mission);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(f.fileTime(QFileDevice::FileModificationTime).addSecs(-5),
                                       QFileDevice::FileModificationTime));
         },
         DiskChange::Changed},
        {"removed", true, [&] { QFile::remove(mission); }, DiskChange::Gone},
        {"made since", false,
         [&] {
             QFile f(mission);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         DiskChange::Changed},
        {"never there", false, [] {}, DiskChange::Gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(mission);
        if (c.saved_before) {
            QFile f(mission);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(354, 'm'));
        }
        AppState edited = Mission("T1.XWI");
        edited.MissionPath = mission.toStdString();
        LeaveRecoveryInChild(dir.filePath("recovery"), edited);
        c.after();
        RecoveryStore mine(dir.filePath("recovery"));
        const auto left = mine.FindLeft();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].mission_path, mission.toStdString());
        EXPECT_EQ(left[0].disk, c.disk);
        AppState st;
        ASSERT_EQ(RecoveryStore::Load(left[0].path, st), "");
        EXPECT_EQ(st.MissionPath, mission.toStdString());
        EXPECT_EQ(st.MissionFileName, "T1.XWI");
        RecoveryStore::Discard(left[0].path);
    }
    AppState untitled = Mission("Untitled.XWI");
    LeaveRecoveryInChild(dir.filePath("recovery"), untitled);
    RecoveryStore mine(dir.filePath("recovery"));
    const auto left = mine.FindLeft();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].mission_path, "");
    EXPECT_EQ(left[0].disk, DiskChange::NoFile);
}

// A file of the format before sections is still offered, under its file name.
TEST(RecoveryStore, AFileOfTheFormatBeforeSectionsLoads) {
    QTemporaryDir dir;
    const Bytes image = testing::MissionImage(3, 2);
    QFile f(dir.filePath("77-old.recovery"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("VELNOK RECOVERY 1\nOLD.XWI\n2027-01-02T15:04:05.678Z\n");
    f.write(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
    f.close();
    RecoveryStore mine(dir.path());
    const auto left = mine.FindLeft();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].damage, "");
    EXPECT_EQ(left[0].file_name, "OLD.XWI");
    EXPECT_EQ(left[0].disk, DiskChange::NoFile);
    AppState st;
    ASSERT_EQ(RecoveryStore::Load(left[0].path, st), "");
    EXPECT_EQ(WriteMission(st), image);
    EXPECT_EQ(st.MissionPath, "");
}

// The folder and the copies are the user's alone, and a link planted where the copy goes is
// replaced, never written through.
TEST(RecoveryStore, TheCopyIsPrivateAndNeverWrittenThroughALink) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("recovery");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0); // an older run's
    const QString victim = dir.filePath("victim.txt");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    const mode_t saved_mask = ::umask(0);
    RecoveryStore store(folder);
    ::umask(saved_mask);
    EXPECT_EQ(ModeOf(folder) & 0777, 0700u);
    for (const QString& target : {victim, dir.filePath("nothing-yet")}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(store.path());
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(store.path()).constData()),
                  0);
        ASSERT_EQ(store.Write(Mission("A.XWI")), "");
        EXPECT_TRUE(S_ISREG(ModeOf(store.path())));
        EXPECT_EQ(ModeOf(store.path()) & 0777, 0600u);
        AppState back;
        EXPECT_EQ(RecoveryStore::Load(store.path(), back), "");
    }
    EXPECT_EQ(ReadAll(victim), "mine");
    EXPECT_FALSE(QFile::exists(dir.filePath("nothing-yet")));

    const QString fresh = dir.filePath("new/recovery");
    RecoveryStore made(fresh);
    EXPECT_EQ(ModeOf(fresh) & 0777, 0700u);
}

// A copy that cannot be written leaves the one before it whole, for root too: the file size
// limit, in a child process so that the tests themselves are not limited.
TEST(RecoveryStore, AWriteOverTheFileSizeLimitLeavesTheCopyBefore) {
    QTemporaryDir dir;
    RecoveryStore store(dir.path());
    ASSERT_EQ(store.Write(Mission("A.XWI")), "");
    const QByteArray before = ReadAll(store.path());
    EXPECT_EXIT(
        {
            IgnoreFileSizeSignal();
            rlimit tight{};
            getrlimit(RLIMIT_FSIZE, &tight);
            tight.rlim_cur = 100;
            setrlimit(RLIMIT_FSIZE, &tight);
            std::fprintf(stderr, "reason: %s\n", store.Write(Mission("B.XWI")).c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "reason: File too large\n");
    EXPECT_EQ(ReadAll(store.path()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "a copy and a lock";
}

// What ended runs left besides their copies goes at the next start: a lock without a copy, and
// the new file a run was writing when it was killed. A running instance's are kept.
TEST(RecoveryStore, WhatEndedRunsLeftBesidesTheirCopiesIsRemoved) {
    QTemporaryDir dir;
    auto touch = [&](const QString& name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a copy");
    };
    // A run killed in the middle of a write: its lock names a process that has ended.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new RecoveryStore(dir.path()); // never destroyed: the lock stays behind
        QFile half(store->path() + ".Xy34Zw");
        _exit(half.open(QIODevice::WriteOnly) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

    RecoveryStore running(dir.path());
    const QString running_name = QFileInfo(running.path()).fileName();
    touch(running_name + ".Ab12Cd"); // being written at this moment
    touch("2-gone.recovery.aaaaaa"); // its lock already gone
    touch("3-other.txt");
    RecoveryStore mine(dir.path());
    EXPECT_TRUE(mine.FindLeft().empty());
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    QStringList expected = {QFileInfo(running.path()).completeBaseName() + ".lock",
                            QFileInfo(mine.path()).completeBaseName() + ".lock",
                            running_name + ".Ab12Cd", "3-other.txt"};
    expected.sort();
    EXPECT_EQ(left, expected);
}

// A writer over a mission "A.XWI" in a core application; Start names the folder of its copies.
class RecoveryWriterTest : public ::testing::Test {
protected:
    int argc = 1;
    char name[14] = "recovery_test";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    QTemporaryDir dir;
    AppState st = Mission("A.XWI");
    EditJournal journal{st};
    testing::ScriptedPlatform platform;
    std::optional<RecoveryStore> store;
    std::optional<RecoveryWriter> writer;

    void Start(const QString& folder) {
        store.emplace(folder);
        writer.emplace(st, journal, *store, platform);
    }
};

// A copy that cannot be written is told once in a run, with the reason; editing goes on, and
// the next change tries again. The commit fails for root too: a folder where the copy goes.
TEST_F(RecoveryWriterTest, AFailedWriteIsToldOnceAndTheNextChangeTriesAgain) {
    Start(dir.path());
    auto edit = [&](std::int16_t time) {
        st.time_limit = time;
        journal.Record("Mission Time");
        writer->Flush();
    };

    ASSERT_TRUE(QDir().mkdir(store->path()));
    platform.answers.push_back(Answer::Ok);
    edit(1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "Velnok cannot keep a recovery copy of the unsaved changes: " +
                  store->path().toStdString() + ": Is a directory. Save your work to keep it.");
    EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
    EXPECT_EQ(platform.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(platform.messages[0].title, "VELNOK");
    EXPECT_EQ(st.time_limit, 1);
    EXPECT_TRUE(journal.CanUndo());

    edit(2); // fails again, silently
    EXPECT_EQ(platform.messages.size(), 1u);
    ASSERT_TRUE(QDir().rmdir(store->path()));
    edit(3);
    AppState back;
    ASSERT_EQ(RecoveryStore::Load(store->path(), back), "");
    EXPECT_EQ(back.time_limit, 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no new file left behind";
}

// A folder that cannot be made is the same case.
TEST_F(RecoveryWriterTest, AFolderThatCannotBeMadeIsTold) {
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Start(dir.filePath("file/recovery"));
    platform.answers.push_back(Answer::Ok);
    st.time_limit = 1;
    journal.Record("Mission Time");
    writer->Flush();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "Velnok cannot keep a recovery copy of the unsaved changes: " +
                  store->path().toStdString() + ": Not a directory. Save your work to keep it.");
}

// Runs the event loop until the condition holds or the time is up. The condition is asked once
// more at the end, so one met by the last round of events still counts.
bool WaitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// At most one write a second, and at the latest a second after the last step; the test sets a
// shorter gap so as not to wait a real second.
TEST_F(RecoveryWriterTest, WritesAtMostOnceAGapAndAtTheLatestAGapAfterTheLastStep) {
    Start(dir.path());
    writer->SetGap(200);

    st.time_limit = 1;
    journal.Record("Mission Time");
    EXPECT_FALSE(store->HasFile()); // written from the event loop, not inside the edit
    ASSERT_TRUE(WaitFor([&] { return store->HasFile(); }, 500));
    const QByteArray first = ReadAll(store->path());

    st.time_limit = 2;
    journal.Record("Mission Time");
    st.time_limit = 3;
    journal.Record("Mission Time");
    QCoreApplication::processEvents();
    EXPECT_EQ(ReadAll(store->path()), first); // too soon after the last write
    EXPECT_TRUE(writer->Pending());
    ASSERT_TRUE(WaitFor([&] { return !writer->Pending(); }, 1500));
    AppState back;
    ASSERT_EQ(RecoveryStore::Load(store->path(), back), "");
    EXPECT_EQ(back.time_limit, 3);

    journal.Undo();
    writer->Flush();
    ASSERT_EQ(RecoveryStore::Load(store->path(), back), "");
    EXPECT_EQ(back.time_limit, 2);

    writer->Saved();
    EXPECT_FALSE(store->HasFile());
    journal.Undo();
    writer->Flush();
    EXPECT_TRUE(store->HasFile());
    journal.Reset(); // Open, New XWI or Clear
    EXPECT_FALSE(store->HasFile());
    EXPECT_FALSE(writer->Pending());
    EXPECT_TRUE(platform.messages.empty());
}

} // namespace
} // namespace velnok
