// The menu bar above the board; its list of recently used files is TRecentFiles.
//
// The menus repeat the commands of the right-hand column: each action presses its button (or
// picks its radio item), so a command runs the same way from the column, the menu or a
// shortcut. An action is enabled exactly while its button can be pressed (TCommandStates). The
// menus are filled in one place below, one block per menu; actions made in other files are
// added to the window with addAction (so that their shortcuts work without the menu) and
// inserted into these menus at the marked spots.

#include "window/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

const QString MissingFileMessage =
    QStringLiteral("ファイル「%1」が見つかりません。\n最近使ったファイルの一覧から外しました。");

}  // namespace

void TFormMain::CreateMenuBar(QWidget* parent)
{
    MenuBarMain = new QMenuBar(parent);
    MenuBarMain->setObjectName(QStringLiteral("MenuBarMain"));
    // The window's yellow text is for its own captions; menus use the system's colours.
    MenuBarMain->setPalette(QPalette());

    // ---- ファイル ----
    MenuFile = MenuBarMain->addMenu(QStringLiteral("ファイル"));
    ActionOpen = MenuFile->addAction(QStringLiteral("開く…"));
    ActionOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(ActionOpen, &QAction::triggered, CommandStates, &TCommandStates::PressOpen);
    ActionSave = MenuFile->addAction(QStringLiteral("保存…"));
    ActionSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(ActionSave, &QAction::triggered, CommandStates, &TCommandStates::PressSave);
    // パズル集… from any panel: it brings the solving panel into view.
    ActionLibrary = MenuFile->addAction(QStringLiteral("パズル集…"));
    connect(ActionLibrary, &QAction::triggered, this, [this] {
        if (!ActionLibrary->isEnabled())
            return;
        QAbstractButton* solving = RadioGroupMenuItems->button(1);
        if (!solving->isChecked())
            solving->click();
        Library->ShowLibrary();
    });
    MenuRecent = MenuFile->addMenu(QStringLiteral("最近使ったファイル"));
    Recent = new TRecentFiles(MenuRecent);
    connect(Recent, &TRecentFiles::FilePicked, this, [this](int index) { OpenRecentFile(index); });
    MenuFile->addSeparator();
    // Printing and export (印刷…, PDF, 画像として保存…) go here, before 終了.
    ActionClose = AddCommand(MenuFile, QStringLiteral("終了"), ButtonClose);
    ActionClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // ---- 編集 ----
    MenuEdit = MenuBarMain->addMenu(QStringLiteral("編集"));
    ActionUndo = AddCommand(MenuEdit, QStringLiteral("一手戻る"), ButtonUndo);
    ActionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // やり直す and the editor's undo and redo go here.

    // ---- 問題 ----
    MenuProblem = MenuBarMain->addMenu(QStringLiteral("問題"));
    QActionGroup* useActions = new QActionGroup(this);
    useActions->addAction(
        AddCommand(MenuProblem, QStringLiteral("問題編集"), RadioGroupMenuItems->button(0)));
    MenuProblem->addSeparator();
    AddCommand(MenuProblem, QStringLiteral("新規作成"), ButtonNew);
    QMenu* sizes = MenuProblem->addMenu(QStringLiteral("サイズ"));
    QActionGroup* sizeActions = new QActionGroup(this);
    for (QAbstractButton* item : RadioGroupSizeItems->buttons())
        sizeActions->addAction(AddCommand(sizes, item->text(), item));
    AddCommand(MenuProblem, QStringLiteral("開く…"), ButtonOpen);
    AddCommand(MenuProblem, QStringLiteral("保存…"), ButtonSave);
    // 自動生成…, 画像から作る…, 全消去 and 問題を試す go here.

    // ---- 解く ----
    MenuSolve = MenuBarMain->addMenu(QStringLiteral("解く"));
    useActions->addAction(
        AddCommand(MenuSolve, QStringLiteral("パズルを解く"), RadioGroupMenuItems->button(1)));
    MenuSolve->addSeparator();
    AddCommand(MenuSolve, QStringLiteral("開く…"), ButtonOpenAll);
    AddCommand(MenuSolve, QStringLiteral("開始"), ButtonStart);
    AddCommand(MenuSolve, QStringLiteral("続行"), ButtonContinue);
    AddCommand(MenuSolve, QStringLiteral("中断"), ButtonPause);
    AddCommand(MenuSolve, QStringLiteral("保存…"), ButtonSaveAll);
    MenuSolve->addSeparator();
    MenuSolve->addAction(ActionLibrary);
    // ヒント and 間違いを調べる go here.

    // ---- 表示 ----
    MenuView = MenuBarMain->addMenu(QStringLiteral("表示"));
    // Fitting the board, zooming in and out, and 部屋が閉じたら判定する go here.

    // ---- ヘルプ ----
    MenuHelp = MenuBarMain->addMenu(QStringLiteral("ヘルプ"));
    ActionHelp = MenuHelp->addAction(QStringLiteral("説明を見る"));
    ActionHelp->setShortcut(QKeySequence(Qt::Key_F1));
    connect(ActionHelp, &QAction::triggered, this, [this] { ShowHelpWindow(); });

    // The shortcuts work while the menus are closed.
    for (QAction* action : {ActionOpen, ActionSave, ActionClose, ActionUndo, ActionHelp})
        addAction(action);
    // The command states enable the actions: the commands by the index of their bit in a
    // command mask, the groups and the file menu's own.
    for (std::size_t i = 0; i < CommandButtons.size(); ++i)
        for (const TMenuCommand& command : MenuCommands)
            if (command.Button == CommandButtons[i])
                CommandStates->CommandActions[i] = command.Action;
    CommandStates->UseActions = useActions;
    CommandStates->SizeActions = sizeActions;
    CommandStates->ActionOpen = ActionOpen;
    CommandStates->ActionSave = ActionSave;
    CommandStates->ActionClose = ActionClose;
    CommandStates->ActionLibrary = ActionLibrary;
    CommandStates->MenuRecent = MenuRecent;
    CommandStates->Refresh();
}

// The actions made beside the menus (printing, the player's and the editor's commands) take
// their places in the menus. Called once, after they all exist.
void TFormMain::InsertActionsIntoMenus()
{
    // ファイル: before 終了.
    MenuFile->insertAction(ActionClose, Sheet->ActionPrint);
    MenuFile->insertAction(ActionClose, Sheet->ActionExportPdf);
    MenuFile->insertAction(ActionClose, Sheet->ActionSaveImage);
    MenuFile->insertSeparator(ActionClose);

    // 編集: the game's redo after its undo, then the editor's own undo and redo.
    MenuEdit->addAction(Player->ActionRedo);
    MenuEdit->addSeparator();
    Editor->ActionEditUndo->setText(QStringLiteral("星の編集を元に戻す"));
    Editor->ActionEditRedo->setText(QStringLiteral("星の編集をやり直す"));
    MenuEdit->addAction(Editor->ActionEditUndo);
    MenuEdit->addAction(Editor->ActionEditRedo);

    // 問題.
    MenuProblem->addSeparator();
    MenuProblem->addAction(Editor->ActionGenerate);
    MenuProblem->addAction(Editor->ActionPictureProblem);
    MenuProblem->addAction(Editor->ActionClearStars);
    MenuProblem->addAction(Editor->ActionTryProblem);

    // 解く: the library's commands after パズル集….
    MenuSolve->addAction(Library->ActionNextPuzzle);
    MenuSolve->addAction(Library->ActionNewPuzzle);
    MenuSolve->addSeparator();
    MenuSolve->addAction(Player->ActionHint);
    MenuSolve->addAction(Player->ActionCheckLines);

    // 表示.
    MenuView->addAction(Board->ActionFit);
    MenuView->addAction(Board->ActionZoomIn);
    MenuView->addAction(Board->ActionZoomOut);
    MenuView->addSeparator();
    MenuView->addAction(Player->ActionAutoJudge);

    connect(RadioGroupMenuItems, &QButtonGroup::idToggled, this, [this] { RouteUndoKeys(); });
    RouteUndoKeys();
}

// Ctrl+Z and Ctrl+Y (Ctrl+Shift+Z) take back and put back star edits while a problem is edited
// and moves otherwise. Only one action holds each key at a time, so no key is ever ambiguous.
void TFormMain::RouteUndoKeys()
{
    const bool editing = RadioGroupMenuItems->checkedId() == 0;
    const QKeySequence undoKey(Qt::CTRL | Qt::Key_Z);
    const QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    ActionUndo->setShortcut(editing ? QKeySequence() : undoKey);
    Player->ActionRedo->setShortcuts(editing ? QList<QKeySequence>{} : redoKeys);
    Editor->ActionEditUndo->setShortcut(editing ? undoKey : QKeySequence());
    Editor->ActionEditRedo->setShortcuts(editing ? redoKeys : QList<QKeySequence>{});
}

// The action presses the button as a click of the user does; a radio item's action shows
// whether the item is selected.
QAction* TFormMain::AddCommand(QMenu* menu, const QString& caption, QAbstractButton* button)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(button->isCheckable());
    MenuCommands.push_back({action, button});
    connect(action, &QAction::triggered, this, [button] { button->click(); });
    // A radio item's action is enabled by its group; a button's by the masks, the first to come.
    if (button->isCheckable())
        connect(button, &QAbstractButton::toggled, action, &QAction::setChecked);
    else
        action->setEnabled(false);
    return action;
}

void TFormMain::OpenRecentFile(int index)
{
    if (CommandStates->OpenLoading())
        return;
    const std::vector<TRecentFile> files = Recent->Files();
    if (index < 0 || index >= static_cast<int>(files.size()))
        return;
    const TRecentFile file = files[static_cast<std::size_t>(index)];
    if (!QFileInfo(file.Path).isFile()) {
        Recent->Forget(index);
        View->ShowError(MissingFileMessage.arg(QDir::toNativeSeparators(file.Path)));
        return;
    }
    // The file opens in the panel it was used in, as that panel's 開く opens it; a game that
    // is running there has to be paused first, as for the button.
    QAbstractButton* use = RadioGroupMenuItems->button(file.Tag == 1 ? 0 : 1);
    if (!use->isChecked())
        use->click();
    const QPushButton* open = file.Tag == 1 ? ButtonOpen : ButtonOpenAll;
    if (open->isEnabled())
        Control->OpenPath(file.Path, file.Tag == 1 ? pnEditing : pnSolving);
    else
        View->Beep();
}
