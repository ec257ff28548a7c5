/*
 * Each lookup joins a relative path to one folder fixed at construction and tests the disk afresh,
 * so a missing item comes back as an empty string, not an error.
 */
#include "DataPaths.h"

#include <QDir>
#include <QFileInfo>

#if !defined(BRINDLEMAR_APP_ID) || !defined(BRINDLEMAR_BIN_TO_DATA) \
    || !defined(BRINDLEMAR_ICON_SIZES)
#error "the build sets the application id, the data folder and the icon sizes"
#endif

// cleanPath folds ".." by text alone: "/opt/x/bin" with "../share" gives "/opt/x/share", whether
// or not either exists.
TDataPaths::TDataPaths(const QString& appDir, const QString& binToData)
    : Folder(QDir::cleanPath(QDir(appDir).absoluteFilePath(binToData)))
{
}

TDataPaths TDataPaths::ForProgram(const QString& appDir)
{
    return TDataPaths(appDir, QStringLiteral(BRINDLEMAR_BIN_TO_DATA));
}

QString TDataPaths::Find(const QString& relative) const
{
    const QString path = QDir(Folder).filePath(relative);
    return QFileInfo::exists(path) ? path : QString();
}

QString TDataPaths::PuzzleFolder() const
{
    const QString folder = Find(QStringLiteral("brindlemar/puzzles"));
    // A plain file of that name counts as no folder.
    return QFileInfo(folder).isDir() ? folder : QString();
}

QStringList TDataPaths::IconFiles() const
{
    QStringList files;
    for (const int size : IconSizes())
        if (const QString path = Find(IconPath(size)); QFileInfo(path).isFile())
            files << path;
    return files;
}

QString TDataPaths::AppId() { return QStringLiteral(BRINDLEMAR_APP_ID); }

const QList<int>& TDataPaths::IconSizes()
{
    // The macro must expand to a comma-separated list of integers.
    static const QList<int> sizes{BRINDLEMAR_ICON_SIZES};
    return sizes;
}

QString TDataPaths::IconPath(int size)
{
    // The first arg fills both %1 marks, so 48 gives "48x48".
    return QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId());
}
