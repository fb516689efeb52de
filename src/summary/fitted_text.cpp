#include "summary/fitted_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QString>

#include <algorithm>
#include <cmath>

namespace velnok {

namespace {

constexpr double kStep = 0.25;    // points
constexpr double kSmallest = 1.0; // points; every value a field can hold fits long before

// As wide as the text gets: on the screen, whose type may be hinted to whole pixels, or on
// paper, where it keeps the widths it was designed with.
double WidthOf(const QString& text, const QFont& font) {
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    return std::max(QFontMetricsF(font).horizontalAdvance(text),
                    QFontMetricsF(unhinted).horizontalAdvance(text));
}

bool FitsOn(const QLabel* label, const QString& text, const QFont& font) {
    return WidthOf(text, font) <= label->contentsRect().width();
}

} // namespace

void ShowFitted(QLabel* label, const QString& text, const QFont& font) {
    QFont fitted = font;
    if (!FitsOn(label, text, fitted)) {
        // Widths grow nearly in proportion to the size: start there, step down until it fits.
        const double wide = WidthOf(text, font);
        double size =
            std::floor(font.pointSizeF() * label->contentsRect().width() / wide / kStep) * kStep;
        for (size = std::max(size, kSmallest); size > kSmallest; size -= kStep) {
            fitted.setPointSizeF(size);
            if (FitsOn(label, text, fitted))
                break;
        }
        fitted.setPointSizeF(std::max(size, kSmallest));
    }
    // Text set at the top stays on the line of its neighbours in the usual type.
    const bool top = label->alignment() & Qt::AlignTop;
    const double lower = QFontMetricsF(font).ascent() - QFontMetricsF(fitted).ascent();
    label->setContentsMargins(0, top ? static_cast<int>(std::lround(lower)) : 0, 0, 0);
    label->setFont(fitted);
    label->setText(text);
}

} // namespace velnok
