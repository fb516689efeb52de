// Text that reaches a box other than by typing (pasted by key, menu or middle button, dropped,
// composed by an input method): the box ends up holding exactly what the file will store. First
// on bare boxes with each filter, then in the windows, down to the bytes written.

#include "shell/key_filters.h"

#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/records.h"
#include "mission/xwi_file.h"
#include "shell/main_window.h"
#include "support/keyboard.h"
#include "support/main_window_fixture.h"
#include "support/mission_fixtures.h"
#include "support/scripted_window_platform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::Bytes;
using testing::ScriptedWindowPlatform;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

std::string Trace(const QString& text) {
    return "\"" + text.toStdString() + "\"";
}

// ---- Every route into a bare box ----

struct Route {
    const char* name;
    std::function<void(QLineEdit*, const QString&)> bring;
};

void PasteByKey(QLineEdit* box, const QString& text, Qt::Key key, Qt::KeyboardModifiers mods) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, key, mods);
}

// Right-click, then Paste in the menu that opens.
void PasteByMenu(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    const QPoint at(4, box->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith("&Paste"))
            paste = action;
    }
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    menu->close();
}

// Dropped at the end of the text, as a drag from another program brings it.
void Drop(QLineEdit* box, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at(box->width() - 3, box->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}

const Route kRoutes[] = {
    {"Ctrl+V",
     [](QLineEdit* b, const QString& t) { PasteByKey(b, t, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert",
     [](QLineEdit* b, const QString& t) { PasteByKey(b, t, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"context menu", PasteByMenu},
    {"drop", Drop},
};

struct BoxKind {
    const char* name;
    std::optional<KeyFilterKind> filter; // empty: the cargo lines, which take any typed key
    int limit;
};

const BoxKind kText{"text", KeyFilterKind::Text, 16};
const BoxKind kDigits{"digits", KeyFilterKind::Digit, 2};
const BoxKind kDecimal{"signed decimal", KeyFilterKind::SignedDecimal, 7};
const BoxKind kFree{"unfiltered", std::nullopt, 16};

class KeyFilterTest : public ::testing::Test {
protected:
    AppState st;
    ScriptedWindowPlatform platform;
    std::unique_ptr<QWidget> window;

    QLineEdit* Box(const BoxKind& kind, const QString& shown = {}) {
        window = std::make_unique<QWidget>();
        window->resize(300, 60);
        auto* box = new QLineEdit(window.get());
        box->setGeometry(10, 10, 200, 24);
        box->setMaxLength(kind.limit);
        if (kind.filter)
            KeyFilter::Install(box, *kind.filter, st, platform);
        else
            KeyFilter::InstallUnfiltered(box, platform);
        SetTextKeepingLimit(box, shown, kind.limit);
        window->show();
        box->setFocus();
        st.ModifiedFlag = false;
        platform.beeps = 0;
        return box;
    }
};

TEST_F(KeyFilterTest, PastedTextKeepsWhatTheBoxCanStoreByEveryRoute) {
    const struct {
        const BoxKind& kind;
        QString shown; // selected before the paste
        QString pasted;
        QString kept;
        bool beep; // characters were dropped, not merely cut at the limit
    } cases[] = {
        {kText, "", U("Red 😀 Leader"), "Red  Leader", true},
        {kText, "", U("Gold 金色中队"), "Gold ", true},
        {kText, "", U("אדום 1"), " 1", true},
        {kText, "", U("أحمر"), "", true},
        {kText, "", "Red\nLeader", "RedLeader", true},
        {kText, "", "Red\r\nLeader", "RedLeader", true},
        {kText, "", "Red\tLeader", "RedLeader", true},
        {kText, "", "\x1b[1mRed", "[1mRed", true},
        {kText, "", U("Red\u0085One\u200f"), "RedOne", true}, // a C1 control, a direction mark
        {kText, "", U("Café Noël"), U("Café Noël"), false},
        {kText, "", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", false},
        {kText, "", U("😀ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOP", true},
        // A number box takes a paste whole or keeps what it held: the digits alone would
        // make another number.
        {kDigits, "25", "ab", "25", true},
        {kDigits, "25", "1a2", "25", true},
        {kDigits, "20", "5x", "20", true},
        {kDigits, "25", U("١٢"), "25", true},   // Arabic-Indic digits
        {kDigits, "25", U("１２"), "25", true}, // full-width digits
        {kDigits, "25", " 7\n", "25", true},
        {kDigits, "", "1a2", "", true},
        {kDigits, "", "987", "98", false},
        {kDigits, "", "07", "07", false},
        {kDecimal, "12.5", "1e5", "12.5", true},
        {kDecimal, "12.5", "-12.5x", "12.5", true},
        {kDecimal, "12.5", U("−3.5"), "12.5", true}, // the minus sign is not a hyphen
        {kDecimal, "12.5", "1,234.5", "12.5", true},
        {kDecimal, "", "-299.999", "-299.99", false},
        {kDecimal, "", "-3.5", "-3.5", false},
        {kFree, "", U("Bacta 😀"), "Bacta ", true},
        {kFree, "", U("Ünïcödé"), U("Ünïcödé"), false},
        {kFree, "", "a\tb\nc\x1b", "abc", true},
    };
    for (const Route& route : kRoutes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(route.name) + ", " + c.kind.name + " box, " + Trace(c.pasted));
            QLineEdit* box = Box(c.kind, c.shown);
            box->selectAll();
            route.bring(box, c.pasted);
            EXPECT_EQ(box->text(), c.kept);
            EXPECT_EQ(platform.beeps, c.beep ? 1 : 0);
            // The paste code is one the filters accept; the cargo lines have no filter.
            EXPECT_EQ(st.ModifiedFlag, c.kind.filter.has_value());
        }
    }
}

// An input method composes text that no key press carries; what it commits is typed text, so
// the text boxes take 32 to 126 as from the keyboard.
TEST_F(KeyFilterTest, InputMethodTextIsFilteredAsTyped) {
    const struct {
        const BoxKind& kind;
        QString committed;
        QString kept;
        bool beep;
        bool modified;
    } cases[] = {
        {kText, "Hi", "Hi", false, true},         {kText, U("日本"), "", true, false},
        {kText, U("é"), "", true, false},         {kText, U("a😀b"), "ab", true, true},
        {kDigits, "1a2", "12", true, true},       {kDigits, "123", "12", false, true},
        {kDecimal, U("−1.5"), "1.5", true, true}, {kFree, U("é😀"), U("é"), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + " box, " + Trace(c.committed));
        QLineEdit* box = Box(c.kind);
        QInputMethodEvent composing(c.committed, {});
        QApplication::sendEvent(box, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(c.committed);
        QApplication::sendEvent(box, &commit);
        EXPECT_EQ(box->text(), c.kept);
        EXPECT_EQ(platform.beeps, c.beep ? 1 : 0);
        EXPECT_EQ(st.ModifiedFlag, c.modified);
    }
}

// Undo and redo are editing keys like Cut and Paste: they take back and replay the typing in
// every kind of box without a beep, whether the key carries the letter (as QTest types it) or
// the control character (as a real keyboard does).
TEST_F(KeyFilterTest, UndoAndRedoTakeBackTheTypingInEveryBox) {
    const std::function<void(QLineEdit*, Qt::Key, Qt::KeyboardModifiers)> keyboards[] = {
        [](QLineEdit* b, Qt::Key k, Qt::KeyboardModifiers m) {
            QTest::keyClick(b, k, Qt::ControlModifier | m);
        },
        [](QLineEdit* b, Qt::Key k, Qt::KeyboardModifiers m) { testing::CtrlKey(b, k, m); },
    };
    for (const auto& press : keyboards) {
        for (const BoxKind* kind : {&kText, &kDigits, &kDecimal, &kFree}) {
            SCOPED_TRACE(std::string(kind->name) + " box" +
                         (&press == &keyboards[0] ? ", QTest's keys" : ", a keyboard's keys"));
            QLineEdit* box = Box(*kind, "1");
            box->end(false);
            QTest::keyClicks(box, "5");
            ASSERT_EQ(box->text(), "15");
            press(box, Qt::Key_Z, {});
            EXPECT_EQ(box->text(), "1");
            press(box, Qt::Key_Z, Qt::ShiftModifier);
            EXPECT_EQ(box->text(), "15");
            EXPECT_EQ(platform.beeps, 0);
        }
    }
}

// Where the system has a selection, the middle button pastes it: through the same filter.
class KeyFilterOnX11Test : public KeyFilterTest {};

TEST_F(KeyFilterOnX11Test, MiddleClickPastesTheSelectionThroughTheFilter) {
    if (!QApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "needs a selection to paste: a real X server (scripts/test runs this "
                        "under Xvfb)";
    QLineEdit* box = Box(kDigits, "7");
    QApplication::clipboard()->setText("4x2", QClipboard::Selection);
    QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    EXPECT_EQ(box->text(), "7");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(st.ModifiedFlag);
    box->clear();
    QApplication::clipboard()->setText("42", QClipboard::Selection);
    QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    EXPECT_EQ(box->text(), "42");
    EXPECT_EQ(platform.beeps, 1);
}

// A box may show a stored value longer than what may be typed; nothing the user adds, by any
// route, makes it longer, and once shortened it takes up to the limit again.
TEST_F(KeyFilterTest, AStoredValueLongerThanTheLimitNeverGrows) {
    const BoxKind line{"63-character line", KeyFilterKind::Text, 63};
    const QString stored(64, 'q');
    std::vector<Route> routes(std::begin(kRoutes), std::end(kRoutes));
    routes.push_back({"typed", [](QLineEdit* b, const QString& t) { QTest::keyClicks(b, t); }});
    routes.push_back({"input method", [](QLineEdit* b, const QString& t) {
                          QInputMethodEvent commit;
                          commit.setCommitString(t);
                          QApplication::sendEvent(b, &commit);
                      }});
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        QLineEdit* box = Box(line, stored);
        box->end(false);
        route.bring(box, "rs");
        EXPECT_EQ(box->text(), stored);

        box->setSelection(10, 1); // in place of one character: still one too many
        route.bring(box, "r");
        EXPECT_EQ(box->text(), stored);

        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        route.bring(box, "rs"); // a drop goes where the pointer is
        EXPECT_EQ(box->text().size(), 63);
        EXPECT_EQ(box->text().count('r'), 1);
        EXPECT_EQ(platform.beeps, 0);
    }
}

// ---- In the windows, down to the bytes written ----

void Paste(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    PasteByKey(box, text, Qt::Key_V, Qt::ControlModifier);
}

// The box shows the start of a value wider than itself.
void ExpectShownFromItsStart(QLineEdit* box) {
    ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width());
    EXPECT_EQ(box->cursorPosition(), 0);
    box->grab(); // the scroll follows the cursor when the box is painted
    EXPECT_LT(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), box->width() / 4);
}

class PasteInTheMainWindowTest : public testing::MainWindowFixture {};

TEST_F(PasteInTheMainWindowTest, MissionTimeTakesOnlyDigitsAndSavesThem) {
    ASSERT_NO_FATAL_FAILURE(OpenFile("m.XWI", 1, 0));
    ASSERT_EQ(w->Text1->text(), "25");
    Paste(w->Text1, "ab");
    EXPECT_EQ(w->Text1->text(), "25");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(st.ModifiedFlag) << "the paste key marks the mission, as typing does";
    Paste(w->Text1, U("1a2😀"));
    EXPECT_EQ(w->Text1->text(), "25");
    EXPECT_EQ(platform.beeps, 2);
    Paste(w->Text1, "12");
    EXPECT_EQ(w->Text1->text(), "12");
    EXPECT_EQ(platform.beeps, 2);

    platform.answers.push_back(Answer::Yes); // the patterned groups name groups that are not there
    platform.ChooseFile(dir.filePath("saved.XWI").toStdString());
    w->IDM_SAVE->trigger();
    QFile saved(dir.filePath("saved.XWI"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray data = saved.readAll();
    EXPECT_EQ(testing::GetWord(Bytes(data.begin(), data.end()), 2), 12);
}

class PasteInTheGroupDialogsTest : public ::testing::Test {
protected:
    AppState st;
    ScriptedWindowPlatform platform;
    QPointer<group_form> form;

    void SetUp() override {
        testing::NewGroupsMission(st, 2, 2);
        form = new group_form(st, platform, nullptr);
        form->Load();
        form->show();
    }
    void TearDown() override {
        if (form)
            form->close();
        testing::FlushDeletes();
    }
    ship_dialog* ShowShip(int row) {
        form->List1->setFocus();
        form->List1->setCurrentRow(row);
        form->List1_dblclick();
        return form->ShipDialog();
    }
    object_dialog* ShowObject(int row) {
        form->List2->setFocus();
        form->List2->setCurrentRow(row);
        form->List2_dblclick();
        return form->ObjectDialog();
    }
    // The bytes Save writes for the record at `offset`.
    static QByteArray Record(const Bytes& file, std::size_t offset, std::size_t size) {
        return QByteArray(reinterpret_cast<const char*>(file.data() + offset),
                          static_cast<qsizetype>(size));
    }
};

QByteArray Name16(const char* latin1) {
    return QByteArray(latin1).leftJustified(16, '\0');
}

TEST_F(PasteInTheGroupDialogsTest, ShipDialogBoxesStoreWhatTheyShow) {
    ship_dialog* dialog = ShowShip(1);
    ASSERT_NE(dialog, nullptr);
    Paste(dialog->text3, U("Red 😀\tLeader é"));
    Paste(dialog->Text4, U("Bacta 金 Tanks\n"));
    const QString x = dialog->Text11[0]->text(), y = dialog->Text12[0]->text();
    Paste(dialog->Text11[0], U("1x2.5"));
    Paste(dialog->Text12[0], U("−7.25")); // the minus sign is not a hyphen
    EXPECT_EQ(dialog->text3->text(), U("Red Leader é"));
    EXPECT_EQ(dialog->Text4->text(), "Bacta  Tanks");
    EXPECT_EQ(dialog->Text11[0]->text(), x);
    EXPECT_EQ(dialog->Text12[0]->text(), y);
    EXPECT_EQ(platform.beeps, 4);
    Paste(dialog->Text11[0], "12.5");
    Paste(dialog->Text12[0], "7.25");
    EXPECT_EQ(platform.beeps, 4);
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);

    const Bytes file = WriteMission(st);
    const std::size_t group = MissionHeader::kSize + ShipGroup::kSize;
    EXPECT_EQ(Record(file, group + 0x00, 16), Name16("Red Leader \xe9"));
    EXPECT_EQ(Record(file, group + 0x10, 16), Name16("Bacta  Tanks"));
    EXPECT_EQ(testing::GetWord(file, group + 0x48), 1250);
    EXPECT_EQ(testing::GetWord(file, group + 0x56), 725);
}

TEST_F(PasteInTheGroupDialogsTest, ObjectDialogBoxesStoreWhatTheyShow) {
    object_dialog* dialog = ShowObject(0);
    ASSERT_NE(dialog, nullptr);
    Paste(dialog->Text1, U("Mine ☢ Field"));
    const QString count = dialog->Text2->text(), x = dialog->Text3->text();
    Paste(dialog->Text2, "x3");
    Paste(dialog->Text3, "-1,5");
    EXPECT_EQ(dialog->Text1->text(), "Mine  Field");
    EXPECT_EQ(dialog->Text2->text(), count);
    EXPECT_EQ(dialog->Text3->text(), x);
    EXPECT_EQ(platform.beeps, 3);
    Paste(dialog->Text2, "3");
    Paste(dialog->Text3, "-15");
    EXPECT_EQ(platform.beeps, 3);
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);

    const Bytes file = WriteMission(st);
    const std::size_t object = MissionHeader::kSize + 2 * ShipGroup::kSize;
    EXPECT_EQ(Record(file, object + 0x00, 16), Name16("Mine  Field"));
    EXPECT_EQ(testing::GetWord(file, object + 0x38), 3);
    EXPECT_EQ(testing::GetWord(file, object + 0x3a), -1500);
}

// A stored name wider than its box opens at its start, as every box shows a value it is given.
TEST_F(PasteInTheGroupDialogsTest, LongNamesOpenAtTheirStart) {
    SetFieldText(st.ShipGroups[2].designation, "WWWWWWWWWWWWWWWW");
    SetFieldText(st.ShipGroups[2].cargo, "MMMMMMMMMMMMMMMM");
    SetFieldText(st.ObjectGroups[2].designation, "WWWWWWWWWWWWWWWW");
    ship_dialog* ship = ShowShip(1);
    ASSERT_NE(ship, nullptr);
    for (QLineEdit* box : {ship->text3, ship->Text4}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ExpectShownFromItsStart(box);
    }
    object_dialog* object = ShowObject(1);
    ASSERT_NE(object, nullptr);
    ExpectShownFromItsStart(object->Text1);
}

} // namespace
} // namespace velnok
