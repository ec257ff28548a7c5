// The library's commands in the window (see LibraryActions.h).

#include "window/LibraryActions.h"

#include "window/EditorPanel.h"
#include "window/WindowQuestions.h"
#include "window/WindowView.h"

#include "control/GameController.h"

#include "board/GameConstants.h"
#include "files/TextFiles.h"
#include "window/LibraryDialog.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>

namespace {

const QString LibraryFolderKey = QStringLiteral("LibraryFolder");
const QString NoUnsolvedStatus = QStringLiteral("パズル集の問題はすべて解きました");

// Makes paths comparable as text: with /p as the working folder, a.txt and /p/a.txt both give
// /p/a.txt. Symbolic links are not followed.
QString SameFile(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

// A stored folder that is no longer a directory gives way to the working folder for this call
// only; the setting stays, so the folder counts again once it is back.
QString TLibraryActions::LibraryFolder() const
{
    const QString folder = QSettings().value(LibraryFolderKey).toString();
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::currentPath() : folder;
}

// Nothing is kept between calls: the browser and OpenNextPuzzle each get the folders and the
// record book as they are at that moment.
std::vector<TLibraryEntry> TLibraryActions::ReadLibraryNow() const
{
    // The record book is the one the game writes: in the session's data folder.
    return ReadLibrary(ShippedPuzzleFolder, LibraryFolder(),
                       ReadRecordBookLines(InDataFolder(
                           Control.DataFolder(), QString::fromLatin1(RecordBookFileName))));
}

void TLibraryActions::UpdateButtons(std::uint16_t mask)
{
    // Kept because PlayLibraryPuzzle tests the mask again after steps that may have changed it.
    Commands = mask;
    const bool canOpen = (mask & cbOpenAll) != 0;
    const bool solved = canOpen && Control.GameSolved();
    ButtonLibrary->setEnabled(canOpen);
    ButtonNewPuzzle->setEnabled(canOpen);
    ButtonNextPuzzle->setEnabled(solved);
    ActionNewPuzzle->setEnabled(canOpen);
    ActionNextPuzzle->setEnabled(solved);
}

void TLibraryActions::ShowLibrary()
{
    // The button's state stands for the command's, so a call from elsewhere, such as a menu, is
    // held to the same condition.
    if (!ButtonLibrary->isEnabled()) {
        View.Beep();
        return;
    }
    TLibraryDialog dialog(ButtonLibrary->window());
    dialog.setObjectName(QStringLiteral("LibraryDialog"));
    // The grade callback finds the browser through this pointer and not through a captured
    // reference, so it can tell when the browser is gone.
    LibraryDialog = &dialog;
    // The grades are worked out in the background and shown as they arrive.
    const auto fill = [this, &dialog] {
        // The dialog takes a copy and the job then takes the original by move, so the two share no
        // list. Both keep the same order, which is what lets grade i go to row i.
        std::vector<TLibraryEntry> entries = ReadLibraryNow();
        dialog.SetEntries(entries, QDir::toNativeSeparators(LibraryFolder()));
        LibraryGradeJob.Arrived = [this](std::vector<int> grades) {
            if (LibraryDialog == nullptr)
                return;
            for (std::size_t i = 0; i < grades.size(); ++i)
                if (grades[i] >= 0)
                    LibraryDialog->SetGrade(static_cast<int>(i), static_cast<TGrade>(grades[i]));
        };
        LibraryGradeJob.Start([entries = std::move(entries)](const std::atomic<bool>& cancel,
                                                             const TJobProgress&) {
            // -1 marks an entry without a grade. If cancel is seen before index 3 of 5 is begun,
            // indices 3 and 4 keep -1, and Arrived skips them.
            std::vector<int> grades(entries.size(), -1);
            for (std::size_t i = 0; i < entries.size() && !cancel.load(); ++i)
                grades[i] = GradeOfEntry(entries[i], &cancel);
            return grades;
        });
    };
    dialog.ChooseFolder = [this, &fill] {
        const QString folder = Questions.AskLibraryFolder(LibraryFolder());
        if (folder.isEmpty())
            return;
        // Stored before fill runs, since fill asks LibraryFolder, which reads this setting.
        QSettings().setValue(LibraryFolderKey, folder);
        fill();
    };
    fill();
    const bool picked = dialog.exec() == QDialog::Accepted && dialog.Picked() >= 0;
    // The job is dropped and the pointer cleared while the dialog, a local, still exists; grades
    // arriving later must not reach a destroyed window. The dialog itself lives on to the end of
    // the function, so the path passed below stays valid.
    LibraryGradeJob.Drop();
    LibraryDialog = nullptr;
    if (picked)
        PlayLibraryPuzzle(dialog.Entries()[static_cast<std::size_t>(dialog.Picked())].Path);
}

// The puzzle opens in the solving panel, as its 開く opens a file, and a game starts on it.
void TLibraryActions::PlayLibraryPuzzle(const QString& path)
{
    // Sent first because the tests below concern the solving panel's commands; a directly
    // connected slot has run by the time emit returns.
    emit PanelWanted(pnSolving);
    if ((Commands & cbOpenAll) == 0) {
        View.Beep();
        return;
    }
    Control.OpenPath(path, pnSolving);
    // Whether the puzzle was opened is read from the controller: unless it now holds this very
    // file and Start is enabled, no game begins.
    if (SameFile(Control.PuzzleFile()) == SameFile(path) && (Commands & cbStart) != 0)
        Control.ButtonStartClick();
}

void TLibraryActions::OpenNextPuzzle()
{
    if (!ButtonNextPuzzle->isEnabled()) {
        View.Beep();
        return;
    }
    const std::vector<TLibraryEntry> entries = ReadLibraryNow();
    const int next = NextUnsolvedEntry(entries, Control.PuzzleFile());
    if (next < 0) {
        Control.SetStatus(NoUnsolvedStatus);
        return;
    }
    PlayLibraryPuzzle(entries[static_cast<std::size_t>(next)].Path);
}

// The editor's dialog asks for the size, the difficulty and the room size; the board is
// replaced, so unsaved work is asked about first, as New asks.
void TLibraryActions::PlayNewPuzzle()
{
    if (!ButtonNewPuzzle->isEnabled() || Control.Editor().Generating())
        return;
    TGenerateRequest request;
    // The order matters to the user: cancelling the request dialog ends the command before any
    // question about unsaved work.
    if (!Questions.AskGenerateRequest(request) || !Control.MayReplaceBoard())
        return;
    request.Picture = {};
    if (!Control.StartGenerate(request, true))
        return;
    Editor.OpenGenerateProgress(true);
}

TLibraryActions::TLibraryActions(QWidget& window, QWidget* parent, TGameController& control,
                                 TEditorPanel& editor, TWindowQuestions& questions,
                                 TWindowView& view)
    : QObject(&window), Control(control), Editor(editor), Questions(questions), View(view)
{
    // The window owns this object and, through it, the two actions; the buttons belong to
    // PanelLibrary, which parent owns.
    PanelLibrary = new QWidget(parent);
    PanelLibrary->setObjectName(QStringLiteral("PanelLibrary"));
    auto* row = new QHBoxLayout(PanelLibrary);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(2);
    // The buttons line up from left to right in the order of the calls below, and stay disabled
    // until UpdateButtons gets a mask that allows them.
    const auto button = [this, row](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, PanelLibrary);
        b->setObjectName(name);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);  // no button is a tab stop
        b->setEnabled(false);
        row->addWidget(b);
        return b;
    };
    ButtonLibrary = button(QStringLiteral("ButtonLibrary"), QStringLiteral("パズル集…"));
    ButtonNextPuzzle = button(QStringLiteral("ButtonNextPuzzle"), QStringLiteral("次の問題"));
    ButtonNewPuzzle = button(QStringLiteral("ButtonNewPuzzle"), QStringLiteral("新しい問題…"));
    connect(ButtonLibrary, &QPushButton::clicked, this, [this] { ShowLibrary(); });
    connect(ButtonNextPuzzle, &QPushButton::clicked, this, [this] { OpenNextPuzzle(); });
    connect(ButtonNewPuzzle, &QPushButton::clicked, this, [this] { PlayNewPuzzle(); });
    PanelLibrary->hide();
    ActionNextPuzzle = new QAction(QStringLiteral("次の問題"), this);
    ActionNextPuzzle->setEnabled(false);
    connect(ActionNextPuzzle, &QAction::triggered, this, [this] { OpenNextPuzzle(); });
    ActionNewPuzzle = new QAction(QStringLiteral("新しい問題…"), this);
    ActionNewPuzzle->setEnabled(false);
    connect(ActionNewPuzzle, &QAction::triggered, this, [this] { PlayNewPuzzle(); });
}
