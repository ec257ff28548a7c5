#pragma once
// The pairing of cells by their mirrors: a necessary condition for a solution that needs no
// connection at all. When a star owns a cell it owns the cell's mirror about itself, so the
// owners of a solution pair every cell with its mirror (a cell on its star's centre with
// itself). Between the open cells of the exact engine those pairs are a perfect matching of
// the graph whose edges join a cell to its mirror about each of its candidate stars. Boards
// from which a few stars were taken away often have none: a counting argument that a search
// over owners, with or without learning, only finds by trying every way round it.
//
// The maximum matching is found by Edmonds' blossom search (bases kept in a union-find), after
// a greedy start that takes cells of fewest edges first.

#include <atomic>
#include <vector>

// A graph on vertices 0 .. AdjacentStart.size() - 2: the neighbours of v are
// Adjacent[AdjacentStart[v] .. AdjacentStart[v + 1] - 1], every edge listed from both ends.
struct TMatchingGraph {
    std::vector<int> AdjacentStart;
    std::vector<int> Adjacent;
};

// Whether graph has a matching that covers every vertex. Reads cancel (which may be null)
// between augmenting searches; cancelled tells whether it stopped for it (the answer is then
// true and means nothing).
bool HasPerfectMatching(const TMatchingGraph& graph, const std::atomic<bool>* cancel,
                        bool& cancelled);
