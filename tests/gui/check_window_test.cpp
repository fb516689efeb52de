// The Mission Check window on real widgets: its rows and counts, how it follows the edits, the
// way from a finding to its field, and the question Save asks when the check finds errors.

#include "check/check_window.h"

#include "briefing/briefing_timeline.h"
#include "check/finding_fields.h"
#include "check/findings_model.h"
#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "groups/swap_dialog.h"
#include "mission/app_state.h"
#include "mission/briefing_check.h"
#include "mission/edit_journal.h"
#include "mission/mission_check.h"
#include "mission/new_briefing.h"
#include "mission/xwi_file.h"
#include "support/briefing_window_fixture.h"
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
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::Eventually;
using testing::FlushDeletes;

// Reads the display role through the model rather than the view, so it also works for rows
// scrolled out of sight. An invalid index yields an empty QVariant and so an empty string, which
// makes a missing row fail a text comparison instead of crashing.
std::string Cell(const QTreeView* list, int row, int column) {
    return list->model()->index(row, column).data().toString().toStdString();
}

std::string Counts(const check_window* check) {
    return check->Label1->text().toStdString();
}

// QIcon has no equality operator, so icons are compared by their pixels. Both sides are drawn at
// the same 16 by 16 size; images of different sizes would never be equal.
QImage IconImage(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// The check window on the screen, if any.
check_window* ShownCheckWindow() {
    // The list of top-level widgets also holds hidden windows, so a window that was closed but not
    // yet deleted is passed over by the visibility test. The cast comes first in the condition
    // because the other top-level windows yield null there.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* check = qobject_cast<check_window*>(window); check && check->isVisible())
            return check;
    return nullptr;
}

// Three new ShipGroups and a group of two mines: ShipGroup 2 names a mothership that does not
// exist and has a second wave, ShipGroup 3 is flown by the player too, with a craft it does not
// have. Its briefing is the one made for it, which the check finds nothing in.
class CheckWindowTest : public testing::GroupFormFixture {
protected:
    // Null until OpenCheck sets it, and only borrowed from the list window. A test that closes the
    // check must call OpenCheck again before it uses this pointer.
    check_window* check = nullptr;

    void SetUp() override {
        // Makes ShipGroups 1 to 3 and ObjectGroup 1. The indexes into the group lists are the
        // group numbers themselves, but the references stored in a group count from zero: the
        // mothership value 5 below is reported as ShipGroup 6.
        testing::NewGroupsMission(st, 3, 1);
        st.ShipGroups[2].mothership = 5;
        st.ShipGroups[2].wave_count = 1;
        st.ShipGroups[3].player_craft = 2;
        st.ObjectGroups[1].object_count = 2;
        // Made after the groups have their final values, since it is built from the mission.
        // Without any briefing the list would gain the note that the mission has none, and the
        // expected counts would be one too low.
        st.MissionBriefing = NewBriefing(st);
        // Makes the state prepared above the start of the history, so that an Undo in a test goes
        // back to these faults and not to a mission without them.
        st.Journal().Reset();
        Open();
    }
    void OpenCheck() {
        // Goes through the menu action as a user would, and may be called while the window is
        // already open. A failed assertion below only leaves this helper, which is why the tests
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        form->IDM_CHECK->trigger();
        check = form->CheckDialog();
        ASSERT_TRUE(check->isVisible());
    }
    int SelectedRow() const {
        const QModelIndexList rows = check->List1->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
    }
    void ClickFinding(int row) {
        // visualRect answers in viewport coordinates, so the click has to be sent to the viewport
        // and not to the list itself, whose origin lies above the header. The row must be scrolled
        // into view, or the point misses it.
        const QRect at = check->List1->visualRect(check->List1->model()->index(row, 2));
        QTest::mouseClick(check->List1->viewport(), Qt::LeftButton, {}, at.center());
    }
    void DoubleClickFinding(int row) {
        const QRect at = check->List1->visualRect(check->List1->model()->index(row, 0));
        // A real double click begins with a plain click, which makes the row current before the
        // double-click event arrives.
        QTest::mouseClick(check->List1->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(check->List1->viewport(), Qt::LeftButton, {}, at.center());
    }
};

TEST_F(CheckWindowTest, ListsEachFindingWithItsIconGroupAndFieldUnderTheCounts) {
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    EXPECT_EQ(check->windowTitle(), "TEST.XWI - Mission Check");
    // The errors are the missing mothership of ShipGroup 2 and the craft number of ShipGroup 3,
    // and the warning is that both ShipGroup 1 and ShipGroup 3 are the player's. A count of one
    // takes the singular word.
    EXPECT_EQ(Counts(check), "2 errors, 1 warning, 2 notes");

    QStyle* style = QApplication::style();
    const QIcon error = style->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon note = style->standardIcon(QStyle::SP_MessageBoxInformation);
    // The order is by severity before group number: the warning about ShipGroup 1 comes after the
    // errors of ShipGroups 2 and 3, and the notes come last.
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
    // The mission check alone is enough to compare with, because the briefing adds no findings
    // here, so row r of the list is findings[r]. The two size assertions must hold before the
    // loop, which indexes both by the same number.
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
    // The section must hold the text as the font measures it, and in the first column another 16
    // pixels for the icon beside it. This is a lower bound, as cell margins are not counted.
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r)
        for (int column : {0, 1})
            EXPECT_GE(header->sectionSize(column), metrics.horizontalAdvance(QString::fromStdString(
                                                       Cell(check->List1, r, column))) +
                                                       (column == 0 ? 16 : 0));
    // The smallest width is where the text needs the most lines. Row heights depend on the column
    // width, so the pending layout events have to run before the cell is measured.
    check->resize(check->minimumSize());
    QApplication::processEvents();
    const QModelIndex longest = check->List1->model()->index(0, 2);
    const QRect room = check->List1->visualRect(longest);
    // Measures the wrapped text in the cell's width less 6 pixels, with a height of 10000 so that
    // nothing limits the number of lines. The first check below makes sure that the text really
    // wraps; with a single line the second would prove little.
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

    // The value is changed first and recorded afterwards, and the record is what makes the check
    // run again. With -1 the group names no mothership, so the first error goes and the selected
    // warning moves from row 2 to row 1.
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
    // Becoming active makes the window check again. The new warning about ShipGroup 1's name comes
    // after the two errors and before the one about the player groups, so it takes row 2 and
    // pushes the selected finding to row 3.
    ASSERT_TRUE(QTest::qWaitForWindowActive(check));
    EXPECT_EQ(Counts(check), "2 errors, 2 warnings, 2 notes");
    EXPECT_EQ(Cell(check->List1, 2, 1), "Designation");
    EXPECT_EQ(Cell(check->List1, 2, 0), "ShipGroup 1 - X-W") << "no blank after an empty name";
    // The selected finding's text names the group anew; it is still the one on that field.
    EXPECT_EQ(Cell(check->List1, 3, 1), "Personnel Vessel");
    EXPECT_EQ(SelectedRow(), 3);

    // A closed window is told nothing more and comes back checked afresh.
    check->close();
    // Lets deferred deletions run before the next step is recorded, so that the history sends its
    // notice when the closed window is gone. The pointer in check is stale from here until
    // OpenCheck fetches it again.
    FlushDeletes();
    st.ShipGroups[3].player_craft = 0;
    st.Journal().Record("Edit ShipGroup 3");
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    // Setting player_craft to 0 takes away two findings, the craft error and the warning about two
    // player groups. What remains is the mothership error and the warning about the name emptied
    // earlier in this test, whose change is still in the mission.
    EXPECT_EQ(Counts(check), "1 error, 1 warning, 2 notes");
}

TEST_F(CheckWindowTest, AListScrolledDownStaysThereThroughARefresh) {
    // Replaces the fixture's mission with one that has enough findings to need a scroll bar: the
    // 24 mine groups alone give 24 of the 25 notes expected below.
    testing::NewGroupsMission(st, 16, 24);
    for (int n = 1; n <= 24; ++n)
        st.ObjectGroups[n].object_count = 3; // a note for each mine group
    st.MissionBriefing = NewBriefing(st);
    st.Journal().Reset();
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    QScrollBar* bar = check->List1->verticalScrollBar();
    // The range must be long enough that two steps above the end is still well away from the top.
    // A list that jumps to either end on a refresh then shows a different value.
    ASSERT_GT(bar->maximum(), 4);
    bar->setValue(bar->maximum() - 2);
    const int scrolled = bar->value();
    SetFieldText(st.ShipGroups[16].designation, ""); // one warning more
    st.Journal().Record("Edit ShipGroup 16");
    ASSERT_EQ(Counts(check), "0 errors, 1 warning, 25 notes");
    QApplication::processEvents(); // the list lays its rows out again
    // Painting the window makes the view finish any layout it has put off, so a late jump of the
    // scroll bar would happen before its value is compared.
    check->grab();
    EXPECT_EQ(bar->value(), scrolled);
}

TEST_F(CheckWindowTest, DoubleClickOrEnterOpensTheGroupWithItsFieldFocused) {
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    // The row picks the finding, while row_in_list counts from zero in the group list, so
    // ShipGroup 2 is entry 1. The last two cases reach the same finding by both ways, the second
    // of them with the dialog already showing that group.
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
        // After the first round the focus is in a group dialog. The check window is brought back
        // to the front so that each round begins from it and the focus has to move again.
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
        // The lists are numbered 1 for ShipGroups and 2 for ObjectGroups. The state and the list
        // widget are both compared, since the opened group must be the selected one in each of
        // them.
        EXPECT_EQ(st.CurrentList, c.ship ? 1 : 2);
        EXPECT_EQ(c.ship ? st.SelectedShip : st.SelectedObject, c.row_in_list);
        EXPECT_EQ((c.ship ? form->List1 : form->List2)->currentRow(), c.row_in_list);
        QWidget* control = dialog->findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr);
        // Window activation is asynchronous, and a widget gets the application's focus only once
        // its window is active, so the focus is waited for and not read just once.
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
        // The counter runs on through all rounds, so only its change matters. If the old value
        // were not selected, the digit would be added to it, or refused in a full box.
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
    // Called directly because a disabled window receives no clicks or keys, so this tests the
    // method's own refusal. Finding 0 is about ShipGroup 2, which is entry 1 of the list: had it
    // been opened, the current row would no longer be 0.
    check->OpenFinding(0);
    EXPECT_FALSE(form->ShipDialog()->isVisible());
    EXPECT_EQ(form->List1->currentRow(), 0) << "no partner was chosen for the swap";
    form->SwapDialog()->close();
    EXPECT_TRUE(form->IDM_CHECK->isEnabled());
    EXPECT_TRUE(check->isEnabled());
}

TEST_F(CheckWindowTest, CheckFollowsSummaryInfoOpensOneWindowAndClosesWithTheList) {
    const QList<QAction*> bar = form->menuBar()->actions();
    // indexOf gives -1 for an action that is not in the bar. The two assertions keep the index for
    // the following action inside the list.
    const qsizetype summary = bar.indexOf(form->IDM_SUMMARY);
    ASSERT_GE(summary, 0);
    ASSERT_LT(summary + 1, bar.size());
    EXPECT_EQ(bar[summary + 1], form->IDM_CHECK);
    EXPECT_EQ(form->IDM_CHECK->text().toStdString(), "Chec&k...");

    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    // A QPointer turns null when its object is destroyed. It serves first to show that a second
    // opening returns the same window, and at the end of the test to show that the window went
    // with the list.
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
    // Collects the words in lower case, without mnemonic and asterisk marks, split at any run of
    // white space. Other punctuation stays part of its word: "Chec&k..." would be kept as
    // "check...".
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
    // Makes three checks for one field: the control's name is found in the dialog, the label is
    // not just the record's name, and each word of the label occurs somewhere in the dialog. The
    // words need not stand together there, as they are looked up one by one.
    const auto names_its_control = [](GroupKind kind, const char* field, QWidget* dialog,
                                      const std::set<QString>& words) {
        SCOPED_TRACE(field);
        const QString name = FindingControl(kind, field);
        EXPECT_NE(dialog->findChild<QWidget*>(name), nullptr);
        const QString label = FindingLabel(kind, field);
        EXPECT_NE(label, QString(field)) << "shown by its record name";
        // Splitting at single blanks keeps empty parts, and DialogWords never holds an empty word,
        // so a doubled blank in a label fails here too.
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
    // This field belongs to a row of check boxes, and the first of them stands for it.
    EXPECT_EQ(FindingControl(GroupKind::Ship, "waypoint_used").toStdString(), "Check3(0)");
    EXPECT_TRUE(FindingControl(GroupKind::Ship, "object_count").isEmpty());
    EXPECT_TRUE(FindingControl(GroupKind::None, "craft_count").isEmpty());
    // Findings about the mission name ShipGroup fields.
    EXPECT_EQ(FindingLabel(GroupKind::None, "player_craft").toStdString(), "Personnel Vessel");
    EXPECT_EQ(FindingLabel(GroupKind::Object, "side").toStdString(), "Side");
    // A field without a label of its own is shown by its record name, so the column is not left
    // blank. FindingControl differs: for a field its kind of group does not have, it gives an
    // empty name.
    EXPECT_EQ(FindingLabel(GroupKind::Ship, "word_8c").toStdString(), "word_8c");
}

// ---- The briefing's findings ----

// Whatever the briefing rules name, the Field column reads it in words, never as the bare
// record field; an event's parameter by what the event's type takes.
TEST(BriefingFindingLabels, EveryFieldTheRulesNameReadsInWords) {
    AppState st;
    testing::NewGroupsMission(st, 2, 1);
    // Starts from a briefing that fits the mission and then spoils it one field at a time, so that
    // the faults together bring up each field listed in by_field, and params as well.
    Briefing b = NewBriefing(st);
    b.header_copy.time_limit = 9;
    b.header_copy.end_event = 9;
    b.header_copy.word_06 = 9;
    b.header_copy.deathstar_surface = 1;
    b.header_copy.completion_text[1][0] = 'X';
    b.icons.pop_back();
    b.strings[1].text.assign(1023, 'W');
    BriefingPage page = b.pages[0];
    page.coordinate_set = 9;
    page.page_type = 9;
    // Each event is a time, a type and its parameters. The second event's time, 4, is earlier than
    // the first one's, 8, and the parameters name a string, a tag and an icon that the briefing
    // does not have.
    page.events = {{8, briefing_event::kCaption, {40}}, {4, 27, {0, 1, 1}}, {9000, 22, {99}}};
    b.pages.push_back(page);
    const std::map<std::string, std::string> by_field = {
        {"time_limit", "Header copy: Mission Time"},
        {"end_event", "Header copy: On Eject, DeathStar Objective"},
        {"word_06", "Header copy: word_06"},
        {"deathstar_surface", "Header copy: DeathStar Surface"},
        {"completion_text", "Header copy: Completion Text"},
        {"icon_count", "Icon count"},
        {"strings", "String length"},
        {"coordinate_set", "Page coordinate set"},
        {"page_type", "Page viewport setting"},
        {"time", "Event time"},
    };
    // The keys are the places of the three events above, counted from one as findings count them.
    const std::map<int, std::string> params_by_event = {
        {1, "Event string"}, {2, "Event tag"}, {3, "Event icon"}};
    std::set<std::string> seen;
    // A field that is in neither map makes at() throw and the test fail, so a rule on a new field
    // needs its label entered here.
    for (const Finding& f : CheckBriefing(b, &st)) {
        SCOPED_TRACE(f.text);
        seen.insert(f.field);
        const std::string label = BriefingFindingLabel(f, &b).toStdString();
        if (f.field == "params")
            EXPECT_EQ(label, params_by_event.at(f.event));
        else
            EXPECT_EQ(label, by_field.at(f.field));
    }
    // The lookups in the loop admit only the ten fields of the map and params, so eleven different
    // ones seen means that each of them really came up. Without this, an entry that no fault
    // triggers would go unnoticed.
    EXPECT_EQ(seen.size(), by_field.size() + 1) << "every field, and params";
    // Without the briefing, or past its events, a parameter is still named in words.
    Finding lost{Severity::Error, GroupKind::None, 0, "params", "?"};
    lost.briefing = true;
    lost.page = 7;
    lost.event = 3;
    EXPECT_EQ(BriefingFindingLabel(lost, &b).toStdString(), "Event parameters");
    EXPECT_EQ(BriefingFindingLabel(lost, nullptr).toStdString(), "Event parameters");
}

// m.XWI with the crowded briefing, its header copy the mission's, and three faults: page 1
// event 6 tags icon 30, page 2 names coordinate set 5, its event 2 captions string 40.
class CheckBriefingTest : public testing::BriefingWindowFixture {
protected:
    check_window* check = nullptr;

    void OpenMission() {
        ASSERT_NO_FATAL_FAILURE(OpenFile("m.XWI", 3, 2));
        Briefing b = testing::CrowdedBriefing();
        // Copies the mission's own header values, so that the header copy adds no findings and the
        // faults set below are the only errors of the briefing.
        b.header_copy = MissionHeaderCopy(st);
        // The indexes count from zero and the findings from one: pages[0].events[5] is reported as
        // page 1, event 6.
        b.pages[0].events[5].params[0] = 30;
        b.pages[1].coordinate_set = 5;
        b.pages[1].events[1].params[0] = 40;
        st.MissionBriefing = b;
        st.Journal().Reset();
        // Last, so that the window opens on the finished briefing and needs no refresh to show its
        // faults.
        OpenCheck();
    }
    void OpenCheck() {
        // The menu action belongs to the list window, so that window has to exist first.
        group_form* form = OpenGroups();
        ASSERT_NE(form, nullptr);
        form->IDM_CHECK->trigger();
        check = form->CheckDialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(check));
    }
    // The row whose finding's text starts with `start`, or -1.
    int RowStarting(const std::string& start) const {
        // Looks a finding up by its text because its row depends on how many findings of higher
        // severity stand before it. Where several match, the first row is returned.
        for (int r = 0; r < check->List1->model()->rowCount(); ++r)
            if (Cell(check->List1, r, 2).starts_with(start))
                return r;
        return -1;
    }
    // Counts what the mission alone contributes, which lets the tests tell the briefing's share
    // from the total.
    int MissionCount(Severity severity) const { return CountFindings(CheckMission(st), severity); }
};

TEST_F(CheckBriefingTest, ListsTheBriefingsFindingsAfterTheMissionsOfTheSameSeverity) {
    ASSERT_NO_FATAL_FAILURE(OpenMission());
    // Rows count from zero, so this number is also the row of the first briefing error. With two
    // mission errors, for example, the briefing's three would be on rows 2, 3 and 4.
    const int errors = MissionCount(Severity::Error);
    const struct {
        int row;
        std::string field, text;
    } rows[] = {
        {errors, "Event icon",
         "Page 1, event 6 (Icon tag 2): icon 30 does not exist; the briefing has 16 icons."},
        {errors + 1, "Page coordinate set",
         "Page 2: coordinate set 5 does not exist; the briefing has 2 coordinate sets."},
        {errors + 2, "Event string",
         "Page 2, event 2 (Caption): string 40 does not exist; the briefing has 32 strings."},
        {check->List1->model()->rowCount() - 1, "Icon count",
         "The briefing has 16 icons, but the mission has 5 groups."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(Cell(check->List1, r.row, 0), "Briefing");
        EXPECT_EQ(Cell(check->List1, r.row, 1), r.field);
        EXPECT_EQ(Cell(check->List1, r.row, 2), r.text);
    }
    // The warnings begin after the briefing's errors; the counts hold both files.
    ASSERT_LT(errors + 3, check->List1->model()->rowCount());
    EXPECT_EQ(check->Findings()[std::size_t(errors + 3)].severity, Severity::Warning);
    EXPECT_EQ(Counts(check), FindingCountsText(CheckMissionAndBriefing(st)).toStdString());
    EXPECT_EQ(CountFindings(check->Findings(), Severity::Error), errors + 3);
    EXPECT_EQ(CountFindings(check->Findings(), Severity::Note), MissionCount(Severity::Note) + 1);
    // The record's own name is the Field column's tooltip, as for the mission's findings.
    EXPECT_EQ(check->List1->model()->index(errors + 2, 1).data(Qt::ToolTipRole).toString(),
              "params");
}

TEST_F(CheckBriefingTest, FollowsBriefingStepsOfTheHistory) {
    ASSERT_NO_FATAL_FAILURE(OpenMission());
    ASSERT_NO_FATAL_FAILURE(OpenGroups()); // the check is not active: only the history tells it
    const int errors = CountFindings(check->Findings(), Severity::Error);
    ASSERT_GE(RowStarting("Page 2, event 2 (Caption)"), 0);

    // String 3 exists among the briefing's 32, so just this one error goes, while those about icon
    // 30 and coordinate set 5 stay.
    st.MissionBriefing->pages[1].events[1].params[0] = 3;
    st.Journal().Record("Edit Caption");
    EXPECT_EQ(CountFindings(check->Findings(), Severity::Error), errors - 1);
    EXPECT_EQ(RowStarting("Page 2, event 2 (Caption)"), -1);
    EXPECT_EQ(Counts(check), FindingCountsText(CheckMissionAndBriefing(st)).toStdString());

    st.Journal().Undo();
    EXPECT_EQ(CountFindings(check->Findings(), Severity::Error), errors);
    EXPECT_GE(RowStarting("Page 2, event 2 (Caption)"), 0);

    // A step that takes the briefing away leaves only the note that there is none.
    st.MissionBriefing.reset();
    st.Journal().Record("Delete Briefing");
    // All three briefing errors went with the briefing, so the total is the mission's own count
    // again.
    EXPECT_EQ(CountFindings(check->Findings(), Severity::Error), MissionCount(Severity::Error));
    const int none = RowStarting("The mission has no briefing.");
    ASSERT_GE(none, 0);
    EXPECT_EQ(Cell(check->List1, none, 0), "Briefing");
    // This finding is about the briefing as a whole, so it has no field to show.
    EXPECT_EQ(Cell(check->List1, none, 1), "");
}

// Double-click or Enter on a briefing finding shows the briefing window with the page
// selected, the event selected and the playback at the event's time.
TEST_F(CheckBriefingTest, DoubleClickOrEnterShowsTheBriefingAtTheEvent) {
    ASSERT_NO_FATAL_FAILURE(OpenMission());
    // Pages count from zero here and the finding texts from one. events_done is how many events
    // have been played once the named one has taken effect, so event 6 gives 6. The cases go from
    // the second page to the first and back, which makes the window change pages both ways.
    const struct {
        std::string finding;
        bool enter;
        int page, events_done, tick;
    } cases[] = {
        {"Page 2, event 2 (Caption)", false, 1, 2, 0},
        {"Page 1, event 6 (Icon tag 2)", true, 0, 6, 40},
        {"Page 1, event 6 (Icon tag 2)", false, 0, 6, 40},
        {"Page 2: coordinate set", true, 1, -1, -1}, // the page as a whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finding + (c.enter ? " Enter" : " double-click"));
        check->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(check));
        const int row = RowStarting(c.finding);
        ASSERT_GE(row, 0);
        // The click below goes to a point in the viewport and reaches only a row that is in sight,
        // so the row is scrolled there first.
        check->List1->scrollTo(check->List1->model()->index(row, 0));
        const QRect at = check->List1->visualRect(check->List1->model()->index(row, 0));
        // Serves both ways: it selects the row that Enter then opens, and it is the first half of
        // the double click.
        QTest::mouseClick(check->List1->viewport(), Qt::LeftButton, {}, at.center());
        if (c.enter)
            QTest::keyClick(check->List1, Qt::Key_Return);
        else
            QTest::mouseDClick(check->List1->viewport(), Qt::LeftButton, {}, at.center());

        briefing_window* window = briefings->window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->CurrentPage(), c.page);
        EXPECT_EQ(window->PageList->currentRow(), c.page);
        EXPECT_FALSE(window->Playing());
        // A finding about a whole page names no event, so the page was all there was to compare.
        if (c.events_done < 0)
            continue;
        EXPECT_EQ(window->EventsDone(), c.events_done);
        // The selected event is the last one played, whose place in the list is one less than the
        // number of events done.
        EXPECT_EQ(window->EventList->currentItem(),
                  window->EventList->topLevelItem(c.events_done - 1));
        EXPECT_EQ(window->CurrentTick(), c.tick);
        EXPECT_EQ(window->Timeline->value(), c.tick);
    }
}

TEST_F(CheckBriefingTest, TheNoteOfAMissingBriefingOpensTheWindowThatOffersOne) {
    // Opens the file without OpenMission, which would put a briefing into the mission.
    ASSERT_NO_FATAL_FAILURE(OpenFile("m.XWI", 3, 2));
    ASSERT_FALSE(st.MissionBriefing);
    ASSERT_NO_FATAL_FAILURE(OpenCheck());
    const int row = RowStarting("The mission has no briefing.");
    ASSERT_GE(row, 0);
    check->OpenFinding(row);
    briefing_window* window = briefings->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->NewBriefingButton->isVisibleTo(window));
}

// ---- The question before Save ----

class SaveQuestionTest : public testing::MainWindowFixture {
protected:
    // A new mission whose one ShipGroup names `errors` groups that are not there.
    void NewMissionWithErrors(int errors) {
        w->IDM_NEW->trigger();
        ASSERT_TRUE(st.MissionPresent);
        // The faults add up, so two errors include the first. Counting from zero, 4 means
        // ShipGroup 5, and the mission has only one ShipGroup.
        if (errors >= 1)
            st.ShipGroups[1].mothership = 4;
        if (errors >= 2)
            st.ShipGroups[1].primary_target = 9;
        // Makes sure that each fault counts as exactly one error, because the tests expect this
        // number in the question's text.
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
        // Drops the messages of the round before, so that the size checked below counts only what
        // this Save asked.
        platform.messages.clear();
        // The answer and the file name must both be ready before the command is triggered, since
        // Save asks and writes within that call.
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
        // The file must match the mission byte for byte: saving with errors writes them as they
        // are and corrects nothing.
        EXPECT_EQ(testing::Bytes(bytes.begin(), bytes.end()), WriteMission(st));
        EXPECT_EQ(ShownCheckWindow(), nullptr);
    }
}

TEST_F(SaveQuestionTest, NoSavesNothingShowsTheCheckAndStopsTheClose) {
    ASSERT_NO_FATAL_FAILURE(NewMissionWithErrors(2));
    // Only the answer is prepared and no file name, because a No must end the command before a
    // file is asked for.
    platform.answers.push_back(Answer::No);
    w->IDM_SAVE->trigger();
    EXPECT_TRUE(platform.dialogs.empty()) << "no file dialog";
    check_window* check = ShownCheckWindow();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(Counts(check), "2 errors, 0 warnings, 2 notes") << "a new mission has no briefing";
    ASSERT_NE(groups->form(), nullptr);
    EXPECT_TRUE(groups->form()->isVisible());
    // Closes the window that the first No opened, so that the one found at the end of the test
    // must have been opened by the second.
    check->close();
    FlushDeletes();

    // Closing the program: Yes to saving the changes, No to saving with errors.
    platform.answers.push_back(Answer::Yes);
    // The answers are used in the order they were added, so this one goes to the question about
    // errors, which is asked only after the user has agreed to save.
    platform.answers.push_back(Answer::No);
    w->close();
    EXPECT_TRUE(w && w->isVisible()) << "the close was abandoned";
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_EQ(platform.messages.back().text, "The mission check found 2 errors.\r\rSave anyway?");
    EXPECT_NE(ShownCheckWindow(), nullptr);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// What the game would fly wrongly in the briefing asks as the mission's errors do.
TEST_F(SaveQuestionTest, BriefingErrorsAskToo) {
    ASSERT_NO_FATAL_FAILURE(NewMissionWithErrors(0));
    Briefing b = NewBriefing(st);
    ASSERT_FALSE(b.pages.empty());
    // Put first at time 0, so it cannot come later than the event after it and break the order of
    // times. The only error is then the string it names, which matches the single one in the
    // question.
    b.pages[0].events.insert(b.pages[0].events.begin(),
                             BriefingEvent{0, briefing_event::kCaption, {40}});
    st.MissionBriefing = b;
    platform.answers.push_back(Answer::No);
    w->IDM_SAVE->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "The mission check found 1 error.\r\rSave anyway?");
    EXPECT_TRUE(platform.dialogs.empty()) << "no file dialog";
    check_window* check = ShownCheckWindow();
    ASSERT_NE(check, nullptr);
    // Errors head the list and the mission has none of its own, so the briefing's error is on the
    // first row.
    EXPECT_EQ(Cell(check->List1, 0, 0), "Briefing");
}

TEST_F(SaveQuestionTest, WarningsAndNotesNeverAsk) {
    ASSERT_NO_FATAL_FAILURE(NewMissionWithErrors(0));
    SetFieldText(st.ShipGroups[1].designation, ""); // a warning
    st.ShipGroups[1].wave_count = 2;                // a note
    const std::vector<Finding> findings = CheckMission(st);
    // These two assertions show that there is something to find; without them the test would also
    // pass on a mission with no findings.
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
