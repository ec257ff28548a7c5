// The one shape of background work: a result comes back as a value on the owner's thread, a
// later start or a drop makes earlier runs stale (their results never arrive), a cancelled run
// still says what it returned, and results wait while the owner holds them.

#include "control/BackgroundJob.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <vector>

namespace {

// Work that waits (off the owner's thread) until it is let go or cancelled, then returns its
// value, or -1 when it saw the cancel flag.
struct TGate {
    std::atomic<bool> Open = false;

    TBackgroundJob<int>::TWork Work(int value)
    {
        return [this, value](const std::atomic<bool>& cancel, const TJobProgress& progress) {
            progress(0.5);
            while (!Open.load() && !cancel.load())
                QThread::msleep(1);
            return cancel.load() ? -1 : value;
        };
    }
};

// A job and what it delivered.
struct TWatched {
    TBackgroundJob<int> Job;
    std::vector<int> Results;
    std::vector<double> Progress;
    std::vector<bool> OnOwnerThread;

    TWatched()
    {
        Job.Arrived = [this](int result) {
            Results.push_back(result);
            OnOwnerThread.push_back(QThread::currentThread() == qApp->thread());
        };
        Job.Progress = [this](double fraction) { Progress.push_back(fraction); };
    }
};

}  // namespace

class TestBackgroundJob : public QObject {
    Q_OBJECT

private slots:
    void resultAndProgressArriveOnTheOwnersThread();
    void aRestartOrADropMakesEarlierRunsStale_data();
    void aRestartOrADropMakesEarlierRunsStale();
    void aCancelledRunStillSaysWhatItReturned();
    void heldResultsWaitAndStaleOnesAreNeverSent_data();
    void heldResultsWaitAndStaleOnesAreNeverSent();
};

void TestBackgroundJob::resultAndProgressArriveOnTheOwnersThread()
{
    TWatched watched;
    TGate gate;
    gate.Open = true;
    watched.Job.Start(gate.Work(7));
    QVERIFY(watched.Job.Pending());
    QVERIFY(watched.Results.empty());  // nothing is delivered inside Start
    QTRY_COMPARE(watched.Results, std::vector<int>{7});
    QCOMPARE(watched.OnOwnerThread, std::vector<bool>{true});
    QCOMPARE(watched.Progress, std::vector<double>{0.5});
    QVERIFY(!watched.Job.Pending());
    QTRY_COMPARE(watched.Job.Unfinished(), 0);
}

void TestBackgroundJob::aRestartOrADropMakesEarlierRunsStale_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("started again") << true;
    QTest::newRow("dropped") << false;
}

void TestBackgroundJob::aRestartOrADropMakesEarlierRunsStale()
{
    QFETCH(bool, restart);
    TWatched watched;
    TGate first;
    TGate second;
    watched.Job.Start(first.Work(1));
    QTRY_COMPARE(watched.Progress.size(), std::size_t{1});  // the first run is under way
    if (restart)
        watched.Job.Start(second.Work(2));
    else
        watched.Job.Drop();
    QCOMPARE(watched.Job.Pending(), restart);
    second.Open = true;
    watched.Job.Wait();
    QCOMPARE(watched.Job.Unfinished(), 0);
    QTest::qWait(20);
    QCOMPARE(watched.Results, restart ? std::vector<int>{2} : std::vector<int>{});
    QVERIFY(!watched.Job.Pending());
}

void TestBackgroundJob::aCancelledRunStillSaysWhatItReturned()
{
    TWatched watched;
    TGate gate;
    watched.Job.Start(gate.Work(3));
    watched.Job.Cancel();
    QVERIFY(watched.Job.Pending());
    watched.Job.Wait();
    // Whether it had begun or not, the run sees the flag, and what it returned arrives.
    QCOMPARE(watched.Results, std::vector<int>{-1});
    QVERIFY(!watched.Job.Pending());
    QCOMPARE(watched.Job.Unfinished(), 0);
}

void TestBackgroundJob::heldResultsWaitAndStaleOnesAreNeverSent_data()
{
    QTest::addColumn<bool>("restartWhileHeld");
    QTest::newRow("released as it was") << false;
    QTest::newRow("started again while held") << true;
}

void TestBackgroundJob::heldResultsWaitAndStaleOnesAreNeverSent()
{
    QFETCH(bool, restartWhileHeld);
    TWatched watched;
    TGate gate;
    gate.Open = true;
    watched.Job.Hold();
    watched.Job.Start(gate.Work(4));
    watched.Job.Wait();
    QTest::qWait(20);
    QVERIFY(watched.Results.empty());
    QVERIFY(watched.Job.Pending());
    if (restartWhileHeld) {
        watched.Job.Start(gate.Work(5));
        watched.Job.Wait();
    }
    watched.Job.Release();
    QVERIFY(watched.Results.empty());  // a released result comes through the event loop
    QTRY_COMPARE(watched.Results, std::vector<int>{restartWhileHeld ? 5 : 4});
    QVERIFY(!watched.Job.Pending());
}

QTEST_GUILESS_MAIN(TestBackgroundJob)
#include "tst_backgroundjob.moc"
