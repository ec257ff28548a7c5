/*
 * Words a check's verdict for display; only a unique puzzle's text draws on further fields.
 */
#include "control/EditorCheck.h"

QString EditorVerdictText(const TEditorCheck& check)
{
    switch (check.Verdict) {
    case evUnique:
        // Zero is a real score and is shown; only a negative Points leaves the grade alone.
        return check.Points < 0
                   ? QStringLiteral("一意（%1）").arg(QString::fromUtf8(GradeName(check.Grade)))
                   : QStringLiteral("一意（%1・%2点）")
                         .arg(QString::fromUtf8(GradeName(check.Grade)))
                         .arg(check.Points);
    case evSeveral:
        return QStringLiteral("解が複数");
    case evNone:
        return QStringLiteral("解なし");
    case evStopped:
        return QStringLiteral("調べきれませんでした");
    default:
        return QStringLiteral("調べています…");
    }
}
