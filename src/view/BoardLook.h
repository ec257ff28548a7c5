#pragma once
// How the board looks: the glyphs and colours of stars, the pen of each line state, and the
// colours and widths of the backdrop, the frame, the cell outlines and the quick-repaint grid.
// Every painter reads these; nothing else defines a board colour.

#include "control/BoardMarks.h"
#include "surface/Canvas.h"

#include <QString>

#include <algorithm>
#include <array>

// Indexed by a point's Star (sc*).
inline const std::array<QString, 3> StarGlyph = {QStringLiteral("  "), QStringLiteral("○"),
                                                 QStringLiteral("●")};
inline constexpr std::array<TColor, 3> StarGlyphColor = {clWhite, clRed, clGreen};
// A remembered star is drawn in this colour, whatever its own, inside a ring of the second.
inline constexpr TColor ChosenStarColor = clLime;
inline constexpr TColor ChosenRingColor = 0xFF0000;  // blue

// Star glyphs are drawn as shapes, so that they read at every zoom: a white star is a ring, a
// black star a disc. Their width is at least 40% of a cell side (two world units) and never
// below StarMinimumSize pixels, where the ring still has a hole; always an odd number of
// pixels, so that the glyph sits on its point's pixel.
inline constexpr int StarMinimumSize = 5;
constexpr int StarSize(int unit)
{
    return std::max(StarMinimumSize, ((unit * 4 + 2) / 5) | 1);  // 0.8 unit, rounded, odd
}
// The ring of a white star: a sixth of the glyph, at least one pixel.
constexpr int StarRingWidth(int size) { return std::max(1, size / 6); }
// The ring around a remembered star, beyond its glyph.
constexpr int ChosenRingSize(int size) { return size + 6; }
inline constexpr int ChosenRingWidth = 2;

// The pen of a segment in a line state.
struct TLineLook {
    TColor Color;
    int Width;
};

constexpr TLineLook LineLook(std::uint8_t lineState)
{
    switch (lineState) {
    case lsSilver:  // ruled out, with RuledOutMark across its middle
        return {0xE0E0E0, 1};
    case lsGray:  // undecided
        return {clSilver, 2};
    default:  // black (boundary), and the frame: black as wide as the state's value
        return {clBlack, std::max<int>(1, lineState)};
    }
}

// A segment ruled out as a boundary carries a cross over its middle, this many world units
// across, in its own colour and pen, so that it stands out from the undecided grey ones.
inline constexpr double RuledOutMarkSize = 0.5;
inline constexpr TColor RuledOutMarkColor = 0xC08040;  // steel blue
inline constexpr int RuledOutMarkWidth = 2;

// Marks over the board (hints, failed rooms, checks, differences): a cell gets an outline just
// inside its sides, a segment a wide line over it, each kind in its own colour.
constexpr TColor MarkColor(TMarkKind kind)
{
    switch (kind) {
    case mkHint:
        return 0x0080FF;  // orange
    case mkHintReason:
        return 0xFF8000;  // azure
    case mkFailedRoom:
        return 0x800080;  // purple, apart from the white star's red
    case mkWrongLine:
        return 0xFF00FF;  // magenta
    case mkMissingLine:
        return 0x00C000;  // green
    case mkStarName:
        return 0x800000;  // navy, on a white box
    default:  // mkDifference
        return 0x00C0C0;  // olive yellow
    }
}
inline constexpr int MarkCellWidth = 3;     // the outline inside a marked cell
inline constexpr int MarkSegmentWidth = 5;  // the line over a marked segment
// The letter of a named star: beside its glyph, up and to the right, this many points per
// pixel of the zoom unit; not drawn below the smallest size.
inline constexpr double StarNamePointsPerUnit = 0.6;
inline constexpr int StarNameMinimumPoints = 6;

// The keyboard's cursor: a square outline this many world units wide around its point.
inline constexpr TColor CursorColor = 0xFFFF00;  // cyan, apart from every mark and line
inline constexpr double CursorSize = 1.0;
inline constexpr int CursorWidth = 2;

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
