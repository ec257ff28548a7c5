// brindlemar-tool generate: new puzzles, random or from a picture, written as problem files.
//
//   generate [--size ROWSxCOLS] [--difficulty 易しい|普通|難しい] [--rooms 小さめ|標準|大きめ]
//            [--seed N] [--picture FILE] [--count N] [--force] [--json] -o FILE
//
// Every puzzle is made in memory first and nothing is written until all of them are made and no
// target exists (or --force is given), so a refused request writes nothing. Each file is written
// atomically.

#include "tool/GenerateCommand.h"

#include "files/TextFiles.h"
#include "solver/Generator.h"
#include "solver/PictureTones.h"
#include "solver/SolverText.h"
#include "tool/ScoreText.h"
#include "tool/ToolOutput.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace {

// Turns the words of a generate request into problem files and a report. GenerateCommand first
// collects the options, then checks them and fills one TGenerateRequest, using the helpers above
// it to translate the difficulty and room words. It then fixes the target names, makes the puzzles
// into a list and finally writes and reports them in the same order. A fault at any stage leaves
// through the refuse lambda, which hands RefuseRequest the message and ExitBadRequest.
constexpr int ExitDone = 0;
constexpr int ExitBadRequest = 2;

// The size limits and the defaults are spelled out here separately from the code that applies
// them, so a change to either has to be made in both places.
const char GenerateHelp[] =
    "使い方: brindlemar-tool generate [オプション] -o FILE\n"
    "\n"
    "解がただ一つの問題を作り、問題ファイルとして書きます。\n"
    "\n"
    "  --size 縦x横           盤の大きさ (1〜125)。既定は 10x10、絵のときは絵の縦横比。\n"
    "  --difficulty 難しさ    易しい / 普通 / 難しい (easy / medium / hard も可)。既定は 普通。\n"
    "  --rooms 部屋の大きさ   小さめ / 標準 / 大きめ (small / standard / large も可)。\n"
    "                         部屋の平均のマス数の目安です。既定は 標準。\n"
    "  --seed N               乱数の種。同じ種からは同じ問題ができます。既定は時刻から。\n"
    "  --picture FILE         絵 (PNG, BMP, JPEG, GIF など、または # と . の文字の絵 .txt)。\n"
    "                         解くと暗い部分が●の部屋、明るい部分が○の部屋になります。\n"
    "  --count N              N 問作り、FILE の名前に 01, 02, ... を付けて書きます。\n"
    "  --force                既にあるファイルを上書きします。\n"
    "  --json                 結果を JSON で出力します。\n"
    "\n"
    "終了コード: 0 書いた, 2 要求の誤り・読めない絵・作れない問題・書き込みの失敗 (何も書きません)。\n";

// The word must match exactly, including case: "easy" is accepted, "Easy" is not. On false, grade
// keeps its value.
bool ParseDifficulty(const QString& text, TGrade& grade)
{
    static const struct {
        const char* Japanese;
        const char* English;
        TGrade Grade;
    } Names[] = {{"易しい", "easy", gdEasy}, {"普通", "medium", gdMedium}, {"難しい", "hard", gdHard}};
    for (const auto& name : Names)
        if (text == QString::fromUtf8(name.Japanese) || text == QLatin1String(name.English)) {
            grade = name.Grade;
            return true;
        }
    return false;
}

bool ParseRoomSize(const QString& text, TRoomSize& size)
{
    // Indexed by the value of TRoomSize, so the words must stand in the order of that enum. The
    // Japanese words come from RoomSizeName instead, which also supplies the default in
    // GenerateCommand.
    static const char* const English[RoomSizeCount] = {"small", "standard", "large"};
    for (int k = 0; k < RoomSizeCount; ++k)
        if (text == QString::fromUtf8(RoomSizeName(TRoomSize(k))) ||
            text == QLatin1String(English[k])) {
            size = TRoomSize(k);
            return true;
        }
    return false;
}

// The name of file number index (from 1) of count: "name.txt" becomes "name01.txt" when more
// than one is asked for.
QString NumberedName(const QString& path, int index, int count)
{
    if (count == 1)
        return path;
    // At least two digits, and as many as count itself has, so the names sort in the order of the
    // puzzles: 5 files run from 01 to 05, 120 files from 001 to 120.
    const int digits = std::max(2, static_cast<int>(QString::number(count).size()));
    const QString number = QStringLiteral("%1").arg(index, digits, 10, QLatin1Char('0'));
    const QFileInfo info(path);
    // The suffix is what follows the last dot, so "set.a.txt" becomes "set.a01.txt". Without one
    // the number goes at the end: "set" becomes "set01".
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return path + number;
    return path.left(path.size() - suffix.size() - 1) + number + QLatin1Char('.') + suffix;
}

}  // namespace

int GenerateCommand(const QStringList& args)
{
    bool json = false;
    bool force = false;
    // The defaults are kept as words, so they go through the same parsing as words given by the
    // user.
    QString out, picturePath, sizeText, difficultyText = QStringLiteral("普通");
    QString roomsText = QString::fromUtf8(RoomSizeName(rsStandard));
    qint64 count = 1;
    std::uint64_t seed = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());

    // Captures json by reference, so a refusal takes the form known at that moment: during the
    // option loop, --json counts once it has been read.
    const auto refuse = [&](const QString& message) {
        return RefuseRequest(json, message, ExitBadRequest);
    };

    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Takes the next argument as the option's value, whatever it looks like, and advances i so
        // that the loop does not read it again as an option. False when no argument is left.
        const auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        QString text;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            Print(stdout, QString::fromUtf8(GenerateHelp));
            return ExitDone;
        }
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg == QLatin1String("--force"))
            force = true;
        else if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            if (!value(out))
                return refuse(OutputNameFault);
        } else if (arg == QLatin1String("--size")) {
            if (!value(sizeText))
                return refuse(QStringLiteral("--size の後に 縦x横 が要ります。"));
        } else if (arg == QLatin1String("--difficulty")) {
            if (!value(difficultyText))
                return refuse(QStringLiteral("--difficulty の後に難しさが要ります。"));
        } else if (arg == QLatin1String("--rooms")) {
            if (!value(roomsText))
                return refuse(QStringLiteral("--rooms の後に部屋の大きさが要ります。"));
        } else if (arg == QLatin1String("--picture")) {
            if (!value(picturePath))
                return refuse(QStringLiteral("--picture の後に絵のファイルが要ります。"));
        } else if (arg == QLatin1String("--seed")) {
            bool ok = false;
            // The comma expression converts first and tests ok afterwards; if the value is
            // missing, || stops before the conversion.
            if (!value(text) || (seed = text.toULongLong(&ok), !ok))
                return refuse(QStringLiteral("--seed の後には 0 以上の整数が要ります。"));
        } else if (arg == QLatin1String("--count")) {
            bool ok = false;
            // The upper limit also keeps the later casts of count to int exact.
            if (!value(text) || (count = text.toLongLong(&ok), !ok) || count < 1 || count > 999)
                return refuse(QStringLiteral("--count の後には 1 から 999 までの数が要ります。"));
        } else {
            return refuse(QStringLiteral("generate の知らないオプションです: %1").arg(arg));
        }
    }
    if (out.isEmpty())
        return refuse(QStringLiteral("generate には -o 出力ファイルが要ります。"));

    TGenerateRequest request;
    if (!ParseDifficulty(difficultyText, request.Difficulty))
        return refuse(QStringLiteral("難しさは「易しい」「普通」「難しい」のどれかです: %1")
                          .arg(difficultyText));
    if (!ParseRoomSize(roomsText, request.RoomSize))
        return refuse(QStringLiteral("部屋の大きさは「小さめ」「標準」「大きめ」のどれかです: %1")
                          .arg(roomsText));
    // 0 by 0 means that no size was asked for. It stays so only when a picture is given without
    // --size, and is then what ReadPicture receives; without a picture the board becomes 10 by 10.
    int rows = 0, cols = 0;
    if (!sizeText.isEmpty()) {
        // Up to four digits are let through, so that 200x200 is refused for its range below and
        // not for its form.
        static const QRegularExpression SizePattern(QStringLiteral("^(\\d{1,4})[xX×](\\d{1,4})$"));
        const QRegularExpressionMatch match = SizePattern.match(sizeText);
        if (!match.hasMatch())
            return refuse(QStringLiteral("大きさは 縦x横 で書きます (例 20x20): %1").arg(sizeText));
        rows = match.captured(1).toInt();
        cols = match.captured(2).toInt();
        if (rows < 1 || rows > 125 || cols < 1 || cols > 125)
            return refuse(QStringLiteral("盤の大きさは縦・横とも1から125までです。"));
    } else if (picturePath.isEmpty()) {
        rows = cols = 10;
    }
    if (!picturePath.isEmpty()) {
        QString message;
        if (!ReadPicture(picturePath, rows, cols, request.Picture, message))
            return refuse(JapaneseSystemText(message));
        // The size of the picture as read replaces the one asked for. The request and the report
        // below both use these values, and the report divides cell numbers by cols.
        rows = request.Picture.Rows;
        cols = request.Picture.Cols;
    }
    request.Rows = rows;
    request.Cols = cols;

    // Settled before any puzzle is made, so that an existing file is reported at once and not
    // after a long generation. targets[k] later belongs to made[k].
    QStringList targets;
    for (int k = 1; k <= count; ++k) {
        targets << NumberedName(out, k, static_cast<int>(count));
        if (!force && QFileInfo::exists(targets.back()))
            return refuse(QStringLiteral("%1 は既にあります。上書きするには --force を付けてください。")
                              .arg(targets.back()));
    }

    // Make every puzzle first; a progress line only on a terminal.
    const bool showProgress = !json && isatty(fileno(stderr)) != 0;
    std::vector<TGenerateResult> made;
    for (int k = 0; k < count; ++k) {
        // Each puzzle gets its own seed, counting up from the first: with --seed 100 the third
        // puzzle uses 102, the number its report shows. The sum is unsigned and wraps to 0 past
        // the 64-bit maximum.
        request.Seed = seed + static_cast<std::uint64_t>(k);
        // The carriage return makes each call overwrite the same terminal line; a fraction of 0.5
        // shows as 50%, padded to three places so that the line keeps its length.
        const auto progress = [&](double fraction) {
            if (showProgress)
                Print(stderr, QStringLiteral("\r作成中 %1/%2 %3%")
                                  .arg(k + 1)
                                  .arg(count)
                                  .arg(static_cast<int>(fraction * 100.0), 3));
        };
        made.push_back(GeneratePuzzle(request, nullptr, progress));
        // One failure gives up the whole request, including the puzzles already made, which exist
        // only in this list. The newline ends the progress line so that the message starts on a
        // fresh one.
        if (made.back().Status != gsDone) {
            if (showProgress)
                Print(stderr, QStringLiteral("\n"));
            return refuse(QString::fromStdString(made.back().Message) +
                          QStringLiteral(" 何も書きませんでした。"));
        }
    }
    if (showProgress)
        Print(stderr, QStringLiteral("\n"));

    QJsonArray files;
    for (int k = 0; k < count; ++k) {
        QString error;
        if (!WriteTextFileLines(targets[k], ProblemTextLines(made[k].Puzzle), error))
            return refuse(error);
        const TGenerateResult& result = made[k];
        // The grade is the one the result carries, not the one requested, whereas the room size
        // further down repeats the request.
        const QString grade = QString::fromUtf8(GradeName(result.Grade));
        // For a picture: the cells whose room took the other tone, as (row,column) from 1.
        QJsonArray offTone;
        QStringList offToneTexts;
        for (int cell : result.OffTone) {
            // Cells are numbered row by row from 0. On a board 10 columns wide, cell 23 is row 23
            // / 10 + 1 = 3, column 23 % 10 + 1 = 4.
            offTone.append(QJsonObject{{"row", cell / cols + 1}, {"col", cell % cols + 1}});
            offToneTexts << QStringLiteral("(%1,%2)").arg(cell / cols + 1).arg(cell % cols + 1);
        }
        const TRoomStats rooms =
            RoomStatsOf(result.Solution, static_cast<int>(result.Puzzle.Stars.size()));
        const QString roomSize = QString::fromUtf8(RoomSizeName(request.RoomSize));
        // The seed goes out as a string because many JSON readers hold numbers as doubles, which
        // are exact only up to 2^53, while a seed can use all 64 bits.
        files.append(QJsonObject{{"file", targets[k]},
                                 {"rows", rows},
                                 {"cols", cols},
                                 {"difficulty", grade},
                                 {"rooms", roomSize},
                                 {"seed", QString::number(seed + static_cast<std::uint64_t>(k))},
                                 {"stars", static_cast<int>(result.Puzzle.Stars.size())},
                                 {"meanRoom", rooms.Mean},
                                 {"largestRoom", rooms.Largest},
                                 {"score", ScoreJson(result.Score)},
                                 {"offToneCells", static_cast<int>(result.OffTone.size())},
                                 {"offTone", offTone}});
        if (!json) {
            // Each arg call fills the lowest-numbered marker still left, so the calls must follow
            // the numbering; the call with two strings fills %4 and %5 together.
            QString line = QStringLiteral("%1: %2x%3 %4 部屋 %5 種 %6 星 %7 個 (平均 %8 マス, 最大 %9 マス) 点数 %10")
                               .arg(targets[k])
                               .arg(rows)
                               .arg(cols)
                               .arg(grade, roomSize)
                               .arg(seed + static_cast<std::uint64_t>(k))
                               .arg(result.Puzzle.Stars.size())
                               .arg(rooms.Mean, 0, 'f', 1)
                               .arg(rooms.Largest)
                               .arg(result.Score.Points);
            // Only a request with a picture mentions tones, and it says so explicitly when no cell
            // differs.
            if (!picturePath.isEmpty())
                line += offToneTexts.isEmpty()
                            ? QStringLiteral(" 絵と違う色のマスなし")
                            : QStringLiteral(" 絵と違う色のマス (行,列): ") +
                                  offToneTexts.join(QLatin1Char(' '));
            Print(stdout, line + QLatin1Char('\n'));
        }
    }
    // Text lines appear as each file is written, but the JSON is printed once at the end, so that
    // the output is a single object for any count.
    if (json)
        PrintJson(QJsonObject{{"files", files}, {"status", 0}});
    return ExitDone;
}
