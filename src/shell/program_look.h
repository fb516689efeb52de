#pragma once
// How every window of the program looks: its font and its icon.

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QStyleOption>

#include <iterator>
#include <map>

namespace velnok {

// The program icon, one picture per size, each decoded the first time a size is asked for.
// Only the small sizes are offered: on X11 Qt decodes every offered size for each window it
// shows, to hand the window manager, and the large ones would cost a third of a megabyte for
// pictures that the installed icon theme gives the desktop anyway. A large size is still drawn
// from its own picture when asked for.
class ProgramIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap picture = Decoded(Nearest(size));
        if (picture.width() > size.width() || picture.height() > size.height())
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal || picture.isNull())
            return picture;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = Nearest(size);
        return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : kSides)
            if (side <= kLargestOffered)
                sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    static constexpr int kSides[] = {16, 32, 48, 64, 128, 256};
    static constexpr int kLargestOffered = 48;

    // The smallest picture that covers `size`, else the largest.
    static int Nearest(const QSize& size) {
        const int wanted = qMax(size.width(), size.height());
        for (int side : kSides)
            if (side >= wanted)
                return side;
        return kSides[std::size(kSides) - 1];
    }

    QPixmap Decoded(int side) {
        QPixmap& picture = decoded_[side];
        if (picture.isNull())
            picture.load(QString(":/icons/velnok-%1.png").arg(side));
        return picture;
    }

    std::map<int, QPixmap> decoded_;
};

// The windows are laid out at fixed positions for an 8-point interface font, as on the
// desktops the game's missions were made on; the desktop's usual 10-point font would not fit
// the boxes. Every window inherits the icon.
inline void UseProgramLook() {
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(new ProgramIconEngine));
}

} // namespace velnok
