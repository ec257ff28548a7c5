// Presses on the board surface, sent to the real window as mouse events: which grid point and
// which segment a pixel means, star edits, line clicks, judging a pressed star, remembering a
// star and lighting mirror cells, the Undo button, and an idle board.
//
// The boards are 10 x 10 (or close to it) at 16 pixels per world unit on a 400 x 400 surface,
// centred: the fractional grid position (rf, cf) is the pixel (40 + 16 cf, 40 + 16 rf), exact
// for every sixteenth, so ties and edges can be pressed exactly. Positions are written
// QPointF(rf, cf) and grid points QPoint(row, col).

#include "TestBoards.h"
#include "ViewFixtures.h"
#include "SurfaceChecks.h"
#include "board/GameConstants.h"
#include "view/BoardLook.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <algorithm>

// Drives the board window with synthetic mouse and key events and compares the resulting game
// state, pixels and recorded window calls with expected values. Each test builds its own window
// through ShowPuzzle or ShowHalves, so the tests share no state and can run alone. The usual path
// is to set up a board, snapshot the grid, the picture and the move count, send presses through
// Press, Release or Click, and compare with the snapshots. Snapshots must be taken after the setup
// clicks, because those change the same grid and picture. Held-button cases call Press and Release
// separately and look at the board in between.
class TestPointerCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: a slot ending in _data fills a table, and the slot without
    // the suffix runs once for each row of it. QFETCH finds a column by its name and type, so a
    // column renamed or retyped in one of the two has to change in the other as well.
    void nearestPointWhileEditing_data();
    void nearestPointWhileEditing();
    void nearestSegmentWhileSolving_data();
    void nearestSegmentWhileSolving();
    void clicksCycleStars_data();
    void clicksCycleStars();
    void clicksMarkLines_data();
    void clicksMarkLines();
    void pressNearAStarJudgesItsRoom_data();
    void pressNearAStarJudgesItsRoom();
    void pressOnAStarJudgesOnlyItsRoom();
    void shiftPressRemembersAStar();
    void shiftPressOnACellLightsItsMirrorWhileHeld_data();
    void shiftPressOnACellLightsItsMirrorWhileHeld();
    void overlappingPressesGiveEveryCellItsColourBack_data();
    void overlappingPressesGiveEveryCellItsColourBack();
    void mirrorNeedsTheRememberedStarOnTheBoard_data();
    void mirrorNeedsTheRememberedStarOnTheBoard();
    void starRememberedOnALargerBoardLeavesNoGlyphBehind();
    void boardLaidOutWhileAMirrorIsLitKeepsItsColours();
    void undoFollowsTheMoveLog_data();
    void undoFollowsTheMoveLog();
    void clickThatSolvesTheBoardEndsTheGame();
    void idleBoardIgnoresPresses();
    void ctrlPressOnlyPans_data();
    void ctrlPressOnlyPans();
    void otherMouseButtonsAreIgnored_data();
    void otherMouseButtonsAreIgnored();
    void dragDrawsEverySegmentCrossed_data();
    void dragDrawsEverySegmentCrossed();
    void strokeEndsWhenABoxTakesThePointer();
    void strokeEndsWhenTheWindowLosesActivation_data();
    void strokeEndsWhenTheWindowLosesActivation();
    void burstOfClicksDrawsOnlyTheClickedLines();
    void keyboardPlay();
};

namespace {

// Pixels per world unit, where one world unit is one step of the doubled grid. A 10 x 10 board
// spans 20 steps, so it takes 320 of the 400 pixels and leaves a margin of 40 on each side.
// Another value would move the sixteenths used in the tables off whole pixels.
constexpr int Unit = 16;
// The fill of a room that passed with a white star. It is taken from the game's own table, so the
// tests follow a change of palette.
constexpr TColor PaleYellow = RoomFillColours[scWhite];
// The middle of a ruled-out segment shows its cross.
constexpr TColor RuledOut = RuledOutMarkColor;
// Marks a table row that expects no effect. Real expected points have coordinates from 0 up, so it
// cannot be mistaken for one of them.
const QPoint Nowhere(-1, -1);

// The board shown at 16 pixels per world unit, in a mode, with the records of the window
// cleared.
std::unique_ptr<TScriptedForm> ShowPuzzle(const QStringList& picture, std::uint8_t mode)
{
    // A null result from here or from the board setup below reaches the test as a null pointer,
    // which is why callers check the form with QVERIFY before using it.
    auto form = ShowForm({400, 400});
    if (!form)
        return nullptr;
    form->Control->Game().Mode = mode;  // before the repaint: the grid lines look by the mode
    if (!ShowBoard(*form, picture, Unit))
        return nullptr;
    // Reset last, so that whatever showing the board set or recorded is not counted against the
    // presses of the test.
    form->Control->Game().Modified = false;
    form->Beeps = 0;
    form->Messages.clear();
    form->ButtonCalls.clear();
    return form;
}

// 10 x 10 with a white star in the middle of the left half, a black one in the middle of the
// right half and a second white star in the right half.
QStringList HalvesPicture()
{
    // Star positions use doubled coordinates: odd, odd is a cell centre, even, even is a vertex,
    // and mixed parity is a segment. So (10, 5) and (10, 15) lie on horizontal segments, each
    // central in its half, and (3, 13) is a cell centre in the right half.
    QStringList picture = BlankPicture(10, 10);
    PutStar(picture, 10, 5, QChar('w'));
    PutStar(picture, 10, 15, QChar('b'));
    PutStar(picture, 3, 13, QChar('w'));
    return picture;
}

// The halves board with the wall down column 10: the left room passes when its star is
// judged, the right one (two stars) fails.
std::unique_ptr<TScriptedForm> ShowHalves(std::uint8_t mode)
{
    // The second star of the right half is what makes that room fail, so the picture and the wall
    // only work as a pair.
    auto form = ShowPuzzle(HalvesPicture(), mode);
    if (!form)
        return nullptr;
    // Odd rows only: the vertical segments of column 10 lie at rows 1, 3 to 19, ten in all, and
    // the even rows are vertices. Tests on this board compare MoveCount with a value read after
    // this setup and not with zero.
    for (int r = 1; r < 20; r += 2)
        MarkLine(*form, mbLeft, static_cast<std::int16_t>(r), 10);
    // Reset a second time, because the wall was marked after ShowPuzzle had cleared the records.
    form->Control->Game().Modified = false;
    form->ButtonCalls.clear();
    return form;
}

// Turns a fractional grid position into a surface pixel. The row is in x() and the column in y(),
// so they swap places for the world's x and y, and subtracting the board size moves the origin to
// the board's middle. On a 10 x 10 board (5, 6) becomes world (-4, -5) and then pixel (136, 120).
QPoint PressPoint(const TFormMain& form, QPointF at)
{
    return ScreenOf(form, at.y() - form.Game().Cols, at.x() - form.Game().Rows);
}

// Sends only the press, so the button counts as held until Release is called. The pixel is worked
// out from the board shown at that moment.
void Press(TFormMain& form, QPointF at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers keys = {})
{
    QTest::mousePress(form.Board->Image, button, keys, PressPoint(form, at));
}

// Ends a press. The keys are given again because the release event carries its own modifiers.
void Release(TFormMain& form, QPointF at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers keys = {})
{
    QTest::mouseRelease(form.Board->Image, button, keys, PressPoint(form, at));
}

// Press and release at one pixel with no move between, so a click cannot cross into a neighbouring
// segment.
void Click(TFormMain& form, QPointF at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers keys = {})
{
    Press(form, at, button, keys);
    Release(form, at, button, keys);
}

// Turns a grid point, row in x() and column in y(), into the position form that Press and Click
// take, keeping that order.
QPointF At(QPoint point) { return QPointF(point.x(), point.y()); }

// Reads the surface and not the grid, so it catches a cell whose state changed without being
// painted again.
TColor PixelAtPoint(const TFormMain& form, QPoint point)
{
    const QPoint p = ScreenOfPoint(form, point.x(), point.y());
    return form.Board->Image->Pixel(p.x(), p.y());
}

// Counts exact matches of the colour in the square around the point. Tests ask for more than zero
// or for none, and so do not depend on the size or shape of a glyph.
int ColourInSquare(const TFormMain& form, QPoint point, TColor colour)
{
    return CountColour(form.Board->Image->Picture(), colour, UnitSquare(form, point.x(), point.y()));
}

// Scans one step beyond the frame on each side, from -1 to 2 * Rows + 1, so that a star set on or
// just outside the frame is found too. The result is in row order, which matters when it is
// compared with a list.
QList<QPoint> StarPoints(const TFormMain& form)
{
    QList<QPoint> points;
    for (int r = -1; r <= 2 * form.Game().Rows + 1; ++r)
        for (int c = -1; c <= 2 * form.Game().Cols + 1; ++c)
            if (form.Game().Grid(r, c).Star != scNone)
                points << QPoint(r, c);
    return points;
}

// Cells whose fill is the mirror highlight.
QList<QPoint> LitCells(const TFormMain& form)
{
    // Steps over odd rows and columns, which are the cells. It reads the fill in the grid, so it
    // tells what the game holds as lit; the pixels are checked separately.
    QList<QPoint> cells;
    for (int r = 1; r < 2 * form.Game().Rows; r += 2)
        for (int c = 1; c < 2 * form.Game().Cols; c += 2)
            if (form.Game().Grid(r, c).FillColor == MirrorCellColor)
                cells << QPoint(r, c);
    return cells;
}

// The first cell whose middle on the surface is not in its fill colour, or an empty text. (The
// boards used with it have no star on a cell's centre.)
QString CellShownInAnotherColour(const TFormMain& form)
{
    // Compares what is painted with what the grid holds, and so finds a cell that was given its
    // colour back in only one of the two. The text names the cell and both colours in hexadecimal,
    // which makes a failed comparison readable by itself.
    for (int r = 1; r < 2 * form.Game().Rows; r += 2) {
        for (int c = 1; c < 2 * form.Game().Cols; c += 2) {
            const TColor shown = PixelAtPoint(form, {r, c});
            const TColor fill = form.Game().Grid(r, c).FillColor;
            if (shown != fill)
                return QStringLiteral("cell (%1, %2) shows %3, its fill is %4")
                    .arg(r)
                    .arg(c)
                    .arg(shown, 6, 16, QChar('0'))
                    .arg(fill, 6, 16, QChar('0'));
        }
    }
    return {};
}

}  // namespace

// Each coordinate goes to its nearest whole number, and an exact half goes to the even neighbour:
// 4.5 gives 4 and 5.5 gives 6. Points on the frame or outside it take no star.
void TestPointerCommands::nearestPointWhileEditing_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QPoint>("point");

    QTest::newRow("cell centre") << QPointF(5, 5) << QPoint(5, 5);
    QTest::newRow("vertical side") << QPointF(5, 6) << QPoint(5, 6);
    QTest::newRow("horizontal side") << QPointF(6, 5) << QPoint(6, 5);
    QTest::newRow("inner vertex") << QPointF(6, 6) << QPoint(6, 6);
    QTest::newRow("near a cell centre") << QPointF(5.4375, 4.5625) << QPoint(5, 5);
    QTest::newRow("near a vertex") << QPointF(5.5625, 6.4375) << QPoint(6, 6);
    QTest::newRow("row tie 4.5: the even row 4") << QPointF(4.5, 5) << QPoint(4, 5);
    QTest::newRow("row tie 5.5: the even row 6") << QPointF(5.5, 5) << QPoint(6, 5);
    QTest::newRow("column tie 2.5: the even column 2") << QPointF(3, 2.5) << QPoint(3, 2);
    QTest::newRow("ties both ways") << QPointF(1.5, 1.5) << QPoint(2, 2);
    QTest::newRow("first cell") << QPointF(1, 1) << QPoint(1, 1);
    QTest::newRow("last cell") << QPointF(19, 19) << QPoint(19, 19);
    // 0.5625 is nine sixteenths, one pixel past the tie, and so belongs to row 1. The row below
    // with 0.5 is that tie itself: it goes to the even row 0, which is the frame. The pair pins
    // the border to a single pixel, 49 against 48 down the surface.
    QTest::newRow("just inside the top of the frame") << QPointF(0.5625, 7) << QPoint(1, 7);
    QTest::newRow("just inside the right of the frame") << QPointF(7, 19.4375) << QPoint(7, 19);
    QTest::newRow("halfway to the top frame: the frame") << QPointF(0.5, 7) << Nowhere;
    QTest::newRow("halfway to the bottom frame: the frame") << QPointF(19.5, 7) << Nowhere;
    QTest::newRow("halfway to the right frame: the frame") << QPointF(7, 19.5) << Nowhere;
    QTest::newRow("on the top frame") << QPointF(0, 7) << Nowhere;
    QTest::newRow("on the left frame") << QPointF(7, 0) << Nowhere;
    QTest::newRow("frame corner") << QPointF(20, 20) << Nowhere;
    // Here the nearest row is 0 again although the pixel lies outside the frame, while (-2, -2) is
    // outside even after rounding.
    QTest::newRow("just outside the frame") << QPointF(-0.25, 7) << Nowhere;
    QTest::newRow("on the backdrop") << QPointF(-2, -2) << Nowhere;
}

void TestPointerCommands::nearestPointWhileEditing()
{
    QFETCH(QPointF, at);
    QFETCH(QPoint, point);

    auto form = ShowPuzzle(BlankPicture(10, 10), mdEdit);
    QVERIFY(form);
    // The pixel means exactly the position of the row.
    double x = 0.0;
    double y = 0.0;
    // Goes from the pixel back to a grid position. If the fixture rounded, a row meant as a tie
    // would press a neighbouring position and could pass for the wrong reason. With 16 pixels a
    // step, 4.5625 lies 73 pixels from the frame and comes back unchanged.
    const QPoint pixel = PressPoint(*form, at);
    form->Board->Image->ScreenToWorld(pixel.x(), pixel.y(), x, y);
    QCOMPARE(QPointF(y + form->Game().Rows, x + form->Game().Cols), at);

    // copy() gives the snapshot pixels of its own, so painting on the surface afterwards cannot
    // alter it.
    const QImage before = form->Board->Image->Picture().copy();
    Click(*form, at);
    if (point == Nowhere) {
        // Checks the whole grid for stars and not just the pressed point, so a star placed one
        // step away also fails.
        QCOMPARE(StarPoints(*form), QList<QPoint>{});
        QVERIFY(!form->Game().Modified);
        QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
    } else {
        // Comparing the full list proves both that the star is on the expected point and that no
        // second one appeared.
        QCOMPARE(StarPoints(*form), QList<QPoint>{point});
        QCOMPARE(int(form->Game().Grid(point.x(), point.y()).Star), int(scWhite));
        QVERIFY(form->Game().Modified);
    }
    QCOMPARE(form->Beeps, 0);
}

// The expected segments follow from splitting the plane into diamonds, one around the middle of
// each segment. Taking rf + cf and cf - rf, each floored to a pair of units, gives the diamond.
// For (5, 4.75) the sum 9.75 lies in [8, 10) and the difference -0.25 in [-2, 0), with middles 9
// and -1, so the row is (9 + 1) / 2 = 5 and the column (9 - 1) / 2 = 4.
void TestPointerCommands::nearestSegmentWhileSolving_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QPoint>("segment");

    // A cell centre is equally far from its four sides, so this row and the vertex row below pin
    // the tie: the lower bounds of both sums belong to the diamond. At (5, 5) the sum is 10 and
    // the difference 0, which gives middles 11 and 1 and so segment (5, 6).
    QTest::newRow("cell centre: its right side") << QPointF(5, 5) << QPoint(5, 6);
    QTest::newRow("vertex: the segment at its right") << QPointF(6, 6) << QPoint(6, 7);
    QTest::newRow("on a vertical segment") << QPointF(5, 6) << QPoint(5, 6);
    QTest::newRow("on a horizontal segment") << QPointF(6, 5) << QPoint(6, 5);
    QTest::newRow("near a vertical segment") << QPointF(4.75, 6.25) << QPoint(5, 6);
    QTest::newRow("left of a cell centre: its left side") << QPointF(5, 4.75) << QPoint(5, 4);
    QTest::newRow("above a cell centre: its top side") << QPointF(4.75, 5) << QPoint(4, 5);
    // cf - rf is -0.25 here. Floored, it falls into [-2, 0) and gives (6, 5); cut off towards zero
    // it would fall into [0, 2) and give (5, 6), the wrong side of the cell.
    QTest::newRow("below a cell centre: floors, not truncation") << QPointF(5.25, 5)
                                                                  << QPoint(6, 5);
    QTest::newRow("below and left: floors, not truncation") << QPointF(3.25, 1) << QPoint(4, 1);
    // Exactly on the edge between two diamonds: the difference is 0 and the sum 11, so the right
    // side wins over the bottom one.
    QTest::newRow("between the right and the bottom side") << QPointF(5.5, 5.5) << QPoint(5, 6);
    QTest::newRow("between the bottom and the left side") << QPointF(5.5, 4.5) << QPoint(6, 5);
    // A frame segment can be the answer as long as the nearest grid point is still inside: row
    // 0.75 rounds to 1, while row 0.5 in a later row ties to 0 and gives nothing.
    QTest::newRow("near the top frame: a frame segment") << QPointF(0.75, 5) << QPoint(0, 5);
    QTest::newRow("near the left frame: a frame segment") << QPointF(5, 0.75) << QPoint(5, 0);
    QTest::newRow("near the bottom right corner: the right frame") << QPointF(19.25, 19.25)
                                                                    << QPoint(19, 20);
    QTest::newRow("halfway to the frame: nothing") << QPointF(0.5, 5) << Nowhere;
    QTest::newRow("on the frame: nothing") << QPointF(20, 5) << Nowhere;
    QTest::newRow("outside: nothing") << QPointF(5, 21) << Nowhere;
}

void TestPointerCommands::nearestSegmentWhileSolving()
{
    QFETCH(QPointF, at);
    QFETCH(QPoint, segment);

    auto form = ShowPuzzle(BlankPicture(10, 10), mdSolve);
    QVERIFY(form);
    // TGridArray is copied by value, so the later comparison covers every field its equality looks
    // at, over the whole board.
    const TGridArray grid = form->Game().Grid;
    const QImage before = form->Board->Image->Picture().copy();
    Click(*form, at);
    QCOMPARE(form->Beeps, 0);
    // A press that means nothing must leave the log, the grid and the pixels alone, and it must
    // not beep either, unlike a refused line.
    if (segment == Nowhere) {
        QCOMPARE(int(form->Game().MoveCount), 0);
        QVERIFY(form->Game().Grid == grid);
        QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
        return;
    }
    QCOMPARE(int(form->Game().MoveCount), 1);
    // The move log counts from 1, so the first move is at index 1 and the last one at MoveCount.
    const TMoveRec move = form->Game().Moves[1];
    QCOMPARE(QPoint(move.Row, move.Col), segment);
    QCOMPARE(int(move.Button), int(mbLeft));
    // 20 is twice the board size, the far frame line in doubled coordinates.
    const bool frame = segment.x() == 0 || segment.x() == 20 || segment.y() == 0 ||
                       segment.y() == 20;
    // A frame segment stays as it is, although the click is logged.
    QCOMPARE(int(form->Game().Grid(segment.x(), segment.y()).LineState),
             int(frame ? lsFrame : lsBlack));
}

void TestPointerCommands::clicksCycleStars_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QList<int>>("stars");  // after each of three presses

    // Left steps from empty to white to black and back to empty; the other two buttons go through
    // the same ring the other way. Three presses close the ring.
    const QList<int> forward = {scWhite, scBlack, scNone};
    const QList<int> backward = {scBlack, scWhite, scNone};
    const struct {
        const char* Name;
        QPoint Point;
    } points[] = {{"cell", {5, 5}},
                  {"vertical side", {5, 6}},
                  {"horizontal side", {6, 5}},
                  {"vertex", {6, 6}}};
    // One point of each parity class, because a star may sit on a cell, on either kind of segment
    // or on a vertex.
    for (const auto& p : points) {
        QTest::addRow("left on a %s", p.Name) << int(Qt::LeftButton) << p.Point << forward;
        QTest::addRow("right on a %s", p.Name) << int(Qt::RightButton) << p.Point << backward;
        QTest::addRow("middle on a %s", p.Name) << int(Qt::MiddleButton) << p.Point << backward;
    }
}

void TestPointerCommands::clicksCycleStars()
{
    QFETCH(int, button);
    QFETCH(QPoint, point);
    QFETCH(QList<int>, stars);

    auto form = ShowPuzzle(BlankPicture(10, 10), mdEdit);
    QVERIFY(form);
    // Checked after each press, since the final empty state alone would also fit presses that did
    // nothing.
    for (int i = 0; i < stars.size(); ++i) {
        Click(*form, At(point), static_cast<Qt::MouseButton>(button));
        const int star = stars[i];
        QCOMPARE(int(form->Game().Grid(point.x(), point.y()).Star), star);
        // The glyph on the surface: ○ red, ● green, none wiped.
        QCOMPARE(ColourInSquare(*form, point, clRed) > 0, star == scWhite);
        QCOMPARE(ColourInSquare(*form, point, clGreen) > 0, star == scBlack);
    }
    // The board is empty again, yet it counts as modified: the flag records that edits took place,
    // not that the result differs. Edits do not enter the move log.
    QCOMPARE(StarPoints(*form).size(), 0);
    QVERIFY(form->Game().Modified);
    QCOMPARE(int(form->Game().MoveCount), 0);
    QCOMPARE(form->Beeps, 0);
}

// Gray lies between black and silver, and a click moves one step: left goes from silver to gray to
// black, right the other way. A click that would step past an end is refused with a beep, so no
// single click turns black into silver.
void TestPointerCommands::clicksMarkLines_data()
{
    QTest::addColumn<QPoint>("segment");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("lastButton");  // of the last logged move
    QTest::addColumn<TColor>("pixel");    // in the middle of the segment

    const int l = Qt::LeftButton;
    const int r = Qt::RightButton;
    const int m = Qt::MiddleButton;
    // Odd row and even column make a vertical segment, the reverse a horizontal one. Both lie away
    // from the star at (6, 6) that the test puts on the board, so they start gray and can be
    // changed.
    const QPoint v(13, 8);
    const QPoint h(14, 9);
    QTest::newRow("left: gray to black") << v << QList<int>{l} << int(lsBlack) << 1 << 0 << 1
                                         << clBlack;
    QTest::newRow("left on black is refused") << v << QList<int>{l, l} << int(lsBlack) << 1 << 1
                                              << 1 << clBlack;
    QTest::newRow("right: gray to silver") << v << QList<int>{r} << int(lsSilver) << 1 << 0 << 2
                                           << RuledOut;
    QTest::newRow("right: black back to gray") << v << QList<int>{l, r} << int(lsGray) << 2 << 0
                                               << 2 << clSilver;
    QTest::newRow("right on silver is refused") << v << QList<int>{r, r} << int(lsSilver) << 1
                                                << 1 << 2 << RuledOut;
    QTest::newRow("left: silver to gray") << v << QList<int>{r, l} << int(lsGray) << 2 << 0 << 1
                                          << clSilver;
    // The log keeps which button was pressed, 3 for the middle one, although its effect on the
    // line is that of the right button.
    QTest::newRow("middle acts as right and is logged as 3")
        << v << QList<int>{m} << int(lsSilver) << 1 << 0 << 3 << RuledOut;
    QTest::newRow("middle: black back to gray") << v << QList<int>{l, m} << int(lsGray) << 2 << 0
                                                << 3 << clSilver;
    QTest::newRow("horizontal: left twice, the second refused")
        << h << QList<int>{l, l} << int(lsBlack) << 1 << 1 << 1 << clBlack;
    // Silver to gray to black takes two left clicks after the right one, so three moves are logged
    // and none is refused.
    QTest::newRow("horizontal: right, left, left") << h << QList<int>{r, l, l} << int(lsBlack)
                                                   << 3 << 0 << 1 << clBlack;
    // Silver because it can never be a boundary: a plain silver line, without the mark the
    // player's silver lines get.
    QTest::newRow("a line touching a star is refused either way")
        << QPoint(6, 7) << QList<int>{l, r, m} << int(lsSilver) << 0 << 3 << 0
        << LineLook(lsSilver).Color;
}

void TestPointerCommands::clicksMarkLines()
{
    QFETCH(QPoint, segment);
    QFETCH(QList<int>, buttons);
    QFETCH(int, state);
    QFETCH(int, moves);
    QFETCH(int, beeps);
    QFETCH(int, lastButton);
    QFETCH(TColor, pixel);

    // The star is there for the last table row only; the other segments do not touch its vertex.
    QStringList picture = BlankPicture(10, 10);
    PutStar(picture, 6, 6, QChar('w'));  // the lines at a star's vertex are silver and fixed
    auto form = ShowPuzzle(picture, mdSolve);
    QVERIFY(form);
    // The state is captured again before every click, so that a refusal in the middle of a
    // sequence is compared with the board just before it and not with the starting board.
    for (const int button : buttons) {
        const TGridArray grid = form->Game().Grid;
        const QImage before = form->Board->Image->Picture().copy();
        const int movesBefore = form->Game().MoveCount;
        const int beepsBefore = form->Beeps;
        Click(*form, At(segment), static_cast<Qt::MouseButton>(button));
        // The beep counter is the sign of a refusal. An accepted click skips this block and is
        // judged by the totals after the loop.
        if (form->Beeps != beepsBefore) {
            // A refused click changes nothing and is not logged.
            QCOMPARE(int(form->Game().MoveCount), movesBefore);
            QVERIFY(form->Game().Grid == grid);
            QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
        }
    }
    QCOMPARE(int(form->Game().Grid(segment.x(), segment.y()).LineState), state);
    QCOMPARE(int(form->Game().MoveCount), moves);
    QCOMPARE(form->Beeps, beeps);
    // With nothing logged there is no last move to read, so lastButton in that table row is only a
    // placeholder.
    if (moves > 0) {
        const TMoveRec last = form->Game().Moves[moves];
        QCOMPARE(int(last.Button), lastButton);
        QCOMPARE(QPoint(last.Row, last.Col), segment);
    }
    QCOMPARE(PixelAtPoint(*form, segment), pixel);
}

// The star goes to grid point (rows, cols), the exact middle in doubled coordinates, so the parity
// of the board size picks what it sits on: 9 x 9 gives a cell, 9 x 10 a vertical segment, 10 x 9 a
// horizontal one and 10 x 10 a vertex. Offsets of 7/16 stay under one half and still round to the
// star.
void TestPointerCommands::pressNearAStarJudgesItsRoom_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QChar>("star");
    QTest::addColumn<QPointF>("offset");

    // The star sits in the middle of the board, so the whole board is its room and passes.
    QTest::newRow("on a cell star") << 9 << 9 << QChar('w') << QPointF(0, 0);
    QTest::newRow("7/16 up and left of a cell star") << 9 << 9 << QChar('b')
                                                     << QPointF(-0.4375, -0.4375);
    QTest::newRow("near a star on a vertical segment") << 9 << 10 << QChar('b')
                                                       << QPointF(0.4375, 0.4375);
    QTest::newRow("near a star on a horizontal segment") << 10 << 9 << QChar('w')
                                                         << QPointF(-0.4375, 0.4375);
    QTest::newRow("near a star on a vertex") << 10 << 10 << QChar('b')
                                             << QPointF(0.4375, -0.4375);
}

void TestPointerCommands::pressNearAStarJudgesItsRoom()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QChar, star);
    QFETCH(QPointF, offset);

    QStringList picture = BlankPicture(rows, cols);
    PutStar(picture, rows, cols, star);
    auto form = ShowPuzzle(picture, mdSolve);
    QVERIFY(form);
    const std::uint8_t value = star == QChar('w') ? scWhite : scBlack;
    const TColor fill = RoomFillColours[value];

    // The star takes precedence over a line here: the same pixel without a star would mean the
    // nearest segment, and a move would be logged.
    Click(*form, QPointF(rows + offset.x(), cols + offset.y()));
    QCOMPARE(int(form->Game().MoveCount), 0);
    QCOMPARE(form->Beeps, 0);
    QCOMPARE(form->Messages, QStringList{});
    // With no line drawn the room is the whole board, so each cell has to take the fill that
    // belongs to the star's colour.
    for (int r = 1; r < 2 * rows; r += 2)
        for (int c = 1; c < 2 * cols; c += 2)
            QCOMPARE(form->Game().Grid(r, c).FillColor, fill);
    // Opposite corner cells are sampled on the surface to show that the painting reached the whole
    // room, not just the area round the star.
    QCOMPARE(PixelAtPoint(*form, {1, 1}), fill);
    QCOMPARE(PixelAtPoint(*form, {2 * rows - 1, 2 * cols - 1}), fill);
    // The glyph is drawn again over the fill.
    QVERIFY(ColourInSquare(*form, {rows, cols}, StarGlyphColor[value]) > 0);
}

// The failing room is pressed first, while the board still has no colour, so that an unchanged
// grid proves that a failure fills nothing. The passing room comes afterwards and must leave the
// right half white.
void TestPointerCommands::pressOnAStarJudgesOnlyItsRoom()
{
    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    const int moves = form->Game().MoveCount;
    const TGridArray grid = form->Game().Grid;
    const QImage before = form->Board->Image->Picture().copy();

    // The right room holds two stars: judging either of them changes nothing on the board; the
    // room is outlined (until the next press) and the status line says why.
    Click(*form, QPointF(10, 15));
    Click(*form, QPointF(3, 13), Qt::RightButton);
    QVERIFY(form->Game().Grid == grid);
    // The right room has 10 rows of 5 cells, one mark for each. Two presses leave 50 marks and not
    // 100, so the second outline replaced the first. Column 10 is the wall, which is why the marks
    // must lie beyond it.
    QCOMPARE(form->Board->Painter->Marks.size(), std::size_t{50});
    QVERIFY(std::all_of(form->Board->Painter->Marks.begin(), form->Board->Painter->Marks.end(),
                        [](const TBoardMark& mark) { return mark.Kind == mkFailedRoom && mark.Col > 10; }));
    QVERIFY(Part<QLabel>(*form, "LabelStatus") != nullptr &&
            Part<QLabel>(*form, "LabelStatus")->isVisible());
    // Line breaks are taken out before comparing, so the check does not depend on where the label
    // wraps its text. The sentence says that the room holds two or more stars.
    QCOMPARE(Part<QLabel>(*form, "LabelStatus")->text().remove(QLatin1Char('\n')),
             QStringLiteral("この部屋には星が２つ以上あります"));
    form->Control->ClearMarks();  // the outline goes with the next batch; the board is as it was
    form->Control->ShowChanges();
    QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());

    // The left room has one star in its middle and passes, so its cells, columns 1 to 9, turn pale
    // yellow and the others stay white.
    Click(*form, QPointF(10, 5));
    for (int r = 1; r < 20; r += 2) {
        for (int c = 1; c < 20; c += 2)
            QCOMPARE(form->Game().Grid(r, c).FillColor, c < 10 ? PaleYellow : clWhite);
    }
    // Row 9 is sampled because it is a row of cell centres; the stars pressed here lie on row 10,
    // between cells.
    QCOMPARE(PixelAtPoint(*form, {9, 3}), PaleYellow);
    QCOMPARE(PixelAtPoint(*form, {9, 17}), clWhite);
    QCOMPARE(int(form->Game().MoveCount), moves);
    QCOMPARE(form->Messages, QStringList{});
    QCOMPARE(form->Beeps, 0);
}

// One star at most is remembered: ChosenStar holds its packed position and the Chosen field marks
// it in the grid. Remembering another has to clear the first mark and paint both glyphs again.
void TestPointerCommands::shiftPressRemembersAStar()
{
    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    const QPoint left(10, 5);
    const QPoint right(10, 15);
    const int moves = form->Game().MoveCount;

    Click(*form, At(left), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(form->Game().ChosenStar, PackRowCol(10, 5));
    QCOMPARE(int(form->Game().Grid(10, 5).Chosen), 1);
    // Lime present and red absent together show that the glyph was repainted whole and not drawn
    // over in part.
    QVERIFY(ColourInSquare(*form, left, clLime) > 0);
    QCOMPARE(ColourInSquare(*form, left, clRed), 0);
    // Remembered, not judged: the room would pass.
    QCOMPARE(form->Game().Grid(9, 3).FillColor, clWhite);

    // Right and middle with Shift remember a star as the left button does, where without Shift
    // these buttons would judge it.
    Click(*form, At(right), Qt::RightButton, Qt::ShiftModifier);
    QCOMPARE(form->Game().ChosenStar, PackRowCol(10, 15));
    QCOMPARE(int(form->Game().Grid(10, 5).Chosen), 0);
    QCOMPARE(int(form->Game().Grid(10, 15).Chosen), 1);
    QCOMPARE(ColourInSquare(*form, left, clLime), 0);
    QVERIFY(ColourInSquare(*form, left, clRed) > 0);
    QVERIFY(ColourInSquare(*form, right, clLime) > 0);
    QCOMPARE(ColourInSquare(*form, right, clGreen), 0);

    // Pressed again, a little off its point: it stays remembered.
    Click(*form, QPointF(10.25, 14.75), Qt::MiddleButton, Qt::ShiftModifier);
    QCOMPARE(form->Game().ChosenStar, PackRowCol(10, 15));
    QCOMPARE(int(form->Game().Grid(10, 15).Chosen), 1);
    QVERIFY(ColourInSquare(*form, right, clLime) > 0);

    QCOMPARE(int(form->Game().MoveCount), moves);
    QCOMPARE(form->Beeps, 0);
    // Remembering a star is not a move, so the Undo button is not touched.
    QCOMPARE(form->ButtonCalls, QStringList{});
}

// The mirror is the point reflection through the remembered star, twice the star minus the cell.
// For star (10, 5) and cell (3, 3) that is (20 - 3, 10 - 3) = (17, 7). Twice a coordinate is even,
// so a cell reflects to a cell whether the star sits on a cell, a segment or a vertex.
void TestPointerCommands::shiftPressOnACellLightsItsMirrorWhileHeld_data()
{
    QTest::addColumn<bool>("colourLeftRoom");
    QTest::addColumn<QPoint>("remembered");  // Nowhere: no star remembered
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("mirror");  // Nowhere: nothing lit
    QTest::addColumn<TColor>("colour");  // of the mirror cell before and after

    const QPoint left(10, 5);
    const QPoint right(10, 15);
    const int l = Qt::LeftButton;
    QTest::newRow("a cell of a coloured room") << true << left << QPointF(3, 3) << l
                                               << QPoint(17, 7) << PaleYellow;
    QTest::newRow("off the cell's centre, right button")
        << true << left << QPointF(3.25, 2.75) << int(Qt::RightButton) << QPoint(17, 7)
        << PaleYellow;
    // Through the star (10, 15) the cell (5, 13) goes to (15, 17). This room was not judged, so
    // the colour to return to is white and not a room fill.
    QTest::newRow("a cell of a white room, middle button")
        << false << right << QPointF(5, 13) << int(Qt::MiddleButton) << QPoint(15, 17)
        << clWhite;
    QTest::newRow("a cell beside the wall, about the right star")
        << true << right << QPointF(5, 11) << l << QPoint(15, 19) << clWhite;
    // (5, 13) reflects through (10, 5) to (15, -3), beyond the left frame. Indexing the grid with
    // that column would reach outside the board, so nothing may be lit.
    QTest::newRow("mirror outside the frame: nothing") << true << left << QPointF(5, 13) << l
                                                       << Nowhere << clWhite;
    QTest::newRow("no star remembered yet: nothing") << true << Nowhere << QPointF(3, 3) << l
                                                     << Nowhere << clWhite;
    // With Shift held a segment is not a line click either, so this press must neither light a
    // cell nor log a move.
    QTest::newRow("a segment: nothing, and no line") << false << left << QPointF(5, 6) << l
                                                     << Nowhere << clWhite;
    QTest::newRow("a vertex: nothing") << false << left << QPointF(6, 6) << l << Nowhere
                                       << clWhite;
}

void TestPointerCommands::shiftPressOnACellLightsItsMirrorWhileHeld()
{
    QFETCH(bool, colourLeftRoom);
    QFETCH(QPoint, remembered);
    QFETCH(QPointF, at);
    QFETCH(int, button);
    QFETCH(QPoint, mirror);
    QFETCH(TColor, colour);

    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    // Judging the passing room is how the left half gets its colour, so that giving back a colour
    // other than white can be tested.
    if (colourLeftRoom)
        Click(*form, QPointF(10, 5));
    if (remembered != Nowhere)
        Click(*form, At(remembered), Qt::LeftButton, Qt::ShiftModifier);
    // Taken after judging and remembering, so the comparisons below cover the effect of the
    // Shift-press alone.
    const TGridArray grid = form->Game().Grid;
    const QImage before = form->Board->Image->Picture().copy();
    const int moves = form->Game().MoveCount;
    const auto mouseButton = static_cast<Qt::MouseButton>(button);

    Press(*form, at, mouseButton, Qt::ShiftModifier);
    if (mirror == Nowhere) {
        QVERIFY(!form->Game().MirrorShown);
        QVERIFY(form->Game().Grid == grid);
        QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
    } else {
        QVERIFY(form->Game().MirrorShown);
        QCOMPARE(form->Game().MirrorCell, PackRowCol(mirror.x(), mirror.y()));
        // Read from the snapshot, not the live grid: it confirms that the table's colour is the
        // one the cell had before it was lit.
        QCOMPARE(grid(mirror.x(), mirror.y()).FillColor, colour);
        QCOMPARE(LitCells(*form), QList<QPoint>{mirror});
        QCOMPARE(PixelAtPoint(*form, mirror), clLime);
    }

    // The release must put back the fill in both places. The grid and the whole picture are
    // compared with their snapshots, so no trace of the highlight may remain.
    Release(*form, at, mouseButton, Qt::ShiftModifier);
    QVERIFY(!form->Game().MirrorShown);
    QVERIFY(form->Game().Grid == grid);
    if (mirror != Nowhere)
        QCOMPARE(PixelAtPoint(*form, mirror), colour);
    QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
    QCOMPARE(int(form->Game().MoveCount), moves);
    QCOMPARE(form->Beeps, 0);
}

// Lighting a cell overwrites its fill, so the fill has to be kept until the release. These rows
// press again in between: a second lighting must not take the lime for the cell's own colour, and
// a colour that changes meanwhile must win over the kept one.
void TestPointerCommands::overlappingPressesGiveEveryCellItsColourBack_data()
{
    QTest::addColumn<bool>("colourLeftRoom");
    QTest::addColumn<QPointF>("first");  // a Shift-press on a cell, left button
    QTest::addColumn<QPointF>("second");  // pressed with the right button while it is held
    QTest::addColumn<int>("secondKeys");
    QTest::addColumn<bool>("releaseFirstFirst");
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::addColumn<QList<TColor>>("colours");  // of the cells at the end

    const int shift = Qt::ShiftModifier;
    const QList<QPoint> one = {{17, 7}};
    // The mirrors through (10, 5) of the two pressed cells: (3, 3) gives (17, 7) and (5, 1) gives
    // (15, 9).
    const QList<QPoint> two = {{17, 7}, {15, 9}};
    QTest::newRow("a second Shift-press lighting the same cell")
        << true << QPointF(3, 3) << QPointF(3, 3) << shift << false << one
        << QList<TColor>{PaleYellow};
    QTest::newRow("the same cell, released in the order pressed")
        << true << QPointF(3, 3) << QPointF(3.25, 3.25) << shift << true << one
        << QList<TColor>{PaleYellow};
    QTest::newRow("a second Shift-press lighting another cell")
        << true << QPointF(3, 3) << QPointF(5, 1) << shift << false << two
        << QList<TColor>{PaleYellow, PaleYellow};
    QTest::newRow("another cell, released in the order pressed")
        << true << QPointF(3, 3) << QPointF(5, 1) << shift << true << two
        << QList<TColor>{PaleYellow, PaleYellow};
    // The room is filled while (17, 7) is lit and had been white. Giving back the white on release
    // would leave one hole in the yellow room.
    QTest::newRow("the room judged while the mirror is lit")
        << false << QPointF(3, 3) << QPointF(10, 5) << 0 << false << two
        << QList<TColor>{PaleYellow, PaleYellow};
    // A right click on the wall segment (9, 10) takes it from black to gray, which joins the two
    // rooms and clears the fill. The lit cell must end white, not the yellow it had when it was
    // lit.
    QTest::newRow("the room's colour cleared while the mirror is lit")
        << true << QPointF(3, 3) << QPointF(9, 10) << 0 << false << two
        << QList<TColor>{clWhite, clWhite};
    // The same wall segment with Ctrl only starts a pan, so the wall stands, the room keeps its
    // colour and yellow is right at the end.
    QTest::newRow("a Ctrl-drag started while the mirror is lit")
        << true << QPointF(3, 3) << QPointF(9, 10) << int(Qt::ControlModifier) << false << one
        << QList<TColor>{PaleYellow};
}

void TestPointerCommands::overlappingPressesGiveEveryCellItsColourBack()
{
    QFETCH(bool, colourLeftRoom);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QFETCH(int, secondKeys);
    QFETCH(bool, releaseFirstFirst);
    QFETCH(QList<QPoint>, cells);
    QFETCH(QList<TColor>, colours);

    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    if (colourLeftRoom)
        Click(*form, QPointF(10, 5));
    Click(*form, QPointF(10, 5), Qt::LeftButton, Qt::ShiftModifier);  // remembered

    const auto keys = static_cast<Qt::KeyboardModifiers>(secondKeys);
    // The left button stays down from here while the right one is pressed and handled; the check
    // on the lit cell makes sure that the overlap really starts with a highlight.
    Press(*form, first, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(LitCells(*form), QList<QPoint>{QPoint(17, 7)});
    Press(*form, second, Qt::RightButton, keys);
    // Both orders matter, because the release of either button may be the one that ends the
    // highlight, and the other release then has nothing left to restore.
    if (releaseFirstFirst) {
        Release(*form, first, Qt::LeftButton, Qt::ShiftModifier);
        Release(*form, second, Qt::RightButton, keys);
    } else {
        Release(*form, second, Qt::RightButton, keys);
        Release(*form, first, Qt::LeftButton, Qt::ShiftModifier);
    }

    QVERIFY(!form->Game().MirrorShown);
    // One row starts a pan with the second button, and that has to end with the releases as well.
    QVERIFY(!form->Board->Navigation->Panning);
    QCOMPARE(LitCells(*form), QList<QPoint>{});
    for (int i = 0; i < cells.size(); ++i) {
        QCOMPARE(form->Game().Grid(cells[i].x(), cells[i].y()).FillColor, colours[i]);
        QCOMPARE(PixelAtPoint(*form, cells[i]), colours[i]);
    }
    // The listed cells are only those at risk; this looks at the whole board for a cell painted in
    // another colour than its fill.
    QCOMPARE(CellShownInAnotherColour(*form), QString());
    QCOMPARE(form->Beeps, 0);
}

// Three ways to lose the remembered star: it is absent from a new board, it is still there but no
// longer marked, or it was removed by editing.
void TestPointerCommands::mirrorNeedsTheRememberedStarOnTheBoard_data()
{
    QTest::addColumn<int>("change");

    QTest::newRow("another puzzle laid out") << 0;
    QTest::newRow("the puzzle restarted") << 1;
    QTest::newRow("the star edited away") << 2;
}

void TestPointerCommands::mirrorNeedsTheRememberedStarOnTheBoard()
{
    QFETCH(int, change);

    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    Click(*form, QPointF(10, 5), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(form->Game().ChosenStar, PackRowCol(10, 5));

    // ChosenStar alone is not enough to light a mirror. After each change it still names (10, 5),
    // so code that trusted the position without looking at the grid would light (17, 7).
    switch (change) {
    case 0: {
        QStringList other = BlankPicture(10, 10);
        PutStar(other, 10, 15, QChar('b'));
        QVERIFY(LoadPicture(*form, other));
        break;
    }
    case 1:
        // Restarting keeps the star on the board but drops its mark, so the star has to be
        // remembered anew; the end of the test does that.
        RestartPuzzle(*form);
        break;
    default:
        // Two left clicks in edit mode take the white star to black and then to none. The mode is
        // set directly, which switches it without any other action of the window.
        form->Control->Game().Mode = mdEdit;
        Click(*form, QPointF(10, 5));
        Click(*form, QPointF(10, 5));
        QCOMPARE(int(form->Game().Grid(10, 5).Star), int(scNone));
        form->Control->Game().Mode = mdSolve;
        break;
    }
    // The position is still the remembered one, but nothing marks a star there.
    QCOMPARE(form->Game().ChosenStar, PackRowCol(10, 5));
    const TGridArray grid = form->Game().Grid;
    const QImage before = form->Board->Image->Picture().copy();
    Press(*form, QPointF(3, 3), Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(!form->Game().MirrorShown);
    QCOMPARE(LitCells(*form), QList<QPoint>{});
    QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
    Release(*form, QPointF(3, 3), Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(form->Game().Grid == grid);

    if (change == 1) {
        // Remembered again, the star lights mirrors again.
        Click(*form, QPointF(10, 5), Qt::LeftButton, Qt::ShiftModifier);
        Press(*form, QPointF(3, 3), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(LitCells(*form), QList<QPoint>{QPoint(17, 7)});
        Release(*form, QPointF(3, 3), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(LitCells(*form), QList<QPoint>{});
    }
}

void TestPointerCommands::starRememberedOnALargerBoardLeavesNoGlyphBehind()
{
    // On a 25 x 25 board row and column 28 are inside, but they lie beyond the 20 of the smaller
    // board. At 16 pixels a unit the star is 48 pixels from the middle of the surface, so it can
    // be pressed although the whole board does not fit.
    QStringList large = BlankPicture(25, 25);
    PutStar(large, 28, 28, QChar('b'));
    auto form = ShowPuzzle(large, mdSolve);
    QVERIFY(form);
    Click(*form, QPointF(28, 28), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(form->Game().ChosenStar, PackRowCol(28, 28));

    // A 10 x 10 puzzle at a zoom that shows the backdrop where the old star was.
    QStringList small = BlankPicture(10, 10);
    PutStar(small, 5, 5, QChar('w'));
    // At 10 pixels a unit the small board ends at pixel 300 and grid point (28, 28) lies at 380,
    // outside the frame but on the surface.
    QVERIFY(ShowBoard(*form, small, 10));
    QCOMPARE(CountColour(form->Board->Image->Picture(), clGreen, UnitSquare(*form, 28, 28)), 0);
    // Guards the check above: a square off the surface would hold no green pixel whatever had been
    // painted.
    QVERIFY(UnitSquare(*form, 28, 28).bottom() < form->Board->Image->height());
    QCOMPARE(int(form->Game().Grid(28, 28).Star), int(scBlack));  // what lies beyond the board stays

    // Remembering a new star repaints the one remembered before. The grid still holds a black star
    // at the old place, so repainting it without regard to the board's size would draw a green
    // glyph on the backdrop.
    Click(*form, QPointF(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(form->Game().ChosenStar, PackRowCol(5, 5));
    QVERIFY(ColourInSquare(*form, {5, 5}, clLime) > 0);
    QCOMPARE(CountColour(form->Board->Image->Picture(), clGreen), 0);
}

void TestPointerCommands::boardLaidOutWhileAMirrorIsLitKeepsItsColours()
{
    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    Click(*form, QPointF(10, 5));
    Click(*form, QPointF(10, 5), Qt::LeftButton, Qt::ShiftModifier);
    // Held on purpose: the highlight is active while the next board is laid out, with yellow as
    // the colour to give back.
    Press(*form, QPointF(3, 3), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(LitCells(*form), QList<QPoint>{QPoint(17, 7)});

    // Queued events run while a file loads: the board can be laid out anew before the release.
    QVERIFY(LoadPicture(*form, HalvesPicture()));
    // This release belongs to a highlight of the board before. Restoring its yellow now would
    // colour a cell of the new board, whose cells are all white.
    Release(*form, QPointF(3, 3), Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(!form->Game().MirrorShown);
    QCOMPARE(form->Game().Grid(17, 7).FillColor, clWhite);
    QCOMPARE(PixelAtPoint(*form, {17, 7}), clWhite);
    QCOMPARE(CellShownInAnotherColour(*form), QString());
}

// ButtonCalls records what the window was asked to do with Undo: 1 enables, 0 disables. A line
// click asks once whether it was accepted or refused, and the value tells if the log holds a move;
// presses that are not line clicks ask nothing.
void TestPointerCommands::undoFollowsTheMoveLog_data()
{
    QTest::addColumn<QList<QPointF>>("presses");
    QTest::addColumn<int>("keys");  // held for every press
    QTest::addColumn<QStringList>("calls");

    const QPointF line(13, 8);
    // The segment just right of the star at (6, 6), a fixed silver line, so a click on it is
    // refused.
    const QPointF touchingStar(6, 7);
    QTest::newRow("an accepted click enables Undo") << QList<QPointF>{line} << 0
                                                    << QStringList{"Undo 1"};
    QTest::newRow("a refused first click leaves it disabled") << QList<QPointF>{touchingStar}
                                                              << 0 << QStringList{"Undo 0"};
    // The second click meets a black line and is refused, but the first move is still in the log,
    // so Undo stays on.
    QTest::newRow("a refused click after a move leaves it enabled")
        << QList<QPointF>{line, line} << 0 << QStringList{"Undo 1", "Undo 1"};
    QTest::newRow("a click on a frame segment is logged and enables it")
        << QList<QPointF>{QPointF(0.75, 5)} << 0 << QStringList{"Undo 1"};
    QTest::newRow("a press on a star leaves it alone") << QList<QPointF>{QPointF(6, 6)} << 0
                                                       << QStringList{};
    // With Shift held the three presses mean nothing, a remembered star and a lit mirror, in this
    // order. None of them is a move.
    QTest::newRow("Shift-presses leave it alone")
        << QList<QPointF>{line, QPointF(6, 6), QPointF(3, 3)} << int(Qt::ShiftModifier)
        << QStringList{};
    QTest::newRow("outside the frame: nothing") << QList<QPointF>{QPointF(-1, 5)} << 0
                                                << QStringList{};
}

void TestPointerCommands::undoFollowsTheMoveLog()
{
    QFETCH(QList<QPointF>, presses);
    QFETCH(int, keys);
    QFETCH(QStringList, calls);

    QStringList picture = BlankPicture(10, 10);
    PutStar(picture, 6, 6, QChar('w'));
    PutStar(picture, 14, 14, QChar('b'));  // two stars: no click here solves the board
    auto form = ShowPuzzle(picture, mdSolve);
    QVERIFY(form);
    for (const QPointF& at : presses)
        Click(*form, at, Qt::LeftButton, static_cast<Qt::KeyboardModifiers>(keys));
    QCOMPARE(form->ButtonCalls, calls);
    QCOMPARE(form->Messages, QStringList{});
}

// The single line drawn does not divide the board, so the whole of it stays one room around its
// central star. The first accepted click therefore already completes the puzzle.
void TestPointerCommands::clickThatSolvesTheBoardEndsTheGame()
{
    QStringList picture = BlankPicture(10, 10);
    PutStar(picture, 10, 10, QChar('w'));  // the whole board is its room
    auto form = ShowPuzzle(picture, mdSolve);
    QVERIFY(form);

    Click(*form, QPointF(13, 8));
    QCOMPARE(form->Messages, QStringList{QString::fromUtf16(SuccessMessage)});
    QCOMPARE(int(form->Game().Mode), int(mdIdle));
    // The game is over: Undo is not offered after the congratulation.
    QCOMPARE(form->ButtonCalls,
             (QStringList{QStringLiteral("EnableCommands %1").arg(cmSolved), "Undo 0"}));
    QCOMPARE(PixelAtPoint(*form, {1, 1}), PaleYellow);

    // The finished board takes no more clicks.
    Click(*form, QPointF(13, 12));
    QCOMPARE(int(form->Game().MoveCount), 1);
    QCOMPARE(form->ButtonCalls.size(), 2);
}

void TestPointerCommands::idleBoardIgnoresPresses()
{
    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    // Without a remembered star a Shift-press on a cell would light nothing in any mode, and the
    // check on MirrorShown below would prove nothing.
    Click(*form, QPointF(10, 5), Qt::LeftButton, Qt::ShiftModifier);  // remembered
    form->Control->Game().Mode = mdIdle;
    form->Control->Game().Modified = false;
    const TGridArray grid = form->Game().Grid;
    const QImage before = form->Board->Image->Picture().copy();
    const int moves = form->Game().MoveCount;

    // Two stars, a cell, both kinds of segment, a vertex and a segment of the wall, so each kind
    // of press target is tried with every button, with and without Shift.
    const QPointF points[] = {{10, 5}, {10, 15}, {3, 3}, {5, 6}, {6, 5}, {6, 6}, {9, 10}};
    for (const QPointF& at : points) {
        for (const Qt::MouseButton button :
             {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            for (const Qt::KeyboardModifiers keys :
                 {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
                // Press and release are apart so that a mirror lit only while the button is held
                // would be seen.
                Press(*form, at, button, keys);
                QVERIFY(!form->Game().MirrorShown);
                Release(*form, at, button, keys);
            }
        }
    }
    QVERIFY(form->Game().Grid == grid);
    QCOMPARE(int(form->Game().MoveCount), moves);
    QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
    QCOMPARE(form->Game().ChosenStar, PackRowCol(10, 5));
    QVERIFY(!form->Game().Modified);
    QCOMPARE(form->Beeps, 0);
    QCOMPARE(form->Messages, QStringList{});
    QCOMPARE(form->ButtonCalls, QStringList{});
    QCOMPARE(int(form->Game().Mode), int(mdIdle));

    // Dragging with Ctrl still moves the board.
    QTest::mousePress(form->Board->Image, Qt::LeftButton, Qt::ControlModifier, QPoint(200, 200));
    QVERIFY(form->Board->Navigation->Panning);
    QTest::mouseMove(form->Board->Image, QPoint(232, 200));
    QTest::mouseRelease(form->Board->Image, Qt::LeftButton, Qt::ControlModifier, QPoint(232, 200));
    QVERIFY(!form->Board->Navigation->Panning);
    QCOMPARE(form->Board->Navigation->ViewCentreX, -2.0);
}

// Each row presses a target that would do something in its mode without Ctrl. The Shift row shows
// that Ctrl wins when both keys are held.
void TestPointerCommands::ctrlPressOnlyPans_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("keys");

    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("editing, on a star") << int(mdEdit) << QPointF(10, 5) << ctrl;
    QTest::newRow("editing, on a cell") << int(mdEdit) << QPointF(3, 3) << ctrl;
    QTest::newRow("solving, on a star") << int(mdSolve) << QPointF(10, 5) << ctrl;
    QTest::newRow("solving, on a segment") << int(mdSolve) << QPointF(5, 6) << ctrl;
    QTest::newRow("solving, Ctrl+Shift on a star") << int(mdSolve) << QPointF(10, 5)
                                                   << ctrlShift;
}

void TestPointerCommands::ctrlPressOnlyPans()
{
    QFETCH(int, mode);
    QFETCH(QPointF, at);
    QFETCH(int, keys);

    auto form = ShowHalves(static_cast<std::uint8_t>(mode));
    QVERIFY(form);
    const TGridArray grid = form->Game().Grid;
    const int moves = form->Game().MoveCount;
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(keys);
    // All three buttons pan. Each is released at the pixel it was pressed on, so the view does not
    // move and the next press meets the same target.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Press(*form, at, button, modifiers);
        QVERIFY(form->Board->Navigation->Panning);
        Release(*form, at, button, modifiers);
        QVERIFY(!form->Board->Navigation->Panning);
    }
    QVERIFY(form->Game().Grid == grid);
    QCOMPARE(int(form->Game().MoveCount), moves);
    // The packed position (0, 0) is the value on a board where no star has been remembered yet.
    QCOMPARE(form->Game().ChosenStar, PackRowCol(0, 0));
    QVERIFY(!form->Game().Modified);
    QCOMPARE(form->Beeps, 0);
}

void TestPointerCommands::otherMouseButtonsAreIgnored_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPointF>("at");

    QTest::newRow("editing, on a cell") << int(mdEdit) << QPointF(3, 3);
    QTest::newRow("solving, on a segment") << int(mdSolve) << QPointF(5, 6);
    QTest::newRow("solving, on a star") << int(mdSolve) << QPointF(10, 5);
}

// The back and forward buttons must not fall into the branch for the other buttons: the right and
// the middle one act alike, so a test for "not left" would let these two through as well.
void TestPointerCommands::otherMouseButtonsAreIgnored()
{
    QFETCH(int, mode);
    QFETCH(QPointF, at);

    auto form = ShowHalves(static_cast<std::uint8_t>(mode));
    QVERIFY(form);
    const TGridArray grid = form->Game().Grid;
    const QImage before = form->Board->Image->Picture().copy();
    const int moves = form->Game().MoveCount;
    for (const Qt::MouseButton button : {Qt::BackButton, Qt::ForwardButton}) {
        for (const Qt::KeyboardModifiers keys :
             {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}})
            Click(*form, at, button, keys);
    }
    QVERIFY(form->Game().Grid == grid);
    QCOMPARE(int(form->Game().MoveCount), moves);
    QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
    QCOMPARE(form->Beeps, 0);
    QCOMPARE(form->ButtonCalls, QStringList{});
}

// Grid column 2 has ten vertical segments, at rows 1, 3 to 19. Stars on two of them leave eight
// that can be drawn, and the whole stroke beeps once for both refusals.
void TestPointerCommands::dragDrawsEverySegmentCrossed_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<QPoint>>("stars");  // white stars on segments of the stroke
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("beeps");

    QTest::newRow("left, ten segments") << int(Qt::LeftButton) << QList<QPoint>{} << 10 << 0;
    QTest::newRow("right, ten segments") << int(Qt::RightButton) << QList<QPoint>{} << 10 << 0;
    QTest::newRow("two refused: one beep")
        << int(Qt::LeftButton) << QList<QPoint>{{7, 2}, {13, 2}} << 8 << 1;
}

void TestPointerCommands::dragDrawsEverySegmentCrossed()
{
    QFETCH(int, button);
    QFETCH(QList<QPoint>, stars);
    QFETCH(int, moves);
    QFETCH(int, beeps);

    QStringList picture = BlankPicture(10, 10);
    for (const QPoint& star : stars)
        PutStar(picture, star.x(), star.y(), QChar('w'));
    auto form = ShowPuzzle(picture, mdSolve);
    QVERIFY(form);
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    // Down the whole of grid column 2, from the middle of its first segment to the middle of
    // its last, in a few long moves: each passes over several segments.
    Press(*form, QPointF(1, 2), mouseButton);
    // The move from 4.3 to 11 passes rows 5, 7 and 9 without an event on them, so the stroke has
    // to work out the segments between two events. Taking only the event positions would leave
    // gaps.
    for (const double rf : {4.3, 11.0, 15.6, 19.0})
        QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(rf, 2)));
    Release(*form, QPointF(19, 2), mouseButton);
    QCOMPARE(int(form->Game().MoveCount), moves);
    QCOMPARE(form->Beeps, beeps);
    // The starting lines are gray, so a left stroke makes them black and a right stroke silver.
    // Segments that carry a star are left out of the comparison.
    const int state = button == Qt::LeftButton ? lsBlack : lsSilver;
    for (int r = 1; r < 20; r += 2) {
        if (!stars.contains(QPoint(r, 2)))
            QCOMPARE(int(form->Game().Grid(r, 2).LineState), state);
    }
    // The path runs through the vertices at even rows, and a click on a vertex would mean the
    // horizontal segment at its right. Such a segment has an odd column, so a stroke that treated
    // each passed point as a click would fail here.
    for (int i = 1; i <= moves; ++i)
        QCOMPARE(int(form->Game().Moves[i].Col), 2);  // no segment across the column
    // A move after the release draws nothing more.
    QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(19, 6)));
    QCOMPARE(int(form->Game().MoveCount), moves);
}

namespace {

// Closes the next message box with a mouse click on its OK button as soon as it shows.
void CloseNextBoxByClick(int tries = 200)
{
    QTimer::singleShot(10, [tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr)
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        else if (tries > 0)
            CloseNextBoxByClick(tries - 1);
    });
}

}  // namespace

// The press that fails the board brings up the failure box, which takes the release; the box
// is closed with the mouse. Moving over the board afterwards, with no button held, draws
// nothing: the press belonged to a stroke that ended with the box.
void TestPointerCommands::strokeEndsWhenABoxTakesThePointer()
{
    // A row of five cells, stars in cells 2, 4 and 5: cutting after cell 3, then after cell 1,
    // makes three rooms that do not pass.
    QStringList picture = BlankPicture(1, 5);
    // The cells are at columns 1, 3, 5, 7 and 9. The cut at column 6 leaves cells 1 to 3 with a
    // star in their middle; the cut at column 2 then leaves cell 1 with no star, cells 2 and 3
    // with a star off centre, and cells 4 and 5 with two stars.
    PutStar(picture, 1, 3, QChar('w'));
    PutStar(picture, 1, 7, QChar('b'));
    PutStar(picture, 1, 9, QChar('w'));
    auto form = ShowPuzzle(picture, mdSolve);
    QVERIFY(form);
    Click(*form, QPointF(1, 6));
    // Switched on only now, so the press below opens a real box that takes the pointer, instead of
    // a recorded message alone.
    form->RealBoxes = true;
    CloseNextBoxByClick();
    // No Release follows from the test: by the time this call returns the box has come and gone,
    // and the board has not been told that the button went up.
    Press(*form, QPointF(1, 2));
    QCOMPARE(form->Messages.size(), 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    const TGridArray grid = form->Game().Grid;

    // The path crosses columns 4, 6 and 8. A stroke still taken for active would draw there and
    // raise the count above the two moves made so far.
    for (const double cf : {3.0, 4.0, 6.0, 8.0, 9.0})
        QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(1, cf)));
    QCOMPARE(int(form->Game().MoveCount), 2);
    QVERIFY(form->Game().Grid == grid);
    QCOMPARE(form->Messages.size(), 1);
    // The next press on the board is a click of its own, and starts a stroke of its own.
    Click(*form, QPointF(1, 8));
    QCOMPARE(int(form->Game().MoveCount), 3);
}

void TestPointerCommands::strokeEndsWhenTheWindowLosesActivation_data()
{
    QTest::addColumn<bool>("deactivated");
    QTest::addColumn<int>("moves");
    // Four moves are the pressed segment at column 2 and those at 4, 6 and 8. This row shows that
    // the stroke really does draw on, without which the other row would prove little.
    QTest::newRow("the window stays active: the stroke draws on") << false << 4;
    QTest::newRow("another window takes the activation") << true << 1;
}

// A stroke along a row of five cells, the button held throughout; another window (a dialog,
// another program) taking the activation after its first segment ends it.
void TestPointerCommands::strokeEndsWhenTheWindowLosesActivation()
{
    QFETCH(bool, deactivated);
    QFETCH(int, moves);
    auto form = ShowPuzzle(BlankPicture(1, 5), mdSolve);
    QVERIFY(form);
    Press(*form, QPointF(1, 2));
    QCOMPARE(int(form->Game().MoveCount), 1);
    if (deactivated) {
        // The event is sent straight to the window and handled before the call returns, so the
        // test needs no second window and does not depend on how the desktop hands out activation.
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(form.get(), &deactivate);
    }
    for (const double cf : {3.0, 4.0, 5.0, 6.0, 7.0, 8.0})
        QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(1, cf)));
    QCOMPARE(int(form->Game().MoveCount), moves);
}

// Ten clicks a second along a row, the pointer moving between them with no button held: every
// clicked line turns black, and nothing else.
void TestPointerCommands::burstOfClicksDrawsOnlyTheClickedLines()
{
    auto form = ShowPuzzle(BlankPicture(10, 10), mdSolve);
    QVERIFY(form);
    // Nine clicks, on the vertical segments of row 1 at columns 2 to 18. A release that went
    // unnoticed would let the moves to the next line draw on the way.
    for (int c = 2; c <= 18; c += 2) {
        QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(1.4, c - 1.0)));
        QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(1, c)));
        QTest::mousePress(form->Board->Image, Qt::LeftButton, {}, PressPoint(*form, QPointF(1, c)));
        // The button is held for 30 ms and 70 ms follow, which makes the rate of ten a second.
        QTest::mouseRelease(form->Board->Image, Qt::LeftButton, {}, PressPoint(*form, QPointF(1, c)), 30);
        QTest::qWait(70);
    }
    QCOMPARE(int(form->Game().MoveCount), 9);
    for (int r = 1; r < 20; ++r) {
        for (int c = 1; c < 20; ++c) {
            // An odd sum of row and column marks a segment; the other points are cells and
            // vertices. Row 1 has to be black at its even columns, and the rest must still be
            // gray.
            if ((r + c) % 2 == 1)
                QCOMPARE(int(form->Game().Grid(r, c).LineState),
                         r == 1 && c % 2 == 0 ? int(lsBlack) : int(lsGray));
        }
    }
}

void TestPointerCommands::keyboardPlay()
{
    auto form = ShowPuzzle(BlankPicture(10, 10), mdSolve);
    QVERIFY(form);
    // A reference, not a copy: the later checks need to see what has been painted on the surface
    // since. No cursor is drawn before the first cursor key.
    const QImage& picture = form->Board->Image->Picture();
    QCOMPARE(CountColour(picture, CursorColor), 0);
    // Ctrl+arrows move the cursor a step in doubled coordinates, and not the view.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
        QTest::keyClick(form.get(), key, Qt::ControlModifier);
    // The point (2, 3) is a horizontal segment, so the keys below have a line to work on. The view
    // centre is checked as well, because the same arrows without Ctrl would move it.
    QCOMPARE(QPoint(form->Board->Painter->CursorRow, form->Board->Painter->CursorCol), QPoint(2, 3));
    QCOMPARE(form->Board->Navigation->ViewCentreX, 0.0);
    // The middle of the painted cursor may be up to two pixels off, which allows for the rounding
    // of its outline.
    QVERIFY((ColourBox(picture, CursorColor).center() - ScreenOfPoint(*form, 2, 3)).manhattanLength() <= 2);
    // Space and Return click the segment under it as the left button, Backspace as the right.
    QTest::keyClick(form.get(), Qt::Key_Space);
    QCOMPARE(int(form->Game().Grid(2, 3).LineState), int(lsBlack));
    // The first Backspace takes the black line back to gray and the second makes it silver; Return
    // then brings it to gray. With Space that is four accepted clicks in the log.
    QTest::keyClick(form.get(), Qt::Key_Backspace);
    QTest::keyClick(form.get(), Qt::Key_Backspace);
    QCOMPARE(int(form->Game().Grid(2, 3).LineState), int(lsSilver));
    QTest::keyClick(form.get(), Qt::Key_Return);
    QCOMPARE(int(form->Game().Grid(2, 3).LineState), int(lsGray));
    QCOMPARE(int(form->Game().MoveCount), 4);
    // On a cell nothing is clicked; the cursor stays inside the frame.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(form.get(), Qt::Key_Up, Qt::ControlModifier);
    // Five steps up from row 2 end at row 1, since the cursor does not enter the frame. (1, 3) is
    // a cell, where a mouse click would pick the side at the right but the Space key does nothing.
    QCOMPARE(QPoint(form->Board->Painter->CursorRow, form->Board->Painter->CursorCol), QPoint(1, 3));
    QTest::keyClick(form.get(), Qt::Key_Space);
    QCOMPARE(int(form->Game().MoveCount), 4);
    // Plain arrows still move the view.
    QTest::keyClick(form.get(), Qt::Key_Right);
    // Two world units are 32 pixels, less than the margin of 40, so the board is still shown whole
    // after the step.
    QCOMPARE(form->Board->Navigation->ViewCentreX, 2.0);
    QVERIFY(ShowsWholeBoard(*form));
}

// Supplies main with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in this source file, so the generated moc code has to be included here, after the declaration.
QTEST_MAIN(TestPointerCommands)
#include "tst_pointercommands.moc"
