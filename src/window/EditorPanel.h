#pragma once
// The problem editor in the window: the verdict panel under the board (shown in the editing
// menu), the editor's actions (without a menu of their own), the size choice's item for any
// size, and the progress box of a generation. Each command is a thin call into the
// controller's editor; the editor says through its callbacks when the panel is to follow it.
// The dialogs are the window's questions (window/WindowQuestions.h; tests script them there),
// its errors are shown by the window's view, and what the window around it is to do (show a
// panel, take the surface's new size) leaves it as signals.

#include "control/GameView.h"
#include "control/ProblemEditor.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>


class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QProgressDialog;
class QPushButton;
class QTimer;
class QWidget;
class TBoardWidget;
class TGameController;
class TWindowQuestions;
class TWindowView;

class TEditorPanel final : public QObject {
    Q_OBJECT

public:
    // The actions are added to the window; the any-size item joins the size choice.
    TEditorPanel(QWidget& window, TGameController& control, TBoardWidget& board,
                 QGroupBox& sizeGroup, QButtonGroup& sizeItems, TWindowQuestions& questions,
                 TWindowView& view);

    QWidget* PanelVerdict = nullptr;           // under the board, shown in the editing menu
    QLabel* LabelVerdict = nullptr;            // 一意（…）, 解が複数, 解なし, 調べています…
    QPushButton* ButtonDifferences = nullptr;  // 違いを表示, with several solutions
    QPushButton* ButtonStopCheck = nullptr;    // 中止, shown while a check runs past its patience
    QAction* ActionEditUndo = nullptr;         // a star edit taken back
    QAction* ActionEditRedo = nullptr;
    QAction* ActionClearStars = nullptr;       // 全消去
    QAction* ActionTryProblem = nullptr;       // 問題を試す
    QAction* ActionGenerate = nullptr;         // 自動生成…
    QAction* ActionPictureProblem = nullptr;   // 画像から作る…
    QProgressDialog* GenerateProgressDialog = nullptr;  // while a puzzle is being made

    // The verdict panel shown (in the editing menu) or hidden, the surface resized with it.
    void ShowVerdictPanel(bool shown);
    // Shows the progress box of a generation, whose キャンセル cancels it; play: the puzzle is
    // for 新しい問題… and is played in the solving panel once made.
    void ShowGenerateProgress(bool play);

signals:
    // A panel of the menu is to be brought into view (pnEditing, pnSolving).
    void PanelWanted(TPanel panel);
    // The surface changed its size with the verdict panel.
    void SurfaceSizeChanged();

private:
    QWidget& Window;
    TGameController& Control;
    TBoardWidget& Board;
    TWindowQuestions& Questions;
    TWindowView& View;
    // While a check runs past VerdictPatience, the label also counts its seconds.
    QTimer* VerdictClock = nullptr;
    QElapsedTimer VerdictSince;
    bool PlayingMadePuzzle = false;  // the generation running is for 新しい問題…

    // The panel and the actions as the controller's editor state has them.
    void ShowEditorState();
    // The size choice's last item: any size, asked for in a dialog.
    void AnySizePicked();
    void TryEditedProblem();
    void Generate();
    void PictureProblem();
};
