#pragma once
// A shown main window with a board of our choice on a surface of a known size.

#include "window/MainWindow.h"

#include "surface/Canvas.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

// The real main window with its message boxes, questions, file dialogs and clock scripted by
// the test. Message texts and questions are kept in order. A question takes the next entry of
// Answers (true = Yes) and is cancelled when none is left; a file dialog takes the next name of
// OpenChoices or SaveChoices (relative names resolve against the current folder, as the real
// dialog gives absolute paths) and is cancelled by an empty name or when none is left.

// What the scripted window keeps and answers. It is the window's first base, so it exists
// before the window's controller first speaks to the view.
struct TFormScript {
    QStringList Messages;
    int Beeps = 0;            // beeps are counted instead of sounded
    QStringList ButtonCalls;  // "EnableCommands 395", "Undo 1", in order, before the window acts
    QStringList Questions;
    QList<bool> Answers;
    QStringList OpenChoices;
    QStringList SaveChoices;
    QList<TFileDialog> OpenDialogsShown;  // each dialog as it was set up when shown
    QList<TFileDialog> SaveDialogsShown;
    QList<TBoardMarks> MarksShown;  // the marks of every batch that changed them, in order
    // The answers of the size dialog, in order; of the picture dialog (none while the path is
    // empty); of the folder dialog, in order. A dialog with no answer left is cancelled. The
    // dialog of a generated puzzle is the real one.
    QList<QPair<int, int>> Sizes;
    QString PicturePath;
    TGenerateRequest PictureRequest;
    QStringList FolderAnswers;
    // The answers of the print dialog and of an export question while set; the real questions
    // otherwise.
    std::function<bool(QPrinter& printer, bool& withSolution)> PrinterAnswer;
    std::function<bool(bool image, TSheetExport& choice)> ExportAnswer;
    // Runs inside every ProcessPendingEvents, after the pending events, while it is set.
    std::function<void()> DuringEvents;
    // ProcessPendingEvents lets no events run while set.
    bool HoldPendingEvents = false;
    // Results are shown in real boxes too while set (a test closes them).
    bool RealBoxes = false;
};

// The window's view with the questions scripted (see TFormScript).
class TScriptedWindowView final : public TWindowView {
public:
    explicit TScriptedWindowView(TFormScript& script) : Script(script) {}

    void ShowBoard(const TBoardUpdate& update) override
    {
        if (update.MarksChanged)
            Script.MarksShown << update.Marks;
        TWindowView::ShowBoard(update);
    }
    void ShowMessage(const QString& text) override
    {
        Script.Messages << text;
        if (Script.RealBoxes)
            TWindowView::ShowMessage(text);
    }
    void ShowError(const QString& text) override { Script.Messages << text; }
    bool AskYesCancel(const QString& question) override;
    bool ChooseOpenFile(TFileDialog& dialog) override;
    bool ChooseSaveFile(TFileDialog& dialog) override;
    void ProcessPendingEvents() override;
    void SoundBeep() override { ++Script.Beeps; }
    void EnableCommands(std::uint16_t mask) override
    {
        Script.ButtonCalls << QStringLiteral("EnableCommands %1").arg(mask);
        TWindowView::EnableCommands(mask);
    }
    void SetUndoEnabled(bool enabled) override
    {
        Script.ButtonCalls << QStringLiteral("Undo %1").arg(int(enabled));
        TWindowView::SetUndoEnabled(enabled);
    }

private:
    TFormScript& Script;
};

// The window's questions with the answers of the script (see TFormScript).
class TScriptedQuestions final : public TWindowQuestions {
public:
    explicit TScriptedQuestions(TFormScript& script) : Script(script) {}

    bool AskBoardSize(int& rows, int& cols) override;
    bool AskPictureRequest(QString& path, TGenerateRequest& request) override;
    QString AskLibraryFolder(const QString& current) override;
    bool ChoosePrinter(QPrinter& printer, bool& withSolution) override;
    bool ChooseSheetExport(bool image, const QString& puzzleName, TSheetExport& choice) override;

private:
    TFormScript& Script;
};

class TScriptedForm : public TFormScript, public TFormMain {
public:
    TScriptedForm()
        : TFormMain(std::make_unique<TScriptedWindowView>(*this),
                    std::make_unique<TScriptedQuestions>(*this))
    {
    }

    double Clock = 46000.5;  // what CurrentDateTime answers: days since 30 December 1899
    QString Today = QStringLiteral("2026/12/15");

    void AdvanceClock(double seconds) { Clock += seconds / 86400.0; }

    double CurrentDateTime() const override { return Clock; }
    QString TodayText() const override { return Today; }
};

// A part of the window found by its objectName, as the window names it; null when it has none
// of that name and type.
template <typename T>
T* Part(const QWidget& form, const char* name)
{
    return form.findChild<T*>(QString::fromLatin1(name));
}

// Sets the surface's size through the window's size.
bool ResizeSurface(TFormMain& form, QSize surface);

// Shows a new main window of the class Form, a TScriptedForm or one derived from it (its first
// resize makes the surface and the first game), then gives the window its normal state and the
// size at which the surface is `surface`. Null when the surface does not get that size.
template <typename Form>
std::unique_ptr<Form> ShowFormOf(QSize surface)
{
    auto form = std::make_unique<Form>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()) || form->Board->Image == nullptr)
        return nullptr;
    form->setWindowState(Qt::WindowNoState);
    // Board tests use small surfaces; the window's own minimum size is tested with the window.
    form->setMinimumSize(1, 1);
    QCoreApplication::processEvents();
    if (!ResizeSurface(*form, surface))
        return nullptr;
    return form;
}

// The same for the scripted window itself.
inline std::unique_ptr<TScriptedForm> ShowForm(QSize surface = {400, 400})
{
    return ShowFormOf<TScriptedForm>(surface);
}

// Lays out the pictured board as a loaded puzzle (see TestBoards.h), which fits it, and then
// zooms to unit pixels per world unit with a full repaint.
bool ShowBoard(TFormMain& form, const QStringList& picture, int unit = 20);

// Lays out the pictured board on the window's game as a loaded puzzle (see TestBoards.h),
// which fits and paints it.
bool LoadPicture(TFormMain& form, const QStringList& picture);

// Engine operations on the window's game, shown on the window as the controller shows them.
void MarkLine(TFormMain& form, std::uint8_t button, std::int16_t row, std::int16_t col);
void CycleStar(TFormMain& form, std::uint8_t button, std::int16_t row, std::int16_t col);
void ClearRoomColour(TFormMain& form, std::int16_t row, std::int16_t col);
void RestartPuzzle(TFormMain& form);

// Marks over the board, or the board covered or shown, as the controller's batch brings them.
void ShowMarks(TFormMain& form, const TBoardMarks& marks);
void ShowCovered(TFormMain& form, bool covered);

// Zooms as the track bar does, with a full repaint even when the zoom does not change.
void Zoom(TFormMain& form, int unit);

// The pixel of a world point, and of a grid point.
QPoint ScreenOf(const TFormMain& form, double x, double y);
QPoint ScreenOfPoint(const TFormMain& form, int row, int col);

// Whether the surface shows the board exactly as a full repaint paints it (the full repaint is
// made to compare).
bool ShowsWholeBoard(TFormMain& form);

// The square of one world unit centred on a grid point, in pixels.
QRect UnitSquare(const TFormMain& form, int row, int col);
