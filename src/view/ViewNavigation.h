#pragma once
// Which part of the board the surface shows, and at what zoom.
//
// The surface's y axis is flipped once at creation, so world point (x, y) shows at pixel
// (OriginX + Unit x, OriginY + Unit y). The view centre (ViewCentreX, ViewCentreY) is the world
// point at the surface's centre pixel (ScreenCentreX, ScreenCentreY); it always stays within
// the board's inner area, x in [1 - Cols, Cols - 1] and y in [1 - Rows, Rows - 1], so it lies
// inside the frame. The window shows the view centre rounded on its scroll bars and the zoom on
// its zoom bar; it hands their positions in as plain values.
//
// Every operation that moves the view says which repaint it needs; the caller makes it. While
// the view moves continuously (a thumb dragged, a Ctrl-drag, an arrow key held) only the origin
// changes, and the picture can be shifted with it; the full repaint follows when the gesture
// ends. A zoom, a resize and a fit always need the full repaint.

#include <QtCore/qnamespace.h>

#include <cstdint>

class TMyImage;
class TPuzzleGame;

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

// The repaint that a change of the view needs.
enum TRepaint : std::uint8_t {
    rpNone,   // nothing moved on the surface
    rpQuick,  // the view is moving, only the origin changed: the picture moves with it
    rpFull,   // the view has settled: the full repaint
};

// The zoom's range in pixels per world unit, as the zoom bar holds it.
inline constexpr int MinUnit = 3;
inline constexpr int MaxUnit = 40;

// The step on the board that an arrow key points to: a row and a column of -1, 0 or 1, up
// being the row above. False, with no step, for any other key.
bool ArrowKeyStep(int key, int& rowStep, int& colStep);

class TViewNavigation {
public:
    TViewNavigation(const TPuzzleGame& game, TMyImage& image);

    double ViewCentreX = 0.0;  // the world point at the centre of the surface
    double ViewCentreY = 0.0;
    std::int32_t ScreenCentreX = 0;  // the centre pixel of the surface
    std::int32_t ScreenCentreY = 0;
    bool Panning = false;    // a Ctrl-drag is in progress
    bool KeyPanned = false;  // an arrow key moved the view since the last key release
    std::int32_t DragX = 0;  // mouse position at the previous step of a drag
    std::int32_t DragY = 0;
    // The view is as the last fit left it: the user has not zoomed or moved it since, so a
    // change of the surface's size fits the board again.
    bool Fitted = false;

    // The zoom in pixels per world unit.
    int Unit() const;
    // The view centre rounded, as the scroll bars show it.
    int ScrollX() const;
    int ScrollY() const;

    // Takes the view centre from the origin.
    void SyncViewCentre();
    // Makes a world point (held inside the board) the view centre.
    TRepaint CentreViewOn(double x, double y);
    // Zooms and centres the board so that it fits the surface; the caller repaints in full.
    void FitView();
    // Takes a zoom (held within MinUnit..MaxUnit) about the view centre.
    TRepaint Zoom(int unit);
    // Takes a zoom about the pixel (x, y): the world point there stays under it, as far as
    // the view centre may go.
    TRepaint ZoomAt(int unit, int x, int y);
    // The zoom one step in (steps > 0) or out from the present one.
    int ZoomStep(int steps) const;
    // A wheel turn over the board: the view moves two cells a notch, down (or, with Shift,
    // sideways); with Ctrl it zooms about the pointer instead, in for a turn away from the
    // user.
    TRepaint Wheel(Qt::KeyboardModifiers shift, int x, int y, int angleX, int angleY);
    // The scroll bars hold x and y after a scroll event: the view follows them.
    TRepaint Scroll(int x, int y, TScrollCode scrollCode);
    // An arrow key moves the view by a cell, ten with Shift; other keys change nothing.
    TRepaint KeyDown(int key, Qt::KeyboardModifiers shift);
    // Any key release ends an arrow key's pan.
    TRepaint KeyUp();
    // A Ctrl-press at pixel (x, y) starts a drag of the board; moves drag it; a release ends it.
    void StartPan(int x, int y);
    TRepaint PanTo(int x, int y);
    TRepaint EndPan();
    // The surface changed size: its centre pixel moves, the view centre and the zoom stay;
    // a fitted view is fitted again.
    TRepaint SurfaceResized();
    // The surface was made (or its size is known for the first time): takes its centre pixel.
    void TakeScreenCentre();

private:
    const TPuzzleGame& Game;
    TMyImage& Image;
};
