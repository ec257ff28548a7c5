/*
 * Plays a solution in two separate games, so neither result leans on the other: one starts from a
 * picture of the stars and gets the black segments as clicks, the other loads the solution as
 * saved-game text. The first step that fails returns its reason, and an empty string means that
 * both routes passed.
 */
#include "SolutionReplay.h"

#include "TestBoards.h"
#include "board/GameConstants.h"
#include "solver/SolverText.h"

QString SolutionReplayFault(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    const std::vector<TSegment> black = BlackSegments(puzzle, owners);
    QStringList picture = BlankPicture(puzzle.Rows, puzzle.Cols);
    for (const TSolverStar& star : puzzle.Stars)
        PutStar(picture, star.Row, star.Col, star.Colour == scWhite ? QChar('w') : QChar('b'));
    auto clicked = StartGame(picture);
    if (!clicked)
        return QStringLiteral("the game refused the board");
    clicked->Mode = mdSolve;
    TJudgement last;
    for (const TSegment& segment : black)
        last = clicked->MarkLine(1, segment.Row, segment.Col);

    auto opened = LoadGame(SolvedGameTextLines(puzzle, owners), true);
    if (!opened)
        return QStringLiteral("the game refused the saved game");
    // With no segments the loop above never sets the last judgement, so this case must return
    // before it is read.
    if (black.empty()) {
        // The game judges only after a click, so judge the one star.
        if (puzzle.Stars.size() != 1 ||
            !opened->JudgeStar(puzzle.Stars[0].Row, puzzle.Stars[0].Col))
            return QStringLiteral("the one room does not pass");
        return {};
    }
    if (last != jdSolved)
        return QStringLiteral("the clicks did not end in the congratulation on the last one");
    if (opened->Count(QStringLiteral("Solved ")) != 1)
        return QStringLiteral("the saved game did not open into the congratulation");
    return {};
}
