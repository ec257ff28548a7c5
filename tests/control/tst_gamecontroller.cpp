// The game controller played through whole stories without a display: a scripted view answers
// the questions and dialogs, a scripted clock gives the time, and the files land in a fresh
// work folder.

#include "ScriptedView.h"
#include "TestBoards.h"
#include "WorkFolder.h"

#include "board/GameConstants.h"
#include "control/GameController.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {

// 1 row of 2 cells with a white star in the left cell and a black one in the right: one click
// on the middle side solves it.
const QStringList TwoCells = {".....", ".w.b.", "....."};
// 2 x 2 cells with one white star in the top left cell; every inner segment can be clicked.
const QStringList OneStar = {".....", ".w...", ".....", ".....", "....."};

bool WriteLines(const QString& name, const QStringList& lines)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    return file.write(bytes) == bytes.size();
}

QByteArray FileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<std::uint8_t> LineStates(const TPuzzleGame& game)
{
    QList<std::uint8_t> states;
    for (int r = 0; r <= 2 * game.Rows; ++r)
        for (int c = 0; c <= 2 * game.Cols; ++c)
            states << game.Grid(r, c).LineState;
    return states;
}

// A controller on a scripted view and clock, its first game loaded as the window loads it.
struct TStory {
    TScriptedView View;
    std::unique_ptr<TGameController> Control = std::make_unique<TGameController>(View);
    double Clock = 46000.5;  // days since 30 December 1899

    TStory()
    {
        Control->Now = [this] { return Clock; };
        Control->Game().RecordDate = [] { return QStringLiteral("2026/12/15"); };
        Control->StartFirstGame();
    }
    TPuzzleGame& Game() { return Control->Game(); }
    void Advance(double seconds) { Clock += seconds / 86400.0; }
    // Opens a file by the dialog of the panel (tag 1 problem, tag 2 game).
    void Open(const QString& name, int tag)
    {
        View.OpenChoices << name;
        Control->ButtonOpenClick(tag);
    }
};

}  // namespace

class TestGameController : public QObject {
    Q_OBJECT

private slots:
    void firstGameIsTheSampleReadyToStart();
    void openProblemForEditingWritesTheReportAndNamesThePuzzle();
    void openGameReplaysItsMovesWithEventsBetweenThem();
    void playUndoAndTheUndoButton();
    void pauseAndContinueKeepTheClock();
    void savedGameReopensToTheSameBoard();
    void solvingInANewBestTimeWritesTheRecordAndTheAnswer();
    void everyCancelChangesNothing_data();
    void everyCancelChangesNothing();
    void openOfABrokenFileTellsAndKeepsTheBoard();

private:
    TWorkFolder Folder;
};

void TestGameController::firstGameIsTheSampleReadyToStart()
{
    QVERIFY(Folder.IsEntered());
    TStory story;
    QCOMPARE(int(story.Game().Rows), 25);
    QCOMPARE(story.Game().PuzzleName, QStringLiteral("BrindlemarG00"));
    QCOMPARE(story.View.Commands, std::uint16_t(cmLoadedGame));
    QVERIFY(!story.View.UndoEnabled);
    QCOMPARE(story.View.RoomCaption, QStringLiteral("   1/185"));
    QCOMPARE(story.View.TimeCaption, QStringLiteral("   0分 0秒"));
    QCOMPARE(story.View.WholeBoards, 1);  // fitted and painted once
    QCOMPARE(story.View.Layouts, 1);
    QVERIFY(story.View.Messages.isEmpty());
    QVERIFY(!QFile::exists(QString::fromLatin1(RecordBookFileName)));  // no lookup for it
}

void TestGameController::openProblemForEditingWritesTheReportAndNamesThePuzzle()
{
    TStory story;
    QVERIFY(WriteLines(QStringLiteral("BrindlemarG01.txt"), PuzzleText(OneStar)));
    story.Control->RadioGroupMenuClick(0);
    story.View.WholeBoards = 0;

    story.Open(QStringLiteral("BrindlemarG01.txt"), 1);

    QCOMPARE(int(story.Game().Rows), 2);
    QCOMPARE(int(story.Game().Mode), int(mdEdit));
    QCOMPARE(story.View.Commands, std::uint16_t(cmEditing));
    QCOMPARE(story.Game().PuzzleName, QStringLiteral("BrindlemarG01"));
    QCOMPARE(story.View.FormCaption, PuzzleCaption(QStringLiteral("BrindlemarG01"), true, NoRecordSeconds));
    QVERIFY(QFile::exists(QString::fromLatin1(StarCountReportFileName)));
    QVERIFY(QFile::exists(QString::fromLatin1(RecordBookFileName)));
    QCOMPARE(story.View.WholeBoards, 1);
    QVERIFY(!story.Game().Modified);
    QVERIFY(!story.Control->Loading);
    QVERIFY(!story.View.Loading);
}

void TestGameController::openGameReplaysItsMovesWithEventsBetweenThem()
{
    TStory story;
    const QList<TMoveRec> moves = {{mbLeft, 2, 1}, {mbLeft, 2, 3}, {mbRight, 2, 3}};
    QVERIFY(WriteLines(QStringLiteral("BrindlemarG02_1.txt"), GameText(OneStar, moves, 75)));
    story.Control->RadioGroupMenuClick(1);
    const int runsBefore = story.View.EventRuns;
    story.View.WholeBoards = 0;
    QList<int> movesSeen;
    bool guarded = true;
    story.View.DuringEvents = [&] {
        movesSeen << story.Game().MoveCount;
        guarded = guarded && story.Control->Loading && story.View.Loading;
    };

    story.Open(QStringLiteral("BrindlemarG02_1.txt"), 2);

    QCOMPARE(story.View.EventRuns - runsBefore, 4);  // after the layout and after each move
    QCOMPARE(movesSeen, (QList<int>{0, 1, 2, 3}));
    QVERIFY(guarded);
    QVERIFY(!story.Control->Loading);
    QCOMPARE(int(story.Game().MoveCount), 3);
    QCOMPARE(int(story.Game().Grid(2, 1).LineState), int(lsBlack));
    QCOMPARE(int(story.Game().Grid(2, 3).LineState), int(lsGray));
    QCOMPARE(story.Game().ElapsedSeconds, 75);
    QCOMPARE(story.View.TimeCaption, QStringLiteral("   1分15秒"));
    QCOMPARE(story.View.Commands, std::uint16_t(cmLoadedGame));
    QVERIFY(!story.View.UndoEnabled);
    QCOMPARE(story.Game().PuzzleName, QStringLiteral("BrindlemarG02"));
    // With one star the first and the last move leave one room, which is judged and fails: the
    // board is painted for each failure (behind its message) and once when the Open is over.
    QCOMPARE(story.View.Messages, QStringList(2, QString::fromUtf16(FailureMessage)));
    QCOMPARE(story.View.WholeBoards, 3);
    QVERIFY(!story.Game().Modified);
}

void TestGameController::playUndoAndTheUndoButton()
{
    TStory story;
    QVERIFY(WriteLines(QStringLiteral("BrindlemarG03.txt"), PuzzleText(OneStar)));
    story.Open(QStringLiteral("BrindlemarG03.txt"), 2);
    story.Control->ButtonStartClick();
    QCOMPARE(int(story.Game().Mode), int(mdSolve));
    QCOMPARE(story.View.Commands, std::uint16_t(cmRunning));
    QVERIFY(story.View.TimerEnabled);

    story.Control->ClickLine(mbLeft, 2, 1);   // gray to black
    story.Control->ClickLine(mbRight, 3, 2);  // gray to silver
    QCOMPARE(int(story.Game().MoveCount), 2);
    QVERIFY(story.View.UndoEnabled);
    QVERIFY(story.Game().Modified);

    story.Control->ButtonUndoClick();
    QCOMPARE(int(story.Game().MoveCount), 1);
    QCOMPARE(int(story.Game().Grid(3, 2).LineState), int(lsGray));
    QVERIFY(story.View.UndoEnabled);
    story.Control->ButtonUndoClick();
    QCOMPARE(int(story.Game().MoveCount), 0);
    QCOMPARE(int(story.Game().Grid(2, 1).LineState), int(lsGray));
    QVERIFY(!story.View.UndoEnabled);
    story.Control->ButtonUndoClick();  // nothing left to take back
    QCOMPARE(int(story.Game().MoveCount), 0);

    // A click the rules refuse beeps and logs nothing; Undo stays as the log says.
    story.Control->ClickLine(mbRight, 3, 2);
    story.Control->ClickLine(mbRight, 3, 2);  // right on silver
    QCOMPARE(story.View.Beeps, 1);
    QCOMPARE(int(story.Game().MoveCount), 1);
    QVERIFY(story.View.UndoEnabled);
}

void TestGameController::pauseAndContinueKeepTheClock()
{
    TStory story;
    story.Control->ButtonStartClick();
    QCOMPARE(story.View.TimeCaption, QStringLiteral("   0分 0秒"));
    story.Advance(10.4);
    story.Control->TimerTimer();
    QCOMPARE(story.View.TimeCaption, QStringLiteral("   0分10秒"));
    story.Advance(0.2);
    story.Control->ButtonPauseClick();  // read once more: 10.6 rounds to 11
    QCOMPARE(story.Game().BaseSeconds, 11);
    QCOMPARE(int(story.Game().Mode), int(mdIdle));
    QCOMPARE(story.View.Commands, std::uint16_t(cmPaused));
    QVERIFY(!story.View.TimerEnabled);

    story.Advance(600.0);  // paused time does not count
    story.Control->ButtonContinueClick();
    QCOMPARE(int(story.Game().Mode), int(mdSolve));
    QVERIFY(story.View.TimerEnabled);
    story.Advance(4503.0 - 11.0);
    story.Control->TimerTimer();
    QCOMPARE(story.Game().ElapsedSeconds, 4503);
    QCOMPARE(story.View.TimeCaption, QStringLiteral("  75分 3秒"));
}

void TestGameController::savedGameReopensToTheSameBoard()
{
    TStory story;
    QVERIFY(WriteLines(QStringLiteral("BrindlemarG04.txt"), PuzzleText(OneStar)));
    story.Open(QStringLiteral("BrindlemarG04.txt"), 2);
    story.Control->ButtonStartClick();
    story.Control->ClickLine(mbLeft, 2, 1);
    story.Control->ClickLine(mbRight, 3, 2);
    story.Advance(42.0);
    story.Control->TimerTimer();
    story.Control->ButtonPauseClick();

    story.View.SaveChoices << QStringLiteral("BrindlemarG04_a.txt");
    story.Control->ButtonSaveClick(2);
    QCOMPARE(story.View.SaveDialogsShown.last().FileName, QStringLiteral("BrindlemarG04_"));
    QCOMPARE(FileBytes(QStringLiteral("BrindlemarG04_a.txt")),
             QByteArray("   2   2\r\n.....\r\n.w...\r\n.....\r\n.....\r\n.....\r\n"
                        "   2 42\r\n   1   2   1\r\n   2   3   2\r\n"));
    QCOMPARE(story.View.Commands, std::uint16_t(cmSavedGame));
    QVERIFY(!story.Game().Modified);

    TStory again;
    again.Open(QStringLiteral("BrindlemarG04_a.txt"), 2);
    QCOMPARE(LineStates(again.Game()), LineStates(story.Game()));
    QCOMPARE(int(again.Game().MoveCount), 2);
    QCOMPARE(again.Game().ElapsedSeconds, 42);
    QCOMPARE(again.Game().PuzzleName, QStringLiteral("BrindlemarG04"));
    again.Control->ButtonContinueClick();
    QVERIFY(again.View.UndoEnabled);
}

void TestGameController::solvingInANewBestTimeWritesTheRecordAndTheAnswer()
{
    TStory story;
    QVERIFY(WriteLines(QStringLiteral("BrindlemarQ.txt"), PuzzleText(TwoCells)));
    story.Control->RadioGroupMenuClick(1);
    story.Open(QStringLiteral("BrindlemarQ.txt"), 2);
    story.Control->ButtonStartClick();
    story.Advance(125.0);
    story.Control->TimerTimer();

    story.Control->ClickLine(mbLeft, 1, 2);

    QCOMPARE(story.View.Messages, QStringList{QString::fromUtf16(SuccessMessage)});
    QCOMPARE(int(story.Game().Mode), int(mdIdle));
    QVERIFY(!story.View.TimerEnabled);
    QCOMPARE(story.View.Commands, std::uint16_t(std::uint16_t{cmSolved} | std::uint16_t{cbUndo}));  // the click is logged
    QCOMPARE(story.Game().BestSeconds, 125);
    QVERIFY(FileBytes(QString::fromLatin1(RecordBookFileName))
                .contains("BrindlemarQ                125          2026/12/15"));
    QCOMPARE(FileBytes(QStringLiteral("BrindlemarQ_Kotae.txt")),
             QByteArray("   1   2\r\n.....\r\n.w.b.\r\n.....\r\n   1 125\r\n   1   1   2\r\n"));
    QCOMPARE(story.Game().Grid(1, 1).FillColor, RoomFillColours[scWhite]);
    QCOMPARE(story.Game().Grid(1, 3).FillColor, RoomFillColours[scBlack]);

    // The same time again is no new best: the success, and nothing written.
    QVERIFY(QFile::remove(QStringLiteral("BrindlemarQ_Kotae.txt")));
    story.Control->ButtonStartClick();
    story.Advance(125.0);
    story.Control->TimerTimer();
    story.Control->ClickLine(mbLeft, 1, 2);
    QCOMPARE(story.View.Messages.size(), 2);
    QVERIFY(!QFile::exists(QStringLiteral("BrindlemarQ_Kotae.txt")));
}

void TestGameController::everyCancelChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("question");

    const QString lose = QStringLiteral("保存してませんが，");
    QTest::newRow("New asked") << "new" << QList<bool>{} << lose + QStringLiteral("新規作成しますか");
    QTest::newRow("Open asked") << "open" << QList<bool>{}
                                << lose + QStringLiteral("新しい問題を開きますか ? ");
    QTest::newRow("Open dialog") << "open" << QList<bool>{true}
                                 << lose + QStringLiteral("新しい問題を開きますか ? ");
    QTest::newRow("Save dialog of a problem") << "save1" << QList<bool>{} << QString();
    QTest::newRow("Save dialog of a game") << "save2" << QList<bool>{} << QString();
    QTest::newRow("Start asked") << "start" << QList<bool>{} << QStringLiteral("最初からやり直しますか ? ");
    QTest::newRow("Close asked") << "close" << QList<bool>{} << lose + QStringLiteral("終了しますか ? ");
}

void TestGameController::everyCancelChangesNothing()
{
    QFETCH(QString, command);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, question);

    TStory story;
    QVERIFY(WriteLines(QStringLiteral("BrindlemarG05.txt"), PuzzleText(OneStar)));
    story.Open(QStringLiteral("BrindlemarG05.txt"), 2);
    story.Control->ButtonStartClick();
    story.Control->ClickLine(mbLeft, 2, 1);
    story.Control->ClickLine(mbLeft, 2, 3);
    const QList<std::uint8_t> lines = LineStates(story.Game());
    const std::uint8_t mode = story.Game().Mode;
    const std::uint16_t commands = story.View.Commands;
    const QString caption = story.View.FormCaption;
    const int boards = story.View.BoardChanges;
    const QStringList files = QDir::current().entryList(QDir::Files);
    story.View.Answers = answers;

    bool goesOn = false;
    if (command == QStringLiteral("new"))
        goesOn = story.Control->ButtonNewClick();
    else if (command == QStringLiteral("open"))
        story.Control->ButtonOpenClick(2);
    else if (command == QStringLiteral("save1"))
        story.Control->ButtonSaveClick(1);
    else if (command == QStringLiteral("save2"))
        story.Control->ButtonSaveClick(2);
    else if (command == QStringLiteral("start"))
        story.Control->ButtonStartClick();
    else
        goesOn = story.Control->ButtonCloseClick();

    QVERIFY(!goesOn);
    QCOMPARE(story.View.Questions, question.isEmpty() ? QStringList{} : QStringList{question});
    QCOMPARE(story.View.OpenDialogsShown.size(), command == QStringLiteral("open") && !answers.isEmpty() ? 2 : 1);
    QCOMPARE(story.View.SaveDialogsShown.size(), command.startsWith(QStringLiteral("save")) ? 1 : 0);
    QCOMPARE(LineStates(story.Game()), lines);
    QCOMPARE(int(story.Game().MoveCount), 2);
    QCOMPARE(story.Game().Mode, mode);
    QCOMPARE(story.View.Commands, commands);
    QCOMPARE(story.View.FormCaption, caption);
    QCOMPARE(story.View.BoardChanges, boards);
    QVERIFY(story.View.TimerEnabled);
    QVERIFY(story.Game().Modified);
    QCOMPARE(QDir::current().entryList(QDir::Files), files);
}

void TestGameController::openOfABrokenFileTellsAndKeepsTheBoard()
{
    TStory story;
    QVERIFY(WriteLines(QStringLiteral("BrindlemarG06.txt"), {QStringLiteral("   2   2"), QStringLiteral("...")}));
    const QList<std::uint8_t> lines = LineStates(story.Game());
    story.Open(QStringLiteral("BrindlemarG06.txt"), 2);
    QCOMPARE(story.View.Errors.size(), 1);
    QVERIFY2(story.View.Errors[0].contains(QStringLiteral("BrindlemarG06.txt")), qPrintable(story.View.Errors[0]));
    QCOMPARE(int(story.Game().Rows), 25);
    QCOMPARE(LineStates(story.Game()), lines);
    QVERIFY(!story.Control->Loading);
}

QTEST_GUILESS_MAIN(TestGameController)
#include "tst_gamecontroller.moc"
