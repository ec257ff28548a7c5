/*
 * Checks drawn boards by sampling single pixels at points of a doubled grid and comparing each
 * with what the puzzle and an optional list of black segments call for. BoardFault and PartFault
 * both end in FaultOf, which goes through the outer edges, then the stars, then the inner segments
 * and returns a description of the first mismatch, or an empty string. PartFault first rebuilds
 * its part as a small puzzle with its own origin, and looks at the shading of cells only once the
 * lines and stars have passed. The remaining functions supply input for such checks: segments
 * derived from cell owners, page images from a PDF, ink counts and a puzzle written as text lines.
 */
#include "SheetChecks.h"

#include "board/BoardTypes.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

// Greys from 100 to 140 are neither ink nor light, so a half-covered pixel fails both a test that
// wants ink and one that wants light.
bool IsInk(QRgb pixel) { return qGray(pixel) < 100; }

bool IsLight(QRgb pixel) { return qGray(pixel) > 140; }

QPoint PixelOf(const QRectF& rect, const TSolverPuzzle& puzzle, int row, int col)
{
    // Half a cell is one step of the doubled grid. The width gives the step for both directions,
    // so rect must hold square cells: 7 columns in 700 pixels give 50, and point (1, 2) lies 100
    // right of and 50 below the corner.
    const double half = rect.width() / puzzle.Cols / 2;
    return QPointF(rect.left() + col * half, rect.top() + row * half).toPoint();
}

namespace {

QString Describe(const char* what, int row, int col, QPoint pixel, QRgb colour)
{
    return QStringLiteral("%1 at (%2, %3), pixel (%4, %5) has grey %6")
        .arg(QLatin1String(what))
        .arg(row)
        .arg(col)
        .arg(pixel.x())
        .arg(pixel.y())
        .arg(qGray(colour));
}

}  // namespace

namespace {

// The sides of a board (or of a part of one) that are the board's frame.
struct TFrameSides {
    // The order of these fields matters, since PartFault fills them by position. The defaults
    // describe a whole board, which is what BoardFault passes with {}.
    bool Top = true;
    bool Bottom = true;
    bool Left = true;
    bool Right = true;
};

QString FaultOf(const QImage& image, const QRectF& rect, const TSolverPuzzle& puzzle,
                const std::vector<TSegment>* black, TFrameSides frame)
{
    const int height = 2 * puzzle.Rows;
    const int width = 2 * puzzle.Cols;
    const auto at = [&](int row, int col) { return image.pixel(PixelOf(rect, puzzle, row, col)); };
    // One flag per grid point, outer edges included, at row * (width + 1) + col. A 6 x 7 board has
    // 13 * 15 = 195 points, and point (2, 1) is entry 31. Segments and stars must lie within the
    // board, as the index is not checked.
    std::vector<bool> blackAt(static_cast<std::size_t>((height + 1) * (width + 1)), false);
    if (black)
        for (const TSegment& segment : *black)
            blackAt[static_cast<std::size_t>(segment.Row * (width + 1) + segment.Col)] = true;
    // The frame: the middle of every outer segment. A side where the board goes on is inked
    // only where a black line of the solution runs along it.
    std::vector<bool> starAt(blackAt.size(), false);
    for (const TSolverStar& star : puzzle.Stars)
        starAt[static_cast<std::size_t>(star.Row * (width + 1) + star.Col)] = true;
    // On a frame side ink is required whatever black holds. On an open side ink and solution line
    // must agree in both directions, so with black null any ink there is a fault.
    const auto edge = [&](bool isFrame, int r, int c) {
        if (!isFrame && starAt[static_cast<std::size_t>(r * (width + 1) + c)])
            return QString();  // a star on the edge, looked at below
        const bool inked = IsInk(at(r, c));
        if (isFrame && !inked)
            return Describe("frame not inked", r, c, PixelOf(rect, puzzle, r, c), at(r, c));
        const bool solutionLine = blackAt[static_cast<std::size_t>(r * (width + 1) + c)];
        if (!isFrame && inked != solutionLine)
            return Describe("edge where the board goes on inked wrongly", r, c,
                            PixelOf(rect, puzzle, r, c), at(r, c));
        return QString();
    };
    // Odd steps hit the middles of the outer segments; even ones would hit grid corners, where
    // lines meet.
    for (int c = 1; c < width; c += 2) {
        for (const QString& fault : {edge(frame.Top, 0, c), edge(frame.Bottom, height, c)})
            if (!fault.isEmpty())
                return fault;
    }
    for (int r = 1; r < height; r += 2) {
        for (const QString& fault : {edge(frame.Left, r, 0), edge(frame.Right, r, width)})
            if (!fault.isEmpty())
                return fault;
    }
    // Stars: the ring's ink about 0.3 of a cell right of the point; the centre inked for black
    // stars only.
    const double cell = rect.width() / puzzle.Cols;
    for (const TSolverStar& star : puzzle.Stars) {
        const QPoint centre = PixelOf(rect, puzzle, star.Row, star.Col);
        // The darkest pixel between 0.2 and 0.4 of a cell right of the centre.
        QPoint ring = centre;
        // With a cell of 30 pixels this probes 6 to 13 pixels right of the centre, a range wide
        // enough to absorb rounding of the ring's place.
        for (int dx = static_cast<int>(0.2 * cell); dx <= static_cast<int>(0.4 * cell) + 1; ++dx) {
            const QPoint probe = centre + QPoint(dx, 0);
            // The first probe always replaces the centre. Otherwise the dark middle of a black
            // star would stay the darkest pixel and pass for its ring.
            if (ring == centre || qGray(image.pixel(probe)) < qGray(image.pixel(ring)))
                ring = probe;
        }
        if (!IsInk(image.pixel(ring)))
            return Describe("star without its ring", star.Row, star.Col, ring, image.pixel(ring));
        const bool blackStar = star.Colour == scBlack;
        if (blackStar ? !IsInk(image.pixel(centre)) : !IsLight(image.pixel(centre)))
            return Describe(blackStar ? "black star not a disc" : "white star not a ring",
                            star.Row, star.Col, centre, image.pixel(centre));
    }
    // Inner segments.
    for (int r = 1; r < height; ++r)
        for (int c = 1; c < width; ++c) {
            // Points with both coordinates odd are cell centres and with both even are corners;
            // only an odd sum marks the middle of a segment. A segment under a star is skipped
            // because the star's own drawing covers it.
            const std::size_t index = static_cast<std::size_t>(r * (width + 1) + c);
            if ((r + c) % 2 == 0 || starAt[index])
                continue;
            const QRgb pixel = at(r, c);
            if (blackAt[index] && !IsInk(pixel))
                return Describe("solution line missing", r, c, PixelOf(rect, puzzle, r, c), pixel);
            if (!blackAt[index] && !IsLight(pixel))
                return Describe("ink on a line that is not black", r, c,
                                PixelOf(rect, puzzle, r, c), pixel);
        }
    return {};
}

}  // namespace

QString BoardFault(const QImage& image, const QRectF& rect, const TSolverPuzzle& puzzle,
                   const std::vector<TSegment>* black)
{
    return FaultOf(image, rect, puzzle, black, {});
}

QString PartFault(const QImage& image, const QRectF& rect, const TSolverPuzzle& puzzle,
                  const TSheetPart& part, const std::vector<TSegment>* black)
{
    // The part as a board of its own: its stars and black lines, moved to its corner.
    const int top = 2 * part.FirstRow;
    // Subtracting twice the first row and column keeps every coordinate's parity, so centres,
    // corners and segments stay what they were.
    const int left = 2 * part.FirstCol;
    // Both limits are inclusive, so stars and lines lying on a cut belong to the parts on either
    // side. Rows 10 to 19 take in points 20 to 40, which become 0 to 20.
    const auto inside = [&](int row, int col) {
        return row >= top && row <= 2 * (part.LastRow + 1) && col >= left &&
               col <= 2 * (part.LastCol + 1);
    };
    TSolverPuzzle shown;
    shown.Rows = part.Rows();
    shown.Cols = part.Cols();
    for (const TSolverStar& star : puzzle.Stars)
        if (inside(star.Row, star.Col))
            shown.Stars.push_back({static_cast<std::int16_t>(star.Row - top),
                                   static_cast<std::int16_t>(star.Col - left), star.Colour});
    std::vector<TSegment> shownBlack;
    if (black)
        for (const TSegment& segment : *black)
            if (inside(segment.Row, segment.Col))
                shownBlack.push_back({static_cast<std::int16_t>(segment.Row - top),
                                      static_cast<std::int16_t>(segment.Col - left)});
    // A side is frame only where the part reaches the board's own border. Columns 0 to 32 of 60
    // give Left true and Right false.
    const TFrameSides frame{part.FirstRow == 0, part.LastRow == puzzle.Rows - 1,
                            part.FirstCol == 0, part.LastCol == puzzle.Cols - 1};
    // Coordinates in a fault found here count from the part's corner, not the board's.
    const QString fault = FaultOf(image, rect, shown, black ? &shownBlack : nullptr, frame);
    if (!fault.isEmpty())
        return fault;
    // The cells that a neighbouring part shows too are shaded, the others white (looked at a
    // quarter of a cell from their corner, away from lines; cells with a star at any of their
    // points are left out).
    std::vector<bool> nearStar(static_cast<std::size_t>(shown.Rows * shown.Cols), false);
    // An odd coordinate touches one row of cells, an even one two: 3 gives row 1 only, 4 gives
    // rows 1 and 2. At 0 the division truncates to row 0, and at the far edge the range test drops
    // the row beyond the part.
    for (const TSolverStar& star : shown.Stars)
        for (int i = (star.Row - 1) / 2; i <= star.Row / 2; ++i)
            for (int j = (star.Col - 1) / 2; j <= star.Col / 2; ++j)
                if (i >= 0 && i < shown.Rows && j >= 0 && j < shown.Cols)
                    nearStar[static_cast<std::size_t>(i * shown.Cols + j)] = true;
    const double cell = rect.width() / part.Cols();
    for (int i = 0; i < part.Rows(); ++i)
        for (int j = 0; j < part.Cols(); ++j) {
            if (nearStar[static_cast<std::size_t>(i * shown.Cols + j)])
                continue;
            // The Shared values count rows or columns inward from each side, so zero shares
            // nothing there.
            const bool shared = i < part.SharedTop || i >= part.Rows() - part.SharedBottom ||
                                j < part.SharedLeft || j >= part.Cols() - part.SharedRight;
            const QPoint probe =
                QPointF(rect.left() + (j + 0.25) * cell, rect.top() + (i + 0.25) * cell).toPoint();
            // A shaded cell must have a grey from 141 to 249, an unshaded one at least 250.
            const int grey = qGray(image.pixel(probe));
            if (shared != (grey < 250) || !IsLight(image.pixel(probe)))
                return Describe(shared ? "shared cell not shaded" : "cell shaded", 2 * i + 1,
                                2 * j + 1, probe, image.pixel(probe));
        }
    return {};
}

int InkIn(const QImage& image, const QRect& rect)
{
    int ink = 0;
    // Clipping keeps pixel() within the image; a rect wholly outside it yields 0.
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += IsInk(image.pixel(x, y)) ? 1 : 0;
    return ink;
}

std::vector<TSegment> SegmentsBetweenRooms(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    std::vector<TSegment> segments;
    const auto owner = [&](int i, int j) { return owners[static_cast<std::size_t>(i * puzzle.Cols + j)]; };
    for (int i = 0; i < puzzle.Rows; ++i)
        for (int j = 0; j < puzzle.Cols; ++j) {
            // Looking only right and down meets each pair of neighbours once, so no segment is
            // listed twice and the outer frame never appears. Cells (0, 0) and (0, 1) in different
            // rooms give segment (1, 2).
            if (j + 1 < puzzle.Cols && owner(i, j) != owner(i, j + 1))
                segments.push_back({static_cast<std::int16_t>(2 * i + 1),
                                    static_cast<std::int16_t>(2 * j + 2)});
            if (i + 1 < puzzle.Rows && owner(i, j) != owner(i + 1, j))
                segments.push_back({static_cast<std::int16_t>(2 * i + 2),
                                    static_cast<std::int16_t>(2 * j + 1)});
        }
    return segments;
}

QList<QImage> PdfPages(const QString& path, int dpi, QString& error)
{
    // The folder is deleted on return, so the images must be loaded before then. Declared first,
    // it also outlives the process writing into it.
    QTemporaryDir folder;
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path,
                   folder.filePath(QStringLiteral("page"))});
    // A program that cannot be started, runs over a minute, crashes or returns a nonzero code ends
    // here with no pages.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = QStringLiteral("pdftoppm failed: %1 %2")
                    .arg(process.errorString(), QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    QList<QImage> pages;
    // Name order is page order, since pdftoppm pads page numbers to equal width.
    const QStringList names =
        QDir(folder.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        pages << QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
    if (pages.isEmpty())
        error = QStringLiteral("pdftoppm made no page");
    return pages;
}

QStringList PuzzleFileLines(const TSolverPuzzle& puzzle)
{
    QStringList lines{QString::asprintf("%4d%4d", puzzle.Rows, puzzle.Cols)};
    for (int r = 0; r < puzzle.Height(); ++r)
        lines << QString(puzzle.Width(), QLatin1Char('.'));
    for (const TSolverStar& star : puzzle.Stars)
        lines[star.Row + 1][star.Col] = star.Colour == scBlack ? QLatin1Char('b') : QLatin1Char('w');
    return lines;
}
