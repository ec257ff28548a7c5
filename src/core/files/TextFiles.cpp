/*
 * Turns files into lines of Unicode text and back, and words each failure in Japanese. Reading
 * runs from ReadWholeFile through DecodeTextFile to SplitTextLines; writing encodes line by line,
 * joins the lines in WriteLinesAtomically and ends in WriteBytesAtomically. The readers and
 * writers return false with an error text built from DisplayName and, where the system gave a
 * reason, JapaneseSystemText. No state is kept between calls.
 */
#include "files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr const char* ShiftJisName = "Shift_JIS";

}  // namespace

QString DisplayName(const QString& path) { return QFileInfo(path).fileName(); }

QString InDataFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder == QLatin1String("."))
        return name;
    // "data" and "a.txt" give "data/a.txt"; a name that is already an absolute path comes back
    // unchanged.
    return QDir(folder).filePath(name);
}

bool ShiftJisAvailable()
{
    return QStringDecoder(ShiftJisName).isValid() && QStringEncoder(ShiftJisName).isValid();
}

bool DecodeShiftJis(const QByteArray& bytes, QString& text)
{
    // Stateless: a double-byte character cut off at the end is reported, not dropped.
    QStringDecoder decoder(ShiftJisName, QStringConverter::Flag::Stateless);
    // Without a converter the function stops here and text keeps its old value.
    if (!decoder.isValid())
        return false;
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

namespace {

bool DecodeUtf8(QByteArrayView bytes, QString& text)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

bool DecodeTextFile(const QByteArray& bytes, QString& text)
{
    static constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
    // The mark settles the encoding: if the rest is not valid UTF-8 the call fails, and Shift-JIS
    // is not tried.
    if (bytes.startsWith(ByteOrderMark))
        return DecodeUtf8(QByteArrayView(bytes).sliced(3), text);
    // The order matters, since some byte sequences are valid in both encodings and are then read
    // as Shift-JIS. What a failed first attempt left in text is overwritten by the second.
    return DecodeShiftJis(bytes, text) || DecodeUtf8(bytes, text);
}

bool EncodeShiftJis(const QString& text, QByteArray& bytes)
{
    QStringEncoder encoder(ShiftJisName, QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return false;
    QString windowsForms = text;
    static constexpr std::pair<char16_t, char16_t> Forms[] = {
        {u'〜', u'～'}, {u'−', u'－'}, {u'‖', u'∥'}, {u'¢', u'￠'},
        {u'£', u'￡'}, {u'¬', u'￢'}, {u'—', u'―'},
    };
    // No Windows form on the right is also a Linux form on the left, so the order of the pairs
    // does not matter. A new pair should keep to that.
    for (auto [linuxForm, windowsForm] : Forms)
        windowsForms.replace(QChar(linuxForm), QChar(windowsForm));
    // bytes is assigned even when a character has no code, so it is usable only when the result is
    // true.
    bytes = encoder.encode(windowsForms);
    return !encoder.hasError();
}

// Serves both QString and QByteArray. Splitting undecoded Shift-JIS works because the second byte
// of a double-byte character is never CR or LF.
template <typename TText>
static QList<TText> SplitLines(const TText& text)
{
    QList<TText> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line: "a\r\n\r\nb"
        // gives "a", "" and "b".
        if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last line end is left to add; "a\n" gives one line and empty input gives
    // none.
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QStringList SplitTextLines(const QString& text) { return SplitLines(text); }

QList<QByteArray> SplitTextLines(const QByteArray& bytes) { return SplitLines(bytes); }

namespace {

// The texts of the C library (its strerror in the C locale) for the failures a file operation
// meets, and those of Qt's file and image readers, each with its Japanese.
struct TSystemText {
    // Matched as Latin-1, so it has to stay plain ASCII.
    const char* English;
    const char16_t* Japanese;
};
constexpr TSystemText SystemTexts[] = {
    {"No such file or directory", u"ファイルかフォルダがありません"},
    {"Permission denied", u"使う権限がありません"},
    {"Operation not permitted", u"その操作は許されていません"},
    {"Read-only file system", u"読み出し専用の場所です"},
    {"No space left on device", u"ディスクに空きがありません"},
    {"Disk quota exceeded", u"ディスクの割り当てを使い切りました"},
    {"File too large", u"ファイルが大きすぎます"},
    {"Is a directory", u"フォルダです"},
    {"Not a directory", u"途中の名前がフォルダではありません"},
    {"File name too long", u"名前が長すぎます"},
    {"Too many open files", u"開いているファイルが多すぎます"},
    {"Input/output error", u"読み書きの途中で装置のエラーが起きました"},
    {"Device or resource busy", u"装置が使用中です"},
    {"Filename refers to a directory", u"その名前はフォルダです"},
    {"Writing canceled by application", u"書き込みは取り消されました"},
    {"Unsupported image format", u"この形式の画像は読めません"},
    {"Unable to read image data", u"画像のデータが壊れているか、読めません"},
    {"File not found", u"ファイルがありません"},
    {"Image is empty", u"画像が空です"},
    {"Unknown error", u"原因のわからないエラーです"},
};

}  // namespace

QString JapaneseSystemText(const QString& message)
{
    QString text = message;
    // The entries are applied in turn to the same text, so one whose English is part of a longer
    // entry would have to come after it.
    for (const TSystemText& entry : SystemTexts)
        text.replace(QLatin1String(entry.English), QString::fromUtf16(entry.Japanese),
                     Qt::CaseInsensitive);
    // Qt's own sentence with a file name in it.
    static const QRegularExpression notWritable(QStringLiteral("Existing file (.*) is not writable"));
    // \1 puts the file name from the matched sentence back into the Japanese one.
    text.replace(notWritable, QStringLiteral("今のファイル \\1 に書き込めません"));
    return text;
}

QString LineAt(const QStringList& lines, qsizetype i)
{
    return i >= 0 && i < lines.size() ? lines[i] : QString();
}

bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("ファイル「%1」を開けません。\n%2")
                    .arg(DisplayName(path), JapaneseSystemText(file.errorString()));
        return false;
    }
    bytes = file.readAll();
    // readAll has no failure result of its own: an empty array may simply be an empty file, so the
    // error state decides.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("ファイル「%1」を読めません。\n%2")
                    .arg(DisplayName(path), JapaneseSystemText(file.errorString()));
        return false;
    }
    return true;
}

bool ReadTextFileLines(const QString& path, QStringList& lines, QString& error)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    QString text;
    if (!DecodeTextFile(bytes, text)) {
        error = QStringLiteral("ファイル「%1」は文字コードが正しくありません（シフトJISでもUTF-8でもありません）。")
                    .arg(DisplayName(path));
        return false;
    }
    // Reached only after reading and decoding succeeded; on failure the caller's lines are
    // untouched.
    lines = SplitTextLines(text);
    return true;
}

bool WriteBytesAtomically(const QString& path, const QByteArray& bytes, QString& error)
{
    // The data is flushed and checked before the commit: QSaveFile commits even when its
    // buffered data failed to reach the disk (a disk that fills up during the write), which
    // would put a cut-off file in place of the old one.
    QSaveFile file(path);
    // The first step that fails skips the rest, so commit is not reached after a short write or
    // failed flush, and QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        error = QStringLiteral("ファイル「%1」に書き込めません。元のファイルはそのままです。\n%2")
                    .arg(DisplayName(path), JapaneseSystemText(file.errorString()));
        return false;
    }
    return true;
}

bool WriteLinesAtomically(const QString& path, const QList<QByteArray>& lines, QString& error)
{
    QByteArray bytes;
    // The last line gets its CR LF too, and SplitTextLines reads the same number of lines back,
    // provided no line itself contains CR or LF. An empty list writes an empty file.
    for (const QByteArray& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return WriteBytesAtomically(path, bytes, error);
}

bool WriteTextFileLines(const QString& path, const QStringList& lines, QString& error)
{
    QList<QByteArray> encoded;
    encoded.reserve(lines.size());
    // All lines are encoded before the file is opened, so one bad character leaves the old file
    // alone, and the message can show the line that holds it.
    for (const QString& line : lines) {
        QByteArray bytes;
        if (!EncodeShiftJis(line, bytes)) {
            error = QStringLiteral("ファイル「%1」に書けない文字があります：%2")
                        .arg(DisplayName(path), line);
            return false;
        }
        encoded.append(bytes);
    }
    return WriteLinesAtomically(path, encoded, error);
}
