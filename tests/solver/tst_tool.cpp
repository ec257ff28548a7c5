// The command-line tool as a user runs it: exit statuses, refusals that write nothing, the saved
// game of a solution played to the congratulation, and the JSON output.

#include "TestBoards.h"
#include "ToolRun.h"
#include "VerdictPuzzles.h"
#include "WorkFolder.h"

#include "board/GameConstants.h"
#include "files/TextFiles.h"
#include "solver/ExactSolver.h"
#include "solver/LogicSolver.h"
#include "solver/RandomPartition.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Star coordinates go into the picture unchanged, so TSolverStar and the picture must share one
// grid. On it, cell centres have odd numbers and the lines between cells even ones. A colour other
// than scWhite is drawn as 'b'.
QStringList PictureOf(const TSolverPuzzle& puzzle)
{
    QStringList picture = BlankPicture(puzzle.Rows, puzzle.Cols);
    for (const TSolverStar& star : puzzle.Stars)
        PutStar(picture, star.Row, star.Col, star.Colour == scWhite ? QChar('w') : QChar('b'));
    return picture;
}

// The name is relative, so a test must have entered its TWorkFolder before calling this. A failed
// QVERIFY2 returns from this helper only: the test is marked as failed, but the caller carries on
// with its next statement.
void WritePuzzle(const QString& name, const TSolverPuzzle& puzzle)
{
    QString error;
    QVERIFY2(WriteTextFileLines(name, PuzzleText(PictureOf(puzzle)), error), qPrintable(error));
}

// The arguments are fixed because several tests build this puzzle again and compare it with what
// the tool says about unique.txt. HintFindsTheWrongLine repeats the same four numbers to get at
// the partition, so change them in both places.
TSolverPuzzle UniquePuzzle() { return PuzzleOfPartition(UniquePartition(6, 7, 3, 12)); }

// Two stars on the middle cells of the fourth and third rows of a 6 x 3 board: no solution,
// and logic alone finds no contradiction (it has all it needs for 易しい).
TSolverPuzzle BlindPuzzle()
{
    TSolverPuzzle puzzle;
    puzzle.Rows = 6;
    puzzle.Cols = 3;
    // The fourth row's centre is 2 * 4 - 1 = 7 and the middle column's is 2 * 2 - 1 = 3. Rooms are
    // symmetric about their star, and top row 1 mirrored through 7 lands on 13, past the last row
    // 11, so it must belong to the star at 5. Bottom row 11 mirrored through 5 gives -1, so it
    // belongs to the star at 7 and takes row 3 with it. That cuts the top row off from its own
    // star.
    puzzle.Stars = {{7, 3, scWhite}, {5, 3, scWhite}};
    return puzzle;
}

// One file for each outcome the tests need: a single solution, several, none, none that logic can
// see, and unreadable text. The malformed file is written line by line, since WritePuzzle can only
// produce a well-formed board.
void WriteFixtures()
{
    WritePuzzle(QStringLiteral("unique.txt"), UniquePuzzle());
    WritePuzzle(QStringLiteral("several.txt"), SeveralPuzzle());
    WritePuzzle(QStringLiteral("none.txt"), NoSolutionPuzzle());
    WritePuzzle(QStringLiteral("blind.txt"), BlindPuzzle());
    QString error;
    // The third grid line (line 4 of the file) is too short.
    QVERIFY(WriteTextFileLines(QStringLiteral("malformed.txt"),
                               {QStringLiteral("   2   2"), QStringLiteral("....."),
                                QStringLiteral(".w...."), QStringLiteral("..")},
                               error));
}

// A file that can't be opened gives the same empty array as an empty file, so a caller that must
// tell them apart has to check for existence itself.
QByteArray FileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Drives the tool through RunTool and judges it by exit status, the two output streams and the
// files left behind. Qt Test calls each private slot as a test, and runs a slot once per row when
// a slot of the same name ending in _data exists. Tests that touch puzzle files enter a
// TWorkFolder first, because the names are relative, and write their input there. Expected grades,
// scores and differing cells come from calling the solver directly, so they follow the engine when
// it changes.
class TToolTest : public QObject {
    Q_OBJECT
private slots:
    void ExitStatuses_data();
    void ExitStatuses();
    void SolvedGameOpensIntoTheCongratulation();
    void SolveRefusesWithoutWriting_data();
    void SolveRefusesWithoutWriting();
    void ForceReplacesTheOutput();
    void CheckJson();
    void SolveJson();
    void GradeNamesTheGrade();
    void OnlyTheOnlySolutionIsGraded_data();
    void OnlyTheOnlySolutionIsGraded();
    void ErrorsAreJapaneseAndSayNothingOfABoard_data();
    void ErrorsAreJapaneseAndSayNothingOfABoard();
    void HelpAndReadmeAgreeOnTheOptions();
    void CheckAndGradeCarryTheScore();
    void HintFindsTheWrongLine();
    void HintOnAProblemGivesAStep();
    void ReportPrintsWhatEditingWrites();
    void LimitGivesUpTheSearch();
};

void TToolTest::ExitStatuses_data()
{
    // The type of each column must match the type QFETCH asks for in the test, and every row must
    // supply its values in this order. Plain literals are accepted for a QString column and read
    // as UTF-8.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("inOutput");  // a text that the output (either stream) holds
    // Status 0 means every file has exactly one solution, 1 that some board was read but fails
    // that, and 2 that a file or the command line could not be used.
    QTest::newRow("unique") << QStringList{"check", "unique.txt"} << 0 << "一意 難易度";
    QTest::newRow("several") << QStringList{"check", "several.txt"} << 1 << "複数";
    QTest::newRow("none") << QStringList{"check", "none.txt"} << 1 << "解なし";
    // With several files the highest status wins: 0 for unique.txt and 1 for several.txt give 1.
    QTest::newRow("unique and several") << QStringList{"check", "unique.txt", "several.txt"} << 1
                                        << "違うマス";
    QTest::newRow("malformed") << QStringList{"check", "malformed.txt"} << 2 << "4行目";
    // The statuses here are 0, 2 and 1, so the run ends with 2. The expected text comes from
    // several.txt, the file after the broken one, which shows that a bad file does not stop the
    // rest from being checked.
    QTest::newRow("malformed among good ones")
        << QStringList{"check", "unique.txt", "malformed.txt", "several.txt"} << 2 << "複数";
    QTest::newRow("missing file") << QStringList{"check", "missing.txt"} << 2 << "missing.txt";
    QTest::newRow("no command") << QStringList{} << 2 << "--help";
    QTest::newRow("unknown command") << QStringList{"play", "unique.txt"} << 2 << "play";
    QTest::newRow("unknown option") << QStringList{"check", "--fast", "unique.txt"} << 2
                                    << "--fast";
    QTest::newRow("check without files") << QStringList{"check"} << 2 << "check";
    QTest::newRow("limit not reached") << QStringList{"check", "--limit", "60", "unique.txt"} << 0
                                       << "一意";
    QTest::newRow("limit of nothing") << QStringList{"check", "--limit", "0", "unique.txt"} << 2
                                      << "--limit";
    QTest::newRow("limit not a number") << QStringList{"check", "--limit", "soon", "unique.txt"}
                                        << 2 << "--limit";
    // The option stands last and so has no value to read. This must be reported as a usage error
    // and not pass as a check without a limit.
    QTest::newRow("limit last") << QStringList{"check", "unique.txt", "--limit"} << 2 << "--limit";
    // hint and report refuse --limit even with a valid number, while grade accepts it in the row
    // further down.
    QTest::newRow("limit on hint") << QStringList{"hint", "--limit", "5", "unique.txt"} << 2
                                   << "--limit";
    QTest::newRow("limit on report") << QStringList{"report", "--limit", "5", "unique.txt"} << 2
                                     << "--limit";
    QTest::newRow("limit on grade") << QStringList{"grade", "--limit", "5", "unique.txt"} << 0
                                    << "unique.txt: ";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "使い方";
}

void TToolTest::ExitStatuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, inOutput);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    const TToolRun run = RunTool(args);
    QCOMPARE(run.Status, status);
    QVERIFY2((run.Out + run.Err).contains(inOutput), qPrintable(run.Out + run.Err));
}

void TToolTest::SolvedGameOpensIntoTheCongratulation()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    const TToolRun run = RunTool({"solve", "unique.txt", "-o", "answer.txt"});
    QCOMPARE(run.Status, 0);
    QStringList lines;
    QString error;
    QVERIFY2(ReadTextFileLines(QStringLiteral("answer.txt"), lines, error), qPrintable(error));
    // The saved answer is loaded by the game's own code, not compared as text, so the test holds
    // for whatever order of moves solve chooses, as long as they complete the board.
    auto game = LoadGame(lines, true);
    QVERIFY(game);
    QVERIFY(game->Count(QStringLiteral("Solved ")) == 1);
    QCOMPARE(game->ElapsedSeconds, 0);
    // Moves count from 1, so the loop includes MoveCount itself. Button 1 is a left click; the
    // answer may contain no other kind.
    for (int i = 1; i <= game->MoveCount; ++i)
        QCOMPARE(int(game->Moves[i].Button), 1);
}

void TToolTest::SolveRefusesWithoutWriting_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("status");
    QTest::newRow("malformed") << "malformed.txt" << 2;
    QTest::newRow("missing") << "missing.txt" << 2;
    // The board is well formed, so the status is 1 and not 2, but there is no solution to save. A
    // board with several solutions also ends with 1, yet its answer is written, as SolveJson
    // shows.
    QTest::newRow("no solution") << "none.txt" << 1;
}

void TToolTest::SolveRefusesWithoutWriting()
{
    QFETCH(QString, input);
    QFETCH(int, status);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    const TToolRun run = RunTool({"solve", input, "-o", "answer.txt"});
    QCOMPARE(run.Status, status);
    QVERIFY(!run.Err.isEmpty());
    QVERIFY(!QFile::exists(QStringLiteral("answer.txt")));
}

void TToolTest::ForceReplacesTheOutput()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    // Taken before the first run, so that the refusal can be shown to leave the bytes as they were
    // and the forced run to change them.
    const QByteArray before = FileBytes(QStringLiteral("several.txt"));
    // The output name is a file that already exists. Without --force this counts as a usage error,
    // status 2, and the message has to name the option that would allow it.
    const TToolRun refused = RunTool({"solve", "unique.txt", "-o", "several.txt"});
    QCOMPARE(refused.Status, 2);
    QVERIFY(refused.Err.contains(QStringLiteral("--force")));
    QCOMPARE(FileBytes(QStringLiteral("several.txt")), before);
    const TToolRun forced = RunTool({"solve", "unique.txt", "-o", "several.txt", "--force"});
    QCOMPARE(forced.Status, 0);
    QVERIFY(FileBytes(QStringLiteral("several.txt")) != before);
    QCOMPARE(RunTool({"check", "several.txt"}).Status, 0);  // now the unique puzzle's game
}

void TToolTest::CheckJson()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    const TToolRun run = RunTool({"check", "--json", "unique.txt", "several.txt", "malformed.txt"});
    QCOMPARE(run.Status, 2);
    QJsonParseError parseError;
    // A failed parse yields an empty object whose fields read as empty strings and zeros, so the
    // parse error is checked before any field. Text other than JSON on the output stream would
    // fail here too.
    const QJsonObject root = QJsonDocument::fromJson(run.Out.toUtf8(), &parseError).object();
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    QCOMPARE(root["status"].toInt(), 2);
    const QJsonArray files = root["files"].toArray();
    // Entries keep the order of the arguments, and a file that can't be read still gets its entry,
    // with an error in place of a verdict.
    QCOMPARE(files.size(), 3);
    QCOMPARE(files[0]["verdict"].toString(), QStringLiteral("unique"));
    QCOMPARE(files[1]["verdict"].toString(), QStringLiteral("several"));
    QCOMPARE(files[1]["verdictText"].toString(), QStringLiteral("複数"));
    QVERIFY(files[2]["error"].toString().contains(QStringLiteral("malformed.txt")));
    // The differing cells are those where the engine's two solutions differ, counted from 1.
    const TVerdictResult result = CheckUniqueness(SeveralPuzzle());
    const QJsonArray cells = files[1]["differingCells"].toArray();
    // QCOMPARE needs both sides to have the same type, hence the cast to qsizetype.
    QCOMPARE(cells.size(), qsizetype(result.DiffCells.size()));
    for (qsizetype k = 0; k < cells.size(); ++k) {
        // DiffCells holds cell indices counted from 0, row by row, on a board 6 cells wide. Index
        // 8 gives row 8 / 6 + 1 = 2 and column 8 % 6 + 1 = 3. The 6 must follow the width of
        // SeveralPuzzle.
        QCOMPARE(cells[k]["row"].toInt(), result.DiffCells[k] / 6 + 1);
        QCOMPARE(cells[k]["col"].toInt(), result.DiffCells[k] % 6 + 1);
    }
}

void TToolTest::SolveJson()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    const TToolRun run = RunTool({"solve", "--json", "several.txt", "-o", "answer.txt"});
    QCOMPARE(run.Status, 1);  // written, but not the only solution
    const QJsonObject root = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    QCOMPARE(root["verdict"].toString(), QStringLiteral("several"));
    QStringList lines;
    QString error;
    QVERIFY(ReadTextFileLines(QStringLiteral("answer.txt"), lines, error));
    // What remains after the board's 2 * 6 + 2 = 14 lines and one further line is one line per
    // move: a file of 20 lines would mean 5 moves. The 6 is tied to the height of SeveralPuzzle.
    QCOMPARE(root["moves"].toInt(), int(lines.size()) - (2 * 6 + 2) - 1);
}

void TToolTest::GradeNamesTheGrade()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    const TToolRun run = RunTool({"grade", "unique.txt", "none.txt"});
    QCOMPARE(run.Status, 1);  // a puzzle without a solution has no grade
    // Grades the same puzzle that WriteFixtures put in unique.txt, so the expected words are not
    // tied to a particular score.
    const TGradeResult graded = GradePuzzle(UniquePuzzle());
    const QString unique = QString::fromUtf8(GradeName(graded.Grade));
    QVERIFY2(run.Out.contains(QStringLiteral("unique.txt: ") + unique +
                              QStringLiteral(" 点数 %1 (易しい手 %2, ")
                                  .arg(graded.Score.Points)
                                  .arg(graded.Score.EasySteps)),
             qPrintable(run.Out));
    // No score where there is no grade.
    QVERIFY2(run.Out.contains(QStringLiteral("none.txt: 解なし\n")), qPrintable(run.Out));
    QCOMPARE(RunTool({"grade", "malformed.txt"}).Status, 2);
    const QJsonObject several = QJsonDocument::fromJson(RunTool({"check", "--json", "several.txt"}).Out.toUtf8())
                                    .object()["files"]
                                    .toArray()[0]
                                    .toObject();
    // Without a grade, the grade field carries the verdict's words and the score key is left out
    // altogether, not set to zero.
    QCOMPARE(several["grade"].toString(), QStringLiteral("複数"));
    QVERIFY(!several.contains(QStringLiteral("score")));
}

void TToolTest::CheckAndGradeCarryTheScore()
{
    // A puzzle that needs medium rules, so every part of the score is there; check and grade
    // show the grade's own score, in words and in JSON.
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    TSolverPuzzle medium;
    TGradeResult graded;
    // Stops at the first seed whose puzzle is graded medium. Puzzle and grade are set in the same
    // pass, so they belong together afterwards. If seeds 1 to 199 give none, the comparison after
    // the loop fails, and no wrong puzzle is tested.
    for (std::uint64_t seed = 1; seed < 200 && graded.Grade != gdMedium; ++seed) {
        const TRoomPartition partition = UniquePartition(7, 7, seed, 12);
        medium = PuzzleOfPartition(partition);
        graded = GradePuzzle(medium);
    }
    QCOMPARE(int(graded.Grade), int(gdMedium));
    WritePuzzle(QStringLiteral("medium.txt"), medium);
    const TLogicScore& score = graded.Score;
    // The count of hard steps is a literal 0, because a puzzle graded medium needs no hard step.
    const QString words = QStringLiteral("点数 %1 (易しい手 %2, 普通の手 %3, 難しい手 0; "
                                         "最初の普通の手で未確定 %4 マス)")
                              .arg(score.Points)
                              .arg(score.EasySteps)
                              .arg(score.MediumSteps)
                              .arg(score.OpenAtFirstMedium);
    TToolRun run = RunTool({"grade", "medium.txt"});
    QCOMPARE(run.Status, 0);
    // grade is compared as a whole line, so any extra output fails. For check only the score words
    // are looked for, since its line holds more.
    QCOMPARE(run.Out, QStringLiteral("medium.txt: 普通 ") + words + QLatin1Char('\n'));
    run = RunTool({"check", "medium.txt"});
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Out.contains(words), qPrintable(run.Out));
    for (const QString& command : {QStringLiteral("check"), QStringLiteral("grade")}) {
        run = RunTool({command, "--json", "medium.txt"});
        const QJsonObject json = QJsonDocument::fromJson(run.Out.toUtf8())
                                     .object()["files"]
                                     .toArray()[0]
                                     .toObject()["score"]
                                     .toObject();
        QCOMPARE(json["points"].toInt(), score.Points);
        QCOMPARE(json["easySteps"].toInt(), score.EasySteps);
        QCOMPARE(json["mediumSteps"].toInt(), score.MediumSteps);
        QCOMPARE(json["hardSteps"].toInt(), 0);
        QCOMPARE(json["openAtFirstMedium"].toInt(), score.OpenAtFirstMedium);
        // -1 says that no hard step ever came, which a count of open cells could not be confused
        // with.
        QCOMPARE(json["openAtFirstHard"].toInt(), -1);
    }
}

void TToolTest::OnlyTheOnlySolutionIsGraded_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("verdict");    // the key of the JSON output
    QTest::addColumn<QString>("grade");      // what grade and check's grade column say
    QTest::addColumn<int>("status");
    // The grade is asked of the solver, so this row stays right if the grading rules move the
    // fixture to another grade.
    const QString unique = QString::fromUtf8(GradeName(GradePuzzle(UniquePuzzle()).Grade));
    QTest::newRow("one solution") << "unique.txt" << "unique" << unique << 0;
    QTest::newRow("several solutions") << "several.txt" << "several" << "複数" << 1;
    QTest::newRow("no solution") << "none.txt" << "none" << "解なし" << 1;
    // Logic alone finds no contradiction in this one and would call it easy.
    QTest::newRow("no solution that logic does not see") << "blind.txt" << "none" << "解なし" << 1;
}

void TToolTest::OnlyTheOnlySolutionIsGraded()
{
    QFETCH(QString, file);
    QFETCH(QString, verdict);
    QFETCH(QString, grade);
    QFETCH(int, status);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();

    const TToolRun text = RunTool({"grade", file});
    QCOMPARE(text.Status, status);
    // The only solution's grade comes with its score; the others are their verdict alone.
    if (verdict == QLatin1String("unique"))
        QVERIFY2(text.Out.startsWith(file + QStringLiteral(": ") + grade + QStringLiteral(" 点数 ")),
                 qPrintable(text.Out));
    else
        QCOMPARE(text.Out, file + QStringLiteral(": ") + grade + QLatin1Char('\n'));

    const TToolRun json = RunTool({"grade", "--json", file});
    QCOMPARE(json.Status, status);
    const QJsonObject root = QJsonDocument::fromJson(json.Out.toUtf8()).object();
    QCOMPARE(root["status"].toInt(), status);
    const QJsonObject entry = root["files"].toArray().at(0).toObject();
    QCOMPARE(entry["verdict"].toString(), verdict);
    QCOMPARE(entry["grade"].toString(), grade);
    // hardestLevel is present only for the only solution; a reader of the JSON can't count on the
    // key for other verdicts.
    QCOMPARE(entry.contains("hardestLevel"), verdict == QLatin1String("unique"));

    const TToolRun check = RunTool({"check", file});
    QCOMPARE(check.Status, status);
    QVERIFY2(check.Out.contains(QStringLiteral("難易度 ") + grade + QStringLiteral(" (")),
             qPrintable(check.Out));
    const TToolRun checkJson = RunTool({"check", "--json", file});
    QCOMPARE(QJsonDocument::fromJson(checkJson.Out.toUtf8())
                 .object()["files"]
                 .toArray()
                 .at(0)["grade"]
                 .toString(),
             grade);
}

void TToolTest::ErrorsAreJapaneseAndSayNothingOfABoard_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");  // the reason, in Japanese
    QTest::newRow("a missing file") << QStringList{"check", "missing.txt"}
                                    << "ファイルかフォルダがありません";
    QTest::newRow("a broken file") << QStringList{"grade", "malformed.txt"} << "盤の行が短すぎます";
    QTest::newRow("a broken file to render")
        << QStringList{"render", "malformed.txt", "-o", "sheet.png"} << "盤の行が短すぎます";
    QTest::newRow("into a missing folder")
        << QStringList{"solve", "unique.txt", "-o", "nowhere/answer.txt"}
        << "ファイルかフォルダがありません";
    QTest::newRow("render into a missing folder")
        << QStringList{"render", "unique.txt", "-o", "nowhere/sheet.png"}
        << "ファイルかフォルダがありません";
    QTest::newRow("a picture that is no image")
        << QStringList{"generate", "--picture", "unique.png", "-o", "new.txt"}
        << "この形式の画像は読めません";
}

void TToolTest::ErrorsAreJapaneseAndSayNothingOfABoard()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    // A text file under an image's name. The picture row needs a file that exists but can't be
    // decoded, otherwise it would get the message for a missing file.
    QVERIFY(QFile::copy(QStringLiteral("unique.txt"), QStringLiteral("unique.png")));
    const TToolRun run = RunTool(args);
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(said), qPrintable(run.Err));
    // The window's words about its board are not the tool's; the system's English is put in
    // Japanese; nothing but the tool's own message is printed.
    QVERIFY2(!run.Err.contains(QStringLiteral("盤はそのまま")), qPrintable(run.Err));
    // Fragments of English messages from the system and from Qt; one of them in the output means a
    // message was passed on untranslated.
    for (const char* english : {"No such file", "Unsupported", "directory", "format"})
        QVERIFY2(!run.Err.contains(QLatin1String(english)), qPrintable(run.Err));
    // Qt prints a warning with this name on Unix when the variable is not set, and that must not
    // reach the user either.
    QVERIFY2(!run.Err.contains(QStringLiteral("XDG_RUNTIME_DIR")), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
}

// The options that the README's examples give every command are those that the tool's help
// names for it.
void TToolTest::HelpAndReadmeAgreeOnTheOptions()
{
    // The build sets QT_TESTCASE_SOURCEDIR to this test's source folder, and the README is two
    // levels above it. The test reads the source tree and so needs no work folder.
    QFile readme(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const QString help = RunTool({"--help"}).Out;
    const QString renderHelp = RunTool({"render", "--help"}).Out;
    // The match includes the line break, so rewrapping this README sentence fails the test even
    // when the words stay the same.
    QVERIFY(text.contains(QStringLiteral("--limit SECONDS` (for `check`, `solve`,\n`grade` and `render --solution`)")));
    // Takes the help text after the first --limit, then cuts it at the next option, a line
    // starting with two spaces and two dashes. From "--limit N for check" followed by such a line
    // for --json, only " N for check" is searched. Mentioning --limit earlier in the help would
    // move the search to the wrong passage.
    for (const char* command : {"check", "solve", "grade", "render --solution"})
        QVERIFY2(help.section(QStringLiteral("--limit"), 1, 1).section(QStringLiteral("\n  --"), 0, 0)
                     .contains(QLatin1String(command)),
                 command);
    QVERIFY(renderHelp.contains(QStringLiteral("--limit")));
    QVERIFY(renderHelp.contains(QStringLiteral("--json")));
}

void TToolTest::HintFindsTheWrongLine()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    // One left click on a line inside a room of the only solution, away from every star.
    const TRoomPartition partition = UniquePartition(6, 7, 3, 12);
    const TSolverPuzzle puzzle = PuzzleOfPartition(partition);
    // A row of -1 means nothing found yet; the loop ends as soon as a real segment replaces it.
    TSegment wrong{-1, -1};
    for (int cell = 0; cell + 1 < puzzle.CellCount() && wrong.Row < 0; ++cell) {
        // With 7 columns, cell 6 gives 7 % 7 == 0: the next index is the start of the following
        // row, not a neighbour, so the pair is skipped.
        const bool rightInRow = (cell + 1) % puzzle.Cols != 0;
        if (!rightInRow || partition.Owners[cell] != partition.Owners[cell + 1])
            continue;
        // One column right of a cell's centre is the line it shares with its right neighbour. Both
        // cells have the same owner, so the only solution has no line there and drawing one is
        // certainly a mistake.
        const TSegment segment{static_cast<std::int16_t>(puzzle.CellRow(cell)),
                               static_cast<std::int16_t>(puzzle.CellCol(cell) + 1)};
        // Rejects a segment with a star within one step in both directions. For segment (5, 4), a
        // star at (4, 4) rules it out, while one at (5, 6) is two columns off and does not.
        const bool underStar = std::any_of(
            puzzle.Stars.begin(), puzzle.Stars.end(), [&](const TSolverStar& star) {
                return std::abs(star.Row - segment.Row) <= 1 && std::abs(star.Col - segment.Col) <= 1;
            });
        if (!underStar)
            wrong = segment;
    }
    QVERIFY(wrong.Row > 0);
    QString error;
    QVERIFY(WriteTextFileLines(QStringLiteral("game.txt"),
                               GameText(PictureOf(puzzle), {TMoveRec{1, wrong.Row, wrong.Col}}, 0),
                               error));
    const TToolRun text = RunTool({"hint", "game.txt"});
    QCOMPARE(text.Status, 0);
    QVERIFY2(text.Out.contains(QStringLiteral("誤り")), qPrintable(text.Out));
    const TToolRun json = RunTool({"hint", "--json", "game.txt"});
    const QJsonObject root = QJsonDocument::fromJson(json.Out.toUtf8()).object();
    QCOMPARE(root["kind"].toString(), QStringLiteral("wrong"));
    const QJsonArray lines = root["wrongLines"].toArray();
    QCOMPARE(lines.size(), 1);
    // These are the grid coordinates of the move itself, where lines fall between cells, unlike
    // the differing cells of check, which are numbered by cell from 1.
    QCOMPARE(lines[0]["row"].toInt(), int(wrong.Row));
    QCOMPARE(lines[0]["col"].toInt(), int(wrong.Col));
}

void TToolTest::HintOnAProblemGivesAStep()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    // unique.txt is a bare problem with no moves played, so nothing can be wrong and the hint has
    // to be a next step with its rule.
    const TToolRun run = RunTool({"hint", "--json", "unique.txt"});
    QCOMPARE(run.Status, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    QCOMPARE(root["kind"].toString(), QStringLiteral("step"));
    QVERIFY(!root["text"].toString().isEmpty());
    QVERIFY(!root["rule"].toString().isEmpty());
    QCOMPARE(RunTool({"hint", "malformed.txt"}).Status, 2);
}


void TToolTest::ReportPrintsWhatEditingWrites()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    const TToolRun run = RunTool({"report", "unique.txt"});
    QCOMPARE(run.Status, 0);
    // Must come before the puzzle is loaded below, because that load writes a file of this very
    // name in the same folder.
    QVERIFY2(!QFile::exists(QStringLiteral("CrossCheck.txt")), "the tool wrote a file");

    // Opening the same problem for editing writes the report the tool printed.
    QStringList lines;
    QString error;
    QVERIFY2(ReadTextFileLines(QStringLiteral("unique.txt"), lines, error), qPrintable(error));
    auto game = std::make_unique<TPuzzleGame>();
    game->MemoMondai = lines;
    QVERIFY(game->LoadPuzzleLines(false));
    QStringList written;
    QVERIFY2(ReadTextFileLines(QStringLiteral("CrossCheck.txt"), written, error),
             qPrintable(error));
    // Every line ends with a line break, the last one included: lines a and b must print as
    // "a\nb\n".
    QCOMPARE(run.Out, written.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // Keeps the comparison from passing on two reports that are both all but empty.
    QVERIFY(written.size() > 2);

    const TToolRun json = RunTool({"report", "--json", "unique.txt"});
    QCOMPARE(json.Status, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.Out.toUtf8()).object();
    QCOMPARE(object.value("lines").toVariant().toStringList(), written);

    const TToolRun bad = RunTool({"report", "malformed.txt"});
    QCOMPARE(bad.Status, 2);
    QVERIFY(bad.Out.isEmpty());
}

void TToolTest::LimitGivesUpTheSearch()
{
    // A 50 x 64 board of big rooms keeps the search busy for minutes. With a limit of a fifth of
    // a second the search is given up: the board counts as not unique, the other file is still
    // checked, and solve writes nothing.
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    WritePuzzle(QStringLiteral("hard.txt"), PuzzleOfPartition(RandomPartition(50, 64, 5, 40)));

    // The limit takes fractions of a second. unique.txt has to be finished within it too, so the
    // value can't be made arbitrarily small.
    TToolRun run = RunTool({"check", "--limit", "0.2", "unique.txt", "hard.txt"});
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Out.contains(QStringLiteral("unique.txt: 一意")), qPrintable(run.Out));
    QVERIFY2(run.Out.contains(QStringLiteral("hard.txt: 打ち切り")), qPrintable(run.Out));

    run = RunTool({"check", "--json", "--limit", "0.2", "hard.txt"});
    // Giving up is status 1, like a board that isn't unique, and not 2, which is kept for bad
    // input. The verdict key sets it apart from several and none.
    QCOMPARE(run.Status, 1);
    const QJsonObject root = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    QCOMPARE(root[QStringLiteral("files")].toArray().at(0)[QStringLiteral("verdict")].toString(),
             QStringLiteral("timeout"));

    run = RunTool({"solve", "--limit", "0.2", "hard.txt", "-o", "out.txt"});
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Err.contains(QStringLiteral("時間内")), qPrintable(run.Err));
    QVERIFY(!QFile::exists(QStringLiteral("out.txt")));
}

// Supplies a main with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TToolTest)
#include "tst_tool.moc"
