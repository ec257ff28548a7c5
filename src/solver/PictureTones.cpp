// Pictures reduced to two tones.

#include "solver/PictureTones.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Turns a picture, read from a text mask or an image file, into a grid of dark and light cells. A
// size of 0 by 0 is first replaced by one derived from the picture; any other size must already
// lie in range. A text mask is parsed and scaled straight to the grid, while an image is shrunk to
// one grey pixel per cell and split at a threshold computed from those cells, not from the full
// picture.
constexpr int MaxSide = 125;

// The grey level (0..255) that splits the histogram into two classes of the largest variance
// between them; pixels below it are dark. With one grey level only, everything is light.
int OtsuThreshold(const std::array<int, 256>& histogram, int total)
{
    double sumAll = 0.0;
    for (int g = 0; g < 256; ++g)
        sumAll += static_cast<double>(g) * histogram[g];
    double sumBelow = 0.0;
    int countBelow = 0;
    double best = -1.0;
    int threshold = 0;
    for (int t = 1; t < 256; ++t) {
        countBelow += histogram[t - 1];
        sumBelow += static_cast<double>(t - 1) * histogram[t - 1];
        const int countAbove = total - countBelow;
        // A split with an empty class has no mean to divide for. With a single grey level every t
        // is skipped, so the threshold stays 0 and no pixel is below it.
        if (countBelow == 0 || countAbove == 0)
            continue;
        const double meanBelow = sumBelow / countBelow;
        const double meanAbove = (sumAll - sumBelow) / countAbove;
        // Left undivided by total squared, which is the same for every t and so does not move the
        // maximum.
        const double between = static_cast<double>(countBelow) * countAbove *
                               (meanAbove - meanBelow) * (meanAbove - meanBelow);
        // Strict, so the lowest of equal splits wins: with half the cells at 0 and half at 255
        // every t ties, and 1 is kept.
        if (between > best) {
            best = between;
            threshold = t;
        }
    }
    return threshold;
}

}  // namespace

QSize DefaultBoardSize(QSize picture)
{
    const int width = std::max(1, picture.width());
    const int height = std::max(1, picture.height());
    if (width <= MaxSide && height <= MaxSide)
        return {width, height};
    // The longer side becomes 125 and the other follows in proportion. A 2000 by 5 picture has
    // scale 0.0625, its height rounds to 0, and the clamp lifts it to 1.
    const double scale = static_cast<double>(MaxSide) / std::max(width, height);
    return {std::clamp(static_cast<int>(std::lrint(width * scale)), 1, MaxSide),
            std::clamp(static_cast<int>(std::lrint(height * scale)), 1, MaxSide)};
}

TToneMask ToneMaskOfImage(const QImage& image, int rows, int cols)
{
    // Flatten onto white, then let Qt average each cell's pixels.
    QImage flat(image.size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before the painting;
    // transparent areas then count as white.
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    const QImage small = flat.scaled(cols, rows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_Grayscale8);
    std::array<int, 256> histogram{};
    for (int i = 0; i < rows; ++i) {
        const uchar* line = small.constScanLine(i);
        for (int j = 0; j < cols; ++j)
            ++histogram[line[j]];
    }
    const int threshold = OtsuThreshold(histogram, rows * cols);
    TToneMask mask;
    mask.Rows = rows;
    mask.Cols = cols;
    mask.Dark.resize(static_cast<std::size_t>(rows * cols));
    for (int i = 0; i < rows; ++i) {
        const uchar* line = small.constScanLine(i);
        for (int j = 0; j < cols; ++j)
            mask.Dark[i * cols + j] = line[j] < threshold ? 1 : 0;
    }
    return mask;
}

// The suffix alone, in either case, selects the text path. On failure message is set and mask is
// left as it was.
bool ReadPicture(const QString& path, int rows, int cols, TToneMask& mask, QString& message)
{
    const QString name = QFileInfo(path).fileName();
    // Only both zeros ask for the derived size; 0 by 20 fails the range check below.
    const bool defaultSize = rows == 0 && cols == 0;
    if (!defaultSize && (rows < 1 || rows > MaxSide || cols < 1 || cols > MaxSide)) {
        message = QStringLiteral("盤の大きさは縦・横とも1から125までです。");
        return false;
    }
    if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            message = QStringLiteral("絵のファイル %1 を開けません。").arg(name);
            return false;
        }
        std::vector<std::string> lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            lines.push_back(line.toStdString());
        TToneMask text;
        std::string reason;
        if (!ParseToneMask(lines, text, reason)) {
            message = QStringLiteral("絵のファイル %1: %2").arg(name, QString::fromStdString(reason));
            return false;
        }
        if (defaultSize) {
            const QSize size = DefaultBoardSize({text.Cols, text.Rows});
            rows = size.height();
            cols = size.width();
        }
        mask = ScaleToneMask(text, rows, cols);
        return true;
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        message = QStringLiteral("画像 %1 を読めません（%2）。").arg(name, reader.errorString());
        return false;
    }
    if (defaultSize) {
        const QSize size = DefaultBoardSize(image.size());
        rows = size.height();
        cols = size.width();
    }
    mask = ToneMaskOfImage(image, rows, cols);
    return true;
}
