// The main window driven like a user does, from a new problem or an opened file to the record:
// clicks on the real buttons and menus, questions and file dialogs answered by the test; what
// New, Open, Start, Save and closing ask, refuse and leave as it was.
//
// Every test runs in a fresh temporary folder, where the record book, the star count report
// and the answer files appear.

#include "FormMainFixtures.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data fills the rows for the test it is named after. The tests do not build on one another: each
// shows its own window, and what one leaves on disk is gone before the next.
class TestFormFiles : public QObject {
    Q_OBJECT

    TFormFolders Folders;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editingAProblemFromNewToOpen();
    void solvingAPuzzleFromOpenToTheRecord();
    void cancelLeavesEverythingAsItWas_data();
    void cancelLeavesEverythingAsItWas();
    void startAsksOnlyWhenUnsavedWorkWouldBeLost_data();
    void startAsksOnlyWhenUnsavedWorkWouldBeLost();
    void startAfterNewPlaysTheNewBoardAsItStands();
    void openRefusesABrokenFileAndChangesNothing();
    void openKeepsTheWindowStillWhileItLoads();
    void saveToAFolderThatDoesNotExistSaysSo();
    void closeAsksOnlyWithUnsavedChanges();
};

// Runs once, before the first test. If the check fails here, Qt Test runs none of the tests.
void TestFormFiles::initTestCase() { QVERIFY(Folders.EnterCase()); }

void TestFormFiles::init() { QVERIFY(Folders.EnterTest()); }

// Qt Test calls this after a failed test too, so a failure does not leave its files to the next
// test.
void TestFormFiles::cleanup() { Folders.LeaveTest(); }

// Follows one problem through its life: pick a size, set two stars, refuse New, save, and open the
// saved file again. The same two stars are checked on the board, in the file's text and on the
// board once more, so a slip in writing cannot be hidden by a matching slip in reading.
void TestFormFiles::editingAProblemFromNewToOpen()
{
    auto form = NewForm();
    // The lines below dereference the form, and a failed QVERIFY returns from the test, so this
    // check has to come first.
    QVERIFY(form);
    QVERIFY(!Part<QFrame>(*form, "PanelMondai")->isVisible());
    QVERIFY(!Part<QFrame>(*form, "PanelPuzzle")->isVisible());
    // A button group gives -1 as its checked id when no button is checked: the window starts with
    // neither use chosen and both panels hidden.
    QCOMPARE(form->RadioGroupMenuItems->checkedId(), -1);

    Pick(form->RadioGroupMenuItems, 0);
    QVERIFY(Part<QFrame>(*form, "PanelMondai")->isVisible());
    QVERIFY(!Part<QFrame>(*form, "PanelPuzzle")->isVisible());

    Click(Part<QPushButton>(*form, "ButtonNew"));
    QVERIFY(form->Questions.isEmpty());  // nothing unsaved yet
    QVERIFY(Part<QGroupBox>(*form, "RadioGroupSize")->isVisible());
    QCOMPARE(form->RadioGroupSizeItems->checkedId(), -1);
    QCOMPARE(int(form->Game().Rows), 25);  // the sample stays until a size is picked

    // Item 2 is the 31 x 45 board with the letter H in its name;
    // startAfterNewPlaysTheNewBoardAsItStands covers item 3, 50 x 64 with the letter S.
    Pick(form->RadioGroupSizeItems, 2);
    QCOMPARE(int(form->Game().Rows), 31);
    QCOMPARE(int(form->Game().Cols), 45);
    QCOMPARE(int(form->Game().StarCount), 0);
    QCOMPARE(form->Game().Grid(1, 1).Star, scNone);
    QVERIFY(!Part<QGroupBox>(*form, "RadioGroupSize")->isVisible());
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarH"));
    QCOMPARE(form->windowTitle(), CaptionPrefix + "BrindlemarH");  // no record, no time
    QCOMPARE(form->Control->SaveDialog.FilterIndex, 3);
    QVERIFY(QFile::exists("RecBrindlemar.txt"));  // loaded (here: made) for the first lookup

    // A left click takes a point from no star to white and from white to black. One click
    // therefore makes (3, 5) white, and the two clicks that follow make (2, 5) black.
    CycleStar(*form, mbLeft, 3, 5);
    CycleStar(*form, mbLeft, 2, 5);
    CycleStar(*form, mbLeft, 2, 5);
    QVERIFY(form->Game().Modified);
    Click(Part<QPushButton>(*form, "ButtonNew"));  // answered Cancel
    QCOMPARE(form->Questions, QStringList{NewQuestion});
    QVERIFY(!Part<QGroupBox>(*form, "RadioGroupSize")->isVisible());
    QCOMPARE(form->Game().Grid(3, 5).Star, scWhite);

    // Names put in SaveChoices answer the coming save dialogs; with none left, a dialog counts as
    // cancelled.
    form->SaveChoices << "BrindlemarH07.txt";
    Click(Part<QPushButton>(*form, "ButtonSave"));
    const TFileDialog saveDialog = form->SaveDialogsShown.value(0);
    QCOMPARE(saveDialog.FileName, QStringLiteral("BrindlemarH"));
    QCOMPARE(saveDialog.FilterIndex, 3);
    QCOMPARE(saveDialog.DefaultExt, QStringLiteral("txt"));
    QCOMPARE(saveDialog.InitialDir, QStringLiteral("."));
    QVERIFY(saveDialog.OverwritePrompt);
    QCOMPARE(saveDialog.Filters.size(), 5);
    QCOMPARE(saveDialog.Filters[3].Description, QStringLiteral("ブリンドル(特大)"));
    QCOMPARE(saveDialog.Filters[3].Pattern, QStringLiteral("BrindlemarS*.txt"));
    QVERIFY(!form->Game().Modified);
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarH07"));
    const QStringList saved = ReadCrLfLines("BrindlemarH07.txt");
    // The grid has 2 * Rows + 1 rows, here 63, and the size line comes before them: 64 lines.
    QCOMPARE(saved.size(), 2 * 31 + 2);
    QCOMPARE(saved[0], QStringLiteral("  31  45"));
    // Grid row r is line r + 1 of the file, so row 3 is saved[4]. Columns 0 to 4 are dots, column
    // 5 holds the white star, and 85 more dots fill the row to 2 * 45 + 1 = 91 characters.
    QCOMPARE(saved[4], QStringLiteral(".....w") + QString(85, u'.'));
    QCOMPARE(saved[3], QStringLiteral(".....b") + QString(85, u'.'));

    form->OpenChoices << "BrindlemarH07.txt";
    Click(Part<QPushButton>(*form, "ButtonOpen"));
    // Questions keeps growing over the life of the form: the one entry is the refused New from
    // above.
    QCOMPARE(form->Questions.size(), 1);  // saved: no question
    const TFileDialog openDialog = form->OpenDialogsShown.value(0);
    QCOMPARE(openDialog.FileName, QStringLiteral("Brindlemar"));
    QCOMPARE(openDialog.FilterIndex, 1);
    QCOMPARE(openDialog.Filters[0].Pattern, QStringLiteral("Brindlemar*.txt"));
    QCOMPARE(openDialog.Filters[4].Pattern, QStringLiteral("*.*"));
    QCOMPARE(int(form->Game().Mode), int(mdEdit));
    // 7 = 1 + 2 + 4, the three commands of the problem panel; those of the solving panel are
    // disabled while editing.
    QCOMPARE(EnabledMask(*form), 7);
    QCOMPARE(int(form->Game().StarCount), 2);
    QCOMPARE(form->Game().Grid(3, 5).Star, scWhite);
    QCOMPARE(form->Game().Grid(2, 5).Star, scBlack);
    QCOMPARE(form->Game().Grid(2, 5).LineState, lsSilver);  // registered as a loaded star
    QVERIFY(!form->Game().Modified);
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarH07"));
    QVERIFY(QFile::exists("CrossCheck.txt"));
    QVERIFY(form->Messages.isEmpty());
}

// Plays the 2 x 2 board to its end with a pause, a save and a reopening in the middle. The time
// must come through all of these unbroken, since the record, the title, the status line and the
// answer file are all checked against the same 30 seconds.
void TestFormFiles::solvingAPuzzleFromOpenToTheRecord()
{
    auto form = NewForm();
    QVERIFY(form);
    Pick(form->RadioGroupMenuItems, 1);
    QVERIFY(Part<QFrame>(*form, "PanelPuzzle")->isVisible());
    QVERIFY(!Part<QFrame>(*form, "PanelMondai")->isVisible());

    form->OpenChoices << ProblemFile;
    Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    QCOMPARE(int(form->Game().Rows), 2);
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarG01"));
    QCOMPARE(form->windowTitle(), CaptionPrefix + "BrindlemarG01");  // no record, no time
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分 0秒"));
    QCOMPARE(Part<QLabel>(*form, "PanelRoom")->text(), QStringLiteral("   1/4"));
    QVERIFY(QFile::exists("RecBrindlemar.txt"));

    Click(Part<QPushButton>(*form, "ButtonStart"));
    QVERIFY(form->Questions.isEmpty());
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分 0秒"));
    // The greyed 保存 and 開始 cannot be clicked, so the window says why as the clock starts, and
    // the buttons say it when pointed at.
    QVERIFY(!Part<QPushButton>(*form, "ButtonSaveAll")->isEnabled() &&
            !Part<QPushButton>(*form, "ButtonStart")->isEnabled());
    QVERIFY(Part<QLabel>(*form, "LabelStatus") != nullptr &&
            Part<QLabel>(*form, "LabelStatus")->isVisible());
    // Line breaks are taken out first, so the text is compared without regard to where the label
    // breaks it.
    QCOMPARE(Part<QLabel>(*form, "LabelStatus")->text().remove(QLatin1Char('\n')),
             RunningCommandsNote);
    QCOMPARE(Part<QPushButton>(*form, "ButtonSaveAll")->toolTip(), RunningCommandsNote);
    QCOMPARE(Part<QPushButton>(*form, "ButtonStart")->toolTip(), RunningCommandsNote);
    form->AdvanceClock(5.2);
    form->TimerTimer();
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分 5秒"));

    // A middle click (logged with 3) acts as a right click and is undone by a left click.
    Move(*form, Solution[0]);
    // This click is logged as move 2; Undo then drops it, which is why MoveCount is back at 1
    // below and not at 0.
    Move(*form, mbMiddle, 2, 1);
    QCOMPARE(form->Game().Grid(2, 1).LineState, lsSilver);
    Click(Part<QPushButton>(*form, "ButtonUndo"));
    QCOMPARE(form->Game().Grid(2, 1).LineState, lsGray);
    QCOMPARE(int(form->Game().MoveCount), 1);
    Move(*form, Solution[1]);
    // Segments (1, 2) and (3, 2) together make a line from top to bottom, which cuts the board
    // into 2 rooms; 4 is the number of stars. The first segment alone ends in the middle and
    // splits nothing.
    QCOMPARE(Part<QLabel>(*form, "PanelRoom")->text(), QStringLiteral("2/4"));

    form->AdvanceClock(20.0);
    form->TimerTimer();
    // 5.2 + 20.0 + 1.2 = 26.4 seconds, shown as 26. No tick follows the last 1.2 seconds, so a
    // Pause that took the time of the last tick would give 25.
    form->AdvanceClock(1.2);  // counted by the Pause
    Click(Part<QPushButton>(*form, "ButtonPause"));
    QCOMPARE(Part<QPushButton>(*form, "ButtonSaveAll")->toolTip(), QString());
    QCOMPARE(form->Game().ElapsedSeconds, 26);
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分26秒"));
    form->AdvanceClock(600.0);  // paused

    form->SaveChoices << "BrindlemarG01_mine.txt";
    Click(Part<QPushButton>(*form, "ButtonSaveAll"));
    QCOMPARE(form->SaveDialogsShown.value(0).FileName, QStringLiteral("BrindlemarG01_途中"));
    const QStringList saved = ReadCrLfLines("BrindlemarG01_mine.txt");
    // The first six lines are the problem: the size and the five grid rows of a 2 x 2 board. Then
    // come the number of moves with the seconds, and one line per move with button, row and
    // column.
    QCOMPARE(saved.mid(6), (QStringList{"   2 26", "   1   1   2", "   1   3   2"}));
    QVERIFY(!form->Game().Modified);
    // Taken before the file is opened, to show that loading the logged moves gives the same lines
    // and links that the clicks gave.
    const QByteArray linesBefore = Lines(*form);

    form->OpenChoices << "BrindlemarG01_mine.txt";
    Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    QVERIFY(form->Questions.isEmpty());
    QCOMPARE(Lines(*form), linesBefore);
    QCOMPARE(int(form->Game().MoveCount), 2);
    // The move log counts from 1, Solution from 0.
    QCOMPARE(form->Game().Moves[1], Solution[0]);
    QCOMPARE(form->Game().Moves[2], Solution[1]);
    QCOMPARE(form->Game().ElapsedSeconds, 26);
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分26秒"));
    // The file was BrindlemarG01_mine.txt, yet the puzzle keeps its own name, so the record and
    // the answer file below go to the puzzle and not to the saved copy.
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarG01"));

    Click(Part<QPushButton>(*form, "ButtonContinue"));
    QVERIFY(Part<QPushButton>(*form, "ButtonUndo")->isEnabled());
    // 26 seconds from the file and 4 more make the 30 that the record is checked for.
    form->AdvanceClock(4.0);
    form->TimerTimer();
    Move(*form, Solution[2]);
    QVERIFY(form->Messages.isEmpty());
    // The fourth segment completes the cross and makes four rooms for four stars. The window sees
    // this by itself: the message comes from the click, with no further command.
    Move(*form, Solution[3]);

    QCOMPARE(form->Messages, QStringList{QString::fromUtf16(SuccessMessage)});
    QCOMPARE(Part<QLabel>(*form, "PanelRoom")->text(), QStringLiteral("4/4"));
    // 395 = 256 + 128 + 8 + 2 + 1. Missing are Continue (64), Pause (32) and Undo (16): a finished
    // game cannot be taken up again.
    QCOMPARE(EnabledMask(*form), 395);
    QCOMPARE(int(form->Game().Mode), int(mdIdle));
    QVERIFY(!form->Timer->isActive());
    QCOMPARE(form->Game().BestSeconds, 30);
    QCOMPARE(form->windowTitle(), CaptionPrefix + "BrindlemarG01　最高記録         0分30秒");
    // The box stays plain; the status line over the board has the time, the new best and the
    // answer file.
    QVERIFY(Part<QLabel>(*form, "LabelStatus")->isVisible());
    QCOMPARE(Part<QLabel>(*form, "LabelStatus")->text().remove(QLatin1Char('\n')),
             QStringLiteral("0分30秒で解けました。最高記録です。解答を「BrindlemarG01_Kotae.txt」に書きました。"));
    // A line of the record book has the name padded on the right to 20 characters, the seconds
    // right-aligned in 10 and the date right-aligned in 20.
    QVERIFY(ReadCrLfLines("RecBrindlemar.txt")
                .contains(QStringLiteral("%1%2%3")
                              .arg(QStringLiteral("BrindlemarG01"), -20)
                              .arg(30, 10)
                              .arg(QStringLiteral("2026/12/15"), 20)));
    const QStringList answer = ReadCrLfLines("BrindlemarG01_Kotae.txt");
    QCOMPARE(answer.mid(6), (QStringList{"   4 30", "   1   1   2", "   1   3   2", "   1   2   1",
                                         "   1   2   3"}));
    QVERIFY(form->Game().Grid(1, 1).FillColor != clWhite);

    // The game is over: the click that solved it is not taken back.
    Click(Part<QPushButton>(*form, "ButtonUndo"));
    QCOMPARE(int(form->Game().MoveCount), 4);
    QCOMPARE(form->Game().Grid(2, 3).LineState, lsBlack);
    QCOMPARE(form->Messages.size(), 1);
}

// Each row names the menu item to pick, the command, the scripted answers and the questions it
// must ask. The two Save rows have no answers and no questions, since only their file dialog is
// cancelled.
void TestFormFiles::cancelLeavesEverythingAsItWas_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("questions");

    QTest::newRow("New") << 0 << "new" << QList<bool>{false} << QStringList{NewQuestion};
    QTest::newRow("Open in the problem panel") << 0 << "open1" << QList<bool>{false}
                                               << QStringList{OpenQuestion};
    QTest::newRow("Open in the solving panel") << 1 << "open2" << QList<bool>{false}
                                               << QStringList{OpenQuestion};
    // The question is answered Yes, but OpenChoices is empty, so the dialog is cancelled. The game
    // must survive that too: agreeing to lose it is not enough to throw it away.
    QTest::newRow("Open: Yes, then the dialog cancelled") << 1 << "open2" << QList<bool>{true}
                                                          << QStringList{OpenQuestion};
    QTest::newRow("Save of a problem: the dialog cancelled") << 0 << "save1" << QList<bool>{}
                                                             << QStringList{};
    QTest::newRow("Save of a game: the dialog cancelled") << 1 << "save2" << QList<bool>{}
                                                          << QStringList{};
    QTest::newRow("Start") << 1 << "start" << QList<bool>{false} << QStringList{StartQuestion};
    QTest::newRow("the close button") << 1 << "close" << QList<bool>{false}
                                      << QStringList{CloseQuestion};
    QTest::newRow("closing by the title bar") << 1 << "titlebar" << QList<bool>{false}
                                              << QStringList{CloseQuestion};
}

// Runs one command that ends in a cancel and compares the whole state before and after. The state
// starts with an unsaved move and a paused clock, so that there is something to lose and the
// commands are enabled.
void TestFormFiles::cancelLeavesEverythingAsItWas()
{
    QFETCH(int, menu);
    QFETCH(QString, command);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);

    // A game with an unsaved move, paused.
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    Move(*form, Solution[0]);
    form->AdvanceClock(12.0);
    Click(Part<QPushButton>(*form, "ButtonPause"));
    Pick(form->RadioGroupMenuItems, menu);
    const QString before = Describe(*form);
    // Describe leaves the grid out, so it is kept apart and compared on its own.
    const TGridArray grid = form->Game().Grid;

    form->Answers = answers;
    if (command == "new")
        Click(Part<QPushButton>(*form, "ButtonNew"));
    else if (command == "open1")
        Click(Part<QPushButton>(*form, "ButtonOpen"));
    else if (command == "open2")
        Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    else if (command == "save1")
        Click(Part<QPushButton>(*form, "ButtonSave"));
    else if (command == "save2")
        Click(Part<QPushButton>(*form, "ButtonSaveAll"));
    else if (command == "start")
        Click(Part<QPushButton>(*form, "ButtonStart"));
    else if (command == "close")
        Click(Part<QPushButton>(*form, "ButtonClose"));
    else
        form->close();

    QCOMPARE(form->Questions, questions);
    QCOMPARE(Describe(*form), before);
    QVERIFY(form->Game().Grid == grid);
    QVERIFY(form->Messages.isEmpty());
}

// The words in the first column are steps that can be combined: "move save" makes a move and then
// saves it.
void TestFormFiles::startAsksOnlyWhenUnsavedWorkWouldBeLost_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("asks");

    QTest::newRow("unsaved moves") << "move" << true;
    QTest::newRow("moves, saved") << "move save" << false;
    QTest::newRow("a game just opened") << "open" << false;
    QTest::newRow("no moves") << "" << false;
    // Start puts the loaded puzzle back, which would drop the edits.
    QTest::newRow("stars edited, no moves") << "edit" << true;
}

void TestFormFiles::startAsksOnlyWhenUnsavedWorkWouldBeLost()
{
    QFETCH(QString, before);
    QFETCH(bool, asks);

    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    if (before.contains("move"))
        Move(*form, Solution[0]);
    // While the clock runs Start is disabled, so the game has to be paused before Start can be
    // clicked again.
    Click(Part<QPushButton>(*form, "ButtonPause"));
    if (before.contains("save")) {
        form->SaveChoices << "saved.txt";
        Click(Part<QPushButton>(*form, "ButtonSaveAll"));
        // Saving leaves Start disabled; the menu brings it back.
        Pick(form->RadioGroupMenuItems, 0);
        Pick(form->RadioGroupMenuItems, 1);
    }
    if (before.contains("open")) {
        form->OpenChoices << GameFile;
        Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    }
    if (before.contains("edit")) {
        Pick(form->RadioGroupMenuItems, 0);
        CycleStar(*form, mbLeft, 2, 2);
        Pick(form->RadioGroupMenuItems, 1);
    }
    // Put in for the rows that expect no question as well: if Start does ask there, it goes on,
    // and the comparison of Questions reports it.
    form->Answers << true;
    Click(Part<QPushButton>(*form, "ButtonStart"));
    QCOMPARE(form->Questions, asks ? QStringList{StartQuestion} : QStringList{});
    QCOMPARE(int(form->Game().Mode), int(mdSolve));
    QCOMPARE(int(form->Game().MoveCount), 0);
    // The "edit" row put a star at (2, 2). Its absence shows that Start loaded the puzzle again
    // instead of playing the edited board.
    QCOMPARE(form->Game().Grid(2, 2).Star, scNone);
}

void TestFormFiles::startAfterNewPlaysTheNewBoardAsItStands()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    Move(*form, Solution[0]);
    form->AdvanceClock(3.0);
    form->TimerTimer();
    const QString loadedCaption = form->windowTitle();

    // Picking the other menu item pauses the running game, which is what makes New available.
    Pick(form->RadioGroupMenuItems, 0);
    form->Answers << true;
    Click(Part<QPushButton>(*form, "ButtonNew"));
    Pick(form->RadioGroupSizeItems, 3);
    QCOMPARE(int(form->Game().Rows), 50);
    // The old game went with the old board: nothing of it would be saved with the new one.
    QCOMPARE(int(form->Game().MoveCount), 0);
    QVERIFY(!form->Timer->isActive());
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分 0秒"));
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarS"));

    // Start plays the board on screen, after saying that it was not saved; it has no file,
    // so no record is kept for it.
    Pick(form->RadioGroupMenuItems, 1);
    form->Answers << true;
    Click(Part<QPushButton>(*form, "ButtonStart"));
    QCOMPARE(form->Questions.last(), QStringLiteral("編集した問題は保存されていません。\nこの盤のまま開始しますか ? "));
    QCOMPARE(int(form->Game().Rows), 50);
    QCOMPARE(int(form->Game().Cols), 64);
    QCOMPARE(int(form->Game().StarCount), 0);
    // An empty board is one single room; with no stars the counter reads 1/0.
    QCOMPARE(int(form->Game().RoomPool.LiveCount), 1);
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarS"));
    QCOMPARE(form->Game().BestSeconds, 0);
    QVERIFY(form->windowTitle() != loadedCaption);
    QCOMPARE(Part<QLabel>(*form, "PanelRoom")->text(), QStringLiteral("   1/0"));
    QVERIFY(form->Timer->isActive());
}

// A file must be read and accepted in full before anything of the present game is replaced.
void TestFormFiles::openRefusesABrokenFileAndChangesNothing()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    Click(Part<QPushButton>(*form, "ButtonPause"));
    QVERIFY(WriteCrLfLines("broken.txt", {"   2   2", ".....", ".w.b."}));  // grid lines missing
    // The book was made when the problem was opened. With it gone, its return would show that the
    // refused file had got as far as a record lookup.
    QFile::remove("RecBrindlemar.txt");
    const QString before = Describe(*form);
    const TGridArray grid = form->Game().Grid;

    form->OpenChoices << "broken.txt";
    Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    QCOMPARE(form->Messages.size(), 1);
    QVERIFY2(form->Messages[0].contains("broken.txt"), qPrintable(form->Messages[0]));
    QCOMPARE(Describe(*form), before);
    QVERIFY(form->Game().Grid == grid);
    QVERIFY(!QFile::exists("RecBrindlemar.txt"));
}

// Loading lets events through between its steps, so a user could click in the middle of it.
// DuringEvents is called at those points and tries what a user might do; the checks afterwards
// look for a trace of any of it.
void TestFormFiles::openKeepsTheWindowStillWhileItLoads()
{
    QStringList text = GameText(FourStars(), {Solution[0], Solution[1], {2, 2, 1}}, 40);
    QVERIFY(WriteCrLfLines("long.txt", text));
    auto form = NewForm();
    QVERIFY(form);
    Pick(form->RadioGroupMenuItems, 1);
    const double centre = form->Board->Navigation->ViewCentreX;

    int rounds = 0;
    bool guarded = true;
    form->DuringEvents = [&] {
        ++rounds;
        // Gathered over the rounds and checked at the end, since a QVERIFY in here would return
        // from the lambda and not from the test.
        guarded = guarded && form->CommandStates->OpenLoading() &&
                  !Part<QWidget>(*form, "PanelMain")->isEnabled();
        // Nothing the user does gets through: not a second Open, not Start, not the menu,
        // not a press on the board, not an arrow key, not the close button.
        form->OpenChoices = QStringList{ProblemFile};
        Click(Part<QPushButton>(*form, "ButtonOpenAll"));
        form->ButtonOpenClick(2);
        Click(Part<QPushButton>(*form, "ButtonStart"));
        Pick(form->RadioGroupMenuItems, 0);
        QTest::mouseClick(form->Board->Image, Qt::LeftButton, Qt::ControlModifier);
        QTest::keyClick(form->Board->Image, Qt::Key_Right);
        Click(Part<QPushButton>(*form, "ButtonClose"));
        form->close();
    };
    form->OpenChoices << "long.txt";
    Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    form->DuringEvents = nullptr;

    QCOMPARE(rounds, 4);  // once after the board is laid out, then after each move
    QVERIFY(guarded);
    QCOMPARE(form->OpenDialogsShown.size(), 1);
    QVERIFY(!form->CommandStates->OpenLoading());
    QVERIFY(Part<QWidget>(*form, "PanelMain")->isEnabled());
    QVERIFY(form->isVisible());
    QCOMPARE(form->RadioGroupMenuItems->checkedId(), 1);
    QCOMPARE(int(form->Game().Mode), int(mdIdle));
    QCOMPARE(form->Board->Navigation->ViewCentreX, centre);
    QCOMPARE(int(form->Game().MoveCount), 3);
    QCOMPARE(EnabledMask(*form), 331);
}

// A failed save must not pass for a good one: the game still counts as modified, so a later close
// would ask.
void TestFormFiles::saveToAFolderThatDoesNotExistSaysSo()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    Move(*form, Solution[0]);
    Click(Part<QPushButton>(*form, "ButtonPause"));
    form->SaveChoices << "no/such/folder/game.txt";
    Click(Part<QPushButton>(*form, "ButtonSaveAll"));
    QCOMPARE(form->Messages.size(), 1);
    QVERIFY(form->Game().Modified);
    // 459 is the state that Pause left. A save that worked would give 323, without Start (8) and
    // Save (128).
    QCOMPARE(EnabledMask(*form), 459);
}

void TestFormFiles::closeAsksOnlyWithUnsavedChanges()
{
    {
        // The inner block destroys this window before the second one is made, so that two windows
        // are never up together.
        auto form = NewForm();
        QVERIFY(form);
        Click(Part<QPushButton>(*form, "ButtonClose"));
        QVERIFY(form->Questions.isEmpty());
        QVERIFY(!form->isVisible());
    }
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    Move(*form, Solution[0]);
    form->Answers << true;
    Click(Part<QPushButton>(*form, "ButtonClose"));
    QCOMPARE(form->Questions, QStringList{CloseQuestion});  // asked once, not again on closing
    QVERIFY(!form->isVisible());
}

// Makes a main function with the application object that widgets need. The class has Q_OBJECT and
// lives in a .cpp file, so its generated .moc has to be included after it.
QTEST_MAIN(TestFormFiles)
#include "tst_formfiles.moc"
