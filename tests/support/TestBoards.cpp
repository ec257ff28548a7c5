#include "TestBoards.h"

int TRecordingGame::Count(const QString& prefix) const
{
    int n = 0;
    for (const QString& call : Calls)
        n += call.startsWith(prefix) ? 1 : 0;
    return n;
}

void TRecordingGame::Beep() { Calls << QStringLiteral("Beep"); }

namespace {

QString LineCall(const char* name, std::int16_t row, std::int16_t col, TColor colour, int width,
                 bool restoreStars)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(QLatin1String(name))
        .arg(row)
        .arg(col)
        .arg(colour, 6, 16, QChar('0'))
        .arg(width)
        .arg(restoreStars ? 1 : 0);
}

}  // namespace

void TRecordingGame::PaintVLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                                bool restoreStars)
{
    Calls << LineCall("PaintVLine", row, col, colour, width, restoreStars);
}

void TRecordingGame::PaintHLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                                bool restoreStars)
{
    Calls << LineCall("PaintHLine", row, col, colour, width, restoreStars);
}

void TRecordingGame::RepaintVLine(std::int16_t row, std::int16_t col)
{
    Calls << QStringLiteral("RepaintVLine %1 %2").arg(row).arg(col);
}

void TRecordingGame::RepaintHLine(std::int16_t row, std::int16_t col)
{
    Calls << QStringLiteral("RepaintHLine %1 %2").arg(row).arg(col);
}

void TRecordingGame::PaintCell(std::int16_t row, std::int16_t col)
{
    Calls << QStringLiteral("PaintCell %1 %2").arg(row).arg(col);
}

void TRecordingGame::PaintStar(std::int16_t row, std::int16_t col)
{
    Calls << QStringLiteral("PaintStar %1 %2").arg(row).arg(col);
}

void TRecordingGame::PaintBoard() { Calls << QStringLiteral("PaintBoard"); }

void TRecordingGame::FitBoard() { Calls << QStringLiteral("FitBoard"); }

void TRecordingGame::SetPanelRoomCaption(const QString& caption)
{
    RoomCaption = caption;
    Calls << QStringLiteral("Caption ") + caption;
}

void TRecordingGame::SetPanelTimeCaption(const QString& caption)
{
    Calls << QStringLiteral("Time ") + caption;
}

void TRecordingGame::SetFormCaption(const QString& caption)
{
    Calls << QStringLiteral("FormCaption ") + caption;
}

void TRecordingGame::EnableCommands(std::uint16_t mask)
{
    Calls << QStringLiteral("EnableCommands %1").arg(mask);
}

void TRecordingGame::SetUndoEnabled(bool enabled)
{
    Calls << QStringLiteral("Undo %1").arg(enabled ? 1 : 0);
}

void TRecordingGame::SetTimerEnabled(bool enabled)
{
    Calls << QStringLiteral("Timer %1").arg(enabled ? 1 : 0);
}

void TRecordingGame::ProcessPendingEvents() { Calls << QStringLiteral("Events"); }

void TRecordingGame::ShowMessage(const QString& text) { Calls << QStringLiteral("Message ") + text; }

void TRecordingGame::ShowError(const QString& text) { Calls << QStringLiteral("Error ") + text; }

QString TRecordingGame::TodayText() const { return Today; }

QStringList BlankPicture(int rows, int cols)
{
    return QStringList(2 * rows + 1, QString(2 * cols + 1, QChar('.')));
}

void PutStar(QStringList& picture, int row, int col, QChar star) { picture[row][col] = star; }

bool LoadPicture(TPuzzleGame& game, const QStringList& picture)
{
    const int rows = static_cast<int>((picture.size() - 1) / 2);
    const int cols = static_cast<int>((picture.front().size() - 1) / 2);
    if (!game.SetBoardSize(rows, cols))
        return false;
    game.InitBoard();
    for (int r = 0; r <= 2 * rows; ++r) {
        for (int c = 0; c <= 2 * cols; ++c) {
            const QChar ch = picture[r][c];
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
    game->Calls.clear();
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
    while (!(*link == self))
        link = &game.Grid[*link].NextMember;
    game.Grid[p.NextMember].PrevMember = p.PrevMember;
    *link = p.NextMember;
    --rec.Count;
}
