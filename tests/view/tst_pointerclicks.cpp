// Clicks on the board surface, sent to the real window as mouse events (PointerFixtures.h):
// which grid point and which segment a pixel means, star edits, line clicks, the Undo button,
// the click that solves the board, an idle board, presses that only pan or are ignored, and
// the same clicks from the keyboard.

#include "PointerFixtures.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Sends mouse and key events to a shown window and checks what they do to the game and to the
// picture. Positions are (row, column) in doubled coordinates: on the 10 by 10 board 0 and 20 are
// the frame, two odd numbers mean a cell, two even ones a vertex, and one of each a segment. A
// test shows a puzzle in edit or solve mode, clicks, and then reads the grid, the move log, the
// beeps and the recorded button calls. Where a click must do nothing, the grid or picture is also
// compared with a copy taken before it.
class TestPointerClicks : public QObject {
    Q_OBJECT

private slots:
    void nearestPointWhileEditing_data();
    void nearestPointWhileEditing();
    void nearestSegmentWhileSolving_data();
    void nearestSegmentWhileSolving();
    void clicksCycleStars_data();
    void clicksCycleStars();
    void clicksMarkLines_data();
    void clicksMarkLines();
    void undoFollowsTheMoveLog_data();
    void undoFollowsTheMoveLog();
    void clickThatSolvesTheBoardEndsTheGame();
    void idleBoardIgnoresPresses();
    void ctrlPressOnlyPans_data();
    void ctrlPressOnlyPans();
    void otherMouseButtonsAreIgnored_data();
    void otherMouseButtonsAreIgnored();
    void keyboardPlay();
};

// While editing, each coordinate is rounded to the nearest whole number, with halves going to the
// even one, and a result on or beyond the frame means no point. The fractions are halves, quarters
// and sixteenths, which a double holds exactly, so the ties are real ties.
void TestPointerClicks::nearestPointWhileEditing_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QPoint>("point");

    QTest::newRow("cell centre") << QPointF(5, 5) << QPoint(5, 5);
    QTest::newRow("vertical side") << QPointF(5, 6) << QPoint(5, 6);
    QTest::newRow("horizontal side") << QPointF(6, 5) << QPoint(6, 5);
    QTest::newRow("inner vertex") << QPointF(6, 6) << QPoint(6, 6);
    QTest::newRow("near a cell centre") << QPointF(5.4375, 4.5625) << QPoint(5, 5);
    QTest::newRow("near a vertex") << QPointF(5.5625, 6.4375) << QPoint(6, 6);
    // 4.5 goes down to 4, while 5.5 in the next row goes up to 6. Rounding halves upward would
    // give 5 for the first.
    QTest::newRow("row tie 4.5: the even row 4") << QPointF(4.5, 5) << QPoint(4, 5);
    QTest::newRow("row tie 5.5: the even row 6") << QPointF(5.5, 5) << QPoint(6, 5);
    QTest::newRow("column tie 2.5: the even column 2") << QPointF(3, 2.5) << QPoint(3, 2);
    QTest::newRow("ties both ways") << QPointF(1.5, 1.5) << QPoint(2, 2);
    QTest::newRow("first cell") << QPointF(1, 1) << QPoint(1, 1);
    QTest::newRow("last cell") << QPointF(19, 19) << QPoint(19, 19);
    // 0.5625 rounds to 1, the first row inside the frame. At exactly 0.5 the tie goes to 0, which
    // is the frame, so the click counts for nothing.
    QTest::newRow("just inside the top of the frame") << QPointF(0.5625, 7) << QPoint(1, 7);
    QTest::newRow("just inside the right of the frame") << QPointF(7, 19.4375) << QPoint(7, 19);
    QTest::newRow("halfway to the top frame: the frame") << QPointF(0.5, 7) << Nowhere;
    QTest::newRow("halfway to the bottom frame: the frame") << QPointF(19.5, 7) << Nowhere;
    QTest::newRow("halfway to the right frame: the frame") << QPointF(7, 19.5) << Nowhere;
    QTest::newRow("on the top frame") << QPointF(0, 7) << Nowhere;
    QTest::newRow("on the left frame") << QPointF(7, 0) << Nowhere;
    QTest::newRow("frame corner") << QPointF(20, 20) << Nowhere;
    QTest::newRow("just outside the frame") << QPointF(-0.25, 7) << Nowhere;
    QTest::newRow("on the backdrop") << QPointF(-2, -2) << Nowhere;
}

// Starts from an empty board in each row, so one click gives either exactly one white star or no
// change at all.
void TestPointerClicks::nearestPointWhileEditing()
{
    QFETCH(QPointF, at);
    QFETCH(QPoint, point);

    auto form = ShowPuzzle(BlankPicture(10, 10), mdEdit);
    QVERIFY(form);
    // The pixel means exactly the position of the row.
    double x = 0.0;
    double y = 0.0;
    // A press is sent to a whole pixel, and rounding to it could move a tie to one side. The
    // position is therefore converted back first.
    const QPoint pixel = PressPoint(*form, at);
    form->Board->Image->ScreenToWorld(pixel.x(), pixel.y(), x, y);
    // World (0, 0) is the middle of the board, so adding the board's row and column counts gives
    // doubled coordinates: row 10, column 10 at the centre. The point holds the row as its x.
    QCOMPARE(QPointF(y + form->Game().Rows, x + form->Game().Cols), at);

    const QImage before = form->Board->Image->Picture().copy();
    Click(*form, at);
    // A click that means nothing must not even mark the puzzle as modified, and it makes no sound.
    if (point == Nowhere) {
        QCOMPARE(StarPoints(*form), QList<QPoint>{});
        QVERIFY(!form->Game().Modified);
        QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
    } else {
        QCOMPARE(StarPoints(*form), QList<QPoint>{point});
        QCOMPARE(int(form->Game().Grid(point.x(), point.y()).Star), int(scWhite));
        QVERIFY(form->Game().Modified);
    }
    QCOMPARE(form->Beeps, 0);
}

// While solving, a click means the nearest segment. The expected points can be checked by hand:
// take s = row + column and d = column - row, and for each the odd number between the even numbers
// around it, where an even value belongs to the interval it starts. The segment is ((s - d) / 2,
// (s + d) / 2). For (5, 5), s = 10 gives 11 and d = 0 gives 1, hence (5, 6).
void TestPointerClicks::nearestSegmentWhileSolving_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QPoint>("segment");

    QTest::newRow("cell centre: its right side") << QPointF(5, 5) << QPoint(5, 6);
    QTest::newRow("vertex: the segment at its right") << QPointF(6, 6) << QPoint(6, 7);
    QTest::newRow("on a vertical segment") << QPointF(5, 6) << QPoint(5, 6);
    QTest::newRow("on a horizontal segment") << QPointF(6, 5) << QPoint(6, 5);
    QTest::newRow("near a vertical segment") << QPointF(4.75, 6.25) << QPoint(5, 6);
    QTest::newRow("left of a cell centre: its left side") << QPointF(5, 4.75) << QPoint(5, 4);
    QTest::newRow("above a cell centre: its top side") << QPointF(4.75, 5) << QPoint(4, 5);
    // Here s = 10.25 gives 11 and d = -0.25 gives -1, hence (6, 5). Truncating toward zero would
    // turn d into 1 and pick (5, 6), the right side instead of the bottom one.
    QTest::newRow("below a cell centre: floors, not truncation") << QPointF(5.25, 5)
                                                                  << QPoint(6, 5);
    QTest::newRow("below and left: floors, not truncation") << QPointF(3.25, 1) << QPoint(4, 1);
    // Ties between two sides: for (5.5, 5.5) the values are 11 and 0, which gives 11 and 1 and so
    // the right side.
    QTest::newRow("between the right and the bottom side") << QPointF(5.5, 5.5) << QPoint(5, 6);
    QTest::newRow("between the bottom and the left side") << QPointF(5.5, 4.5) << QPoint(6, 5);
    QTest::newRow("near the top frame: a frame segment") << QPointF(0.75, 5) << QPoint(0, 5);
    QTest::newRow("near the left frame: a frame segment") << QPointF(5, 0.75) << QPoint(5, 0);
    QTest::newRow("near the bottom right corner: the right frame") << QPointF(19.25, 19.25)
                                                                    << QPoint(19, 20);
    // At 0.5 the click counts as being on the frame and is dropped, while at 0.75 it still means
    // the frame segment.
    QTest::newRow("halfway to the frame: nothing") << QPointF(0.5, 5) << Nowhere;
    QTest::newRow("on the frame: nothing") << QPointF(20, 5) << Nowhere;
    QTest::newRow("outside: nothing") << QPointF(5, 21) << Nowhere;
}

// The move log tells which segment a click was taken for, even when the line itself does not
// change.
void TestPointerClicks::nearestSegmentWhileSolving()
{
    QFETCH(QPointF, at);
    QFETCH(QPoint, segment);

    auto form = ShowPuzzle(BlankPicture(10, 10), mdSolve);
    QVERIFY(form);
    // The grid is held by value, so the comparison after the click is with the state before it.
    const TGridArray grid = form->Game().Grid;
    const QImage before = form->Board->Image->Picture().copy();
    Click(*form, at);
    QCOMPARE(form->Beeps, 0);
    if (segment == Nowhere) {
        QCOMPARE(int(form->Game().MoveCount), 0);
        QVERIFY(form->Game().Grid == grid);
        QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
        // No move was logged, so there is no entry for the checks below to read.
        return;
    }
    QCOMPARE(int(form->Game().MoveCount), 1);
    // The log counts from 1: the first move is Moves[1] and the last one Moves[MoveCount].
    const TMoveRec move = form->Game().Moves[1];
    QCOMPARE(QPoint(move.Row, move.Col), segment);
    QCOMPARE(int(move.Button), int(mbLeft));
    // Rows and columns 0 and 20 are the four sides of the frame on a board of 10 by 10 cells.
    const bool frame = segment.x() == 0 || segment.x() == 20 || segment.y() == 0 ||
                       segment.y() == 20;
    // A frame segment stays as it is, although the click is logged.
    QCOMPARE(int(form->Game().Grid(segment.x(), segment.y()).LineState),
             int(frame ? lsFrame : lsBlack));
}

// The left button goes from no star to white, to black and back to none. The right and middle
// buttons go through the same cycle in reverse. Each list starts after the first press, so it ends
// with the empty point.
void TestPointerClicks::clicksCycleStars_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QList<int>>("stars");  // after each of three presses

    const QList<int> forward = {scWhite, scBlack, scNone};
    const QList<int> backward = {scBlack, scWhite, scNone};
    const struct {
        const char* Name;
        QPoint Point;
    } points[] = {{"cell", {5, 5}},
                  {"vertical side", {5, 6}},
                  {"horizontal side", {6, 5}},
                  {"vertex", {6, 6}}};
    // Each kind of point is tried with each button, which makes 12 rows.
    for (const auto& p : points) {
        QTest::addRow("left on a %s", p.Name) << int(Qt::LeftButton) << p.Point << forward;
        QTest::addRow("right on a %s", p.Name) << int(Qt::RightButton) << p.Point << backward;
        QTest::addRow("middle on a %s", p.Name) << int(Qt::MiddleButton) << p.Point << backward;
    }
}

// Clicks the same point three times, so each press starts from the state the one before left
// behind.
void TestPointerClicks::clicksCycleStars()
{
    QFETCH(int, button);
    QFETCH(QPoint, point);
    QFETCH(QList<int>, stars);

    auto form = ShowPuzzle(BlankPicture(10, 10), mdEdit);
    QVERIFY(form);
    for (int i = 0; i < stars.size(); ++i) {
        Click(*form, At(point), static_cast<Qt::MouseButton>(button));
        const int star = stars[i];
        QCOMPARE(int(form->Game().Grid(point.x(), point.y()).Star), star);
        // The glyph on the surface: ○ red, ● green, none wiped.
        QCOMPARE(ColourInSquare(*form, point, clRed) > 0, star == scWhite);
        // Both colours are tested after each press, which proves that the former glyph was wiped
        // and not just drawn over.
        QCOMPARE(ColourInSquare(*form, point, clGreen) > 0, star == scBlack);
    }
    QCOMPARE(StarPoints(*form).size(), 0);
    // The board is empty again, yet it still counts as modified: the flag tells that edits were
    // made and does not compare contents.
    QVERIFY(form->Game().Modified);
    // Star edits do not go into the move log; that belongs to solving.
    QCOMPARE(int(form->Game().MoveCount), 0);
    QCOMPARE(form->Beeps, 0);
}

// The left button takes a line from silver to gray and from gray to black; the right and middle
// buttons go the other way. A press that has no further step is refused with a beep and is not
// logged. The column for moves therefore counts accepted clicks, and beeps counts refused ones.
void TestPointerClicks::clicksMarkLines_data()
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
    const QPoint v(13, 8);
    const QPoint h(14, 9);
    QTest::newRow("left: gray to black") << v << QList<int>{l} << int(lsBlack) << 1 << 0 << 1
                                         << clBlack;
    QTest::newRow("left on black is refused") << v << QList<int>{l, l} << int(lsBlack) << 1 << 1
                                              << 1 << clBlack;
    QTest::newRow("right: gray to silver") << v << QList<int>{r} << int(lsSilver) << 1 << 0 << 2
                                           << RuledOut;
    // A line back in the gray state is drawn in clSilver, while a silver line set by the player
    // shows RuledOut. The names of the states are not the names of the colours.
    QTest::newRow("right: black back to gray") << v << QList<int>{l, r} << int(lsGray) << 2 << 0
                                               << 2 << clSilver;
    QTest::newRow("right on silver is refused") << v << QList<int>{r, r} << int(lsSilver) << 1
                                                << 1 << 2 << RuledOut;
    QTest::newRow("left: silver to gray") << v << QList<int>{r, l} << int(lsGray) << 2 << 0 << 1
                                          << clSilver;
    QTest::newRow("middle acts as right and is logged as 3")
        << v << QList<int>{m} << int(lsSilver) << 1 << 0 << 3 << RuledOut;
    QTest::newRow("middle: black back to gray") << v << QList<int>{l, m} << int(lsGray) << 2 << 0
                                                << 3 << clSilver;
    QTest::newRow("horizontal: left twice, the second refused")
        << h << QList<int>{l, l} << int(lsBlack) << 1 << 1 << 1 << clBlack;
    // Silver, then gray, then black: three accepted steps and no beep.
    QTest::newRow("horizontal: right, left, left") << h << QList<int>{r, l, l} << int(lsBlack)
                                                   << 3 << 0 << 1 << clBlack;
    // Silver because it can never be a boundary: a plain silver line, without the mark the
    // player's silver lines get.
    QTest::newRow("a line touching a star is refused either way")
        << QPoint(6, 7) << QList<int>{l, r, m} << int(lsSilver) << 0 << 3 << 0
        << LineLook(lsSilver).Color;
}

// Plays the list of buttons on one segment and checks each refusal as it happens, then the state
// after the last press.
void TestPointerClicks::clicksMarkLines()
{
    QFETCH(QPoint, segment);
    QFETCH(QList<int>, buttons);
    QFETCH(int, state);
    QFETCH(int, moves);
    QFETCH(int, beeps);
    QFETCH(int, lastButton);
    QFETCH(TColor, pixel);

    QStringList picture = BlankPicture(10, 10);
    PutStar(picture, 6, 6, QChar('w'));  // the lines at a star's vertex are silver and fixed
    auto form = ShowPuzzle(picture, mdSolve);
    QVERIFY(form);
    for (const int button : buttons) {
        const TGridArray grid = form->Game().Grid;
        const QImage before = form->Board->Image->Picture().copy();
        const int movesBefore = form->Game().MoveCount;
        const int beepsBefore = form->Beeps;
        Click(*form, At(segment), static_cast<Qt::MouseButton>(button));
        // The beep is what tells a refused click from an accepted one, so the counter is compared
        // with its value before the click.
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
    // With no moves there is no last entry to read.
    if (moves > 0) {
        const TMoveRec last = form->Game().Moves[moves];
        QCOMPARE(int(last.Button), lastButton);
        QCOMPARE(QPoint(last.Row, last.Col), segment);
    }
    QCOMPARE(PixelAtPoint(*form, segment), pixel);
}

// The calls are the requests to switch the Undo button, in the order they were made: 1 for enable,
// 0 for disable. A refused line click still makes a call, according to whether the log has moves.
// Presses that mean no line click make none.
void TestPointerClicks::undoFollowsTheMoveLog_data()
{
    QTest::addColumn<QList<QPointF>>("presses");
    QTest::addColumn<int>("keys");  // held for every press
    QTest::addColumn<QStringList>("calls");

    const QPointF line(13, 8);
    const QPointF touchingStar(6, 7);
    QTest::newRow("an accepted click enables Undo") << QList<QPointF>{line} << 0
                                                    << QStringList{"Undo 1"};
    QTest::newRow("a refused first click leaves it disabled") << QList<QPointF>{touchingStar}
                                                              << 0 << QStringList{"Undo 0"};
    // The second click on the black line is refused, but one move is still in the log, so Undo is
    // enabled again and not switched off.
    QTest::newRow("a refused click after a move leaves it enabled")
        << QList<QPointF>{line, line} << 0 << QStringList{"Undo 1", "Undo 1"};
    QTest::newRow("a click on a frame segment is logged and enables it")
        << QList<QPointF>{QPointF(0.75, 5)} << 0 << QStringList{"Undo 1"};
    // While solving, a press on a star is not taken for a click on the nearest segment.
    QTest::newRow("a press on a star leaves it alone") << QList<QPointF>{QPointF(6, 6)} << 0
                                                       << QStringList{};
    // With Shift held even the press at (13, 8), an ordinary line click otherwise, does not reach
    // the move log.
    QTest::newRow("Shift-presses leave it alone")
        << QList<QPointF>{line, QPointF(6, 6), QPointF(3, 3)} << int(Qt::ShiftModifier)
        << QStringList{};
    QTest::newRow("outside the frame: nothing") << QList<QPointF>{QPointF(-1, 5)} << 0
                                                << QStringList{};
}

// The whole list of calls is compared, so a superfluous call fails the test just like a missing
// one.
void TestPointerClicks::undoFollowsTheMoveLog()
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
    // An empty message list confirms that no click ended the game by accident, which would have
    // changed the calls.
    QCOMPARE(form->Messages, QStringList{});
}

// The star on the centre vertex has the whole board as its room, so the check after the first
// accepted click finds the puzzle solved.
void TestPointerClicks::clickThatSolvesTheBoardEndsTheGame()
{
    QStringList picture = BlankPicture(10, 10);
    PutStar(picture, 10, 10, QChar('w'));  // the whole board is its room
    auto form = ShowPuzzle(picture, mdSolve);
    QVERIFY(form);

    Click(*form, QPointF(13, 8));
    // Exactly one message: the success text must not be shown twice.
    QCOMPARE(form->Messages, QStringList{QString::fromUtf16(SuccessMessage)});
    QCOMPARE(int(form->Game().Mode), int(mdIdle));
    // The game is over: Undo is not offered after the congratulation.
    QCOMPARE(form->ButtonCalls,
             (QStringList{QStringLiteral("EnableCommands %1").arg(cmSolved), "Undo 0"}));
    // The corner cell, far from both the star and the click, is coloured too, so the finished room
    // was painted as a whole.
    QCOMPARE(PixelAtPoint(*form, {1, 1}), PaleYellow);

    // The finished board takes no more clicks.
    Click(*form, QPointF(13, 12));
    // The second click adds neither a move nor a button call, because solving the board has set
    // the mode to idle.
    QCOMPARE(int(form->Game().MoveCount), 1);
    QCOMPARE(form->ButtonCalls.size(), 2);
}

// Sends 42 presses to a board in idle mode: seven positions with three buttons, with and without
// Shift. None of them may change the game or the picture.
void TestPointerClicks::idleBoardIgnoresPresses()
{
    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    // Picks a star while the game is still on. The check of ChosenStar at the end then shows that
    // idle presses neither replace nor clear it.
    Click(*form, QPointF(10, 5), Qt::LeftButton, Qt::ShiftModifier);  // remembered
    form->Control->Game().Mode = mdIdle;
    // The flag is cleared by hand so that an idle press that sets it would be noticed.
    form->Control->Game().Modified = false;
    const TGridArray grid = form->Game().Grid;
    const QImage before = form->Board->Image->Picture().copy();
    const int moves = form->Game().MoveCount;

    const QPointF points[] = {{10, 5}, {10, 15}, {3, 3}, {5, 6}, {6, 5}, {6, 6}, {9, 10}};
    for (const QPointF& at : points) {
        for (const Qt::MouseButton button :
             {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            for (const Qt::KeyboardModifiers keys :
                 {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
                Press(*form, at, button, keys);
                // Looked at between press and release, because something shown just while the
                // button is down would be gone afterwards.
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
    // The drag goes 32 pixels to the right and the board follows the pointer, so the centre of the
    // view moves left, by 2. That is 16 pixels for one step in doubled coordinates.
    QCOMPARE(form->Board->Navigation->ViewCentreX, -2.0);
}

// With Ctrl held the position and the mode must not matter, so the rows use places where a plain
// press or a Shift-press would act.
void TestPointerClicks::ctrlPressOnlyPans_data()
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

// Presses and releases without moving, once per button: panning starts with the press and ends
// with the release, and the game remains untouched.
void TestPointerClicks::ctrlPressOnlyPans()
{
    QFETCH(int, mode);
    QFETCH(QPointF, at);
    QFETCH(int, keys);

    auto form = ShowHalves(static_cast<std::uint8_t>(mode));
    QVERIFY(form);
    const TGridArray grid = form->Game().Grid;
    const int moves = form->Game().MoveCount;
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(keys);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Press(*form, at, button, modifiers);
        QVERIFY(form->Board->Navigation->Panning);
        Release(*form, at, button, modifiers);
        QVERIFY(!form->Board->Navigation->Panning);
    }
    QVERIFY(form->Game().Grid == grid);
    QCOMPARE(int(form->Game().MoveCount), moves);
    // (0, 0) is a frame corner and stands for no chosen star. It shows that Ctrl wins over Shift,
    // since Shift alone on a star would have remembered it.
    QCOMPARE(form->Game().ChosenStar, PackRowCol(0, 0));
    QVERIFY(!form->Game().Modified);
    QCOMPARE(form->Beeps, 0);
}

void TestPointerClicks::otherMouseButtonsAreIgnored_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPointF>("at");

    QTest::newRow("editing, on a cell") << int(mdEdit) << QPointF(3, 3);
    QTest::newRow("solving, on a segment") << int(mdSolve) << QPointF(5, 6);
    QTest::newRow("solving, on a star") << int(mdSolve) << QPointF(10, 5);
}

// The back and forward buttons must not fall into the branch for "not the left button", where the
// middle button acts like the right one.
void TestPointerClicks::otherMouseButtonsAreIgnored()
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

// Plays without the mouse: one cursor is moved, used for clicks in all three line states, and
// stopped at the frame, while the arrow keys without Ctrl go on moving the view.
void TestPointerClicks::keyboardPlay()
{
    auto form = ShowPuzzle(BlankPicture(10, 10), mdSolve);
    QVERIFY(form);
    // Held by reference, so the later search for the cursor sees the picture as it is then and not
    // as it was at the start.
    const QImage& picture = form->Board->Image->Picture();
    // The cursor is not drawn until a key asks for it, so a mouse player does not see it.
    QCOMPARE(CountColour(picture, CursorColor), 0);
    // Ctrl+arrows move the cursor a step in doubled coordinates, and not the view.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
        QTest::keyClick(form.get(), key, Qt::ControlModifier);
    // Row 2 and column 3 are one even and one odd number, so the cursor is on a segment and can be
    // clicked.
    QCOMPARE(QPoint(form->Board->Painter->CursorRow, form->Board->Painter->CursorCol), QPoint(2, 3));
    QCOMPARE(form->Board->Navigation->ViewCentreX, 0.0);
    QVERIFY((ColourBox(picture, CursorColor).center() - ScreenOfPoint(*form, 2, 3)).manhattanLength() <= 2);
    // Space and Return click the segment under it as the left button, Backspace as the right.
    QTest::keyClick(form.get(), Qt::Key_Space);
    QCOMPARE(int(form->Game().Grid(2, 3).LineState), int(lsBlack));
    QTest::keyClick(form.get(), Qt::Key_Backspace);
    // The first Backspace takes the black line to gray and the second to silver; Return then
    // brings it back to gray. With the Space before them that makes four logged moves.
    QTest::keyClick(form.get(), Qt::Key_Backspace);
    QCOMPARE(int(form->Game().Grid(2, 3).LineState), int(lsSilver));
    QTest::keyClick(form.get(), Qt::Key_Return);
    QCOMPARE(int(form->Game().Grid(2, 3).LineState), int(lsGray));
    QCOMPARE(int(form->Game().MoveCount), 4);
    // On a cell nothing is clicked; the cursor stays inside the frame.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(form.get(), Qt::Key_Up, Qt::ControlModifier);
    // Five steps up from row 2 end at row 1, since row 0 is the frame. The point (1, 3) is a cell,
    // where the mouse would pick the nearest segment but the keyboard clicks nothing.
    QCOMPARE(QPoint(form->Board->Painter->CursorRow, form->Board->Painter->CursorCol), QPoint(1, 3));
    QTest::keyClick(form.get(), Qt::Key_Space);
    QCOMPARE(int(form->Game().MoveCount), 4);
    // Plain arrows still move the view.
    QTest::keyClick(form.get(), Qt::Key_Right);
    // The centre was still at 0 after the Ctrl+arrows, so the shift of 2 comes from this one key.
    QCOMPARE(form->Board->Navigation->ViewCentreX, 2.0);
    QVERIFY(ShowsWholeBoard(*form));
}

QTEST_MAIN(TestPointerClicks)
#include "tst_pointerclicks.moc"
