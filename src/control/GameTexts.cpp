/*
 * Turns values the caller passes in into captions, status lines, problem names and file dialog
 * settings, and keeps no state between calls. Times arrive as whole seconds and are split into
 * minutes and seconds here. SizeChoice and NewProblemName work as a pair: the index found by the
 * first picks the letter in the second.
 */
#include "control/GameTexts.h"
#include "control/SessionConstants.h"

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"

#include <QDateTime>

#include <array>

namespace {

constexpr char16_t CaptionPrefix[] = u"ロワナパズル　ブリンドル　　　";
constexpr char16_t BestTimeFormat[] = u"　最高記録%1分%2秒";

// The letters of the sizes in BoardSizes.
constexpr std::array<const char*, 4> SizeLetters = {"", "G", "H", "S"};

// Days from 30 December 1899 to 1 January 1970.
constexpr double UnixEpochDay = 25569.0;
constexpr double MsecsPerDay = 86400000.0;

}  // namespace

// The numbers are padded with spaces to fixed widths, ten for minutes and two for seconds: 125
// seconds gives 2 and 5, each right-aligned.
QString PuzzleCaption(const QString& name, bool withRecord, std::int32_t bestSeconds)
{
    QString caption = QString::fromUtf16(CaptionPrefix) + name;
    // A placeholder line of the book holds no time worth showing.
    if (withRecord && bestSeconds < NoRecordSeconds)
        caption += QString::fromUtf16(BestTimeFormat).arg(bestSeconds / 60, 10).arg(bestSeconds % 60, 2);
    return caption;
}

double SystemNow()
{
    // Noon UTC on 1 January 1970 is 43200000 ms, half a day, and gives 25569.5.
    return UnixEpochDay + static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / MsecsPerDay;
}

QString SessionTexts::IdlePressStatus(TPanel panel, TGameState state, bool paused)
{
    if (panel == pnNone)
        return PickUseStatus;
    // A waiting game that is not paused falls through to StartStatus.
    if (state == gsWaiting && paused)
        return PausedStatus;
    return state == gsSolved ? SolvedStatus : StartStatus;
}

TFileDialog SessionTexts::PuzzleFileDialog(bool save)
{
    TFileDialog dialog;
    dialog.FileName = save ? QStringLiteral("Brindlemar*") : QStringLiteral("Brindlemar");
    dialog.DefaultExt = QStringLiteral("txt");
    dialog.Filters = FileFilters;
    dialog.OverwritePrompt = save;
    return dialog;
}

int SessionTexts::SizeChoice(int rows, int cols)
{
    for (std::size_t k = 0; k < BoardSizes.size(); ++k)
        if (BoardSizes[k].Rows == rows && BoardSizes[k].Cols == cols)
            return static_cast<int>(k);
    return -1;
}

QString SessionTexts::NewProblemName(int k)
{
    // A k of 1 gives "BrindlemarG"; k must stay below the four entries of SizeLetters, since only
    // negative values are caught.
    return QStringLiteral("Brindlemar") +
           (k < 0 ? QString() : QLatin1String(SizeLetters[static_cast<std::size_t>(k)]));
}

QString SessionTexts::SolvedRecordText(TRecordOutcome outcome, const TPuzzleGame& game,
                                       const QString& answerFile)
{
    QString text = SolvedTimeStatus.arg(game.ElapsedSeconds / 60).arg(game.ElapsedSeconds % 60);
    // A new best names its answer file, so the standing time is left out.
    if (outcome == roNewBest)
        text += NewBestStatus.arg(answerFile);
    else if (game.BestSeconds > 0 && game.BestSeconds < NoRecordSeconds)  // 0: no record kept
        text += StandingBestStatus.arg(game.BestSeconds / 60).arg(game.BestSeconds % 60);
    return text;
}
