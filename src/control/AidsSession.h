#pragma once
// The player's aids (TPlayerAids) call the game session back through this interface alone.

#include "control/BoardMarks.h"

#include <QString>

#include <cstdint>

// What the aids need of the game session around them; the session implements it, so the aids
// know nothing else of it.
class TAidsSession {
public:
    // An Open is loading a file: no command is taken.
    virtual bool LoadingFile() const = 0;
    // The game runs: its clock runs and lines are clicked (gsRunning).
    virtual bool GameRunning() const = 0;
    // Changes whenever the lines on the board may have changed.
    virtual std::uint32_t PositionStamp() const = 0;
    // The status line and the marks over the board; the marks are seen with the next
    // ShowChanges, which passes on what the engine did as well.
    virtual void SetStatus(const QString& text) = 0;
    virtual void SetMarks(TBoardMarks marks) = 0;
    virtual void ShowChanges(bool draw = true) = 0;
    // A line click while solving, as a press on the segment makes it.
    virtual void ClickLine(std::uint8_t button, std::int16_t row, std::int16_t col) = 0;

protected:
    ~TAidsSession() = default;
};
