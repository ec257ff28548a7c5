// Strokes on the board surface, sent to the real window as mouse events (PointerFixtures.h):
// a drag draws every segment it crosses, a stroke ends when a message box takes the pointer or
// the window loses activation, and a quick burst of clicks draws only the clicked lines.

#include "PointerFixtures.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>

class TestPointerStrokes : public QObject {
    Q_OBJECT

private slots:
    void dragDrawsEverySegmentCrossed_data();
    void dragDrawsEverySegmentCrossed();
    void strokeEndsWhenABoxTakesThePointer();
    void strokeEndsWhenTheWindowLosesActivation_data();
    void strokeEndsWhenTheWindowLosesActivation();
    void burstOfClicksDrawsOnlyTheClickedLines();
};

void TestPointerStrokes::dragDrawsEverySegmentCrossed_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<QPoint>>("stars");  // white stars on segments of the stroke
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("beeps");

    QTest::newRow("left, ten segments") << int(Qt::LeftButton) << QList<QPoint>{} << 10 << 0;
    QTest::newRow("right, ten segments") << int(Qt::RightButton) << QList<QPoint>{} << 10 << 0;
    QTest::newRow("two refused: one beep")
        << int(Qt::LeftButton) << QList<QPoint>{{7, 2}, {13, 2}} << 8 << 1;
}

void TestPointerStrokes::dragDrawsEverySegmentCrossed()
{
    QFETCH(int, button);
    QFETCH(QList<QPoint>, stars);
    QFETCH(int, moves);
    QFETCH(int, beeps);

    QStringList picture = BlankPicture(10, 10);
    for (const QPoint& star : stars)
        PutStar(picture, star.x(), star.y(), QChar('w'));
    auto form = ShowPuzzle(picture, mdSolve);
    QVERIFY(form);
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    // Down the whole of grid column 2, from the middle of its first segment to the middle of
    // its last, in a few long moves: each passes over several segments.
    Press(*form, QPointF(1, 2), mouseButton);
    for (const double rf : {4.3, 11.0, 15.6, 19.0})
        QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(rf, 2)));
    Release(*form, QPointF(19, 2), mouseButton);
    QCOMPARE(int(form->Game().MoveCount), moves);
    QCOMPARE(form->Beeps, beeps);
    const int state = button == Qt::LeftButton ? lsBlack : lsSilver;
    for (int r = 1; r < 20; r += 2) {
        if (!stars.contains(QPoint(r, 2)))
            QCOMPARE(int(form->Game().Grid(r, 2).LineState), state);
    }
    for (int i = 1; i <= moves; ++i)
        QCOMPARE(int(form->Game().Moves[i].Col), 2);  // no segment across the column
    // A move after the release draws nothing more.
    QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(19, 6)));
    QCOMPARE(int(form->Game().MoveCount), moves);
}

namespace {

// Closes the next message box with a mouse click on its OK button as soon as it shows.
void CloseNextBoxByClick(int tries = 200)
{
    QTimer::singleShot(10, [tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr)
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        else if (tries > 0)
            CloseNextBoxByClick(tries - 1);
    });
}

}  // namespace

// The press that fails the board brings up the failure box, which takes the release; the box
// is closed with the mouse. Moving over the board afterwards, with no button held, draws
// nothing: the press belonged to a stroke that ended with the box.
void TestPointerStrokes::strokeEndsWhenABoxTakesThePointer()
{
    // A row of five cells, stars in cells 2, 4 and 5: cutting after cell 3, then after cell 1,
    // makes three rooms that do not pass.
    QStringList picture = BlankPicture(1, 5);
    PutStar(picture, 1, 3, QChar('w'));
    PutStar(picture, 1, 7, QChar('b'));
    PutStar(picture, 1, 9, QChar('w'));
    auto form = ShowPuzzle(picture, mdSolve);
    QVERIFY(form);
    Click(*form, QPointF(1, 6));
    form->RealBoxes = true;
    CloseNextBoxByClick();
    Press(*form, QPointF(1, 2));
    QCOMPARE(form->Messages.size(), 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    const TGridArray grid = form->Game().Grid;

    for (const double cf : {3.0, 4.0, 6.0, 8.0, 9.0})
        QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(1, cf)));
    QCOMPARE(int(form->Game().MoveCount), 2);
    QVERIFY(form->Game().Grid == grid);
    QCOMPARE(form->Messages.size(), 1);
    // The next press on the board is a click of its own, and starts a stroke of its own.
    Click(*form, QPointF(1, 8));
    QCOMPARE(int(form->Game().MoveCount), 3);
}

void TestPointerStrokes::strokeEndsWhenTheWindowLosesActivation_data()
{
    QTest::addColumn<bool>("deactivated");
    QTest::addColumn<int>("moves");
    QTest::newRow("the window stays active: the stroke draws on") << false << 4;
    QTest::newRow("another window takes the activation") << true << 1;
}

// A stroke along a row of five cells, the button held throughout; another window (a dialog,
// another program) taking the activation after its first segment ends it.
void TestPointerStrokes::strokeEndsWhenTheWindowLosesActivation()
{
    QFETCH(bool, deactivated);
    QFETCH(int, moves);
    auto form = ShowPuzzle(BlankPicture(1, 5), mdSolve);
    QVERIFY(form);
    Press(*form, QPointF(1, 2));
    QCOMPARE(int(form->Game().MoveCount), 1);
    if (deactivated) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(form.get(), &deactivate);
    }
    for (const double cf : {3.0, 4.0, 5.0, 6.0, 7.0, 8.0})
        QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(1, cf)));
    QCOMPARE(int(form->Game().MoveCount), moves);
}

// Ten clicks a second along a row, the pointer moving between them with no button held: every
// clicked line turns black, and nothing else.
void TestPointerStrokes::burstOfClicksDrawsOnlyTheClickedLines()
{
    auto form = ShowPuzzle(BlankPicture(10, 10), mdSolve);
    QVERIFY(form);
    for (int c = 2; c <= 18; c += 2) {
        QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(1.4, c - 1.0)));
        QTest::mouseMove(form->Board->Image, PressPoint(*form, QPointF(1, c)));
        QTest::mousePress(form->Board->Image, Qt::LeftButton, {}, PressPoint(*form, QPointF(1, c)));
        QTest::mouseRelease(form->Board->Image, Qt::LeftButton, {}, PressPoint(*form, QPointF(1, c)), 30);
        QTest::qWait(70);
    }
    QCOMPARE(int(form->Game().MoveCount), 9);
    for (int r = 1; r < 20; ++r) {
        for (int c = 1; c < 20; ++c) {
            if ((r + c) % 2 == 1)
                QCOMPARE(int(form->Game().Grid(r, c).LineState),
                         r == 1 && c % 2 == 0 ? int(lsBlack) : int(lsGray));
        }
    }
}

QTEST_MAIN(TestPointerStrokes)
#include "tst_pointerstrokes.moc"
