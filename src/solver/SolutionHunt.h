#pragma once
// The solution hunt: an incomplete search for two different solutions of a group of open cells,
// for boards far from unique. It proves nothing when it fails; the learning search does that.
//
// Rooms are first grown all at once from their stars, a mirror pair of cells at a time, in a
// random order: every room stays symmetric and connected, and a few cells are left that no room
// could take. Each such hole is mended by freeing a window of cells around it (a square and the
// whole rooms it meets, grown while it has no answer) and letting the learning search fill the window with the rest of the
// board held fixed. Once every cell has its owner, windows across the board are searched for a
// second filling: two fillings of one window with the same board around them are two solutions.

#include "solver/LearningSearch.h"

#include <atomic>
#include <cstdint>
#include <vector>

class TSolutionHunt {
public:
    TSolutionHunt(const TSolverPuzzle& puzzle, const TCandidateGraph& graph,
                  const std::atomic<bool>* stop);

    // Owners of the group's cells (the engine's decided cells around them stay as they are):
    // true with two solutions in first and second when found (with one only, wantTwo false).
    // first and second are whole boards of owners.
    bool Run(const std::vector<int>& cells, bool wantTwo, std::vector<std::uint16_t>& first,
             std::vector<std::uint16_t>& second);

private:
    const TSolverPuzzle& Puzzle;
    const TCandidateGraph& Root;
    const std::atomic<bool>* Stop;

    std::vector<std::uint8_t> Alive;  // the pairs of the board as it stands
    std::vector<std::uint16_t> Owner;
    std::vector<int> InWindow;        // per cell: stamp of the window holding it
    std::vector<int> StarStamp;       // per star: stamp of the window that frees its room
    int WindowStamp = 0;

    bool Stopped() const { return Stop && Stop->load(std::memory_order_relaxed); }
    void Grow(const std::vector<int>& cells, std::uint64_t seed);
    void Fix(int cell, int star);
    void Free(int cell);
    std::vector<int> Window(int cell, int radius, const std::vector<std::uint8_t>& inGroup);
    // Fills the window by the learning search; with wantTwo, looks for two fillings. Returns the
    // count found (0..2); the window is left as the first filling (or as it was on 0).
    int Fill(TLearningSearch& search, const std::vector<int>& window, bool wantTwo,
             std::vector<std::uint16_t>& second);
};
