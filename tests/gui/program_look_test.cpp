// The program icon: every size the install lays out, each picture exactly as drawn, and the
// sizes in between made from the next larger picture.

#include "shell/program_look.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace velnok {
namespace {

QImage Argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ProgramIconTest, EverySizeIsItsOwnPictureAndSizesBetweenAreScaledDown) {
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    ASSERT_EQ(sizes.size(), 6);
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        const QImage drawn(QString(":/icons/velnok-%1.png").arg(size.width()));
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

} // namespace
} // namespace velnok
