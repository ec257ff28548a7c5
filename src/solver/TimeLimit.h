#pragma once
// A time limit for the solvers' cancel flags: a watcher thread raises the flag once the limit
// has passed, and a search or analysis that reads it stops as it does for a window's cancel.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class TTimeLimit {
public:
    // A limit of zero or less is never reached.
    explicit TTimeLimit(std::chrono::milliseconds limit);
    ~TTimeLimit();  // the watcher ends at once
    TTimeLimit(const TTimeLimit&) = delete;
    TTimeLimit& operator=(const TTimeLimit&) = delete;

    const std::atomic<bool>* Flag() const { return &Reached; }
    bool WasReached() const { return Reached.load(); }

private:
    std::atomic<bool> Reached{false};
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Ended = false;
    std::thread Watcher;
};
