// The real program in a virtual X display: the project's screenshot script starts the built
// executable and takes a picture of the screen, which must show the board on its olive backdrop
// inside a black frame, and the right-hand column with its captions. BRINDLEMAR_PROGRAM in the
// environment points the test at another copy of the program, such as an installed one.

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
    void resizedFromOutsideTheBoardIsFittedAgain();
};

namespace {

// Runs the screenshot script on the program with the options given; the picture, or a null
// image when the script failed (its output then goes to the test log).
QImage TakeScreenshot(const QString& folder, const QStringList& options)
{
    const QString shot = folder + QStringLiteral("/shot.png");
    const QString program = qEnvironmentVariable("BRINDLEMAR_PROGRAM",
                                                 QStringLiteral(BRINDLEMAR_PROGRAM));
    if (!QFileInfo(program).isExecutable()) {
        qWarning("not a program: %s", qPrintable(program));
        return {};
    }
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("bash"), QStringList{QStringLiteral(BRINDLEMAR_SCREENSHOT_SCRIPT)}
                                             << options << program << shot);
    if (!script.waitForFinished(120000) || script.exitStatus() != QProcess::NormalExit ||
        script.exitCode() != 0) {
        qWarning("%s", script.readAll().constData());
        return {};
    }
    return QImage(shot).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Without a window manager nothing but the program keeps its layout: the window is made larger
// from outside, and the board, not zoomed or moved by the user, fills the new surface's height.
void TestScreenshot::resizedFromOutsideTheBoardIsFittedAgain()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QImage image = TakeScreenshot(
        folder.path(), {QStringLiteral("--resize"), QStringLiteral("1080x620"),
                        QStringLiteral("--window")});
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(1080, 620));

    // Down the middle of the board area: backdrop, frame, inside, frame, backdrop. The
    // surface is the olive area's extent on that column.
    const int x = 400;
    int top = 0;
    while (top < image.height() && image.pixel(x, top) != Olive)
        ++top;
    int bottom = image.height() - 1;
    while (bottom > top && image.pixel(x, bottom) != Olive)
        --bottom;
    QVERIFY2(bottom - top > 500, qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
    int frameTop = top;
    while (frameTop < bottom && image.pixel(x, frameTop) != Black)
        ++frameTop;
    int frameBottom = bottom;
    while (frameBottom > frameTop && image.pixel(x, frameBottom) != Black)
        --frameBottom;
    // Fitted: the square board takes nearly the whole height (a board fitted to the old,
    // smaller window would take under 450 pixels).
    QVERIFY2(frameBottom - frameTop > (bottom - top) * 9 / 10,
             qPrintable(QStringLiteral("frame %1..%2 in %3..%4")
                            .arg(frameTop).arg(frameBottom).arg(top).arg(bottom)));
}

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
