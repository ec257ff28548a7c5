/*
 * Runs a watcher thread that raises a flag after the limit, unless the destructor sets Ended under
 * the mutex, wakes it and joins it first.
 */
#include "solver/TimeLimit.h"

TTimeLimit::TTimeLimit(std::chrono::milliseconds limit)
{
    if (limit.count() <= 0)
        return;
    Watcher = std::thread([this, limit] {
        std::unique_lock lock(Mutex);
        if (!Wake.wait_for(lock, limit, [this] { return Ended; }))
            Reached = true;
    });
}

TTimeLimit::~TTimeLimit()
{
    {
        std::lock_guard lock(Mutex);
        Ended = true;
    }
    Wake.notify_one();
    if (Watcher.joinable())
        Watcher.join();
}
