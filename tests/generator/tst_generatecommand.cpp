// brindlemar-tool generate as a user runs it: the files it writes are unique puzzles of the asked
// size and grade, the same seed writes the same file, and every refused request exits with 2
// and writes nothing.

#include "ToolRun.h"
#include "WorkFolder.h"
#include "board/BoardTypes.h"
#include "files/PuzzleText.h"
#include "files/TextFiles.h"
#include "solver/ExactSolver.h"
#include "solver/Generator.h"
#include "solver/LogicSolver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTest>

namespace {

// Starts the tool with the generate command in a work folder of the test's own and judges it by
// exit status, output and the files left there. Written puzzles are not compared with stored ones:
// ReadBack() parses them and the solver engines work out uniqueness and grade afresh, so the
// tool's own claims, including its JSON, are measured against the file. The folder must be entered
// before the tool runs, because all names passed to it are relative.
TToolRun RunGenerate(const QStringList& args)
{
    return RunTool(QStringList{QStringLiteral("generate")} + args);
}

// The puzzle in a written file, read back through the program's reader.
bool ReadBack(const QString& name, TSolverPuzzle& puzzle)
{
    QStringList lines;
    QString error;
    TPuzzleContents contents;
    TPuzzleFault fault;
    // The parser runs only if the file could be read. On failure the caller's puzzle stays as it
    // was.
    if (!ReadTextFileLines(name, lines, error) || !ParsePuzzleLines(lines, false, contents, fault))
        return false;
    puzzle = MakeSolverPuzzle(contents);
    return true;
}

// Gives an empty array for a file that cannot be opened, so two missing files would compare equal;
// a caller has to check for content first.
QByteArray Bytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each test function holds its TWorkFolder as a local variable, and functions with data run once
// per row, so no row sees the files of another.
class TGenerateCommandTest : public QObject {
    Q_OBJECT
private slots:
    void WritesAUniquePuzzleOfTheAskedGrade_data();
    void WritesAUniquePuzzleOfTheAskedGrade();
    void SameSeedSameFileAndOverwriteOnlyWithForce();
    void CountWritesNumberedFilesWithJson();
    void RoomSizesAsAsked_data();
    void RoomSizesAsAsked();
    void PictureFromAnImage();
    void RefusalsWriteNothing_data();
    void RefusalsWriteNothing();
};

void TGenerateCommandTest::WritesAUniquePuzzleOfTheAskedGrade_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("grade");
    QTest::newRow("20x20 medium seed 7")
        << QStringList{"--size", "20x20", "--difficulty", "普通", "--seed", "7"} << 20 << 20
        << int(gdMedium);
    // The only size here that is not square: rows and columns taken the wrong way round would pass
    // in the other rows of this table.
    QTest::newRow("rows before columns, easy in English")
        << QStringList{"--size", "6x15", "--difficulty", "easy", "--seed", "3"} << 6 << 15
        << int(gdEasy);
    QTest::newRow("hard") << QStringList{"--size", "12x12", "--difficulty", "難しい", "--seed", "1"}
                          << 12 << 12 << int(gdHard);
    // Neither size, difficulty nor seed is given, so this row pins the defaults of the first two.
    QTest::newRow("defaults: 10x10 medium") << QStringList{} << 10 << 10 << int(gdMedium);
}

void TGenerateCommandTest::WritesAUniquePuzzleOfTheAskedGrade()
{
    QFETCH(QStringList, args);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, grade);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    const TToolRun run = RunGenerate(args + QStringList{"-o", "out.txt"});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    QVERIFY(run.Err.isEmpty());  // no progress line when standard error is no terminal
    // For the 6x15 row the output has to begin with "out.txt: 6x15 ", rows first.
    QVERIFY(run.Out.startsWith(QStringLiteral("out.txt: %1x%2 ").arg(rows).arg(cols)));
    TSolverPuzzle puzzle;
    QVERIFY(ReadBack(QStringLiteral("out.txt"), puzzle));
    QCOMPARE(puzzle.Rows, rows);
    QCOMPARE(puzzle.Cols, cols);
    QCOMPARE(int(CheckUniqueness(puzzle).Verdict), int(vdUnique));
    QCOMPARE(int(GradePuzzle(puzzle).Grade), grade);
}

void TGenerateCommandTest::SameSeedSameFileAndOverwriteOnlyWithForce()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    // Ends in -o, so each call only adds the file name.
    const QStringList args = {"--size", "9x9", "--seed", "42", "-o"};
    QCOMPARE(RunGenerate(args + QStringList{"a.txt"}).Status, 0);
    QCOMPARE(RunGenerate(args + QStringList{"b.txt"}).Status, 0);
    // Without this check the comparison below would also pass if neither file existed.
    QVERIFY(!Bytes("a.txt").isEmpty());
    QCOMPARE(Bytes("a.txt"), Bytes("b.txt"));

    const QStringList other = {"--size", "9x9", "--seed", "43", "-o", "a.txt"};
    const TToolRun refused = RunGenerate(other);
    QCOMPARE(refused.Status, 2);
    QCOMPARE(refused.Err, QStringLiteral("a.txt は既にあります。上書きするには --force を付けてください。\n"));
    // b.txt still holds the puzzle of seed 42, so equality shows that the refused run with seed 43
    // left a.txt untouched.
    QCOMPARE(Bytes("a.txt"), Bytes("b.txt"));
    QCOMPARE(RunGenerate(other + QStringList{"--force"}).Status, 0);
    // The forced run has really replaced the contents: a.txt now comes from seed 43.
    QVERIFY(Bytes("a.txt") != Bytes("b.txt"));
}

void TGenerateCommandTest::CountWritesNumberedFilesWithJson()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    const TToolRun run =
        RunGenerate({"--size", "7x8", "--seed", "100", "--count", "3", "--json", "-o", "set.txt"});
    QCOMPARE(run.Status, 0);
    const QJsonObject result = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    const QJsonArray files = result["files"].toArray();
    QCOMPARE(files.size(), 3);
    QStringList names;
    for (const QJsonValue& file : files) {
        names << file["file"].toString();
        QCOMPARE(file["rows"].toInt(), 7);
        QCOMPARE(file["difficulty"].toString(), QStringLiteral("普通"));
    }
    // The number goes before the extension, with two digits, so set.txt becomes set01.txt and so
    // on.
    QCOMPARE(names, (QStringList{"set01.txt", "set02.txt", "set03.txt"}));
    // Seeds count up from the one given: the third file has 100 + 2 = 102. The JSON holds the seed
    // as a string, not as a number.
    QCOMPARE(files[2]["seed"].toString(), QStringLiteral("102"));
    // Also shows that no file was written under the plain name set.txt.
    QCOMPARE(QDir().entryList({"*.txt"}, QDir::Files), names);
    for (const QString& name : names) {
        TSolverPuzzle puzzle;
        QVERIFY(ReadBack(name, puzzle));
        QCOMPARE(int(CheckUniqueness(puzzle).Verdict), int(vdUnique));
    }
    QVERIFY(Bytes("set01.txt") != Bytes("set02.txt"));
}

void TGenerateCommandTest::RoomSizesAsAsked_data()
{
    QTest::addColumn<QString>("rooms");
    QTest::addColumn<int>("size");  // TRoomSize
    QTest::newRow("small") << QStringLiteral("小さめ") << int(rsSmall);
    QTest::newRow("large in English") << QStringLiteral("large") << int(rsLarge);
    // An empty name makes the test leave out --rooms altogether.
    QTest::newRow("standard by default") << QString() << int(rsStandard);
}

void TGenerateCommandTest::RoomSizesAsAsked()
{
    QFETCH(QString, rooms);
    QFETCH(int, size);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    QStringList args = {"--size", "12x12", "--seed", "4", "--json", "-o", "rooms.txt"};
    if (!rooms.isEmpty())
        args << "--rooms" << rooms;
    const TToolRun run = RunGenerate(args);
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    const QJsonObject file =
        QJsonDocument::fromJson(run.Out.toUtf8()).object()["files"].toArray()[0].toObject();
    // The JSON gives the tool's own name for the size, even where the option was written in
    // English.
    QCOMPARE(file["rooms"].toString(), QString::fromUtf8(RoomSizeName(TRoomSize(size))));
    // The mean room the JSON tells is that of the puzzle written, and inside the size's band.
    TSolverPuzzle puzzle;
    QVERIFY(ReadBack(QStringLiteral("rooms.txt"), puzzle));
    QCOMPARE(file["stars"].toInt(), int(puzzle.Stars.size()));
    const double mean = file["meanRoom"].toDouble();
    // Every star owns one room and the rooms fill the board, so the mean is 12 * 12 = 144 cells
    // over the number of stars; 24 stars would give 6. QCOMPARE compares doubles with a small
    // tolerance.
    QCOMPARE(mean, 144.0 / static_cast<double>(puzzle.Stars.size()));
    const TRoomBand band = RoomSizeBand(TRoomSize(size));
    QVERIFY2(mean >= band.Low && mean <= band.High, qPrintable(QString::number(mean)));
    // The score is the grade's.
    const TGradeResult grade = GradePuzzle(puzzle);
    QCOMPARE(file["score"].toObject()["points"].toInt(), grade.Score.Points);
    QCOMPARE(file["score"].toObject()["mediumSteps"].toInt(), grade.Score.MediumSteps);
}

void TGenerateCommandTest::PictureFromAnImage()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    // A black bar across a white image twice as wide as high.
    QImage image(60, 30, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is saved. The bar covers pixel rows 10 to 19 of 30, which on 9 rows of cells is 10 /
    // 30 * 9 = 3 up to, but not including, 20 / 30 * 9 = 6.
    QPainter(&image).fillRect(QRect(0, 10, 60, 10), Qt::black);
    QVERIFY(image.save(QStringLiteral("bar.png")));

    const TToolRun run = RunGenerate({"--picture", "bar.png", "--size", "9x12", "--difficulty", "易しい",
                              "--seed", "5", "--json", "-o", "bar.txt"});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    const QJsonObject file =
        QJsonDocument::fromJson(run.Out.toUtf8()).object()["files"].toArray()[0].toObject();
    QCOMPARE(file["offToneCells"].toInt(), 0);
    TSolverPuzzle puzzle;
    QVERIFY(ReadBack(QStringLiteral("bar.txt"), puzzle));
    QCOMPARE(puzzle.Rows, 9);
    QCOMPARE(puzzle.Cols, 12);
    const TVerdictResult verdict = CheckUniqueness(puzzle);
    QCOMPARE(int(verdict.Verdict), int(vdUnique));
    // Rows 3..5 of cells are the bar: black stars own them, white stars the rest.
    for (int cell = 0; cell < puzzle.CellCount(); ++cell) {
        // Cells are numbered row by row: with 12 columns, cells 36 to 71 are rows 3 to 5.
        const int row = cell / puzzle.Cols;
        // The solution gives for each cell the index of the star that owns it. Comparing the two
        // conditions checks both ways: no white star inside the bar and no black one outside.
        QCOMPARE(puzzle.Stars[verdict.Solution[cell]].Colour == scBlack, row >= 3 && row <= 5);
    }
}

void TGenerateCommandTest::RefusalsWriteNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // One more than the largest side allowed.
    QTest::newRow("size too large") << QStringList{"--size", "126x10"}
                                    << QStringLiteral("盤の大きさは縦・横とも1から125までです。");
    QTest::newRow("size without x") << QStringList{"--size", "20"}
                                    << QStringLiteral("大きさは 縦x横 で書きます (例 20x20): 20");
    QTest::newRow("unknown difficulty")
        << QStringList{"--difficulty", "鬼"}
        << QStringLiteral("難しさは「易しい」「普通」「難しい」のどれかです: 鬼");
    QTest::newRow("one cell cannot be hard")
        << QStringList{"--size", "1x1", "--difficulty", "難しい"}
        << QStringLiteral("この大きさでは「難しい」の問題を作れませんでした。 何も書きませんでした。");
    // No test row creates missing.png.
    QTest::newRow("unreadable image") << QStringList{"--picture", "missing.png"}
                                      << QStringLiteral("画像 missing.png を読めません");
    // light.txt is written by the test itself and consists of dots alone.
    QTest::newRow("picture with no dark cell")
        << QStringList{"--picture", "light.txt"}
        << QStringLiteral("絵に暗い部分がありません。 何も書きませんでした。");
    QTest::newRow("unknown room size")
        << QStringList{"--rooms", "巨大"}
        << QStringLiteral("部屋の大きさは「小さめ」「標準」「大きめ」のどれかです: 巨大");
    QTest::newRow("count zero") << QStringList{"--count", "0"}
                                << QStringLiteral("--count の後には 1 から 999 までの数が要ります。");
    QTest::newRow("unknown option") << QStringList{"--colour", "red"}
                                    << QStringLiteral("generate の知らないオプションです: --colour");
}

void TGenerateCommandTest::RefusalsWriteNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    // Written for every row, not just the one that reads it, so that the listing at the end is the
    // same for all.
    QFile light(QStringLiteral("light.txt"));
    QVERIFY(light.open(QIODevice::WriteOnly));
    light.write("....\n....\n");
    // Closing flushes the text to disk before the tool, which may read it, is started.
    light.close();
    const TToolRun run = RunGenerate(args + QStringList{"-o", "out.txt"});
    QCOMPARE(run.Status, 2);
    // Only the beginning is compared, so the tool may add more text after the message.
    QVERIFY2(run.Err.startsWith(message), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
    // The output name was given in every request, yet out.txt must not exist, not even empty.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{"light.txt"});
}

QTEST_GUILESS_MAIN(TGenerateCommandTest)
#include "tst_generatecommand.moc"
