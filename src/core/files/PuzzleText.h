#pragma once
// The puzzle text: a problem (size and stars), optionally followed by a game (moves and
// seconds). Line 0 holds Rows and Cols; lines 1..2*Rows+1 the doubled grid, one character per
// point ("." none, "w" white star, "b" black star); then, for a game, "moves seconds" and one
// line "button row col" per logged move, and for a game played with help a last line that
// counts it (see HelpLineTag).

#include "board/BoardTypes.h"
#include "board/Puzzle.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Reads one number from the front of line and takes it off: blanks skipped, an optional sign,
// decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X". The number ends at
// the first character that is not a digit; that character is removed with it. A number that
// runs to the end of the line leaves the line as it was, so the next read gives it again; a
// minus sign only counts then. A line of blanks gives 0 and is emptied. Values beyond 32 bits
// come back as they are, up to about 2^40, so that range checks can refuse them.
std::int64_t TakeNumber(QString& line);

// A puzzle text that has been checked against the format and the board limits: its puzzle
// (size and stars in reading order, no position in play) and the game part.
struct TPuzzleContents : TPuzzle {
    TPuzzleContents() = default;
    // A problem without a game part.
    explicit TPuzzleContents(TPuzzle puzzle) : TPuzzle(std::move(puzzle)) {}

    bool HasGame = false;  // a game part is read (only when asked for and present)
    std::int32_t Seconds = 0;
    std::vector<TMoveRec> Moves;
    std::int32_t HintsUsed = 0;   // the help the game used (its help line), 0 without one
    std::int32_t ChecksUsed = 0;
};

// A saved game that used help has one more line after its moves: this tag, then the hints and
// the checks used, each right-aligned in 4 ("HELP   3   1"). Readers that know only the moves
// stop before it; a game without help has no such line, so its file is as it always was.
inline constexpr char HelpLineTag[] = "HELP";

// Why a text was refused: the line (counted from 1, 0 when the text as a whole) and the reason.
struct TPuzzleFault {
    int Line = 0;
    QString Reason;
};

// Checks the lines of a puzzle text and reads what they hold. With withMoves, the game part is
// read when the text has more lines than the header and the grid. Returns false and the fault
// for a text that breaks the format.
bool ParsePuzzleLines(const QStringList& lines, bool withMoves, TPuzzleContents& contents,
                      TPuzzleFault& fault);

// The problem part of a puzzle text: the header and the 2 * Rows + 1 grid lines (the position
// in play is not written). With GameTextLines the one writer of the format: saved files,
// answer files, generated puzzles and the tool all write through them.
QStringList ProblemTextLines(const TPuzzle& puzzle);
// The game part: "moves seconds", one line "button row col" per move, each number
// right-aligned in 4, and the help line when the game used help (hints or checks above 0).
QStringList GameTextLines(std::span<const TMoveRec> moves, std::int32_t seconds,
                          std::int32_t hintsUsed, std::int32_t checksUsed);

// The text of a refusal for a file (or, with an empty name, for the puzzle text in memory).
QString PuzzleFaultMessage(const QString& fileName, const TPuzzleFault& fault);
// The same for the window, which also says that its board stays as it was.
QString BoardKeptMessage(const QString& fileName, const TPuzzleFault& fault);

// The built-in sample: a 25 x 25 problem of 185 stars in 53 lines: the header, the 51 grid
// lines and a last line of one blank, which reads as a game of no moves and no seconds.
QStringList BuiltInSampleLines();
