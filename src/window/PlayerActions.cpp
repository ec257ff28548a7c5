#include "window/PlayerActions.h"

#include "control/GameView.h"

#include <QAction>
#include <QKeySequence>
#include <QSettings>
#include <QWidget>

namespace {

// Where the setting of judging rooms as they close is kept between runs, in the program's
// settings beside the recent files.
const QString AutoJudgeKey = QStringLiteral("Player/AutoJudge");

}  // namespace

// Every action starts disabled; ActionAutoJudge starts as the settings have it.
TPlayerActions::TPlayerActions(QWidget& window) : QObject(&window)
{
    ActionRedo = new QAction(QStringLiteral("やり直す"), this);
    ActionRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    ActionHint = new QAction(QStringLiteral("ヒント"), this);
    ActionHint->setShortcut(QKeySequence(Qt::Key_H));

    ActionCheckLines = new QAction(QStringLiteral("間違いを調べる"), this);

    ActionAutoJudge = new QAction(QStringLiteral("部屋が閉じたら判定する"), this);
    ActionAutoJudge->setCheckable(true);
    ActionAutoJudge->setChecked(QSettings().value(AutoJudgeKey, false).toBool());
    connect(ActionAutoJudge, &QAction::toggled, this,
            [](bool on) { QSettings().setValue(AutoJudgeKey, on); });

    for (QAction* action : {ActionRedo, ActionHint, ActionCheckLines, ActionAutoJudge})
        window.addAction(action);
    Enable(0);
}

void TPlayerActions::Enable(std::uint8_t mask)
{
    ActionRedo->setEnabled((mask & pcRedo) != 0);
    ActionHint->setEnabled((mask & pcHint) != 0);
    ActionCheckLines->setEnabled((mask & pcCheckLines) != 0);
}
