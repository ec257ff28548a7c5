// The player's aids, played through the controller without a display: redo, the rooms a
// failure names, rooms judged as they close, hints and the check of the lines.

#include "ControllerStory.h"
#include "TestBoards.h"
#include "WorkFolder.h"

#include "board/GameConstants.h"
#include "control/GameController.h"

#include "solver/LogicSolver.h"

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// Stars in cells 1, 2 and 4 of a row of four.
const QStringList RowOfFour = {".........", ".w.b...w.", "........."};
// Stars in cell 1, on the side between cells 2 and 3, and in cell 4 of a row of four: cutting
// after cell 1 closes a room of one star while the board is not full.
const QStringList ClosingRoom = {".........", ".w..w..b.", "........."};
// 2 x 5 cells: in each row a white star on the side after cell 1 and a black one in cell 4.
// Its one solution cuts the rows apart and each row after cell 2.
const QStringList TwoRowsOfFive = {"...........", "..w....b...", "...........", "..w....b...",
                                   "..........."};

// The state a move leaves in the engine: every point of the board and its ring, the members
// of every room and wall, and the log. The order of a group's member list, and the links left
// on points that belong to no group, say nothing about the board and are not compared.
struct TEngineState {
    using TPoint = std::array<std::uint32_t, 8>;
    using TGroups = std::vector<std::vector<std::pair<int, int>>>;
    std::vector<TPoint> Points;
    TGroups Rooms;
    TGroups Walls;
    std::vector<TMoveRec> Moves;

    static TGroups Members(const TPuzzleGame& game, const TGroupPool& pool)
    {
        TGroups groups;
        for (int g = 1; g <= pool.MaxUsed; ++g) {
            std::vector<std::pair<int, int>> members;
            for (TRowCol m = pool.Groups[static_cast<std::size_t>(g)].Head; !IsEndMarker(m); m = game.Grid[m].NextMember)
                members.emplace_back(m.Row, m.Col);
            std::sort(members.begin(), members.end());
            groups.push_back(members);
        }
        return groups;
    }
    explicit TEngineState(const TPuzzleGame& game)
        : Rooms(Members(game, game.RoomPool)),
          Walls(Members(game, game.WallPool)),
          Moves(game.Moves.begin() + 1, game.Moves.begin() + 1 + game.MoveCount)
    {
        for (int r = -1; r <= 2 * game.Rows + 1; ++r) {
            for (int c = -1; c <= 2 * game.Cols + 1; ++c) {
                const TGridPoint& p = game.Grid(r, c);
                Points.push_back({p.Kind, p.Star, p.LineState, p.Links, p.GroupNo, p.StarNo, p.Chosen, p.FillColor});
            }
        }
    }
    bool operator==(const TEngineState&) const = default;
};

TBoardMarks Sorted(TBoardMarks marks)
{
    std::sort(marks.begin(), marks.end(), [](const TBoardMark& a, const TBoardMark& b) {
        return std::tuple(a.Kind, a.Row, a.Col) < std::tuple(b.Kind, b.Row, b.Col);
    });
    return marks;
}

}  // namespace

class TestPlayerCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Folder.IsEntered()); }
    void redoPutsBackWhatUndoTookBack();
    void aFailureOutlinesItsRoomsUntilTheNextMove();
    void roomsAreJudgedAsTheyCloseOnlyWhenAsked_data();
    void roomsAreJudgedAsTheyCloseOnlyWhenAsked();
    void hintsAppliedOneAfterAnotherSolveThePuzzle();
    void helpUsedKeepsNoRecord();
    void helpUsedIsKeptWithTheSavedGame();
    void checkMarksExactlyTheWrongLines();
    void hintOnAWrongPositionSaysSo();
    void aidsWaitForARunningGame();
    void workArrivingWhileNoGameRunsShowsNothing();
    void aidsWorkOnTheTriedProblemNotTheOneBefore();

private:
    TWorkFolder Folder;
};

void TestPlayerCommands::redoPutsBackWhatUndoTookBack()
{
    TStory story;
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarP1.txt"), TwoRowsOfFive));
    const QList<TMoveRec> clicks = {{mbLeft, 2, 1}, {mbLeft, 2, 3}, {mbRight, 1, 6}, {mbLeft, 2, 5}};
    std::vector<TEngineState> states;
    for (const TMoveRec& click : clicks) {
        story.Control->ClickLine(click.Button, click.Row, click.Col);
        states.emplace_back(story.Game());
    }
    QVERIFY(!(story.View.PlayerCommands & pcRedo));

    for (int i = 0; i < 3; ++i)
        story.Control->ButtonUndoClick();
    QCOMPARE(int(story.Control->RedoMoves().size()), 3);
    QVERIFY(story.View.PlayerCommands & pcRedo);
    for (std::size_t i = 1; i < states.size(); ++i) {
        story.Control->ButtonRedoClick();
        QVERIFY2(TEngineState(story.Game()) == states[i], qPrintable(QStringLiteral("redo %1").arg(i)));
    }
    QVERIFY(!(story.View.PlayerCommands & pcRedo));

    // A new move after an undo: what was taken back cannot come back.
    story.Control->ButtonUndoClick();
    story.Control->ClickLine(mbLeft, 2, 7);
    QVERIFY(story.Control->RedoMoves().empty());
    QVERIFY(!(story.View.PlayerCommands & pcRedo));
    story.Control->ButtonRedoClick();
    QCOMPARE(int(story.Game().MoveCount), 4);
    QCOMPARE(story.Game().Moves[4], (TMoveRec{mbLeft, 2, 7}));
}

void TestPlayerCommands::aFailureOutlinesItsRoomsUntilTheNextMove()
{
    TStory story;
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarP2.txt"), RowOfFour));
    story.Control->ClickLine(mbLeft, 1, 2);
    QVERIFY(story.View.Marks.empty());
    story.Control->ClickLine(mbLeft, 1, 6);  // cells 1 | 2 3 | 4: the middle room fails

    QCOMPARE(story.View.Messages.last(), QString::fromUtf16(FailureMessage) + QLatin1Char('\n')
                                             + QString::fromUtf16(FailedRoomsMessage).arg(1));
    QCOMPARE(Sorted(story.View.Marks), (TBoardMarks{{mkFailedRoom, 1, 3}, {mkFailedRoom, 1, 5}}));
    story.Control->ClickLine(mbLeft, 1, 4);  // four rooms for three stars: not judged
    QVERIFY(story.View.Marks.empty());
}

void TestPlayerCommands::roomsAreJudgedAsTheyCloseOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("autoJudge");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

// The same moves with and without judging as rooms close. Off, the colours are those of the
// engine alone; on, a room of one star is judged when a move closes or opens it.
void TestPlayerCommands::roomsAreJudgedAsTheyCloseOnlyWhenAsked()
{
    QFETCH(bool, autoJudge);
    TStory story;
    story.Control->Aids().SetAutoJudge(autoJudge);
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarP3.txt"), ClosingRoom));
    auto plain = LoadGame(PuzzleText(ClosingRoom), true);
    QVERIFY(plain);
    const QList<TMoveRec> clicks = {{mbLeft, 1, 2}, {mbRight, 1, 2}, {mbLeft, 1, 2}, {mbLeft, 1, 6}};
    // Whether cell 1 is coloured after each click with judging on; the last click fills the
    // board, which is judged whole either way.
    const QList<bool> firstColoured = {true, false, true, true};
    const TColor white = RoomFillColours[scWhite];
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        const TMoveRec& click = clicks[i];
        story.Control->ClickLine(click.Button, click.Row, click.Col);
        plain->MarkLine(click.Button, click.Row, click.Col);
        if (autoJudge)
            QCOMPARE(story.Game().Grid(1, 1).FillColor, firstColoured[i] ? white : clWhite);
        else
            QCOMPARE(CellColours(story.Game()), CellColours(*plain));
    }
    QCOMPARE(story.Control->GameState, gsSolved);
}

// The built-in sample is solved by logic alone: pressing H twice, again and again, shows each
// step and then draws it, up to the congratulation, which then keeps no record.
void TestPlayerCommands::hintsAppliedOneAfterAnotherSolveThePuzzle()
{
    TStory story;
    story.Control->ChoosePanel(pnSolving);
    story.Control->ButtonStartClick();
    int hints = 0;
    int namedStars = 0;
    while (story.Control->GameState == gsRunning && hints < 5000) {
        story.Control->ButtonHintClick();
        story.Control->Aids().FinishPendingAid();
        ++hints;
        QVERIFY2(!story.View.Marks.empty() && story.View.Marks.front().Kind == mkHint,
                 qPrintable(story.View.Status));
        QVERIFY(!story.View.Status.isEmpty());
        // Every star the sentence names carries its letter on the board, and no other does.
        QStringList namedInText;
        static const QRegularExpression starName(QStringLiteral("星([A-Z]+)"));
        for (const QRegularExpressionMatch& m : starName.globalMatch(story.View.Status))
            if (!namedInText.contains(m.captured(1)))
                namedInText << m.captured(1);
        QStringList labelled;
        for (const TBoardMark& mark : story.View.Marks) {
            if (mark.Kind != mkStarName)
                continue;
            const TRowCol star = story.Game().Stars[static_cast<std::size_t>(mark.Label + 1)];
            QCOMPARE(QPoint(mark.Col, mark.Row), QPoint(star.Col, star.Row));
            labelled << QString::fromStdString(StarName(mark.Label));
        }
        QCOMPARE(labelled, namedInText);
        namedStars += int(labelled.size());
        const int moves = story.Game().MoveCount;
        story.Control->ButtonHintClick();
        QVERIFY(story.Game().MoveCount > moves);
    }
    QCOMPARE(story.Control->GameState, gsSolved);
    QVERIFY(namedStars > 0);
    QCOMPARE(story.Control->Aids().HintsUsed(), hints);
    QVERIFY(story.View.Messages.last().startsWith(QString::fromUtf16(SuccessMessage) + QLatin1Char('\n')));
    QVERIFY(story.View.Messages.last().contains(QStringLiteral("ヒント %1 回").arg(hints)));
}

// A puzzle with a place in the record book, solved with one hint in what would be a new best
// time: the congratulation counts the help, and nothing is written.
void TestPlayerCommands::helpUsedKeepsNoRecord()
{
    TStory story;
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarP6.txt"), {".....", ".w.b.", "....."}));
    const QByteArray book = FileBytes(QString::fromLatin1(RecordBookFileName));
    QCOMPARE(story.Game().BestSeconds, NoRecordSeconds);  // any time would be a new best
    story.Advance(61.0);
    story.Control->TimerTimer();

    story.Control->ButtonHintClick();
    story.Control->Aids().FinishPendingAid();
    story.Control->ButtonHintClick();

    QCOMPARE(story.Control->GameState, gsSolved);
    QCOMPARE(story.View.Messages.last(),
             QString::fromUtf16(SuccessMessage)
                 + QStringLiteral("\n時間 1分1秒　ヒント 1 回　間違い調べ 0 回\n"
                                  "助けを借りて解いたので、記録は付けず、解答ファイルも書きません。"));
    QCOMPARE(FileBytes(QString::fromLatin1(RecordBookFileName)), book);
    QCOMPARE(story.Game().BestSeconds, NoRecordSeconds);
    QVERIFY(!QFile::exists(QStringLiteral("BrindlemarP6_Kotae.txt")));
    QCOMPARE(story.View.FormCaption, PuzzleCaption(QStringLiteral("BrindlemarP6"), false, 0));
}

// Help used before a save is still counted after the game is opened again in a new run: the
// congratulation names it and no record or answer file is written. The count is a last line
// after the moves, which only a game that used help has.
void TestPlayerCommands::helpUsedIsKeptWithTheSavedGame()
{
    const QString game = QStringLiteral("BrindlemarG_P7.txt");
    {
        TStory story;
        QVERIFY(story.StartPicture(QStringLiteral("BrindlemarP7.txt"), TwoRowsOfFive));
        story.Control->ClickLine(mbLeft, 2, 1);
        story.Control->ButtonHintClick();
        story.Control->Aids().FinishPendingAid();
        story.Control->ButtonCheckLinesClick();
        story.Control->Aids().FinishPendingAid();
        story.Control->ButtonPauseClick();
        story.View.SaveChoices << game;
        story.Control->SaveGame();
        const QList<QByteArray> lines = FileBytes(game).split('\n');
        // The header, 5 grid lines, the moves line, one move, the help line and the end.
        QCOMPARE(lines.size(), 1 + 5 + 1 + 1 + 1 + 1);
        QCOMPARE(lines[7], QByteArray("   1   2   1\r"));
        QCOMPARE(lines[8], QByteArray("HELP   1   1\r"));
    }

    TStory story;
    story.Control->ChoosePanel(pnSolving);
    story.Open(game, 2);
    QCOMPARE(story.Control->Aids().HintsUsed(), 1);
    QCOMPARE(story.Control->Aids().ChecksUsed(), 1);
    story.Control->ButtonContinueClick();
    for (const auto& [r, c] : {std::pair{2, 3}, {2, 5}, {2, 7}, {2, 9}, {1, 4}, {3, 4}})
        story.Control->ClickLine(mbLeft, static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
    QCOMPARE(story.Control->GameState, gsSolved);
    QVERIFY(story.View.Messages.last().contains(QStringLiteral("ヒント 1 回　間違い調べ 1 回")));
    QVERIFY(!QFile::exists(QStringLiteral("BrindlemarP7_Kotae.txt")));
    QVERIFY(!QFile::exists(QStringLiteral("BrindlemarG_P7_Kotae.txt")));

    // Start plays the puzzle afresh: no help used, and a save has no help line.
    story.View.Answers << true;  // the solved game was not saved
    story.Control->ButtonStartClick();
    QCOMPARE(story.Control->Aids().HintsUsed(), 0);
    story.Control->ClickLine(mbLeft, 2, 1);
    story.Control->ButtonPauseClick();
    story.View.SaveChoices << game;
    story.Control->SaveGame();
    QVERIFY(!FileBytes(game).contains("HELP"));
}

// Planted: two black lines that the one solution does not draw, a silver mark on a line it
// draws, and one right line of each kind, which are not marked.
void TestPlayerCommands::checkMarksExactlyTheWrongLines()
{
    TStory story;
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarP4.txt"), TwoRowsOfFive));
    for (const TMoveRec& click : {TMoveRec{mbLeft, 1, 6}, TMoveRec{mbLeft, 3, 8}, TMoveRec{mbRight, 2, 5},
                                  TMoveRec{mbLeft, 1, 4}, TMoveRec{mbRight, 3, 6}})
        story.Control->ClickLine(click.Button, click.Row, click.Col);

    story.Control->ButtonCheckLinesClick();
    story.Control->Aids().FinishPendingAid();

    QCOMPARE(Sorted(story.View.Marks),
             Sorted({{mkWrongLine, 1, 6}, {mkWrongLine, 3, 8}, {mkMissingLine, 2, 5}}));
    QCOMPARE(story.Control->Aids().ChecksUsed(), 1);
    // The next move clears the marks.
    story.Control->ClickLine(mbLeft, 2, 1);
    QVERIFY(story.View.Marks.empty());
}

void TestPlayerCommands::hintOnAWrongPositionSaysSo()
{
    TStory story;
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarP5.txt"), TwoRowsOfFive));
    story.Control->ClickLine(mbLeft, 1, 6);
    const int moves = story.Game().MoveCount;

    story.Control->ButtonHintClick();
    story.Control->Aids().FinishPendingAid();
    QCOMPARE(story.View.Marks, (TBoardMarks{{mkWrongLine, 1, 6}}));
    QVERIFY2(story.View.Status.contains(QStringLiteral("間違いを調べる")), qPrintable(story.View.Status));
    story.Control->ButtonHintClick();  // nothing to apply: it says so again
    QCOMPARE(int(story.Game().MoveCount), moves);
    QCOMPARE(story.Control->Aids().HintsUsed(), 2);
}

void TestPlayerCommands::aidsWaitForARunningGame()
{
    TStory story;
    story.Control->ChoosePanel(pnSolving);
    QCOMPARE(story.View.PlayerCommands, std::uint8_t{0});
    story.Control->ButtonHintClick();
    story.Control->ButtonCheckLinesClick();
    QVERIFY(!story.Control->Aids().AidPending());
    QVERIFY(story.View.Marks.empty());
    QCOMPARE(story.Control->Aids().HintsUsed() + story.Control->Aids().ChecksUsed(), 0);
    story.Control->ButtonStartClick();
    QCOMPARE(story.View.PlayerCommands, std::uint8_t{pcHint | pcCheckLines});
}

// The aids worked out the puzzle that was played; the edited problem tried next is another
// puzzle (here one without stars, which has no solution), and the check speaks of it.
// The session says at arrival whether the game still runs: a hint whose analysis arrives
// during a pause is not shown (nor counted), and a check that waits in a running game is shown
// when its solution arrives. The analysis is kept: the next hint shows at once.
void TestPlayerCommands::workArrivingWhileNoGameRunsShowsNothing()
{
    TStory story;
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarP8.txt"), TwoRowsOfFive));
    story.Control->ButtonHintClick();
    QCOMPARE(story.View.Status, QStringLiteral("ヒントを考えています…"));
    story.Control->ButtonPauseClick();
    story.Control->Aids().FinishPendingAid();
    QVERIFY(!story.Control->Aids().AidPending());
    QCOMPARE(story.Control->Aids().HintsUsed(), 0);
    QVERIFY(story.View.Marks.empty());

    story.Control->ButtonContinueClick();
    story.Control->ButtonCheckLinesClick();
    QVERIFY(story.Control->Aids().AidPending());
    story.Control->Aids().FinishPendingAid();
    QCOMPARE(story.Control->Aids().ChecksUsed(), 1);
    QCOMPARE(story.View.Status, QStringLiteral("間違った線はありません。"));

    story.Control->ButtonHintClick();
    QVERIFY(!story.Control->Aids().AidPending());
    QCOMPARE(story.Control->Aids().HintsUsed(), 1);
    QVERIFY(!story.View.Marks.empty());
}

void TestPlayerCommands::aidsWorkOnTheTriedProblemNotTheOneBefore()
{
    TStory story;
    QVERIFY(story.StartPicture(QStringLiteral("BrindlemarP9.txt"), TwoRowsOfFive));
    story.Control->ButtonCheckLinesClick();
    story.Control->Aids().FinishPendingAid();
    QVERIFY(!story.View.Status.contains(QStringLiteral("解がない")));

    story.Control->ChoosePanel(pnEditing);
    story.View.Answers << true;
    story.Control->ClearAllStars();
    story.Control->TryProblem();
    QCOMPARE(story.Control->GameState, gsRunning);
    story.Control->ButtonCheckLinesClick();
    story.Control->Aids().FinishPendingAid();
    QCOMPARE(story.View.Status, QStringLiteral("この問題には解がないので、線を調べられません。"));
}

QTEST_GUILESS_MAIN(TestPlayerCommands)
#include "tst_playercommands.moc"
