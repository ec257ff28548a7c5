#pragma once
// The board area of the main window (PanelImage): the surface (Image), made at the first
// resize, with its painter and its view navigation; the zoom bar at the left and the scroll
// bars; drawing by dragging and the keyboard's cursor; the status line over the board's top
// left corner and the short help text that covers the board while it is shown.
//
// Pixels become grid coordinates in one way only: the surface maps a pixel to the world, and
// view/BoardGeometry maps the world to grid points and segments. The board knows no controller:
// presses, releases and line clicks leave it as signals in grid coordinates (the main window
// connects them), and what is to be shown arrives as one batch (PaintUpdate, from the window's
// view), which is painted with at most one full repaint. It reads the game it shows, never
// changes it.
//
// The names of the components and of the handlers are the window's own names of old
// (PanelImage the board area, TrackBarUnit the zoom bar, ScrollBarYoko and ScrollBarTate the
// horizontal and vertical bars, MemoSetsumei the short help, Image the surface).

#include "control/GameView.h"
#include "view/BoardPainter.h"
#include "view/ViewNavigation.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QScrollBar;
class QSlider;
class TMyImage;
class TPuzzleGame;

class TBoardWidget final : public QWidget {
    Q_OBJECT

public:
    TBoardWidget(const TPuzzleGame& game, QWidget* parent);
    ~TBoardWidget() override;
    TBoardWidget(const TBoardWidget&) = delete;
    TBoardWidget& operator=(const TBoardWidget&) = delete;

    QSlider* TrackBarUnit = nullptr;      // zoom, at the left of the board area
    QScrollBar* ScrollBarYoko = nullptr;  // horizontal, at the bottom
    QScrollBar* ScrollBarTate = nullptr;  // vertical, at the right
    QPlainTextEdit* MemoSetsumei = nullptr;  // the short help, over the board while shown
    QLabel* LabelStatus = nullptr;  // made by the first status line

    // Nothing happens on the board before the surface exists.
    TMyImage* Image = nullptr;
    // Made with the surface: they draw on it and move its view.
    std::unique_ptr<TBoardPainter> Painter;
    std::unique_ptr<TViewNavigation> Navigation;

    // An Open is loading a file (the window's view says so): the board is painted once, when
    // it is done.
    bool OpenLoading = false;

    // Runs the action with the whole board's repaints held, and makes the one it asked for,
    // if any, after it: a panel change resizes the surface and shows the other panel's board
    // with one repaint.
    void WithOneRepaint(const std::function<void()>& action);

    // Called by the window's beep for a refused click: false when the click belongs to a
    // stroke that has beeped already (one beep for a whole stroke).
    bool MayBeep();

    // ---- What the window's view shows ---------------------------------------------------------

    void PaintUpdate(const TBoardUpdate& update);
    // The status line lies over the top left corner of the board, hidden while it is empty;
    // its lines are broken between phrases.
    void ShowStatusLine(const QString& text);
    void SetOpenLoading(bool loading);

    // ---- The view ------------------------------------------------------------------------------

    // The window's size changed: the first time makes the surface (true); later the world
    // point at the centre and the zoom stay.
    bool SurfaceResized();
    // Shows the view on the scroll bars and the zoom bar, then makes the repaint.
    void ShowView(TRepaint repaint);
    // Shows the view centre on the scroll bars and the zoom on the zoom bar, without scroll
    // events.
    void SyncScrollBars();
    // Makes a world point (held inside the board) the view centre, with a quick repaint.
    void CentreViewOn(double x, double y);
    // Zooms and centres the board so that it fits the surface, with a full repaint.
    void FitBoard();
    // A zoom step about the view centre: +1 in, -1 out.
    void ZoomStep(int steps);

    // Ctrl+0 fits the board to the surface; Ctrl++ and Ctrl+- zoom in and out a step about the
    // view centre. Added to the window, so their keys work without a menu.
    QAction* ActionFit = nullptr;
    QAction* ActionZoomIn = nullptr;
    QAction* ActionZoomOut = nullptr;
    void CreateViewActions(QWidget& window);

    // The zoom track bar moved: zooms about the view centre.
    void TrackBarUnitChange();
    // A scroll event of either scroll bar; the view follows the positions the bars hold.
    void ScrollBarTateScroll(QScrollBar* sender, TScrollCode scrollCode, int scrollPos);
    // Keys of the whole window: the cursor's keys while solving, else the view's keys.
    void KeyDown(int key, Qt::KeyboardModifiers shift);
    void KeyUp();
    // Mouse on the surface: a press with Ctrl starts a drag of the board, moves drag it, the
    // next release ends it; other presses and releases leave as signals in grid coordinates.
    void ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImageMouseMove(Qt::MouseButtons held, int x, int y);
    void ImageMouseUp();
    // A wheel turn over the board: it scrolls (sideways with Shift), or with Ctrl zooms about
    // the pointer.
    void ImageMouseWheel(Qt::KeyboardModifiers shift, int x, int y, QPoint angleDelta);

    // Drawing by dragging: a press on a segment while solving (no Ctrl, no Shift) goes on to
    // every segment the pointer passes over the middle of, with the same button, until the
    // release; refused segments are skipped with one beep for the whole stroke. Only a press
    // the board saw starts a stroke; it ends on any release, on a move without its button,
    // and whenever a box or another window comes up.
    void EndStroke();

signals:
    // A press on the board (not a drag of it), with the button numbered as logged (left 1,
    // right 2, middle 3; 0 for any other) and Shift held or not.
    void BoardPressed(std::uint8_t button, bool shift, const TBoardPress& press);
    // The release of a press that did not drag, and a press that starts a drag.
    void BoardReleased();
    // A line clicked by a stroke or by the keyboard's cursor, with the button as logged.
    void LineClicked(std::uint8_t button, std::int16_t row, std::int16_t col);

protected:
    bool event(QEvent* event) override;

private:
    const TPuzzleGame& ShownGame;  // read only

    std::uint8_t StrokeButton = 0;  // 0: no stroke
    std::int16_t StrokeRow = 0;     // the last segment of the stroke
    std::int16_t StrokeCol = 0;
    double StrokeX = 0.0;  // the world point of the last step
    double StrokeY = 0.0;
    bool StrokeBeeped = false;
    bool BoardPending = false;  // board changes came while an Open was loading
    int RepaintHolds = 0;       // WithOneRepaint is running
    bool RepaintHeld = false;   // a full repaint waits for the end of WithOneRepaint

    // The full repaint, or while held the promise of one.
    void PaintWhole();

    void CreateSurface();
    void AttachScrollBar(QScrollBar* bar);
    void StrokeTo(double x, double y);
    // Keyboard play while solving: Ctrl with an arrow key moves the cursor one step in doubled
    // grid coordinates (cell, side, vertex, ...) inside the frame; Space or Return clicks the
    // segment under it as the left button does, Backspace as the right. True when the key was
    // one of these.
    bool CursorKey(int key, Qt::KeyboardModifiers shift);
};
