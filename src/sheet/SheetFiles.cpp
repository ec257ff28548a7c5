/*
 * Turns a sheet into PDF bytes or an image into PNG bytes in a memory buffer, then passes them to
 * WriteBytesAtomically. An empty array from SheetPdfBytes is the only failure signal WriteSheetPdf
 * gets, so it supplies the message itself.
 */
#include "sheet/SheetFiles.h"

#include "files/TextFiles.h"
#include "sheet/PuzzleSheet.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

QByteArray SheetPdfBytes(const TPuzzleSheet& sheet, int dpi)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    // Declared outside the block because the writer must be destroyed while its buffer is still
    // open.
    bool printed = false;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        // Portrait is just the starting orientation, since Print turns each page as laid out.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QStringLiteral("Brindlemar"));
        if (!sheet.Puzzles().empty())
            writer.setTitle(sheet.Puzzles().front().Name);
        printed = sheet.Print(writer);
    }
    buffer.close();
    // A failed print may leave partial output in bytes, so it is dropped.
    return printed ? bytes : QByteArray();
}

bool WriteSheetPdf(const TPuzzleSheet& sheet, const QString& path, int dpi, QString& error)
{
    const QByteArray bytes = SheetPdfBytes(sheet, dpi);
    if (bytes.isEmpty()) {
        error = QStringLiteral("ファイル「%1」の PDF を作れませんでした。").arg(DisplayName(path));
        return false;
    }
    return WriteBytesAtomically(path, bytes, error);
}

bool WritePngImage(const QImage& image, const QString& path, QString& error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A null image fails in save and ends here too.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        error = QStringLiteral("ファイル「%1」の画像を作れませんでした。").arg(DisplayName(path));
        return false;
    }
    return WriteBytesAtomically(path, bytes, error);
}
