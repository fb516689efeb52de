#pragma once
// The briefing window: the mission's briefing pages listed, the chosen page drawn and played
// as the game plays it, with its time line and its events; the shown page and the whole
// briefing exported. A mission without a briefing is offered a new one.

#include "mission/briefing.h"

#include <QMainWindow>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QLineEdit;
class QTabWidget;
class QListWidget;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace velnok {

struct AppState;
class BriefingEventEditor;
class BriefingTextsTable;
class BriefingCanvas;
class BriefingIconsPanel;
class BriefingLanes;
class BriefingTimeline;
class RefusedMarker;
class UndoActions;
class BriefingView;
class WindowPlatform;

class briefing_window : public QMainWindow {
    Q_OBJECT
public:
    // `new_briefing` makes the mission a new briefing; without one, "&New Briefing" is greyed.
    briefing_window(AppState& st, WindowPlatform& platform, std::function<void()> new_briefing);
    ~briefing_window() override;

    // Everything again from the mission: caption, pages, the shown page at the same moment.
    void Refresh();
    // Shows page `page` (from 0) once event `event` (from 0) has taken effect.
    void ShowEvent(int page, int event);

    // The moment shown: the page, its tick and how many of its events have taken effect.
    int CurrentPage() const { return page_; }
    int CurrentTick() const { return tick_; }
    int EventsDone() const { return int(done_); }
    bool Playing() const;

    void Play();
    void Pause();
    void NextEvent();
    void PreviousEvent();
    void PageStart();
    void SeekTick(int tick);
    void ExportPage();
    void ExportBriefing();
    void NewBriefing();

    // Editing, each command one step of the mission's history.
    void AddMapPage();
    void AddTextPage();
    void DeletePage();
    void MovePage(int by);
    void DuplicatePage();
    void InsertEventHere();
    void DeleteEvent();
    // The quick commands, at the moment shown.
    void CaptionHere();
    void TitleHere();
    void MoveMapHere();
    void ZoomHere();
    void TagIcon();
    void TextTagHere();
    void ClearTags();
    void ClearText();
    // The event chosen in the list, or -1.
    int CurrentEvent() const;
    // The centre and zoom the map shows, as the user has dragged it and turned the wheel on
    // it: what "Move map here" and "Zoom here" record. The page's own until then, and again
    // once the moment shown changes.
    QPoint PendingCentre() const;
    QPoint PendingZoom() const;
    // Whether an icon, a text tag, the map or a mark of the time line is being dragged.
    bool Dragging() const;

    QListWidget* PageList = nullptr;
    BriefingView* View = nullptr;
    BriefingTimeline* Timeline = nullptr;
    QLabel* TimeReadout = nullptr;
    QToolButton* PlayButton = nullptr;
    QToolButton* PreviousButton = nullptr;
    QToolButton* NextButton = nullptr;
    QToolButton* StartButton = nullptr;
    QTreeWidget* EventList = nullptr;
    QLabel* NoBriefing = nullptr;
    QTabWidget* Lists = nullptr; // events, strings, tags
    QLineEdit* PageDuration = nullptr;
    QComboBox* CoordinateSet = nullptr;
    BriefingEventEditor* EventEditor = nullptr;
    BriefingTextsTable* StringsPanel = nullptr;
    BriefingTextsTable* TagsPanel = nullptr;
    QPushButton* NewBriefingButton = nullptr;
    BriefingCanvas* Canvas = nullptr;
    BriefingLanes* Lanes = nullptr;
    BriefingIconsPanel* IconsPanel = nullptr;
    QDockWidget* IconsDock = nullptr;

    QAction* IDM_B = nullptr; // the Briefing menu
    QAction* IDM_NEW_BRIEFING = nullptr;
    QAction* IDM_EXPORT = nullptr;
    QAction* IDM_EXPORT_PDF = nullptr;
    QAction* IDM_P = nullptr; // the Playback menu
    QAction* IDM_PLAY = nullptr;
    QAction* IDM_NEXT = nullptr;
    QAction* IDM_PREVIOUS = nullptr;
    QAction* IDM_START = nullptr;
    QAction* IDM_HELP = nullptr;
    QAction* IDM_D = nullptr; // the Edit menu
    QAction* IDM_UNDO = nullptr;
    QAction* IDM_REDO = nullptr;
    QAction* IDM_G = nullptr; // the Page menu
    QAction* IDM_ADD_MAP_PAGE = nullptr;
    QAction* IDM_ADD_TEXT_PAGE = nullptr;
    QAction* IDM_DUPLICATE_PAGE = nullptr;
    QAction* IDM_DELETE_PAGE = nullptr;
    QAction* IDM_MOVE_PAGE_UP = nullptr;
    QAction* IDM_MOVE_PAGE_DOWN = nullptr;
    QAction* IDM_E = nullptr; // the Events menu
    QAction* IDM_INSERT_EVENT = nullptr;
    QAction* IDM_DELETE_EVENT = nullptr;
    QAction* IDM_I = nullptr; // the Insert menu: the quick commands
    QAction* IDM_CAPTION_HERE = nullptr;
    QAction* IDM_TITLE_HERE = nullptr;
    QAction* IDM_MOVE_MAP_HERE = nullptr;
    QAction* IDM_ZOOM_HERE = nullptr;
    QAction* IDM_TAG_ICON = nullptr;
    QAction* IDM_TEXT_TAG_HERE = nullptr;
    QAction* IDM_CLEAR_TAGS = nullptr;
    QAction* IDM_CLEAR_TEXT = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void createActions();
    void createControls();
    QWidget* createPlayer(QWidget* parent);
    QWidget* createControlRow(QWidget* parent);
    QWidget* createEmptyPage(QWidget* parent);
    void createMenus();
    void createEditActions();
    void createEditMenus();
    QWidget* createLists(QWidget* parent);
    QWidget* createPageProperties(QWidget* parent);
    void RestoreSettings();
    void SaveSettings() const;

    const Briefing* Shown() const;
    const BriefingPage* ShownPage() const;
    void FillPages();
    void ShowPage(int page);
    void FillEvents();
    void FrameTimeline();
    void SetPosition(int tick, std::size_t done);
    void Advance();
    void EnablePlayback();
    QString Caption() const;
    QString BaseName() const;
    QString ChooseExportFile(const char* title, const char* filter, const QString& name);
    void Report(const QString& text);

    // Editing (briefing_page_commands.cpp, briefing_quick_commands.cpp, briefing_text_commands.cpp)
    // Runs `edit` on a copy of the briefing; when it returns true, the copy becomes the
    // briefing as one step named `label`.
    bool Edit(const char* label, const std::function<bool(Briefing&)>& edit);
    void ShowEdited(int page, int event);
    void FillEditors();
    void ShowChosenEvent();
    void EnableEditing();
    void DurationEdited();
    void CoordinateSetChosen(int row);
    void EventTimeEdited(int ticks);
    void EventEdited(std::int16_t type, std::vector<std::int16_t> params);
    void StringEdited(int string, const BriefingString& s);
    void TagEdited(int tag, const std::string& text);
    void AddStringSlot();
    void AddTagSlot();
    void DeleteString(int string);
    bool AskText(const char* name, const QString& caption, const QString& label, QString& text);
    void Refuse(const QString& text);

    AppState& st_;
    WindowPlatform& platform_;
    std::function<void()> new_briefing_;
    int listener_ = 0;
    int committer_ = 0;
    RefusedMarker* refused_ = nullptr;
    UndoActions* undo_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QSplitter* across_ = nullptr;
    QSplitter* down_ = nullptr;
    QTimer* timer_ = nullptr;
    int page_ = -1;
    int tick_ = 0;
    std::size_t done_ = 0;

    // Editing on the canvas, the lanes and the icons panel (briefing_window_edits.cpp).
    struct PendingView {
        std::int16_t centre_x = 0, centre_y = 0, zoom_x = 0, zoom_y = 0;
    };
    QWidget* createLanes(QWidget* parent);
    void createEditing();
    void ShowState();
    void FollowMoment(int tick, std::size_t done);
    void RefreshEditing();
    void DragMark(int event, int tick);
    void DropMark(int event, int tick);
    void CancelMarkDrag();
    void OpenIcon(int icon);
    std::optional<PendingView> pending_;
    std::optional<Briefing> lane_preview_;
    bool icons_put_away_ = false; // the icons panel hidden while there is no briefing
};

} // namespace velnok
