#include "ViewFixtures.h"

#include "TestBoards.h"

#include <QCoreApplication>
#include <QDir>
#include <QSlider>
#include <QTest>

bool TScriptedForm::AskYesCancel(const QString& question)
{
    Questions << question;
    return !Answers.isEmpty() && Answers.takeFirst();
}

namespace {

bool Choose(TFileDialog& dialog, QStringList& choices, QList<TFileDialog>& shown)
{
    shown << dialog;
    const QString choice = choices.isEmpty() ? QString() : choices.takeFirst();
    if (choice.isEmpty())
        return false;
    dialog.FileName = QDir::current().absoluteFilePath(choice);
    return true;
}

}  // namespace

bool TScriptedForm::ChooseOpenFile(TFileDialog& dialog)
{
    return Choose(dialog, OpenChoices, OpenDialogsShown);
}

bool TScriptedForm::ChooseSaveFile(TFileDialog& dialog)
{
    return Choose(dialog, SaveChoices, SaveDialogsShown);
}

void TScriptedForm::ProcessPendingEvents()
{
    TFormMain::ProcessPendingEvents();
    if (DuringEvents)
        DuringEvents();
}

std::unique_ptr<TScriptedForm> ShowForm(QSize surface)
{
    auto form = std::make_unique<TScriptedForm>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()) || form->Image == nullptr)
        return nullptr;
    form->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    if (!ResizeSurface(*form, surface))
        return nullptr;
    return form;
}

bool ResizeSurface(TFormMain& form, QSize surface)
{
    form.resize(form.size() - form.Image->size() + surface);
    QCoreApplication::processEvents();
    return form.Image->size() == surface && form.Image->Picture().size() == surface;
}

bool ShowBoard(TFormMain& form, const QStringList& picture, int unit)
{
    if (!LoadPicture(form, picture))
        return false;
    Zoom(form, unit);
    return form.Image->Unit == unit;
}

void Zoom(TFormMain& form, int unit)
{
    if (form.TrackBarUnit->value() == unit)
        form.TrackBarUnitChange();
    else
        form.TrackBarUnit->setValue(unit);
}

QPoint ScreenOf(const TFormMain& form, double x, double y)
{
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    form.Image->WorldToScreen(x, y, sx, sy);
    return {sx, sy};
}

QPoint ScreenOfPoint(const TFormMain& form, int row, int col)
{
    return ScreenOf(form, col - form.Cols, row - form.Rows);
}

QRect UnitSquare(const TFormMain& form, int row, int col)
{
    const double x = col - form.Cols;
    const double y = row - form.Rows;
    return QRect(ScreenOf(form, x - 0.5, y - 0.5), ScreenOf(form, x + 0.5, y + 0.5));
}
