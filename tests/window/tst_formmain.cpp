// The main window and its game control, driven like a user does: clicks on the real buttons
// and menus, questions and file dialogs answered by the test, the time of day set by the test.
// Every test runs in a fresh temporary folder, where the record book, the star count report
// and the answer files appear.

#include "TestBoards.h"
#include "ViewFixtures.h"
#include "WindowFixtures.h"

#include "board/GameConstants.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>

// Lets Qt hold a TMoveRec in a QVariant, as the data columns of undoTakesTheLastMoveBack do. The
// macro has to stand outside every namespace and before the first use of the type.
Q_DECLARE_METATYPE(TMoveRec)

namespace {

// The four questions are compared character by character, with their full-width commas and the
// blank after the question mark. A change of wording in the window has to be made here too.
const QString NewQuestion = QStringLiteral("保存してませんが，新規作成しますか");
const QString OpenQuestion = QStringLiteral("保存してませんが，新しい問題を開きますか ? ");
const QString StartQuestion = QStringLiteral("最初からやり直しますか ? ");
const QString CloseQuestion = QStringLiteral("保存してませんが，終了しますか ? ");
// The title is this prefix and the puzzle name; once there is a record, the best time follows. The
// full-width spaces at the end belong to the prefix.
const QString CaptionPrefix = QStringLiteral("ロワナパズル　ブリンドル　　　");

// Another name for the fixture's four moves, in the order they are played: (1, 2), (3, 2), (2, 1),
// (2, 3). Together they draw a cross on the 2 x 2 board, and no smaller number of them solves it,
// which the tests use to stop just short of the end.
constexpr const std::array<TMoveRec, 4>& Solution = FourStarsSolution;

std::unique_ptr<TScriptedForm> NewForm() { return ShowForm({420, 520}); }

// Sends a real mouse click to the middle of the button. A disabled button ignores it, as it would
// a user's, so a step that needs an enabled command fails in the checks that follow rather than
// here.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The item is the button's id in the group and must exist there, since button() gives null for an
// unknown id.
void Pick(QButtonGroup* group, int item) { Click(group->button(item)); }

// A line click on the board as the board's pointer commands make it.
// A click with the button (1 left, 2 right, 3 middle) on the middle of the segment, on the
// board as the window shows it. Presses near a frame segment of the four-star board land on a
// star, so a frame segment is clicked as the board commands would click it.
void Move(TFormMain& form, std::uint8_t button, int row, int col)
{
    // Lines lie on grid rows 0 to 2 * Rows, and the frame is the first and last of them: on the 2
    // x 2 board rows and columns 0 and 4. Move {1, 0, 1} is such a click and goes straight to the
    // game control.
    if (row == 0 || col == 0 || row == 2 * form.Game().Rows || col == 2 * form.Game().Cols) {
        form.Control->ClickLine(button, static_cast<std::int16_t>(row),
                                static_cast<std::int16_t>(col));
        return;
    }
    // Any number other than left and right is sent as a middle click.
    const Qt::MouseButton mouse = button == mbLeft    ? Qt::LeftButton
                                  : button == mbRight ? Qt::RightButton
                                                      : Qt::MiddleButton;
    // Worked out at the time of the click, since the pixel of a grid point depends on the zoom and
    // on where the view stands.
    const QPoint at = ScreenOfPoint(form, row, col);
    // Press and release fall on the same pixel, so the board sees a click and not a drag.
    QTest::mousePress(form.Board->Image, mouse, {}, at);
    QTest::mouseRelease(form.Board->Image, mouse, {}, at);
}

void Move(TFormMain& form, const TMoveRec& move) { Move(form, move.Button, move.Row, move.Col); }

// The enabled command buttons as a mask.
int EnabledMask(const TFormMain& form)
{
    // Bit i stands for CommandButtons[i], so the order of that array fixes every mask number in
    // the tests. Example: Undo (16) and Pause (32) enabled give 48. Hidden buttons count as well,
    // since isEnabled does not look at visibility.
    int mask = 0;
    for (std::size_t i = 0; i < form.CommandButtons.size(); ++i)
        if (form.CommandButtons[i]->isEnabled())
            mask |= 1 << i;
    return mask;
}

// Everything a command could change, but the grid, as text for a readable comparison.
QString Describe(const TFormMain& form)
{
    // The log counts from 1, so the loop runs from 1 to MoveCount inclusive. A left click on row
    // 1, column 2 becomes 1/1/2.
    QStringList moves;
    for (int i = 1; i <= form.Game().MoveCount; ++i)
        moves << QStringLiteral("%1/%2/%3")
                     .arg(form.Game().Moves[i].Button)
                     .arg(form.Game().Moves[i].Row)
                     .arg(form.Game().Moves[i].Col);
    // One line per subject, so that a failed QCOMPARE shows which part changed. A new piece of
    // state that a command can change should get a line here, or the tests for cancelled commands
    // will not notice it.
    return QStringList{
        QStringLiteral("size %1x%2").arg(form.Game().Rows).arg(form.Game().Cols),
        QStringLiteral("moves %1").arg(moves.join(u' ')),
        QStringLiteral("mode %1").arg(form.Game().Mode),
        QStringLiteral("mask %1 undo %2")
            .arg(EnabledMask(form))
            .arg(Part<QPushButton>(form, "ButtonUndo")->isEnabled()),
        QStringLiteral("modified %1").arg(form.Game().Modified),
        QStringLiteral("clock %1 %2 %3 %4")
            .arg(form.Timer->isActive())
            .arg(form.Game().BaseSeconds)
            .arg(form.Game().ElapsedSeconds)
            .arg(Part<QLabel>(form, "PanelTime")->text()),
        QStringLiteral("name %1 best %2").arg(form.Game().PuzzleName).arg(form.Game().BestSeconds),
        QStringLiteral("caption %1").arg(form.windowTitle()),
        QStringLiteral("text %1").arg(form.Game().MemoMondai.join(u'|')),
        QStringLiteral("panels %1%2%3")
            .arg(Part<QFrame>(form, "PanelMondai")->isVisible())
            .arg(Part<QFrame>(form, "PanelPuzzle")->isVisible())
            .arg(Part<QGroupBox>(form, "RadioGroupSize")->isVisible()),
        QStringLiteral("visible %1").arg(form.isVisible()),
    }
        .join(u'\n');
}

// The line states and vertex links of the whole board.
QByteArray Lines(const TFormMain& form)
{
    // One byte per grid point, row by row; the 2 x 2 board gives 5 * 5 = 25 bytes. The line state
    // goes in the ones and the links in the tens of the value added to '0'. The text is meant for
    // comparing two boards, not for reading.
    QByteArray lines;
    for (int r = 0; r <= 2 * form.Game().Rows; ++r)
        for (int c = 0; c <= 2 * form.Game().Cols; ++c)
            lines += static_cast<char>('0' + form.Game().Grid(r, c).LineState + 10 * form.Game().Grid(r, c).Links);
    return lines;
}

// Records the rectangles that paint events of a widget cover.
class TPaintSpy : public QObject {
public:
    // In the order the events came. A rectangle is in the coordinates of the watched widget.
    QList<QRect> Rects;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Rects << static_cast<QPaintEvent*>(event)->rect();
        // The base class returns false, so the event goes on to the widget and it still paints
        // itself.
        return QObject::eventFilter(watched, event);
    }
};

// Opens a file in the solving panel and starts the game.
bool StartGame(TScriptedForm& form, const QString& file)
{
    // The solving panel has to be shown first: its buttons are hidden until its menu item is
    // picked.
    Pick(form.RadioGroupMenuItems, 1);
    // The name must be in the list before the click, because the dialog is answered while the
    // click is being handled.
    form.OpenChoices << file;
    Click(Part<QPushButton>(form, "ButtonOpenAll"));
    Click(Part<QPushButton>(form, "ButtonStart"));
    // An empty OpenChoices shows that the dialog came up and took the name. Without that check, a
    // failed Open could go unseen: Start would play the sample and the mode would be mdSolve all
    // the same.
    return form.Game().Mode == mdSolve && form.OpenChoices.isEmpty();
}

}  // namespace

// Covers the window as a whole: the layout, which commands are enabled when, the clock, Undo and
// painting, besides the way from New or Open to the record. The work folder is replaced for each
// test, while the settings folder lasts for the whole run.
class TestFormMain : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> Folder;
    QTemporaryDir SettingsFolder;  // the recent files the window keeps

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void componentsHaveTheirPlacesAndCaptions_data();
    void componentsHaveTheirPlacesAndCaptions();
    void fontsAndColours();
    void commandsSetTheirMasks_data();
    void commandsSetTheirMasks();
    void editingAProblemFromNewToOpen();
    void solvingAPuzzleFromOpenToTheRecord();
    void cancelLeavesEverythingAsItWas_data();
    void cancelLeavesEverythingAsItWas();
    void startAsksOnlyWhenUnsavedWorkWouldBeLost_data();
    void startAsksOnlyWhenUnsavedWorkWouldBeLost();
    void startAfterNewPlaysTheNewBoardAsItStands();
    void undoTakesTheLastMoveBack_data();
    void undoTakesTheLastMoveBack();
    void undoKeepsAFullLogAndNeverGoesBelowZero();
    void clockShowsTheTimeSinceStart_data();
    void clockShowsTheTimeSinceStart();
    void pauseAndContinueCountOnlyTheRunningTime();
    void openDuringAGameEndsItsClock();
    void openRefusesABrokenFileAndChangesNothing();
    void openKeepsTheWindowStillWhileItLoads();
    void saveToAFolderThatDoesNotExistSaysSo();
    void closeAsksOnlyWithUnsavedChanges();
    void helpTextShowsWhileThePanelIsHeld();
    void firstGameFitsTheWindowAsItIsShown();
    void aMoveCopiesOnlyItsSegmentToTheScreen();
};

void TestFormMain::initTestCase()
{
    // Done once and before the first window is made, so that no window of this run reads or
    // changes the settings of the user who runs the tests.
    QVERIFY(KeepWindowSettingsIn(SettingsFolder));
}

void TestFormMain::init()
{
    // The folder comes first: the problem and the game file written next are to lie in it, and the
    // tests open them from there.
    QVERIFY(EnterFreshWorkFolder(Folder));
    QVERIFY(WriteFourStarFiles());
}

void TestFormMain::cleanup()
{
    // Drops the folder after each row, also after a failed one. The pointer is empty again when
    // init fills it next.
    Folder.reset();
}

// Each row gives a widget by its object name, the menu state that makes it visible, its caption
// and its rectangle in its parent. The rectangles fit together: the menu is 80 high, so the
// problem panel starts at 80, and with its 128 the size choice starts at 208.
void TestFormMain::componentsHaveTheirPlacesAndCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("menu");  // the menu item picked first; 2: problem editing and New
    QTest::addColumn<QString>("caption");
    // In the parent; top -1: docked at the bottom; height -1: as high as the board surface.
    QTest::addColumn<QRect>("place");

    // The right-hand column docks the menu and the panels from the top, the close panel at
    // the bottom; hidden panels take no room.
    QTest::newRow("menu") << "RadioGroupMenu" << -1 << "選んでください" << QRect(0, 0, 134, 80);
    QTest::newRow("problem panel") << "PanelMondai" << 0 << "" << QRect(0, 80, 134, 128);
    QTest::newRow("size choice below the problem panel")
        << "RadioGroupSize" << 2 << "サイズ" << QRect(0, 208, 134, 136);
    // The same top as the problem panel, 80, although that panel comes before it in the column:
    // the two are not shown together, and the hidden one leaves no gap.
    QTest::newRow("solving panel under the menu") << "PanelPuzzle" << 1 << ""
                                                   << QRect(0, 80, 134, 312);
    QTest::newRow("close panel at the bottom") << "PanelClose" << -1 << "" << QRect(0, -1, 134, 82);
    QTest::newRow("help button") << "PanelSetsumei" << -1 << "説明を見る" << QRect(0, 0, 134, 41);
    QTest::newRow("close button") << "ButtonClose" << -1 << "終了" << QRect(30, 46, 81, 31);
    // Inside the raised panels, docked labels keep clear of the one-pixel bevel.
    QTest::newRow("problem label") << "LabelMondai" << 0 << "問題" << QRect(1, 1, 132, 27);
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
    // The clock ends at 241 + 35 = 276, where the room counter starts; that ends at 311, one pixel
    // above the panel's lower edge at 312, which is left for the bevel.
    QTest::newRow("clock above the counter") << "PanelTime" << 1 << "   0分 0秒"
                                             << QRect(1, 241, 132, 35);
    QTest::newRow("room counter at the bottom") << "PanelRoom" << 1 << "*"
                                                << QRect(1, 276, 132, 35);
    QTest::newRow("zoom bar") << "TrackBarUnit" << -1 << "" << QRect(0, 0, 33, -1);
}

// Brings the window into the state the row asks for, then compares caption and rectangle. Rows
// marked with -1 take the missing number from the real window, so the test does not depend on the
// size of the screen.
void TestFormMain::componentsHaveTheirPlacesAndCaptions()
{
    QFETCH(QString, name);
    QFETCH(int, menu);
    QFETCH(QString, caption);
    QFETCH(QRect, place);

    auto form = NewForm();
    QVERIFY(form);
    // With -1 nothing is picked; 1 shows the solving panel; 0 and 2 show the problem panel, and 2
    // also clicks New, which brings up the size choice.
    if (menu >= 0)
        Pick(form->RadioGroupMenuItems, menu == 1 ? 1 : 0);
    if (menu == 2)
        Click(Part<QPushButton>(*form, "ButtonNew"));
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());

    QString text;
    // The three kinds of widget keep their caption in different properties. Panels and the slider
    // match none of them and leave the text empty, which is what their rows expect.
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        text = box->title();
    if (caption != "*")  // the room counter depends on the sample
        QCOMPARE(text, caption);

    QRect expected = place;
    // For the close panel, 82 high, in a column 480 high this gives a top of 480 - 82 = 398.
    if (place.y() == -1)  // docked at the bottom
        expected.moveTop(widget->parentWidget()->height() - place.height());
    if (place.height() == -1)  // as high as the board surface
        expected.setHeight(form->Board->Image->height());
    QCOMPARE(widget->geometry(), expected);
}

// Compares the fonts the window asks for, which do not depend on the machine, and then looks once
// at the font that is really used, so that Japanese text does not fall back to a font without the
// characters.
void TestFormMain::fontsAndColours()
{
    auto form = NewForm();
    QVERIFY(form);
    // Reads the font as requested, not as matched. value(0) gives an empty string when the list of
    // families is empty, so a widget without a family fails the comparison instead of crashing.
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
    // A child widget paints its palette's background colour only with this set, so the colours
    // compared above would not be seen without it.
    QVERIFY(Part<QFrame>(*form, "PanelPuzzle")->autoFillBackground());
    // A button that took the focus when clicked would keep the arrow keys from moving the board
    // afterwards.
    for (QPushButton* button : form->findChildren<QPushButton*>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

// The bits as the rows show them: 1, 2 and 4 are the problem panel, 8 Start, 16 Undo, 32 Pause, 64
// Continue, 128 Save and 256 Open in the solving panel. A row plays its steps on a new window and
// gives the state that must be left at the end.
void TestFormMain::commandsSetTheirMasks_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("mask");  // the enabled command buttons, Undo (16) included
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("clockRunning");

    // Steps: menu0/menu1 pick a use; new; size<k>; open1/open2 of the problem or the game;
    // save1/save2; start, undo, pause, continue; move<i> makes move i of the solution.
    const auto steps = [](const char* text) {
        // Empty parts are skipped, so the empty text of the first row gives no steps at all and
        // not one step with an empty name.
        return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
    };
    // 331 = 256 + 64 + 8 + 2 + 1: Open, Continue and Start, and two commands of the hidden problem
    // panel. Save (128) is missing, since there is nothing new to save.
    QTest::newRow("start-up: the sample, loaded as a game") << steps("") << 331 << int(mdIdle) << false;
    QTest::newRow("menu problem editing") << steps("menu0") << 7 << int(mdEdit) << false;
    // 392 = 256 + 128 + 8: Open, Save and Start. Continue is missing here and comes in the last
    // row, where a game was under way: 392 + 64.
    QTest::newRow("menu solving") << steps("menu1") << 392 << int(mdIdle) << false;
    QTest::newRow("New and a size") << steps("menu0 new size2") << 7 << int(mdEdit) << false;
    QTest::newRow("Open in the problem panel") << steps("menu0 open1:problem") << 7 << int(mdEdit) << false;
    QTest::newRow("Save in the problem panel") << steps("menu0 save1") << 7 << int(mdEdit) << false;
    QTest::newRow("Open a problem in the solving panel")
        << steps("menu1 open2:problem") << 331 << int(mdIdle) << false;
    QTest::newRow("Open a game in the solving panel")
        << steps("menu1 open2:game") << 331 << int(mdIdle) << false;
    // While the clock runs, Pause (32) is the one enabled command, joined by Undo (16) as soon as
    // there is a move: 48 in the next row.
    QTest::newRow("Start") << steps("menu1 open2:problem start") << 32 << int(mdSolve) << true;
    QTest::newRow("a line click") << steps("menu1 open2:problem start move0") << 48
                                  << int(mdSolve) << true;
    QTest::newRow("Undo of the only move") << steps("menu1 open2:problem start move0 undo") << 32
                                           << int(mdSolve) << true;
    // 459 = 256 + 128 + 64 + 8 + 2 + 1. Undo is off although a move is logged, since moves are
    // taken back only while the game runs.
    QTest::newRow("Pause") << steps("menu1 open2:problem start move0 pause") << 459 << int(mdIdle)
                           << false;
    QTest::newRow("Continue with moves") << steps("menu1 open2:problem start move0 pause continue")
                                         << 48 << int(mdSolve) << true;
    QTest::newRow("Continue without moves") << steps("menu1 open2:problem start pause continue")
                                            << 32 << int(mdSolve) << true;
    // 323 is the 459 of a paused game without Save (128) and Start (8). A test that wants to click
    // Start after saving has to switch the menu back and forth first.
    QTest::newRow("Save in the solving panel")
        << steps("menu1 open2:game start move0 pause save2") << 323 << int(mdIdle) << false;
    // Undo is enabled at once, because the moves from the file can be taken back like those just
    // made.
    QTest::newRow("Continue a game opened with moves") << steps("menu1 open2:game continue")
                                                       << 48 << int(mdSolve) << true;
    QTest::newRow("solved: the game is over, nothing to take back")
        << steps("menu1 open2:problem start move0 move1 move2 move3") << 395 << int(mdIdle)
        << false;
    // Leaving the solving panel during a game does what Pause does, and the mask becomes that of
    // the problem panel.
    QTest::newRow("menu switched while the clock runs: paused")
        << steps("menu1 open2:problem start menu0") << 7 << int(mdEdit) << false;
    QTest::newRow("back in the solving panel: Continue")
        << steps("menu1 open2:problem start menu0 menu1") << 392 + 64 << int(mdIdle) << false;
}

// A small interpreter for the words in the steps column. It works through the window's buttons, so
// a row fails if a step it needs is not enabled at that point.
void TestFormMain::commandsSetTheirMasks()
{
    QFETCH(QStringList, steps);
    QFETCH(int, mask);
    QFETCH(int, mode);
    QFETCH(bool, clockRunning);

    auto form = NewForm();
    QVERIFY(form);
    // Enough answers of Yes that a question on the way does not stop a step; this test does not
    // look at the questions.
    for (int i = 0; i < 8; ++i)
        form->Answers << true;
    for (const QString& step : steps) {
        // The number behind a step's name starts at character 4, the names with a number being
        // four letters long: "menu1" gives 1, "size2" gives 2, "move3" gives 3.
        if (step.startsWith("menu")) {
            Pick(form->RadioGroupMenuItems, step.mid(4).toInt());
        } else if (step == "new") {
            Click(Part<QPushButton>(*form, "ButtonNew"));
        } else if (step.startsWith("size")) {
            Pick(form->RadioGroupSizeItems, step.mid(4).toInt());
        } else if (step.startsWith("open")) {
            // The character after "open" chooses the panel, the end of the word the file:
            // "open2:game" clicks the solving panel's button and loads the game.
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
            // A misspelt step fails the row here instead of being passed over.
            QFAIL(qPrintable(step));
        }
        // A dialog that came up has taken its name from the list. A name left over means that the
        // button was disabled or the command gave up before its dialog.
        QVERIFY2(form->OpenChoices.isEmpty() && form->SaveChoices.isEmpty(), qPrintable(step));
    }
    QCOMPARE(EnabledMask(*form), mask);
    QCOMPARE(int(form->Game().Mode), mode);
    QCOMPARE(form->Timer->isActive(), clockRunning);
    QCOMPARE(form->Timer->interval(), 1000);
}

// Takes a new problem to a file and back. New has two stages, the click and the choice of a size,
// and the board must stay as it is between them; the first checks watch for that, the later ones
// for what the file holds and what Open restores.
void TestFormMain::editingAProblemFromNewToOpen()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(!Part<QFrame>(*form, "PanelMondai")->isVisible());
    QVERIFY(!Part<QFrame>(*form, "PanelPuzzle")->isVisible());
    QCOMPARE(form->RadioGroupMenuItems->checkedId(), -1);

    Pick(form->RadioGroupMenuItems, 0);
    QVERIFY(Part<QFrame>(*form, "PanelMondai")->isVisible());
    QVERIFY(!Part<QFrame>(*form, "PanelPuzzle")->isVisible());

    Click(Part<QPushButton>(*form, "ButtonNew"));
    QVERIFY(form->Questions.isEmpty());  // nothing unsaved yet
    // New by itself just shows the sizes, with none checked; the board is replaced when one is
    // picked, and the choice then disappears.
    QVERIFY(Part<QGroupBox>(*form, "RadioGroupSize")->isVisible());
    QCOMPARE(form->RadioGroupSizeItems->checkedId(), -1);
    QCOMPARE(int(form->Game().Rows), 25);  // the sample stays until a size is picked

    Pick(form->RadioGroupSizeItems, 2);
    QCOMPARE(int(form->Game().Rows), 31);
    QCOMPARE(int(form->Game().Cols), 45);
    QCOMPARE(int(form->Game().StarCount), 0);
    QCOMPARE(form->Game().Grid(1, 1).Star, scNone);
    QVERIFY(!Part<QGroupBox>(*form, "RadioGroupSize")->isVisible());
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarH"));
    QCOMPARE(form->windowTitle(), CaptionPrefix + "BrindlemarH");  // no record, no time
    // Picking a size also prepares the save dialog, so that the filter and the name offered suit
    // the size of the board.
    QCOMPARE(form->Control->SaveDialog.FilterIndex, 3);
    QVERIFY(QFile::exists("RecBrindlemar.txt"));  // loaded (here: made) for the first lookup

    CycleStar(*form, mbLeft, 3, 5);
    // Two clicks at the same point, since the first makes the star white and the second black. Row
    // 2 is a line row, so this star sits on a line, while (3, 5) is the middle of a cell.
    CycleStar(*form, mbLeft, 2, 5);
    CycleStar(*form, mbLeft, 2, 5);
    QVERIFY(form->Game().Modified);
    // No answer is scripted at this point, and a question without one counts as cancelled. The
    // board checked below must therefore still have its stars.
    Click(Part<QPushButton>(*form, "ButtonNew"));  // answered Cancel
    QCOMPARE(form->Questions, QStringList{NewQuestion});
    QVERIFY(!Part<QGroupBox>(*form, "RadioGroupSize")->isVisible());
    QCOMPARE(form->Game().Grid(3, 5).Star, scWhite);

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
    // The name follows the file just saved, without the ending.
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarH07"));
    const QStringList saved = ReadCrLfLines("BrindlemarH07.txt");
    QCOMPARE(saved.size(), 2 * 31 + 2);
    // Two numbers, each right-aligned in four characters: rows, then columns.
    QCOMPARE(saved[0], QStringLiteral("  31  45"));
    QCOMPARE(saved[4], QStringLiteral(".....w") + QString(85, u'.'));
    QCOMPARE(saved[3], QStringLiteral(".....b") + QString(85, u'.'));

    form->OpenChoices << "BrindlemarH07.txt";
    Click(Part<QPushButton>(*form, "ButtonOpen"));
    // Still the single question that New asked. Saving cleared the modified flag, so Open went
    // straight to its dialog.
    QCOMPARE(form->Questions.size(), 1);  // saved: no question
    const TFileDialog openDialog = form->OpenDialogsShown.value(0);
    QCOMPARE(openDialog.FileName, QStringLiteral("Brindlemar"));
    QCOMPARE(openDialog.FilterIndex, 1);
    QCOMPARE(openDialog.Filters[0].Pattern, QStringLiteral("Brindlemar*.txt"));
    QCOMPARE(openDialog.Filters[4].Pattern, QStringLiteral("*.*"));
    QCOMPARE(int(form->Game().Mode), int(mdEdit));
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

// The long way through a game, from Open to the record book. Each stage leaves what the next one
// needs: the pause fixes the time, the file carries moves and time, Continue adds to them, and the
// last click writes the record and the answer.
void TestFormMain::solvingAPuzzleFromOpenToTheRecord()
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
    // Opening a problem looks up its best time, and that makes the book if there is none yet.
    QVERIFY(QFile::exists("RecBrindlemar.txt"));

    Click(Part<QPushButton>(*form, "ButtonStart"));
    // Start asks nothing, since a problem just opened has neither moves nor edits to lose.
    QVERIFY(form->Questions.isEmpty());
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分 0秒"));
    // The greyed 保存 and 開始 cannot be clicked, so the window says why as the clock starts, and
    // the buttons say it when pointed at.
    QVERIFY(!Part<QPushButton>(*form, "ButtonSaveAll")->isEnabled() &&
            !Part<QPushButton>(*form, "ButtonStart")->isEnabled());
    QVERIFY(Part<QLabel>(*form, "LabelStatus") != nullptr &&
            Part<QLabel>(*form, "LabelStatus")->isVisible());
    QCOMPARE(Part<QLabel>(*form, "LabelStatus")->text().remove(QLatin1Char('\n')),
             RunningCommandsNote);
    QCOMPARE(Part<QPushButton>(*form, "ButtonSaveAll")->toolTip(), RunningCommandsNote);
    QCOMPARE(Part<QPushButton>(*form, "ButtonStart")->toolTip(), RunningCommandsNote);
    // The scripted clock moves by itself without a tick, so the handler is called by hand. 5.2
    // seconds are shown as 5.
    form->AdvanceClock(5.2);
    form->TimerTimer();
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分 5秒"));

    // A middle click (logged with 3) acts as a right click and is undone by a left click.
    Move(*form, Solution[0]);
    // Segment (2, 1) was gray; the middle click turns it silver, and Undo must give back gray and
    // take the click out of the log.
    Move(*form, mbMiddle, 2, 1);
    QCOMPARE(form->Game().Grid(2, 1).LineState, lsSilver);
    Click(Part<QPushButton>(*form, "ButtonUndo"));
    QCOMPARE(form->Game().Grid(2, 1).LineState, lsGray);
    QCOMPARE(int(form->Game().MoveCount), 1);
    Move(*form, Solution[1]);
    QCOMPARE(Part<QLabel>(*form, "PanelRoom")->text(), QStringLiteral("2/4"));

    // Up to the tick the clock has 25.2 seconds; the 1.2 after it make 26.4, and Pause has to read
    // the clock itself to arrive at 26.
    form->AdvanceClock(20.0);
    form->TimerTimer();
    form->AdvanceClock(1.2);  // counted by the Pause
    Click(Part<QPushButton>(*form, "ButtonPause"));
    QCOMPARE(Part<QPushButton>(*form, "ButtonSaveAll")->toolTip(), QString());
    QCOMPARE(form->Game().ElapsedSeconds, 26);
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分26秒"));
    // Ten minutes in the pause. The file saved next still says 26, and so does the clock after
    // opening it.
    form->AdvanceClock(600.0);  // paused

    form->SaveChoices << "BrindlemarG01_mine.txt";
    Click(Part<QPushButton>(*form, "ButtonSaveAll"));
    QCOMPARE(form->SaveDialogsShown.value(0).FileName, QStringLiteral("BrindlemarG01_途中"));
    const QStringList saved = ReadCrLfLines("BrindlemarG01_mine.txt");
    QCOMPARE(saved.mid(6), (QStringList{"   2 26", "   1   1   2", "   1   3   2"}));
    QVERIFY(!form->Game().Modified);
    // After the reopening the same text must come out, although the lines were then made from the
    // log and not by the mouse.
    const QByteArray linesBefore = Lines(*form);

    form->OpenChoices << "BrindlemarG01_mine.txt";
    Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    QVERIFY(form->Questions.isEmpty());
    QCOMPARE(Lines(*form), linesBefore);
    QCOMPARE(int(form->Game().MoveCount), 2);
    QCOMPARE(form->Game().Moves[1], Solution[0]);
    QCOMPARE(form->Game().Moves[2], Solution[1]);
    QCOMPARE(form->Game().ElapsedSeconds, 26);
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分26秒"));
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarG01"));

    // The opened game goes on from its file: Undo is enabled at once, and the 4 seconds that
    // follow are added to the 26.
    Click(Part<QPushButton>(*form, "ButtonContinue"));
    QVERIFY(Part<QPushButton>(*form, "ButtonUndo")->isEnabled());
    form->AdvanceClock(4.0);
    form->TimerTimer();
    Move(*form, Solution[2]);
    // Three of the four segments are in place, so the success message must not have come yet.
    QVERIFY(form->Messages.isEmpty());
    Move(*form, Solution[3]);

    QCOMPARE(form->Messages, QStringList{QString::fromUtf16(SuccessMessage)});
    QCOMPARE(Part<QLabel>(*form, "PanelRoom")->text(), QStringLiteral("4/4"));
    // 395 = 256 + 128 + 8 + 2 + 1: Open, Save and Start. Save stays on, while Continue, Pause and
    // Undo go off with the end of the game.
    QCOMPARE(EnabledMask(*form), 395);
    QCOMPARE(int(form->Game().Mode), int(mdIdle));
    QVERIFY(!form->Timer->isActive());
    // 30 becomes the best time because the puzzle had no record before; the title, bare until now,
    // shows it from here on.
    QCOMPARE(form->Game().BestSeconds, 30);
    QCOMPARE(form->windowTitle(), CaptionPrefix + "BrindlemarG01　最高記録         0分30秒");
    // The box stays plain; the status line over the board has the time, the new best and the
    // answer file.
    QVERIFY(Part<QLabel>(*form, "LabelStatus")->isVisible());
    QCOMPARE(Part<QLabel>(*form, "LabelStatus")->text().remove(QLatin1Char('\n')),
             QStringLiteral("0分30秒で解けました。最高記録です。解答を「BrindlemarG01_Kotae.txt」に書きました。"));
    QVERIFY(ReadCrLfLines("RecBrindlemar.txt")
                .contains(QStringLiteral("%1%2%3")
                              .arg(QStringLiteral("BrindlemarG01"), -20)
                              .arg(30, 10)
                              .arg(QStringLiteral("2026/12/15"), 20)));
    const QStringList answer = ReadCrLfLines("BrindlemarG01_Kotae.txt");
    // The answer file has the layout of a saved game: 4 moves in 30 seconds, then the moves in the
    // order they were made. The middle click that was undone is not among them.
    QCOMPARE(answer.mid(6), (QStringList{"   4 30", "   1   1   2", "   1   3   2", "   1   2   1",
                                         "   1   2   3"}));
    QVERIFY(form->Game().Grid(1, 1).FillColor != clWhite);

    // The game is over: the click that solved it is not taken back.
    Click(Part<QPushButton>(*form, "ButtonUndo"));
    QCOMPARE(int(form->Game().MoveCount), 4);
    QCOMPARE(form->Game().Grid(2, 3).LineState, lsBlack);
    QCOMPARE(form->Messages.size(), 1);
}

// The columns are the menu item, the command, the answers to its questions and the questions
// themselves. The title bar has a row of its own beside the close button, because it reaches the
// window by another way and must ask the same.
void TestFormMain::cancelLeavesEverythingAsItWas_data()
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

// Every command here has a point at which the user can turn back, and up to that point nothing may
// have been changed. The one unsaved move and the 12 seconds on the clock are what would be lost.
void TestFormMain::cancelLeavesEverythingAsItWas()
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
    // Gives the clock a value other than zero, so that a command that resets the time shows up in
    // the comparison.
    form->AdvanceClock(12.0);
    Click(Part<QPushButton>(*form, "ButtonPause"));
    Pick(form->RadioGroupMenuItems, menu);
    const QString before = Describe(*form);
    const TGridArray grid = form->Game().Grid;

    // Set after the preparation, so that the answers are there for the command under test.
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

// The rule behind the rows: Start asks when moves or edits would be lost that are in no file.
// Moves that were saved, or that came from the opened file, are dropped without a question.
void TestFormMain::startAsksOnlyWhenUnsavedWorkWouldBeLost_data()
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

// Each word found in the column adds its step to a started and paused game. Whatever came before,
// Start must end in the same state: solving, no moves, and the puzzle as loaded.
void TestFormMain::startAsksOnlyWhenUnsavedWorkWouldBeLost()
{
    QFETCH(QString, before);
    QFETCH(bool, asks);

    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    if (before.contains("move"))
        Move(*form, Solution[0]);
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
        // Stars can be edited in the problem panel, so the test goes there for one click and comes
        // back for Start.
        Pick(form->RadioGroupMenuItems, 0);
        CycleStar(*form, mbLeft, 2, 2);
        Pick(form->RadioGroupMenuItems, 1);
    }
    form->Answers << true;
    Click(Part<QPushButton>(*form, "ButtonStart"));
    QCOMPARE(form->Questions, asks ? QStringList{StartQuestion} : QStringList{});
    QCOMPARE(int(form->Game().Mode), int(mdSolve));
    QCOMPARE(int(form->Game().MoveCount), 0);
    QCOMPARE(form->Game().Grid(2, 2).Star, scNone);
}

// Two things could go wrong after New in the middle of a game: the old moves could end up on the
// new board, or Start could bring back the problem that was opened earlier. The size of 50 x 64
// and the count of 0 moves rule out both.
void TestFormMain::startAfterNewPlaysTheNewBoardAsItStands()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    Move(*form, Solution[0]);
    form->AdvanceClock(3.0);
    form->TimerTimer();
    // Kept to show at the end that the title no longer names the problem that was opened first.
    const QString loadedCaption = form->windowTitle();

    Pick(form->RadioGroupMenuItems, 0);
    // New asks because of the unsaved move; this answer is used up there, and Start needs another
    // one.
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
    // The last question, because the list also holds the one from New. The text differs from
    // StartQuestion: nothing is begun again here, the board is played unsaved.
    QCOMPARE(form->Questions.last(), QStringLiteral("編集した問題は保存されていません。\nこの盤のまま開始しますか ? "));
    QCOMPARE(int(form->Game().Rows), 50);
    QCOMPARE(int(form->Game().Cols), 64);
    QCOMPARE(int(form->Game().StarCount), 0);
    QCOMPARE(int(form->Game().RoomPool.LiveCount), 1);
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarS"));
    // Zero stands for no record.
    QCOMPARE(form->Game().BestSeconds, 0);
    QVERIFY(form->windowTitle() != loadedCaption);
    QCOMPARE(Part<QLabel>(*form, "PanelRoom")->text(), QStringLiteral("   1/0"));
    QVERIFY(form->Timer->isActive());
}

// Each row has the moves made first and the one to take back. The rows cover each button on a line
// it changes from a different state, because Undo has to find the state from before the click and
// not just clear the line.
void TestFormMain::undoTakesTheLastMoveBack_data()
{
    QTest::addColumn<QList<TMoveRec>>("before");
    QTest::addColumn<TMoveRec>("move");

    QTest::newRow("left on gray") << QList<TMoveRec>{} << TMoveRec{1, 1, 2};
    QTest::newRow("left on silver") << QList<TMoveRec>{{2, 1, 2}} << TMoveRec{1, 1, 2};
    QTest::newRow("right on gray") << QList<TMoveRec>{} << TMoveRec{2, 1, 2};
    QTest::newRow("right on black") << QList<TMoveRec>{{1, 1, 2}} << TMoveRec{2, 1, 2};
    QTest::newRow("middle on gray") << QList<TMoveRec>{} << TMoveRec{3, 1, 2};
    QTest::newRow("middle on black") << QList<TMoveRec>{{1, 1, 2}} << TMoveRec{3, 1, 2};
    // The log takes a click on the frame like any other, so Undo must drop it as well.
    QTest::newRow("a click on the frame") << QList<TMoveRec>{} << TMoveRec{1, 0, 1};
    // The second segment finishes the line from top to bottom and makes two rooms of one; Undo has
    // to join them again. The next row goes the other way, from two rooms to one and back.
    QTest::newRow("the click that split a room") << QList<TMoveRec>{{1, 1, 2}} << TMoveRec{1, 3, 2};
    QTest::newRow("the click that merged two rooms")
        << QList<TMoveRec>{{1, 1, 2}, {1, 3, 2}} << TMoveRec{2, 3, 2};
    QTest::newRow("an undone middle click, then another")
        << QList<TMoveRec>{{1, 1, 2}, {3, 1, 2}, {1, 1, 2}} << TMoveRec{3, 1, 2};
}

// Takes lines, links, number of rooms and log before the move and compares them after Undo. The
// rooms are counted on their own, since the lines could be right while the rooms made from them
// are not.
void TestFormMain::undoTakesTheLastMoveBack()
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
    // Undo must drop the last entry and leave the earlier ones as they were. The log counts from 1
    // and the list from 0.
    for (int i = 1; i <= count; ++i)
        QCOMPARE(form->Game().Moves[i], before[i - 1]);
    // In the rows without earlier moves the count is back at 0, and the button must be disabled
    // again.
    QCOMPARE(Part<QPushButton>(*form, "ButtonUndo")->isEnabled(), count > 0);
}

void TestFormMain::undoKeepsAFullLogAndNeverGoesBelowZero()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    // Called directly, because with no moves the button is disabled and a click would not reach
    // the handler.
    form->ButtonUndoClick();  // nothing logged: nothing happens
    QCOMPARE(int(form->Game().MoveCount), 0);
    QVERIFY(form->Messages.isEmpty());

    // A full log: the opposite click could not be logged, so nothing is dropped.
    Move(*form, Solution[0]);
    // Fills the log by hand, since making that many clicks would take far too long. Entry 1 stays
    // the real move, and MoveCount is set last to match what was filled in.
    for (int i = 2; i <= MaxMoves; ++i)
        form->Control->Game().Moves[i] = TMoveRec{1, 0, 1};
    form->Control->Game().MoveCount = MaxMoves;
    const QByteArray lines = Lines(*form);
    Click(Part<QPushButton>(*form, "ButtonUndo"));
    QCOMPARE(int(form->Game().MoveCount), MaxMoves);
    QCOMPARE(Lines(*form), lines);
    // The refusal is told to the user, with the limit in the text, and the line stays as it was.
    QCOMPARE(form->Messages.size(), 1);
    QVERIFY(form->Messages[0].contains(QStringLiteral("65535")));
}

// The minutes take four characters and the seconds two, padded with blanks. 4503 seconds are 75 *
// 60 + 3; with 10000 minutes the text grows by a character and is not cut off. Minutes are not
// turned into hours.
void TestFormMain::clockShowsTheTimeSinceStart_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("caption");

    QTest::newRow("at once") << 0.0 << "   0分 0秒";
    QTest::newRow("2.4 s rounds down") << 2.4 << "   0分 2秒";
    QTest::newRow("2.6 s rounds up") << 2.6 << "   0分 3秒";
    QTest::newRow("75 min 3 s") << 4503.0 << "  75分 3秒";
    QTest::newRow("minutes grow past an hour") << 10000.0 * 60 + 59 << "10000分59秒";
    // If the time of day is set back during a game, the difference is negative and must count as
    // zero.
    QTest::newRow("a clock set back counts no time") << -30.0 << "   0分 0秒";
}

// Starts from a game that already shows 30 seconds, so a Start that did not reset the clock would
// be 30 seconds off in each row.
void TestFormMain::clockShowsTheTimeSinceStart()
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

// The time is made of the seconds of the finished runs and those of the present one. 10.2 + 0.6 =
// 10.8 gives 11 at the Pause; the 500 seconds of the break do not count; 3 more after Continue
// give 14.
void TestFormMain::pauseAndContinueCountOnlyTheRunningTime()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    form->AdvanceClock(10.2);
    form->TimerTimer();
    form->AdvanceClock(0.6);
    Click(Part<QPushButton>(*form, "ButtonPause"));
    // BaseSeconds keeps the whole seconds of the runs so far; Continue counts on from it.
    QCOMPARE(form->Game().BaseSeconds, 11);
    form->AdvanceClock(500.0);
    Click(Part<QPushButton>(*form, "ButtonContinue"));
    form->AdvanceClock(3.0);
    form->TimerTimer();
    QCOMPARE(form->Game().ElapsedSeconds, 14);
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分14秒"));

    // The window's timer ticks the clock: run it at once, on the scripted time.
    form->AdvanceClock(2.0);
    // With an interval of 0 the timer fires as soon as events are handled, so the test need not
    // wait a second to see that the timer is connected to the clock. QTRY_COMPARE handles events
    // until the text is right: 14 + 2 = 16.
    form->Timer->setInterval(0);
    QTRY_COMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分16秒"));
    form->Timer->setInterval(1000);
}

// The clock of the game on the board must not run on into the opened game's seconds.
void TestFormMain::openDuringAGameEndsItsClock()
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
    // Two picks take the place of a click on Pause: the first pauses the game, the second comes
    // back to the panel whose Open is to be used.
    Pick(form->RadioGroupMenuItems, 1);
    QVERIFY(!form->Timer->isActive());
    QVERIFY(Part<QPushButton>(*form, "ButtonContinue")->isEnabled());

    form->OpenChoices << ProblemFile;
    Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    QVERIFY(!form->Timer->isActive());
    // The opened problem has no time of its own, so the 30 seconds of the game before it must be
    // gone, not carried over as a base for Continue.
    QCOMPARE(form->Game().ElapsedSeconds, 0);
    QCOMPARE(Part<QLabel>(*form, "PanelTime")->text(), QStringLiteral("   0分 0秒"));
    QVERIFY(Part<QPushButton>(*form, "ButtonContinue")->isEnabled());
}

// The size line promises a 2 x 2 board, which needs five grid rows, and two are there. Open has to
// find this out before it touches the board, the title or the record book.
void TestFormMain::openRefusesABrokenFileAndChangesNothing()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    Click(Part<QPushButton>(*form, "ButtonPause"));
    QVERIFY(WriteCrLfLines("broken.txt", {"   2   2", ".....", ".w.b."}));  // grid lines missing
    QFile::remove("RecBrindlemar.txt");
    const QString before = Describe(*form);
    const TGridArray grid = form->Game().Grid;

    form->OpenChoices << "broken.txt";
    Click(Part<QPushButton>(*form, "ButtonOpenAll"));
    QCOMPARE(form->Messages.size(), 1);
    // The message has to name the file; on a failure its text is printed in the report.
    QVERIFY2(form->Messages[0].contains("broken.txt"), qPrintable(form->Messages[0]));
    QCOMPARE(Describe(*form), before);
    QVERIFY(form->Game().Grid == grid);
    QVERIFY(!QFile::exists("RecBrindlemar.txt"));
}

// A file with three moves is opened while the hook clicks, types and closes at every point where
// loading handles events. After it, the window must look as if nobody had touched it, with the
// game from the file on the board.
void TestFormMain::openKeepsTheWindowStillWhileItLoads()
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
        // Both halves of the guard are checked: the flag, and the disabled panel that holds the
        // buttons.
        guarded = guarded && form->OpenLoading && !Part<QWidget>(*form, "PanelMain")->isEnabled();
        // Nothing the user does gets through: not a second Open, not Start, not the menu,
        // not a press on the board, not an arrow key, not the close button.
        form->OpenChoices = QStringList{ProblemFile};
        Click(Part<QPushButton>(*form, "ButtonOpenAll"));
        // Calls the handler itself, past the disabled button, so the handler has to refuse as
        // well.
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
    // Taken out before the checks, so that handling events later does not start another round of
    // clicks.
    form->DuringEvents = nullptr;

    // 1 + 3: the file has three moves.
    QCOMPARE(rounds, 4);  // once after the board is laid out, then after each move
    QVERIFY(guarded);
    QCOMPARE(form->OpenDialogsShown.size(), 1);
    QVERIFY(!form->OpenLoading);
    QVERIFY(Part<QWidget>(*form, "PanelMain")->isEnabled());
    QVERIFY(form->isVisible());
    QCOMPARE(form->RadioGroupMenuItems->checkedId(), 1);
    QCOMPARE(int(form->Game().Mode), int(mdIdle));
    QCOMPARE(form->Board->Navigation->ViewCentreX, centre);
    QCOMPARE(int(form->Game().MoveCount), 3);
    // The mask of a game just opened, with Start and Continue on. It also shows that the panel got
    // its buttons back after loading.
    QCOMPARE(EnabledMask(*form), 331);
}

// The dialog gives a path that cannot be written. One message must appear and the move must stay
// marked as unsaved.
void TestFormMain::saveToAFolderThatDoesNotExistSaysSo()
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
    // 459 still has Save (128) in it, so the user can try again at once with another folder.
    QCOMPARE(EnabledMask(*form), 459);
}

// A window just opened closes without a word; one with a move that is in no file asks first. The
// second close comes while the clock is still running, so there is no need to pause before
// leaving.
void TestFormMain::closeAsksOnlyWithUnsavedChanges()
{
    {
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

// The help text replaces the board while the mouse button is down on its label, so nothing has to
// be closed afterwards. The first part checks the text, whose layout rests on blanks that are
// easily lost when it is edited.
void TestFormMain::helpTextShowsWhileThePanelIsHeld()
{
    auto form = NewForm();
    QVERIFY(form);
    const QStringList help =
        Part<QPlainTextEdit>(*form, "MemoSetsumei")->toPlainText().split(u'\n');
    QCOMPARE(help.size(), 34);
    QCOMPARE(help[1], QStringLiteral("    ロワナパズル　ブリンドル"));
    // Lines are given here as counted from 1, hence line - 1 as the index. These three go on from
    // the line above and are set in further, with full-width blanks after the ordinary ones.
    for (const int line : {5, 7, 23})
        QVERIFY2(help[line - 1].startsWith(QStringLiteral("      　　")), qPrintable(help[line - 1]));
    for (const int line : {9, 14, 18, 25})
        QVERIFY(help[line - 1].startsWith(QStringLiteral("    ")) && help[line - 1][4] != u' ');
    // The text ends with five lines of a single blank; they count towards the 34.
    for (int line = 30; line <= 34; ++line)
        QCOMPARE(help[line - 1], QStringLiteral(" "));
    QVERIFY(help[14].contains(QStringLiteral("無し→◯→●→無し　と変化する。")));

    QVERIFY(!Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
    // Press and release are sent apart to look at the window in between. The right button must
    // work as well as the left, which is tried at the end with a whole click.
    QTest::mousePress(Part<QLabel>(*form, "PanelSetsumei"), Qt::RightButton);
    QVERIFY(Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
    QCOMPARE(Part<QPlainTextEdit>(*form, "MemoSetsumei")->geometry(),
             form->Board->Image->geometry());  // covers the board
    QTest::mouseRelease(Part<QLabel>(*form, "PanelSetsumei"), Qt::RightButton);
    QVERIFY(!Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
    QTest::mouseClick(Part<QLabel>(*form, "PanelSetsumei"), Qt::LeftButton);
    QVERIFY(!Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
}

// The zoom is chosen to fit the sample to the window, but the window's size is not settled when it
// is first shown. The choice must follow the size until the user moves the view, and from then on
// it must stay.
void TestFormMain::firstGameFitsTheWindowAsItIsShown()
{
    // A window manager shows the window at its design size first and maximises it after.
    auto form = std::make_unique<TScriptedForm>();
    form->setWindowState(Qt::WindowNoState);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The expected zoom for the surface as it is at the time of the call: its shorter side divided
    // by 52, kept between 3 and 40. 468 pixels give 9, 100 pixels would give 1 and are raised to
    // 3.
    const auto fitted = [&form] {
        const QSize s = form->Board->Image->size();
        return std::clamp(std::min(s.height(), s.width()) / 52, 3, 40);
    };
    const int designUnit = Part<QSlider>(*form, "TrackBarUnit")->value();
    QCOMPARE(designUnit, fitted());

    form->setWindowState(Qt::WindowMaximized);
    // Maximising takes effect some time after the call, so the test waits until the surface has
    // really grown.
    QTRY_VERIFY(form->Board->Image->size().height() > 469);
    QCoreApplication::processEvents();
    // If the larger surface gave the same zoom, the next check would pass without a refit; this
    // makes sure that it has something to show.
    QVERIFY(fitted() != designUnit);
    QCOMPARE(Part<QSlider>(*form, "TrackBarUnit")->value(), fitted());
    QCOMPARE(form->Board->Navigation->ViewCentreX, 0.0);

    // Once the user moves the view, resizes keep the zoom again.
    const int unit = Part<QSlider>(*form, "TrackBarUnit")->value();
    // An arrow key moves the view, which ends the automatic fitting. Going back to the smaller
    // window below must then leave the zoom alone.
    QTest::keyClick(form.get(), Qt::Key_Right);
    form->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(form->Board->Image->size().height() < 469);
    QCOMPARE(Part<QSlider>(*form, "TrackBarUnit")->value(), unit);
}

// A move should repaint just the part of the board around it. The test gathers the paint events of
// one move and measures the area they cover together.
void TestFormMain::aMoveCopiesOnlyItsSegmentToTheScreen()
{
    auto form = NewForm();
    QVERIFY(form);
    QVERIFY(StartGame(*form, ProblemFile));
    // The first move also takes away the status line's note of a starting game, and the board
    // under it is copied then; the move measured is the next one.
    Move(*form, Solution[1]);
    QVERIFY(!Part<QLabel>(*form, "LabelStatus")->isVisible());
    // Lets the painting left over from the first move finish before the spy listens, or it would
    // be counted with the second.
    QCoreApplication::processEvents();
    TPaintSpy spy;
    // The spy is declared after the form and so is destroyed before it; Qt then takes the filter
    // off the widget by itself.
    form->Board->Image->installEventFilter(&spy);
    Move(*form, Solution[0]);
    // An update is painted later, when events are handled, so the test waits for the first paint
    // event.
    QTRY_VERIFY(!spy.Rects.isEmpty());
    // An empty rectangle to begin with; joining another to it gives just that other one.
    QRect painted;
    for (const QRect& rect : spy.Rects)
        painted |= rect;
    // The segment and the glyphs beside it, far less than the surface.
    QVERIFY2(painted.width() < form->Board->Image->width() / 2 &&
                 painted.height() < form->Board->Image->height() / 2,
             qPrintable(QStringLiteral("%1 x %2").arg(painted.width()).arg(painted.height())));
    // A small area alone would not be enough: it must be the one with the clicked segment (1, 2)
    // in it.
    QVERIFY(painted.contains(ScreenOfPoint(*form, 1, 2)));
}

// Each main window test file has a main function of its own, so the two are built as separate
// programs.
QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
