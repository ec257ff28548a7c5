#pragma once
// The main function of the benchmarks that need the real window.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

enum class TBenchFolder { Current, Fresh };

// Runs the benchmarks the command line names in an application on the offscreen platform
// (unless QT_QPA_PLATFORM names another). With TBenchFolder::Fresh the working folder is a
// temporary one, for the files the program writes under bare names. atEnd runs after the
// benchmarks, before the application ends: the windows the benchmarks kept go there. Returns
// the status for main.
inline int RunWindowBenchmarks(int& argc, char** argv, TBenchFolder where,
                               const std::function<void()>& atEnd)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::optional<QTemporaryDir> folder;
    if (where == TBenchFolder::Fresh) {
        folder.emplace();
        if (!folder->isValid() || !QDir::setCurrent(folder->path()))
            return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    atEnd();
    return 0;
}
