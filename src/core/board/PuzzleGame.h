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

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TPuzzleGame {
public:
    TPuzzleGame() = default;
    virtual ~TPuzzleGame() = default;
    TPuzzleGame(const TPuzzleGame&) = default;
    TPuzzleGame& operator=(const TPuzzleGame&) = default;

    // ---- Board grid -------------------------------------------------------------------------

    TGridArray Grid{};
    TGridArray InitialGrid{};
    std::int16_t InitialRows = 0;  // the size of the board in InitialGrid; 0 before a snapshot
    std::int16_t InitialCols = 0;
    std::uint16_t InitialStarCount = 0;  // its stars: entries 1..InitialStarCount of Stars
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

    // Remembers the laid-out board, with its size and stars, as the one a restart goes back to.
    // Only loading fills the star table, and it takes a snapshot after it.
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

    // Puts the loaded puzzle back on the board, its size included, and starts a game with no
    // moves.
    void RestartPuzzle();

    void RebuildRooms();
    void RebuildWalls();
    void FloodRoom(std::int16_t row, std::int16_t col, std::uint16_t g);
    void FloodWall(std::int16_t row, std::int16_t col, std::uint16_t g);

    // ---- Star room judging ------------------------------------------------------------------

    // The point mirror of (row, col) about the star at (starRow, starCol). When it lies inside
    // the frame, returns true and sets mirrorRow and mirrorCol; otherwise leaves them alone.
    bool MirrorPoint(std::int16_t starRow, std::int16_t starCol, std::int16_t row,
                     std::int16_t col, std::int16_t& mirrorRow, std::int16_t& mirrorCol) const;

    // Judges the room of the star at (row, col): point-symmetric about the star and holding no
    // cell claimed by another star. A passing room is claimed and filled with its star's colour.
    bool JudgeStar(std::int16_t row, std::int16_t col);

    // Judges every star; the results are not used.
    void JudgeAllStars();

    // Shows the room and star counts after a move and, when they are equal, judges every star:
    // the failure message, or the solved puzzle (clock stopped, record and answer file on a new
    // best time, congratulation, idle mode).
    void CheckSolved();

    // Turns the room of the cell (row, col) back to white and gives its star its glyph back.
    void ClearRoomColour(std::int16_t row, std::int16_t col);

    // ---- Puzzle text file -------------------------------------------------------------------

    QStringList MemoMondai;  // the puzzle text last loaded, one entry per line

    std::int32_t BaseSeconds = 0;     // seconds accumulated before the clock's current run
    std::int32_t ElapsedSeconds = 0;  // seconds shown on the clock

    // Builds the board from MemoMondai; with withMoves also restores the clock and replays the
    // logged moves. Text that breaks the format is refused with a message before anything
    // changes, and the result is false.
    bool LoadPuzzleLines(bool withMoves);

    // Writes the live board (and with withMoves the move log and the seconds) to fileName,
    // replacing the file atomically. On failure says so and returns false; Modified stays.
    bool SavePuzzleFile(const QString& fileName, bool withMoves);

    // Reads a puzzle file into lines without changing anything else. A file that cannot be
    // read, is not Shift-JIS, or breaks the format is refused with a message naming the file
    // and the line, and the result is false.
    bool ReadPuzzleFile(const QString& path, bool withMoves, QStringList& lines);

    // ---- Record book ------------------------------------------------------------------------

    QString PuzzleName;
    std::int32_t BestSeconds = 0;    // 3,600,000 = no record
    QString RecordFileName;          // empty until the book is opened
    std::uint16_t RecordLine = 0;    // the current puzzle's line in MemoRecord
    QList<QByteArray> MemoRecord{QByteArrayLiteral("MemoRecord")};  // Shift-JIS lines

    // Names the puzzle after a file path, looks up its record and shows both in the caption.
    // False (after a message) when the found record line does not read as a number.
    bool SetPuzzleName(const QString& path);
    bool LookUpRecord();
    // Loads the record book file, or creates it from the list. False after a message.
    bool OpenRecordBook();
    // Stores ElapsedSeconds when it beats BestSeconds and rewrites the book; true exactly when
    // a new best was stored and written.
    bool StoreBestTime();

    // ---- Star count report ------------------------------------------------------------------

    // Writes the white and black star counts of every doubled row and column inside the frame.
    // False after a message when the file cannot be written.
    bool WriteStarCountReport();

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
    virtual void SetPanelTimeCaption(const QString& caption) = 0;
    virtual void SetFormCaption(const QString& caption) = 0;
    // Enables exactly the command buttons whose bits are set (bit i: button i).
    virtual void EnableCommands(std::uint16_t mask) = 0;
    virtual void SetUndoEnabled(bool enabled) = 0;
    virtual void SetTimerEnabled(bool enabled) = 0;
    // Lets queued window events run once.
    virtual void ProcessPendingEvents() = 0;
    // A modal message with an OK button: results of judging.
    virtual void ShowMessage(const QString& text) = 0;
    // A modal error message: files that cannot be read or written, or that break the format.
    virtual void ShowError(const QString& text) = 0;
    // Today's date in the system's short date format.
    virtual QString TodayText() const;

private:
    void AddWallSegment(std::int16_t row, std::int16_t col);
    void RemoveWallSegment(std::int16_t row, std::int16_t col);
    void FloodVisit(TGroupPool& pool, std::uint16_t g, std::int16_t row, std::int16_t col);
};
