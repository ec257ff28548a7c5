// The puzzle text file: reading (checked before anything changes), writing, and the built-in
// sample.

#include "files/PuzzleText.h"

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "files/TextFiles.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Keeps huge numbers huge without overflowing: anything this large fails every range check.
constexpr std::int64_t NumberCap = std::int64_t{1} << 40;

// Gives -1 for a character that is no digit in the base, which is how both number readers find the
// end of a number. Letters count only in base 16.
int DigitValue(QChar ch, int base)
{
    const char16_t u = ch.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString Number(std::int64_t value) { return QString::number(value); }

// An empty line counts as blank. A line holding a tab does not, because only spaces are accepted.
bool IsBlankLine(const QString& line)
{
    return std::all_of(line.begin(), line.end(), [](QChar ch) { return ch == QChar(' '); });
}

// Steps i over what may stand before a number's digits: a sign (negative tells which), or a
// "$", "x", "X", "0x", "0X" before hexadecimal digits. The base of the digits that follow.
int TakeNumberPrefix(const QString& line, qsizetype& i, bool& negative)
{
    const QChar first = line[i];
    if (first == QChar('+') || first == QChar('-')) {
        negative = first == QChar('-');
        ++i;
        return 10;
    }
    if (first == QChar('$') || first == QChar('x') || first == QChar('X')) {
        ++i;
        return 16;
    }
    if (first == QChar('0') && i + 1 < line.size() &&
        (line[i + 1] == QChar('x') || line[i + 1] == QChar('X'))) {
        i += 2;
        return 16;
    }
    return 10;
}

// Whether a line holds from one to `most` numbers in the forms TakeNumber reads (an optional
// sign, or a "$", "x", "X", "0x", "0X" before hexadecimal digits; at least one digit each), with
// nothing else but blanks, tabs and commas around and between them. Every moves line that a
// writer of the format puts out is such a line; text of any other kind is not.
bool IsNumbersLine(const QString& line, int most)
{
    const qsizetype size = line.size();
    const auto isSeparator = [](QChar ch) {
        return ch == QChar(' ') || ch == QChar('\t') || ch == QChar(',');
    };
    int count = 0;
    qsizetype i = 0;
    while (true) {
        while (i < size && isSeparator(line[i]))
            ++i;
        if (i == size)
            return count >= 1;
        if (++count > most)
            return false;
        bool negative = false;
        const int base = TakeNumberPrefix(line, i, negative);
        const qsizetype digits = i;
        while (i < size && DigitValue(line[i], base) >= 0)
            ++i;
        if (i == digits || (i < size && !isSeparator(line[i])))
            return false;
    }
}

}  // namespace

std::int64_t TakeNumber(QString& line)
{
    const qsizetype size = line.size();
    qsizetype i = 0;
    while (i < size && line[i] == QChar(' '))
        ++i;
    if (i == size) {
        line.clear();  // blanks only (an empty line stays empty)
        return 0;
    }

    bool negative = false;
    const int base = TakeNumberPrefix(line, i, negative);

    std::int64_t value = 0;
    for (; i < size; ++i) {
        const int digit = DigitValue(line[i], base);
        if (digit < 0)
            break;
        value = std::min(value * base + digit, NumberCap);
    }
    if (i < size) {
        line.remove(0, i + 1);  // the number and the character that stopped it
        return value;
    }
    return negative ? -value : value;
}

// Checks from top to bottom and stops at the first fault, which carries a line number counted from
// 1, or 0 for the text as a whole. After a failure contents may be partly filled, so it may be
// used only when the result is true.
bool ParsePuzzleLines(const QStringList& lines, bool withMoves, TPuzzleContents& contents,
                      TPuzzleFault& fault)
{
    contents = TPuzzleContents{};
    if (lines.isEmpty()) {
        fault = {0, QStringLiteral("中身がありません。")};
        return false;
    }

    QString header = lines[0];
    const std::int64_t rows = TakeNumber(header);
    const std::int64_t cols = TakeNumber(header);
    // Clamped before narrowing to int, because a plain cast could turn a huge number into a
    // plausible size: 4294967301 would become 5.
    if (!BoardSizeFits(static_cast<int>(std::clamp<std::int64_t>(rows, -1, 1000)),
                       static_cast<int>(std::clamp<std::int64_t>(cols, -1, 1000)))) {
        fault = {1, QStringLiteral("盤の大きさ（%1行×%2列）が読めません。行と列の数は1から%3までです。")
                        .arg(Number(rows), Number(cols))
                        .arg(MaxBoardSize)};
        return false;
    }
    contents.Rows = static_cast<int>(rows);
    contents.Cols = static_cast<int>(cols);
    // The grid text has a character for each vertex, line and cell, so its last index is twice the
    // size. A board of 5 rows and 7 columns takes text rows 0 to 10 and columns 0 to 14.
    const int lastRow = 2 * contents.Rows;
    const int lastCol = 2 * contents.Cols;

    for (int r = 0; r <= lastRow; ++r) {
        const QString line = LineAt(lines, r + 1);
        if (line.size() < lastCol + 1) {
            // Grid row r is lines[r + 1] because of the size line, and people count lines from 1,
            // hence r + 2. Only short rows are faults; characters past lastCol are ignored.
            fault = {r + 2, QStringLiteral("盤の行が短すぎます。%1文字必要ですが、%2文字しかありません。")
                                .arg(lastCol + 1)
                                .arg(line.size())};
            return false;
        }
        for (int c = 0; c <= lastCol; ++c) {
            const QChar ch = line[c];
            // Every character but a lower-case w or b reads as "no star", so the dots that
            // ProblemLines writes are not required.
            if (ch != QChar('w') && ch != QChar('b'))
                continue;
            if (!IsInsideFrame(r, c, contents.Rows, contents.Cols)) {
                fault = {r + 2, QStringLiteral("枠の上（%1文字目）に星があります。").arg(c + 1)};
                return false;
            }
            contents.Stars.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c),
                                      ch == QChar('b') ? scBlack : scWhite});
        }
    }

    // What follows the grid is a game part or nothing: the moves line ("moves seconds") and
    // one line per move, then at most blank lines. A text that ends after the grid, or goes on
    // with blank lines only, has a game of no moves and no seconds (as the built-in sample has).
    // The game part is checked whether it is wanted or not, so that a problem is never read out
    // of a text that goes on with something else; it is kept only with withMoves.
    const int movesHeader = lastRow + 2;
    // The trimming stops at movesHeader, so it cannot eat into the grid. With 5 rows movesHeader
    // is 12, the thirteenth line of the text.
    qsizetype end = lines.size();  // past the last line that is not blank
    while (end > movesHeader && IsBlankLine(lines[end - 1]))
        --end;
    std::int64_t moveCount = 0;
    std::int64_t seconds = 0;
    if (end > movesHeader) {
        QString counts = lines[movesHeader];
        // The form is checked before TakeNumber runs, since TakeNumber itself reports no error and
        // gives 0 where it finds no digits.
        if (!IsNumbersLine(counts, 2)) {
            fault = {movesHeader + 1,
                     QStringLiteral("盤の後の行は「手数 秒数」の二つの数のはずですが、そうなっていません。")};
            return false;
        }
        moveCount = TakeNumber(counts);
        seconds = TakeNumber(counts);
    }
    if (moveCount < 0 || seconds < 0) {
        fault = {movesHeader + 1, QStringLiteral("手数（%1）と秒数（%2）が負の数です。")
                                      .arg(Number(moveCount), Number(seconds))};
        return false;
    }
    if (moveCount > MaxMoves) {
        fault = {movesHeader + 1, QStringLiteral("手数（%1）が多すぎます。%2手までです。")
                                      .arg(Number(moveCount))
                                      .arg(MaxMoves)};
        return false;
    }
    // The seconds stay in 64 bits until this check, because the game keeps them in 32. 2147483647
    // is the largest value accepted.
    if (seconds > std::numeric_limits<std::int32_t>::max()) {
        fault = {movesHeader + 1, QStringLiteral("秒数（%1）が大きすぎます。").arg(Number(seconds))};
        return false;
    }

    std::vector<TMoveRec> moves;
    // The count has been checked against MaxMoves by now, so a text cannot ask for an arbitrarily
    // large reservation.
    moves.reserve(static_cast<std::size_t>(moveCount));
    for (int i = 1; i <= moveCount; ++i) {
        const int index = movesHeader + i;
        // Compared with end and not with the number of lines, so trailing blank lines cannot stand
        // in for missing moves.
        if (index >= end) {
            fault = {index + 1, QStringLiteral("%1手目の行がありません。手数は%2手のはずです。")
                                    .arg(i)
                                    .arg(Number(moveCount))};
            return false;
        }
        QString move = lines[index];
        if (!IsNumbersLine(move, 3)) {
            fault = {index + 1,
                     QStringLiteral("%1手目の行は「ボタン 行 列」の三つの数のはずですが、そうなっていません。")
                         .arg(i)};
            return false;
        }
        const std::int64_t button = TakeNumber(move);
        const std::int64_t row = TakeNumber(move);
        const std::int64_t col = TakeNumber(move);
        // The move record keeps the button in one byte, so the range is checked before the cast.
        // Whether the number means anything is not decided here.
        if (button < 0 || button > 255) {
            fault = {index + 1, QStringLiteral("%1手目のボタンの番号（%2）が読めません。")
                                    .arg(i)
                                    .arg(Number(button))};
            return false;
        }
        // Row and column are tested as 64-bit numbers, before they are narrowed to 16 bits for the
        // move record.
        if (!IsBoardSegment(row, col, contents.Rows, contents.Cols)) {
            fault = {index + 1, QStringLiteral("%1手目の位置（%2, %3）は盤の線ではありません。")
                                    .arg(i)
                                    .arg(Number(row), Number(col))};
            return false;
        }
        moves.push_back({static_cast<std::uint8_t>(button), static_cast<std::int16_t>(row),
                         static_cast<std::int16_t>(col)});
    }
    // A game played with help counts it on the line after its moves.
    qsizetype extra = movesHeader + 1 + moveCount;
    std::int64_t hints = 0;
    std::int64_t checks = 0;
    const QString helpTag = QString::fromLatin1(HelpLineTag);
    // The help line is optional and is recognised only directly after the last move. The tag must
    // start the line, without blanks before it.
    if (extra < end && lines[extra].startsWith(helpTag)) {
        QString help = lines[extra].mid(helpTag.size());
        if (!IsNumbersLine(help, 2)) {
            fault = {static_cast<int>(extra) + 1,
                     QStringLiteral("手の後の行は「HELP ヒントの回数 調べた回数」のはずですが、そうなっていません。")};
            return false;
        }
        hints = TakeNumber(help);
        checks = TakeNumber(help);
        if (hints < 0 || checks < 0 || hints > MaxMoves || checks > MaxMoves) {
            fault = {static_cast<int>(extra) + 1,
                     QStringLiteral("使ったヒントと調べた回数（%1, %2）が読めません。")
                         .arg(Number(hints), Number(checks))};
            return false;
        }
        ++extra;
    }
    // By now extra is the first line that must not exist. When the text stops after the grid of a
    // 5-row board, end is 12 and extra is 13, so the check passes without a special case.
    if (extra < end) {
        fault = {static_cast<int>(extra) + 1,
                 QStringLiteral("手数は%1手ですが、その後にも行があります。").arg(Number(moveCount))};
        return false;
    }

    // Every grid line is there, so a reader that wants a game gets one; a missing moves line
    // reads as no moves and no seconds.
    if (withMoves) {
        contents.HasGame = true;
        contents.Seconds = static_cast<std::int32_t>(seconds);
        contents.Moves = std::move(moves);
        contents.HintsUsed = static_cast<std::int32_t>(hints);
        contents.ChecksUsed = static_cast<std::int32_t>(checks);
    }
    return true;
}

QString PuzzleFaultMessage(const QString& fileName, const TPuzzleFault& fault)
{
    const QString where = fileName.isEmpty() ? QStringLiteral("問題の文章")
                                             : QStringLiteral("ファイル「%1」").arg(fileName);
    const QString line = fault.Line > 0 ? QStringLiteral("の%1行目").arg(fault.Line) : QString();
    // All three texts go in through one arg call, so a "%1" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("%1%2が正しくありません。\n%3").arg(where, line, fault.Reason);
}

// Promises that the board is unchanged, so it suits only failures found before LayOutPuzzle has
// started.
QString BoardKeptMessage(const QString& fileName, const TPuzzleFault& fault)
{
    return PuzzleFaultMessage(fileName, fault) + QStringLiteral("\n盤はそのままです。");
}

bool TPuzzleGame::LoadPuzzleLines(bool withMoves)
{
    TPuzzleContents contents;
    TPuzzleFault fault;
    if (!ParsePuzzleLines(MemoMondai, withMoves, contents, fault)) {
        NoteText(ckError, BoardKeptMessage(QString(), fault));
        return false;
    }
    const TLoadResult result = LayOutPuzzle(contents, withMoves);
    if (result == lrReportFailed)
        return false;
    if (result != lrGame)
        return true;
    // The clock holds the saved time, which is the best time of the replay: a solve on the
    // way is never a new best, so keeping it writes nothing.
    for (const TMoveRec& move : LoadedMoves) {
        const std::size_t before = Changes.size();
        const TJudgement judgement = MarkLine(move.Button, move.Row, move.Col);
        if (judgement == jdSolved)
            KeepSolve(judgement, QString());
        DropDrawnSince(before);
    }
    FinishLoad();
    return true;
}

TLoadResult TPuzzleGame::LayOutPuzzle(const TPuzzleContents& contents, bool withMoves,
                                      const QString& dataFolder)
{
    SetBoardSize(contents.Rows, contents.Cols);
    InitBoard();
    for (const TPuzzleStar& star : contents.Stars)
        RegisterStar(star.Row, star.Col, star.Colour);
    TakeSnapshot();
    RestartPuzzle();
    Modified = false;
    MoveCount = 0;
    LoadedMoves.clear();

    if (!withMoves)
        return WriteStarCountReport(dataFolder) ? lrProblem : lrReportFailed;
    if (!contents.HasGame)
        return lrNoGame;
    BaseSeconds = contents.Seconds;
    BestSeconds = contents.Seconds;
    ElapsedSeconds = contents.Seconds;
    LoadedMoves = contents.Moves;
    HintsUsed = contents.HintsUsed;
    ChecksUsed = contents.ChecksUsed;
    return lrGame;
}

// Must follow the replay of the moves, because the rooms are judged as they stand at this moment.
// It judges without CheckSolved, so loading a finished game neither announces a solution nor
// stores a time. Modified is cleared last, as replayed moves are not unsaved changes.
void TPuzzleGame::FinishLoad()
{
    JudgeAllStars();
    Modified = false;
}

QStringList ProblemTextLines(const TPuzzle& puzzle)
{
    const auto field4 = [](int value) { return QStringLiteral("%1").arg(value, 4); };
    QStringList lines;
    lines.reserve(puzzle.Height() + 1);
    lines << field4(puzzle.Rows) + field4(puzzle.Cols);
    QStringList grid(puzzle.Height(), QString(puzzle.Width(), QLatin1Char('.')));
    for (const TPuzzleStar& star : puzzle.Stars)
        grid[star.Row][star.Col] = QLatin1Char(star.Colour == scBlack ? 'b' : 'w');
    lines << grid;
    return lines;
}

QStringList GameTextLines(std::span<const TMoveRec> moves, std::int32_t seconds,
                          std::int32_t hintsUsed, std::int32_t checksUsed)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(moves.size()) + 2);
    lines << QString::asprintf("%4d %d", static_cast<int>(moves.size()), seconds);
    for (const TMoveRec& m : moves)
        lines << QString::asprintf("%4d%4d%4d", m.Button, m.Row, m.Col);
    if (hintsUsed > 0 || checksUsed > 0)
        lines << QString::fromLatin1(HelpLineTag) + QString::asprintf("%4d%4d", hintsUsed, checksUsed);
    return lines;
}

QList<QByteArray> TPuzzleGame::ProblemLines() const
{
    QList<QByteArray> lines;
    const QStringList text = ProblemTextLines(BoardPuzzle());
    lines.reserve(text.size() + 2 + MoveCount);
    for (const QString& line : text)
        lines.append(line.toLatin1());
    return lines;
}

// The stars of a board lie inside its frame (RegisterStar, PutStar), so only the inner points
// are scanned.
TPuzzle TPuzzleGame::BoardPuzzle() const
{
    TPuzzle puzzle;
    puzzle.Rows = Rows;
    puzzle.Cols = Cols;
    for (int r = 1; r < 2 * Rows; ++r)
        for (int c = 1; c < 2 * Cols; ++c)
            if (HoldsStar(Grid(r, c)))
                puzzle.Stars.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), Grid(r, c).Star});
    return puzzle;
}

// BaseSeconds has to go as well, or the next RunClock would bring the old time back. BestSeconds
// is left alone.
void TPuzzleGame::ResetClock()
{
    BaseSeconds = 0;
    ElapsedSeconds = 0;
}

// Takes the length of the whole current run, not the time since the last call: with a base of 120,
// calls with 10 and then 11 give 130 and 131.
void TPuzzleGame::RunClock(std::int32_t runSeconds)
{
    // Widened before adding, so a sum past the 32-bit limit is held at the maximum instead of
    // overflowing.
    const std::int64_t elapsed = std::int64_t{BaseSeconds} + runSeconds;
    ElapsedSeconds = static_cast<std::int32_t>(
        std::min<std::int64_t>(elapsed, std::numeric_limits<std::int32_t>::max()));
}

void TPuzzleGame::AdoptBoardAsPuzzle()
{
    const TPuzzle puzzle = BoardPuzzle();
    const std::size_t first = Changes.size();
    InitBoard();
    for (const TPuzzleStar& star : puzzle.Stars)
        RegisterStar(star.Row, star.Col, star.Colour);
    TakeSnapshot();
    RestartPuzzle();
    for (std::size_t i = first; i < Changes.size(); ++i)
        if (Changes[i].Kind == ckLaidOut)
            Changes[i].Kind = ckBoard;
    MemoMondai = ProblemTextLines(puzzle);
    LoadedMoves.clear();
}

bool TPuzzleGame::SavePuzzleFile(const QString& fileName, bool withMoves)
{
    QList<QByteArray> lines = ProblemLines();
    if (withMoves) {
        const std::span<const TMoveRec> moves(Moves.data() + 1, MoveCount);
        for (const QString& line : GameTextLines(moves, ElapsedSeconds, HintsUsed, ChecksUsed))
            lines.append(line.toLatin1());
    }

    QString error;
    if (!WriteLinesAtomically(fileName, lines, error)) {
        NoteText(ckError, error);
        return false;
    }
    NoteText(ckFileWritten, fileName);
    Modified = false;
    return true;
}

// Reads and checks only; laying out is left to the caller. On failure lines keeps its former
// value, while contents may already have been overwritten.
bool TPuzzleGame::ReadPuzzleFile(const QString& path, bool withMoves, QStringList& lines,
                                 TPuzzleContents& contents)
{
    QStringList read;
    QString error;
    if (!ReadTextFileLines(path, read, error)) {
        NoteText(ckError, error);
        return false;
    }
    TPuzzleFault fault;
    if (!ParsePuzzleLines(read, withMoves, contents, fault)) {
        NoteText(ckError, BoardKeptMessage(QFileInfo(path).fileName(), fault));
        return false;
    }
    lines = read;
    return true;
}

// The included list is compiled in, so the sample needs no file at run time, and its lines have
// the same type as those ParsePuzzleLines takes.
QStringList BuiltInSampleLines()
{
    // Made by tools/make_sample; solved, the rooms paint a cat's face in blue on yellow.
    static constexpr const char* SampleLines[] = {
#include "files/SamplePuzzle.inc"
    };
    QStringList lines;
    for (const char* line : SampleLines)
        lines << QString::fromLatin1(line);
    return lines;
}
