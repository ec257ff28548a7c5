// brindlemar-tool: the solver's commands for puzzle authors, without a window. Files are read
// through the program's own reader and written atomically; messages are Japanese.

#include "board/PuzzleGame.h"
#include "files/PuzzleText.h"
#include "files/TextFiles.h"
#include "solver/ExactSolver.h"
#include "solver/LogicSolver.h"
#include "solver/TimeLimit.h"
#include "tool/GenerateCommand.h"
#include "tool/LimitOption.h"
#include "tool/RenderCommand.h"
#include "tool/VerdictNames.h"
#include "tool/ScoreText.h"
#include "tool/ToolOutput.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

// Exit statuses.
constexpr int ExitAllUnique = 0;
// Ranks below ExitBadInput: Check and Grade set it only while the status is still ExitAllUnique,
// so a puzzle that is not unique never hides a file that could not be read. Files that would give
// 1, 2 and 1 in turn end with 2.
constexpr int ExitNotUnique = 1;
constexpr int ExitBadInput = 2;

// The bytes have to be UTF-8, because main decodes them with fromUtf8 before printing.
const char HelpText[] =
    "使い方: brindlemar-tool <コマンド> [オプション]\n"
    "\n"
    "コマンド:\n"
    "  check FILE...        問題の解を調べます (一意 / 複数 / 解なし)。複数のときは\n"
    "                       二つの解で違うマスを示します。\n"
    "  solve FILE -o OUT    解を保存ゲーム (左クリックの手順、0 秒) として OUT に書きます。\n"
    "                       OUT が既にあるときは --force を付けたときだけ上書きします。\n"
    "  grade FILE...        解がただ一つの問題の難易度を、論理で解くのに要る一番難しい\n"
    "                       規則から示します (易しい / 普通 / 難しい / 要試行)。解が\n"
    "                       ただ一つでない問題には 解なし か 複数 と示します。\n"
    "                       論理で解ける問題には、同じ難易度の問題を比べる点数も示します:\n"
    "                       普通の手の数 + 5 × 難しい手の数 + 最初にその難易度の手が要る\n"
    "                       ときの未確定のマスの割合 (10 点満点)。check も点数を示します。\n"
    "  hint FILE            保存ゲームの局面から次の一手を理由とともに示します。\n"
    "                       間違った線があればそれを示します。\n"
    "  report FILE          星の数の一覧 (各行・各列の○と●の数) を表示します。\n"
    "  generate -o FILE     解がただ一つの問題を作ります (詳しくは generate --help)。\n"
    "  render FILE... -o OUT\n"
    "                       問題用紙を OUT (.png か .pdf) に描きます。--solution で解答の\n"
    "                       ページを付け、--dpi N で解像度を決めます (詳しくは render --help)。\n"
    "\n"
    "オプション:\n"
    "  --json               結果を JSON で出力します。\n"
    "  --force              solve と render で既存のファイルを上書きします。\n"
    "  --limit 秒数         check、solve、grade と render --solution で一つの問題を\n"
    "                       調べる時間の上限です。打ち切った問題は一意でないものと\n"
    "                       数えます。\n"
    "  --help               この説明を表示します。\n"
    "\n"
    "終了コード: 0 すべて一意 (solve は一意の解を書いた; hint は結果を示した;\n"
    "            render は書いた),\n"
    "            1 一意でない問題がある (打ち切りを含む; grade も同じ), 2 読めないファイル・\n"
    "            形式の誤り・書き込みの失敗・使い方の誤り。\n";

// Reads a puzzle file (a problem or a saved game). On failure returns false and a message
// naming the file and, for a format fault, the line.
bool ReadPuzzle(const QString& path, TPuzzleContents& contents, QString& error,
                QStringList* withMoves = nullptr)
{
    QStringList lines;
    if (!ReadTextFileLines(path, lines, error))
        return false;
    TPuzzleFault fault;
    // Passing withMoves also switches the parser to reading the moves. Hint does so; Check, Solve,
    // Grade and Report need the board alone and leave it null.
    if (!ParsePuzzleLines(lines, withMoves != nullptr, contents, fault)) {
        error = PuzzleFaultMessage(QFileInfo(path).fileName(), fault);
        return false;
    }
    // Handed over only after a successful parse, so PositionOf replays lines the parser has
    // accepted, and after a failure the caller's list is as it was.
    if (withMoves)
        *withMoves = lines;
    return true;
}

// The line state of every point after the game's moves, as TSolverPuzzle::Lines holds it.
std::vector<std::uint8_t> PositionOf(const QStringList& lines, const TSolverPuzzle& puzzle)
{
    // The game class replays the moves itself, so the meaning of a click is not written a second
    // time here. It wants the raw lines of the file, not the parsed contents, which is why Hint
    // keeps both.
    auto game = std::make_unique<TPuzzleGame>();
    game->MemoMondai = lines;
    std::vector<std::uint8_t> position(
        static_cast<std::size_t>(puzzle.Height()) * static_cast<std::size_t>(puzzle.Width()), 0);
    // When the game cannot load the lines, the caller gets a position of the full size with state
    // 0 at each point, not an empty vector, so indexing by PointIndex still works.
    if (!game->LoadPuzzleLines(true))
        return position;
    // The game is addressed by row and column, the solver by a flat index. PointIndex makes the
    // conversion, so this loop assumes nothing about the order of the points.
    for (int r = 0; r < puzzle.Height(); ++r)
        for (int c = 0; c < puzzle.Width(); ++c)
            position[puzzle.PointIndex(r, c)] = game->Grid(r, c).LineState;
    return position;
}

// A file that cannot be read becomes an entry with an error and the loop goes on, so one bad file
// does not cost the results of the others. Text results appear as each file is finished; the JSON
// is one object printed at the end.
int Check(const QStringList& files, std::chrono::milliseconds limit, bool json)
{
    int status = ExitAllUnique;
    QJsonArray results;
    for (const QString& path : files) {
        QJsonObject entry{{"file", path}};
        TPuzzleContents contents;
        QString error;
        if (!ReadPuzzle(path, contents, error)) {
            status = ExitBadInput;
            entry["error"] = error;
            results.append(entry);
            if (!json)
                Print(stderr, error + QLatin1Char('\n'));
            continue;
        }
        const TPuzzle& puzzle = contents;
        QElapsedTimer timer;
        timer.start();
        const TTimeLimit timeLimit(limit);  // for the verdict and the grade of this file
        const TVerdictResult result = CheckUniqueness(puzzle, timeLimit.Flag());
        // Taken before GradePuzzle runs, so the reported time covers the uniqueness search alone,
        // although both share one time limit. 2,500,000 ns becomes 2.5 ms, and the text shows one
        // decimal.
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (result.Verdict != vdUnique && status == ExitAllUnique)
            status = ExitNotUnique;
        // Differing cells as cell numbers counted from 1 (row, column).
        QJsonArray cells;
        QStringList cellTexts;
        // DiffCells holds flat cell indexes from 0, row after row. On a board with 5 columns,
        // index 7 gives row 7 / 5 + 1 = 2 and column 7 % 5 + 1 = 3, shown as (2,3).
        for (int cell : result.DiffCells) {
            const int row = cell / puzzle.Cols + 1;
            const int col = cell % puzzle.Cols + 1;
            cells.append(QJsonObject{{"row", row}, {"col", col}});
            cellTexts << QStringLiteral("(%1,%2)").arg(row).arg(col);
        }
        // Only a puzzle with exactly one solution has a grade; the others are named by their
        // verdict.
        QString grade = VerdictText(result.Verdict);
        bool scored = false;  // a score only for a puzzle that logic solves
        TGradeResult graded;
        if (result.Verdict == vdUnique) {
            graded = GradePuzzle(puzzle, timeLimit.Flag());
            grade = graded.Cancelled ? VerdictText(vdCancelled)
                                     : QString::fromUtf8(GradeName(graded.Grade));
            // The comparison relies on the order of the grade constants: those up to gdHard are
            // the ones logic can solve. A new grade has to be placed on the right side of gdHard,
            // here and in Grade.
            scored = !graded.Cancelled && graded.Grade <= gdHard;
        }
        entry["verdict"] = VerdictKey(result.Verdict);
        entry["verdictText"] = VerdictText(result.Verdict);
        entry["grade"] = grade;
        if (scored)
            entry["score"] = ScoreJson(graded.Score);
        entry["milliseconds"] = ms;
        // The key is left out for the other verdicts, as "score" is for a puzzle without one, so a
        // reader of the JSON has to test for the key and not for an empty value.
        if (result.Verdict == vdSeveral)
            entry["differingCells"] = cells;
        results.append(entry);
        if (!json) {
            QString line = QStringLiteral("%1: %2 難易度 %3 (%4 ms)")
                               .arg(path, VerdictText(result.Verdict), grade)
                               .arg(ms, 0, 'f', 1);
            if (scored)
                line += QLatin1Char(' ') + ScoreText(graded.Score);
            if (result.Verdict == vdSeveral)
                line += QStringLiteral(" 違うマス (行,列): ") + cellTexts.join(QLatin1Char(' '));
            Print(stdout, line + QLatin1Char('\n'));
        }
    }
    if (json)
        PrintJson(QJsonObject{{"files", results}, {"status", status}});
    return status;
}

// Writes nothing until the search has ended with a solution in hand. A file that cannot be read or
// an output that may not be replaced is refused first, before time goes into solving.
int Solve(const QString& path, const QString& out, bool force, std::chrono::milliseconds limit,
          bool json)
{
    // Returns the status it is given, so a caller can report and leave in one statement, and the
    // status in the JSON is the same as the exit status.
    const auto fail = [&](const QString& message, int status) {
        if (json)
            PrintJson(QJsonObject{{"file", path}, {"error", message}, {"status", status}});
        else
            Print(stderr, message + QLatin1Char('\n'));
        return status;
    };
    TPuzzleContents contents;
    QString error;
    if (!ReadPuzzle(path, contents, error))
        return fail(error, ExitBadInput);
    if (QFileInfo::exists(out) && !force)
        return fail(QStringLiteral("%1 は既にあります。上書きするには --force を付けてください。")
                        .arg(out),
                    ExitBadInput);
    const TPuzzle& puzzle = contents;
    const TTimeLimit timeLimit(limit);
    const TVerdictResult result = CheckUniqueness(puzzle, timeLimit.Flag());
    // After this test and the next, the verdict is vdUnique or vdSeveral, and result.Solution can
    // be used below in both cases.
    if (result.Verdict == vdNone)
        return fail(QStringLiteral("%1: 解がありません。何も書きませんでした。").arg(path),
                    ExitNotUnique);
    if (result.Verdict == vdCancelled)
        return fail(QStringLiteral("%1: 時間内に解が見つかりませんでした。何も書きませんでした。")
                        .arg(path),
                    ExitNotUnique);

    // The problem as the program writes it, then the moves: a left click on every black
    // segment, no seconds.
    QList<QByteArray> lines;
    // Each number takes four columns, so a board of 10 by 10 starts with "  10  10". This header
    // is element 0 of the list, which shifts the grid rows down by one.
    lines.append(QString::asprintf("%4d%4d", puzzle.Rows, puzzle.Cols).toLatin1());
    for (int r = 0; r < puzzle.Height(); ++r)
        lines.append(QByteArray(puzzle.Width(), '.'));
    // The + 1 skips the size header: a star in grid row 0 goes into lines[1]. The rows of dots
    // must already be in the list, since the star replaces a character in place.
    for (const TSolverStar& star : puzzle.Stars)
        lines[star.Row + 1][star.Col] = star.Colour == 2 ? 'b' : 'w';
    const std::vector<TSegment> segments = BlackSegments(puzzle, result.Solution);
    // The count comes before the moves and has to match the number of lines appended below. Twelve
    // segments and no seconds give "  12 0".
    lines.append(QString::asprintf("%4d %d", static_cast<int>(segments.size()), 0).toLatin1());
    // The leading 1 marks the left click. A segment at row 3, column 4 becomes "   1   3   4", in
    // grid coordinates counted as the solver counts them, with no 1 added.
    for (const TSegment& segment : segments)
        lines.append(QString::asprintf("%4d%4d%4d", 1, segment.Row, segment.Col).toLatin1());
    if (!WriteLinesAtomically(out, lines, error))
        return fail(error, ExitBadInput);

    // With several solutions the file is written all the same, but the status is 1, so a script
    // can tell that the solution is just one of them.
    const int status = result.Verdict == vdUnique ? ExitAllUnique : ExitNotUnique;
    if (json) {
        PrintJson(QJsonObject{{"file", path},
                              {"output", out},
                              {"verdict", VerdictKey(result.Verdict)},
                              {"verdictText", VerdictText(result.Verdict)},
                              {"moves", static_cast<int>(segments.size())},
                              {"status", status}});
    } else {
        Print(stdout, QStringLiteral("%1: %2 の解を書きました (%3 手)。\n")
                          .arg(out, VerdictText(result.Verdict))
                          .arg(segments.size()));
        // This goes to standard error so that standard output keeps its single result line. In
        // JSON the verdict key carries the same news.
        if (result.Verdict == vdSeveral)
            Print(stderr, QStringLiteral("%1: 解が複数あります。書いたのはその一つです。\n").arg(path));
    }
    return status;
}

// The grade of each puzzle that has exactly one solution. A puzzle without one is named by its
// verdict (解なし, 複数, or 打ち切り when the limit ran out first) and makes the status 1.
int Grade(const QStringList& files, std::chrono::milliseconds limit, bool json)
{
    int status = ExitAllUnique;
    QJsonArray results;
    for (const QString& path : files) {
        TPuzzleContents contents;
        QString error;
        if (!ReadPuzzle(path, contents, error)) {
            status = ExitBadInput;
            results.append(QJsonObject{{"file", path}, {"error", error}});
            if (!json)
                Print(stderr, error + QLatin1Char('\n'));
            continue;
        }
        const TPuzzle& puzzle = contents;
        // Made anew for each puzzle, so a slow file does not use up the time of the next. The
        // uniqueness search and the grading draw on the same limit: what the first uses is gone
        // for the second.
        const TTimeLimit timeLimit(limit);
        const TVerdictResult verdict = CheckUniqueness(puzzle, timeLimit.Flag());
        QJsonObject entry{{"file", path},
                          {"verdict", VerdictKey(verdict.Verdict)},
                          {"verdictText", VerdictText(verdict.Verdict)}};
        QString name = VerdictText(verdict.Verdict);
        QString scoreText;  // for a puzzle that logic solves
        if (verdict.Verdict == vdUnique) {
            const TGradeResult grade = GradePuzzle(puzzle, timeLimit.Flag());
            // The puzzle is known to be unique here, but its grade is not. The verdict already
            // stored in the entry is overwritten with the timeout one, and that also makes the
            // status 1 through the test further down.
            if (grade.Cancelled) {
                name = VerdictText(vdCancelled);
                entry["verdict"] = VerdictKey(vdCancelled);
                entry["verdictText"] = name;
            } else {
                name = QString::fromUtf8(GradeName(grade.Grade));
                entry["hardestLevel"] = grade.HardestLevel;
                entry["steps"] = grade.StepCount;
                // Puzzles beyond gdHard still get "hardestLevel" and "steps", but no score;
                // scoreText then stays empty and the text line ends after the grade name.
                if (grade.Grade <= gdHard) {  // logic solves it: the score tells how
                    entry["score"] = ScoreJson(grade.Score);
                    scoreText = ScoreText(grade.Score);
                }
            }
        }
        entry["grade"] = name;
        // Reads the verdict back from the entry and not from verdict.Verdict, because a cancelled
        // grading changes the entry alone. Testing the local variable would let such a puzzle pass
        // as unique.
        if (entry["verdict"].toString() != VerdictKey(vdUnique) && status == ExitAllUnique)
            status = ExitNotUnique;
        results.append(entry);
        // The strings go into one arg call, which replaces the markers in a single pass, so a path
        // containing "%2" is printed as it is. Chained calls would put the grade name into the
        // path.
        if (!json)
            Print(stdout, scoreText.isEmpty() ? QStringLiteral("%1: %2\n").arg(path, name)
                                              : QStringLiteral("%1: %2 %3\n").arg(path, name, scoreText));
    }
    if (json)
        PrintJson(QJsonObject{{"files", results}, {"status", status}});
    return status;
}

// The star count report of a problem on standard output, as the window writes it when a problem
// is opened for editing; no file is written.
int Report(const QString& path, bool json)
{
    TPuzzleContents contents;
    QString error;
    if (!ReadPuzzle(path, contents, error)) {
        if (json)
            PrintJson(QJsonObject{{"file", path}, {"error", error}, {"status", ExitBadInput}});
        else
            Print(stderr, error + QLatin1Char('\n'));
        return ExitBadInput;
    }
    auto game = std::make_unique<TPuzzleGame>();
    // The board is built from the parsed contents, without loading the lines into the game as
    // PositionOf does. Size, initialisation and stars come in this order, and the stars must be
    // registered before the report counts them.
    game->SetBoardSize(contents.Rows, contents.Cols);
    game->InitBoard();
    for (const TPuzzleStar& star : contents.Stars)
        game->RegisterStar(star.Row, star.Col, star.Colour);
    const QStringList lines = game->StarCountReportLines();
    if (json)
        PrintJson(QJsonObject{{"file", path},
                              {"lines", QJsonArray::fromStringList(lines)},
                              {"status", ExitAllUnique}});
    else
        Print(stdout, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return ExitAllUnique;
}

// Gives grid coordinates as the solver holds them, counted from 0, unlike the cell numbers in the
// JSON of Check and Hint, which start at 1. An empty list gives an empty array.
QJsonArray SegmentsJson(const std::vector<TSegment>& segments)
{
    QJsonArray array;
    for (const TSegment& segment : segments)
        array.append(QJsonObject{{"row", segment.Row}, {"col", segment.Col}});
    return array;
}

// Needs the file in two forms: the parsed puzzle for the solver and the raw lines for PositionOf.
// The uniqueness search runs without a time limit here, and main refuses --limit for this command.
int Hint(const QString& path, bool json)
{
    TPuzzleContents contents;
    QString error;
    QStringList lines;
    if (!ReadPuzzle(path, contents, error, &lines)) {
        if (json)
            PrintJson(QJsonObject{{"file", path}, {"error", error}, {"status", ExitBadInput}});
        else
            Print(stderr, error + QLatin1Char('\n'));
        return ExitBadInput;
    }
    const TPuzzle& puzzle = contents;
    const std::vector<std::uint8_t> position = PositionOf(lines, puzzle);
    // With the only solution known, lines that break it are told apart from mere gaps.
    const TVerdictResult verdict = CheckUniqueness(puzzle);
    const TLogicSolver solver(puzzle);
    // The null pointer tells the solver that there is no single solution to compare with.
    // Otherwise it points into verdict, which has to outlive the call.
    const THint hint =
        solver.Hint(position, verdict.Verdict == vdUnique ? &verdict.Solution : nullptr);
    // Indexed directly by hint.Kind, so the keys must stand in the order of the hint kinds, and a
    // new kind needs its key at the same position. Kind 2, for example, is written as "done".
    static const char* const KindKeys[] = {"step", "wrong", "done", "stuck", "noSolution"};
    const QString text = QString::fromStdString(hint.Text);
    if (json) {
        QJsonObject object{{"file", path},
                           {"kind", KindKeys[hint.Kind]},
                           {"text", text},
                           {"status", ExitAllUnique}};
        if (hint.Kind == hkStep) {
            const TLogicStep& step = hint.Step;
            object["rule"] = QString::fromUtf8(LogicRuleName(step.Rule));
            // An owner step speaks of a cell and the star it belongs to; other steps speak of a
            // segment, with "boundary" telling whether a line is there. The cell is numbered from
            // 1 (index 0 is row 1, column 1), while the segment and the star keep the solver's own
            // numbers.
            if (step.Kind == skOwner)
                object["cell"] = QJsonObject{{"row", step.Cell / puzzle.Cols + 1},
                                             {"col", step.Cell % puzzle.Cols + 1},
                                             {"star", step.Star}};
            else
                object["segment"] =
                    QJsonObject{{"row", step.Segment.Row},
                                {"col", step.Segment.Col},
                                {"boundary", step.Kind == skBoundary}};
        }
        if (hint.Kind == hkWrong)
            object["wrongLines"] = SegmentsJson(hint.WrongLines);
        PrintJson(object);
    } else {
        Print(stdout, text + QLatin1Char('\n'));
    }
    // The status is 0 for each kind of hint, even for wrong lines or a stuck position: it says
    // that an answer was given. A caller has to look at "kind" for the rest.
    return ExitAllUnique;
}

// Faults in the arguments are plain text on standard error even with --json, since they can be
// found before that option has been reached.
int Usage(const QString& message)
{
    Print(stderr, message + QStringLiteral("\n詳しくは brindlemar-tool --help を見てください。\n"));
    return ExitBadInput;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // generate and render read their own options, so they are recognised only as the very first
    // word and get the remaining words untouched. The loop below would reject options such as
    // --dpi.
    if (!args.isEmpty() && args.front() == QLatin1String("generate"))
        return GenerateCommand(args.mid(1));
    if (!args.isEmpty() && args.front() == QLatin1String("render"))
        return RenderCommand(argc, argv, args.mid(1));
    bool json = false;
    bool force = false;
    std::chrono::milliseconds limit{0};
    QString out;
    QStringList words;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Words are handled from left to right, so help is printed when the loop gets here; a
        // faulty option standing earlier ends the run first.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            Print(stdout, QString::fromUtf8(HelpText));
            return ExitAllUnique;
        }
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg == QLatin1String("--force"))
            force = true;
        else if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            if (i + 1 >= args.size())
                return Usage(OutputNameFault);
            out = args[++i];
        } else if (arg == QLatin1String("--limit")) {
            // The size test comes first, so args[++i] is not read past the end. "0.5" gives 500
            // ms; "0.0001" would round to 0 but is raised to 1 ms. An accepted limit is therefore
            // above 0, and 0 keeps the meaning "not given" that the test further down relies on.
            if (i + 1 >= args.size() || !ParseLimitSeconds(args[++i], limit))
                return Usage(LimitOptionFault);
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
            return Usage(QStringLiteral("知らないオプションです: %1").arg(arg));
        else
            words << arg;
    }
    if (words.isEmpty())
        return Usage(QStringLiteral("コマンドがありません。"));
    // The command is the first word that is neither an option nor an option's value, so "--json
    // check a.txt" and "check a.txt --json" do the same. What remains in words are the file names.
    const QString command = words.takeFirst();
    // Tested before a file is opened, so a Qt build without this encoding gives one clear message
    // and not a fault for each file. Help is answered earlier and works without it.
    if (!ShiftJisAvailable()) {
        Print(stderr, QStringLiteral("この Qt は Shift-JIS を扱えません (ICU がありません)。\n"));
        return ExitBadInput;
    }
    if (limit.count() > 0 && command != QLatin1String("check") &&
        command != QLatin1String("solve") && command != QLatin1String("grade"))
        return Usage(QStringLiteral("--limit は check、solve、grade と render --solution でだけ使えます。"));
    if (command == QLatin1String("check")) {
        if (words.isEmpty())
            return Usage(QStringLiteral("check には問題ファイルが要ります。"));
        return Check(words, limit, json);
    }
    if (command == QLatin1String("solve")) {
        // Solve takes a single puzzle because there is one output name; check and grade accept a
        // list.
        if (words.size() != 1 || out.isEmpty())
            return Usage(QStringLiteral("solve には問題ファイル一つと -o 出力ファイルが要ります。"));
        return Solve(words.front(), out, force, limit, json);
    }
    if (command == QLatin1String("grade")) {
        if (words.isEmpty())
            return Usage(QStringLiteral("grade には問題ファイルが要ります。"));
        return Grade(words, limit, json);
    }
    if (command == QLatin1String("hint")) {
        if (words.size() != 1)
            return Usage(QStringLiteral("hint には保存ゲームのファイル一つが要ります。"));
        return Hint(words.front(), json);
    }
    if (command == QLatin1String("report")) {
        if (words.size() != 1)
            return Usage(QStringLiteral("report には問題ファイル一つが要ります。"));
        return Report(words.front(), json);
    }
    return Usage(QStringLiteral("知らないコマンドです: %1").arg(command));
}
