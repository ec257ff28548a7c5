// Where the program finds its shipped files: the data folder beside its bin folder, whatever the
// prefix, and the same layout around the built program.

#include "DataPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes an empty file together with its parent folders, which QFile::open would not create. A
// failed QVERIFY leaves only this helper: the test is marked failed, but the caller runs on.
void Touch(const QString& path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

// Qt Test runs the private slots in order of declaration and pairs a slot with its table by the
// suffix _data, so both names must change together.
class TestDataPaths : public QObject {
    Q_OBJECT

private slots:
    void dataFolderLiesRelativeToTheProgram_data();
    void dataFolderLiesRelativeToTheProgram();
    void iconFilesAreTheExistingSizesInOrder();
    void puzzleFolderOnlyWhenItIsAFolder_data();
    void puzzleFolderOnlyWhenItIsAFolder();
    void builtProgramFindsItsRenderedIcons();
};

void TestDataPaths::dataFolderLiesRelativeToTheProgram_data()
{
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QString>("binToData");
    QTest::addColumn<QString>("folder");
    QTest::newRow("usr") << "/usr/bin" << "../share" << "/usr/share";
    // The slash at the end must not count as a level: one step up from /opt/b/bin/ is still
    // /opt/b.
    QTest::newRow("trailing slash") << "/opt/b/bin/" << "../share" << "/opt/b/share";
    // Three steps up, past bin, games and lib, leave /p.
    QTest::newRow("deeper bin") << "/p/lib/games/bin" << "../../../share" << "/p/share";
    QTest::newRow("data inside") << "/p" << "share" << "/p/share";
}

void TestDataPaths::dataFolderLiesRelativeToTheProgram()
{
    QFETCH(QString, appDir);
    QFETCH(QString, binToData);
    QFETCH(QString, folder);
    QCOMPARE(TDataPaths(appDir, binToData).DataFolder(), folder);
}

void TestDataPaths::iconFilesAreTheExistingSizesInOrder()
{
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QString share = prefix.filePath(QStringLiteral("share"));
    const TDataPaths paths(prefix.filePath(QStringLiteral("bin")), QStringLiteral("../share"));
    // Has to come before the loop, which creates the share folder.
    QVERIFY(paths.IconFiles().isEmpty());  // no data folder at all

    const QList<int>& sizes = TDataPaths::IconSizes();
    // Positions 1 and 2 are read below, so a shorter list must stop the test here.
    QVERIFY(sizes.size() >= 3);
    QVERIFY(std::is_sorted(sizes.begin(), sizes.end()));
    // Made in reverse order, one size missing and one a folder: found smallest first, existing
    // files only.
    const int missing = sizes.at(1);
    const int folder = sizes.at(2);
    QStringList expected;
    // With four sizes a < b < c < d, the loop makes d as a file, c as a folder, skips b and makes
    // a; prepending turns that into the expected a, d.
    for (auto size = sizes.crbegin(); size != sizes.crend(); ++size) {
        const QString path = QDir(share).filePath(TDataPaths::IconPath(*size));
        if (*size == folder)
            QVERIFY(QDir().mkpath(path));
        else if (*size != missing) {
            Touch(path);
            expected.prepend(path);
        }
    }
    // The same object gave an empty list above, so IconFiles has to look at the disk at each call.
    QCOMPARE(paths.IconFiles(), expected);
    for (const QString& file : expected)
        QVERIFY2(file.contains(QStringLiteral("/icons/hicolor/")) &&
                     file.endsWith(TDataPaths::AppId() + QStringLiteral(".png")),
                 qPrintable(file));
}

void TestDataPaths::puzzleFolderOnlyWhenItIsAFolder_data()
{
    QTest::addColumn<int>("shape");  // 0 missing, 1 file, 2 folder
    QTest::newRow("missing") << 0;
    QTest::newRow("a file") << 1;
    QTest::newRow("a folder") << 2;
}

void TestDataPaths::puzzleFolderOnlyWhenItIsAFolder()
{
    QFETCH(int, shape);
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QString puzzles = prefix.filePath(QStringLiteral("share/brindlemar/puzzles"));
    // Shape 0 creates nothing, not even the share folder.
    if (shape == 1)
        Touch(puzzles);
    else if (shape == 2)
        QVERIFY(QDir().mkpath(puzzles));
    const TDataPaths paths(prefix.filePath(QStringLiteral("bin")), QStringLiteral("../share"));
    // A missing path and a plain file both give an empty string.
    QCOMPARE(paths.PuzzleFolder(), shape == 2 ? QDir::cleanPath(puzzles) : QString());
}

void TestDataPaths::builtProgramFindsItsRenderedIcons()
{
    // The build renders every size beside the built program, where the program looks.
    const TDataPaths paths = TDataPaths::ForProgram(QStringLiteral(BRINDLEMAR_PROGRAM_DIR));
    const QStringList files = paths.IconFiles();
    // Equal counts let the loop pair file i with size i.
    QCOMPARE(files.size(), TDataPaths::IconSizes().size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QImage icon(files.at(i));
        const int size = TDataPaths::IconSizes().at(i);
        // An unreadable image has size 0 x 0 and fails here, before a pixel is read.
        QCOMPARE(icon.size(), QSize(size, size));
        // Drawn, not blank: the olive backdrop at the edge's middle, white inside the board.
        const QRgb edge = icon.pixel(size / 2, size / 32);
        // At size 32 the pixel is (16, 1), at 16 it is (8, 0). White fails on blue, transparent
        // black on red.
        QVERIFY2(qRed(edge) > 90 && qGreen(edge) > 90 && qBlue(edge) < 60,
                 qPrintable(QString::number(edge, 16)));
    }
    QVERIFY(!paths.Find(QStringLiteral("icons/hicolor/scalable/apps/%1.svg")
                            .arg(TDataPaths::AppId()))
                 .isEmpty());
    QVERIFY(!paths.Find(QStringLiteral("applications/%1.desktop").arg(TDataPaths::AppId()))
                 .isEmpty());
}

// A core application is enough, since QImage needs no window system.
QTEST_GUILESS_MAIN(TestDataPaths)
#include "tst_datapaths.moc"
