// The Completion Text dialog on real widgets: what it shows, what the user may type, and what
// each way out stores.

#include "shell/completion_text_dialog.h"

#include "mission/app_state.h"
#include "shell/context_help.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"
#include "support/scripted_window_platform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace velnok {
namespace {

using namespace std::string_literals;
using velnok::testing::ScriptedWindowPlatform;
using Lines = std::array<Line64, 3>;

// A stored line holding exactly `bytes`, NUL-padded.
Line64 Field(const std::string& bytes) {
    // Value-initialising fills the array with NULs, so whatever the copy leaves untouched is
    // already padding: "abc" gives three letters and 61 NULs.
    Line64 field{};
    // The length is clamped to the array, so 64 bytes fill it with no terminator at all and
    // anything longer is cut.
    std::copy_n(bytes.begin(), std::min(bytes.size(), field.size()), field.begin());
    return field;
}

// Runs the deletions that WA_DeleteOnClose has queued.
void FlushDeletes() {
    // A null receiver means all objects. The event type has to be named, because Qt holds deferred
    // deletions back from an ordinary flush made outside the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fixture with two ways to show the dialog. Open leaves it on screen with no modal loop, so the
// test body can drive it step by step. ShowModal runs a script inside the platform's loop and
// checks that the dialog is gone afterwards. Both put the lines into st first and clear
// ModifiedFlag, so a flag found set later was set by the dialog.
class CompletionTextTest : public ::testing::Test {
protected:
    AppState st;
    ScriptedWindowPlatform platform;
    // Becomes null by itself when the dialog is deleted on close, which makes the later `delete
    // dlg.data()` a harmless delete of null.
    QPointer<completion_text_dlg> dlg;

    // May be called again and again within one test; the previous dialog is deleted first. The
    // ASSERT at the end leaves this function but not the test, which is why callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE.
    void Open(const Lines& lines = {}) {
        delete dlg.data();
        st.completion_text = lines;
        st.ModifiedFlag = false;
        dlg = new completion_text_dlg(st, platform, nullptr);
        // As ShowModal shows it, but without its loop, so the test drives it from here; the
        // ways out below go through the modal loop.
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->setWindowModality(Qt::ApplicationModal);
        dlg->show();
        dlg->activateWindow();
        // Focus belongs to the active window, so until this wait succeeds
        // QApplication::focusWidget() may be null and the key tests would have no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    }
    void TearDown() override {
        // Covers a dialog the test left open. The flush then runs any deletion queued by a dialog
        // that was closed but not yet destroyed.
        delete dlg.data();
        FlushDeletes();
    }
    // Shows the dialog through the platform's modal loop with `act` as the user inside it,
    // and expects it released once ShowModal has returned.
    void ShowModal(const Lines& lines, std::function<void(completion_text_dlg&)> act) {
        delete dlg.data();
        st.completion_text = lines;
        st.ModifiedFlag = false;
        dlg = new completion_text_dlg(st, platform, nullptr);
        // The script has to be queued before ShowModal, which does not return until the dialog has
        // closed. An empty queue afterwards proves that the script was taken up.
        platform.OnNextModal<completion_text_dlg>(std::move(act));
        platform.ShowModal(*dlg);
        ASSERT_TRUE(platform.modal_scripts.empty());
        EXPECT_TRUE(dlg.isNull()) << "the dialog outlived ShowModal";
    }
    // Deletion on close is deferred, so a closed dialog may still exist for a while, merely
    // hidden. Either state counts as closed.
    bool Closed() const { return !dlg || !dlg->isVisible(); }
    // Replaces a box's text the way the user would: select all, then type.
    void Retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        // Selecting and pressing Delete empties the box even when `text` is empty. Typing through
        // key events, unlike setText, passes the dialog's filter for typed characters.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
};

// ---- Layout ----

TEST_F(CompletionTextTest, HasItsCaptionControlsAndFixedSize) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(dlg->objectName(), "completion_text_dlg");
    EXPECT_EQ(dlg->windowTitle(), "Completion Text");
    // Looks up "Text1(0)" to "Text1(2)" by object name and compares pointers, so a name attached
    // to the wrong box fails even though all three names exist.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dlg->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i)), dlg->Text1[i]);
    EXPECT_EQ(dlg->findChild<QPushButton*>("Button1")->text(), "&OK");
    EXPECT_EQ(dlg->findChild<QPushButton*>("Button2")->text(), "&Cancel");

    EXPECT_EQ(dlg->size(), QSize(349, 125));
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
    const Qt::WindowFlags flags = dlg->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

// Each label sits left of its line and shows its caption whole.
TEST_F(CompletionTextTest, LabelsStandBesideTheirLinesAndFocusThemByAccessKey) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const struct {
        QLabel* label;
        const char* caption;
        Qt::Key key;
    } cases[] = {{dlg->Label1, "Line&1", Qt::Key_1},
                 {dlg->Label2, "Line&2", Qt::Key_2},
                 {dlg->Label3, "Line&3", Qt::Key_3}};
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.caption);
        QLineEdit* box = dlg->Text1[i];
        EXPECT_EQ(c.label->text(), c.caption);
        EXPECT_EQ(c.label->buddy(), box);
        EXPECT_LE(c.label->geometry().right(), box->x());
        // Compares vertical centres and allows a difference of up to 7 pixels, since a label and
        // its box need not have the same height.
        EXPECT_LT(std::abs(c.label->geometry().center().y() - box->geometry().center().y()), 8);
        // The ampersand in the caption marks the access key and is not drawn, so the width is
        // measured on "Line0", with a digit standing in for the label's own.
        EXPECT_LE(QFontMetrics(c.label->font()).horizontalAdvance("Line0"), c.label->width());

        // Focus is moved to Cancel before each key. The first box has the focus on opening, so
        // without this step its case would pass even if Alt+1 did nothing.
        dlg->Button2->setFocus();
        QTest::keyClick(dlg->Button2, c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

TEST_F(CompletionTextTest, TabWalksTheLinesThenTheButtons) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The first box is listed again at the end, so the fifth Tab checks that the order wraps round
    // from Cancel.
    const QWidget* order[] = {dlg->Text1[0], dlg->Text1[1], dlg->Text1[2],
                              dlg->Button1,  dlg->Button2,  dlg->Text1[0]};
    EXPECT_EQ(QApplication::focusWidget(), order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "after " << i << " tabs";
    }
}

TEST_F(CompletionTextTest, F1AsksForTheDialogsTopicEverywhere) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(HelpContextOf(dlg), 5002);
    for (QWidget* control :
         {static_cast<QWidget*>(dlg->Text1[0]), static_cast<QWidget*>(dlg->Text1[1]),
          static_cast<QWidget*>(dlg->Text1[2]), static_cast<QWidget*>(dlg->Button1)}) {
        SCOPED_TRACE(control->objectName().toStdString());
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(HelpContextOf(box), 5002);
        }
        control->setFocus();
        // Emptied for each control, so the size of 1 below means exactly one request from this key
        // press and not a total over the loop.
        platform.help.clear();
        QTest::keyClick(control, Qt::Key_F1);
        ASSERT_EQ(platform.help.size(), 1u);
        EXPECT_EQ(platform.help[0].command, HelpCommand::Context);
        EXPECT_EQ(platform.help[0].data, 5002);
    }
    // Checked after F1 has gone to all the listed controls: the boxes beep at characters they
    // refuse, and a help key must not count as one.
    EXPECT_EQ(platform.beeps, 0);
}

// ---- Loading and storing ----

// What each stored line shows, and what OK stores back unchanged.
TEST_F(CompletionTextTest, ShowsEachLineAndOkStoresItBack) {
    // The 64-byte line has no room for a terminator, and its last byte differs from the others, so
    // losing or overwriting that byte shows up.
    const std::string l63(63, 'a'), l64 = std::string(63, 'b') + "c";
    const struct {
        const char* name;
        std::string stored;
        QString shown;
        std::string after_ok;
    } cases[] = {
        {"plain", "Well done, pilot.", "Well done, pilot.", "Well done, pilot."},
        {"63 characters", l63, QString::fromStdString(l63), l63},
        {"64 characters from a file", l64, QString::fromStdString(l64), l64},
        {"text after a NUL", "abc\0xyz"s, "abc", "abc"},
        {"empty", "", "", ""},
        {"Latin-1 byte", "Caf\xe9", QString::fromUtf8("Caf\u00e9"), "Caf\xe9"},
    };
    // Index of the box under test. It steps 0, 1, 2 and round again, so the six cases use each box
    // twice.
    int line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a different box, the others marked, so a mix-up between boxes shows.
        Lines lines = {Field("one"), Field("two"), Field("three")};
        lines[line] = Field(c.stored);
        // Starts as a copy of the input with one line replaced, so the comparison after OK covers
        // all three lines. In the NUL case "abc", NUL, "xyz" must come back as "abc" and 61 NULs,
        // with nothing left of "xyz".
        Lines expected = lines;
        expected[line] = Field(c.after_ok);
        ASSERT_NO_FATAL_FAILURE(Open(lines));
        EXPECT_EQ(dlg->Text1[line]->text(), c.shown);
        // The neighbouring box holds one of the short marker words, which are NUL-terminated, so
        // reading the array as a C string stays inside it.
        EXPECT_EQ(dlg->Text1[(line + 1) % 3]->text(),
                  QString::fromLatin1(lines[(line + 1) % 3].data()));
        EXPECT_EQ(platform.hourglass_depth, 0);

        QTest::mouseClick(dlg->Button1, Qt::LeftButton);
        EXPECT_TRUE(Closed());
        EXPECT_EQ(st.completion_text, expected);
        EXPECT_TRUE(st.ModifiedFlag) << "OK marks the mission even without a change";
        line = (line + 1) % 3;
    }
    // The counter runs on over all the openings above, so this shows that the hourglass appeared
    // at least once, while the depth check inside the loop shows that it was taken down again.
    EXPECT_GE(platform.hourglass_shown, 1);
}

TEST_F(CompletionTextTest, OkTrimsBlanksAtBothEnds) {
    const struct {
        QString typed;
        std::string stored;
    } cases[] = {
        {"  lead", "lead"},
        {"trail   ", "trail"},
        {"  both ends  ", "both ends"},
        {"in  side", "in  side"},
        {"     ", ""},
        {QString(63, ' '), ""},
        {" " + QString(61, 'x') + " ", std::string(61, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.typed.toStdString() + "\"");
        ASSERT_NO_FATAL_FAILURE(Open());
        Retype(dlg->Text1[2], c.typed);
        // The blanks are still in the box at this point; trimming happens when OK stores the line.
        // The longest inputs are 63 characters, just within the typing limit, so none is cut here.
        ASSERT_EQ(dlg->Text1[2]->text(), c.typed);
        QTest::mouseClick(dlg->Button1, Qt::LeftButton);
        EXPECT_EQ(st.completion_text[2], Field(c.stored));
        EXPECT_EQ(st.completion_text[0], Line64{});
    }
}

// ---- Typing and pasting ----

TEST_F(CompletionTextTest, TypingTakesPrintableAsciiOnly) {
    const struct {
        const char* name;
        Qt::Key key;
        QString text;
        bool accepted;
    } cases[] = {
        {"space", Qt::Key_Space, " ", true},
        {"letter", Qt::Key_A, "a", true},
        {"tilde", Qt::Key_AsciiTilde, "~", true},
        {"e acute", Qt::Key_Eacute, QString::fromUtf8("\u00e9"), false},
        {"escape character", Qt::Key_unknown, QString(QChar(27)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open({Field("Hi")}));
        QLineEdit* box = dlg->Text1[0];
        box->setFocus();
        // Puts the cursor behind "Hi" without selecting anything, so an accepted "~" gives "Hi~"
        // and does not replace or precede the text.
        box->end(false);
        // Open does not reset the beep counter, so each case compares with the count taken just
        // before its key.
        const int beeps = platform.beeps;
        // The text is passed along with the key code, so a character outside ASCII arrives as
        // given. The escape character comes with Key_unknown rather than Key_Escape, so it is
        // judged as a character and does not act as the Cancel key.
        QTest::sendKeyEvent(QTest::Click, box, c.key, c.text, Qt::NoModifier);
        EXPECT_EQ(box->text(), c.accepted ? "Hi" + c.text : "Hi");
        EXPECT_EQ(st.ModifiedFlag, c.accepted);
        EXPECT_EQ(platform.beeps - beeps, c.accepted ? 0 : 1);
        EXPECT_FALSE(Closed());
    }
}

TEST_F(CompletionTextTest, TypingStopsAt63Characters) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Types seven characters more than fit; the box must drop them and keep the first 63.
    Retype(dlg->Text1[1], QString(70, 'z'));
    EXPECT_EQ(dlg->Text1[1]->text(), QString(63, 'z'));
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    EXPECT_EQ(st.completion_text[1], Field(std::string(63, 'z') + '\0'));
    // The last byte stays NUL, so a typed line is terminated inside its 64 bytes.
    EXPECT_EQ(st.completion_text[1][63], '\0');
}

// A 64-character line from a file opens whole and from its start; once the user changes it, it
// takes no more than the 63 characters of a typed line.
TEST_F(CompletionTextTest, ALongLineFromAFileShowsItsStartAndOnceChangedTakes63) {
    // Five letters and 59 make 64, which fills the stored line to its last byte.
    const std::string stored = "Start" + std::string(59, 'q');
    ASSERT_NO_FATAL_FAILURE(Open({Field(stored)}));
    QLineEdit* box = dlg->Text1[0];
    EXPECT_EQ(box->text(), QString::fromStdString(stored));
    EXPECT_EQ(box->cursorPosition(), 0);
    box->grab(); // the box scrolls to its cursor when painted
    // The cursor is at position 0, so finding it in the left quarter of the box shows that the
    // view has not scrolled to the end of the text.
    EXPECT_LT(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), box->width() / 4);

    box->setFocus();
    box->end(false);
    // With 64 characters present the key adds nothing. Backspace then brings the text to 63, and
    // neither "r" nor "s" is accepted, because the limit is now 63 and the 64th place is not given
    // back.
    QTest::keyClick(box, Qt::Key_R);
    EXPECT_EQ(box->text().size(), 64);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "rs");
    EXPECT_EQ(box->text(), QString::fromStdString(stored.substr(0, 63)));
    box->setSelection(0, 1);
    QTest::keyClicks(box, "X"); // in place of one: still 63
    // Characters 1 to 62 of the original are 62 in number, and the "X" makes 63.
    EXPECT_EQ(box->text(), "X" + QString::fromStdString(stored.substr(1, 62)));
    EXPECT_EQ(platform.beeps, 0);

    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    EXPECT_EQ(st.completion_text[0], Field("X" + stored.substr(1, 62)));
    // The byte that held the 64th character must be cleared, or the old "q" would reappear behind
    // the new line.
    EXPECT_EQ(st.completion_text[0][63], '\0');
}

// A paste keeps every character the file holds, Latin-1 letters too, and drops the rest with
// one beep; the 63-character limit still holds.
TEST_F(CompletionTextTest, PastingKeepsWhatTheFileHoldsUpToTheLimit) {
    // `shown` and `stored` differ where dropping characters leaves a blank in front: the CJK case
    // shows " done", and OK trims it to "done". Line breaks vanish without leaving a space, and
    // cutting at 63 is silent.
    const struct {
        const char* name;
        QString pasted;
        QString shown;
        std::string stored;
        bool beep;
    } cases[] = {
        {"Latin-1 letters", QString::fromUtf8("\u00e9t\u00e9 \u00e0 Yavin"),
         QString::fromUtf8("\u00e9t\u00e9 \u00e0 Yavin"), "\xe9t\xe9 \xe0 Yavin", false},
        {"emoji", QString::fromUtf8("Victory \U0001F680!"), "Victory !", "Victory !", true},
        {"CJK", QString::fromUtf8("\u4efb\u52a1\u5b8c\u6210 done"), " done", "done", true},
        {"right to left", QString::fromUtf8("\u05e0\u05e6\u05d7\u05d5\u05df win"), " win", "win",
         true},
        {"newlines", "Line one\r\nline two\n", "Line oneline two", "Line oneline two", true},
        {"tab and escape", "a\tb\x1b", "ab", "ab", true},
        {"past the limit", QString(70, 'p'), QString(63, 'p'), std::string(63, 'p'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open());
        QApplication::clipboard()->setText(c.pasted);
        QLineEdit* box = dlg->Text1[0];
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.shown);
        // One beep for the whole paste, however many characters were dropped: the CJK case loses
        // four.
        EXPECT_EQ(platform.beeps, c.beep ? 1 : 0);
        // Tested before OK is clicked, since OK sets the flag as well and would hide a paste that
        // failed to.
        EXPECT_TRUE(st.ModifiedFlag);
        platform.beeps = 0;

        QTest::mouseClick(dlg->Button1, Qt::LeftButton);
        EXPECT_EQ(st.completion_text[0], Field(c.stored));
    }
}

// ---- Ways out ----

struct Way {
    // One way of leaving the dialog. `name` labels the trace when a case fails, and `act` runs
    // inside the modal loop.
    const char* name;
    std::function<void(completion_text_dlg&)> act;
};

// Takes a pointer to member because the tables are built before any dialog exists; the button is
// looked up on the dialog that `act` receives.
Way ClickOn(const char* name, QPushButton* completion_text_dlg::*button) {
    return {name, [=](completion_text_dlg& d) { QTest::mouseClick(d.*button, Qt::LeftButton); }};
}

// A button's access key clicks it only after the short animation of a press.
Way AccessKey(const char* name, Qt::Key key) {
    return {name, [=](completion_text_dlg& d) {
                // The dialog may be destroyed while the wait below runs events, so the condition
                // tests this guarded pointer and not the reference.
                QPointer<completion_text_dlg> dialog(&d);
                QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }));
            }};
}

// Sends the key to whatever has the focus when it runs, so the caller must first set the focus
// inside the dialog.
Way KeyInFocus(const char* name, Qt::Key key) {
    return {name, [=](completion_text_dlg&) { QTest::keyClick(QApplication::focusWidget(), key); }};
}

TEST_F(CompletionTextTest, OkStoresWhatTheBoxesShowAndReleasesTheDialog) {
    const Way ways[] = {ClickOn("click", &completion_text_dlg::Button1),
                        AccessKey("Alt+O", Qt::Key_O)};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(ShowModal({Field("old 1"), Field("old 2"), Field("old 3")},
                                          [&](completion_text_dlg& d) {
                                              d.Text1[0]->setText("new 1");
                                              d.Text1[2]->setText("");
                                              // The access key is sent to the focused widget, so
                                              // the focus must be in the dialog before `way` runs.
                                              d.Text1[0]->setFocus();
                                              way.act(d);
                                          }));
        // The extra parentheses keep the commas in the braces from being read as separate macro
        // arguments. The emptied third line must come back as 64 NULs.
        EXPECT_EQ(st.completion_text, (Lines{Field("new 1"), Field("old 2"), Line64{}}));
        EXPECT_TRUE(st.ModifiedFlag);
    }
}

TEST_F(CompletionTextTest, CancelStoresNothingAndReleasesTheDialog) {
    const Way ways[] = {ClickOn("click", &completion_text_dlg::Button2),
                        AccessKey("Alt+C", Qt::Key_C),
                        KeyInFocus("Esc", Qt::Key_Escape),
                        {"close box", [](completion_text_dlg& d) { d.close(); }}};
    const Lines stored = {Field("keep 1"), Field("keep 2"), Field("keep 3")};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(ShowModal(stored, [&](completion_text_dlg& d) {
            for (QLineEdit* box : d.Text1)
                box->setText("changed");
            d.Text1[1]->setFocus();
            way.act(d);
        }));
        EXPECT_EQ(st.completion_text, stored);
        // Changing the boxes with setText does not mark the mission, so in the OK test above,
        // which also uses setText, the mark comes from OK itself.
        EXPECT_FALSE(st.ModifiedFlag);
    }
}

// The keystrokes marked the mission as they were typed; Cancel does not undo that.
TEST_F(CompletionTextTest, CancelAfterTypingKeepsTheLinesButTheMissionStaysModified) {
    const Lines stored = {Field("keep 1"), Field("keep 2"), Field("keep 3")};
    ASSERT_NO_FATAL_FAILURE(Open(stored));
    dlg->Text1[0]->setFocus();
    QTest::keyClicks(dlg->Text1[0], " more");
    // Checked before Cancel, so the same check at the end shows that the flag survived and was not
    // first set on the way out.
    ASSERT_TRUE(st.ModifiedFlag);
    QTest::mouseClick(dlg->Button2, Qt::LeftButton);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(st.completion_text, stored);
    EXPECT_TRUE(st.ModifiedFlag);
}

// No button is the default, so Enter is just another refused character.
TEST_F(CompletionTextTest, EnterInABoxBeepsAndKeepsTheDialogOpen) {
    const Lines stored = {Field("a"), Field("b"), Field("c")};
    ASSERT_NO_FATAL_FAILURE(Open(stored));
    for (QLineEdit* box : dlg->Text1) {
        // The main Enter key and the one on the keypad have different key codes, and the keypad
        // one carries its own modifier. All six combinations run on the same open dialog.
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
              std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
            SCOPED_TRACE(box->objectName().toStdString() + " key " + std::to_string(key));
            box->setFocus();
            const int beeps = platform.beeps;
            QTest::keyClick(box, key, modifiers);
            EXPECT_FALSE(Closed());
            EXPECT_EQ(platform.beeps - beeps, 1);
        }
    }
    EXPECT_FALSE(dlg->Button1->isDefault());
    EXPECT_FALSE(dlg->Button2->isDefault());
    EXPECT_EQ(st.completion_text, stored);
    // Refused keys must not count as edits, even after six of them.
    EXPECT_FALSE(st.ModifiedFlag);
}

// ---- From the main window ----

class CompletionTextFromMainWindow : public ::testing::Test {
protected:
    AppState st;
    ScriptedWindowPlatform platform;
    QPointer<form1> w;
    QTemporaryDir dir;

    void SetUp() override {
        w = new form1(st, platform);
        // Queued before Load, because the disclaimer comes up as a modal dialog during Load and
        // needs a script to get past it.
        platform.OnNextModal(testing::ContinuePastTheDisclaimer);
        w->Load();
        QApplication::setActiveWindow(w);
        w->IDM_NEW->trigger();
    }
    void TearDown() override {
        if (w) {
            // OK leaves the flag set. It is cleared here so that the window closes as it would for
            // an unmodified mission.
            st.ModifiedFlag = false;
            w->close();
        }
        FlushDeletes();
    }
    // Opens the dialog from the menu with `act` as the user inside it; false when none opened.
    bool OpenFromMenu(std::function<void(completion_text_dlg&)> act) {
        platform.OnNextModal<completion_text_dlg>(std::move(act));
        w->IDM_CPLTEXT->trigger();
        // A script still in the queue means that no Completion Text dialog came up to take it.
        return platform.modal_scripts.empty();
    }
    QByteArray Saved(const char* name) {
        // The file choice must be in place before Save is triggered, since Save asks the platform
        // for it.
        platform.ChooseFile(dir.filePath(name).toStdString());
        w->IDM_SAVE->trigger();
        QFile f(dir.filePath(name));
        // EXPECT is used because ASSERT cannot return from a function with a result. If the file
        // does not open, the result is empty and the caller's size check stops the test.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(CompletionTextFromMainWindow, OpensModallyOverTheMainWindowAndIsReleasedOnClose) {
    ASSERT_TRUE(w->IDM_CPLTEXT->isEnabled());
    QPointer<completion_text_dlg> dialog;
    ASSERT_TRUE(OpenFromMenu([&](completion_text_dlg& d) {
        dialog = &d;
        EXPECT_EQ(d.windowTitle(), "Completion Text");
        EXPECT_EQ(d.parentWidget(), w.data());
        EXPECT_EQ(QApplication::activeModalWidget(), &d);
        // The hourglass is up for as long as the dialog runs from the menu, and the check after
        // closing shows that the two calls balance.
        EXPECT_EQ(platform.hourglass_depth, 1);
        d.close();
    }));
    EXPECT_EQ(platform.hourglass_depth, 0);
    EXPECT_TRUE(dialog.isNull());
}

// What OK stores is what Save writes, and the next opening starts from it, not from what an
// earlier, cancelled opening showed.
TEST_F(CompletionTextFromMainWindow, EachOpeningStartsFromTheStoredLines) {
    ASSERT_TRUE(OpenFromMenu([](completion_text_dlg& first) {
        first.Text1[1]->setText("Home at last");
        QTest::mouseClick(first.Button1, Qt::LeftButton);
    }));

    const QByteArray file = Saved("done.XWI");
    // The three lines take 64 bytes each from offset 10, so they end at 10 + 3 * 64 = 202.
    // Checking the size first matters because mid() on a short file would just return fewer bytes.
    ASSERT_GE(file.size(), 202);
    // The second line starts at 10 + 64 = 74; its 12 characters are followed by 52 NULs.
    EXPECT_EQ(file.mid(74, 64), QByteArray("Home at last").leftJustified(64, '\0'));
    EXPECT_EQ(file.mid(10, 64), QByteArray(64, '\0'));

    ASSERT_TRUE(OpenFromMenu([](completion_text_dlg& second) {
        EXPECT_EQ(second.Text1[1]->text(), "Home at last");
        second.Text1[1]->setText("thrown away");
        QTest::mouseClick(second.Button2, Qt::LeftButton);
    }));

    ASSERT_TRUE(OpenFromMenu([](completion_text_dlg& third) {
        // The cancelled text must be gone, and the line OK stored in the first opening must be
        // back.
        EXPECT_EQ(third.Text1[1]->text(), "Home at last");
        EXPECT_EQ(third.Text1[0]->text(), "");
        third.close();
    }));
}

// What a paste leaves in a line is what Save writes, byte for byte.
TEST_F(CompletionTextFromMainWindow, PastedLinesAreSavedAsShown) {
    // The accented letter exists in Latin-1 and stays. The emoji, the tab and the newline are
    // dropped, and the space before the emoji remains, which leaves one blank between the words.
    QApplication::clipboard()->setText(QString::fromUtf8("Caf\u00e9 \U0001F600\tclosed\n"));
    ASSERT_TRUE(OpenFromMenu([](completion_text_dlg& dialog) {
        dialog.Text1[2]->setFocus();
        QTest::keyClick(dialog.Text1[2], Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(dialog.Text1[2]->text(), QString::fromUtf8("Caf\u00e9 closed"));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    }));

    const QByteArray file = Saved("pasted.XWI");
    ASSERT_GE(file.size(), 202);
    // The third line starts at 10 + 2 * 64 = 138. The accented letter is one byte here, so 11
    // bytes are followed by 53 NULs. The space also ends the hex escape; a "c" directly after it
    // would be read as another hex digit.
    EXPECT_EQ(file.mid(138, 64), QByteArray("Caf\xe9 closed").leftJustified(64, '\0'));
}

} // namespace
} // namespace velnok
