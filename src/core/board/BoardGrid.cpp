// Laying out the board: size, the empty grid with its frame, stars and the snapshot.

#include "board/PuzzleGame.h"

TPuzzleGame::TPuzzleGame()
{
    // Readers clear the list after each operation and it keeps its capacity: a click adds a
    // handful of records, a judged room one per cell.
    Changes.reserve(256);
}

bool TPuzzleGame::SetBoardSize(int rows, int cols)
{
    if (!BoardSizeFits(rows, cols))
        return false;
    Rows = static_cast<std::int16_t>(rows);
    Cols = static_cast<std::int16_t>(cols);
    return true;
}

bool TPuzzleGame::LayOutEmptyBoard(int rows, int cols)
{
    if (!SetBoardSize(rows, cols))
        return false;
    InitBoard();
    MoveCount = 0;
    Note(ckLaidOut);
    return true;
}

void TPuzzleGame::InitBoard()
{
    // Rows and Cols only change through SetBoardSize and the size table, so they always fit;
    // a size that does not would write past the array.
    assert(BoardSizeFits(Rows, Cols));
    if (!BoardSizeFits(Rows, Cols))
        return;

    const int lastRow = 2 * Rows;
    const int lastCol = 2 * Cols;

    TGridPoint empty{};
    SetEndMarker(empty.NextMember);
    SetEndMarker(empty.PrevMember);

    // The ring just outside the frame. Points that are not cells get FillColor 0.
    for (int r = -1; r <= lastRow + 1; ++r) {
        Grid(r, -1) = empty;
        Grid(r, lastCol + 1) = empty;
    }
    for (int c = 0; c <= lastCol; ++c) {
        Grid(-1, c) = empty;
        Grid(lastRow + 1, c) = empty;
    }

    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c <= lastCol; ++c) {
            TGridPoint& p = Grid(r, c);
            p = empty;
            const bool oddRow = (r % 2) != 0;
            const bool oddCol = (c % 2) != 0;
            if (oddRow && oddCol) {
                p.Kind = pkCell;
                p.FillColor = clWhite;
            } else if (oddRow) {
                p.Kind = pkVLine;
                p.LineState = lsGray;
            } else if (oddCol) {
                p.Kind = pkHLine;
                p.LineState = lsGray;
            } else {
                p.Kind = pkVertex;
                p.LineState = lsGray;
            }
        }
    }

    Grid(0, 0).Links = lkDown | lkRight;
    Grid(0, lastCol).Links = lkDown | lkLeft;
    Grid(lastRow, 0).Links = lkUp | lkRight;
    Grid(lastRow, lastCol).Links = lkUp | lkLeft;

    for (int r = 1; r <= lastRow - 1; ++r) {
        for (int c : {0, lastCol}) {
            Grid(r, c).Links = lkUp | lkDown;
            Grid(r, c).LineState = lsFrame;
        }
    }
    for (int c = 1; c <= lastCol - 1; ++c) {
        for (int r : {0, lastRow}) {
            Grid(r, c).Links = lkLeft | lkRight;
            Grid(r, c).LineState = lsFrame;
        }
    }

    StarCount = 0;
}

void TPuzzleGame::RegisterStar(int row, int col, std::uint8_t star)
{
    // Inside the frame only: a star on the frame would turn frame lines silver and claim points
    // of the ring, and rooms would then leak off the board.
    assert(IsInside(row, col));
    ++StarCount;
    Stars[StarCount] = PackRowCol(row, col);
    const std::uint16_t n = StarCount;

    TGridPoint& p = Grid(row, col);
    p.Star = star;
    p.StarNo = n;

    switch (p.Kind) {
    case pkCell:
        break;
    case pkVLine:
        p.LineState = lsSilver;
        Grid(row, col - 1).StarNo = n;
        Grid(row, col + 1).StarNo = n;
        break;
    case pkHLine:
        p.LineState = lsSilver;
        Grid(row - 1, col).StarNo = n;
        Grid(row + 1, col).StarNo = n;
        break;
    case pkVertex:
        Grid(row - 1, col).LineState = lsSilver;
        Grid(row + 1, col).LineState = lsSilver;
        Grid(row, col - 1).LineState = lsSilver;
        Grid(row, col + 1).LineState = lsSilver;
        Grid(row - 1, col - 1).StarNo = n;
        Grid(row - 1, col + 1).StarNo = n;
        Grid(row + 1, col - 1).StarNo = n;
        Grid(row + 1, col + 1).StarNo = n;
        break;
    default:
        break;
    }
}

void TPuzzleGame::TakeSnapshot()
{
    InitialGrid = Grid;
    InitialRows = Rows;
    InitialCols = Cols;
    InitialStarCount = StarCount;
}
