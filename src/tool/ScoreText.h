#pragma once
// How the tool shows the score of a solve (see TLogicScore): one Japanese line for people and
// one JSON object for programs, the same in check, grade and generate.

#include "solver/LogicSolver.h"

#include <QJsonObject>
#include <QString>

inline QJsonObject ScoreJson(const TLogicScore& score)
{
    return QJsonObject{{"points", score.Points},
                       {"easySteps", score.EasySteps},
                       {"mediumSteps", score.MediumSteps},
                       {"hardSteps", score.HardSteps},
                       {"openAtFirstMedium", score.OpenAtFirstMedium},
                       {"openAtFirstHard", score.OpenAtFirstHard}};
}

// "点数 P (易しい手 E, 普通の手 M, 難しい手 H; 最初の普通の手で未確定 X マス, ...)"; the open
// cells only for the levels that were needed.
inline QString ScoreText(const TLogicScore& score)
{
    QString text = QStringLiteral("点数 %1 (易しい手 %2, 普通の手 %3, 難しい手 %4")
                       .arg(score.Points)
                       .arg(score.EasySteps)
                       .arg(score.MediumSteps)
                       .arg(score.HardSteps);
    QString open;
    if (score.OpenAtFirstMedium >= 0)
        open += QStringLiteral("最初の普通の手で未確定 %1 マス").arg(score.OpenAtFirstMedium);
    if (score.OpenAtFirstHard >= 0) {
        if (!open.isEmpty())
            open += QStringLiteral(", ");
        open += QStringLiteral("最初の難しい手で未確定 %1 マス").arg(score.OpenAtFirstHard);
    }
    if (!open.isEmpty())
        text += QStringLiteral("; ") + open;
    return text + QLatin1Char(')');
}
