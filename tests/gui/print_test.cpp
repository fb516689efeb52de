// Printing the summary and a ShipGroup: what the printed page holds, the state of the window
// while it prints, and what a PDF printer makes of it.

#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/records.h"
#include "platform/window_printer.h"
#include "summary/paper_form.h"
#include "summary/ship_print_form.h"
#include "summary/summary_dialog.h"
#include "summary/summary_print_form.h"
#include "support/list_clicks.h"
#include "support/mission_fixtures.h"
#include "support/pdf_pages.h"
#include "support/scripted_window_platform.h"
#include "support/wide_groups.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velnok {
namespace {

using testing::PrintedPage;
using testing::ScriptedWindowPlatform;

// What the window looked like while its page was printed.
struct PrintMoment {
    // These defaults are the opposite of what the tests expect, so a print that never reaches the
    // page fails the checks instead of passing on stale values.
    bool print_enabled = true;
    int hourglass_depth = 0;
    int pending_event_runs = 0;
};

class PrintTest : public ::testing::Test {
protected:
    AppState st;
    ScriptedWindowPlatform platform;
    // A QPointer, because the form can be deleted while a test runs; it then turns null by itself
    // and TearDown leaves it alone.
    QPointer<group_form> form;
    QTemporaryDir folder;
    PrintMoment moment;

    void TearDown() override {
        // The form was built on st and platform, so it is closed here, while both members still
        // exist.
        if (form)
            form->close();
        testing::FlushDeletes();
    }

    // ShipGroups named Alpha, Bravo, ... in "m.XWI", the Ships & Objects window open on them.
    void Open(int ships) {
        testing::NewGroupsMission(st, ships);
        const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
        // Groups count from 1 and the six names repeat: group 6 is Foxtrot, group 7 is Alpha
        // again.
        for (int n = 1; n <= ships; ++n)
            SetFieldText(st.ShipGroups[n].designation, names[(n - 1) % 6]);
        // Set before any summary or print form is built, as the page title "m.XWI - Summary" is
        // made from it.
        st.MissionFileName = "m.XWI";
        form = new group_form(st, platform, nullptr);
        form->Load();
        form->FillShipList();
        form->show();
    }

    // Records the print item and the pointer while the page is printed, and prints the page
    // on a PDF printer into `pdf`.
    void WatchPrinting(QAction* print, const QString& pdf) {
        // The callback runs in the middle of the print command, which is the only time the
        // disabled item and the hourglass can be seen. Each print overwrites `moment`, and `print`
        // must still exist when the page is printed.
        platform.on_print = [this, print, pdf](QWidget& page) {
            moment = {print->isEnabled(), platform.hourglass_depth, platform.pending_event_runs};
            // The writer is local, so it is destroyed before the callback returns and the test can
            // read the PDF straight after the click.
            QPdfWriter writer(pdf);
            writer.setResolution(1200);
            EXPECT_TRUE(RenderWindowPage(writer, page));
        };
    }

    // Clicks the item where the bar draws it, so the command takes the way of a real mouse click
    // rather than of trigger(). The action must sit in the bar itself, not in a menu below it.
    static void ClickCommand(QMenuBar* bar, QAction* action) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    }

    // The folder belongs to the fixture, so each test writes its own PDF and the file goes when
    // the test ends.
    QString PdfPath(const char* name) const { return folder.filePath(name); }
};

// ---- The summary ----

TEST_F(PrintTest, SummaryPrintsTheTableAsTheWindowShowsIt) {
    // Five groups fill rows 0 to 4; the checks below rely on every later row being empty.
    Open(5);
    form->IDM_SUMMARY->trigger();
    summary_dlg* summary = form->SummaryDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    WatchPrinting(summary->IDM_PRINT, PdfPath("summary.pdf"));
    // Opening the windows may already have run pending events, so only a rise above this count
    // shows that printing ran them.
    const int runs_before = platform.pending_event_runs;

    ClickCommand(summary->Menu, summary->IDM_PRINT);

    // Fatal, because printed[0] below needs an entry; exactly one also rules out a page printed
    // twice.
    ASSERT_EQ(platform.printed.size(), 1u);
    const PrintedPage& page = platform.printed[0];
    EXPECT_EQ(page.title, "m.XWI - Summary");
    EXPECT_EQ(page.window_title, "Mission Summary");
    EXPECT_EQ(page.texts.at("Label13"), "m.XWI - Summary");
    for (int r = 0; r < summary_dlg::kRows; ++r)
        for (int c = 0; c < kSummaryColumns; ++c) {
            // The column in a label's name counts from 1 and the row from 0: Labels[2][4] is
            // "Label3(4)".
            const QString name = QString("Label%1(%2)").arg(c + 1).arg(r);
            EXPECT_EQ(page.texts.at(name), summary->Labels[c][r]->text()) << name.toStdString();
            // Works both ways: each column of the five used rows must hold text, and the rows
            // after them none.
            EXPECT_EQ(page.texts.at(name).isEmpty(), r >= 5) << name.toStdString();
        }
    // The three checks on `moment` look at the state during printing, the ones after them at the
    // state once the command has returned.
    EXPECT_FALSE(moment.print_enabled);
    EXPECT_GT(moment.hourglass_depth, 0);
    EXPECT_GT(moment.pending_event_runs, runs_before);
    EXPECT_TRUE(summary->IDM_PRINT->isEnabled());
    EXPECT_EQ(platform.hourglass_depth, 0);
    EXPECT_TRUE(summary->isVisible()) << "printing leaves the window open";

    // The checks that need the PDF tools come last, so where the tools are absent everything above
    // has still been checked.
    if (!testing::HavePdfTools())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed to read the PDF page";
    EXPECT_EQ(testing::PdfInfo(PdfPath("summary.pdf"), "Pages"), "1");
    const QString text = testing::PdfText(PdfPath("summary.pdf"));
    EXPECT_TRUE(text.startsWith("m.XWI - Summary")) << text.toStdString();
    for (const char* header : {"Ship Gp", "Qty", "Name", "Waves", "Objective", "Assignment",
                               "Pri/Sec Target", "Arrives when Group...", "Time", "MotherShip"})
        EXPECT_TRUE(text.contains(header)) << header;
    // The text is expected to run down a column, so the five names form one string, and so do the
    // five numbers with the star before the first.
    EXPECT_TRUE(text.contains("Alpha Bravo Charlie Delta Echo")) << text.toStdString();
    EXPECT_TRUE(text.contains("*1 2 3 4 5")) << text.toStdString();
    // Foxtrot is the sixth name, which Open(5) never gives out.
    EXPECT_FALSE(text.contains("Foxtrot"));
}

TEST_F(PrintTest, SummaryPageFitsTheLongestTextOfEveryColumn) {
    Open(16);
    for (int n = 1; n <= 16; ++n) {
        ShipGroup& g = st.ShipGroups[n];
        // Spreads different codes over the rows: objectives 1 to 16, orders 9 to 24, and arrival
        // conditions 1 to 7, then 0, twice over.
        g.objective = static_cast<std::int16_t>(n % 17);
        g.orders = static_cast<std::int16_t>(n + 8);
        g.arrival_group = 0;
        g.arrival_condition = static_cast<std::int16_t>(n % 8);
    }
    form->IDM_SUMMARY->trigger();
    summary_dlg* summary = form->SummaryDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    // Built straight from the window without printing, so that its labels can be measured here.
    const summary_print_form page(*summary);
    // Collects every cut text first, so one failure names them all.
    std::vector<std::string> cut;
    for (const auto& column : page.Labels)
        for (const QLabel* cell : column)
            if (cell->fontMetrics().horizontalAdvance(cell->text()) > cell->contentsRect().width())
                cut.push_back(cell->objectName().toStdString() + " " + cell->text().toStdString());
    for (const QLabel* header : page.Headers)
        if (!header->wordWrap() &&
            header->fontMetrics().horizontalAdvance(header->text()) > header->width())
            cut.push_back(header->objectName().toStdString());
    EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
    // Keeps the fit from being reached by shrinking the type until it cannot be read.
    EXPECT_GE(page.Labels[0][0]->font().pointSizeF(), 6.0);
}

// Every text of the page, label by label, that is wider than its label in its own type.
std::vector<std::string> CutTexts(const QWidget& page) {
    std::vector<std::string> cut;
    // QFontMetricsF keeps fractions: a text 100.4 wide in a label of 100 counts as cut, where
    // whole-number metrics would round it down to fit.
    for (const QLabel* label : page.findChildren<QLabel*>())
        if (!label->wordWrap() && QFontMetricsF(label->font()).horizontalAdvance(label->text()) >
                                      label->contentsRect().width())
            cut.push_back(label->objectName().toStdString() + " " + label->text().toStdString());
    return cut;
}

TEST_F(PrintTest, SummaryPageShowsTheWidestTextOfEveryColumnWhole) {
    Open(16);
    st.MissionFileName = std::string(60, 'W') + ".XWI"; // the title, 64 characters
    form->IDM_SUMMARY->trigger();
    summary_dlg* summary = form->SummaryDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    // Zero and both ends of a 16-bit field; -32768 takes one character more than 32767 because of
    // its sign.
    for (std::int16_t extreme : {0, -32768, 32767}) {
        SCOPED_TRACE(extreme);
        testing::WidestRows(st, extreme);
        // The summary stays open through all three passes, so it is activated again after st has
        // changed and before the page copies its labels.
        summary->Form_Activate();
        const summary_print_form page(*summary);
        EXPECT_TRUE(CutTexts(page).empty()) << ::testing::PrintToString(CutTexts(page));
        // The page must show the window's texts unchanged, so a text shortened to fit would fail
        // here although it passes the width check.
        for (int r = 0; r < summary_dlg::kRows; ++r)
            for (int c = 0; c < kSummaryColumns; ++c)
                EXPECT_EQ(page.Labels[c][r]->text(), summary->Labels[c][r]->text());
        // The table's type is set for the usual texts; only a wider one is smaller.
        const double table = page.Headers[1]->font().pointSizeF();
        EXPECT_GE(table, 6.0);
        // The number cell keeps the header's size even in these passes, so wide texts elsewhere
        // have not shrunk the whole table.
        EXPECT_EQ(page.Labels[kSummaryNumber][0]->font().pointSizeF(), table);
    }

    // st still holds the values of the last pass, 32767, and the strings looked for below belong
    // to that pass.
    WatchPrinting(summary->IDM_PRINT, PdfPath("summary.pdf"));
    ClickCommand(summary->Menu, summary->IDM_PRINT);
    if (!testing::HavePdfTools())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed to read the PDF page";
    QString text = testing::PdfText(PdfPath("summary.pdf"));
    for (const char* whole : {"STAR DESTROYER A", "ASSAULT GUNBOATS", "WWWWWWWWWWWWWWWW", "3274:42",
                              "32768 - 32768", "WWWWWWWWWW.XWI - Summary"})
        EXPECT_TRUE(text.contains(whole)) << whole << " in " << text.toStdString();
    // This header has three dots of its own. It is taken out first, so that any dots left, or the
    // single ellipsis character U+2026, mean a shortened text.
    text.remove("Arrives when Group...");
    EXPECT_FALSE(text.contains("...") || text.contains(QChar(0x2026))) << text.toStdString();
}

// ---- A ShipGroup ----

class ShipPrintTest : public PrintTest {
protected:
    // Null until a test opens a group; the pointer comes from the form and is not deleted here.
    ship_dialog* dialog = nullptr;

    // ShipGroup 3 of 4 in its window, with waypoints 1, 3 and 7 used.
    void OpenGroupThree() {
        Open(4);
        // The record is changed before the double-click, so the window opens with these values
        // already in place.
        ShipGroup& g = st.ShipGroups[3];
        g.hyperspace_arrive = 1;
        g.hyperspace_depart = 0;
        g.waypoint_used = {1, 0, 1, 0, 0, 0, 1};
        // Rows count from 0 and groups from 1, so row 2 is group 3.
        form->List1->setCurrentRow(2);
        form->List1_dblclick();
        dialog = form->ShipDialog();
        // A failed ASSERT leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE; without that they would go on with a window that is not ready.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }

    // Good for one print in each test, as it expects exactly one page in the platform's list.
    void Print() {
        WatchPrinting(dialog->IDM_PRINT, PdfPath("ship.pdf"));
        ClickCommand(dialog->Menu, dialog->IDM_PRINT);
        ASSERT_EQ(platform.printed.size(), 1u);
    }
};

TEST_F(ShipPrintTest, TypedChangesArePrintedBeforeOk) {
    ASSERT_NO_FATAL_FAILURE(OpenGroupThree());
    dialog->text3->setFocus();
    // With the old name selected, typing replaces "Charlie" instead of adding to it.
    dialog->text3->selectAll();
    QTest::keyClicks(dialog->text3, "Typed Name");
    QTest::mouseClick(dialog->Check2, Qt::LeftButton); // Depart on: a change not confirmed
    QTest::mouseClick(dialog->Check2, Qt::LeftButton); // and off again
    ASSERT_NO_FATAL_FAILURE(Print());

    const PrintedPage& page = platform.printed[0];
    EXPECT_EQ(page.texts.at("Text3"), "Typed Name");
    // Text28 on the page repeats the window's title, which is also the title of the print job.
    EXPECT_EQ(page.texts.at("Text28"), dialog->windowTitle());
    EXPECT_EQ(page.title, dialog->windowTitle());
    EXPECT_EQ(page.window_title, "Ship Group Print Form");
    EXPECT_EQ(FieldText(st.ShipGroups[3].designation), "Charlie") << "printing stores nothing";
    EXPECT_FALSE(moment.print_enabled);
    EXPECT_GT(moment.hourglass_depth, 0);
    EXPECT_TRUE(dialog->IDM_PRINT->isEnabled());
    EXPECT_EQ(platform.hourglass_depth, 0);

    if (!testing::HavePdfTools())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed to read the PDF page";
    EXPECT_EQ(testing::PdfInfo(PdfPath("ship.pdf"), "Pages"), "1");
    EXPECT_TRUE(testing::PdfText(PdfPath("ship.pdf")).contains("Typed Name"));
}

// Every field shows whole any value its box can hold: names of 16 wide capitals, every number
// at an end of its field, the widest entry of every list, and all 16 groups in the footer.
TEST_F(ShipPrintTest, EveryFieldShowsTheWidestValueItsBoxCanHoldWhole) {
    Open(16);
    for (int n = 2; n <= 16; ++n)
        st.ShipGroups[n].secondary_target = 0; // all target group 1
    // Each pass writes the record anew and opens the group again; the print after the loop
    // therefore shows the 32767 pass.
    for (std::int16_t extreme : {-32768, 32767}) {
        SCOPED_TRACE(extreme);
        ShipGroup& g = st.ShipGroups[1];
        for (auto* name : {&g.designation, &g.cargo, &g.special_cargo})
            SetFieldText(*name, "WWWWWWWWWWWWWWWW");
        for (std::int16_t* field :
             {&g.special_craft, &g.craft_count, &g.wave_count, &g.arrival_delay, &g.arrival_group,
              &g.mothership, &g.player_craft, &g.docking_time, &g.primary_target})
            *field = extreme;
        for (auto* axis : {&g.waypoint_x, &g.waypoint_y, &g.waypoint_z})
            axis->fill(extreme);
        form->List1->setCurrentRow(0);
        form->List1_dblclick();
        dialog = form->ShipDialog();
        dialog->Form_Activate();
        // An extreme number in the record need not select a list's longest entry, so the widest is
        // found by measuring in the list's own font. Of equally wide entries the first is kept.
        for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
            int widest = 0;
            for (int i = 0; i < list->count(); ++i)
                if (list->fontMetrics().horizontalAdvance(list->itemText(i)) >
                    list->fontMetrics().horizontalAdvance(list->itemText(widest)))
                    widest = i;
            list->setCurrentIndex(widest);
        }
        const ship_print_form page(*dialog);
        EXPECT_TRUE(CutTexts(page).empty()) << ::testing::PrintToString(CutTexts(page));
        EXPECT_EQ(page.Text27->text(), dialog->Label15->text());
        // Shows that the value of this pass has reached the page, so the width check did not
        // measure the texts of an earlier one.
        EXPECT_EQ(page.findChild<QLabel*>("Text1")->text(), QString::number(extreme));
    }
    // The label puts two spaces between the numbers, while the PDF text below is searched with
    // one.
    EXPECT_TRUE(dialog->Label15->text().endsWith("  14  15  16"));

    ASSERT_NO_FATAL_FAILURE(Print());
    if (!testing::HavePdfTools())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed to read the PDF page";
    const QString text = testing::PdfText(PdfPath("ship.pdf"));
    // These come from the 32767 pass; 327.67 is that number divided by 100.
    for (const char* whole : {"Ship Gp1 - X-W WWWWWWWWWWWWWWWW", "32767", "327.67", "3274",
                              "Groups: 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"})
        EXPECT_TRUE(text.contains(whole)) << whole << " in " << text.toStdString();
    EXPECT_FALSE(text.contains("...") || text.contains(QChar(0x2026))) << text.toStdString();
}

// Every pixel of `area` of the page has the colour of the check marks.
bool AllGrey(const QImage& image, QRect area) {
    // QRect's bottom and right are the last pixels inside it, hence `<=`. An empty area would
    // return true here, but AnyGrey returns false for it, so the two are used together.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(128, 128, 128))
                return false;
    return true;
}

// Not simply the opposite of AllGrey: a half-filled mark is grey here but not all grey there, so
// it fails whether its box is checked or not.
bool AnyGrey(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == QColor(128, 128, 128))
                return true;
    return false;
}

TEST_F(ShipPrintTest, GreySquaresMarkExactlyTheCheckedBoxes) {
    ASSERT_NO_FATAL_FAILURE(OpenGroupThree());
    QTest::mouseClick(dialog->Check3[1], Qt::LeftButton); // waypoint "1st" now used, unconfirmed
    ASSERT_NO_FATAL_FAILURE(Print());

    const PrintedPage& page = platform.printed[0];
    // The printed page is kept only as texts, hidden names and an image, so a second page built
    // from the same window tells where the marks lie.
    const ship_print_form form_geometry(*dialog);
    const auto where = [&](const QWidget* mark) {
        // Mapped to the page, because a widget's own geometry is relative to its parent while the
        // image has the page's coordinates.
        return QRect(mark->mapTo(&form_geometry, QPoint(0, 0)), mark->size());
    };
    struct MarkCase {
        const QWidget* mark;
        bool checked;
    };
    // Text29 and Text30 follow hyperspace_arrive and hyperspace_depart, which OpenGroupThree set
    // to 1 and 0.
    std::vector<MarkCase> cases = {{form_geometry.Text29, true}, {form_geometry.Text30, false}};
    // Waypoints 1, 3 and 7 from the record, plus the second one from the click above.
    const bool used[] = {true, true, true, false, false, false, true};
    for (int k = 0; k < 7; ++k)
        cases.push_back({form_geometry.Text31[k], used[k]});
    for (const MarkCase& c : cases) {
        const std::string name = c.mark->objectName().toStdString();
        // An unchecked box must have its mark hidden and also leave no grey in the picture, so
        // both the widget and the drawing are tested.
        EXPECT_EQ(page.hidden.count(c.mark->objectName()) == 0, c.checked) << name;
        EXPECT_EQ(AllGrey(page.image, where(c.mark)), c.checked) << name;
        EXPECT_EQ(AnyGrey(page.image, where(c.mark)), c.checked) << name;
    }
}

TEST_F(ShipPrintTest, EachPrintFieldShowsItsControl) {
    ASSERT_NO_FATAL_FAILURE(OpenGroupThree());
    // A text of its own in every box and a different entry in every list, so that a field
    // copied from the wrong control shows.
    int n = 0;
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
        box->setText(QString::number(++n));
    // `n` runs on from the boxes, so neighbouring lists get different indexes: with n at 30, a
    // list of 17 entries gets 31 % 17 = 14. Each list needs at least one entry.
    for (QComboBox* list : dialog->findChildren<QComboBox*>())
        list->setCurrentIndex(++n % list->count());
    ASSERT_NO_FATAL_FAILURE(Print());
    const PrintedPage& page = platform.printed[0];
    // Reads the control as it stands after printing, so the page is compared with what the window
    // really shows. A name that is neither a box nor a list is taken for a label, so the table may
    // name only these three kinds.
    const auto shown = [this](const char* name) -> QString {
        QWidget* control = dialog->findChild<QWidget*>(name);
        if (auto* box = qobject_cast<QLineEdit*>(control))
            return box->text();
        if (auto* list = qobject_cast<QComboBox*>(control))
            return list->currentText();
        return qobject_cast<QLabel*>(control)->text();
    };
    // Page field first, window control second. The numbers often differ, as page Text4 shows the
    // window's Text2, and the names are case-sensitive: "text3" is the control's spelling.
    const std::pair<const char*, const char*> fields[] = {
        {"Text1", "Text1"},   {"Text2", "Combo1"},  {"Text3", "text3"},   {"Text4", "Text2"},
        {"Text5", "Text17"},  {"Text6", "Text16"},  {"Text7", "Text7"},   {"Text8", "Text8"},
        {"Text10", "Text9"},  {"Text9", "Combo2"},  {"Text11", "Text10"}, {"Text12", "Combo5"},
        {"Text13", "Text14"}, {"Text14", "Text15"}, {"Text15", "Combo6"}, {"Text16", "Combo7"},
        {"Text17", "Combo3"}, {"Text18", "Combo9"}, {"Text19", "Combo4"}, {"Text20", "Combo8"},
        {"Text21", "Text4"},  {"Text22", "Text5"},  {"Text23", "Text6"},  {"Text27", "Label15"},
    };
    for (const auto& [field, control] : fields)
        EXPECT_EQ(page.texts.at(field), shown(control)) << field;
    // The seven waypoint rows, counted from 0, with one column of the page for each of the
    // window's three arrays.
    for (int k = 0; k < 7; ++k) {
        const QString row = QString("(%1)").arg(k);
        EXPECT_EQ(page.texts.at("Text24" + row), dialog->Text11[k]->text());
        EXPECT_EQ(page.texts.at("Text25" + row), dialog->Text12[k]->text());
        EXPECT_EQ(page.texts.at("Text26" + row), dialog->Text13[k]->text());
    }
}

// The blank form's boxes hold the fields, and no caption is written over a field.
TEST(PaperFormTest, EveryFieldLiesInItsOwnBoxAndNoCaptionCoversOne) {
    // A bare widget without controls is enough, as only the layout of the page is tested.
    QWidget dialog;
    const ship_print_form page(dialog);
    const QList<QLabel*> fields = page.Picture1->findChildren<QLabel*>();
    // Text1 to Text23, Text27 and Text28 make 25 labels; Text24 to Text26 with seven rows each
    // make 21. A new field must be added to this count.
    ASSERT_EQ(fields.size(), 25u + 21u);
    const std::vector<QRectF> boxes = PaperForm::fieldBoxes();
    const std::vector<QRectF> captions = page.Picture1->captionAreas();
    const QRectF paper(QPointF(0, 0), PaperForm::designSize());
    // The marks are not among the labels found above, so they are added by hand to be held to the
    // same rules.
    std::vector<QWidget*> marks = {page.Text29, page.Text30};
    marks.insert(marks.end(), page.Text31.begin(), page.Text31.end());
    std::vector<QWidget*> all(fields.begin(), fields.end());
    all.insert(all.end(), marks.begin(), marks.end());
    for (QWidget* field : all) {
        const QRectF at(field->geometry());
        const std::string name = field->objectName().toStdString();
        // The box must hold the whole field, not just touch it. Several fields may share a box,
        // and the overlap check below keeps those apart.
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&](const QRectF& box) { return box.contains(at); }))
            << name << " lies in no box";
        for (std::size_t i = 0; i < captions.size(); ++i)
            EXPECT_FALSE(captions[i].intersects(at)) << name << " under caption " << i;
        for (QWidget* other : all) {
            if (other == field)
                continue;
            // Fields that only share an edge do not intersect, so they may lie side by side
            // without a gap.
            EXPECT_FALSE(at.intersects(QRectF(other->geometry())))
                << name << " overlaps " << other->objectName().toStdString();
        }
    }
    // With every field inside a box, this also proves that every field lies on the paper.
    for (const QRectF& box : boxes)
        EXPECT_TRUE(paper.contains(box));
    // Starting at i + 1 tests each pair once and never a caption against itself.
    for (std::size_t i = 0; i < captions.size(); ++i)
        for (std::size_t j = i + 1; j < captions.size(); ++j)
            EXPECT_FALSE(captions[i].intersects(captions[j])) << "captions " << i << " and " << j;
}

} // namespace
} // namespace velnok
