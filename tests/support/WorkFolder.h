#pragma once
// A fresh temporary folder made the current directory for one test, so that the files the
// program writes under bare names (record book, report, answer file) land there. The previous
// current directory comes back, and the folder goes, when the object ends.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class TWorkFolder {
public:
    TWorkFolder() : Previous(QDir::currentPath())
    {
        Entered = Folder.isValid() && QDir::setCurrent(Folder.path());
    }
    ~TWorkFolder() { QDir::setCurrent(Previous); }
    TWorkFolder(const TWorkFolder&) = delete;
    TWorkFolder& operator=(const TWorkFolder&) = delete;

    // True when the folder exists and is the current directory.
    bool IsEntered() const { return Entered; }
    QString Path() const { return Folder.path(); }

private:
    QString Previous;
    QTemporaryDir Folder;
    bool Entered = false;
};

// Puts a fresh work folder in place of the one a test had before; the old folder hands the
// current directory back first. True when the new folder is entered.
inline bool EnterFreshWorkFolder(std::unique_ptr<TWorkFolder>& folder)
{
    folder.reset();
    folder = std::make_unique<TWorkFolder>();
    return folder->IsEntered();
}
