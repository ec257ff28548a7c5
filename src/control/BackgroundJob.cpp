#include "control/BackgroundJob.h"

#include <QThread>
#include <QThreadPool>

QThreadPool& JobPool()
{
    // Every job has waited for its runs when it ended, so the pool is idle when it goes.
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
        return true;
    }();
    static_cast<void>(sized);
    return pool;
}
