#pragma once
// What the tests of the main window share: their settings kept apart, a work folder for each
// test (WorkFolder.h), and the 2 x 2 puzzle of four stars with its problem file and a saved
// game of it in that folder.

#include "CrLfFiles.h"
#include "TestBoards.h"
#include "WorkFolder.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <array>
#include <memory>

// Settings the windows write (the recent files) go to the folder, under a name of their own,
// and the application stays when a test closes its last window. False when the folder is not
// there.
inline bool KeepWindowSettingsIn(const QTemporaryDir& folder)
{
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setOrganizationName(QStringLiteral("Brindlemar"));
    QCoreApplication::setApplicationName(QStringLiteral("brindlemar-test"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    return folder.isValid();
}

// A 2 x 2 board with a star in every cell. The two middle lines solve it: four left clicks
// (FourStarsSolution), the second, third and fourth of which each split off a room.
inline QStringList FourStars()
{
    QStringList picture = BlankPicture(2, 2);
    PutStar(picture, 1, 1, 'w');
    PutStar(picture, 1, 3, 'b');
    PutStar(picture, 3, 1, 'b');
    PutStar(picture, 3, 3, 'w');
    return picture;
}

inline constexpr std::array<TMoveRec, 4> FourStarsSolution = {
    {{1, 1, 2}, {1, 3, 2}, {1, 2, 1}, {1, 2, 3}}};

inline const QString ProblemFile = QStringLiteral("BrindlemarG01.txt");
inline const QString GameFile = QStringLiteral("BrindlemarG01_game.txt");

// Writes the four-star problem as ProblemFile and, as GameFile, a game of it with the first
// two moves of the solution played in 30 s, into the current folder.
inline bool WriteFourStarFiles()
{
    return WriteCrLfLines(ProblemFile, PuzzleText(FourStars()))
           && WriteCrLfLines(GameFile, GameText(FourStars(),
                                                {FourStarsSolution[0], FourStarsSolution[1]}, 30));
}

// The folders of a test case of the main window: its settings kept apart for the whole case,
// and for each test a fresh work folder with the four-star files written into it.
struct TFormFolders {
    std::unique_ptr<TWorkFolder> Work;
    QTemporaryDir Settings;  // the recent files the window keeps

    bool EnterCase() { return KeepWindowSettingsIn(Settings); }
    bool EnterTest() { return EnterFreshWorkFolder(Work) && WriteFourStarFiles(); }
    void LeaveTest() { Work.reset(); }
};
