#include "platform/program_settings.h"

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

} // namespace

std::unique_ptr<QSettings> ProgramSettings() {
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                "Velnok", "Velnok");
    MoveOldKeys(*settings);
    return settings;
}

} // namespace velnok
