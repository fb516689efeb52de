// The page drawn as the game draws it: icons where the page's coordinate set, centre and zoom
// put them, in their sides' colours, only inside the map; tags, the surface background, and
// texts in their viewport rectangles with highlights and centred headings.

#include "briefing/briefing_painter.h"
#include "briefing/briefing_style.h"
#include "support/briefing_window_fixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace velnok {
namespace {

using testing::BEvent;
using testing::Icon;
namespace be = briefing_event;
namespace style = briefing_style;

constexpr int kScale = 3;

bool Near(QRgb pixel, QRgb colour, int tolerance) {
    return std::abs(qRed(pixel) - qRed(colour)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}

// Pixels of `colour` within `rect` of the picture, which is in screen pixels.
int Count(const QImage& image, const QRect& rect, QRgb colour, int tolerance = 0) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.rect().contains(x, y) && Near(image.pixel(x, y), colour, tolerance))
                ++count;
    return count;
}

// A rectangle given in briefing pixels, in the picture's pixels.
QRect Scaled(double left, double top, double right, double bottom) {
    return QRect(QPoint(int(left * kScale), int(top * kScale)),
                 QPoint(int(right * kScale) - 1, int(bottom * kScale) - 1));
}

QRgb At(const QImage& image, double x, double y) {
    return image.pixel(int(x * kScale), int(y * kScale));
}

// Four icons, one of each side and kind, at points worked out by hand for a map centred on
// (100, -50) at zoom 64 by 32; the map's middle is (106, 63.5).
struct Placed {
    int type, side;
    std::int16_t x, y;
    double px, py; // where it is drawn, in briefing pixels
};
const Placed kPlaced[] = {
    {1, 1, 228, -50, 138, 63.5},     // X-W: 64 * 128 / 256 = 32 right
    {14, 2, -28, 78, 74, 79.5},      // FRG: 32 left, 32 * 128 / 256 = 16 down
    {0x12, 3, 100, -306, 106, 31.5}, // a mine: 32 up
    {4, 0, 420, 206, 186, 95.5},     // T/F
    {2, 1, 100, 500, 106, 132.25},   // Y-W: below the map, in the caption's rectangle
};

Briefing PlacedBriefing() {
    std::vector<BriefingIcon> icons;
    std::vector<BriefingPoint> points;
    for (const Placed& p : kPlaced) {
        icons.push_back(Icon(p.type, p.side, "ICON"));
        points.push_back({p.x, p.y, 0});
    }
    Briefing b = testing::BareBriefing(icons, points);
    b.tags[2] = "TARGET";
    BriefingPage page;
    page.duration = 80;
    page.coordinate_set = 1;
    page.events = {BEvent(0, be::kMoveMap, {100, -50}), BEvent(0, be::kZoomMap, {64, 32}),
                   BEvent(8, 22, {0}), BEvent(8, 29, {2, -250, 142})};
    b.pages = {page};
    return b;
}

QImage Draw(const Briefing& b, std::size_t events, int page = 0) {
    QImage image(kBriefingWidth * kScale, kBriefingHeight * kScale, QImage::Format_RGB32);
    QPainter p(&image);
    BriefingPainter painter;
    const BriefingPage& shown = b.pages[std::size_t(page)];
    painter.Paint(p, b, shown, BriefingStateAfter(shown, events), kScale);
    return image;
}

TEST(BriefingDrawing, EachIconIsAMarkOfItsSideWhereCentreAndZoomPutItInsideTheMapOnly) {
    const QImage image = Draw(PlacedBriefing(), 2);
    for (const Placed& p : kPlaced) {
        const bool inside_map = p.py < 115;
        const QRgb expected = style::SideColour(p.side).rgb();
        EXPECT_EQ(At(image, p.px, p.py) == expected, inside_map)
            << "icon of type " << p.type << " at " << p.px << ", " << p.py;
    }
    // The kinds differ in shape: the capital ship is long, the fighter and the object are not.
    const Placed& capital = kPlaced[1];
    EXPECT_EQ(At(image, capital.px + 4, capital.py), style::SideColour(2).rgb());
    EXPECT_NE(At(image, kPlaced[0].px + 4, kPlaced[0].py), style::SideColour(1).rgb());
    EXPECT_NE(At(image, kPlaced[2].px + 2.5, kPlaced[2].py), style::SideColour(3).rgb());
}

TEST(BriefingDrawing, ThePageDrawsThePointsOfTheCoordinateSetItNames) {
    Briefing b = PlacedBriefing();
    b.pages[0].coordinate_set = 0; // every point of set 0 is (0, 0): at (81, 69.75)
    const QImage image = Draw(b, 2);
    EXPECT_NE(At(image, kPlaced[0].px, kPlaced[0].py), style::SideColour(1).rgb());
    EXPECT_EQ(At(image, 81, 69.75), style::SideColour(1).rgb()) << "the last icon drawn";
    b.pages[0].coordinate_set = 5; // no such set: no icons at all
    const QImage none = Draw(b, 2);
    for (const Placed& p : kPlaced)
        EXPECT_NE(At(none, p.px, p.py), style::SideColour(p.side).rgb());
}

TEST(BriefingDrawing, IconTagsAreBoxesAroundTheirIconsAndTextTagsStandAtTheirPoints) {
    const Briefing b = PlacedBriefing();
    const QImage before = Draw(b, 2), after = Draw(b, 4);
    const double half = style::kTagBox / 2, x = kPlaced[0].px, y = kPlaced[0].py;
    // The box's left and top edges, and its middle left empty.
    const QRect left = Scaled(x - half - 0.5, y - 2, x - half + 0.5, y + 2);
    const QRect top = Scaled(x - 2, y - half - 0.5, x + 2, y - half + 0.5);
    EXPECT_EQ(Count(before, left, style::kIconTag), 0);
    EXPECT_GT(Count(after, left, style::kIconTag), 0);
    EXPECT_GT(Count(after, top, style::kIconTag), 0);
    EXPECT_EQ(Count(after, Scaled(x - 3, y - 1, x - 2, y + 1), style::kIconTag), 0);
    // The tag "TARGET" starts at (18.5, 87.5): 64 * -350 / 256 right, 32 * 192 / 256 down.
    const QRect tag = Scaled(18.5, 83, 50, 92);
    const QRect not_left_of_it = Scaled(2, 83, 18, 92);
    EXPECT_EQ(Count(before, tag, style::kTextTag, 40), 0);
    EXPECT_GT(Count(after, tag, style::kTextTag, 40), 10);
    EXPECT_EQ(Count(after, not_left_of_it, style::kTextTag, 40), 0);
}

TEST(BriefingDrawing, TheSurfaceIsBehindTheMapWhenTheHeaderCopySaysSo) {
    Briefing b = PlacedBriefing();
    const QRect map = Scaled(0, 12, 212, 115);
    const struct {
        std::int16_t surface;
        bool drawn;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        b.header_copy.deathstar_surface = c.surface;
        const QImage image = Draw(b, 2);
        const int space = Count(image, map, style::kSpace),
                  ground = Count(image, map, style::kSurface);
        EXPECT_EQ(ground > map.width() * map.height() / 2, c.drawn) << c.surface;
        EXPECT_EQ(space > map.width() * map.height() / 2, !c.drawn) << c.surface;
    }
}

// The title's rectangle with `string` shown in it.
QImage DrawTitle(const BriefingString& string) {
    Briefing b = PlacedBriefing();
    b.strings[0] = string;
    b.pages[0].events = {BEvent(0, be::kTitle, {0})};
    return Draw(b, 1);
}

TEST(BriefingDrawing, TextsAreDrawnInTheirColoursAndHeadingsCentred) {
    const QRect title = Scaled(0, 0, 212, 12);
    const struct {
        const char* marked;
        bool text, highlight, heading;
    } cases[] = {
        {"PLAIN WORDS", true, false, false},
        {"[ALL LIT]", false, true, false},
        {"SOME [LIT] WORDS", true, true, false},
        {">HEADING", false, false, true},
    };
    for (const auto& c : cases) {
        const QImage image = DrawTitle(testing::Marked(c.marked));
        EXPECT_EQ(Count(image, title, style::kText, 24) > 5, c.text) << c.marked;
        EXPECT_EQ(Count(image, title, style::kHighlight, 24) > 5, c.highlight) << c.marked;
        EXPECT_EQ(Count(image, title, style::kHeading, 24) > 5, c.heading) << c.marked;
    }
    // A heading's ink is as far from the left edge as from the right.
    const QImage heading = DrawTitle(testing::Marked(">HEADING"));
    int first = title.right(), last = title.left();
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            if (Near(heading.pixel(x, y), style::kHeading, 60)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    EXPECT_GT(first, title.width() / 4);
    EXPECT_NEAR(first - title.left(), title.right() - last, 2 * kScale);
}

TEST(BriefingDrawing, ACaptionStaysInsideItsRectangle) {
    Briefing b = PlacedBriefing();
    b.strings[1] = testing::Marked(std::string(40, 'W') + "$" + std::string(300, 'M'));
    b.pages[0].events = {BEvent(0, be::kCaption, {1})};
    const QImage image = Draw(b, 1);
    EXPECT_GT(Count(image, Scaled(0, 115, 212, 138), style::kText, 24), 50);
    // Above it, left of the light T/F icon that stands at (184.75, 102.1) at the start zoom.
    EXPECT_EQ(Count(image, Scaled(0, 12, 170, 115), style::kText, 24), 0) << "above it";
}

// The window shows the page at the largest whole scale that fits, and what it shows is the
// page's picture.
class BriefingViewTest : public testing::BriefingWindowFixture {};

TEST_F(BriefingViewTest, TheWindowDrawsThePageAtAWholeScaleWithIconsWhereTheyBelong) {
    briefing_window* window = Open(PlacedBriefing());
    ASSERT_NE(window, nullptr);
    window->ShowEvent(0, 1);
    const struct {
        QSize view;
        int scale;
    } sizes[] = {{{212 * 2 + 50, 138 * 3}, 2}, {{212 * 4, 138 * 4 + 20}, 4}, {{300, 160}, 1}};
    for (const auto& s : sizes) {
        window->View->setFixedSize(s.view);
        ASSERT_EQ(window->View->Scale(), s.scale) << s.view.width() << " x " << s.view.height();
        const QImage shown = window->View->grab().toImage();
        const QPoint origin = window->View->Origin();
        EXPECT_EQ(origin.x(), (s.view.width() - 212 * s.scale) / 2);
        for (const Placed& p : kPlaced) {
            if (p.py >= 115)
                continue;
            const QPoint at = origin + QPoint(int(p.px * s.scale), int(p.py * s.scale));
            EXPECT_EQ(shown.pixel(at), style::SideColour(p.side).rgb())
                << "scale " << s.scale << ", icon of type " << p.type;
        }
    }
}

TEST_F(BriefingViewTest, PointingAtAnIconNamesIt) {
    briefing_window* window = Open(PlacedBriefing());
    ASSERT_NE(window, nullptr);
    window->ShowEvent(0, 1);
    window->View->setFixedSize(212 * 2, 138 * 2);
    const QPoint origin = window->View->Origin();
    const auto at = [&](double x, double y) { return origin + QPoint(int(x * 2), int(y * 2)); };
    EXPECT_EQ(window->View->IconAt(at(138, 63.5)), 0);
    EXPECT_EQ(window->View->IconAt(at(140, 65)), 0) << "a little beside it";
    EXPECT_EQ(window->View->IconAt(at(74, 79.5)), 1);
    EXPECT_EQ(window->View->IconAt(at(120, 63.5)), -1) << "between icons";
    EXPECT_EQ(window->View->IconAt(at(106, 132.25)), -1) << "off the map";
}

} // namespace
} // namespace velnok
