// The drawing surface: the transform both ways, lines, rectangles, flood fills, text and the
// camera.

#include "surface/Canvas.h"
#include "SurfaceChecks.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

// Draws on real surfaces and compares the resulting pixels and converted coordinates with values
// worked out by hand. Most tests build a small image through Surface, set origin, unit and axes,
// draw, and then measure the picture by the box and the count of a colour. Flood fills are instead
// checked against ReferenceFill, a slow breadth-first fill run on a copy of the picture taken
// before the call. Text is checked against TextBox, which draws the same text on a separate probe
// image. Pen, brush and font settings stay on a surface between calls, so the order of the setters
// within a test matters.
class TestMyImage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills a table,
    // and the test then runs once per row. Renaming one of the two alone breaks the pair.
    void worldToScreenRoundsTiesToEven_data();
    void worldToScreenRoundsTiesToEven();
    void screenToWorldInvertsWorldToScreen_data();
    void screenToWorldInvertsWorldToScreen();
    void moveOriginRefusesAnOverflow();
    void linesCoverTheirWidthWithSquareEnds_data();
    void linesCoverTheirWidthWithSquareEnds();
    void rectWTakesBothXFirst();
    void floodFillMatchesAPlainFill_data();
    void floodFillMatchesAPlainFill();
    void floodFillMatchesAPlainFillOnRandomPictures();
    void fillRectWCoversWhateverIsInside();
    void framedRectWKeepsAnOutlineInThePenColour();
    void fillRectWFillsTheVisiblePartOfARectangleWhoseCentreIsOffTheImage();
    void clearToLeavesTheBrushAsItWas();
    void textNearWCentresTheInkOfAGlyph_data();
    void textNearWCentresTheInkOfAGlyph();
    void textAlignedWPlacesTheTextBox_data();
    void textAlignedWPlacesTheTextBox();
    void textWithSolidBrushHasABackground();
    void blanksWithoutBackgroundChangeNothing();
    void drawsInAJapaneseGothicFont();
};

namespace {

// The image has no parent widget, so the returned pointer is its sole owner. Resizing changes the
// control, and AdoptControlSize then brings the picture to that size. The tests count on exact
// dimensions, as where clearing a 20 by 10 surface must give 200 pixels.
std::unique_ptr<TMyImage> Surface(int width, int height)
{
    auto surface = std::make_unique<TMyImage>(nullptr);
    surface->resize(width, height);
    surface->AdoptControlSize();
    return surface;
}

// The box of a text in a font size as TextOut fills it under a solid brush: the text's ink, or
// for a text without ink its advance by the line height.
QSize TextBox(int points, const QString& text);

// Pixel pictures: '.' white, '#' black, 'o' green, 'r' red, 'S' white where a fill starts.
TColor ColourOfChar(QChar c)
{
    // toLatin1 gives 0 for a character outside Latin-1, so such a character ends up white like '.'
    // and 'S'.
    switch (c.toLatin1()) {
    case '#':
        return clBlack;
    case 'o':
        return clGreen;
    case 'r':
        return clRed;
    default:
        return clWhite;
    }
}

// Paints one pixel per character and returns the position of 'S', the last one if there are
// several, or (-1, -1) if there is none. The pen is left at width 1 in the colour of the last
// character, so a caller that needs a certain pen colour has to set it afterwards.
QPoint DrawPicture(TMyImage& surface, const QStringList& picture)
{
    QPoint start(-1, -1);
    for (int y = 0; y < picture.size(); ++y) {
        for (int x = 0; x < picture[y].size(); ++x) {
            surface.SetPenColor(ColourOfChar(picture[y][x]));
            surface.SetPenWidth(1);
            surface.MoveTo(x, y);
            // A line that ends where it starts has to paint its one pixel; the picture would stay
            // empty if LineTo left out the end point.
            surface.LineTo(x, y);
            if (picture[y][x] == QChar('S'))
                start = QPoint(x, y);
        }
    }
    return start;
}

// The plain breadth-first fill that the scanline fill must agree with.
QImage ReferenceFill(QImage image, int style, QPoint start, TColor brush, TColor border)
{
    // A start off the image fills nothing. This has to be tested before the pixel at the start is
    // read.
    if (!image.rect().contains(start))
        return image;
    // The raw start pixel is kept because a surface fill spreads over pixels equal to it.
    const QRgb first = image.pixel(start);
    auto belongs = [&](QRgb p) {
        // A border fill takes in whatever is not the border colour, including pixels that already
        // have the brush colour. A surface fill takes in pixels equal to the start pixel.
        return style == fsBorder ? ColorOf(p) != border : p == first;
    };
    // A start on the border colour leaves the picture unchanged, and so does a surface fill whose
    // brush is the colour already at the start.
    if (!belongs(first) || (style == fsSurface && ColorOf(first) == brush))
        return image;
    // One mark per pixel, row after row. At a width of 10, pixel (3, 2) has index 23.
    std::vector<char> seen(static_cast<std::size_t>(image.width() * image.height()), 0);
    std::deque<QPoint> queue{start};
    // A pixel is marked when it enters the queue, not when it leaves it, so two neighbours cannot
    // queue it twice.
    seen[static_cast<std::size_t>(start.y() * image.width() + start.x())] = 1;
    std::vector<QPoint> area;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        area.push_back(p);
        // Four neighbours, no diagonals: an area must not leak between two border pixels that
        // touch at a corner.
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + step;
            // The bounds test has to come before the index is computed. At a width of 10, the
            // point (-1, 1) would give index 9, the last pixel of the row above.
            if (!image.rect().contains(q))
                continue;
            char& mark = seen[static_cast<std::size_t>(q.y() * image.width() + q.x())];
            if (mark == 0 && belongs(image.pixel(q))) {
                mark = 1;
                queue.push_back(q);
            }
        }
    }
    // Painting waits until the search is over, so the membership test reads the untouched picture
    // throughout.
    for (const QPoint p : area)
        image.setPixel(p, PixelOf(brush));
    return image;
}

// Both colours are needed for the box: ink that reaches the edge of the background hides the
// silver there, so silver alone could come out too small. For blanks the red box is empty and the
// silver one decides. The text has to fit into 400 by 200 pixels, or the picture would cut the box
// off.
QSize TextBox(int points, const QString& text)
{
    auto probe = Surface(400, 200);
    probe->SetFontSize(points);
    probe->SetFontColor(clRed);
    probe->SetBrushColor(clSilver);
    probe->SetBrushStyle(bsSolid);
    probe->TextOut(0, 0, text);
    return ColourBox(probe->Picture(), clSilver).united(ColourBox(probe->Picture(), clRed)).size();
}

}  // namespace

// Without the flip a point lands at column originX + unit * x and row originY - unit * y, and the
// flip turns the minus for y into a plus. The products are exact halves in the tie rows, so those
// rows really test the rounding rule. Rows that do not fit still state the values written to the
// outputs: the nearest limit, or 0 for something that is not a number.
void TestMyImage::worldToScreenRoundsTiesToEven_data()
{
    QTest::addColumn<int>("originX");
    QTest::addColumn<int>("originY");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");
    QTest::addColumn<bool>("fits");

    const int most = std::numeric_limits<std::int32_t>::max();
    const int least = std::numeric_limits<std::int32_t>::min();
    // 100 + 5 * 0.5 is 102.5, halfway between 102 and 103, and the even one is 102. Rounding
    // halves away from zero would give 103.
    QTest::newRow("102.5 goes down to 102") << 100 << 0 << 5 << false << 0.5 << 0.0 << 102 << 0
                                            << true;
    QTest::newRow("107.5 goes up to 108") << 100 << 0 << 5 << false << 1.5 << 0.0 << 108 << 0
                                          << true;
    // 100 - 2.5 is 97.5, which goes to the even 98. With the next rows it shows that the rule is
    // about even numbers and not about a direction.
    QTest::newRow("97.5 goes up to 98") << 100 << 0 << 5 << false << -0.5 << 0.0 << 98 << 0
                                        << true;
    QTest::newRow("-2.5 goes up to -2") << 0 << 0 << 1 << false << -2.5 << 0.0 << -2 << 0
                                        << true;
    QTest::newRow("3.5 goes up to 4") << 0 << 0 << 1 << false << 3.5 << 0.0 << 4 << 0 << true;
    // 200 - 10 * 3 is 170: a larger y lies higher on the screen, where rows count downward.
    QTest::newRow("y up without the flip") << 0 << 200 << 10 << false << 0.0 << 3.0 << 0 << 170
                                           << true;
    QTest::newRow("flipped: larger y lies lower") << 0 << 200 << 10 << true << 0.0 << 3.0 << 0
                                                  << 230 << true;
    QTest::newRow("flipped: negative y lies higher") << 0 << 200 << 10 << true << 0.0 << -3.0
                                                     << 0 << 170 << true;
    QTest::newRow("flipped: 201.5 goes up to 202") << 0 << 200 << 1 << true << 0.0 << 1.5 << 0
                                                   << 202 << true;
    QTest::newRow("the largest column fits") << 0 << 0 << 1 << false << 2147483647.0 << 0.0
                                             << most << 0 << true;
    // 2147483647.5 ties to the even 2147483648, one more than 32 bits hold. The range therefore
    // has to be judged on the rounded value; cutting off the fraction first would wrongly accept
    // it.
    QTest::newRow("a tie past the largest column does not")
        << 0 << 0 << 1 << false << 2147483647.5 << 0.0 << most << 0 << false;
    // Here the tie helps: -2147483648.5 rounds to -2147483648, which is the smallest value that
    // fits.
    QTest::newRow("the smallest column fits (a tie to even)")
        << 0 << 0 << 1 << false << -2147483648.5 << 0.0 << least << 0 << true;
    // 100 + 40 * 1e9 is far above the 32-bit limit, so the column stops at the limit while the row
    // is still converted normally.
    QTest::newRow("far right does not fit") << 100 << 0 << 40 << false << 1e9 << 0.0 << most
                                            << 0 << false;
    QTest::newRow("far down does not fit") << 0 << 0 << 40 << true << 0.0 << 1e9 << 0 << most
                                           << false;
    QTest::newRow("far left does not fit") << 0 << 0 << 40 << false << -1e300 << 0.0 << least
                                           << 0 << false;
    // A comparison with a NaN is false, so a plain range check such as "less than the minimum or
    // more than the maximum" would let it through.
    QTest::newRow("not a number does not fit")
        << 0 << 0 << 40 << false << std::numeric_limits<double>::quiet_NaN() << 0.0 << 0 << 0
        << false;
}

void TestMyImage::worldToScreenRoundsTiesToEven()
{
    QFETCH(int, originX);
    QFETCH(int, originY);
    QFETCH(int, unit);
    QFETCH(bool, flipped);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, sx);
    QFETCH(int, sy);
    QFETCH(bool, fits);

    auto surface = Surface(10, 10);
    surface->SetOrigin(originX, originY);
    surface->SetUnit(unit);
    if (flipped)
        surface->ScaleAxes(1, -1);
    // -7 is not an expected value in the table, so an output the call leaves unwritten shows up,
    // even in the rows where it returns false.
    std::int32_t actualX = -7;
    std::int32_t actualY = -7;
    QCOMPARE(surface->WorldToScreen(x, y, actualX, actualY), fits);
    QCOMPARE(actualX, sx);
    QCOMPARE(actualY, sy);
}

// Each row gives a zoom and a 2 by 3 matrix, whose third column is a shift. The matrices have to
// be invertible, or there is no way back from the screen. The last one has determinant 0.6 * 1.2 +
// 1.6 * 0.8 = 2.
void TestMyImage::screenToWorldInvertsWorldToScreen_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("m11");
    QTest::addColumn<double>("m12");
    QTest::addColumn<double>("m13");
    QTest::addColumn<double>("m21");
    QTest::addColumn<double>("m22");
    QTest::addColumn<double>("m23");

    QTest::newRow("identity, zoom 60") << 60 << 1.0 << 0.0 << 0.0 << 0.0 << 1.0 << 0.0;
    QTest::newRow("the board's flip, zoom 3") << 3 << 1.0 << 0.0 << 0.0 << 0.0 << -1.0 << 0.0;
    QTest::newRow("the board's flip, zoom 40") << 40 << 1.0 << 0.0 << 0.0 << 0.0 << -1.0 << 0.0;
    QTest::newRow("flip with a shift") << 17 << 1.0 << 0.0 << 2.25 << 0.0 << -1.0 << -3.5;
    QTest::newRow("turned and stretched") << 9 << 0.6 << -1.6 << 0.5 << 0.8 << 1.2 << -1.0;
}

// Checks both round trips, which promise different things. Starting from a pixel the way back is
// exact, while starting from a world point it loses up to half a pixel to rounding.
void TestMyImage::screenToWorldInvertsWorldToScreen()
{
    QFETCH(int, unit);
    QFETCH(double, m11);
    QFETCH(double, m12);
    QFETCH(double, m13);
    QFETCH(double, m21);
    QFETCH(double, m22);
    QFETCH(double, m23);

    auto surface = Surface(10, 10);
    // The origin is well outside the 10 by 10 image: the conversion is plain arithmetic and has to
    // hold for pixels that are not on the picture.
    surface->SetOrigin(313, -41);
    surface->SetUnit(unit);
    // The matrix counts rows and columns from 1, so the element at index 0 is a filler and the
    // coefficients start at index 1.
    surface->Matrix[1] = {0.0, m11, m12, m13};
    surface->Matrix[2] = {0.0, m21, m22, m23};

    // Pixel -> world -> pixel comes back exactly.
    for (int sx = -30; sx <= 30; sx += 7) {
        for (int sy = -30; sy <= 30; sy += 5) {
            double x = 0.0;
            double y = 0.0;
            surface->ScreenToWorld(313 + sx, -41 + sy, x, y);
            std::int32_t backX = 0;
            std::int32_t backY = 0;
            QVERIFY(surface->WorldToScreen(x, y, backX, backY));
            QCOMPARE(backX, 313 + sx);
            QCOMPARE(backY, -41 + sy);
        }
    }
    // World -> pixel -> world lands within half a pixel, measured on the plane.
    const double halfPixel = 0.5 / unit + 1e-12;
    for (double x = -64.0; x <= 64.0; x += 3.37) {
        for (double y = -64.0; y <= 64.0; y += 5.11) {
            std::int32_t sx = 0;
            std::int32_t sy = 0;
            QVERIFY(surface->WorldToScreen(x, y, sx, sy));
            double backX = 0.0;
            double backY = 0.0;
            surface->ScreenToWorld(sx, sy, backX, backY);
            // Rounding happens after the matrix is applied, so the error is measured there too.
            // With a matrix that stretches, the error in world units can differ from half a pixel.
            // The shift cancels out in the difference. At unit 40 the limit is 0.5 / 40 = 0.0125.
            const double du = m11 * (backX - x) + m12 * (backY - y);
            const double dv = m21 * (backX - x) + m22 * (backY - y);
            QVERIFY2(std::fabs(du) <= halfPixel && std::fabs(dv) <= halfPixel,
                     qPrintable(QStringLiteral("(%1, %2) came back as (%3, %4)")
                                    .arg(x)
                                    .arg(y)
                                    .arg(backX)
                                    .arg(backY)));
        }
    }
}

// MoveOrigin takes a distance, and a sum that leaves the 32-bit range has to be refused as a
// whole.
void TestMyImage::moveOriginRefusesAnOverflow()
{
    auto surface = Surface(10, 10);
    surface->SetOrigin(5, -5);
    // 5 + 2147483647 passes the upper limit, and below, -5 - 2147483648 passes the lower one, so
    // both directions and both coordinates are tried.
    QVERIFY(!surface->MoveOrigin(std::numeric_limits<std::int32_t>::max(), 0));
    QVERIFY(!surface->MoveOrigin(0, std::numeric_limits<std::int32_t>::min()));
    // After the refusals both coordinates are as before, including the one whose own sum would
    // have fitted.
    QCOMPARE(surface->OriginX, 5);
    QCOMPARE(surface->OriginY, -5);
    QVERIFY(surface->MoveOrigin(-10, 10));
    QCOMPARE(surface->OriginX, -5);
    QCOMPARE(surface->OriginY, 5);
}

// A pen of width w reaches w / 2 pixels, rounded down, to the left of and above the line, and (w -
// 1) / 2 to the right and below. The same holds beyond the ends. Width 5 therefore adds 2 on each
// side, while width 2 adds 1 before and 0 after.
void TestMyImage::linesCoverTheirWidthWithSquareEnds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QRect>("covered");

    // From (10, 20) to (30, 20), or from (20, 10) to (20, 30).
    QTest::newRow("horizontal, 1 pixel") << 1 << false << QRect(QPoint(10, 20), QPoint(30, 20));
    QTest::newRow("horizontal, 2 pixels") << 2 << false << QRect(QPoint(9, 19), QPoint(30, 20));
    QTest::newRow("horizontal, 3 pixels") << 3 << false << QRect(QPoint(9, 19), QPoint(31, 21));
    QTest::newRow("horizontal, 5 pixels") << 5 << false << QRect(QPoint(8, 18), QPoint(32, 22));
    QTest::newRow("vertical, 1 pixel") << 1 << true << QRect(QPoint(20, 10), QPoint(20, 30));
    QTest::newRow("vertical, 2 pixels") << 2 << true << QRect(QPoint(19, 9), QPoint(20, 30));
    QTest::newRow("vertical, 3 pixels") << 3 << true << QRect(QPoint(19, 9), QPoint(21, 31));
    QTest::newRow("vertical, 5 pixels") << 5 << true << QRect(QPoint(18, 8), QPoint(22, 32));
}

void TestMyImage::linesCoverTheirWidthWithSquareEnds()
{
    QFETCH(int, width);
    QFETCH(bool, vertical);
    QFETCH(QRect, covered);

    auto surface = Surface(50, 50);
    surface->SetPenColor(clRed);
    surface->SetPenWidth(width);
    if (vertical) {
        surface->MoveTo(20, 30);  // drawn upward: the ends do not depend on the direction
        surface->LineTo(20, 10);
    } else {
        surface->MoveTo(10, 20);
        surface->LineTo(30, 20);
    }
    // The box alone would accept gaps and the count alone a wrong place. Together they prove a
    // solid rectangle: at width 3 the horizontal line covers 23 by 3, or 69 pixels.
    QCOMPARE(ColourBox(surface->Picture(), clRed), covered);
    QCOMPARE(CountColour(surface->Picture(), clRed), covered.width() * covered.height());
}

void TestMyImage::rectWTakesBothXFirst()
{
    auto surface = Surface(120, 120);
    surface->SetOrigin(20, 100);
    surface->SetUnit(20);
    surface->SetPenColor(clBlack);
    surface->RectW(0, 4, 0, 2);  // corners (0,0) (0,2) (4,2) (4,0): 80 wide, 40 high
    // With unit 20 and y upward, (4, 2) lies at pixel (100, 60). Read as two corner points, the
    // same arguments would be (0, 4) and (0, 2), which is just a vertical line in column 20.
    QCOMPARE(ColourBox(surface->Picture(), clBlack), QRect(QPoint(20, 60), QPoint(100, 100)));
    QCOMPARE(surface->Pixel(60, 60), clBlack);   // top side, y = 2
    QCOMPARE(surface->Pixel(100, 80), clBlack);  // right side, x = 4
    QCOMPARE(surface->Pixel(60, 80), clWhite);   // inside
}

// Each picture is aimed at something a fill working by rows can get wrong. The test uses black as
// the border colour in all of them.
void TestMyImage::floodFillMatchesAPlainFill_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<int>("style");
    QTest::addColumn<TColor>("brush");

    // The fill has to go round the inner black ring and meet itself again, without entering the
    // red hole or the white margin outside.
    const QStringList ringWithHole = {
        "..........",  //
        ".########.",  //
        ".#......#.",  //
        ".#.####.#.",  //
        ".#.#rr#.#.",  //
        ".#.####.#.",  //
        ".#S.....#.",  //
        ".########.",  //
        "..........",
    };
    QTest::newRow("border: a ring around a closed hole") << ringWithHole << int(fsBorder)
                                                         << clGreen;
    QTest::newRow("surface: a ring around a closed hole") << ringWithHole << int(fsSurface)
                                                          << clGreen;

    // Looking for neighbours beyond the first or last row or column would show here. A border fill
    // also turns the red pixels green, while a surface fill leaves them red.
    const QStringList reachesEveryEdge = {
        "..r....#..",  //
        ".##.#..#.r",  //
        "...S#.....",  //
        "#..##..###",  //
        "....r.....",
    };
    QTest::newRow("border: an area on all four edges of the image")
        << reachesEveryEdge << int(fsBorder) << clGreen;
    QTest::newRow("surface: an area on all four edges of the image")
        << reachesEveryEdge << int(fsSurface) << clGreen;

    // One row touches many separate gaps above and below, and each of them has to be entered. The
    // gap at column 9, row 5 is closed above, so it is reached by going down column 7 to the last
    // row and up again.
    const QStringList comb = {
        "S.#.#.#.#..#.#.#",  //
        "..#.#.#.#..#.#.#",  //
        "..#.#.#.#..#.#..",  //
        "................",  //
        "#.#.#.#.###.#.#.",  //
        "#.#.#.#.#.#.#.#.",  //
        "..#...#...#...#.",
    };
    QTest::newRow("border: teeth above and below") << comb << int(fsBorder) << clGreen;
    QTest::newRow("surface: teeth above and below") << comb << int(fsSurface) << clRed;

    // The way out is one pixel wide and turns left, up, right and down in succession, so a fill
    // that sweeps once downward and once upward would stop early.
    const QStringList spiral = {
        "###########",  //
        "#.........#",  //
        "#.#######.#",  //
        "#.#.....#.#",  //
        "#.#.###.#.#",  //
        "#.#.#S#.#.#",  //
        "#.#.#.#.#.#",  //
        "#.#...#.#.#",  //
        "#.#####.#.#",  //
        "#.......#..",  //
        "#########..",
    };
    QTest::newRow("border: a spiral out to the corner") << spiral << int(fsBorder) << clGreen;

    // Pixels that already have the brush colour belong to a border fill and lead on to the
    // area behind them.
    const QStringList brushWall = {
        "#########",  //
        "#S..o...#",  //
        "#...o.r.#",  //
        "#...o...#",  //
        "#########",
    };
    QTest::newRow("border: through pixels of the brush colour") << brushWall << int(fsBorder)
                                                                << clGreen;
    QTest::newRow("surface: stops at pixels of another colour") << brushWall << int(fsSurface)
                                                                << clRed;
    // Brush and border are both black. Newly painted pixels look like border, yet the whole area
    // still has to be filled.
    QTest::newRow("border: brush is the border colour") << brushWall << int(fsBorder)
                                                        << clBlack;
    QTest::newRow("surface: brush is the start colour") << brushWall << int(fsSurface)
                                                        << clWhite;

    // There is no 'S' here, so DrawPicture returns (-1, -1) and the fill starts off the image.
    const QStringList startOnBorder = {
        "...",  //
        ".#.",  //
        "...",
    };
    QTest::newRow("border: no start point on the image") << startOnBorder << int(fsBorder)
                                                         << clGreen;
}

// Compares the whole picture with the reference, so pixels painted outside the area are found as
// well as missed ones.
void TestMyImage::floodFillMatchesAPlainFill()
{
    QFETCH(QStringList, picture);
    QFETCH(int, style);
    QFETCH(TColor, brush);

    // The first row sets the width, so the rows of a picture must be equally long.
    auto surface = Surface(int(picture.front().size()), int(picture.size()));
    const QPoint start = DrawPicture(*surface, picture);
    const QImage before = surface->Picture().copy();
    // The pen colour is the border of a border fill. It has to be set after DrawPicture, which
    // leaves the pen in the colour of the last character, white for the ring.
    surface->SetPenColor(clBlack);
    surface->SetBrushColor(brush);
    surface->FloodFill(style, start.x(), start.y());
    const QImage expected = ReferenceFill(before, style, start, brush, clBlack);
    const QString difference = FirstDifference(surface->Picture(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Two fills that both did nothing would agree, so a start on the image in another colour than
    // the brush must change something. The rows expected to do nothing are left out by this
    // condition.
    if (start.x() >= 0 && ColorOf(before.pixel(start)) != brush)
        QVERIFY(FirstDifference(surface->Picture(), before) != QString());
}

// Tries combinations nobody would draw by hand. The generator is seeded with the loop counter, so
// the seed in a failure message brings back the same picture. Adding or removing a random draw
// changes the pictures of all seeds.
void TestMyImage::floodFillMatchesAPlainFillOnRandomPictures()
{
    const TColor palette[] = {clWhite, clBlack, clGreen, clRed};
    auto surface = Surface(61, 43);
    for (quint32 seed = 1; seed <= 400; ++seed) {
        QRandomGenerator random(seed);
        surface->ClearTo(palette[random.bounded(4)]);
        // The upper bound is exclusive: 4 to 23 shapes, and below pen widths from 1 to 3. The
        // coordinates reach a few pixels past the 61 by 43 image, so shapes get cut off at its
        // edges.
        for (int i = 0, n = int(random.bounded(4, 24)); i < n; ++i) {
            surface->SetPenColor(palette[random.bounded(4)]);
            surface->SetPenWidth(int(random.bounded(1, 4)));
            const int x1 = int(random.bounded(-5, 66));
            const int y1 = int(random.bounded(-5, 48));
            const int x2 = int(random.bounded(-5, 66));
            const int y2 = int(random.bounded(-5, 48));
            surface->MoveTo(x1, y1);
            if (random.bounded(3) == 0) {  // a slanted line
                surface->LineTo(x2, y2);
            } else {  // a rectangle
                surface->LineTo(x1, y2);
                surface->LineTo(x2, y2);
                surface->LineTo(x2, y1);
                surface->LineTo(x1, y1);
            }
        }
        const int style = int(random.bounded(2));
        const TColor brush = palette[random.bounded(4)];
        // Start colour, brush and border are drawn independently and may coincide, which also
        // covers fills that must change nothing.
        const TColor border = palette[random.bounded(4)];
        const QPoint start(int(random.bounded(61)), int(random.bounded(43)));
        const QImage before = surface->Picture().copy();
        surface->SetBrushColor(brush);
        surface->SetPenColor(border);
        surface->FloodFill(style, start.x(), start.y());
        const QString difference =
            FirstDifference(surface->Picture(), ReferenceFill(before, style, start, brush, border));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(difference)));
    }
}

// The fill must depend on the bounds and not on what is already drawn there. A flood fill that
// starts in the middle would stop at the lines and the glyph.
void TestMyImage::fillRectWCoversWhateverIsInside()
{
    auto surface = Surface(100, 100);
    surface->SetOrigin(50, 50);
    surface->SetUnit(10);
    surface->ScaleAxes(1, -1);
    // Lines and a glyph inside, some of them crossing the rectangle's sides.
    surface->SetPenColor(clBlack);
    surface->SetPenWidth(3);
    // This line runs from column 10 to column 90, right through the later square, so both sides
    // have black pixels to cover inside and to keep outside.
    surface->LineW(-4, 0, 4, 0);
    surface->LineW(0, -1, 0, 1);
    surface->SetFontSize(10);
    surface->SetFontColor(clRed);
    surface->SetBrushStyle(bsClear);
    surface->TextNearW(0, 0, 1, 1, QStringLiteral("●"));
    const QImage before = surface->Picture().copy();

    // At width 3 an outline would reach one pixel past the bounds, so the exact square below needs
    // width 1.
    surface->SetPenWidth(1);
    surface->SetBrushStyle(bsSolid);
    surface->SetBrushColor(0xFFC080);
    surface->FillRectW(true, -2, 2, -2, 2);

    // A QRect made from two points includes both of them, so this one is 41 pixels wide and high,
    // 1681 in all.
    const QRect square(QPoint(30, 30), QPoint(70, 70));
    QCOMPARE(CountColour(surface->Picture(), 0xFFC080), square.width() * square.height());
    QCOMPARE(ColourBox(surface->Picture(), 0xFFC080), square);
    // Outside the square nothing changed: the black line goes on beyond it.
    for (int x : {20, 29, 71, 80})
        QCOMPARE(ColorOf(surface->Picture().pixel(x, 50)), ColorOf(before.pixel(x, 50)));
    QCOMPARE(surface->Pixel(25, 50), clBlack);
    QCOMPARE(surface->PenColor(), clBlack);  // the pen colour is put back
}

void TestMyImage::framedRectWKeepsAnOutlineInThePenColour()
{
    auto surface = Surface(100, 100);
    surface->SetOrigin(50, 50);
    surface->SetUnit(10);
    surface->SetPenColor(clBlack);
    surface->SetPenWidth(3);
    surface->SetBrushColor(0xFFC080);
    surface->FramedRectW(-2, 2, -2, 2);

    // The outline reaches one pixel beyond the bounds at width 3.
    QCOMPARE(ColourBox(surface->Picture(), clBlack), QRect(QPoint(29, 29), QPoint(71, 71)));
    // At width 3 the outline takes columns 29 to 31 and 69 to 71, which leaves 32 to 68, or 37
    // pixels each way, for the brush colour.
    QCOMPARE(ColourBox(surface->Picture(), 0xFFC080), QRect(QPoint(32, 32), QPoint(68, 68)));
    QCOMPARE(CountColour(surface->Picture(), 0xFFC080), 37 * 37);
    // Walks right from column 28 in row 50: one white pixel, three of outline, then the fill. It
    // shows that no gap is left between outline and fill.
    QCOMPARE(PixelRun(surface->Picture(), 28, 50, 1, 0, 6),
             (QList<TColor>{clWhite, clBlack, clBlack, clBlack, 0xFFC080, 0xFFC080}));
}

// A fill that starts at the centre of the rectangle would find no pixel there and leave the
// visible part empty.
void TestMyImage::fillRectWFillsTheVisiblePartOfARectangleWhoseCentreIsOffTheImage()
{
    auto surface = Surface(100, 100);
    surface->SetOrigin(50, 50);
    surface->SetUnit(10);
    surface->SetPenColor(clGray);
    surface->SetBrushColor(0xFFC080);
    // Columns -70 .. 30, rows 30 .. 70: the centre, column -20, is off the image.
    surface->FramedRectW(-12, -2, -2, 2);
    // The right side of the outline is in column 30 and the others in rows 30 and 70, so the fill
    // covers columns 0 to 29 and rows 31 to 69, 30 by 39 pixels.
    QCOMPARE(ColourBox(surface->Picture(), 0xFFC080), QRect(QPoint(0, 31), QPoint(29, 69)));
    QCOMPARE(CountColour(surface->Picture(), 0xFFC080), 30 * 39);

    // A rectangle wholly off the image fills nothing on it.
    surface->Clear();
    // Columns -150 to -10: not even the outline may show, so the whole image has to remain white.
    surface->FramedRectW(-20, -6, -2, 2);
    QCOMPARE(CountColour(surface->Picture(), clWhite), 100 * 100);
}

// Clearing has to paint although the brush is clear, and must put back both colour and style. The
// style is set after the colour here, so the test starts from a clear brush.
void TestMyImage::clearToLeavesTheBrushAsItWas()
{
    auto surface = Surface(20, 10);
    surface->SetBrushColor(clRed);
    surface->SetBrushStyle(bsClear);
    surface->ClearTo(clOlive);
    QCOMPARE(CountColour(surface->Picture(), clOlive), 200);
    QCOMPARE(surface->BrushColor(), clRed);
    QCOMPARE(surface->BrushStyle(), int(bsClear));
    surface->Clear();
    QCOMPARE(CountColour(surface->Picture(), clWhite), 200);
}

void TestMyImage::textNearWCentresTheInkOfAGlyph_data()
{
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<int>("points");

    for (const QString& glyph : {QStringLiteral("○"), QStringLiteral("●")})
        for (int points : {3, 4, 7, 10, 15, 20})
            QTest::addRow("%s at %d points", qPrintable(glyph), points) << glyph << points;
}

// The ink is centred, not the box of advance and line height, so the glyph sits on its point
// whatever margins the font gives it.
void TestMyImage::textNearWCentresTheInkOfAGlyph()
{
    QFETCH(QString, glyph);
    QFETCH(int, points);

    auto surface = Surface(120, 120);
    surface->SetOrigin(60, 60);
    surface->SetUnit(40);
    surface->ScaleAxes(1, -1);
    surface->SetFontSize(points);
    surface->SetFontColor(clGreen);
    surface->SetBrushStyle(bsClear);
    surface->TextNearW(0, 0, 0.5, -0.25, glyph);  // pixel (80, 50)

    const QRect ink = ColourBox(surface->Picture(), clGreen);
    QVERIFY(!ink.isEmpty());
    // The ink under a clear brush must be as large as the box under a solid one, so both kinds of
    // drawing use the same measure.
    QCOMPARE(ink.size(), TextBox(points, glyph));
    // Within half a pixel of the point both ways.
    QVERIFY2(std::abs(ink.left() + ink.right() - 160) <= 1, qPrintable(QString::number(ink.left())));
    // The sum of first and last row is twice the centre, so 100 stands for row 50. An even height
    // cannot be centred exactly: rows 45 to 54 add up to 99, which is allowed.
    QVERIFY2(std::abs(ink.top() + ink.bottom() - 100) <= 1, qPrintable(QString::number(ink.top())));
    // A glyph of Unit div 2 points fits the square of one world unit around its point.
    if (points == 20)
        QVERIFY(QRect(60, 30, 40, 40).contains(ink));
}

// The offsets are in pixels and follow the screen, with dx to the right and dy upward, even though
// the test flips the y axis.
void TestMyImage::textAlignedWPlacesTheTextBox_data()
{
    QTest::addColumn<QChar>("hAlign");
    QTest::addColumn<QChar>("vAlign");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QString>("horizontal");  // which edge of the box is at the point
    QTest::addColumn<QString>("vertical");

    QTest::newRow("left, top") << QChar('L') << QChar('T') << 0 << 0 << "left" << "top";
    QTest::newRow("l, t in lower case") << QChar('l') << QChar('t') << 0 << 0 << "left"
                                        << "top";
    QTest::newRow("right, bottom") << QChar('R') << QChar('B') << 0 << 0 << "right"
                                   << "bottom";
    QTest::newRow("r, b in lower case") << QChar('r') << QChar('b') << 0 << 0 << "right"
                                        << "bottom";
    QTest::newRow("centre, centre") << QChar('C') << QChar('C') << 0 << 0 << "middle"
                                    << "middle";
    QTest::newRow("other letters centre") << QChar('x') << QChar('?') << 0 << 0 << "middle"
                                          << "middle";
    // The point moves from (120, 130) to (126, 126), since going up means a smaller row.
    QTest::newRow("dx moves right, dy moves up") << QChar('L') << QChar('T') << 6 << 4 << "left"
                                                 << "top";
    QTest::newRow("negative offsets") << QChar('R') << QChar('B') << -3 << -5 << "right"
                                      << "bottom";
}

void TestMyImage::textAlignedWPlacesTheTextBox()
{
    QFETCH(QChar, hAlign);
    QFETCH(QChar, vAlign);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);

    auto surface = Surface(200, 200);
    surface->SetOrigin(100, 100);
    surface->SetUnit(10);
    surface->ScaleAxes(1, -1);  // the offsets do not follow the world axes
    surface->SetFontSize(15);
    surface->SetFontColor(clRed);
    surface->SetBrushStyle(bsClear);
    const QString text = QStringLiteral("盤●");
    surface->TextAlignedW(hAlign, vAlign, 2, 3, dx, dy, text);  // pixel (120, 130)

    const QSize box = TextBox(15, text);
    const QRect ink = ColourBox(surface->Picture(), clRed);
    QCOMPARE(ink.size(), box);
    const int x = 120 + dx;
    // dy is subtracted because rows count downward while a positive dy means up.
    const int y = 130 - dy;
    if (horizontal == QLatin1String("left"))
        QCOMPARE(ink.left(), x);
    else if (horizontal == QLatin1String("right"))
        QCOMPARE(ink.right(), x - 1);
    else
        QCOMPARE(ink.left(), x - box.width() / 2);
    if (vertical == QLatin1String("top"))
        QCOMPARE(ink.top(), y);
    else if (vertical == QLatin1String("bottom"))
        QCOMPARE(ink.bottom(), y - 1);
    else
        QCOMPARE(ink.top(), y - box.height() / 2);
}

void TestMyImage::textWithSolidBrushHasABackground()
{
    auto surface = Surface(100, 60);
    surface->SetOrigin(50, 30);
    surface->SetUnit(10);
    surface->SetFontSize(15);
    surface->SetFontColor(clRed);
    surface->SetBrushColor(clSilver);
    surface->SetBrushStyle(bsSolid);
    surface->TextNearW(0, 0, 0, 0, QStringLiteral("●"));
    const QRect ink = ColourBox(surface->Picture(), clRed);
    const QRect background = ColourBox(surface->Picture(), clSilver);
    QVERIFY(!background.isEmpty());
    // Joining the ink to the background does not make it larger, so no ink sticks out of the box.
    QCOMPARE(background.united(ink), background);
    // Silver and red together fill the box completely, so the glyph has no blended edge pixels in
    // a third colour.
    QCOMPARE(CountColour(surface->Picture(), clSilver) + CountColour(surface->Picture(), clRed),
             background.width() * background.height());

    // Blanks with a background fill their advance by the line height.
    surface->Clear();
    // The brush and the font size set above are still in force after Clear, which is why TextBox
    // is asked for 15 points again.
    surface->TextOut(10, 10, QStringLiteral("  "));
    const QSize blanks = TextBox(15, QStringLiteral("  "));
    QVERIFY(blanks.width() > 0 && blanks.height() > 0);
    QCOMPARE(ColourBox(surface->Picture(), clSilver), QRect(QPoint(10, 10), blanks));
}

// Blanks have no ink to centre, and under a clear brush no box either. The thick black line
// through the middle is there so that a wrongly painted box or white ink would be seen.
void TestMyImage::blanksWithoutBackgroundChangeNothing()
{
    auto surface = Surface(60, 60);
    surface->SetOrigin(30, 30);
    surface->SetUnit(10);
    surface->SetPenColor(clBlack);
    surface->SetPenWidth(5);
    surface->LineW(-3, 0, 3, 0);
    const QImage before = surface->Picture().copy();
    surface->SetBrushStyle(bsClear);
    surface->SetFontColor(clWhite);
    surface->TextNearW(0, 0, 0, 0, QStringLiteral("  "));
    QCOMPARE(FirstDifference(surface->Picture(), before), QString());
}

void TestMyImage::drawsInAJapaneseGothicFont()
{
    auto surface = Surface(10, 10);
    // This is the family asked for, which the font object keeps even when the system lacks it.
    // value(0) gives an empty string for an empty list, so the test fails instead of reading past
    // the end.
    QCOMPARE(surface->Font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
    // The Windows font is not here: one of the Linux Gothic fonts stands in, never a font
    // chosen by locale.
    const QString family = QFontInfo(surface->Font()).family();
    const QStringList gothic = {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")};
    QVERIFY2(gothic.contains(family), qPrintable(family));
    // The board's stars are drawn as text, so the font has to contain the filled circle itself.
    QVERIFY(QFontMetrics(surface->Font()).inFont(QChar(0x25CF)));  // ●
}

QTEST_MAIN(TestMyImage)
#include "tst_canvas.moc"
