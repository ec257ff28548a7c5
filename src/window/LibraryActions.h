#pragma once
// Playing from the library: パズル集… (the browser of the shipped collection and of the
// player's own folder), 次の問題 (the next unsolved puzzle of the library, once a game is
// solved) and 新しい問題… (a puzzle made in the background by the editor's dialog, played at
// once). The three buttons sit at the right end of the menu bar while the solving panel shows,
// and the three are in the 解く menu; パズル集… is in the ファイル menu too, where it brings the
// solving panel into view. Each is enabled while Open of the solving panel is.

#include "control/BackgroundJob.h"
#include "control/GameView.h"
#include "control/ProblemEditor.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class QAction;
class QPushButton;
class QWidget;
class TEditorPanel;
class TGameController;
class TLibraryDialog;
class TWindowQuestions;
class TWindowView;
struct TLibraryEntry;

class TLibraryActions final : public QObject {
    Q_OBJECT

public:
    // The buttons are made in parent (the menu bar's corner). The questions are the window's,
    // refused commands beep through its view.
    TLibraryActions(QWidget& window, QWidget* parent, TGameController& control,
                    TEditorPanel& editor, TWindowQuestions& questions, TWindowView& view);

    // The shipped collection (the program's data folder; empty when it is not installed).
    QString ShippedPuzzleFolder;
    QWidget* PanelLibrary = nullptr;          // the buttons; shown with the solving panel
    QPushButton* ButtonLibrary = nullptr;     // パズル集…
    QPushButton* ButtonNextPuzzle = nullptr;  // 次の問題: after a solve
    QPushButton* ButtonNewPuzzle = nullptr;   // 新しい問題…
    QAction* ActionNextPuzzle = nullptr;      // 解く → 次の問題
    QAction* ActionNewPuzzle = nullptr;       // 解く → 新しい問題…
    TBackgroundJob<std::vector<int>> LibraryGradeJob;  // the browser's grades (-1 unknown)

    // The buttons and actions follow the command buttons' mask.
    void UpdateButtons(std::uint16_t mask);
    // The player's own folder: the one last chosen in the browser, else the working folder.
    QString LibraryFolder() const;
    void ShowLibrary();
    void PlayLibraryPuzzle(const QString& path);
    void OpenNextPuzzle();
    void PlayNewPuzzle();

signals:
    // The solving panel is to be brought into view (a puzzle is played there).
    void PanelWanted(TPanel panel);

private:
    TGameController& Control;
    TEditorPanel& Editor;
    TWindowQuestions& Questions;
    TWindowView& View;
    std::uint16_t Commands = 0;  // the mask last shown
    TLibraryDialog* LibraryDialog = nullptr;  // while the browser is shown

    std::vector<TLibraryEntry> ReadLibraryNow() const;
};
