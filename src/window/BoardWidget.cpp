#include "window/BoardWidget.h"

#include "window/ColumnWidgets.h"
#include "window/HelpWindow.h"
#include "window/MessageLines.h"

#include "board/PuzzleGame.h"
#include "surface/JapaneseFonts.h"
#include "surface/Canvas.h"
#include "view/BoardGeometry.h"
#include "view/BoardLook.h"
#include "view/PointerCommands.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString TrackBarUnitHint = QStringLiteral("爪を移動すると拡大・縮小します");

constexpr int TrackBarUnitWidth = 33;
constexpr int ScrollBarThickness = 17;
constexpr int ScrollBarPageStep = 5;
constexpr int HelpFontPixels = 21;
const QColor WindowTextColour(Qt::black);


}  // namespace

// The zoom bar at the left, the horizontal scroll bar along the whole bottom, the vertical one
// at the right, and the surface (made at the first resize) in the rest, where the help text
// covers it while it is shown.
TBoardWidget::TBoardWidget(const TPuzzleGame& game, QWidget* parent)
    : QWidget(parent), ShownGame(game)
{
    setObjectName(QStringLiteral("PanelImage"));
    SetTextColour(this, WindowTextColour);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    TrackBarUnit = new QSlider(Qt::Vertical, this);
    TrackBarUnit->setObjectName(QStringLiteral("TrackBarUnit"));
    TrackBarUnit->setRange(MinUnit, MaxUnit);
    TrackBarUnit->setValue(StartUnit);
    TrackBarUnit->setPageStep(1);
    TrackBarUnit->setSingleStep(1);
    TrackBarUnit->setTickInterval(1);
    TrackBarUnit->setTickPosition(QSlider::TicksLeft);
    TrackBarUnit->setInvertedAppearance(true);  // the smallest zoom at the top
    // A wheel turn away from the user zooms in, as Ctrl+wheel does over the board.
    TrackBarUnit->setInvertedControls(false);
    TrackBarUnit->setFixedWidth(TrackBarUnitWidth);
    TrackBarUnit->setToolTip(TrackBarUnitHint);
    TrackBarUnit->setFocusPolicy(Qt::NoFocus);
    connect(TrackBarUnit, &QSlider::valueChanged, this, [this] { TrackBarUnitChange(); });

    ScrollBarYoko = new QScrollBar(Qt::Horizontal, this);
    ScrollBarYoko->setObjectName(QStringLiteral("ScrollBarYoko"));
    ScrollBarYoko->setFixedHeight(ScrollBarThickness);
    AttachScrollBar(ScrollBarYoko);

    ScrollBarTate = new QScrollBar(Qt::Vertical, this);
    ScrollBarTate->setObjectName(QStringLiteral("ScrollBarTate"));
    ScrollBarTate->setFixedWidth(ScrollBarThickness);
    AttachScrollBar(ScrollBarTate);

    MemoSetsumei = new QPlainTextEdit(this);
    MemoSetsumei->setObjectName(QStringLiteral("MemoSetsumei"));
    MemoSetsumei->setReadOnly(true);
    MemoSetsumei->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoSetsumei->setFocusPolicy(Qt::NoFocus);
    MemoSetsumei->setFont(JapaneseFont(PGothicName, HelpFontPixels, true));
    SetTextColour(MemoSetsumei, WindowTextColour);
    QPalette memoPalette = MemoSetsumei->palette();
    memoPalette.setColor(QPalette::Text, WindowTextColour);
    MemoSetsumei->setPalette(memoPalette);
    MemoSetsumei->setPlainText(THelpWindow::ShortText());
    MemoSetsumei->hide();

    grid->addWidget(TrackBarUnit, 0, 0);
    grid->addWidget(MemoSetsumei, 0, 1);
    grid->addWidget(ScrollBarTate, 0, 2);
    grid->addWidget(ScrollBarYoko, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
}

TBoardWidget::~TBoardWidget() = default;

// Both bars report to ScrollBarTateScroll. The bar's action tells what kind of step it was;
// Qt stores the new position before it says so, and the view takes the positions as they are
// then. A step of an arrow, a page click or the wheel ends its gesture at once; a thumb drag
// ends when the thumb is released.
void TBoardWidget::AttachScrollBar(QScrollBar* bar)
{
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(ScrollBarPageStep);
    bar->setFocusPolicy(Qt::NoFocus);
    auto lastAction = std::make_shared<TScrollCode>(sbEndScroll);
    connect(bar, &QAbstractSlider::actionTriggered, this, [lastAction](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            *lastAction = sbLineUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            *lastAction = sbLineDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            *lastAction = sbPageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            *lastAction = sbPageDown;
            break;
        case QAbstractSlider::SliderToMinimum:
            *lastAction = sbTop;
            break;
        case QAbstractSlider::SliderToMaximum:
            *lastAction = sbBottom;
            break;
        default:  // SliderMove: the thumb or the wheel
            *lastAction = sbThumbTrack;
            break;
        }
    });
    connect(bar, &QAbstractSlider::valueChanged, this, [this, bar, lastAction](int value) {
        if (bar->isSliderDown()) {
            ScrollBarTateScroll(bar, sbThumbTrack, value);
            return;
        }
        // The wheel moves the bar like a drag that ends at once.
        if (*lastAction != sbThumbTrack)
            ScrollBarTateScroll(bar, *lastAction, value);
        ScrollBarTateScroll(bar, sbEndScroll, value);
        *lastAction = sbEndScroll;
    });
    connect(bar, &QAbstractSlider::sliderReleased, this,
            [this, bar] { ScrollBarTateScroll(bar, sbThumbPosition, bar->value()); });
}

// ---- What the controller shows ----------------------------------------------------------------

// The batch's whole board comes first, when it has one (see TBoardUpdate): the board is fitted
// for a layout, painted once for a whole board, new marks or another cover, and otherwise only
// the points that changed are drawn.
void TBoardWidget::PaintUpdate(const TBoardUpdate& update)
{
    if (Image == nullptr)
        return;
    if (update.MarksChanged)
        Painter->Marks = update.Marks;
    const bool coverChanged = update.CoverChanged && Painter->Covered != update.Covered;
    if (update.CoverChanged)
        Painter->Covered = update.Covered;
    if (update.LaidOut()) {
        Navigation->FitView();
        SyncScrollBars();
    }
    // While an Open replays its moves the board is painted once, when it is done.
    if (OpenLoading) {
        BoardPending = true;
        return;
    }
    if (update.WholeBoard() || update.MarksChanged || coverChanged) {
        PaintWhole();
        return;
    }
    if (RepaintHeld)
        return;  // the held full repaint shows them
    for (const TChange& change : update.Changes)
        Painter->PaintChange(change);
}

void TBoardWidget::ShowStatusLine(const QString& text)
{
    if (LabelStatus == nullptr) {
        LabelStatus = new QLabel(this);
        LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
        LabelStatus->setAttribute(Qt::WA_TransparentForMouseEvents);
        LabelStatus->setWordWrap(false);
        LabelStatus->setStyleSheet(QStringLiteral(
            "QLabel { background: #FFFFE0; color: black; border: 1px solid #808080; "
            "padding: 3px; }"));
    }
    if (text.isEmpty()) {
        LabelStatus->hide();
        return;
    }
    // As wide as the text needs, at most the board area less a margin on each side. The lines
    // are broken here, between phrases: the label's own word wrap would break Japanese between
    // any two characters (「2行2｜列」, 「あり｜ます」).
    const int margin = 6;
    const int inside = 2 * (3 + 1);  // the padding and the border of the style sheet
    const QWidget* area = Image != nullptr ? static_cast<QWidget*>(Image) : this;
    const int width = std::max(80, area->width() - 2 * margin);
    LabelStatus->setMaximumWidth(width);
    LabelStatus->setText(
        BreakMessageLines(text, QFontMetrics(LabelStatus->font()), width - inside - 2));
    LabelStatus->adjustSize();
    LabelStatus->move(area->mapTo(this, QPoint(margin, margin)));
    LabelStatus->show();
    LabelStatus->raise();
}

void TBoardWidget::SetOpenLoading(bool loading)
{
    OpenLoading = loading;
    if (!loading && BoardPending && Image != nullptr) {
        BoardPending = false;
        PaintWhole();
    }
}

void TBoardWidget::PaintWhole()
{
    if (RepaintHolds > 0)
        RepaintHeld = true;
    else
        Painter->PaintBoard();
}

void TBoardWidget::WithOneRepaint(const std::function<void()>& action)
{
    ++RepaintHolds;
    action();
    if (--RepaintHolds > 0 || !RepaintHeld)
        return;
    RepaintHeld = false;
    if (Image != nullptr)
        Painter->PaintBoard();
}

bool TBoardWidget::MayBeep()
{
    if (StrokeButton != 0 && StrokeBeeped)
        return false;
    StrokeBeeped = StrokeButton != 0;
    return true;
}

// ---- The view ---------------------------------------------------------------------------------

void TBoardWidget::CreateSurface()
{
    Image = new TMyImage(this);
    Image->setObjectName(QStringLiteral("Image"));
    static_cast<QGridLayout*>(layout())->addWidget(Image, 0, 1);
    // Before the window is first shown the layouts have not placed anything yet: place the
    // board area now, so that the surface has its size before the first game is laid out.
    for (QWidget* w : {parentWidget(), static_cast<QWidget*>(this)}) {
        if (QLayout* layout = w != nullptr ? w->layout() : nullptr) {
            layout->invalidate();
            layout->activate();
        }
    }
    Image->AdoptControlSize();
    Image->Clear();
    Image->SetUnit(StartUnit);
    Image->ScaleAxes(1.0, -1.0);
    Painter = std::make_unique<TBoardPainter>(ShownGame, *Image);
    Navigation = std::make_unique<TViewNavigation>(ShownGame, *Image);
    Image->OnMouseDown = [this](QObject*, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                int x, int y) { ImageMouseDown(button, shift, x, y); };
    Image->OnMouseMove = [this](QObject*, Qt::MouseButtons held, Qt::KeyboardModifiers, int x,
                                int y) { ImageMouseMove(held, x, y); };
    Image->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        ImageMouseUp();
    };
    Image->OnWheel = [this](Qt::KeyboardModifiers shift, int x, int y, QPoint angleDelta) {
        ImageMouseWheel(shift, x, y, angleDelta);
    };
}

bool TBoardWidget::SurfaceResized()
{
    if (Image == nullptr) {
        CreateSurface();
        Navigation->TakeScreenCentre();
        return true;
    }
    // A view that the user has not zoomed or moved since it was fitted (the first game while
    // a window manager maximises the window, say) is fitted again.
    Image->AdoptControlSize();
    ShowView(Navigation->SurfaceResized());
    return false;
}

void TBoardWidget::ShowView(TRepaint repaint)
{
    if (Image == nullptr)
        return;
    SyncScrollBars();
    switch (repaint) {
    case rpQuick:
        if (!RepaintHeld)
            Painter->PaintMoved();
        break;
    case rpFull:
        PaintWhole();
        break;
    default:
        break;
    }
}

void TBoardWidget::SyncScrollBars()
{
    if (Image == nullptr)
        return;
    // Setting a position from here is no scroll event; the bars keep it within their range.
    const QSignalBlocker blockTate(ScrollBarTate);
    const QSignalBlocker blockYoko(ScrollBarYoko);
    const QSignalBlocker blockUnit(TrackBarUnit);
    ScrollBarTate->setRange(1 - ShownGame.Rows, ShownGame.Rows - 1);
    ScrollBarYoko->setRange(1 - ShownGame.Cols, ShownGame.Cols - 1);
    ScrollBarTate->setValue(Navigation->ScrollY());
    ScrollBarYoko->setValue(Navigation->ScrollX());
    TrackBarUnit->setValue(Navigation->Unit());
}

void TBoardWidget::CentreViewOn(double x, double y)
{
    if (Image != nullptr)
        ShowView(Navigation->CentreViewOn(x, y));
}

void TBoardWidget::FitBoard()
{
    if (Image == nullptr)
        return;
    Navigation->FitView();
    ShowView(rpFull);
}

void TBoardWidget::ZoomStep(int steps)
{
    if (Image != nullptr)
        ShowView(Navigation->Zoom(Navigation->ZoomStep(steps)));
}

void TBoardWidget::CreateViewActions(QWidget& window)
{
    ActionFit = new QAction(QStringLiteral("盤を画面に合わせる"), this);
    ActionFit->setObjectName(QStringLiteral("ActionFit"));
    ActionFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(ActionFit, &QAction::triggered, this, &TBoardWidget::FitBoard);
    ActionZoomIn = new QAction(QStringLiteral("拡大"), this);
    ActionZoomIn->setObjectName(QStringLiteral("ActionZoomIn"));
    ActionZoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(ActionZoomIn, &QAction::triggered, this, [this] { ZoomStep(1); });
    ActionZoomOut = new QAction(QStringLiteral("縮小"), this);
    ActionZoomOut->setObjectName(QStringLiteral("ActionZoomOut"));
    ActionZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(ActionZoomOut, &QAction::triggered, this, [this] { ZoomStep(-1); });
    window.addAction(ActionFit);
    window.addAction(ActionZoomIn);
    window.addAction(ActionZoomOut);
}

void TBoardWidget::TrackBarUnitChange()
{
    if (Image != nullptr)
        ShowView(Navigation->Zoom(TrackBarUnit->value()));
}

// Both bars are read, whichever sent the event.
void TBoardWidget::ScrollBarTateScroll(QScrollBar* /*sender*/, TScrollCode scrollCode,
                                       int /*scrollPos*/)
{
    if (Image != nullptr)
        ShowView(Navigation->Scroll(ScrollBarYoko->value(), ScrollBarTate->value(), scrollCode));
}

void TBoardWidget::ImageMouseWheel(Qt::KeyboardModifiers shift, int x, int y, QPoint angleDelta)
{
    if (Image != nullptr)
        ShowView(Navigation->Wheel(shift, x, y, angleDelta.x(), angleDelta.y()));
}

// ---- Keys -------------------------------------------------------------------------------------

void TBoardWidget::KeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (Image != nullptr && !CursorKey(key, shift))
        ShowView(Navigation->KeyDown(key, shift));
}

void TBoardWidget::KeyUp()
{
    if (Image != nullptr)
        ShowView(Navigation->KeyUp());
}

bool TBoardWidget::CursorKey(int key, Qt::KeyboardModifiers shift)
{
    if (ShownGame.Mode != mdSolve)
        return false;
    int dr = 0;
    int dc = 0;
    if (!ArrowKeyStep(key, dr, dc)) {
        switch (key) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
            if (!Painter->CursorShown)
                return false;
            if (ShownGame.IsSegment(Painter->CursorRow, Painter->CursorCol))
                emit LineClicked(key == Qt::Key_Backspace ? mbRight : mbLeft,
                                 Painter->CursorRow, Painter->CursorCol);
            return true;
        default:
            return false;
        }
    }
    if (!shift.testFlag(Qt::ControlModifier))
        return false;  // plain and Shift arrows move the view
    const std::int16_t oldRow = Painter->CursorRow;
    const std::int16_t oldCol = Painter->CursorCol;
    const int row = std::clamp(oldRow + dr, 1, 2 * ShownGame.Rows - 1);
    const int col = std::clamp(oldCol + dc, 1, 2 * ShownGame.Cols - 1);
    Painter->CursorRow = static_cast<std::int16_t>(row);
    Painter->CursorCol = static_cast<std::int16_t>(col);
    Painter->CursorShown = true;
    Painter->RepaintPoint(oldRow, oldCol);
    Painter->RepaintPoint(Painter->CursorRow, Painter->CursorCol);
    return true;
}

// ---- The mouse --------------------------------------------------------------------------------

void TBoardWidget::ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                  int y)
{
    if (Image == nullptr)
        return;
    if (shift.testFlag(Qt::ControlModifier)) {
        emit BoardReleased();  // a lit mirror cell goes out with any press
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
    const TBoardPress press = BoardGeometry::PressAt(ShownGame.Rows, ShownGame.Cols, wx, wy);
    if (ShownGame.Mode == mdSolve && number != 0 && !shifted && press.Inside &&
        ShownGame.Grid(press.Row, press.Col).Star == scNone) {
        StrokeButton = number;
        StrokeRow = press.SegmentRow;
        StrokeCol = press.SegmentCol;
        StrokeX = wx;
        StrokeY = wy;
        StrokeBeeped = false;
    }
    emit BoardPressed(number, shifted, press);
}

// The stroke follows the pointer in steps of a tenth of a world unit, so that a fast move
// misses no segment.
void TBoardWidget::StrokeTo(double x, double y)
{
    const double dx = x - StrokeX;
    const double dy = y - StrokeY;
    const int steps = std::max(
        1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) * 10)));
    for (int i = 1; i <= steps && StrokeButton != 0; ++i) {
        const double px = StrokeX + dx * i / steps;
        const double py = StrokeY + dy * i / steps;
        std::int16_t row = 0;
        std::int16_t col = 0;
        if (!BoardGeometry::StrokeSegment(ShownGame.Rows, ShownGame.Cols, px, py, row, col) ||
            (row == StrokeRow && col == StrokeCol))
            continue;
        StrokeRow = row;
        StrokeCol = col;
        emit LineClicked(StrokeButton, row, col);
    }
    StrokeX = x;
    StrokeY = y;
}

// A stroke or a drag goes on only while its button is held: a release that the board never saw
// (a box took it) ends it at the next move.
void TBoardWidget::ImageMouseMove(Qt::MouseButtons held, int x, int y)
{
    if (Image == nullptr)
        return;
    if (StrokeButton != 0 &&
        (ShownGame.Mode != mdSolve || !held.testFlag(MouseButtonOf(StrokeButton))))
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

void TBoardWidget::EndStroke() { StrokeButton = 0; }

void TBoardWidget::ImageMouseUp()
{
    if (Image == nullptr)
        return;
    EndStroke();
    // The release of any button ends a drag; nothing else happens for it.
    if (Navigation->Panning) {
        ShowView(Navigation->EndPan());
        return;
    }
    emit BoardReleased();
}

// Another window (a box, a dialog) takes the pointer: a stroke on the board ends here. The
// window passes its deactivation on to its children, the board area among them.
bool TBoardWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        EndStroke();
    return QWidget::event(event);
}
