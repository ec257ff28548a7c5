#include "window/MessageLines.h"

#include <QFontMetrics>
#include <QStringList>

namespace {

// Characters after which a line may end, characters that may not begin a line, and opening
// brackets before which a line may end.
const QString BreakAfterChars = QStringLiteral("、。，．！？：；」』）】〕 /\\");
const QString NoStartChars =
    QStringLiteral("、。，．！？：；」』）】〕ーぁぃぅぇぉっゃゅょァィゥェォッャュョ),.:;!?");
const QString OpenerChars = QStringLiteral("「『（【〔");
// Particles that end a phrase when a word in kanji, katakana, digits or letters follows
// (「2行2列の｜部屋」「線は｜境界」); between two hiragana no phrase is taken to end, so that
// 「あります」 or 「やり直す」 stay whole.
const QString ParticleChars = QStringLiteral("はがをにでとのもへ");

bool IsHiragana(QChar ch) { return ch >= QChar(0x3041) && ch <= QChar(0x309F); }

bool MayBreakBefore(const QString& line, qsizetype i)
{
    if (i <= 0 || i >= line.size() || NoStartChars.contains(line[i]))
        return false;
    if (BreakAfterChars.contains(line[i - 1]))
        return true;
    if (ParticleChars.contains(line[i - 1]) && !IsHiragana(line[i]) && line[i] != QChar(' '))
        return true;
    return OpenerChars.contains(line[i]) && !OpenerChars.contains(line[i - 1]);
}

}  // namespace

QString BreakMessageLines(const QString& text, const QFontMetrics& metrics, int maxWidth)
{
    QStringList lines;
    for (QString line : text.split(QChar('\n'))) {
        while (line.size() > 1 && metrics.horizontalAdvance(line) > maxWidth) {
            qsizetype fit = 1;     // the longest start that fits
            qsizetype natural = 0;  // the last break within it where Japanese text breaks
            for (qsizetype i = 1; i < line.size(); ++i) {
                if (metrics.horizontalAdvance(line.left(i)) > maxWidth)
                    break;
                fit = i;
                if (MayBreakBefore(line, i))
                    natural = i;
            }
            qsizetype cut = natural;
            if (cut == 0) {
                // No natural break: at least keep closing punctuation on the line it closes.
                cut = fit;
                while (cut > 1 && NoStartChars.contains(line[cut]))
                    --cut;
            }
            QString head = line.left(cut);
            while (head.endsWith(QChar(' ')))
                head.chop(1);
            lines << head;
            line = line.mid(cut);
            while (line.startsWith(QChar(' ')))
                line.remove(0, 1);
        }
        lines << line;
    }
    return lines.join(QChar('\n'));
}
