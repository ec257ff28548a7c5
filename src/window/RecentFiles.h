#pragma once
// The list of recently used files, kept in the settings, and the menu that shows it
// (ファイル → 最近使ったファイル): the most recently opened or saved files first, at most
// MaxRecentFiles, each with the panel it was used in (tag 1 the problem panel, 2 the solving
// panel, as the panels' buttons are tagged). Numbered 1 to 9, then 0, as keys to press while
// the menu is open.

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QMenu;

struct TRecentFile {
    QString Path;
    int Tag = 2;
};

class TRecentFiles final : public QObject {
public:
    static constexpr int MaxRecentFiles = 10;

    // open is called with the index of the file picked in the menu.
    TRecentFiles(QMenu* menu, std::function<void(int index)> open);

    std::vector<TRecentFile> Files() const;
    // The file moves to the top of the list, with the panel it was used in now.
    void Used(const QString& path, int tag);
    // The file of the list at index leaves it.
    void Forget(int index);

private:
    QMenu* Menu;
    std::function<void(int index)> OpenPicked;

    void Store(const std::vector<TRecentFile>& files);
    void Fill();
};
