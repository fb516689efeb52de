// The main window and the edit history: its Edit menu, the mission time as one step, the header
// shown again after an undo, and the unsaved changes of an earlier run.

#include "shell/main_window.h"

#include "mission/app_state.h"
#include "mission/numbers.h"
#include "mission/recovery_offer.h"
#include "platform/window_platform.h"
#include "shell/field_text.h"
#include "shell/flag_scope.h"
#include "shell/help_topics.h"
#include "shell/key_filters.h"
#include "shell/menus.h"
#include "shell/undo_actions.h"

#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>

namespace velnok {

namespace {

// Runs `commit` whenever the box loses the focus, for whatever reason: another control, another
// window, or a menu opening over it.
class FocusLossCommit : public QObject {
public:
    FocusLossCommit(QLineEdit* box, std::function<void()> commit)
        : QObject(box), commit_(std::move(commit)) {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            commit_();
        return false;
    }

private:
    std::function<void()> commit_;
};

} // namespace

void form1::createEditMenu() {
    QMenu* edit = AddNamedMenu(menuBar(), "IDM_D", "E&dit", help::kMainEditMenu, &IDM_D);
    undo_ = new UndoActions(st_, edit, help::kMainUndo, help::kMainRedo);
    IDM_UNDO = undo_->IDM_UNDO;
    IDM_REDO = undo_->IDM_REDO;
    undo_->ShareKeysWith(Text1);
}

void form1::listenToHistory() {
    new FocusLossCommit(Text1, [this] { commitMissionTime(); });
    committer_journal_ = st_.JournalHandle();
    committer_ = st_.Journal().AddCommitter([this] { commitMissionTime(); });
    history_ = JournalSubscription(st_, [this](JournalChange change) {
        if (change == JournalChange::Undone || change == JournalChange::Redone)
            showRestoredHeader();
        else if (change == JournalChange::Saved) // under the name it was saved as
            setWindowTitle(QString::fromStdString(MissionCaption(st_)));
    });
}

// Typing in the mission time is one step once it is done, not one per key. The box holds the
// number the way Save reads it.
void form1::commitMissionTime() {
    if (!st_.MissionPresent || programmatic_)
        return;
    const std::int16_t typed = LeadingNumber16(Text1->text().toStdString());
    if (typed == st_.time_limit)
        return;
    st_.time_limit = typed;
    st_.Journal().Record("Mission Time");
}

void form1::showRestoredHeader() {
    if (!st_.MissionPresent)
        return;
    FlagScope program(programmatic_);
    if (LeadingNumber16(Text1->text().toStdString()) != st_.time_limit)
        SetTextKeepingLimit(Text1, QString::number(st_.time_limit), 2);
    if (st_.deathstar_surface == 0)
        selectOption(st_.eject_outcome == 0 ? Option1 : Option2);
}

void form1::OfferRecovery(RecoveryStore& store, RecoveryWriter& writer) {
    if (!OfferLeftRecovery(store, writer, st_, platform_))
        return;
    // Save proposes the recovered mission's own file, not one in the folder Velnok started in.
    if (!st_.MissionPath.empty())
        files_.folder = QFileInfo(QString::fromStdString(st_.MissionPath)).path().toStdString();
    ShowMissionHeader();
    SetMissionMenus(true);
}

} // namespace velnok
