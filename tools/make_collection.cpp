// Makes the puzzle collection that ships in puzzles/: random puzzles from 7 x 7 to 40 x 60 in the
// three difficulties and the three room sizes, and a dozen picture puzzles whose pictures are
// drawn here (a heart, a house under a moon, a cat's head, a fish, ...), nothing taken from
// elsewhere. It writes the list of what it made, with each puzzle's size, difficulty and room
// size, to tests/data/collection.txt for the collection's test, and draws the solved board of
// the first picture puzzle into docs/, as the window colours a solved board: pale blue rooms of
// black stars, pale yellow rooms of white stars, black boundaries.
//
// Usage: make_collection SOURCE_ROOT
// Every puzzle comes from a fixed seed, so every run writes the same files. A puzzle whose mean
// room falls outside the band of its room size is made again from the next seed (at most
// SeedTries seeds); each line printed names the seed used.

#include "board/BoardTypes.h"
#include "files/TextFiles.h"
#include "solver/Generator.h"
#include "solver/PictureTones.h"
#include "solver/SolverText.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using TDraw = std::function<void(QPainter&, double, double)>;  // the picture on w x h pixels

// One puzzle still to be made. Whether Draw is set decides three things in main: whether a tone
// mask goes into the request, whether the manifest calls the puzzle a picture or random, and
// whether it can be the one drawn solved.
struct TEntry {
    int Rows;
    int Cols;
    TGrade Difficulty;
    TRoomSize Rooms;
    TDraw Draw;  // empty for a random puzzle
};

// Seeds of neighbouring entries lie 1000 apart in main, so this must not exceed 1000, or two
// entries could try the same seed.
constexpr int SeedTries = 12;

// All the drawing functions place their points as fractions of w and h, so a picture stretches
// with the board's proportions. Here four curves run from the bottom tip up the left side to the
// notch at (0.5, 0.3) and back down the right side, mirrored about x = 0.5.
void DrawHeart(QPainter& painter, double w, double h)
{
    QPainterPath path;
    path.moveTo(w * 0.5, h * 0.9);
    path.cubicTo(w * 0.05, h * 0.55, w * 0.05, h * 0.12, w * 0.3, h * 0.12);
    path.cubicTo(w * 0.42, h * 0.12, w * 0.5, h * 0.25, w * 0.5, h * 0.3);
    path.cubicTo(w * 0.5, h * 0.25, w * 0.58, h * 0.12, w * 0.7, h * 0.12);
    path.cubicTo(w * 0.95, h * 0.12, w * 0.95, h * 0.55, w * 0.5, h * 0.9);
    painter.fillPath(path, Qt::black);
}

// The order matters: door and window are white shapes painted over the black wall, so the wall has
// to come first. Wall and door both end at 0.88 h, exactly where the ground begins.
void DrawHouse(QPainter& painter, double w, double h)
{
    QPainterPath roof;
    roof.moveTo(w * 0.15, h * 0.5);
    roof.lineTo(w * 0.42, h * 0.22);
    roof.lineTo(w * 0.69, h * 0.5);
    roof.closeSubpath();
    painter.fillPath(roof, Qt::black);
    painter.fillRect(QRectF(w * 0.2, h * 0.5, w * 0.44, h * 0.38), Qt::black);
    painter.fillRect(QRectF(w * 0.37, h * 0.66, w * 0.1, h * 0.22), Qt::white);  // the door
    painter.fillRect(QRectF(w * 0.52, h * 0.57, w * 0.08, h * 0.1), Qt::white);  // a window
    painter.fillRect(QRectF(0, h * 0.88, w, h * 0.12), Qt::black);               // the ground
    // A crescent moon: a disc with a disc cut out of it.
    QPainterPath moon;
    // Both radii use w, which keeps the disc round on a board that is not square: at 640 x 480
    // pixels the radius is 64 both ways. The bite's centre lies further right and higher, so the
    // crescent remains at the lower left.
    moon.addEllipse(QPointF(w * 0.83, h * 0.2), w * 0.1, w * 0.1);
    QPainterPath bite;
    bite.addEllipse(QPointF(w * 0.88, h * 0.16), w * 0.09, w * 0.09);
    painter.fillPath(moon.subtracted(bite), Qt::black);
}

void DrawCat(QPainter& painter, double w, double h)
{
    QPainterPath head;
    head.addEllipse(QPointF(w * 0.5, h * 0.58), w * 0.36, h * 0.32);
    QPainterPath ears;
    ears.moveTo(w * 0.17, h * 0.5);
    ears.lineTo(w * 0.2, h * 0.1);
    ears.lineTo(w * 0.42, h * 0.3);
    ears.closeSubpath();
    ears.moveTo(w * 0.83, h * 0.5);
    ears.lineTo(w * 0.8, h * 0.1);
    ears.lineTo(w * 0.58, h * 0.3);
    ears.closeSubpath();
    // Head and ears overlap, and united() turns them into one area, so the overlap is filled like
    // the rest.
    painter.fillPath(head.united(ears), Qt::black);
    // Eyes and nose in the light tone.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // These come after the black fill and with no pen: the default pen would put a dark outline
    // round each light spot.
    painter.drawEllipse(QPointF(w * 0.36, h * 0.52), w * 0.07, h * 0.06);
    painter.drawEllipse(QPointF(w * 0.64, h * 0.52), w * 0.07, h * 0.06);
    painter.drawEllipse(QPointF(w * 0.5, h * 0.68), w * 0.04, h * 0.03);
}

// The tail's point at 0.7 w lies inside the body, which reaches 0.75 w, so the union leaves no gap
// between them.
void DrawFish(QPainter& painter, double w, double h)
{
    QPainterPath body;
    body.addEllipse(QPointF(w * 0.45, h * 0.5), w * 0.3, h * 0.22);
    QPainterPath tail;
    tail.moveTo(w * 0.7, h * 0.5);
    tail.lineTo(w * 0.95, h * 0.25);
    tail.lineTo(w * 0.95, h * 0.75);
    tail.closeSubpath();
    painter.fillPath(body.united(tail), Qt::black);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(w * 0.28, h * 0.45), w * 0.045, h * 0.045);  // the eye
}

void DrawUmbrella(QPainter& painter, double w, double h)
{
    QPainterPath canopy;
    canopy.moveTo(w * 0.08, h * 0.5);
    // The arc starts at 180 degrees, the left end, and a negative sweep runs clockwise over the
    // top to the right end. The rectangle's middle is 0.12 + 0.76 / 2 = 0.5 of h, so the arc
    // begins just where moveTo put the path and closes along a flat lower edge.
    canopy.arcTo(QRectF(w * 0.08, h * 0.12, w * 0.84, h * 0.76), 180, -180);
    canopy.closeSubpath();
    painter.fillPath(canopy, Qt::black);
    painter.fillRect(QRectF(w * 0.47, h * 0.5, w * 0.07, h * 0.33), Qt::black);  // the shaft
    QPainterPath hook;
    hook.addEllipse(QPointF(w * 0.4, h * 0.83), w * 0.1, h * 0.08);
    QPainterPath inner;
    inner.addEllipse(QPointF(w * 0.4, h * 0.83), w * 0.04, h * 0.03);
    QPainterPath upper;
    upper.addRect(QRectF(0, 0, w, h * 0.83));
    // Taking the inner ellipse from the outer one leaves a ring, and taking away everything above
    // 0.83 h leaves its lower half as the hook. That height is also where the shaft ends (0.5 +
    // 0.33), so the two join.
    painter.fillPath(hook.subtracted(inner).subtracted(upper), Qt::black);
}

void DrawMushroom(QPainter& painter, double w, double h)
{
    QPainterPath cap;
    cap.moveTo(w * 0.1, h * 0.55);
    // The same half ellipse as the umbrella's canopy. Its middle is 0.12 + 0.86 / 2 = 0.55 of h,
    // which is the height used in moveTo and the top of the stem; change one and the others must
    // follow.
    cap.arcTo(QRectF(w * 0.1, h * 0.12, w * 0.8, h * 0.86), 180, -180);
    cap.closeSubpath();
    painter.fillPath(cap, Qt::black);
    painter.fillRect(QRectF(w * 0.38, h * 0.55, w * 0.24, h * 0.35), Qt::black);  // the stem
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);  // spots
    painter.drawEllipse(QPointF(w * 0.32, h * 0.35), w * 0.07, h * 0.06);
    painter.drawEllipse(QPointF(w * 0.6, h * 0.27), w * 0.08, h * 0.07);
    painter.drawEllipse(QPointF(w * 0.72, h * 0.45), w * 0.05, h * 0.05);
}

void DrawTree(QPainter& painter, double w, double h)
{
    // Each tier starts 0.2 h lower and is 0.1 w wider to each side than the one above: they span
    // 0.06 to 0.38, 0.26 to 0.58 and 0.46 to 0.78 of h. Neighbours overlap by 0.12 h, and the last
    // ends where the trunk begins. Each is filled by itself, so the overlaps stay black.
    for (int tier = 0; tier < 3; ++tier) {
        QPainterPath layer;
        const double top = h * (0.06 + 0.2 * tier);
        const double bottom = top + h * 0.32;
        const double half = w * (0.2 + 0.1 * tier);
        layer.moveTo(w * 0.5, top);
        layer.lineTo(w * 0.5 + half, bottom);
        layer.lineTo(w * 0.5 - half, bottom);
        layer.closeSubpath();
        painter.fillPath(layer, Qt::black);
    }
    painter.fillRect(QRectF(w * 0.43, h * 0.78, w * 0.14, h * 0.18), Qt::black);  // the trunk
}

void DrawSailboat(QPainter& painter, double w, double h)
{
    QPainterPath hull;
    hull.moveTo(w * 0.12, h * 0.66);
    hull.lineTo(w * 0.88, h * 0.66);
    hull.lineTo(w * 0.74, h * 0.8);
    hull.lineTo(w * 0.26, h * 0.8);
    hull.closeSubpath();
    QPainterPath sail;
    sail.moveTo(w * 0.5, h * 0.08);
    sail.lineTo(w * 0.5, h * 0.6);
    sail.lineTo(w * 0.2, h * 0.6);
    sail.closeSubpath();
    sail.moveTo(w * 0.55, h * 0.18);
    sail.lineTo(w * 0.8, h * 0.6);
    sail.lineTo(w * 0.55, h * 0.6);
    sail.closeSubpath();
    painter.fillPath(hull.united(sail), Qt::black);
    painter.fillRect(QRectF(0, h * 0.88, w, h * 0.12), Qt::black);  // the sea
}

void DrawStar(QPainter& painter, double w, double h)
{
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
        // Ten corners, 36 degrees apart, alternate between the outer and the inner radius. As y
        // grows downwards, -90 degrees is the top: k = 0 gives (0.5 w, 0.07 h), and k = 5 gives
        // the inner corner at (0.5 w, 0.72 h).
        const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        const double radius = k % 2 == 0 ? 0.46 : 0.19;
        const QPointF point(w * (0.5 + radius * std::cos(angle)),
                            h * (0.53 + radius * std::sin(angle)));
        if (k == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.fillPath(star, Qt::black);
}

void DrawKey(QPainter& painter, double w, double h)
{
    QPainterPath ring;
    ring.addEllipse(QPointF(w * 0.25, h * 0.5), w * 0.18, h * 0.24);
    QPainterPath hole;
    hole.addEllipse(QPointF(w * 0.25, h * 0.5), w * 0.07, h * 0.09);
    // The hole is cut before the shaft is joined on. The shaft starts at 0.4 w, between the hole's
    // edge at 0.32 and the ring's at 0.43, so it meets the ring without closing the hole.
    QPainterPath key = ring.subtracted(hole);
    QPainterPath shaft;
    shaft.addRect(QRectF(w * 0.4, h * 0.44, w * 0.52, h * 0.12));
    shaft.addRect(QRectF(w * 0.72, h * 0.56, w * 0.07, h * 0.16));  // the teeth
    shaft.addRect(QRectF(w * 0.85, h * 0.56, w * 0.07, h * 0.22));
    painter.fillPath(key.united(shaft), Qt::black);
}

void DrawBird(QPainter& painter, double w, double h)
{
    QPainterPath body;
    body.addEllipse(QPointF(w * 0.5, h * 0.58), w * 0.3, h * 0.22);
    body.addEllipse(QPointF(w * 0.76, h * 0.36), w * 0.13, h * 0.13);  // the head
    QPainterPath beak;
    beak.moveTo(w * 0.87, h * 0.32);
    beak.lineTo(w * 0.98, h * 0.38);
    beak.lineTo(w * 0.87, h * 0.42);
    beak.closeSubpath();
    QPainterPath tail;
    tail.moveTo(w * 0.25, h * 0.55);
    tail.lineTo(w * 0.04, h * 0.4);
    tail.lineTo(w * 0.08, h * 0.7);
    tail.closeSubpath();
    painter.fillPath(body.united(beak).united(tail), Qt::black);
    // The legs start at 0.78 h, slightly inside the body, so that no light line separates them
    // from it.
    painter.fillRect(QRectF(w * 0.45, h * 0.78, w * 0.04, h * 0.14), Qt::black);  // legs
    painter.fillRect(QRectF(w * 0.56, h * 0.78, w * 0.04, h * 0.14), Qt::black);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(w * 0.79, h * 0.33), w * 0.03, h * 0.03);  // the eye
}

void DrawTeapot(QPainter& painter, double w, double h)
{
    QPainterPath pot;
    pot.addEllipse(QPointF(w * 0.48, h * 0.6), w * 0.28, h * 0.25);
    pot.addEllipse(QPointF(w * 0.48, h * 0.3), w * 0.06, h * 0.05);  // the knob
    pot.addRect(QRectF(w * 0.32, h * 0.33, w * 0.32, h * 0.05));     // the lid
    QPainterPath spout;
    spout.moveTo(w * 0.72, h * 0.6);
    spout.lineTo(w * 0.95, h * 0.38);
    spout.lineTo(w * 0.95, h * 0.46);
    spout.lineTo(w * 0.75, h * 0.72);
    spout.closeSubpath();
    QPainterPath handle;
    handle.addEllipse(QPointF(w * 0.18, h * 0.58), w * 0.13, h * 0.15);
    QPainterPath gap;
    gap.addEllipse(QPointF(w * 0.18, h * 0.58), w * 0.07, h * 0.08);
    // The gap is taken from the handle alone, before the union. The pot reaches left to 0.2 w and
    // the gap right to 0.25 w, so cutting it from the finished shape would bite into the pot.
    painter.fillPath(pot.united(spout).united(handle.subtracted(gap)), Qt::black);
}

// The random puzzles: for each size, how many of each difficulty and room size.
struct TGroup {
    int Rows;
    int Cols;
    TGrade Difficulty;
    TRoomSize Rooms;
    // main makes this many entries from the group; they differ only in name and seed.
    int Count;
};

// The order fixes both names and seeds, because main derives them from an entry's position. The
// eight 7 x 7 puzzles come first, so the first 8 x 8 one is Q09 with seeds from 9000. Adding a
// group or changing a count shifts the puzzles after it, and the seeds of the pictures too, as
// they follow the 86 random entries.
const TGroup RandomGroups[] = {
    {7, 7, gdEasy, rsStandard, 3},     {7, 7, gdMedium, rsStandard, 3},
    {7, 7, gdHard, rsStandard, 2},     {8, 8, gdEasy, rsSmall, 2},
    {8, 8, gdMedium, rsStandard, 2},   {8, 8, gdHard, rsStandard, 2},
    {10, 10, gdEasy, rsStandard, 2},   {10, 10, gdEasy, rsSmall, 1},
    {10, 10, gdEasy, rsLarge, 1},      {10, 10, gdMedium, rsStandard, 3},
    {10, 10, gdMedium, rsSmall, 1},    {10, 10, gdMedium, rsLarge, 1},
    {10, 10, gdHard, rsStandard, 3},   {12, 12, gdEasy, rsStandard, 2},
    {12, 12, gdMedium, rsStandard, 2}, {12, 12, gdMedium, rsLarge, 1},
    {12, 12, gdHard, rsStandard, 2},   {15, 15, gdEasy, rsStandard, 2},
    {15, 15, gdEasy, rsLarge, 1},      {15, 15, gdMedium, rsStandard, 2},
    {15, 15, gdMedium, rsLarge, 1},    {15, 15, gdHard, rsStandard, 2},
    {15, 15, gdHard, rsLarge, 1},      {18, 18, gdEasy, rsStandard, 2},
    {18, 18, gdMedium, rsStandard, 2}, {18, 18, gdHard, rsStandard, 2},
    {20, 20, gdEasy, rsSmall, 1},      {20, 20, gdEasy, rsStandard, 1},
    {20, 20, gdMedium, rsStandard, 2}, {20, 20, gdMedium, rsLarge, 1},
    {20, 20, gdHard, rsStandard, 2},   {25, 25, gdEasy, rsStandard, 2},
    {25, 25, gdEasy, rsLarge, 1},      {25, 25, gdMedium, rsSmall, 1},
    {25, 25, gdMedium, rsStandard, 2}, {25, 25, gdMedium, rsLarge, 1},
    {25, 25, gdHard, rsStandard, 2},   {20, 30, gdEasy, rsStandard, 2},
    {20, 30, gdMedium, rsStandard, 2}, {20, 30, gdHard, rsStandard, 1},
    {30, 30, gdEasy, rsStandard, 2},   {30, 30, gdMedium, rsStandard, 2},
    {30, 30, gdHard, rsStandard, 1},   {25, 40, gdEasy, rsStandard, 1},
    {25, 40, gdMedium, rsStandard, 2}, {25, 40, gdHard, rsStandard, 1},
    {30, 45, gdEasy, rsStandard, 1},   {30, 45, gdMedium, rsStandard, 2},
    {30, 45, gdHard, rsStandard, 1},   {40, 60, gdEasy, rsStandard, 1},
    {40, 60, gdMedium, rsStandard, 2}, {40, 60, gdHard, rsStandard, 1},
};

// The first entry becomes E01 and is also the one drawn into docs/, so reordering changes that
// image.
const TEntry Pictures[] = {
    {24, 24, gdMedium, rsStandard, DrawHeart},   {30, 40, gdMedium, rsSmall, DrawHouse},
    {30, 30, gdHard, rsStandard, DrawCat},       {24, 36, gdEasy, rsStandard, DrawFish},
    {30, 30, gdMedium, rsStandard, DrawUmbrella}, {28, 28, gdEasy, rsSmall, DrawMushroom},
    {36, 30, gdMedium, rsStandard, DrawTree},    {30, 36, gdHard, rsStandard, DrawSailboat},
    {30, 30, gdEasy, rsStandard, DrawStar},      {20, 40, gdMedium, rsSmall, DrawKey},
    {30, 40, gdHard, rsStandard, DrawBird},      {32, 40, gdEasy, rsStandard, DrawTeapot},
};

// The picture drawn large and reduced to the board's two tones.
TToneMask PictureMask(const TEntry& entry)
{
    // Each cell gets 16 x 16 pixels. Columns give the width and rows the height: 30 rows by 40
    // columns make an image of 640 x 480.
    QImage image(entry.Cols * 16, entry.Rows * 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        entry.Draw(painter, image.width(), image.height());
    }
    return ToneMaskOfImage(image, entry.Rows, entry.Cols);
}

QImage SolvedBoard(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    constexpr int Unit = 14;
    // A margin of one unit runs round the board, and translate() below moves the origin past it. A
    // 24 x 24 board gives 24 * 14 + 28 = 364 pixels each way.
    QImage image(puzzle.Cols * Unit + 2 * Unit, puzzle.Rows * Unit + 2 * Unit,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(Unit, Unit);
    const QColor yellow(0xFF, 0xFF, 0x8F), blue(0xAF, 0xAF, 0xFF);
    for (int cell = 0; cell < puzzle.CellCount(); ++cell) {
        const bool black = puzzle.Stars[owners[cell]].Colour == scBlack;
        painter.fillRect((cell % puzzle.Cols) * Unit, (cell / puzzle.Cols) * Unit, Unit, Unit,
                         black ? blue : yellow);
    }
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
    for (int i = 1; i < puzzle.Rows; ++i)
        painter.drawLine(0, i * Unit, puzzle.Cols * Unit, i * Unit);
    for (int j = 1; j < puzzle.Cols; ++j)
        painter.drawLine(j * Unit, 0, j * Unit, puzzle.Rows * Unit);
    painter.setPen(QPen(Qt::black, 2));
    // Segments count in half cells, so an odd Row lies in the middle of a row of cells and the
    // line is vertical. Row 5, Col 8 gives x = 4 * 14 = 56, from y = 2 * 14 = 28 to 3 * 14 = 42.
    // The integer division has to come before the multiplication by Unit.
    for (const TSegment& segment : BlackSegments(puzzle, owners)) {
        if (segment.Row % 2 == 1)  // vertical: between cells left and right
            painter.drawLine(segment.Col / 2 * Unit, (segment.Row - 1) / 2 * Unit,
                             segment.Col / 2 * Unit, (segment.Row + 1) / 2 * Unit);
        else
            painter.drawLine((segment.Col - 1) / 2 * Unit, segment.Row / 2 * Unit,
                             (segment.Col + 1) / 2 * Unit, segment.Row / 2 * Unit);
    }
    // This must come before the stars: no brush is set yet, so only the outline is drawn. With a
    // star's brush in place the rectangle would cover the whole board.
    painter.drawRect(0, 0, puzzle.Cols * Unit, puzzle.Rows * Unit);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TSolverStar& star : puzzle.Stars) {
        // Star positions are in half cells as well: Col 1 is the middle of the first column (x =
        // 7), Col 2 the line between the first and second (x = 14).
        const QPointF centre(star.Col * Unit / 2.0, star.Row * Unit / 2.0);
        painter.setPen(QPen(Qt::black, 1.2));
        painter.setBrush(star.Colour == scBlack ? QBrush(Qt::black) : QBrush(Qt::white));
        painter.drawEllipse(centre, Unit * 0.28, Unit * 0.28);
    }
    return image;
}

// The word for the manifest; the printed line takes its wording from GradeName instead. A grade
// other than the first two falls through to "hard", so a new grade needs its own branch here.
const char* DifficultyKey(TGrade grade)
{
    return grade == gdEasy ? "easy" : grade == gdMedium ? "medium" : "hard";
}

// Like DifficultyKey, with "large" as the fall-through.
const char* RoomsKey(TRoomSize size)
{
    return size == rsSmall ? "small" : size == rsStandard ? "standard" : "large";
}

}  // namespace

// Returns 2 for a wrong call, 1 for the first failure and 0 when everything is written. A failure
// ends the run at once: puzzles written so far stay in puzzles/, while the list, written last,
// keeps its former content.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_collection SOURCE_ROOT\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // The puzzles in the order of their names: the random ones (Q01, Q02, ...), then the
    // pictures (E01, E02, ...).
    std::vector<std::pair<QString, TEntry>> entries;
    // Names stay empty here and are filled in once all entries are in place.
    for (const TGroup& group : RandomGroups)
        for (int k = 0; k < group.Count; ++k)
            entries.emplace_back(QString(),
                                 TEntry{group.Rows, group.Cols, group.Difficulty, group.Rooms, {}});
    // Entries below this index are random, the rest pictures; the numbering depends on this split.
    const std::size_t randomCount = entries.size();
    for (const TEntry& picture : Pictures)
        entries.emplace_back(QString(), picture);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const bool random = k < randomCount;
        // Each kind counts from 1, padded to two digits: k = 0 gives Q01, and with 86 random
        // entries k = 86 gives E01.
        entries[k].first = QStringLiteral("Brindlemar%1%2.txt")
                               .arg(random ? QLatin1Char('Q') : QLatin1Char('E'))
                               .arg(random ? k + 1 : k - randomCount + 1, 2, 10, QLatin1Char('0'));
    }

    // The whole folder goes first, so that puzzles no longer in the tables do not linger. Anything
    // else kept in puzzles/ is lost with it.
    QDir(root + QStringLiteral("/puzzles")).removeRecursively();
    QDir(root).mkpath(QStringLiteral("puzzles"));
    QByteArray manifest =
        "# The shipped collection, written by tools/make_collection: file, rows, columns,\n"
        "# difficulty, room size, kind.\n";
    bool drawn = false;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const QString& name = entries[k].first;
        const TEntry& entry = entries[k].second;
        TGenerateRequest request;
        request.Rows = entry.Rows;
        request.Cols = entry.Cols;
        request.Difficulty = entry.Difficulty;
        request.RoomSize = entry.Rooms;
        if (entry.Draw)
            request.Picture = PictureMask(entry);
        const TRoomBand band = RoomSizeBand(entry.Rooms);
        TGenerateResult result;
        TRoomStats stats;
        bool inBand = false;
        for (int tried = 0; tried < SeedTries && !inBand; ++tried) {
            // Entry k tries the seeds from 1000 * (k + 1) upwards, the first entry 1000 to 1011.
            // The loop stops at the first puzzle within the band, so request.Seed, result and
            // stats all belong to the accepted puzzle when they are used below.
            request.Seed = 1000 * (k + 1) + static_cast<std::uint64_t>(tried);
            result = GeneratePuzzle(request);
            // A generator failure ends the run; only a mean outside the band leads to another
            // seed.
            if (result.Status != gsDone) {
                std::fprintf(stderr, "make_collection: %s: %s\n", qPrintable(name),
                             result.Message.c_str());
                return 1;
            }
            // There is one room for each star, so the number of stars is passed as the number of
            // rooms.
            stats = RoomStatsOf(result.Solution, static_cast<int>(result.Puzzle.Stars.size()));
            inBand = stats.Mean >= band.Low && stats.Mean <= band.High;
        }
        if (!inBand) {
            std::fprintf(stderr, "make_collection: %s: no seed gave rooms of %s size\n",
                         qPrintable(name), RoomSizeName(entry.Rooms));
            return 1;
        }
        QString error;
        const QString path = root + QStringLiteral("/puzzles/") + name;
        if (!WriteTextFileLines(path, ProblemTextLines(result.Puzzle), error)) {
            std::fprintf(stderr, "make_collection: %s\n", qPrintable(error));
            return 1;
        }
        // Six fields separated by tabs. The difficulty is the one asked for in the table, whereas
        // the line printed below shows the grade that came with the result.
        manifest += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                        .arg(name)
                        .arg(entry.Rows)
                        .arg(entry.Cols)
                        .arg(QLatin1String(DifficultyKey(entry.Difficulty)),
                             QLatin1String(RoomsKey(entry.Rooms)),
                             entry.Draw ? QStringLiteral("picture") : QStringLiteral("random"))
                        .toUtf8();
        std::printf("%s: %dx%d %s %s, seed %llu, %zu stars, mean room %.2f, largest %d, "
                    "points %d\n",
                    qPrintable(name), entry.Rows, entry.Cols, GradeName(result.Grade),
                    RoomSizeName(entry.Rooms), static_cast<unsigned long long>(request.Seed),
                    result.Puzzle.Stars.size(), stats.Mean, stats.Largest, result.Score.Points);
        // Output sent to a file or pipe is usually held back in a buffer; flushing shows each
        // puzzle as soon as it is done.
        std::fflush(stdout);
        if (entry.Draw && !drawn) {
            drawn = true;
            const QString png = root + QStringLiteral("/docs/picture-puzzle-solved.png");
            // The .png ending selects the format. save() creates no folder, so docs/ must already
            // exist.
            if (!SolvedBoard(result.Puzzle, result.Solution).save(png)) {
                std::fprintf(stderr, "make_collection: cannot write %s\n", qPrintable(png));
                return 1;
            }
        }
    }
    QSaveFile list(root + QStringLiteral("/tests/data/collection.txt"));
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a failed
    // or short write leaves the old list untouched.
    if (!list.open(QIODevice::WriteOnly) || list.write(manifest) != manifest.size() ||
        !list.commit()) {
        std::fprintf(stderr, "make_collection: cannot write tests/data/collection.txt\n");
        return 1;
    }
    return 0;
}
