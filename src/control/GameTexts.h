#pragma once
// The session's own words and names: its questions, the status lines that say why a press did
// nothing, the names of new problems and the filters of its file dialogs. Only the session
// (GameController.cpp) includes this.

#include "control/GameView.h"

class TPuzzleGame;

#include <QString>

namespace SessionTexts {

inline const QString NewQuestion = QStringLiteral("保存してませんが，新規作成しますか");
inline const QString OpenQuestion = QStringLiteral("保存してませんが，新しい問題を開きますか ? ");
inline const QString StartQuestion = QStringLiteral("最初からやり直しますか ? ");
inline const QString CloseQuestion = QStringLiteral("保存してませんが，終了しますか ? ");
inline const QString EditedStartQuestion =
    QStringLiteral("編集した問題は保存されていません。\nこの盤のまま開始しますか ? ");
// Added to a record book message when an Open goes on without the book.
inline const QString BookOffOnOpen =
    QStringLiteral("パズルは開きます。記録ファイルを直すまで、記録は付けません。");
// Why a press on the board did nothing while no use was picked or no game runs.
inline const QString PickUseStatus = QStringLiteral("右の「選んでください」で使い方を選んでください");
inline const QString StartStatus = QStringLiteral("開始を押してください");
inline const QString PausedStatus = QStringLiteral("中断中です。続行を押してください");
inline const QString SolvedStatus = QStringLiteral("解けました。もう一度解くには開始を押してください");
QString IdlePressStatus(TPanel panel, TGameState state, bool paused);
// Why the player's aids did nothing.
inline const QString AidsNotRunningStatus =
    QStringLiteral("ゲーム中に使えます。開始か続行を押してください");
// What a solve without help came to, beside the congratulation: the time, then a new best with
// its answer file, or the best time that stands.
inline const QString SolvedTimeStatus = QStringLiteral("%1分%2秒で解けました。");
inline const QString NewBestStatus = QStringLiteral("最高記録です。解答を「%1」に書きました。");
inline const QString StandingBestStatus = QStringLiteral("最高記録は%1分%2秒です。");
// The status line of a solve without help: its time, and whether it is a new best (and where
// its answer went) or which best time stands.
QString SolvedRecordText(TRecordOutcome outcome, const TPuzzleGame& game, const QString& answerFile);

// Said the first time a laid-out problem writes the star count report, with the folder.
inline const QString ReportWrittenStatus = QStringLiteral(
    "星の数の表「CrossCheck.txt」を %1 に書きました（問題を開くたびに書き直します。説明を参照）");

inline const QString FirstPuzzleName = QStringLiteral("BrindlemarG00");

// Both file dialogs offer the same filters.
inline const QList<TFileDialog::TFilter> FileFilters = {
    {QStringLiteral("ブリンドル"), QStringLiteral("Brindlemar*.txt")},
    {QStringLiteral("ブリンドル(中)"), QStringLiteral("BrindlemarG*.txt")},
    {QStringLiteral("ブリンドル(大)"), QStringLiteral("BrindlemarH*.txt")},
    {QStringLiteral("ブリンドル(特大)"), QStringLiteral("BrindlemarS*.txt")},
    {QStringLiteral("すべて"), QStringLiteral("*.*")},
};

// The file dialogs as the session first sets them up: the open dialog offers the name
// "Brindlemar", the save dialog (which asks before it overwrites) "Brindlemar*".
TFileDialog PuzzleFileDialog(bool save);

// The index in BoardSizes of a size; -1 for a size New does not offer.
int SizeChoice(int rows, int cols);
// The name New gives a board of size choice k: "Brindlemar" and the letter of its size, none
// for a size New does not offer (k = -1).
QString NewProblemName(int k);

}  // namespace SessionTexts
