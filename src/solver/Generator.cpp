// The generator: splits into tone-bound symmetric rooms, logic as the judge of uniqueness and
// difficulty, and local re-splitting where logic stalls.

#include "solver/Generator.h"

#include "board/BoardTypes.h"
#include "solver/RandomPartition.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

int TToneMask::DarkCount() const
{
    return static_cast<int>(std::count(Dark.begin(), Dark.end(), std::uint8_t{1}));
}

namespace {

constexpr int MaxBoardSide = 125;

struct TRoom {
    int Row = 0;  // the centre, doubled coordinates
    int Col = 0;
    std::vector<int> Cells;  // empty: a free slot
};

// A split of the board, complete or with free cells (RoomOf -1) waiting to be filled.
struct TSplit {
    int Rows = 0;
    int Cols = 0;
    std::vector<int> RoomOf;
    std::vector<TRoom> Rooms;

    bool Inside(int i, int j) const { return i >= 0 && i < Rows && j >= 0 && j < Cols; }
};

// How large rooms may grow on a fresh split, by difficulty: larger rooms leave more to deduce.
int BaseRoomCells(TGrade difficulty)
{
    switch (difficulty) {
    case gdEasy:
        return 12;
    case gdMedium:
        return 18;
    default:
        return 24;
    }
}

class TSplitter {
public:
    TSplitter(TSplit& split, const TToneMask& tones, TSolverRandom& random)
        : Split(split), Tones(tones), Random(random)
    {
    }

    // Covers every free cell of cells with new rooms inside the free cells of one tone. A room
    // seeded at cell s grows to at most maxCells(s) cells.
    template <typename TMaxCells>
    void Fill(std::vector<int> cells, const TMaxCells& maxCells)
    {
        for (int i = static_cast<int>(cells.size()) - 1; i > 0; --i)
            std::swap(cells[i], cells[Random.Below(i + 1)]);
        for (int seedCell : cells)
            if (Split.RoomOf[seedCell] < 0)
                Grow(seedCell, maxCells(seedCell));
        // Rooms of one cell are left where growing ran into other rooms; two of them side by
        // side in one tone become one room of two cells with its centre on their common side.
        for (int cell : cells) {
            if (!Single(cell) || maxCells(cell) < 2)
                continue;
            const int i = cell / Split.Cols;
            const int j = cell % Split.Cols;
            const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            const int first = Random.Below(4);
            for (int k = 0; k < 4; ++k) {
                const auto& n = next[(first + k) % 4];
                if (!Split.Inside(n[0], n[1]))
                    continue;
                const int other = n[0] * Split.Cols + n[1];
                if (!Single(other) || maxCells(other) < 2 || Tones.Dark[other] != Tones.Dark[cell])
                    continue;
                const int room = Split.RoomOf[cell];
                Split.Rooms[Split.RoomOf[other]].Cells.clear();
                Split.RoomOf[other] = room;
                Split.Rooms[room] = {i + n[0] + 1, j + n[1] + 1, {std::min(cell, other),
                                                                  std::max(cell, other)}};
                break;
            }
        }
    }

private:
    TSplit& Split;
    const TToneMask& Tones;
    TSolverRandom& Random;
    std::vector<int> Frontier;

    bool Single(int cell) const
    {
        const int room = Split.RoomOf[cell];
        return room >= 0 && Split.Rooms[room].Cells.size() == 1;
    }

    bool FreeOfTone(int i, int j, std::uint8_t tone) const
    {
        return Split.Inside(i, j) && Split.RoomOf[i * Split.Cols + j] < 0 &&
               Tones.Dark[i * Split.Cols + j] == tone;
    }

    // The cells a centre at doubled (r, c) touches: 1, 2 or 4.
    static int Touched(int r, int c, int (&cells)[4][2])
    {
        int count = 0;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if ((r + dr) % 2 != 0 && (c + dc) % 2 != 0) {
                    cells[count][0] = (r + dr - 1) / 2;
                    cells[count][1] = (c + dc - 1) / 2;
                    ++count;
                }
        return count;
    }

    // A new room holding seedCell. Its centre is the seed cell's centre, one of its sides or one
    // of its corners, when every cell it touches is free and of the seed's tone (touched cells
    // on the board keep the centre off the frame). A few centres are grown and the largest room
    // is kept, so fewer rooms stop short at one cell.
    void Grow(int seedCell, int maxCells)
    {
        const int cols = Split.Cols;
        const int si = seedCell / cols;
        const int sj = seedCell % cols;
        const std::uint8_t tone = Tones.Dark[seedCell];
        // Rooms aim at half to all of their allowance; many stop short where the free cells of
        // their tone run out.
        const int target = (maxCells + 1) / 2 + Random.Below(maxCells / 2 + 1);
        const int room = static_cast<int>(Split.Rooms.size());
        Split.Rooms.push_back({2 * si + 1, 2 * sj + 1, {}});
        GrowAbout(room, 2 * si + 1, 2 * sj + 1, target, tone);
        if (maxCells <= 1)
            return;
        std::vector<int> best = Split.Rooms[room].Cells;
        int bestRow = 2 * si + 1;
        int bestCol = 2 * sj + 1;
        for (int attempt = 0; attempt < 4; ++attempt) {
            const auto [r, c] = RandomCentreNear(Random, si, sj);
            int touched[4][2];
            const int count = Touched(r, c, touched);
            Release(room);
            bool ok = count <= maxCells;
            for (int k = 0; k < count && ok; ++k)
                ok = FreeOfTone(touched[k][0], touched[k][1], tone);
            if (ok && GrowAbout(room, r, c, target, tone) > static_cast<int>(best.size())) {
                best = Split.Rooms[room].Cells;
                bestRow = r;
                bestCol = c;
            }
            Release(room);
            Take(room, best, bestRow, bestCol);
        }
    }

    void Release(int room)
    {
        for (int cell : Split.Rooms[room].Cells)
            Split.RoomOf[cell] = -1;
        Split.Rooms[room].Cells.clear();
    }

    void Take(int room, const std::vector<int>& cells, int row, int col)
    {
        for (int cell : cells)
            Split.RoomOf[cell] = room;
        Split.Rooms[room] = {row, col, cells};
    }

    // Grows the (empty) room about the centre (cr, cc) from the cells it touches towards target
    // cells; returns its size.
    int GrowAbout(int room, int cr, int cc, int target, std::uint8_t tone)
    {
        const int cols = Split.Cols;
        Split.Rooms[room].Row = cr;
        Split.Rooms[room].Col = cc;
        std::vector<int>& members = Split.Rooms[room].Cells;
        Frontier.clear();
        int touched[4][2];
        const int count = Touched(cr, cc, touched);
        for (int k = 0; k < count; ++k) {
            const int cell = touched[k][0] * cols + touched[k][1];
            Split.RoomOf[cell] = room;
            members.push_back(cell);
            Frontier.push_back(cell);
        }
        return GrowByMirrorPairs(
            Random, cols, cr, cc, static_cast<int>(members.size()), target, Frontier,
            [&](int i, int j) { return FreeOfTone(i, j, tone); },
            [&](int cell) {
                Split.RoomOf[cell] = room;
                members.push_back(cell);
            });
    }
};

// The puzzle of a complete split: a star on every room's centre in reading order, coloured by
// the room's tone; owners gets the star of every cell.
TSolverPuzzle PuzzleOfSplit(const TSplit& split, const TToneMask& tones, TCellOwners& owners)
{
    std::vector<int> order;
    for (int id = 0; id < static_cast<int>(split.Rooms.size()); ++id)
        if (!split.Rooms[id].Cells.empty())
            order.push_back(id);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const TRoom& x = split.Rooms[a];
        const TRoom& y = split.Rooms[b];
        return x.Row != y.Row ? x.Row < y.Row : x.Col < y.Col;
    });
    TSolverPuzzle puzzle;
    puzzle.Rows = split.Rows;
    puzzle.Cols = split.Cols;
    owners.assign(static_cast<std::size_t>(split.Rows * split.Cols), NoOwner);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const TRoom& room = split.Rooms[order[k]];
        const std::uint8_t colour = tones.Dark[room.Cells.front()] != 0 ? scBlack : scWhite;
        puzzle.Stars.push_back(
            {static_cast<std::int16_t>(room.Row), static_cast<std::int16_t>(room.Col), colour});
        for (int cell : room.Cells)
            owners[cell] = static_cast<std::uint16_t>(k);
    }
    return puzzle;
}

std::string Refusal(TGenerateStatus status, const TGenerateRequest& request)
{
    switch (status) {
    case gsBadSize:
        return "盤の大きさは縦・横とも1から125までです。";
    case gsBadDifficulty:
        return "難しさは「易しい」「普通」「難しい」のどれかです。";
    case gsBadPicture:
        if (request.Picture.Rows != request.Rows || request.Picture.Cols != request.Cols ||
            request.Picture.Dark.size() !=
                static_cast<std::size_t>(request.Rows) * static_cast<std::size_t>(request.Cols))
            return "絵の大きさが盤の大きさと合いません。";
        if (request.Picture.DarkCount() == 0)
            return "絵に暗い部分がありません。";
        return "絵に明るい部分がありません。";
    case gsCancelled:
        return "問題作りを中止しました。";
    case gsGaveUp:
        return std::string("この大きさでは「") + GradeName(request.Difficulty) +
               "」の問題を作れませんでした。";
    default:
        return {};
    }
}

// Open areas (cells of no known owner, joined side by side) wider than this many cells are not
// left to trials.
constexpr int MaxTrialArea = 16;

// Marks the cells of the open areas wider than MaxTrialArea; returns how many were marked.
int MarkWideOpenAreas(const TLogicState& state, int rows, int cols, std::vector<char>& marks)
{
    const int cellCount = rows * cols;
    std::vector<char> seen(cellCount, 0);
    std::vector<int> area;
    int marked = 0;
    for (int start = 0; start < cellCount; ++start) {
        if (seen[start] || state.Owner(start) != NoOwner)
            continue;
        area.assign(1, start);
        seen[start] = 1;
        for (std::size_t k = 0; k < area.size(); ++k) {
            const int i = area[k] / cols;
            const int j = area[k] % cols;
            const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= rows || n[1] < 0 || n[1] >= cols)
                    continue;
                const int cell = n[0] * cols + n[1];
                if (!seen[cell] && state.Owner(cell) == NoOwner) {
                    seen[cell] = 1;
                    area.push_back(cell);
                }
            }
        }
        if (static_cast<int>(area.size()) > MaxTrialArea) {
            for (int cell : area)
                marks[cell] = 1;
            marked += static_cast<int>(area.size());
        }
    }
    return marked;
}

TGenerateStatus CheckRequest(const TGenerateRequest& request)
{
    if (request.Rows < 1 || request.Rows > MaxBoardSide || request.Cols < 1 ||
        request.Cols > MaxBoardSide)
        return gsBadSize;
    if (request.Difficulty != gdEasy && request.Difficulty != gdMedium &&
        request.Difficulty != gdHard)
        return gsBadDifficulty;
    if (!request.Picture.Empty()) {
        const TToneMask& picture = request.Picture;
        const int cells = request.Rows * request.Cols;
        if (picture.Rows != request.Rows || picture.Cols != request.Cols ||
            picture.Dark.size() != static_cast<std::size_t>(cells))
            return gsBadPicture;
        const int dark = picture.DarkCount();
        if (dark == 0 || dark == cells)
            return gsBadPicture;
    }
    return gsDone;
}

}  // namespace

TGenerateResult GeneratePuzzle(const TGenerateRequest& request, const std::atomic<bool>* cancel,
                               const TGenerateProgress& progress)
{
    TGenerateResult result;
    result.Status = CheckRequest(request);
    if (result.Status != gsDone) {
        result.Message = Refusal(result.Status, request);
        return result;
    }

    const int rows = request.Rows;
    const int cols = request.Cols;
    const int cellCount = rows * cols;
    const bool pattern = request.Picture.Empty();
    TToneMask tones = pattern ? PatternMask(rows, cols, request.Seed) : request.Picture;
    int band = 0;
    const int level = static_cast<int>(request.Difficulty) + 1;  // the hardest rule allowed
    const int baseCells = BaseRoomCells(request.Difficulty);
    // Small boards are cheap to make again, and often come out too easy; large ones almost never.
    const int maxAttempts = std::max(6, std::min(2000, 200000 / cellCount));

    double shown = 0.0;
    const auto report = [&](double fraction) {
        if (progress && fraction > shown) {
            shown = fraction;
            progress(fraction);
        }
    };
    const auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
    std::function<bool(const TLogicStep&)> keepGoing;
    if (cancel)
        keepGoing = [&](const TLogicStep&) { return !cancelled(); };

    std::vector<int> allCells(cellCount);
    for (int cell = 0; cell < cellCount; ++cell)
        allCells[cell] = cell;

    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        ++result.Attempts;
        // Narrow bands of a pattern can leave too little room for the harder deductions: after
        // every quarter of the attempts the bands of a random puzzle's pattern grow wider.
        if (pattern && attempt > 0 && attempt % std::max(1, maxAttempts / 4) == 0) {
            band = 2 * (band == 0 ? PatternBand(rows, cols) : band);
            tones = PatternMask(rows, cols, request.Seed, band);
        }
        // One random source per attempt, so an attempt's split does not depend on how much
        // randomness the earlier ones drew.
        TSolverRandom random(request.Seed * 0x9E3779B97F4A7C15ull +
                             static_cast<std::uint64_t>(attempt) * 0xD1B54A32D192ED03ull + 1);
        TSplit split{rows, cols, std::vector<int>(cellCount, -1), {}};
        TSplitter splitter(split, tones, random);
        // How often each cell was re-split: each time its new rooms are allowed fewer cells
        // (the allowance falls as 2 / (2 + k)), so a cell that logic keeps leaving open ends as
        // a room of its own, which the simplest rule settles.
        std::vector<int> resplits(cellCount, 0);
        splitter.Fill(allCells, [&](int) { return baseCells; });

        for (;;) {
            if (cancelled()) {
                result.Status = gsCancelled;
                result.Message = Refusal(gsCancelled, request);
                return result;
            }
            TCellOwners owners;
            TSolverPuzzle puzzle = PuzzleOfSplit(split, tones, owners);
            TLogicState state(puzzle, false);
            // The hardest rule tries suppositions cell by cell, which is slow over wide open
            // areas. So the simpler rules go first; open areas too wide for trials are split
            // anew at once, and trials run only on a board whose open areas are all small.
            bool trialsRun = level < 3;
            state.Run(std::min(level, 2), keepGoing);
            std::vector<char> dissolve(cellCount, 0);
            if (!trialsRun && !state.Solved() && !state.Contradiction() && !cancelled()) {
                if (MarkWideOpenAreas(state, rows, cols, dissolve) == 0) {
                    state.Run(3, keepGoing);
                    trialsRun = true;
                }
            }
            if (cancelled())
                continue;  // reported at the top of the loop
            if (trialsRun && state.Solved()) {
                if (state.HardestLevel() != level)
                    break;  // too easy: another split
                result.Status = gsDone;
                result.Puzzle = std::move(puzzle);
                result.Solution = std::move(owners);
                result.Grade = request.Difficulty;
                result.Tones = tones;
                for (int cell = 0; cell < cellCount; ++cell) {
                    const bool dark =
                        result.Puzzle.Stars[result.Solution[cell]].Colour == scBlack;
                    if (dark != (tones.Dark[cell] != 0))
                        result.OffTone.push_back(cell);
                }
                report(1.0);
                return result;
            }
            if (state.Solved())
                break;  // too easy before any trial: another split
            if (state.Contradiction())
                break;  // cannot happen with sound rules and a known solution; try afresh
            if (trialsRun)
                for (int cell = 0; cell < cellCount; ++cell)
                    dissolve[cell] = state.Owner(cell) == NoOwner;
            // Dissolve every room that holds a marked cell and split its cells anew.
            std::vector<int> freed;
            int open = 0;
            for (int cell = 0; cell < cellCount; ++cell) {
                if (state.Owner(cell) == NoOwner)
                    ++open;
                if (!dissolve[cell])
                    continue;
                const int id = split.RoomOf[cell];
                if (id < 0)
                    continue;
                for (int member : split.Rooms[id].Cells) {
                    split.RoomOf[member] = -1;
                    ++resplits[member];
                    freed.push_back(member);
                }
                split.Rooms[id].Cells.clear();
            }
            ++result.Repairs;
            report(0.99 * (1.0 - static_cast<double>(open) / cellCount));
            std::sort(freed.begin(), freed.end());
            splitter.Fill(freed, [&](int cell) { return std::max(1, 2 * baseCells / (2 + resplits[cell])); });
        }
    }
    result.Status = gsGaveUp;
    result.Message = Refusal(gsGaveUp, request);
    return result;
}

int PatternBand(int rows, int cols) { return std::max(3, (std::min(rows, cols) + 4) / 5); }

TToneMask PatternMask(int rows, int cols, std::uint64_t seed, int band)
{
    TToneMask mask;
    mask.Rows = rows;
    mask.Cols = cols;
    mask.Dark.assign(static_cast<std::size_t>(std::max(0, rows * cols)), 0);
    TSolverRandom random(seed ^ 0x5DEECE66Dull);
    const int kind = random.Below(3);
    if (band <= 0)
        band = PatternBand(rows, cols);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            int d = 0;
            if (kind == 0)  // rings parallel to the frame
                d = std::min(std::min(i, rows - 1 - i), std::min(j, cols - 1 - j));
            else if (kind == 1)  // diamonds about the centre (doubled distances, halved)
                d = (std::abs(2 * i - (rows - 1)) + std::abs(2 * j - (cols - 1))) / 2;
            else  // a chequer of square blocks
                d = i / band + j / band;
            const int bandNo = kind == 2 ? d : d / band;
            mask.Dark[i * cols + j] = static_cast<std::uint8_t>(bandNo % 2);
        }
    }
    return mask;
}

bool ParseToneMask(const std::vector<std::string>& lines, TToneMask& mask, std::string& message)
{
    std::vector<std::string> rows;
    for (std::string line : lines) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        rows.push_back(std::move(line));
    }
    while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos)
        rows.pop_back();
    if (rows.empty()) {
        message = "絵の行がありません。";
        return false;
    }
    TToneMask result;
    result.Rows = static_cast<int>(rows.size());
    result.Cols = static_cast<int>(rows.front().size());
    if (result.Cols == 0) {
        message = "1行目が空です。";
        return false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string lineNo = std::to_string(r + 1);
        if (static_cast<int>(rows[r].size()) != result.Cols) {
            message = lineNo + "行目の長さが1行目と違います。";
            return false;
        }
        for (char ch : rows[r]) {
            if (ch != '#' && ch != '.') {
                message = lineNo + "行目に「#」「.」以外の文字があります。";
                return false;
            }
            result.Dark.push_back(ch == '#' ? 1 : 0);
        }
    }
    mask = std::move(result);
    return true;
}

TToneMask ScaleToneMask(const TToneMask& mask, int rows, int cols)
{
    TToneMask scaled;
    scaled.Rows = rows;
    scaled.Cols = cols;
    scaled.Dark.resize(static_cast<std::size_t>(rows * cols));
    for (int i = 0; i < rows; ++i) {
        const int si = ((2 * i + 1) * mask.Rows) / (2 * rows);
        for (int j = 0; j < cols; ++j) {
            const int sj = ((2 * j + 1) * mask.Cols) / (2 * cols);
            scaled.Dark[i * cols + j] = mask.Dark[si * mask.Cols + sj];
        }
    }
    return scaled;
}
