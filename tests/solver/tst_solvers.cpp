// Both exact engines against a brute-force count on tiny boards, against each other on larger
// random boards, and through the game: every solution they hand back, clicked into the game,
// ends in the congratulation.

#include "solver/ExactSolver.h"
#include "solver/MonotoneRooms.h"
#include "solver/RandomPartition.h"
#include "solver/SatSolver.h"
#include "solver/SolutionFinder.h"
#include "solver/SolutionWindow.h"

#include "HardBoards.h"
#include "SolutionReplay.h"
#include "board/GameConstants.h"

#include <QTest>

#include <bit>
#include <chrono>
#include <functional>
#include <thread>

namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int Rounds = 1;  // the sanitizer and debug builds run a quarter of the random cases
#else
constexpr int Rounds = 4;
#endif

using TEngine = std::function<TVerdictResult(const TSolverPuzzle&, const std::atomic<bool>*)>;

const TEngine ExactEngine = [](const TSolverPuzzle& p, const std::atomic<bool>* c) {
    return CheckUniqueness(p, c);
};
const TEngine SatEngine = [](const TSolverPuzzle& p, const std::atomic<bool>* c) {
    return CheckUniquenessSat(p, c);
};
// The exact engine with every group of open cells, however small, given to its learning search.
const TEngine LearningEngine = [](const TSolverPuzzle& p, const std::atomic<bool>* c) {
    return CheckUniquenessLearning(p, c);
};
// The exact engine checking every star's connection beside the pairs it lost, as it does on
// big stars only: small boards have no star of that many pairs.
const TEngine CutsEngine = [](const TSolverPuzzle& p, const std::atomic<bool>* c) {
    return CheckUniquenessCutsFrom(p, 1, c);
};

// Solutions counted by brute force, a method of its own: every subset of the cells is tried as
// the room of every star (holding the star's cells, no other star's, symmetric, connected),
// then the rooms are fitted together star by star into exact covers. Tiny boards only.
int BruteForceCount(const TSolverPuzzle& puzzle)
{
    const int cellCount = puzzle.CellCount();
    const int starCount = static_cast<int>(puzzle.Stars.size());
    Q_ASSERT(cellCount <= 16);
    if (starCount == 0)
        return 0;
    std::vector<std::uint32_t> claimed(starCount, 0);
    for (int s = 0; s < starCount; ++s)
        for (int cell : TouchedCells(puzzle, puzzle.Stars[s]))
            claimed[s] |= 1u << cell;
    std::vector<std::uint32_t> othersClaimed(starCount, 0);
    std::vector<std::vector<int>> mirror(starCount, std::vector<int>(cellCount, -1));
    for (int s = 0; s < starCount; ++s) {
        for (int t = 0; t < starCount; ++t)
            if (t != s)
                othersClaimed[s] |= claimed[t];
        for (int cell = 0; cell < cellCount; ++cell) {
            const int mr = 2 * puzzle.Stars[s].Row - puzzle.CellRow(cell);
            const int mc = 2 * puzzle.Stars[s].Col - puzzle.CellCol(cell);
            if (mr > 0 && mc > 0 && mr < puzzle.Height() - 1 && mc < puzzle.Width() - 1)
                mirror[s][cell] = puzzle.CellIndex(mr, mc);
        }
    }
    std::vector<std::vector<std::uint32_t>> rooms(starCount);
    for (std::uint32_t set = 1; set < (1u << cellCount); ++set) {
        for (int s = 0; s < starCount; ++s) {
            if ((set & claimed[s]) != claimed[s])
                continue;
            bool ok = (set & othersClaimed[s]) == 0;
            for (std::uint32_t rest = set; rest != 0 && ok; rest &= rest - 1) {
                const int m = mirror[s][std::countr_zero(rest)];
                ok = m >= 0 && (set >> m & 1u);
            }
            if (!ok)
                continue;
            // Connected: grow from the lowest cell within the set.
            std::uint32_t grown = set & (~set + 1);
            for (;;) {
                std::uint32_t next = grown;
                for (int cell = 0; cell < cellCount; ++cell) {
                    if (!(grown >> cell & 1u))
                        continue;
                    const int i = cell / puzzle.Cols;
                    const int j = cell % puzzle.Cols;
                    if (i > 0)
                        next |= 1u << (cell - puzzle.Cols);
                    if (i + 1 < puzzle.Rows)
                        next |= 1u << (cell + puzzle.Cols);
                    if (j > 0)
                        next |= 1u << (cell - 1);
                    if (j + 1 < puzzle.Cols)
                        next |= 1u << (cell + 1);
                }
                next &= set;
                if (next == grown)
                    break;
                grown = next;
            }
            if (grown == set)
                rooms[s].push_back(set);
        }
    }
    const std::uint32_t full = (1u << cellCount) - 1;
    std::function<int(int, std::uint32_t)> cover = [&](int s, std::uint32_t used) -> int {
        if (s == starCount)
            return used == full ? 1 : 0;
        int count = 0;
        for (std::uint32_t room : rooms[s])
            if ((room & used) == 0)
                count += cover(s + 1, used | room);
        return count;
    };
    return cover(0, 0);
}

// A random tiny puzzle: a few stars on random inside points of a board of at most 16 cells.
TSolverPuzzle RandomTinyPuzzle(TSolverRandom& random)
{
    TSolverPuzzle puzzle;
    do {
        puzzle.Rows = 1 + random.Below(4);
        puzzle.Cols = 1 + random.Below(4);
    } while (puzzle.CellCount() < 2);
    const int stars = 1 + random.Below(std::min(4, puzzle.CellCount()));
    for (int k = 0; k < stars; ++k) {
        const auto row = static_cast<std::int16_t>(1 + random.Below(2 * puzzle.Rows - 1));
        const auto col = static_cast<std::int16_t>(1 + random.Below(2 * puzzle.Cols - 1));
        const bool taken = std::any_of(puzzle.Stars.begin(), puzzle.Stars.end(),
                                       [&](const TSolverStar& s) {
                                           return s.Row == row && s.Col == col;
                                       });
        if (!taken)
            puzzle.Stars.push_back({row, col, scWhite});
    }
    std::sort(puzzle.Stars.begin(), puzzle.Stars.end(), [](const auto& a, const auto& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
    });
    return puzzle;
}

QString Describe(const TSolverPuzzle& puzzle)
{
    QString text = QString::asprintf("%dx%d:", puzzle.Rows, puzzle.Cols);
    for (const TSolverStar& star : puzzle.Stars)
        text += QString::asprintf(" (%d,%d)", star.Row, star.Col);
    return text;
}

// The verdict is consistent with itself: solutions that are solutions, a second that differs
// exactly at DiffCells.
bool WellFormed(const TSolverPuzzle& puzzle, const TVerdictResult& result)
{
    switch (result.Verdict) {
    case vdNone:
        return result.Solution.empty() && result.Second.empty();
    case vdUnique:
        return IsSolution(puzzle, result.Solution) && result.Second.empty();
    case vdSeveral:
        return IsSolution(puzzle, result.Solution) && IsSolution(puzzle, result.Second) &&
               !result.DiffCells.empty() &&
               result.DiffCells == DifferingCells(result.Solution, result.Second);
    default:
        return false;
    }
}

}  // namespace

class TSolversTest : public QObject {
    Q_OBJECT
private slots:
    void SolutionCheck_data();
    void SolutionCheck();
    void EnginesMatchBruteForceOnTinyBoards();
    void EnginesMatchBruteForceOnSmallHardBoards();
    void EnginesAgreeOnHardBoards_data();
    void EnginesAgreeOnHardBoards();
    void StarTakenFromAPartition_data();
    void StarTakenFromAPartition();
    void MonotoneRoomsAreSolutions_data();
    void MonotoneRoomsAreSolutions();
    void MonotoneRoomsOfRectangles();
    void RefusedPuzzles_data();
    void RefusedPuzzles();
    void SolutionsOfRandomPartitionsReplayToTheCongratulation_data();
    void SolutionsOfRandomPartitionsReplayToTheCongratulation();
    void EnginesAgreeOnRandomBoards_data();
    void EnginesAgreeOnRandomBoards();
    void UniquePartitionsAreUniqueToBothEngines();
    void FinderGivesTwoRealSolutions_data();
    void FinderGivesTwoRealSolutions();
    void FinderNeverClaimsTwoOnAUniquePuzzle();
    void BuiltInSampleVerdict();
    void CancelledSearchSaysSo();
    void CancelOfAWideBoard_data();
    void CancelOfAWideBoard();
};

// The independent check that the engines' results are held to: on a row of five cells, each
// owner map breaks one rule or none.
void TSolversTest::SolutionCheck_data()
{
    QTest::addColumn<QList<int>>("starCols");  // the stars on the row, in doubled coordinates
    QTest::addColumn<QList<int>>("owners");    // the owner of each cell, left to right
    QTest::addColumn<bool>("solution");
    QTest::newRow("three rooms") << QList<int>{1, 5, 9} << QList<int>{0, 1, 1, 1, 2} << true;
    QTest::newRow("a room in two parts")
        << QList<int>{3, 5, 7} << QList<int>{1, 0, 1, 2, 1} << false;
    QTest::newRow("a room not symmetric")
        << QList<int>{1, 5, 9} << QList<int>{0, 0, 1, 1, 2} << false;
}

void TSolversTest::SolutionCheck()
{
    QFETCH(QList<int>, starCols);
    QFETCH(QList<int>, owners);
    QFETCH(bool, solution);
    TSolverPuzzle puzzle;
    puzzle.Rows = 1;
    puzzle.Cols = 5;
    for (int col : starCols)
        puzzle.Stars.push_back({1, static_cast<std::int16_t>(col), scWhite});
    TCellOwners map;
    for (int owner : owners)
        map.push_back(static_cast<std::uint16_t>(owner));
    QCOMPARE(IsSolution(puzzle, map), solution);
}

void TSolversTest::EnginesMatchBruteForceOnTinyBoards()
{
    TSolverRandom random(20261216);
    int seen[3] = {};
    for (int round = 0; round < 150 * Rounds; ++round) {
        TSolverPuzzle puzzle;
        int count = 0;
        if (round % 3 == 0) {
            // A partition (one solution at least), now and then with a star taken away.
            const TRoomPartition partition = RandomPartition(
                2 + random.Below(3), 2 + random.Below(3), random.Next(), 4 + random.Below(13));
            puzzle = PuzzleOfPartition(partition);
            if (puzzle.Stars.size() > 1 && random.Below(5) == 0)
                puzzle.Stars.erase(puzzle.Stars.begin() + random.Below(int(puzzle.Stars.size())));
            count = BruteForceCount(puzzle);
        } else if (round % 3 == 1) {
            puzzle = RandomTinyPuzzle(random);
            count = BruteForceCount(puzzle);
        } else {
            // Partitions into big rooms, drawn again until the count finds several: tiny
            // boards rarely have more than one solution.
            for (int attempt = 0; attempt < 100 && count < 2; ++attempt) {
                puzzle = PuzzleOfPartition(
                    RandomPartition(3 + random.Below(2), 3 + random.Below(2), random.Next(), 16));
                count = BruteForceCount(puzzle);
            }
        }
        const std::uint8_t expected = count == 0 ? vdNone : count == 1 ? vdUnique : vdSeveral;
        for (const TEngine* engine : {&ExactEngine, &SatEngine, &CutsEngine}) {
            const TVerdictResult result = (*engine)(puzzle, nullptr);
            QVERIFY2(result.Verdict == expected,
                     qPrintable(Describe(puzzle) + QString::asprintf(" count %d verdict %d (%s)",
                                                                     count, result.Verdict,
                                                                     engine == &SatEngine
                                                                         ? "sat"
                                                                     : engine == &CutsEngine
                                                                         ? "cuts"
                                                                         : "exact")));
            QVERIFY2(WellFormed(puzzle, result), qPrintable(Describe(puzzle)));
        }
        ++seen[expected];
    }
    qInfo("none %d, unique %d, several %d", seen[0], seen[1], seen[2]);
    // Every verdict came up often enough to mean something.
    QVERIFY2(seen[vdNone] >= 10 * Rounds && seen[vdUnique] >= 10 * Rounds &&
                 seen[vdSeveral] >= 10 * Rounds,
             qPrintable(QString::asprintf("%d %d %d", seen[0], seen[1], seen[2])));
}

void TSolversTest::EnginesMatchBruteForceOnSmallHardBoards()
{
    // The hard-board maker's kinds at brute-force size: symmetric rooms and rectangles, some
    // with a star taken away. Both engines (the exact one with its learning search for every
    // group) must count as brute force does.
    int seen[3] = {};
    for (int round = 0; round < 120 * Rounds; ++round) {
        const THardBoardRecipe recipe = SmallHardBoard(static_cast<std::uint64_t>(round) + 1, 4);
        const TSolverPuzzle puzzle = MakeHardBoard(recipe);
        if (puzzle.CellCount() > 16)
            continue;
        const int count = BruteForceCount(puzzle);
        const std::uint8_t expected = count == 0 ? vdNone : count == 1 ? vdUnique : vdSeveral;
        for (const TEngine* engine : {&ExactEngine, &SatEngine, &LearningEngine, &CutsEngine}) {
            const TVerdictResult result = (*engine)(puzzle, nullptr);
            QVERIFY2(result.Verdict == expected,
                     qPrintable(Describe(puzzle) + QString::asprintf(" count %d verdict %d", count,
                                                                     result.Verdict)));
            QVERIFY2(WellFormed(puzzle, result), qPrintable(Describe(puzzle)));
        }
        ++seen[expected];
    }
    QVERIFY2(seen[vdNone] > 0 && seen[vdUnique] > 0 && seen[vdSeveral] > 0,
             qPrintable(QString::asprintf("%d %d %d", seen[0], seen[1], seen[2])));
}

void TSolversTest::EnginesAgreeOnHardBoards_data()
{
    QTest::addColumn<int>("maxSide");
    QTest::addColumn<int>("cases");
    QTest::newRow("up to 8x8") << 8 << 150;
    QTest::newRow("up to 12x12") << 12 << 40;
}

void TSolversTest::EnginesAgreeOnHardBoards()
{
    // Bigger boards of the maker's kinds: the exact engine (learning search on every group of
    // open cells, and as it runs by default) against the SAT cross-check.
    QFETCH(int, maxSide);
    QFETCH(int, cases);
    int seen[3] = {};
    for (int round = 0; round < cases * Rounds; ++round) {
        const TSolverPuzzle puzzle =
            MakeHardBoard(SmallHardBoard(static_cast<std::uint64_t>(maxSide * 10000 + round), maxSide));
        const TVerdictResult sat = CheckUniquenessSat(puzzle);
        for (const TEngine* engine : {&ExactEngine, &LearningEngine, &CutsEngine}) {
            const TVerdictResult exact = (*engine)(puzzle, nullptr);
            QVERIFY2(exact.Verdict == sat.Verdict,
                     qPrintable(Describe(puzzle) +
                                QString::asprintf(" exact %d sat %d", exact.Verdict, sat.Verdict)));
            QVERIFY(WellFormed(puzzle, exact));
            if (exact.Verdict == vdUnique)
                QVERIFY(exact.Solution == sat.Solution);
        }
        ++seen[sat.Verdict];
    }
    QVERIFY2(seen[vdNone] > 0 && seen[vdSeveral] > 0,
             qPrintable(QString::asprintf("%d %d %d", seen[0], seen[1], seen[2])));
}

void TSolversTest::StarTakenFromAPartition_data()
{
    // Where the star that is taken away sat: a room about a cell's centre has an odd number of
    // cells, the others an even number, so taking a star from a centre always leaves the board
    // without a solution and the engines may refuse it at once; from an edge or a corner it
    // may leave one.
    QTest::addColumn<int>("rowParity");
    QTest::addColumn<int>("colParity");
    QTest::newRow("from a centre") << 1 << 1;
    QTest::newRow("from a side") << 1 << 0;
    QTest::newRow("from a corner") << 0 << 0;
}

void TSolversTest::StarTakenFromAPartition()
{
    QFETCH(int, rowParity);
    QFETCH(int, colParity);
    TSolverRandom random(20270105 + static_cast<std::uint64_t>(2 * rowParity + colParity));
    int seen[3] = {};
    for (int round = 0; round < 60 * Rounds; ++round) {
        TSolverPuzzle puzzle = PuzzleOfPartition(
            RandomPartition(3 + random.Below(2), 3 + random.Below(2), random.Next(), 16));
        std::vector<int> ofKind;
        for (std::size_t k = 0; k < puzzle.Stars.size(); ++k)
            if (puzzle.Stars[k].Row % 2 == rowParity && puzzle.Stars[k].Col % 2 == colParity)
                ofKind.push_back(static_cast<int>(k));
        if (ofKind.empty() || puzzle.Stars.size() < 2)
            continue;
        puzzle.Stars.erase(puzzle.Stars.begin() + ofKind[random.Below(int(ofKind.size()))]);
        const int count = BruteForceCount(puzzle);
        const std::uint8_t expected = count == 0 ? vdNone : count == 1 ? vdUnique : vdSeveral;
        for (const TEngine* engine : {&ExactEngine, &SatEngine, &LearningEngine, &CutsEngine}) {
            const TVerdictResult result = (*engine)(puzzle, nullptr);
            QVERIFY2(result.Verdict == expected,
                     qPrintable(Describe(puzzle) + QString::asprintf(" count %d verdict %d", count,
                                                                     result.Verdict)));
            QVERIFY2(WellFormed(puzzle, result), qPrintable(Describe(puzzle)));
        }
        ++seen[expected];
    }
    qInfo("none %d, unique %d, several %d", seen[0], seen[1], seen[2]);
    QVERIFY2(seen[0] + seen[1] + seen[2] >= 10 * Rounds,
             qPrintable(QString::asprintf("%d %d %d", seen[0], seen[1], seen[2])));
    if (rowParity == 1 && colParity == 1)
        QCOMPARE(seen[vdUnique] + seen[vdSeveral], 0);
}

void TSolversTest::MonotoneRoomsAreSolutions_data()
{
    QTest::addColumn<int>("maxSide");
    QTest::addColumn<int>("cases");
    QTest::newRow("brute-force size") << 4 << 300;
    QTest::newRow("up to 12x12") << 12 << 60;
}

void TSolversTest::MonotoneRoomsAreSolutions()
{
    // Whatever the monotone rooms find is a solution, and two of them differ: at brute-force
    // size the count agrees (one found: at least one; two: more than one); bigger, the SAT
    // cross-check says so.
    QFETCH(int, maxSide);
    QFETCH(int, cases);
    int found[3] = {};
    for (int round = 0; round < cases * Rounds; ++round) {
        const TSolverPuzzle puzzle = MakeHardBoard(
            SmallHardBoard(static_cast<std::uint64_t>(maxSide * 20000 + round), maxSide));
        for (const bool needTwo : {false, true}) {
            const TMonotoneResult result =
                FindMonotoneSolutions(puzzle, needTwo, nullptr, nullptr, nullptr);
            QVERIFY(!result.Cancelled);
            QVERIFY(result.Found <= (needTwo ? 2 : 1));
            if (result.Found >= 1)
                QVERIFY2(IsSolution(puzzle, result.First), qPrintable(Describe(puzzle)));
            if (result.Found == 2) {
                QVERIFY2(IsSolution(puzzle, result.Second), qPrintable(Describe(puzzle)));
                QVERIFY(result.First != result.Second);
            }
            if (!needTwo)
                continue;
            ++found[result.Found];
            if (result.Found == 0)
                continue;
            const int count = puzzle.CellCount() <= 16 ? BruteForceCount(puzzle) : -1;
            std::uint8_t verdict = CheckUniquenessSat(puzzle).Verdict;
            if (count >= 0)
                verdict = count == 0 ? vdNone : count == 1 ? vdUnique : vdSeveral;
            QVERIFY2(result.Found == 2 ? verdict == vdSeveral : verdict != vdNone,
                     qPrintable(Describe(puzzle) + QString::asprintf(" found %d verdict %d",
                                                                     result.Found, verdict)));
        }
    }
    QVERIFY2(found[1] > 0 && found[2] > 0,
             qPrintable(QString::asprintf("%d %d %d", found[0], found[1], found[2])));
}

void TSolversTest::MonotoneRoomsOfRectangles()
{
    // Rectangles about their stars are monotone rooms: a board cut into them has a model, and
    // with the model limited to the cut (a filter) the cut itself is what comes back. A raised
    // flag stops the search with nothing found.
    struct TOnlyPartition final : TPairFilter {
        const TCellOwners* Owners = nullptr;
        bool Allowed(int cell, int star) const override { return (*Owners)[cell] == star; }
        bool InModel(int) const override { return true; }
    };
    for (const int side : {10, 30}) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            TCellOwners partition;
            const TSolverPuzzle puzzle =
                MakeHardBoard({side, side, hbRectangles, side, 0, seed}, &partition);
            QVERIFY(IsSolution(puzzle, partition));
            const TMonotoneResult any =
                FindMonotoneSolutions(puzzle, false, nullptr, nullptr, nullptr);
            QCOMPARE(any.Found, 1);
            QVERIFY(IsSolution(puzzle, any.First));
            TOnlyPartition only;
            only.Owners = &partition;
            const TMonotoneResult cut = FindMonotoneSolutions(puzzle, true, &only, nullptr, nullptr);
            QCOMPARE(cut.Found, 1);
            QVERIFY(cut.First == partition);
            const std::atomic<bool> raised{true};
            const TMonotoneResult stopped =
                FindMonotoneSolutions(puzzle, true, nullptr, &raised, nullptr);
            QVERIFY(stopped.Cancelled);
            QCOMPARE(stopped.Found, 0);
        }
    }
}

void TSolversTest::RefusedPuzzles_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QList<int>>("stars");  // row, col pairs
    QTest::newRow("no stars") << 2 << 2 << QList<int>{};
    QTest::newRow("two stars on one cell") << 2 << 2 << QList<int>{1, 1, 1, 2};
    QTest::newRow("a corner cell out of reach") << 2 << 2 << QList<int>{1, 1, 3, 3, 1, 3};
    QTest::newRow("whole board, star off centre") << 1 << 3 << QList<int>{1, 1};
}

void TSolversTest::RefusedPuzzles()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QList<int>, stars);
    TSolverPuzzle puzzle;
    puzzle.Rows = rows;
    puzzle.Cols = cols;
    for (qsizetype k = 0; k + 1 < stars.size(); k += 2)
        puzzle.Stars.push_back(
            {static_cast<std::int16_t>(stars[k]), static_cast<std::int16_t>(stars[k + 1]), 1});
    QCOMPARE(BruteForceCount(puzzle), 0);
    QCOMPARE(CheckUniqueness(puzzle).Verdict, vdNone);
    QCOMPARE(CheckUniquenessSat(puzzle).Verdict, vdNone);
}

void TSolversTest::SolutionsOfRandomPartitionsReplayToTheCongratulation_data()
{
    QTest::addColumn<bool>("sat");
    QTest::newRow("exact") << false;
    QTest::newRow("sat") << true;
}

void TSolversTest::SolutionsOfRandomPartitionsReplayToTheCongratulation()
{
    QFETCH(bool, sat);
    const TEngine& engine = sat ? SatEngine : ExactEngine;
    TSolverRandom random(sat ? 7 : 8);
    for (int round = 0; round < 10 * Rounds; ++round) {
        const int rows = 1 + random.Below(12);
        const int cols = 1 + random.Below(12);
        const TRoomPartition partition =
            RandomPartition(rows, cols, random.Next(), 2 + random.Below(14));
        const TSolverPuzzle puzzle = PuzzleOfPartition(partition);
        const TVerdictResult result = engine(puzzle, nullptr);
        QVERIFY2(result.Verdict == vdUnique || result.Verdict == vdSeveral,
                 qPrintable(Describe(puzzle)));
        QVERIFY(WellFormed(puzzle, result));
        QVERIFY2(SolutionReplayFault(puzzle, result.Solution).isEmpty(), qPrintable(Describe(puzzle)));
        if (result.Verdict == vdSeveral)
            QVERIFY2(SolutionReplayFault(puzzle, result.Second).isEmpty(),
                     qPrintable(Describe(puzzle)));
        else
            QVERIFY(result.Solution == partition.Owners);
    }
}

void TSolversTest::EnginesAgreeOnRandomBoards_data()
{
    QTest::addColumn<int>("maxSide");
    QTest::addColumn<int>("maxRoom");
    QTest::addColumn<int>("cases");
    QTest::newRow("up to 6x6, rooms of 12") << 6 << 12 << 300;
    QTest::newRow("up to 10x10, rooms of 20") << 10 << 20 << 150;
    QTest::newRow("up to 20x20, rooms of 8") << 20 << 8 << 40;
    // Rooms as big as the board allows: the search has to guess, and guesses go wrong.
    QTest::newRow("up to 9x9, rooms of 40") << 9 << 40 << 200;
    QTest::newRow("up to 14x14, rooms of 40") << 14 << 40 << 60;
}

void TSolversTest::EnginesAgreeOnRandomBoards()
{
    QFETCH(int, maxSide);
    QFETCH(int, maxRoom);
    QFETCH(int, cases);
    TSolverRandom random(static_cast<std::uint64_t>(maxSide * 1000 + maxRoom));
    int seen[3] = {};
    for (int round = 0; round < cases * Rounds; ++round) {
        const TRoomPartition partition = RandomPartition(
            1 + random.Below(maxSide), 1 + random.Below(maxSide), random.Next(), maxRoom);
        TSolverPuzzle puzzle = PuzzleOfPartition(partition);
        // Sometimes one star moved to a random free point: any verdict may follow.
        if (random.Below(3) == 0) {
            TSolverStar& star = puzzle.Stars[random.Below(int(puzzle.Stars.size()))];
            star.Row = static_cast<std::int16_t>(1 + random.Below(2 * puzzle.Rows - 1));
            star.Col = static_cast<std::int16_t>(1 + random.Below(2 * puzzle.Cols - 1));
            std::sort(puzzle.Stars.begin(), puzzle.Stars.end(), [](const auto& a, const auto& b) {
                return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
            });
        }
        const TVerdictResult sat = CheckUniquenessSat(puzzle);
        QVERIFY(WellFormed(puzzle, sat));
        for (const TEngine* engine : {&ExactEngine, &CutsEngine}) {
            const TVerdictResult exact = (*engine)(puzzle, nullptr);
            QVERIFY2(exact.Verdict == sat.Verdict,
                     qPrintable(Describe(puzzle) +
                                QString::asprintf(" exact %d sat %d", exact.Verdict, sat.Verdict)));
            QVERIFY(WellFormed(puzzle, exact));
            if (exact.Verdict == vdUnique)
                QVERIFY(exact.Solution == sat.Solution);
        }
        ++seen[sat.Verdict];
    }
    QVERIFY2(seen[vdNone] > 0 && seen[vdUnique] > 0 && seen[vdSeveral] > 0,
             qPrintable(QString::asprintf("%d %d %d", seen[0], seen[1], seen[2])));
}

void TSolversTest::UniquePartitionsAreUniqueToBothEngines()
{
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const TRoomPartition partition = UniquePartition(15, 20, seed, 16);
        const TSolverPuzzle puzzle = PuzzleOfPartition(partition);
        const TVerdictResult exact = CheckUniqueness(puzzle);
        const TVerdictResult sat = CheckUniquenessSat(puzzle);
        QCOMPARE(exact.Verdict, vdUnique);
        QCOMPARE(sat.Verdict, vdUnique);
        QVERIFY(exact.Solution == partition.Owners);
        QVERIFY(sat.Solution == partition.Owners);
    }
}

void TSolversTest::FinderGivesTwoRealSolutions_data()
{
    // Loose boards of HardBoardSet(): small and mid-sized rooms (0, 1, 7), rectangles (3), and
    // winding rooms up to 120 cells (2) whose first solution only the walk of holes gives.
    QTest::addColumn<int>("index");
    for (int index : {0, 1, 2, 3, 7}) {
        const std::string name = HardBoardName(HardBoardSet()[index]);
        QTest::newRow(name.c_str()) << index;
    }
}

void TSolversTest::FinderGivesTwoRealSolutions()
{
    QFETCH(int, index);
    const TSolverPuzzle puzzle = MakeHardBoard(HardBoardSet()[index]);
    const TFinderResult found = FindTwoSolutions(puzzle, nullptr, nullptr);
    QCOMPARE(found.Found, 2);
    QVERIFY(IsSolution(puzzle, found.First));
    QVERIFY(IsSolution(puzzle, found.Second));
    QVERIFY(found.First != found.Second);
    // The exact engine hands back the finder's answer when its own search has none yet.
    const TVerdictResult exact = CheckUniqueness(puzzle);
    QCOMPARE(exact.Verdict, vdSeveral);
    QVERIFY(WellFormed(puzzle, exact));
    QCOMPARE(SolutionReplayFault(puzzle, exact.Second), QString());
}

void TSolversTest::FinderNeverClaimsTwoOnAUniquePuzzle()
{
    // Unique puzzles of mid-sized rooms: the finder finds the one solution, runs through all its
    // windows and claims no second.
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const TRoomPartition partition = UniquePartition(30, 30, seed, 16);
        const TSolverPuzzle puzzle = PuzzleOfPartition(partition);
        const TFinderResult found = FindTwoSolutions(puzzle, nullptr, nullptr);
        QCOMPARE(found.Found, 1);
        QVERIFY(found.First == partition.Owners);
        QCOMPARE(CheckUniqueness(puzzle).Verdict, vdUnique);
    }
}

void TSolversTest::BuiltInSampleVerdict()
{
    const TSolverPuzzle puzzle = BuiltInSamplePuzzle();
    QVERIFY(puzzle.CellCount() > 0);
    const TVerdictResult exact = CheckUniqueness(puzzle);
    const TVerdictResult sat = CheckUniquenessSat(puzzle);
    // The sample has exactly one solution, the same for both engines, and it replays to the
    // congratulation.
    QCOMPARE(exact.Verdict, vdUnique);
    QCOMPARE(sat.Verdict, vdUnique);
    QVERIFY(WellFormed(puzzle, exact));
    QVERIFY(sat.Solution == exact.Solution);
    QCOMPARE(SolutionReplayFault(puzzle, exact.Solution), QString());
}

void TSolversTest::CancelledSearchSaysSo()
{
    // A board of big rooms that takes the search a long while; the flag is up from the start.
    const TSolverPuzzle puzzle = PuzzleOfPartition(RandomPartition(30, 30, 2, 40));
    const std::atomic<bool> cancel{true};
    QCOMPARE(CheckUniqueness(puzzle, &cancel).Verdict, vdCancelled);
    QCOMPARE(CheckUniquenessSat(puzzle, &cancel).Verdict, vdCancelled);

    // Raised from another thread while the search runs (this board keeps both engines busy
    // for far longer than the wait; the finder answers the 30 x 30 ones of this kind in tens
    // of milliseconds).
    const TSolverPuzzle longer = PuzzleOfPartition(RandomPartition(50, 64, 4, 40));
    for (const TEngine* engine : {&ExactEngine, &SatEngine}) {
        std::atomic<bool> later{false};
        std::thread raiser([&later] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            later = true;
        });
        const TVerdictResult result = (*engine)(longer, &later);
        raiser.join();
        QCOMPARE(result.Verdict, vdCancelled);
        QVERIFY(result.Solution.empty() && result.Second.empty());
    }
}

void TSolversTest::CancelOfAWideBoard_data()
{
    // A 125 x 125 board of big symmetric rooms: millions of candidates to set up, and no
    // verdict in seconds (the finder decides the one of big rectangles in a fraction of a
    // second). The flag goes up during the set-up, in the probing and once the helper and the
    // finder beside it run.
    QTest::addColumn<int>("afterMs");
    QTest::newRow("at once") << 0;
    QTest::newRow("during the set-up") << 30;
    QTest::newRow("during the search") << 600;
}

void TSolversTest::CancelOfAWideBoard()
{
    QFETCH(int, afterMs);
    static const TSolverPuzzle puzzle = MakeHardBoard({125, 125, hbSymmetricRooms, 40, 0, 1});
    std::atomic<bool> cancel{false};
    std::thread raiser([&cancel, afterMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        cancel = true;
    });
    const TVerdictResult result = CheckUniqueness(puzzle, &cancel);
    raiser.join();
    QCOMPARE(result.Verdict, vdCancelled);
    QVERIFY(result.Solution.empty() && result.Second.empty());
}

QTEST_GUILESS_MAIN(TSolversTest)
#include "tst_solvers.moc"
