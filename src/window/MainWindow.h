#pragma once
// The main window (TFormMain): the whole user interface, and the one place that wires widgets
// to the game controller. It owns the controller, the controller's view (TWindowView, a passive
// view: it sets the widgets and asks the controller's questions) and the parts' questions
// (TWindowQuestions), and connects what the user does to the controller's commands.
//
// Nothing that the view sets knows the controller: the board area (TBoardWidget) sends presses
// and line clicks as signals; the command states (TCommandStates) enable the column's buttons
// and the menus' actions from the controller's mask; the player's commands (TPlayerActions),
// the recent files (TRecentFiles) and the editor's panel (TEditorPanel) are actions, a menu
// and signals that the window connects. The parts with commands of their own call the
// controller: the editor's commands (TEditorCommands), the library (TLibraryActions, following
// the command states' mask), printing and export (TSheetActions); they ask for what the window
// is to do by signals. The right-hand column is
// TCommandColumn, the window's base; the help is THelpWindow. The window's members are defined
// in MainWindow.cpp (construction, wiring, events), GameControl.cpp (the column's handlers)
// and MenuBar.cpp (the menu bar above the board).
//
// The names of the window's parts are its names of old, kept: Form the window, Panel a panel
// or a caption, Button a push button, RadioGroup a titled choice, Label a caption, Memo a text;
// Mondai the problem (the editing panel), Puzzle the solving panel, Room the room/star counter,
// Setsumei the help, Yoko and Tate horizontal and vertical. A handler is named after its part
// and its event (ButtonOpenClick, TimerTimer).

#include "board/PuzzleGame.h"
#include "control/GameController.h"
#include "window/BoardWidget.h"
#include "window/CommandColumn.h"
#include "window/CommandStates.h"
#include "window/EditorCommands.h"
#include "window/EditorPanel.h"
#include "window/HelpWindow.h"
#include "window/LibraryActions.h"
#include "window/PlayerActions.h"
#include "window/RecentFiles.h"
#include "window/SheetActions.h"
#include "window/WindowQuestions.h"
#include "window/WindowView.h"

#include <QMainWindow>

#include <QElapsedTimer>

#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;
class QTimer;

class TFormMain : public QMainWindow, public TCommandColumn {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // The controller's view, made first: the controller speaks to it from its construction on.
    std::unique_ptr<TWindowView> View;
    std::unique_ptr<TGameController> Control;
    // The questions of the editor's panel and the library (window/WindowQuestions.h).
    std::unique_ptr<TWindowQuestions> WindowQuestions;
    // The game as the controller holds it; the window only reads it.
    const TPuzzleGame& Game() const { return Control->Game(); }

    // ---- Components --------------------------------------------------------------------------

    TBoardWidget* Board = nullptr;  // the board area (PanelImage)

    QTimer* Timer = nullptr;  // the clock's one-second tick

    // The enabled commands of the column and the menus (window/CommandStates.h).
    TCommandStates* CommandStates = nullptr;

    // ---- Menu bar, recent files and help (MenuBar.cpp, HelpWindow.cpp) -------------------------
    // The menu bar sits above the board only, so the right-hand column keeps its place. Every
    // command of the column has an action in a menu that is enabled exactly while its button
    // can be pressed (enabled and on a panel that is shown) and that presses it. Actions made
    // elsewhere are added to the window (so their shortcuts work) and to one of these menus.

    QMenuBar* MenuBarMain = nullptr;
    QMenu* MenuFile = nullptr;     // ファイル
    QMenu* MenuEdit = nullptr;     // 編集
    QMenu* MenuProblem = nullptr;  // 問題
    QMenu* MenuSolve = nullptr;    // 解く
    QMenu* MenuView = nullptr;     // 表示
    QMenu* MenuHelp = nullptr;     // ヘルプ
    QMenu* MenuRecent = nullptr;   // ファイル → 最近使ったファイル
    QAction* ActionOpen = nullptr;   // Ctrl+O: 開く of the panel shown (solving when none is)
    QAction* ActionSave = nullptr;   // Ctrl+S: 保存 of the panel shown
    QAction* ActionUndo = nullptr;   // Ctrl+Z: 一手戻る
    QAction* ActionClose = nullptr;  // Ctrl+Q: 終了, asking as the button does
    QAction* ActionHelp = nullptr;   // F1: the help window
    THelpWindow* HelpWindow = nullptr;  // made when first shown

    // The recently used files (window/RecentFiles.h).
    using TRecentFile = ::TRecentFile;
    static constexpr int MaxRecentFiles = TRecentFiles::MaxRecentFiles;
    TRecentFiles* Recent = nullptr;
    std::vector<TRecentFile> RecentFiles() const { return Recent->Files(); }
    // Opens a file of the list as 開く of its panel does, that panel brought into view; a file
    // that is gone leaves the list with a message.
    void OpenRecentFile(int index);
    void ShowHelpWindow();

    // ---- The time of day (tests script it) ---------------------------------------------------

    // The current date and time, in days (with fraction) since 30 December 1899, in UTC.
    virtual double CurrentDateTime() const;
    // Today's date in the system's short date format.
    virtual QString TodayText() const;

    // ---- Commands (GameControl.cpp): thin calls into the controller ---------------------------

    void RadioGroupMenuClick();
    void ButtonNewClick();
    void RadioGroupSizeClick();
    // tag 1: the problem panel (a problem); tag 2: the solving panel (a game with its moves).
    void ButtonOpenClick(int tag);
    void ButtonSaveClick(int tag);
    void ButtonStartClick();
    void ButtonUndoClick();
    void ButtonPauseClick();
    void ButtonContinueClick();
    void TimerTimer();
    void ButtonCloseClick();
    void PanelSetsumeiMouseDown();
    void PanelSetsumeiMouseUp();

    // ---- The board area (window/BoardWidget.h) -------------------------------------------------

    // The window's size changed: the first time makes the surface and starts the game.
    void FormResize();
    // Keys of the whole window, seen before the focused control; key is set to 0 when the
    // press is used up (every press is).
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift);

    // ---- Printing and export (window/SheetActions.h) ------------------------------------------

    std::unique_ptr<TSheetActions> Sheet;

    // ---- The player's commands (window/PlayerActions.h) ---------------------------------------

    std::unique_ptr<TPlayerActions> Player;
    // ---- The problem editor (window/EditorPanel.h) ---------------------------------------------

    std::unique_ptr<TEditorPanel> Editor;
    std::unique_ptr<TEditorCommands> EditorCommands;  // its commands (window/EditorCommands.h)

    // ---- Playing from the library (window/LibraryActions.h) -----------------------------------

    std::unique_ptr<TLibraryActions> Library;
    QAction* ActionLibrary = nullptr;  // ファイル and 解く → パズル集…

protected:
    // A window with its own view and questions (tests pass ones that script the answers).
    TFormMain(std::unique_ptr<TWindowView> view, std::unique_ptr<TWindowQuestions> questions,
              QWidget* parent = nullptr);

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A menu action and the column's button (or radio item) that it presses.
    struct TMenuCommand {
        QAction* Action;
        QAbstractButton* Button;
    };
    std::vector<TMenuCommand> MenuCommands;
    QElapsedTimer HelpPressTime;  // since the press on 説明を見る
    void CreateMenuBar(QWidget* parent);
    QAction* AddCommand(QMenu* menu, const QString& caption, QAbstractButton* button);
    void InsertActionsIntoMenus();
    void RouteUndoKeys();
    bool CloseConfirmed = false;  // the close button has asked its question

    void FormCreate();
    void ConnectCommandPanel();
    // The board's signals, the player's actions and the library's buttons reach the controller.
    void ConnectToController();
    void ShowPanel(TPanel panel);
};
