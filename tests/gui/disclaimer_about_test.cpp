// The disclaimer and the About box on real widgets, driven by keys and clicks.

#include "shell/about_dialog.h"
#include "shell/context_help.h"
#include "shell/disclaimer.h"
#include "support/scripted_window_platform.h"
#include "version/version_info.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace velnok {
namespace {

using velnok::testing::ScriptedWindowPlatform;

// Stands in for the main window: records each close and whether the disclaimer was still up.
class MainWindowStandIn : public QWidget {
public:
    // Guarded, so closeEvent can still look at it after the disclaimer has been deleted.
    QPointer<QWidget> disclaimer;
    int closes = 0;
    bool disclaimer_open_at_close = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        // Counted rather than flagged, so a second close of the same window would show.
        ++closes;
        // False both when the disclaimer is hidden and when it is already destroyed, since
        // deletion may come later than closing.
        disclaimer_open_at_close = disclaimer && disclaimer->isVisible();
        event->accept();
    }
};

// A way for the user to act on a dialog: a key, a click, the close box.
struct Action {
    const char* name;
    // Takes the common base QDialog, so the same actions serve both the disclaimer and the About
    // box.
    std::function<void(QDialog&)> act;
};

void PressKey(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->window(), &dialog);
    QTest::keyClick(target, key, modifiers);
}

Action Key(const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {name, [=](QDialog& d) { PressKey(d, key, modifiers); }};
}

// A button's access key clicks it only after the short animation of a press.
Action AccessKey(const char* name, Qt::Key key) {
    return {name, [=](QDialog& d) {
                // The dialog may be deleted while the wait runs events, so the condition goes
                // through a guarded pointer.
                QPointer<QDialog> dialog(&d);
                PressKey(d, key, Qt::AltModifier);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }));
            }};
}

Action Click(const char* name, const char* button) {
    // The button is found by object name when the action runs, so actions can be listed before the
    // dialog exists.
    return {name, [=](QDialog& d) {
                QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
            }};
}

Action CloseBox() {
    // close() sends the same close event that the window's close box would.
    return {"close box", [](QDialog& d) { d.close(); }};
}

// Shows `dialog` as ShowModal shows it, but without its loop, for a test to look at it.
void ShowActive(QDialog* dialog) {
    // The dialog deletes itself on close, so it must have been created with new, and callers keep
    // it in a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
}

// Shows `dialog` through the platform's modal loop with `way` as the user inside it.
void ShowModalAndLeave(ScriptedWindowPlatform& platform, QDialog* dialog, const Action& way) {
    // Queue first, then show: ShowModal returns only after the dialog has closed. The queue must
    // be empty afterwards, or `way` did not run.
    platform.OnNextModal(way.act);
    platform.ShowModal(*dialog);
    EXPECT_TRUE(platform.modal_scripts.empty());
}

// What the user would miss: a line cut off at the edge of its label, or a label or button
// that sticks out of its window.
void ExpectNothingClipped(const QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QRect box = label->contentsRect();
        // Lays the text out in the label's own width with word wrap. A text that needs one line
        // too many gives a rectangle higher than the box, and a single word that is too long gives
        // a wider one.
        const QRect text =
            QFontMetrics(label->font())
                .boundingRect(box, int(label->alignment()) | Qt::TextWordWrap, label->text());
        EXPECT_LE(text.width(), box.width());
        EXPECT_LE(text.height(), box.height());
    }
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        SCOPED_TRACE(child->objectName().toStdString());
        // The search also returns children nested in other widgets, whose positions are relative
        // to their own parent. They are mapped to the window before being compared with its
        // rectangle.
        const QRect on_window(child->mapTo(&window, QPoint(0, 0)), child->size());
        EXPECT_TRUE(window.rect().contains(on_window));
        if (const auto* button = qobject_cast<const QPushButton*>(child)) {
            // The size hint includes room for the caption, so a button narrower than its hint
            // could cut the caption off.
            EXPECT_LE(button->sizeHint().width(), button->width());
        }
    }
}

class DisclaimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        main_window.resize(300, 200);
        main_window.show();
        disclaimer = new form2(platform, &main_window);
        main_window.disclaimer = disclaimer;
        ShowActive(disclaimer);
    }

    // Declared first and so destroyed last, after the main window that was handed to the
    // disclaimer along with it.
    ScriptedWindowPlatform platform;
    MainWindowStandIn main_window;
    QPointer<form2> disclaimer;
};

TEST_F(DisclaimerTest, ShowsTheNoticeWithItsExactTexts) {
    EXPECT_EQ(disclaimer->windowTitle(), "Velnok");
    EXPECT_EQ(disclaimer->Label1->text(),
              "This program modifies files supplied with the games X-WING and B-WING by "
              "LucasArts");
    EXPECT_TRUE(disclaimer->Label1->font().bold());
    EXPECT_EQ(disclaimer->Label6->text(),
              "I STRONGLY RECOMMEND making backup files of your mission (*.XWI) files that are "
              "located in the \\XWING\\MISSION directory before you begin.");
    // Compared with the version constant, so a change of the wording there needs no change here.
    EXPECT_EQ(disclaimer->Label7->text(), version::kTrademark);
    for (QLabel* label :
         {disclaimer->Label2, disclaimer->Label3, disclaimer->Label4, disclaimer->Label5})
        EXPECT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
}

TEST_F(DisclaimerTest, ControlsCarryTheirDocumentedNames) {
    for (const char* name : {"Frame3D1", "Picture1", "Label1", "Label2", "Label3", "Label4",
                             "Label5", "Label6", "Label7", "Command1", "Command2"})
        EXPECT_NE(disclaimer->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(disclaimer->Command1->text(), "E&XIT NOW");
    EXPECT_EQ(disclaimer->Command2->text(), "&Continue");
}

TEST_F(DisclaimerTest, ExitNowHasTheFocusFirstAndContinueFollows) {
    EXPECT_EQ(QApplication::focusWidget(), disclaimer->Command1);
    // Focus and default both rest on the exit button, so a plain Enter leaves the program;
    // continuing takes a deliberate step.
    EXPECT_TRUE(disclaimer->Command1->isDefault());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), disclaimer->Command2);
}

TEST_F(DisclaimerTest, F1OnEitherButtonAsksForTheDisclaimerTopic) {
    for (QPushButton* button : {disclaimer->Command1, disclaimer->Command2}) {
        SCOPED_TRACE(button->objectName().toStdString());
        button->setFocus();
        // Help requests add up over both buttons, so each round expects one more than it started
        // with.
        const std::size_t before = platform.help.size();
        QTest::keyClick(button, Qt::Key_F1);
        ASSERT_EQ(platform.help.size(), before + 1);
        EXPECT_EQ(platform.help.back().file, "VELNOK.HLP");
        EXPECT_EQ(platform.help.back().command, HelpCommand::Context);
        EXPECT_EQ(platform.help.back().data, 5000);
        EXPECT_TRUE(disclaimer->isVisible());
    }
    // Asking for help must not count as leaving, so the main window has received no close.
    EXPECT_EQ(main_window.closes, 0);
}

TEST_F(DisclaimerTest, HasItsDesignSizeAndShowsEveryTextWhole) {
    EXPECT_EQ(disclaimer->size(), QSize(392, 397));
    EXPECT_EQ(disclaimer->minimumSize(), disclaimer->maximumSize());
    EXPECT_LT(disclaimer->Command1->x(), disclaimer->Command2->x());
    ExpectNothingClipped(*disclaimer);
}

// Each way out closes the disclaimer first and then the main window, without any prompt.
TEST(DisclaimerExit, EveryWayOutClosesTheDisclaimerThenTheMainWindow) {
    // These cover the default key in both its forms, Escape, the access key, the mouse and the
    // window's own close box. All of them must end the same way.
    const Action ways[] = {
        Key("Enter", Qt::Key_Return), Key("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier),
        Key("Esc", Qt::Key_Escape),   AccessKey("Alt+X", Qt::Key_X),
        Click("click", "Command1"),   CloseBox(),
    };
    for (const Action& way : ways) {
        SCOPED_TRACE(way.name);
        // Fresh objects for each way: the close counter has to start at 0, and a main window that
        // has been closed cannot be used again.
        ScriptedWindowPlatform platform;
        MainWindowStandIn main_window;
        main_window.show();
        QPointer<form2> disclaimer = new form2(platform, &main_window);
        main_window.disclaimer = disclaimer;
        ShowModalAndLeave(platform, disclaimer, way);
        EXPECT_EQ(main_window.closes, 1);
        // Recorded inside the main window's close event, so it proves the order and not just that
        // both windows ended up closed.
        EXPECT_FALSE(main_window.disclaimer_open_at_close);
        EXPECT_FALSE(main_window.isVisible());
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(disclaimer.isNull());
    }
}

TEST(DisclaimerContinue, ContinueClosesOnlyTheDisclaimer) {
    for (const Action& way : {Click("click", "Command2"), AccessKey("Alt+C", Qt::Key_C)}) {
        SCOPED_TRACE(way.name);
        ScriptedWindowPlatform platform;
        MainWindowStandIn main_window;
        main_window.show();
        QPointer<form2> disclaimer = new form2(platform, &main_window);
        ShowModalAndLeave(platform, disclaimer, way);
        // Together with the window still being visible, this shows that Continue does not share
        // the path of the other ways out.
        EXPECT_EQ(main_window.closes, 0);
        EXPECT_TRUE(main_window.isVisible());
        EXPECT_TRUE(disclaimer.isNull());
    }
}

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override {
        about = new about_dlg(platform, nullptr);
        ShowActive(about);
    }
    // The box is created without a parent, so nothing else would delete it. If it has already
    // gone, the pointer is null and this does nothing.
    void TearDown() override { delete about.data(); }

    ScriptedWindowPlatform platform;
    QPointer<about_dlg> about;
};

TEST_F(AboutTest, ShowsTheVersionInformation) {
    EXPECT_EQ(about->windowTitle(), "About VELNOK");
    const std::pair<const char*, QString> lines[] = {
        {"Label1", "VELNOK"},           {"Label2", "Version 1.0.0"},
        {"Label3", "Velnok"},           {"Label4", QString::fromUtf8(version::kCopyright)},
        {"Label5", version::kComments}, {"Label6", version::kTrademark},
    };
    for (const auto& [name, text] : lines) {
        const auto* label = about->findChild<QLabel*>(name);
        // ASSERT rather than EXPECT, because the next line dereferences the label.
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text) << name;
    }
    EXPECT_TRUE(about->Label1->font().bold());
}

TEST_F(AboutTest, ShowsTheProgramIcon) {
    // A resource that fails to load gives a null pixmap and no error, so this has to be tested
    // before the size.
    const QPixmap icon = about->Image1->pixmap();
    ASSERT_FALSE(icon.isNull()) << "the icon resource is missing";
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_LT(about->Image1->x(), 16);
    EXPECT_LT(about->Image1->y(), 16);
}

TEST_F(AboutTest, ShowsTheHourglassWhileFillingInAndRestoresIt) {
    // SetUp has already built and shown the box. One showing with a depth of 0 means that the
    // hourglass went up once and came down again.
    EXPECT_EQ(platform.hourglass_shown, 1);
    EXPECT_EQ(platform.hourglass_depth, 0);
}

TEST_F(AboutTest, AsksForItsOwnHelpTopicWhateverHasTheFocus) {
    EXPECT_EQ(QApplication::focusWidget(), about->Button1);
    // The topic differs from the disclaimer's 5000, so a mix-up between the two dialogs would
    // show.
    EXPECT_EQ(CurrentHelpContext(about), 5001);
}

TEST_F(AboutTest, HasItsDesignSizeAndShowsEveryTextWhole) {
    EXPECT_EQ(about->size(), QSize(240, 181));
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    ExpectNothingClipped(*about);
}

// The short lines share their rows with the icon, yet stay centred on the window.
TEST_F(AboutTest, CentresEveryLineOnTheWindow) {
    for (const QLabel* label : {about->Label1, about->Label2, about->Label3, about->Label4,
                                about->Label5, about->Label6}) {
        // Both checks are needed: a centred label could still hold left-aligned text, and centred
        // text in an off-centre label would sit off the middle of the window.
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << label->objectName().toStdString();
        // The tolerance covers integer rounding. In a window 240 wide the middle is 120, but a
        // label spanning pixels 0 to 239 has its centre at 119.
        EXPECT_NEAR(label->geometry().center().x(), about->width() / 2, 1)
            << label->objectName().toStdString();
    }
}

TEST(AboutClose, EnterEscAndOkEachCloseAndReleaseIt) {
    const Action ways[] = {
        Key("Enter", Qt::Key_Return), Key("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier),
        Key("Esc", Qt::Key_Escape),   AccessKey("Alt+O", Qt::Key_O),
        Click("click", "Button1"),
    };
    for (const Action& way : ways) {
        SCOPED_TRACE(way.name);
        ScriptedWindowPlatform platform;
        // No parent is given, so a null pointer after the loop can come only from the box
        // releasing itself on close.
        QPointer<about_dlg> about = new about_dlg(platform, nullptr);
        ShowModalAndLeave(platform, about, way);
        EXPECT_TRUE(about.isNull());
    }
}

} // namespace
} // namespace velnok
