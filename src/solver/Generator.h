#pragma once
// The generator: new puzzles with exactly one solution, a chosen difficulty and a chosen room
// size, random ones or ones whose solved board shows a picture in two tones.
//
// A puzzle is made from a split of the board into rooms, each room point-symmetric about its
// centre; the centre of every room becomes a star. A picture puzzle's rooms each lie inside one
// tone of the picture (black stars on dark, white on light); a random puzzle's rooms are free,
// and each star takes the tone most of its room has in a pattern of the seed.
//
// The split starts with large, compact rooms (大きめ on a board of some hundreds of cells or
// more: the widest rooms the board allows, cut into pieces no larger than the size's largest
// room). The logical engine then solves the puzzle with the rules of the asked difficulty and
// no harder. Where it stalls, the repair is local: in every
// open area one room (per few dozen open cells) is split in two, adding a star there, and logic
// runs again. Once logic finishes, rooms are merged one place at a time: two neighbouring rooms
// become one symmetric room (about a point between their stars, or about one of them, taking
// cells of third rooms whose rest is cut anew), or a room and one or two neighbours are cut anew
// into one room fewer. A merge is kept when logic still solves the whole board at the asked
// level (a stall after a merge spreads far over the board, so merges are judged one by one, and
// a merge refused once waits until only refused ones are left).
// This makes rooms larger and puzzles harder; it goes on until the rooms reach the asked size
// and the puzzle the asked difficulty, until merges keep failing, or until the board's number of
// tries is used up (on large boards first: each try is a run of logic over the whole board).
// A wide start is solved easily, so once its rooms have the size aimed at, only merges that
// bring the asked difficulty are kept.
//
// A finished board has exactly one solution: every rule is sound and the split itself is a
// solution. The hardest rule logic used is its grade. A board that cannot reach the asked
// difficulty is made again from another split, and so is a small board whose rooms came out too
// small. The rules that try suppositions are slow over wide open areas, so they run only when
// every open area is small. The exact engines are not used.
//
// Splitting always ends: a room with an open cell holds a cell its star does not touch, so it
// has at least three cells and can be split; a single cell is always a room of its own, so no
// cell ever has to take the other tone.
//
// Deterministic: the same request gives the same puzzle on every platform (own random source,
// no clock).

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

// How large the rooms of a puzzle are on the whole: the mean room (cells per star) a random
// puzzle aims at.
enum TRoomSize : std::uint8_t { rsSmall, rsStandard, rsLarge };
constexpr int RoomSizeCount = rsLarge + 1;
const char* RoomSizeName(TRoomSize size);  // 小さめ, 標準, 大きめ

// The mean room (cells per star) of a room size: merging stops once Aim is passed (with the
// asked difficulty) or High is reached. Low is what the size is meant to reach at least; the
// largest boards, which run out of merge tries first (125 x 125 comes to about 5), and pictures
// with thin parts can fall short of it.
struct TRoomBand {
    double Low;
    double Aim;
    double High;  // no random puzzle of the size comes out above this
};
TRoomBand RoomSizeBand(TRoomSize size);

struct TGenerateRequest {
    int Rows = 10;                // 1..125
    int Cols = 10;                // 1..125
    TGrade Difficulty = gdEasy;   // gdEasy, gdMedium or gdHard
    std::uint64_t Seed = 1;
    TToneMask Picture;            // Rows x Cols; empty for a random puzzle
    TRoomSize RoomSize = rsStandard;
};

enum TGenerateStatus : std::uint8_t {
    gsDone,
    gsBadSize,        // rows or columns outside 1..125
    gsBadDifficulty,  // not one of the three difficulties
    gsBadPicture,     // the picture is not of the board's size, or has no dark or no light cell
    gsCancelled,
    gsGaveUp,         // no puzzle of that difficulty came out (tiny boards are always easy)
    gsBadRoomSize,    // not one of the three room sizes
};

struct TGenerateResult {
    TGenerateStatus Status = gsGaveUp;
    std::string Message;       // Japanese, UTF-8; empty when done
    TSolverPuzzle Puzzle;
    TCellOwners Solution;      // its one solution
    TGrade Grade = gdEasy;     // the grade logic gives it: the difficulty asked
    TLogicScore Score;         // how logic's solve went (as GradePuzzle scores it)
    // The tones of the rooms: the picture's; for a random puzzle, each room painted in its
    // star's tone.
    TToneMask Tones;
    std::vector<int> OffTone;  // cells whose star's colour is not their tone in the picture
    int Attempts = 0;          // splits made from scratch
    int Repairs = 0;           // rooms split where logic stalled, over all attempts
    int Merges = 0;            // rooms merged away and kept, over all attempts
};

// The size of the rooms of a solution: cells per star, and the largest room.
struct TRoomStats {
    double Mean = 0.0;
    int Largest = 0;
};
TRoomStats RoomStatsOf(const TCellOwners& owners, int starCount);

// Progress of a generation: a fraction 0..1 that never goes down.
using TGenerateProgress = std::function<void(double)>;

// Makes the puzzle of request. With cancel set (from another thread) it stops soon with
// gsCancelled; progress, when given, is called now and then on the calling thread.
TGenerateResult GeneratePuzzle(const TGenerateRequest& request,
                               const std::atomic<bool>* cancel = nullptr,
                               const TGenerateProgress& progress = {});

// The two-tone pattern that colours random puzzles: bands of rings, diamonds or blocks, chosen
// by seed, band cells wide (0: PatternBand).
TToneMask PatternMask(int rows, int cols, std::uint64_t seed, int band = 0);
int PatternBand(int rows, int cols);

// A mask from lines of '#' (dark) and '.' (light), all of one length; blank lines at the end are
// ignored. False with a Japanese message (naming the line, counted from 1) on anything else.
bool ParseToneMask(const std::vector<std::string>& lines, TToneMask& mask, std::string& message);

// The mask resampled to rows x cols, each cell taking the tone at its centre.
TToneMask ScaleToneMask(const TToneMask& mask, int rows, int cols);
