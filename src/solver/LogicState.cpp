// The solving state of the logical engine and the propagation of its rules.

#include "solver/LogicSolver.h"

#include "board/BoardTypes.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// The work allowed before the rules give up (see TLogicState::Work): this much per cell of the
// board and WorkBase more. The shipped puzzles of big rooms need up to about 190 a cell for their
// grade (about 200,000 on a board of 1,080 cells, 280,000 on one of 2,400).
constexpr std::int64_t WorkPerCell = 150;
// For a board of 1,080 cells the limit is 150 * 1,080 + 200,000 = 362,000 units. The flat part
// keeps small boards from giving up early.
constexpr std::int64_t WorkBase = 200000;
// The first candidates allowed per cell of the board on average; beyond them logic gives up at
// once (open boards of big rooms, where stars reach across much of the board).
constexpr std::int64_t PairsPerCell = 48;

}  // namespace

TLogicState::TLogicState(const TSolverPuzzle& puzzle, bool withPosition) : Puzzle(puzzle)
{
    if (!withPosition)
        Puzzle.Lines.clear();
    const int cellCount = Puzzle.CellCount();
    const int starCount = static_cast<int>(Puzzle.Stars.size());
    Words = (cellCount + 63) / 64;
    Bits.assign(static_cast<std::size_t>(starCount) * static_cast<std::size_t>(Words), 0);
    Counts.assign(cellCount, 0);
    XorOfStars.assign(cellCount, 0);
    ListBegin.assign(cellCount, 0);
    ListLength.assign(cellCount, 0);
    Owners.assign(cellCount, NoOwner);
    OwnerSteps.assign(cellCount, -1);
    Claims.assign(cellCount, -1);
    LastRuling.assign(cellCount, TRuling{});
    Segments.assign(static_cast<std::size_t>(Puzzle.Width()) * Puzzle.Height(), sfUnknown);
    ReachFlag.assign(starCount, 0);
    ExitFlag.assign(starCount, 0);
    CellFlag.assign(cellCount, 0);
    Stamp.assign(cellCount, 0);
    ExitDisc.assign(cellCount, 0);
    ExitLow.assign(cellCount, 0);
    ExitKnown.assign(cellCount, 0);
    WorkLimit = WorkPerCell * std::int64_t{cellCount} + WorkBase;
    // The neighbours of every cell in the order above, left, right, below, with the segments
    // between: looked up by every rule, so worked out once.
    NeighbourTable.assign(cellCount, TNeighbourhood{});
    RowOf.resize(cellCount);
    ColOf.resize(cellCount);
    for (int cell = 0; cell < cellCount; ++cell) {
        RowOf[cell] = static_cast<std::int16_t>(cell / Puzzle.Cols);
        ColOf[cell] = static_cast<std::int16_t>(cell % Puzzle.Cols);
        const int r = Puzzle.CellRow(cell);
        const int c = Puzzle.CellCol(cell);
        TNeighbourhood& near = NeighbourTable[cell];
        for (const auto& [dr, dc] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{0, 1},
                                    std::pair{1, 0}}) {
            const int nr = r + 2 * dr;
            const int nc = c + 2 * dc;
            if (nr < 1 || nr > 2 * Puzzle.Rows - 1 || nc < 1 || nc > 2 * Puzzle.Cols - 1)
                continue;
            near.Cells[near.Count] = Puzzle.CellIndex(nr, nc);
            near.Segments[near.Count] = Puzzle.PointIndex(r + dr, c + dc);
            ++near.Count;
        }
    }
    if (starCount == 0 || starCount >= NoOwner) {
        Fail(-1, -1);
        return;
    }

    TouchedStart.assign(1, 0);
    for (int s = 0; s < starCount; ++s) {
        for (int cell : TouchedCells(Puzzle, Puzzle.Stars[s]))
            TouchedFlat.push_back(cell);
        TouchedStart.push_back(static_cast<std::int32_t>(TouchedFlat.size()));
    }
    for (int s = 0; s < starCount; ++s) {
        for (int t = TouchedStart[s]; t < TouchedStart[s + 1]; ++t) {
            const int cell = TouchedFlat[t];
            if (Claims[cell] >= 0 && Claims[cell] != s) {
                Fail(cell, -1);
                return;
            }
            Claims[cell] = s;
        }
    }

    // The first candidates of a star: the cells it reaches from the cells it touches through
    // cells whose mirror lies on the board, where neither the cell nor its mirror is touched by
    // another star. Everything else is ruled out at once (lrNearStars) without a queue entry
    // each. Stars touch about half of all cells in a typical puzzle, so this keeps every star's
    // candidates near it, and the first candidates cost about as much as the cells they hold.
    std::vector<std::pair<std::uint16_t, std::int32_t>> pairs;  // (star, cell)
    std::vector<std::int32_t> stack;
    const auto pairLimit = static_cast<std::size_t>(PairsPerCell * std::int64_t{cellCount} + 20000);
    for (int s = 0; s < starCount; ++s) {
        const int starRow = 2 * Puzzle.Stars[s].Row;
        const int starCol = 2 * Puzzle.Stars[s].Col;
        ++StampNow;
        stack.clear();
        for (int t = TouchedStart[s]; t < TouchedStart[s + 1]; ++t) {
            Stamp[TouchedFlat[t]] = StampNow;
            stack.push_back(TouchedFlat[t]);
        }
        // In cell units: the mirror of cell (i, j) is (sumRow - i, sumCol - j), on the board
        // when i and j lie in the star's window of rows and columns below.
        const int rows = Puzzle.Rows;
        const int cols = Puzzle.Cols;
        const int sumRow = (starRow / 2) - 1;
        const int sumCol = (starCol / 2) - 1;
        const int rowLow = std::max(0, sumRow - rows + 1);
        const int rowHigh = std::min(rows - 1, sumRow);
        const int colLow = std::max(0, sumCol - cols + 1);
        const int colHigh = std::min(cols - 1, sumCol);
        const int sumCell = sumRow * cols + sumCol;
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            pairs.emplace_back(static_cast<std::uint16_t>(s), cell);
            if (pairs.size() > pairLimit) {
                // Stars that reach this far leave logic nothing to find in a short time: give
                // up at once, knowing nothing (no contradiction, nothing solved).
                WorkLimit = -1;
                return;
            }
            const TNeighbourhood& around = NeighbourTable[cell];
            for (int k = 0; k < around.Count; ++k) {
                const int other = around.Cells[k];
                const int ni = RowOf[other];
                const int nj = ColOf[other];
                if (ni < rowLow || ni > rowHigh || nj < colLow || nj > colHigh)
                    continue;
                if (Stamp[other] == StampNow || (Claims[other] >= 0 && Claims[other] != s))
                    continue;
                const int mirror = sumCell - other;
                if (Claims[mirror] >= 0 && Claims[mirror] != s)
                    continue;
                Stamp[other] = StampNow;
                stack.push_back(other);
            }
        }
    }
    // A star's candidates never leave the words its first candidates span.
    WordSpan.assign(static_cast<std::size_t>(starCount), {Words, 0});
    Work += static_cast<std::int64_t>(pairs.size() / 4);
    for (const auto& [s, cell] : pairs) {
        auto& [low, high] = WordSpan[s];
        low = std::min(low, cell >> 6);
        high = std::max(high, (cell >> 6) + 1);
    }
    for (const auto& [s, cell] : pairs) {
        Bits[static_cast<std::size_t>(s) * Words + (cell >> 6)] |= std::uint64_t{1} << (cell & 63);
        ++Counts[cell];
        XorOfStars[cell] ^= s;
    }
    int total = 0;
    for (int cell = 0; cell < cellCount; ++cell) {
        ListBegin[cell] = total;
        total += Counts[cell];
    }
    ListBuffer.resize(total);
    for (const auto& [s, cell] : pairs)
        ListBuffer[ListBegin[cell] + ListLength[cell]++] = s;

    for (int cell = 0; cell < cellCount; ++cell) {
        if (Counts[cell] == 0) {
            Fail(cell, -1);
            return;
        }
    }
    for (int s = 0; s < starCount; ++s) {
        for (int t = TouchedStart[s]; t < TouchedStart[s + 1]; ++t) {
            TLogicStep why;
            why.Rule = lrTouched;
            why.Cause = lrTouched;
            SetOwner(TouchedFlat[t], s, why);
        }
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        if (Owners[cell] == NoOwner && Counts[cell] == 1) {
            TLogicStep why;
            why.Rule = lrOnlyStar;
            why.Cause = lrNearStars;
            SetOwner(cell, static_cast<int>(XorOfStars[cell]), why);
        }
    }
    if (!Puzzle.Lines.empty()) {
        for (int r = 1; r < Puzzle.Height() - 1; ++r) {
            for (int c = 1 + r % 2; c < Puzzle.Width() - 1; c += 2) {
                const int point = Puzzle.PointIndex(r, c);
                const std::uint8_t state = Puzzle.Lines[point];
                if (state == lsBlack)
                    SetSegment(point, sfBoundary, TLogicStep{}, true);
                else if (state == lsSilver)
                    SetSegment(point, sfOpen, TLogicStep{}, true);
            }
        }
    }
    for (int s = 0; s < starCount; ++s)
        MarkStarDirty(s);
    for (int cell = 0; cell < cellCount; ++cell) {
        CellFlag[cell] = 1;
        CellsDirty.push_back(cell);
    }
}

// Returns -1 when the mirror would fall off the board. It works in point coordinates, where a cell
// centre and its mirror add up to twice the star's position, whether the star sits on a cell, an
// edge or a corner.
int TLogicState::Mirror(int star, int cell) const
{
    const int r = 2 * Puzzle.Stars[star].Row - Puzzle.CellRow(cell);
    const int c = 2 * Puzzle.Stars[star].Col - Puzzle.CellCol(cell);
    if (r < 1 || r > 2 * Puzzle.Rows - 1 || c < 1 || c > 2 * Puzzle.Cols - 1)
        return -1;
    return Puzzle.CellIndex(r, c);
}

// A negative point stands for "no segment" and becomes {-1, -1}, which lets callers pass -1 when a
// reason has no line.
TSegment TLogicState::SegmentAt(int point) const
{
    if (point < 0)
        return {-1, -1};
    return {static_cast<std::int16_t>(point / Puzzle.Width()),
            static_cast<std::int16_t>(point % Puzzle.Width())};
}

TSegmentFact TLogicState::Fact(TSegment segment) const
{
    return static_cast<TSegmentFact>(Segments[Puzzle.PointIndex(segment.Row, segment.Col)]);
}

// Ruling out only clears a bit, so the list may hold stale stars until this call filters them.
// Normally it compacts the list in place and keeps its order. During a supposition it filters into
// Scratch instead, and then the returned pointer holds only until the next call of this method.
const std::uint16_t* TLogicState::Candidates(int cell, int& count)
{
    std::uint16_t* list = ListBuffer.data() + ListBegin[cell];
    if (Trailing) {
        // A supposition is undone by setting bits back: the lists must keep their entries.
        Scratch.clear();
        for (int i = 0; i < ListLength[cell]; ++i)
            if (TestBit(list[i], cell))
                Scratch.push_back(list[i]);
        count = static_cast<int>(Scratch.size());
        return Scratch.data();
    }
    int kept = 0;
    for (int i = 0; i < ListLength[cell]; ++i) {
        if (TestBit(list[i], cell))
            list[kept++] = list[i];
    }
    ListLength[cell] = kept;
    count = kept;
    return list;
}

// Keeps the first contradiction: later ones are mere consequences and would hide the place where
// things went wrong.
void TLogicState::Fail(int cell, int point)
{
    if (Contradicted)
        return;
    Contradicted = true;
    BadCell = cell;
    BadSegment = SegmentAt(point);
}

void TLogicState::Note(TLogicRule rule) { MaxLevel = std::max(MaxLevel, LogicRuleLevel(rule)); }

// Puts the star on the work lists of SweepReach and SweepOnlyExit. The flags keep a star from
// being listed twice; each sweep clears its own flag when it takes the star off.
void TLogicState::MarkStarDirty(int star)
{
    if (!ReachFlag[star]) {
        ReachFlag[star] = 1;
        ReachDirty.push_back(static_cast<std::uint16_t>(star));
    }
    if (!ExitFlag[star]) {
        ExitFlag[star] = 1;
        ExitDirty.push_back(static_cast<std::uint16_t>(star));
    }
}

// Removes one star from one cell and queues the consequences. A repeated removal is ignored, so
// rules may reach the same conclusion by several ways. It must not call Candidates, because
// callers walk the returned list while they call this.
void TLogicState::RuleOut(int cell, int star, TLogicRule rule, int reasonCell, int reasonPoint)
{
    if (Contradicted || !TestBit(star, cell))
        return;
    // The previous ruling has to be saved before it is overwritten below, or Suppose could not put
    // it back.
    if (Trailing) {
        TrailEntries.push_back({ekRuledOut, static_cast<std::uint16_t>(star), cell});
        TrailRulings.push_back(LastRuling[cell]);
    }
    ClearBit(star, cell);
    --Counts[cell];
    XorOfStars[cell] ^= static_cast<std::uint32_t>(star);
    LastRuling[cell] = {rule, star, reasonCell, SegmentAt(reasonPoint)};
    Note(rule);
    MarkStarDirty(star);
    if (!CellFlag[cell]) {
        CellFlag[cell] = 1;
        CellsDirty.push_back(cell);
    }
    // The star being removed already owns the cell, or it was the last one possible: either way
    // the cell can have no owner.
    if (Owners[cell] == star || Counts[cell] == 0) {
        Fail(cell, -1);
        return;
    }
    Queue.push_back({ekRuledOut, static_cast<std::uint16_t>(star), cell});
}

// Gives a cell to a star, records the step and rules out the cell's other candidates, so an owned
// cell keeps exactly one bit. Naming the same owner again does nothing, while a different owner,
// or a star already ruled out here, is a contradiction.
void TLogicState::SetOwner(int cell, int star, const TLogicStep& why)
{
    if (Contradicted || Owners[cell] == star)
        return;
    if (Owners[cell] != NoOwner || !TestBit(star, cell)) {
        Fail(cell, -1);
        return;
    }
    if (Trailing)
        TrailEntries.push_back({ekOwner, static_cast<std::uint16_t>(star), cell});
    Owners[cell] = static_cast<std::uint16_t>(star);
    ++OwnedCount;
    Note(why.Rule);
    TLogicStep step = why;
    step.Kind = skOwner;
    step.Cell = cell;
    step.Star = star;
    // The index is taken before the push, so it points at the step that explains this owner.
    OwnerSteps[cell] = static_cast<std::int32_t>(StepList.size());
    StepList.push_back(step);
    // A callback that returns false only raises the flag. The rest of this method still runs, so
    // the owner and the candidates stay in agreement; Drain and Run stop afterwards.
    if (StepCallback && !StepCallback(step))
        Stopped = true;
    MarkStarDirty(star);
    int count = 0;
    const std::uint16_t* list = Candidates(cell, count);
    for (int i = 0; i < count; ++i) {
        if (list[i] != star)
            RuleOut(cell, list[i], lrOwnedElsewhere, -1, -1);
    }
    Queue.push_back({ekOwner, static_cast<std::uint16_t>(star), cell});
}

// Records what is known of one segment and queues its consequences. The same fact again is
// ignored; the opposite fact is a contradiction at that segment. A premise changes the state like
// a deduction but is neither reported nor graded.
void TLogicState::SetSegment(int point, TSegmentFact fact, const TLogicStep& why, bool premise)
{
    if (Contradicted || Segments[point] == fact)
        return;
    if (Segments[point] != sfUnknown) {
        Fail(-1, point);
        return;
    }
    if (Trailing)
        TrailEntries.push_back({ekSegment, 0, point});
    Segments[point] = fact;
    if (!premise) {
        Note(why.Rule);
        TLogicStep step = why;
        step.Kind = fact == sfBoundary ? skBoundary : skOpen;
        step.Segment = SegmentAt(point);
        StepList.push_back(step);
        if (StepCallback && !StepCallback(step))
            Stopped = true;
    }
    // Only a boundary can cut a region. An open segment removes no path, and its effect on
    // candidates is left to OnSegment.
    if (fact == sfBoundary) {
        // The stars that could hold both cells lose a path: their regions need another look.
        const TSegment segment = SegmentAt(point);
        const auto [a, b] = Puzzle.SegmentSides(segment.Row, segment.Col);
        int count = 0;
        const std::uint16_t* list = Candidates(a, count);
        for (int i = 0; i < count; ++i) {
            if (TestBit(list[i], b))
                MarkStarDirty(list[i]);
        }
    }
    Queue.push_back({ekSegment, 0, point});
}

// Adds a line as a premise. The result is false only if it clashes with what is known already; a
// clash further along shows up when Run spreads it.
bool TLogicState::AddLine(TSegment segment, TSegmentFact fact)
{
    SetSegment(Puzzle.PointIndex(segment.Row, segment.Col), fact, TLogicStep{}, true);
    return !Contradicted;
}

void TLogicState::OnRuledOut(int cell, int star)
{
    const int mirror = Mirror(star, cell);
    if (mirror >= 0 && TestBit(star, mirror)) {
        const bool taken = Owners[cell] != NoOwner && Owners[cell] != star;
        RuleOut(mirror, star, taken ? lrMirrorTaken : lrMirrorExcluded, cell, -1);
    }
    if (Owners[cell] == NoOwner && Counts[cell] == 1) {
        const TRuling& last = LastRuling[cell];
        TLogicStep why;
        why.Rule = lrOnlyStar;
        why.Cause = last.Rule;
        why.OtherStar = last.Star;
        why.ReasonCells[0] = last.Cell;
        why.ReasonLine = last.Line;
        SetOwner(cell, static_cast<int>(XorOfStars[cell]), why);
    }
    const TNeighbourhood& around = NeighbourTable[cell];
    const int n = around.Count;
    const std::int32_t* cells = around.Cells;
    const std::int32_t* segments = around.Segments;
    for (int i = 0; i < n; ++i) {
        const int other = cells[i];
        if (Segments[segments[i]] == sfOpen && TestBit(star, other)) {
            RuleOut(other, star, lrAcrossOpen, cell, segments[i]);
        } else if (Segments[segments[i]] == sfUnknown && Owners[other] == star) {
            TLogicStep why;
            why.Rule = lrCannotJoin;
            why.Star = star;
            why.ReasonCells[0] = other;
            why.ReasonCells[1] = cell;
            SetSegment(segments[i], sfBoundary, why, false);
        }
    }
}

void TLogicState::OnOwner(int cell)
{
    const int star = Owners[cell];
    {
        TLogicStep why;
        why.Rule = lrMirrorOwner;
        why.ReasonCells[0] = cell;
        SetOwner(Mirror(star, cell), star, why);
    }
    const TNeighbourhood& around = NeighbourTable[cell];
    const int n = around.Count;
    const std::int32_t* cells = around.Cells;
    const std::int32_t* segments = around.Segments;
    for (int i = 0; i < n; ++i) {
        const int other = cells[i];
        const int point = segments[i];
        TLogicStep why;
        why.Star = star;
        why.ReasonCells[0] = cell;
        why.ReasonCells[1] = other;
        if (Owners[other] != NoOwner) {
            const bool same = Owners[other] == star;
            why.Rule = same ? lrSameOwner : lrDifferentOwners;
            why.OtherStar = Owners[other];
            SetSegment(point, same ? sfOpen : sfBoundary, why, false);
        } else if (Segments[point] == sfBoundary) {
            RuleOut(other, star, lrAcrossBoundary, cell, point);
        } else if (Segments[point] == sfOpen) {
            why.Rule = lrAcrossOpen;
            why.ReasonCells[1] = -1;
            why.ReasonLine = SegmentAt(point);
            SetOwner(other, star, why);
        } else if (!TestBit(star, other)) {
            why.Rule = lrCannotJoin;
            SetSegment(point, sfBoundary, why, false);
        }
    }
}

void TLogicState::OnSegment(int point)
{
    const TSegment segment = SegmentAt(point);
    const auto [a, b] = Puzzle.SegmentSides(segment.Row, segment.Col);
    // A boundary does not run inside a region, so a star that owns one side is ruled out on the
    // other. With neither side owned there is nothing to conclude yet.
    if (Segments[point] == sfBoundary) {
        if (Owners[a] != NoOwner)
            RuleOut(b, Owners[a], lrAcrossBoundary, a, point);
        if (Owners[b] != NoOwner)
            RuleOut(a, Owners[b], lrAcrossBoundary, b, point);
        return;
    }
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        if (Owners[from] != NoOwner) {
            TLogicStep why;
            why.Rule = lrAcrossOpen;
            why.ReasonCells[0] = from;
            why.ReasonLine = segment;
            SetOwner(to, Owners[from], why);
        }
    }
    // Both sides must end up with the same candidates. With {2, 5} on one side and {5, 7} on the
    // other, the first pass removes 2 and the second removes 7, leaving star 5 on both.
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        int count = 0;
        const std::uint16_t* list = Candidates(from, count);
        // RuleOut leaves the lists alone, so the walk stays valid.
        for (int i = 0; i < count; ++i) {
            if (!TestBit(list[i], to))
                RuleOut(from, list[i], lrAcrossOpen, to, point);
        }
    }
}

// Handles events in the order they were queued, including those added by the handlers, until
// nothing is left, a contradiction appears or the callback stops the run. These are the cheap
// rules, so Run empties the queue before it starts a sweep.
bool TLogicState::Drain()
{
    while (QueueHead < Queue.size() && !Contradicted && !Stopped) {
        // The event is copied, because the handlers push onto Queue and may move its storage.
        const TEvent event = Queue[QueueHead++];
        ++Work;
        switch (event.Kind) {
        case ekRuledOut:
            OnRuledOut(event.Where, event.Star);
            break;
        case ekOwner:
            OnOwner(event.Where);
            break;
        case ekSegment:
            OnSegment(event.Where);
            break;
        }
    }
    if (QueueHead == Queue.size()) {
        Queue.clear();
        QueueHead = 0;
    }
    return !Contradicted;
}

bool TLogicState::SweepReach()
{
    std::vector<std::int32_t>& stack = ReachStack;
    std::vector<std::int32_t>& lost = ReachLost;
    while (!ReachDirty.empty() && !Contradicted) {
        const int star = ReachDirty.back();
        ReachDirty.pop_back();
        ReachFlag[star] = 0;
        ++StampNow;
        stack.clear();
        for (int t = TouchedStart[star]; t < TouchedStart[star + 1]; ++t) {
            const int cell = TouchedFlat[t];
            Stamp[cell] = StampNow;
            stack.push_back(cell);
        }
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            ++Work;
            const TNeighbourhood& around = NeighbourTable[cell];
            const int n = around.Count;
            const std::int32_t* cells = around.Cells;
            const std::int32_t* segments = around.Segments;
            for (int i = 0; i < n; ++i) {
                const int other = cells[i];
                if (Stamp[other] == StampNow || !TestBit(star, other) ||
                    Segments[segments[i]] == sfBoundary)
                    continue;
                Stamp[other] = StampNow;
                stack.push_back(other);
            }
        }
        lost.clear();
        const std::uint64_t* words = Bits.data() + static_cast<std::size_t>(star) * Words;
        Work += WordSpan[star].second - WordSpan[star].first;
        for (int w = WordSpan[star].first; w < WordSpan[star].second; ++w) {
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                const int cell = w * 64 + std::countr_zero(bits);
                if (Stamp[cell] != StampNow)
                    lost.push_back(cell);
            }
        }
        for (int cell : lost)
            RuleOut(cell, star, lrUnreachable, -1, -1);
        if (!lost.empty())
            return true;
    }
    return false;
}

bool TLogicState::SweepNoCommonStar()
{
    bool progress = false;
    while (!CellsDirty.empty() && !Contradicted && !progress) {
        const int cell = CellsDirty.back();
        CellsDirty.pop_back();
        CellFlag[cell] = 0;
        ++Work;
        const TNeighbourhood& around = NeighbourTable[cell];
        const int n = around.Count;
        const std::int32_t* cells = around.Cells;
        const std::int32_t* segments = around.Segments;
        for (int i = 0; i < n; ++i) {
            if (Segments[segments[i]] != sfUnknown)
                continue;
            int count = 0;
            const std::uint16_t* list = Candidates(cell, count);
            bool shared = false;
            for (int k = 0; k < count && !shared; ++k)
                shared = TestBit(list[k], cells[i]);
            if (!shared) {
                TLogicStep why;
                why.Rule = lrNoCommonStar;
                why.ReasonCells[0] = cell;
                why.ReasonCells[1] = cells[i];
                SetSegment(segments[i], sfBoundary, why, false);
                progress = true;
            }
        }
    }
    return progress;
}

bool TLogicState::SweepOnlyExit()
{
    // Articulation points of the star's region (cells that may belong to it, joined across
    // segments that are not boundaries), found by one depth-first search from a touched cell: a
    // cell whose removal cuts a known cell of the star off from the star must belong to it.
    std::vector<std::int32_t>& disc = ExitDisc;
    std::vector<std::int32_t>& low = ExitLow;
    std::vector<std::int32_t>& known = ExitKnown;
    std::vector<TExitFrame>& stack = ExitStack;
    std::vector<std::pair<int, int>>& forced = ExitForced;  // (cell, the known cell it leads to)
    stack.clear();
    while (!ExitDirty.empty() && !Contradicted) {
        const int star = ExitDirty.back();
        ExitDirty.pop_back();
        ExitFlag[star] = 0;
        const int root = TouchedFlat[TouchedStart[star]];
        ++StampNow;
        int time = 0;
        forced.clear();
        auto enter = [&](int cell, int parent) {
            ++Work;
            Stamp[cell] = StampNow;
            disc[cell] = low[cell] = ++time;
            known[cell] = Owners[cell] == star ? cell : -1;
            stack.push_back({cell, parent, 0});
        };
        enter(root, -1);
        while (!stack.empty()) {
            ++Work;
            TExitFrame& frame = stack.back();
            const TNeighbourhood& around = NeighbourTable[frame.Cell];
            const int n = around.Count;
            const std::int32_t* cells = around.Cells;
            const std::int32_t* segments = around.Segments;
            if (frame.Next < n) {
                const int i = frame.Next++;
                const int other = cells[i];
                if (other == frame.Parent || !TestBit(star, other) ||
                    Segments[segments[i]] == sfBoundary)
                    continue;
                if (Stamp[other] == StampNow)
                    low[frame.Cell] = std::min(low[frame.Cell], disc[other]);
                else
                    enter(other, frame.Cell);
                continue;
            }
            const int cell = frame.Cell;
            const int parent = frame.Parent;
            stack.pop_back();
            if (parent < 0)
                continue;
            low[parent] = std::min(low[parent], low[cell]);
            if (known[cell] >= 0 && known[parent] < 0)
                known[parent] = known[cell];
            if (parent != root && low[cell] >= disc[parent] && known[cell] >= 0 &&
                Owners[parent] != star)
                forced.emplace_back(parent, known[cell]);
        }
        for (const auto& [cell, target] : forced) {
            TLogicStep why;
            why.Rule = lrOnlyExit;
            why.ReasonCells[0] = target;
            SetOwner(cell, star, why);
        }
        if (!forced.empty())
            return true;
    }
    return false;
}

// Tries a star as the owner of a cell, follows the consequences and undoes them, returning true
// only if they end in a contradiction. A run cut short by cancelling or by the work limit
// therefore proves nothing and returns false. Work is not given back, so trials count against the
// same limit as the rest.
bool TLogicState::Suppose(int cell, int star)
{
    // Every sweep below the suppositions is at rest here (their dirty lists are empty) and the
    // queue is drained, so undoing the trail and emptying those lists restores the state.
    const std::size_t stepCount = StepList.size();
    const int maxLevel = MaxLevel;
    // Run replaces the callback, and the steps of a mere supposition must not reach the caller, so
    // it is set aside here and restored at the end.
    const std::function<bool(const TLogicStep&)> callback = std::move(StepCallback);
    StepCallback = {};
    Trailing = true;
    TrailEntries.clear();
    TrailRulings.clear();
    TLogicStep why;
    why.Rule = lrContradiction;
    SetOwner(cell, star, why);
    const std::atomic<bool>* cancel = CancelFlag;
    // Level 2 keeps the inner run from making suppositions of its own, which would overwrite this
    // trail. Run also clears CancelFlag on leaving, so it is put back for the outer run.
    Run(2, {}, cancel);
    CancelFlag = cancel;
    const bool failed = Contradicted;

    std::size_t ruling = TrailRulings.size();
    // The trail is undone from the newest entry back. A cell may have lost several stars, and only
    // this order ends with the ruling it had before the supposition. The rulings have their own
    // stack, one for each ekRuledOut entry.
    for (std::size_t i = TrailEntries.size(); i-- > 0;) {
        const TTrailEntry& entry = TrailEntries[i];
        switch (entry.Kind) {
        case ekRuledOut:
            Bits[static_cast<std::size_t>(entry.Star) * Words + (entry.Where >> 6)] |=
                std::uint64_t{1} << (entry.Where & 63);
            ++Counts[entry.Where];
            XorOfStars[entry.Where] ^= entry.Star;
            LastRuling[entry.Where] = TrailRulings[--ruling];
            break;
        case ekOwner:
            Owners[entry.Where] = NoOwner;
            OwnerSteps[entry.Where] = -1;
            --OwnedCount;
            break;
        case ekSegment:
            Segments[entry.Where] = sfUnknown;
            break;
        }
    }
    Trailing = false;
    StepList.resize(stepCount);
    MaxLevel = maxLevel;
    Contradicted = false;
    BadCell = -1;
    BadSegment = {-1, -1};
    Stopped = false;
    Queue.clear();
    QueueHead = 0;
    for (auto [dirty, flags] :
         {std::pair{&ReachDirty, &ReachFlag}, std::pair{&ExitDirty, &ExitFlag}}) {
        for (std::uint16_t s : *dirty)
            (*flags)[s] = 0;
        dirty->clear();
    }
    for (std::int32_t c : CellsDirty)
        CellFlag[c] = 0;
    CellsDirty.clear();
    StepCallback = callback;
    return failed;
}

// Tries the candidates of each open cell until one leads to a contradiction, then rules out that
// single star and returns, so that the cheaper rules can use the result before another trial is
// paid for.
bool TLogicState::SweepSuppositions()
{
    // Resumes where the last success left off, so a long board is not tried from its first cell
    // after every success.
    const int cellCount = Puzzle.CellCount();
    std::vector<std::uint16_t> stars;
    // The walk wraps around: with 100 cells and the cursor at 97 it visits 97, 98, 99, 0 and so on
    // up to 96.
    for (int k = 0; k < cellCount; ++k) {
        const int cell = (SuppositionCursor + k) % cellCount;
        if (Owners[cell] != NoOwner)
            continue;
        if (CancelFlag != nullptr && CancelFlag->load(std::memory_order_relaxed))
            return false;
        if (Work > WorkLimit)
            return false;
        int count = 0;
        const std::uint16_t* list = Candidates(cell, count);
        stars.assign(list, list + count);
        for (std::uint16_t star : stars) {
            if (Suppose(cell, star)) {
                SuppositionCursor = cell;
                RuleOut(cell, star, lrContradiction, -1, -1);
                return true;
            }
        }
    }
    return false;
}

// Applies the rules from cheap to costly and goes back to the cheapest after each success, so a
// harder rule is used only where the easier ones are stuck. The result says only that no
// contradiction was found: an unsolved, stopped, cancelled or given-up board returns true as well.
// A state that is already contradicted returns false without any work.
bool TLogicState::Run(int maxLevel, const std::function<bool(const TLogicStep&)>& onStep,
                      const std::atomic<bool>* cancel)
{
    StepCallback = onStep;
    CancelFlag = cancel;
    Stopped = false;
    WasCancelled = false;
    while (!Contradicted && !Stopped) {
        if (CancelFlag != nullptr && CancelFlag->load(std::memory_order_relaxed)) {
            WasCancelled = true;
            break;
        }
        if (Work > WorkLimit)
            break;  // given up: the board stays unsolved
        if (!Drain() || Stopped || Solved())
            break;
        if (SweepReach())
            continue;
        // SweepOnlyExit runs only if SweepNoCommonStar made no progress.
        if (maxLevel >= 2 && (SweepNoCommonStar() || SweepOnlyExit()))
            continue;
        if (maxLevel >= 3 && SweepSuppositions())
            continue;
        break;
    }
    // Both belong to this call alone, so neither is kept after it returns.
    StepCallback = {};
    CancelFlag = nullptr;
    return !Contradicted;
}
