#pragma once
// The generator: new puzzles with exactly one solution and a chosen difficulty, random ones or
// ones whose solved board shows a picture in two tones.
//
// A puzzle is made from a split of the board into rooms, each room point-symmetric about its
// centre and lying inside one tone of a two-tone mask (the picture, or a pattern of our own for
// random puzzles); the centre of every room becomes a star, black on dark and white on light. The
// logical engine then solves it with the rules of the asked difficulty and no harder. Wherever it
// stalls, the rooms of the cells it left open are dissolved and the freed cells are split anew
// into smaller rooms, until logic finishes the board. A finished board has exactly one solution
// (every rule is sound, and the split itself is a solution), and the hardest rule logic used is
// its grade. A board that comes out easier than asked is made again from another split.
//
// A single cell is always a room of its own with its star at its centre, so every tone region of
// any shape can be split and no cell ever has to take the other tone; the splitting always ends.
//
// Deterministic: the same request gives the same puzzle on every platform (own random source).

#include "solver/LogicSolver.h"
#include "solver/SolverPuzzle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Two tones per cell, row-major: 1 dark (black star), 0 light (white star).
struct TToneMask {
    int Rows = 0;
    int Cols = 0;
    std::vector<std::uint8_t> Dark;

    bool Empty() const { return Dark.empty(); }
    int DarkCount() const;
};

struct TGenerateRequest {
    int Rows = 10;                // 1..125
    int Cols = 10;                // 1..125
    TGrade Difficulty = gdEasy;   // gdEasy, gdMedium or gdHard
    std::uint64_t Seed = 1;
    TToneMask Picture;            // Rows x Cols; empty for a random puzzle
};

enum TGenerateStatus : std::uint8_t {
    gsDone,
    gsBadSize,        // rows or columns outside 1..125
    gsBadDifficulty,  // not one of the three difficulties
    gsBadPicture,     // the picture is not of the board's size, or has no dark or no light cell
    gsCancelled,
    gsGaveUp,         // no puzzle of that difficulty came out (tiny boards are always easy)
};

struct TGenerateResult {
    TGenerateStatus Status = gsGaveUp;
    std::string Message;       // Japanese, UTF-8; empty when done
    TSolverPuzzle Puzzle;
    TCellOwners Solution;      // its one solution
    TGrade Grade = gdEasy;     // the grade logic gives it: the difficulty asked
    TToneMask Tones;           // the tones the rooms keep to: the picture, or the pattern used
    std::vector<int> OffTone;  // cells whose star's colour is not their tone in the mask
    int Attempts = 0;          // splits made from scratch
    int Repairs = 0;           // rounds of re-splitting where logic stalled, over all attempts
};

// Progress of a generation: a fraction 0..1 that never goes down.
using TGenerateProgress = std::function<void(double)>;

// Makes the puzzle of request. With cancel set (from another thread) it stops soon with
// gsCancelled; progress, when given, is called now and then on the calling thread.
TGenerateResult GeneratePuzzle(const TGenerateRequest& request,
                               const std::atomic<bool>* cancel = nullptr,
                               const TGenerateProgress& progress = {});

// The two-tone pattern of random puzzles: bands of rings, diamonds or blocks, chosen by seed,
// band cells wide (0: PatternBand). A random puzzle starts with the default band and widens it
// when no puzzle of the difficulty comes out.
TToneMask PatternMask(int rows, int cols, std::uint64_t seed, int band = 0);
int PatternBand(int rows, int cols);

// A mask from lines of '#' (dark) and '.' (light), all of one length; blank lines at the end are
// ignored. False with a Japanese message (naming the line, counted from 1) on anything else.
bool ParseToneMask(const std::vector<std::string>& lines, TToneMask& mask, std::string& message);

// The mask resampled to rows x cols, each cell taking the tone at its centre.
TToneMask ScaleToneMask(const TToneMask& mask, int rows, int cols);
