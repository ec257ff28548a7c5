// The problem editor in the real window: the verdict panel under the board while stars are
// placed with the mouse, the differences of two solutions, a click taken while a long check
// runs, the editor's actions, and generated puzzles compared with what the command-line tool
// makes from the same request. Every test runs in a fresh temporary folder.

#include "CrLfFiles.h"
#include "HardBoards.h"
#include "SurfaceChecks.h"
#include "TestBoards.h"
#include "ViewFixtures.h"
#include "WorkFolder.h"

#include "solver/Generator.h"
#include "solver/RandomPartition.h"
#include "solver/SolverText.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr int WaitMs = 30000;  // a small board's verdict or puzzle, also in the sanitizer build

// The scripted window answers the size and picture dialogs from its script.
using TEditorForm = TScriptedForm;

std::unique_ptr<TEditorForm> ShowEditorForm() { return ShowFormOf<TEditorForm>({420, 420}); }

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// A press and release on the point (row, col) of the board.
void Press(TFormMain& form, Qt::MouseButton button, int row, int col)
{
    const QPoint at = ScreenOfPoint(form, row, col);
    QTest::mousePress(form.Board->Image, button, {}, at);
    QTest::mouseRelease(form.Board->Image, button, {}, at);
}

// The editing menu, then New with the size choice's last item: any size.
bool NewBoard(TEditorForm& form, int rows, int cols)
{
    Click(form.RadioGroupMenuItems->button(0));
    Click(Part<QPushButton>(form, "ButtonNew"));
    // The fifth item fits in the size choice beside the four sizes.
    QAbstractButton* anySize = form.RadioGroupSizeItems->button(4);
    if (!anySize->isVisible() ||
        !Part<QGroupBox>(form, "RadioGroupSize")->rect().contains(anySize->geometry()) ||
        anySize->geometry().top() <= form.RadioGroupSizeItems->button(3)->geometry().top())
        return false;
    form.Sizes << qMakePair(rows, cols);
    Click(form.RadioGroupSizeItems->button(4));
    return form.Game().Rows == rows && form.Game().Cols == cols &&
           !Part<QGroupBox>(form, "RadioGroupSize")->isVisible();
}

// The problem file the command-line tool writes for the arguments.
QStringList ToolProblem(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(BRINDLEMAR_TOOL),
               QStringList{QStringLiteral("generate")} << arguments
                                                       << QStringLiteral("-o")
                                                       << QStringLiteral("tool.txt"));
    if (!tool.waitForFinished(WaitMs) || tool.exitCode() != 0)
        return {};
    return ReadCrLfLines(QStringLiteral("tool.txt"));
}

// Saves the problem on the board through the problem panel and reads the file back.
QStringList SavedProblem(TEditorForm& form)
{
    form.SaveChoices << QStringLiteral("window.txt");
    Click(Part<QPushButton>(form, "ButtonSave"));
    return ReadCrLfLines(QStringLiteral("window.txt"));
}

int StarsOfColour(const TPuzzleGame& game, std::uint8_t colour)
{
    int count = 0;
    for (int r = 1; r < 2 * game.Rows; ++r)
        for (int c = 1; c < 2 * game.Cols; ++c)
            count += game.Grid(r, c).Star == colour ? 1 : 0;
    return count;
}

}  // namespace

class TestEditorWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> Folder;

private slots:
    void init() { Folder = std::make_unique<TWorkFolder>(); }
    void cleanup() { Folder.reset(); }

    void verdictPanelAfterEdits_data();
    void verdictPanelAfterEdits();
    void differencesOutlinedUntilTheNextEdit();
    void editorShowsNoLinesOfTheGame();
    void aLongCheckOffersToStop();
    void clickTakenWhileALongCheckRuns();
    void hardBoardVerdictWithinASecond();
    void editorActions();
    void clearAllWithCancelKeepsTheStars();
    void tryingShowsTheSolvingPanel();
    void generateDialogGivesTheToolsProblem();
    void pictureProblemFromATinyImage();
    void cancelledGenerationLeavesTheBoard();
};

void TestEditorWindow::verdictPanelAfterEdits_data()
{
    // Presses on a 3 x 3 board: "L r c" left, "R r c" right.
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("unique: the centre owns every cell") << QStringList{"L 3 3"} << "一意（";
    QTest::newRow("several: the corners go either way")
        << QStringList{"L 3 3", "L 1 3", "R 5 3"} << "解が複数";
    QTest::newRow("none: the top middle cell joins no star")
        << QStringList{"L 3 3", "L 1 3", "R 5 3", "R 1 3"} << "解なし";
}

void TestEditorWindow::verdictPanelAfterEdits()
{
    QFETCH(QStringList, presses);
    QFETCH(QString, verdict);
    auto form = ShowEditorForm();
    QVERIFY(form);
    const QRect column = Part<QWidget>(*form, "PanelMain")->geometry();
    QVERIFY(NewBoard(*form, 3, 3));
    QVERIFY(Part<QWidget>(*form, "PanelVerdict")->isVisible());
    QCOMPARE(Part<QWidget>(*form, "PanelMain")->geometry(), column);  // the right-hand column stays

    for (const QString& press : presses) {
        const QStringList parts = press.split(u' ');
        Press(*form, parts[0] == "L" ? Qt::LeftButton : Qt::RightButton, parts[1].toInt(),
              parts[2].toInt());
        QVERIFY(Part<QLabel>(*form, "LabelVerdict")->text().startsWith(QStringLiteral("調べています…")));
    }
    QTRY_VERIFY_WITH_TIMEOUT(Part<QLabel>(*form, "LabelVerdict")->text().startsWith(verdict),
                             WaitMs);
    QCOMPARE(Part<QPushButton>(*form, "ButtonDifferences")->isEnabled(),
             verdict == QStringLiteral("解が複数"));

    // The panel belongs to the editing menu.
    Click(form->RadioGroupMenuItems->button(1));
    QVERIFY(!Part<QWidget>(*form, "PanelVerdict")->isVisible());
}

void TestEditorWindow::differencesOutlinedUntilTheNextEdit()
{
    auto form = ShowEditorForm();
    QVERIFY(form);
    QVERIFY(NewBoard(*form, 3, 3));
    Press(*form, Qt::LeftButton, 3, 3);
    Press(*form, Qt::LeftButton, 1, 3);
    Press(*form, Qt::LeftButton, 5, 3);
    QTRY_VERIFY_WITH_TIMEOUT(Part<QPushButton>(*form, "ButtonDifferences")->isEnabled(), WaitMs);
    Click(Part<QPushButton>(*form, "ButtonDifferences"));
    QCOMPARE(form->MarksShown.size(), 1);
    TBoardMarks marks = form->MarksShown.last();
    std::sort(marks.begin(), marks.end(), [](const TBoardMark& a, const TBoardMark& b) {
        return std::pair(a.Row, a.Col) < std::pair(b.Row, b.Col);
    });
    QCOMPARE(marks, (TBoardMarks{{mkDifference, 1, 1},
                                 {mkDifference, 1, 5},
                                 {mkDifference, 5, 1},
                                 {mkDifference, 5, 5}}));
    Press(*form, Qt::LeftButton, 1, 1);
    QCOMPARE(form->MarksShown.size(), 2);
    QVERIFY(form->MarksShown.last().empty());
    QVERIFY(!Part<QPushButton>(*form, "ButtonDifferences")->isEnabled());
}

// A line drawn in the game is not shown while the editor's panel is: the board there shows the
// stars and the grid. The paused game shows its line again in the solving panel.
void TestEditorWindow::editorShowsNoLinesOfTheGame()
{
    auto form = ShowEditorForm();
    QVERIFY(form);
    Click(form->RadioGroupMenuItems->button(1));
    Click(Part<QPushButton>(*form, "ButtonStart"));
    QCOMPARE(int(form->Game().Mode), int(mdSolve));
    // An undecided inner segment whose ends and sides hold no star.
    int row = 0;
    int col = 0;
    for (int r = 1; r < 2 * form->Game().Rows && row == 0; ++r)
        for (int c = 2; c < 2 * form->Game().Cols && row == 0; c += 2)
            if (r % 2 == 1 && form->Game().Grid(r, c).LineState == lsGray)
                row = r, col = c;
    QVERIFY(row > 0);
    Press(*form, Qt::LeftButton, row, col);
    QCOMPARE(form->Game().Grid(row, col).LineState, lsBlack);
    const QImage& picture = form->Board->Image->Picture();
    const QRect segment = UnitSquare(*form, row, col);
    QVERIFY(CountColour(picture, clBlack, segment) > 0);

    Click(form->RadioGroupMenuItems->button(0));
    QCOMPARE(int(form->Game().Mode), int(mdEdit));
    QCOMPARE(form->Game().Grid(row, col).LineState, lsBlack);  // kept by the game
    QCOMPARE(CountColour(picture, clBlack, UnitSquare(*form, row, col)), 0);

    Click(form->RadioGroupMenuItems->button(1));
    Click(Part<QPushButton>(*form, "ButtonContinue"));
    QVERIFY(CountColour(picture, clBlack, UnitSquare(*form, row, col)) > 0);
}

// After a few seconds a long check offers 中止 beside the verdict; a click on it stops the
// check and the verdict says that it is not known.
void TestEditorWindow::aLongCheckOffersToStop()
{
    auto form = ShowEditorForm();
    QVERIFY(form);
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarBig.txt"),
                       ProblemTextLines(PuzzleOfPartition(RandomPartition(50, 64, 5, 40)))));
    Click(form->RadioGroupMenuItems->button(0));
    form->OpenChoices << QStringLiteral("BrindlemarBig.txt");
    Click(Part<QPushButton>(*form, "ButtonOpen"));
    QCOMPARE(form->Game().Rows, 50);
    QVERIFY(!Part<QPushButton>(*form, "ButtonStopCheck")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(Part<QPushButton>(*form, "ButtonStopCheck")->isVisible(), 5000);
    QVERIFY(Part<QLabel>(*form, "LabelVerdict")->text().contains(QStringLiteral("秒）")));

    Click(Part<QPushButton>(*form, "ButtonStopCheck"));
    QCOMPARE(Part<QLabel>(*form, "LabelVerdict")->text(), QStringLiteral("調べきれませんでした"));
    QVERIFY(!Part<QPushButton>(*form, "ButtonStopCheck")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(form->Control->Editor().BackgroundTasks(), 0, 5000);
    QTest::qWait(1200);  // the seconds are no longer counted
    QCOMPARE(Part<QLabel>(*form, "LabelVerdict")->text(), QStringLiteral("調べきれませんでした"));
}

// A board of 50 x 64 cut into big rooms keeps the check busy; presses go on meanwhile.
void TestEditorWindow::clickTakenWhileALongCheckRuns()
{
    auto form = ShowEditorForm();
    QVERIFY(form);
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarBig.txt"),
                       ProblemTextLines(PuzzleOfPartition(RandomPartition(50, 64, 5, 40)))));
    Click(form->RadioGroupMenuItems->button(0));
    form->OpenChoices << QStringLiteral("BrindlemarBig.txt");
    Click(Part<QPushButton>(*form, "ButtonOpen"));
    QCOMPARE(form->Game().Rows, 50);
    QTest::qWait(1000);  // the check is well under way
    QVERIFY(Part<QLabel>(*form, "LabelVerdict")->text().startsWith(QStringLiteral("調べています…")));
    // Past two seconds the panel counts them, so that a long check is seen to go on.
    QTRY_VERIFY_WITH_TIMEOUT(
        Part<QLabel>(*form, "LabelVerdict")->text().contains(QStringLiteral("秒）")), 5000);
    // The check of the board before the Open was cancelled by it; then only the Open's runs.
    QTRY_COMPARE(form->Control->Editor().BackgroundTasks(), 1);

    const int row = 49;  // a cell in the middle of the board and of the view
    const int col = 63;
    const std::uint8_t before = form->Game().Grid(row, col).Star;
    Press(*form, Qt::LeftButton, row, col);
    QCOMPARE_NE(form->Game().Grid(row, col).Star, before);
    QVERIFY(Part<QAction>(*form, "ActionEditUndo")->isEnabled());
    QCOMPARE(Part<QLabel>(*form, "LabelVerdict")->text(),
             QStringLiteral("調べています…"));  // a new check

    // A new board: its verdict comes at once, and the big board's checks end.
    form->Answers << true;
    QVERIFY(NewBoard(*form, 1, 1));
    QTRY_COMPARE_WITH_TIMEOUT(Part<QLabel>(*form, "LabelVerdict")->text(), QStringLiteral("解なし"),
                              WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(form->Control->Editor().BackgroundTasks(), 0, 5000);
}

// A 50 x 64 board of big rectangular rooms about their stars (25 cells on average), not made
// unique, as an author has it while placing stars: the verdict line answers within a second of
// the Open.
void TestEditorWindow::hardBoardVerdictWithinASecond()
{
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    constexpr int limitMs = 5000;  // the sanitizer and debug builds run several times slower
#else
    constexpr int limitMs = 1000;
#endif
    auto form = ShowEditorForm();
    QVERIFY(form);
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarHard.txt"),
                           ProblemTextLines(MakeHardBoard({50, 64, hbRectangles, 25, 0, 1}))));
    Click(form->RadioGroupMenuItems->button(0));
    form->OpenChoices << QStringLiteral("BrindlemarHard.txt");
    QElapsedTimer clock;
    clock.start();
    Click(Part<QPushButton>(*form, "ButtonOpen"));
    QCOMPARE(form->Game().Rows, 50);
    QTRY_VERIFY_WITH_TIMEOUT(
        Part<QLabel>(*form, "LabelVerdict")->text().startsWith(QStringLiteral("解が複数")),
        limitMs);
    QVERIFY2(clock.elapsed() <= limitMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(Part<QPushButton>(*form, "ButtonDifferences")->isEnabled());
}

void TestEditorWindow::editorActions()
{
    auto form = ShowEditorForm();
    QVERIFY(form);
    QVERIFY(NewBoard(*form, 2, 2));
    QVERIFY(!Part<QAction>(*form, "ActionEditUndo")->isEnabled());
    QVERIFY(!Part<QAction>(*form, "ActionEditRedo")->isEnabled());
    Press(*form, Qt::LeftButton, 1, 1);
    Press(*form, Qt::LeftButton, 2, 2);
    QVERIFY(Part<QAction>(*form, "ActionEditUndo")->isEnabled());
    Part<QAction>(*form, "ActionEditUndo")->trigger();
    QCOMPARE(form->Game().Grid(2, 2).Star, scNone);
    QCOMPARE(form->Game().Grid(1, 1).Star, scWhite);
    QVERIFY(Part<QAction>(*form, "ActionEditRedo")->isEnabled());
    Part<QAction>(*form, "ActionEditRedo")->trigger();
    QCOMPARE(form->Game().Grid(2, 2).Star, scWhite);
    QVERIFY(!Part<QAction>(*form, "ActionEditRedo")->isEnabled());
    // The actions are the window's: their shortcuts work without a menu.
    QVERIFY(form->actions().contains(Part<QAction>(*form, "ActionEditUndo")));
    QVERIFY(form->actions().contains(Part<QAction>(*form, "ActionGenerate")));
}

void TestEditorWindow::clearAllWithCancelKeepsTheStars()
{
    auto form = ShowEditorForm();
    QVERIFY(form);
    QVERIFY(NewBoard(*form, 2, 2));
    Press(*form, Qt::LeftButton, 1, 1);
    Press(*form, Qt::RightButton, 3, 3);
    form->Answers << false;
    Part<QAction>(*form, "ActionClearStars")->trigger();
    QCOMPARE(form->Questions.size(), 1);
    QCOMPARE(StarsOfColour(form->Game(), scWhite), 1);
    QCOMPARE(StarsOfColour(form->Game(), scBlack), 1);
    form->Answers << true;
    Part<QAction>(*form, "ActionClearStars")->trigger();
    QCOMPARE(StarsOfColour(form->Game(), scWhite) + StarsOfColour(form->Game(), scBlack), 0);
}

void TestEditorWindow::tryingShowsTheSolvingPanel()
{
    auto form = ShowEditorForm();
    QVERIFY(form);
    QVERIFY(NewBoard(*form, 1, 2));
    Press(*form, Qt::LeftButton, 1, 1);
    Press(*form, Qt::LeftButton, 1, 3);
    Part<QAction>(*form, "ActionTryProblem")->trigger();
    QVERIFY(Part<QFrame>(*form, "PanelPuzzle")->isVisible());
    QVERIFY(!Part<QFrame>(*form, "PanelMondai")->isVisible());
    QCOMPARE(form->Game().Mode, mdSolve);
    QVERIFY(Part<QPushButton>(*form, "ButtonPause")->isEnabled());
    QVERIFY(!Part<QPushButton>(*form, "ButtonStart")->isEnabled());
    QVERIFY(form->Timer->isActive());
    QCOMPARE(form->Game().StarCount, 2);

    // Trying again needs the editor: nothing happens while solving.
    Part<QAction>(*form, "ActionTryProblem")->trigger();
    QCOMPARE(form->Game().Mode, mdSolve);
}

namespace {

// Fills the generate dialog when it shows, as a user does.
void FillGenerateDialog(QObject* context, int rows, int cols, TGrade grade, const QString& seed,
                        bool& filled)
{
    QTimer::singleShot(0, context, [=, &filled] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() != QStringLiteral("GenerateDialog"))
            return;
        dialog->findChild<QSpinBox*>(QStringLiteral("Rows"))->setValue(rows);
        dialog->findChild<QSpinBox*>(QStringLiteral("Cols"))->setValue(cols);
        dialog->findChild<QComboBox*>(QStringLiteral("Difficulty"))->setCurrentIndex(grade);
        dialog->findChild<QLineEdit*>(QStringLiteral("Seed"))->setText(seed);
        filled = true;
        dialog->accept();
    });
}

}  // namespace

// The real dialog, filled in as a user does; the puzzle is the tool's for the same request.
void TestEditorWindow::generateDialogGivesTheToolsProblem()
{
    auto form = ShowEditorForm();
    QVERIFY(form);
    Click(form->RadioGroupMenuItems->button(0));
    bool filled = false;
    FillGenerateDialog(this, 6, 7, gdEasy, QStringLiteral("4242"), filled);
    Part<QAction>(*form, "ActionGenerate")->trigger();
    QVERIFY(filled);
    QVERIFY(form->Editor->GenerateProgressDialog != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(form->Editor->GenerateProgressDialog == nullptr, WaitMs);
    QCOMPARE(form->Game().Rows, 6);
    QCOMPARE(form->Game().Cols, 7);
    QCOMPARE(form->Game().Mode, mdEdit);
    QVERIFY(form->Game().Modified);  // new and not saved
    QVERIFY(QFile::exists(QStringLiteral("CrossCheck.txt")));
    QVERIFY(!QFile::exists(QStringLiteral("RecBrindlemar.txt")));  // nothing else is written

    const QStringList tool = ToolProblem({QStringLiteral("--size"), QStringLiteral("6x7"),
                                          QStringLiteral("--difficulty"), QStringLiteral("easy"),
                                          QStringLiteral("--seed"), QStringLiteral("4242")});
    QCOMPARE(tool.size(), 2 * 6 + 2);
    QCOMPARE(SavedProblem(*form), tool);
}

// A picture of 6 x 6 pixels, dark on the left and light on the right, on a board of 6 x 6.
void TestEditorWindow::pictureProblemFromATinyImage()
{
    auto form = ShowEditorForm();
    QVERIFY(form);
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    QVERIFY(image.save(QStringLiteral("picture.png")));
    form->PicturePath = QStringLiteral("picture.png");
    form->PictureRequest.Rows = 6;
    form->PictureRequest.Cols = 6;
    form->PictureRequest.Difficulty = gdEasy;
    form->PictureRequest.Seed = 77;
    Click(form->RadioGroupMenuItems->button(0));
    Part<QAction>(*form, "ActionPictureProblem")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(form->Editor->GenerateProgressDialog == nullptr, WaitMs);
    QCOMPARE(form->Game().Rows, 6);
    QVERIFY(StarsOfColour(form->Game(), scBlack) > 0);
    QVERIFY(StarsOfColour(form->Game(), scWhite) > 0);

    const QStringList tool =
        ToolProblem({QStringLiteral("--picture"), QStringLiteral("picture.png"),
                     QStringLiteral("--size"), QStringLiteral("6x6"),
                     QStringLiteral("--difficulty"), QStringLiteral("easy"),
                     QStringLiteral("--seed"), QStringLiteral("77")});
    QCOMPARE(tool.size(), 2 * 6 + 2);
    QCOMPARE(SavedProblem(*form), tool);

    // A file that is no picture is told, and the board stays.
    QVERIFY(WriteCrLfLines(QStringLiteral("broken.png"), {QStringLiteral("no picture")}));
    form->PicturePath = QStringLiteral("broken.png");
    const int messages = static_cast<int>(form->Messages.size());
    Part<QAction>(*form, "ActionPictureProblem")->trigger();
    QCOMPARE(form->Messages.size(), messages + 1);
    // In Japanese, with nothing of the image reader's English.
    QVERIFY2(form->Messages.last().contains(QStringLiteral("この形式の画像は読めません")),
             qPrintable(form->Messages.last()));
    QVERIFY2(!form->Messages.last().contains(QStringLiteral("Unsupported image format")),
             qPrintable(form->Messages.last()));
    QVERIFY(form->Editor->GenerateProgressDialog == nullptr);
    QCOMPARE(form->Game().Rows, 6);
}

// A big hard puzzle takes long to make; キャンセル ends it and the board stays as it was.
void TestEditorWindow::cancelledGenerationLeavesTheBoard()
{
    auto form = ShowEditorForm();
    QVERIFY(form);
    QVERIFY(NewBoard(*form, 2, 3));
    Press(*form, Qt::LeftButton, 1, 1);
    form->Answers << true;  // the edit is not saved: asked as New asks
    bool filled = false;
    FillGenerateDialog(this, 125, 125, gdHard, QStringLiteral("9"), filled);
    Part<QAction>(*form, "ActionGenerate")->trigger();
    QVERIFY(filled);
    QCOMPARE(form->Questions.size(), 1);
    QVERIFY(form->Editor->GenerateProgressDialog != nullptr);
    QVERIFY(form->Editor->GenerateProgressDialog->isVisible());
    QTest::qWait(200);
    // Still making it (seconds at this size): a generator that ends within the wait would
    // leave no dialog to cancel, a failure here rather than a crash below.
    QVERIFY(form->Editor->GenerateProgressDialog != nullptr);
    auto* cancel = form->Editor->GenerateProgressDialog->findChild<QPushButton*>();
    QVERIFY(cancel != nullptr);
    QCOMPARE(cancel->text(), QStringLiteral("キャンセル"));
    // A report that the last part has been reached is no end: the bar stays short of full
    // until the problem is there.
    form->View->ShowGenerateProgress(1.0);
    QVERIFY(form->Editor->GenerateProgressDialog->value() < form->Editor->GenerateProgressDialog->maximum());
    auto* bar = form->Editor->GenerateProgressDialog->findChild<QProgressBar*>();
    QVERIFY(bar != nullptr);
    QVERIFY2(!bar->text().startsWith(QStringLiteral("100")), qPrintable(bar->text()));
    Click(cancel);
    QTRY_VERIFY_WITH_TIMEOUT(form->Editor->GenerateProgressDialog == nullptr, WaitMs);
    QCOMPARE(form->Game().Rows, 2);
    QCOMPARE(form->Game().Cols, 3);
    QCOMPARE(form->Game().Grid(1, 1).Star, scWhite);
    QVERIFY(form->Messages.isEmpty());
    QVERIFY(!form->Control->Editor().Generating());
}

QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
