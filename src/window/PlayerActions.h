#pragma once
// The player's commands of the window: redo, hint, the check of the lines and judging rooms as
// they close (kept in the settings). Each is a QAction added to the main window, so its
// shortcut works wherever the focus is in the window; the controller decides when it can be
// used.

#include <QObject>

#include <cstdint>

class QAction;
class QWidget;
class TGameController;

class TPlayerActions final : public QObject {
public:
    TPlayerActions(QWidget& window, TGameController& control);

    QAction* ActionRedo = nullptr;        // やり直す: Ctrl+Y, Ctrl+Shift+Z
    QAction* ActionHint = nullptr;        // ヒント: H
    QAction* ActionCheckLines = nullptr;  // 間違いを調べる
    QAction* ActionAutoJudge = nullptr;   // 部屋が閉じたら判定する: checkable

    // Enables exactly the player's commands (pc*) whose bits are set.
    void Enable(std::uint8_t mask);

private:
    TGameController& Control;
};
