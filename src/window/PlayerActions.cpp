#include "window/PlayerActions.h"

#include "control/GameController.h"
#include "control/PlayerAids.h"

#include <QAction>
#include <QKeySequence>
#include <QSettings>
#include <QWidget>

namespace {

// Where the setting of judging rooms as they close is kept between runs, in the program's
// settings beside the recent files.
const QString AutoJudgeKey = QStringLiteral("Player/AutoJudge");

}  // namespace

TPlayerActions::TPlayerActions(QWidget& window, TGameController& control)
    : QObject(&window), Control(control)
{
    ActionRedo = new QAction(QStringLiteral("やり直す"), this);
    ActionRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(ActionRedo, &QAction::triggered, this, [this] { Control.ButtonRedoClick(); });

    ActionHint = new QAction(QStringLiteral("ヒント"), this);
    ActionHint->setShortcut(QKeySequence(Qt::Key_H));
    connect(ActionHint, &QAction::triggered, this, [this] { Control.Aids().ButtonHintClick(); });

    ActionCheckLines = new QAction(QStringLiteral("間違いを調べる"), this);
    connect(ActionCheckLines, &QAction::triggered, this,
            [this] { Control.Aids().ButtonCheckLinesClick(); });

    ActionAutoJudge = new QAction(QStringLiteral("部屋が閉じたら判定する"), this);
    ActionAutoJudge->setCheckable(true);
    ActionAutoJudge->setChecked(QSettings().value(AutoJudgeKey, false).toBool());
    Control.Aids().SetAutoJudge(ActionAutoJudge->isChecked());
    connect(ActionAutoJudge, &QAction::toggled, this, [this](bool on) {
        Control.Aids().SetAutoJudge(on);
        QSettings().setValue(AutoJudgeKey, on);
    });

    for (QAction* action : {ActionRedo, ActionHint, ActionCheckLines, ActionAutoJudge})
        window.addAction(action);
    Enable(Control.PlayerCommands());
}

void TPlayerActions::Enable(std::uint8_t mask)
{
    ActionRedo->setEnabled((mask & pcRedo) != 0);
    ActionHint->setEnabled((mask & pcHint) != 0);
    ActionCheckLines->setEnabled((mask & pcCheckLines) != 0);
}
