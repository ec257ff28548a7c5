#pragma once
// The player's commands of the window: redo, hint, the check of the lines and judging rooms as
// they close (kept in the settings). Each is a QAction added to the main window, so its
// shortcut works wherever the focus is in the window. The actions know no controller: the
// main window connects their triggers to it, and the window's view enables them as the
// controller says.

#include <QObject>

#include <cstdint>

class QAction;
class QWidget;

class TPlayerActions final : public QObject {
public:
    explicit TPlayerActions(QWidget& window);

    QAction* ActionRedo = nullptr;        // やり直す: Ctrl+Y, Ctrl+Shift+Z
    QAction* ActionHint = nullptr;        // ヒント: H
    QAction* ActionCheckLines = nullptr;  // 間違いを調べる
    QAction* ActionAutoJudge = nullptr;   // 部屋が閉じたら判定する: checkable

    // Enables exactly the player's commands (pc*) whose bits are set.
    void Enable(std::uint8_t mask);
};
