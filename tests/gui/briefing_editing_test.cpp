// Editing the briefing in its window as a designer does: the quick commands at a paused
// moment, the page commands, the chosen event's controls, the strings and tags, each change one
// step of the history, and values the file cannot hold refused with the control marked.

#include "briefing/briefing_canvas.h"
#include "briefing/briefing_event_editor.h"
#include "briefing/briefing_string_edit.h"
#include "briefing/briefing_texts_table.h"
#include "mission/briefing_edit.h"
#include "mission/briefing_file.h"
#include "mission/edit_journal.h"
#include "support/briefing_window_fixture.h"
#include "support/refused_mark.h"
#include "tool/briefing_json.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace velnok {

// GoogleTest finds this by argument-dependent lookup when an EXPECT_EQ on events fails, so it has
// to stand in velnok beside BriefingEvent. Inside the unnamed namespace below it would not be
// found, and failures would show the event in GoogleTest's default form.
void PrintTo(const BriefingEvent& e, std::ostream* out) {
    *out << "{" << e.time << ", " << e.type << ", {";
    // A space follows every parameter, the last one too, so the parameters 3, 10 and -20 print as
    // "3 10 -20 " before the closing braces.
    for (auto p : e.params)
        *out << p << " ";
    *out << "}}";
}

namespace {

using testing::BEvent;
namespace be = briefing_event;

// What the user does in a question of the window: types into its boxes, picks a row, OK.
struct Answers {
    // Object name of a QLineEdit in the dialog, and the text that replaces what the box offers.
    // The boxes are filled in the order given here.
    std::vector<std::pair<const char*, QString>> typed;
    // Row of the dialog's list to pick, counted from 0; -1 leaves the row the dialog offers.
    int row = -1;
};

// Holds an open window and the steps the tests share. Tests that do not call Use rely on Open()
// with no argument giving the crowded briefing, whose event indices, strings and tags they count
// on.
class BriefingEditingTest : public testing::BriefingWindowFixture {
protected:
    briefing_window* window = nullptr;

    void SetUp() override {
        BriefingWindowFixture::SetUp();
        window = Open();
        ASSERT_NE(window, nullptr);
        st.Journal().Reset(); // the briefing put beside the mission as where history starts
    }

    // Starts again from `b`, as a mission opened with it.
    void Use(const Briefing& b) {
        // The briefing is set directly and not through a command, so the journal is reset for an
        // undo not to reach back into the briefing shown before. Refresh comes last because the
        // window has to read the new state.
        st.MissionBriefing = b;
        st.Journal().Reset();
        window->Refresh();
    }

    // A reference to the live briefing, which edits, undo and redo change. A test that compares
    // against an earlier state must copy it first, as with `const Briefing before = B()`.
    const Briefing& B() const { return *st.MissionBriefing; }
    const BriefingPage& Page(int p) const { return B().pages[std::size_t(p)]; }

    // Queues the answers for the next dialog. Call it before triggering the command, since a modal
    // dialog holds up the trigger until it closes. The script runs later than this call, so it
    // captures the answers by copy; callers pass temporaries.
    void Answer(const Answers& answers) {
        platform.OnNextModal([answers](QDialog& dialog) {
            for (const auto& [name, text] : answers.typed) {
                auto* box = dialog.findChild<QLineEdit*>(name);
                ASSERT_NE(box, nullptr) << name;
                box->selectAll();
                QTest::keyClicks(box, text);
            }
            // With the default of -1 the list is not touched, so OK accepts the row the window
            // chose by itself. The test of the clicked icon depends on that.
            if (answers.row >= 0)
                dialog.findChild<QListWidget*>()->setCurrentRow(answers.row);
            QTest::mouseClick(dialog.findChild<QPushButton*>("OK"), Qt::LeftButton);
        });
    }

    // The step just made, taken back and made again, each in one step.
    void ExpectOneStep(const Briefing& before, const char* what) {
        // A copy, because the undo below changes what B() refers to and the redo has to be
        // compared with the state before it.
        const Briefing after = B();
        EXPECT_EQ(BriefingWriteProblem(after), "") << what << ": written as it stands";
        // Saved and read back, and as velnok-tool shows it: the same as the window's state.
        const std::vector<std::uint8_t> file = WriteBriefing(after);
        EXPECT_EQ(ReadBriefing(file).briefing, after) << what << ": read back";
        EXPECT_EQ(BriefingToJson(file).json, BriefingJson(after)) << what << ": as JSON";
        // A command that recorded two steps would stop here halfway between `before` and `after`.
        // The redo then puts the edit back, so a test can go on from the edited briefing after
        // this call, as the one that adds a string slot does.
        st.Journal().Undo();
        EXPECT_EQ(B(), before) << what << ": one undo takes the whole edit back";
        st.Journal().Redo();
        EXPECT_EQ(B(), after) << what;
    }

    void ClickEvent(int row) {
        QTreeWidgetItem* item = window->EventList->topLevelItem(row);
        // Scrolling must come before visualItemRect, which gives the row's place in the viewport
        // as it is now scrolled. The click goes to the viewport in the same coordinates.
        window->EventList->scrollToItem(item);
        // On its time: a row with a long caption is wider than the list.
        const QRect rect = window->EventList->visualItemRect(item);
        QTest::mouseClick(window->EventList->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 8, rect.center().y()));
    }

    // Keys reach the window's shortcuts only while it is active, as after a dialog closes.
    void Activate() {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Selecting the old text first makes the typing replace it, and Return ends the entry. This
    // holds for values to be refused as well, so the refusal tests take the same path as the
    // accepted edits.
    void TypeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

// Times are kept in ticks of an eighth of a second, so 16.25 s is tick 130. The cases run through
// one loop, and each starts from a fresh crowded briefing, so index 11 holds for all of them.
TEST_F(BriefingEditingTest, QuickCommandsPutTheirEventAtTheMomentShownInOneStep) {
    // At 16.25 s on the first page the map is at 200, 100, zoom 96; icon tags 1 and 2 and text
    // tags 1 and 2 show; strings 0-4 and tags 0-2 hold texts.
    const struct {
        const char* what;
        QAction* briefing_window::*action;
        Answers answers;
        // New texts take the first free slot: string 5, as 0-4 are filled, and tag 3, as 0-2 are.
        // "BACKGROUND" is already string 4, so that caption points at 4 and fills no new slot. The
        // tag commands get types 24 and 29, the next after the icon and text tags already showing.
        BriefingEvent event; // at index 11, the first after the events of that moment
        const char* string;  // the text of the string or tag it names, if any
    } cases[] = {
        {"caption",
         &briefing_window::IDM_CAPTION_HERE,
         {{{"Text", "GO NOW"}}},
         BEvent(130, be::kCaption, {5}),
         "GO NOW"},
        {"caption reusing a string",
         &briefing_window::IDM_CAPTION_HERE,
         {{{"Text", "BACKGROUND"}}},
         BEvent(130, be::kCaption, {4}),
         "BACKGROUND"},
        {"title",
         &briefing_window::IDM_TITLE_HERE,
         {{{"Text", "NEW TITLE"}}},
         BEvent(130, be::kTitle, {5}),
         "NEW TITLE"},
        {"move map",
         &briefing_window::IDM_MOVE_MAP_HERE,
         {},
         BEvent(130, be::kMoveMap, {200, 100}),
         nullptr},
        {"zoom", &briefing_window::IDM_ZOOM_HERE, {}, BEvent(130, be::kZoomMap, {96, 96}), nullptr},
        {"tag icon", &briefing_window::IDM_TAG_ICON, {{}, 5}, BEvent(130, 24, {5}), nullptr},
        {"text tag",
         &briefing_window::IDM_TEXT_TAG_HERE,
         {{{"Text", "DROP ZONE"}, {"X", "10"}, {"Y", "-20"}}},
         BEvent(130, 29, {3, 10, -20}),
         "DROP ZONE"},
        {"clear tags",
         &briefing_window::IDM_CLEAR_TAGS,
         {},
         BEvent(130, be::kClearIconTags),
         nullptr},
        {"clear text", &briefing_window::IDM_CLEAR_TEXT, {}, BEvent(130, be::kClearTexts), nullptr},
    };
    for (const auto& c : cases) {
        Use(testing::CrowdedBriefing());
        window->SeekTick(130);
        const Briefing before = B();
        // Commands without a dialog get no script. One queued for them would stay in the queue and
        // be taken by a later dialog.
        const bool asks = !c.answers.typed.empty() || c.answers.row >= 0;
        if (asks)
            Answer(c.answers);
        (window->*c.action)->trigger();
        // An empty queue shows that the dialog really opened and used its script.
        EXPECT_TRUE(platform.modal_scripts.empty()) << c.what;
        ASSERT_GT(Page(0).events.size(), 11u) << c.what;
        EXPECT_EQ(Page(0).events[11], c.event) << c.what;
        // Clear tags adds two events, one for icon tags at index 11 and one for text tags at 12.
        // The other commands add one, so the count tells whether anything extra was inserted.
        EXPECT_EQ(Page(0).events.size(),
                  before.pages[0].events.size() + (c.event.type == be::kClearIconTags ? 2 : 1))
            << c.what;
        if (c.event.type == be::kClearIconTags) {
            EXPECT_EQ(Page(0).events[12], BEvent(130, be::kClearTextTags));
        }
        // The first parameter indexes the tags for a text tag event (type 29) and the strings for
        // captions and titles, so the text is looked up in a different list for each. Commands
        // that take no text have a null string and skip both checks.
        if (c.string && c.event.type == 29) {
            EXPECT_EQ(B().tags[std::size_t(c.event.params[0])], c.string) << c.what;
        } else if (c.string) {
            EXPECT_EQ(B().strings[std::size_t(c.event.params[0])].text, c.string) << c.what;
        }
        EXPECT_EQ(window->CurrentEvent(), c.event.type == be::kClearIconTags ? 12 : 11)
            << c.what << ": the new event is chosen";
        EXPECT_TRUE(st.ModifiedFlag) << c.what;
        ExpectOneStep(before, c.what);
    }
}

TEST_F(BriefingEditingTest, TagIconOffersTheIconClickedOnTheMap) {
    Use(testing::CrowdedBriefing());
    window->SeekTick(130);
    // Icon 9 is chosen on the map before the command opens its dialog. The empty answer leaves the
    // list alone, so the 9 in the new event can come only from what the dialog offered.
    window->Canvas->Select(9);
    const Briefing before = B();
    Answer({}); // OK as offered
    window->IDM_TAG_ICON->trigger();
    EXPECT_TRUE(platform.modal_scripts.empty());
    ASSERT_GT(Page(0).events.size(), 11u);
    EXPECT_EQ(Page(0).events[11], BEvent(130, 24, {9}));
    ExpectOneStep(before, "tag the clicked icon");
}

TEST_F(BriefingEditingTest, TheQuickCommandsAnswerTheirKeysAndTheEventListsMenu) {
    window->SeekTick(130);
    Answer({{{"Text", "KEYED"}}});
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Page(0).events[11], BEvent(130, be::kCaption, {5}));
    Activate();
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    // A second event at the same tick goes behind the first, so the caption stays at index 11 and
    // the map move lands at 12.
    EXPECT_EQ(Page(0).events[12], BEvent(130, be::kMoveMap, {200, 100}));
    EXPECT_EQ(window->IDM_UNDO->text(), "&Undo Move Map Here");
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(B(), testing::CrowdedBriefing()) << "undone in the window, a step at a time";
    EXPECT_TRUE(window->EventList->actions().contains(window->IDM_CAPTION_HERE));
    EXPECT_TRUE(window->EventList->actions().contains(window->IDM_DELETE_EVENT));
}

TEST_F(BriefingEditingTest, FullSlotsRefuseACaptionUntilASlotIsAdded) {
    Briefing full = testing::CrowdedBriefing();
    // Strings 0-4 all hold texts, so cutting the list to five leaves no empty slot for a new
    // caption.
    full.strings.resize(5);
    Use(full);
    const Briefing before = B();
    Answer({{{"Text", "NO ROOM"}}});
    // Two answers are waiting: the text dialog is accepted first, and this Ok then closes the
    // message that says there is no room.
    platform.answers.push_back(velnok::Answer::Ok);
    window->IDM_CAPTION_HERE->trigger();
    EXPECT_EQ(B(), before);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_NE(platform.LastMessage().text.find("Add a string slot"), std::string::npos);
    // The strings panel has to be the current tab before its button can be clicked as a user
    // would. The added slot is number 5, and the caption after it goes there.
    window->Lists->setCurrentWidget(window->StringsPanel);
    QTest::mouseClick(window->StringsPanel->AddSlotButton, Qt::LeftButton);
    EXPECT_EQ(B().strings.size(), 6u);
    ExpectOneStep(before, "add string slot");
    Answer({{{"Text", "ROOM NOW"}}});
    window->IDM_CAPTION_HERE->trigger();
    EXPECT_EQ(B().strings[5].text, "ROOM NOW");
}

TEST_F(BriefingEditingTest, PageCommandsAreOneStepEach) {
    const struct {
        const char* what;
        std::function<void()> command;
        // The crowded briefing has two pages, told apart by page_type: 0 for the first, 1 for the
        // second. Deleting the first therefore leaves a single page of type 1, and moving it down
        // puts 1 before 0. An added or duplicated page goes right after the shown one, at index 1.
        std::function<bool(const Briefing&)> done;
    } cases[] = {
        {"add map page", [this] { window->IDM_ADD_MAP_PAGE->trigger(); },
         [](const Briefing& b) {
             // A duration of 360 ticks is 45 seconds. The new page starts with two events, not
             // with an empty list.
             return b.pages.size() == 3 && b.pages[1].duration == 360 &&
                    b.pages[1].events.size() == 2;
         }},
        {"add text page",
         [this] {
             Answer({{{"PageTitle", ">ORDERS"}, {"PageText", "Fly$Fight"}}});
             window->IDM_ADD_TEXT_PAGE->trigger();
         },
         [](const Briefing& b) {
             // The sizes are checked first because the lines below index page 1 and its two
             // events, and a failed case should report false instead of reading past the end.
             if (b.pages.size() != 3 || b.pages[1].events.size() != 2)
                 return false;
             const auto& e = b.pages[1].events;
             return e[0].type == be::kTitle &&
                    b.strings[std::size_t(e[0].params[0])].text == ">ORDERS" &&
                    b.strings[std::size_t(e[1].params[0])].text == "Fly$Fight";
         }},
        {"duplicate", [this] { window->IDM_DUPLICATE_PAGE->trigger(); },
         [](const Briefing& b) { return b.pages.size() == 3 && b.pages[1] == b.pages[0]; }},
        {"delete", [this] { window->IDM_DELETE_PAGE->trigger(); },
         [](const Briefing& b) { return b.pages.size() == 1 && b.pages[0].page_type == 1; }},
        {"move down by Ctrl+Down",
         [this] {
             Activate();
             QTest::keyClick(window, Qt::Key_Down, Qt::ControlModifier);
         },
         [](const Briefing& b) { return b.pages[1].page_type == 0 && b.pages[0].page_type == 1; }},
    };
    for (const auto& c : cases) {
        Use(testing::CrowdedBriefing());
        // The page commands act on the page shown, so the first page is chosen again for every
        // case.
        window->ShowEvent(0, 0);
        const Briefing before = B();
        c.command();
        EXPECT_TRUE(c.done(B())) << c.what;
        ExpectOneStep(before, c.what);
    }
    // Ctrl+Up from the second page, which stays shown where it went.
    Use(testing::CrowdedBriefing());
    window->ShowEvent(1, 0);
    Activate();
    QTest::keyClick(window, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Page(0).page_type, 1);
    EXPECT_EQ(window->CurrentPage(), 0);
    EXPECT_FALSE(window->IDM_MOVE_PAGE_UP->isEnabled()) << "the first page goes no higher";
}

TEST_F(BriefingEditingTest, AMapPageDrawsTheCoordinateSetChosenForIt) {
    ASSERT_EQ(window->CoordinateSet->count(), 2);
    EXPECT_EQ(window->CoordinateSet->currentText(), "Set 1");
    const Briefing before = B();
    // Up in the closed box picks the entry before "Set 1", which is set 0, and the page takes it
    // at once, with no Return needed.
    QTest::keyClick(window->CoordinateSet, Qt::Key_Up);
    EXPECT_EQ(Page(0).coordinate_set, 0);
    ExpectOneStep(before, "coordinate set");
    window->ShowEvent(1, 0);
    EXPECT_FALSE(window->CoordinateSet->isEnabled()) << "a text page draws no map";
    // 30.0 seconds is 240 ticks; the box shows seconds although the page stores ticks.
    EXPECT_EQ(window->PageDuration->text(), "30.0");
}

TEST_F(BriefingEditingTest, AnEditedTimeMovesItsRowAndKeepsItChosen) {
    ClickEvent(3); // the caption at 1.0 s
    ASSERT_EQ(window->CurrentEvent(), 3);
    EXPECT_EQ(window->EventEditor->TimeBox->text(), "1.0");
    const Briefing before = B();
    TypeInto(window->EventEditor->TimeBox, "6.25");
    // 6.25 s times 8 is tick 50, which sorts the caption from row 3 to row 6. The selection has to
    // follow the event and not the row number. The box shows one decimal, so the same value reads
    // back as 6.3 while the stored tick stays 50.
    EXPECT_EQ(Page(0).events[6], BEvent(50, be::kCaption, {1}));
    EXPECT_EQ(window->CurrentEvent(), 6);
    EXPECT_EQ(window->EventList->currentItem()->text(1), "Caption");
    EXPECT_EQ(window->EventEditor->TimeBox->text(), "6.3");
    ExpectOneStep(before, "time");

    TypeInto(window->EventEditor->TimeBox, "9999");
    EXPECT_EQ(Page(0).events.back().type, be::kPageEnd) << "the end event stays last";
    EXPECT_EQ(Page(0).events.back().time, 360);
}

TEST_F(BriefingEditingTest, ATypeAndItsParametersChangeInTheirOwnControls) {
    ClickEvent(3); // the caption of string 1
    BriefingEventEditor* editor = window->EventEditor;
    // A parameter that names a string is edited in a list, and a plain number in a box; the editor
    // shows one and hides the other. isHidden() tells which it chose without depending on whether
    // the parent widgets are on screen.
    QComboBox* strings = editor->ParamLists[0];
    ASSERT_FALSE(strings->isHidden());
    EXPECT_TRUE(editor->ParamBoxes[0]->isHidden());
    EXPECT_TRUE(strings->currentText().startsWith("String 1: \"Imperial freighters"));
    QTest::keyClick(strings, Qt::Key_Down);
    EXPECT_EQ(Page(0).events[3], BEvent(8, be::kCaption, {2}));

    QTest::keyClick(editor->TypeBox, Qt::Key_Up); // "Title", the type before "Caption"
    EXPECT_EQ(Page(0).events[3], BEvent(8, be::kTitle, {2})) << "the string is kept";

    ClickEvent(0); // move map 0, 0
    ASSERT_EQ(window->CurrentEvent(), 0);
    ASSERT_FALSE(editor->ParamBoxes[1]->isHidden());
    EXPECT_EQ(editor->ParamLabels[1]->text(), "Y:");
    TypeInto(editor->ParamBoxes[1], "-450");
    // The event is looked for by its value, so the check does not depend on where it stands among
    // the others at tick 0.
    const auto moved =
        std::find(Page(0).events.begin(), Page(0).events.end(), BEvent(0, be::kMoveMap, {0, -450}));
    EXPECT_NE(moved, Page(0).events.end());
}

// A refused value must leave the briefing alone, beep once, name the accepted range in the tooltip
// and frame the box in red. Both boxes share one range: 4096 s would be tick 32768, while 4095.9 s
// is 32767.2 and is taken as kBriefingMaxTicks.
TEST_F(BriefingEditingTest, ValuesTheFileCannotHoldAreRefusedWithTheControlMarked) {
    ClickEvent(3);
    const struct {
        const char* what;
        QLineEdit* box;
        const char* typed;
        const char* takes;
    } cases[] = {
        {"event time", window->EventEditor->TimeBox, "4096", "Seconds from 0.0 to 4095.9"},
        {"negative time", window->EventEditor->TimeBox, "-0.5", "Seconds from 0.0 to 4095.9"},
        {"duration", window->PageDuration, "5000", "Seconds from 0.0 to 4095.9"},
        {"duration not a number", window->PageDuration, "long", "Seconds from 0.0 to 4095.9"},
    };
    for (const auto& c : cases) {
        const Briefing before = B();
        // The beep counter keeps running across the cases, so each one compares with the count
        // before its own typing.
        const int beeps = platform.beeps;
        TypeInto(c.box, c.typed);
        EXPECT_EQ(B(), before) << c.what;
        EXPECT_EQ(platform.beeps, beeps + 1) << c.what;
        EXPECT_EQ(c.box->toolTip(), c.takes) << c.what;
        EXPECT_TRUE(testing::FramedRed(*window, *c.box)) << c.what;
        c.box->setText("1.0"); // a change takes the mark away
        EXPECT_EQ(c.box->toolTip(), "") << c.what;
    }
    // The largest values are taken.
    TypeInto(window->PageDuration, "4095.9");
    EXPECT_EQ(Page(0).duration, kBriefingMaxTicks);
    EXPECT_EQ(window->PageDuration->toolTip(), "");
}

TEST_F(BriefingEditingTest, InsertAndDeleteEventsAtTheMomentShown) {
    window->SeekTick(20);
    const Briefing before = B();
    Answer({{}, 2}); // the third type of the table: "Clear texts" after None and Wait
    Activate();
    QTest::keyClick(window->EventList, Qt::Key_Insert);
    EXPECT_EQ(Page(0).events.size(), before.pages[0].events.size() + 1);
    // Tick 20 is 2.5 s. The events up to that moment fill rows 0-3, the caption at tick 8 being
    // row 3, so the new one becomes row 4.
    EXPECT_EQ(Page(0).events[4].time, 20);
    EXPECT_EQ(window->CurrentEvent(), 4);
    ExpectOneStep(before, "insert");
    Activate();
    window->EventList->setFocus();
    // ExpectOneStep ended with a redo, so the inserted event is there again and chosen, and
    // deleting it gives back the briefing from before the insert.
    QTest::keyClick(window->EventList, Qt::Key_Delete);
    EXPECT_EQ(B(), before) << "Delete in the list removes the chosen event";
}

class BriefingTextsTest : public BriefingEditingTest {
protected:
    BriefingStringEdit* Edit() { return window->StringsPanel->StringEdit; }
    // Brings up the strings tab, chooses the string's row by its text column and then gives its
    // box the focus, so the keys a test sends next go into that string.
    void ChooseString(int s) {
        window->Lists->setCurrentWidget(window->StringsPanel);
        window->StringsPanel->Table->setCurrentCell(s, 1);
        Edit()->setFocus();
    }
    // Selects the characters from `from` up to but not including `to`, so 4 and 8 take in four
    // characters. The cursor is a separate object made from the document; the box uses the
    // selection only once setTextCursor hands it over.
    void Select(int from, int to) {
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        Edit()->setTextCursor(cursor);
    }
};

TEST_F(BriefingTextsTest, TheTableListsEachTextAndWhereItIsUsed) {
    QTableWidget* table = window->StringsPanel->Table;
    ASSERT_EQ(table->rowCount(), 32);
    EXPECT_EQ(table->item(1, 0)->text(), "1");
    // Strings are numbered from 0 as in the file, but pages and events in the use column from 1:
    // the caption at index 3 of the first page reads as event 4 of page 1.
    EXPECT_EQ(table->item(1, 2)->text(), "Page 1, event 4 (Caption)");
    EXPECT_EQ(table->item(4, 2)->text(), "Page 2, event 1 (Title)");
    EXPECT_EQ(window->TagsPanel->Table->item(1, 2)->text(), "Page 1, event 8 (Text tag 2)");
}

TEST_F(BriefingTextsTest, BreaksHeadingsAndHighlightShowAsTheGameDrawsThem) {
    ChooseString(2); // ">MISSION BRIEFING$$Your flight of [four X-wings] ..."
    QTextDocument* doc = Edit()->document();
    // Each $ starts a new block. The string's two in a row therefore give three blocks: the
    // centred heading with its > still shown, an empty one, and the left-aligned body.
    EXPECT_EQ(doc->firstBlock().text(), ">MISSION BRIEFING");
    EXPECT_EQ(doc->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(doc->firstBlock().next().text(), "") << "$$ is an empty line";
    EXPECT_EQ(doc->firstBlock().next().next().blockFormat().alignment(), Qt::AlignLeft);
    EXPECT_EQ(Edit()->String(), B().strings[2]) << "shown and read back byte for byte";
}

TEST_F(BriefingTextsTest, CtrlHHighlightsTheSelectedCharactersInOneStep) {
    ChooseString(4); // "BACKGROUND"
    const Briefing before = B();
    Select(4, 8);
    QTest::keyClick(Edit(), Qt::Key_H, Qt::ControlModifier);
    // The highlight holds one byte per character of the text. The selection 4 to 8 sets bytes 4-7
    // of the ten in "BACKGROUND". The length is given explicitly because the string would
    // otherwise end at its first zero byte.
    EXPECT_EQ(B().strings[4].highlight, std::string("\0\0\0\0\1\1\1\1\0\0", 10));
    ExpectOneStep(before, "highlight");
    Select(4, 8);
    QTest::keyClick(Edit(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(B().strings[4].highlight, std::string(10, '\0')) << "all highlighted: cleared";
}

TEST_F(BriefingTextsTest, TypedTextIsKeptWhenTheBoxLosesTheFocus) {
    ChooseString(5);
    const Briefing before = B();
    QTest::keyClicks(Edit(), ">HEAD");
    QTest::keyClick(Edit(), Qt::Key_Return);
    QTest::keyClicks(Edit(), "Body");
    EXPECT_EQ(Edit()->document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    // Moving the focus to the table is what stores the typed text. Return has become a $, so the
    // string is 5 + 1 + 4 = 10 bytes long, and its highlight has ten zero bytes to match.
    window->StringsPanel->Table->setFocus();
    EXPECT_EQ(B().strings[5].text, ">HEAD$Body");
    EXPECT_EQ(B().strings[5].highlight, std::string(10, '\0'));
    ExpectOneStep(before, "typing");
}

TEST_F(BriefingTextsTest, TextCodePage437CannotHoldIsRefusedWithOneBeep) {
    ChooseString(5);
    const struct {
        const char* what;
        std::function<void()> enter;
    } cases[] = {
        {"paste into the string",
         [this] {
             // The paste mixes é, which the code page holds, with the euro sign, which it does
             // not. One such character refuses the whole paste, so not even "Caf" gets in.
             QApplication::clipboard()->setText(QString::fromUtf8("Caf\u00e9 \u20ac5"));
             QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"typed into the string",
         [this] {
             // As a keyboard with a euro key types it; QTest types only ASCII.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                             QString::fromUtf8("\u20ac"));
             QApplication::sendEvent(Edit(), &press);
         }},
        {"paste into a caption",
         [this] {
             window->SeekTick(130);
             platform.OnNextModal([](QDialog& dialog) {
                 auto* box = dialog.findChild<QLineEdit*>("Text");
                 QApplication::clipboard()->setText(QString::fromUtf8("\u20ac"));
                 QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                 EXPECT_EQ(box->text(), "");
                 QTest::mouseClick(dialog.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
             });
             window->IDM_CAPTION_HERE->trigger();
         }},
    };
    for (const auto& c : cases) {
        const Briefing before = B();
        const int beeps = platform.beeps;
        c.enter();
        // Leaving the box would store anything it had taken, so the briefing is compared after
        // this. The beep count is read here too, which shows that the focus change adds no second
        // beep.
        window->StringsPanel->Table->setFocus();
        EXPECT_EQ(platform.beeps, beeps + 1) << c.what;
        EXPECT_EQ(B(), before) << c.what;
    }
    // What the code page holds is taken: é is one of its bytes.
    Activate();
    Edit()->setFocus();
    QApplication::clipboard()->setText(QString::fromUtf8("Caf\u00e9\nOK"));
    QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
    window->StringsPanel->Table->setFocus();
    // é is byte 0x82 in code page 437, and the pasted line break is stored as $.
    EXPECT_EQ(B().strings[5].text, "Caf\x82$OK");
}

TEST_F(BriefingTextsTest, AStringTakesNoMoreThan1022Bytes) {
    Briefing full = testing::CrowdedBriefing();
    // The string is filled exactly to the limit, so the single B typed below is the first
    // character too many.
    SetStringText(full, 5, std::string(kBriefingStringLimit, 'A'));
    Use(full);
    ChooseString(5);
    const int beeps = platform.beeps;
    QTest::keyClick(Edit(), Qt::Key_B);
    window->StringsPanel->Table->setFocus();
    EXPECT_EQ(B(), full);
    EXPECT_EQ(platform.beeps, beeps + 1);
    EXPECT_TRUE(testing::FramedRed(*window, *Edit()));
    EXPECT_EQ(Edit()->toolTip(), "Up to 1,022 characters of code page 437");

    // The same limit where a caption is typed.
    platform.OnNextModal([this](QDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>("Text");
        // One character short of the limit, with the cursor moved to the end: of the two keys
        // typed next, D still fits and E is refused with one beep.
        box->setText(QString(int(kBriefingStringLimit) - 1, 'C'));
        box->end(false);
        const int before = platform.beeps;
        QTest::keyClicks(box, "DE");
        EXPECT_EQ(box->text().size(), qsizetype(kBriefingStringLimit));
        EXPECT_EQ(platform.beeps, before + 1);
        EXPECT_TRUE(testing::FramedRed(dialog, *box));
        EXPECT_EQ(box->toolTip(), "Up to 1,022 characters of code page 437");
        QTest::mouseClick(dialog.findChild<QPushButton*>("OK"), Qt::LeftButton);
    });
    window->IDM_CAPTION_HERE->trigger();
    // Slot 5 holds the full string, so the caption goes into slot 6, and its last character is the
    // D that still fitted.
    EXPECT_EQ(B().strings[6].text, std::string(kBriefingStringLimit - 1, 'C') + "D");
}

TEST_F(BriefingTextsTest, DeletingAStringThatEventsShowAsksAndListsThem) {
    Briefing twice = testing::CrowdedBriefing();
    // String 1 now has a use on each page, so the question has to list both: event 4 of page 1,
    // and this one as event 3 of page 2.
    twice.pages[1].events.push_back(BEvent(8, be::kCaption, {1}));
    Use(twice);
    ChooseString(1);
    platform.answers.push_back(velnok::Answer::No);
    QTest::mouseClick(window->StringsPanel->DeleteButton, Qt::LeftButton);
    EXPECT_EQ(B(), twice) << "No keeps it";
    ASSERT_EQ(platform.messages.size(), 1u);
    const MessageRequest& asked = platform.messages[0];
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_NE(asked.text.find("Page 1, event 4 (Caption)\rPage 2, event 3 (Caption)"),
              std::string::npos)
        << asked.text;

    platform.answers.push_back(velnok::Answer::Yes);
    QTest::mouseClick(window->StringsPanel->DeleteButton, Qt::LeftButton);
    // The slot stays and is emptied: had it been removed, string 2 would have moved into its
    // place. The events that showed the string go in the same step, one from each page, so a
    // single undo brings back text and events.
    EXPECT_EQ(B().strings[1], BriefingString{});
    EXPECT_TRUE(EventsUsingString(B(), 1).empty());
    EXPECT_EQ(Page(0).events.size(), twice.pages[0].events.size() - 1);
    ExpectOneStep(twice, "delete string");

    ChooseString(6); // empty and unused: no question
    QTest::mouseClick(window->StringsPanel->DeleteButton, Qt::LeftButton);
    // Still the two questions from No and Yes above, so this delete asked nothing.
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(BriefingTextsTest, ATagIsEditedInItsRow) {
    Activate();
    window->Lists->setCurrentWidget(window->TagsPanel);
    QTableWidget* table = window->TagsPanel->Table;
    table->setFocus();
    table->setCurrentCell(3, 1);
    QTest::keyClick(table, Qt::Key_F2);
    // The line edit exists while the cell is being edited, so it is looked up after F2 has opened
    // it.
    auto* box = table->findChild<QLineEdit*>("TagEdit");
    ASSERT_NE(box, nullptr);
    const int beeps = platform.beeps;
    QApplication::clipboard()->setText(QString::fromUtf8("\u20ac"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(platform.beeps, beeps + 1);
    const Briefing before = B();
    QTest::keyClicks(box, "LANDING ZONE");
    // Nothing of the refused paste is left in the box, or it would stand before the typed text.
    EXPECT_EQ(box->text(), "LANDING ZONE");
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits an editor's text queued
    EXPECT_EQ(B().tags[3], "LANDING ZONE");
    EXPECT_EQ(table->item(3, 1)->text(), "LANDING ZONE");
    ExpectOneStep(before, "tag");
}

} // namespace
} // namespace velnok
