// The board painter, checked on the pixels of the surface: frame, segments, cells, glyphs,
// the quick and the full repaint, and the drawing of a star edit.
//
// The boards are 3 x 3 at 20 pixels per world unit on a 400 x 400 surface, centred: world
// (x, y) is pixel (200 + 20 x, 200 + 20 y), the frame runs at pixels 140 and 260.

#include "TestBoards.h"
#include "ViewFixtures.h"
#include "SurfaceChecks.h"
#include "view/BoardLook.h"

#include <QTest>

class TestBoardPainter : public QObject {
    Q_OBJECT

private slots:
    void frameIsFiveBlackPixels_data();
    void frameIsFiveBlackPixels();
    void segmentLooks_data();
    void segmentLooks();
    void passingRoomShowsItsColourUntilCleared();
    void starsAreDrawnInTheirColours_data();
    void starsAreDrawnInTheirColours();
    void pointWithoutStarChangesNothing();
    void paintCellDrawsTheGlyphOverTheFill();
    void glyphsReadAtEveryZoom_data();
    void glyphsReadAtEveryZoom();
    void glyphsBesideTheFrameAreWhole_data();
    void glyphsBesideTheFrameAreWhole();
    void ruledOutAndRememberedStandOut();
    void cycleStarStepsAndRepaintsThePoint_data();
    void cycleStarStepsAndRepaintsThePoint();
    void singleRepaintsEqualTheFullRepaint_data();
    void singleRepaintsEqualTheFullRepaint();
    void quickRepaintHasNoStarsColoursOrMarkedLines();
    void paintersWaitForTheSurface();
    void marksShowUntilReplaced_data();
    void marksShowUntilReplaced();
    void overlayColoursStandApart();
    void coveredBoardHidesLinesAndStars();
    void namedStarsShowTheirLetters();
    void editorShowsStarsAndGridOnly_data();
    void editorShowsStarsAndGridOnly();
};

namespace {

constexpr TColor Pale = 0xC0FFC0;
constexpr TColor LineSilver = 0xE0E0E0;

QStringList Board3(QList<QPoint> whiteStars = {}, QList<QPoint> blackStars = {})
{
    QStringList picture = BlankPicture(3, 3);
    for (const QPoint& p : whiteStars)
        PutStar(picture, p.x(), p.y(), QChar('w'));
    for (const QPoint& p : blackStars)
        PutStar(picture, p.x(), p.y(), QChar('b'));
    return picture;
}

}  // namespace

void TestBoardPainter::frameIsFiveBlackPixels_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<int>("repaint");  // -1 full, else the Mode of a quick repaint
    QTest::addColumn<QList<TColor>>("run");  // from outside inward, 9 pixels

    const TColor o = clOlive;
    const TColor b = clBlack;
    const TColor s = clSilver;
    const TColor w = clWhite;
    const QList<TColor> plain = {o, o, b, b, b, b, b, w, w};
    for (const char* side : {"top", "left", "bottom", "right"})
        QTest::addRow("%s, full repaint", side) << side << -1 << plain;
    for (const char* side : {"top", "left"}) {
        QTest::addRow("%s, quick repaint while editing", side) << side << int(mdEdit) << plain;
        QTest::addRow("%s, quick repaint while solving", side) << side << int(mdSolve) << plain;
    }
    for (const char* side : {"bottom", "right"}) {
        QTest::addRow("%s, quick repaint while editing: 2 silver pixels", side)
            << side << int(mdEdit) << QList<TColor>{o, o, b, b, s, s, b, w, w};
        QTest::addRow("%s, quick repaint while solving: 1 silver pixel", side)
            << side << int(mdSolve) << QList<TColor>{o, o, b, b, s, b, b, w, w};
    }
}

void TestBoardPainter::frameIsFiveBlackPixels()
{
    QFETCH(QString, side);
    QFETCH(int, repaint);
    QFETCH(QList<TColor>, run);

    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3()));
    if (repaint >= 0) {
        form->Control->Game().Mode = static_cast<std::uint8_t>(repaint);
        form->Board->Painter->PaintGridLines();
    }
    // Across the middle of a side, where no grid line meets it.
    QPoint start(200, 136);
    QPoint step(0, 1);
    if (side == QLatin1String("bottom")) {
        start = {200, 264};
        step = {0, -1};
    } else if (side == QLatin1String("left")) {
        start = {136, 200};
        step = {1, 0};
    } else if (side == QLatin1String("right")) {
        start = {264, 200};
        step = {-1, 0};
    }
    QCOMPARE(PixelRun(form->Board->Image->Picture(), start.x(), start.y(), step.x(), step.y(), 9), run);
}

void TestBoardPainter::segmentLooks_data()
{
    QTest::addColumn<QStringList>("steps");
    // Across the segment, pixels 177 .. 183, a quarter of the way along it (clear of the cross
    // of a ruled-out segment in its middle).
    QTest::addColumn<QList<TColor>>("run");

    const TColor b = clBlack;
    const TColor s = clSilver;
    const TColor w = clWhite;
    QTest::newRow("undecided: 2 grey pixels") << QStringList{} << QList<TColor>{w, w, s, s, w, w, w};
    QTest::newRow("left click: 3 black pixels") << QStringList{"left"}
                                                << QList<TColor>{w, w, b, b, b, w, w};
    QTest::newRow("back to grey without a wipe: the black edge stays")
        << QStringList{"left", "grey"} << QList<TColor>{w, w, s, s, b, w, w};
    QTest::newRow("right click wipes the black line first")
        << QStringList{"left", "right"} << QList<TColor>{w, w, s, s, w, w, w};
    QTest::newRow("ruled out: 1 light silver pixel")
        << QStringList{"right"} << QList<TColor>{w, w, w, LineSilver, w, w, w};
}

void TestBoardPainter::segmentLooks()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<TColor>, run);

    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3()));
    // The vertical segment between cells (1, 1) and (1, 3), at pixel column 180.
    for (const QString& step : steps) {
        if (step == QLatin1String("left")) {
            MarkLine(*form, mbLeft, 1, 2);
        } else if (step == QLatin1String("right")) {
            MarkLine(*form, mbRight, 1, 2);
        } else {
            form->Control->Game().Grid(1, 2).LineState = lsGray;
            form->Board->Painter->RepaintVLine(1, 2);
        }
    }
    QCOMPARE(ScreenOfPoint(*form, 1, 2), QPoint(180, 160));
    QCOMPARE(PixelRun(form->Board->Image->Picture(), 177, 150, 1, 0, 7), run);
}

void TestBoardPainter::passingRoomShowsItsColourUntilCleared()
{
    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3({{3, 3}})));
    // One room of all nine cells around the white star in the middle.
    for (int r = 1; r <= 5; r += 2) {
        for (int c = 1; c <= 5; c += 2) {
            form->Control->Game().Grid(r, c).FillColor = Pale;
            form->Board->Painter->PaintCell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
        }
    }
    form->Board->Painter->PaintStar(3, 3);
    const QImage& picture = form->Board->Image->Picture();
    for (const QPoint cell : {QPoint(1, 1), QPoint(1, 5), QPoint(5, 3), QPoint(3, 1)})
        QCOMPARE(ColorOf(picture.pixel(ScreenOfPoint(*form, cell.x(), cell.y()))), Pale);
    QVERIFY(CountColour(picture, clRed, UnitSquare(*form, 3, 3)) > 0);

    form->Board->Painter->PaintBoard();  // the full repaint keeps the colours
    for (const QPoint cell : {QPoint(1, 1), QPoint(5, 5)})
        QCOMPARE(ColorOf(picture.pixel(ScreenOfPoint(*form, cell.x(), cell.y()))), Pale);
    // Between two cells of the room the grey side is drawn over the fill.
    QCOMPARE(ColorOf(picture.pixel(180, 160)), clSilver);

    ClearRoomColour(*form, 1, 1);
    QCOMPARE(CountColour(picture, Pale), 0);
    QCOMPARE(ColorOf(picture.pixel(ScreenOfPoint(*form, 1, 1))), clWhite);
    QVERIFY(CountColour(picture, clRed, UnitSquare(*form, 3, 3)) > 0);
}

void TestBoardPainter::starsAreDrawnInTheirColours_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("white");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<TColor>("colour");

    QTest::newRow("white star on a cell: red") << QPoint(3, 3) << true << false << clRed;
    QTest::newRow("black star on a cell: green") << QPoint(3, 3) << false << false << clGreen;
    QTest::newRow("white star on a vertex: red") << QPoint(2, 2) << true << false << clRed;
    QTest::newRow("black star on a vertical side: green") << QPoint(3, 2) << false << false
                                                          << clGreen;
    QTest::newRow("black star on a horizontal side: green") << QPoint(2, 3) << false << false
                                                            << clGreen;
    QTest::newRow("remembered black star: lime") << QPoint(3, 3) << false << true << clLime;
    QTest::newRow("remembered white star on a vertex: lime") << QPoint(4, 4) << true << true
                                                             << clLime;
}

void TestBoardPainter::starsAreDrawnInTheirColours()
{
    QFETCH(QPoint, point);
    QFETCH(bool, white);
    QFETCH(bool, remembered);
    QFETCH(TColor, colour);

    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, white ? Board3({point}) : Board3({}, {point})));
    const auto row = static_cast<std::int16_t>(point.x());
    const auto col = static_cast<std::int16_t>(point.y());
    if (remembered) {
        form->Control->Game().Grid(row, col).Chosen = 1;
        form->Board->Painter->PaintStar(row, col);
    }
    const QImage& picture = form->Board->Image->Picture();
    const QRect square = UnitSquare(*form, row, col);
    const TColor own = white ? clRed : clGreen;
    QVERIFY(CountColour(picture, colour, square) > 20);
    QCOMPARE(CountColour(picture, colour), CountColour(picture, colour, square));
    QCOMPARE(CountColour(picture, white ? clGreen : clRed), 0);
    if (remembered) {
        // Drawn over the glyph in its own colour, the lime one covers it exactly.
        QCOMPARE(CountColour(picture, own), 0);
        form->Control->Game().Grid(row, col).Chosen = 0;
        form->Board->Painter->PaintStar(row, col);
        QCOMPARE(CountColour(picture, clLime), 0);
        QVERIFY(CountColour(picture, own, square) > 20);
    }
}

void TestBoardPainter::pointWithoutStarChangesNothing()
{
    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3({{3, 3}})));
    MarkLine(*form, mbLeft, 1, 2);
    const QImage before = form->Board->Image->Picture().copy();
    for (const QPoint p : {QPoint(1, 1), QPoint(1, 2), QPoint(2, 2), QPoint(0, 1), QPoint(-1, -1)})
        form->Board->Painter->PaintStar(static_cast<std::int16_t>(p.x()), static_cast<std::int16_t>(p.y()));
    QCOMPARE(FirstDifference(form->Board->Image->Picture(), before), QString());
}

void TestBoardPainter::paintCellDrawsTheGlyphOverTheFill()
{
    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3({}, {{3, 3}})));
    form->Control->Game().Grid(3, 3).FillColor = Pale;
    form->Board->Painter->PaintCell(3, 3);
    const QImage& picture = form->Board->Image->Picture();
    const QRect cell(QPoint(181, 181), QPoint(218, 218));  // inside the grey sides
    const int green = CountColour(picture, clGreen, cell);
    QVERIFY(green > 20);
    QCOMPARE(CountColour(picture, Pale, cell) + green, cell.width() * cell.height());
}

void TestBoardPainter::glyphsReadAtEveryZoom_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("size");  // the glyph's width and height in pixels

    QTest::newRow("zoom 3: the smallest glyph") << 3 << 5;
    QTest::newRow("zoom 4: a fitted 50 x 64 board") << 4 << 5;
    QTest::newRow("zoom 11") << 11 << 9;
    QTest::newRow("zoom 40") << 40 << 33;
}

void TestBoardPainter::glyphsReadAtEveryZoom()
{
    QFETCH(int, unit);
    QFETCH(int, size);

    auto form = ShowForm();
    QVERIFY(form);
    // A white star on a cell, a black one on a vertex, both away from the frame (which is
    // painted last, over the glyphs of the cells next to it at the smallest zooms).
    QStringList board = BlankPicture(5, 5);
    PutStar(board, 3, 3, QChar('w'));
    PutStar(board, 6, 6, QChar('b'));
    QVERIFY(ShowBoard(*form, board, unit));
    const QImage& picture = form->Board->Image->Picture();
    const QRect white = ColourBox(picture, clRed);
    const QRect black = ColourBox(picture, clGreen);
    // At least 40% of a cell side (two world units), centred on the point.
    QVERIFY(size * 5 >= 2 * unit * 2);
    QCOMPARE(white.size(), QSize(size, size));
    QCOMPARE(black.size(), QSize(size, size));
    QCOMPARE(white.center(), ScreenOfPoint(*form, 3, 3));
    QCOMPARE(black.center(), ScreenOfPoint(*form, 6, 6));
    // Told apart by shape: the white one is a ring around an empty middle, the black one a
    // disc; both are round (their corners are empty).
    QVERIFY(ColorOf(picture.pixel(white.center())) != clRed);
    QCOMPARE(ColorOf(picture.pixel(black.center())), clGreen);
    const int whiteInk = CountColour(picture, clRed);
    const int blackInk = CountColour(picture, clGreen);
    QVERIFY2(whiteInk * 10 < blackInk * 8, qPrintable(QStringLiteral("%1 %2").arg(whiteInk).arg(blackInk)));
    for (const QRect& box : {white, black}) {
        QVERIFY(ColorOf(picture.pixel(box.topLeft())) != clRed);
        QVERIFY(ColorOf(picture.pixel(box.bottomRight())) != clGreen);
    }
}

void TestBoardPainter::glyphsBesideTheFrameAreWhole_data()
{
    QTest::addColumn<int>("unit");
    QTest::newRow("zoom 3: the smallest") << 3;
    QTest::newRow("zoom 4") << 4;
    QTest::newRow("zoom 5") << 5;
    QTest::newRow("zoom 20") << 20;
}

// Stars on every kind of point next to the frame (a cell, a side across it, a side along it and
// a vertex, at each of the four sides) show the same whole glyph as a star in the middle of the
// board, after a full repaint and after a repaint of the area around each.
void TestBoardPainter::glyphsBesideTheFrameAreWhole()
{
    QFETCH(int, unit);
    auto form = ShowForm({600, 600});
    QVERIFY(form);
    // A 12 x 12 board (rows and columns 0..24 doubled): stars far enough apart that their
    // glyphs never touch, the white ones beside the frame, one in the middle to compare with.
    const QList<QPoint> near = {{1, 1},  {1, 8},  {2, 15}, {2, 22}, {8, 1},   {15, 2}, {23, 8},
                                {22, 15}, {8, 23}, {15, 22}, {23, 23}, {22, 2}};
    QStringList board = BlankPicture(12, 12);
    for (const QPoint& p : near)
        PutStar(board, p.x(), p.y(), QChar('w'));
    PutStar(board, 12, 12, QChar('w'));
    PutStar(board, 23, 11, QChar('b'));  // a black one in a cell on the bottom row
    PutStar(board, 12, 14, QChar('b'));  // and one in the middle
    QVERIFY(ShowBoard(*form, board, unit));
    const int size = StarSize(unit);
    const auto box = [&](int row, int col) {
        const QPoint centre = ScreenOfPoint(*form, row, col);
        return QRect(centre - QPoint(size, size), QSize(2 * size + 1, 2 * size + 1));
    };
    for (const bool repainted : {false, true}) {
        if (repainted)
            for (const QPoint& p : near + QList<QPoint>{{23, 11}})
                form->Board->Painter->RepaintPoint(static_cast<std::int16_t>(p.x()),
                                            static_cast<std::int16_t>(p.y()));
        const QImage& picture = form->Board->Image->Picture();
        const int ring = CountColour(picture, clRed, box(12, 12));
        const int disc = CountColour(picture, clGreen, box(12, 14));
        QVERIFY(ring > 0 && disc > ring);
        for (const QPoint& p : near)
            QVERIFY2(CountColour(picture, clRed, box(p.x(), p.y())) == ring,
                     qPrintable(QStringLiteral("(%1, %2): %3 of %4 pixels")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(CountColour(picture, clRed, box(p.x(), p.y())))
                                    .arg(ring)));
        QCOMPARE(CountColour(picture, clGreen, box(23, 11)), disc);
    }
}

void TestBoardPainter::ruledOutAndRememberedStandOut()
{
    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3({{1, 1}}, {{3, 3}})));
    const QImage& picture = form->Board->Image->Picture();
    // A ruled-out segment carries a cross in a colour of its own over its middle, wider than
    // the line.
    QCOMPARE(CountColour(picture, RuledOutMarkColor), 0);
    MarkLine(*form, mbRight, 1, 4);
    const QRect cross = ColourBox(picture, RuledOutMarkColor);
    QVERIFY((cross.center() - ScreenOfPoint(*form, 1, 4)).manhattanLength() <= 2);
    QVERIFY(cross.width() >= 8 && cross.height() >= 8);
    MarkLine(*form, mbLeft, 1, 4);
    QCOMPARE(CountColour(picture, RuledOutMarkColor), 0);

    // A remembered star is lime inside a blue ring; the ring goes with the mark.
    form->Control->Game().RememberStar(3, 3);
    form->Control->ShowChanges();
    const QRect ring = ColourBox(picture, ChosenRingColor);
    QCOMPARE(ring.center(), ScreenOfPoint(*form, 3, 3));
    QVERIFY(ring.contains(ColourBox(picture, ChosenStarColor)));
    QVERIFY(ring.width() > ColourBox(picture, ChosenStarColor).width());
    QCOMPARE(CountColour(picture, clGreen), 0);
    form->Control->Game().RememberStar(1, 1);  // the mark and its ring move on
    form->Control->ShowChanges();
    QCOMPARE(ColourBox(picture, ChosenRingColor).center(), ScreenOfPoint(*form, 1, 1));
    QVERIFY(CountColour(picture, clGreen) > 0);
    QCOMPARE(CountColour(picture, clRed), 0);
}

void TestBoardPainter::cycleStarStepsAndRepaintsThePoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QList<int>>("stars");

    QTest::newRow("left on a cell: white, black, none")
        << QPoint(3, 3) << QList<int>{1, 1, 1} << QList<int>{1, 2, 0};
    QTest::newRow("right on a vertex: black, white, none")
        << QPoint(2, 2) << QList<int>{2, 2, 2} << QList<int>{2, 1, 0};
    QTest::newRow("middle acts as right, on a vertical side")
        << QPoint(3, 2) << QList<int>{3, 3, 3} << QList<int>{2, 1, 0};
    QTest::newRow("left then right on a horizontal side")
        << QPoint(2, 3) << QList<int>{1, 2, 2} << QList<int>{1, 0, 2};
}

void TestBoardPainter::cycleStarStepsAndRepaintsThePoint()
{
    QFETCH(QPoint, point);
    QFETCH(QList<int>, buttons);
    QFETCH(QList<int>, stars);

    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3()));
    form->Control->Game().Mode = mdEdit;
    const auto row = static_cast<std::int16_t>(point.x());
    const auto col = static_cast<std::int16_t>(point.y());
    const QImage& picture = form->Board->Image->Picture();
    const QRect square = UnitSquare(*form, row, col);
    const QPoint at = ScreenOfPoint(*form, row, col);
    for (int i = 0; i < buttons.size(); ++i) {
        CycleStar(*form, static_cast<std::uint8_t>(buttons[i]), row, col);
        QCOMPARE(int(form->Game().Grid(row, col).Star), stars[i]);
        QCOMPARE(CountColour(picture, clRed, square) > 0, stars[i] == scWhite);
        QCOMPARE(CountColour(picture, clGreen, square) > 0, stars[i] == scBlack);
        QCOMPARE(CountColour(picture, clRed) + CountColour(picture, clGreen),
                 CountColour(picture, clRed, square) + CountColour(picture, clGreen, square));
        // The sides through the point are grey again inside the wiped square.
        if (form->Game().Grid(row, col).Kind == pkVertex || form->Game().Grid(row, col).Kind == pkHLine)
            QCOMPARE(ColorOf(picture.pixel(at + QPoint(12, 0))), clSilver);
        if (form->Game().Grid(row, col).Kind == pkVertex || form->Game().Grid(row, col).Kind == pkVLine)
            QCOMPARE(ColorOf(picture.pixel(at + QPoint(0, -12))), clSilver);
    }
    QVERIFY(form->Game().Modified);
}

void TestBoardPainter::singleRepaintsEqualTheFullRepaint_data()
{
    // Steps, each "what row col": L and R click a segment with the left and right button,
    // U takes the last move back, J judges the star at the point, C clears the colour of the
    // room of a cell, E cycles a star while editing (button 1 or 2 as "E1"/"E2"), K remembers
    // a star, M lights the mirror of a cell, H puts it out.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("unit");

    const QList<std::pair<const char*, QStringList>> rows = {
        {"a black line", {"L 3 4"}},
        {"a black line back to grey", {"L 3 4", "R 3 4"}},
        {"grey to silver and back", {"R 3 4", "L 3 4"}},
        {"undo of a black line at the frame", {"L 1 2", "L 5 2", "U", "U"}},
        {"a black line taken out of a crossing",
         {"L 1 4", "L 3 4", "L 2 3", "L 2 5", "R 2 3", "U", "R 3 4"}},
        {"clicks on frame segments", {"R 0 3", "L 7 8", "R 8 5"}},
        {"a room coloured and cleared", {"L 1 2", "L 2 1", "J 1 1", "C 1 1"}},
        {"star edits next to the frame",
         {"E1 1 1", "E2 1 2", "E1 2 1", "E1 7 7", "E2 7 7", "E1 1 1", "E1 1 1"}},
        {"a remembered star moves", {"K 1 1", "K 5 5", "K 6 7"}},
        {"a mirror cell lit and put out", {"K 5 5", "M 3 3", "H", "M 7 3", "H"}},
    };
    for (const int unit : {20, 5}) {
        for (const auto& [name, steps] : rows)
            QTest::addRow("%s, zoom %d", name, unit) << steps << unit;
    }
}

void TestBoardPainter::singleRepaintsEqualTheFullRepaint()
{
    QFETCH(QStringList, steps);
    QFETCH(int, unit);

    // 4 x 4: a white star in the top-left cell, a black one in a middle cell and a white one
    // on a side in the bottom row.
    QStringList picture = BlankPicture(4, 4);
    PutStar(picture, 1, 1, QChar('w'));
    PutStar(picture, 5, 5, QChar('b'));
    PutStar(picture, 6, 7, QChar('w'));
    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, picture, unit));
    TPuzzleGame& game = form->Control->Game();
    TMyImage& image = *form->Board->Image;
    // A mark on the backdrop, which only a full repaint would cover.
    constexpr TColor Marker = clFuchsia;
    image.SetPenColor(Marker);
    image.SetPenWidth(1);
    image.MoveTo(0, 0);
    image.LineTo(0, 0);

    for (const QString& step : steps) {
        const QStringList parts = step.split(QChar(' '));
        const QChar what = parts[0][0];
        const auto row = static_cast<std::int16_t>(parts.value(1).toInt());
        const auto col = static_cast<std::int16_t>(parts.value(2).toInt());
        // The editor shows the board in a look of its own: a change of panel shows the whole
        // board again, and the steps after it repaint single points.
        const std::uint8_t mode = what == QChar('E') ? mdEdit : mdSolve;
        if (mode != game.Mode) {
            game.Mode = mode;
            form->Board->Painter->PaintBoard();
            image.SetPenColor(Marker);
            image.SetPenWidth(1);
            image.MoveTo(0, 0);
            image.LineTo(0, 0);
        }
        TMoveRec undone{};
        switch (what.toLatin1()) {
        case 'L':
            game.MarkLine(mbLeft, row, col);
            break;
        case 'R':
            game.MarkLine(mbRight, row, col);
            break;
        case 'U':
            QVERIFY(game.UndoMove(undone));
            break;
        case 'J':
            game.JudgeStar(row, col);
            break;
        case 'C':
            game.ClearRoomColour(row, col);
            break;
        case 'E':
            game.CycleStar(static_cast<std::uint8_t>(parts[0].mid(1).toInt()), row, col);
            break;
        case 'K':
            game.RememberStar(row, col);
            break;
        case 'M':
            game.ShowMirrorCell(row, col);
            QVERIFY(game.MirrorShown);
            break;
        default:
            game.HideMirrorCell();
            break;
        }
        form->Control->ShowChanges();
        QCOMPARE(form->Beeps, 0);  // no click was refused
        QCOMPARE(image.Pixel(0, 0), Marker);  // the step was not shown by a full repaint
        // The full repaint on the same surface starts from a cleared image, as a fresh one.
        QImage quick = image.Picture().copy();
        quick.setPixel(0, 0, PixelOf(BackdropColor));
        form->Board->Painter->PaintBoard();
        QVERIFY2(FirstDifference(quick, image.Picture()).isEmpty(),
                 qPrintable(step + QStringLiteral(": ") + FirstDifference(quick, image.Picture())));
        image.SetPenColor(Marker);
        image.SetPenWidth(1);
        image.MoveTo(0, 0);
        image.LineTo(0, 0);
    }
}

void TestBoardPainter::quickRepaintHasNoStarsColoursOrMarkedLines()
{
    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3({{3, 3}}, {{2, 2}})));
    form->Control->Game().Grid(1, 1).FillColor = Pale;
    MarkLine(*form, mbLeft, 5, 2);
    form->Board->Painter->PaintBoard();
    const QImage& picture = form->Board->Image->Picture();
    QVERIFY(CountColour(picture, Pale) > 0 && CountColour(picture, clRed) > 0);

    form->Control->Game().Mode = mdSolve;
    form->Board->Painter->PaintGridLines();
    for (const TColor absent : {clRed, clGreen, Pale, LineSilver})
        QCOMPARE(CountColour(picture, absent), 0);
    QCOMPARE(ColorOf(picture.pixel(ScreenOfPoint(*form, 1, 1))), clWhite);
    // The black side at pixel column 180 is a 1-pixel grid line again.
    QCOMPARE(PixelRun(picture, 179, 240, 1, 0, 3), (QList<TColor>{clWhite, clSilver, clWhite}));
    QCOMPARE(ColorOf(picture.pixel(5, 5)), clOlive);
}

void TestBoardPainter::paintersWaitForTheSurface()
{
    auto form = std::make_unique<TScriptedForm>();  // never shown: no surface
    QVERIFY(LoadPicture(*form, Board3({{3, 3}})));
    QVERIFY(form->Board->Image == nullptr && form->Board->Painter == nullptr);
    CycleStar(*form, mbLeft, 2, 2);
    form->Board->FitBoard();
    form->Board->CentreViewOn(1, 1);
    QCOMPARE(int(form->Game().Grid(2, 2).Star), int(scWhite));
}

void TestBoardPainter::marksShowUntilReplaced_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("point");

    for (const int kind : {int(mkHint), int(mkHintReason), int(mkFailedRoom), int(mkWrongLine),
                           int(mkMissingLine), int(mkDifference)}) {
        QTest::addRow("kind %d on a cell", kind) << kind << QPoint(3, 3);
        QTest::addRow("kind %d on a vertical side", kind) << kind << QPoint(3, 2);
        QTest::addRow("kind %d on a horizontal side", kind) << kind << QPoint(2, 3);
    }
}

void TestBoardPainter::marksShowUntilReplaced()
{
    QFETCH(int, kind);
    QFETCH(QPoint, point);

    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3({{1, 1}})));
    const QImage& picture = form->Board->Image->Picture();
    const TColor colour = MarkColor(static_cast<TMarkKind>(kind));
    QCOMPARE(CountColour(picture, colour), 0);
    const auto row = static_cast<std::int16_t>(point.x());
    const auto col = static_cast<std::int16_t>(point.y());
    ShowMarks(*form, {{static_cast<TMarkKind>(kind), row, col}});
    // Where the mark belongs: around the cell's centre, or along the segment.
    const QRect box = ColourBox(picture, colour);
    QVERIFY(!box.isEmpty());
    QVERIFY((box.center() - ScreenOfPoint(*form, row, col)).manhattanLength() <= 1);
    const bool cell = row % 2 != 0 && col % 2 != 0;
    if (cell) {
        QVERIFY(box.width() >= 30 && box.height() >= 30);
        QVERIFY(ColorOf(picture.pixel(box.center())) != colour);  // an outline
    } else {
        // A cell side (40 pixels) and the pen's ends.
        QCOMPARE(std::max(box.width(), box.height()), 40 + MarkSegmentWidth);
        QCOMPARE(std::min(box.width(), box.height()), MarkSegmentWidth);
    }
    // Kept by a repaint of something else, and by the single repaint next to it.
    MarkLine(*form, mbLeft, 5, 4);
    QCOMPARE(ColourBox(picture, colour), box);
    form->Board->Painter->PaintBoard();
    QCOMPARE(ColourBox(picture, colour), box);
    // The next call replaces the marks (the frame, painted last, takes a pixel of the corner
    // cell's outline); an empty one clears them.
    ShowMarks(*form, {{static_cast<TMarkKind>(kind), 5, 5}});
    QVERIFY((ColourBox(picture, colour).center() - ScreenOfPoint(*form, 5, 5)).manhattanLength() <= 2);
    ShowMarks(*form, {});
    QCOMPARE(CountColour(picture, colour), 0);
}

void TestBoardPainter::overlayColoursStandApart()
{
    // The keyboard cursor shows over any mark, and a failed room's outline next to star glyphs:
    // each pair differs by at least 96 in some channel, so that one is never taken for the other.
    const auto apart = [](TColor a, TColor b) {
        int most = 0;
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        return most >= 96;
    };
    for (const int kind : {int(mkHint), int(mkHintReason), int(mkFailedRoom), int(mkWrongLine),
                           int(mkMissingLine), int(mkDifference)})
        QVERIFY2(apart(CursorColor, MarkColor(static_cast<TMarkKind>(kind))),
                 qPrintable(QString::number(kind)));
    for (const TColor line : {RuledOutMarkColor, LineLook(lsSilver).Color, LineLook(lsGray).Color,
                              LineLook(lsBlack).Color})
        QVERIFY(apart(CursorColor, line));
    for (const TColor star : {StarGlyphColor[scWhite], StarGlyphColor[scBlack], ChosenStarColor})
        QVERIFY(apart(MarkColor(mkFailedRoom), star));
}

void TestBoardPainter::coveredBoardHidesLinesAndStars()
{
    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3({{1, 1}}, {{3, 3}})));
    MarkLine(*form, mbLeft, 1, 4);
    ShowMarks(*form, {{mkHint, 5, 5}});
    const QImage& picture = form->Board->Image->Picture();
    const QImage shown = picture.copy();
    ShowCovered(*form, true);
    for (const TColor hidden : {clRed, clGreen, MarkColor(mkHint)})
        QCOMPARE(CountColour(picture, hidden), 0);
    QCOMPARE(ColorOf(picture.pixel(ScreenOfPoint(*form, 1, 4) + QPoint(0, 5))), clSilver);
    QCOMPARE(ColorOf(picture.pixel(ScreenOf(*form, -3, 0))), clBlack);  // the frame stays
    // A change while covered stays hidden; the board shows again as it is.
    MarkLine(*form, mbLeft, 3, 4);
    QCOMPARE(CountColour(picture, clBlack, UnitSquare(*form, 3, 4)), 0);
    ShowCovered(*form, false);
    QVERIFY(CountColour(picture, clGreen) > 0);
    QCOMPARE(ColorOf(picture.pixel(ScreenOfPoint(*form, 3, 4) + QPoint(0, 8))), clBlack);
    MarkLine(*form, mbRight, 3, 4);
    QCOMPARE(FirstDifference(picture, shown), QString());
}

// A star that a hint names gets its letter up and to the right of its glyph while the mark
// shows; at a zoom too small for a letter nothing is drawn.
void TestBoardPainter::namedStarsShowTheirLetters()
{
    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, Board3({{1, 1}}, {{3, 3}})));
    const QImage& picture = form->Board->Image->Picture();
    const TColor letter = MarkColor(mkStarName);
    QCOMPARE(CountColour(picture, letter), 0);

    ShowMarks(*form, {{mkStarName, 3, 3, 1}});  // 星B
    const QRect ink = ColourBox(picture, letter);
    QVERIFY(!ink.isEmpty());
    const QPoint star = ScreenOfPoint(*form, 3, 3);
    QVERIFY2(ink.left() > star.x() && ink.bottom() < star.y(),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    QVERIFY(ink.height() >= 6);
    QVERIFY(CountColour(picture, clGreen) > 0);  // the glyph stays

    Zoom(*form, 6);
    QCOMPARE(CountColour(picture, letter), 0);
    Zoom(*form, 20);
    QVERIFY(CountColour(picture, letter) > 0);
    ShowMarks(*form, {});
    QCOMPARE(CountColour(picture, letter), 0);
}

void TestBoardPainter::editorShowsStarsAndGridOnly_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("stars kept") << QString();
    QTest::newRow("corner star removed") << QStringLiteral("corner");
    QTest::newRow("side star removed") << QStringLiteral("side");
    QTest::newRow("all stars cleared") << QStringLiteral("all");
}

// The board a game left behind (black lines, ruled-out crosses, a coloured room, a remembered
// star) shows in the editor exactly as the same stars on a board just laid out: the frame, the
// grid and the stars. Stars removed there leave no crosses on the lines that were beside them.
void TestBoardPainter::editorShowsStarsAndGridOnly()
{
    QFETCH(QString, edit);
    // A white star in the top left cell, a black one on the right side of the middle cell and
    // one on the bottom right corner vertex of the middle cell.
    QStringList played = Board3({{1, 1}}, {{3, 4}, {4, 4}});
    QStringList expected = played;
    if (edit == QLatin1String("corner") || edit == QLatin1String("all"))
        PutStar(expected, 4, 4, QChar('.'));
    if (edit == QLatin1String("side") || edit == QLatin1String("all"))
        PutStar(expected, 3, 4, QChar('.'));
    if (edit == QLatin1String("all"))
        PutStar(expected, 1, 1, QChar('.'));

    auto form = ShowForm();
    QVERIFY(form);
    QVERIFY(ShowBoard(*form, expected));
    form->Control->Game().Mode = mdEdit;
    form->Board->Painter->PaintBoard();
    const QImage fresh = form->Board->Image->Picture().copy();
    QCOMPARE(CountColour(fresh, RuledOutMarkColor), 0);

    QVERIFY(ShowBoard(*form, played));
    TPuzzleGame& game = form->Control->Game();
    game.Mode = mdSolve;
    MarkLine(*form, mbLeft, 2, 1);
    MarkLine(*form, mbLeft, 1, 2);  // the top left cell is a room of its own: coloured
    MarkLine(*form, mbRight, 5, 2);  // ruled out
    MarkLine(*form, mbRight, 2, 5);
    game.JudgeStar(1, 1);
    game.RememberStar(3, 4);
    form->Control->ShowChanges();
    const QImage& picture = form->Board->Image->Picture();
    QVERIFY(CountColour(picture, RuledOutMarkColor) > 0);
    QVERIFY(CountColour(picture, ChosenRingColor) > 0);

    game.Mode = mdEdit;
    form->Board->Painter->PaintBoard();
    if (edit == QLatin1String("corner") || edit == QLatin1String("all"))
        CycleStar(*form, mbLeft, 4, 4);  // black: the left button takes it away
    if (edit == QLatin1String("side") || edit == QLatin1String("all"))
        CycleStar(*form, mbLeft, 3, 4);
    if (edit == QLatin1String("all"))
        CycleStar(*form, mbRight, 1, 1);  // white: the right button takes it away
    if (edit == QLatin1String("all")) {  // the editor's 全消去 shows the whole board again
        form->Board->Painter->PaintBoard();
    }
    QCOMPARE(CountColour(picture, RuledOutMarkColor), 0);
    QCOMPARE(FirstDifference(picture, fresh), QString());
}

QTEST_MAIN(TestBoardPainter)
#include "tst_boardpainter.moc"
