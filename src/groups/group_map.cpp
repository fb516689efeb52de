#include "groups/group_map.h"

#include "groups/group_form.h"
#include "map/map_window.h"
#include "mission/app_state.h"
#include "platform/window_platform.h"

#include <QEvent>
#include <QListWidget>
#include <QTimer>

namespace velnok {

GroupMap::GroupMap(AppState& st, WindowPlatform& platform, group_form& form)
    : QObject(&form), st_(st), platform_(platform), form_(form) {
    // The list's own handling runs first and sets the selection this follows.
    connect(form_.List1, &QListWidget::currentRowChanged, this, &GroupMap::FollowSelection);
    connect(form_.List2, &QListWidget::currentRowChanged, this, &GroupMap::FollowSelection);
    form_.List1->installEventFilter(this);
    form_.List2->installEventFilter(this);
}

GroupMap::~GroupMap() {
    Close();
}

void GroupMap::Show() {
    if (st_.SwapMode)
        return;
    Hourglass busy(platform_);
    if (!map_) {
        map_ = new map_window(st_, platform_, *this);
        map_->setEnabled(!locked_);
    }
    if (map_->isMinimized())
        map_->showNormal();
    map_->show();
    map_->raise();
    map_->activateWindow();
}

void GroupMap::Close() {
    if (map_)
        map_->close();
}

void GroupMap::SetLocked(bool locked) {
    locked_ = locked;
    if (map_)
        map_->setEnabled(!locked);
}

map_window* GroupMap::window() const {
    return map_;
}

void GroupMap::SelectGroup(int list, int n) {
    if (st_.SwapMode)
        return;
    if (list == 1 && n >= 1 && n <= st_.ShipCount) {
        form_.SelectShipRow(n - 1);
    } else if (list == 2 && n >= 1 && n <= st_.ObjectCount) {
        {
            const QSignalBlocker quiet(form_.List2); // the click's own handling runs once
            form_.List2->setCurrentRow(n - 1);
        }
        form_.SelectObjectList();
    }
    FollowSelection();
}

void GroupMap::OpenGroup(int list, int n) {
    SelectGroup(list, n);
    if (list == 1)
        form_.List1_dblclick();
    else if (list == 2)
        form_.List2_dblclick();
}

void GroupMap::FollowSelection() {
    if (map_)
        map_->ShowSelection();
}

// A list that gets the focus becomes the current one, which the map marks; the window's own
// filter makes it current after this one has run, hence the wait.
bool GroupMap::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, &GroupMap::FollowSelection);
    return QObject::eventFilter(watched, event);
}

} // namespace velnok
