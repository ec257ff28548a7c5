// Playing from the library in the real window: パズル集… lists the shipped puzzles and the
// player's own with their grades, a double click opens and starts one, 次の問題 after a solve
// starts the next unsolved one, and 新しい問題… makes a puzzle with the editor's dialog and
// plays it. Every test runs in a fresh temporary folder, which is also the player's folder.

#include "TestBoards.h"
#include "ViewFixtures.h"
#include "WindowFixtures.h"

#include "window/LibraryDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <QSettings>

#include <functional>
#include <memory>

namespace {

constexpr int WaitMs = 30000;  // a small puzzle, also in the sanitizer build

// The scripted window answers the folder dialog from its script (FolderAnswers).
using TLibraryForm = TScriptedForm;

// Runs act on the library dialog once it is shown (the dialog is modal: act runs inside it).
void WhenLibraryShows(QObject* context, std::function<void(TLibraryDialog&)> act)
{
    auto* timer = new QTimer(context);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, context, [timer, act] {
        auto* dialog = qobject_cast<TLibraryDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        act(*dialog);
    });
    timer->start();
}

bool AllGraded(const TLibraryDialog& dialog)
{
    for (int i = 0; i < dialog.List->count(); ++i)
        if (!dialog.List->item(i)->text().contains(QStringLiteral("難易度 易しい")))
            return false;
    return dialog.List->count() > 0;
}

void DoubleClickRow(TLibraryDialog& dialog, int row)
{
    QListWidget* list = dialog.List;
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Plays the four-star solution on the running game.
void SolveFourStars(TFormMain& form)
{
    for (const TMoveRec& move : FourStarsSolution)
        form.Control->ClickLine(move.Button, move.Row, move.Col);
}

}  // namespace

class TestLibraryWindow : public QObject {
    Q_OBJECT

    QTemporaryDir SettingsFolder;
    std::unique_ptr<TWorkFolder> Folder;
    QTemporaryDir Shipped;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void browserOpensAndStartsThePickedPuzzle();
    void nextPuzzleFollowsASolve();
    void fileMenuBringsTheSolvingPanel();
    void newPuzzleIsMadeAndPlayed();
};

void TestLibraryWindow::initTestCase()
{
    QVERIFY(KeepWindowSettingsIn(SettingsFolder));
    QVERIFY(Shipped.isValid());
    for (const char* name : {"BrindlemarQ01.txt", "BrindlemarQ02.txt"})
        QVERIFY(WriteCrLfLines(Shipped.filePath(QLatin1String(name)), PuzzleText(FourStars())));
}

void TestLibraryWindow::init()
{
    QSettings().clear();
    QVERIFY(EnterFreshWorkFolder(Folder));
}

void TestLibraryWindow::cleanup() { Folder.reset(); }

// The browser shows the shipped puzzles and, once the folder is chosen, the player's own, each
// graded in the background; a double click opens the puzzle in the solving panel and starts it.
void TestLibraryWindow::browserOpensAndStartsThePickedPuzzle()
{
    auto form = ShowFormOf<TLibraryForm>({300, 300});
    QVERIFY(form);
    form->Library->ShippedPuzzleFolder = Shipped.path();
    QVERIFY(QDir().mkdir(QStringLiteral("mine")));
    QVERIFY(WriteCrLfLines(QStringLiteral("mine/BrindlemarMine.txt"), PuzzleText(FourStars())));
    form->FolderAnswers << QDir().absoluteFilePath(QStringLiteral("mine"));
    form->RadioGroupMenuItems->button(1)->click();
    QVERIFY(Part<QPushButton>(*form, "ButtonLibrary")->isVisible());
    QVERIFY(Part<QPushButton>(*form, "ButtonLibrary")->isEnabled());
    QVERIFY(!Part<QPushButton>(*form, "ButtonNextPuzzle")->isEnabled());  // nothing solved yet

    QStringList before;
    QStringList after;
    bool graded = false;
    WhenLibraryShows(this, [&](TLibraryDialog& dialog) {
        for (const TLibraryEntry& entry : dialog.Entries())
            before << entry.Name;
        QTest::mouseClick(dialog.ButtonFolder, Qt::LeftButton);
        for (const TLibraryEntry& entry : dialog.Entries())
            after << entry.Name;
        QElapsedTimer waited;
        waited.start();
        while (!AllGraded(dialog) && waited.elapsed() < WaitMs)
            QTest::qWait(20);
        graded = AllGraded(dialog);
        DoubleClickRow(dialog, 2);
    });
    Part<QPushButton>(*form, "ButtonLibrary")->click();
    QCOMPARE(before, (QStringList{"BrindlemarQ01", "BrindlemarQ02"}));
    QCOMPARE(after, (QStringList{"BrindlemarQ01", "BrindlemarQ02", "BrindlemarMine"}));
    QVERIFY(graded);
    QCOMPARE(form->Library->LibraryFolder(), QDir().absoluteFilePath(QStringLiteral("mine")));
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarMine"));
    QCOMPARE(form->Control->GameState, gsRunning);
    QCOMPARE(form->Game().Mode, mdSolve);
    QVERIFY(form->Messages.isEmpty());
}

// After a solve, 次の問題 opens the first unsolved puzzle after it and starts it; with every
// puzzle solved it says so and leaves the board.
void TestLibraryWindow::nextPuzzleFollowsASolve()
{
    auto form = ShowFormOf<TLibraryForm>({300, 300});
    QVERIFY(form);
    form->Library->ShippedPuzzleFolder = Shipped.path();
    form->RadioGroupMenuItems->button(1)->click();
    form->Library->PlayLibraryPuzzle(Shipped.filePath(QStringLiteral("BrindlemarQ01.txt")));
    QCOMPARE(form->Control->GameState, gsRunning);
    form->AdvanceClock(65);
    SolveFourStars(*form);
    QCOMPARE(form->Control->GameState, gsSolved);
    QCOMPARE(form->Messages.size(), 1);  // the congratulation
    QVERIFY(Part<QPushButton>(*form, "ButtonNextPuzzle")->isEnabled());

    Part<QPushButton>(*form, "ButtonNextPuzzle")->click();
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarQ02"));
    QCOMPARE(form->Control->GameState, gsRunning);
    QVERIFY(!Part<QPushButton>(*form, "ButtonNextPuzzle")->isEnabled());  // while the game runs

    SolveFourStars(*form);
    QVERIFY(Part<QPushButton>(*form, "ButtonNextPuzzle")->isEnabled());
    Part<QPushButton>(*form, "ButtonNextPuzzle")->click();
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarQ02"));
    QCOMPARE(form->Control->GameState, gsSolved);
    QCOMPARE(Part<QLabel>(*form, "LabelStatus")->text(), QStringLiteral("パズル集の問題はすべて解きました"));
}

// ファイル → パズル集… from the problem editor brings the solving panel into view; a browser
// closed without a pick changes nothing.
void TestLibraryWindow::fileMenuBringsTheSolvingPanel()
{
    auto form = ShowFormOf<TLibraryForm>({300, 300});
    QVERIFY(form);
    form->Library->ShippedPuzzleFolder = Shipped.path();
    form->RadioGroupMenuItems->button(0)->click();
    const QString name = form->Game().PuzzleName;
    bool shown = false;
    WhenLibraryShows(this, [&](TLibraryDialog& dialog) {
        shown = dialog.List->count() == 2;
        dialog.reject();
    });
    QVERIFY(form->ActionLibrary->isEnabled());
    form->ActionLibrary->trigger();
    QVERIFY(shown);
    QCOMPARE(form->RadioGroupMenuItems->checkedId(), 1);
    QVERIFY(Part<QWidget>(*form, "PanelLibrary")->isVisible());
    QCOMPARE(form->Game().PuzzleName, name);
}

// 新しい問題… asks with the editor's dialog (with the room size), makes the puzzle in the
// background and starts a game on it in the solving panel; nothing is written.
void TestLibraryWindow::newPuzzleIsMadeAndPlayed()
{
    auto form = ShowFormOf<TLibraryForm>({300, 300});
    QVERIFY(form);
    form->RadioGroupMenuItems->button(1)->click();
    bool filled = false;
    QTimer::singleShot(0, this, [&filled] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() != QStringLiteral("GenerateDialog"))
            return;
        dialog->findChild<QSpinBox*>(QStringLiteral("Rows"))->setValue(6);
        dialog->findChild<QSpinBox*>(QStringLiteral("Cols"))->setValue(5);
        // Easy and a fixed seed: every board has an easy puzzle, so the making never gives up.
        dialog->findChild<QComboBox*>(QStringLiteral("Difficulty"))->setCurrentIndex(gdEasy);
        dialog->findChild<QLineEdit*>(QStringLiteral("Seed"))->setText(QStringLiteral("4242"));
        auto* rooms = dialog->findChild<QComboBox*>(QStringLiteral("RoomSize"));
        filled = rooms != nullptr && rooms->currentText() == QStringLiteral("標準");
        dialog->accept();
    });
    form->Library->ButtonNewPuzzle->click();
    QVERIFY(filled);
    QVERIFY(form->Editor->GenerateProgressDialog != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(form->Editor->GenerateProgressDialog == nullptr, WaitMs);
    QCOMPARE(form->Game().Rows, 6);
    QCOMPARE(form->Game().Cols, 5);
    QCOMPARE(form->RadioGroupMenuItems->checkedId(), 1);
    QCOMPARE(form->Control->GameState, gsRunning);
    QCOMPARE(form->Game().Mode, mdSolve);
    QVERIFY(Part<QPushButton>(*form, "ButtonPause")->isEnabled());
    QVERIFY(QDir().entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestLibraryWindow)
#include "tst_librarywindow.moc"
