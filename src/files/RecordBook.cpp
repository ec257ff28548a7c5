// Placeholder until the record book lands.
#include "board/PuzzleGame.h"
// These four do nothing but return false: no name is kept, no book is read and no time is stored.
bool TPuzzleGame::SetPuzzleName(const QString&) { return false; }
bool TPuzzleGame::LookUpRecord() { return false; }
bool TPuzzleGame::OpenRecordBook() { return false; }
bool TPuzzleGame::StoreBestTime() { return false; }
#include <QDate>
#include <QLocale>
QString TPuzzleGame::TodayText() const
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}
