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

// What each room size aims at, and the sizes a fresh split's rooms are drawn from: most rooms
// from Least to Most cells, one in BigOneIn from BigLeast to BigMost.
struct TRoomPlan {
    TRoomBand Band;
    int Least;
    int Most;
    int BigOneIn;
    int BigLeast;
    int BigMost;
    int Largest;  // no merge makes a room larger
};

constexpr std::array<TRoomPlan, RoomSizeCount> RoomPlans = {{
    {{3.5, 4.5, 6.0}, 3, 8, 12, 10, 20, 20},
    {{6.0, 7.2, 9.5}, 8, 22, 5, 22, 44, 40},
    {{8.0, 9.5, 13.0}, 12, 32, 4, 32, 56, 64},
}};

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

// One attempt at a puzzle for request with its own random source from seed: a split grown,
// repaired and merged. aoTooEasy: logic solves it, but with easier rules than asked.
TAttemptResult RunAttempt(const TGenerateRequest& request, const TToneMask& tones,
                          std::uint64_t seed, const std::atomic<bool>* cancel,
                          const std::function<void(double)>& report);

}  // namespace Generation
