// A mission recovered at start-up is the user's file again: the window shows it, and Save
// proposes it in its own folder and replaces it there, keeping the old content as its backup.

#include "mission/recovery_file.h"
#include "mission/xwi_file.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velnok {
namespace {

using testing::Bytes;

Bytes ReadAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray data = f.readAll();
    return Bytes(data.begin(), data.end());
}

class RecoverySaveTest : public testing::MainWindowFixture {};

TEST_F(RecoverySaveTest, TheRecoveredMissionSavesToItsOwnFile) {
    const QString mission = dir.filePath("missions/T1.XWI");
    const QString folder = dir.filePath("recovery");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("missions")));
    const Bytes original = testing::MissionImageWithoutErrors(1, 0);
    {
        QFile f(mission);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(original.data()), qsizetype(original.size()));
    }
    AppState edited;
    ASSERT_TRUE(ReadMission(edited, original));
    edited.ShipGroups[1].craft_count = 5;
    edited.MissionFileName = "T1.XWI";
    edited.MissionPath = mission.toStdString();
    {
        // The copy of a run that has ended: its file under a name whose lock nobody holds.
        RecoveryStore ended(folder);
        ASSERT_EQ(ended.Write(edited), "");
        ASSERT_TRUE(QFile::copy(ended.path(), QDir(folder).filePath("1-ended.recovery")));
    }

    RecoveryStore store(folder);
    RecoveryWriter writer(st, st.Journal(), store, platform);
    platform.answers.push_back(Answer::Yes);
    w->OfferRecovery(store, writer);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find(mission.toStdString()), std::string::npos);
    EXPECT_EQ(w->windowTitle(), "VELNOK - T1.XWI");
    ASSERT_TRUE(w->IDM_SAVE->isEnabled());

    platform.ChooseFile(mission.toStdString()); // the user takes what the dialog proposes
    w->IDM_SAVE->trigger();
    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(platform.dialogs[0].folder, dir.filePath("missions").toStdString());
    EXPECT_EQ(platform.dialogs[0].initial_name, "T1.XWI");
    EXPECT_EQ(ReadAll(mission), WriteMission(edited));
    EXPECT_EQ(ReadAll(dir.filePath("missions/T1.BAK")), original);
}

} // namespace
} // namespace velnok
