#pragma once
// The game core: the whole state of a board being edited or solved, and the rules that act on it.
//
// The board lives in Grid (see BoardTypes.h for the doubled coordinates). Rooms are groups of
// cells in RoomPool and walls are groups of black and frame segments in WallPool; both are
// member lists threaded through the grid points and are kept up to date click by click, so no
// operation ever re-analyses the whole board during play. InitialGrid is the board as loaded,
// which a restart copies back.
//
// The engine is called and never calls: it draws, asks, beeps and waits for nothing. Each
// operation appends what it did to Changes (see BoardChanges.h) in the order it happened;
// whoever shows the game reads the list after the operation and clears it.
//
// The object holds several megabytes of fixed arrays: create it once, on the heap.

#include "board/BoardChanges.h"
#include "board/BoardTypes.h"
#include "board/Puzzle.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct TPuzzleContents;

// How a load went: refused before anything changed, or what was laid out.
enum TLoadResult : std::uint8_t {
    lrRefused,       // the text breaks the format (told); the board is the old one
    lrProblem,       // a problem, its star count report written
    lrReportFailed,  // a problem, but the report could not be written (told)
    lrNoGame,        // a game was asked for and the text has none: a problem with no moves
    lrGame,          // a game: its seconds restored, its moves waiting in LoadedMoves
};

// Today's date in the system's short date format.
QString TodayInShortFormat();

class TPuzzleGame {
public:
    TPuzzleGame();

    // ---- What happened ------------------------------------------------------------------------

    std::vector<TChange> Changes;  // since the reader last cleared it

    void Note(TChangeKind kind, std::int16_t row = 0, std::int16_t col = 0)
    {
        TChange& c = Changes.emplace_back();
        c.Kind = kind;
        c.Row = row;
        c.Col = col;
    }
    void NoteText(TChangeKind kind, const QString& text)
    {
        TChange& c = Changes.emplace_back();
        c.Kind = kind;
        c.Text = text;
    }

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

    // A new empty board of rows x cols with no moves, shown laid out (ckLaidOut). False, with
    // nothing changed, for a size that does not fit.
    bool LayOutEmptyBoard(int rows, int cols);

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
    // value one step back, then judges the board. Refused (ckRefused, nothing changed or
    // logged) when a star touches the segment, on left-on-black, right-on-silver, or when the
    // log is full. A point that is not a segment of the board is ignored without a trace.
    // Nothing is written: a solve is kept by KeepSolve.
    TJudgement MarkLine(std::uint8_t button, std::int16_t row, std::int16_t col);

    // Takes the last move back by the opposite click on its segment (a left click by a right
    // click, any other button by a left click); both leave the log. The move taken back is
    // stored in undone, and the judgement of the board after it in judgement. False when there
    // is no move, or when the log is full (refused, with a message) so that the opposite click
    // could not be logged.
    bool UndoMove(TMoveRec& undone, TJudgement& judgement);
    bool UndoMove(TMoveRec& undone)
    {
        TJudgement judgement;
        return UndoMove(undone, judgement);
    }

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

    // The room (number in RoomPool) of the star at (row, col).
    std::uint16_t RoomOfStar(std::int16_t row, std::int16_t col) const;

    // The help a game has used so far: hints shown and checks of the lines. A game that used
    // any stores no record and writes no answer file when solved (ckSolved with roAssisted).
    // A saved game keeps the counts, so help is not forgotten by saving and opening again.
    std::int32_t HintsUsed = 0;
    std::int32_t ChecksUsed = 0;
    bool Assisted() const { return HintsUsed > 0 || ChecksUsed > 0; }
    void CountHint() { ++HintsUsed; }
    void CountCheck() { ++ChecksUsed; }
    void ForgetHelp()
    {
        HintsUsed = 0;
        ChecksUsed = 0;
    }

    // Judges every star; the results are not used.
    void JudgeAllStars();

    // Tells the room and star counts after a move and, when they are equal, judges every star:
    // on a failure the message and a whole board. The judgement says how it came out and, for
    // a solve, whether it is a new best; nothing is written.
    TJudgement CheckSolved();

    // Keeps the solve that judgement (of the board as it stands) reported, and tells ckSolved
    // with the outcome: a new best time is stored in the record book and the solved game is
    // written as the answer file in dataFolder (see InDataFolder); a solve with help, or one
    // that is not faster, writes nothing.
    TRecordOutcome KeepSolve(const TJudgement& judgement, const QString& dataFolder);
    // The answer file of the puzzle in dataFolder: its name and "_Kotae.txt".
    QString AnswerFilePath(const QString& dataFolder) const;

    // The rooms (numbers in RoomPool) that the last failed judgement of the board found wrong:
    // the room of every star that failed, and every room without a star. Empty until a board
    // fails; kept until the next failure.
    std::vector<std::uint16_t> FailedRooms;

    // Turns the room of the cell (row, col) back to white and gives its star its glyph back.
    void ClearRoomColour(std::int16_t row, std::int16_t col);

    // ---- Puzzle text file -------------------------------------------------------------------

    QStringList MemoMondai;  // the puzzle text last loaded, one entry per line

    std::int32_t BaseSeconds = 0;     // seconds accumulated before the clock's current run
    std::int32_t ElapsedSeconds = 0;  // seconds shown on the clock

    // The clock of a game: no time yet; paused (the time so far is kept for the next run); and
    // runSeconds (not negative) into the current run, the elapsed time saturating.
    void ResetClock();
    void PauseClock() { BaseSeconds = ElapsedSeconds; }
    void RunClock(std::int32_t runSeconds);

    // Builds the board from MemoMondai; with withMoves also restores the clock and replays the
    // logged moves. Text that breaks the format is refused with a message before anything
    // changes, and the result is false.
    bool LoadPuzzleLines(bool withMoves);

    // The steps of a load, for a caller that lets other work run between the moves:
    // LayOutPuzzle builds the board of checked contents (with its report for a problem) and
    // keeps the game's moves in LoadedMoves; each is then replayed with MarkLine; FinishLoad
    // colours the rooms that pass and marks the board saved. The report of a problem goes to
    // dataFolder (see InDataFolder).
    TLoadResult LayOutPuzzle(const TPuzzleContents& contents, bool withMoves,
                             const QString& dataFolder = QString());
    void FinishLoad();
    // Drops the records of segments and of counts from entry first of Changes on: after a
    // move replayed by a load they are covered by the board shown whole at its end, and by the
    // counts that follow.
    void DropDrawnSince(std::size_t first);
    std::vector<TMoveRec> LoadedMoves;

    // The header and the grid lines of the live board's problem, as a file holds them
    // (ProblemTextLines of BoardPuzzle).
    QList<QByteArray> ProblemLines() const;
    // The puzzle of the stars on the board as they stand (edits included), in reading order,
    // without a position in play. In play the board's stars are the loaded puzzle's, numbered
    // as in Stars.
    TPuzzle BoardPuzzle() const;

    // Makes the stars now on the board the loaded puzzle, as if its problem had been opened:
    // star table, snapshot and MemoMondai; the lines and moves of a game on it go. Nothing is
    // written.
    void AdoptBoardAsPuzzle();

    // Writes the live board (and with withMoves the move log and the seconds) to fileName,
    // replacing the file atomically. On failure says so and returns false; Modified stays.
    bool SavePuzzleFile(const QString& fileName, bool withMoves);

    // Reads a puzzle file into lines and checks it into contents without changing anything
    // else. A file that cannot be read, is not Shift-JIS, or breaks the format is refused with
    // a message naming the file and the line, and the result is false.
    bool ReadPuzzleFile(const QString& path, bool withMoves, QStringList& lines,
                        TPuzzleContents& contents);

    // ---- Record book ------------------------------------------------------------------------

    QString PuzzleName;
    std::int32_t BestSeconds = 0;    // 3,600,000 = no record
    QString RecordFileName;          // empty until the book is opened
    bool RecordBookRefused = false;  // the last load of the book failed (told)
    std::uint16_t RecordLine = 0;    // the current puzzle's line in MemoRecord
    QList<QByteArray> MemoRecord{QByteArrayLiteral("MemoRecord")};  // Shift-JIS lines

    // Names the puzzle without a record: no time is stored for it, nor an answer file written.
    void NameWithoutRecord(const QString& name)
    {
        PuzzleName = name;
        BestSeconds = 0;
    }
    // Names the puzzle after a file path, looks up its record and shows both in the caption.
    // False (after a message) when the found record line does not read as a number. The record
    // book is the one in dataFolder (see InDataFolder), loaded by the first lookup.
    bool SetPuzzleName(const QString& path, const QString& dataFolder = QString());
    bool LookUpRecord(const QString& dataFolder = QString());
    // Loads the record book file of dataFolder, or creates it from the list. False after a
    // message.
    bool OpenRecordBook(const QString& dataFolder = QString());
    // Stores ElapsedSeconds when it beats BestSeconds and rewrites the book; true exactly when
    // a new best was stored and written.
    bool StoreBestTime();

    // ---- Star count report ------------------------------------------------------------------

    // Writes the white and black star counts of every doubled row and column inside the frame
    // into dataFolder (see InDataFolder). False after a message when the file cannot be written.
    bool WriteStarCountReport(const QString& dataFolder = QString());
    // The lines of that report for the board as it stands, without writing anything.
    QStringList StarCountReportLines() const;

    // ---- Editing and the mirror aid ---------------------------------------------------------

    // Changes the star at a point while a problem is edited (button 1: none, white, black,
    // none; any other: the other way round). The star table and the claims stay as they are:
    // they follow the stars when the problem is loaded again.
    void CycleStar(std::uint8_t button, std::int16_t row, std::int16_t col);
    // Puts star (sc*) on a point inside the frame as an edit does (an undone or redone one).
    void PutStar(std::int16_t row, std::int16_t col, std::uint8_t star);

    TRowCol ChosenStar{0, 0};     // the star remembered for the mirror aid; (0, 0) until then
    TRowCol MirrorCell{0, 0};     // the cell lit as the mirror image
    bool MirrorShown = false;     // MirrorCell is lit until the next press or release
    TColor MirrorSavedColor = 0;  // MirrorCell's FillColor before it was lit

    // Makes the star at (row, col) the remembered one; the mark leaves the star remembered
    // before.
    void RememberStar(std::int16_t row, std::int16_t col);
    // Lights the mirror image of the cell (row, col) about the remembered star, when that star
    // is still marked on the board and the image lies inside the frame.
    void ShowMirrorCell(std::int16_t row, std::int16_t col);
    // Gives a lit mirror cell its colour back.
    void HideMirrorCell();

    // Whether (row, col) lies inside the frame: a cell, a segment that is not part of the
    // frame or a vertex that is not on it.
    bool IsInside(int row, int col) const { return IsInsideFrame(row, col, Rows, Cols); }
    // Whether (row, col) is a segment of the board, the frame included.
    bool IsSegment(int row, int col) const { return IsBoardSegment(row, col, Rows, Cols); }

    // The date written with a new record; TodayInShortFormat unless replaced.
    std::function<QString()> RecordDate = TodayInShortFormat;

private:
    void AddRoomsWithoutStars();
    void AddWallSegment(std::int16_t row, std::int16_t col);
    void RemoveWallSegment(std::int16_t row, std::int16_t col);
    void FloodVisit(TGroupPool& pool, std::uint16_t g, std::int16_t row, std::int16_t col);
};
