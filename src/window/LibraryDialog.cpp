/*
 * Shows the library as a list with a picture, size, difficulty and best time for each puzzle, and
 * lets the user pick one. SetEntries fills the list with all grades unknown, SetGrade supplies
 * them later, and both leave the text of a row to UpdateItem. An index means the same puzzle in
 * Shown, in Grades and in the list, so the three must change together. The dialog neither opens a
 * puzzle nor reads a folder itself: the caller supplies ChooseFolder and asks Picked once the
 * dialog has closed.
 */
#include "window/LibraryDialog.h"

#include "board/BoardTypes.h"
#include "board/GameConstants.h"
#include "view/BoardLook.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The lowest byte is red and the third is blue, the reverse of the usual RRGGBB: 0xFF8000 gives
// red 0, green 128, blue 255.
QColor QtColour(TColor colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

}  // namespace

// The longer side of the board takes up size pixels and the other follows in proportion, with one
// pixel left at each edge. For 50 rows by 64 columns at size 66, a cell is one pixel wide and the
// image 66 by 52; that is too small for grid lines, and the stars become dots of radius 1.
QImage BoardThumbnail(const TPuzzleContents& puzzle, int size)
{
    // At least one row and one column, so that the division below is not by zero.
    const int rows = std::max(1, puzzle.Rows);
    const int cols = std::max(1, puzzle.Cols);
    const double cell = double(size - 2) / std::max(rows, cols);
    const int width = std::max(2, int(std::lrint(cell * cols)) + 2);
    const int height = std::max(2, int(std::lrint(cell * rows)) + 2);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Grid coordinates (doubled) to pixels: a cell is cell pixels wide.
    const auto x = [&](double col) { return 1.0 + col * cell / 2.0; };
    const auto y = [&](double row) { return 1.0 + row * cell / 2.0; };
    // Closer together than 4 pixels, the lines would crowd the picture. Only inner lines are drawn
    // here: ten columns give c = 2 to 18, nine lines, and the frame drawn next closes the outside.
    if (cell >= 4.0) {
        painter.setPen(QPen(QtColour(GridLineColor), 1.0));
        for (int c = 2; c < 2 * cols; c += 2)
            painter.drawLine(QPointF(x(c), y(0)), QPointF(x(c), y(2 * rows)));
        for (int r = 2; r < 2 * rows; r += 2)
            painter.drawLine(QPointF(x(0), y(r)), QPointF(x(2 * cols), y(r)));
    }
    painter.setPen(QPen(Qt::black, std::max(1.0, cell / 8.0)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(x(0), y(0)), QPointF(x(2 * cols), y(2 * rows))));
    const double radius = std::max(1.0, cell * 0.3);
    for (const TPuzzleStar& star : puzzle.Stars) {
        const QColor colour = QtColour(StarGlyphColor[star.Colour]);
        const QPointF at(x(star.Col), y(star.Row));
        // Below radius 2, that is with cells under about 6.7 pixels, a ring would have hardly any
        // inside, so the star becomes a filled dot in its own colour.
        if (star.Colour == scBlack || radius < 2.0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
        } else {
            painter.setPen(QPen(colour, std::max(1.0, radius / 3.0)));
            painter.setBrush(Qt::white);
        }
        painter.drawEllipse(at, radius, radius);
    }
    return image;
}

// Minutes are not carried into hours, and seconds take two digits: 3725 seconds read 62分05秒.
QString LibraryTimeText(const TLibraryEntry& entry)
{
    if (!entry.Solved())
        return QStringLiteral("未解決");
    return QStringLiteral("解いた %1分%2秒")
        .arg(entry.BestSeconds / 60)
        .arg(entry.BestSeconds % 60, 2, 10, QLatin1Char('0'));
}

TLibraryDialog::TLibraryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibraryDialog"));
    setWindowTitle(QStringLiteral("パズル集"));
    auto* layout = new QVBoxLayout(this);
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("LibraryList"));
    List->setViewMode(QListView::ListMode);
    List->setIconSize(QSize(ThumbnailSize, ThumbnailSize));
    List->setSpacing(2);
    // Lets Qt measure one row for all of them, which holds because SetEntries gives each item the
    // same size hint.
    List->setUniformItemSizes(true);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(List);

    LabelFolder = new QLabel(this);
    LabelFolder->setObjectName(QStringLiteral("LibraryFolder"));
    LabelFolder->setWordWrap(true);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(LabelFolder, 1);
    ButtonFolder = new QPushButton(QStringLiteral("フォルダを選ぶ…"), this);
    ButtonFolder->setObjectName(QStringLiteral("LibraryChooseFolder"));
    folderRow->addWidget(ButtonFolder);
    layout->addLayout(folderRow);

    auto* buttons = new QDialogButtonBox(this);
    ButtonOpen = buttons->addButton(QStringLiteral("開いて始める"), QDialogButtonBox::AcceptRole);
    ButtonOpen->setObjectName(QStringLiteral("LibraryOpen"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("LibraryCancel"));
    layout->addWidget(buttons);

    // Accepting needs a picked row, here as with a double click, so Enter or a click cannot close
    // the dialog as accepted with nothing chosen.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Picked() >= 0)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(List, &QListWidget::itemDoubleClicked, this, [this] {
        if (Picked() >= 0)
            accept();
    });
    connect(List, &QListWidget::currentRowChanged, this,
            [this](int row) { ButtonOpen->setEnabled(row >= 0); });
    connect(ButtonFolder, &QPushButton::clicked, this, [this] {
        if (ChooseFolder)
            ChooseFolder();
    });
    ButtonOpen->setEnabled(false);
    resize(560, 620);
}

void TLibraryDialog::SetEntries(std::vector<TLibraryEntry> entries, const QString& ownFolder)
{
    Shown = std::move(entries);
    // Needs its new length before the loop, since UpdateItem reads the grade of each row as it is
    // made.
    Grades.assign(Shown.size(), -1);
    List->clear();
    for (std::size_t i = 0; i < Shown.size(); ++i) {
        // Constructed with the list as its parent, the item is appended at once and gets row i,
        // where UpdateItem looks for it.
        auto* item = new QListWidgetItem(List);
        item->setIcon(QIcon(QPixmap::fromImage(BoardThumbnail(Shown[i].Puzzle, ThumbnailSize))));
        // Rows as high as the pictures, so that they are shown whole.
        item->setSizeHint(QSize(ThumbnailSize * 4, ThumbnailSize + 6));
        UpdateItem(static_cast<int>(i));
    }
    LabelFolder->setText(ownFolder.isEmpty() ? QStringLiteral("自分のフォルダ：なし")
                                             : QStringLiteral("自分のフォルダ：%1").arg(ownFolder));
    // The selection starts on an unsolved puzzle if there is one, else on the first row; an empty
    // list gets -1, no row.
    const int next = NextUnsolvedEntry(Shown, QString());
    List->setCurrentRow(next >= 0 ? next : (Shown.empty() ? -1 : 0));
}

void TLibraryDialog::SetGrade(int index, TGrade grade)
{
    if (index < 0 || index >= static_cast<int>(Shown.size()))
        return;
    Grades[static_cast<std::size_t>(index)] = grade;
    UpdateItem(index);
}

int TLibraryDialog::Picked() const
{
    const int row = List->currentRow();
    return row >= 0 && row < static_cast<int>(Shown.size()) ? row : -1;
}

// Builds the whole text anew from Shown and Grades, so a late grade touches just its own row. The
// index is not checked here: SetGrade does that first, and SetEntries passes only rows it has just
// made.
void TLibraryDialog::UpdateItem(int index)
{
    const TLibraryEntry& entry = Shown[static_cast<std::size_t>(index)];
    const int grade = Grades[static_cast<std::size_t>(index)];
    const QString difficulty = grade < 0 ? QStringLiteral("難易度を調べています…")
                                         : QStringLiteral("難易度 %1").arg(QString::fromUtf8(GradeName(TGrade(grade))));
    const QString origin = entry.Shipped ? QStringLiteral("付属") : QStringLiteral("自分の");
    List->item(index)->setText(QStringLiteral("%1\n%2行×%3列　星 %4 個　%5\n%6　（%7）")
                                   .arg(entry.Name)
                                   .arg(entry.Puzzle.Rows)
                                   .arg(entry.Puzzle.Cols)
                                   .arg(entry.Puzzle.Stars.size())
                                   .arg(difficulty, LibraryTimeText(entry), origin));
}
