#pragma once
// パズル集: the browser of the puzzles a player can pick from, the collection shipped with the
// program and a folder of the player's own. Each puzzle shows a picture of its empty board,
// its name and size, its difficulty (once worked out) and whether, and in what best time, it
// was solved. A double click or 開く picks one; フォルダを選ぶ… asks the window for another
// folder of the player's own, and the window gives the dialog the new list.

#include "control/PuzzleLibrary.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class TLibraryDialog : public QDialog {
    Q_OBJECT

public:
    explicit TLibraryDialog(QWidget* parent = nullptr);

    // Shows the list; the grades are unknown until SetGrade gives them. ownFolder is named
    // under the list.
    void SetEntries(std::vector<TLibraryEntry> entries, const QString& ownFolder);
    void SetGrade(int index, TGrade grade);
    const std::vector<TLibraryEntry>& Entries() const { return Shown; }
    // The entry picked (the one selected when the dialog was accepted), or -1.
    int Picked() const;

    // Called when フォルダを選ぶ… is pressed; the window asks for a folder and calls SetEntries.
    std::function<void()> ChooseFolder;

    QListWidget* List = nullptr;
    QLabel* LabelFolder = nullptr;
    QPushButton* ButtonOpen = nullptr;
    QPushButton* ButtonFolder = nullptr;

    // The pixel size of the pictures of the boards (their longer side).
    static constexpr int ThumbnailSize = 96;

private:
    std::vector<TLibraryEntry> Shown;
    std::vector<int> Grades;  // -1 until known
    void UpdateItem(int index);
};

// A picture of the empty board of a puzzle, its longer side size pixels: the grid (when the
// cells are big enough to show it), the frame and the stars as the board draws them.
QImage BoardThumbnail(const TPuzzleContents& puzzle, int size);

// What the browser says of a puzzle's time: 未解決, or the best time as 解いた 1分05秒.
QString LibraryTimeText(const TLibraryEntry& entry);
