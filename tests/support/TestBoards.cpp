/*
 * Builds games from text pictures and turns their change records into lines that tests can
 * compare. A picture reaches a game either through LoadPicture, which registers the stars
 * directly, or as puzzle text through LoadGame, which runs the game's own text loader. Records
 * wait in Changes until Calls moves them to Lines; RoomCaption and Count go through Calls first,
 * so they take in the latest records.
 */
#include "TestBoards.h"

#include "control/GameController.h"

TRecordingGame::TRecordingGame()
{
    // The lambda reads Today at each call, so a test can change the date after the game is built.
    RecordDate = [this] { return Today; };
}

QString ChangeText(const TChange& c)
{
    const auto at = [&c](const char* name) {
        return QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(c.Row).arg(c.Col);
    };
    switch (c.Kind) {
    case ckSegment:
        return at("Segment");
    case ckSegmentBack:
        return at("SegmentBack");
    case ckCell:
        return at("Cell");
    case ckStar:
        return at("Star");
    case ckStarCycled:
        return at("StarCycled");
    case ckBoard:
        return QStringLiteral("Board");
    case ckLaidOut:
        return QStringLiteral("LaidOut");
    case ckCounts:
        // With 2 rooms and 0 stars the padded form gives "   2/0" and the plain one "2/0".
        return QStringLiteral("Caption ")
               + (c.Padded ? QString::asprintf("%4d/%1d", c.Rooms, c.Stars)
                           : QString::asprintf("%1d/%1d", c.Rooms, c.Stars));
    case ckRefused:
        return QStringLiteral("Beep");
    case ckMessage:
        return QStringLiteral("Message ") + c.Text;
    case ckError:
        return QStringLiteral("Error ") + c.Text;
    case ckNamed:
        return QStringLiteral("FormCaption ") + PuzzleCaption(c.Text, c.WithRecord, c.BestSeconds);
    case ckFileWritten:
        return QStringLiteral("Written ") + c.Text;
    case ckSolved:
        return QStringLiteral("Solved %1").arg(int(c.Outcome));
    }
    return QString();
}

QStringList& TRecordingGame::Calls()
{
    for (const TChange& c : Changes) {
        Lines << ChangeText(c);
        // Dropping the 8 characters of "Caption " leaves the counts with their padding: "Caption
        // 2/0" becomes "   2/0".
        if (c.Kind == ckCounts)
            LastCaption = Lines.last().mid(8);
    }
    // Without this the next call would append the same records again.
    Changes.clear();
    return Lines;
}

QString TRecordingGame::RoomCaption()
{
    Calls();
    return LastCaption;
}

int TRecordingGame::Count(const QString& prefix)
{
    int n = 0;
    // A bare "Segment" also counts the SegmentBack lines; "Segment " with its blank counts the
    // forward ones alone. Star and StarCycled differ in the same way.
    for (const QString& call : Calls())
        n += call.startsWith(prefix) ? 1 : 0;
    return n;
}

QStringList BlankPicture(int rows, int cols)
{
    return QStringList(2 * rows + 1, QString(2 * cols + 1, QChar('.')));
}

void PutStar(QStringList& picture, int row, int col, QChar star) { picture[row][col] = star; }

bool LoadPicture(TPuzzleGame& game, const QStringList& picture)
{
    // Undoes the 2 * n + 1 of the picture: 13 lines give 6 rows. The picture must have at least
    // one line, because front() is read next.
    const int rows = static_cast<int>((picture.size() - 1) / 2);
    const int cols = static_cast<int>((picture.front().size() - 1) / 2);
    if (!game.SetBoardSize(rows, cols))
        return false;
    game.InitBoard();
    for (int r = 0; r <= 2 * rows; ++r) {
        for (int c = 0; c <= 2 * cols; ++c) {
            const QChar ch = picture[r][c];
            // Characters other than "w" and "b" register nothing, so a mistyped star is passed
            // over silently.
            if (ch == QChar('w'))
                game.RegisterStar(r, c, scWhite);
            else if (ch == QChar('b'))
                game.RegisterStar(r, c, scBlack);
        }
    }
    game.TakeSnapshot();
    game.RestartPuzzle();
    return true;
}

std::unique_ptr<TRecordingGame> StartGame(const QStringList& picture)
{
    auto game = std::make_unique<TRecordingGame>();
    if (!LoadPicture(*game, picture))
        return nullptr;
    // Calls first moves the waiting records into Lines, and the clear then empties both.
    // LastCaption is kept, so RoomCaption can still tell the counts from the start of the game.
    game->Calls().clear();
    return game;
}

std::unique_ptr<TRecordingGame> StartGame(int rows, int cols)
{
    return StartGame(BlankPicture(rows, cols));
}

QStringList PuzzleText(const QStringList& picture)
{
    const auto rows = (picture.size() - 1) / 2;
    const auto cols = (picture.front().size() - 1) / 2;
    // A 6 x 6 board gets the header "   6   6", each number in a field of four.
    return QStringList{QString::asprintf("%4d%4d", int(rows), int(cols))} + picture;
}

QStringList GameText(const QStringList& picture, const QList<TMoveRec>& moves, int seconds)
{
    QStringList text = PuzzleText(picture);
    text << QString::asprintf("%4d %d", int(moves.size()), seconds);
    for (const TMoveRec& m : moves)
        text << QString::asprintf("%4d%4d%4d", m.Button, m.Row, m.Col);
    return text;
}

std::unique_ptr<TRecordingGame> LoadGame(const QStringList& text, bool withMoves)
{
    auto game = std::make_unique<TRecordingGame>();
    game->MemoMondai = text;
    if (!game->LoadPuzzleLines(withMoves))
        return nullptr;
    return game;
}

void RemoveMemberByWalk(TPuzzleGame& game, TGroupPool& pool, std::int16_t row, std::int16_t col)
{
    TGridPoint& p = game.Grid(row, col);
    TGroupRec& rec = pool.Groups[p.GroupNo];
    const TRowCol self = PackRowCol(row, col);
    TRowCol* link = &rec.Head;
    // Following the address of each link, starting with Head, lets the first member be unlinked
    // like any other. The point must be on its group's list, since the loop has no other end.
    while (!(*link == self))
        link = &game.Grid[*link].NextMember;
    // For members A, B, C, removing B makes C's PrevMember A and A's NextMember C, and Count drops
    // from 3 to 2. The removed point keeps its own links and GroupNo.
    game.Grid[p.NextMember].PrevMember = p.PrevMember;
    *link = p.NextMember;
    --rec.Count;
}
