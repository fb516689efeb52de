// Undo and redo of the Ships & Objects window's steps on real widgets, from its own Edit menu and
// from the main window's: the mission's bytes, the lists with their selection, every companion
// window showing the mission as it stands again, and when the two items may act at all.

#include "check/check_window.h"
#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "groups/group_map.h"
#include "groups/swap_dialog.h"
#include "map/map_model.h"
#include "map/map_view.h"
#include "map/map_window.h"
#include "mission/briefing_check.h"
#include "mission/edit_journal.h"
#include "mission/group_texts.h"
#include "mission/mission_check.h"
#include "mission/ship_fields.h"
#include "mission/summary_rows.h"
#include "mission/xwi_file.h"
#include "shell/completion_text_dialog.h"
#include "summary/summary_dialog.h"
#include "support/keyboard.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>

namespace velnok {
namespace {

using testing::Bytes;
using testing::ClickRow;
using testing::CtrlKey;
using testing::DoubleClickRow;
using testing::FlushDeletes;
using testing::Rows;

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What undo and redo bring back: the saved bytes and the state of both lists.
struct Moment {
    Bytes bytes;
    int list = 0;
    int ship_row = -1, object_row = -1;
    QStringList ships, objects;
};

// The window whose Edit menu the keys go to.
enum class Keys { GroupWindow, MainWindow };

class GroupUndoTest : public testing::MainWindowFixture {
protected:
    group_form* form = nullptr;
    QPointer<ship_dialog> ship;
    QPointer<object_dialog> object;
    QPointer<summary_dlg> summary;
    QPointer<check_window> check;
    QPointer<map_window> map;

    void TearDown() override {
        if (map)
            map->close();
        MainWindowFixture::TearDown();
    }

    // Opens from a file a mission of readable groups: ShipGroups G1 .. G<ships>, the player in
    // G1, each at its own place, G3 targeting G1 and G4 waiting on G2; ObjectGroups of rising
    // types, each at its own place. Then the Ships & Objects window.
    void OpenMission(int ships, int objects) {
        AppState made;
        testing::NewGroupsMission(made, ships, objects);
        made.format_id = 2; // what the reader takes for a mission file
        for (int n = 1; n <= ships; ++n) {
            ShipGroup& g = made.ShipGroups[n];
            SetFieldText(g.designation, "G" + std::to_string(n));
            g.waypoint_x[0] = static_cast<std::int16_t>(n * 1000);
            g.waypoint_y[0] = static_cast<std::int16_t>(-n * 250);
        }
        if (ships >= 3)
            made.ShipGroups[3].primary_target = 0;
        if (ships >= 4)
            made.ShipGroups[4].arrival_group = 1;
        for (int n = 1; n <= objects; ++n) {
            ObjectGroup& o = made.ObjectGroups[n];
            o.object_type = static_cast<std::int16_t>(17 + n);
            o.x = static_cast<std::int16_t>(n * 500);
        }
        const Bytes image = WriteMission(made);
        QFile f(dir.filePath("m.XWI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
        f.close();
        st.ModifiedFlag = false; // the earlier case's changes are not saved
        platform.ChooseFile(dir.filePath("m.XWI").toStdString());
        w->IDM_OPEN->trigger();
        ASSERT_EQ(WriteMission(st), image);
        ASSERT_FALSE(st.Journal().CanUndo());
        FlushDeletes(); // the windows that Open closed
        form = OpenGroups();
        ASSERT_NE(form, nullptr);
    }

    // Every window that shows the mission: the ship dialog on G2, the object dialog on the
    // second ObjectGroup, the summary, the mission check and the map.
    void OpenCompanions() {
        DoubleClickRow(form->List1, 1);
        ship = form->ShipDialog();
        DoubleClickRow(form->List2, 1);
        object = form->ObjectDialog();
        form->IDM_SUMMARY->trigger();
        summary = form->SummaryDialog();
        form->IDM_CHECK->trigger();
        check = form->CheckDialog();
        form->IDM_MAP->trigger();
        map = form->findChild<GroupMap*>()->window();
        ASSERT_TRUE(ship && object && summary && check && map);
        for (QWidget* window : std::initializer_list<QWidget*>{ship, object, summary, check, map})
            ASSERT_TRUE(window->isVisible()) << window->objectName().toStdString();
        ASSERT_NO_FATAL_FAILURE(Activate(form));
    }

    static void Activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QWidget* Window(Keys keys) const {
        return keys == Keys::GroupWindow ? static_cast<QWidget*>(form) : w.data();
    }
    // The keys as the user presses them: in the active window, to the control with the focus.
    void Press(Keys keys, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* window = Window(keys);
        ASSERT_NO_FATAL_FAILURE(Activate(window));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, key, modifiers);
    }

    Moment Now() const {
        return {WriteMission(st),          st.CurrentList,    form->List1->currentRow(),
                form->List2->currentRow(), Rows(form->List1), Rows(form->List2)};
    }
    void ExpectMoment(const Moment& m) const {
        EXPECT_EQ(WriteMission(st), m.bytes);
        EXPECT_EQ(Rows(form->List1), m.ships);
        EXPECT_EQ(Rows(form->List2), m.objects);
        EXPECT_EQ(st.CurrentList, m.list);
        EXPECT_EQ(form->List1->currentRow(), m.ship_row);
        EXPECT_EQ(form->List2->currentRow(), m.object_row);
        EXPECT_EQ(st.SelectedShip, m.ship_row);
        EXPECT_EQ(st.SelectedObject, m.object_row);
        // The current list holds the focus, so it stays current once the window is active.
        EXPECT_EQ(form->focusWidget(), m.list == 1 ? form->List1 : form->List2);
    }

    // The items of both Edit menus: "&Undo <label>" or a disabled "&Undo", and so for Redo.
    void ExpectItems(const std::string& undo, const std::string& redo) const {
        for (auto [name, item, label] : {std::tuple{"group window undo", form->IDM_UNDO, undo},
                                         std::tuple{"main window undo", w->IDM_UNDO, undo},
                                         std::tuple{"group window redo", form->IDM_REDO, redo},
                                         std::tuple{"main window redo", w->IDM_REDO, redo}}) {
            SCOPED_TRACE(name);
            const QString verb = item == form->IDM_UNDO || item == w->IDM_UNDO ? "&Undo" : "&Redo";
            EXPECT_EQ(item->text(), label.empty() ? verb : verb + " " + Latin1(label));
            EXPECT_EQ(item->isEnabled(), !label.empty());
        }
    }

    // Each open companion shows the mission as it now stands. A group dialog follows the
    // selection while its list is current and otherwise keeps its group; with no group left to
    // show it is gone.
    void ExpectCompanionsShowTheMission() const {
        ExpectDialogsShowTheMission();
        ExpectSummaryShowsTheMission();
        ASSERT_TRUE(check && check->isVisible());
        EXPECT_EQ(check->Findings(), CheckMissionAndBriefing(st));
        ASSERT_TRUE(map && map->isVisible());
        ExpectMapShowsTheMission();
    }

    void ExpectDialogsShowTheMission() const {
        FlushDeletes();
        ASSERT_TRUE(ship && ship->isVisible());
        const int k = ship->ShownGroup();
        if (st.CurrentList == 1) {
            EXPECT_EQ(k, st.SelectedShip + 1);
        }
        ASSERT_TRUE(k >= 1 && k <= st.ShipCount) << "the ship dialog shows group " << k;
        const ShipGroup& g = st.ShipGroups[k];
        EXPECT_EQ(ship->windowTitle(),
                  QString("Ship Gp%1 - %2 %3")
                      .arg(k)
                      .arg(Latin1(std::string(CraftTypeName(g))), Latin1(DisplayName(g))));
        EXPECT_EQ(ship->text3->text(), Latin1(DisplayName(g)));
        EXPECT_EQ(ship->Text11[0]->text(), Latin1(CoordinateText(g.waypoint_x[0])));
        EXPECT_EQ(ship->Text9->text(), QString::number(g.arrival_group + 1));

        if (st.ObjectCount == 0) {
            EXPECT_TRUE(object.isNull()) << "no ObjectGroup left to show";
        } else {
            ASSERT_TRUE(object && object->isVisible());
            const int j = object->ShownGroup();
            if (st.CurrentList == 2) {
                EXPECT_EQ(j, st.SelectedObject + 1);
            }
            ASSERT_TRUE(j >= 1 && j <= st.ObjectCount) << "the object dialog shows group " << j;
            const ObjectGroup& o = st.ObjectGroups[j];
            EXPECT_EQ(
                object->windowTitle(),
                QString("Object Gp%1 - %2").arg(j).arg(Latin1(std::string(ObjectTypeName(o)))));
            EXPECT_EQ(object->Text3->text(), Latin1(CoordinateText(o.x)));
        }
    }

    void ExpectSummaryShowsTheMission() const {
        for (int r = 0; r < summary_dlg::kRows; ++r) {
            const SummaryRow row =
                r < st.ShipCount ? SummaryRowTexts(r + 1, st.ShipGroups[r + 1]) : SummaryRow{};
            for (int c = 0; c < kSummaryColumns; ++c)
                EXPECT_EQ(summary->Labels[c][r]->text(), Latin1(row[c]))
                    << "summary row " << r << " column " << c;
        }
    }

    void ExpectMapShowsTheMission() const {
        const MapModel shown = map->View->Model();
        const MapModel now = MapModel::Of(st);
        ASSERT_EQ(shown.ships.size(), now.ships.size());
        for (std::size_t i = 0; i < now.ships.size(); ++i) {
            EXPECT_EQ(shown.ships[i].label, now.ships[i].label);
            EXPECT_EQ(shown.ships[i].points, now.ships[i].points);
            EXPECT_EQ(shown.ships[i].used, now.ships[i].used);
        }
        ASSERT_EQ(shown.objects.size(), now.objects.size());
        for (std::size_t i = 0; i < now.objects.size(); ++i) {
            EXPECT_EQ(shown.objects[i].at, now.objects[i].at);
            EXPECT_EQ(shown.object_labels[shown.objects[i].label],
                      now.object_labels[now.objects[i].label]);
        }
    }

    // Runs an Edit command of the Ships & Objects window; its question is answered OK.
    void Command(QAction* command) {
        const bool asks = command != form->IDM_MOVEUP && command != form->IDM_MOVEDOWN;
        if (asks)
            platform.answers.push_back(Answer::Ok);
        const std::size_t questions = platform.messages.size();
        ASSERT_TRUE(command->isEnabled()) << command->objectName().toStdString();
        command->trigger();
        EXPECT_TRUE(platform.answers.empty()) << "the command did not ask";
        EXPECT_EQ(platform.messages.size(), questions + (asks ? 1 : 0));
    }
    void Swap(int list, int partner) {
        ASSERT_TRUE(form->IDM_SWAP->isEnabled());
        form->IDM_SWAP->trigger();
        QPointer<swap_dialog> dialog = form->SwapDialog();
        ASSERT_NE(dialog, nullptr);
        ClickRow(list == 1 ? form->List1 : form->List2, partner);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        FlushDeletes();
        ASSERT_TRUE(dialog.isNull());
    }
    // Types `text` over the box's contents, as the user does.
    static void Retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

// ---- Every kind of step, undone and redone from either window ----

TEST_F(GroupUndoTest, EachStepIsUndoneAndRedoneWithTheListsAndEveryWindow) {
    const struct {
        const char* name;
        int list, row; // where the user stands when the step begins
        std::function<void()> prepare;
        std::function<void()> step;
        std::string label;
    } cases[] = {
        {"ship dialog OK", 1, 2, [] {},
         [this] {
             DoubleClickRow(form->List1, 2);
             Retype(ship->text3, "Renamed");
             Retype(ship->Text11[0], "-12.5");
             QTest::mouseClick(ship->Button1, Qt::LeftButton);
         },
         "Edit ShipGroup 3"},
        {"object dialog OK", 2, 2, [] {},
         [this] {
             DoubleClickRow(form->List2, 2);
             Retype(object->Text3, "7.25");
             QTest::mouseClick(object->Button1, Qt::LeftButton);
         },
         "Edit ObjectGroup 3"},
        // The ship dialog follows the new last group, which is gone again after the undo.
        {"New at the end of the ships", 1, 3, [] {}, [this] { Command(form->IDM_NEW); },
         "New ShipGroup 5"},
        {"New among the objects", 2, 0, [] {}, [this] { Command(form->IDM_NEW); },
         "New ObjectGroup 2"},
        {"Paste a ShipGroup", 1, 3,
         [this] {
             ClickRow(form->List1, 0);
             Command(form->IDM_COPY);
         },
         [this] { Command(form->IDM_PASTE); }, "Paste ShipGroup 4"},
        {"Paste an ObjectGroup", 2, 0,
         [this] {
             ClickRow(form->List2, 2);
             Command(form->IDM_COPY);
         },
         [this] { Command(form->IDM_PASTE); }, "Paste ObjectGroup 1"},
        {"Delete a ShipGroup", 1, 1, [] {}, [this] { Command(form->IDM_DELETE); },
         "Delete ShipGroup 2"},
        {"Delete the last ObjectGroup", 2, 2, [] {}, [this] { Command(form->IDM_DELETE); },
         "Delete ObjectGroup 3"},
        {"Swap ShipGroups", 1, 0, [] {}, [this] { Swap(1, 2); }, "Swap ShipGroups 1 and 3"},
        {"Swap ObjectGroups", 2, 2, [] {}, [this] { Swap(2, 0); }, "Swap ObjectGroups 3 and 1"},
        {"Move Up", 1, 3, [] {}, [this] { Command(form->IDM_MOVEUP); }, "Move ShipGroup 4 Up"},
        {"Move Down", 2, 0, [] {}, [this] { Command(form->IDM_MOVEDOWN); },
         "Move ObjectGroup 1 Down"},
    };
    for (const auto& c : cases) {
        for (Keys keys : {Keys::GroupWindow, Keys::MainWindow}) {
            SCOPED_TRACE(std::string(c.name) + (keys == Keys::GroupWindow
                                                    ? ", keys in the Ships & Objects window"
                                                    : ", keys in the main window"));
            ASSERT_NO_FATAL_FAILURE(OpenMission(4, 3));
            ASSERT_NO_FATAL_FAILURE(OpenCompanions());
            // The other list has a row of its own selected, which the step leaves alone.
            ClickRow(c.list == 1 ? form->List2 : form->List1, 1);
            ClickRow(c.list == 1 ? form->List1 : form->List2, c.row);
            ASSERT_NO_FATAL_FAILURE(c.prepare());
            ClickRow(c.list == 1 ? form->List1 : form->List2, c.row);
            const Moment before = Now();
            ASSERT_NO_FATAL_FAILURE(c.step());
            const Moment after = Now();
            ASSERT_NE(after.bytes, before.bytes) << "the step changed the mission";
            ASSERT_EQ(st.Journal().StepCount(), 1u);
            ExpectItems(c.label, "");
            // A dialog's OK leaves its controls as typed; the other windows follow the step.
            ExpectSummaryShowsTheMission();
            EXPECT_EQ(check->Findings(), CheckMissionAndBriefing(st));
            ExpectMapShowsTheMission();

            // Elsewhere in the lists when the keys come.
            ClickRow(c.list == 1 ? form->List2 : form->List1, 0);
            ASSERT_NO_FATAL_FAILURE(Press(keys, Qt::Key_Z));
            ExpectMoment(before);
            ExpectItems("", c.label);
            EXPECT_TRUE(st.ModifiedFlag);
            ExpectCompanionsShowTheMission();

            ClickRow(c.list == 1 ? form->List2 : form->List1, 2);
            ASSERT_NO_FATAL_FAILURE(Press(keys, Qt::Key_Y));
            ExpectMoment(after);
            ExpectItems(c.label, "");
            ExpectCompanionsShowTheMission();

            ASSERT_NO_FATAL_FAILURE(Press(keys, Qt::Key_Z));
            ExpectMoment(before);
            ASSERT_NO_FATAL_FAILURE(
                Press(keys, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
            ExpectMoment(after);
            ExpectCompanionsShowTheMission();
            if (HasFailure())
                return; // one broken case is enough to read
        }
    }
}

// As after a Delete: once the only ObjectGroup is undone, its dialog goes and the object
// commands wait for a group; redone, the group opens in a fresh dialog.
TEST_F(GroupUndoTest, UndoingTheOnlyObjectGroupUnloadsItsDialog) {
    ASSERT_NO_FATAL_FAILURE(OpenMission(2, 0));
    ClickRow(form->List2, -1);
    ASSERT_EQ(st.CurrentList, 2);
    ASSERT_NO_FATAL_FAILURE(Command(form->IDM_NEW));
    DoubleClickRow(form->List2, 0);
    QPointer<object_dialog> dialog = form->ObjectDialog();
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_EQ(dialog->ShownGroup(), 1);

    ASSERT_NO_FATAL_FAILURE(Press(Keys::GroupWindow, Qt::Key_Z));
    FlushDeletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(form->List2->count(), 0);
    EXPECT_EQ(st.CurrentList, 2);
    for (QAction* off : {form->IDM_EDIT, form->IDM_COPY, form->IDM_DELETE, form->IDM_SWAP})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(form->IDM_NEW->isEnabled());

    ASSERT_NO_FATAL_FAILURE(Press(Keys::GroupWindow, Qt::Key_Y));
    EXPECT_EQ(Rows(form->List2), QStringList{"Obj1\tMine 1"});
    EXPECT_TRUE(form->IDM_EDIT->isEnabled());
    form->IDM_EDIT->trigger();
    ASSERT_NE(form->ObjectDialog(), nullptr);
    EXPECT_TRUE(form->ObjectDialog()->isVisible());
    EXPECT_EQ(form->ObjectDialog()->ShownGroup(), 1);
}

// A minimized summary and ship dialog are rebuilt when they are shown again, not meanwhile;
// what the minimized dialog's controls still show is never stored over another group.
TEST_F(GroupUndoTest, MinimizedWindowsShowTheRestoredMissionWhenShown) {
    ASSERT_NO_FATAL_FAILURE(OpenMission(4, 3));
    ASSERT_NO_FATAL_FAILURE(OpenCompanions());
    ClickRow(form->List1, 3);
    const Bytes before = WriteMission(st);
    ASSERT_NO_FATAL_FAILURE(Command(form->IDM_NEW)); // ShipGroup 5, shown in the ship dialog
    ASSERT_EQ(ship->ShownGroup(), 5);
    summary->showMinimized();
    ship->showMinimized();
    ASSERT_TRUE(summary->isMinimized() && ship->isMinimized());
    const QString fifth_row = summary->Labels[kSummaryName][4]->text();
    ASSERT_EQ(fifth_row, "NoName");

    ASSERT_NO_FATAL_FAILURE(Press(Keys::MainWindow, Qt::Key_Z));
    ASSERT_EQ(WriteMission(st), before);
    EXPECT_EQ(summary->Labels[kSummaryName][4]->text(), fifth_row) << "rebuilt while minimized";
    EXPECT_EQ(ship->windowTitle(), "Ship Gp4 - X-W G4");
    EXPECT_EQ(ship->text3->text(), "NoName") << "the controls are not refilled while minimized";
    QTest::mouseClick(ship->Button1, Qt::LeftButton);
    EXPECT_EQ(WriteMission(st), before) << "OK stored the gone group's fields";
    EXPECT_EQ(st.Journal().StepCount(), 1u);

    summary->showNormal();
    ship->showNormal();
    ExpectSummaryShowsTheMission();
    EXPECT_EQ(ship->ShownGroup(), 4);
    EXPECT_EQ(ship->text3->text(), "G4");
    EXPECT_EQ(ship->Text11[0]->text(), "40.00");
}

// ---- The items ----

TEST_F(GroupUndoTest, TheEditMenuStartsWithUndoAndRedoAndASeparator) {
    ASSERT_NO_FATAL_FAILURE(OpenMission(3, 2));
    QStringList items;
    for (QAction* a : form->IDM_E->menu()->actions())
        items << (a->isSeparator() ? "-" : a->text());
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items.mid(0, 5), (QStringList{"&Undo", "&Redo", "-", "&Edit", "&New"}));
    EXPECT_EQ(form->IDM_UNDO->shortcuts(), w->IDM_UNDO->shortcuts());
    EXPECT_EQ(form->IDM_REDO->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    ExpectItems("", "");
    // Nothing to undo: the keys change nothing.
    const Bytes before = WriteMission(st);
    ASSERT_NO_FATAL_FAILURE(Press(Keys::GroupWindow, Qt::Key_Z));
    ASSERT_NO_FATAL_FAILURE(Press(Keys::GroupWindow, Qt::Key_Y));
    EXPECT_EQ(WriteMission(st), before);
    EXPECT_FALSE(st.ModifiedFlag);
}

// While a swap is pending, neither window's items act, whichever way they are reached.
TEST_F(GroupUndoTest, APendingSwapDisablesBothWindowsItems) {
    ASSERT_NO_FATAL_FAILURE(OpenMission(4, 2));
    ClickRow(form->List1, 1);
    ASSERT_NO_FATAL_FAILURE(Command(form->IDM_DELETE));
    ASSERT_NO_FATAL_FAILURE(Command(form->IDM_NEW));
    ASSERT_NO_FATAL_FAILURE(Press(Keys::GroupWindow, Qt::Key_Z));
    ExpectItems("Delete ShipGroup 2", "New ShipGroup 3");
    const Bytes before = WriteMission(st);

    ClickRow(form->List1, 0);
    form->IDM_SWAP->trigger();
    QPointer<swap_dialog> dialog = form->SwapDialog();
    ASSERT_TRUE(dialog && st.SwapMode);
    ExpectItems("", "");
    for (QAction* item : {form->IDM_UNDO, form->IDM_REDO, w->IDM_UNDO, w->IDM_REDO})
        item->trigger();
    QTest::keyClick(form->List1, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form->List1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(WriteMission(st), before);

    QTest::mouseClick(dialog->Command2, Qt::LeftButton); // Cancel
    FlushDeletes();
    ASSERT_FALSE(st.SwapMode);
    ExpectItems("Delete ShipGroup 2", "New ShipGroup 3");
}

// A modal box of the main window blocks both windows' items, and they come back after it.
TEST_F(GroupUndoTest, AModalBoxDisablesBothWindowsItems) {
    ASSERT_NO_FATAL_FAILURE(OpenMission(3, 1));
    ClickRow(form->List1, 2);
    ASSERT_NO_FATAL_FAILURE(Command(form->IDM_DELETE));
    ExpectItems("Delete ShipGroup 3", "");
    bool ran = false;
    platform.OnNextModal<completion_text_dlg>([this, &ran](completion_text_dlg& d) {
        ran = true;
        ExpectItems("", "");
        form->IDM_UNDO->trigger();
        w->IDM_UNDO->trigger();
        EXPECT_EQ(st.ShipCount, 2);
        QTest::mouseClick(d.Button2, Qt::LeftButton); // Cancel
    });
    ASSERT_NO_FATAL_FAILURE(Activate(w));
    w->IDM_CPLTEXT->trigger();
    ASSERT_TRUE(ran);
    ExpectItems("Delete ShipGroup 3", "");
}

// Ctrl+Z in a text box takes back the typing there, not a mission step. In the main window's
// mission time, where the focus rests, the keys reach the Edit menu once the box has no typing
// left to take back or replay. The keys carry the control characters a real keyboard types.
TEST_F(GroupUndoTest, CtrlZInATextBoxUndoesTheTypingFirst) {
    ASSERT_NO_FATAL_FAILURE(OpenMission(3, 1));
    ClickRow(form->List1, 2);
    ASSERT_NO_FATAL_FAILURE(Command(form->IDM_DELETE));
    DoubleClickRow(form->List1, 0);
    ship_dialog* dialog = form->ShipDialog();
    ASSERT_NO_FATAL_FAILURE(Activate(dialog));
    Retype(dialog->text3, "Typed");
    CtrlKey(dialog->text3, Qt::Key_Z);
    EXPECT_EQ(dialog->text3->text(), "G1");
    CtrlKey(dialog->text3, Qt::Key_Z);
    EXPECT_EQ(st.ShipCount, 2) << "the ship dialog has no Edit menu of its own";

    ASSERT_NO_FATAL_FAILURE(Activate(w));
    ASSERT_EQ(QApplication::focusWidget(), w->Text1);
    const QString time = w->Text1->text();
    CtrlKey(w->Text1, Qt::Key_Z);
    EXPECT_EQ(st.ShipCount, 3) << "nothing typed yet: the Delete is undone";
    CtrlKey(w->Text1, Qt::Key_Y);
    EXPECT_EQ(st.ShipCount, 2) << "and redone";

    Retype(w->Text1, "42");
    CtrlKey(w->Text1, Qt::Key_Z);
    EXPECT_EQ(w->Text1->text(), time);
    EXPECT_EQ(st.ShipCount, 2);
    CtrlKey(w->Text1, Qt::Key_Z, Qt::ShiftModifier);
    EXPECT_EQ(w->Text1->text(), "42") << "the box replays its typing";
    CtrlKey(w->Text1, Qt::Key_Z);
    EXPECT_EQ(w->Text1->text(), time);
    EXPECT_EQ(st.ShipCount, 2);
    CtrlKey(w->Text1, Qt::Key_Z);
    EXPECT_EQ(st.ShipCount, 3) << "the typing all taken back, the Delete is undone";
    EXPECT_EQ(st.Journal().StepCount(), 1u) << "the mission time was never changed";
}

// ---- The history ----

TEST_F(GroupUndoTest, ANewStepAfterAnUndoDropsTheRedo) {
    ASSERT_NO_FATAL_FAILURE(OpenMission(4, 2));
    const Bytes original = WriteMission(st);
    ClickRow(form->List1, 1);
    ASSERT_NO_FATAL_FAILURE(Command(form->IDM_DELETE));
    ASSERT_NO_FATAL_FAILURE(Press(Keys::GroupWindow, Qt::Key_Z));
    ExpectItems("", "Delete ShipGroup 2");
    ClickRow(form->List2, 0);
    ASSERT_NO_FATAL_FAILURE(Command(form->IDM_MOVEDOWN));
    ExpectItems("Move ObjectGroup 1 Down", "");
    ASSERT_NO_FATAL_FAILURE(Press(Keys::GroupWindow, Qt::Key_Y));
    EXPECT_EQ(st.ShipCount, 4) << "the dropped Delete came back";
    ASSERT_NO_FATAL_FAILURE(Press(Keys::GroupWindow, Qt::Key_Z));
    EXPECT_EQ(WriteMission(st), original);
    ExpectItems("", "Move ObjectGroup 1 Down");
}

// Open, New XWI and Clear start the history afresh, with the Ships & Objects window's steps too.
TEST_F(GroupUndoTest, OpenNewAndClearEmptyTheHistory) {
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"Open",
         [this] {
             platform.answers.push_back(Answer::No); // do not save
             platform.ChooseFile(dir.filePath("m.XWI").toStdString());
             w->IDM_OPEN->trigger();
         }},
        {"New XWI",
         [this] {
             platform.answers.push_back(Answer::No);
             w->IDM_NEW->trigger();
         }},
        {"Clear",
         [this] {
             platform.answers.push_back(Answer::No);
             w->IDM_CLEAR->trigger();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenMission(3, 2));
        ClickRow(form->List1, 0);
        ASSERT_NO_FATAL_FAILURE(Command(form->IDM_DELETE));
        ClickRow(form->List2, 0);
        ASSERT_NO_FATAL_FAILURE(Command(form->IDM_DELETE));
        ASSERT_NO_FATAL_FAILURE(Press(Keys::GroupWindow, Qt::Key_Z));
        ASSERT_TRUE(st.Journal().CanUndo() && st.Journal().CanRedo());
        ASSERT_NO_FATAL_FAILURE(Activate(w));
        c.act();
        EXPECT_TRUE(platform.answers.empty());
        EXPECT_FALSE(st.Journal().CanUndo());
        EXPECT_FALSE(st.Journal().CanRedo());
        EXPECT_EQ(w->IDM_UNDO->text(), "&Undo");
        EXPECT_FALSE(w->IDM_UNDO->isEnabled());
        EXPECT_FALSE(w->IDM_REDO->isEnabled());
        if (st.MissionPresent) {
            FlushDeletes();
            form = OpenGroups();
            ASSERT_NE(form, nullptr);
            ExpectItems("", "");
        }
    }
}

// Only a reset clears ModifiedFlag: a mission undone back to the file it was read from still
// has changes to save, and leaving it asks.
TEST_F(GroupUndoTest, UndoAndRedoSetTheModifiedFlag) {
    for (Keys keys : {Keys::GroupWindow, Keys::MainWindow}) {
        SCOPED_TRACE(keys == Keys::GroupWindow ? "Ships & Objects window" : "main window");
        ASSERT_NO_FATAL_FAILURE(OpenMission(3, 1));
        const Bytes read = WriteMission(st);
        ASSERT_FALSE(st.ModifiedFlag);
        ClickRow(form->List1, 1);
        ASSERT_NO_FATAL_FAILURE(Command(form->IDM_MOVEDOWN));
        ASSERT_NO_FATAL_FAILURE(Press(keys, Qt::Key_Z));
        ASSERT_EQ(WriteMission(st), read);
        EXPECT_TRUE(st.ModifiedFlag);
        ASSERT_NO_FATAL_FAILURE(Press(keys, Qt::Key_Y));
        EXPECT_TRUE(st.ModifiedFlag);
        ASSERT_NO_FATAL_FAILURE(Press(keys, Qt::Key_Z));

        platform.answers.push_back(Answer::Cancel);
        w->IDM_NEW->trigger();
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.LastMessage().text, "Save changes to 'm.XWI' ?");
        EXPECT_EQ(WriteMission(st), read) << "Cancel kept the mission";
    }
}

} // namespace
} // namespace velnok
