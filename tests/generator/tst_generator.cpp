// The generator: every puzzle it makes has exactly one solution by the exact engines, the grade
// asked for by the logical engine (and its score), replays into the game to the congratulation,
// keeps its stars off the frame, has rooms of the asked size and, for pictures, every room
// inside one tone with the tone's star colour.

#include "solver/ExactSolver.h"
#include "solver/Generator.h"
#include "solver/PictureTones.h"
#include "solver/SatSolver.h"

#include "board/BoardTypes.h"
#include "board/GameConstants.h"
#include "SolutionReplay.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// The share of the board's cells that lie in rooms filling their bounding box.
double BoxCellShare(const TCellOwners& owners, int rows, int cols, int starCount)
{
    // Each box starts inside out, top at rows and bottom at -1, so the first cell of a room sets
    // all four sides without a special case. A star without cells ends with zero cells against a
    // nonzero product and adds nothing.
    std::vector<int> top(starCount, rows), bottom(starCount, -1), left(starCount, cols),
        right(starCount, -1), cells(starCount, 0);
    for (int cell = 0; cell < rows * cols; ++cell) {
        // The owner indexes the vectors unchecked, so each cell must belong to a star below
        // starCount. The room size test calls this after Fault has accepted the solution.
        const int owner = owners[cell];
        top[owner] = std::min(top[owner], cell / cols);
        bottom[owner] = std::max(bottom[owner], cell / cols);
        left[owner] = std::min(left[owner], cell % cols);
        right[owner] = std::max(right[owner], cell % cols);
        ++cells[owner];
    }
    // A room fills its box when its cell count equals height times width. A 2 x 3 room has 6 cells
    // in a box of 6 and counts with all 6; an L of three cells spans a box of 4 and counts with
    // none. Rooms of one cell count as boxes too.
    int inBoxes = 0;
    for (int star = 0; star < starCount; ++star)
        if (cells[star] == (bottom[star] - top[star] + 1) * (right[star] - left[star] + 1))
            inBoxes += cells[star];
    return static_cast<double>(inBoxes) / (rows * cols);
}

// Picture stays empty here, which asks for a random puzzle whose tones come from the pattern of
// the seed. Tests that want a picture fill in Picture afterwards or build the request themselves.
TGenerateRequest Request(int rows, int cols, TGrade difficulty, std::uint64_t seed,
                         TRoomSize rooms = rsStandard)
{
    TGenerateRequest request;
    request.Rows = rows;
    request.Cols = cols;
    request.Difficulty = difficulty;
    request.Seed = seed;
    request.RoomSize = rooms;
    return request;
}

// The SAT cross-check cuts disconnected rooms one model at a time, and on boards of large rooms
// that takes minutes from about 20 x 20 on; it checks the smaller boards.
constexpr int MostSatCells = 200;

// A fixture that does not parse ends the whole run through qFatal instead of failing one check, so
// callers need not test the mask they get.
TToneMask Mask(const std::vector<std::string>& lines)
{
    TToneMask mask;
    std::string message;
    if (!ParseToneMask(lines, mask, message))
        qFatal("bad fixture mask: %s", message.c_str());
    return mask;
}

// Everything a generated puzzle must be, checked against the engines and the game; the failing
// check is named in the message.
QString Fault(const TGenerateRequest& request, const TGenerateResult& result)
{
    // The status comes first because a result that is not done carries a message and no puzzle;
    // all the later checks look into its stars and its solution. An empty return string means that
    // everything held.
    if (result.Status != gsDone)
        return QStringLiteral("status %1: %2")
            .arg(result.Status)
            .arg(QString::fromStdString(result.Message));
    const TSolverPuzzle& puzzle = result.Puzzle;
    if (puzzle.Rows != request.Rows || puzzle.Cols != request.Cols)
        return QStringLiteral("wrong size");
    // Stars sit in doubled coordinates: cell centres have odd numbers, grid lines even ones, and
    // the frame lies at 0 and at twice the size. With 10 rows a star's row may run from 1 to 19.
    for (const TSolverStar& star : puzzle.Stars)
        if (star.Row < 1 || star.Col < 1 || star.Row >= 2 * puzzle.Rows ||
            star.Col >= 2 * puzzle.Cols)
            return QStringLiteral("star on the frame at %1,%2").arg(star.Row).arg(star.Col);
    // This has to pass before the loops below, which use the owners in the solution as indexes
    // into the stars.
    if (!IsSolution(puzzle, result.Solution))
        return QStringLiteral("the solution handed back is none");
    const TVerdictResult verdict = CheckUniqueness(puzzle);
    if (verdict.Verdict != vdUnique)
        return QStringLiteral("exact verdict %1").arg(verdict.Verdict);
    // Being unique is not enough: the engine works from the puzzle alone, and the owners it finds
    // must match the generator's cell for cell.
    if (verdict.Solution != result.Solution)
        return QStringLiteral("the exact engine found another solution");
    // The 14 x 14 boards with 196 cells still get this second opinion, while the 16 x 16 disc with
    // 256 cells does without it.
    if (puzzle.CellCount() <= MostSatCells) {
        const TVerdictResult sat = CheckUniquenessSat(puzzle);
        // The message shows just the verdict, so if it gives the number of vdUnique, the SAT
        // engine agreed on uniqueness but found different owners.
        if (sat.Verdict != vdUnique || sat.Solution != result.Solution)
            return QStringLiteral("the SAT engine says %1").arg(sat.Verdict);
    }
    // The puzzle is graded afresh here, and both this grade and the one handed back must be the
    // grade asked for. The message prints the fresh one, so two equal numbers in it point to
    // result.Grade.
    const TGradeResult grade = GradePuzzle(puzzle);
    if (grade.Grade != request.Difficulty || result.Grade != request.Difficulty)
        return QStringLiteral("grade %1, asked %2").arg(grade.Grade).arg(request.Difficulty);
    // All four numbers are compared but the message prints just the points; equal points in it
    // mean that one of the step counts differs.
    const TLogicScore& score = result.Score;
    if (score.Points != grade.Score.Points || score.EasySteps != grade.Score.EasySteps ||
        score.MediumSteps != grade.Score.MediumSteps || score.HardSteps != grade.Score.HardSteps)
        return QStringLiteral("score %1 handed back, %2 by the grade")
            .arg(score.Points)
            .arg(grade.Score.Points);
    if (!result.OffTone.empty())
        return QStringLiteral("%1 cells off their tone").arg(result.OffTone.size());

    // The tones: pictures keep theirs; a random puzzle's room takes the tone most of its cells
    // have in the pattern of the seed (the first cell's on a tie).
    const TToneMask& tones = result.Tones;
    if (!request.Picture.Empty() && tones.Dark != request.Picture.Dark)
        return QStringLiteral("the picture's tones were not kept");
    if (request.Picture.Empty()) {
        // The pattern is rebuilt from the request's own size and seed. A generator that moved on
        // to another pattern while retrying, or drew it from a changed seed, would be reported by
        // the check below.
        const TToneMask pattern = PatternMask(request.Rows, request.Cols, request.Seed);
        std::vector<int> dark(puzzle.Stars.size(), 0), cells(puzzle.Stars.size(), 0),
            first(puzzle.Stars.size(), -1);
        // Cells are visited row by row from the top left, so the first one noted for a star is the
        // leftmost cell of the room's top row. That cell settles a tie.
        for (int cell = 0; cell < puzzle.CellCount(); ++cell) {
            const int star = result.Solution[cell];
            dark[star] += pattern.Dark[cell];
            ++cells[star];
            if (first[star] < 0)
                first[star] = cell;
        }
        for (std::size_t star = 0; star < puzzle.Stars.size(); ++star) {
            // Doubling the dark count compares it with half the room without fractions. With 3
            // dark of 5 cells, 6 > 5 makes the star black; 2 of 5 gives 4 < 5 and white; 2 of 4 is
            // a tie, and the tone of the first cell decides.
            const bool black = 2 * dark[star] > cells[star] ||
                               (2 * dark[star] == cells[star] && pattern.Dark[first[star]] != 0);
            if (black != (puzzle.Stars[star].Colour == scBlack))
                return QStringLiteral("star %1 is not of its room's tone in the pattern").arg(star);
        }
    }
    // This runs for both kinds of puzzle. For a picture, whose tones were just found unchanged, it
    // proves that no room crosses a tone. For a random puzzle it demands that Tones holds the
    // rooms' final tones, not the raw pattern, which may differ in the minority cells.
    for (int cell = 0; cell < puzzle.CellCount(); ++cell) {
        const bool dark = puzzle.Stars[result.Solution[cell]].Colour == scBlack;
        if (dark != (tones.Dark[cell] != 0))
            return QStringLiteral("cell %1 in a room of the other tone").arg(cell);
    }

    return SolutionReplayFault(puzzle, result.Solution);
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests. A slot ending in
// _data is not a test itself: it fills the table for the slot of the same name, which then runs
// once per row. Renaming one of a pair without the other breaks that link.
class TGeneratorTest : public QObject {
    Q_OBJECT
private slots:
    void RandomPuzzlesAreUniqueAndGradedAsAsked_data();
    void RandomPuzzlesAreUniqueAndGradedAsAsked();
    void PicturePuzzlesKeepEveryRoomInOneTone_data();
    void PicturePuzzlesKeepEveryRoomInOneTone();
    void RoomsHaveTheAskedSize_data();
    void RoomsHaveTheAskedSize();
    void FlatPartsOfAPictureBecomeLargeRooms();
    void SameSeedSamePuzzleOtherSeedOther();
    void BadRequestsAreRefused_data();
    void BadRequestsAreRefused();
    void OneCellIsNeverHard();
    void CancelStopsAndProgressClimbsToTheEnd();
    void TextMasks_data();
    void TextMasks();
    void ImagesReduceToTwoTones();
    void DefaultBoardSizeKeepsTheAspect_data();
    void DefaultBoardSizeKeepsTheAspect();
    void BuiltInSampleIsUniqueAndKeepsItsPicture();
};

void TGeneratorTest::RandomPuzzlesAreUniqueAndGradedAsAsked_data()
{
    // Enums travel through the tables as int and are cast back in the test, which spares
    // registering them as meta types. The values of a row must follow the order of the columns,
    // and QFETCH needs the same name and type as the column.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("difficulty");
    // A count, not a seed: 4 means that seeds 1 to 4 are each tried.
    QTest::addColumn<int>("seeds");
    // The boards of one row or one cell are the extremes, where rooms can grow in one direction or
    // not at all.
    QTest::newRow("1x1 easy") << 1 << 1 << int(gdEasy) << 2;
    QTest::newRow("1x17 easy") << 1 << 17 << int(gdEasy) << 3;
    QTest::newRow("4x7 easy") << 4 << 7 << int(gdEasy) << 6;
    QTest::newRow("10x10 easy") << 10 << 10 << int(gdEasy) << 4;
    QTest::newRow("10x10 medium") << 10 << 10 << int(gdMedium) << 4;
    QTest::newRow("10x10 hard") << 10 << 10 << int(gdHard) << 4;
    QTest::newRow("9x14 medium") << 9 << 14 << int(gdMedium) << 2;
    QTest::newRow("13x8 hard") << 13 << 8 << int(gdHard) << 2;
    QTest::newRow("20x20 hard") << 20 << 20 << int(gdHard) << 1;
}

void TGeneratorTest::RandomPuzzlesAreUniqueAndGradedAsAsked()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, difficulty);
    QFETCH(int, seeds);
    for (int seed = 1; seed <= seeds; ++seed) {
        const TGenerateRequest request = Request(rows, cols, TGrade(difficulty), seed);
        const TGenerateResult result = GeneratePuzzle(request);
        const QString fault = Fault(request, result);
        // QVERIFY2 leaves the test at the first fault, so the message carries the seed with which
        // that puzzle can be made again.
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(fault)));
    }
}

void TGeneratorTest::PicturePuzzlesKeepEveryRoomInOneTone_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("rooms");
    // A heart with one-cell-wide tips and a diagonal thread: thin features split into rooms of
    // one cell rather than change tone.
    const QStringList heart = {
        "............",
        "..##....##..",
        ".####..####.",
        ".##########.",
        ".##########.",
        "..########..",
        "...######...",
        "....####....",
        ".....##.....",
        "#.....#.....",
        ".#..........",
        "..#.........",
    };
    // The same picture is asked for in two grades, so the tones must hold whatever difficulty the
    // rooms are shaped for.
    QTest::newRow("heart easy") << heart << int(gdEasy) << int(rsStandard);
    QTest::newRow("heart medium") << heart << int(gdMedium) << int(rsStandard);
    // Every cell alone in its tone: nothing but rooms of one cell fits.
    QTest::newRow("fine chequer") << QStringList{"#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#"}
                                  << int(gdEasy) << int(rsStandard);
    const QStringList ring = {
        "..............",
        "....######....",
        "..##########..",
        ".####....####.",
        ".###......###.",
        ".###......###.",
        ".####....####.",
        "..##########..",
        "....######....",
        "..............",
    };
    QTest::newRow("ring hard") << ring << int(gdHard) << int(rsStandard);
    // Large rooms on 24 x 30 cells, where the start grows each room as far as its tone allows.
    QStringList disc;
    // The disc is centred between the middle cells and has a radius of 9, as 81 is its square. Row
    // 3, column 14 gives 72.25 + 0.25 = 72.5 and is dark; row 2 in the same column gives 90.5 and
    // is light.
    for (int i = 0; i < 24; ++i) {
        QString line;
        for (int j = 0; j < 30; ++j)
            line += (i - 11.5) * (i - 11.5) + (j - 14.5) * (j - 14.5) <= 81.0 ? '#' : '.';
        disc << line;
    }
    QTest::newRow("disc medium large") << disc << int(gdMedium) << int(rsLarge);
}

void TGeneratorTest::PicturePuzzlesKeepEveryRoomInOneTone()
{
    QFETCH(QStringList, picture);
    QFETCH(int, difficulty);
    QFETCH(int, rooms);
    std::vector<std::string> lines;
    for (const QString& line : picture)
        lines.push_back(line.toStdString());
    TGenerateRequest request;
    request.Picture = Mask(lines);
    // The board takes its size from the mask, because a picture of any other size is refused with
    // gsBadPicture.
    request.Rows = request.Picture.Rows;
    request.Cols = request.Picture.Cols;
    request.Difficulty = TGrade(difficulty);
    request.RoomSize = TRoomSize(rooms);
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        request.Seed = seed;
        const TGenerateResult result = GeneratePuzzle(request);
        const QString fault = Fault(request, result);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(fault)));
        // Both colours occur, since both tones do.
        bool white = false, black = false;
        // The conditional yields the variable itself, so the assignment sets the flag of this
        // star's colour and leaves the other alone.
        for (const TSolverStar& star : result.Puzzle.Stars)
            (star.Colour == scBlack ? black : white) = true;
        QVERIFY(white && black);
    }
}

void TGeneratorTest::RoomsHaveTheAskedSize_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("rooms");
    QTest::addColumn<int>("largest");  // the largest room holds at least this many cells
    // Below this share of the cells lie in rooms that fill their bounding box, over the seeds.
    QTest::addColumn<double>("boxCells");
    // The share is tested with a strict less-than, so a limit of 1.0 still fails if every room on
    // all three seeds is a rectangle.
    QTest::newRow("10x10 medium standard")
        << 10 << 10 << int(gdMedium) << int(rsStandard) << 15 << 1.0;
    // A floor of 0 for the largest room switches that check off, since small rooms promise no
    // large one.
    QTest::newRow("10x10 easy small") << 10 << 10 << int(gdEasy) << int(rsSmall) << 0 << 1.0;
    QTest::newRow("12x12 medium large") << 12 << 12 << int(gdMedium) << int(rsLarge) << 15 << 1.0;
    QTest::newRow("14x14 easy standard")
        << 14 << 14 << int(gdEasy) << int(rsStandard) << 15 << 1.0;
    // Large rooms on a large board are reshaped: else most of their cells lie in rectangles.
    QTest::newRow("25x25 medium large") << 25 << 25 << int(gdMedium) << int(rsLarge) << 15 << 0.5;
    // Above 1,000 cells no board is made again for its rooms' sake.
    QTest::newRow("30x36 hard large") << 30 << 36 << int(gdHard) << int(rsLarge) << 15 << 1.0;
}

void TGeneratorTest::RoomsHaveTheAskedSize()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, difficulty);
    QFETCH(int, rooms);
    QFETCH(int, largest);
    QFETCH(double, boxCells);
    const TRoomBand band = RoomSizeBand(TRoomSize(rooms));
    // The average over the three seeds is what the limit applies to. Shares of 0.6, 0.4 and 0.4
    // average about 0.47 and pass a limit of 0.5, although the first seed alone would not.
    double boxShare = 0.0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const TGenerateRequest request =
            Request(rows, cols, TGrade(difficulty), seed, TRoomSize(rooms));
        const TGenerateResult result = GeneratePuzzle(request);
        const QString fault = Fault(request, result);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(fault)));
        const TRoomStats stats =
            RoomStatsOf(result.Solution, static_cast<int>(result.Puzzle.Stars.size()));
        // Both ends of the band are allowed. It binds the mean and not the single room, so rooms
        // far smaller or larger than the band may occur.
        QVERIFY2(stats.Mean >= band.Low && stats.Mean <= band.High,
                 qPrintable(QStringLiteral("seed %1: mean room %2 outside %3..%4")
                                .arg(seed)
                                .arg(stats.Mean)
                                .arg(band.Low)
                                .arg(band.High)));
        QVERIFY2(stats.Largest >= largest,
                 qPrintable(QStringLiteral("seed %1: largest room %2").arg(seed).arg(stats.Largest)));
        // The divisor is the number of seeds in the loop; the two have to change together, or the
        // sum is no longer an average.
        boxShare += BoxCellShare(result.Solution, rows, cols,
                                 static_cast<int>(result.Puzzle.Stars.size())) /
                    3.0;
    }
    QVERIFY2(boxShare < boxCells,
             qPrintable(QStringLiteral("%1 of the cells in rooms that fill their box")
                            .arg(boxShare)));
    // The sizes are ordered: the small ones below the standard, the standard below the large.
    QVERIFY(RoomSizeBand(rsSmall).High <= RoomSizeBand(rsStandard).Low);
    // Just the lower ends are compared here, so the standard and the large band may overlap,
    // unlike the small and the standard one, which at most touch.
    QVERIFY(RoomSizeBand(rsStandard).Low < RoomSizeBand(rsLarge).Low);
}

void TGeneratorTest::FlatPartsOfAPictureBecomeLargeRooms()
{
    // A dark disc on a light ground: both tones have wide flat parts, so each has a room of at
    // least ten cells, and the rooms are far larger than single cells on average.
    TGenerateRequest request;
    request.Rows = request.Cols = 16;
    request.Difficulty = gdMedium;
    // This mask is filled by hand instead of parsed, so its size and the 256 values pushed below,
    // row by row, have to agree.
    request.Picture.Rows = request.Picture.Cols = 16;
    // The centre lies at 7.5, 7.5. Row 3, column 7 gives 20.25 + 0.25 = 20.5, below 30 and dark;
    // row 2, column 7 gives 30.5 and is light.
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            request.Picture.Dark.push_back((i - 7.5) * (i - 7.5) + (j - 7.5) * (j - 7.5) < 30 ? 1
                                                                                             : 0);
    for (std::uint64_t seed = 1; seed <= 2; ++seed) {
        request.Seed = seed;
        const TGenerateResult result = GeneratePuzzle(request);
        const QString fault = Fault(request, result);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(fault)));
        std::vector<int> sizes(result.Puzzle.Stars.size(), 0);
        for (std::uint16_t owner : result.Solution)
            ++sizes[owner];
        int largestDark = 0, largestLight = 0;
        // The room's colour picks which maximum is updated, and the same test on the right picks
        // the one to compare with, so the two must stay alike.
        for (std::size_t star = 0; star < sizes.size(); ++star)
            (result.Puzzle.Stars[star].Colour == scBlack ? largestDark : largestLight) =
                std::max(result.Puzzle.Stars[star].Colour == scBlack ? largestDark : largestLight,
                         sizes[star]);
        QVERIFY2(largestDark >= 10 && largestLight >= 10,
                 qPrintable(QStringLiteral("seed %1: largest rooms %2 dark, %3 light")
                                .arg(seed)
                                .arg(largestDark)
                                .arg(largestLight)));
        // On 256 cells a mean of 4 allows at most 64 rooms.
        QVERIFY(RoomStatsOf(result.Solution, static_cast<int>(sizes.size())).Mean >= 4.0);
    }
}

void TGeneratorTest::SameSeedSamePuzzleOtherSeedOther()
{
    for (int difficulty : {int(gdEasy), int(gdMedium), int(gdHard)}) {
        const TGenerateRequest request = Request(9, 11, TGrade(difficulty), 77);
        const TGenerateResult first = GeneratePuzzle(request);
        const TGenerateResult again = GeneratePuzzle(request);
        // Without this check two failed runs would pass as the same puzzle, since both would come
        // back without stars.
        QCOMPARE(int(first.Status), int(gsDone));
        QVERIFY(first.Puzzle.Stars == again.Puzzle.Stars);
        QVERIFY(first.Solution == again.Solution);
        // The neighbouring seed with all else equal: a seed that is ignored, or whose lowest bit
        // is lost, would give the same stars again.
        const TGenerateResult other = GeneratePuzzle(Request(9, 11, TGrade(difficulty), 78));
        QCOMPARE(int(other.Status), int(gsDone));
        QVERIFY(!(first.Puzzle.Stars == other.Puzzle.Stars));
    }
}

void TGeneratorTest::BadRequestsAreRefused_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("rooms");
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString sizeText = QStringLiteral("盤の大きさは縦・横とも1から125までです。");
    const int standard = rsStandard;
    // 0 and 126 lie just outside the allowed 1 to 125 on either side, each paired with a good
    // other dimension, so one bad dimension has to be enough.
    QTest::newRow("no rows") << 0 << 5 << int(gdEasy) << standard << QStringList()
                             << int(gsBadSize) << sizeText;
    QTest::newRow("126 columns") << 5 << 126 << int(gdEasy) << standard << QStringList()
                                 << int(gsBadSize) << sizeText;
    QTest::newRow("negative") << -3 << 4 << int(gdEasy) << standard << QStringList()
                              << int(gsBadSize) << sizeText;
    // This grade exists as an answer of the logical engine but cannot be asked for.
    QTest::newRow("needs trial is no difficulty")
        << 5 << 5 << int(gdNeedsTrial) << standard << QStringList() << int(gsBadDifficulty)
        << QStringLiteral("難しさは「易しい」「普通」「難しい」のどれかです。");
    // RoomSizeCount serves as a value that names no room size.
    QTest::newRow("no such room size")
        << 5 << 5 << int(gdEasy) << int(RoomSizeCount) << QStringList() << int(gsBadRoomSize)
        << QStringLiteral("部屋の大きさは「小さめ」「標準」「大きめ」のどれかです。");
    QTest::newRow("picture of another size")
        << 3 << 4 << int(gdEasy) << standard << QStringList{"#..", "..#", "#.."}
        << int(gsBadPicture) << QStringLiteral("絵の大きさが盤の大きさと合いません。");
    QTest::newRow("all dark") << 2 << 3 << int(gdEasy) << standard << QStringList{"###", "###"}
                              << int(gsBadPicture) << QStringLiteral("絵に明るい部分がありません。");
    QTest::newRow("all light") << 2 << 3 << int(gdEasy) << standard << QStringList{"...", "..."}
                               << int(gsBadPicture) << QStringLiteral("絵に暗い部分がありません。");
}

void TGeneratorTest::BadRequestsAreRefused()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, difficulty);
    QFETCH(int, rooms);
    QFETCH(QStringList, picture);
    QFETCH(int, status);
    QFETCH(QString, message);
    TGenerateRequest request = Request(rows, cols, TGrade(difficulty), 1, TRoomSize(rooms));
    // The picture keeps its own size instead of setting the board's, which lets the 3 x 3 picture
    // meet a board of 3 x 4. Without a picture the request stays one for a random puzzle.
    if (!picture.isEmpty()) {
        std::vector<std::string> lines;
        for (const QString& line : picture)
            lines.push_back(line.toStdString());
        request.Picture = Mask(lines);
    }
    const TGenerateResult result = GeneratePuzzle(request);
    QCOMPARE(int(result.Status), status);
    QCOMPARE(QString::fromStdString(result.Message), message);
    QVERIFY(result.Puzzle.Stars.empty());
    // No attempts means that the request was turned down before any work on a puzzle began.
    QCOMPARE(result.Attempts, 0);
}

void TGeneratorTest::OneCellIsNeverHard()
{
    // One cell has one puzzle, the star at its centre, and the simplest rule solves it.
    const TGenerateResult result = GeneratePuzzle(Request(1, 1, gdHard, 3));
    // The request itself is valid, so the outcome is giving up and not one of the refusals for bad
    // input.
    QCOMPARE(int(result.Status), int(gsGaveUp));
    QCOMPARE(QString::fromStdString(result.Message),
             QStringLiteral("この大きさでは「難しい」の問題を作れませんでした。"));
    QVERIFY(result.Puzzle.Stars.empty());
}

void TGeneratorTest::CancelStopsAndProgressClimbsToTheEnd()
{
    // The flag is already up before the call, so the generator has to look at it itself and come
    // back without stars.
    std::atomic<bool> cancel{true};
    int calls = 0;
    const TGenerateResult stopped =
        GeneratePuzzle(Request(30, 30, gdHard, 5), &cancel, [&](double) { ++calls; });
    QCOMPARE(int(stopped.Status), int(gsCancelled));
    QCOMPARE(QString::fromStdString(stopped.Message), QStringLiteral("問題作りを中止しました。"));
    QVERIFY(stopped.Puzzle.Stars.empty());

    // Cancelled from the progress callback, as a window's button would, half-way through.
    cancel = false;
    std::vector<double> seen;
    const TGenerateResult halfway = GeneratePuzzle(Request(30, 30, gdHard, 5), &cancel,
                                                   [&](double fraction) {
                                                       seen.push_back(fraction);
                                                       cancel = true;
                                                   });
    // A cancel may come too late: if the work ends before the flag is looked at again, a finished
    // puzzle is a fair result, provided the last progress reported was the full 1.0.
    QVERIFY(halfway.Status == gsCancelled || (halfway.Status == gsDone && seen.back() == 1.0));

    // The callback above left the flag raised, which would stop this run too, and the old
    // fractions would spoil the check of the order.
    cancel = false;
    seen.clear();
    const TGenerateResult done =
        GeneratePuzzle(Request(30, 30, gdMedium, 5), &cancel, [&](double f) { seen.push_back(f); });
    QCOMPARE(int(done.Status), int(gsDone));
    QVERIFY(!seen.empty());
    // Equal neighbours count as sorted, so progress may stand still between two calls but must not
    // fall back.
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QCOMPARE(seen.back(), 1.0);
}

void TGeneratorTest::TextMasks_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");  // empty: read
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("dark");
    QTest::newRow("plain") << QStringList{"#..", ".#."} << QString() << 2 << 3 << 2;
    // The carriage return must not count as a cell, or the mask would have 3 columns instead of 2.
    // Lines that are empty or hold just spaces are dropped at the end, which leaves 2 rows.
    QTest::newRow("CR LF and blank lines at the end")
        << QStringList{"##\r", "..\r", "", "  "} << QString() << 2 << 2 << 2;
    // In rows that expect a message the three zeros are placeholders; the test returns before
    // comparing them.
    QTest::newRow("nothing") << QStringList{"", ""} << QStringLiteral("絵の行がありません。") << 0
                             << 0 << 0;
    QTest::newRow("ragged") << QStringList{"#..", ".#"}
                            << QStringLiteral("2行目の長さが1行目と違います。") << 0 << 0 << 0;
    QTest::newRow("other character")
        << QStringList{"#..", ".#.", "#x."}
        << QStringLiteral("3行目に「#」「.」以外の文字があります。") << 0 << 0 << 0;
}

void TGeneratorTest::TextMasks()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, dark);
    std::vector<std::string> text;
    for (const QString& line : lines)
        text.push_back(line.toStdString());
    TToneMask mask;
    // A marker no fixture here can produce, which shows below whether a failed read touched the
    // caller's mask.
    mask.Rows = 99;
    std::string reason;
    const bool read = ParseToneMask(text, mask, reason);
    QCOMPARE(read, message.isEmpty());
    // This also requires the reason to be empty after a successful read.
    QCOMPARE(QString::fromStdString(reason), message);
    if (!read) {
        QCOMPARE(mask.Rows, 99);  // left as it was
        return;
    }
    QCOMPARE(mask.Rows, rows);
    QCOMPARE(mask.Cols, cols);
    QCOMPARE(mask.DarkCount(), dark);
}

void TGeneratorTest::ImagesReduceToTwoTones()
{
    // A dark disc on a light-grey ground with a transparent border (which counts as white).
    QImage image(80, 40, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the border would hold chance values without this fill.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is read and saved.
        QPainter painter(&image);
        // Reduced to 10 rows and 20 columns, each cell covers 4 x 4 pixels, so the margin of 4
        // pixels left here is exactly one cell wide.
        painter.fillRect(QRect(4, 4, 72, 32), QColor(200, 200, 200));
        painter.setBrush(QColor(40, 40, 40));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(40, 20), 14, 14);
    }
    const TToneMask mask = ToneMaskOfImage(image, 10, 20);
    QCOMPARE(mask.Rows, 10);
    QCOMPARE(mask.Cols, 20);
    QCOMPARE(int(mask.Dark[5 * 20 + 10]), 1);  // the disc's centre
    QCOMPARE(int(mask.Dark[0]), 0);            // the border
    // Column 3 covers the pixels from x = 12 to 15, well left of the disc, which starts at x = 26.
    // The grey ground must therefore come out light.
    QCOMPARE(int(mask.Dark[5 * 20 + 3]), 0);   // the ground
    // The disc covers about 616 pixels, or some 38 cells of 16 pixels, with room on both sides for
    // how its edge falls. Were the ground taken as dark too, there would be about 144 cells and
    // the upper limit would catch it.
    QVERIFY(mask.DarkCount() > 20 && mask.DarkCount() < 100);

    // Through a file, at the default size (the image's own) and at an asked one.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("disc.png"));
    QVERIFY(image.save(png));
    TToneMask read;
    QString message;
    // Zero for both sizes asks for the default. The image has 40 x 80 pixels and fits within 125,
    // so each pixel becomes a cell.
    QVERIFY(ReadPicture(png, 0, 0, read, message));
    QCOMPARE(read.Rows, 40);
    QCOMPARE(read.Cols, 80);
    QVERIFY(ReadPicture(png, 10, 20, read, message));
    // PNG keeps pixels and transparency without loss, so the way through the file must give the
    // very same tones.
    QVERIFY(read.Dark == mask.Dark);

    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    // Closing writes out the buffered bytes before the file is opened for reading.
    file.close();
    QVERIFY(!ReadPicture(broken, 0, 0, read, message));
    QVERIFY2(message.startsWith(QStringLiteral("画像 broken.png を読めません")), qPrintable(message));
    // The file is good and 3 columns are allowed; the 126 rows alone must cause the refusal.
    QVERIFY(!ReadPicture(png, 126, 3, read, message));
    QCOMPARE(message, QStringLiteral("盤の大きさは縦・横とも1から125までです。"));
}

void TGeneratorTest::DefaultBoardSizeKeepsTheAspect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("board");
    QTest::newRow("small stays") << QSize(30, 20) << QSize(30, 20);
    // QSize is width by height. The exact height is 62.5 and 62 is expected, while the tall
    // picture's 41.67 gives 42, so neither cutting off the fraction nor rounding halves up fits
    // both rows.
    QTest::newRow("wide") << QSize(1000, 500) << QSize(125, 62);
    QTest::newRow("tall") << QSize(300, 900) << QSize(42, 125);
    // Scaling gives a height of 0.025, which must be held at 1, as a board without rows is not
    // allowed.
    QTest::newRow("thin line") << QSize(5000, 1) << QSize(125, 1);
}

void TGeneratorTest::DefaultBoardSizeKeepsTheAspect()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, board);
    QCOMPARE(DefaultBoardSize(picture), board);
}

void TGeneratorTest::BuiltInSampleIsUniqueAndKeepsItsPicture()
{
    const TSolverPuzzle puzzle = BuiltInSamplePuzzle();
    // An empty puzzle would let the loop over the cells at the end pass without comparing
    // anything.
    QVERIFY(puzzle.CellCount() > 0);
    const TVerdictResult verdict = CheckUniqueness(puzzle);
    QCOMPARE(int(verdict.Verdict), int(vdUnique));

    // Its numbers: 185 stars, 118 white and 67 black; by kind of point (cell, vertical side,
    // horizontal side, vertex).
    int white = 0, black = 0;
    int kinds[4] = {};
    for (const TSolverStar& star : puzzle.Stars) {
        ++(star.Colour == scBlack ? black : white);
        // An even row adds 2 and an even column adds 1. A star at row 3, column 4 has kind 1, on a
        // vertical side; row 4, column 4 gives kind 3, a vertex. The four counts below add up to
        // the 185 stars.
        ++kinds[(star.Row % 2 == 0 ? 2 : 0) + (star.Col % 2 == 0 ? 1 : 0)];
    }
    QCOMPARE(int(puzzle.Stars.size()), 185);
    QCOMPARE(white, 118);
    QCOMPARE(black, 67);
    QCOMPARE(kinds[0], 59);
    QCOMPARE(kinds[1], 47);
    QCOMPARE(kinds[2], 54);
    QCOMPARE(kinds[3], 25);

    // The one solution paints the picture: blue (black stars) inside, yellow outside.
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/sample-picture.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> picture = file.readAll().split('\n');
    for (int cell = 0; cell < puzzle.CellCount(); ++cell) {
        // The file must have a line for each row of the board with at least as many characters as
        // columns. Anything after the last column, such as a carriage return, is not looked at.
        const char tone = picture[cell / puzzle.Cols][cell % puzzle.Cols];
        const bool blue = puzzle.Stars[verdict.Solution[cell]].Colour == scBlack;
        QCOMPARE(blue, tone == 'B');
    }
}

// The application made here is without a GUI, so the tests need no display. Painting shapes on a
// QImage works that way; drawing text would need a GUI application for its fonts.
QTEST_GUILESS_MAIN(TGeneratorTest)
#include "tst_generator.moc"
