#pragma once
// The blank paper form of a ShipGroup: thin black boxes with their captions, drawn as lines
// and text so that it prints sharply on any printer.

#include <QRectF>
#include <QWidget>

#include <vector>

namespace velnok {

class PaperForm : public QWidget {
public:
    explicit PaperForm(QWidget* parent);

    // The form's size: 8040 x 6990 twips.
    static QSize designSize();
    // The boxes that the print fields lie in, in pixels.
    static std::vector<QRectF> fieldBoxes();
    // Where the captions are written, in pixels.
    std::vector<QRectF> captionAreas() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velnok
