#include "mission/briefing_beside.h"

#include "mission/briefing_path.h"

#include <QDir>
#include <QFileInfo>

namespace velnok {

namespace {

// "BRF" in the case of each letter of the mission's extension; capitals where it has none.
QString ExtensionLike(const QString& mission_suffix) {
    QString ext = "BRF";
    for (qsizetype i = 0; i < ext.size() && i < mission_suffix.size(); ++i)
        if (mission_suffix[i].isLower())
            ext[i] = ext[i].toLower();
    return ext;
}

} // namespace

std::string BriefingPath(const std::string& mission_path) {
    // The one rule the program and velnok-tool share finds the file that is there.
    if (std::string there = BriefingBesideMission(mission_path); !there.empty())
        return there;
    const QFileInfo mission(QString::fromStdString(mission_path));
    // A mission that is itself named .BRF keeps its briefing under a longer name.
    const QString base = mission.suffix().compare("BRF", Qt::CaseInsensitive) == 0
                             ? mission.fileName()
                             : mission.completeBaseName();
    return mission.dir().filePath(base + "." + ExtensionLike(mission.suffix())).toStdString();
}

std::string BriefingBackupPath(const std::string& briefing_path) {
    return briefing_path + ".BAK";
}

} // namespace velnok
