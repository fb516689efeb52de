#pragma once
// The mission map as the Ships & Objects window opens it: one window at a time, which picks and
// opens groups through that window's lists and marks the group selected there.

#include "map/map_host.h"

#include <QObject>
#include <QPointer>

namespace velnok {

struct AppState;
class WindowPlatform;
class group_form;
class map_window;

class GroupMap : public QObject, public MapHost {
    Q_OBJECT
public:
    GroupMap(AppState& st, WindowPlatform& platform, group_form& form);
    ~GroupMap() override;

    // "&Map...": opens the map, or brings the open one to the front.
    void Show();
    void Close();
    // A pending swap locks the map as it locks every other window.
    void SetLocked(bool locked);
    // The open map, or nullptr.
    map_window* window() const;

    void SelectGroup(int list, int n) override;
    void OpenGroup(int list, int n) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowSelection();

    AppState& st_;
    WindowPlatform& platform_;
    group_form& form_;
    QPointer<map_window> map_;
    bool locked_ = false;
};

} // namespace velnok
