#pragma once
// One attempt at a puzzle: a fresh split of large rooms, split where logic stalls, then merged
// while logic still solves it at the asked level (see Generator.h for the whole method).

#include "solver/Generator.h"
#include "solver/RoomSplit.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace Generation {

// What each room size aims at, and how a fresh split's rooms are made: most rooms drawn from
// Least to Most cells, one in BigOneIn from BigLeast to BigMost. With CutTries above 0, every
// fresh room of more than Largest cells is then cut into rooms of at most Largest cells (the
// cut with the fewest rooms of CutTries). With GradeFirst, once the rooms reach Band.Aim while
// the puzzle is still easier than asked, the merges keep only what brings the asked difficulty.
struct TRoomPlan {
    TRoomBand Band;
    int Least;
    int Most;
    int BigOneIn;
    int BigLeast;
    int BigMost;
    int Largest;   // no merge makes a room larger
    int CutTries;  // 0: the fresh rooms keep the sizes drawn
    // The reshapes tried once the puzzle is made, at most: this many divided by the board's
    // cells (0: none). A reshape cuts two neighbouring rooms anew about centres moved by at most
    // half a cell, so that rooms that fill their bounding box take other shapes.
    int ReshapeWork;
    bool GradeFirst;
};

constexpr std::array<TRoomPlan, RoomSizeCount> RoomPlans = {{
    {{3.5, 4.5, 6.0}, 3, 8, 12, 10, 20, 20, 0, 0, false},
    {{6.0, 7.2, 9.5}, 8, 22, 5, 22, 44, 40, 0, 0, false},
    {{8.0, 9.5, 13.0}, 12, 32, 4, 32, 56, 64, 0, 0, false},
}};

// Large rooms on a board of at least WideStartCells cells: the fresh rooms are grown as far as
// the board lets them (a target no room reaches), then cut to at most Largest cells. Logic
// almost always solves such a split at once, and its merges stay solvable far longer than those
// of compact rooms of the drawn sizes, which stall logic over much of a large board and are
// repaired into many tiny rooms (at 50 x 64, with no more merge tries per attempt, a mean room
// of about 9.5 cells against 6.7). Such a split is easily solved, so once its rooms are large
// enough the merges see to the difficulty first. On small boards this start still comes out
// too easy, and they keep the drawn sizes.
constexpr int WideStartCells = 400;
constexpr int GrowAsFarAsPossible = 125 * 125;
// Such rooms are mostly rectangles and straight bands: once the puzzle is made, its rooms are
// reshaped (see TRoomPlan::ReshapeWork).
constexpr int WideReshapeWork = 4000000;
constexpr TRoomPlan WideLargePlan = {RoomPlans[rsLarge].Band,
                                     GrowAsFarAsPossible,
                                     GrowAsFarAsPossible,
                                     1,
                                     GrowAsFarAsPossible,
                                     GrowAsFarAsPossible,
                                     RoomPlans[rsLarge].Largest,
                                     8,
                                     WideReshapeWork,
                                     true};

// What logic makes of a split: solved with rules up to the asked level (the hard ones only
// where every open area is small), the hardest level used, the score, and the cells left open.
struct TJudgement {
    bool Solved = false;
    bool Cancelled = false;
    bool Contradiction = false;
    int Hardest = 0;
    TLogicScore Score;
    std::vector<char> Open;
};

TJudgement Judge(const TSplit& split, int level, const std::atomic<bool>* cancel);

enum TAttemptOutcome : std::uint8_t { aoDone, aoTooEasy, aoCancelled, aoFailed };

struct TAttemptResult {
    TAttemptOutcome Outcome = aoFailed;
    TSplit Split;          // the split made, aoDone: the puzzle
    TJudgement Judgement;  // what logic makes of it
    int Repairs = 0;       // rooms split where logic stalled
    int Merges = 0;        // rooms merged away and kept
};

// One attempt at a puzzle for request with its own random source from seed: a split grown by
// plan, repaired and merged. aoTooEasy: logic solves it, but with easier rules than asked.
TAttemptResult RunAttempt(const TGenerateRequest& request, const TRoomPlan& plan,
                          const TToneMask& tones, std::uint64_t seed,
                          const std::atomic<bool>* cancel,
                          const std::function<void(double)>& report);

}  // namespace Generation
