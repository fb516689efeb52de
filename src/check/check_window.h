#pragma once
// The Mission Check window: what the game will mishandle in the mission, kept current while
// the user edits, and the way from each finding to the field it is about.

#include "mission/edit_journal.h"
#include "mission/mission_check.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QTreeView;

namespace velnok {

struct AppState;
class FindingsModel;
class WindowPlatform;

class check_window : public QDialog {
    Q_OBJECT
public:
    // Shows group `n` of `kind` in its dialog, as a double-click in its list does, with the
    // dialog's `control` focused and ready for typing; false when no dialog was shown.
    using GroupOpener = std::function<bool(GroupKind kind, int n, const QString& control)>;
    // Shows the briefing window at event `event` of page `page`, both from 1; 0 for the page
    // as a whole or the briefing as a whole.
    using BriefingOpener = std::function<void(int page, int event)>;

    check_window(AppState& st, WindowPlatform& platform, GroupOpener open_group,
                 BriefingOpener open_briefing = {});
    ~check_window() override;

    // Checks the mission and its briefing again; the selected finding stays selected while it
    // still exists.
    void Form_Activate();
    // Opens the group of the finding in `row` with its field focused, or the briefing window
    // at the page and event of a briefing finding. A finding about the mission as a whole
    // opens nothing.
    void OpenFinding(int row);
    const std::vector<Finding>& Findings() const;

    QLabel* Label1 = nullptr;   // "2 errors, 1 warning, 3 notes"
    QTreeView* List1 = nullptr; // the findings

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void FitColumn(int column);
    void FitTextColumn();
    std::optional<Finding> SelectedFinding() const;
    void Listen(bool on);

    AppState& st_;
    WindowPlatform& platform_;
    GroupOpener open_group_;
    BriefingOpener open_briefing_;
    FindingsModel* model_ = nullptr;
    JournalSubscription history_; // while shown, told of every change
};

} // namespace velnok
