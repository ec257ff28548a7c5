#pragma once
// Plain text files as the program's files are laid out: Latin-1 lines, each ended by CR LF.
// For fixtures that tests and benchmarks write, and for files read back to compare.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

inline bool WriteCrLfLines(const QString& name, const QStringList& lines)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    return file.write(bytes) == bytes.size();
}

// The lines of the file without their CR LF; none when it cannot be read.
inline QStringList ReadCrLfLines(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
