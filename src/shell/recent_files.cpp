#include "shell/recent_files.h"

#include "platform/program_settings.h"
#include "shell/context_help.h"
#include "shell/help_topics.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QSettings>
#include <QTimer>

namespace velnok {

namespace {

constexpr const char* kKey = "files/recent";
constexpr int kNameChars = 40; // longer names are elided in the middle, the tip has them whole

constexpr int kWriteDelayMs = 1000;

} // namespace

// The settings are written a moment after a change rather than at once: a write waits for the
// disk, and Open or Save would wait with it. Every QSettings of the program shares what any of
// them holds, written or not; another running Velnok sees a change once it is written, at the
// latest when the window that made it closes.
class RecentFiles::LaterWrite final : public QObject {
public:
    explicit LaterWrite(QSettings* settings) : QObject(settings), settings_(settings) {
        write_.setSingleShot(true);
        write_.setInterval(kWriteDelayMs);
        connect(&write_, &QTimer::timeout, settings, &QSettings::sync);
        settings->installEventFilter(this);
    }
    void SetDelay(int ms) { write_.setInterval(ms); }

protected:
    // QSettings asks for its write with this event, for the event loop's next turn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != settings_ || event->type() != QEvent::UpdateRequest)
            return false;
        if (!write_.isActive())
            write_.start();
        return true;
    }

private:
    QSettings* settings_;
    QTimer write_;
};

namespace {

// A hand-edited settings file may hold anything; only distinct paths count, at most four.
QStringList Cleaned(const QStringList& stored) {
    QStringList paths;
    for (const QString& path : stored)
        if (!path.isEmpty() && !paths.contains(path) && paths.size() < RecentFiles::kMaxFiles)
            paths << path;
    return paths;
}

QString MenuText(int number, const QString& path, const QFontMetrics& metrics) {
    const QString file_name = QFileInfo(path).fileName();
    const int room = metrics.averageCharWidth() * kNameChars;
    // A name that fits even in its widest letters is left as it is without measuring it.
    const QString name = file_name.size() * metrics.maxWidth() <= room
                             ? file_name
                             : metrics.elidedText(file_name, Qt::ElideMiddle, room);
    QString shown = name;
    shown.replace('&', "&&");
    return QString("&%1 %2").arg(number).arg(shown);
}

} // namespace

RecentFiles::RecentFiles(QMenu* menu, QAction* before)
    : QObject(menu), menu_(menu), before_(before), separator_(new QAction(menu)),
      settings_(ProgramSettings()), later_(new LaterWrite(settings_.get())) {
    separator_->setSeparator(true);
    separator_->setObjectName("s2");
    for (int n = 0; n < kMaxFiles; ++n) {
        auto* action = new QAction(menu_);
        action->setObjectName(QString("IDM_RECENT(%1)").arg(n));
        SetHelpContext(action, help::kOpen);
        connect(action, &QAction::triggered, this,
                [this, action] { emit Chosen(action->data().toString()); });
        entries_.push_back(action);
    }
    // The full path shows as the entry's tip, since the menu text holds only the name.
    menu_->setToolTipsVisible(true);
    // Another Velnok may have opened a mission since the menu was last shown.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        settings_->sync();
        Rebuild(Paths());
    });
    Rebuild(Paths());
}

RecentFiles::~RecentFiles() = default;

void RecentFiles::SetWriteDelay(int ms) {
    later_->SetDelay(ms);
}

QStringList RecentFiles::Paths() const {
    return Cleaned(settings_->value(kKey).toStringList());
}

void RecentFiles::Add(const QString& path) {
    QStringList paths = Paths();
    // Opening the newest file again changes nothing; the settings and the menu stay as they are.
    if (!paths.isEmpty() && paths.front() == path && listed_ == paths.size())
        return;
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
    settings_->setValue(kKey, paths);
    Rebuild(Cleaned(paths));
}

// Commands are added or taken out only when the list's length changes; otherwise only those
// that now stand for another file change, since each change has the menu lay itself out again.
void RecentFiles::Rebuild(const QStringList& paths) {
    const bool relist = paths.size() != listed_;
    if (relist) {
        for (QAction* action : entries_)
            menu_->removeAction(action);
        menu_->removeAction(separator_);
    }
    const QFontMetrics metrics(menu_->font());
    for (int n = 0; n < paths.size(); ++n) {
        QAction* action = entries_[n];
        if (action->data().toString() != paths[n]) {
            action->setText(MenuText(n + 1, paths[n], metrics));
            action->setData(paths[n]);
            action->setStatusTip(paths[n]);
            action->setToolTip(paths[n]);
        }
        if (relist)
            menu_->insertAction(before_, action);
    }
    if (relist && !paths.isEmpty())
        menu_->insertAction(before_, separator_);
    listed_ = paths.size();
}

} // namespace velnok
