// The window's menu bar and its recent files, driven like a user does: menu items and
// shortcuts, with questions and file dialogs answered by the test. Every test runs in a fresh
// temporary folder, with the settings kept in a temporary folder of their own.

#include "TestBoards.h"
#include "ViewFixtures.h"
#include "WindowFixtures.h"

#include "board/GameConstants.h"

#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Compared whole with the questions the scripted window records, so wording, spacing and the space
// at the end must stay the same as in the window.
const QString CloseQuestion = QStringLiteral("保存してませんが，終了しますか ? ");
const QString OpenQuestion = QStringLiteral("保存してませんが，新しい問題を開きますか ? ");

// Shows a scripted window and waits until it is the active one, because Qt delivers window
// shortcuts only to an active window. The result is null when the window can't be shown or never
// becomes active, so each caller checks it first.
std::unique_ptr<TScriptedForm> NewForm()
{
    auto form = ShowForm({420, 520});
    if (form) {
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
    }
    return form;
}

// The action with the caption in the menu with the title (or in one of its submenus).
QAction* FindAction(const TFormMain& form, const QString& menu, const QString& caption)
{
    // The heading has to be named as well, since captions such as 開く… and 保存… stand under both 問題
    // and 解く. Within that heading the menus are searched level by level: submenus join the end of
    // the queue and are taken from its front.
    for (QAction* heading : form.MenuBarMain->actions()) {
        if (heading->text() != menu || heading->menu() == nullptr)
            continue;
        QList<QMenu*> menus{heading->menu()};
        while (!menus.isEmpty()) {
            // The loop runs over the list returned by actions(), not over menus, so adding
            // submenus to menus inside it doesn't disturb the iteration.
            for (QAction* action : menus.takeFirst()->actions()) {
                if (action->text() == caption)
                    return action;
                if (action->menu() != nullptr)
                    menus << action->menu();
            }
        }
    }
    // Null means no action has exactly this caption; a caption must match in full, including its
    // wide spaces and its … sign.
    return nullptr;
}

// Each column command, the menu and caption of its action, and its button.
struct TCommandRow {
    // All three are UTF-8 text. Menu and Caption are what FindAction compares, and Button is the
    // object name of the widget in the column.
    const char* Menu;
    const char* Caption;
    const char* Button;
};
// The captions repeat the menu's text to the character, even the space after "50×64". A command
// with a wrong caption or object name fails the test that walks this table, it isn't skipped.
const TCommandRow Commands[] = {
    {"ファイル", "終了", "ButtonClose"},     {"編集", "一手戻る", "ButtonUndo"},
    {"問題", "問題編集", "RadioGroupMenuItem0"}, {"問題", "新規作成", "ButtonNew"},
    {"問題", "開く…", "ButtonOpen"},         {"問題", "保存…", "ButtonSave"},
    {"問題", "小　　10×10", "RadioGroupSizeItem0"}, {"問題", "特大　50×64 ", "RadioGroupSizeItem3"},
    {"解く", "パズルを解く", "RadioGroupMenuItem1"}, {"解く", "開く…", "ButtonOpenAll"},
    {"解く", "開始", "ButtonStart"},          {"解く", "続行", "ButtonContinue"},
    {"解く", "中断", "ButtonPause"},          {"解く", "保存…", "ButtonSaveAll"},
};

// A failed check here leaves only this helper: the test is marked as failed, but the calling test
// goes on with its next line. Triggering a disabled action has no effect, so callers that need the
// command to act check its result themselves.
void Trigger(TFormMain& form, const char* menu, const char* caption)
{
    QAction* action = FindAction(form, QString::fromUtf8(menu), QString::fromUtf8(caption));
    QVERIFY2(action != nullptr, caption);
    action->trigger();
}

// A line click on the middle of a segment of the board.
void ClickSegment(TFormMain& form, int row, int col)
{
    // Press and release use one point computed beforehand, which makes this a click and not a
    // drag. What the click does depends on the mode: it logs a move in a running game and steps
    // the star on that side in problem editing.
    const QPoint at = ScreenOfPoint(form, row, col);
    QTest::mousePress(form.Board->Image, Qt::LeftButton, {}, at);
    QTest::mouseRelease(form.Board->Image, Qt::LeftButton, {}, at);
}

// Gives each entry as "file name:tag", newest first. The folder is cut off so that the expected
// texts don't depend on the temporary folder. Tag 1 stands for the problem panel and 2 for the
// solving panel, for example "BrindlemarG01.txt:2".
QStringList RecentNames(const TFormMain& form)
{
    QStringList names;
    for (const TFormMain::TRecentFile& file : form.RecentFiles())
        names << QStringLiteral("%1:%2").arg(QFileInfo(file.Path).fileName()).arg(file.Tag);
    return names;
}

}  // namespace

// Qt Test calls the private slots as tests. A slot ending in _data supplies the rows for the test
// of the same name, and init and cleanup run around every single row, so no row sees the files or
// settings of another.
class TestMenuBar : public QObject {
    Q_OBJECT

    QTemporaryDir SettingsFolder;
    // Filled by init and released by cleanup; it has to live as long as the test that works in the
    // folder.
    std::unique_ptr<TWorkFolder> Folder;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menusLieAboveTheBoardBesideTheColumn();
    void actionsAreEnabledExactlyWhenTheirButtonsCanBePressed_data();
    void actionsAreEnabledExactlyWhenTheirButtonsCanBePressed();
    void aGameFromTheMenusAlone();
    void shortcuts_data();
    void shortcuts();
    void quitShortcutAsksAsTheCloseButtonDoes();
    void recentFilesKeepTheLastTenOpenedOrSaved();
    void recentFileOpensInItsPanel_data();
    void recentFileOpensInItsPanel();
    void recentFileThatIsGoneLeavesTheList();
    void autoJudgeIsRememberedWithTheOtherSettings();
};

void TestMenuBar::initTestCase()
{
    // Done before any window exists, so that no window reads or writes the settings of the person
    // running the tests.
    QVERIFY(KeepWindowSettingsIn(SettingsFolder));
}

void TestMenuBar::init()
{
    // The settings folder is shared by the whole class, so without this a recent file or a
    // switched option from one test would show up in the next. Tests of remembered settings
    // therefore open both of their windows within one test.
    QSettings().clear();
    QVERIFY(EnterFreshWorkFolder(Folder));
    // Comes after the folder is entered, because the tests look for ProblemFile and GameFile in
    // the current folder.
    QVERIFY(WriteFourStarFiles());
}

void TestMenuBar::cleanup()
{
    // The windows are local variables of the tests, so they are already destroyed when the folder
    // goes.
    Folder.reset();
}

void TestMenuBar::menusLieAboveTheBoardBesideTheColumn()
{
    auto form = NewForm();
    QVERIFY(form);
    QStringList titles;
    for (const QAction* heading : form->MenuBarMain->actions())
        titles << heading->text();
    QCOMPARE(titles, QStringList({"ファイル", "編集", "問題", "解く", "表示", "ヘルプ"}));

    const QRect bar = form->MenuBarMain->geometry();
    QVERIFY(form->MenuBarMain->isVisible());
    QCOMPARE(bar.topLeft(), QPoint(0, 0));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a bar 22 pixels high at
    // the top has bottom 21, and the board has to begin at 22.
    QCOMPARE(bar.bottom() + 1, form->Board->geometry().top());
    // As wide as the board, not as the window: the bar ends where the column begins.
    QCOMPARE(bar.width(), form->Board->width());
    // The column keeps the whole height of the window at its right edge.
    QCOMPARE(Part<QWidget>(*form, "PanelMain")->mapTo(form.get(), QPoint(0, 0)),
             QPoint(form->width() - 134, 0));
    // The column is 134 wide, so in a window 420 wide it begins at x = 286. Its height equals the
    // window's because the menu bar takes nothing from it.
    QCOMPARE(Part<QWidget>(*form, "PanelMain")->size(), QSize(134, form->height()));
}

void TestMenuBar::actionsAreEnabledExactlyWhenTheirButtonsCanBePressed_data()
{
    // Each row is the list of steps that leads from a new window to the state under test; the test
    // replays them in order before it compares anything.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("start-up, no panel shown") << QStringList{};
    QTest::newRow("problem editing") << QStringList{"edit"};
    QTest::newRow("size choice") << QStringList{"edit", "new"};
    QTest::newRow("solving") << QStringList{"solve"};
    QTest::newRow("a game running") << QStringList{"solve", "start"};
    QTest::newRow("a move") << QStringList{"solve", "start", "move"};
    QTest::newRow("paused") << QStringList{"solve", "start", "move", "pause"};
    QTest::newRow("back to editing while paused")
        << QStringList{"solve", "start", "move", "pause", "edit"};
}

void TestMenuBar::actionsAreEnabledExactlyWhenTheirButtonsCanBePressed()
{
    QFETCH(QStringList, steps);
    auto form = NewForm();
    QVERIFY(form);
    // Two Yes answers lie ready in case a step asks about unsaved work. With none queued a
    // question counts as Cancel, and the step would not be carried out.
    form->Answers << true << true;
    for (const QString& step : steps) {
        if (step == "edit")
            form->RadioGroupMenuItems->button(0)->click();
        else if (step == "solve")
            form->RadioGroupMenuItems->button(1)->click();
        else if (step == "new")
            Part<QPushButton>(*form, "ButtonNew")->click();
        else if (step == "start") {
            // The choice must be queued before the click, since the file dialog is answered while
            // the click is being handled. This one step both opens the problem and starts it.
            form->OpenChoices << ProblemFile;
            Part<QPushButton>(*form, "ButtonOpenAll")->click();
            Part<QPushButton>(*form, "ButtonStart")->click();
        } else if (step == "pause")
            Part<QPushButton>(*form, "ButtonPause")->click();
        else if (step == "move")
            ClickSegment(*form, 1, 2);
    }
    // Counts the enabled commands so that the comparison can't pass merely because everything is
    // disabled.
    int enabled = 0;
    for (const TCommandRow& row : Commands) {
        const QAction* action =
            FindAction(*form, QString::fromUtf8(row.Menu), QString::fromUtf8(row.Caption));
        // Looked up as QAbstractButton because the table holds both push buttons and the choices
        // of the radio groups.
        const auto* button = form->findChild<QAbstractButton*>(QString::fromUtf8(row.Button));
        QVERIFY2(action != nullptr && button != nullptr, row.Caption);
        // A button can be enabled by itself while its panel is hidden, and then nobody can press
        // it. isVisible() is false when a parent is hidden, so the two together tell whether the
        // user could press it.
        QCOMPARE(action->isEnabled(), button->isEnabled() && button->isVisible());
        enabled += action->isEnabled() ? 1 : 0;
        if (button->isCheckable())
            QCOMPARE(action->isChecked(), button->isChecked());
    }
    QVERIFY(enabled > 0);
    // Ctrl+O and Ctrl+S act for the panel shown.
    const bool problem = Part<QFrame>(*form, "PanelMondai")->isVisible();
    const bool puzzle = Part<QFrame>(*form, "PanelPuzzle")->isVisible();
    // With no panel shown Open stays available, and it then opens for solving, as the first row of
    // shortcuts_data expects.
    QCOMPARE(form->ActionOpen->isEnabled(),
             problem  ? Part<QPushButton>(*form, "ButtonOpen")->isEnabled()
             : puzzle ? Part<QPushButton>(*form, "ButtonOpenAll")->isEnabled()
                      : true);
    // Unlike Open, Save is off when no panel is shown: problem and puzzle are both false, so the
    // expected value is false.
    QCOMPARE(form->ActionSave->isEnabled(),
             problem ? Part<QPushButton>(*form, "ButtonSave")->isEnabled()
                     : puzzle && Part<QPushButton>(*form, "ButtonSaveAll")->isEnabled());
}

void TestMenuBar::aGameFromTheMenusAlone()
{
    auto form = NewForm();
    QVERIFY(form);
    Trigger(*form, "解く", "パズルを解く");
    QVERIFY(Part<QFrame>(*form, "PanelPuzzle")->isVisible());
    form->OpenChoices << ProblemFile;
    Trigger(*form, "解く", "開く…");
    // The scripted choice was used up, which shows that the menu item really asked for a file.
    QVERIFY(form->OpenChoices.isEmpty());
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarG01"));
    Trigger(*form, "解く", "開始");
    QCOMPARE(int(form->Game().Mode), int(mdSolve));
    // The game has just started and its log is empty, so there is nothing to take back; the one
    // click below enables the action and the undo disables it again.
    QVERIFY(!FindAction(*form, "編集", "一手戻る")->isEnabled());
    ClickSegment(*form, 1, 2);
    QVERIFY(FindAction(*form, "編集", "一手戻る")->isEnabled());
    Trigger(*form, "編集", "一手戻る");
    QCOMPARE(int(form->Game().MoveCount), 0);
    QVERIFY(!FindAction(*form, "編集", "一手戻る")->isEnabled());
    Trigger(*form, "解く", "中断");
    // A paused game is in the idle mode; 続行 brings it back to mdSolve.
    QCOMPARE(int(form->Game().Mode), int(mdIdle));
    QVERIFY(FindAction(*form, "解く", "続行")->isEnabled());
    Trigger(*form, "解く", "続行");
    QCOMPARE(int(form->Game().Mode), int(mdSolve));
    // A disabled action does nothing, as its button does.
    Trigger(*form, "解く", "開始");
    QVERIFY(form->Questions.isEmpty());
    QVERIFY(form->Timer->isActive());
}

void TestMenuBar::shortcuts_data()
{
    QTest::addColumn<QStringList>("before");  // column commands first
    QTest::addColumn<QKeySequence>("keys");
    // A code word that the test reads by its beginning: "open" and "save" also say which file
    // dialog must appear, with 1 for the problem panel and 2 for the solving panel, and the number
    // after "pan" is the expected shift of the view. "nothing" has no branch of its own and ends
    // in the last else.
    QTest::addColumn<QString>("expect");

    QTest::newRow("Ctrl+O with no panel opens for solving")
        << QStringList{} << QKeySequence("Ctrl+O") << "open2";
    QTest::newRow("Ctrl+O in problem editing") << QStringList{"edit"} << QKeySequence("Ctrl+O")
                                               << "open1";
    QTest::newRow("Ctrl+O in solving") << QStringList{"solve"} << QKeySequence("Ctrl+O")
                                       << "open2";
    QTest::newRow("Ctrl+S in problem editing") << QStringList{"edit"} << QKeySequence("Ctrl+S")
                                               << "save1";
    QTest::newRow("Ctrl+S in solving") << QStringList{"solve"} << QKeySequence("Ctrl+S")
                                       << "save2";
    QTest::newRow("Ctrl+S while the game runs does nothing")
        << QStringList{"solve", "start"} << QKeySequence("Ctrl+S") << "nothing";
    QTest::newRow("Ctrl+Z takes a move back")
        << QStringList{"solve", "start", "move"} << QKeySequence("Ctrl+Z") << "undo";
    QTest::newRow("Ctrl+Y puts back the move taken back")
        << QStringList{"solve", "start", "move", "undo"} << QKeySequence("Ctrl+Y") << "redo";
    QTest::newRow("Ctrl+Shift+Z puts it back too")
        << QStringList{"solve", "start", "move", "undo"} << QKeySequence("Ctrl+Shift+Z")
        << "redo";
    QTest::newRow("H shows the next step, a second H plays it")
        << QStringList{"solve", "start"} << QKeySequence("H") << "hint";
    QTest::newRow("Ctrl+Z in problem editing takes the star edit back")
        << QStringList{"edit", "star"} << QKeySequence("Ctrl+Z") << "star back";
    QTest::newRow("Ctrl+Y in problem editing puts the star edit back")
        << QStringList{"edit", "star", "star undo"} << QKeySequence("Ctrl+Y") << "star again";
    QTest::newRow("F1 opens the help window") << QStringList{} << QKeySequence("F1") << "help";
    QTest::newRow("an arrow key still pans") << QStringList{"solve"} << QKeySequence("Right")
                                             << "pan 2";
    QTest::newRow("Shift and an arrow pan ten times as far")
        << QStringList{"solve"} << QKeySequence("Shift+Left") << "pan -20";
}

void TestMenuBar::shortcuts()
{
    QFETCH(QStringList, before);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, expect);

    auto form = NewForm();
    QVERIFY(form);
    // Read before any step, so that the star rows can tell the first state from the edited one.
    const std::uint8_t starAtStart = form->Game().Grid(1, 2).Star;
    std::uint8_t starEdited = starAtStart;
    for (const QString& step : before) {
        if (step == "undo")
            Part<QPushButton>(*form, "ButtonUndo")->click();
        else if (step == "star") {
            ClickSegment(*form, 1, 2);  // while editing: steps the star on that side
            starEdited = form->Game().Grid(1, 2).Star;
            QVERIFY(starEdited != starAtStart);
        } else if (step == "star undo") {
            Part<QAction>(*form, "ActionEditUndo")->trigger();
            QCOMPARE(form->Game().Grid(1, 2).Star, starAtStart);
        } else if (step == "edit")
            form->RadioGroupMenuItems->button(0)->click();
        else if (step == "solve")
            form->RadioGroupMenuItems->button(1)->click();
        else if (step == "start") {
            form->OpenChoices << ProblemFile;
            Part<QPushButton>(*form, "ButtonOpenAll")->click();
            Part<QPushButton>(*form, "ButtonStart")->click();
        } else if (step == "move")
            ClickSegment(*form, 1, 2);
    }
    // Assigned, not appended, so that leftovers from the steps above are gone and each list holds
    // exactly one choice. Both are loaded for every row: an empty list afterwards means its dialog
    // was shown, which also reveals a dialog that should not have come.
    form->OpenChoices = QStringList{GameFile};
    form->SaveChoices = QStringList{QStringLiteral("saved.txt")};
    // The state just before the key press, against which the branches below compare. In the undo
    // row it is 1 and must become 0; in the redo rows it is 0 and must become 1.
    const int moves = form->Game().MoveCount;
    const double centre = form->Board->Navigation->ViewCentreX;
    const QString name = form->Game().PuzzleName;
    QTest::keySequence(form.get(), keys);

    const bool opened = form->OpenChoices.isEmpty();
    const bool saved = form->SaveChoices.isEmpty();
    QCOMPARE(opened, expect.startsWith("open"));
    QCOMPARE(saved, expect.startsWith("save"));
    if (expect == "open1") {
        QCOMPARE(int(form->Game().Mode), int(mdEdit));
        QCOMPARE(int(form->Game().MoveCount), 0);  // a problem: the moves are not replayed
    } else if (expect == "open2") {
        // GameFile holds two logged moves, and opening it for solving replays them.
        QVERIFY(Part<QFrame>(*form, "PanelPuzzle")->isVisible());
        QCOMPARE(int(form->Game().MoveCount), 2);
    } else if (expect.startsWith("save")) {
        // The name suggested in the dialog is the puzzle's name, with _途中 added when a game is
        // saved from the solving panel. value(0) gives an empty record if no dialog was shown, so
        // the comparison fails instead of reading past the end.
        QCOMPARE(form->SaveDialogsShown.value(0).FileName,
                 name + (expect == "save2" ? QStringLiteral("_途中") : QString()));
    } else if (expect == "undo") {
        QCOMPARE(int(form->Game().MoveCount), moves - 1);
    } else if (expect == "redo") {
        QCOMPARE(int(form->Game().MoveCount), moves + 1);
    } else if (expect == "hint") {
        // The step is worked out off the window's thread, then outlined and explained.
        QTRY_VERIFY(!form->Board->Painter->Marks.empty());
        QVERIFY(Part<QLabel>(*form, "LabelStatus") != nullptr &&
                Part<QLabel>(*form, "LabelStatus")->isVisible());
        QVERIFY(!Part<QLabel>(*form, "LabelStatus")->text().isEmpty());
        // The first H only shows the step, so the log is unchanged; the second one, sent below,
        // must add exactly one move. That is waited for as well, since it need not happen within
        // the key press.
        QCOMPARE(int(form->Game().MoveCount), moves);
        QTest::keySequence(form.get(), keys);
        QTRY_COMPARE(int(form->Game().MoveCount), moves + 1);
    } else if (expect == "star back") {
        QCOMPARE(form->Game().Grid(1, 2).Star, starAtStart);
        QCOMPARE(int(form->Game().Mode), int(mdEdit));
    } else if (expect == "star again") {
        QCOMPARE(form->Game().Grid(1, 2).Star, starEdited);
    } else if (expect == "help") {
        QTRY_VERIFY(form->HelpWindow != nullptr && form->HelpWindow->isVisible());
        QVERIFY(!form->HelpWindow->isModal());
    } else if (expect.startsWith("pan")) {
        // mid(4) drops "pan " and leaves the number: "pan 2" gives 2 and "pan -20" gives -20. A
        // view moved to the right has a larger centre.
        QCOMPARE(form->Board->Navigation->ViewCentreX - centre, expect.mid(4).toDouble());
    } else {
        QCOMPARE(int(form->Game().MoveCount), moves);
        QVERIFY(form->SaveDialogsShown.isEmpty());
    }
}

void TestMenuBar::quitShortcutAsksAsTheCloseButtonDoes()
{
    auto form = NewForm();
    QVERIFY(form);
    QTest::keySequence(form.get(), QKeySequence("Ctrl+Q"));
    QVERIFY(form->Questions.isEmpty());  // nothing unsaved: no question
    QVERIFY(!form->isVisible());

    // The first window was closed but still exists; it is destroyed by this assignment, once the
    // second one is up.
    form = NewForm();
    QVERIFY(form);
    form->RadioGroupMenuItems->button(1)->click();
    form->OpenChoices << ProblemFile;
    Part<QPushButton>(*form, "ButtonOpenAll")->click();
    Part<QPushButton>(*form, "ButtonStart")->click();
    ClickSegment(*form, 1, 2);
    QVERIFY(form->Game().Modified);
    QTest::keySequence(form.get(), QKeySequence("Ctrl+Q"));  // answered Cancel
    QCOMPARE(form->Questions, QStringList{CloseQuestion});
    QVERIFY(form->isVisible());
    // The same question, now with a Yes waiting. Questions keeps growing over the life of the
    // window, so the total after this is 2.
    form->Answers << true;
    Trigger(*form, "ファイル", "終了");
    QCOMPARE(form->Questions.size(), 2);
    QVERIFY(!form->isVisible());
}

void TestMenuBar::recentFilesKeepTheLastTenOpenedOrSaved()
{
    auto form = NewForm();
    QVERIFY(form);
    // An empty list still shows one entry, a disabled placeholder, so the menu's size alone
    // doesn't tell whether a file is listed.
    QCOMPARE(form->MenuRecent->actions().size(), 1);
    QVERIFY(!form->MenuRecent->actions()[0]->isEnabled());  // (なし)

    form->RadioGroupMenuItems->button(1)->click();
    form->OpenChoices << GameFile;
    Part<QPushButton>(*form, "ButtonOpenAll")->click();
    form->OpenChoices << QStringLiteral("no-such-file.txt");  // refused: not listed
    Part<QPushButton>(*form, "ButtonOpenAll")->click();
    QCOMPARE(RecentNames(*form), QStringList{"BrindlemarG01_game.txt:2"});

    form->RadioGroupMenuItems->button(0)->click();
    // Saves G10 to G20, one more than the list can hold. After them the ten newest are G20 down to
    // G11, and the game opened at the start has been pushed out.
    for (int i = 0; i < 11; ++i) {
        form->SaveChoices << QStringLiteral("BrindlemarG%1.txt").arg(10 + i);
        Part<QPushButton>(*form, "ButtonSave")->click();
    }
    form->OpenChoices << GameFile;  // opened again as a problem: to the top, once
    Part<QPushButton>(*form, "ButtonOpen")->click();
    QStringList expected{"BrindlemarG01_game.txt:1"};
    // The game file takes the top place and pushes out G11, so i runs from 10 to 2 and gives G20
    // down to G12: nine names, ten entries with the first.
    for (int i = 10; i >= 2; --i)
        expected << QStringLiteral("BrindlemarG%1.txt:1").arg(10 + i);
    QCOMPARE(RecentNames(*form), expected);
    QCOMPARE(form->MenuRecent->actions().size(), 10);
    QCOMPARE(form->MenuRecent->actions()[0]->text(), QStringLiteral("&1 BrindlemarG01_game.txt"));
    // The digit after & is the key that picks the entry in the open menu. The tenth place uses 0,
    // so that each entry keeps a single key.
    QCOMPARE(form->MenuRecent->actions()[9]->text(), QStringLiteral("&0 BrindlemarG12.txt"));

    // Kept for the next run of the program.
    form.reset();
    // The first window is destroyed before this one is made, so the list can only come from the
    // stored settings.
    form = NewForm();
    QVERIFY(form);
    QCOMPARE(RecentNames(*form), expected);
    QCOMPARE(form->MenuRecent->actions().size(), 10);
}

void TestMenuBar::recentFileOpensInItsPanel_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QList<bool>>("answers");
    // GameFile brings two moves and ProblemFile none. In the rows with unsaved work an empty list
    // of answers means Cancel.
    QTest::addColumn<int>("moves");  // after; -1: nothing opened

    QTest::newRow("a game in the solving panel") << GameFile << 2 << false << QList<bool>{} << 2;
    QTest::newRow("a problem in the problem panel") << ProblemFile << 1 << false << QList<bool>{}
                                                    << 0;
    QTest::newRow("unsaved work: asked, Yes") << GameFile << 2 << true << QList<bool>{true} << 2;
    QTest::newRow("unsaved work: asked, Cancel") << GameFile << 2 << true << QList<bool>{} << -1;
}

void TestMenuBar::recentFileOpensInItsPanel()
{
    QFETCH(QString, file);
    QFETCH(int, tag);
    QFETCH(bool, unsaved);
    QFETCH(QList<bool>, answers);
    QFETCH(int, moves);

    auto form = NewForm();
    QVERIFY(form);
    // Puts the file on the list directly, without opening it, so the window still holds its own
    // puzzle when the entry is picked.
    form->View->FileUsed(QDir::current().absoluteFilePath(file), tag == 1 ? pnEditing : pnSolving);
    // Button 0 is problem editing and button 1 is solving. The panel that doesn't match the tag is
    // chosen, so the entry has to switch panels by itself: a file with tag 1 is opened from the
    // solving panel.
    form->RadioGroupMenuItems->button(tag == 1 ? 1 : 0)->click();  // the other panel
    if (unsaved) {
        form->RadioGroupMenuItems->button(0)->click();
        // Changing a star in problem editing is what makes the puzzle count as unsaved.
        CycleStar(*form, mbLeft, 2, 2);
    }
    const QString name = form->Game().PuzzleName;
    form->Answers = answers;
    form->MenuRecent->actions().value(0)->trigger();

    QCOMPARE(form->Questions, unsaved ? QStringList{OpenQuestion} : QStringList{});
    // The entry already carries the path, so no file dialog may appear, whether the file is opened
    // or refused.
    QVERIFY(form->OpenDialogsShown.isEmpty());
    // After Cancel the old puzzle must remain, still marked as unsaved; the checks further down
    // hold only for an opened file.
    if (moves < 0) {
        QCOMPARE(form->Game().PuzzleName, name);
        QVERIFY(form->Game().Modified);
        return;
    }
    QCOMPARE(form->Game().PuzzleName, QStringLiteral("BrindlemarG01"));
    QCOMPARE(form->RadioGroupMenuItems->checkedId(), tag - 1);
    QCOMPARE(Part<QFrame>(*form, "PanelMondai")->isVisible(), tag == 1);
    QCOMPARE(int(form->Game().MoveCount), moves);
    // A file opened for solving waits in the idle mode until 開始 or 続行 is pressed, while a problem
    // can be edited at once.
    QCOMPARE(int(form->Game().Mode), int(tag == 1 ? mdEdit : mdIdle));
    QVERIFY(form->Messages.isEmpty());
}

void TestMenuBar::recentFileThatIsGoneLeavesTheList()
{
    auto form = NewForm();
    QVERIFY(form);
    form->View->FileUsed(QDir::current().absoluteFilePath(ProblemFile), pnSolving);
    // Listed last, so the game file is entry 0, the one triggered below after its file has been
    // removed.
    form->View->FileUsed(QDir::current().absoluteFilePath(GameFile), pnSolving);
    QVERIFY(QFile::remove(GameFile));
    const QString name = form->Game().PuzzleName;

    form->MenuRecent->actions().value(0)->trigger();
    QCOMPARE(form->Messages.size(), 1);
    QVERIFY2(form->Messages[0].contains(GameFile) && form->Messages[0].contains("見つかりません"),
             qPrintable(form->Messages[0]));
    // Only the missing file leaves the list; the problem file, listed before it, stays and keeps
    // its tag.
    QCOMPARE(RecentNames(*form), QStringList{"BrindlemarG01.txt:2"});
    QCOMPARE(form->MenuRecent->actions().size(), 1);
    QCOMPARE(form->Game().PuzzleName, name);
    QVERIFY(form->OpenDialogsShown.isEmpty());
}

void TestMenuBar::autoJudgeIsRememberedWithTheOtherSettings()
{
    // The setting goes where the recent files go (the test's own settings folder here), and
    // the next window starts with it.
    {
        // The inner block destroys this window before the next one is made, so the second can
        // learn of the switch only through the settings.
        auto form = NewForm();
        QVERIFY(form);
        QAction* action =
            FindAction(*form, QStringLiteral("表示"), QStringLiteral("部屋が閉じたら判定する"));
        QVERIFY(action != nullptr);
        QVERIFY(!action->isChecked());
        action->trigger();
        QVERIFY(action->isChecked());
    }
    // Read straight from the settings, which shows that the value was stored and not merely passed
    // on between windows.
    QCOMPARE(QSettings().value(QStringLiteral("Player/AutoJudge")).toBool(), true);
    auto next = NewForm();
    QVERIFY(next);
    QVERIFY(FindAction(*next, QStringLiteral("表示"), QStringLiteral("部屋が閉じたら判定する"))
                ->isChecked());
}

// Supplies main with a QApplication, which the windows need, and runs the class. The .moc include
// has to follow because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
