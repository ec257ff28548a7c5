// The window's print and export actions with their questions scripted: the board as shown saved
// as a PNG equals the painted surface; printing (to a PDF printer), the PDF export and the sheet
// image hold the board and its solution; a cancelled or failed export writes nothing and a
// failure is reported.

#include "SheetChecks.h"
#include "ViewFixtures.h"
#include "WorkFolder.h"

#include "board/BoardTypes.h"
#include "sheet/PuzzleSheet.h"
#include "solver/RandomPartition.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTimer>
#include <QTest>

namespace {

// The sheet image is exported and the PDF pages are rendered at this one resolution, so a single
// page size and board rectangle serve both.
constexpr int CheckDpi = 100;

// Built once and shared, so the picture loaded into the window, the expected puzzle and the
// expected solution lines come from the same rooms. The partition has to be a unique one: the
// solution page is compared with its owners, and a second solution could be drawn just as rightly.
const TRoomPartition& UniqueFixture()
{
    static const TRoomPartition partition = UniquePartition(5, 6, 11, 10);
    return partition;
}

QStringList UniquePicture()
{
    // The first line of the puzzle file is dropped, as LoadPicture is given only the lines after
    // it.
    return PuzzleFileLines(PuzzleOfPartition(UniqueFixture())).mid(1);
}

// The window with the print dialog and the export questions scripted.
class TSheetForm : public TScriptedForm {
public:
    bool Answer = true;       // false: every question is cancelled
    TSheetExport Export;      // the answer of an export question
    QString PrintFile;        // the printer writes this PDF
    bool PrintSolution = false;
    QList<bool> ExportsAsked;  // image or not, for every export question

    TSheetForm()
    {
        // Both handlers read the form's fields when they are called, so a test can set its answers
        // after the form is built, as long as it does so before the action.
        PrinterAnswer = [this](QPrinter& printer, bool& withSolution) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(PrintFile);
            // The board is later looked for in a layout over the whole rendered page, so margins
            // would shift it away from the expected rectangle.
            printer.setPageMargins(QMarginsF(0, 0, 0, 0));
            withSolution = PrintSolution;
            return Answer;
        };
        ExportAnswer = [this](bool image, TSheetExport& choice) {
            // Noted before the answer is looked at, so a cancelled question counts as asked too.
            ExportsAsked << image;
            if (Answer)
                choice = Export;
            return Answer;
        };
    }
};

// Returns null when the window is not exposed, has no board image or refuses the picture, so each
// caller verifies the pointer before using it.
std::unique_ptr<TSheetForm> ShowSheetForm()
{
    auto form = std::make_unique<TSheetForm>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()) || form->Board->Image == nullptr)
        return nullptr;
    if (!LoadPicture(*form, UniquePicture()))
        return nullptr;
    return form;
}

}  // namespace

class TSheetActionsTest : public QObject {
    Q_OBJECT

private slots:
    void BoardAsShownIsThePaintedBoard();
    void SheetsHoldTheBoardAndItsSolution_data();
    void SheetsHoldTheBoardAndItsSolution();
    void CancelledOrFailedExportWritesNothing_data();
    void CancelledOrFailedExportWritesNothing();
    void ExportBoxLaysItsChoicesApart_data();
    void ExportBoxLaysItsChoicesApart();
};

void TSheetActionsTest::BoardAsShownIsThePaintedBoard()
{
    // The tests use relative file names, so the work folder must be entered before anything is
    // written. Declared ahead of the form, it also outlives it.
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    auto form = ShowSheetForm();
    QVERIFY(form);
    MarkLine(*form, 1, 1, 2);  // a black line, so that the image is not just the loaded board
    form->Export.FileName = QStringLiteral("shown.png");
    form->Export.WholeSheet = false;
    form->Sheet->ActionSaveImage->trigger();
    QCOMPARE(form->ExportsAsked, QList<bool>{true});
    QVERIFY2(form->Messages.isEmpty(), qPrintable(form->Messages.join('\n')));
    const QImage saved(QStringLiteral("shown.png"));
    QCOMPARE(saved.size(), form->Board->Image->Picture().size());
    // QImage's comparison also looks at the pixel format, and a PNG may be read back in another
    // one than the painted surface has, so both sides are converted first.
    QVERIFY(saved.convertToFormat(QImage::Format_RGB32) ==
            form->Board->Image->Picture().convertToFormat(QImage::Format_RGB32));
}

void TSheetActionsTest::SheetsHoldTheBoardAndItsSolution_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    QTest::newRow("printed through Ctrl+P") << "print" << "printed.pdf";
    QTest::newRow("PDF export") << "pdf" << "sheet.pdf";
    QTest::newRow("sheet image") << "image" << "sheet.png";
}

void TSheetActionsTest::SheetsHoldTheBoardAndItsSolution()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    auto form = ShowSheetForm();
    QVERIFY(form);
    form->PrintFile = folder.Path() + QLatin1Char('/') + file;
    form->PrintSolution = true;
    form->Export = {file, true, true, CheckDpi};
    // The key press goes through the window's shortcut, while the two exports trigger their
    // actions directly.
    if (action == QLatin1String("print"))
        QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    else if (action == QLatin1String("pdf"))
        form->Sheet->ActionExportPdf->trigger();
    else
        form->Sheet->ActionSaveImage->trigger();
    // The solution is worked out in the background; the file is written when it comes.
    QTRY_VERIFY_WITH_TIMEOUT(!form->Sheet->SheetJob.Pending(), 20000);
    // The end of the job does not tell success from failure, so the messages are checked before
    // the file is opened.
    QVERIFY2(form->Messages.isEmpty(), qPrintable(form->Messages.join('\n')));

    QList<QImage> pages;
    if (file.endsWith(QLatin1String(".pdf"))) {
        QString error;
        pages = PdfPages(file, CheckDpi, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    } else {
        const QImage image(file);
        const QSize page = TPuzzleSheet::PageSize(CheckDpi);
        // The sheet image holds both pages one above the other with some space besides, hence more
        // than two page heights. A file that could not be read has height 0 and fails here.
        QVERIFY(image.height() > 2 * page.height());
        // The first page is cut from the top and the second from the bottom, so the space between
        // them need not be known: with pages 1000 high in an image 2050 high, the second starts at
        // 1050.
        pages << image.copy(QRect(QPoint(0, 0), page)).convertToFormat(QImage::Format_RGB32)
              << image.copy(QRect(QPoint(0, image.height() - page.height()), page))
                     .convertToFormat(QImage::Format_RGB32);
    }
    QCOMPARE(pages.size(), 2);
    const TSolverPuzzle puzzle = PuzzleOfPartition(UniqueFixture());
    // This layout is only asked where the board lies on a page. The rectangle comes from the
    // sheet's own code, so the checks below judge what is drawn there, not whether the place is
    // well chosen.
    const TPuzzleSheet layout({TSheetPuzzle{QString(), puzzle, vdCancelled, {}}}, true);
    const QRectF board = layout.BoardRectOf(0, QRectF(pages[0].rect()));
    QString fault = BoardFault(pages[0], board, puzzle, nullptr);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The expected lines come from the fixture's owners and not from the solver, which keeps the
    // check independent of the search that filled the page.
    const std::vector<TSegment> black = SegmentsBetweenRooms(puzzle, UniqueFixture().Owners);
    fault = BoardFault(pages[1], board, puzzle, &black);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("solution page: ") + fault));
}

void TSheetActionsTest::CancelledOrFailedExportWritesNothing_data()
{
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("said");
    QTest::newRow("PDF cancelled") << false << false << "a.pdf" << QString();
    QTest::newRow("image cancelled") << true << false << "a.png" << QString();
    // The folder "nowhere" is not created in the work folder, so opening the file has to fail. An
    // empty expected text in the rows above means that no message may appear.
    QTest::newRow("PDF into a missing folder") << false << true << "nowhere/a.pdf"
                                               << "書き込めません。元のファイルはそのままです。\nファイルかフォルダがありません";
    QTest::newRow("image into a missing folder") << true << true << "nowhere/a.png"
                                                 << "書き込めません。元のファイルはそのままです。\nファイルかフォルダがありません";
}

void TSheetActionsTest::CancelledOrFailedExportWritesNothing()
{
    QFETCH(bool, image);
    QFETCH(bool, answer);
    QFETCH(QString, file);
    QFETCH(QString, said);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    auto form = ShowSheetForm();
    QVERIFY(form);
    form->Answer = answer;
    form->Export = {file, false, true, 50};
    (image ? form->Sheet->ActionSaveImage : form->Sheet->ActionExportPdf)->trigger();
    QCOMPARE(form->ExportsAsked, QList<bool>{image});
    // Folders are listed too, so an export that created the missing folder would fail as well as
    // one that left a file behind.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    if (said.isEmpty()) {
        QVERIFY(form->Messages.isEmpty());
    } else {
        QCOMPARE(form->Messages.size(), 1);
        // The size check above makes the first message certain to exist; the message may hold more
        // than the expected text.
        QVERIFY2(form->Messages[0].contains(said), qPrintable(form->Messages[0]));
    }
}

void TSheetActionsTest::ExportBoxLaysItsChoicesApart_data()
{
    QTest::addColumn<bool>("image");
    QTest::newRow("PDF") << false;
    QTest::newRow("image") << true;
}

// The real box of choices, as shown and enlarged: no control lies over another, and each lies
// inside the box.
void TSheetActionsTest::ExportBoxLaysItsChoicesApart()
{
    QFETCH(bool, image);
    auto form = ShowSheetForm();
    QVERIFY(form);
    QStringList faults;
    int looks = 0;
    // The call that opens the box blocks until it closes, so the inspection is queued first and
    // runs inside the box's own event loop. The locals captured by reference are still alive then.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            faults << QStringLiteral("no box of choices");
            return;
        }
        // Both sizes are worked out before the loop starts, so the second is twice the original: a
        // box of 300 x 200 is looked at as such and then at 600 x 400.
        for (const QSize size : {box->size(), box->size() * 2}) {
            box->resize(size);
            // Lets the layout follow the new size before the geometries are read.
            QCoreApplication::processEvents();
            ++looks;
            QList<QWidget*> controls;
            // Direct children have their geometry in the box's coordinates, so they can be
            // compared with each other and with its rectangle.
            for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    controls << child;
            if (!controls.contains(box->findChild<QCheckBox*>(QStringLiteral("SolutionChoice"))))
                faults << QStringLiteral("no solution choice");
            // The resolution must be visible for an image and absent or hidden for a PDF; a
            // control that is not found gives null, which the list never contains.
            if (image != controls.contains(box->findChild<QSpinBox*>(QStringLiteral("DpiChoice"))))
                faults << QStringLiteral("the resolution is where it does not belong");
            for (qsizetype i = 0; i < controls.size(); ++i) {
                if (!box->rect().contains(controls[i]->geometry()))
                    faults << QStringLiteral("%1 outside").arg(controls[i]->metaObject()->className());
                // With j below i each pair is compared once and no control with itself: three
                // controls give (1,0), (2,0) and (2,1).
                for (qsizetype j = 0; j < i; ++j)
                    if (controls[i]->geometry().intersects(controls[j]->geometry()))
                        faults << QStringLiteral("%1 over %2")
                                      .arg(controls[i]->metaObject()->className(),
                                           controls[j]->metaObject()->className());
            }
        }
        // Closes the box; without it the blocking call below would not return.
        box->reject();
    });
    TSheetExport choice;
    // The qualified name calls the base class's own function even if it is overridden, so the real
    // box opens instead of the scripted answer.
    QVERIFY(!form->WindowQuestions->TWindowQuestions::ChooseSheetExport(
        image, form->Game().PuzzleName, choice));
    // Shows that the queued inspection ran at both sizes; an empty fault list alone would not.
    QCOMPARE(looks, 2);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
}

QTEST_MAIN(TSheetActionsTest)
#include "tst_sheetactions.moc"
