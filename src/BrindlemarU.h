#pragma once
// The main window: the whole user interface and the owner of all game state. It is the game
// core as well, and implements what the core needs of a window.

#include "board/PuzzleGame.h"

#include <QMainWindow>

class QLabel;

class TFormMain : public QMainWindow, public TPuzzleGame {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);

    QLabel* PanelImage = nullptr;  // the board area
    QLabel* PanelRoom = nullptr;   // the room/star counter

    // What the game core needs of the window.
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

private:
    void FormCreate();
};
