// The main window's components: their places, captions, fonts and colours, the commands each
// state enables, the help text of a held panel, the first game fitted to the window, and a move
// that repaints only its segment.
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
#include <memory>

// Builds a fresh form for nearly each row or test, drives it through its real buttons, mouse and
// keys, and compares what the widgets then report with fixed expectations. The settings folder is
// set up once for the whole case, while the work folder with its problem and game file is renewed
// around every test function and every data row, so no row sees what another saved. File dialogs
// and questions are answered from lists on the form, which have to be filled before the click that
// uses them. Widgets are found by object name, so renaming one in the window breaks these tests at
// run time, not when they are built.
class TestFormComponents : public QObject {
    Q_OBJECT

    TFormFolders Folders;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void componentsHaveTheirPlacesAndCaptions_data();
    void componentsHaveTheirPlacesAndCaptions();
    void fontsAndColours();
    void commandsSetTheirMasks_data();
    void commandsSetTheirMasks();
    void helpTextShowsWhileThePanelIsHeld();
    void firstGameFitsTheWindowAsItIsShown();
    void aMoveCopiesOnlyItsSegmentToTheScreen();
};

// Qt Test calls this once, before the first test. When it fails none of the tests run, so no
// window ever writes its recent files to the user's own settings.
void TestFormComponents::initTestCase() { QVERIFY(Folders.EnterCase()); }

// A failure here skips just the test or row about to run. The files have to be in place before
// NewForm is called in the test body.
void TestFormComponents::init() { QVERIFY(Folders.EnterTest()); }

// Runs after a failed test as well. The form is a local of the test function, so it is destroyed
// before its folder goes.
void TestFormComponents::cleanup() { Folders.LeaveTest(); }

void TestFormComponents::componentsHaveTheirPlacesAndCaptions_data()
{
    // Object name of the widget, looked up anywhere below the form.
    QTest::addColumn<QString>("name");
    // -1 picks nothing and takes the window as it starts.
    QTest::addColumn<int>("menu");  // the menu item picked first; 2: problem editing and New
    // "*" accepts any caption; "" also fits widgets that have no text of their own.
    QTest::addColumn<QString>("caption");
    // In the parent; top -1: docked at the bottom; height -1: as high as the board surface.
    QTest::addColumn<QRect>("place");

    // The right-hand column docks the menu and the panels from the top, the close panel at
    // the bottom; hidden panels take no room.
    QTest::newRow("menu") << "RadioGroupMenu" << -1 << "選んでください" << QRect(0, 0, 134, 80);
    // Starts at 80, where the menu ends.
    QTest::newRow("problem panel") << "PanelMondai" << 0 << "" << QRect(0, 80, 134, 128);
    // 80 + 128 = 208: directly below the problem panel. A taller problem panel moves this row as
    // well.
    QTest::newRow("size choice below the problem panel")
        << "RadioGroupSize" << 2 << "サイズ" << QRect(0, 208, 134, 136);
    // The same top as the problem panel: only one of the two is shown at a time, and the hidden
    // one leaves no gap.
    QTest::newRow("solving panel under the menu") << "PanelPuzzle" << 1 << ""
                                                   << QRect(0, 80, 134, 312);
    QTest::newRow("close panel at the bottom") << "PanelClose" << -1 << "" << QRect(0, -1, 134, 82);
    QTest::newRow("help button") << "PanelSetsumei" << -1 << "説明を見る" << QRect(0, 0, 134, 41);
    QTest::newRow("close button") << "ButtonClose" << -1 << "終了" << QRect(30, 46, 81, 31);
    // Inside the raised panels, docked labels keep clear of the one-pixel bevel.
    QTest::newRow("problem label") << "LabelMondai" << 0 << "問題" << QRect(1, 1, 132, 27);
    // The buttons within the panels sit at fixed places measured from the panel, so a change in
    // the column above them leaves these rows alone.
    QTest::newRow("problem open") << "ButtonOpen" << 0 << "開く" << QRect(16, 26, 100, 28);
    QTest::newRow("new") << "ButtonNew" << 0 << "新規作成" << QRect(16, 58, 100, 28);
    QTest::newRow("problem save") << "ButtonSave" << 0 << "保存" << QRect(16, 91, 100, 28);
    QTest::newRow("puzzle label") << "LabelPuzzle" << 1 << "パズル" << QRect(1, 1, 132, 27);
    QTest::newRow("game open") << "ButtonOpenAll" << 1 << "開く" << QRect(16, 25, 100, 28);
    QTest::newRow("start") << "ButtonStart" << 1 << "開始" << QRect(16, 61, 100, 28);
    QTest::newRow("continue") << "ButtonContinue" << 1 << "続行" << QRect(16, 97, 100, 28);
    QTest::newRow("undo") << "ButtonUndo" << 1 << "一手戻る" << QRect(16, 133, 100, 28);
    QTest::newRow("pause") << "ButtonPause" << 1 << "中断" << QRect(16, 169, 100, 28);
    QTest::newRow("game save") << "ButtonSaveAll" << 1 << "保存" << QRect(16, 205, 100, 28);
    // The clock ends at 241 + 35 = 276, where the room counter begins; that one ends at 311, one
    // pixel short of the panel's 312 for the bevel. The digits are padded with blanks, which count
    // in the comparison.
    QTest::newRow("clock above the counter") << "PanelTime" << 1 << "   0分 0秒"
                                             << QRect(1, 241, 132, 35);
    QTest::newRow("room counter at the bottom") << "PanelRoom" << 1 << "*"
                                                << QRect(1, 276, 132, 35);
    // A slider has no text, hence the empty caption.
    QTest::newRow("zoom bar") << "TrackBarUnit" << -1 << "" << QRect(0, 0, 33, -1);
}

void TestFormComponents::componentsHaveTheirPlacesAndCaptions()
{
    QFETCH(QString, name);
    QFETCH(int, menu);
    QFETCH(QString, caption);
    QFETCH(QRect, place);

    auto form = NewForm();
    QVERIFY(form);
    // Menu 2 also picks item 0, since New is in the problem panel; -1 skips the pick.
    if (menu >= 0)
        Pick(form->RadioGroupMenuItems, menu == 1 ? 1 : 0);
    // No size is picked afterwards, so the size choice stays open to be measured.
    if (menu == 2)
        Click(Part<QPushButton>(*form, "ButtonNew"));
    // Null when no widget has that name; the check below ends the row before it is used.
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    // True only when all its parents are shown too, so a row with the wrong menu item stops here
    // instead of measuring a hidden panel.
    QVERIFY(widget->isVisible());

    // Stays null for panels and the slider, and a null QString equals the expected "".
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        text = box->title();
    if (caption != "*")  // the room counter depends on the sample
        QCOMPARE(text, caption);

    QRect expected = place;
    // The close panel, 82 high, in a column 500 high would be expected at 500 - 82 = 418. moveTop
    // keeps the height. No row has -1 for both top and height; this step needs a real height.
    if (place.y() == -1)  // docked at the bottom
        expected.moveTop(widget->parentWidget()->height() - place.height());
    if (place.height() == -1)  // as high as the board surface
        expected.setHeight(form->Board->Image->height());
    QCOMPARE(widget->geometry(), expected);
}

void TestFormComponents::fontsAndColours()
{
    auto form = NewForm();
    QVERIFY(form);
    // Gives the font as requested, not the one the system found for it: first family, pixel size
    // and weight, for example "ＭＳ ゴシック 16 bold". A font sized in points would show -1 as its pixel
    // size.
    const auto fontOf = [](const QWidget* w) {
        return QStringLiteral("%1 %2 %3")
            .arg(w->font().families().value(0))
            .arg(w->font().pixelSize())
            .arg(w->font().bold() ? "bold" : "regular");
    };
    QCOMPARE(fontOf(form.get()), QStringLiteral("ＭＳ Ｐゴシック 12 regular"));
    QCOMPARE(fontOf(Part<QWidget>(*form, "PanelMain")), QStringLiteral("ＭＳ ゴシック 16 bold"));
    QCOMPARE(fontOf(Part<QPushButton>(*form, "ButtonStart")), QStringLiteral("ＭＳ ゴシック 16 bold"));
    QCOMPARE(fontOf(Part<QLabel>(*form, "PanelTime")), QStringLiteral("ＭＳ ゴシック 16 bold"));
    QCOMPARE(fontOf(Part<QGroupBox>(*form, "RadioGroupSize")),
             QStringLiteral("ＭＳ Ｐゴシック 12 regular"));
    QCOMPARE(fontOf(Part<QPlainTextEdit>(*form, "MemoSetsumei")),
             QStringLiteral("ＭＳ Ｐゴシック 21 bold"));
    // The Windows fonts are not here: a Japanese Gothic font stands in.
    const QString family = QFontInfo(Part<QPushButton>(*form, "ButtonStart")->font()).family();
    // Any one of the four will do, as it depends on what the machine has installed; a failure
    // prints the family that was found.
    QVERIFY2(QStringList({"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic"})
                 .contains(family),
             qPrintable(family));

    QCOMPARE(Part<QLabel>(*form, "PanelRoom")->palette().color(QPalette::WindowText),
             QColor(0, 0x80, 0x80));
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->palette().color(QPalette::WindowText),
             QColor(0xFF, 0, 0xFF));
    QCOMPARE(Part<QLabel>(*form, "LabelPuzzle")->palette().color(QPalette::WindowText),
             QColor(Qt::black));
    QCOMPARE(Part<QFrame>(*form, "PanelMondai")->palette().color(QPalette::Window),
             Part<QFrame>(*form, "PanelPuzzle")->palette().color(QPalette::Window));
    // Without this a child panel would not paint its own background, and the palette colour
    // compared above would not be seen.
    QVERIFY(Part<QFrame>(*form, "PanelPuzzle")->autoFillBackground());
    // A button that took the focus on a click would also take the key presses meant for the
    // window, such as the arrow that moves the view.
    for (QPushButton* button : form->findChildren<QPushButton*>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void TestFormComponents::commandsSetTheirMasks_data()
{
    QTest::addColumn<QStringList>("steps");
    // A sum of bits, one for each button. 32 is set in just the rows where the clock runs; 16
    // joins it when there is also a move to take back.
    QTest::addColumn<int>("mask");  // the enabled command buttons, Undo (16) included
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("clockRunning");

    // Steps: menu0/menu1 pick a use; new; size<k>; open1/open2 of the problem or the game;
    // save1/save2; start, undo, pause, continue; move<i> makes move i of the solution.
    const auto steps = [](const char* text) {
        // An empty text must give no steps at all. Without SkipEmptyParts it would give one empty
        // step, which the test rejects as unknown.
        return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
    };
    QTest::newRow("start-up: the sample, loaded as a game") << steps("") << 331 << int(mdIdle) << false;
    QTest::newRow("menu problem editing") << steps("menu0") << 7 << int(mdEdit) << false;
    QTest::newRow("menu solving") << steps("menu1") << 392 << int(mdIdle) << false;
    QTest::newRow("New and a size") << steps("menu0 new size2") << 7 << int(mdEdit) << false;
    QTest::newRow("Open in the problem panel") << steps("menu0 open1:problem") << 7 << int(mdEdit) << false;
    QTest::newRow("Save in the problem panel") << steps("menu0 save1") << 7 << int(mdEdit) << false;
    QTest::newRow("Open a problem in the solving panel")
        << steps("menu1 open2:problem") << 331 << int(mdIdle) << false;
    QTest::newRow("Open a game in the solving panel")
        << steps("menu1 open2:game") << 331 << int(mdIdle) << false;
    QTest::newRow("Start") << steps("menu1 open2:problem start") << 32 << int(mdSolve) << true;
    // 32 + 16 = 48: the first move enables Undo. Taking it back in the next row returns to 32.
    QTest::newRow("a line click") << steps("menu1 open2:problem start move0") << 48
                                  << int(mdSolve) << true;
    QTest::newRow("Undo of the only move") << steps("menu1 open2:problem start move0 undo") << 32
                                           << int(mdSolve) << true;
    // The move is still there, but Undo is off while the game is paused: 459 = 256 + 128 + 64 + 8
    // + 2 + 1, without 16.
    QTest::newRow("Pause") << steps("menu1 open2:problem start move0 pause") << 459 << int(mdIdle)
                           << false;
    QTest::newRow("Continue with moves") << steps("menu1 open2:problem start move0 pause continue")
                                         << 48 << int(mdSolve) << true;
    QTest::newRow("Continue without moves") << steps("menu1 open2:problem start pause continue")
                                            << 32 << int(mdSolve) << true;
    QTest::newRow("Save in the solving panel")
        << steps("menu1 open2:game start move0 pause save2") << 323 << int(mdIdle) << false;
    // The saved game already holds two moves, so Undo is enabled at once, with no move made here.
    QTest::newRow("Continue a game opened with moves") << steps("menu1 open2:game continue")
                                                       << 48 << int(mdSolve) << true;
    // The fourth move ends the game by itself: the clock stops and the mode goes back to idle
    // without a click on Pause.
    QTest::newRow("solved: the game is over, nothing to take back")
        << steps("menu1 open2:problem start move0 move1 move2 move3") << 395 << int(mdIdle)
        << false;
    QTest::newRow("menu switched while the clock runs: paused")
        << steps("menu1 open2:problem start menu0") << 7 << int(mdEdit) << false;
    // The 392 of a plain switch to the solving panel, plus 64 because a paused game is waiting.
    QTest::newRow("back in the solving panel: Continue")
        << steps("menu1 open2:problem start menu0 menu1") << 392 + 64 << int(mdIdle) << false;
}

void TestFormComponents::commandsSetTheirMasks()
{
    QFETCH(QStringList, steps);
    QFETCH(int, mask);
    QFETCH(int, mode);
    QFETCH(bool, clockRunning);

    auto form = NewForm();
    QVERIFY(form);
    // A yes for each question a step may raise, queued beforehand. Answers left over are not
    // checked, unlike the file choices.
    for (int i = 0; i < 8; ++i)
        form->Answers << true;
    for (const QString& step : steps) {
        if (step.startsWith("menu")) {
            Pick(form->RadioGroupMenuItems, step.mid(4).toInt());
        } else if (step == "new") {
            Click(Part<QPushButton>(*form, "ButtonNew"));
        } else if (step.startsWith("size")) {
            Pick(form->RadioGroupSizeItems, step.mid(4).toInt());
        } else if (step.startsWith("open")) {
            // Queued before the click, because the dialog is answered while the click is handled.
            // "open2:game" has '2' at index 4 and ends in "game": the solving panel's button with
            // GameFile.
            form->OpenChoices << (step.endsWith("game") ? GameFile : ProblemFile);
            Click(step[4] == '1' ? Part<QPushButton>(*form, "ButtonOpen")
                                 : Part<QPushButton>(*form, "ButtonOpenAll"));
        } else if (step.startsWith("save")) {
            form->SaveChoices << QStringLiteral("saved.txt");
            Click(step[4] == '1' ? Part<QPushButton>(*form, "ButtonSave")
                                 : Part<QPushButton>(*form, "ButtonSaveAll"));
        } else if (step == "start") {
            Click(Part<QPushButton>(*form, "ButtonStart"));
        } else if (step == "undo") {
            Click(Part<QPushButton>(*form, "ButtonUndo"));
        } else if (step == "pause") {
            Click(Part<QPushButton>(*form, "ButtonPause"));
        } else if (step == "continue") {
            Click(Part<QPushButton>(*form, "ButtonContinue"));
        } else if (step.startsWith("move")) {
            Move(*form, Solution[static_cast<std::size_t>(step.mid(4).toInt())]);
        } else {
            // A misspelt step fails the row instead of being passed over.
            QFAIL(qPrintable(step));
        }
        // A choice still queued means that the click opened no dialog, for example because the
        // button was disabled. Checked after each step, so that the message names the one that
        // went wrong.
        QVERIFY2(form->OpenChoices.isEmpty() && form->SaveChoices.isEmpty(), qPrintable(step));
    }
    // Only the state after the last step is compared; a state in between needs a row of its own.
    QCOMPARE(EnabledMask(*form), mask);
    QCOMPARE(int(form->Game().Mode), mode);
    QCOMPARE(form->Timer->isActive(), clockRunning);
    // In milliseconds, and the same whether the clock runs or not.
    QCOMPARE(form->Timer->interval(), 1000);
}

void TestFormComponents::helpTextShowsWhileThePanelIsHeld()
{
    auto form = NewForm();
    QVERIFY(form);
    const QStringList help =
        Part<QPlainTextEdit>(*form, "MemoSetsumei")->toPlainText().split(u'\n');
    QCOMPARE(help.size(), 34);
    QCOMPARE(help[1], QStringLiteral("    ロワナパズル　ブリンドル"));
    for (const int line : {5, 7, 23})
        QVERIFY2(help[line - 1].startsWith(QStringLiteral("      　　")), qPrintable(help[line - 1]));
    // Exactly four blanks: the fifth character must be something other than a plain blank.
    for (const int line : {9, 14, 18, 25})
        QVERIFY(help[line - 1].startsWith(QStringLiteral("    ")) && help[line - 1][4] != u' ');
    // The last five lines hold one blank each and are not empty, so trimming the text would fail
    // here.
    for (int line = 30; line <= 34; ++line)
        QCOMPARE(help[line - 1], QStringLiteral(" "));
    QVERIFY(help[14].contains(QStringLiteral("無し→◯→●→無し　と変化する。")));

    QVERIFY(!Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
    // Press and release are sent apart so that the state between them can be checked.
    QTest::mousePress(Part<QLabel>(*form, "PanelSetsumei"), Qt::RightButton);
    QVERIFY(Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
    QCOMPARE(Part<QPlainTextEdit>(*form, "MemoSetsumei")->geometry(),
             form->Board->Image->geometry());  // covers the board
    QTest::mouseRelease(Part<QLabel>(*form, "PanelSetsumei"), Qt::RightButton);
    QVERIFY(!Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
    // A complete left click leaves the text hidden at its end.
    QTest::mouseClick(Part<QLabel>(*form, "PanelSetsumei"), Qt::LeftButton);
    QVERIFY(!Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
}

void TestFormComponents::firstGameFitsTheWindowAsItIsShown()
{
    // A window manager shows the window at its design size first and maximises it after.
    auto form = std::make_unique<TScriptedForm>();
    // Set before show(), so that the window first appears at its design size.
    form->setWindowState(Qt::WindowNoState);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Reads the surface anew at each call. The smaller side is divided by 52 in whole numbers and
    // kept within 3 to 40: 469 gives 9, 520 gives 10, and 100 gives 1, raised to 3.
    const auto fitted = [&form] {
        const QSize s = form->Board->Image->size();
        return std::clamp(std::min(s.height(), s.width()) / 52, 3, 40);
    };
    const int designUnit = Part<QSlider>(*form, "TrackBarUnit")->value();
    QCOMPARE(designUnit, fitted());

    form->setWindowState(Qt::WindowMaximized);
    // Maximising happens some time after the request; a surface higher than 469 shows that it has
    // arrived. The events still waiting are then handled before the zoom is read.
    QTRY_VERIFY(form->Board->Image->size().height() > 469);
    QCoreApplication::processEvents();
    // Guards the next comparison: if both sizes gave the same unit, it would pass without any new
    // fitting. The screen must be large enough for the two to differ.
    QVERIFY(fitted() != designUnit);
    QCOMPARE(Part<QSlider>(*form, "TrackBarUnit")->value(), fitted());
    QCOMPARE(form->Board->Navigation->ViewCentreX, 0.0);

    // Once the user moves the view, resizes keep the zoom again.
    const int unit = Part<QSlider>(*form, "TrackBarUnit")->value();
    // From this key on the view counts as the user's own.
    QTest::keyClick(form.get(), Qt::Key_Right);
    form->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(form->Board->Image->size().height() < 469);
    // Compared with the remembered unit and not with fitted(), which gives at most 468 / 52 = 9
    // for a surface lower than 469.
    QCOMPARE(Part<QSlider>(*form, "TrackBarUnit")->value(), unit);
}

void TestFormComponents::aMoveCopiesOnlyItsSegmentToTheScreen()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    // The first move also takes away the status line's note of a starting game, and the board
    // under it is copied then; the move measured is the next one.
    Move(*form, Solution[1]);
    QVERIFY(!Part<QLabel>(*form, "LabelStatus")->isVisible());
    // Paints the rest of the first move now; done after the spy is installed, it would be counted
    // with the measured one.
    QCoreApplication::processEvents();
    // Declared after the form and so destroyed before it; Qt drops an event filter that is
    // destroyed.
    TPaintSpy spy;
    form->Board->Image->installEventFilter(&spy);
    Move(*form, Solution[0]);
    // Painting follows the move through the event loop, so the first rectangle has to be waited
    // for.
    QTRY_VERIFY(!spy.Rects.isEmpty());
    // Starts null, which a union ignores, so the top left corner is not drawn in. The result
    // encloses all rectangles: two small ones far apart would give a large one and fail the limits
    // below.
    QRect painted;
    for (const QRect& rect : spy.Rects)
        painted |= rect;
    // The segment and the glyphs beside it, far less than the surface.
    QVERIFY2(painted.width() < form->Board->Image->width() / 2 &&
                 painted.height() < form->Board->Image->height() / 2,
             qPrintable(QStringLiteral("%1 x %2").arg(painted.width()).arg(painted.height())));
    // Without this a small repaint in the wrong place would pass.
    QVERIFY(painted.contains(ScreenOfPoint(*form, 1, 2)));
}

// Makes the main function with a QApplication, which the widgets need. The moc include has to stay
// below the class, whose definition it uses.
QTEST_MAIN(TestFormComponents)
#include "tst_formcomponents.moc"
