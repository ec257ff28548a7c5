/*
 * Drives the real main window for tests. The scripted classes answer its dialogs from the form's
 * script and otherwise pass on to the real view or questions. The engine helpers change the
 * window's game and then call ShowChanges to bring the result to the surface, while ShowMarks and
 * ShowCovered hand an update straight to the view. Pixel positions follow the current zoom and
 * size, so they must be computed again after either changes.
 */
#include "ViewFixtures.h"

#include "ScriptedView.h"
#include "SurfaceChecks.h"
#include "TestBoards.h"

#include <QCoreApplication>
#include <QDir>
#include <QSlider>
#include <QTest>

bool TScriptedWindowView::AskYesCancel(const QString& question)
{
    return AskScripted(question, Script.Questions, Script.Answers);
}

bool TScriptedWindowView::ChooseOpenFile(TFileDialog& dialog)
{
    return ChooseScripted(dialog, Script.OpenChoices, Script.OpenDialogsShown);
}

bool TScriptedWindowView::ChooseSaveFile(TFileDialog& dialog)
{
    return ChooseScripted(dialog, Script.SaveChoices, Script.SaveDialogsShown);
}

void TScriptedWindowView::ProcessPendingEvents()
{
    // Holding stops only the window's own event run; DuringEvents is still called.
    if (!Script.HoldPendingEvents)
        TWindowView::ProcessPendingEvents();
    if (Script.DuringEvents)
        Script.DuringEvents();
}

bool TScriptedQuestions::AskBoardSize(int& rows, int& cols)
{
    if (Script.Sizes.isEmpty())
        return false;
    rows = Script.Sizes.first().first;
    cols = Script.Sizes.first().second;
    Script.Sizes.removeFirst();
    return true;
}

bool TScriptedQuestions::AskPictureRequest(QString& path, TGenerateRequest& request)
{
    // Unlike the lists of sizes and folders, this answer is not used up: each request gets it
    // again until the test empties the path.
    if (Script.PicturePath.isEmpty())
        return false;
    path = Script.PicturePath;
    request = Script.PictureRequest;
    return true;
}

QString TScriptedQuestions::AskLibraryFolder(const QString& /*current*/)
{
    return Script.FolderAnswers.isEmpty() ? QString() : Script.FolderAnswers.takeFirst();
}

bool TScriptedQuestions::ChoosePrinter(QPrinter& printer, bool& withSolution)
{
    return Script.PrinterAnswer ? Script.PrinterAnswer(printer, withSolution)
                                : TWindowQuestions::ChoosePrinter(printer, withSolution);
}

bool TScriptedQuestions::ChooseSheetExport(bool image, const QString& puzzleName,
                                           TSheetExport& choice)
{
    return Script.ExportAnswer ? Script.ExportAnswer(image, choice)
                               : TWindowQuestions::ChooseSheetExport(image, puzzleName, choice);
}

bool ResizeSurface(TFormMain& form, QSize surface)
{
    // The window keeps the space around the surface: a 600 x 500 window with a 500 x 400 surface
    // becomes 500 x 500 for a 400 x 400 one.
    form.resize(form.size() - form.Board->Image->size() + surface);
    QCoreApplication::processEvents();
    return form.Board->Image->size() == surface && form.Board->Image->Picture().size() == surface;
}

bool LoadPicture(TFormMain& form, const QStringList& picture)
{
    // Picks the overload for TPuzzleGame from TestBoards.h, so this is no recursion.
    if (!LoadPicture(form.Control->Game(), picture))
        return false;
    form.Control->ShowChanges();
    return true;
}

bool ShowBoard(TFormMain& form, const QStringList& picture, int unit)
{
    if (!LoadPicture(form, picture))
        return false;
    // Comes after loading, because loading fits the board and so sets a zoom of its own.
    Zoom(form, unit);
    // A slider clamps values outside its range, so an unreachable unit ends here as false.
    return form.Board->Image->Unit == unit;
}

void MarkLine(TFormMain& form, std::uint8_t button, std::int16_t row, std::int16_t col)
{
    form.Control->Game().MarkLine(button, row, col);
    form.Control->ShowChanges();
}

void CycleStar(TFormMain& form, std::uint8_t button, std::int16_t row, std::int16_t col)
{
    form.Control->Game().CycleStar(button, row, col);
    form.Control->ShowChanges();
}

void ClearRoomColour(TFormMain& form, std::int16_t row, std::int16_t col)
{
    form.Control->Game().ClearRoomColour(row, col);
    form.Control->ShowChanges();
}

void ShowMarks(TFormMain& form, const TBoardMarks& marks)
{
    TBoardUpdate update;
    update.ReplaceMarks(marks);
    form.View->ShowBoard(update);
}

void ShowCovered(TFormMain& form, bool covered)
{
    TBoardUpdate update;
    update.SetCovered(covered);
    form.View->ShowBoard(update);
}

void RestartPuzzle(TFormMain& form)
{
    form.Control->Game().RestartPuzzle();
    form.Control->ShowChanges();
}

void Zoom(TFormMain& form, int unit)
{
    // A slider reports no change when set to the value it has, so the handler is called directly
    // to get the repaint.
    if (Part<QSlider>(form, "TrackBarUnit")->value() == unit)
        form.Board->TrackBarUnitChange();
    else
        Part<QSlider>(form, "TrackBarUnit")->setValue(unit);
}

QPoint ScreenOf(const TFormMain& form, double x, double y)
{
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    form.Board->Image->WorldToScreen(x, y, sx, sy);
    return {sx, sy};
}

QPoint ScreenOfPoint(const TFormMain& form, int row, int col)
{
    // World (0, 0) is the board's centre, and columns give x. On a 3 x 3 board point (1, 2) is
    // world (-1, -2), which is pixel (180, 160) at 20 pixels per unit around (200, 200).
    return ScreenOf(form, col - form.Game().Cols, row - form.Game().Rows);
}

QRect UnitSquare(const TFormMain& form, int row, int col)
{
    const double x = col - form.Game().Cols;
    const double y = row - form.Game().Rows;
    // A QRect made from two points includes both corners: at 20 pixels per unit the square is 21
    // pixels wide.
    return QRect(ScreenOf(form, x - 0.5, y - 0.5), ScreenOf(form, x + 0.5, y + 0.5));
}

bool ShowsWholeBoard(TFormMain& form)
{
    // Copied first, since PaintBoard draws over the same picture. The full repaint stays on the
    // surface afterwards.
    const QImage shown = form.Board->Image->Picture().copy();
    form.Board->Painter->PaintBoard();
    const QString difference = FirstDifference(shown, form.Board->Image->Picture());
    if (!difference.isEmpty())
        qWarning("%s", qPrintable(difference));
    return difference.isEmpty();
}
