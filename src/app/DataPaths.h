#pragma once

// Where the program finds the files it ships with: in the data folder beside its bin folder
// (<prefix>/share beside <prefix>/bin), found relative to the executable so that any install
// prefix works. The build lays out the same tree around the built executable, so a program run
// from the build folder finds its files the same way.

#include <QList>
#include <QString>
#include <QStringList>

class TDataPaths {
public:
    // appDir: the folder of the running executable; binToData: the data folder relative to it.
    TDataPaths(const QString& appDir, const QString& binToData);

    // The paths of this program, as the build configured them.
    static TDataPaths ForProgram(const QString& appDir);

    // The data folder, absolute and cleaned; it need not exist.
    QString DataFolder() const { return Folder; }
    // The existing file or folder at a path relative to the data folder, or empty.
    QString Find(const QString& relative) const;

    // The shipped puzzles, or empty when there are none.
    QString PuzzleFolder() const;
    // The program's icon as the PNG files of the sizes that exist, smallest first.
    QStringList IconFiles() const;

    // The id shared by the desktop entry, the icon and the metadata.
    static QString AppId();
    // The pixel sizes the icon comes in as PNG, ascending.
    static const QList<int>& IconSizes();
    // Where the icon of a size lies, relative to the data folder.
    static QString IconPath(int size);

private:
    QString Folder;
};
