#pragma once
// Which commands of the window can be used, in one place: the command mask that the controller
// last gave (with Undo as it last said), whether an Open is loading, and the panels shown. From
// these it enables the column's buttons, the menu actions that press them (an action only while
// its button's panel is shown and nothing loads), the uses and sizes of the menu, and the file
// menu's 開く, 保存, 最近使ったファイル, パズル集… and 終了; the file menu's 開く and 保存 press
// the button of the panel shown. It knows no controller: the window's
// view sets the mask and the loading, the main window says when a panel was shown or hidden,
// and the library's commands follow MaskShown.

#include <QObject>

#include <array>
#include <cstdint>

class QAction;
class QActionGroup;
class QMenu;
struct TCommandColumn;

class TCommandStates final : public QObject {
    Q_OBJECT

public:
    // column: the buttons and panels of the window's right-hand column (made before any state
    // is shown).
    TCommandStates(const TCommandColumn& column, QObject* parent);

    // The menus' actions, made with the menu bar; until then only the buttons follow.
    // CommandActions are by the index of CommandButtons.
    std::array<QAction*, 9> CommandActions{};
    QActionGroup* UseActions = nullptr;   // the uses of the menu
    QActionGroup* SizeActions = nullptr;  // the sizes of New: while the size choice shows
    QAction* ActionOpen = nullptr;        // ファイル → 開く… of the panel shown
    QAction* ActionSave = nullptr;        // ファイル → 保存… of the panel shown
    QAction* ActionClose = nullptr;
    QAction* ActionLibrary = nullptr;
    QMenu* MenuRecent = nullptr;

    // The mask shown, with Undo as SetUndoCommand has it.
    std::uint16_t CommandMask() const { return Mask; }
    // An Open is loading a file: the window drops presses and keys, and takes no command.
    bool OpenLoading() const { return Loading; }

    // Enables exactly the buttons whose bits are set; while the clock runs, Start and Save of
    // the solving panel say when pointed at why they are off.
    void SetCommandMask(std::uint16_t mask);
    void SetUndoCommand(bool enabled);
    // While an Open loads a file, every action of the menus is off.
    void SetLoadingState(bool loading);
    // The actions as the mask, the panels shown and the loading have them; called whenever one
    // of these changes.
    void Refresh();
    // ファイル → 開く… and 保存… press the button of the panel shown; 開く with no panel shown
    // picks the solving panel first. Nothing happens while the action is off.
    void PressOpen();
    void PressSave();

signals:
    // The mask was set (the library's commands follow it).
    void MaskShown(std::uint16_t mask);

private:
    const TCommandColumn& Column;
    std::uint16_t Mask = 0;
    bool Loading = false;
};
