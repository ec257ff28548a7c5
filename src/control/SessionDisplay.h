#pragma once
// What the game session has shown through its view, kept so that the view hears of changes
// only: the status line, the marks over the board (the game's, and the editor's own), the cover
// of a paused game and the player's commands. The board's records, the marks and the cover are
// gathered into one batch (TBoardUpdate) that goes to the view when something is to be seen: a
// box that stops the program, or the end of a command. The session alone uses it; it calls
// nothing but the view.

#include "control/BoardMarks.h"
#include "control/GameView.h"

#include <QString>

#include <cstdint>

class TSessionDisplay {
public:
    explicit TSessionDisplay(TGameView& view);

    // The status line, as the view shows it.
    void SetStatus(const QString& text);
    // The game's marks from now on; outlined: they outline the wrong room of a clicked star,
    // which the next press clears.
    void SetMarks(TBoardMarks marks, bool outlined = false);
    void ClearMarks();
    const TBoardMarks& Marks() const { return ShownMarks; }
    bool RoomOutlined() const { return Outlined; }
    // Marks of the editor's own: shown, but not kept as the game's.
    void ShowEditorMarks(const TBoardMarks& marks) { Drawing.ReplaceMarks(marks); }
    void SetCovered(bool covered) { Drawing.SetCovered(covered); }
    // Enables exactly the player's commands (pc*) of the mask.
    void EnablePlayerCommands(std::uint8_t mask);

    // The session begins to pass the engine's records on.
    void StartShowing() { ShownForBox = false; }
    // A record that needs nothing of the session: a record of the board joins the batch, the
    // counts and a name change their captions, a refused click beeps, and a message or an
    // error is shown in its box behind the batch so far.
    void Show(const TChange& change);
    // The batch goes to the view.
    void Flush();

private:
    TGameView& View;
    TBoardUpdate Drawing;  // what the board shows, not yet passed to the view
    // The board was passed on for a box and has not changed since: a whole board now would
    // repaint what the view shows already (a failed judgement asks for one after its box).
    bool ShownForBox = false;
    TBoardMarks ShownMarks;
    bool Outlined = false;
    QString ShownStatus;
    std::uint8_t ShownPlayerCommands = 0xFF;
};
