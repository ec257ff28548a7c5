// Playing from the library: パズル集… (the browser of the shipped collection and of the
// player's own folder), 次の問題 (the next unsolved puzzle of the library, once a game is
// solved) and 新しい問題… (a puzzle made in the background by the editor's dialog, played at
// once). The three buttons sit at the right end of the menu bar while the solving panel shows,
// and the three are in the 解く menu; パズル集… is in the ファイル menu too, where it brings the
// solving panel into view. Each is enabled while Open of the solving panel is.

#include "window/MainWindow.h"

#include "board/GameConstants.h"
#include "window/LibraryDialog.h"

#include <QButtonGroup>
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

QString SameFile(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

QString TFormMain::LibraryFolder() const
{
    const QString folder = QSettings().value(LibraryFolderKey).toString();
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::currentPath() : folder;
}

QString TFormMain::AskLibraryFolder(const QString& current)
{
    return QFileDialog::getExistingDirectory(this, QStringLiteral("自分の問題のフォルダ"), current);
}

std::vector<TLibraryEntry> TFormMain::ReadLibraryNow() const
{
    // The record book is the one the game writes: in the folder the program works in.
    return ReadLibrary(ShippedPuzzleFolder, LibraryFolder(),
                       ReadRecordBookLines(QString::fromLatin1(RecordBookFileName)));
}

void TFormMain::UpdateLibraryButtons(std::uint16_t mask)
{
    if (ButtonLibrary == nullptr)
        return;
    const bool canOpen = (mask & cbOpenAll) != 0;
    const bool solved = canOpen && Control && Control->GameState == gsSolved;
    ButtonLibrary->setEnabled(canOpen);
    ButtonNewPuzzle->setEnabled(canOpen);
    ButtonNextPuzzle->setEnabled(solved);
    ActionNewPuzzle->setEnabled(canOpen);
    ActionNextPuzzle->setEnabled(solved);
}

void TFormMain::ShowLibrary()
{
    if (!ButtonLibrary->isEnabled()) {
        Beep();
        return;
    }
    TLibraryDialog dialog(this);
    dialog.setObjectName(QStringLiteral("LibraryDialog"));
    LibraryDialog = &dialog;
    // The grades are worked out in the background and shown as they arrive.
    const auto fill = [this, &dialog] {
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
            std::vector<int> grades(entries.size(), -1);
            for (std::size_t i = 0; i < entries.size() && !cancel.load(); ++i)
                grades[i] = GradeOfEntry(entries[i], &cancel);
            return grades;
        });
    };
    dialog.ChooseFolder = [this, &fill] {
        const QString folder = AskLibraryFolder(LibraryFolder());
        if (folder.isEmpty())
            return;
        QSettings().setValue(LibraryFolderKey, folder);
        fill();
    };
    fill();
    const bool picked = dialog.exec() == QDialog::Accepted && dialog.Picked() >= 0;
    LibraryGradeJob.Drop();
    LibraryDialog = nullptr;
    if (picked)
        PlayLibraryPuzzle(dialog.Entries()[static_cast<std::size_t>(dialog.Picked())].Path);
}

// The puzzle opens in the solving panel, as its 開く opens a file, and a game starts on it.
void TFormMain::PlayLibraryPuzzle(const QString& path)
{
    QAbstractButton* solving = RadioGroupMenuItems->button(1);
    if (!solving->isChecked())
        solving->click();
    if (!ButtonOpenAll->isEnabled()) {
        Beep();
        return;
    }
    Control->OpenPath(path, pnSolving);
    if (SameFile(Control->LoadedPuzzlePath) == SameFile(path) && ButtonStart->isEnabled())
        ButtonStartClick();
}

void TFormMain::OpenNextPuzzle()
{
    if (!ButtonNextPuzzle->isEnabled()) {
        Beep();
        return;
    }
    const std::vector<TLibraryEntry> entries = ReadLibraryNow();
    const int next = NextUnsolvedEntry(entries, Control->LoadedPuzzlePath);
    if (next < 0) {
        Control->SetStatus(NoUnsolvedStatus);
        return;
    }
    PlayLibraryPuzzle(entries[static_cast<std::size_t>(next)].Path);
}

// The editor's dialog asks for the size, the difficulty and the room size; the board is
// replaced, so unsaved work is asked about first, as New asks.
void TFormMain::NewPuzzleTriggered()
{
    if (!ButtonNewPuzzle->isEnabled() || Control->Editor().Generating())
        return;
    TGenerateRequest request;
    if (!AskGenerateRequest(request) || !Control->MayReplaceBoard())
        return;
    request.Picture = {};
    if (!Control->Editor().StartGenerate(request, true))
        return;
    Editor->ShowGenerateProgress(true);
}

void TFormMain::CreateLibraryPanel(QWidget* parent)
{
    PanelLibrary = new QWidget(parent);
    PanelLibrary->setObjectName(QStringLiteral("PanelLibrary"));
    auto* row = new QHBoxLayout(PanelLibrary);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(2);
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
    connect(ButtonNewPuzzle, &QPushButton::clicked, this, [this] { NewPuzzleTriggered(); });
    PanelLibrary->hide();
}
