#pragma once
// What the tests of presses on the board surface share: a board shown at 16 pixels per world
// unit on a 400 x 400 surface, centred, so that the fractional grid position (rf, cf) is the
// pixel (40 + 16 cf, 40 + 16 rf), exact for every sixteenth; mouse events sent to the real
// window at such positions; and what the painted surface shows at grid points.
//
// Positions are written QPointF(rf, cf) and grid points QPoint(row, col).

#include "SurfaceChecks.h"
#include "TestBoards.h"
#include "ViewFixtures.h"
#include "board/GameConstants.h"
#include "view/BoardLook.h"

#include <QTest>

#include <algorithm>
#include <memory>

inline constexpr int Unit = 16;
inline constexpr TColor PaleYellow = RoomFillColours[scWhite];
// The middle of a ruled-out segment shows its cross.
inline constexpr TColor RuledOut = RuledOutMarkColor;
inline const QPoint Nowhere(-1, -1);

// The board shown at 16 pixels per world unit, in a mode, with the records of the window
// cleared.
inline std::unique_ptr<TScriptedForm> ShowPuzzle(const QStringList& picture, std::uint8_t mode)
{
    auto form = ShowForm({400, 400});
    if (!form)
        return nullptr;
    form->Control->Game().Mode = mode;  // before the repaint: the grid lines look by the mode
    if (!ShowBoard(*form, picture, Unit))
        return nullptr;
    form->Control->Game().Modified = false;
    form->Beeps = 0;
    form->Messages.clear();
    form->ButtonCalls.clear();
    return form;
}

// 10 x 10 with a white star in the middle of the left half, a black one in the middle of the
// right half and a second white star in the right half.
inline QStringList HalvesPicture()
{
    QStringList picture = BlankPicture(10, 10);
    PutStar(picture, 10, 5, QChar('w'));
    PutStar(picture, 10, 15, QChar('b'));
    PutStar(picture, 3, 13, QChar('w'));
    return picture;
}

// The halves board with the wall down column 10: the left room passes when its star is
// judged, the right one (two stars) fails.
inline std::unique_ptr<TScriptedForm> ShowHalves(std::uint8_t mode)
{
    auto form = ShowPuzzle(HalvesPicture(), mode);
    if (!form)
        return nullptr;
    for (int r = 1; r < 20; r += 2)
        MarkLine(*form, mbLeft, static_cast<std::int16_t>(r), 10);
    form->Control->Game().Modified = false;
    form->ButtonCalls.clear();
    return form;
}

inline QPoint PressPoint(const TFormMain& form, QPointF at)
{
    return ScreenOf(form, at.y() - form.Game().Cols, at.x() - form.Game().Rows);
}

inline void Press(TFormMain& form, QPointF at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers keys = {})
{
    QTest::mousePress(form.Board->Image, button, keys, PressPoint(form, at));
}

inline void Release(TFormMain& form, QPointF at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers keys = {})
{
    QTest::mouseRelease(form.Board->Image, button, keys, PressPoint(form, at));
}

inline void Click(TFormMain& form, QPointF at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers keys = {})
{
    Press(form, at, button, keys);
    Release(form, at, button, keys);
}

inline QPointF At(QPoint point) { return QPointF(point.x(), point.y()); }

inline TColor PixelAtPoint(const TFormMain& form, QPoint point)
{
    const QPoint p = ScreenOfPoint(form, point.x(), point.y());
    return form.Board->Image->Pixel(p.x(), p.y());
}

inline int ColourInSquare(const TFormMain& form, QPoint point, TColor colour)
{
    return CountColour(form.Board->Image->Picture(), colour, UnitSquare(form, point.x(), point.y()));
}

inline QList<QPoint> StarPoints(const TFormMain& form)
{
    QList<QPoint> points;
    for (int r = -1; r <= 2 * form.Game().Rows + 1; ++r)
        for (int c = -1; c <= 2 * form.Game().Cols + 1; ++c)
            if (form.Game().Grid(r, c).Star != scNone)
                points << QPoint(r, c);
    return points;
}

// Cells whose fill is the mirror highlight.
inline QList<QPoint> LitCells(const TFormMain& form)
{
    QList<QPoint> cells;
    for (int r = 1; r < 2 * form.Game().Rows; r += 2)
        for (int c = 1; c < 2 * form.Game().Cols; c += 2)
            if (form.Game().Grid(r, c).FillColor == MirrorCellColor)
                cells << QPoint(r, c);
    return cells;
}

// The first cell whose middle on the surface is not in its fill colour, or an empty text. (The
// boards used with it have no star on a cell's centre.)
inline QString CellShownInAnotherColour(const TFormMain& form)
{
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
