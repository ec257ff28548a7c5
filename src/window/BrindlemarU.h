#pragma once
// The main window: the whole user interface. It owns the game controller, shows what the
// controller tells it (TGameView) and turns clicks and keys into calls of the controller.
//
// Its members are defined in several files: this unit (construction, the components, the
// window's events and what it shows for the controller), GameControl.cpp (the handlers of the
// command buttons and menus, and the help text), BoardArea.cpp (the surface's creation and its
// events: the navigation moves the view, presses and keys become calls of the controller) and
// ControllerView.cpp (what the controller shows, the board through the painter; it calls
// nothing of the controller back).

#include "control/GameController.h"
#include "view/BoardPainter.h"
#include "view/ViewNavigation.h"

#include <QMainWindow>

#include <array>
#include <cstdint>

class QAction;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QTimer;
class TMyImage;

class TFormMain : public QMainWindow, public TGameView {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    std::unique_ptr<TGameController> Control;
    // The game as the controller holds it; the window only reads it.
    const TPuzzleGame& Game() const { return Control->Game(); }

    // ---- Components --------------------------------------------------------------------------

    QWidget* PanelImage = nullptr;        // the board area
    QSlider* TrackBarUnit = nullptr;      // zoom, at the left of the board area
    QScrollBar* ScrollBarYoko = nullptr;  // horizontal, at the bottom
    QScrollBar* ScrollBarTate = nullptr;  // vertical, at the right
    QPlainTextEdit* MemoSetsumei = nullptr;  // the help text, over the board while shown

    QWidget* PanelMain = nullptr;  // the right-hand column
    QGroupBox* RadioGroupMenu = nullptr;  // 0 problem editing, 1 solving
    QButtonGroup* RadioGroupMenuItems = nullptr;
    QFrame* PanelMondai = nullptr;  // the problem panel
    QLabel* LabelMondai = nullptr;
    QPushButton* ButtonOpen = nullptr;  // tag 1
    QPushButton* ButtonNew = nullptr;
    QPushButton* ButtonSave = nullptr;  // tag 1
    QGroupBox* RadioGroupSize = nullptr;  // the four sizes of a new problem
    QButtonGroup* RadioGroupSizeItems = nullptr;
    QFrame* PanelPuzzle = nullptr;  // the solving panel
    QLabel* LabelPuzzle = nullptr;
    QPushButton* ButtonOpenAll = nullptr;  // tag 2
    QPushButton* ButtonStart = nullptr;
    QPushButton* ButtonContinue = nullptr;
    QPushButton* ButtonUndo = nullptr;
    QPushButton* ButtonPause = nullptr;
    QPushButton* ButtonSaveAll = nullptr;  // tag 2
    QLabel* PanelTime = nullptr;  // the clock
    QLabel* PanelRoom = nullptr;  // the room/star counter
    QWidget* PanelClose = nullptr;
    QLabel* PanelSetsumei = nullptr;  // pressed and held, shows the help text
    QPushButton* ButtonClose = nullptr;
    QTimer* Timer = nullptr;  // the clock's one-second tick

    // ---- View state --------------------------------------------------------------------------

    TMyImage* Image = nullptr;  // the board surface, made by the first resize
    // Made with the surface: they draw on it and move its view.
    std::unique_ptr<TBoardPainter> Painter;
    std::unique_ptr<TViewNavigation> Navigation;
    bool BoardPending = false;  // board changes came while an Open was loading

    // By index: 0 New, 1 Open, 2 Save, 3 Start, 4 Undo, 5 Pause, 6 Continue, 7 SaveAll,
    // 8 OpenAll; bit i of a command mask enables entry i.
    std::array<QPushButton*, 9> CommandButtons{};

    // ---- What the controller shows (ControllerView.cpp) ---------------------------------------

    void ShowBoardChanges(const std::vector<TChange>& changes) override;
    void Beep() override;
    void SetPanelRoomCaption(const QString& caption) override;
    void SetPanelTimeCaption(const QString& caption) override;
    void SetFormCaption(const QString& caption) override;
    void EnableCommands(std::uint16_t mask) override;
    void SetUndoEnabled(bool enabled) override;
    void SetTimerEnabled(bool enabled) override;
    void ShowLoading(bool loading) override;
    void ProcessPendingEvents() override;
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskYesCancel(const QString& question) override;
    bool ChooseOpenFile(TFileDialog& dialog) override;
    bool ChooseSaveFile(TFileDialog& dialog) override;
    void ShowMarks(const TBoardMarks& marks) override;
    void ShowBoardCovered(bool covered) override;

    // ---- The time of day (tests script it) ---------------------------------------------------

    // The current date and time, in days (with fraction) since 30 December 1899, in UTC.
    virtual double CurrentDateTime() const;
    // Today's date in the system's short date format.
    virtual QString TodayText() const;

    // ---- Commands (GameControl.cpp): thin calls into the controller ---------------------------

    void CollectCommandButtons();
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

    // ---- The board area (BoardArea.cpp) ------------------------------------------------------
    // Nothing happens on the board before the surface exists.

    // Shows the view on the scroll bars and the zoom bar, then makes the repaint.
    void ShowView(TRepaint repaint);
    // Shows the view centre on the scroll bars and the zoom on the zoom bar, without scroll
    // events.
    void SyncScrollBars();
    // Makes a world point (held inside the board) the view centre, with a quick repaint.
    void CentreViewOn(double x, double y);
    // Zooms and centres the board so that it fits the surface, with a full repaint.
    void FitBoard();

    // Ctrl+0 fits the board to the surface; Ctrl++ and Ctrl+- zoom in and out a step about the
    // view centre. Added to the window, so their keys work without a menu.
    QAction* ActionFit = nullptr;
    QAction* ActionZoomIn = nullptr;
    QAction* ActionZoomOut = nullptr;
    void CreateViewActions();
    // Drawing by dragging: a press on a segment while solving (no Ctrl, no Shift) goes on to
    // every segment the pointer passes over the middle of, with the same button, until the
    // release; refused segments are skipped with one beep for the whole stroke.
    std::uint8_t StrokeButton = 0;  // 0: no stroke
    std::int16_t StrokeRow = 0;     // the last segment of the stroke
    std::int16_t StrokeCol = 0;
    double StrokeX = 0.0;  // the world point of the last step
    double StrokeY = 0.0;
    bool StrokeBeeped = false;
    void StrokeTo(double x, double y);
    // Keyboard play while solving: Ctrl with an arrow key moves the cursor one step in doubled
    // grid coordinates (cell, side, vertex, ...) inside the frame; Space or Return clicks the
    // segment under it as the left button does, Backspace as the right. True when the key was
    // one of these.
    bool CursorKey(int key, Qt::KeyboardModifiers shift);
    // The system's beep (tests count it instead).
    virtual void SoundBeep();
    // A wheel turn over the board: it scrolls (sideways with Shift), or with Ctrl zooms about
    // the pointer.
    void ImageMouseWheel(Qt::KeyboardModifiers shift, int x, int y, QPoint angleDelta);

    // The window's size changed: the first time makes the surface and starts the game; later
    // the world point at the centre and the zoom stay.
    void FormResize();
    // The zoom track bar moved: zooms about the view centre.
    void TrackBarUnitChange();
    // A scroll event of either scroll bar; the view follows the positions the bars hold.
    void ScrollBarTateScroll(QScrollBar* sender, TScrollCode scrollCode, int scrollPos);
    // Keys of the whole window, seen before the focused control; key is set to 0 when the
    // press is used up (every press is).
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift);
    // Mouse on the surface: a press with Ctrl starts a drag of the board, moves drag it, the
    // next release ends it; other presses and releases go to the controller as world points.
    void ImageMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                        int x, int y);
    void ImageMouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void ImageMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                      int x, int y);
    // The game shown when the window first appears.
    void StartFirstGame();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CloseConfirmed = false;  // the close button has asked its question

    void FormCreate();
    void CreateBoardArea(QWidget* parent);
    void CreateCommandPanel(QWidget* parent);
    void CreateSurface();
    void AttachScrollBar(QScrollBar* bar);
    bool RunFileDialog(TFileDialog& dialog, bool save);
};
