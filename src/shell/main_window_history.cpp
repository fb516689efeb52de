// The main window and the edit history: its Edit menu, the mission time as one step, the header
// shown again after an undo, and the unsaved changes of an earlier run.

#include "shell/main_window.h"

#include "mission/app_state.h"
#include "mission/numbers.h"
#include "mission/recovery_file.h"
#include "platform/window_platform.h"
#include "shell/field_text.h"
#include "shell/flag_scope.h"
#include "shell/help_topics.h"
#include "shell/key_filters.h"
#include "shell/menus.h"
#include "shell/undo_actions.h"
#include "version/version_info.h"

#include <QEvent>
#include <QLineEdit>
#include <QLocale>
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

void form1::OfferRecovery(RecoveryStore& store) {
    auto left = store.FindLeft();
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        if (it->file_name.empty()) {
            RecoveryStore::Discard(it->path);
            MessageRequest damaged;
            damaged.text = "The unsaved changes of an earlier run cannot be recovered:\r" +
                           it->path.toStdString() + ": The file is damaged.";
            damaged.icon = Icon::Critical;
            damaged.title = version::kProductName;
            platform_.MessageBox(damaged);
            continue;
        }
        const QString when = QLocale::system().toString(it->saved, QLocale::ShortFormat);
        MessageRequest question;
        question.text = "Velnok was not closed properly.\r\rRecover the unsaved changes to " +
                        it->file_name + " from " + when.toStdString() + "?";
        question.buttons = Buttons::YesNo;
        question.icon = Icon::Question;
        question.default_button = 1;
        question.title = version::kProductName;
        if (platform_.MessageBox(question) != Answer::Yes) {
            RecoveryStore::Discard(it->path);
            continue;
        }
        const std::string error = RecoveryStore::Load(it->path, st_);
        if (!error.empty()) {
            RecoveryStore::Discard(it->path);
            MessageRequest failed;
            failed.text = "The unsaved changes of an earlier run cannot be recovered:\r" +
                          it->path.toStdString() + ": " + error;
            failed.icon = Icon::Critical;
            failed.title = version::kProductName;
            platform_.MessageBox(failed);
            continue;
        }
        // The changes are this run's now: kept in its own file before the old one goes.
        st_.Journal().Reset();
        store.Write(st_);
        RecoveryStore::Discard(it->path);
        ShowMissionHeader();
        SetMissionMenus(true);
        return;
    }
}

} // namespace velnok
