#pragma once
// What the controller keeps of the solvers for the player's aids (see PlayerCommands.cpp).

#include "control/BackgroundJob.h"
#include "control/GameController.h"
#include "solver/LogicSolver.h"

#include <memory>

// The solvers of the puzzle on the board, worked out once a puzzle as background jobs on
// copies of the puzzle. When the puzzle changes the record is emptied, and a job still running
// for the old puzzle is dropped.
struct TGameController::TAids {
    bool HavePuzzle = false;  // Puzzle holds the board's puzzle
    TSolverPuzzle Puzzle;

    TBackgroundJob<std::shared_ptr<const TLogicSolver>> LogicJob;
    bool LogicStarted = false;
    std::shared_ptr<const TLogicSolver> Logic;
    bool HintWaiting = false;

    TBackgroundJob<TVerdictResult> VerdictJob;
    bool VerdictStarted = false;
    bool VerdictKnown = false;
    TVerdictResult Verdict;
    bool CheckWaiting = false;

    // The step the last hint showed, applied by the next one while the position is the same.
    bool StepShown = false;
    TLogicStep Step;
    std::uint32_t StepStamp = 0;

    void Forget()
    {
        LogicJob.Drop();
        VerdictJob.Drop();
        HavePuzzle = false;
        Puzzle = {};
        LogicStarted = false;
        Logic.reset();
        HintWaiting = false;
        VerdictStarted = false;
        VerdictKnown = false;
        Verdict = {};
        CheckWaiting = false;
        StepShown = false;
    }
};
