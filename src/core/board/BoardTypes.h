#pragma once
// Plain records of the board: the grid point, the packed point, the group pools, the flood stack
// and the move log. Everything here is fixed-size data without constructors, so the game object
// holds it inline and nothing is allocated while a puzzle is played.

#include <array>
#include <cassert>
#include <cstdint>

// A colour as a 24-bit value $BBGGRR (blue in the high byte).
using TColor = std::uint32_t;

constexpr TColor clWhite = 0xFFFFFF;

// What a grid point is; fixed by the parity of its doubled coordinates.
enum : std::uint8_t { pkNone = 0, pkVLine = 1, pkHLine = 2, pkVertex = 3, pkCell = 4 };

// The star on a point.
enum : std::uint8_t { scNone = 0, scWhite = 1, scBlack = 2 };

// The state of a segment. Values of lsBlack and above separate rooms.
enum : std::uint8_t { lsNone = 0, lsSilver = 1, lsGray = 2, lsBlack = 3, lsFrame = 5 };

// At a vertex: which of its four segments are black or frame.
enum : std::uint8_t { lkUp = 1, lkDown = 2, lkLeft = 4, lkRight = 8 };

// A point packed into 32 bits: Row in the low half, Col in the high half. Row -1 marks the end
// of a member list; the marker names the ring point (-1, -1), so writes through it stay inside
// the grid.
struct TRowCol {
    std::int16_t Row;
    std::int16_t Col;

    bool operator==(const TRowCol&) const = default;
};
static_assert(sizeof(TRowCol) == 4);

constexpr TRowCol PackRowCol(int row, int col)
{
    return TRowCol{static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)};
}

constexpr bool IsEndMarker(TRowCol p) { return p.Row == -1; }

constexpr void SetEndMarker(TRowCol& p)
{
    p.Row = -1;
    p.Col = -1;
}

constexpr TRowCol EndMarker = {-1, -1};

// One point of the doubled grid: a cell (odd row, odd column), a vertical segment (odd, even),
// a horizontal segment (even, odd) or a vertex (even, even).
struct TGridPoint {
    std::uint8_t Kind;       // pk*; 0 in the ring around the board
    std::uint8_t Star;       // sc*
    std::uint8_t LineState;  // ls*: segments 1, 2, 3 or 5; vertices 2 or 5; cells 0
    std::uint8_t Links;      // lk* bits at a vertex
    std::uint16_t GroupNo;   // cell: its room; black or frame segment and linked vertex: its wall
    std::uint16_t StarNo;    // index into Stars of the star that claims this point, 0 = none
    std::uint8_t Chosen;     // 1 on the star remembered for the mirror aid
    TColor FillColor;        // cells only
    TRowCol NextMember;      // next point of the same group, or the end marker
    TRowCol PrevMember;      // back link; stale on a group's head

    bool operator==(const TGridPoint&) const = default;
};

// A square array of grid points over rows and columns -2..252. The board occupies
// 0..2*Rows x 0..2*Cols; the ring just outside it holds empty points.
class TGridArray {
public:
    static constexpr int Low = -2;
    static constexpr int High = 252;
    static constexpr int Span = High - Low + 1;

    TGridPoint& operator()(int row, int col) { return Points[Index(row, col)]; }
    const TGridPoint& operator()(int row, int col) const { return Points[Index(row, col)]; }
    TGridPoint& operator[](TRowCol p) { return Points[Index(p.Row, p.Col)]; }
    const TGridPoint& operator[](TRowCol p) const { return Points[Index(p.Row, p.Col)]; }

    bool operator==(const TGridArray&) const = default;

private:
    static std::size_t Index(int row, int col)
    {
        assert(row >= Low && row <= High && col >= Low && col <= High);
        return static_cast<std::size_t>(row - Low) * Span + static_cast<std::size_t>(col - Low);
    }

    std::array<TGridPoint, Span * Span> Points;
};

// The largest board whose ring (row 2*Rows+1, column 2*Cols+1) still fits the array.
constexpr int MaxBoardSize = (TGridArray::High - 1) / 2;
static_assert(MaxBoardSize == 125);

constexpr bool BoardSizeFits(int rows, int cols)
{
    return rows >= 1 && rows <= MaxBoardSize && cols >= 1 && cols <= MaxBoardSize;
}

// Whether a point holds a star.
constexpr bool HoldsStar(const TGridPoint& p) { return p.Star == scWhite || p.Star == scBlack; }

// Whether (row, col) lies inside the frame of a board of rows x cols: a cell, a segment that is
// not part of the frame, or a vertex that is not on it.
constexpr bool IsInsideFrame(std::int64_t row, std::int64_t col, int rows, int cols)
{
    return row >= 1 && row <= 2 * rows - 1 && col >= 1 && col <= 2 * cols - 1;
}

// Whether (row, col) is a segment of a board of rows x cols, the frame included.
constexpr bool IsBoardSegment(std::int64_t row, std::int64_t col, int rows, int cols)
{
    return row >= 0 && row <= 2 * rows && col >= 0 && col <= 2 * cols && (row + col) % 2 != 0;
}

// One group header: a room (of cells) or a wall (of black and frame segments).
struct TGroupRec {
    std::uint16_t Count;  // number of members
    TRowCol Head;         // newest member, or the end marker when empty
    TRowCol Tail;         // the member received when the group was last empty

    bool operator==(const TGroupRec&) const = default;
};

// Numbered groups, handed out lowest-free-first. Record 0 is never used; record MaxUsed+1 is
// always empty, which bounds the search for a free number and lets a reset skip the rest.
struct TGroupPool {
    std::array<TGroupRec, 65536> Groups;
    std::uint16_t MaxUsed;    // highest number handed out since the last reset
    std::uint16_t LiveCount;  // groups that received a first member minus groups freed
};

// An explicit LIFO of points for the flood fills; entries 1..Count are on the stack.
struct TFloodStack {
    std::array<TRowCol, 65536> Points;
    std::uint16_t Count;
};

// What presses on the board do: nothing, edit stars, or solve.
enum : std::uint8_t { mdIdle = 0, mdEdit = 1, mdSolve = 2 };

// Mouse buttons as logged: left 1, right 2, middle 3; anything but 1 acts as the right button.
enum : std::uint8_t { mbLeft = 1, mbRight = 2, mbMiddle = 3 };

// One logged click on a segment.
struct TMoveRec {
    std::uint8_t Button;
    std::int16_t Row;
    std::int16_t Col;

    bool operator==(const TMoveRec&) const = default;
};

// The move log holds entries 1..65535.
constexpr int MaxMoves = 65535;
