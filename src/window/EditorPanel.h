#pragma once
// The problem editor in the window: the verdict panel under the board (shown in the editing
// menu), the editor's actions (without a menu of their own), the size choice's item for any
// size, and the progress box of a generation. The panel knows no controller: the window's view
// shows on it what the editor says (the verdict, the undo history, a generation's progress and
// end), and what the user does leaves it as actions and signals, which the editor's commands
// (window/EditorCommands.h) take to the controller.

#include "control/EditorCheck.h"
#include "control/GameView.h"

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

class TEditorPanel final : public QObject {
    Q_OBJECT

public:
    // The actions are added to the window; the any-size item joins the size choice.
    TEditorPanel(QWidget& window, TBoardWidget& board, QGroupBox& sizeGroup,
                 QButtonGroup& sizeItems);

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
    // The editor's verdict and undo history, as the view is told them.
    void ShowEditorCheck(const TEditorCheck& check, bool canUndo, bool canRedo);
    // Shows the progress box of a generation, whose キャンセル emits GenerateCancelled; play:
    // the puzzle is for 新しい問題… and is played in the solving panel once made.
    void OpenGenerateProgress(bool play);
    // The bar of the progress box, at the fraction done.
    void ShowGenerateProgress(double fraction);
    // The generation has ended: the box goes, and a puzzle made brings its panel into view.
    void GenerateEnded(bool done);

signals:
    // A panel of the menu is to be brought into view (pnEditing, pnSolving).
    void PanelWanted(TPanel panel);
    // The surface changed its size with the verdict panel.
    void SurfaceSizeChanged();
    // The size choice's last item was picked: any size, to be asked for.
    void AnySizePicked();
    void StopCheckClicked();
    void DifferencesClicked();
    void GenerateCancelled();

private:
    QWidget& Window;
    TBoardWidget& Board;
    TEditorCheck Check;  // the verdict shown
    // While a check runs past VerdictPatience, the label also counts its seconds.
    QTimer* VerdictClock = nullptr;
    QElapsedTimer VerdictSince;
    bool PlayingMadePuzzle = false;  // the generation running is for 新しい問題…

    // The label and the buttons as Check has it.
    void ShowVerdict();
};
