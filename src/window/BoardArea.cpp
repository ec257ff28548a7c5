// The board area of the window: the surface, made at the first resize, with its painter and its
// view navigation; the zoom bar and the scroll bars; the window's keys; and presses on the
// board, which become calls of the controller as world points. A press with Ctrl held drags
// the board in every mode instead.

#include "window/BrindlemarU.h"

#include "view/BoardGeometry.h"

#include "board/PuzzleGame.h"
#include "surface/MyImageU.h"
#include "view/BoardLook.h"
#include "view/PointerCommands.h"

#include <QAction>
#include <QGridLayout>
#include <QKeySequence>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

void TFormMain::CentreViewOn(double x, double y)
{
    if (Image != nullptr)
        ShowView(Navigation->CentreViewOn(x, y));
}

void TFormMain::FitBoard()
{
    if (Image == nullptr)
        return;
    Navigation->FitView();
    ShowView(rpFull);
}

void TFormMain::TrackBarUnitChange()
{
    if (Image != nullptr)
        ShowView(Navigation->Zoom(TrackBarUnit->value()));
}

// Both bars are read, whichever sent the event.
void TFormMain::ScrollBarTateScroll(QScrollBar* /*sender*/, TScrollCode scrollCode,
                                    int /*scrollPos*/)
{
    if (Image != nullptr)
        ShowView(Navigation->Scroll(ScrollBarYoko->value(), ScrollBarTate->value(), scrollCode));
}

void TFormMain::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (Image != nullptr && !CursorKey(key, shift))
        ShowView(Navigation->KeyDown(key, shift));
    key = 0;  // no key press reaches the focused control
}

bool TFormMain::CursorKey(int key, Qt::KeyboardModifiers shift)
{
    if (Game().Mode != mdSolve)
        return false;
    int dr = 0;
    int dc = 0;
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Left:
        dc = -1;
        break;
    case Qt::Key_Right:
        dc = 1;
        break;
    case Qt::Key_Up:
        dr = -1;
        break;
    case Qt::Key_Down:
        dr = 1;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
        if (!Painter->CursorShown)
            return false;
        if (Game().IsSegment(Painter->CursorRow, Painter->CursorCol))
            Control->ClickLine(key == Qt::Key_Backspace ? mbRight : mbLeft, Painter->CursorRow,
                               Painter->CursorCol);
        return true;
    default:
        return false;
    }
    if (!ctrl)
        return false;  // plain and Shift arrows move the view
    const std::int16_t oldRow = Painter->CursorRow;
    const std::int16_t oldCol = Painter->CursorCol;
    const int row = std::clamp(oldRow + dr, 1, 2 * Game().Rows - 1);
    const int col = std::clamp(oldCol + dc, 1, 2 * Game().Cols - 1);
    Painter->CursorRow = static_cast<std::int16_t>(row);
    Painter->CursorCol = static_cast<std::int16_t>(col);
    Painter->CursorShown = true;
    Painter->RepaintPoint(oldRow, oldCol);
    Painter->RepaintPoint(Painter->CursorRow, Painter->CursorCol);
    return true;
}

void TFormMain::FormKeyUp(int& /*key*/, Qt::KeyboardModifiers /*shift*/)
{
    if (Image != nullptr)
        ShowView(Navigation->KeyUp());
}

void TFormMain::ImageMouseDown(QObject* /*sender*/, Qt::MouseButton button,
                               Qt::KeyboardModifiers shift, int x, int y)
{
    if (Image == nullptr)
        return;
    if (shift.testFlag(Qt::ControlModifier)) {
        Control->BoardMouseUp();  // a lit mirror cell goes out with any press
        // With any button; nothing else happens for this press.
        Navigation->StartPan(x, y);
        return;
    }
    double wx = 0.0;
    double wy = 0.0;
    Image->ScreenToWorld(x, y, wx, wy);
    const std::uint8_t number = ButtonNumber(button);
    const bool shifted = shift.testFlag(Qt::ShiftModifier);
    // A press that marks a line starts a stroke.
    StrokeButton = 0;
    const TBoardPress press = BoardGeometry::PressAt(Game().Rows, Game().Cols, wx, wy);
    if (Game().Mode == mdSolve && number != 0 && !shifted && press.Inside &&
        Game().Grid(press.Row, press.Col).Star == scNone) {
        StrokeButton = number;
        StrokeRow = press.SegmentRow;
        StrokeCol = press.SegmentCol;
        StrokeX = wx;
        StrokeY = wy;
        StrokeBeeped = false;
    }
    Control->BoardMouseDown(number, shifted, press);
}

// The stroke follows the pointer in steps of a tenth of a world unit, so that a fast move
// misses no segment; a segment counts once the pointer comes within half a unit of its middle
// (rows plus columns), so that crossing a vertex takes none of the segments that meet there.
void TFormMain::StrokeTo(double x, double y)
{
    const double dx = x - StrokeX;
    const double dy = y - StrokeY;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) * 10)));
    for (int i = 1; i <= steps && StrokeButton != 0; ++i) {
        const double px = StrokeX + dx * i / steps;
        const double py = StrokeY + dy * i / steps;
        std::int16_t row = 0;
        std::int16_t col = 0;
        BoardGeometry::NearestSegment(Game().Rows, Game().Cols, px, py, row, col);
        if (row == StrokeRow && col == StrokeCol)
            continue;
        if (BoardGeometry::GridDistance(Game().Rows, Game().Cols, px, py, row, col) >= 0.5 ||
            !Game().IsInside(row, col))
            continue;
        StrokeRow = row;
        StrokeCol = col;
        Control->ClickLine(StrokeButton, row, col);
    }
    StrokeX = x;
    StrokeY = y;
}

// A stroke or a drag goes on only while its button is held: a release that the board never saw
// (a box took it) ends it at the next move.
void TFormMain::ImageMouseMove(QObject* /*sender*/, Qt::MouseButtons held,
                               Qt::KeyboardModifiers /*shift*/, int x, int y)
{
    if (Image == nullptr)
        return;
    if (StrokeButton != 0 && (Game().Mode != mdSolve || !held.testFlag(MouseButtonOf(StrokeButton))))
        EndStroke();
    if (StrokeButton != 0) {
        double wx = 0.0;
        double wy = 0.0;
        Image->ScreenToWorld(x, y, wx, wy);
        StrokeTo(wx, wy);
        return;
    }
    if (Navigation->Panning && held == Qt::NoButton) {
        ShowView(Navigation->EndPan());
        return;
    }
    ShowView(Navigation->PanTo(x, y));
}

void TFormMain::EndStroke() { StrokeButton = 0; }

void TFormMain::ImageMouseUp(QObject* /*sender*/, Qt::MouseButton /*button*/,
                             Qt::KeyboardModifiers /*shift*/, int /*x*/, int /*y*/)
{
    if (Image == nullptr)
        return;
    EndStroke();
    // The release of any button ends a drag; nothing else happens for it.
    if (Navigation->Panning) {
        ShowView(Navigation->EndPan());
        return;
    }
    Control->BoardMouseUp();
}

void TFormMain::CreateSurface()
{
    Image = new TMyImage(PanelImage);
    Image->setObjectName(QStringLiteral("Image"));
    static_cast<QGridLayout*>(PanelImage->layout())->addWidget(Image, 0, 1);
    // Before the window is first shown the layouts have not placed anything yet: place the
    // board area now, so that the surface has its size before the first game is laid out.
    for (QWidget* w : {centralWidget(), PanelImage}) {
        if (QLayout* layout = w->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
    Image->AdoptControlSize();
    Image->Clear();
    Image->SetUnit(StartUnit);
    Image->ScaleAxes(1.0, -1.0);
    Painter = std::make_unique<TBoardPainter>(Game(), *Image);
    Navigation = std::make_unique<TViewNavigation>(Game(), *Image);
    Image->OnMouseDown = [this](QObject* sender, Qt::MouseButton button,
                                Qt::KeyboardModifiers shift, int x, int y) {
        ImageMouseDown(sender, button, shift, x, y);
    };
    Image->OnMouseMove = [this](QObject* sender, Qt::MouseButtons held,
                                Qt::KeyboardModifiers shift, int x, int y) {
        ImageMouseMove(sender, held, shift, x, y);
    };
    Image->OnMouseUp = [this](QObject* sender, Qt::MouseButton button,
                              Qt::KeyboardModifiers shift, int x, int y) {
        ImageMouseUp(sender, button, shift, x, y);
    };
    Image->OnWheel = [this](Qt::KeyboardModifiers shift, int x, int y, QPoint angleDelta) {
        ImageMouseWheel(shift, x, y, angleDelta);
    };
}

void TFormMain::FormResize()
{
    if (Image == nullptr) {
        CreateSurface();
        Navigation->TakeScreenCentre();
        StartFirstGame();
        return;
    }
    // A view that the user has not zoomed or moved since it was fitted (the first game while
    // a window manager maximises the window, say) is fitted again.
    Image->AdoptControlSize();
    ShowView(Navigation->SurfaceResized());
}

// The game shown when the window first appears: the built-in sample, loaded as a game so that
// it can be solved at once; it is named without a record lookup.
void TFormMain::StartFirstGame()
{
    Control->StartFirstGame();
}

void TFormMain::CreateViewActions()
{
    ActionFit = new QAction(QStringLiteral("盤を画面に合わせる"), this);
    ActionFit->setObjectName(QStringLiteral("ActionFit"));
    ActionFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(ActionFit, &QAction::triggered, this, [this] { FitBoard(); });
    ActionZoomIn = new QAction(QStringLiteral("拡大"), this);
    ActionZoomIn->setObjectName(QStringLiteral("ActionZoomIn"));
    ActionZoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(ActionZoomIn, &QAction::triggered, this, [this] {
        if (Image != nullptr)
            ShowView(Navigation->Zoom(Navigation->ZoomStep(1)));
    });
    ActionZoomOut = new QAction(QStringLiteral("縮小"), this);
    ActionZoomOut->setObjectName(QStringLiteral("ActionZoomOut"));
    ActionZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(ActionZoomOut, &QAction::triggered, this, [this] {
        if (Image != nullptr)
            ShowView(Navigation->Zoom(Navigation->ZoomStep(-1)));
    });
    addAction(ActionFit);
    addAction(ActionZoomIn);
    addAction(ActionZoomOut);
}

void TFormMain::ImageMouseWheel(Qt::KeyboardModifiers shift, int x, int y, QPoint angleDelta)
{
    if (Image != nullptr)
        ShowView(Navigation->Wheel(shift, x, y, angleDelta.x(), angleDelta.y()));
}
