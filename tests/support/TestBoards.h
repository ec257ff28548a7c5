#pragma once
// Test doubles and fixtures for the game core.

#include "board/PuzzleGame.h"

#include <QStringList>

#include <memory>

// A game whose window only records what the core asked of it, one line per call, e.g.
// "Beep", "RepaintVLine 5 4", "PaintHLine 2 1 ffffff 3 0", "Caption    2/0", "Time ...",
// "FormCaption ...", "EnableCommands 331", "Undo 0", "Timer 0", "Events", "Message ...",
// "Error ...".
class TRecordingGame : public TPuzzleGame {
public:
    QStringList Calls;
    QString RoomCaption;
    QString Today = QStringLiteral("2026/12/15");  // what TodayText answers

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
    void SetPanelTimeCaption(const QString& caption) override;
    void SetFormCaption(const QString& caption) override;
    void EnableCommands(std::uint16_t mask) override;
    void SetUndoEnabled(bool enabled) override;
    void SetTimerEnabled(bool enabled) override;
    void ProcessPendingEvents() override;
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    QString TodayText() const override;
};

// A game whose window does nothing, for benchmarks.
class TQuietGame final : public TPuzzleGame {
public:
    void Beep() override {}
    void PaintVLine(std::int16_t, std::int16_t, TColor, int, bool) override {}
    void PaintHLine(std::int16_t, std::int16_t, TColor, int, bool) override {}
    void RepaintVLine(std::int16_t, std::int16_t) override {}
    void RepaintHLine(std::int16_t, std::int16_t) override {}
    void PaintCell(std::int16_t, std::int16_t) override {}
    void PaintStar(std::int16_t, std::int16_t) override {}
    void PaintBoard() override {}
    void FitBoard() override {}
    void SetPanelRoomCaption(const QString&) override {}
    void SetPanelTimeCaption(const QString&) override {}
    void SetFormCaption(const QString&) override {}
    void EnableCommands(std::uint16_t) override {}
    void SetUndoEnabled(bool) override {}
    void SetTimerEnabled(bool) override {}
    void ProcessPendingEvents() override {}
    void ShowMessage(const QString&) override {}
    void ShowError(const QString&) override {}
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

// A puzzle text: the header, the picture and, with a game, the moves line and the moves.
QStringList PuzzleText(const QStringList& picture);
QStringList GameText(const QStringList& picture, const QList<TMoveRec>& moves, int seconds);

// Loads a puzzle text into a new game as an Open does (the text into MemoMondai, then
// LoadPuzzleLines). Null when the text is refused. The recorded calls are kept.
std::unique_ptr<TRecordingGame> LoadGame(const QStringList& text, bool withMoves);

// The plain unlinking that walks a member list from the group's head: the reference that the
// constant-time RemoveMember must agree with, field by field.
void RemoveMemberByWalk(TPuzzleGame& game, TGroupPool& pool, std::int16_t row, std::int16_t col);
