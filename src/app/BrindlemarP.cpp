// Program start: one main window for the whole run.

#include "DataPaths.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Qt aborts when the window system cannot be reached; say so plainly instead.
bool DisplayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    if (platform.startsWith("wayland"))
        return !qgetenv("WAYLAND_DISPLAY").isEmpty();
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// The icon's PNG files from the data folder; the theme's copy when they are not found.
QIcon WindowIcon()
{
    const TDataPaths paths = TDataPaths::ForProgram(QCoreApplication::applicationDirPath());
    QIcon icon;
    for (const QString& file : paths.IconFiles())
        icon.addFile(file);
    return icon.isNull() ? QIcon::fromTheme(TDataPaths::AppId()) : icon;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!DisplayAvailable()) {
        std::fputs("画面が見つかりません。デスクトップの中で起動してください。\n"
                   "No display found (DISPLAY and WAYLAND_DISPLAY are not set): start the "
                   "program from a desktop session.\n",
                   stderr);
        return EXIT_FAILURE;
    }

    QApplication app(argc, argv);
    // Where QSettings keeps the program's few settings (the recent files).
    QCoreApplication::setOrganizationName(QStringLiteral("Brindlemar"));
    QCoreApplication::setApplicationName(QStringLiteral("brindlemar"));
    // The desktop entry's name lets Wayland match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(TDataPaths::AppId());
    QApplication::setWindowIcon(WindowIcon());
    // Qt's own texts in Japanese: the buttons of message boxes (はい, キャンセル) and the file
    // dialogs. Without the translation file they stay in English.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // The window holds megabytes of fixed arrays: keep it on the heap.
    auto formMain = std::make_unique<TFormMain>();
    formMain->Library->ShippedPuzzleFolder =
        TDataPaths::ForProgram(QCoreApplication::applicationDirPath()).PuzzleFolder();
    formMain->show();
    return app.exec();
}
