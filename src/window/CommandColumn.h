#pragma once
// The right-hand column of the main window, as a record of its parts: the menu (the two uses),
// the problem panel, the size choice and the solving panel from the top, the help panel and
// the close button at the bottom. BuildCommandColumn makes them in the window's look; the
// window connects them to its handlers. The names are the window's names of old (Mondai the
// problem, Puzzle the solving panel, Room the room/star counter, Setsumei the help).

#include <array>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

struct TCommandColumn {
    static constexpr int ColumnWidth = 134;

    QWidget* PanelMain = nullptr;  // the right-hand column
    QGroupBox* RadioGroupMenu = nullptr;  // 0 problem editing, 1 solving
    QButtonGroup* RadioGroupMenuItems = nullptr;
    QFrame* PanelMondai = nullptr;  // the problem panel
    QLabel* LabelMondai = nullptr;
    QPushButton* ButtonOpen = nullptr;  // tag 1
    QPushButton* ButtonNew = nullptr;
    QPushButton* ButtonSave = nullptr;  // tag 1
    QGroupBox* RadioGroupSize = nullptr;  // the four sizes of a new problem
    QButtonGroup* RadioGroupSizeItems = nullptr;
    QFrame* PanelPuzzle = nullptr;  // the solving panel
    QLabel* LabelPuzzle = nullptr;
    QPushButton* ButtonOpenAll = nullptr;  // tag 2
    QPushButton* ButtonStart = nullptr;
    QPushButton* ButtonContinue = nullptr;
    QPushButton* ButtonUndo = nullptr;
    QPushButton* ButtonPause = nullptr;
    QPushButton* ButtonSaveAll = nullptr;  // tag 2
    QLabel* PanelTime = nullptr;  // the clock
    QLabel* PanelRoom = nullptr;  // the room/star counter
    QLabel* LabelTime = nullptr;  // small captions in the corner of the clock and the counter
    QLabel* LabelRoom = nullptr;
    QWidget* PanelClose = nullptr;
    QLabel* PanelSetsumei = nullptr;  // pressed and held, shows the help text
    QPushButton* ButtonClose = nullptr;
    // By index: 0 New, 1 Open, 2 Save, 3 Start, 4 Undo, 5 Pause, 6 Continue, 7 SaveAll,
    // 8 OpenAll; bit i of a command mask enables entry i.
    std::array<QPushButton*, 9> CommandButtons{};

    // Makes the column in parent (PanelMain); every button starts disabled but 終了.
    void BuildCommandColumn(QWidget* parent);
};
