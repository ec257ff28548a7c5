/*
 * Keeps a short history of files in QSettings and mirrors it in a menu. The stored list is the
 * only copy: each operation reads it afresh through Files, changes that vector, writes it back
 * whole with Store and rebuilds the menu with Fill. The index carried by FilePicked and taken by
 * Forget is a position in what Files returns, so it holds only until the next Used or Forget
 * reorders the list.
 */
#include "window/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <utility>

namespace {

const QString RecentFilesKey = QStringLiteral("RecentFiles");
const QString RecentPathKey = QStringLiteral("Path");
const QString RecentTagKey = QStringLiteral("Tag");

// Two paths name the same file when their absolute, cleaned forms are equal.
QString SameFileKey(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

// The menu is also the parent, so this object is destroyed with it and Menu needs no null check.
TRecentFiles::TRecentFiles(QMenu* menu) : QObject(menu), Menu(menu)
{
    Menu->setToolTipsVisible(true);
    // Refilling on each opening picks up changes made to the settings by something other than this
    // object.
    connect(Menu, &QMenu::aboutToShow, this, [this] { Fill(); });
    Fill();
}

void TRecentFiles::Forget(int index)
{
    std::vector<TRecentFile> files = Files();
    if (index < 0 || index >= static_cast<int>(files.size()))
        return;
    files.erase(files.begin() + index);
    Store(files);
    Fill();
}

std::vector<TRecentFile> TRecentFiles::Files() const
{
    std::vector<TRecentFile> files;
    QSettings settings;
    const int count = settings.beginReadArray(RecentFilesKey);
    for (int i = 0; i < count && static_cast<int>(files.size()) < MaxRecentFiles; ++i) {
        settings.setArrayIndex(i);
        TRecentFile file{settings.value(RecentPathKey).toString(),
                         settings.value(RecentTagKey, 2).toInt()};
        // Entries with an empty path or an unknown tag are skipped without counting towards the
        // limit, so a position here can differ from the stored array index. Both the menu and
        // Forget use the filtered position.
        if (!file.Path.isEmpty() && (file.Tag == 1 || file.Tag == 2))
            files.push_back(file);
    }
    settings.endArray();
    return files;
}

void TRecentFiles::Store(const std::vector<TRecentFile>& files)
{
    QSettings settings;
    // Removing the whole group first keeps entries of a longer earlier list from staying in the
    // settings behind a shorter new one.
    settings.remove(RecentFilesKey);
    settings.beginWriteArray(RecentFilesKey, static_cast<int>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        settings.setArrayIndex(static_cast<int>(i));
        settings.setValue(RecentPathKey, files[i].Path);
        settings.setValue(RecentTagKey, files[i].Tag);
    }
    settings.endArray();
}

void TRecentFiles::Used(const QString& path, int tag)
{
    std::vector<TRecentFile> files = Files();
    const QString key = SameFileKey(path);
    // Dropping the older entry before inserting keeps one entry per file, even if its tag has
    // changed. With ten other files listed, the insertion makes eleven and the last is cut off.
    std::erase_if(files, [&key](const TRecentFile& file) { return SameFileKey(file.Path) == key; });
    files.insert(files.begin(), {QFileInfo(path).absoluteFilePath(), tag});
    if (static_cast<int>(files.size()) > MaxRecentFiles)
        files.resize(MaxRecentFiles);
    Store(files);
    Fill();
}

void TRecentFiles::Fill()
{
    Menu->clear();
    const std::vector<TRecentFile> files = Files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QFileInfo info(files[i].Path);
        // Numbered 1 to 9, then 0, as keys to press while the menu is open.
        QAction* action = Menu->addAction(
            QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(info.fileName()));
        action->setToolTip(QDir::toNativeSeparators(files[i].Path));
        action->setData(static_cast<int>(i));
        connect(action, &QAction::triggered, this,
                [this, index = static_cast<int>(i)] { emit FilePicked(index); });
    }
    if (files.empty())
        Menu->addAction(QStringLiteral("（なし）"))->setEnabled(false);
}
