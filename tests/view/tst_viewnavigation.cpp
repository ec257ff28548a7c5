// View navigation: the surface made at the first resize, fitting, zoom, scroll bars, arrow
// keys, Ctrl-drag and resizes, with the repaint each of them makes.
//
// Most tests use a 25 x 25 board with a white star on every third cell, so some star is always
// in view: red pixels on the surface tell a full repaint from a quick one, which draws none.
// While the view moves the board stays whole: the picture equals a full repaint at every step.

#include "TestBoards.h"
#include "ViewFixtures.h"
#include "SurfaceChecks.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <cmath>

// Sends key, mouse, wheel and resize events and slider calls to a real form, then checks where the
// view ends up. The view lives in three places that must agree: the centre in Navigation, the
// origin and zoom in Image, and the values of the zoom bar and scroll bars; VerifyView compares
// them after nearly every step. Positions are in world units, two to a cell with zero at the
// middle of the board, so 25 columns span -25 to 25 and the centre may go from -24 to 24. Each
// test, and each data row, builds its own form, so no view state passes from one to the next.
class TestViewNavigation : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration. A slot ending in _data is not a test
    // itself: it fills the table for the slot of the same name, which then runs once a row and
    // reads its columns with QFETCH by name and type.
    void firstResizeMakesTheSurfaceAndStartsTheGame();
    void fitBoard_data();
    void fitBoard();
    void fitAfterScrollingCentresTheBoardAgain();
    void zoomKeepsTheCentre_data();
    void zoomKeepsTheCentre();
    void scrollStepsEndInAFullRepaint_data();
    void scrollStepsEndInAFullRepaint();
    void thumbDragRepaintsQuicklyUntilReleased();
    void wheelOnAScrollBarEndsInAFullRepaint();
    void arrowKeysPanTheView_data();
    void arrowKeysPanTheView();
    void heldArrowKeyRepaintsInFullOnlyWhenReleased();
    void keysNeverReachTheFocusedControl();
    void ctrlDragPansTheBoard_data();
    void ctrlDragPansTheBoard();
    void pressWithoutCtrlDoesNotPan();
    void laterResizeKeepsTheCentreAndTheZoom();
    void anyNavigationKeepsTheCentreOnTheBoard();
    void wheelOverTheBoard_data();
    void wheelOverTheBoard();
    void ctrlWheelZoomsAboutThePointer();
    void zoomBarWheelMatchesTheBoard();
    void fitAndZoomKeys_data();
    void fitAndZoomKeys();
    void resizeRefitsUntilTheUserMovesTheView_data();
    void resizeRefitsUntilTheUserMovesTheView();
};

namespace {

QStringList StarryBoard()
{
    QStringList picture = BlankPicture(25, 25);
    // Cell centres sit at the odd indices of the picture, so a step of 6 is three cells: 1, 7, 13
    // and on to 49. That gives nine stars each way, 81 in all, with one in each corner cell.
    for (int r = 1; r < 50; r += 6)
        for (int c = 1; c < 50; c += 6)
            PutStar(picture, r, c, QChar('w'));
    return picture;
}

int RedPixels(const TFormMain& form) { return CountColour(form.Board->Image->Picture(), clRed); }

QString Centre(const TFormMain& form)
{
    return QStringLiteral("(%1, %2)").arg(form.Board->Navigation->ViewCentreX).arg(form.Board->Navigation->ViewCentreY);
}

// The view relation and the scroll bars agree with the view centre.
void VerifyView(const TFormMain& form)
{
    const TMyImage& image = *form.Board->Image;
    QCOMPARE(image.Unit, Part<QSlider>(form, "TrackBarUnit")->value());
    QCOMPARE(image.OriginX, form.Board->Navigation->ScreenCentreX - int(std::lrint(image.Unit * form.Board->Navigation->ViewCentreX)));
    QCOMPARE(image.OriginY, form.Board->Navigation->ScreenCentreY - int(std::lrint(image.Unit * form.Board->Navigation->ViewCentreY)));
    QCOMPARE(Part<QScrollBar>(form, "ScrollBarYoko")->value(),
             int(std::lrint(form.Board->Navigation->ViewCentreX)));
    QCOMPARE(Part<QScrollBar>(form, "ScrollBarTate")->value(),
             int(std::lrint(form.Board->Navigation->ViewCentreY)));
}

// The view centre lies in the board's inner area, up to the rounding of the origin.
bool CentreOnBoard(const TFormMain& form)
{
    const double slack = 0.5 / form.Board->Image->Unit + 1e-9;
    return std::fabs(form.Board->Navigation->ViewCentreX) <= form.Game().Cols - 1 + slack &&
           std::fabs(form.Board->Navigation->ViewCentreY) <= form.Game().Rows - 1 + slack;
}

}  // namespace

void TestViewNavigation::firstResizeMakesTheSurfaceAndStartsTheGame()
{
    auto form = std::make_unique<TScriptedForm>();
    QVERIFY(form->Board->Image == nullptr);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    TMyImage* image = form->Board->Image;
    QVERIFY(image != nullptr);
    QCOMPARE(image->parentWidget(), form->Board);
    QCOMPARE(image->objectName(), QStringLiteral("Image"));
    QVERIFY(image->OnMouseDown && image->OnMouseMove && image->OnMouseUp);
    QCOMPARE(image->Matrix[2][2], -1.0);  // world y grows downward
    QCOMPARE(image->Matrix[1][1], 1.0);
    QCOMPARE(form->Board->Navigation->ScreenCentreX, image->width() / 2);
    QCOMPARE(form->Board->Navigation->ScreenCentreY, image->height() / 2);
    // The board area: zoom bar at the left, scroll bars at the right and the bottom.
    QVERIFY(Part<QSlider>(*form, "TrackBarUnit")->geometry().right() < image->geometry().left());
    QVERIFY(Part<QScrollBar>(*form, "ScrollBarTate")->geometry().left() >
            image->geometry().right());
    QVERIFY(Part<QScrollBar>(*form, "ScrollBarYoko")->geometry().top() >
            image->geometry().bottom());

    // The first game is laid out, fitted and painted.
    QCOMPARE(int(form->Game().Rows), 25);
    QVERIFY(form->Game().StarCount > 0);
    QCOMPARE(Part<QScrollBar>(*form, "ScrollBarTate")->minimum(), -24);
    QCOMPARE(Part<QScrollBar>(*form, "ScrollBarYoko")->maximum(), 24);
    QCOMPARE(image->FontSize(), image->Unit / 2);
    VerifyView(*form);
    const QPoint frame = ScreenOf(*form, -25, 0);
    QCOMPARE(image->Pixel(frame.x(), frame.y()), clBlack);
    QVERIFY(RedPixels(*form) > 0);
}

void TestViewNavigation::fitBoard_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<int>("unit");

    // The fitted zoom is the smaller of width div (2 * cols + 2) and height div (2 * rows + 2),
    // held between 3 and 40. Here 700 div 22 = 31 and 500 div 22 = 22, so the height decides.
    QTest::newRow("10 x 10 on 700 x 500") << 10 << 10 << QSize(700, 500) << 22;
    QTest::newRow("50 x 64 on 700 x 500") << 50 << 64 << QSize(700, 500) << 4;
    QTest::newRow("25 x 25 on 1200 x 900") << 25 << 25 << QSize(1200, 900) << 17;
    // 700 div 92 = 7 against 900 div 64 = 14. It is the one row within the limits where the width
    // gives the smaller zoom, so a fit that looked at the height alone would fail here.
    QTest::newRow("31 x 45: the width decides") << 31 << 45 << QSize(700, 900) << 7;
    // 60 div 22 = 2 is raised to 3, and 20 world units at that zoom fill all 60 pixels, which
    // leaves no margin. The last rows of the board may then lie off the surface.
    QTest::newRow("10 rows on 60 pixels: at least 3") << 10 << 10 << QSize(700, 60) << 3;
    QTest::newRow("a tiny surface: at least 3") << 10 << 10 << QSize(15, 15) << 3;
    // 1000 div 22 = 45 is cut to 40, the top of the zoom range, so the board keeps a wider margin
    // than one world unit.
    QTest::newRow("a large surface: at most 40") << 10 << 10 << QSize(1500, 1000) << 40;
    QTest::newRow("125 x 125 on 1920 x 1080") << 125 << 125 << QSize(1920, 1080) << 4;
}

void TestViewNavigation::fitBoard()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QSize, surface);
    QFETCH(int, unit);

    // Surfaces smaller than the window allows are set on the surface itself.
    auto form = ShowForm();
    QVERIFY(form);
    form->Board->Image->resize(surface);
    form->FormResize();
    QCOMPARE(form->Board->Image->Picture().size(), surface);
    QVERIFY(LoadPicture(*form, BlankPicture(rows, cols)));  // fits and paints

    QCOMPARE(form->Board->Image->Unit, unit);
    QCOMPARE(Part<QSlider>(*form, "TrackBarUnit")->value(), unit);
    QCOMPARE(form->Board->Image->FontSize(), unit / 2);
    QCOMPARE(Part<QScrollBar>(*form, "ScrollBarTate")->minimum(), 1 - rows);
    QCOMPARE(Part<QScrollBar>(*form, "ScrollBarTate")->maximum(), rows - 1);
    QCOMPARE(Part<QScrollBar>(*form, "ScrollBarYoko")->minimum(), 1 - cols);
    QCOMPARE(Part<QScrollBar>(*form, "ScrollBarYoko")->maximum(), cols - 1);
    QCOMPARE(form->Board->Navigation->ViewCentreX, 0.0);
    QCOMPARE(form->Board->Navigation->ViewCentreY, 0.0);
    QCOMPARE(form->Board->Image->OriginX, surface.width() / 2);
    QCOMPARE(form->Board->Image->OriginY, surface.height() / 2);
    VerifyView(*form);
    // With a margin of a world unit the board lies on the surface: the frame at its corners.
    if (unit > 3) {
        for (const QPoint corner : {ScreenOf(*form, -cols, -rows), ScreenOf(*form, cols, rows)})
            QCOMPARE(form->Board->Image->Pixel(corner.x(), corner.y()), clBlack);
    }
}

void TestViewNavigation::fitAfterScrollingCentresTheBoardAgain()
{
    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(LoadPicture(*form, StarryBoard()));
    const int fitted = form->Board->Image->Unit;
    form->Board->CentreViewOn(7, -11);
    QCOMPARE(Part<QScrollBar>(*form, "ScrollBarTate")->value(), -11);
    form->Board->FitBoard();
    QCOMPARE(form->Board->Image->Unit, fitted);
    QCOMPARE(form->Board->Navigation->ViewCentreX, 0.0);
    QCOMPARE(form->Board->Navigation->ViewCentreY, 0.0);
    QCOMPARE(Part<QScrollBar>(*form, "ScrollBarTate")->value(), 0);
    QCOMPARE(Part<QScrollBar>(*form, "ScrollBarYoko")->value(), 0);
    QCOMPARE(form->Board->Image->OriginX, 200);
    QVERIFY(RedPixels(*form) > 0);  // and repainted in full
}

void TestViewNavigation::zoomKeepsTheCentre_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("in, at the middle") << 0.0 << 0.0 << 10 << 37;
    QTest::newRow("out, off the middle") << 13.4 << -7.7 << 31 << 5;
    // The hardest row for rounding: at zoom 3, -23.9 is -71.7 pixels, and the nearest whole pixel,
    // -72, is exactly -24, the edge of the allowed range. The jump to 40 must not carry the centre
    // past it.
    QTest::newRow("in, near a corner") << -23.9 << 23.9 << 3 << 40;
    QTest::newRow("one step out") << 2.55 << 9.45 << 20 << 19;
}

void TestViewNavigation::zoomKeepsTheCentre()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, from);
    QFETCH(int, to);

    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard(), from));
    form->Board->CentreViewOn(x, y);
    const double beforeX = form->Board->Navigation->ViewCentreX;
    const double beforeY = form->Board->Navigation->ViewCentreY;
    QVERIFY(std::fabs(beforeX - x) <= 0.5 / from && std::fabs(beforeY - y) <= 0.5 / from);

    Part<QSlider>(*form, "TrackBarUnit")->setValue(to);  // as the user moves the thumb
    QCOMPARE(form->Board->Image->Unit, to);
    QCOMPARE(form->Board->Image->FontSize(), to / 2);
    QVERIFY2(std::fabs(form->Board->Navigation->ViewCentreX - beforeX) <= 0.5 / to &&
                 std::fabs(form->Board->Navigation->ViewCentreY - beforeY) <= 0.5 / to,
             qPrintable(Centre(*form)));
    VerifyView(*form);
    QVERIFY(RedPixels(*form) > 0);
}

void TestViewNavigation::scrollStepsEndInAFullRepaint_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("position");

    // All rows start from a centre of (2, 2). A single step is 1 unit and a page step is 5, so the
    // results are 2 + 1 = 3, 2 - 1 = 1, 2 + 5 = 7 and 2 - 5 = -3.
    QTest::newRow("arrow down: one world unit") << true << int(QAbstractSlider::SliderSingleStepAdd)
                                                << 3;
    QTest::newRow("arrow up") << true << int(QAbstractSlider::SliderSingleStepSub) << 1;
    QTest::newRow("beside the thumb, right: five units")
        << false << int(QAbstractSlider::SliderPageStepAdd) << 7;
    QTest::newRow("beside the thumb, left") << false << int(QAbstractSlider::SliderPageStepSub)
                                            << -3;
    QTest::newRow("to the bottom: half a cell above the edge")
        << true << int(QAbstractSlider::SliderToMaximum) << 24;
    QTest::newRow("to the left end") << false << int(QAbstractSlider::SliderToMinimum) << -24;
}

void TestViewNavigation::scrollStepsEndInAFullRepaint()
{
    QFETCH(bool, vertical);
    QFETCH(int, action);
    QFETCH(int, position);

    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard()));
    form->Board->CentreViewOn(2, 2);
    QVERIFY(ShowsWholeBoard(*form));

    QScrollBar* bar = vertical ? Part<QScrollBar>(*form, "ScrollBarTate")
                               : Part<QScrollBar>(*form, "ScrollBarYoko");
    bar->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
    QCOMPARE(bar->value(), position);
    QCOMPARE(vertical ? form->Board->Navigation->ViewCentreY : form->Board->Navigation->ViewCentreX, double(position));
    QCOMPARE(vertical ? form->Board->Navigation->ViewCentreX : form->Board->Navigation->ViewCentreY, 2.0);
    VerifyView(*form);
    QVERIFY(RedPixels(*form) > 0);
}

void TestViewNavigation::thumbDragRepaintsQuicklyUntilReleased()
{
    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard()));
    QScrollBar* bar = Part<QScrollBar>(*form, "ScrollBarTate");
    bar->setSliderDown(true);
    for (int position : {3, 11, 30}) {  // beyond the range, the bar holds it at 24
        bar->setSliderPosition(position);
        QCOMPARE(form->Board->Navigation->ViewCentreY, double(std::min(position, 24)));
        VerifyView(*form);
        QVERIFY(ShowsWholeBoard(*form));
    }
    bar->setSliderDown(false);
    QCOMPARE(form->Board->Navigation->ViewCentreY, 24.0);  // the lowest position: one unit above the bottom edge
    VerifyView(*form);
    QVERIFY(RedPixels(*form) > 0);
    // The bottom edge of the frame lies one world unit below the centre.
    const QPoint edge = ScreenOf(*form, 0.5, 25);
    QCOMPARE(edge.y(), form->Board->Navigation->ScreenCentreY + form->Board->Image->Unit);
    QCOMPARE(form->Board->Image->Pixel(edge.x(), edge.y()), clBlack);
}

void TestViewNavigation::wheelOnAScrollBarEndsInAFullRepaint()
{
    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard()));
    form->Board->CentreViewOn(0, 0);
    QVERIFY(ShowsWholeBoard(*form));
    form->Board->Painter->PaintGridLines();  // no stars until the next full repaint
    QScrollBar* bar = Part<QScrollBar>(*form, "ScrollBarTate");
    const QPoint at = bar->rect().center();
    QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar, &wheel);
    QVERIFY(bar->value() > 0);
    QCOMPARE(form->Board->Navigation->ViewCentreY, double(bar->value()));
    VerifyView(*form);
    QVERIFY(RedPixels(*form) > 0);
}

void TestViewNavigation::arrowKeysPanTheView_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");

    QTest::newRow("left: one cell") << int(Qt::Key_Left) << false << QPointF(0, 0)
                                    << QPointF(-2, 0);
    QTest::newRow("right: one cell") << int(Qt::Key_Right) << false << QPointF(0, 0)
                                     << QPointF(2, 0);
    QTest::newRow("up: one cell") << int(Qt::Key_Up) << false << QPointF(3, 3) << QPointF(3, 1);
    QTest::newRow("down: one cell") << int(Qt::Key_Down) << false << QPointF(3, 3)
                                    << QPointF(3, 5);
    // A key moves the view by one cell, 2 units, and with Shift by ten, 20 units: -5 + 20 = 15. In
    // the next two rows 10 + 20 = 30 is held at 24 and -10 - 20 = -30 at -24.
    QTest::newRow("shift+right: ten cells") << int(Qt::Key_Right) << true << QPointF(-5, 0)
                                            << QPointF(15, 0);
    QTest::newRow("shift+right: never past Cols - 1") << int(Qt::Key_Right) << true
                                                       << QPointF(10, 0) << QPointF(24, 0);
    QTest::newRow("shift+up: never past 1 - Rows") << int(Qt::Key_Up) << true << QPointF(0, -10)
                                                   << QPointF(0, -24);
    QTest::newRow("left at the left end stays") << int(Qt::Key_Left) << false << QPointF(-24, 6)
                                                << QPointF(-24, 6);
}

void TestViewNavigation::arrowKeysPanTheView()
{
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);

    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard()));
    form->Board->CentreViewOn(start.x(), start.y());
    form->Board->Painter->PaintBoard();
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyPress(form.get(), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(QPointF(form->Board->Navigation->ViewCentreX, form->Board->Navigation->ViewCentreY), end);
    VerifyView(*form);
    QVERIFY(form->Board->Navigation->KeyPanned);
    QVERIFY(ShowsWholeBoard(*form));  // the board stays whole while the key is down
    QTest::keyRelease(form.get(), static_cast<Qt::Key>(key), modifiers);
    QVERIFY(!form->Board->Navigation->KeyPanned);
    QVERIFY(RedPixels(*form) > 0);
}

void TestViewNavigation::heldArrowKeyRepaintsInFullOnlyWhenReleased()
{
    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard()));
    QTest::keyPress(form.get(), Qt::Key_Down);
    // The window system repeats a held key as pairs of release and press.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(form.get(), &release);
        QVERIFY(ShowsWholeBoard(*form));
        QVERIFY(form->Board->Navigation->KeyPanned);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(form.get(), &press);
        QVERIFY(ShowsWholeBoard(*form));
    }
    QCOMPARE(form->Board->Navigation->ViewCentreY, 8.0);
    QTest::keyRelease(form.get(), Qt::Key_Down);
    QVERIFY(RedPixels(*form) > 0);

    // A release with no pan before it does not repaint.
    form->Board->CentreViewOn(1, 1);
    form->Board->Painter->PaintGridLines();  // no stars until the next full repaint
    QTest::keyClick(form.get(), Qt::Key_Shift);
    QTest::keyClick(form.get(), Qt::Key_A);
    QCOMPARE(RedPixels(*form), 0);
    QCOMPARE(form->Board->Navigation->ViewCentreX, 1.0);
}

void TestViewNavigation::keysNeverReachTheFocusedControl()
{
    auto form = ShowForm({400, 400});
    QVERIFY(form);
    auto* edit = new QLineEdit(form->Board);
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(form->Board->Navigation->ViewCentreX, 20.0);  // the window took the arrow
}

void TestViewNavigation::ctrlDragPansTheBoard_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QPointF>("end");

    // The end values follow from the zoom of 20 that ShowBoard sets when none is given: 40 pixels
    // right is 2 units, and the centre moves the other way, to -2; 30 pixels up gives +1.5.
    QTest::newRow("left button: the board follows the mouse")
        << int(Qt::LeftButton) << QPoint(40, -30) << QPointF(-2, 1.5);
    QTest::newRow("right button pans too") << int(Qt::RightButton) << QPoint(-25, 10)
                                           << QPointF(1.25, -0.5);
    // Far beyond the board on both axes: 2000 / 20 = 100 units to the right and 150 up, held at 24
    // and -24.
    QTest::newRow("the board stops at the edge") << int(Qt::LeftButton) << QPoint(-2000, 3000)
                                                 << QPointF(24, -24);
}

void TestViewNavigation::ctrlDragPansTheBoard()
{
    QFETCH(int, button);
    QFETCH(QPoint, move);
    QFETCH(QPointF, end);

    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard()));
    TMyImage* image = form->Board->Image;
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    const QPoint start(150, 220);
    QTest::mousePress(image, mouseButton, Qt::ControlModifier, start);
    QVERIFY(form->Board->Navigation->Panning);
    // Moved in a few steps; the board stays whole.
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(image, start + move * step / 4);
        VerifyView(*form);
        QVERIFY(CentreOnBoard(*form));
        QVERIFY(ShowsWholeBoard(*form));
    }
    QCOMPARE(QPointF(form->Board->Navigation->ViewCentreX, form->Board->Navigation->ViewCentreY), end);
    QTest::mouseRelease(image, mouseButton, Qt::NoModifier, start + move);
    QVERIFY(!form->Board->Navigation->Panning);
    QVERIFY(RedPixels(*form) > 0);
    QCOMPARE(QPointF(form->Board->Navigation->ViewCentreX, form->Board->Navigation->ViewCentreY), end);
}

void TestViewNavigation::pressWithoutCtrlDoesNotPan()
{
    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard()));
    QTest::mousePress(form->Board->Image, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(form->Board->Image, QPoint(160, 40));
    QTest::mouseRelease(form->Board->Image, Qt::LeftButton, Qt::NoModifier, QPoint(160, 40));
    QVERIFY(!form->Board->Navigation->Panning);
    QCOMPARE(form->Board->Navigation->ViewCentreX, 0.0);
    QCOMPARE(form->Board->Navigation->ViewCentreY, 0.0);
}

void TestViewNavigation::laterResizeKeepsTheCentreAndTheZoom()
{
    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard(), 17));
    form->Board->CentreViewOn(-6.3, 11.9);
    const double x = form->Board->Navigation->ViewCentreX;
    const double y = form->Board->Navigation->ViewCentreY;
    for (const QSize size : {QSize(523, 301), QSize(200, 640), QSize(400, 400)}) {
        QVERIFY(ResizeSurface(*form, size));
        QCOMPARE(form->Board->Navigation->ScreenCentreX, size.width() / 2);
        QCOMPARE(form->Board->Navigation->ScreenCentreY, size.height() / 2);
        QCOMPARE(form->Board->Image->Unit, 17);
        QCOMPARE(form->Board->Navigation->ViewCentreX, x);
        QCOMPARE(form->Board->Navigation->ViewCentreY, y);
        VerifyView(*form);
        QVERIFY(RedPixels(*form) > 0);
    }
}

void TestViewNavigation::anyNavigationKeepsTheCentreOnTheBoard()
{
    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard()));
    TMyImage* image = form->Board->Image;
    QRandomGenerator random(20240611);
    const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    const QAbstractSlider::SliderAction actions[] = {
        QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
        QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
        QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
    for (int i = 0; i < 400; ++i) {
        const QString step = QStringLiteral("step %1 (%2)").arg(i);
        QString what;
        switch (random.bounded(6)) {
        case 0: {
            what = QStringLiteral("arrow key");
            const Qt::Key key = arrows[random.bounded(4)];
            const auto modifiers = random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::keyPress(form.get(), key, modifiers);
            QTest::keyRelease(form.get(), key, modifiers);
            break;
        }
        case 1: {
            what = QStringLiteral("Ctrl-drag");
            QPoint at(int(random.bounded(400)), int(random.bounded(400)));
            QTest::mousePress(image, Qt::LeftButton, Qt::ControlModifier, at);
            for (int n = 0; n < 3; ++n) {
                at += QPoint(int(random.bounded(-300, 300)), int(random.bounded(-300, 300)));
                QTest::mouseMove(image, at);
            }
            QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, at);
            break;
        }
        case 2: {
            what = QStringLiteral("scroll step");
            QScrollBar* bar = random.bounded(2) ? Part<QScrollBar>(*form, "ScrollBarTate")
                                                : Part<QScrollBar>(*form, "ScrollBarYoko");
            bar->triggerAction(actions[random.bounded(6)]);
            break;
        }
        case 3: {
            what = QStringLiteral("thumb drag");
            QScrollBar* bar = random.bounded(2) ? Part<QScrollBar>(*form, "ScrollBarTate")
                                                : Part<QScrollBar>(*form, "ScrollBarYoko");
            bar->setSliderDown(true);
            bar->setSliderPosition(int(random.bounded(-30, 31)));
            bar->setSliderDown(false);
            break;
        }
        case 4:
            what = QStringLiteral("zoom");
            Part<QSlider>(*form, "TrackBarUnit")->setValue(int(random.bounded(3, 41)));
            break;
        default:
            what = QStringLiteral("resize");
            QVERIFY(ResizeSurface(*form, QSize(int(random.bounded(200, 600)),
                                               int(random.bounded(200, 600)))));
            break;
        }
        QVERIFY2(CentreOnBoard(*form), qPrintable(step.arg(what) + Centre(*form)));
        VerifyView(*form);
        QCOMPARE(form->Board->Image->FontSize(), form->Board->Image->Unit / 2);
    }
}

namespace {

// Sends one wheel event straight to the widget and returns when it has been handled. The pixel
// delta is left null, so the receiver has to work from the angle, where 120 is one notch and a
// positive y is a turn away from the user.
void Wheel(QWidget* widget, QPoint at, QPoint angle, Qt::KeyboardModifiers keys)
{
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), angle, Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

}  // namespace

void TestViewNavigation::wheelOverTheBoard_data()
{
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("keys");
    QTest::addColumn<QPointF>("end");  // from a view centre at (0, 0), zoom 8

    // A notch moves two cells, 4 units, against the sign of the angle: -120 gives +4 and 240 gives
    // -8. With Shift the same turn goes to x. Ten notches would be 40 units, held at 24.
    QTest::newRow("down a notch: two cells down") << QPoint(0, -120) << int(Qt::NoModifier)
                                                  << QPointF(0, 4);
    QTest::newRow("up two notches") << QPoint(0, 240) << int(Qt::NoModifier) << QPointF(0, -8);
    QTest::newRow("shift: sideways") << QPoint(0, -120) << int(Qt::ShiftModifier)
                                     << QPointF(4, 0);
    QTest::newRow("a sideways turn") << QPoint(120, 0) << int(Qt::NoModifier) << QPointF(-4, 0);
    QTest::newRow("far down: held at the edge") << QPoint(0, -1200) << int(Qt::NoModifier)
                                                << QPointF(0, 24);
}

void TestViewNavigation::wheelOverTheBoard()
{
    QFETCH(QPoint, angle);
    QFETCH(int, keys);
    QFETCH(QPointF, end);

    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard(), 8));
    Wheel(form->Board->Image, QPoint(100, 300), angle, Qt::KeyboardModifiers(keys));
    QCOMPARE(QPointF(form->Board->Navigation->ViewCentreX, form->Board->Navigation->ViewCentreY), end);
    QCOMPARE(form->Board->Image->Unit, 8);
    VerifyView(*form);
    QVERIFY(ShowsWholeBoard(*form));
}

void TestViewNavigation::ctrlWheelZoomsAboutThePointer()
{
    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard(), 8));
    const QPoint pointer(120, 290);
    double wx = 0.0;
    double wy = 0.0;
    form->Board->Image->ScreenToWorld(pointer.x(), pointer.y(), wx, wy);
    Wheel(form->Board->Image, pointer, QPoint(0, 120), Qt::ControlModifier);
    QVERIFY(form->Board->Image->Unit > 8);  // away from the user: in
    VerifyView(*form);
    // The world point under the pointer stays there, to a pixel.
    const QPoint after = ScreenOf(*form, wx, wy);
    QVERIFY2((after - pointer).manhattanLength() <= 2, qPrintable(QStringLiteral("%1 %2").arg(after.x()).arg(after.y())));
    QVERIFY(ShowsWholeBoard(*form));
    const int in = form->Board->Image->Unit;
    Wheel(form->Board->Image, pointer, QPoint(0, -240), Qt::ControlModifier);
    QVERIFY(form->Board->Image->Unit < in);
    QCOMPARE(form->Board->Image->FontSize(), form->Board->Image->Unit / 2);
}

void TestViewNavigation::zoomBarWheelMatchesTheBoard()
{
    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, StarryBoard(), 10));
    Wheel(Part<QSlider>(*form, "TrackBarUnit"),
          Part<QSlider>(*form, "TrackBarUnit")->rect().center(), QPoint(0, 120), Qt::NoModifier);
    QVERIFY(form->Board->Image->Unit > 10);  // a turn away from the user zooms in, as over the board
    QCOMPARE(Part<QSlider>(*form, "TrackBarUnit")->value(), form->Board->Image->Unit);
}

void TestViewNavigation::fitAndZoomKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("unit");  // from 10: -1 for the fitted zoom

    // -1 is no zoom but a mark for the row that expects the fitted view; the other rows give the
    // result of one step of 1 from zoom 10.
    QTest::newRow("Ctrl+0 fits") << int(Qt::Key_0) << -1;
    QTest::newRow("Ctrl++ zooms in") << int(Qt::Key_Plus) << 11;
    QTest::newRow("Ctrl+= zooms in") << int(Qt::Key_Equal) << 11;
    QTest::newRow("Ctrl+- zooms out") << int(Qt::Key_Minus) << 9;
}

void TestViewNavigation::fitAndZoomKeys()
{
    QFETCH(int, key);
    QFETCH(int, unit);

    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(LoadPicture(*form, StarryBoard()));
    const int fitted = form->Board->Image->Unit;
    QVERIFY(fitted != 10);
    Zoom(*form, 10);
    form->Board->CentreViewOn(5, -3);
    QTest::keyClick(form.get(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    if (unit < 0) {
        QCOMPARE(form->Board->Image->Unit, fitted);
        QCOMPARE(QPointF(form->Board->Navigation->ViewCentreX, form->Board->Navigation->ViewCentreY),
                 QPointF(0, 0));
        QVERIFY(form->Board->Navigation->Fitted);
    } else {
        QCOMPARE(form->Board->Image->Unit, unit);
        QVERIFY(std::fabs(form->Board->Navigation->ViewCentreX - 5) <= 0.5 / unit);
    }
    VerifyView(*form);
    QVERIFY(ShowsWholeBoard(*form));
}

void TestViewNavigation::resizeRefitsUntilTheUserMovesTheView_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("refits");

    QTest::newRow("nothing done: refits") << "" << true;
    QTest::newRow("a click on the board: refits") << "click" << true;
    QTest::newRow("zoomed: keeps the zoom") << "zoom" << false;
    QTest::newRow("moved with a key: keeps the zoom") << "key" << false;
    QTest::newRow("scrolled: keeps the zoom") << "scroll" << false;
    // Holds two words and so runs two of the steps in the test below. It shows that a fit takes
    // back the effect of the earlier move.
    QTest::newRow("moved, then fitted: refits") << "key fit" << true;
}

void TestViewNavigation::resizeRefitsUntilTheUserMovesTheView()
{
    QFETCH(QString, action);
    QFETCH(bool, refits);

    auto form = ShowForm({400, 400});
    QVERIFY(form);
    QVERIFY(LoadPicture(*form, StarryBoard()));
    const int fitted = form->Board->Image->Unit;  // 400 div 52 = 7
    if (action.contains(QLatin1String("click")))
        QTest::mouseClick(form->Board->Image, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    if (action.contains(QLatin1String("zoom")))
        Zoom(*form, fitted + 1);
    if (action.contains(QLatin1String("key")))
        QTest::keyClick(form.get(), Qt::Key_Right);
    if (action.contains(QLatin1String("scroll")))
        Part<QScrollBar>(*form, "ScrollBarTate")
            ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (action.contains(QLatin1String("fit")))
        QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    const int before = form->Board->Image->Unit;
    QVERIFY(ResizeSurface(*form, {700, 640}));  // fits at 640 div 52 = 12
    if (refits) {
        QCOMPARE(form->Board->Image->Unit, 12);
        QCOMPARE(QPointF(form->Board->Navigation->ViewCentreX, form->Board->Navigation->ViewCentreY),
                 QPointF(0, 0));
    } else {
        QCOMPARE(form->Board->Image->Unit, before);
    }
    VerifyView(*form);
    QVERIFY(ShowsWholeBoard(*form));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestViewNavigation)
#include "tst_viewnavigation.moc"
