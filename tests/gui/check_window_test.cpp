// The Mission Check window on real widgets: its rows and counts, how it follows the edits, the
// way from a finding to its field, and the question Save asks when the check finds errors.

#include "check/check_window.h"

#include "check/finding_fields.h"
#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "groups/swap_dialog.h"
#include "mission/app_state.h"
#include "mission/edit_journal.h"
#include "mission/mission_check.h"
#include "mission/xwi_file.h"
#include "support/group_form_fixture.h"
#include "support/list_clicks.h"
#include "support/main_window_fixture.h"
#include "support/mission_fixtures.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::Eventually;
using testing::FlushDeletes;

std::string Cell(const QTreeView* list, int row, int column) {
    return list->model()->index(row, column).data().toString().toStdString();
}

std::string Counts(const check_window* check) {
    return check->Label1->text().toStdString();
}

QImage IconImage(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// The check window on the screen, if any.
check_window* ShownCheckWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* check = qobject_cast<check_window*>(window); check && check->isVisible())
            return check;
    return nullptr;
}

// Three new ShipGroups and a group of two mines: ShipGroup 2 names a mothership that does not
// exist and has a second wave, ShipGroup 3 is flown by the player too, with a craft it does not
// have.
class CheckWindowTest : public testing::GroupFormFixture {
protected:
    check_window* check = nullptr;

    void SetUp() override {
        testing::NewGroupsMission(st, 3, 1);
        st.ShipGroups[2].mothership = 5;
        st.ShipGroups[2].wave_count = 1;
        st.ShipGroups[3].player_craft = 2;
        st.ObjectGroups[1].object_count = 2;
        st.Journal().Reset();
        Open();
    }
    void OpenCheck() {
        form->IDM_CHECK->trigger();
        check = form->CheckDialog();
        ASSERT_TRUE(check->isVisible());
    }
    int SelectedRow() const {
        const QModelIndexList rows = check->List1->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
    }
    void ClickFinding(int row) {
        const QRect at = check->List1->visualRect(check->List1->model()->index(row, 2));
        QTest::mouseClick(check->List1->viewport(), Qt::LeftButton, {}, at.center());
    }
    void DoubleClickFinding(int row) {
        const QRect at = check->List1->visualRect(check->List1->model()->index(row, 0));
        QTest::mouseClick(check->List1->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(check->List1->viewport(), Qt::LeftButton, {}, at.center());
    }
};

TEST_F(CheckWindowTest, ListsEachFindingWithItsIconGroupAndFieldUnderTheCounts) {
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    EXPECT_EQ(check->windowTitle(), "TEST.XWI - Mission Check");
    EXPECT_EQ(Counts(check), "2 errors, 1 warning, 2 notes");

    QStyle* style = QApplication::style();
    const QIcon error = style->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon note = style->standardIcon(QStyle::SP_MessageBoxInformation);
    const struct {
        QIcon icon;
        std::string group, field;
    } rows[] = {
        {error, "ShipGroup 2 - X-W NoName", "MotherShip"},
        {error, "ShipGroup 3 - X-W NoName", "Personnel Vessel"},
        {warning, "ShipGroup 1 - X-W NoName", "Personnel Vessel"},
        {note, "Mission", "Qty"},
        {note, "ObjectGroup 1 - Mine 1", "Qty"},
    };
    const std::vector<Finding> findings = CheckMission(st);
    ASSERT_EQ(check->List1->model()->rowCount(), std::size(rows));
    ASSERT_EQ(findings.size(), std::size(rows));
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        SCOPED_TRACE(r);
        const QModelIndex first = check->List1->model()->index(r, 0);
        EXPECT_EQ(IconImage(first.data(Qt::DecorationRole).value<QIcon>()),
                  IconImage(rows[r].icon));
        EXPECT_EQ(Cell(check->List1, r, 0), rows[r].group);
        EXPECT_EQ(Cell(check->List1, r, 1), rows[r].field);
        // The record's own name, as velnok-tool prints it, is the label's tooltip.
        EXPECT_EQ(check->List1->model()->index(r, 1).data(Qt::ToolTipRole).toString(),
                  QString::fromStdString(findings[r].field));
        EXPECT_EQ(Cell(check->List1, r, 2), findings[r].text);
    }
    EXPECT_EQ(Cell(check->List1, 0, 2),
              "ShipGroup 2 - X-W NoName: its mothership is ShipGroup 6, which does not exist.");

    // Nothing is cut: the group and field columns hold their longest text, and the finding's
    // row is as tall as its wrapped lines.
    QHeaderView* header = check->List1->header();
    const QFontMetrics metrics = check->List1->fontMetrics();
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r)
        for (int column : {0, 1})
            EXPECT_GE(header->sectionSize(column), metrics.horizontalAdvance(QString::fromStdString(
                                                       Cell(check->List1, r, column))) +
                                                       (column == 0 ? 16 : 0));
    check->resize(check->minimumSize());
    QApplication::processEvents();
    const QModelIndex longest = check->List1->model()->index(0, 2);
    const QRect room = check->List1->visualRect(longest);
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, room.width() - 6, 10000), Qt::TextWordWrap,
                             QString::fromStdString(Cell(check->List1, 0, 2)));
    EXPECT_GT(needed.height(), metrics.height()) << "the narrow window wraps the text";
    EXPECT_GE(room.height(), needed.height());
}

TEST_F(CheckWindowTest, FollowsRecordedEditsAndUndoKeepingTheSelectedFinding) {
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    ClickFinding(2); // the warning about two player groups
    ASSERT_EQ(SelectedRow(), 2);
    ASSERT_NO_FATAL_FAILURE(Activate()); // the list window, so only the history tells the check

    st.ShipGroups[2].mothership = -1;
    st.Journal().Record("Edit ShipGroup 2");
    EXPECT_EQ(Counts(check), "1 error, 1 warning, 2 notes");
    EXPECT_EQ(Cell(check->List1, 0, 0), "ShipGroup 3 - X-W NoName");
    EXPECT_EQ(SelectedRow(), 1) << "the selection follows its finding";

    st.Journal().Undo();
    EXPECT_EQ(Counts(check), "2 errors, 1 warning, 2 notes");
    EXPECT_EQ(Cell(check->List1, 0, 1), "MotherShip");
    EXPECT_EQ(SelectedRow(), 2);

    // A change nobody recorded shows once the window becomes active.
    SetFieldText(st.ShipGroups[1].designation, "");
    EXPECT_EQ(Counts(check), "2 errors, 1 warning, 2 notes");
    check->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(check));
    EXPECT_EQ(Counts(check), "2 errors, 2 warnings, 2 notes");
    EXPECT_EQ(Cell(check->List1, 2, 1), "Designation");
    EXPECT_EQ(Cell(check->List1, 2, 0), "ShipGroup 1 - X-W") << "no blank after an empty name";
    // The selected finding's text names the group anew; it is still the one on that field.
    EXPECT_EQ(Cell(check->List1, 3, 1), "Personnel Vessel");
    EXPECT_EQ(SelectedRow(), 3);

    // A closed window is told nothing more and comes back checked afresh.
    check->close();
    FlushDeletes();
    st.ShipGroups[3].player_craft = 0;
    st.Journal().Record("Edit ShipGroup 3");
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    EXPECT_EQ(Counts(check), "1 error, 1 warning, 2 notes");
}

TEST_F(CheckWindowTest, AListScrolledDownStaysThereThroughARefresh) {
    testing::NewGroupsMission(st, 16, 24);
    for (int n = 1; n <= 24; ++n)
        st.ObjectGroups[n].object_count = 3; // a note for each mine group
    st.Journal().Reset();
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    QScrollBar* bar = check->List1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 4);
    bar->setValue(bar->maximum() - 2);
    const int scrolled = bar->value();
    SetFieldText(st.ShipGroups[16].designation, ""); // one warning more
    st.Journal().Record("Edit ShipGroup 16");
    ASSERT_EQ(Counts(check), "0 errors, 1 warning, 25 notes");
    QApplication::processEvents(); // the list lays its rows out again
    check->grab();
    EXPECT_EQ(bar->value(), scrolled);
}

TEST_F(CheckWindowTest, DoubleClickOrEnterOpensTheGroupWithItsFieldFocused) {
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    const struct {
        int row;
        bool enter;
        bool ship;
        std::string caption;
        QString control;
        int row_in_list;
    } cases[] = {
        {0, false, true, "Ship Gp2 - X-W NoName", "Text10", 1},
        {1, true, true, "Ship Gp3 - X-W NoName", "Text17", 2},
        {4, false, false, "Object Gp1 - Mine 1", "Text2", 0},
        {4, true, false, "Object Gp1 - Mine 1", "Text2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << (c.enter ? " Enter" : " click"));
        check->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(check));
        if (c.enter) {
            ClickFinding(c.row);
            QTest::keyClick(check->List1, Qt::Key_Return);
        } else {
            DoubleClickFinding(c.row);
        }
        QWidget* dialog = c.ship ? static_cast<QWidget*>(form->ShipDialog())
                                 : static_cast<QWidget*>(form->ObjectDialog());
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(st.CurrentList, c.ship ? 1 : 2);
        EXPECT_EQ(c.ship ? st.SelectedShip : st.SelectedObject, c.row_in_list);
        EXPECT_EQ((c.ship ? form->List1 : form->List2)->currentRow(), c.row_in_list);
        QWidget* control = dialog->findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(Eventually([&] { return QApplication::focusWidget() == control; }))
            << "the focus is on "
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : "nothing");
        // The value is selected, so the right one typed over it goes in at once, even into
        // a box of one character.
        auto* box = qobject_cast<QLineEdit*>(control);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->text().isEmpty());
        EXPECT_EQ(box->selectedText(), box->text());
        const int beeps = platform.beeps;
        QTest::keyClicks(box, "1");
        EXPECT_EQ(box->text().toStdString(), "1");
        EXPECT_EQ(platform.beeps, beeps);
    }
}

TEST_F(CheckWindowTest, AFindingAboutTheMissionOrDuringASwapOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    ASSERT_EQ(Cell(check->List1, 3, 0), "Mission");
    DoubleClickFinding(3);
    EXPECT_FALSE(form->ShipDialog()->isVisible());
    EXPECT_FALSE(form->ObjectDialog()->isVisible());

    // A pending swap greys Check... and the window, as it does Summary Info...
    form->List1->setCurrentRow(0);
    form->IDM_SWAP->trigger();
    ASSERT_NE(form->SwapDialog(), nullptr);
    EXPECT_FALSE(form->IDM_CHECK->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    check->OpenFinding(0);
    EXPECT_FALSE(form->ShipDialog()->isVisible());
    EXPECT_EQ(form->List1->currentRow(), 0) << "no partner was chosen for the swap";
    form->SwapDialog()->close();
    EXPECT_TRUE(form->IDM_CHECK->isEnabled());
    EXPECT_TRUE(check->isEnabled());
}

TEST_F(CheckWindowTest, CheckFollowsSummaryInfoOpensOneWindowAndClosesWithTheList) {
    const QList<QAction*> bar = form->menuBar()->actions();
    const qsizetype summary = bar.indexOf(form->IDM_SUMMARY);
    ASSERT_GE(summary, 0);
    ASSERT_LT(summary + 1, bar.size());
    EXPECT_EQ(bar[summary + 1], form->IDM_CHECK);
    EXPECT_EQ(form->IDM_CHECK->text().toStdString(), "Chec&k...");

    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    const QPointer<check_window> first = check;
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    EXPECT_EQ(check, first.data());

    // It can be made larger than it opens, and smaller.
    const QSize opened = check->size();
    check->resize(opened + QSize(200, 100));
    EXPECT_EQ(check->size(), opened + QSize(200, 100));

    form->close();
    FlushDeletes();
    EXPECT_TRUE(first.isNull());
}

// The words a dialog shows the user: its labels, frame captions and check box texts.
std::set<QString> DialogWords(const QWidget* dialog) {
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    for (const QGroupBox* frame : dialog->findChildren<QGroupBox*>())
        texts << frame->title();
    for (const QCheckBox* box : dialog->findChildren<QCheckBox*>())
        texts << box->text();
    std::set<QString> words;
    for (const QString& text : texts)
        for (const QString& word : text.toLower().remove('&').remove('*').split(
                 QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            words.insert(word);
    return words;
}

// Every field the check names is a control of the dialog that shows its group, and the Field
// column reads it in the words of that dialog.
TEST_F(CheckWindowTest, EveryFieldNamesAControlOfItsDialogAndItsLabel) {
    const char* ship_fields[] = {
        "designation",   "cargo",         "special_cargo", "special_craft",     "craft_type",
        "side",          "status",        "craft_count",   "wave_count",        "arrival_condition",
        "arrival_delay", "arrival_group", "mothership",    "hyperspace_arrive", "hyperspace_depart",
        "waypoint_used", "formation",     "player_craft",  "pilot_skill",       "orders",
        "docking_time",  "markings",      "objective",     "primary_target",    "secondary_target"};
    const char* object_fields[] = {
        "designation", "object_count", "object_type", "layout", "side", "x", "y", "z"};
    const auto names_its_control = [](GroupKind kind, const char* field, QWidget* dialog,
                                      const std::set<QString>& words) {
        SCOPED_TRACE(field);
        const QString name = FindingControl(kind, field);
        EXPECT_NE(dialog->findChild<QWidget*>(name), nullptr);
        const QString label = FindingLabel(kind, field);
        EXPECT_NE(label, QString(field)) << "shown by its record name";
        for (const QString& word : label.toLower().split(' '))
            EXPECT_TRUE(words.contains(word)) << label.toStdString() << ": " << word.toStdString();
    };
    form->ShipDialog()->Form_Activate(); // the arrival label is written when a group shows
    const std::set<QString> ship_words = DialogWords(form->ShipDialog());
    const std::set<QString> object_words = DialogWords(form->ObjectDialog());
    for (const char* field : ship_fields)
        names_its_control(GroupKind::Ship, field, form->ShipDialog(), ship_words);
    for (const char* field : object_fields)
        names_its_control(GroupKind::Object, field, form->ObjectDialog(), object_words);
    EXPECT_EQ(FindingControl(GroupKind::Ship, "waypoint_used").toStdString(), "Check3(0)");
    EXPECT_TRUE(FindingControl(GroupKind::Ship, "object_count").isEmpty());
    EXPECT_TRUE(FindingControl(GroupKind::None, "craft_count").isEmpty());
    // Findings about the mission name ShipGroup fields.
    EXPECT_EQ(FindingLabel(GroupKind::None, "player_craft").toStdString(), "Personnel Vessel");
    EXPECT_EQ(FindingLabel(GroupKind::Object, "side").toStdString(), "Side");
    EXPECT_EQ(FindingLabel(GroupKind::Ship, "word_8c").toStdString(), "word_8c");
}

// ---- The question before Save ----

class SaveQuestionTest : public testing::MainWindowFixture {
protected:
    // A new mission whose one ShipGroup names `errors` groups that are not there.
    void NewMissionWithErrors(int errors) {
        w->IDM_NEW->trigger();
        ASSERT_TRUE(st.MissionPresent);
        if (errors >= 1)
            st.ShipGroups[1].mothership = 4;
        if (errors >= 2)
            st.ShipGroups[1].primary_target = 9;
        ASSERT_EQ(CountFindings(CheckMission(st), Severity::Error), errors);
    }
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(SaveQuestionTest, ErrorsAskAndYesSaves) {
    const struct {
        int errors;
        std::string text;
    } cases[] = {
        {1, "The mission check found 1 error.\r\rSave anyway?"},
        {2, "The mission check found 2 errors.\r\rSave anyway?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errors);
        ASSERT_NO_FATAL_FAILURE(NewMissionWithErrors(c.errors));
        st.ModifiedFlag = false;
        platform.messages.clear();
        platform.answers.push_back(Answer::Yes);
        platform.ChooseFile(Path("yes.XWI"));
        w->IDM_SAVE->trigger();
        ASSERT_EQ(platform.messages.size(), 1u);
        const MessageRequest& asked = platform.messages[0];
        EXPECT_EQ(asked.text, c.text);
        EXPECT_EQ(asked.buttons, Buttons::YesNo);
        EXPECT_EQ(asked.icon, Icon::Question);
        EXPECT_EQ(asked.default_button, 2) << "No is the default";
        EXPECT_EQ(asked.title, "VELNOK");
        QFile saved(dir.filePath("yes.XWI"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        EXPECT_EQ(testing::Bytes(bytes.begin(), bytes.end()), WriteMission(st));
        EXPECT_EQ(ShownCheckWindow(), nullptr);
    }
}

TEST_F(SaveQuestionTest, NoSavesNothingShowsTheCheckAndStopsTheClose) {
    ASSERT_NO_FATAL_FAILURE(NewMissionWithErrors(2));
    platform.answers.push_back(Answer::No);
    w->IDM_SAVE->trigger();
    EXPECT_TRUE(platform.dialogs.empty()) << "no file dialog";
    check_window* check = ShownCheckWindow();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(Counts(check), "2 errors, 0 warnings, 1 note");
    ASSERT_NE(groups->form(), nullptr);
    EXPECT_TRUE(groups->form()->isVisible());
    check->close();
    FlushDeletes();

    // Closing the program: Yes to saving the changes, No to saving with errors.
    platform.answers.push_back(Answer::Yes);
    platform.answers.push_back(Answer::No);
    w->close();
    EXPECT_TRUE(w && w->isVisible()) << "the close was abandoned";
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_EQ(platform.messages.back().text, "The mission check found 2 errors.\r\rSave anyway?");
    EXPECT_NE(ShownCheckWindow(), nullptr);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SaveQuestionTest, WarningsAndNotesNeverAsk) {
    ASSERT_NO_FATAL_FAILURE(NewMissionWithErrors(0));
    SetFieldText(st.ShipGroups[1].designation, ""); // a warning
    st.ShipGroups[1].wave_count = 2;                // a note
    const std::vector<Finding> findings = CheckMission(st);
    ASSERT_EQ(CountFindings(findings, Severity::Warning), 1);
    ASSERT_EQ(CountFindings(findings, Severity::Note), 1);
    platform.ChooseFile(Path("plain.XWI"));
    w->IDM_SAVE->trigger();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(QFile::exists(dir.filePath("plain.XWI")));
    EXPECT_EQ(ShownCheckWindow(), nullptr);
}

} // namespace
} // namespace velnok
