#pragma once
// How the board looks: the glyphs and colours of stars, the pen of each line state, and the
// colours and widths of the backdrop, the frame, the cell outlines and the quick-repaint grid.
// Every painter reads these; nothing else defines a board colour.

#include "surface/MyImageU.h"

#include <QString>

#include <algorithm>
#include <array>

// Indexed by a point's Star (sc*).
inline const std::array<QString, 3> StarGlyph = {QStringLiteral("  "), QStringLiteral("○"),
                                                 QStringLiteral("●")};
inline constexpr std::array<TColor, 3> StarGlyphColor = {clWhite, clRed, clGreen};
// A remembered star is drawn in this colour, whatever its own.
inline constexpr TColor ChosenStarColor = clLime;

// The pen of a segment in a line state.
struct TLineLook {
    TColor Color;
    int Width;
};

constexpr TLineLook LineLook(std::uint8_t lineState)
{
    switch (lineState) {
    case lsSilver:  // ruled out
        return {0xE0E0E0, 1};
    case lsGray:  // undecided
        return {clSilver, 2};
    default:  // black (boundary), and the frame: black as wide as the state's value
        return {clBlack, std::max<int>(1, lineState)};
    }
}

inline constexpr TColor BackdropColor = clOlive;
inline constexpr TColor BoardInsideColor = clWhite;
inline constexpr TColor FrameColor = clBlack;
inline constexpr int FrameWidth = 5;
inline constexpr TColor CellOutlineColor = clGray;
inline constexpr int CellOutlineWidth = 1;
inline constexpr TColor GridLineColor = clSilver;
inline constexpr int GridLineWidthEditing = 2;  // while a problem is edited
inline constexpr int GridLineWidthOther = 1;
// The zoom of a new surface, in pixels per world unit.
inline constexpr int StartUnit = 20;
