// The real platform on real widgets: the mouse pointer through nested and early-ended busy
// spells, and the modal paths (message box, modal show), each answered from inside its modal
// loop as a user would.

#include "platform/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace velnok {
namespace {

// The shape the application shows over its windows, or nothing when no override is set.
std::optional<Qt::CursorShape> Shown() {
    // Qt keeps override cursors on a stack and returns the top one, or null when the stack is
    // empty, so this sees the latest push and not how many lie beneath it.
    if (const QCursor* cursor = QApplication::overrideCursor())
        return cursor->shape();
    return std::nullopt;
}

class QtPlatformTest : public ::testing::Test {
protected:
    // The cursor stack belongs to the application and outlives each fixture. A fatal failure here
    // makes gtest skip the test body, but TearDown still runs.
    void SetUp() override { ASSERT_FALSE(Shown()) << "an override cursor left by another test"; }
    void TearDown() override {
        // One restore pops one level, so the loop also unwinds several pushes left by a test that
        // failed midway.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    // Arms `act` to run inside the next modal loop, on the window that loop shows.
    void InsideModal(std::function<void(QWidget&)> act) {
        // The zero timer fires once an event loop runs, so it must be armed before the blocking
        // call that opens the window. `act` is captured by copy because this function has returned
        // by then.
        QTimer::singleShot(0, [act] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << "no modal window is open";
            act(*modal);
        });
    }

    QtPlatform platform;
};

// ---- The pointer ----

TEST_F(QtPlatformTest, NestedHourglassesKeepItUntilTheOutermostEnds) {
    {
        Hourglass outer(platform);
        EXPECT_EQ(Shown(), Qt::WaitCursor);
        {
            Hourglass inner(platform);
            EXPECT_EQ(Shown(), Qt::WaitCursor);
        }
        // Two spells began and one has ended, so the wait cursor must still be on the stack.
        EXPECT_EQ(Shown(), Qt::WaitCursor) << "the inner spell ended the outer one";
    }
    EXPECT_FALSE(Shown());
}

TEST_F(QtPlatformTest, EveryWayOutOfABusySpellRestoresThePointer) {
    // 0 returns with one hourglass alive, 1 returns with two, and 2 throws with two, so the
    // destructors run on both normal return and stack unwinding.
    const auto busy = [this](int leave_at) {
        Hourglass outer(platform);
        if (leave_at == 0)
            return;
        Hourglass inner(platform);
        if (leave_at == 1)
            return;
        throw std::runtime_error("failed");
    };
    for (int leave_at : {0, 1, 2}) {
        SCOPED_TRACE(leave_at);
        try {
            busy(leave_at);
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(Shown());
    }
}

// A default request without a busy spell must not pop a cursor someone else set.
TEST_F(QtPlatformTest, AnUnmatchedDefaultLeavesOtherCursorsAlone) {
    QApplication::setOverrideCursor(Qt::CrossCursor);
    platform.SetPointer(Pointer::Default);
    EXPECT_EQ(Shown(), Qt::CrossCursor);
    {
        Hourglass busy(platform);
        EXPECT_EQ(Shown(), Qt::WaitCursor);
    }
    // The spell is over by now, so this default is unmatched again: the cross must survive it as
    // it did before the spell.
    platform.SetPointer(Pointer::Default);
    EXPECT_EQ(Shown(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
}

// ---- Message boxes ----

struct BoxCase {
    const char* name;
    Buttons buttons;
    // Counts from 1 in button order: 2 means Cancel for OkCancel but No for YesNoCancel.
    int default_button;
    std::function<void(QMessageBox&)> act;
    Answer expected;
};

std::function<void(QMessageBox&)> ClickButton(QMessageBox::StandardButton which) {
    return [which](QMessageBox& box) {
        // A box without the requested button returns null, which would otherwise reach mouseClick.
        QAbstractButton* button = box.button(which);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

std::function<void(QMessageBox&)> Press(Qt::Key key) {
    // The key goes to the box itself, not to a button, so the box's own default and escape
    // handling picks the answer.
    return [key](QMessageBox& box) { QTest::keyClick(&box, key); };
}

TEST_F(QtPlatformTest, EachWayOutOfAMessageBoxGivesItsAnswer) {
    // Escape and the close box give Cancel where there is a Cancel button; with OK alone, Escape
    // gives Ok.
    const BoxCase cases[] = {
        {"OK", Buttons::Ok, 1, ClickButton(QMessageBox::Ok), Answer::Ok},
        {"Esc on OK only", Buttons::Ok, 1, Press(Qt::Key_Escape), Answer::Ok},
        {"OK of two", Buttons::OkCancel, 1, ClickButton(QMessageBox::Ok), Answer::Ok},
        {"Cancel of two", Buttons::OkCancel, 1, ClickButton(QMessageBox::Cancel), Answer::Cancel},
        {"Esc of two", Buttons::OkCancel, 1, Press(Qt::Key_Escape), Answer::Cancel},
        {"Enter, first default", Buttons::OkCancel, 1, Press(Qt::Key_Return), Answer::Ok},
        {"Enter, second default", Buttons::OkCancel, 2, Press(Qt::Key_Return), Answer::Cancel},
        {"Yes", Buttons::YesNoCancel, 1, ClickButton(QMessageBox::Yes), Answer::Yes},
        {"No", Buttons::YesNoCancel, 1, ClickButton(QMessageBox::No), Answer::No},
        {"Cancel of three", Buttons::YesNoCancel, 1, ClickButton(QMessageBox::Cancel),
         Answer::Cancel},
        {"Esc of three", Buttons::YesNoCancel, 1, Press(Qt::Key_Escape), Answer::Cancel},
        {"Enter, No default", Buttons::YesNoCancel, 2, Press(Qt::Key_Return), Answer::No},
        {"close box of three", Buttons::YesNoCancel, 1, [](QMessageBox& b) { b.close(); },
         Answer::Cancel},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this flag, a call that returned the expected answer without showing a box would
        // pass.
        bool asked = false;
        // Capturing locals by reference works because MessageBox blocks until the box is answered,
        // while this iteration's variables are still alive.
        InsideModal([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            asked = true;
            EXPECT_EQ(box->text(), "Sure?");
            c.act(*box);
        });
        const Answer answer =
            platform.MessageBox({"Sure?", c.buttons, Icon::Question, c.default_button, "VELNOK"});
        EXPECT_TRUE(asked);
        EXPECT_EQ(answer, c.expected);
        // A window left modal here would be picked up by the next case's callback.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The box belongs to the window the user works in and blocks every other window.
TEST_F(QtPlatformTest, AMessageBoxSitsOverTheActiveWindow) {
    QWidget window;
    window.show();
    window.activateWindow();
    // Activation arrives through the event loop, so the test has to wait for it before the box can
    // take this window as its parent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // QPointer turns null when its widget is destroyed, so it can be checked after the call
    // without touching a dead box.
    QPointer<QWidget> shown;
    InsideModal([&](QWidget& box) {
        shown = &box;
        EXPECT_EQ(box.parentWidget(), &window);
        EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    platform.MessageBox({"Again?", Buttons::Ok, Icon::Critical, 1, "VELNOK"});
    EXPECT_TRUE(shown.isNull()) << "the box outlived its question";
}

// While the user is asked, the arrow shows even inside a busy spell, which then goes on.
TEST_F(QtPlatformTest, TheArrowShowsWhileAModalWindowWaitsInsideABusySpell) {
    const struct {
        const char* name;
        std::function<void()> open;
    } paths[] = {
        {"message box",
         [this] {
             platform.MessageBox({"Wait?", Buttons::Ok, Icon::Question, 1, "VELNOK"});
         }},
        {"modal show", [this] { platform.ShowModal(*new QDialog); }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        std::optional<Qt::CursorShape> while_open;
        InsideModal([&](QWidget& modal) {
            // The cursor is sampled before closing, as the override may change once the window
            // goes; the comparison waits until the call has returned.
            while_open = Shown();
            modal.close();
        });
        {
            Hourglass busy(platform);
            path.open();
            // The spell is still running here, so the wait cursor must be back as soon as the
            // window has closed.
            EXPECT_EQ(Shown(), Qt::WaitCursor);
        }
        EXPECT_EQ(while_open, Qt::ArrowCursor);
        EXPECT_FALSE(Shown());

        InsideModal([&](QWidget& modal) {
            while_open = Shown();
            modal.close();
        });
        path.open();
        // `while_open` still holds the arrow from the busy round, so finding it empty also shows
        // that this second callback ran.
        EXPECT_FALSE(while_open) << "an arrow pushed without a busy spell";
        EXPECT_FALSE(Shown());
    }
}

// ---- Modal show ----

// The caller waits until the dialog has closed, and the dialog is gone by then.
TEST_F(QtPlatformTest, ShowModalReturnsOnlyOnceTheDialogHasClosedAndReleasesIt) {
    QWidget owner;
    owner.show();
    // The dialog is on the heap because ShowModal is expected to destroy it; a stack object would
    // be deleted wrongly.
    QPointer<QDialog> dialog = new QDialog(&owner);
    bool closed_inside = false;
    InsideModal([&](QWidget& modal) {
        EXPECT_EQ(&modal, dialog.data());
        EXPECT_TRUE(modal.isVisible());
        EXPECT_EQ(modal.windowModality(), Qt::ApplicationModal);
        QTest::keyClick(&modal, Qt::Key_Escape);
        // Set after the key press returns, so it shows that the callback ran to its end and was
        // not cut short.
        closed_inside = true;
    });
    platform.ShowModal(*dialog);
    EXPECT_TRUE(closed_inside);
    // The owner is still alive here, so a null pointer means the dialog was released by the modal
    // path and not by its parent's destructor.
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(owner.isVisible());
}

} // namespace
} // namespace velnok
