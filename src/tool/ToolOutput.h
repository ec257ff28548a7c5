#pragma once
// How the tool's commands write: text as UTF-8 on a stream, results as indented JSON, and the
// refusal of a request either way.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

inline void Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

inline void PrintJson(const QJsonObject& object)
{
    Print(stdout, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
}

// A request the command will not carry out: the message as JSON with its exit status on
// standard output, or as a line on standard error. Returns the status.
inline int RefuseRequest(bool json, const QString& message, int status)
{
    if (json)
        PrintJson(QJsonObject{{"error", message}, {"status", status}});
    else
        Print(stderr, message + QLatin1Char('\n'));
    return status;
}

inline const QString OutputNameFault = QStringLiteral("-o の後に出力ファイルの名前が要ります。");
