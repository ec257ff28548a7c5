// Presses held on the board surface, sent to the real window as mouse events
// (PointerFixtures.h): judging the room of a pressed star, remembering a star and lighting
// mirror cells while the press is held, and every cell getting its colour back afterwards.

#include "PointerFixtures.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestStarPresses : public QObject {
    Q_OBJECT

private slots:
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
};

void TestStarPresses::pressNearAStarJudgesItsRoom_data()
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

void TestStarPresses::pressNearAStarJudgesItsRoom()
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

    Click(*form, QPointF(rows + offset.x(), cols + offset.y()));
    QCOMPARE(int(form->Game().MoveCount), 0);
    QCOMPARE(form->Beeps, 0);
    QCOMPARE(form->Messages, QStringList{});
    for (int r = 1; r < 2 * rows; r += 2)
        for (int c = 1; c < 2 * cols; c += 2)
            QCOMPARE(form->Game().Grid(r, c).FillColor, fill);
    QCOMPARE(PixelAtPoint(*form, {1, 1}), fill);
    QCOMPARE(PixelAtPoint(*form, {2 * rows - 1, 2 * cols - 1}), fill);
    // The glyph is drawn again over the fill.
    QVERIFY(ColourInSquare(*form, {rows, cols}, StarGlyphColor[value]) > 0);
}

void TestStarPresses::pressOnAStarJudgesOnlyItsRoom()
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
    QCOMPARE(form->Board->Painter->Marks.size(), std::size_t{50});
    QVERIFY(std::all_of(form->Board->Painter->Marks.begin(), form->Board->Painter->Marks.end(),
                        [](const TBoardMark& mark) { return mark.Kind == mkFailedRoom && mark.Col > 10; }));
    QVERIFY(Part<QLabel>(*form, "LabelStatus") != nullptr &&
            Part<QLabel>(*form, "LabelStatus")->isVisible());
    QCOMPARE(Part<QLabel>(*form, "LabelStatus")->text().remove(QLatin1Char('\n')),
             QStringLiteral("この部屋には星が２つ以上あります"));
    form->Control->ClearMarks();  // the outline goes with the next batch; the board is as it was
    form->Control->ShowChanges();
    QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());

    Click(*form, QPointF(10, 5));
    for (int r = 1; r < 20; r += 2) {
        for (int c = 1; c < 20; c += 2)
            QCOMPARE(form->Game().Grid(r, c).FillColor, c < 10 ? PaleYellow : clWhite);
    }
    QCOMPARE(PixelAtPoint(*form, {9, 3}), PaleYellow);
    QCOMPARE(PixelAtPoint(*form, {9, 17}), clWhite);
    QCOMPARE(int(form->Game().MoveCount), moves);
    QCOMPARE(form->Messages, QStringList{});
    QCOMPARE(form->Beeps, 0);
}

void TestStarPresses::shiftPressRemembersAStar()
{
    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    const QPoint left(10, 5);
    const QPoint right(10, 15);
    const int moves = form->Game().MoveCount;

    Click(*form, At(left), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(form->Game().ChosenStar, PackRowCol(10, 5));
    QCOMPARE(int(form->Game().Grid(10, 5).Chosen), 1);
    QVERIFY(ColourInSquare(*form, left, clLime) > 0);
    QCOMPARE(ColourInSquare(*form, left, clRed), 0);
    // Remembered, not judged: the room would pass.
    QCOMPARE(form->Game().Grid(9, 3).FillColor, clWhite);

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
    QCOMPARE(form->ButtonCalls, QStringList{});
}

void TestStarPresses::shiftPressOnACellLightsItsMirrorWhileHeld_data()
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
    QTest::newRow("a cell of a white room, middle button")
        << false << right << QPointF(5, 13) << int(Qt::MiddleButton) << QPoint(15, 17)
        << clWhite;
    QTest::newRow("a cell beside the wall, about the right star")
        << true << right << QPointF(5, 11) << l << QPoint(15, 19) << clWhite;
    QTest::newRow("mirror outside the frame: nothing") << true << left << QPointF(5, 13) << l
                                                       << Nowhere << clWhite;
    QTest::newRow("no star remembered yet: nothing") << true << Nowhere << QPointF(3, 3) << l
                                                     << Nowhere << clWhite;
    QTest::newRow("a segment: nothing, and no line") << false << left << QPointF(5, 6) << l
                                                     << Nowhere << clWhite;
    QTest::newRow("a vertex: nothing") << false << left << QPointF(6, 6) << l << Nowhere
                                       << clWhite;
}

void TestStarPresses::shiftPressOnACellLightsItsMirrorWhileHeld()
{
    QFETCH(bool, colourLeftRoom);
    QFETCH(QPoint, remembered);
    QFETCH(QPointF, at);
    QFETCH(int, button);
    QFETCH(QPoint, mirror);
    QFETCH(TColor, colour);

    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    if (colourLeftRoom)
        Click(*form, QPointF(10, 5));
    if (remembered != Nowhere)
        Click(*form, At(remembered), Qt::LeftButton, Qt::ShiftModifier);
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
        QCOMPARE(grid(mirror.x(), mirror.y()).FillColor, colour);
        QCOMPARE(LitCells(*form), QList<QPoint>{mirror});
        QCOMPARE(PixelAtPoint(*form, mirror), clLime);
    }

    Release(*form, at, mouseButton, Qt::ShiftModifier);
    QVERIFY(!form->Game().MirrorShown);
    QVERIFY(form->Game().Grid == grid);
    if (mirror != Nowhere)
        QCOMPARE(PixelAtPoint(*form, mirror), colour);
    QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
    QCOMPARE(int(form->Game().MoveCount), moves);
    QCOMPARE(form->Beeps, 0);
}

void TestStarPresses::overlappingPressesGiveEveryCellItsColourBack_data()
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
    QTest::newRow("the room judged while the mirror is lit")
        << false << QPointF(3, 3) << QPointF(10, 5) << 0 << false << two
        << QList<TColor>{PaleYellow, PaleYellow};
    QTest::newRow("the room's colour cleared while the mirror is lit")
        << true << QPointF(3, 3) << QPointF(9, 10) << 0 << false << two
        << QList<TColor>{clWhite, clWhite};
    QTest::newRow("a Ctrl-drag started while the mirror is lit")
        << true << QPointF(3, 3) << QPointF(9, 10) << int(Qt::ControlModifier) << false << one
        << QList<TColor>{PaleYellow};
}

void TestStarPresses::overlappingPressesGiveEveryCellItsColourBack()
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
    Press(*form, first, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(LitCells(*form), QList<QPoint>{QPoint(17, 7)});
    Press(*form, second, Qt::RightButton, keys);
    if (releaseFirstFirst) {
        Release(*form, first, Qt::LeftButton, Qt::ShiftModifier);
        Release(*form, second, Qt::RightButton, keys);
    } else {
        Release(*form, second, Qt::RightButton, keys);
        Release(*form, first, Qt::LeftButton, Qt::ShiftModifier);
    }

    QVERIFY(!form->Game().MirrorShown);
    QVERIFY(!form->Board->Navigation->Panning);
    QCOMPARE(LitCells(*form), QList<QPoint>{});
    for (int i = 0; i < cells.size(); ++i) {
        QCOMPARE(form->Game().Grid(cells[i].x(), cells[i].y()).FillColor, colours[i]);
        QCOMPARE(PixelAtPoint(*form, cells[i]), colours[i]);
    }
    QCOMPARE(CellShownInAnotherColour(*form), QString());
    QCOMPARE(form->Beeps, 0);
}

void TestStarPresses::mirrorNeedsTheRememberedStarOnTheBoard_data()
{
    QTest::addColumn<int>("change");

    QTest::newRow("another puzzle laid out") << 0;
    QTest::newRow("the puzzle restarted") << 1;
    QTest::newRow("the star edited away") << 2;
}

void TestStarPresses::mirrorNeedsTheRememberedStarOnTheBoard()
{
    QFETCH(int, change);

    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    Click(*form, QPointF(10, 5), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(form->Game().ChosenStar, PackRowCol(10, 5));

    switch (change) {
    case 0: {
        QStringList other = BlankPicture(10, 10);
        PutStar(other, 10, 15, QChar('b'));
        QVERIFY(LoadPicture(*form, other));
        break;
    }
    case 1:
        RestartPuzzle(*form);
        break;
    default:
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

void TestStarPresses::starRememberedOnALargerBoardLeavesNoGlyphBehind()
{
    QStringList large = BlankPicture(25, 25);
    PutStar(large, 28, 28, QChar('b'));
    auto form = ShowPuzzle(large, mdSolve);
    QVERIFY(form);
    Click(*form, QPointF(28, 28), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(form->Game().ChosenStar, PackRowCol(28, 28));

    // A 10 x 10 puzzle at a zoom that shows the backdrop where the old star was.
    QStringList small = BlankPicture(10, 10);
    PutStar(small, 5, 5, QChar('w'));
    QVERIFY(ShowBoard(*form, small, 10));
    QCOMPARE(CountColour(form->Board->Image->Picture(), clGreen, UnitSquare(*form, 28, 28)), 0);
    QVERIFY(UnitSquare(*form, 28, 28).bottom() < form->Board->Image->height());
    QCOMPARE(int(form->Game().Grid(28, 28).Star), int(scBlack));  // what lies beyond the board stays

    Click(*form, QPointF(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(form->Game().ChosenStar, PackRowCol(5, 5));
    QVERIFY(ColourInSquare(*form, {5, 5}, clLime) > 0);
    QCOMPARE(CountColour(form->Board->Image->Picture(), clGreen), 0);
}

void TestStarPresses::boardLaidOutWhileAMirrorIsLitKeepsItsColours()
{
    auto form = ShowHalves(mdSolve);
    QVERIFY(form);
    Click(*form, QPointF(10, 5));
    Click(*form, QPointF(10, 5), Qt::LeftButton, Qt::ShiftModifier);
    Press(*form, QPointF(3, 3), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(LitCells(*form), QList<QPoint>{QPoint(17, 7)});

    // Queued events run while a file loads: the board can be laid out anew before the release.
    QVERIFY(LoadPicture(*form, HalvesPicture()));
    Release(*form, QPointF(3, 3), Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(!form->Game().MirrorShown);
    QCOMPARE(form->Game().Grid(17, 7).FillColor, clWhite);
    QCOMPARE(PixelAtPoint(*form, {17, 7}), clWhite);
    QCOMPARE(CellShownInAnotherColour(*form), QString());
}

QTEST_MAIN(TestStarPresses)
#include "tst_starpresses.moc"
