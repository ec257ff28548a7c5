// The game controller played through whole stories without a display: a scripted view answers
// the questions and dialogs, a scripted clock gives the time, and the files land in a fresh
// work folder.

#include "ControllerStory.h"
#include "TestBoards.h"
#include "WorkFolder.h"

#include "board/GameConstants.h"
#include "control/GameController.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TMoveRec)

namespace {

// 1 row of 2 cells with a white star in the left cell and a black one in the right: one click
// on the middle side solves it.
const QStringList TwoCells = {".....", ".w.b.", "....."};
// 2 x 2 cells with one white star in the top left cell; every inner segment can be clicked.
const QStringList OneStar = {".....", ".w...", ".....", ".....", "....."};

// The failure as its box shows it, with the number of wrong rooms.
QString FailureText(int rooms)
{
    return QString::fromUtf16(FailureMessage) + QLatin1Char('\n')
           + QString::fromUtf16(FailedRoomsMessage).arg(rooms);
}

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
    void recordsAnswersAndReportGoToTheDataFolder();
    void runningGameSaysSaveAndStartWaitForPause();
    void everyCancelChangesNothing_data();
    void everyCancelChangesNothing();
    void openOfABrokenFileTellsAndKeepsTheBoard();
    void leavingTheSolvingPanelPausesARunningGame();
    void aSolvedGameIsOverUntilStart();
    void aReplayThroughASolvedBoardEndsInASoundGame_data();
    void aReplayThroughASolvedBoardEndsInASoundGame();
    void startPlaysTheProblemTheEditorShows_data();
    void startPlaysTheProblemTheEditorShows();
    void aDamagedRecordBookDoesNotBlockAnOpen();
    void captionsFollowTheBoardTheyDescribe();
    void pressesThatDoNothingSayWhy_data();
    void pressesThatDoNothingSayWhy();
    void reopeningColoursWhatPlayColours_data();
    void reopeningColoursWhatPlayColours();
    void aClickedStarsWrongRoomIsOutlinedAndExplained_data();
    void aClickedStarsWrongRoomIsOutlinedAndExplained();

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
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarG01.txt"), PuzzleText(OneStar)));
    story.Control->ChoosePanel(pnEditing);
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
    QVERIFY(!story.View.Loading);
    // The report lands in the program's folder unasked: the status line says so, and where.
    QVERIFY2(story.View.Status.contains(QString::fromLatin1(StarCountReportFileName))
                 && story.View.Status.contains(QDir::toNativeSeparators(QDir::currentPath())),
             qPrintable(story.View.Status));
    // It stays until the board changes: a star edit takes it away.
    story.Press(mbLeft, 1, 3);
    QCOMPARE(story.View.Status, QString());

    // Once: the next problem opened writes it again without a word.
    story.View.Answers << true;  // the edit is not saved
    story.Open(QStringLiteral("BrindlemarG01.txt"), 1);
    QCOMPARE(int(story.Game().Mode), int(mdEdit));
    QCOMPARE(story.View.Status, QString());
}

void TestGameController::openGameReplaysItsMovesWithEventsBetweenThem()
{
    TStory story;
    const QList<TMoveRec> moves = {{mbLeft, 2, 1}, {mbLeft, 2, 3}, {mbRight, 2, 3}};
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarG02_1.txt"), GameText(OneStar, moves, 75)));
    story.Control->ChoosePanel(pnSolving);
    const int runsBefore = story.View.EventRuns;
    story.View.WholeBoards = 0;
    story.View.BoardChanges = 0;
    QList<int> movesSeen;
    bool guarded = true;
    story.View.DuringEvents = [&] {
        movesSeen << story.Game().MoveCount;
        guarded = guarded && story.View.Loading;
    };

    story.Open(QStringLiteral("BrindlemarG02_1.txt"), 2);

    QCOMPARE(story.View.EventRuns - runsBefore, 4);  // after the layout and after each move
    QCOMPARE(movesSeen, (QList<int>{0, 1, 2, 3}));
    QVERIFY(guarded);
    QVERIFY(!story.View.Loading);
    QCOMPARE(int(story.Game().MoveCount), 3);
    QCOMPARE(int(story.Game().Grid(2, 1).LineState), int(lsBlack));
    QCOMPARE(int(story.Game().Grid(2, 3).LineState), int(lsGray));
    QCOMPARE(story.Game().ElapsedSeconds, 75);
    QCOMPARE(story.View.TimeCaption, QStringLiteral("   1分15秒"));
    QCOMPARE(story.View.Commands, std::uint16_t(cmLoadedGame));
    QVERIFY(!story.View.UndoEnabled);
    QCOMPARE(story.Game().PuzzleName, QStringLiteral("BrindlemarG02"));
    // With one star the first and the last move leave one room, which is judged and fails: the
    // board is passed on before each failure's message (whole with the layout the first time,
    // the moves since then the second time; the whole board a failure asks for after its box
    // adds nothing) and once whole when the Open is over.
    QCOMPARE(story.View.Messages, QStringList(2, FailureText(1)));
    QCOMPARE(story.View.BoardChanges, 3);
    QCOMPARE(story.View.WholeBoards, 2);
    QVERIFY(!story.Game().Modified);
}

void TestGameController::playUndoAndTheUndoButton()
{
    TStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarG03.txt"), PuzzleText(OneStar)));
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
    QVERIFY(story.View.Covered);  // the board is hidden while the clock stands

    story.Advance(600.0);  // paused time does not count
    story.Control->ButtonContinueClick();
    QCOMPARE(int(story.Game().Mode), int(mdSolve));
    QVERIFY(story.View.TimerEnabled);
    QVERIFY(!story.View.Covered);
    story.Advance(4503.0 - 11.0);
    story.Control->TimerTimer();
    QCOMPARE(story.Game().ElapsedSeconds, 4503);
    QCOMPARE(story.View.TimeCaption, QStringLiteral("  75分 3秒"));
}

void TestGameController::savedGameReopensToTheSameBoard()
{
    TStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarG04.txt"), PuzzleText(OneStar)));
    story.Open(QStringLiteral("BrindlemarG04.txt"), 2);
    story.Control->ButtonStartClick();
    story.Control->ClickLine(mbLeft, 2, 1);
    story.Control->ClickLine(mbRight, 3, 2);
    story.Advance(42.0);
    story.Control->TimerTimer();
    story.Control->ButtonPauseClick();

    story.View.SaveChoices << QStringLiteral("BrindlemarG04_a.txt");
    story.Control->SaveGame();
    QCOMPARE(story.View.SaveDialogsShown.last().FileName, QStringLiteral("BrindlemarG04_途中"));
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

void TestGameController::recordsAnswersAndReportGoToTheDataFolder()
{
    const QString folder = QStringLiteral("records");
    QVERIFY(QDir::current().mkpath(folder));
    TStory story(folder);
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarR.txt"), PuzzleText(TwoCells)));
    // The star count report of a problem opened for editing goes there too, and the status
    // line names that folder.
    QFile::remove(QString::fromLatin1(StarCountReportFileName));
    story.Control->ChoosePanel(pnEditing);
    story.Open(QStringLiteral("BrindlemarR.txt"), 1);
    QVERIFY(QFile::exists(folder + QStringLiteral("/") + QString::fromLatin1(StarCountReportFileName)));
    QVERIFY(!QFile::exists(QString::fromLatin1(StarCountReportFileName)));
    QVERIFY2(story.View.Status.contains(QDir::toNativeSeparators(QDir(folder).absolutePath())),
             qPrintable(story.View.Status));

    story.Control->ChoosePanel(pnSolving);
    story.Open(QStringLiteral("BrindlemarR.txt"), 2);
    QVERIFY(QFile::exists(folder + QStringLiteral("/") + QString::fromLatin1(RecordBookFileName)));
    story.Control->ButtonStartClick();
    story.Advance(65.0);
    story.Control->TimerTimer();

    story.Control->ClickLine(mbLeft, 1, 2);

    QCOMPARE(story.View.Messages, QStringList{QString::fromUtf16(SuccessMessage)});
    QVERIFY(FileBytes(folder + QStringLiteral("/") + QString::fromLatin1(RecordBookFileName))
                .contains("BrindlemarR                 65          2026/12/15"));
    QCOMPARE(FileBytes(folder + QStringLiteral("/BrindlemarR_Kotae.txt")),
             QByteArray("   1   2\r\n.....\r\n.w.b.\r\n.....\r\n   1 65\r\n   1   1   2\r\n"));
    // Nothing of it in the working folder; the status line names the answer file as ever.
    QVERIFY(!QFile::exists(QStringLiteral("BrindlemarR_Kotae.txt")));
    QVERIFY(!FileBytes(QString::fromLatin1(RecordBookFileName)).contains("BrindlemarR"));
    QCOMPARE(story.View.Status, QStringLiteral("1分5秒で解けました。最高記録です。"
                                               "解答を「BrindlemarR_Kotae.txt」に書きました。"));
}

void TestGameController::solvingInANewBestTimeWritesTheRecordAndTheAnswer()
{
    TStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarQ.txt"), PuzzleText(TwoCells)));
    story.Control->ChoosePanel(pnSolving);
    story.Open(QStringLiteral("BrindlemarQ.txt"), 2);
    // No record yet: the caption names the puzzle without a time.
    QCOMPARE(story.View.FormCaption, PuzzleCaption(QStringLiteral("BrindlemarQ"), false, 0));
    story.Control->ButtonStartClick();
    story.Advance(125.0);
    story.Control->TimerTimer();

    story.Control->ClickLine(mbLeft, 1, 2);

    QCOMPARE(story.View.Messages, QStringList{QString::fromUtf16(SuccessMessage)});
    // The new best shows in the caption by the time the congratulation does.
    const QString withTime = PuzzleCaption(QStringLiteral("BrindlemarQ"), true, 125);
    QVERIFY(withTime.endsWith(QStringLiteral("2分 5秒")));
    QCOMPARE(story.View.MessageCaptions, QStringList{withTime});
    QCOMPARE(int(story.Game().Mode), int(mdIdle));
    QVERIFY(!story.View.TimerEnabled);
    QCOMPARE(story.View.Commands, std::uint16_t(cmSolved));
    QCOMPARE(story.Game().BestSeconds, 125);
    QVERIFY(FileBytes(QString::fromLatin1(RecordBookFileName))
                .contains("BrindlemarQ                125          2026/12/15"));
    QCOMPARE(FileBytes(QStringLiteral("BrindlemarQ_Kotae.txt")),
             QByteArray("   1   2\r\n.....\r\n.w.b.\r\n.....\r\n   1 125\r\n   1   1   2\r\n"));
    QCOMPARE(story.Game().Grid(1, 1).FillColor, RoomFillColours[scWhite]);
    QCOMPARE(story.Game().Grid(1, 3).FillColor, RoomFillColours[scBlack]);
    // The box stays as it is; the status line tells the time, the new best and the answer file,
    // and the caption labels the best time.
    QCOMPARE(story.View.Status, QStringLiteral("2分5秒で解けました。最高記録です。"
                                               "解答を「BrindlemarQ_Kotae.txt」に書きました。"));
    QVERIFY(story.View.FormCaption.contains(QStringLiteral("最高記録")));

    // The same time again is no new best: the success, and nothing written.
    QVERIFY(QFile::remove(QStringLiteral("BrindlemarQ_Kotae.txt")));
    story.Control->ButtonStartClick();
    story.Advance(125.0);
    story.Control->TimerTimer();
    story.Control->ClickLine(mbLeft, 1, 2);
    QCOMPARE(story.View.Messages.size(), 2);
    QVERIFY(!QFile::exists(QStringLiteral("BrindlemarQ_Kotae.txt")));
    QCOMPARE(story.View.Messages.last(), QString::fromUtf16(SuccessMessage));
    QCOMPARE(story.View.Status, QStringLiteral("2分5秒で解けました。最高記録は2分5秒です。"));
}

// Greyed buttons take no clicks, so the status line says why Save and Start are off as the
// clock starts; the first move takes the words away, a Continue brings them back.
void TestGameController::runningGameSaysSaveAndStartWaitForPause()
{
    TStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarG06.txt"), PuzzleText(OneStar)));
    story.Control->ChoosePanel(pnSolving);
    story.Open(QStringLiteral("BrindlemarG06.txt"), 2);
    QCOMPARE(story.View.Status, QString());

    story.Control->ButtonStartClick();
    QCOMPARE(story.View.Commands, std::uint16_t(cmRunning));
    QCOMPARE(story.View.Commands & (cbSaveAll | cbStart), 0);
    QCOMPARE(story.View.Status, RunningCommandsNote);
    QVERIFY(story.View.Status.contains(QStringLiteral("中断")));

    story.Control->ClickLine(mbLeft, 2, 1);
    QCOMPARE(story.View.Status, QString());
    story.Control->ButtonPauseClick();
    QVERIFY(story.View.Commands & cbSaveAll);
    QCOMPARE(story.View.Status, QString());
    story.Control->ButtonContinueClick();
    QCOMPARE(story.View.Status, RunningCommandsNote);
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
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarG05.txt"), PuzzleText(OneStar)));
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
        story.Control->OpenGame();
    else if (command == QStringLiteral("save1"))
        story.Control->SaveProblem();
    else if (command == QStringLiteral("save2"))
        story.Control->SaveGame();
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
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarG06.txt"), {QStringLiteral("   2   2"), QStringLiteral("...")}));
    const QList<std::uint8_t> lines = LineStates(story.Game());
    story.Open(QStringLiteral("BrindlemarG06.txt"), 2);
    QCOMPARE(story.View.Errors.size(), 1);
    QVERIFY2(story.View.Errors[0].contains(QStringLiteral("BrindlemarG06.txt")), qPrintable(story.View.Errors[0]));
    QCOMPARE(int(story.Game().Rows), 25);
    QCOMPARE(LineStates(story.Game()), lines);
    QVERIFY(!story.View.Loading);
}

// Switching to editing while the clock runs pauses the game; back in the solving panel the
// board is covered and Continue takes the game up where it was.
void TestGameController::leavingTheSolvingPanelPausesARunningGame()
{
    TStory story;
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarG07.txt"), OneStar));
    story.Control->ClickLine(mbLeft, 2, 1);
    story.Advance(20.0);
    story.Control->TimerTimer();

    story.Control->ChoosePanel(pnEditing);
    QVERIFY(!story.View.TimerEnabled);
    QCOMPARE(story.View.Commands, std::uint16_t(cmEditing));
    QCOMPARE(int(story.Game().Mode), int(mdEdit));
    QVERIFY(!story.View.Covered);  // editing shows the board
    story.Advance(300.0);

    story.Control->ChoosePanel(pnSolving);
    QCOMPARE(story.View.Commands, std::uint16_t(std::uint16_t{cmSolvingMenu} | std::uint16_t{cbContinue}));
    QVERIFY(story.View.Covered);
    story.Control->ButtonContinueClick();
    QVERIFY(!story.View.Covered);
    QVERIFY(story.View.UndoEnabled);
    story.Advance(5.0);
    story.Control->TimerTimer();
    QCOMPARE(story.Game().ElapsedSeconds, 25);
    story.Control->ClickLine(mbLeft, 2, 3);
    QCOMPARE(int(story.Game().MoveCount), 2);
}

// After the congratulation nothing is taken back: the solved board stays solved.
void TestGameController::aSolvedGameIsOverUntilStart()
{
    TStory story;
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarR.txt"), TwoCells));
    story.Control->ClickLine(mbLeft, 1, 2);
    QCOMPARE(story.Control->GameState, gsSolved);
    QVERIFY(!story.View.UndoEnabled);
    QCOMPARE(story.View.PlayerCommands, std::uint8_t{0});
    const QList<TColor> colours = CellColours(story.Game());

    story.Control->ButtonUndoClick();
    story.Control->ButtonRedoClick();
    story.Press(mbRight, 1, 2);  // the board takes no presses either
    QCOMPARE(int(story.Game().MoveCount), 1);
    QCOMPARE(int(story.Game().Grid(1, 2).LineState), int(lsBlack));
    QCOMPARE(CellColours(story.Game()), colours);

    // A solved game saved cannot be continued.
    story.View.SaveChoices << QStringLiteral("BrindlemarR_done.txt");
    story.Control->SaveGame();
    QCOMPARE(story.View.Commands & cbContinue, 0);
    story.Control->ButtonStartClick();
    QCOMPARE(story.Control->GameState, gsRunning);
    QCOMPARE(int(story.Game().MoveCount), 0);
}

void TestGameController::aReplayThroughASolvedBoardEndsInASoundGame_data()
{
    QTest::addColumn<QList<TMoveRec>>("moves");
    QTest::addColumn<bool>("endsSolved");

    const TMoveRec solve{mbLeft, 1, 2};
    const TMoveRec takeBack{mbRight, 1, 2};
    QTest::newRow("solved, then taken back") << QList<TMoveRec>{solve, takeBack} << false;
    QTest::newRow("solved twice") << QList<TMoveRec>{solve, takeBack, solve} << true;
}

// A saved game may pass through a solved board and go on. Only the last board counts: one
// that ends unsolved is a game like any other, ready to be continued; one that ends solved is
// congratulated once.
void TestGameController::aReplayThroughASolvedBoardEndsInASoundGame()
{
    QFETCH(QList<TMoveRec>, moves);
    QFETCH(bool, endsSolved);
    TStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarG_through.txt"), GameText(TwoCells, moves, 30)));
    story.Control->ChoosePanel(pnSolving);
    story.Open(QStringLiteral("BrindlemarG_through.txt"), 2);
    QCOMPARE(int(story.Game().MoveCount), int(moves.size()));
    QCOMPARE(story.View.TimeCaption, QStringLiteral("   0分30秒"));

    if (endsSolved) {
        QCOMPARE(story.View.Messages, QStringList{QString::fromUtf16(SuccessMessage)});
        QCOMPARE(story.Control->GameState, gsSolved);
        QVERIFY(!story.View.TimerEnabled);
        return;
    }
    QVERIFY(story.View.Messages.isEmpty());
    QCOMPARE(story.Control->GameState, gsWaiting);
    QCOMPARE(story.View.Commands, std::uint16_t(cmLoadedGame));

    story.Control->ButtonContinueClick();
    QCOMPARE(story.Control->GameState, gsRunning);
    QVERIFY(story.View.TimerEnabled);
    QVERIFY(story.View.UndoEnabled);
    QCOMPARE(story.View.PlayerCommands & pcHint, int(pcHint));
    story.Advance(5.0);
    story.Control->TimerTimer();
    QCOMPARE(story.View.TimeCaption, QStringLiteral("   0分35秒"));

    story.Control->ClickLine(mbLeft, 1, 2);
    QCOMPARE(story.Control->GameState, gsSolved);
    QCOMPARE(story.View.Messages, QStringList{QString::fromUtf16(SuccessMessage)});
    QVERIFY(!story.View.TimerEnabled);
}

void TestGameController::startPlaysTheProblemTheEditorShows_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("played");

    QTest::newRow("saved under a new name") << true << QList<bool>{} << true;
    QTest::newRow("unsaved, played as it stands") << false << QList<bool>{true} << true;
    QTest::newRow("unsaved, cancelled") << false << QList<bool>{false} << false;
}

// A new 10 x 10 problem with one star, made after the 2 x 2 one was opened.
void TestGameController::startPlaysTheProblemTheEditorShows()
{
    QFETCH(bool, saved);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, played);
    TStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarG08.txt"), PuzzleText(OneStar)));
    story.Control->ChoosePanel(pnEditing);
    story.Open(QStringLiteral("BrindlemarG08.txt"), 1);
    QVERIFY(story.Control->ButtonNewClick());
    story.Control->RadioGroupSizeClick(0);
    QCOMPARE(story.View.RoomCaption, QString());  // no counts of the old board
    story.Press(mbLeft, 3, 5);
    QCOMPARE(int(story.Game().Grid(3, 5).Star), int(scWhite));
    if (saved) {
        story.View.SaveChoices << QStringLiteral("BrindlemarNew.txt");
        story.Control->SaveProblem();
    }
    story.Control->ChoosePanel(pnSolving);
    story.View.Answers = answers;
    const QString caption = story.View.FormCaption;

    story.Control->ButtonStartClick();

    QCOMPARE(story.View.Questions.size(), answers.size());
    QCOMPARE(story.Control->GameState, played ? gsRunning : gsNone);
    QCOMPARE(int(story.Game().Rows), 10);
    QCOMPARE(int(story.Game().Grid(3, 5).Star), int(scWhite));
    if (!played) {
        QCOMPARE(story.View.FormCaption, caption);
        return;
    }
    QCOMPARE(int(story.Game().StarCount), 1);
    QCOMPARE(story.View.RoomCaption, QStringLiteral("   1/1"));
    QCOMPARE(story.Game().PuzzleName, saved ? QStringLiteral("BrindlemarNew") : QStringLiteral("Brindlemar"));
    QCOMPARE(story.Control->PuzzleFile().endsWith(QStringLiteral("BrindlemarNew.txt")), saved);
    // A restart goes back to this board, not to the problem opened before.
    story.Control->ClickLine(mbLeft, 4, 1);
    story.View.Answers = {true};
    story.Control->ButtonStartClick();
    QCOMPARE(int(story.Game().Rows), 10);
    QCOMPARE(int(story.Game().Grid(4, 1).LineState), int(lsGray));
}

// Random bytes in the record book: the puzzle opens, the book stays as it was, records are off.
void TestGameController::aDamagedRecordBookDoesNotBlockAnOpen()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    const QByteArray damaged("\x81\x20\xff\xfe garbage \x82", 14);
    QFile book(QString::fromLatin1(RecordBookFileName));
    QVERIFY(book.open(QIODevice::WriteOnly));
    book.write(damaged);
    book.close();
    TStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarS01.txt"), PuzzleText(TwoCells)));
    story.Control->ChoosePanel(pnSolving);

    story.Open(QStringLiteral("BrindlemarS01.txt"), 2);

    QCOMPARE(story.View.Errors.size(), 1);
    QVERIFY2(story.View.Errors[0].contains(QString::fromLatin1(RecordBookFileName)), qPrintable(story.View.Errors[0]));
    QVERIFY2(story.View.Errors[0].contains(QStringLiteral("パズルは開きます")), qPrintable(story.View.Errors[0]));
    QCOMPARE(int(story.Game().Cols), 2);
    QCOMPARE(story.Game().PuzzleName, QStringLiteral("BrindlemarS01"));
    QCOMPARE(story.View.FormCaption, PuzzleCaption(QStringLiteral("BrindlemarS01"), false, 0));
    story.Control->ButtonStartClick();
    story.Control->ClickLine(mbLeft, 1, 2);
    QCOMPARE(story.View.Messages.last(), QString::fromUtf16(SuccessMessage));
    QCOMPARE(FileBytes(QString::fromLatin1(RecordBookFileName)), damaged);
    QVERIFY(!QFile::exists(QStringLiteral("BrindlemarS01_Kotae.txt")));
}

// Opening an answer file congratulates under the opened puzzle's name and time.
void TestGameController::captionsFollowTheBoardTheyDescribe()
{
    TStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarT_Kotae.txt"), GameText(TwoCells, {{mbLeft, 1, 2}}, 83)));
    story.Control->ChoosePanel(pnSolving);
    story.Open(QStringLiteral("BrindlemarT_Kotae.txt"), 2);

    QCOMPARE(story.View.Messages, QStringList{QString::fromUtf16(SuccessMessage)});
    QCOMPARE(story.View.MessageCaptions, QStringList{story.View.FormCaption});
    QVERIFY(story.View.FormCaption.contains(QStringLiteral("BrindlemarT")));
    QCOMPARE(story.View.TimeCaption, QStringLiteral("   1分23秒"));
    QCOMPARE(story.Control->GameState, gsSolved);
    QCOMPARE(story.View.Commands & cbContinue, 0);
}

void TestGameController::pressesThatDoNothingSayWhy_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("status");

    QTest::newRow("before a use is picked") << QStringList{} << QStringLiteral("右の「選んでください」で使い方を選んでください");
    QTest::newRow("before Start") << QStringList{"solve"} << QStringLiteral("開始を押してください");
    QTest::newRow("paused") << QStringList{"solve", "start", "pause"} << QStringLiteral("中断中です。続行を押してください");
    QTest::newRow("solved") << QStringList{"solve", "start", "solve it"}
                            << QStringLiteral("解けました。もう一度解くには開始を押してください");
    QTest::newRow("running: the star's room is judged")
        << QStringList{"solve", "start"} << QStringLiteral("この部屋には星が２つ以上あります");
}

void TestGameController::pressesThatDoNothingSayWhy()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, status);
    TStory story;
    QVERIFY(WriteCrLfLines(QStringLiteral("BrindlemarU.txt"), PuzzleText(TwoCells)));
    story.Open(QStringLiteral("BrindlemarU.txt"), 2);
    for (const QString& command : commands) {
        if (command == QStringLiteral("solve"))
            story.Control->ChoosePanel(pnSolving);
        else if (command == QStringLiteral("start"))
            story.Control->ButtonStartClick();
        else if (command == QStringLiteral("pause"))
            story.Control->ButtonPauseClick();
        else
            story.Control->ClickLine(mbLeft, 1, 2);
    }
    const QList<std::uint8_t> lines = LineStates(story.Game());

    story.Press(mbLeft, 1, 1);  // on the white star: judged only while running

    QCOMPARE(story.View.Status, status);
    QCOMPARE(LineStates(story.Game()), lines);
}

void TestGameController::aClickedStarsWrongRoomIsOutlinedAndExplained_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QList<TMoveRec>>("moves");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("outlined");

    // Both cells are one room with both stars.
    QTest::newRow("two stars") << TwoCells << QList<TMoveRec>{}
                               << QStringLiteral("この部屋には星が２つ以上あります") << 2;
    // The whole 2 x 2 board is the room of the star in its top left cell.
    QTest::newRow("not symmetric") << OneStar << QList<TMoveRec>{}
                                   << QStringLiteral("この部屋は星について点対称ではありません") << 4;
    // The top left cell closed off: its room passes and is coloured, nothing is outlined.
    QTest::newRow("passes") << OneStar << QList<TMoveRec>{{mbLeft, 2, 1}, {mbLeft, 1, 2}}
                            << QString() << 0;
}

void TestGameController::aClickedStarsWrongRoomIsOutlinedAndExplained()
{
    QFETCH(QStringList, picture);
    QFETCH(QList<TMoveRec>, moves);
    QFETCH(QString, status);
    QFETCH(int, outlined);
    TStory story;
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarR.txt"), picture));
    for (const TMoveRec& move : moves)
        story.Control->ClickLine(move.Button, move.Row, move.Col);
    const QList<std::uint8_t> lines = LineStates(story.Game());
    story.View.Status.clear();

    story.Press(mbLeft, 1, 1);  // on the white star

    QCOMPARE(story.View.Status, status);
    QCOMPARE(int(story.View.Marks.size()), outlined);
    for (const TBoardMark& mark : story.View.Marks) {
        QCOMPARE(mark.Kind, mkFailedRoom);
        QCOMPARE(story.Game().Grid(mark.Row, mark.Col).GroupNo,
                 story.Game().RoomOfStar(1, 1));
    }
    QCOMPARE(story.Game().Grid(1, 1).FillColor == clWhite, outlined > 0);
    QCOMPARE(LineStates(story.Game()), lines);
    QCOMPARE(int(story.Game().MoveCount), int(moves.size()));

    // Briefly: the next press on the board, whatever it does, takes the outline away.
    story.Press(0, 1, 1);
    QVERIFY(story.View.Marks.empty());
    QCOMPARE(LineStates(story.Game()), lines);
}

void TestGameController::reopeningColoursWhatPlayColours_data()
{
    QTest::addColumn<bool>("playedJudging");
    QTest::addColumn<bool>("reopenedJudging");
    QTest::newRow("judging off both times") << false << false;
    QTest::newRow("judging on both times") << true << true;
    QTest::newRow("played with judging, reopened without") << true << false;
    QTest::newRow("played without judging, reopened with") << false << true;
}

// A row of three cells, a star in each: the first line closes the first cell off, a right room
// for its star, while there are fewer rooms than stars.
void TestGameController::reopeningColoursWhatPlayColours()
{
    QFETCH(bool, playedJudging);
    QFETCH(bool, reopenedJudging);
    QStringList picture = BlankPicture(1, 3);
    PutStar(picture, 1, 1, 'w');
    PutStar(picture, 1, 3, 'b');
    PutStar(picture, 1, 5, 'w');
    const QList<TMoveRec> moves = {{mbLeft, 1, 2}};

    // What the moves colour in play with the setting of the reopening.
    QList<TColor> expected;
    {
        TStory play;
        play.Control->Aids().SetAutoJudge(reopenedJudging);
        QVERIFY(play.StartPicture(QStringLiteral("BrindlemarK.txt"), picture));
        for (const TMoveRec& move : moves)
            play.Control->ClickLine(move.Button, move.Row, move.Col);
        expected = CellColours(play.Game());
    }
    QCOMPARE(expected[0] != clWhite, reopenedJudging);

    {
        TStory play;
        play.Control->Aids().SetAutoJudge(playedJudging);
        QVERIFY(play.StartPicture(QStringLiteral("BrindlemarK.txt"), picture));
        for (const TMoveRec& move : moves)
            play.Control->ClickLine(move.Button, move.Row, move.Col);
        play.Control->ButtonPauseClick();
        play.View.SaveChoices << QStringLiteral("BrindlemarK_1.txt");
        play.Control->SaveGame();
        QVERIFY(QFile::exists(QStringLiteral("BrindlemarK_1.txt")));
    }

    TStory story;
    story.Control->Aids().SetAutoJudge(reopenedJudging);
    story.Control->ChoosePanel(pnSolving);
    story.Open(QStringLiteral("BrindlemarK_1.txt"), 2);
    QCOMPARE(int(story.Game().MoveCount), int(moves.size()));
    QCOMPARE(CellColours(story.Game()), expected);
}

QTEST_GUILESS_MAIN(TestGameController)
#include "tst_gamecontroller.moc"
