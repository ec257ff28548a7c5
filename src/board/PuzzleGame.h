#pragma once
// The game core: the whole state of a board being edited or solved, and the rules that act on it.
//
// The board lives in Grid (see BoardTypes.h for the doubled coordinates). Rooms are groups of
// cells in RoomPool and walls are groups of black and frame segments in WallPool; both are
// member lists threaded through the grid points and are kept up to date click by click, so no
// operation ever re-analyses the whole board during play. InitialGrid is the board as loaded,
// which a restart copies back.
//
// The core needs a few things of the window it is shown in (painting, the room counter, the
// beep, fitting the view). It asks for them through the pure virtual members at the end of the
// class; the main window implements them, and tests implement them to record the calls.
//
// The object holds several megabytes of fixed arrays: create it once, on the heap.

#include "board/BoardTypes.h"

#include <QString>

class TPuzzleGame {
public:
    TPuzzleGame() = default;
    virtual ~TPuzzleGame() = default;
    TPuzzleGame(const TPuzzleGame&) = default;
    TPuzzleGame& operator=(const TPuzzleGame&) = default;

    // ---- Board grid -------------------------------------------------------------------------

    TGridArray Grid{};
    TGridArray InitialGrid{};
    std::int16_t Cols = 0;
    std::int16_t Rows = 0;
    std::uint8_t Mode = mdIdle;  // md*: what presses on the board do

    std::array<TRowCol, 65536> Stars{};  // entries 1..StarCount, in reading order
    std::uint16_t StarCount = 0;

    // Sets Rows and Cols when the size fits the grid (1..125 each); otherwise changes nothing
    // and returns false. The one way a size from outside may reach InitBoard.
    bool SetBoardSize(int rows, int cols);

    // Lays out an empty board of Rows x Cols: frame, gray inner lines, white cells, an empty
    // ring around it, no stars, no groups. Points beyond the ring keep what they held.
    void InitBoard();

    // Puts a star of colour star (scWhite or scBlack) on the board point (row, col) as a loaded
    // puzzle has it: the star gets the next number, the lines under it turn silver and the
    // cells it touches are claimed by it. The point must lie inside the frame, not on it.
    void RegisterStar(int row, int col, std::uint8_t star);

    // Remembers the laid-out board as the one a restart goes back to.
    void TakeSnapshot();

    // ---- Group pools and flood stack --------------------------------------------------------

    TGroupPool RoomPool{};
    TGroupPool WallPool{};
    TFloodStack FloodStack{};

    void ClearStack(TFloodStack& stack);
    void PushPoint(TFloodStack& stack, std::int16_t row, std::int16_t col);
    bool PopPoint(TFloodStack& stack, std::int16_t& row, std::int16_t& col);

    void ResetPool(TGroupPool& pool);
    std::uint16_t AllocGroup(TGroupPool& pool);
    void FreeGroup(TGroupPool& pool, std::uint16_t g);
    void AddMember(TGroupPool& pool, std::uint16_t g, std::int16_t row, std::int16_t col);
    void RemoveMember(TGroupPool& pool, std::int16_t row, std::int16_t col);
    void MergeGroups(TGroupPool& pool, std::uint16_t a, std::uint16_t b);

    // ---- Line marking and room upkeep -------------------------------------------------------

    std::array<TMoveRec, 65536> Moves{};  // entries 1..MoveCount
    std::uint16_t MoveCount = 0;
    bool Modified = false;  // the board has changes that were not saved

    // Applies one click to the segment (row, col): button 1 steps it towards black, any other
    // value one step back. Refused with a beep (and nothing changed or logged) when a star
    // touches the segment, on left-on-black, right-on-silver, or when the log is full.
    // A point that is not a segment of the board is ignored without a sound.
    void MarkLine(std::uint8_t button, std::int16_t row, std::int16_t col);

    // Puts the loaded puzzle back on the board and starts a game with no moves.
    void RestartPuzzle();

    void RebuildRooms();
    void RebuildWalls();
    void FloodRoom(std::int16_t row, std::int16_t col, std::uint16_t g);
    void FloodWall(std::int16_t row, std::int16_t col, std::uint16_t g);

    // ---- Star room judging ------------------------------------------------------------------

    // Turns the room of the cell (row, col) back to white and gives its star its glyph back.
    void ClearRoomColour(std::int16_t row, std::int16_t col);

    // Shows the room and star counts after a move.
    void CheckSolved();

    // ---- What the core needs of the window ---------------------------------------------------

    virtual void Beep() = 0;
    virtual void PaintVLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                            bool restoreStars) = 0;
    virtual void PaintHLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                            bool restoreStars) = 0;
    virtual void RepaintVLine(std::int16_t row, std::int16_t col) = 0;
    virtual void RepaintHLine(std::int16_t row, std::int16_t col) = 0;
    virtual void PaintCell(std::int16_t row, std::int16_t col) = 0;
    virtual void PaintStar(std::int16_t row, std::int16_t col) = 0;
    virtual void PaintBoard() = 0;
    virtual void FitBoard() = 0;
    virtual void SetPanelRoomCaption(const QString& caption) = 0;

private:
    void AddWallSegment(std::int16_t row, std::int16_t col);
    void RemoveWallSegment(std::int16_t row, std::int16_t col);
    void FloodVisit(TGroupPool& pool, std::uint16_t g, std::int16_t row, std::int16_t col);
};
