#pragma once
// The player's aids around a running game: hints, the check of the lines, judging rooms as they
// close, and the help a game has used. The solvers work on the puzzle on the board; what they
// need longer than a moment (the logical analysis, the exact solution) runs as background jobs,
// worked out once a puzzle.
//
// The aids own their state and read the engine; they never call the game session
// (TGameController) that owns them. The session calls them: it refuses an aid itself while a
// file loads or no game runs, passes in what the aids read of it (the stamp of the position,
// whether the game still runs), and carries out what each call returns (TAidOutcome). A
// command that waits for work off the thread ends there; when that work arrives the aids emit
// WorkArrived, which the session has connected, and the session takes the command up again
// with TakeArrived.

#include "control/BackgroundJob.h"
#include "control/BoardMarks.h"
#include "solver/LogicSolver.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TPuzzleGame;

// What an aid asks the session to do, in this order: a new status line, new marks of the game,
// what the engine did shown, and the clicks that apply a hint's step as a player would make
// them (Clicks presses of ClickButton on the segment, each only while the game still runs).
struct TAidOutcome {
    std::optional<QString> Status;
    std::optional<TBoardMarks> Marks;
    bool Show = false;
    std::uint8_t ClickButton = 0;
    TSegment ClickSegment{};
    int Clicks = 0;
};

class TPlayerAids final : public QObject {
    Q_OBJECT

public:
    explicit TPlayerAids(TPuzzleGame& engine);

    // The first press shows the next logical step for the board (marks and a sentence); a
    // second press on the same position (the session's stamp of it is unchanged) applies it.
    TAidOutcome ButtonHintClick(std::uint32_t positionStamp);
    // Marks the black lines that no solution has and the silver marks on lines that every
    // solution draws, once the puzzle's one solution is known (worked out off the thread).
    TAidOutcome ButtonCheckLinesClick();
    // Work off the thread has arrived (WorkArrived): the command that waited for it goes on
    // while the game still runs, and is dropped otherwise.
    TAidOutcome TakeArrived(bool gameRunning, std::uint32_t positionStamp);
    // Rooms closed by a move are judged at once (off by default: only a full board is).
    void SetAutoJudge(bool on) { AutoJudging = on; }
    bool AutoJudge() const { return AutoJudging; }
    int HintsUsed() const;
    int ChecksUsed() const;
    // Whether a hint or a check waits for work done off the thread.
    bool AidPending() const { return HintWaiting || CheckWaiting; }
    // Waits for that work and lets it arrive now (tests and benchmarks; the window lets its
    // event loop deliver it instead).
    void FinishPendingAid();

    // ---- Told by the session -----------------------------------------------------------------

    // The puzzle on the board changed: what was worked out for the old one goes.
    void ForgetPuzzle();
    // A game starts afresh: no help used yet, no step shown.
    void ForgetGame();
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

signals:
    // The logical analysis or the solution of the puzzle has arrived, on the window's thread.
    void WorkArrived();

private:
    TPuzzleGame& Engine;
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

    const TSolverPuzzle& PuzzleOfBoard();
    std::vector<std::uint8_t> Position() const;
    void ShowHint(std::uint32_t positionStamp, TAidOutcome& outcome);
    static void MarkNamedStars(const QString& text, const TSolverPuzzle& puzzle, TBoardMarks& marks);
    TAidOutcome ApplyHint();
    void FinishCheck(TAidOutcome& outcome);
};
