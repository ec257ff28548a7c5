#pragma once
// The problem editor in the window: the verdict panel under the board (shown in the editing
// menu), the editor's actions (without a menu of their own), the size choice's item for any
// size, and the progress box of a generation. Each command is a thin call into the
// controller's editor; the editor says through its callbacks when the panel is to follow it.
// The dialogs are the window's (tests script them there); the ones the window shows are the
// static Ask functions (window/MakeDialogs.cpp).

#include "control/GameView.h"
#include "control/ProblemEditor.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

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

class TEditorPanel final : public QObject {
public:
    // What the panel asks of the window.
    struct TWindowCalls {
        std::function<bool(int& rows, int& cols)> AskBoardSize;
        std::function<bool(TGenerateRequest& request)> AskGenerateRequest;
        std::function<bool(QString& path, TGenerateRequest& request)> AskPictureRequest;
        std::function<void(const QString& text)> ShowError;
        // Brings a panel of the menu into view (pnEditing, pnSolving).
        std::function<void(TPanel panel)> ShowPanel;
        // The surface changed its size with the verdict panel.
        std::function<void()> SurfaceResized;
    };

    // The actions are added to the window; the any-size item joins the size choice.
    TEditorPanel(QWidget& window, TGameController& control, TBoardWidget& board,
                 QGroupBox& sizeGroup, QButtonGroup& sizeItems, TWindowCalls calls);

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

    // The window's dialogs. False when cancelled.
    static bool AskBoardSize(QWidget* parent, int& rows, int& cols);
    // Rows, columns, difficulty and seed (random unless changed).
    static bool AskGenerateRequest(QWidget* parent, TGenerateRequest& request);
    // A picture file, the board size (the picture's aspect unless changed), difficulty, seed.
    static bool AskPictureRequest(QWidget* parent, QString& path, TGenerateRequest& request);

private:
    QWidget& Window;
    TGameController& Control;
    TBoardWidget& Board;
    TWindowCalls Calls;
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
