// The window's dialogs (see WindowQuestions.h).

#include "window/WindowQuestions.h"

#include "control/GameView.h"
#include "sheet/SheetFiles.h"

#include "board/BoardTypes.h"
#include "solver/PictureTones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shared by the print dialog's tab and the export box, so both offer the choice in the same words.
const QString SolutionChoiceText = QStringLiteral("解答のページを付ける");

// Starting side length for generated and picture boards; AskBoardSize starts from the caller's
// values instead.
constexpr int DefaultSize = 10;

// A dialog of labelled fields with OK and キャンセル.
struct TFormDialog {
    // Held by value, so the dialog and the widgets parented to it live as long as this struct.
    // Callers can therefore still read the fields after Run has returned.
    QDialog Dialog;
    QFormLayout* Fields;
    QDialogButtonBox* Buttons;

    TFormDialog(QWidget* parent, const QString& name, const QString& title)
        : Dialog(parent), Fields(new QFormLayout)
    {
        Dialog.setObjectName(name);
        Dialog.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&Dialog);
        // Fields is created without a parent and gets its owner here. Being nested above the
        // buttons, it takes rows added later without their ending up below OK and キャンセル.
        layout->addLayout(Fields);
        Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
        Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
        QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
        QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
        layout->addWidget(Buttons);
    }

    QSpinBox* AddSize(const QString& name, const QString& label, int value)
    {
        auto* box = new QSpinBox(&Dialog);
        box->setObjectName(name);
        // The range must be set before the value: a new QSpinBox allows 0 to 99, so a board side
        // of 120 set first would be cut to 99. A value outside the new range is clamped to it.
        box->setRange(1, MaxBoardSize);
        box->setValue(value);
        Fields->addRow(label, box);
        return box;
    }

    // The three difficulties; the index is the grade.
    QComboBox* AddDifficulty(TGrade grade)
    {
        // The order of the loop must follow the enumerators' values, because callers cast the
        // chosen index straight back to TGrade. A reordered or extended list would otherwise yield
        // another grade than the one displayed.
        auto* box = new QComboBox(&Dialog);
        box->setObjectName(QStringLiteral("Difficulty"));
        for (TGrade g : {gdEasy, gdMedium, gdHard})
            box->addItem(QString::fromUtf8(GradeName(g)));
        box->setCurrentIndex(grade);
        Fields->addRow(QStringLiteral("難しさ"), box);
        return box;
    }

    // The three room sizes; the index is the size.
    QComboBox* AddRoomSize()
    {
        // The same index rule holds as for the difficulties: the position chosen here is cast to
        // TRoomSize by the callers.
        auto* box = new QComboBox(&Dialog);
        box->setObjectName(QStringLiteral("RoomSize"));
        for (TRoomSize size : {rsSmall, rsStandard, rsLarge})
            box->addItem(QString::fromUtf8(RoomSizeName(size)));
        box->setCurrentIndex(rsStandard);
        Fields->addRow(QStringLiteral("部屋の大きさ"), box);
        return box;
    }

    // A seed of decimal digits, random to begin with; the same seed makes the same puzzle.
    QLineEdit* AddSeed()
    {
        auto* edit = new QLineEdit(&Dialog);
        edit->setObjectName(QStringLiteral("Seed"));
        // Nineteen digits is the longest length at which every number fits in 64 bits:
        // 9999999999999999999 is below the maximum of 18446744073709551615, while some
        // twenty-digit numbers are above it. The validator doesn't disable OK, so an empty field
        // can still reach TakeSeed.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{1,19}")), edit));
        // The upper bound is exclusive, so the first seed offered lies between 1 and 999999999999,
        // well within what the field accepts.
        edit->setText(QString::number(QRandomGenerator::global()->bounded(
            static_cast<quint64>(1), static_cast<quint64>(1'000'000'000'000))));
        Fields->addRow(QStringLiteral("乱数の種"), edit);
        return edit;
    }

    // Blocks in the dialog's own event loop until it is closed; true means OK.
    bool Run() { return Dialog.exec() == QDialog::Accepted; }
};

// Leaves seed unchanged when the text is no number, as with an empty field; the questions then
// return false just as for a cancel.
bool TakeSeed(const QLineEdit* edit, std::uint64_t& seed)
{
    bool ok = false;
    const qulonglong value = edit->text().toULongLong(&ok);
    if (ok)
        seed = value;
    return ok;
}

}  // namespace

// The two arguments are both the starting values and the answer, and keep their old values on a
// cancel.
bool TWindowQuestions::AskBoardSize(int& rows, int& cols)
{
    TFormDialog form(Parent, QStringLiteral("SizeDialog"), QStringLiteral("盤の大きさ"));
    QSpinBox* rowsBox = form.AddSize(QStringLiteral("Rows"), QStringLiteral("縦"), rows);
    QSpinBox* colsBox = form.AddSize(QStringLiteral("Cols"), QStringLiteral("横"), cols);
    if (!form.Run())
        return false;
    rows = rowsBox->value();
    cols = colsBox->value();
    return true;
}

bool TWindowQuestions::AskGenerateRequest(TGenerateRequest& request)
{
    TFormDialog form(Parent, QStringLiteral("GenerateDialog"), QStringLiteral("自動生成"));
    QSpinBox* rowsBox = form.AddSize(QStringLiteral("Rows"), QStringLiteral("縦"), DefaultSize);
    QSpinBox* colsBox = form.AddSize(QStringLiteral("Cols"), QStringLiteral("横"), DefaultSize);
    QComboBox* difficulty = form.AddDifficulty(gdMedium);
    QComboBox* roomSize = form.AddRoomSize();
    QLineEdit* seed = form.AddSeed();
    // The order matters: the seed is read only after OK, and it is the first field written. A
    // cancel or an unreadable seed thus leaves the whole request as it was.
    if (!form.Run() || !TakeSeed(seed, request.Seed))
        return false;
    request.Rows = rowsBox->value();
    request.Cols = colsBox->value();
    // The combo box was filled in enumerator order, so its index is the grade.
    request.Difficulty = static_cast<TGrade>(difficulty->currentIndex());
    request.RoomSize = static_cast<TRoomSize>(roomSize->currentIndex());
    return true;
}

// Choosing a file puts the picture's own size (its aspect, at most 125 cells a side) into the
// size fields; a file that cannot be read leaves them and is told when the puzzle is made.
bool TWindowQuestions::AskPictureRequest(QString& path, TGenerateRequest& request)
{
    TFormDialog form(Parent, QStringLiteral("PictureDialog"), QStringLiteral("画像から作る"));
    auto* fileRow = new QHBoxLayout;
    auto* file = new QLineEdit(&form.Dialog);
    file->setObjectName(QStringLiteral("PictureFile"));
    auto* browse = new QPushButton(QStringLiteral("参照…"), &form.Dialog);
    fileRow->addWidget(file, 1);
    fileRow->addWidget(browse);
    form.Fields->addRow(QStringLiteral("画像"), fileRow);
    QSpinBox* rowsBox = form.AddSize(QStringLiteral("Rows"), QStringLiteral("縦"), DefaultSize);
    QSpinBox* colsBox = form.AddSize(QStringLiteral("Cols"), QStringLiteral("横"), DefaultSize);
    QComboBox* difficulty = form.AddDifficulty(gdMedium);
    QComboBox* roomSize = form.AddRoomSize();
    QLineEdit* seed = form.AddSeed();

    // Runs when the field is left or Enter is pressed, and also after browsing. It overwrites
    // sizes entered by hand, so a size of one's own has to be set after the file. The pointers are
    // captured by value and point to children of the dialog, which outlives the connection.
    QObject::connect(file, &QLineEdit::editingFinished, &form.Dialog, [=] {
        TToneMask mask;
        QString message;
        // The zeros ask for the picture's own size. The message is dropped because a half-typed
        // path would otherwise raise an error while the form is still being filled in.
        if (!ReadPicture(file->text(), 0, 0, mask, message))
            return;
        rowsBox->setValue(mask.Rows);
        colsBox->setValue(mask.Cols);
    });
    // The form is captured by reference since its QDialog cannot be copied; it stays in scope
    // while exec runs.
    QObject::connect(browse, &QPushButton::clicked, &form.Dialog, [=, &form] {
        const QString chosen = QFileDialog::getOpenFileName(
            &form.Dialog, QStringLiteral("画像を選ぶ"), QString(),
            QStringLiteral("画像 (*.png *.bmp *.jpg *.jpeg *.gif *.txt);;すべて (*)"), nullptr,
            QFileDialog::DontUseNativeDialog);
        if (chosen.isEmpty())
            return;
        file->setText(chosen);
        // setText does not emit editingFinished, so it is emitted here to fill in the sizes for a
        // browsed file as for a typed one.
        emit file->editingFinished();
    });
    // An empty file field counts as a cancel. The seed comes last because TakeSeed writes to the
    // request, and path is set only once all three conditions have passed.
    if (!form.Run() || file->text().isEmpty() || !TakeSeed(seed, request.Seed))
        return false;
    path = file->text();
    request.Rows = rowsBox->value();
    request.Cols = colsBox->value();
    request.Difficulty = static_cast<TGrade>(difficulty->currentIndex());
    request.RoomSize = static_cast<TRoomSize>(roomSize->currentIndex());
    return true;
}

QString TWindowQuestions::AskLibraryFolder(const QString& current)
{
    return QFileDialog::getExistingDirectory(Parent, QStringLiteral("自分の問題のフォルダ"), current);
}

// The system's print dialog with one tab more for the solution page.
bool TWindowQuestions::ChoosePrinter(QPrinter& printer, bool& withSolution)
{
    // The dialog works directly on the caller's printer, so what the user sets there needs no
    // copying back.
    QPrintDialog dialog(&printer, Parent);
    auto* tab = new QWidget;
    // The print dialog takes a tab's label from the widget's window title.
    tab->setWindowTitle(QStringLiteral("解答"));
    auto* solution = new QCheckBox(SolutionChoiceText, tab);
    solution->setChecked(withSolution);
    (new QVBoxLayout(tab))->addWidget(solution);
    dialog.setOptionTabs({tab});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    withSolution = solution->isChecked();
    return true;
}

// A small box of choices, then the save dialog for the file.
bool TWindowQuestions::ChooseSheetExport(bool image, const QString& puzzleName,
                                         TSheetExport& choice)
{
    QDialog box(Parent);
    box.setObjectName(QStringLiteral("SheetExportDialog"));
    box.setWindowTitle(image ? QStringLiteral("画像として保存") : QStringLiteral("PDFに書き出す"));
    auto* form = new QFormLayout(&box);
    // The choices of an image exist only in its box: a widget made for the box but left out
    // of its layout would sit in its top left corner, over the rows that are laid out.
    QRadioButton* board = nullptr;
    // These pointers stay null for a PDF, so later uses must test image or the pointer first.
    QRadioButton* sheet = nullptr;
    QSpinBox* dpi = nullptr;
    // Created before the image choices because their toggled handler captures it, but added to the
    // layout after them so that it stands below.
    auto* solution = new QCheckBox(SolutionChoiceText, &box);
    solution->setObjectName(QStringLiteral("SolutionChoice"));
    solution->setChecked(choice.WithSolution);
    if (image) {
        board = new QRadioButton(QStringLiteral("表示している盤面"), &box);
        sheet = new QRadioButton(QStringLiteral("問題用紙"), &box);
        dpi = new QSpinBox(&box);
        dpi->setObjectName(QStringLiteral("DpiChoice"));
        dpi->setRange(SheetMinDpi, SheetMaxDpi);
        dpi->setValue(choice.Dpi);
        dpi->setSuffix(QStringLiteral(" dpi"));
        sheet->setChecked(choice.WholeSheet);
        // Both buttons are set, so exactly one starts checked; sharing a parent makes them
        // exclusive from then on.
        board->setChecked(!choice.WholeSheet);
        form->addRow(board);
        form->addRow(sheet);
        form->addRow(QStringLiteral("解像度"), dpi);
        // The board as shown has neither a resolution to choose nor a solution page, so both
        // fields follow the choice of the sheet.
        QObject::connect(board, &QRadioButton::toggled, &box, [dpi, solution](bool shown) {
            dpi->setEnabled(!shown);
            solution->setEnabled(!shown);
        });
        // The handler was not yet connected when the buttons got their first state, and toggled
        // fires only on a change, so the initial enabling is done by hand.
        dpi->setEnabled(choice.WholeSheet);
        solution->setEnabled(choice.WholeSheet);
    }
    form->addRow(solution);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    form->addRow(buttons);
    if (box.exec() != QDialog::Accepted)
        return false;

    TFileDialog dialog;
    dialog.FileName = puzzleName + (image ? QStringLiteral(".png") : QStringLiteral(".pdf"));
    dialog.DefaultExt = image ? QStringLiteral("png") : QStringLiteral("pdf");
    dialog.Filters = {
        image ? TFileDialog::TFilter{QStringLiteral("PNG 画像"), QStringLiteral("*.png")}
              : TFileDialog::TFilter{QStringLiteral("PDF"), QStringLiteral("*.pdf")}};
    dialog.OverwritePrompt = true;
    // Without a view there is no save dialog, and the question ends like a cancel. As choice is
    // written only below this point, cancelling here also discards what was picked in the first
    // box.
    if (Files == nullptr || !Files->ChooseSaveFile(dialog))
        return false;
    choice.FileName = dialog.FileName;
    // Disabling a checkbox does not untick it. If the user ticks the solution and then picks the
    // board as shown, isChecked is still true, and the test of sheet turns the answer into false.
    choice.WithSolution = solution->isChecked() && (!image || sheet->isChecked());
    // A PDF always holds the sheet; the left operand also keeps the null sheet pointer from being
    // read.
    choice.WholeSheet = !image || sheet->isChecked();
    // For a PDF there is no such field, and Dpi keeps the value it came with.
    if (dpi != nullptr)
        choice.Dpi = dpi->value();
    return true;
}
