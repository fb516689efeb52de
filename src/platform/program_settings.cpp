#include "platform/program_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace velnok {

namespace {

// Keys as older versions wrote them, and their names now.
constexpr std::pair<const char*, const char*> kRenamed[] = {
    {"RecentFiles", "files/recent"},
    {"Map/geometry", "map/geometry"},
    {"Map/view", "map/view"},
    {"Map/references", "map/references"},
};

// A value stored under both names is the newer one's; the old key goes either way.
void MoveOldKeys(QSettings& settings) {
    for (const auto& [old_key, key] : kRenamed) {
        if (!settings.contains(old_key))
            continue;
        if (!settings.contains(key))
            settings.setValue(key, settings.value(old_key));
        settings.remove(old_key);
    }
}

// The settings name the user's missions and folders: only the user may read them. A settings
// file is made owner-only before its first write, and Qt's later writes keep its permissions.
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void MakePrivate(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return;
    QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
    QFile made(path);
    if (made.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        made.setPermissions(kOwnerOnly);
}

// A file that an older version left readable by others is made owner-only once a run; a link
// there is the user's own arrangement and is left alone.
void KeepPrivate(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return MakePrivate(path);
    static const bool checked = [&] {
        if (file.isFile() && !file.isSymLink())
            QFile::setPermissions(path, kOwnerOnly);
        return true;
    }();
    (void)checked;
}

} // namespace

std::unique_ptr<QSettings> ProgramSettings() {
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                "Velnok", "Velnok");
    KeepPrivate(settings->fileName());
    MoveOldKeys(*settings);
    return settings;
}

} // namespace velnok
