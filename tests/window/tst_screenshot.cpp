// The real program in a virtual X display: the project's screenshot script starts the built
// executable and takes a picture of the screen, which must show the board on its olive backdrop
// inside a black frame, and the right-hand column with its captions. BRINDLEMAR_PROGRAM in the
// environment points the test at another copy of the program, such as an installed one.

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QRgb Olive = qRgb(0x80, 0x80, 0x00);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);
const QRgb BtnFace = qRgb(240, 240, 240);

bool IsDark(QRgb pixel) { return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

}  // namespace

class TestScreenshot : public QObject {
    Q_OBJECT

private slots:
    void programShowsTheBoardAndThePanel();
};

void TestScreenshot::programShowsTheBoardAndThePanel()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString shot = folder.filePath(QStringLiteral("shot.png"));
    const QString program = qEnvironmentVariable("BRINDLEMAR_PROGRAM",
                                                 QStringLiteral(BRINDLEMAR_PROGRAM));
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("bash"),
                 {QStringLiteral(BRINDLEMAR_SCREENSHOT_SCRIPT), program, shot});
    QVERIFY(script.waitForFinished(120000));
    QVERIFY2(script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0,
             script.readAll().constData());
    const QImage image = QImage(shot).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());

    // The board's backdrop: the surface, less the board.
    QRect backdrop;
    int olive = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == Olive) {
                backdrop |= QRect(x, y, 1, 1);
                ++olive;
            }
    QVERIFY2(olive > 50000, qPrintable(QString::number(olive)));

    // Across the middle of the surface: backdrop, the black frame, a mostly white inside, the
    // frame again, backdrop.
    const int y = backdrop.center().y();
    int left = backdrop.left();
    while (left < backdrop.right() && image.pixel(left, y) == Olive)
        ++left;
    int right = backdrop.right();
    while (right > left && image.pixel(right, y) == Olive)
        --right;
    QVERIFY(right - left > 100);
    QCOMPARE(image.pixel(left, y), Black);
    QCOMPARE(image.pixel(right, y), Black);
    int white = 0;
    for (int x = left; x <= right; ++x)
        white += image.pixel(x, y) == White ? 1 : 0;
    QVERIFY2(white > (right - left) / 2, qPrintable(QString::number(white)));

    // The right-hand column, beyond the vertical scroll bar: button face, with dark captions.
    const QRect column(backdrop.right() + 1 + 17 + 2, backdrop.top(), 130, backdrop.height());
    QVERIFY(image.rect().contains(column));
    int face = 0;
    int dark = 0;
    for (int cy = column.top(); cy <= column.bottom(); ++cy)
        for (int cx = column.left(); cx <= column.right(); ++cx) {
            const QRgb pixel = image.pixel(cx, cy);
            face += pixel == BtnFace ? 1 : 0;
            dark += IsDark(pixel) ? 1 : 0;
        }
    const int area = column.width() * column.height();
    QVERIFY2(face > area / 2, qPrintable(QStringLiteral("%1 of %2").arg(face).arg(area)));
    QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
}

QTEST_GUILESS_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
