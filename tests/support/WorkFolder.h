#pragma once
// A fresh temporary folder made the current directory for one test, so that the files the
// program writes under bare names (record book, report, answer file) land there. The previous
// current directory comes back, and the folder goes, when the object ends.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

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
