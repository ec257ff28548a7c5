#pragma once
// A shown main window with a board of our choice on a surface of a known size.

#include "BrindlemarU.h"
#include "MyImageU.h"

#include <QPoint>
#include <QSize>
#include <QStringList>

#include <memory>

// The real main window with its message boxes answered by the test: the texts are kept. Beeps
// are counted instead of sounded, and the button enabling it is asked for is recorded in order
// ("EnableCommands 395", "Undo 1") before the window does it.
class TScriptedForm : public TFormMain {
public:
    QStringList Messages;
    int Beeps = 0;
    QStringList ButtonCalls;
    void ShowMessage(const QString& text) override { Messages << text; }
    void ShowError(const QString& text) override { Messages << text; }
    void Beep() override { ++Beeps; }
    void EnableCommands(std::uint16_t mask) override
    {
        ButtonCalls << QStringLiteral("EnableCommands %1").arg(mask);
        TFormMain::EnableCommands(mask);
    }
    void SetUndoEnabled(bool enabled) override
    {
        ButtonCalls << QStringLiteral("Undo %1").arg(int(enabled));
        TFormMain::SetUndoEnabled(enabled);
    }
};

// Shows a new main window (its first resize makes the surface and the first game), then gives
// the window its normal state and the size at which the surface is `surface`. Null when the
// surface does not get that size.
std::unique_ptr<TScriptedForm> ShowForm(QSize surface = {400, 400});

// Sets the surface's size through the window's size.
bool ResizeSurface(TFormMain& form, QSize surface);

// Lays out the pictured board as a loaded puzzle (see TestBoards.h), which fits it, and then
// zooms to unit pixels per world unit with a full repaint.
bool ShowBoard(TFormMain& form, const QStringList& picture, int unit = 20);

// Zooms as the track bar does, with a full repaint even when the zoom does not change.
void Zoom(TFormMain& form, int unit);

// The pixel of a world point, and of a grid point.
QPoint ScreenOf(const TFormMain& form, double x, double y);
QPoint ScreenOfPoint(const TFormMain& form, int row, int col);

// The square of one world unit centred on a grid point, in pixels.
QRect UnitSquare(const TFormMain& form, int row, int col);
