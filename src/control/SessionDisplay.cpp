/*
 * Passes the session's output to the view, some of it at once and some gathered. Show adds board
 * records to Drawing, which waits for Flush, while captions, beeps and boxes go out directly. The
 * status line and the command mask are compared with the last value sent, so repeats stop here.
 */
#include "control/SessionDisplay.h"

#include <utility>

namespace {

// Relies on the order of TChangeKind: the kinds up to ckLaidOut are board records, so a new kind
// must be declared on the right side of it.
bool IsDrawing(TChangeKind kind) { return kind <= ckLaidOut; }

}  // namespace

TSessionDisplay::TSessionDisplay(TGameView& view) : View(view) { Drawing.Changes.reserve(256); }

void TSessionDisplay::SetStatus(const QString& text)
{
    if (text == ShownStatus)
        return;
    ShownStatus = text;
    View.ShowStatus(text);
}

void TSessionDisplay::SetMarks(TBoardMarks marks, bool outlined)
{
    Outlined = outlined;
    ShownMarks = std::move(marks);
    Drawing.ReplaceMarks(ShownMarks);
}

void TSessionDisplay::ClearMarks()
{
    Outlined = false;
    if (ShownMarks.empty())
        return;
    ShownMarks.clear();
    Drawing.ReplaceMarks(ShownMarks);
}

void TSessionDisplay::EnablePlayerCommands(std::uint8_t mask)
{
    // ShownPlayerCommands starts as 0xFF, so a first mask of 0 still reaches the view.
    if (mask == ShownPlayerCommands)
        return;
    ShownPlayerCommands = mask;
    View.EnablePlayerCommands(mask);
}

// The captions change at once; they are seen no earlier than the board either.
void TSessionDisplay::Show(const TChange& change)
{
    if (IsDrawing(change.Kind)) {
        // Drops a whole-board record only straight after a box with nothing gathered since. The
        // flag falls either way, so of two ckBoard records after a ckMessage the second is kept.
        if (!(change.Kind == ckBoard && ShownForBox && Drawing.Empty()))
            Drawing.Add(change);
        ShownForBox = false;
        return;
    }
    switch (change.Kind) {
    case ckCounts:
        // 3 rooms and 5 stars give "   3/5" when padded, otherwise "3/5".
        View.SetPanelRoomCaption(change.Padded
                                     ? QString::asprintf("%4d/%1d", change.Rooms, change.Stars)
                                     : QString::asprintf("%1d/%1d", change.Rooms, change.Stars));
        break;
    case ckRefused:
        View.Beep();
        break;
    case ckMessage:
        Flush();
        View.ShowMessage(change.Text);
        ShownForBox = true;
        break;
    case ckError:
        Flush();
        View.ShowError(change.Text);
        ShownForBox = true;
        break;
    case ckNamed:
        View.SetFormCaption(PuzzleCaption(change.Text, change.WithRecord, change.BestSeconds));
        break;
    default:
        break;
    }
}

void TSessionDisplay::Flush()
{
    if (Drawing.Empty())
        return;
    // Clear empties the same batch that ShowBoard is handed, so it has to come second.
    View.ShowBoard(Drawing);
    Drawing.Clear();
}
