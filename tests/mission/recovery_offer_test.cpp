// Start-up's offer of what ended runs left: every file is read before anything is asked, the
// damaged ones are told in one message and removed, and each question names the mission's
// whole path and whether its file changed since.

#include "mission/recovery_offer.h"

#include "mission/edit_journal.h"
#include "mission/recovery_file.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"
#include "support/recovery_fixtures.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace velnok {
namespace {

using testing::LeaveRecoveryInChild;

// Each test gets a fresh temporary folder and an empty state that stands for the run now starting.
// The dir member has to stay above folder, whose initial value is made from it.
class RecoveryOfferTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder = dir.filePath("recovery");
    testing::ScriptedPlatform platform;
    AppState st;

    // A mission as an ended run had it, its file at `name` in the test's folder (none: never
    // saved).
    AppState Edited(const char* name, int ships) {
        AppState edited;
        EXPECT_TRUE(ReadMission(edited, testing::MissionImage(ships, 1)));
        edited.MissionPresent = true;
        // Only the last part becomes the file name, so "missions/T1.XWI" gives "T1.XWI" while the
        // path below keeps the whole of it. An empty name leaves the path unset.
        edited.MissionFileName = *name ? QFileInfo(name).fileName().toStdString() : "Untitled.XWI";
        if (*name) {
            edited.MissionPath = dir.filePath(name).toStdString();
            QDir().mkpath(QFileInfo(dir.filePath(name)).path());
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // These 18 bytes are no mission, so ships found after a recovery can only have come
            // from the recovery file. Opening for writing also empties the file, which undoes what
            // an earlier case appended to it.
            file.write("the file as it was");
        }
        return edited;
    }
    // The age is set by hand so that the order of the files does not hang on how fast the test
    // runs. A failed ASSERT here leaves only this helper, not the test that called it.
    void WriteDamaged(const char* name, const QByteArray& bytes, int seconds_ago) {
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The bytes have to reach the file before its time is set, because a later write on
        // closing would move the modification time back to now.
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds_ago),
                                     QFileDevice::FileModificationTime));
    }
    // The expected text is built with the system's locale, since the short date format differs
    // from machine to machine and cannot be written out in the test.
    static std::string When(const LeftRecovery& left) {
        return QLocale::system().toString(left.saved, QLocale::ShortFormat).toStdString();
    }
    // System also lists entries that are not regular files, so a leftover of that kind would be
    // counted too.
    QStringList RecoveryFiles() const {
        return QDir(folder).entryList({"*.recovery"}, QDir::Files | QDir::System);
    }
};

TEST_F(RecoveryOfferTest, DamagedFilesAreToldInOneMessageBeforeAnyQuestion) {
    // The intact copy is the newest of the three: the damaged ones are dated 20 and 10 seconds
    // back, which agrees with the order of their names in the message.
    LeaveRecoveryInChild(folder, Edited("missions/T1.XWI", 3));
    WriteDamaged("1-a.recovery", "hello", 20);
    WriteDamaged("2-b.recovery", "VELNOK RECOVERY 2\nA.XWI\n\nnot a time\n-\n", 10);
    RecoveryStore store(folder);
    // This list is taken before the offer removes files, and it stays alive to the end of the test
    // because good refers into it.
    const auto seen = store.FindLeft();
    ASSERT_EQ(seen.size(), 3u);
    const LeftRecovery& good = seen.back();
    ASSERT_EQ(good.damage, "");
    RecoveryWriter writer(st, st.Journal(), store, platform);

    // The answers follow the order of the messages: Ok for the one about damage, then Yes to the
    // question.
    platform.answers = {Answer::Ok, Answer::Yes};
    EXPECT_TRUE(OfferLeftRecovery(store, writer, st, platform));

    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text,
              "The unsaved changes of 2 earlier runs cannot be recovered:\r" +
                  QDir(folder).filePath("1-a.recovery").toStdString() + ": The file is damaged.\r" +
                  QDir(folder).filePath("2-b.recovery").toStdString() + ": The file is damaged.");
    EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
    EXPECT_EQ(platform.messages[1].text,
              "Velnok was not closed properly.\r\rRecover the unsaved changes to " +
                  dir.filePath("missions/T1.XWI").toStdString() + " from " + When(good) + "?");
    EXPECT_EQ(platform.messages[1].buttons, Buttons::YesNo);
    EXPECT_EQ(platform.messages[1].default_button, 1);
    EXPECT_EQ(st.ShipCount, 3);
    EXPECT_EQ(st.MissionPath, dir.filePath("missions/T1.XWI").toStdString());
    // The recovered changes are not in the mission's own file yet, so the state has to count as
    // modified.
    EXPECT_TRUE(st.ModifiedFlag);
    // Only this run's own copy is left, and it holds the recovered mission.
    EXPECT_EQ(RecoveryFiles(), QStringList{QFileInfo(store.path()).fileName()});
    AppState back;
    // Loading the copy again and comparing the written missions byte for byte covers far more than
    // the ship count above.
    ASSERT_EQ(RecoveryStore::Load(store.path(), back), "");
    EXPECT_EQ(WriteMission(back), WriteMission(st));
}

TEST_F(RecoveryOfferTest, TheQuestionSaysWhenTheFileChangedSince) {
    const struct {
        const char* what;
        const char* name;
        std::function<void(const QString& file)> after;
        const char* note;
    } cases[] = {
        {"never saved", "", [](const QString&) {}, ""},
        {"untouched", "T.XWI", [](const QString&) {}, ""},
        {"written since", "T.XWI",
         [](const QString& file) {
             // Appending takes the file from 18 to 22 bytes, so the change shows in its size even
             // if the clock is too coarse to tell the two writes apart.
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("more");
         },
         "\r\rThe file on disk has changed since then."},
        {"removed since", "T.XWI", [](const QString& file) { QFile::remove(file); },
         "\r\rThe file is no longer on disk."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The platform and the state are shared by all cases. The messages are cleared here, and
        // the state stays without a mission because each case answers No.
        platform.messages.clear();
        const AppState edited = Edited(c.name, 2);
        LeaveRecoveryInChild(folder, edited);
        // The file has to change after the ended run left its copy and before the offer looks at
        // it. For the unsaved mission the path is the folder itself, which its empty function
        // ignores.
        c.after(dir.filePath(c.name));
        RecoveryStore store(folder);
        const auto seen = store.FindLeft();
        ASSERT_EQ(seen.size(), 1u);
        RecoveryWriter writer(st, st.Journal(), store, platform);
        platform.answers = {Answer::No};
        EXPECT_FALSE(OfferLeftRecovery(store, writer, st, platform));
        const std::string mission = *c.name ? edited.MissionPath : "Untitled.XWI";
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text,
                  "Velnok was not closed properly.\r\rRecover the unsaved changes to " + mission +
                      " from " + When(seen[0]) + "?" + c.note);
        EXPECT_FALSE(st.MissionPresent);
        EXPECT_TRUE(RecoveryFiles().isEmpty()) << "No throws the changes away";
    }
}

// One mission at a time: the newest is asked about first, and once one is taken the older ones
// wait for the next start.
TEST_F(RecoveryOfferTest, TheFirstTakenEndsTheOffer) {
    LeaveRecoveryInChild(folder, Edited("OLD.XWI", 1));
    // The pause gives the two copies different saved times, without which neither would be the
    // newest.
    QThread::msleep(5);
    LeaveRecoveryInChild(folder, Edited("NEW.XWI", 2));
    RecoveryStore store(folder);
    RecoveryWriter writer(st, st.Journal(), store, platform);
    platform.answers = {Answer::Yes};
    EXPECT_TRUE(OfferLeftRecovery(store, writer, st, platform));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("NEW.XWI"), std::string::npos);
    EXPECT_EQ(st.MissionFileName, "NEW.XWI");
    // A second store on the same folder plays the next start while the first store and its writer
    // are still alive.
    RecoveryStore next(folder);
    const auto waiting = next.FindLeft();
    ASSERT_EQ(waiting.size(), 1u); // the run that took NEW.XWI is still running
    EXPECT_EQ(waiting[0].file_name, "OLD.XWI");
}

} // namespace
} // namespace velnok
