#pragma once
// The player's aids around a running game: hints, the check of the lines, judging rooms as they
// close, and the help a game has used. The solvers work on the puzzle on the board; what they
// need longer than a moment (the logical analysis, the exact solution) runs as background jobs,
// worked out once a puzzle, and finishes the command when it is known. The aids own their
// state and read the engine; the session (TGameController) tells them when the puzzle or the
// game changes, and lends them what they need of it through TAidsSession: its status line, its
// marks and its line clicks.

#include "control/BackgroundJob.h"
#include "control/AidsSession.h"
#include "control/BoardMarks.h"
#include "solver/LogicSolver.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TPuzzleGame;

class TPlayerAids {
public:
    TPlayerAids(TPuzzleGame& engine, TAidsSession& session);
    TPlayerAids(const TPlayerAids&) = delete;
    TPlayerAids& operator=(const TPlayerAids&) = delete;

    // The first press shows the next logical step for the board (marks and a sentence); a
    // second press on the same position applies it as ordinary moves.
    void ButtonHintClick();
    // Marks the black lines that no solution has and the silver marks on lines that every
    // solution draws, once the puzzle's one solution is known (worked out off the thread).
    void ButtonCheckLinesClick();
    // Rooms closed by a move are judged at once (off by default: only a full board is).
    void SetAutoJudge(bool on) { AutoJudging = on; }
    bool AutoJudge() const { return AutoJudging; }
    int HintsUsed() const;
    int ChecksUsed() const;
    // Whether a hint or a check waits for work done off the thread.
    bool AidPending() const { return HintWaiting || CheckWaiting; }
    // Waits for that work and finishes the command (tests and benchmarks; the window lets its
    // event loop deliver it instead).
    void FinishPendingAid();

    // ---- Told by the session -----------------------------------------------------------------

    // The puzzle on the board changed: what was worked out for the old one goes.
    void NewPuzzle();
    // A game starts afresh: no help used yet, no step shown.
    void NewGame();
    // A move on the segment (row, col) was made and did not decide the board: with judging as
    // rooms close, the rooms on both sides are judged.
    void MoveMade(std::int16_t row, std::int16_t col);
    // The congratulation of a game solved with help: the time and the help used.
    QString SuccessText() const;

    // ---- Why a room is wrong -----------------------------------------------------------------

    // The rooms that the last failed judgement of the board found wrong, marked.
    TBoardMarks FailedRoomMarks() const;
    // The room of the star at (row, col), which failed its judgement, marked, and in reason the
    // status line that says why.
    TBoardMarks WrongRoomMarks(std::int16_t row, std::int16_t col, QString& reason) const;

private:
    TPuzzleGame& Engine;
    TAidsSession& Session;
    bool AutoJudging = false;

    bool HavePuzzle = false;  // Puzzle holds the board's puzzle
    TSolverPuzzle Puzzle;

    TBackgroundJob<std::shared_ptr<const TLogicSolver>> LogicJob;
    std::shared_ptr<const TLogicSolver> Logic;
    bool HintWaiting = false;

    TBackgroundJob<TVerdictResult> VerdictJob;
    bool VerdictKnown = false;
    TVerdictResult Verdict;
    bool CheckWaiting = false;

    // The step the last hint showed, applied by the next one while the position is the same.
    bool StepShown = false;
    TLogicStep Step;
    std::uint32_t StepStamp = 0;

    bool UsableNow();
    const TSolverPuzzle& PuzzleOfBoard();
    std::vector<std::uint8_t> Position() const;
    void ShowHint();
    static void MarkNamedStars(const QString& text, const TSolverPuzzle& puzzle, TBoardMarks& marks);
    void ApplyHint();
    void FinishCheck();
    void Ready();
};
