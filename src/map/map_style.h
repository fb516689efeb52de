#pragma once
// How the map looks: colours that colour-blind users tell apart (from the Okabe-Ito set, none
// of them a yellow that would vanish on white paper), and the sizes of marks and labels.

#include <QColor>

#include <cstddef>

namespace velnok::map_style {

// One colour per entry of the side table: Default, Alliance, Imperial, Neutral.
inline constexpr QRgb kSideColours[] = {0xCC79A7, 0x0072B2, 0xD55E00, 0x009E73};
inline constexpr QRgb kUnknownSide = 0x707070; // a side code outside the table
inline QColor SideColour(int side) {
    return QColor(side >= 0 && side < 4 ? kSideColours[side] : kUnknownSide);
}

inline constexpr QRgb kBackground = 0xFFFFFF;
inline constexpr QRgb kOutsideLimits = 0xEEEEEE; // beyond the -299.99 .. 299.99 of the dialogs
inline constexpr QRgb kGrid = 0xE2E2E2;
inline constexpr QRgb kAxis = 0xA8A8A8;
inline constexpr QRgb kGridText = 0x5A5A5A;
inline constexpr QRgb kText = 0x1A1A1A;
inline constexpr QRgb kMark = 0x202020; // the player's ring, the highlight, the legend's shapes
inline constexpr QRgb kMothership = 0x555555;
inline constexpr QRgb kLegendBack = 0xF6F6F6;
inline constexpr QRgb kLegendRule = 0xC8C8C8;

// Radii in pixels.
inline constexpr double kInitialRadius = 5.5;
inline constexpr double kWaypointRadius = 3.5;
inline constexpr double kAlternateRadius = 4.25;
inline constexpr double kJumpRadius = 6; // half the diagonal of the diamond
inline constexpr double kPlayerRing = 9.5;
inline constexpr double kObjectRadius = 5;
inline constexpr double kPlanetRadius = 8;
inline constexpr double kLineWidth = 1.5;

// A label starts this far to the right of its point (beyond the player's ring).
inline constexpr int kLabelGap = 12;
// Points within this many pixels of each other share one label block.
inline constexpr int kLabelCluster = 4;
// A label block lists at most this many groups; the rest are counted in its last line.
inline constexpr int kLabelLines = 6;
// Objects are named only while at most this many are in view.
inline constexpr std::size_t kObjectLabelLimit = 250;
// After Home no point lies closer to the edge of the map area than this, nor closer to the
// scale bar than kFitGap.
inline constexpr double kFitMargin = 48;
inline constexpr double kFitGap = 12;
// A click picks a point within this many pixels of its mark.
inline constexpr double kPickRadius = 7;

// The legend's layout, in pixels.
struct LegendLayout {
    int pad = 10;                             // around its text
    int symbol_column = 24;                   // the column of the samples, left of the text
    int line_gap = 5;                         // between rows
    int section_gap = 8;                      // above a heading
    double sample_half = 10;                  // half a sample line
    double arrow_back = 20, arrow_ahead = 16; // a reference arrow's sample, from its middle
};
inline constexpr LegendLayout kLegend{};

} // namespace velnok::map_style
