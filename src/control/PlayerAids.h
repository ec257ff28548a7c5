#pragma once
// What the controller keeps of the solvers for the player's aids (see PlayerCommands.cpp).

#include "control/GameController.h"
#include "solver/LogicSolver.h"

#include <QFutureWatcher>

#include <atomic>
#include <memory>

// The solvers of one puzzle. Work started for it keeps its own copies of the puzzle and of
// the cancel flag, so it may outlive this record; it is cancelled when the puzzle changes.
struct TGameController::TAids {
    TSolverPuzzle Puzzle;
    std::shared_ptr<std::atomic<bool>> Cancel = std::make_shared<std::atomic<bool>>(false);

    QFutureWatcher<std::shared_ptr<const TLogicSolver>> LogicWatcher;
    bool LogicStarted = false;
    std::shared_ptr<const TLogicSolver> Logic;
    bool HintWaiting = false;

    QFutureWatcher<TVerdictResult> VerdictWatcher;
    bool VerdictStarted = false;
    bool VerdictKnown = false;
    TVerdictResult Verdict;
    bool CheckWaiting = false;

    // The step the last hint showed, applied by the next one while the position is the same.
    bool StepShown = false;
    TLogicStep Step;
    std::uint32_t StepStamp = 0;

    ~TAids() { Cancel->store(true); }
};

