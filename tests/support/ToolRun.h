#pragma once
// Runs the built brindlemar-tool as a user would and keeps what it said. The test's target
// defines BRINDLEMAR_TOOL as the tool's path.

#include <QProcess>
#include <QString>
#include <QStringList>

struct TToolRun {
    int Status = -1;  // the exit status; -1 when the tool crashed or did not finish in time
    QString Out;
    QString Err;
};

inline TToolRun RunTool(const QStringList& args, int timeoutMs = 120000)
{
    QProcess process;
    process.start(QStringLiteral(BRINDLEMAR_TOOL), args);
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished)
        process.kill();
    return {finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
