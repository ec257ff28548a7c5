// The main window's Undo button and game clock: taking moves back along a full log, the time
// since the start with the time of day set by the test, pausing, and opening a file during a
// game.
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

class TestFormUndoAndClock : public QObject {
    Q_OBJECT

    TFormFolders Folders;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void undoTakesTheLastMoveBack_data();
    void undoTakesTheLastMoveBack();
    void undoKeepsAFullLogAndNeverGoesBelowZero();
    void clockShowsTheTimeSinceStart_data();
    void clockShowsTheTimeSinceStart();
    void pauseAndContinueCountOnlyTheRunningTime();
    void openDuringAGameEndsItsClock();
};

void TestFormUndoAndClock::initTestCase() { QVERIFY(Folders.EnterCase()); }

void TestFormUndoAndClock::init() { QVERIFY(Folders.EnterTest()); }

void TestFormUndoAndClock::cleanup() { Folders.LeaveTest(); }

void TestFormUndoAndClock::undoTakesTheLastMoveBack_data()
{
    QTest::addColumn<QList<TMoveRec>>("before");
    QTest::addColumn<TMoveRec>("move");

    QTest::newRow("left on gray") << QList<TMoveRec>{} << TMoveRec{1, 1, 2};
    QTest::newRow("left on silver") << QList<TMoveRec>{{2, 1, 2}} << TMoveRec{1, 1, 2};
    QTest::newRow("right on gray") << QList<TMoveRec>{} << TMoveRec{2, 1, 2};
    QTest::newRow("right on black") << QList<TMoveRec>{{1, 1, 2}} << TMoveRec{2, 1, 2};
    QTest::newRow("middle on gray") << QList<TMoveRec>{} << TMoveRec{3, 1, 2};
    QTest::newRow("middle on black") << QList<TMoveRec>{{1, 1, 2}} << TMoveRec{3, 1, 2};
    QTest::newRow("a click on the frame") << QList<TMoveRec>{} << TMoveRec{1, 0, 1};
    QTest::newRow("the click that split a room") << QList<TMoveRec>{{1, 1, 2}} << TMoveRec{1, 3, 2};
    QTest::newRow("the click that merged two rooms")
        << QList<TMoveRec>{{1, 1, 2}, {1, 3, 2}} << TMoveRec{2, 3, 2};
    QTest::newRow("an undone middle click, then another")
        << QList<TMoveRec>{{1, 1, 2}, {3, 1, 2}, {1, 1, 2}} << TMoveRec{3, 1, 2};
}

void TestFormUndoAndClock::undoTakesTheLastMoveBack()
{
    QFETCH(QList<TMoveRec>, before);
    QFETCH(TMoveRec, move);

    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    for (const TMoveRec& m : before)
        Move(*form, m);
    const int count = form->Game().MoveCount;
    const QByteArray lines = Lines(*form);
    const int rooms = form->Game().RoomPool.LiveCount;

    Move(*form, move);
    QCOMPARE(int(form->Game().MoveCount), count + 1);
    Click(Part<QPushButton>(*form, "ButtonUndo"));
    QCOMPARE(int(form->Game().MoveCount), count);
    QCOMPARE(Lines(*form), lines);
    QCOMPARE(int(form->Game().RoomPool.LiveCount), rooms);
    for (int i = 1; i <= count; ++i)
        QCOMPARE(form->Game().Moves[i], before[i - 1]);
    QCOMPARE(Part<QPushButton>(*form, "ButtonUndo")->isEnabled(), count > 0);
}

void TestFormUndoAndClock::undoKeepsAFullLogAndNeverGoesBelowZero()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    form->ButtonUndoClick();  // nothing logged: nothing happens
    QCOMPARE(int(form->Game().MoveCount), 0);
    QVERIFY(form->Messages.isEmpty());

    // A full log: the opposite click could not be logged, so nothing is dropped.
    Move(*form, Solution[0]);
    for (int i = 2; i <= MaxMoves; ++i)
        form->Control->Game().Moves[i] = TMoveRec{1, 0, 1};
    form->Control->Game().MoveCount = MaxMoves;
    const QByteArray lines = Lines(*form);
    Click(Part<QPushButton>(*form, "ButtonUndo"));
    QCOMPARE(int(form->Game().MoveCount), MaxMoves);
    QCOMPARE(Lines(*form), lines);
    QCOMPARE(form->Messages.size(), 1);
    QVERIFY(form->Messages[0].contains(QStringLiteral("65535")));
}

void TestFormUndoAndClock::clockShowsTheTimeSinceStart_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("caption");

    QTest::newRow("at once") << 0.0 << "   0分 0秒";
    QTest::newRow("2.4 s rounds down") << 2.4 << "   0分 2秒";
    QTest::newRow("2.6 s rounds up") << 2.6 << "   0分 3秒";
    QTest::newRow("75 min 3 s") << 4503.0 << "  75分 3秒";
    QTest::newRow("minutes grow past an hour") << 10000.0 * 60 + 59 << "10000分59秒";
    QTest::newRow("a clock set back counts no time") << -30.0 << "   0分 0秒";
}

void TestFormUndoAndClock::clockShowsTheTimeSinceStart()
{
    QFETCH(double, seconds);
    QFETCH(QString, caption);

    auto form = NewForm();
    QVERIFY(form);
    Pick(form->RadioGroupMenuItems, 1);
    form->OpenChoices << GameFile;  // a game of 30 s: Start begins from 0 all the same
    Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分30秒"));
    Click(Part<QPushButton>(*form, "ButtonStart"));
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分 0秒"));
    form->AdvanceClock(seconds);
    form->TimerTimer();
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), caption);
}

void TestFormUndoAndClock::pauseAndContinueCountOnlyTheRunningTime()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    form->AdvanceClock(10.2);
    form->TimerTimer();
    form->AdvanceClock(0.6);
    Click(Part<QPushButton>(*form, "ButtonPause"));
    QCOMPARE(form->Game().BaseSeconds, 11);
    form->AdvanceClock(500.0);
    Click(Part<QPushButton>(*form, "ButtonContinue"));
    form->AdvanceClock(3.0);
    form->TimerTimer();
    QCOMPARE(form->Game().ElapsedSeconds, 14);
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分14秒"));

    // The window's timer ticks the clock: run it at once, on the scripted time.
    form->AdvanceClock(2.0);
    form->Timer->setInterval(0);
    QTRY_COMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分16秒"));
    form->Timer->setInterval(1000);
}

// The clock of the game on the board must not run on into the opened game's seconds.
void TestFormUndoAndClock::openDuringAGameEndsItsClock()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    form->AdvanceClock(30.0);
    form->TimerTimer();
    QCOMPARE(form->Game().ElapsedSeconds, 30);
    // While the clock runs only Pause is enabled; switching the menu back and forth pauses
    // the game and enables Open and Continue.
    Pick(form->RadioGroupMenuItems, 0);
    Pick(form->RadioGroupMenuItems, 1);
    QVERIFY(!form->Timer->isActive());
    QVERIFY(Part<QPushButton>(*form, "ButtonContinue")->isEnabled());

    form->OpenChoices << ProblemFile;
    Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    QVERIFY(!form->Timer->isActive());
    QCOMPARE(form->Game().ElapsedSeconds, 0);
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分 0秒"));
    QVERIFY(Part<QPushButton>(*form, "ButtonContinue")->isEnabled());
}

QTEST_MAIN(TestFormUndoAndClock)
#include "tst_formundoandclock.moc"
