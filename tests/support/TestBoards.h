#pragma once
// Test doubles and fixtures for the game core.

#include "board/PuzzleGame.h"

#include <QStringList>

#include <memory>

// A game that tells what it did as text, one line per record of Changes, in order:
// "Beep" (a refused click), "Segment 5 4", "SegmentBack 2 3" (a backward click), "Cell 1 1",
// "Star 1 1", "StarCycled 1 1", "Board", "LaidOut", "Caption    2/0" (the counts as the room
// counter shows them), "Message ...", "Error ...", "FormCaption ..." (the caption of the
// named puzzle), "Written <file>", "Solved <record outcome>".
class TRecordingGame : public TPuzzleGame {
public:
    TRecordingGame();

    QString Today = QStringLiteral("2026/12/15");  // what RecordDate answers

    // The lines so far; reading takes the new records off Changes.
    QStringList& Calls();
    // The room counter as the last counts would show it.
    QString RoomCaption();
    int Count(const QString& prefix);

private:
    QStringList Lines;
    QString LastCaption;
};

// One record as a line of TRecordingGame.
QString ChangeText(const TChange& change);

// A picture of a board in the puzzle file's grid lines: 2*Rows+1 lines of 2*Cols+1 characters,
// "." for no star, "w" and "b" for white and black stars, in doubled coordinates.
QStringList BlankPicture(int rows, int cols);

// Puts a star character at (row, col) of a picture.
void PutStar(QStringList& picture, int row, int col, QChar star);

// Lays out the pictured board on a game as a loaded puzzle (stars registered, snapshot taken)
// and starts a game on it. False, with nothing changed, when the size does not fit.
bool LoadPicture(TPuzzleGame& game, const QStringList& picture);

// Lays out the pictured board as a loaded puzzle (stars registered, snapshot taken) and starts
// a game on it. The recorded lines are cleared afterwards.
std::unique_ptr<TRecordingGame> StartGame(const QStringList& picture);
std::unique_ptr<TRecordingGame> StartGame(int rows, int cols);

// A puzzle text: the header, the picture and, with a game, the moves line and the moves.
QStringList PuzzleText(const QStringList& picture);
QStringList GameText(const QStringList& picture, const QList<TMoveRec>& moves, int seconds);

// Loads a puzzle text into a new game as an Open does (the text into MemoMondai, then
// LoadPuzzleLines). Null when the text is refused. The recorded lines are kept.
std::unique_ptr<TRecordingGame> LoadGame(const QStringList& text, bool withMoves);

// The plain unlinking that walks a member list from the group's head: the reference that the
// constant-time RemoveMember must agree with, field by field.
void RemoveMemberByWalk(TPuzzleGame& game, TGroupPool& pool, std::int16_t row, std::int16_t col);
