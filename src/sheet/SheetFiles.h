#pragma once
// The sheet and board images as files: a PDF of a whole sheet and PNG images. Each file is made
// in memory first and then replaced atomically, so a failed write leaves the old file whole.
// Messages are Japanese and name the file.

#include <QImage>
#include <QString>

class TPuzzleSheet;

// The PDF of every page of sheet, A4, dpi dots per inch. False with a message on failure.
bool WriteSheetPdf(const TPuzzleSheet& sheet, const QString& path, int dpi, QString& error);

// The PDF as bytes (the same that WriteSheetPdf writes), empty when it cannot be made.
QByteArray SheetPdfBytes(const TPuzzleSheet& sheet, int dpi);

// An image as a PNG file. False with a message on failure.
bool WritePngImage(const QImage& image, const QString& path, QString& error);

// The resolutions accepted for a sheet, in dots per inch.
constexpr int SheetMinDpi = 36;
constexpr int SheetMaxDpi = 1200;
constexpr int SheetPngDpi = 150;  // the default of a sheet image
constexpr int SheetPdfDpi = 600;  // the default of a PDF
