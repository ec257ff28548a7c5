// Makes the puzzle collection that ships in puzzles/: random puzzles of a few sizes and
// difficulties, and picture puzzles whose pictures are drawn here (a heart, a house under a moon,
// a cat's head), nothing taken from elsewhere. It also draws the solved board of the first
// picture puzzle into docs/, as the window colours a solved board: pale blue rooms of black
// stars, pale yellow rooms of white stars, black boundaries.
//
// Usage: make_collection SOURCE_ROOT
// Every puzzle comes from a fixed seed, so every run writes the same files.

#include "board/BoardTypes.h"
#include "files/TextFiles.h"
#include "solver/Generator.h"
#include "solver/PictureTones.h"
#include "solver/SolverText.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

struct TEntry {
    const char* Name;
    int Rows;
    int Cols;
    TGrade Difficulty;
    std::uint64_t Seed;
    std::function<void(QPainter&, QSize)> Draw;  // the picture, or empty for a random puzzle
};

void DrawHeart(QPainter& painter, QSize size)
{
    const double w = size.width(), h = size.height();
    QPainterPath path;
    path.moveTo(w * 0.5, h * 0.9);
    path.cubicTo(w * 0.05, h * 0.55, w * 0.05, h * 0.12, w * 0.3, h * 0.12);
    path.cubicTo(w * 0.42, h * 0.12, w * 0.5, h * 0.25, w * 0.5, h * 0.3);
    path.cubicTo(w * 0.5, h * 0.25, w * 0.58, h * 0.12, w * 0.7, h * 0.12);
    path.cubicTo(w * 0.95, h * 0.12, w * 0.95, h * 0.55, w * 0.5, h * 0.9);
    painter.fillPath(path, Qt::black);
}

void DrawHouse(QPainter& painter, QSize size)
{
    const double w = size.width(), h = size.height();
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
    moon.addEllipse(QPointF(w * 0.83, h * 0.2), w * 0.1, w * 0.1);
    QPainterPath bite;
    bite.addEllipse(QPointF(w * 0.88, h * 0.16), w * 0.09, w * 0.09);
    painter.fillPath(moon.subtracted(bite), Qt::black);
}

void DrawCat(QPainter& painter, QSize size)
{
    const double w = size.width(), h = size.height();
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
    painter.fillPath(head.united(ears), Qt::black);
    // Eyes and nose in the light tone.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(w * 0.36, h * 0.52), w * 0.07, h * 0.06);
    painter.drawEllipse(QPointF(w * 0.64, h * 0.52), w * 0.07, h * 0.06);
    painter.drawEllipse(QPointF(w * 0.5, h * 0.68), w * 0.04, h * 0.03);
}

const TEntry Collection[] = {
    {"BrindlemarQ01", 10, 10, gdEasy, 101, {}},
    {"BrindlemarQ02", 10, 10, gdMedium, 102, {}},
    {"BrindlemarQ03", 15, 15, gdHard, 103, {}},
    {"BrindlemarQ04", 25, 25, gdMedium, 104, {}},
    {"BrindlemarQ05", 25, 25, gdHard, 105, {}},
    {"BrindlemarQ06", 31, 45, gdHard, 106, {}},
    {"BrindlemarE01", 24, 24, gdMedium, 201, DrawHeart},
    {"BrindlemarE02", 30, 40, gdMedium, 202, DrawHouse},
    {"BrindlemarE03", 30, 30, gdHard, 203, DrawCat},
};

// The picture drawn large and reduced to the board's two tones.
TToneMask PictureMask(const TEntry& entry)
{
    QImage image(entry.Cols * 16, entry.Rows * 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        entry.Draw(painter, image.size());
    }
    return ToneMaskOfImage(image, entry.Rows, entry.Cols);
}

// The solved board as the window shows it: rooms filled by their star's colour, the grid in
// grey, boundaries and frame in black, stars as small rings and discs.
QImage SolvedBoard(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    constexpr int Unit = 14;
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
    for (const TSegment& segment : BlackSegments(puzzle, owners)) {
        if (segment.Row % 2 == 1)  // vertical: between cells left and right
            painter.drawLine(segment.Col / 2 * Unit, (segment.Row - 1) / 2 * Unit,
                             segment.Col / 2 * Unit, (segment.Row + 1) / 2 * Unit);
        else
            painter.drawLine((segment.Col - 1) / 2 * Unit, segment.Row / 2 * Unit,
                             (segment.Col + 1) / 2 * Unit, segment.Row / 2 * Unit);
    }
    painter.drawRect(0, 0, puzzle.Cols * Unit, puzzle.Rows * Unit);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TSolverStar& star : puzzle.Stars) {
        const QPointF centre(star.Col * Unit / 2.0, star.Row * Unit / 2.0);
        painter.setPen(QPen(Qt::black, 1.2));
        painter.setBrush(star.Colour == scBlack ? QBrush(Qt::black) : QBrush(Qt::white));
        painter.drawEllipse(centre, Unit * 0.28, Unit * 0.28);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_collection SOURCE_ROOT\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool drawn = false;
    for (const TEntry& entry : Collection) {
        TGenerateRequest request;
        request.Rows = entry.Rows;
        request.Cols = entry.Cols;
        request.Difficulty = entry.Difficulty;
        request.Seed = entry.Seed;
        if (entry.Draw)
            request.Picture = PictureMask(entry);
        const TGenerateResult result = GeneratePuzzle(request);
        if (result.Status != gsDone) {
            std::fprintf(stderr, "make_collection: %s: %s\n", entry.Name, result.Message.c_str());
            return 1;
        }
        QString error;
        const QString path = root + QStringLiteral("/puzzles/") + QLatin1String(entry.Name) +
                             QStringLiteral(".txt");
        if (!WriteTextFileLines(path, ProblemTextLines(result.Puzzle), error)) {
            std::fprintf(stderr, "make_collection: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("%s: %dx%d %s, %zu stars, %zu cells off their tone\n", entry.Name, entry.Rows,
                    entry.Cols, GradeName(result.Grade), result.Puzzle.Stars.size(),
                    result.OffTone.size());
        if (entry.Draw && !drawn) {
            drawn = true;
            const QString png = root + QStringLiteral("/docs/picture-puzzle-solved.png");
            if (!SolvedBoard(result.Puzzle, result.Solution).save(png)) {
                std::fprintf(stderr, "make_collection: cannot write %s\n", qPrintable(png));
                return 1;
            }
        }
    }
    return 0;
}
