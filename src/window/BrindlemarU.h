#pragma once
// The main window: the whole user interface and the owner of all game state. It is the game
// core as well, and implements what the core needs of a window.
//
// Its members are defined in several files: this unit (construction, the components, the
// window's events and what the core needs of it), GameControl.cpp (the command buttons, the
// menus, the clock and the help text), view/BoardPainter.cpp (drawing the board on the surface)
// and view/ViewNavigation.cpp (zoom, scrolling, arrow keys, Ctrl-drag, fitting, and the
// surface's creation).

#include "board/PuzzleGame.h"

#include <QMainWindow>

#include <array>
#include <cstdint>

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

// The window's own caption, before a puzzle is named.
inline const QString FormCaption = QStringLiteral("ロワナパズル　ブリンドル");

// A file dialog as the commands set it up before showing it; showing it sets FileName to the
// chosen path and FilterIndex to the chosen filter.
struct TFileDialog {
    struct TFilter {
        QString Description;
        QString Pattern;
    };
    QString InitialDir = QStringLiteral(".");  // where a bare FileName starts
    QString FileName;     // offered name; a path that has a folder starts in that folder
    QString DefaultExt;   // appended when the chosen name has no extension
    QList<TFilter> Filters;
    int FilterIndex = 1;  // from 1
    bool OverwritePrompt = false;
};

// The scroll events of a scroll bar: what happened, as the view navigation tells them apart.
enum TScrollCode : std::uint8_t {
    sbLineUp = 0,         // arrow button towards the minimum
    sbLineDown = 1,       // arrow button towards the maximum
    sbPageUp = 2,         // click beside the thumb, towards the minimum
    sbPageDown = 3,       // click beside the thumb, towards the maximum
    sbThumbPosition = 4,  // the thumb was released at a position
    sbThumbTrack = 5,     // the thumb is being dragged
    sbTop = 6,            // to the minimum
    sbBottom = 7,         // to the maximum
    sbEndScroll = 8,      // the scroll gesture is over
};

class TFormMain : public QMainWindow, public TPuzzleGame {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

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
    TFileDialog OpenDialog;
    TFileDialog SaveDialog;
    QTimer* Timer = nullptr;  // the clock's one-second tick

    // ---- View state --------------------------------------------------------------------------

    TMyImage* Image = nullptr;  // the board surface, made by the first resize
    bool Panning = false;       // a Ctrl-drag is in progress
    bool KeyPanned = false;     // an arrow key moved the view since the last key release
    std::int32_t DragX = 0;     // mouse position at the previous step of a drag
    std::int32_t DragY = 0;
    double ViewCentreX = 0.0;  // the world point at the centre of the surface
    double ViewCentreY = 0.0;
    std::int32_t ScreenCentreX = 0;  // the centre pixel of the surface
    std::int32_t ScreenCentreY = 0;
    // Until the window has been shown as it was asked for (maximised) and the user has done
    // anything in it, resizes fit the first game to the window instead of keeping its zoom.
    bool StartFitPending = false;

    // ---- Game control ------------------------------------------------------------------------

    double RunStart = 0.0;  // date and time in days when the clock was last started
    // By index: 0 New, 1 Open, 2 Save, 3 Start, 4 Undo, 5 Pause, 6 Continue, 7 SaveAll,
    // 8 OpenAll; bit i of a command mask enables entry i.
    std::array<QPushButton*, 9> CommandButtons{};
    // An Open is loading a file: the window takes no presses, clicks or keys until it is done,
    // so nothing can start a second Open or change the board in the middle of the replay.
    bool Loading = false;
    // The file of the puzzle that the snapshot holds (empty for the built-in sample) and the
    // name it was given: a restart puts that puzzle back under that name.
    QString LoadedPuzzlePath;
    QString LoadedPuzzleName;

    // ---- Board pointer commands (view/PointerCommands.cpp) -----------------------------------
    // What a press on the surface does: edit a star while a problem is edited; while solving,
    // mark the nearest segment, judge a pressed star, remember a star (Shift) or light the
    // mirror image of a cell about it (Shift, while the button is held). ImageMouseDown and
    // ImageMouseUp, declared with the view navigation below, are defined there too.

    TRowCol ChosenStar{0, 0};     // the star remembered by a Shift-press; (0, 0) until then
    TRowCol MirrorCell{0, 0};     // the cell lit as the mirror image
    bool MirrorShown = false;     // MirrorCell is lit until the next press or release
    TColor MirrorSavedColor = 0;  // MirrorCell's FillColor before it was lit

    // The grid point nearest to the world point (x, y), each coordinate rounded to the nearest
    // integer, halves to the even one. True when it lies inside the frame: a cell, a segment
    // that is not part of the frame or a vertex that is not on it.
    bool NearestPoint(double x, double y, std::int16_t& row, std::int16_t& col) const;
    // The segment nearest to the world point (x, y): each segment owns the diamond of the
    // positions less than one unit away from it in rows plus columns, its edges going by the
    // floors (a cell's centre belongs to its right side, a vertex to the segment at its right).
    // Near the frame it can be a frame segment.
    void NearestSegment(double x, double y, std::int16_t& row, std::int16_t& col) const;
    // Makes the star at (row, col) the remembered one, drawn in lime; the mark leaves the
    // star remembered before.
    void RememberStar(std::int16_t row, std::int16_t col);
    // Lights the mirror image of the cell (row, col) about the remembered star, when that
    // star is still marked on the board and the image lies inside the frame.
    void ShowMirrorCell(std::int16_t row, std::int16_t col);
    // Gives a lit mirror cell its colour back.
    void HideMirrorCell();

    // ---- What the game core needs of the window ----------------------------------------------

    void Beep() override;
    void SetPanelRoomCaption(const QString& caption) override;
    void SetPanelTimeCaption(const QString& caption) override;
    void SetFormCaption(const QString& caption) override;
    void EnableCommands(std::uint16_t mask) override;
    void SetUndoEnabled(bool enabled) override;
    void SetTimerEnabled(bool enabled) override;
    void ProcessPendingEvents() override;
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;

    // ---- Questions, dialogs and the time of day (tests script them) -------------------------

    // A warning with the buttons Yes and Cancel; true for Yes.
    virtual bool AskYesCancel(const QString& question);
    // Shows the dialog; false when the user cancels it.
    virtual bool ChooseOpenFile(TFileDialog& dialog);
    virtual bool ChooseSaveFile(TFileDialog& dialog);
    // The current date and time, in days (with fraction) since 30 December 1899, in UTC.
    virtual double Now() const;

    // ---- Game control (GameControl.cpp) ------------------------------------------------------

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

    // ---- Board painter (view/BoardPainter.cpp) -----------------------------------------------
    // All of them draw on Image and do nothing before it exists. Rows and columns are doubled
    // grid coordinates; they may lie on the ring just outside the board.

    // The glyph of the star at the point, in its colour (lime when remembered), no background.
    void PaintStar(std::int16_t row, std::int16_t col) override;
    // The segment at the point in a colour and width; with restoreStars the glyphs of the
    // segment, its two ends and the two cells beside it are drawn again.
    void PaintVLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                    bool restoreStars) override;
    void PaintHLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                    bool restoreStars) override;
    // The segment in the look of its line state, glyphs restored.
    void RepaintVLine(std::int16_t row, std::int16_t col) override;
    void RepaintHLine(std::int16_t row, std::int16_t col) override;
    // The cell in its fill colour, then its four sides in their looks.
    void PaintCell(std::int16_t row, std::int16_t col) override;
    // The black frame; with fillInside the inside of the frame becomes white.
    void PaintFrame(bool fillInside);
    // The quick repaint while the view moves: backdrop, frame, white inside, silver grid.
    void PaintGridLines();
    // The full repaint: the quick one, then every segment and cell, then the frame again.
    void PaintBoard() override;
    // Changes the star at a point while a problem is edited (button 1: none, white, black,
    // none; any other: the other way round), wiping the old glyph and repainting the point.
    void CycleStar(std::uint8_t button, std::int16_t row, std::int16_t col);

    // ---- View navigation (view/ViewNavigation.cpp) -------------------------------------------

    // Takes the view centre from the origin and shows it on the scroll bars.
    void SyncScrollBars();
    // Makes a world point (held inside the board) the view centre, with a quick repaint.
    void CentreViewOn(double x, double y);
    // Zooms and centres the board so that it fits the surface, with a full repaint.
    void FitBoard() override;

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
    // next release ends it.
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
    void RestoreStarsAround(std::int16_t row, std::int16_t col);
    bool CloseConfirmed = false;  // the close button has asked its question

    void FormCreate();
    void CreateBoardArea(QWidget* parent);
    void CreateCommandPanel(QWidget* parent);
    void CreateSurface();
    void AttachScrollBar(QScrollBar* bar);
    bool RunFileDialog(TFileDialog& dialog, bool save);
    void ShowClock();
    void RememberLoadedPuzzle(const QString& path);
    void PutBackLoadedPuzzleName();
};
