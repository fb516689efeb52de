// The program's settings: one file, one key style, and what older versions stored found again
// under today's names.

#include "platform/program_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

namespace velnok {
namespace {

// The file as another program (or an older Velnok) reads and writes it.
QSettings File() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velnok", "Velnok");
}

TEST(ProgramSettingsTest, OlderKeysAreFoundUnderTodaysNames) {
    const struct {
        const char* old_key;
        const char* key;
        QVariant stored;
    } cases[] = {
        {"RecentFiles", "files/recent", QStringList{"/m/A.XWI", "/m/B.XWI"}},
        {"Map/view", "map/view", 2},
        {"Map/references", "map/references", false},
        {"Map/geometry", "map/geometry", QByteArray("\x01\xd9\xd0\xcb", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.old_key);
        File().clear();
        File().setValue(c.old_key, c.stored);
        EXPECT_EQ(ProgramSettings()->value(c.key), c.stored);
        EXPECT_FALSE(File().contains(c.old_key)) << "the old key was left behind";
        EXPECT_EQ(File().value(c.key), c.stored) << "kept in the file";

        // Where both are stored, today's wins.
        File().setValue(c.old_key, "older");
        EXPECT_EQ(ProgramSettings()->value(c.key), c.stored);
        EXPECT_FALSE(File().contains(c.old_key));
    }
}

// The settings name the user's missions: no other user may read them, from the first write on.
TEST(ProgramSettingsTest, OnlyTheUserCanReadThem) {
    QFile::remove(File().fileName());
    {
        const auto settings = ProgramSettings();
        settings->setValue("files/recent", QStringList{"/home/me/secret/T.XWI"});
        settings->sync();
    }
    const auto owner_only = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileInfo file(File().fileName());
    EXPECT_EQ(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), owner_only);
    EXPECT_EQ(QFileInfo(file.absolutePath()).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              0);
    ProgramSettings()->setValue("groups/keepReferences", true); // a later write keeps them
    EXPECT_EQ(QFileInfo(File().fileName()).permissions() &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              owner_only);
}

TEST(ProgramSettingsTest, IsTheOneFileOfTheProgram) {
    EXPECT_EQ(ProgramSettings()->fileName(), File().fileName());
    EXPECT_TRUE(ProgramSettings()->fileName().endsWith("/Velnok/Velnok.conf"));
}

} // namespace
} // namespace velnok
