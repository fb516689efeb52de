#include "shell/recent_files.h"

#include "shell/context_help.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QSettings>

namespace velnok {

namespace {

constexpr const char* kKey = "RecentFiles";
constexpr int kNameChars = 40; // longer names are elided in the middle, the tip has them whole
constexpr int kOpenHelpContext = 111;

// One settings file for the program: ~/.config/Velnok/Velnok.conf on Linux.
QSettings ProgramSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velnok", "Velnok");
}

// A hand-edited settings file may hold anything; only distinct paths count, at most four.
QStringList Cleaned(const QStringList& stored) {
    QStringList paths;
    for (const QString& path : stored)
        if (!path.isEmpty() && !paths.contains(path) && paths.size() < RecentFiles::kMaxFiles)
            paths << path;
    return paths;
}

QString MenuText(int number, const QString& path, const QFontMetrics& metrics) {
    const QString name = metrics.elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle,
                                            metrics.averageCharWidth() * kNameChars);
    QString shown = name;
    shown.replace('&', "&&");
    return QString("&%1 %2").arg(number).arg(shown);
}

} // namespace

RecentFiles::RecentFiles(QMenu* menu, QAction* before)
    : QObject(menu), menu_(menu), before_(before), separator_(new QAction(menu)) {
    separator_->setSeparator(true);
    separator_->setObjectName("s2");
    for (int n = 0; n < kMaxFiles; ++n) {
        auto* action = new QAction(menu_);
        action->setObjectName(QString("IDM_RECENT(%1)").arg(n));
        SetHelpContext(action, kOpenHelpContext);
        connect(action, &QAction::triggered, this,
                [this, action] { emit Chosen(action->data().toString()); });
        entries_.push_back(action);
    }
    // The full path shows as the entry's tip, since the menu text holds only the name.
    menu_->setToolTipsVisible(true);
    // Another Velnok may have opened a mission since the menu was last shown.
    connect(menu_, &QMenu::aboutToShow, this, &RecentFiles::Rebuild);
    Rebuild();
}

QStringList RecentFiles::Paths() const {
    return Cleaned(ProgramSettings().value(kKey).toStringList());
}

void RecentFiles::Add(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(path);
    paths.prepend(path);
    Store(paths.mid(0, kMaxFiles));
}

void RecentFiles::Remove(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(path);
    Store(paths);
}

void RecentFiles::Store(const QStringList& paths) {
    {
        QSettings settings = ProgramSettings();
        settings.setValue(kKey, paths);
    }
    Rebuild();
}

void RecentFiles::Rebuild() {
    for (QAction* action : entries_)
        menu_->removeAction(action);
    menu_->removeAction(separator_);
    const QStringList paths = Paths();
    if (paths.isEmpty())
        return;
    const QFontMetrics metrics(menu_->font());
    for (int n = 0; n < paths.size(); ++n) {
        QAction* action = entries_[n];
        action->setText(MenuText(n + 1, paths[n], metrics));
        action->setData(paths[n]);
        action->setStatusTip(paths[n]);
        action->setToolTip(paths[n]);
        menu_->insertAction(before_, action);
    }
    menu_->insertAction(before_, separator_);
}

} // namespace velnok
