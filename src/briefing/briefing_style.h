#pragma once
// How the briefing looks: the game's dark screen with light text, headings in yellow, and
// marks in the colours of their sides, bright enough to tell apart on the dark map.

#include <QColor>

namespace velnok::briefing_style {

inline constexpr QRgb kScreen = 0x000000; // behind everything
inline constexpr QRgb kSpace = 0x000C24;  // the map rectangle
inline constexpr QRgb kGrid = 0x1C3460;
inline constexpr QRgb kAxis = 0x32508C;    // the grid lines through the origin
inline constexpr QRgb kSurface = 0x3A3A40; // the surface background, and its panel lines
inline constexpr QRgb kSurfaceLine = 0x55555C;
inline constexpr QRgb kText = 0xD8D8D8;
inline constexpr QRgb kHighlight = 0x58D0FF;
inline constexpr QRgb kHeading = 0xFFE040;
inline constexpr QRgb kIconTag = 0xFFFFFF;
inline constexpr QRgb kTextTag = 0xFFE040;
inline constexpr QRgb kOutside = 0x303030; // the window around the page

// Default, Alliance, Imperial, Neutral; a code outside the table is grey.
inline constexpr QRgb kSides[] = {0xE0E0E0, 0x40E060, 0xFF4848, 0x4890FF};
inline constexpr QRgb kUnknownSide = 0x909090;
inline QColor SideColour(int side) {
    return QColor(side >= 0 && side < 4 ? kSides[side] : kUnknownSide);
}

// In briefing pixels.
inline constexpr double kFontSize = 6;
inline constexpr double kLineHeight = 7;
inline constexpr double kFighterSize = 5; // the side of a fighter's triangle
inline constexpr double kCapitalLength = 9, kCapitalWidth = 3;
inline constexpr double kObjectSize = 4;   // the diagonal of an object's diamond
inline constexpr double kTagBox = 11;      // the side of an icon tag's box
inline constexpr double kGridMinimum = 10; // the grid's lines are never closer than this

} // namespace velnok::briefing_style
