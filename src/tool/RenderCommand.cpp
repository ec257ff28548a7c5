// brindlemar-tool render: the puzzle sheet of a puzzle file as a PNG image or a PDF, drawn by
// the same code that prints in the window, without a display.
//
//   render FILE... -o OUT.png|OUT.pdf [--solution [--limit SECONDS]] [--dpi N] [--force] [--json]
//
// Several files make one sheet, small boards sharing a page. Every argument and every puzzle
// is checked before anything is drawn; the file is made in
// memory and written atomically, so a refused request writes nothing.

#include "tool/RenderCommand.h"

#include "files/PuzzleText.h"
#include "files/TextFiles.h"
#include "sheet/PuzzleSheet.h"
#include "sheet/SheetFiles.h"
#include "solver/TimeLimit.h"
#include "tool/LimitOption.h"
#include "tool/ToolOutput.h"
#include "tool/VerdictNames.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <memory>

namespace {

constexpr int ExitDone = 0;
constexpr int ExitNotUnique = 1;
constexpr int ExitBadRequest = 2;

const char RenderHelp[] =
    "使い方: brindlemar-tool render FILE... -o OUT.png|OUT.pdf [オプション]\n"
    "\n"
    "問題の用紙 (名前と大きさ、白い星は○、黒い星は●) を PNG 画像か PDF (A4) に描きます。\n"
    "ファイルをいくつも渡すと一つの用紙にまとめ、小さい盤は一ページに二つか四つ並べます。\n"
    "出力の形式は OUT の拡張子 (.png / .pdf) で決まります。画面は要りません。\n"
    "\n"
    "  --solution             二ページ目に解答を付けます。解がただ一つでない問題には、\n"
    "                         解答の代わりにそのことを書きます。\n"
    "  --limit 秒数           --solution で一つの問題の解を調べる時間の上限です。打ち切った\n"
    "                         問題には「解答を調べられませんでした。」と書きます。\n"
    "  --dpi N                解像度 (36〜1200)。既定は PNG 150、PDF 600。\n"
    "  --force                既にあるファイルを上書きします。\n"
    "  --json                 結果を JSON で出力します。\n"
    "\n"
    "終了コード: 0 書いた, 1 書いたが解がただ一つではない (または打ち切った) 問題がある\n"
    "            (--solution のとき),\n"
    "            2 読めないファイル・形式の誤り・使い方の誤り・書き込みの失敗 (何も書きません)。\n";

// Qt's notices about the runtime folder of a desktop session (XDG_RUNTIME_DIR unset or not
// private) concern a display, which the tool does not use: they are not the tool's messages and
// would only stand between the user and them. Every other message of Qt goes on as before.
QtMessageHandler QtHandler = nullptr;

void ToolMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    if (QtHandler != nullptr)
        QtHandler(type, context, message);
}

}  // namespace

int RenderCommand(int& argc, char** argv, const QStringList& args)
{
    // --json counts wherever it stands, so that every refusal is already given as JSON.
    const bool json = args.contains(QStringLiteral("--json"));
    const auto refuse = [json](const QString& message) {
        return RefuseRequest(json, message, ExitBadRequest);
    };
    QStringList inputs;
    QString out;
    bool solution = false;
    bool force = false;
    int dpi = 0;
    std::chrono::milliseconds limit{0};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            Print(stdout, QString::fromUtf8(RenderHelp));
            return ExitDone;
        }
        if (arg == QLatin1String("--json"))
            continue;
        if (arg == QLatin1String("--solution"))
            solution = true;
        else if (arg == QLatin1String("--force"))
            force = true;
        else if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            if (i + 1 >= args.size())
                return refuse(OutputNameFault);
            out = args[++i];
        } else if (arg == QLatin1String("--limit")) {
            if (i + 1 >= args.size() || !ParseLimitSeconds(args[++i], limit))
                return refuse(LimitOptionFault);
        } else if (arg == QLatin1String("--dpi")) {
            bool number = false;
            dpi = i + 1 < args.size() ? args[++i].toInt(&number) : 0;
            if (!number || dpi < SheetMinDpi || dpi > SheetMaxDpi)
                return refuse(QStringLiteral("--dpi には %1 から %2 までの数が要ります。")
                                  .arg(SheetMinDpi)
                                  .arg(SheetMaxDpi));
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
            return refuse(QStringLiteral("知らないオプションです: %1").arg(arg));
        else
            inputs << arg;
    }
    if (inputs.isEmpty() || out.isEmpty())
        return refuse(QStringLiteral("render には問題ファイルと -o 出力ファイルが要ります。"));
    if (limit.count() > 0 && !solution)
        return refuse(QStringLiteral("--limit は --solution と一緒に使います。"));
    const QString suffix = QFileInfo(out).suffix().toLower();
    const bool pdf = suffix == QLatin1String("pdf");
    if (!pdf && suffix != QLatin1String("png"))
        return refuse(QStringLiteral("出力ファイルの名前は .png か .pdf で終わる必要があります: %1")
                          .arg(out));
    if (!force && QFileInfo::exists(out))
        return refuse(QStringLiteral("%1 は既にあります。上書きするには --force を付けてください。")
                          .arg(out));
    if (!ShiftJisAvailable())
        return refuse(QStringLiteral("この Qt は Shift-JIS を扱えません (ICU がありません)。"));

    QString error;
    std::vector<TPuzzleContents> contents(static_cast<std::size_t>(inputs.size()));
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        QStringList lines;
        if (!ReadTextFileLines(inputs[i], lines, error))
            return refuse(error);
        TPuzzleFault fault;
        if (!ParsePuzzleLines(lines, false, contents[static_cast<std::size_t>(i)], fault))
            return refuse(PuzzleFaultMessage(QFileInfo(inputs[i]).fileName(), fault));
    }

    // Fonts need a Qt application; without a display it draws on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QtHandler = qInstallMessageHandler(ToolMessageHandler);
    QGuiApplication application(argc, argv);

    std::vector<TSheetPuzzle> puzzles;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        puzzles.push_back(SheetPuzzleOf(QFileInfo(inputs[i]).completeBaseName(),
                                        contents[static_cast<std::size_t>(i)]));
        if (solution) {
            const TTimeLimit timeLimit(limit);
            SolveSheetPuzzle(puzzles.back(), timeLimit.Flag());
        }
    }
    const TPuzzleSheet sheet(std::move(puzzles), solution);
    const bool written = pdf ? WriteSheetPdf(sheet, out, dpi > 0 ? dpi : SheetPdfDpi, error)
                             : WritePngImage(sheet.SheetImage(dpi > 0 ? dpi : SheetPngDpi), out,
                                             error);
    if (!written)
        return refuse(error);
    int status = ExitDone;
    QJsonArray files;
    QStringList notes;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        QJsonObject entry{{"file", inputs[i]}};
        const std::uint8_t verdict = sheet.Puzzles()[static_cast<std::size_t>(i)].Verdict;
        if (solution) {
            entry["verdict"] = VerdictKey(verdict);
            if (verdict != vdUnique) {
                entry["note"] = NoSolutionText(verdict);
                notes << QStringLiteral("%1: %2\n").arg(inputs[i], NoSolutionText(verdict));
                status = ExitNotUnique;
            }
        }
        files.append(entry);
    }
    if (json) {
        PrintJson(QJsonObject{
            {"output", out}, {"pages", sheet.PageCount()}, {"files", files}, {"status", status}});
    } else {
        Print(stdout, QStringLiteral("%1: %2 ページを書きました。\n").arg(out).arg(sheet.PageCount()));
        for (const QString& note : notes)
            Print(stderr, note);
    }
    return status;
}
