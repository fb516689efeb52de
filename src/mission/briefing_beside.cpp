#include "mission/briefing_beside.h"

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
    const QFileInfo mission(QString::fromStdString(mission_path));
    const QDir folder = mission.dir();
    // A mission that is itself named .BRF keeps its briefing under a longer name.
    const QString base = mission.suffix().compare("BRF", Qt::CaseInsensitive) == 0
                             ? mission.fileName()
                             : mission.completeBaseName();
    const QString usual = base + "." + ExtensionLike(mission.suffix());
    if (QFileInfo(folder.filePath(usual)).isFile())
        return folder.filePath(usual).toStdString();
    // Sorted, so that of several spellings the same one is always taken.
    const QStringList names =
        folder.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& name : names)
        if (name.size() == usual.size() && name.startsWith(base + ".") &&
            name.compare(usual, Qt::CaseInsensitive) == 0 &&
            QFileInfo(folder.filePath(name)).isFile())
            return folder.filePath(name).toStdString();
    return folder.filePath(usual).toStdString();
}

std::string BriefingBackupPath(const std::string& briefing_path) {
    return briefing_path + ".BAK";
}

} // namespace velnok
