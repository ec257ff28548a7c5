#pragma once
// Background work has one shape in this program. A TBackgroundJob runs a function off the
// window's thread, on the program's own pool, with a cancel flag that the function reads and a
// progress callback it may call; its result comes back as a value on the thread that owns the
// job (the window's), through that thread's event loop, so nothing else is ever touched from a
// worker. Every run has a generation number: starting the job again or dropping it makes the
// runs before it stale, and a stale run's progress and result are never delivered.
//
//   Start(work)  the run before is cancelled and dropped; work(cancel, progress) runs on the
//                pool and its result is delivered to Arrived.
//   Cancel()     the current run is asked to stop; it still delivers what it returns (the
//                work says there that it stopped).
//   Drop()       the current run is asked to stop and nothing of it is delivered.
//   Hold()       results that arrive wait (while the owner is in the middle of a command that
//                lets events run); Release() sends the one that waited through the event
//                loop again, if its run is still the current one.
//
// A run that waited for a thread while it was dropped (or the job started again) does not start;
// a run cancelled before it started still runs, sees the flag at once and says so. The job
// waits for its runs when it ends (they have been cancelled, so that is short); a run keeps
// nothing of its owner but what the work captured.

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QThreadPool;

// The program's pool for background jobs. It is not Qt's global pool: Qt's raster painting
// hands parts of its work to the global pool and waits for them, so long work there would stall
// repaints. It has room for a few runs at once, because a cancelled run may still be winding
// down when the next one starts.
QThreadPool& JobPool();

// What a running job reports: the fraction done, 0..1. Callable from the worker's thread.
using TJobProgress = std::function<void(double fraction)>;

template <typename Result>
class TBackgroundJob {
public:
    using TWork = std::function<Result(const std::atomic<bool>& cancel, const TJobProgress& progress)>;

    // Called on the owner's thread with the result of the current run.
    std::function<void(Result result)> Arrived;
    // Called on the owner's thread with the progress the current run reported.
    std::function<void(double fraction)> Progress;

    TBackgroundJob() = default;
    TBackgroundJob(const TBackgroundJob&) = delete;
    TBackgroundJob& operator=(const TBackgroundJob&) = delete;
    ~TBackgroundJob()
    {
        Drop();
        for (QFuture<void>& run : Runs)
            run.waitForFinished();
    }

    void Start(TWork work)
    {
        Drop();
        Forget();
        const std::uint64_t generation = ++Generation;
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        CancelFlag = cancel;
        Waiting = true;
        Runs.push_back(QtConcurrent::run(&JobPool(), [this, cancel, generation,
                                                      work = std::move(work)] {
            if (generation != Generation.load())
                return;
            const TJobProgress progress = [this, generation](double fraction) {
                QMetaObject::invokeMethod(
                    &Context,
                    [this, generation, fraction] {
                        if (generation == Generation && Waiting && Progress)
                            Progress(fraction);
                    },
                    Qt::QueuedConnection);
            };
            Result result = work(*cancel, progress);
            QMetaObject::invokeMethod(
                &Context,
                [this, generation, result = std::move(result)]() mutable {
                    Deliver(generation, std::move(result));
                },
                Qt::QueuedConnection);
        }));
    }

    void Cancel()
    {
        if (CancelFlag)
            CancelFlag->store(true);
    }

    void Drop()
    {
        Cancel();
        ++Generation;
        Waiting = false;
        Held.reset();
    }

    void Hold() { Holding = true; }

    void Release()
    {
        Holding = false;
        if (!Held)
            return;
        QMetaObject::invokeMethod(
            &Context,
            [this, generation = Generation.load(), result = std::move(*Held)]() mutable {
                Deliver(generation, std::move(result));
            },
            Qt::QueuedConnection);
        Held.reset();
    }

    // A run was started and neither its result has arrived nor was it dropped.
    bool Pending() const { return Waiting; }

    // Runs whose threads have not returned yet, dropped ones included.
    int Unfinished()
    {
        Forget();
        return static_cast<int>(Runs.size());
    }

    // Waits for every run and delivers the current one's result now, without an event loop
    // (tests and benchmarks; the window lets its event loop deliver it).
    void Wait()
    {
        for (QFuture<void>& run : Runs)
            run.waitForFinished();
        Forget();
        QCoreApplication::sendPostedEvents(&Context, QEvent::MetaCall);
    }

private:
    // Results are posted to this object: it lives on the owner's thread.
    QObject Context;
    std::vector<QFuture<void>> Runs;
    std::shared_ptr<std::atomic<bool>> CancelFlag;
    std::atomic<std::uint64_t> Generation = 0;
    bool Waiting = false;
    bool Holding = false;
    std::optional<Result> Held;  // the current run's result, arrived while held

    void Forget()
    {
        std::erase_if(Runs, [](const QFuture<void>& run) { return run.isFinished(); });
    }

    void Deliver(std::uint64_t generation, Result result)
    {
        if (generation != Generation || !Waiting)
            return;
        if (Holding) {
            Held = std::move(result);
            return;
        }
        Waiting = false;
        if (Arrived)
            Arrived(std::move(result));
    }
};
