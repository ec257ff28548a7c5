#pragma once
// The list of recently used files, kept in the settings, and the menu that shows it
// (ファイル → 最近使ったファイル): the most recently opened or saved files first, at most
// MaxRecentFiles, each with the panel it was used in (tag 1 the problem panel, 2 the solving
// panel, as the panels' buttons are tagged). Numbered 1 to 9, then 0, as keys to press while
// the menu is open.

#include <QObject>
#include <QString>

#include <vector>

class QMenu;

struct TRecentFile {
    QString Path;
    int Tag = 2;
};

class TRecentFiles final : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxRecentFiles = 10;

    explicit TRecentFiles(QMenu* menu);

    std::vector<TRecentFile> Files() const;
    // The file moves to the top of the list, with the panel it was used in now.
    void Used(const QString& path, int tag);
    // The file of the list at index leaves it.
    void Forget(int index);

signals:
    // The file of the list at index was picked in the menu.
    void FilePicked(int index);

private:
    QMenu* Menu;

    void Store(const std::vector<TRecentFile>& files);
    void Fill();
};
