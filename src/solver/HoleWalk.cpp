// The finder's walk of holes. See WalkHoles in SolutionWindow.h.

#include "solver/SolutionWindow.h"

#include "solver/RandomPartition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The walk's temperature: a move that makes d holes more is taken with chance exp(-d / heat).
// Cold walks leave holes that never meet: each can only go round a few places. On twelve
// hard 30 x 30 boards (rooms of mean 12 and 40, six seeds each) the finder's budget gave 3
// first solutions at 0.7, 6 at 1.5, 7 at 2 and 6 at 2.5. From 50 x 64 on, no heat leaves no
// hole: the more cells, the less often all of them are filled at once.
constexpr double WalkHeat = 2.0;
// Moves in a thousand that push a neighbour's cell out rather than take a mirror cell.
constexpr int WalkPushPerMille = 10;
// Steps between two looks at the flags.
constexpr int WalkFlagEvery = 4096;
// Moves that make more holes than this are never taken.
constexpr int WalkMostNew = 64;
// Every so many steps the walk looks for paths of moves that pair its holes up: at most so
// many moves deep, and so many moves tried a hole. Each hole reaches some 2-7 places by moves
// that make no new holes (50 x 64 and 125 x 125 boards of rooms of mean 12 and 40), so deeper
// paths or more moves found no more pairs; looking every 20000 steps halved the walk's steps
// for no fewer holes than every 100000.
constexpr long long PairEvery = 100000;
constexpr int PairDepth = 40;
constexpr int PairMoves = 3000;

// The walk's state: owners, room sizes and the holes.
class THoleWalk {
public:
    THoleWalk(const TFinderBoard& board, TCellOwners& owners, std::uint64_t seed)
        : Board(board), Owners(owners), Size(board.StarCount, 0), HoleAt(board.CellCount, -1),
          Stamp(board.CellCount, 0), PathAt(board.CellCount, 0),
          ReachAt(board.CellCount, 0), ReachFrom(board.CellCount, -1),
          ReachPath(board.CellCount, -1), Random(seed), PairRandom(~seed)
    {
        for (int c = 0; c < board.CellCount; ++c) {
            if (owners[c] == NoOwner) {
                HoleAt[c] = static_cast<int>(Holes.size());
                Holes.push_back(c);
            } else {
                ++Size[owners[c]];
            }
        }
        for (int d = 0; d < WalkMostNew; ++d)
            AcceptBelow[d] = static_cast<std::uint32_t>(4294967295.0 * std::exp(-d / WalkHeat));
    }

    bool Run(const TFinderFlags& flags, long long steps)
    {
        std::size_t fewest = Holes.size();
        TCellOwners best = Owners;
        const auto look = [&] {
            if (Holes.size() < fewest) {
                fewest = Holes.size();
                if (!Holes.empty())
                    best = Owners;
            }
        };
        // The walk's own state of fewest holes, paired up too when it is new.
        std::size_t walkFewest = Holes.size();
        TCellOwners walkBest;
        TCellOwners kept;
        for (long long step = 0; step < steps && !Holes.empty(); ++step) {
            if (step % WalkFlagEvery == 0 && flags.Raised())
                break;
            Step();
            look();
            if (Holes.size() < walkFewest) {
                walkFewest = Holes.size();
                walkBest = Owners;
            }
            if (step % PairEvery == 0 && Holes.size() >= 2) {
                // The walk goes on from where it was; the paired-up state only counts.
                Undo.clear();
                PairUp(flags);
                look();
                if (Holes.empty())
                    return true;
                Rewind(0);
                if (!walkBest.empty()) {
                    kept = Owners;
                    Load(walkBest);
                    walkBest.clear();
                    Undo.clear();
                    PairUp(flags);
                    look();
                    if (Holes.empty())
                        return true;
                    Load(kept);
                }
            }
        }
        if (Holes.empty())
            return true;
        if (fewest < Holes.size())
            Owners = std::move(best);
        return false;
    }

private:
    // Makes owners the walk's state.
    void Load(const TCellOwners& owners)
    {
        Owners = owners;
        Holes.clear();
        std::fill(Size.begin(), Size.end(), 0);
        std::fill(HoleAt.begin(), HoleAt.end(), -1);
        for (int c = 0; c < Board.CellCount; ++c) {
            if (Owners[c] == NoOwner) {
                HoleAt[c] = static_cast<int>(Holes.size());
                Holes.push_back(c);
            } else {
                ++Size[Owners[c]];
            }
        }
    }

    // Pairs up holes by paths (Augment), each hole tried in turn, in rounds while a round
    // pairs any; the moves stay in Undo.
    void PairUp(const TFinderFlags& flags)
    {
        for (bool paired = true; paired && Holes.size() >= 2;) {
            paired = false;
            if (!ReachAll(flags))
                return;
            for (std::size_t k = 0; k < Holes.size();) {
                if (flags.Raised())
                    return;
                Budget = PairMoves;
                const std::size_t mark = Undo.size();
                From = Holes[k];
                if (Augment(Holes[k], ++PathNow, PairDepth)) {
                    paired = true;
                } else {
                    Rewind(mark);
                    ++k;
                }
            }
        }
    }

    // The move of the hole at h into room s: s takes h and its mirror m, whose room gives up
    // the mirror of m about its own star, where the hole goes. Logged in Undo. The hole's new
    // place, or -1 when the move would cut the giving room or is not open.
    int Move(int h, int s)
    {
        if (Owners[h] != NoOwner || !Board.MayOwn(h, s))
            return -1;
        bool beside = false;
        Board.ForNeighbours(h, [&](int n) { beside = beside || Owners[n] == s; });
        if (!beside)
            return -1;
        const int m = Board.Mirror(h, s);
        const int t = Owners[m];
        if (t == NoOwner || Board.Claim[m] == t)
            return -1;
        const int m2 = Board.Mirror(m, t);
        CutOff(t, m, m2);
        if (!Cut.empty())
            return -1;
        Log(h, NoOwner);
        Fill(h, s);
        Log(m, t);
        Empty(m);
        Fill(m, s);
        Log(m2, t);
        Empty(m2);
        return m2;
    }

    // Where each hole can go by moves (the stars of the moves kept), depth-first. False when a
    // flag was raised.
    bool ReachAll(const TFinderFlags& flags)
    {
        ++ReachNow;
        Paths.clear();
        for (std::size_t k = 0; k < Holes.size(); ++k) {
            if (flags.Raised())
                return false;
            const int h = Holes[k];
            Budget = PairMoves;
            Path.clear();
            const std::size_t mark = Undo.size();
            Reach(h, h, PairDepth);
            Rewind(mark);
        }
        return true;
    }

    void Reach(int start, int h, int depth)
    {
        if (ReachAt[h] == ReachNow)
            return;
        ReachAt[h] = ReachNow;
        ReachFrom[h] = start;
        ReachPath[h] = static_cast<int>(Paths.size());
        Paths.push_back(Path);
        if (depth == 0)
            return;
        int stars[4];
        const int count = StarsBeside(h, false, stars);
        for (int k = 0; k < count; ++k) {
            if (--Budget < 0)
                return;
            const std::size_t mark = Undo.size();
            const int next = Move(h, stars[k]);
            if (next < 0)
                continue;
            Path.push_back(stars[k]);
            Reach(start, next, depth - 1);
            Path.pop_back();
            Rewind(mark);
        }
    }

    // Moves the hole at cell start along the stars of path; true when every move was open.
    bool Replay(int start, const std::vector<int>& path)
    {
        int h = start;
        for (int s : path)
            if ((h = Move(h, s)) < 0)
                return false;
        return true;
    }

    // A path of moves that keep the number of holes, from the hole at h, that ends where the
    // moving hole is the mirror of another one about a star beside it, or of a place another
    // hole can be moved to (ReachAll), and both are filled: each room on the path takes a
    // mirror pair (the hole and its mirror) and gives up the mirror pair of that cell about its
    // own star, where the hole goes on. Rooms stay joined at every move. Depth-first with the
    // moves undone on the way back; the cells where the hole has been carry the stamp at, so
    // the path never comes back to one.
    bool Augment(int h, int at, int depth)
    {
        PathAt[h] = at;
        int stars[4];
        const int count = StarsBeside(h, true, stars);
        for (int k = 0; k < count; ++k) {
            const int m = Board.Mirror(h, stars[k]);
            if (m == h)
                continue;
            const std::size_t mark = Undo.size();
            if (Owners[m] != NoOwner) {
                // Another hole that can be brought to m.
                if (ReachAt[m] != ReachNow || ReachFrom[m] == From ||
                    Owners[ReachFrom[m]] != NoOwner ||
                    !Replay(ReachFrom[m], Paths[ReachPath[m]]) || Owners[m] != NoOwner ||
                    Owners[h] != NoOwner || !Board.MayOwn(h, stars[k])) {
                    Rewind(mark);
                    continue;
                }
                bool beside = false;
                Board.ForNeighbours(h, [&](int n) { beside = beside || Owners[n] == stars[k]; });
                if (!beside) {
                    Rewind(mark);
                    continue;
                }
            }
            Log(h, NoOwner);
            Fill(h, stars[k]);
            Log(m, NoOwner);
            Fill(m, stars[k]);
            return true;
        }
        if (depth == 0)
            return false;
        // A random start keeps paths apart. A generator of its own leaves the walk's moves as
        // they would be without the paths.
        const int first = count > 0 ? PairRandom.Below(count) : 0;
        for (int k = 0; k < count; ++k) {
            if (--Budget < 0)
                return false;
            const int s = stars[(first + k) % count];
            const int m = Board.Mirror(h, s);
            const int t = Owners[m];
            if (t == NoOwner || Board.Claim[m] == t || PathAt[Board.Mirror(m, t)] == at)
                continue;
            const std::size_t mark = Undo.size();
            const int next = Move(h, s);
            if (next < 0)
                continue;
            if (Augment(next, at, depth - 1))
                return true;
            Rewind(mark);
        }
        return false;
    }

    void Log(int cell, int owner) { Undo.emplace_back(cell, owner); }
    // The rooms beside cell h, each once, into stars (only the rooms that may own h when
    // mayOwnOnly); their number.
    int StarsBeside(int h, bool mayOwnOnly, int (&stars)[4]) const
    {
        int count = 0;
        Board.ForNeighbours(h, [&](int n) {
            const int s = Owners[n];
            if (s != NoOwner && std::find(stars, stars + count, s) == stars + count &&
                (!mayOwnOnly || Board.MayOwn(h, s)))
                stars[count++] = s;
        });
        return count;
    }

    // Puts back the owners logged from mark on, latest first.
    void Rewind(std::size_t mark)
    {
        while (Undo.size() > mark) {
            const auto [cell, owner] = Undo.back();
            Undo.pop_back();
            if (Owners[cell] != NoOwner)
                Empty(cell);
            if (owner != NoOwner)
                Fill(cell, owner);
        }
    }

    void Step()
    {
        const int h = Holes[Random.Below(static_cast<int>(Holes.size()))];
        int stars[4];
        const int count = StarsBeside(h, true, stars);
        // Two holes that are mirrors about a star beside them.
        for (int k = 0; k < count; ++k) {
            const int m = Board.Mirror(h, stars[k]);
            if (Owners[m] == NoOwner) {
                Fill(h, stars[k]);
                Fill(m, stars[k]);
                return;
            }
        }
        if (count == 0 || static_cast<int>(Random.Below(1000)) < WalkPushPerMille) {
            Push(h);
            return;
        }
        // The hole takes its mirror about s from room t, which gives up that cell's mirror.
        const int s = stars[Random.Below(count)];
        const int m = Board.Mirror(h, s);
        const int t = Owners[m];
        const int m2 = Board.Mirror(m, t);
        CutOff(t, m, m2);
        if (!Cut.empty() && !Accept(static_cast<int>(Cut.size())))
            return;
        Fill(h, s);
        Empty(m);
        Fill(m, s);
        Empty(m2);
        for (int c : Cut)
            Empty(c);
    }

    // A neighbour's cell of hole h given up with its mirror and what they cut off.
    void Push(int h)
    {
        int options[4];
        int count = 0;
        Board.ForNeighbours(h, [&](int n) {
            if (Owners[n] != NoOwner && Board.Claim[n] != Owners[n])
                options[count++] = n;
        });
        if (count == 0)
            return;
        const int n = options[Random.Below(count)];
        const int t = Owners[n];
        const int n2 = Board.Mirror(n, t);
        CutOff(t, n, n2);
        if (!Accept(2 + static_cast<int>(Cut.size())))
            return;
        Empty(n);
        Empty(n2);
        for (int c : Cut)
            Empty(c);
    }

    bool Accept(int added)
    {
        return added < WalkMostNew && static_cast<std::uint32_t>(Random.Next()) < AcceptBelow[added];
    }

    void Fill(int cell, int star)
    {
        const int at = HoleAt[cell];
        HoleAt[Holes.back()] = at;
        Holes[at] = Holes.back();
        Holes.pop_back();
        HoleAt[cell] = -1;
        Owners[cell] = static_cast<std::uint16_t>(star);
        ++Size[star];
    }

    void Empty(int cell)
    {
        --Size[Owners[cell]];
        Owners[cell] = NoOwner;
        HoleAt[cell] = static_cast<int>(Holes.size());
        Holes.push_back(cell);
    }

    // Into Cut, the cells of room t that lose their way to its star without a and b (two cells
    // of t off its star's cells, mirrors of each other: what they cut off is symmetric too).
    void CutOff(int t, int a, int b)
    {
        Cut.clear();
        const int stamp = ++StampNow;
        Stamp[a] = Stamp[b] = stamp;
        int reached = 0;
        const auto walk = [&](std::vector<int>* into) {
            while (!Todo.empty()) {
                const int cell = Todo.back();
                Todo.pop_back();
                ++reached;
                if (into)
                    into->push_back(cell);
                Board.ForNeighbours(cell, [&](int n) {
                    if (Owners[n] == t && Stamp[n] != stamp) {
                        Stamp[n] = stamp;
                        Todo.push_back(n);
                    }
                });
            }
        };
        for (int cell : Board.StarCells[t]) {
            Stamp[cell] = stamp;
            Todo.push_back(cell);
        }
        walk(nullptr);
        if (reached == Size[t] - 2)
            return;
        // The room was joined before: every part cut off lies beside a or b.
        for (int from : {a, b})
            Board.ForNeighbours(from, [&](int n) {
                if (Owners[n] == t && Stamp[n] != stamp) {
                    Stamp[n] = stamp;
                    Todo.push_back(n);
                    walk(&Cut);
                }
            });
    }

    const TFinderBoard& Board;
    TCellOwners& Owners;
    std::vector<int> Size;    // per star
    std::vector<int> Holes;
    std::vector<int> HoleAt;  // a hole's index in Holes, or -1
    std::vector<int> Stamp;
    int StampNow = 0;
    std::vector<int> Todo;
    std::vector<int> Cut;
    std::vector<std::pair<int, int>> Undo;  // (cell, owner before) of the path's changes
    int Budget = 0;
    std::vector<int> PathAt;  // marks of the cells a path's hole has been on
    int PathNow = 0;
    int From = -1;            // the hole whose path is searched
    std::vector<int> ReachAt;    // ReachNow on the cells some hole can be moved to
    std::vector<int> ReachFrom;  // which hole
    std::vector<int> ReachPath;  // and its path, in Paths
    int ReachNow = 0;
    std::vector<std::vector<int>> Paths;
    std::vector<int> Path;
    std::uint32_t AcceptBelow[WalkMostNew];
    TSolverRandom Random;
    TSolverRandom PairRandom;
};

}  // namespace

bool WalkHoles(const TFinderBoard& board, const TFinderFlags& flags, TCellOwners& owners,
               long long steps, std::uint64_t seed)
{
    THoleWalk walk(board, owners, seed);
    return walk.Run(flags, steps);
}
