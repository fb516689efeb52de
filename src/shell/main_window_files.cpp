// The main window's ways to a mission other than the Open dialog: the recent list in the File
// menu, files dropped on the window and the file named on the command line.

#include "shell/main_window.h"

#include "mission/app_state.h"
#include "shell/recent_files.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace velnok {

namespace {

// The first local file among the dragged URLs; the others, and remote ones, are ignored.
QString FirstLocalFile(const QMimeData* data) {
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                return url.toLocalFile();
    return {};
}

// Takes a drag of a local file as a copy, so that the program it comes from never deletes the
// file as it would after a move.
bool TakeAsCopy(QDropEvent* event) {
    if (FirstLocalFile(event->mimeData()).isEmpty() || !(event->possibleActions() & Qt::CopyAction))
        return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

std::string AbsolutePath(const QString& path) {
    return QFileInfo(path).absoluteFilePath().toStdString();
}

} // namespace

void form1::acceptMissionsFromOutside() {
    recent_ = new RecentFiles(IDM_F->menu(), IDM_EXIT);
    connect(recent_, &RecentFiles::Chosen, this, &form1::openRecentFile);
    files_.file_used = [this](const std::string& path) {
        recent_->Add(QString::fromStdString(path));
    };
    setAcceptDrops(true);
    // A file dropped on the mission time opens too, rather than typing its path in there.
    Text1->setAcceptDrops(false);
}

void form1::OpenNamedFile(const QString& path) {
    if (st_.ModifiedFlag && !SaveChangesPrompt(files_))
        return;
    OpenMissionFile(files_, AbsolutePath(path));
}

void form1::openRecentFile(const QString& path) {
    // A file that has gone is reported at once, with nothing to save for it first.
    if (QFileInfo::exists(path) && st_.ModifiedFlag && !SaveChangesPrompt(files_))
        return;
    if (OpenMissionFile(files_, path.toStdString()) == OpenResult::Unreadable &&
        !QFileInfo::exists(path))
        recent_->Remove(path);
}

void form1::dragEnterEvent(QDragEnterEvent* event) {
    TakeAsCopy(event);
}

void form1::dragMoveEvent(QDragMoveEvent* event) {
    TakeAsCopy(event);
}

void form1::dropEvent(QDropEvent* event) {
    if (!TakeAsCopy(event))
        return;
    const QString path = FirstLocalFile(event->mimeData());
    // The program that the file came from waits until the drop is over; the prompt and the
    // messages come after.
    QTimer::singleShot(0, this, [this, path] { OpenNamedFile(path); });
}

} // namespace velnok
