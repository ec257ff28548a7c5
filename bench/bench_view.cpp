// Drawing speed on a 1920 x 1080 surface.
//
//   BM_QImageFill          QImage::fill of the whole image: the limit for any flood fill
//   BM_BorderFill          our scanline border fill of the inside of a rectangle outline along
//                          the image's edges (1916 x 1076 pixels); the brush alternates, so
//                          every pass fills the whole inside again
//   BM_SurfaceFill         the same with a surface fill
//   BM_PaintBoard          the full repaint of a fitted board (rows x cols as arguments)
//   BM_PaintGridLines      the quick repaint of the same board
//   BM_PanStep             one step of a held arrow key (one cell) on the same board: the
//                          picture shifts and what scrolled in is painted
//
// Fills report pixels as items, so items per second compare directly. For the repaints, one
// frame at 60 Hz is 16.7 ms. The boards carry a star on every seventh cell and point of other
// kinds and a coloured room every few cells, like a puzzle being solved.

#include "window/MainWindow.h"
#include "surface/Canvas.h"
#include "BenchWindowMain.h"
#include "TestBoards.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int SurfaceWidth = 1920;
constexpr int SurfaceHeight = 1080;

std::unique_ptr<TFormMain> TheForm;  // ends before the application does

// The window, sized so that its surface is 1920 x 1080.
TFormMain& Form()
{
    if (!TheForm) {
        TheForm = std::make_unique<TFormMain>();
        TheForm->show();
        QCoreApplication::processEvents();
        TheForm->setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        const QSize border = TheForm->size() - TheForm->Board->Image->size();
        TheForm->resize(QSize(SurfaceWidth, SurfaceHeight) + border);
        QCoreApplication::processEvents();
    }
    return *TheForm;
}

bool LoadBoard(TFormMain& form, int rows, int cols)
{
    QStringList picture = BlankPicture(rows, cols);
    int n = 0;
    for (int r = 1; r < 2 * rows; ++r)
        for (int c = 1; c < 2 * cols; ++c)
            if (++n % 7 == 0)
                PutStar(picture, r, c, n % 2 == 0 ? QChar('w') : QChar('b'));
    if (!LoadPicture(form.Control->Game(), picture))
        return false;
    form.Control->ShowChanges();
    for (int r = 1; r < 2 * rows; r += 2)
        for (int c = 1; c < 2 * cols; c += 2)
            if ((r + 3 * c) % 5 == 0)
                form.Control->Game().Grid(r, c).FillColor = 0xC0E0FF;
    form.Control->Game().Mode = mdSolve;
    return form.Board->Image->size() == QSize(SurfaceWidth, SurfaceHeight);
}

void BM_QImageFill(benchmark::State& state)
{
    QImage image(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32);
    QRgb colour = 0xFFFFFFFF;
    for (auto _ : state) {
        colour ^= 0x00FF00FF;
        image.fill(colour);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * SurfaceWidth * SurfaceHeight);
}
BENCHMARK(BM_QImageFill)->Unit(benchmark::kMillisecond);

void FillBenchmark(benchmark::State& state, int style)
{
    TMyImage& image = *Form().Board->Image;
    if (image.size() != QSize(SurfaceWidth, SurfaceHeight)) {
        state.SkipWithError("the surface does not have its size");
        return;
    }
    image.Clear();
    image.SetPenColor(clBlack);
    image.SetPenWidth(1);
    image.MoveTo(1, 1);
    image.LineTo(1, SurfaceHeight - 2);
    image.LineTo(SurfaceWidth - 2, SurfaceHeight - 2);
    image.LineTo(SurfaceWidth - 2, 1);
    image.LineTo(1, 1);
    image.SetBrushStyle(bsSolid);
    TColor brush = clWhite;
    for (auto _ : state) {
        brush ^= 0x00FF00;
        image.SetBrushColor(brush);
        image.FloodFill(style, SurfaceWidth / 2, SurfaceHeight / 2);
    }
    if (image.Pixel(2, 2) != brush || image.Pixel(SurfaceWidth - 3, SurfaceHeight - 3) != brush)
        state.SkipWithError("the fill did not reach the corners");
    state.SetItemsProcessed(state.iterations() * (SurfaceWidth - 4) * (SurfaceHeight - 4));
}

void BM_BorderFill(benchmark::State& state) { FillBenchmark(state, fsBorder); }
BENCHMARK(BM_BorderFill)->Unit(benchmark::kMillisecond);

void BM_SurfaceFill(benchmark::State& state) { FillBenchmark(state, fsSurface); }
BENCHMARK(BM_SurfaceFill)->Unit(benchmark::kMillisecond);

void BM_PaintBoard(benchmark::State& state)
{
    TFormMain& form = Form();
    if (!LoadBoard(form, int(state.range(0)), int(state.range(1)))) {
        state.SkipWithError("the board could not be laid out");
        return;
    }
    for (auto _ : state)
        form.Board->Painter->PaintBoard();
    state.counters["unit"] = form.Board->Image->Unit;
}
BENCHMARK(BM_PaintBoard)->Args({50, 64})->Args({125, 125})->Unit(benchmark::kMillisecond);

void BM_PaintGridLines(benchmark::State& state)
{
    TFormMain& form = Form();
    if (!LoadBoard(form, int(state.range(0)), int(state.range(1)))) {
        state.SkipWithError("the board could not be laid out");
        return;
    }
    for (auto _ : state)
        form.Board->Painter->PaintGridLines();
    state.counters["unit"] = form.Board->Image->Unit;
}
BENCHMARK(BM_PaintGridLines)->Args({50, 64})->Args({125, 125})->Unit(benchmark::kMillisecond);

void BM_PanStep(benchmark::State& state)
{
    TFormMain& form = Form();
    if (!LoadBoard(form, int(state.range(0)), int(state.range(1)))) {
        state.SkipWithError("the board could not be laid out");
        return;
    }
    // Right and back, one cell each, as a held arrow key moves the view.
    double step = 2.0;
    for (auto _ : state) {
        form.Board->CentreViewOn(form.Board->Navigation->ViewCentreX + step, form.Board->Navigation->ViewCentreY);
        step = -step;
    }
    state.counters["unit"] = form.Board->Image->Unit;
}
BENCHMARK(BM_PanStep)->Args({50, 64})->Args({125, 125})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, TBenchFolder::Current, [] { TheForm.reset(); });
}
