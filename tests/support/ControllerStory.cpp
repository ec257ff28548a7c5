/*
 * Plays a user's part against the controller: file choices are queued in the view, presses go in
 * as mouse events, and the outcome is read from the game's grid or from files. The clock and
 * record date are replaced before the first game starts.
 */
#include "ControllerStory.h"

#include "TestBoards.h"

#include "view/BoardGeometry.h"

#include <QFile>

TStory::TStory(const QString& dataFolder)
    : Control(std::make_unique<TGameController>(View, dataFolder))
{
    // Captures this, so a story must stay where it was built; each call reads Clock afresh and
    // sees Advance.
    Control->Now = [this] { return Clock; };
    Control->Game().RecordDate = [] { return QStringLiteral("2026/12/15"); };
    Control->StartFirstGame();
}

void TStory::Open(const QString& name, int tag)
{
    View.OpenChoices << name;
    if (tag == 1)
        Control->OpenProblem();
    else
        Control->OpenGame();
}

bool TStory::StartPicture(const QString& name, const QStringList& picture)
{
    if (!WriteCrLfLines(name, PuzzleText(picture)))
        return false;
    Control->ChoosePanel(pnSolving);
    Open(name, 2);
    Control->ButtonStartClick();
    return Control->GameState == gsRunning;
}

void TStory::Press(std::uint8_t button, int row, int col)
{
    const TPuzzleGame& game = Control->Game();
    Control->BoardMouseDown(button, false, BoardGeometry::PressOnPoint(game.Rows, game.Cols, row, col));
    Control->BoardMouseUp();
}

QByteArray FileBytes(const QString& name)
{
    QFile file(name);
    // An unreadable file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<std::uint8_t> LineStates(const TPuzzleGame& game)
{
    QList<std::uint8_t> states;
    // Both ends count: 2 x 3 cells give 5 x 7 = 35 states.
    for (int r = 0; r <= 2 * game.Rows; ++r)
        for (int c = 0; c <= 2 * game.Cols; ++c)
            states << game.Grid(r, c).LineState;
    return states;
}

QList<TColor> CellColours(const TPuzzleGame& game)
{
    QList<TColor> colours;
    // Cells sit at odd coordinates: 2 x 3 cells give 6 colours.
    for (int r = 1; r < 2 * game.Rows; r += 2)
        for (int c = 1; c < 2 * game.Cols; c += 2)
            colours << game.Grid(r, c).FillColor;
    return colours;
}
