#pragma once
// The mission map window: the map in one of three views with its buttons, Export and Print.
// It follows every edit the journal records and records each move of a point as one step.

#include "map/map_export.h"
#include "map/map_model.h"
#include "mission/edit_journal.h"

#include <QMainWindow>

#include <array>
#include <vector>

class QAction;
class QLabel;
class QToolButton;

namespace velnok {

struct AppState;
class MapHost;
class MapView;
class UndoActions;
class WindowPlatform;

class map_window : public QMainWindow {
    Q_OBJECT
public:
    map_window(AppState& st, WindowPlatform& platform, MapHost& host);
    ~map_window() override;

    // Everything again from the mission: caption, groups, the selection of the group list.
    void Refresh();
    // Marks the group selected in the Ships & Objects list.
    void ShowSelection();
    void SetView(MapAxes axes);
    // "&Export...": the current view as PNG, SVG or PDF, to a file the user names.
    void ExportView();
    // "&Print": the current view on one page.
    void PrintView();

    MapView* View = nullptr;
    QToolButton* TopView = nullptr;
    QToolButton* FrontView = nullptr;
    QToolButton* SideView = nullptr;
    QToolButton* ShowReferences = nullptr;
    QToolButton* FitAll = nullptr;
    QLabel* Readout = nullptr; // the status line: the point under the pointer or dragged

    QAction* IDM_F = nullptr; // the File menu
    QAction* IDM_EXPORT = nullptr;
    QAction* IDM_PRINT = nullptr;
    QAction* IDM_CLOSE = nullptr;
    QAction* IDM_D = nullptr; // the Edit menu
    QAction* IDM_UNDO = nullptr;
    QAction* IDM_REDO = nullptr;
    QAction* IDM_V = nullptr; // the View menu
    QAction* IDM_HELP = nullptr;

    // How an export reaches its file: the save helper; a test puts a failing one here.
    MapSave SaveExport = SaveFile;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void createActions();
    void createControls();
    void createMenus();
    void createFilterActions();
    void ApplyFilter();
    QString Heading() const;
    void RestoreSettings();
    void SaveSettings() const;
    void MovePoint(const MapPointRef& point, const MapCoords& at);
    void ShowReadout(const QString& text);
    QString Caption() const;

    AppState& st_;
    WindowPlatform& platform_;
    MapHost& host_;
    JournalSubscription history_;
    std::array<QAction*, 3> view_actions_{};
    QAction* references_action_ = nullptr;
    QAction* fit_action_ = nullptr;
    QAction* legend_action_ = nullptr;
    QAction* zoom_in_ = nullptr;
    QAction* zoom_out_ = nullptr;
    std::vector<QAction*> filter_actions_; // ShipGroups, ObjectGroups, then each side
    UndoActions* undo_ = nullptr;
};

} // namespace velnok
