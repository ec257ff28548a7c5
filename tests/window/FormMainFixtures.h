#pragma once
// What the tests of the main window and its game control share: the questions the window asks,
// clicks on its real buttons and radio groups, moves sent as clicks on the board, and short
// descriptions of what the window shows (the enabled commands, the panels, the lines).

#include "TestBoards.h"
#include "ViewFixtures.h"
#include "WindowFixtures.h"

#include "board/GameConstants.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>

Q_DECLARE_METATYPE(TMoveRec)

inline const QString NewQuestion = QStringLiteral("保存してませんが，新規作成しますか");
inline const QString OpenQuestion = QStringLiteral("保存してませんが，新しい問題を開きますか ? ");
inline const QString StartQuestion = QStringLiteral("最初からやり直しますか ? ");
inline const QString CloseQuestion = QStringLiteral("保存してませんが，終了しますか ? ");
inline const QString CaptionPrefix = QStringLiteral("ロワナパズル　ブリンドル　　　");

inline constexpr const std::array<TMoveRec, 4>& Solution = FourStarsSolution;

inline std::unique_ptr<TScriptedForm> NewForm() { return ShowForm({420, 520}); }

inline void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

inline void Pick(QButtonGroup* group, int item) { Click(group->button(item)); }

// A line click on the board as the board's pointer commands make it.
// A click with the button (1 left, 2 right, 3 middle) on the middle of the segment, on the
// board as the window shows it. Presses near a frame segment of the four-star board land on a
// star, so a frame segment is clicked as the board commands would click it.
inline void Move(TFormMain& form, std::uint8_t button, int row, int col)
{
    if (row == 0 || col == 0 || row == 2 * form.Game().Rows || col == 2 * form.Game().Cols) {
        form.Control->ClickLine(button, static_cast<std::int16_t>(row),
                                static_cast<std::int16_t>(col));
        return;
    }
    const Qt::MouseButton mouse = button == mbLeft    ? Qt::LeftButton
                                  : button == mbRight ? Qt::RightButton
                                                      : Qt::MiddleButton;
    const QPoint at = ScreenOfPoint(form, row, col);
    QTest::mousePress(form.Board->Image, mouse, {}, at);
    QTest::mouseRelease(form.Board->Image, mouse, {}, at);
}

inline void Move(TFormMain& form, const TMoveRec& move)
{
    Move(form, move.Button, move.Row, move.Col);
}

// The enabled command buttons as a mask.
inline int EnabledMask(const TFormMain& form)
{
    int mask = 0;
    for (std::size_t i = 0; i < form.CommandButtons.size(); ++i)
        if (form.CommandButtons[i]->isEnabled())
            mask |= 1 << i;
    return mask;
}

// Everything a command could change, but the grid, as text for a readable comparison.
inline QString Describe(const TFormMain& form)
{
    QStringList moves;
    for (int i = 1; i <= form.Game().MoveCount; ++i)
        moves << QStringLiteral("%1/%2/%3")
                     .arg(form.Game().Moves[i].Button)
                     .arg(form.Game().Moves[i].Row)
                     .arg(form.Game().Moves[i].Col);
    return QStringList{
        QStringLiteral("size %1x%2").arg(form.Game().Rows).arg(form.Game().Cols),
        QStringLiteral("moves %1").arg(moves.join(u' ')),
        QStringLiteral("mode %1").arg(form.Game().Mode),
        QStringLiteral("mask %1 undo %2")
            .arg(EnabledMask(form))
            .arg(Part<QPushButton>(form, "ButtonUndo")->isEnabled()),
        QStringLiteral("modified %1").arg(form.Game().Modified),
        QStringLiteral("clock %1 %2 %3 %4")
            .arg(form.Timer->isActive())
            .arg(form.Game().BaseSeconds)
            .arg(form.Game().ElapsedSeconds)
            .arg(Part<QLabel>(form, "PanelTime")->text()),
        QStringLiteral("name %1 best %2").arg(form.Game().PuzzleName).arg(form.Game().BestSeconds),
        QStringLiteral("caption %1").arg(form.windowTitle()),
        QStringLiteral("text %1").arg(form.Game().MemoMondai.join(u'|')),
        QStringLiteral("panels %1%2%3")
            .arg(Part<QFrame>(form, "PanelMondai")->isVisible())
            .arg(Part<QFrame>(form, "PanelPuzzle")->isVisible())
            .arg(Part<QGroupBox>(form, "RadioGroupSize")->isVisible()),
        QStringLiteral("visible %1").arg(form.isVisible()),
    }
        .join(u'\n');
}

// The line states and vertex links of the whole board.
inline QByteArray Lines(const TFormMain& form)
{
    QByteArray lines;
    for (int r = 0; r <= 2 * form.Game().Rows; ++r)
        for (int c = 0; c <= 2 * form.Game().Cols; ++c)
            lines += static_cast<char>('0' + form.Game().Grid(r, c).LineState + 10 * form.Game().Grid(r, c).Links);
    return lines;
}

// Records the rectangles that paint events of a widget cover.
class TPaintSpy : public QObject {
public:
    QList<QRect> Rects;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Rects << static_cast<QPaintEvent*>(event)->rect();
        return QObject::eventFilter(watched, event);
    }
};

// Opens a file in the solving panel and starts the game.
inline bool StartGame(TScriptedForm& form, const QString& file)
{
    Pick(form.RadioGroupMenuItems, 1);
    form.OpenChoices << file;
    Click(Part<QPushButton>(form, "ButtonOpenAll"));
    Click(Part<QPushButton>(form, "ButtonStart"));
    return form.Game().Mode == mdSolve && form.OpenChoices.isEmpty();
}
