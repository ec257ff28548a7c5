// The problem editor's commands played through the controller without a display: star edits
// by presses, their undo and redo, clearing, any board size, trying a problem, and the verdict
// of the background check, which arrives through the event loop.

#include "CrLfFiles.h"
#include "ScriptedView.h"
#include "TestBoards.h"
#include "WorkFolder.h"

#include "board/PuzzleGame.h"
#include "control/GameController.h"
#include "solver/LogicSolver.h"
#include "solver/SolverPuzzle.h"
#include "solver/RandomPartition.h"
#include "view/BoardGeometry.h"
#include "solver/SolverText.h"

#include <QFile>
#include <QThreadPool>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using TCheck = TProblemEditor::TEditorCheck;

// Waits long enough for a small board in the sanitizer build.
constexpr int VerdictWaitMs = 20000;

class TEditorView : public TScriptedView {
public:
    QList<TBoardMarks> MarksShown;
    QStringList Statuses;
    void ShowBoard(const TBoardUpdate& update) override
    {
        if (update.MarksChanged)
            MarksShown << update.Marks;
        TScriptedView::ShowBoard(update);
    }
    void ShowStatus(const QString& text) override { Statuses << text; }
    // What the status line said about the puzzle (この問題には…), without the clearings and
    // the other lines in between.
    QStringList Said() const
    {
        return Statuses.filter(QStringLiteral("この問題には"));
    }
};

// The stars of the board inside the frame, as the grid lines of a picture.
QStringList StarPicture(const TPuzzleGame& game)
{
    QStringList picture = BlankPicture(game.Rows, game.Cols);
    for (int r = 1; r < 2 * game.Rows; ++r)
        for (int c = 1; c < 2 * game.Cols; ++c)
            if (game.Grid(r, c).Star == scWhite)
                PutStar(picture, r, c, 'w');
            else if (game.Grid(r, c).Star == scBlack)
                PutStar(picture, r, c, 'b');
    return picture;
}

// A controller whose first game is loaded, in the editing menu.
struct TEditorStory {
    TWorkFolder Folder;
    TEditorView View;
    std::unique_ptr<TGameController> Control = std::make_unique<TGameController>(View, QStringLiteral("."));

    TEditorStory()
    {
        Control->Now = [] { return 46000.5; };
        Control->StartFirstGame();
        Control->ChoosePanel(pnEditing);
    }
    ~TEditorStory()
    {
        Control.reset();  // waits for its background work
    }
    TPuzzleGame& Game() { return Control->Game(); }
    // A press on the point (row, col) of the board.
    void Press(std::uint8_t button, int row, int col)
    {
        Control->BoardMouseDown(button, false,
                                BoardGeometry::PressOnPoint(Game().Rows, Game().Cols, row, col));
    }
    bool NewBoard(int rows, int cols)
    {
        if (!Control->ButtonNewClick())
            return false;
        Control->NewBoardOfSize(rows, cols);
        return Game().Rows == rows && Game().Cols == cols;
    }
    // Waits for the verdict of the board as it stands.
    bool WaitForVerdict()
    {
        return QTest::qWaitFor(
            [this] { return Control->Editor().EditorCheck().Verdict != TProblemEditor::evChecking; },
            VerdictWaitMs);
    }
};

// A board of 50 x 64 cut into big rooms: the exact engine searches it for a long time (and
// its setup, which does not look at the cancel flag, is short).
QStringList HardPuzzleText()
{
    return ProblemTextLines(PuzzleOfPartition(RandomPartition(50, 64, 5, 40)));
}

}  // namespace

class TestEditorCommands : public QObject {
    Q_OBJECT

private slots:
    void newOffersAnySize_data();
    void newOffersAnySize();
    void undoAndRedoFollowTheEdits();
    void clearAllAsksAndCancelKeepsTheStars_data();
    void clearAllAsksAndCancelKeepsTheStars();
    void verdictFollowsEveryEdit();
    void differencesAreMarkedUntilTheNextEdit();
    void followingEditCancelsTheRunningCheck();
    void openingForSolvingTellsOnceAboutSeveralSolutions();
    void tryingPlaysTheEditedProblemAtOnce();
    void aLongCheckCanBeStopped();
    void statusLineGoesWithItsBoardAndPanel_data();
    void statusLineGoesWithItsBoardAndPanel();
};

void TestEditorCommands::newOffersAnySize_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::newRow("one cell") << 1 << 1 << "Brindlemar" << 1;
    QTest::newRow("wide") << 3 << 125 << "Brindlemar" << 1;
    QTest::newRow("largest") << 125 << 125 << "Brindlemar" << 1;
    QTest::newRow("an offered size goes as picked") << 31 << 45 << "BrindlemarH" << 3;
}

void TestEditorCommands::newOffersAnySize()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QString, name);
    QFETCH(int, filter);
    TEditorStory story;
    QVERIFY(story.NewBoard(rows, cols));
    QCOMPARE(story.Game().PuzzleName, name);
    QCOMPARE(story.Control->SaveDialog.FilterIndex, filter);
    QCOMPARE(story.Game().Mode, mdEdit);
    QCOMPARE(story.Game().StarCount, 0);
    QCOMPARE(StarPicture(story.Game()), BlankPicture(rows, cols));

    // Out of range: the board stays.
    story.Control->NewBoardOfSize(0, 5);
    story.Control->NewBoardOfSize(126, 5);
    QCOMPARE(story.Game().Rows, rows);
    QCOMPARE(story.Game().Cols, cols);
}

void TestEditorCommands::undoAndRedoFollowTheEdits()
{
    TEditorStory story;
    QVERIFY(story.NewBoard(2, 3));
    QVERIFY(!story.Control->Editor().CanEditUndo());
    const QStringList empty = StarPicture(story.Game());

    story.Press(mbLeft, 1, 1);   // white
    story.Press(mbLeft, 1, 1);   // black
    story.Press(mbRight, 2, 2);  // black on a vertex
    const QStringList edited = StarPicture(story.Game());
    QStringList oneEdit = empty;
    PutStar(oneEdit, 1, 1, 'w');

    story.Control->EditUndo();
    story.Control->EditUndo();
    QCOMPARE(StarPicture(story.Game()), oneEdit);
    QVERIFY(story.Control->Editor().CanEditRedo());
    story.Control->EditUndo();
    QCOMPARE(StarPicture(story.Game()), empty);
    QVERIFY(!story.Control->Editor().CanEditUndo());
    story.Control->EditUndo();  // nothing left: nothing happens
    QCOMPARE(StarPicture(story.Game()), empty);

    story.Control->EditRedo();
    story.Control->EditRedo();
    story.Control->EditRedo();
    QCOMPARE(StarPicture(story.Game()), edited);
    QVERIFY(!story.Control->Editor().CanEditRedo());
    QVERIFY(story.Game().Modified);

    // A new edit after an undo drops what could be redone.
    story.Control->EditUndo();
    story.Press(mbLeft, 3, 5);
    QVERIFY(!story.Control->Editor().CanEditRedo());

    // A new board starts a new history.
    story.View.Answers << true;  // the edits are not saved: New asks
    QVERIFY(story.NewBoard(2, 2));
    QVERIFY(!story.Control->Editor().CanEditUndo());
}

void TestEditorCommands::clearAllAsksAndCancelKeepsTheStars_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Yes") << true;
}

void TestEditorCommands::clearAllAsksAndCancelKeepsTheStars()
{
    QFETCH(bool, answer);
    TEditorStory story;
    QVERIFY(story.NewBoard(3, 3));
    story.Press(mbLeft, 1, 1);
    story.Press(mbRight, 4, 3);
    story.Press(mbLeft, 5, 5);
    const QStringList before = StarPicture(story.Game());
    story.View.Answers << answer;
    story.Control->ClearAllStars();
    QCOMPARE(story.View.Questions.size(), 1);
    if (!answer) {
        QCOMPARE(StarPicture(story.Game()), before);
        story.Control->EditUndo();  // the last edit is still the one undone
        QCOMPARE(story.Game().Grid(5, 5).Star, scNone);
        QCOMPARE(story.Game().Grid(4, 3).Star, scBlack);
        return;
    }
    QCOMPARE(StarPicture(story.Game()), BlankPicture(3, 3));
    story.Control->EditUndo();  // the clearing is one edit
    QCOMPARE(StarPicture(story.Game()), before);
    story.Control->EditRedo();
    QCOMPARE(StarPicture(story.Game()), BlankPicture(3, 3));
    story.Control->ClearAllStars();  // no star: nothing is asked
    QCOMPARE(story.View.Questions.size(), 1);
}

// A 3 x 3 board: a star on the centre alone owns every cell; with stars on the middle of the
// top and bottom rows too, the corners go either with the centre or with their rows; without
// the top star the top middle cell can join no star.
void TestEditorCommands::verdictFollowsEveryEdit()
{
    TEditorStory story;
    QVERIFY(story.NewBoard(3, 3));
    QVERIFY(story.WaitForVerdict());
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evNone);  // no star
    QVERIFY(story.Control->Editor().EditorCheck().Causes.empty());  // nothing to blame on a bare board

    story.Press(mbLeft, 3, 3);
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evChecking);
    QVERIFY(story.WaitForVerdict());
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evUnique);
    QVERIFY(story.Control->Editor().EditorCheck().Grade <= gdHard);
    // The grade comes with the points of its score, as the tool gives them.
    const TGradeResult graded =
        GradePuzzle(story.Control->Game().BoardPuzzle());
    QCOMPARE(EditorVerdictText(story.Control->Editor().EditorCheck()),
             QStringLiteral("一意（%1・%2点）")
                 .arg(QString::fromUtf8(GradeName(graded.Grade)))
                 .arg(graded.Score.Points));

    story.Press(mbLeft, 1, 3);
    story.Press(mbLeft, 5, 3);
    QVERIFY(story.WaitForVerdict());
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evSeveral);
    QCOMPARE(EditorVerdictText(story.Control->Editor().EditorCheck()),
             QStringLiteral("解が複数"));

    story.Press(mbRight, 1, 3);  // white to none
    QVERIFY(story.WaitForVerdict());
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evNone);
    QCOMPARE(EditorVerdictText(story.Control->Editor().EditorCheck()),
             QStringLiteral("解なし"));
    // Logic tells why: the top middle cell, which no star can take, is marked.
    const TBoardMarks cause = {{mkFailedRoom, 1, 3}};
    QCOMPARE(story.Control->Editor().EditorCheck().Causes, cause);
    QCOMPARE(story.View.MarksShown.last(), cause);

    // Undo is an edit too.
    story.Control->EditUndo();
    QVERIFY(story.WaitForVerdict());
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evSeveral);
    QVERIFY(story.View.Statuses.isEmpty());  // while editing the panel tells, not a status
}

void TestEditorCommands::differencesAreMarkedUntilTheNextEdit()
{
    TEditorStory story;
    QVERIFY(story.NewBoard(3, 3));
    story.Press(mbLeft, 3, 3);
    story.Press(mbLeft, 1, 3);
    story.Press(mbLeft, 5, 3);
    QVERIFY(story.WaitForVerdict());
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evSeveral);
    story.Control->ShowEditorDifferences();
    QCOMPARE(story.View.MarksShown.size(), 1);
    // The two solutions differ exactly in the four corners.
    TBoardMarks marks = story.View.MarksShown.last();
    std::sort(marks.begin(), marks.end(), [](const TBoardMark& a, const TBoardMark& b) {
        return std::pair(a.Row, a.Col) < std::pair(b.Row, b.Col);
    });
    const TBoardMarks corners = {
        {mkDifference, 1, 1}, {mkDifference, 1, 5}, {mkDifference, 5, 1}, {mkDifference, 5, 5}};
    QCOMPARE(marks, corners);

    story.Press(mbLeft, 1, 1);
    QCOMPARE(story.View.MarksShown.size(), 2);
    QVERIFY(story.View.MarksShown.last().empty());

    // Without several solutions there is no difference to show (a verdict of none may mark
    // its cause by itself).
    QVERIFY(story.WaitForVerdict());
    QVERIFY(story.Control->Editor().EditorCheck().Verdict != TProblemEditor::evSeveral);
    const auto shown = story.View.MarksShown.size();
    story.Control->ShowEditorDifferences();
    QCOMPARE(story.View.MarksShown.size(), shown);
}

void TestEditorCommands::followingEditCancelsTheRunningCheck()
{
    TEditorStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarHard.txt"), HardPuzzleText()));
    story.View.OpenChoices << QStringLiteral("BrindlemarHard.txt");
    story.Control->OpenProblem();
    QCOMPARE(story.Game().Rows, 50);
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evChecking);
    // The check of the board before the Open was cancelled by it and ends soon; then only
    // the Open's own check runs.
    QTRY_COMPARE(story.Control->Editor().BackgroundTasks(), 1);

    // Left alone, the check of this board goes on for far longer than the waits below.
    QTest::qWait(2000);
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evChecking);
    QCOMPARE(story.Control->Editor().BackgroundTasks(), 1);

    // The edit is taken at once; the check of the board before it stops.
    const int verdicts = story.Control->Editor().EditorVerdictCount();
    const std::uint8_t before = story.Game().Grid(1, 2).Star;
    story.Press(mbLeft, 1, 2);
    QVERIFY(story.Game().Grid(1, 2).Star != before);
    story.View.Answers << true;
    QVERIFY(story.NewBoard(1, 2));  // and so does the edited board's, if it still runs
    QTRY_COMPARE_WITH_TIMEOUT(story.Control->Editor().BackgroundTasks(), 0, 4000);

    // A small board: its verdict arrives, and nothing of the big board's checks is left.
    story.Press(mbLeft, 1, 1);
    story.Press(mbLeft, 1, 3);
    QVERIFY(story.WaitForVerdict());
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evUnique);
    // The big board never had a verdict; the edited one maybe, the small board's came last.
    QVERIFY(story.Control->Editor().EditorVerdictCount() > verdicts);
}

void TestEditorCommands::openingForSolvingTellsOnceAboutSeveralSolutions()
{
    TEditorStory story;
    QStringList several = BlankPicture(3, 3);
    PutStar(several, 3, 3, 'w');
    PutStar(several, 1, 3, 'b');
    PutStar(several, 5, 3, 'w');
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarSeveral.txt"), PuzzleText(several)));
    QStringList unique = BlankPicture(1, 2);
    PutStar(unique, 1, 1, 'w');
    PutStar(unique, 1, 3, 'b');
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarOne.txt"), PuzzleText(unique)));

    story.Control->ChoosePanel(pnSolving);
    story.View.OpenChoices << QStringLiteral("BrindlemarSeveral.txt");
    story.Control->OpenGame();
    QVERIFY(story.WaitForVerdict());
    QCOMPARE(story.View.Said(), QStringList{QStringLiteral("この問題には解が複数あります。")});

    // Start lays the same puzzle out again: nothing more is said.
    story.Control->ButtonStartClick();
    QVERIFY(story.WaitForVerdict());
    QCoreApplication::processEvents();
    QCOMPARE(story.View.Said().size(), 1);

    // A puzzle with one solution says nothing.
    story.Control->ButtonPauseClick();
    story.View.OpenChoices << QStringLiteral("BrindlemarOne.txt");
    story.Control->OpenGame();
    QVERIFY(story.WaitForVerdict());
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evUnique);
    QCOMPARE(story.View.Said().size(), 1);
}

void TestEditorCommands::tryingPlaysTheEditedProblemAtOnce()
{
    TEditorStory story;
    QVERIFY(story.NewBoard(1, 2));
    story.Press(mbLeft, 1, 1);
    story.Press(mbRight, 1, 3);

    story.Control->TryProblem();
    QCOMPARE(story.View.Questions.size(), 0);
    QCOMPARE(story.Game().Mode, mdSolve);
    QCOMPARE(story.View.Commands, cmRunning);
    QVERIFY(story.View.TimerEnabled);
    QCOMPARE(story.Game().StarCount, 2);
    QCOMPARE(story.Game().BestSeconds, 0);  // no record for a board being made
    QVERIFY(story.Game().Modified);         // the edits are still not saved
    QVERIFY(!QFile::exists(QStringLiteral("CrossCheck.txt")));

    // The stars count now: the line between the two cells solves the board.
    story.Control->ClickLine(mbLeft, 1, 2);
    QCOMPARE(story.Game().Mode, mdIdle);
    QCOMPARE(story.View.Commands & ~cbUndo, cmSolved);
    QVERIFY(!QFile::exists(QStringLiteral("BrindlemarG_Kotae.txt")));
    QVERIFY(!QFile::exists(QStringLiteral("Brindlemar_Kotae.txt")));
}

// A check that goes on can be stopped: the verdict then says it is not known, until the next
// edit checks again.
void TestEditorCommands::aLongCheckCanBeStopped()
{
    TEditorStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarHard.txt"), HardPuzzleText()));
    story.View.OpenChoices << QStringLiteral("BrindlemarHard.txt");
    story.Control->OpenProblem();
    QTRY_COMPARE(story.Control->Editor().BackgroundTasks(), 1);
    const int verdicts = story.Control->Editor().EditorVerdictCount();
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evChecking);

    story.Control->Editor().StopCheck();
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evStopped);
    QCOMPARE(EditorVerdictText(story.Control->Editor().EditorCheck()),
             QStringLiteral("調べきれませんでした"));
    QTRY_COMPARE_WITH_TIMEOUT(story.Control->Editor().BackgroundTasks(), 0, 4000);
    QCoreApplication::processEvents();
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evStopped);
    QCOMPARE(story.Control->Editor().EditorVerdictCount(), verdicts);

    story.Control->Editor().StopCheck();  // none runs: nothing changes
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evStopped);
    story.Press(mbLeft, 1, 2);
    QCOMPARE(story.Control->Editor().EditorCheck().Verdict, TProblemEditor::evChecking);
    story.Control->Editor().StopCheck();
    QTRY_COMPARE_WITH_TIMEOUT(story.Control->Editor().BackgroundTasks(), 0, 4000);
}

void TestEditorCommands::statusLineGoesWithItsBoardAndPanel_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("editing panel") << QStringLiteral("panel");
    QTest::newRow("new board") << QStringLiteral("new");
    QTest::newRow("opened problem") << QStringLiteral("problem");
    QTest::newRow("opened game") << QStringLiteral("game");
    QTest::newRow("generated puzzle") << QStringLiteral("made");
}

// The notice about a puzzle opened for solving is said about that board in that panel: a
// change of either takes it away.
void TestEditorCommands::statusLineGoesWithItsBoardAndPanel()
{
    QFETCH(QString, action);
    TEditorStory story;
    QStringList none = BlankPicture(1, 2);
    PutStar(none, 1, 1, 'w');  // the second cell can join no star
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarNone.txt"), PuzzleText(none)));
    QStringList unique = BlankPicture(1, 2);
    PutStar(unique, 1, 1, 'w');
    PutStar(unique, 1, 3, 'b');
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarOne.txt"), PuzzleText(unique)));

    story.Control->ChoosePanel(pnSolving);
    story.View.OpenChoices << QStringLiteral("BrindlemarNone.txt");
    story.Control->OpenGame();
    QVERIFY(story.WaitForVerdict());
    QCoreApplication::processEvents();
    QCOMPARE(story.View.Statuses.last(), QStringLiteral("この問題には解がありません。"));

    if (action == QLatin1String("panel")) {
        story.Control->ChoosePanel(pnEditing);
    } else if (action == QLatin1String("new")) {
        QVERIFY(story.NewBoard(3, 3));
    } else if (action == QLatin1String("problem")) {
        story.View.OpenChoices << QStringLiteral("BrindlemarOne.txt");
        story.Control->OpenProblem();
        QCOMPARE(story.Game().StarCount, 2);
    } else if (action == QLatin1String("game")) {
        story.View.OpenChoices << QStringLiteral("BrindlemarOne.txt");
        story.Control->OpenGame();
        QCOMPARE(story.Game().StarCount, 2);
    } else {
        TPuzzleContents made;
        made.Rows = 1;
        made.Cols = 2;
        made.Stars = {{1, 1, scWhite}, {1, 3, scBlack}};
        story.Control->PutMadeProblem(made);
        QCOMPARE(story.Game().StarCount, 2);
    }
    QVERIFY(story.WaitForVerdict());
    QCoreApplication::processEvents();
    const QString said = story.View.Statuses.last();
    QVERIFY2(!said.contains(QStringLiteral("解がありません")), qPrintable(said));
    // An opened or generated problem may say where its star count report went.
    if (action == QLatin1String("problem") || action == QLatin1String("made"))
        QVERIFY2(said.isEmpty() || said.contains(QStringLiteral("CrossCheck.txt")), qPrintable(said));
    else
        QCOMPARE(said, QString());
}

QTEST_GUILESS_MAIN(TestEditorCommands)
#include "tst_editorcommands.moc"
