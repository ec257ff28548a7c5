// The finder: a first solution of centred rectangles, else of monotone rooms, else of rooms
// grown outwards with their holes repaired in windows; a second one by re-solving windows of
// rooms of the first. See SolutionFinder.h; the windows are in SolutionWindow.h.

#include "solver/SolutionFinder.h"
#include "solver/SolutionWindow.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// Boards of fewer cells are left to the complete search alone.
constexpr int FinderFromCells = 900;
// The complete search has this long to end alone before the finder starts.
constexpr auto FinderDelay = std::chrono::milliseconds(5);
// How often a waiting finder looks whether the caller is done or cancelled.
constexpr auto RelayPeriod = std::chrono::microseconds(500);
// Steps of a long loop between two looks at the flags (well under a millisecond of work).
constexpr int FlagEvery = 4096;
// Conflicts a window may take per solve, and rounds of connection cuts it may take.
constexpr int RepairConflicts = 20000;
constexpr int RepairRounds = 60;
constexpr std::size_t RepairMostCells = 4000;
constexpr int WindowConflicts = 2000;
constexpr int WindowRounds = 40;
// The monotone first solution offers each cell this many nearest stars (twice as many found no
// more on the hard boards, and doubled the finder's memory at 125 x 125).
constexpr int MonotoneNearest = 8;
constexpr int MonotoneConflicts = 200000;
// The level model's nearest stars a cell, its spans of levels tried in turn, conflicts a span,
// and the boards it is tried on: up to 40 x 40 cells. On the hard 30 x 30 boards a span of 4
// answers in 0.2 s and one of 8 in 0.5 s; from 50 x 64 it ran for seconds to no model (12 or
// 16 nearest stars were slower still), and filled no more holes in the repair windows.
constexpr int LevelNearest = 8;
constexpr int LevelSpans[] = {4, 8};
constexpr int LevelConflicts = 20000;
constexpr int LevelMostCells = 1600;
// Moves of the hole walk (some tens of milliseconds), and its seed. It gives many hard 30 x 30
// boards of winding rooms their first solution in a few milliseconds, where the level model
// needs over a second or finds none; from 50 x 64 some holes are always left.
constexpr long long WalkSteps = 500000;
// When the SAT models found none either, the walk goes on for this many moves (tens of
// seconds): on boards of 50 x 64 cells a first solution may come after seconds.
constexpr long long WalkLongSteps = 200000000;
constexpr std::uint64_t WalkSeed = 1;
// Rectangles of up to this many times the mean room are tried, with this many conflicts.
constexpr int RectangleAreaFactor = 8;
constexpr int RectangleConflicts = 200000;

// Each cell offered to the first nearest stars that reach it, counted outwards from all stars
// at once in order of distance through cells that were offered.
std::vector<std::vector<int>> NearestOffers(const TFinderBoard& board, int nearest,
                                            const TFinderFlags& flags)
{
    std::vector<std::vector<int>> offers(board.CellCount);
    using TEntry = std::tuple<int, int, int>;  // distance, cell, star
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> queue;
    for (int s = 0; s < board.StarCount; ++s)
        for (int cell : board.StarCells[s])
            queue.emplace(board.Distance(cell, s), cell, s);
    const auto has = [&](int cell, int star) {
        return std::find(offers[cell].begin(), offers[cell].end(), star) != offers[cell].end();
    };
    for (int popped = 1; !queue.empty(); ++popped) {
        if (popped % FlagEvery == 0 && flags.Raised())
            break;
        const int cell = std::get<1>(queue.top());
        const int s = std::get<2>(queue.top());
        queue.pop();
        if (static_cast<int>(offers[cell].size()) >= nearest || has(cell, s) ||
            !board.MayOwn(cell, s))
            continue;
        offers[cell].push_back(s);
        board.ForNeighbours(cell, [&](int n) {
            if (static_cast<int>(offers[n].size()) < nearest && !has(n, s))
                queue.emplace(board.Distance(n, s), n, s);
        });
    }
    return offers;
}

// A first solution with rooms monotone about their stars over the nearest stars of each cell.
// False when none was found.
bool FindMonotone(TFinderBoard& board, TFinderFlags& flags, TCellOwners& owners)
{
    const TCellOwners none(board.CellCount, NoOwner);
    std::vector<int> cells(board.CellCount);
    for (int c = 0; c < board.CellCount; ++c)
        cells[c] = c;
    TWindowModel model(board, flags, none);
    owners = none;
    return model.Build(std::move(cells), NearestOffers(board, MonotoneNearest, flags), true) &&
           model.Solve(owners, MonotoneConflicts, 2) == 10;
}

// A first solution over the nearest stars of each cell with rooms joined through levels (see
// TWindowModel::Build), the levels' span widened while there is no model. False when none was
// found.
bool FindLevels(TFinderBoard& board, TFinderFlags& flags, TCellOwners& owners)
{
    const TCellOwners none(board.CellCount, NoOwner);
    if (board.CellCount > LevelMostCells)
        return false;
    for (int levels : LevelSpans) {
        std::vector<int> cells(board.CellCount);
        for (int c = 0; c < board.CellCount; ++c)
            cells[c] = c;
        TWindowModel model(board, flags, none);
        owners = none;
        if (!model.Build(std::move(cells), NearestOffers(board, LevelNearest, flags), false,
                         levels))
            return false;
        const int status = model.Solve(owners, LevelConflicts, 2);
        if (status == 10)
            return true;
        if (status == 0)
            return false;
    }
    return false;
}

// A first solution of rooms that are rectangles centred on their stars, or unions of such
// rectangles (crosses): a cover by SAT, one variable a rectangle, each cell owned by exactly
// one star. False when none was found.
bool FindRectangles(const TFinderBoard& board, TFinderFlags& flags, TCellOwners& owners)
{
    const int rows = board.Rows;
    const int cols = board.Cols;
    // Claimed cells counted over every rectangle of the board's corner (i, j) exclusive.
    std::vector<int> claimed((rows + 1) * (cols + 1), 0);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            claimed[(i + 1) * (cols + 1) + j + 1] = claimed[i * (cols + 1) + j + 1] +
                                                    claimed[(i + 1) * (cols + 1) + j] -
                                                    claimed[i * (cols + 1) + j] +
                                                    (board.Claim[i * cols + j] >= 0);
    const auto claimsIn = [&](int r0, int r1, int c0, int c1) {
        return claimed[(r1 + 1) * (cols + 1) + c1 + 1] - claimed[r0 * (cols + 1) + c1 + 1] -
               claimed[(r1 + 1) * (cols + 1) + c0] + claimed[r0 * (cols + 1) + c0];
    };
    const int areaCap = RectangleAreaFactor * board.CellCount / board.StarCount + 4;
    struct TRectangle {
        int Star, R0, R1, C0, C1;
    };
    std::vector<TRectangle> rectangles;
    std::vector<std::vector<int>> covering(board.CellCount);
    for (int s = 0; s < board.StarCount; ++s) {
        const TSolverStar& star = board.Puzzle.Stars[s];
        const int own = static_cast<int>(board.StarCells[s].size());
        // Rows r0..r1 with r0 + r1 = star.Row - 1, and the same for columns.
        for (int r0 = (star.Row - 1) / 2; r0 >= 0 && star.Row - 1 - r0 < rows; --r0) {
            const int r1 = star.Row - 1 - r0;
            for (int c0 = (star.Col - 1) / 2; c0 >= 0 && star.Col - 1 - c0 < cols; --c0) {
                const int c1 = star.Col - 1 - c0;
                if ((r1 - r0 + 1) * (c1 - c0 + 1) > areaCap || claimsIn(r0, r1, c0, c1) != own)
                    break;
                const int index = static_cast<int>(rectangles.size());
                rectangles.push_back({s, r0, r1, c0, c1});
                for (int i = r0; i <= r1; ++i)
                    for (int j = c0; j <= c1; ++j)
                        covering[i * cols + j].push_back(index + 1);
            }
        }
        if (flags.Raised())
            return false;
    }
    // Per cell and star with a rectangle there, y "the star owns the cell": y holds exactly when
    // one of those rectangles does, and each cell has exactly one y. A star may take several
    // rectangles: their union is a room too (symmetric, joined through the centre).
    auto solver = std::make_unique<CaDiCaL::Solver>();
    solver->set("quiet", 1);
    solver->connect_terminator(&flags);
    int next = static_cast<int>(rectangles.size());
    std::vector<std::vector<std::pair<int, int>>> owned(board.CellCount);  // star, y
    std::vector<int> ys;
    bool covered = true;
    for (int c = 0; c < board.CellCount && covered; ++c) {
        if (c % FlagEvery == FlagEvery - 1 && flags.Raised())
            covered = false;
        const std::vector<int>& vars = covering[c];
        covered = !vars.empty();
        ys.clear();
        for (std::size_t from = 0; from < vars.size();) {
            const int star = rectangles[vars[from] - 1].Star;
            std::size_t to = from;
            while (to < vars.size() && rectangles[vars[to] - 1].Star == star)
                ++to;
            const int y = ++next;
            solver->add(-y);
            for (std::size_t x = from; x < to; ++x)
                solver->add(vars[x]);
            solver->add(0);
            for (std::size_t x = from; x < to; ++x) {
                solver->add(-vars[x]);
                solver->add(y);
                solver->add(0);
            }
            if (board.Claim[c] == star) {
                solver->add(y);
                solver->add(0);
            }
            owned[c].emplace_back(star, y);
            ys.push_back(y);
            from = to;
        }
        for (int y : ys)
            solver->add(y);
        solver->add(0);
        for (std::size_t a = 0; a < ys.size(); ++a)
            for (std::size_t b = a + 1; b < ys.size(); ++b) {
                solver->add(-ys[a]);
                solver->add(-ys[b]);
                solver->add(0);
            }
    }
    int status = 0;
    if (covered) {
        solver->limit("conflicts", RectangleConflicts);
        status = solver->solve();
    }
    if (status == 10) {
        owners.assign(board.CellCount, NoOwner);
        for (int c = 0; c < board.CellCount; ++c)
            for (const auto& [star, y] : owned[c])
                if (solver->val(y) > 0)
                    owners[c] = static_cast<std::uint16_t>(star);
    }
    solver->disconnect_terminator();
    return status == 10;
}

// Rooms grown outwards from all stars at once in order of distance, a cell and its mirror
// together, each beside what its star has: every room symmetric and joined, with holes where
// no star could go on.
TCellOwners GrowRooms(const TFinderBoard& board, const TFinderFlags& flags)
{
    TCellOwners owners(board.CellCount, NoOwner);
    using TEntry = std::tuple<int, int, int>;  // distance, cell, star
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> queue;
    const auto offer = [&](int cell, int star) {
        board.ForNeighbours(cell, [&](int n) {
            if (owners[n] == NoOwner)
                queue.emplace(board.Distance(n, star), n, star);
        });
    };
    for (int s = 0; s < board.StarCount; ++s)
        for (int cell : board.StarCells[s])
            owners[cell] = static_cast<std::uint16_t>(s);
    for (int s = 0; s < board.StarCount; ++s)
        for (int cell : board.StarCells[s])
            offer(cell, s);
    for (int popped = 1; !queue.empty(); ++popped) {
        if (popped % FlagEvery == 0 && flags.Raised())
            break;
        const int cell = std::get<1>(queue.top());
        const int s = std::get<2>(queue.top());
        queue.pop();
        if (owners[cell] != NoOwner || !board.MayOwn(cell, s))
            continue;
        const int m = board.Mirror(cell, s);
        if (owners[m] != NoOwner)
            continue;
        owners[cell] = owners[m] = static_cast<std::uint16_t>(s);
        offer(cell, s);
        offer(m, s);
    }
    return owners;
}

// The offers of a window: each cell's owner first, then the other stars by distance.
std::vector<std::vector<int>> WindowOffers(const TFinderBoard& board, const std::vector<int>& cells,
                                           const std::vector<int>& stars,
                                           const TCellOwners& owners)
{
    std::vector<std::vector<int>> offers(cells.size());
    std::vector<std::pair<int, int>> byDistance;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int owner = owners[cells[k]];
        byDistance.clear();
        for (int t : stars)
            if (t != owner && board.MayOwn(cells[k], t))
                byDistance.emplace_back(board.Distance(cells[k], t), t);
        std::sort(byDistance.begin(), byDistance.end());
        if (owner != NoOwner)
            offers[k].push_back(owner);
        for (const auto& [distance, t] : byDistance)
            offers[k].push_back(t);
    }
    return offers;
}

// Fills every hole of owners by re-solving a window about it with the rest kept: the rooms
// beside the hole and those that hold its mirror cells about their stars, then the rooms beside
// those, ring by ring, until the window has a solution. False when a flag was raised or a hole
// could not be filled.
bool RepairHoles(TFinderBoard& board, TFinderFlags& flags, TCellOwners& owners)
{
    std::vector<std::vector<int>> rooms(board.StarCount);
    std::vector<char> isStar(board.StarCount, 0);
    std::vector<int> stars;
    std::vector<int> cells;
    std::vector<int> holes;
    const auto take = [&](int star) {
        if (star != NoOwner && !isStar[star]) {
            isStar[star] = 1;
            stars.push_back(star);
        }
    };
    for (int hole = 0; hole < board.CellCount; ++hole) {
        if (owners[hole] != NoOwner)
            continue;
        if (flags.Raised())
            return false;
        for (std::vector<int>& room : rooms)
            room.clear();
        for (int c = 0; c < board.CellCount; ++c)
            if (owners[c] != NoOwner)
                rooms[owners[c]].push_back(c);
        std::fill(isStar.begin(), isStar.end(), 0);
        stars.clear();
        // The holes joined to this one, the rooms beside them and their mirror cells' rooms.
        std::vector<char> inWindow(board.CellCount, 0);
        holes.assign(1, hole);
        inWindow[hole] = 1;
        for (std::size_t k = 0; k < holes.size(); ++k)
            board.ForNeighbours(holes[k], [&](int n) {
                if (owners[n] == NoOwner && !inWindow[n]) {
                    inWindow[n] = 1;
                    holes.push_back(n);
                }
                take(owners[n]);
            });
        if (holes.size() > RepairMostCells)
            return false;
        const std::size_t besideCount = stars.size();
        for (std::size_t x = 0; x < besideCount; ++x)
            for (int h : holes)
                if (const int m = board.Mirror(h, stars[x]); m >= 0)
                    take(owners[m]);
        bool filled = false;
        for (std::size_t from = 0; !filled;) {
            if (flags.Raised())
                return false;
            cells = holes;
            for (int t : stars)
                cells.insert(cells.end(), rooms[t].begin(), rooms[t].end());
            std::vector<int> sorted = stars;
            std::sort(sorted.begin(), sorted.end());
            std::vector<std::vector<int>> offers = WindowOffers(board, cells, sorted, owners);
            const std::vector<int> window = cells;
            TCellOwners solved = owners;
            {
                TWindowModel model(board, flags, owners);
                filled = model.Build(std::move(cells), std::move(offers), false) &&
                         model.Solve(solved, RepairConflicts, RepairRounds) == 10;
            }
            if (filled) {
                owners = std::move(solved);
                break;
            }
            // One ring of rooms more, up to a size beyond which a window is as hard as the
            // board.
            const std::size_t to = stars.size();
            if (to == static_cast<std::size_t>(board.StarCount) || window.size() > RepairMostCells)
                return false;
            for (std::size_t x = from; x < to; ++x)
                for (int c : rooms[stars[x]])
                    board.ForNeighbours(c, [&](int n) { take(owners[n]); });
            for (int c : window)
                board.ForNeighbours(c, [&](int n) {
                    if (owners[n] == NoOwner && !inWindow[n]) {
                        inWindow[n] = 1;
                        holes.push_back(n);
                    }
                });
            from = to;
        }
    }
    return true;
}

// The stars of the window about star: the rooms of first within rings steps of its room.
std::vector<int> WindowStars(const std::vector<std::vector<int>>& beside, int star, int rings)
{
    std::vector<int> stars = {star};
    std::size_t from = 0;
    for (int ring = 0; ring < rings; ++ring) {
        const std::size_t to = stars.size();
        for (std::size_t k = from; k < to; ++k)
            for (int t : beside[stars[k]])
                if (std::find(stars.begin(), stars.end(), t) == stars.end())
                    stars.push_back(t);
        from = to;
    }
    std::sort(stars.begin(), stars.end());
    return stars;
}

bool FindSecond(TFinderBoard& board, TFinderFlags& flags, const TCellOwners& first,
                TCellOwners& second)
{
    std::vector<std::vector<int>> rooms(board.StarCount);
    std::vector<std::vector<int>> beside(board.StarCount);
    for (int c = 0; c < board.CellCount; ++c) {
        rooms[first[c]].push_back(c);
        board.ForNeighbours(c, [&](int n) {
            if (first[n] != first[c])
                beside[first[c]].push_back(first[n]);
        });
    }
    for (std::vector<int>& stars : beside) {
        std::sort(stars.begin(), stars.end());
        stars.erase(std::unique(stars.begin(), stars.end()), stars.end());
    }
    for (int rings = 1; rings <= 2; ++rings) {
        for (int s = 0; s < board.StarCount; ++s) {
            if (flags.Raised())
                return false;
            const std::vector<int> stars = WindowStars(beside, s, rings);
            std::vector<int> cells;
            for (int t : stars)
                cells.insert(cells.end(), rooms[t].begin(), rooms[t].end());
            std::vector<std::vector<int>> offers = WindowOffers(board, cells, stars, first);
            TWindowModel model(board, flags, first);
            if (!model.Build(std::move(cells), std::move(offers), false))
                continue;
            model.Differ(first);
            second = first;
            if (model.Solve(second, WindowConflicts, WindowRounds) == 10)
                return true;
        }
    }
    return false;
}

TFinderResult FindWith(const TSolverPuzzle& puzzle, TFinderFlags& flags)
{
    TFinderResult result;
    TFinderBoard board(puzzle);
    if (!board.Valid)
        return result;
    TCellOwners first;
    if (!FindRectangles(board, flags, first) && !FindMonotone(board, flags, first)) {
        TCellOwners grown = GrowRooms(board, flags);
        if (WalkHoles(board, flags, grown, WalkSteps, WalkSeed)) {
            first = std::move(grown);
        } else if (!FindLevels(board, flags, first)) {
            // The walk goes on from the fewest holes it had.
            WalkHoles(board, flags, grown, WalkLongSteps, WalkSeed + 1);
            first = std::move(grown);
        }
    }
    if (!RepairHoles(board, flags, first) || !IsSolution(puzzle, first))
        return result;
    result.Found = 1;
    result.First = std::move(first);
    TCellOwners second;
    if (FindSecond(board, flags, result.First, second) && second != result.First &&
        IsSolution(puzzle, second)) {
        result.Found = 2;
        result.Second = std::move(second);
    }
    return result;
}

// A finder run beside one complete search. The caller's cancel flag is read only under Mutex
// while the caller waits (it may be gone afterwards); the complete search watches ExactStop.
struct TFinderJob {
    TSolverPuzzle Puzzle;  // a copy of size and stars: the caller may return first
    const std::atomic<bool>* Cancel = nullptr;
    std::atomic<bool> ExactStop{false};
    std::chrono::steady_clock::time_point Posted;
    std::mutex Mutex;
    std::condition_variable Left;  // the finder has left its search
    bool Done = false;             // the caller has its verdict
    bool Searching = false;        // the finder is in its search
    bool FoundTwo = false;
    TFinderResult Found;

    // True when the job is over: the caller is done, or it cancelled (which is passed on to
    // the complete search).
    bool Over()
    {
        std::lock_guard lock(Mutex);
        if (!Done && Cancel && Cancel->load(std::memory_order_relaxed))
            ExactStop = true;
        return Done || ExactStop.load(std::memory_order_relaxed);
    }

    void Run()
    {
        bool ran = false;
        while (!Over()) {
            if (!ran && std::chrono::steady_clock::now() - Posted >= FinderDelay) {
                ran = true;
                {
                    std::lock_guard lock(Mutex);
                    if (Done)
                        break;
                    Searching = true;
                }
                const std::function<bool()> watch = [this] { return Over(); };
                TFinderFlags flags(nullptr, nullptr, &watch);
                TFinderResult found = FindWith(Puzzle, flags);
                {
                    std::lock_guard lock(Mutex);
                    Searching = false;
                    if (found.Found == 2) {
                        Found = std::move(found);
                        FoundTwo = true;
                        ExactStop = true;
                    }
                }
                Left.notify_all();
                continue;
            }
            std::this_thread::sleep_for(RelayPeriod);
        }
    }
};

// Threads that run finder jobs. There are as many as checks ever ran at once, so that a job
// waits only for a thread to see that its last job's caller is done (within RelayPeriod), and
// a cancel is always passed on. Idle threads wait for the next job. Never destroyed, so that a
// thread still at work when the program ends finds it.
class TFinderPool {
public:
    static TFinderPool& Get()
    {
        static TFinderPool* pool = new TFinderPool;
        return *pool;
    }
    void Post(std::shared_ptr<TFinderJob> job)
    {
        {
            std::lock_guard lock(Mutex);
            Jobs.push_back(std::move(job));
            if (++Live > Threads) {
                ++Threads;
                std::thread([this] { Work(); }).detach();
            }
        }
        Wake.notify_one();
    }
    // The caller of a posted job is done.
    void Finish()
    {
        std::lock_guard lock(Mutex);
        --Live;
    }

private:
    void Work()
    {
        for (;;) {
            std::shared_ptr<TFinderJob> job;
            {
                std::unique_lock lock(Mutex);
                Wake.wait(lock, [this] { return !Jobs.empty(); });
                job = std::move(Jobs.front());
                Jobs.pop_front();
            }
            job->Run();
        }
    }

    std::mutex Mutex;
    std::condition_variable Wake;
    std::deque<std::shared_ptr<TFinderJob>> Jobs;
    int Live = 0;     // jobs whose callers are not done
    int Threads = 0;
};

}  // namespace

TFinderResult FindTwoSolutions(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel,
                               const std::atomic<bool>* stop)
{
    TFinderFlags flags(cancel, stop);
    return FindWith(puzzle, flags);
}

TVerdictResult CheckWithFinder(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel,
                               TExactCheck exact)
{
    if (puzzle.CellCount() < FinderFromCells || (cancel && cancel->load()))
        return exact(puzzle, cancel);
    auto job = std::make_shared<TFinderJob>();
    job->Puzzle.Rows = puzzle.Rows;
    job->Puzzle.Cols = puzzle.Cols;
    job->Puzzle.Stars = puzzle.Stars;
    job->Cancel = cancel;
    job->Posted = std::chrono::steady_clock::now();
    TFinderPool::Get().Post(job);
    TVerdictResult result = exact(puzzle, &job->ExactStop);
    TFinderPool::Get().Finish();
    // A search under way sees Done soon; waiting for it keeps its work from running on past
    // the check (and past the end of the program). A cancelled check returns at once, as the
    // exact engine's does: giving back a wide board's models takes the finder some
    // milliseconds, done on its own thread.
    std::unique_lock lock(job->Mutex);
    job->Done = true;
    if (!(cancel && cancel->load(std::memory_order_relaxed)))
        job->Left.wait(lock, [&] { return !job->Searching; });
    if (result.Verdict == vdCancelled && job->FoundTwo &&
        !(cancel && cancel->load(std::memory_order_relaxed))) {
        result.Verdict = vdSeveral;
        result.Solution = std::move(job->Found.First);
        result.Second = std::move(job->Found.Second);
        result.DiffCells = DifferingCells(result.Solution, result.Second);
    }
    return result;
}
