/*
 * Takes the editor panel's actions and signals to the controller, asking the user for whatever a
 * command needs first. The constructor makes all the connections, and the object keeps only
 * references, so the controller, panel, questions and view must outlive its use. Both ways of
 * generating fill a TGenerateRequest, pass ButtonNewClick, start the work and then open the
 * progress box; a refusal at any step ends the command there.
 */
#include "window/EditorCommands.h"

#include "window/EditorPanel.h"
#include "window/WindowQuestions.h"
#include "window/WindowView.h"

#include "board/PuzzleGame.h"
#include "control/GameController.h"
#include "files/TextFiles.h"
#include "solver/PictureTones.h"

#include <QAction>

TEditorCommands::TEditorCommands(QObject* parent, TGameController& control, TEditorPanel& panel,
                                 TWindowQuestions& questions, TWindowView& view)
    : QObject(parent), Control(control), Panel(panel), Questions(questions), View(view)
{
    connect(Panel.ActionEditUndo, &QAction::triggered, this, [this] { Control.EditUndo(); });
    connect(Panel.ActionEditRedo, &QAction::triggered, this, [this] { Control.EditRedo(); });
    connect(Panel.ActionClearStars, &QAction::triggered, this,
            [this] { Control.ClearAllStars(); });
    connect(Panel.ActionTryProblem, &QAction::triggered, this, [this] { TryEditedProblem(); });
    connect(Panel.ActionGenerate, &QAction::triggered, this, [this] { Generate(); });
    connect(Panel.ActionPictureProblem, &QAction::triggered, this, [this] { PictureProblem(); });
    connect(&Panel, &TEditorPanel::AnySizePicked, this, [this] { AnySize(); });
    connect(&Panel, &TEditorPanel::StopCheckClicked, this, [this] { Control.Editor().StopCheck(); });
    connect(&Panel, &TEditorPanel::DifferencesClicked, this,
            [this] { Control.ShowEditorDifferences(); });
    connect(&Panel, &TEditorPanel::GenerateCancelled, this,
            [this] { Control.Editor().CancelGenerate(); });
}

void TEditorCommands::AnySize()
{
    // The current board's size goes in with the question, and the same two variables carry the
    // answer to NewBoardOfSize.
    int rows = Control.Game().Rows;
    int cols = Control.Game().Cols;
    if (!Questions.AskBoardSize(rows, cols))
        return;
    Control.NewBoardOfSize(rows, cols);
}

// Only a problem being edited can be tried; the solving panel shows the game it starts.
void TEditorCommands::TryEditedProblem()
{
    if (Control.Game().Mode != mdEdit)
        return;
    // The panel is asked for before the game starts, so a directly connected handler has switched
    // to it by then.
    emit PanelWanted(pnSolving);
    Control.TryProblem();
}

// The board is replaced as by New, so unsaved work is asked about first, as New asks.
void TEditorCommands::Generate()
{
    if (Control.Editor().Generating())
        return;
    TGenerateRequest request;
    // The order matters: giving up the request dialog returns before ButtonNewClick is reached, so
    // the present board is left alone.
    if (!Questions.AskGenerateRequest(request) || !Control.ButtonNewClick())
        return;
    // An empty picture marks this request as one not made from an image.
    request.Picture = {};
    if (!Control.StartGenerate(request))
        return;
    // Reached just when the generation has started, so no box is left without work behind it;
    // false sends the finished problem to the editing panel.
    Panel.OpenGenerateProgress(false);
}

void TEditorCommands::PictureProblem()
{
    if (Control.Editor().Generating())
        return;
    QString path;
    TGenerateRequest request;
    if (!Questions.AskPictureRequest(path, request))
        return;
    QString message;
    if (!ReadPicture(path, request.Rows, request.Cols, request.Picture, message)) {
        View.ShowError(JapaneseSystemText(message));
        return;
    }
    // The picture's own size replaces the one asked for, so the board fits it: if 20 by 20 was
    // asked and the picture came back as 20 by 15, the request goes on as 20 by 15.
    request.Rows = request.Picture.Rows;
    request.Cols = request.Picture.Cols;
    // The picture has been read by now, so an unreadable file ends in an error before the current
    // board is touched.
    if (!Control.ButtonNewClick() || !Control.StartGenerate(request))
        return;
    Panel.OpenGenerateProgress(false);
}
