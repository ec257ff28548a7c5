// How often one command repaints the whole board: never more than once, and when it does, no
// point is painted on top of it in the same command (the full repaint already shows it). The
// commands are given to the real window as clicks and button presses, after the state they
// need (a move made, marks shown, a failure shown, a paused game).
//
// The board is a row of five cells with stars in cells 2, 4 and 5 (columns 3, 7 and 9): a line
// after cell 3 (segment 1,6) and one after cell 1 (segment 1,2) make three rooms, which are
// judged and fail, because the room of cells 4 and 5 holds two stars.

#include "TestBoards.h"
#include "ViewFixtures.h"

#include "board/GameConstants.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QTest>

class TestRepaintCount : public QObject {
    Q_OBJECT

private slots:
    void oneFullRepaintPerCommandAtMost_data();
    void oneFullRepaintPerCommandAtMost();
};

namespace {

enum TBefore : std::uint8_t {
    bfRunning,        // a game started, no move yet
    bfMove,           // the move after cell 3 made
    bfMarks,          // hint-like marks shown on a running game
    bfMoveAndMarks,   // the move after cell 3, then marks
    bfFailure,        // both moves: the judgement failed and its rooms are marked
    bfPaused,         // the game paused
    bfPausedEditing,  // the game paused, then the editing panel chosen
    bfFailurePaused,  // the failure, then the game paused
};

enum TCommand : std::uint8_t {
    cdMoveAfterCell3,   // a left click on segment (1,6)
    cdMoveAfterCell1,   // a left click on segment (1,2)
    cdPressOnStar,      // a press on the star in cell 4
    cdUndo,
    cdPause,
    cdContinue,
    cdEditingPanel,
    cdSolvingPanel,
    cdStart,
    cdHint,
};

QStringList RowOfFive()
{
    QStringList picture = BlankPicture(1, 5);
    PutStar(picture, 1, 3, QChar('w'));
    PutStar(picture, 1, 7, QChar('b'));
    PutStar(picture, 1, 9, QChar('w'));
    return picture;
}

void Click(TFormMain& form, int row, int col)
{
    const QPoint at = ScreenOfPoint(form, row, col);
    QTest::mouseClick(form.Board->Image, Qt::LeftButton, {}, at);
}

// A solving game on the row, started with 開始, then the state wanted.
std::unique_ptr<TScriptedForm> FormIn(TBefore before)
{
    auto form = ShowForm({400, 200});
    if (!form || !LoadPicture(*form, RowOfFive()))
        return nullptr;
    form->RadioGroupMenuItems->button(pnSolving)->click();
    Part<QPushButton>(*form, "ButtonStart")->click();
    if (form->Game().Mode != mdSolve)
        return nullptr;
    const bool failure = before == bfFailure || before == bfFailurePaused;
    if (before == bfMove || before == bfMoveAndMarks || failure)
        Click(*form, 1, 6);
    if (before == bfMarks || before == bfMoveAndMarks) {
        form->Control->SetMarks({{mkHint, 1, 4}, {mkHintReason, 1, 3}});
        form->Control->ShowChanges();
    }
    if (failure) {
        Click(*form, 1, 2);
        if (form->Messages.isEmpty() || form->Control->Marks().empty())
            return nullptr;
    }
    if (before == bfPaused || before == bfPausedEditing || before == bfFailurePaused)
        Part<QPushButton>(*form, "ButtonPause")->click();
    if (before == bfPausedEditing)
        form->RadioGroupMenuItems->button(pnEditing)->click();
    form->Messages.clear();
    return form;
}

}  // namespace

void TestRepaintCount::oneFullRepaintPerCommandAtMost_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("fullRepaints");  // what the command needs: 0 or 1

    QTest::newRow("a move") << int(bfRunning) << int(cdMoveAfterCell3) << 0;
    QTest::newRow("a move after a hint") << int(bfMarks) << int(cdMoveAfterCell3) << 1;
    QTest::newRow("a failing judgement click") << int(bfMove) << int(cdMoveAfterCell1) << 1;
    QTest::newRow("a failing click after a hint")
        << int(bfMoveAndMarks) << int(cdMoveAfterCell1) << 1;
    QTest::newRow("a press on a star of a wrong room") << int(bfMove) << int(cdPressOnStar) << 1;
    QTest::newRow("undo") << int(bfMove) << int(cdUndo) << 0;
    QTest::newRow("undo of a failing click") << int(bfFailure) << int(cdUndo) << 1;
    QTest::newRow("pause") << int(bfMove) << int(cdPause) << 1;
    QTest::newRow("continue") << int(bfPaused) << int(cdContinue) << 1;
    QTest::newRow("panel change, running game") << int(bfMove) << int(cdEditingPanel) << 1;
    QTest::newRow("panel change to a paused game")
        << int(bfPausedEditing) << int(cdSolvingPanel) << 1;
    QTest::newRow("start after a paused failure") << int(bfFailurePaused) << int(cdStart) << 1;
    QTest::newRow("a hint") << int(bfRunning) << int(cdHint) << 1;
}

void TestRepaintCount::oneFullRepaintPerCommandAtMost()
{
    QFETCH(int, before);
    QFETCH(int, command);
    QFETCH(int, fullRepaints);
    auto form = FormIn(static_cast<TBefore>(before));
    QVERIFY(form);
    const TBoardPainter& painter = *form->Board->Painter;
    const std::uint32_t fullBefore = painter.FullRepaints;
    const std::uint32_t pointsBefore = painter.PointRepaints;
    const int moves = form->Game().MoveCount;

    switch (static_cast<TCommand>(command)) {
    case cdMoveAfterCell3:
        Click(*form, 1, 6);
        QCOMPARE(int(form->Game().MoveCount), moves + 1);
        break;
    case cdMoveAfterCell1:
        Click(*form, 1, 2);
        QCOMPARE(form->Messages.size(), 1);  // 失敗
        QVERIFY(!form->Control->Marks().empty());
        break;
    case cdPressOnStar:
        Click(*form, 1, 7);
        QVERIFY(!form->Control->Marks().empty());
        break;
    case cdUndo:
        Part<QPushButton>(*form, "ButtonUndo")->click();
        QCOMPARE(int(form->Game().MoveCount), moves - 1);
        break;
    case cdPause:
        Part<QPushButton>(*form, "ButtonPause")->click();
        QVERIFY(form->Board->Painter->Covered);
        break;
    case cdContinue:
        Part<QPushButton>(*form, "ButtonContinue")->click();
        QVERIFY(!form->Board->Painter->Covered);
        break;
    case cdEditingPanel:
        form->RadioGroupMenuItems->button(pnEditing)->click();
        QCOMPARE(int(form->Game().Mode), int(mdEdit));
        break;
    case cdSolvingPanel:
        form->RadioGroupMenuItems->button(pnSolving)->click();
        QVERIFY(form->Board->Painter->Covered);
        break;
    case cdStart:
        form->Answers << true;  // the moves may be dropped
        Part<QPushButton>(*form, "ButtonStart")->click();
        QCOMPARE(int(form->Game().MoveCount), 0);
        QVERIFY(!form->Board->Painter->Covered);
        break;
    case cdHint:
        // Worked out off the window's thread; the count runs until the marks show.
        form->Player->ActionHint->trigger();
        QTRY_VERIFY(!form->Board->Painter->Marks.empty());
        break;
    }
    const std::uint32_t full = painter.FullRepaints - fullBefore;
    const std::uint32_t points = painter.PointRepaints - pointsBefore;
    QCOMPARE(int(full), fullRepaints);
    if (full > 0)
        QCOMPARE(int(points), 0);  // the full repaint showed every point already
    else
        QVERIFY(points > 0);  // and what changed was painted
}

QTEST_MAIN(TestRepaintCount)
#include "tst_repaintcount.moc"
