#pragma once
// Drawing one state of a briefing page as the game draws it, scaled up from its 212 x 138
// briefing pixels by a whole factor: the map with its grid, icons, tags and text tags, then the
// title and the caption in their viewport rectangles.

#include "mission/briefing.h"
#include "mission/briefing_playback.h"

#include <QFont>
#include <QPointF>

class QPainter;

namespace velnok {

enum class BriefingIconKind { None, Fighter, Capital, Object };
BriefingIconKind BriefingIconKindOf(std::int16_t icon_type);

class BriefingPainter {
public:
    explicit BriefingPainter(const QFont& font = QFont());

    // Draws the page with its top left corner at the painter's origin, `scale` screen pixels
    // to a briefing pixel.
    void Paint(QPainter& p, const Briefing& briefing, const BriefingPage& page,
               const BriefingPageState& state, int scale);

    // Where icon `icon` of the page is drawn, in briefing pixels; false when the page's
    // coordinate set holds no point for it.
    static bool IconPixel(const Briefing& briefing, const BriefingPage& page,
                          const BriefingPageState& state, int icon, QPointF& at);

private:
    void PaintMap(QPainter& p, const Briefing& briefing, const BriefingPage& page,
                  const BriefingPageState& state, const ViewportElement& map);
    void PaintGrid(QPainter& p, const BriefingPageState& state, const ViewportElement& map);
    void PaintIcons(QPainter& p, const Briefing& briefing, const BriefingPage& page,
                    const BriefingPageState& state);
    void PaintTags(QPainter& p, const Briefing& briefing, const BriefingPage& page,
                   const BriefingPageState& state, const ViewportElement& map);
    void PaintText(QPainter& p, const Briefing& briefing, int string,
                   const ViewportElement& element);
    void UseScale(int scale);

    QFont font_;
    int scale_ = 0;
};

} // namespace velnok
