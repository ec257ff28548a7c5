// The finder's walk of holes: from the maker's rooms with holes in them, every room it hands
// back holds its star's cells, is symmetric about its star and joined, and holes that can pair
// up are filled.

#include "solver/SolverPuzzle.h"
#include "solver/RandomPartition.h"
#include "solver/SolutionWindow.h"

#include "HardBoards.h"

#include <QTest>

#include <algorithm>

class THoleWalkTest : public QObject {
    Q_OBJECT
private slots:
    void HoleWalkKeepsRoomsWhole_data();
    void HoleWalkKeepsRoomsWhole();
};

// True when every room of owners (holes allowed) holds its star's cells, is symmetric about
// its star and joined.
static bool RoomsWhole(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    const int cols = puzzle.Cols;
    std::vector<char> reached(owners.size(), 0);
    for (std::size_t s = 0; s < puzzle.Stars.size(); ++s) {
        std::vector<int> todo;
        for (int c : TouchedCells(puzzle, puzzle.Stars[s])) {
            if (owners[c] != s)
                return false;
            reached[c] = 1;
            todo.push_back(c);
        }
        while (!todo.empty()) {
            const int c = todo.back();
            todo.pop_back();
            const int i = c / cols;
            const int j = c % cols;
            for (auto [ni, nj] : {std::pair{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}}) {
                const int n = ni * cols + nj;
                if (ni >= 0 && nj >= 0 && ni < puzzle.Rows && nj < cols && !reached[n] &&
                    owners[n] == s) {
                    reached[n] = 1;
                    todo.push_back(n);
                }
            }
        }
    }
    for (std::size_t c = 0; c < owners.size(); ++c) {
        if (owners[c] == NoOwner)
            continue;
        const TSolverStar& star = puzzle.Stars[owners[c]];
        const int mi = star.Row - 1 - static_cast<int>(c) / cols;
        const int mj = star.Col - 1 - static_cast<int>(c) % cols;
        if (!reached[c] || mi < 0 || mj < 0 || mi >= puzzle.Rows || mj >= cols ||
            owners[mi * cols + mj] != owners[c])
            return false;
    }
    return true;
}

void THoleWalkTest::HoleWalkKeepsRoomsWhole_data()
{
    // The maker's rooms with holes: on 30x30/sym40, every seventh room emptied down to its
    // star's cells (the walk fills them all); on 50x64/sym12, the room of a star on a cell's
    // centre given up with its star (an odd number of holes, which pairs of cells never fill).
    QTest::addColumn<bool>("takeStar");
    QTest::newRow("rooms emptied") << false;
    QTest::newRow("odd room without its star") << true;
}

void THoleWalkTest::HoleWalkKeepsRoomsWhole()
{
    QFETCH(bool, takeStar);
    TCellOwners owners;
    TSolverPuzzle puzzle = MakeHardBoard(HardBoardSet()[takeStar ? 8 : 2], &owners);
    if (takeStar) {
        std::size_t taken = 0;
        while (puzzle.Stars[taken].Row % 2 == 0 || puzzle.Stars[taken].Col % 2 == 0)
            ++taken;
        puzzle.Stars.erase(puzzle.Stars.begin() + static_cast<std::ptrdiff_t>(taken));
        for (std::uint16_t& owner : owners)
            if (owner == taken)
                owner = NoOwner;
            else if (owner > taken)
                --owner;
    } else {
        std::vector<char> starCell(owners.size(), 0);
        for (const TSolverStar& star : puzzle.Stars)
            for (int c : TouchedCells(puzzle, star))
                starCell[c] = 1;
        for (std::size_t c = 0; c < owners.size(); ++c)
            if (owners[c] % 7 == 0 && !starCell[c])
                owners[c] = NoOwner;
    }
    const TCellOwners start = owners;
    QVERIFY(RoomsWhole(puzzle, owners));
    TFinderBoard board(puzzle);
    const TFinderFlags flags(nullptr, nullptr);
    const bool filled = WalkHoles(board, flags, owners, 300000, 1);
    QCOMPARE(filled, !takeStar);
    QVERIFY(RoomsWhole(puzzle, owners));
    if (filled)
        QVERIFY(IsSolution(puzzle, owners));
    else
        QVERIFY(std::count(owners.begin(), owners.end(), NoOwner) <=
                std::count(start.begin(), start.end(), NoOwner));
}

QTEST_GUILESS_MAIN(THoleWalkTest)
#include "tst_holewalk.moc"
