#pragma once
// Test doubles and fixtures for the game core.

#include "board/PuzzleGame.h"

#include <QStringList>

#include <memory>

// A game whose window only records what the core asked of it, one line per call, e.g.
// "Beep", "RepaintVLine 5 4", "PaintHLine 2 1 ffffff 3 0", "Caption    2/0".
class TRecordingGame : public TPuzzleGame {
public:
    QStringList Calls;
    QString RoomCaption;

    int Count(const QString& prefix) const;

    void Beep() override;
    void PaintVLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                    bool restoreStars) override;
    void PaintHLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                    bool restoreStars) override;
    void RepaintVLine(std::int16_t row, std::int16_t col) override;
    void RepaintHLine(std::int16_t row, std::int16_t col) override;
    void PaintCell(std::int16_t row, std::int16_t col) override;
    void PaintStar(std::int16_t row, std::int16_t col) override;
    void PaintBoard() override;
    void FitBoard() override;
    void SetPanelRoomCaption(const QString& caption) override;
};

// A picture of a board in the puzzle file's grid lines: 2*Rows+1 lines of 2*Cols+1 characters,
// "." for no star, "w" and "b" for white and black stars, in doubled coordinates.
QStringList BlankPicture(int rows, int cols);

// Puts a star character at (row, col) of a picture.
void PutStar(QStringList& picture, int row, int col, QChar star);

// Lays out the pictured board on a game as a loaded puzzle (stars registered, snapshot taken)
// and starts a game on it. False, with nothing changed, when the size does not fit.
bool LoadPicture(TPuzzleGame& game, const QStringList& picture);

// Lays out the pictured board as a loaded puzzle (stars registered, snapshot taken) and starts
// a game on it. The recorded calls are cleared afterwards.
std::unique_ptr<TRecordingGame> StartGame(const QStringList& picture);
std::unique_ptr<TRecordingGame> StartGame(int rows, int cols);

// The plain unlinking that walks a member list from the group's head: the reference that the
// constant-time RemoveMember must agree with, field by field.
void RemoveMemberByWalk(TPuzzleGame& game, TGroupPool& pool, std::int16_t row, std::int16_t col);
