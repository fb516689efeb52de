// The map window as the user meets it: opened once from the Ships & Objects window and closed
// with it, locked during a swap, its keys, wheel and panning, its remembered size and view,
// tooltips, names for screen readers, and Export and Print.

#include "groups/swap_dialog.h"
#include "map/map_export.h"
#include "mission/edit_journal.h"
#include "mission/group_texts.h"
#include "mission/xwi_file.h"
#include "support/list_clicks.h"
#include "support/main_window_fixture.h"
#include "support/map_fixture.h"
#include "support/pdf_pages.h"

#include <QBuffer>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTransform>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace velnok {
namespace {

using testing::ClickRow;
using testing::Distance;
using testing::FlushDeletes;

// Every test starts with the known mission loaded and the map already open. The mission has to
// come first, since the map shows its groups. ASSERT_NO_FATAL_FAILURE is needed because a fatal
// failure inside a helper only leaves that helper; without it set-up would go on with a null map.
class MapWindow : public testing::MapFixture {
protected:
    // Removed with all its content when the fixture is destroyed. Each test gets its own fixture,
    // so the files one test exports cannot meet those of another.
    QTemporaryDir dir;
    void SetUp() override {
        MapFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(KnownMission());
        ASSERT_NO_FATAL_FAILURE(OpenMap());
    }
    // Closes the map and opens it again by the menu command. The deferred delete has to run in
    // between, so that the trigger builds a new window and a test can see what was remembered. The
    // fixture's map pointer no longer serves after this: callers check the returned window and put
    // it back into map.
    map_window* Reopen() {
        map->close();
        FlushDeletes();
        form->IDM_MAP->trigger();
        return form->findChild<GroupMap*>()->window();
    }
};

TEST_F(MapWindow, MapOpensOnceFromTheMenuBarAfterTheMissionCheck) {
    const QList<QAction*> bar = form->menuBar()->actions();
    // indexOf gives -1 for an action that is not in the bar. The two assertions keep summary + 1
    // and summary + 2 inside the list before it is indexed.
    const qsizetype summary = bar.indexOf(form->IDM_SUMMARY);
    ASSERT_GE(summary, 0);
    ASSERT_LT(summary + 2, bar.size());
    EXPECT_EQ(bar[summary + 1], form->IDM_CHECK);
    EXPECT_EQ(bar[summary + 2], form->IDM_MAP);
    EXPECT_EQ(form->IDM_MAP->text(), "&Map...");

    EXPECT_EQ(map->windowTitle(), "m.XWI - Map");
    EXPECT_FALSE(map->isModal());
    EXPECT_TRUE(map->windowFlags() & Qt::WindowMaximizeButtonHint);
    // QWIDGETSIZE_MAX is Qt's limit for a widget without a maximum of its own, so the window may
    // grow freely.
    EXPECT_EQ(map->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(form->isEnabled());

    // The mnemonic in "&Map..." works as a shortcut, and Qt delivers shortcuts to the active
    // window.
    ASSERT_NO_FATAL_FAILURE(Activate());
    QTest::keyClick(form, Qt::Key_M, Qt::AltModifier);
    // The first check sees that the GroupMap still holds the same window, the second that this
    // window is listed once among the top-level ones.
    EXPECT_EQ(form->findChild<GroupMap*>()->window(), map.data()) << "a second map window";
    EXPECT_EQ(QApplication::topLevelWidgets().count(map.data()), 1);
}

// Export and Print are commands of a File menu, so that Alt+E opens the Edit menu.
TEST_F(MapWindow, ExportPrintAndCloseAreInTheFileMenuAndAltEOpensEdit) {
    const QList<QAction*> bar = map->menuBar()->actions();
    ASSERT_GE(bar.size(), 3);
    EXPECT_EQ(bar[0], map->IDM_F);
    EXPECT_EQ(bar[1], map->IDM_D);
    EXPECT_EQ(map->IDM_F->text(), "&File");
    EXPECT_EQ(map->IDM_D->text(), "&Edit");
    // Two truth values are compared, so the check works both ways: IDM_HELP must be a plain
    // command and every other item must have a menu.
    for (QAction* item : bar)
        EXPECT_EQ(item->menu() != nullptr, item != map->IDM_HELP) << item->text().toStdString();
    const QList<QAction*> file = map->IDM_F->menu()->actions();
    ASSERT_EQ(file.size(), 4);
    EXPECT_EQ(file[0], map->IDM_EXPORT);
    EXPECT_EQ(file[1], map->IDM_PRINT);
    EXPECT_TRUE(file[2]->isSeparator());
    EXPECT_EQ(file[3], map->IDM_CLOSE);
    EXPECT_EQ(map->IDM_EXPORT->text(), "&Export...");
    EXPECT_EQ(map->IDM_PRINT->text(), "&Print");
    EXPECT_EQ(map->IDM_CLOSE->text(), "&Close");

    map->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(map));
    // Queued before the key is sent, so the check gets its turn even if opening the menu runs an
    // event loop of its own; otherwise processEvents below runs it. The popup is closed again
    // because an open one would take the input that follows.
    QTimer::singleShot(0, [this] {
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, map->IDM_D->menu()) << "Alt+E does not open the Edit menu";
        if (popup)
            popup->close();
    });
    QTest::keyClick(map, Qt::Key_E, Qt::AltModifier);
    QApplication::processEvents();
    // An export starts by asking for a file, so an empty list of dialogs means that the key did
    // not reach the Export command.
    EXPECT_TRUE(platform.dialogs.empty()) << "Alt+E exported";

    map->IDM_CLOSE->trigger();
    // Closing only schedules the deletion. The guarded pointer turns null once the window is
    // really destroyed, so the pending deletes must run before it is looked at.
    FlushDeletes();
    EXPECT_TRUE(map.isNull());
}

TEST_F(MapWindow, TheMapClosesWithTheShipsAndObjectsWindow) {
    form->close();
    FlushDeletes();
    // Null means destroyed, not just hidden: a map outliving its form would go on pointing at
    // groups nobody edits any more.
    EXPECT_TRUE(map.isNull());
}

TEST_F(MapWindow, APendingSwapLocksTheMap) {
    ClickRow(form->List1, 0);
    form->IDM_SWAP->trigger();
    ASSERT_TRUE(st.SwapMode);
    // Both ways in are locked: the command that opens the map and the map that is already open.
    // Closing the swap dialog ends the swap and must release both.
    EXPECT_FALSE(form->IDM_MAP->isEnabled());
    EXPECT_FALSE(map->isEnabled());
    form->SwapDialog()->close();
    EXPECT_TRUE(form->IDM_MAP->isEnabled());
    EXPECT_TRUE(map->isEnabled());
}

TEST_F(MapWindow, KeysChooseTheViewShowReferencesAndFitAll) {
    // The Top view comes last because a map opens in it, as the export name "m-top" shows. Pressed
    // first, the key 1 would pass even if it did nothing.
    const struct {
        Qt::Key key;
        MapAxes axes;
        QToolButton* button;
    } views[] = {{Qt::Key_2, MapAxes::Front, map->FrontView},
                 {Qt::Key_3, MapAxes::Side, map->SideView},
                 {Qt::Key_1, MapAxes::Top, map->TopView}};
    // Each key must change the view and check its button too, or the toolbar would show a view
    // other than the drawn one.
    for (const auto& v : views) {
        QTest::keyClick(map, v.key);
        EXPECT_EQ(View()->Axes(), v.axes);
        EXPECT_TRUE(v.button->isChecked());
    }
    // Compared with the state found, not with a fixed one, so the test does not depend on whether
    // references are shown at first.
    const bool shown = View()->References();
    QTest::keyClick(map, Qt::Key_R);
    EXPECT_EQ(View()->References(), !shown);
    EXPECT_EQ(map->ShowReferences->isChecked(), !shown);

    // Taken before anything zooms: this is the scale and the middle that Home must bring back.
    const double fitted = View()->Camera().Scale();
    const QPointF centre = View()->Camera().Centre();
    QTest::mouseClick(map->FitAll, Qt::LeftButton);
    // 240 is two notches of a wheel, at 120 each. The pointer is away from the middle, and zooming
    // keeps the point under the pointer in place, so the wheel shifts the centre as well as the
    // scale and Home has both to restore.
    QWheelEvent wheel(QPointF(100, 100), View()->mapToGlobal(QPointF(100, 100)), {}, {0, 240},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &wheel);
    ASSERT_NE(View()->Camera().Scale(), fitted);
    QTest::keyClick(map, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(View()->Camera().Scale(), fitted);
    EXPECT_EQ(View()->Camera().Centre(), centre);
}

TEST_F(MapWindow, PlusAndMinusZoomAndControlArrowsPan) {
    const double scale = View()->Camera().Scale();
    QTest::keyClick(map, Qt::Key_Plus);
    // Plus multiplies the scale by 1.25 and Minus divides by the same factor, so one of each
    // returns to the start: a scale of 2 becomes 2.5 and then 2 again.
    EXPECT_NEAR(View()->Camera().Scale(), scale * 1.25, 1e-9);
    QTest::keyClick(map, Qt::Key_Minus);
    EXPECT_NEAR(View()->Camera().Scale(), scale, 1e-9);
    // The unit of a pan is the map area, not the whole view, which also holds the legend. One key
    // moves by an eighth of it: in an area 800 pixels wide, Ctrl+Right shifts every point 100
    // pixels to the left, because the camera goes right and the points go the other way.
    const QRectF area = View()->Camera().Area();
    const struct {
        Qt::Key key;
        QPointF moves; // where a point goes, in map areas
    } pans[] = {{Qt::Key_Right, {-0.125, 0}},
                {Qt::Key_Left, {0.125, 0}},
                {Qt::Key_Down, {0, -0.125}},
                {Qt::Key_Up, {0, 0.125}}};
    for (const auto& pan : pans) {
        // Read anew for every key, so each step is measured from where the one before it ended.
        const QPointF before = ShipAt(2);
        QTest::keyClick(View(), pan.key, Qt::ControlModifier);
        const QPointF by(pan.moves.x() * area.width(), pan.moves.y() * area.height());
        EXPECT_LE(Distance(ShipAt(2), before + by), 0.01) << pan.key;
    }
    // Coordinates are stored in hundredths, so 4000 is X 40.00. Panning moves the camera alone:
    // the waypoint stays and the journal gets nothing to undo.
    EXPECT_EQ(st.ShipGroups[2].waypoint_x[0], 4000) << "Ctrl+arrow moved a point";
    EXPECT_FALSE(st.Journal().CanUndo());
}

TEST_F(MapWindow, TheLegendFoldsAwayAndStaysFoldedNextTime) {
    const int legend = View()->Painter().LegendWidth();
    // With no legend at the start, the zero width checked below would prove nothing.
    ASSERT_GT(legend, 0);
    QTest::keyClick(map, Qt::Key_L);
    EXPECT_EQ(View()->Painter().LegendWidth(), 0);
    EXPECT_EQ(View()->Painter().MapArea(View()->size()).width(), View()->width());
    // The strip is four pixels wide and lies in the middle of where the legend was. With a legend
    // of 200 pixels in a view 800 wide it begins at x = 700, and no pixel of it may still have the
    // legend's background colour.
    const QImage image = Picture();
    EXPECT_EQ(testing::CountColour(image, QRect(View()->width() - legend / 2, 0, 4, 200),
                                   QColor(map_style::kLegendBack)),
              0)
        << "the legend is still drawn";
    map_window* again = Reopen();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->View->LegendShown());
    map = again;
}

// The View menu leaves out ShipGroups, ObjectGroups or a side; what is left out is neither
// drawn nor picked.
TEST_F(MapWindow, TheViewCanLeaveOutShipGroupsObjectGroupsOrASide) {
    // Finds an item by its text, ampersand included. ASSERT cannot be used in a function that
    // returns a value, so a missing item is recorded as a failure and null is returned, which the
    // caller's ASSERT_NE then catches.
    const auto item = [this](const QString& text) -> QAction* {
        for (QAction* a : map->IDM_V->menu()->actions())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    };
    // The last row shows how the sides lie: ShipGroup 2 is Imperial, while ShipGroup 3 and
    // ObjectGroup 1 are not and must stay when that side is left out.
    const struct {
        const char* item;
        bool ship2, ship3, object1; // still shown
    } cases[] = {{"&ShipGroups", false, false, true},
                 {"O&bjectGroups", true, true, false},
                 {"I&mperial side", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* action = item(c.item);
        ASSERT_NE(action, nullptr);
        // The item is a switch. The second trigger at the end of the pass puts the groups back, so
        // each case starts with everything shown.
        action->trigger();
        EXPECT_EQ(MarkAt(ShipAt(2), 2), c.ship2);
        EXPECT_EQ(MarkAt(ShipAt(3), 3), c.ship3);
        // Counts pixels near the side's colour in a square of 9 by 9 around the object. More than
        // 4 of the 81 are needed, so that a few stray pixels do not pass for a mark.
        EXPECT_EQ(testing::CountColour(Picture(),
                                       QRect(ObjectAt(1).toPoint() - QPoint(4, 4), QSize(9, 9)),
                                       map_style::SideColour(1), 30) > 4,
                  c.object1);
        // Being invisible is not enough: a click on the empty place must not select the group.
        // List rows count from 0, so row 1 is ShipGroup 2.
        if (!c.ship2) {
            QTest::mouseClick(View(), Qt::LeftButton, {}, ShipAt(2).toPoint());
            EXPECT_NE(form->List1->currentRow(), 1) << "a hidden point was picked";
        }
        action->trigger();
        EXPECT_TRUE(MarkAt(ShipAt(2), 2));
    }
}

TEST_F(MapWindow, TheWheelZoomsAtThePointerAndDraggingTheBackgroundPans) {
    const QPointF at = ShipAt(2);
    const double scale = View()->Camera().Scale();
    // One notch of 120 gives the same factor of 1.25 as the Plus key.
    QWheelEvent wheel(at, View()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &wheel);
    EXPECT_NEAR(View()->Camera().Scale(), scale * 1.25, 1e-9);
    // The scale alone would move every point away from the middle. The centre has to shift with it
    // for the point under the pointer to stay.
    EXPECT_LE(Distance(ShipAt(2), at), 0.01) << "the point under the pointer moved";
    EXPECT_NE(ShipAt(3), at);

    const QPointF before = ShipAt(3);
    const QPoint empty(300, 500); // no mark there
    QTest::mousePress(View(), Qt::LeftButton, {}, empty);
    // The move comes in two steps on purpose. The map must follow the pointer to (30, 20) in all;
    // adding up each event's distance from the press would give (45, 30).
    QTest::mouseMove(View(), empty + QPoint(15, 10));
    QTest::mouseMove(View(), empty + QPoint(30, 20));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, empty + QPoint(30, 20));
    EXPECT_LE(Distance(ShipAt(3), before + QPointF(30, 20)), 0.01);
    EXPECT_FALSE(st.Journal().CanUndo());
}

TEST_F(MapWindow, SizeViewAndReferencesAreRememberedForTheNextOpening) {
    map->SetView(MapAxes::Side);
    map->resize(820, 610);
    // R is a switch, so it is pressed only when references are shown. They are then surely off
    // when the map is closed.
    if (View()->References())
        QTest::keyClick(map, Qt::Key_R);
    map_window* again = Reopen();
    ASSERT_NE(again, nullptr);
    // The window system may still change the size until the window is exposed, so the size is
    // compared after that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    EXPECT_EQ(again->View->Axes(), MapAxes::Side);
    EXPECT_TRUE(again->SideView->isChecked());
    EXPECT_FALSE(again->View->References());
    EXPECT_EQ(again->size(), QSize(820, 610));
    map = again;
}

TEST_F(MapWindow, AMarkTellsItsGroupWaypointAndCoordinates) {
    const QPoint at = ShipAt(2).toPoint();
    // The help event is sent directly, so the test does not wait for the delay before a tooltip.
    QHelpEvent help(QEvent::ToolTip, at, View()->mapToGlobal(at));
    QApplication::sendEvent(View(), &help);
    EXPECT_EQ(QToolTip::text(), "Gp2 X-W NoName, Initial\nX 40.00  Y 20.00  Z 5.00");
    // The tooltip belongs to the whole application. Left open, its text could be read by a later
    // check.
    QToolTip::hideText();
}

TEST_F(MapWindow, AnObjectIsNamedByNumberTypeAndDesignation) {
    SetFieldText(st.ObjectGroups[1].designation, "RELAY ONE");
    st.ObjectGroups[1].object_type = 22; // a satellite: no mine field's size in its name
    // The fields were set straight in the state, so the change is recorded as an edit here, before
    // the map is asked about it.
    st.Journal().Record("Edit ObjectGroup 1");
    const QPoint at = ObjectAt(1).toPoint();
    QHelpEvent help(QEvent::ToolTip, at, View()->mapToGlobal(at));
    QApplication::sendEvent(View(), &help);
    // Built from pointer and length, which needs no terminating zero behind the name.
    const QString type = QString::fromLatin1(ObjectTypeName(st.ObjectGroups[1]).data(),
                                             ObjectTypeName(st.ObjectGroups[1]).size());
    // Only the first line is compared, the one with the name.
    EXPECT_EQ(QToolTip::text().section('\n', 0, 0), "Obj1 " + type + " RELAY ONE");
    QToolTip::hideText();
    (void)Picture();
    // Picture() above is called only for its drawing, so the labels read here come from a painting
    // done after the edit.
    const auto& labels = View()->Painter().Labels();
    // The list and the number are needed together, because ShipGroups and ObjectGroups are both
    // counted from 1. The first line of the label must match the tooltip's.
    const bool labelled = std::any_of(labels.begin(), labels.end(), [&](const PlacedLabel& l) {
        return l.list == 2 && l.group == 1 &&
               l.lines.front().first == "Obj1 " + type + " RELAY ONE";
    });
    EXPECT_TRUE(labelled);
}

// At its smallest the window still shows the whole status line, for the longest name.
TEST_F(MapWindow, TheStatusLineIsWholeAtTheSmallestSize) {
    // Sixteen of the widest letters, with coordinates that show as -299.99, make the text as long
    // as it gets.
    SetFieldText(st.ShipGroups[2].designation, "WWWWWWWWWWWWWWWW");
    st.ShipGroups[2].waypoint_x[0] = -29999;
    st.ShipGroups[2].waypoint_y[0] = -29999;
    st.Journal().Record("Edit ShipGroup 2");
    map->resize(map->minimumSize());
    QApplication::processEvents();
    // Fitting brings the far point into the view, where the pointer can reach it.
    View()->FitAll();
    // Two passes: the first takes the status line as it stands, and the empty string is a sign for
    // the second to put the pointer over the point first.
    for (const QString& text : {map->Readout->text(), QString()}) {
        if (text.isEmpty()) { // the pointer over the point
            const QPointF at = ShipAt(2);
            QMouseEvent move(QEvent::MouseMove, at, View()->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, {});
            QApplication::sendEvent(View(), &move);
        }
        QApplication::processEvents();
        ASSERT_FALSE(map->Readout->text().isEmpty());
        // The size hint is the width the text asks for. If it is larger than the label, the end of
        // the line is cut off.
        EXPECT_LE(map->Readout->sizeHint().width(), map->Readout->width())
            << map->Readout->text().toStdString();
    }
    // Shows that the last pass really measured the group's text and not the one shown without a
    // pointer.
    EXPECT_TRUE(map->Readout->text().startsWith("Gp2 ")) << map->Readout->text().toStdString();
}

TEST_F(MapWindow, EveryControlHasANameForScreenReaders) {
    int controls = 0;
    for (QWidget* w : map->findChildren<QWidget*>()) {
        // Leaves out what the keyboard cannot reach and what is hidden within the map. isVisibleTo
        // asks about visibility relative to the map, not on the screen.
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(map))
            continue;
        ++controls;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    // Without a lower bound the loop would also pass if it found no control at all.
    EXPECT_GE(controls, 6);
    // Checked by itself, since the loop passes over widgets that take no focus.
    EXPECT_FALSE(map->Readout->accessibleName().isEmpty());
}

// ---- Export ----

TEST_F(MapWindow, ExportWritesAPngOfTheViewsSize) {
    ClickRow(form->List1, 1); // ShipGroup 2, ringed on the screen but not in the picture
    const QString path = dir.filePath("map.png");
    // The answer is laid ready first, because the command asks for the file while it is being
    // triggered.
    platform.ChooseFile(path.toStdString());
    map->IDM_EXPORT->trigger();
    ASSERT_EQ(platform.dialogs.size(), 1u);
    const FileDialogRequest& asked = platform.dialogs.back();
    EXPECT_EQ(asked.kind, FileDialogKind::Export);
    EXPECT_EQ(asked.title, "Export Map");
    EXPECT_EQ(asked.filter, kMapExportFilter);
    // The mission's name without its extension, then the view. The format's extension is not part
    // of the proposal.
    EXPECT_EQ(asked.initial_name, "m-top");
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), View()->size());
    // The position comes from the window and is used in the file, which works because both have
    // the same size in pixels.
    EXPECT_TRUE(testing::MarkAt(image, ShipAt(2), 2)) << "the picture is not the view";
    EXPECT_TRUE(platform.messages.empty());
    const double ring = map_style::kInitialRadius + 3;
    // Looks at four points of the ring: right, left, below and above. Three dark ones are enough,
    // so a line or label crossing one of them does not matter.
    const auto ringed = [&](const QImage& picture) {
        int dark = 0;
        for (QPointF d : {QPointF(ring, 0), QPointF(-ring, 0), QPointF(0, ring), QPointF(0, -ring)})
            dark += testing::SameColour(picture.pixel((ShipAt(2) + d).toPoint()),
                                        QColor(map_style::kMark), 70);
        return dark >= 3;
    };
    // The ring must first be found on the screen; otherwise its absence from the file would prove
    // nothing.
    EXPECT_TRUE(ringed(Picture()));
    EXPECT_FALSE(ringed(image)) << "the selection is exported";
}

TEST_F(MapWindow, TheExportDialogStartsInTheMissionsFolder) {
    const QString folder = dir.filePath("missions");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The path is kept as encoded bytes, so it is encoded here and decoded below in the same way,
    // and letters outside ASCII survive.
    st.MissionPath = QFile::encodeName(folder + "/m.XWI").toStdString();
    platform.CancelFileDialog();
    map->IDM_EXPORT->trigger();
    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(platform.dialogs.back().folder)),
              QDir(folder).absolutePath());
    EXPECT_EQ(platform.dialogs.back().initial_name, "m-top");
}

TEST_F(MapWindow, ExportWritesAnSvgDrawingThatOpens) {
    // A name the dialog left without extension takes the chosen filter's format.
    const QString path = dir.filePath("drawing");
    platform.ChooseFile(path.toStdString());
    // Filter 1 stands for SVG. It is set on the answer queued last, so ChooseFile must come before
    // it.
    platform.files.back().filter = 1;
    map->IDM_EXPORT->trigger();
    // Opened under the name without extension: the export takes the format from the filter but
    // leaves the name as chosen.
    QSvgRenderer svg(path);
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF(), QRectF(QPointF(), View()->size()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("Gp2 X-W NoName")) << "labels are not drawn as text";
    EXPECT_TRUE(text.contains(">m.XWI - Top view<")) << "no title of the mission and view";
    EXPECT_FALSE(text.contains("<image")) << "marks are drawn as pictures, not shapes";
}

TEST_F(MapWindow, ExportWritesAOnePagePdfOfTheViewsSize) {
    if (!testing::HavePdfTools())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
    const QString path = dir.filePath("map.pdf");
    map->SetView(MapAxes::Front);
    platform.ChooseFile(path.toStdString());
    map->IDM_EXPORT->trigger();
    EXPECT_EQ(testing::PdfInfo(path, "Pages"), "1");
    EXPECT_EQ(testing::PdfInfo(path, "Title"), "m.XWI - Map");
    const QSize size = View()->size();
    // A pixel is 1/96 inch and a point 1/72, hence the factor 0.75: a view of 800 by 600 pixels
    // gives a page of 600 by 450 points.
    EXPECT_EQ(testing::PdfInfo(path, "Page size").section(" pts", 0, 0),
              QString("%1 x %2").arg(size.width() * 0.75).arg(size.height() * 0.75));
    EXPECT_TRUE(testing::PdfText(path).contains("Gp2 X-W NoName"));
    EXPECT_TRUE(testing::PdfText(path).contains("m.XWI - Front view"));
}

TEST_F(MapWindow, AnExportThatCannotBeWrittenIsReportedAndWritesNothing) {
    const QString into_nothing = dir.filePath("no such folder/map.png");
    const QString a_folder = dir.filePath("folder.png");
    ASSERT_TRUE(QDir().mkpath(a_folder));
    // Two ways to fail: the folder does not exist, or the name is already taken by a folder.
    for (const QString& path : {into_nothing, a_folder}) {
        platform.ChooseFile(path.toStdString());
        // The message box needs its answer ready before the command runs.
        platform.answers.push_back(Answer::Ok);
        map->IDM_EXPORT->trigger();
        ASSERT_FALSE(platform.messages.empty()) << path.toStdString();
        const MessageRequest& m = platform.LastMessage();
        // Only the start is compared, as the reason after it is worded by the system. The path in
        // it ties the message to this pass.
        EXPECT_TRUE(QString::fromStdString(m.text).startsWith("Cannot export '" + path + "':\r"))
            << m.text;
        EXPECT_EQ(m.icon, Icon::Critical);
        EXPECT_EQ(m.title, "VELNOK");
    }
    EXPECT_FALSE(QFile::exists(into_nothing));
    EXPECT_TRUE(QFileInfo(a_folder).isDir());

    platform.CancelFileDialog();
    const std::size_t told = platform.messages.size();
    map->IDM_EXPORT->trigger();
    EXPECT_EQ(platform.messages.size(), told) << "a cancelled export says something";
}

// A save target whose commit fails, as a rename refused by the system would.
class RefusedCommit : public SaveTarget {
public:
    // QIODevice keeps setErrorString protected, so a small subclass is needed to give the buffer a
    // reason from outside.
    struct Buffer : QBuffer {
        void Fail(const QString& reason) { setErrorString(reason); }
    } buffer;
    QIODevice& Device() override { return buffer; }
    // Flushing succeeds, so the commit is the first step that can fail.
    bool Flush() override { return true; }
    bool Commit() override {
        buffer.close();
        return false;
    }
    void Cancel() override {}
};

// The reason a failed commit leaves is the one the user reads, for every format.
TEST_F(MapWindow, AnExportWhoseCommitFailsIsReportedWithTheSystemsReason) {
    for (const char* name : {"map.png", "map.svg", "map.pdf"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        bool wrote = false;
        // Replaces the saving step only: the window still asks for the file, hands over its writer
        // and shows the reason returned. The function refers to variables of this pass, so each
        // pass must install its own before the trigger.
        map->SaveExport = [&](const QString&, const SaveWriter& write) {
            RefusedCommit target;
            const QString reason = SaveThrough(target, [&](QIODevice& device) {
                // True only if the writer reports success and bytes have arrived. This proves that
                // the failure comes from the commit and not from the drawing.
                wrote = write(device) && target.buffer.size() > 0;
                target.buffer.Fail("Disk quota exceeded");
                return wrote;
            });
            return reason;
        };
        platform.ChooseFile(path.toStdString());
        platform.answers.push_back(Answer::Ok);
        // Messages of earlier passes stay in the list, so the check is for exactly one more.
        const std::size_t told = platform.messages.size();
        map->IDM_EXPORT->trigger();
        EXPECT_TRUE(wrote) << "nothing was written before the commit";
        ASSERT_EQ(platform.messages.size(), told + 1);
        const MessageRequest& m = platform.LastMessage();
        EXPECT_EQ(m.text, ("Cannot export '" + path + "':\rDisk quota exceeded").toStdString());
        EXPECT_EQ(m.icon, Icon::Critical);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(MapExport, TheExtensionChoosesTheFormatAndElseTheChosenFilter) {
    // An extension wins whatever its case, so "a.SVG" is SVG even with filter 0. Where it is
    // missing or unknown the filter decides, 0 for PNG, 1 for SVG and 2 for PDF: "a.map" with
    // filter 2 becomes PDF.
    const struct {
        const char* name;
        int filter;
        MapFormat format;
    } cases[] = {{"a.png", 2, MapFormat::Png}, {"a.SVG", 0, MapFormat::Svg},
                 {"a.Pdf", 0, MapFormat::Pdf}, {"a", 1, MapFormat::Svg},
                 {"a.map", 2, MapFormat::Pdf}, {"a", 0, MapFormat::Png}};
    for (const auto& c : cases)
        EXPECT_EQ(MapFormatOf(c.name, c.filter), c.format) << c.name;
}

// ---- Print ----

// A map wider than high lies across the sheet; the page is filled, shows at least what the
// window shows, and is headed by the mission, the view and the day.
TEST_F(MapWindow, PrintFillsALandscapePageWithTheView) {
    // The turned page is used only for a map wider than high, so this must hold for the rest to
    // mean anything.
    ASSERT_GT(View()->width(), View()->height());
    map->IDM_PRINT->trigger();
    ASSERT_EQ(platform.printed.size(), 1u);
    const testing::PrintedPage& page = platform.printed.back();
    EXPECT_EQ(page.title, "m.XWI - Map");
    EXPECT_EQ(page.image.size(), QSize(720, 960)) << "the page is not filled";
    // The map as drawn across the page: its top edge on the sheet's right.
    QTransform across;
    // Positive angles turn clockwise in Qt, so -90 brings the sheet's right edge to the top, and
    // 720 by 960 becomes 960 by 720.
    across.rotate(-90);
    const QImage turned = page.image.transformed(across);
    ASSERT_EQ(turned.size(), QSize(960, 720));
    // A second painter with the same font and a heading tells where the map lies on the page. Any
    // text will do for the day, as only the room it takes counts.
    MapPainter paper(View()->font());
    paper.SetHeading("m.XWI - Top view", "today", true);
    const QRectF theirs = paper.MapArea(turned.size());
    EXPECT_GT(theirs.top(), 10) << "no heading";
    EXPECT_GT(testing::CountColour(turned, QRect(0, 0, 200, int(theirs.top())),
                                   QColor(map_style::kText), 60),
              20)
        << "the heading has no text";
    // The same middle, zoomed so that all the window showed is there.
    const QRectF ours = View()->Camera().Area();
    // The smaller ratio is the one at which both sides fit. With 900 by 600 on paper and 600 by
    // 500 in the window, the ratios are 1.5 and 1.2, and 1.2 is used.
    const double factor = std::min(theirs.width() / ours.width(), theirs.height() / ours.height());
    EXPECT_GE(factor, 0.9);
    for (int n : {2, 3}) {
        // The distance from the window's middle is scaled and laid off from the page's middle: at
        // a factor of 1.2, a ship 100 pixels to the right is looked for 120 pixels to the right.
        const QPointF on_page = theirs.center() + (ShipAt(n) - ours.center()) * factor;
        EXPECT_GT(testing::CountColour(turned, QRect(on_page.toPoint() - QPoint(4, 4), QSize(9, 9)),
                                       map_style::SideColour(n), 30),
                  5)
            << "ShipGroup " << n;
    }
    EXPECT_TRUE(map->IDM_PRINT->isEnabled());
}

TEST_F(MapWindow, ANarrowMapIsPrintedUpright) {
    map->resize(600, 900);
    QApplication::processEvents();
    // Toolbars and the status line take their share of the window, so the view itself is checked
    // to be higher than wide.
    ASSERT_LT(View()->width(), View()->height());
    map->IDM_PRINT->trigger();
    ASSERT_EQ(platform.printed.size(), 1u);
    const QImage& image = platform.printed.back().image;
    EXPECT_EQ(image.size(), QSize(720, 960));
    // The legend's strip along the right edge, as on the screen.
    const int legend = View()->Painter().LegendWidth();
    // The strip is four pixels narrower on each side, to keep clear of the edges. For a legend of
    // 200 pixels it holds 192 by 960 pixels, of which more than 80000 must be background; text and
    // signs may cover the rest.
    EXPECT_GT(testing::CountColour(image, QRect(720 - legend + 4, 0, legend - 8, 960),
                                   QColor(map_style::kLegendBack)),
              legend * 400);
}

// ---- From the main window ----

class MapFromTheMainWindow : public testing::MainWindowFixture {};

TEST_F(MapFromTheMainWindow, NewAndClearCloseTheMap) {
    ASSERT_NO_FATAL_FAILURE(OpenFile("m.XWI", 2, 1));
    for (QAction* command : {w->IDM_NEW, w->IDM_CLEAR}) {
        group_form* form = OpenGroups();
        ASSERT_NE(form, nullptr);
        form->IDM_MAP->trigger();
        // A guarded pointer, because the command is expected to destroy the window it points at.
        QPointer<map_window> map = form->findChild<GroupMap*>()->window();
        ASSERT_NE(map, nullptr);
        // With no unsaved changes marked, the command has nothing to ask about and runs straight
        // through.
        st.ModifiedFlag = false;
        command->trigger();
        FlushDeletes();
        EXPECT_TRUE(map.isNull()) << command->objectName().toStdString();
        if (command == w->IDM_NEW)
            st.ModifiedFlag = false;
    }
}

} // namespace
} // namespace velnok
