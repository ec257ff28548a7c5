#pragma once
// The clock of a game session: a run starts at a reading of the time source and the elapsed
// time is worked out from that start on every tick, so late or missed ticks do not add up. The
// seconds live in the engine (BaseSeconds before the run, ElapsedSeconds shown); the clock tells
// the view to tick and shows the time in the panel.

#include <cstdint>
#include <functional>

class TGameView;
class TPuzzleGame;

class TGameClock {
public:
    // now: date and time in days since 30 December 1899, read at a start and on every tick.
    TGameClock(TPuzzleGame& engine, TGameView& view, const std::function<double()>& now);

    bool Running() const { return IsRunning; }
    // A run starts now, from the engine's seconds so far; the view ticks.
    void Run();
    // The run ends (the view stops ticking); the engine keeps the time it shows.
    void Stop();
    // The run ends with the time up to now counted; the next run goes on from it.
    void Pause();
    // A tick: the time of the run so far. A clock set back counts as no time passed.
    void Tick();
    // The clock stops and shows no time yet.
    void StopAtZero();
    // Shows the engine's elapsed seconds, or seconds.
    void Show();
    void Show(std::int32_t seconds);

private:
    TPuzzleGame& Engine;
    TGameView& View;
    const std::function<double()>& Now;
    double RunStart = 0.0;  // when the run started, in days
    bool IsRunning = false;
};
