// The program icon: every size the install lays out, each picture exactly as drawn, and the
// sizes in between made from the next larger picture; a window on a real X server hands the
// window manager the small pictures only.

#include "shell/program_look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace velnok {
namespace {

QImage Argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ProgramIconTest, EverySizeIsItsOwnPictureAndSizesBetweenAreScaledDown) {
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(side);
        const QSize size(side, side);
        const QImage drawn(QString(":/icons/velnok-%1.png").arg(side));
        ASSERT_EQ(drawn.size(), size);
        EXPECT_EQ(Argb(icon.pixmap(size, 1.0).toImage()), Argb(drawn));
    }
    EXPECT_EQ(icon.pixmap(QSize(24, 24), 1.0).size(), QSize(24, 24));
    EXPECT_EQ(icon.actualSize(QSize(24, 24)), QSize(24, 24));
    EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(256, 256));
    EXPECT_EQ(icon.pixmap(QSize(512, 512), 1.0).size(), QSize(256, 256));
    EXPECT_NE(Argb(icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage()),
              Argb(icon.pixmap(QSize(32, 32), 1.0).toImage()))
        << "a disabled icon looks disabled";
}

// Qt decodes every size the icon offers for each window it shows; a window's title bar and
// the task switcher need no more than the small ones.
TEST(ProgramIconTest, OffersOnlyTheSmallSizes) {
    EXPECT_EQ(QApplication::windowIcon().availableSizes(),
              (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
}

// The sizes in a window's _NET_WM_ICON: a run of (width, height, width x height pixels).
std::vector<int> WindowManagerIconSides(xcb_connection_t* x, xcb_window_t window) {
    const char name[] = "_NET_WM_ICON";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof name - 1, name), nullptr),
        &std::free);
    if (!atom)
        return {};
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 22), nullptr),
        &std::free);
    if (!property || property->format != 32)
        return {};
    const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    const std::size_t count = xcb_get_property_value_length(property.get()) / 4;
    std::vector<int> sides;
    for (std::size_t at = 0; at + 2 <= count;) {
        const std::uint32_t width = words[at], height = words[at + 1];
        if (width != height)
            return {};
        sides.push_back(static_cast<int>(width));
        at += 2 + std::size_t{width} * height;
    }
    return sides;
}

TEST(ProgramIconOnX11Test, TheWindowManagerGetsTheSmallPictures) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || !x11)
        GTEST_SKIP() << "needs a real X server (scripts/test runs this under Xvfb)";
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(WindowManagerIconSides(x11->connection(), static_cast<xcb_window_t>(window.winId())),
              (std::vector<int>{16, 32, 48}));
}

} // namespace
} // namespace velnok
