/*
 * Each tick hands the engine the current run's whole length, not an increment, so repeated ticks
 * count nothing twice.
 */
#include "control/GameClock.h"

#include "control/GameView.h"
#include "control/SessionConstants.h"

#include "board/PuzzleGame.h"
#include "board/Rounding.h"

#include <algorithm>

namespace {

constexpr double SecondsPerDay = 24.0 * 3600.0;

}  // namespace

// Now is kept by reference: the caller's function must outlive the clock.
TGameClock::TGameClock(TPuzzleGame& engine, TGameView& view, const std::function<double()>& now)
    : Engine(engine), View(view), Now(now)
{
}

void TGameClock::Run()
{
    RunStart = Now();
    IsRunning = true;
    View.SetTimerEnabled(true);
}

void TGameClock::Stop()
{
    IsRunning = false;
    View.SetTimerEnabled(false);
}

void TGameClock::Pause()
{
    // Without a run RunStart is stale, and a tick would count the idle time.
    if (IsRunning)
        Tick();
    Stop();
    Engine.PauseClock();
}

void TGameClock::Tick()
{
    // 0.001 days is 86.4 seconds, passed on as 86.
    const double run = std::max(0.0, (Now() - RunStart) * SecondsPerDay);
    std::int32_t seconds = 0;
    RoundToInt32(run, seconds);
    Engine.RunClock(seconds);
    Show();
}

void TGameClock::StopAtZero()
{
    Stop();
    Engine.ResetClock();
    Show();
}

void TGameClock::Show() { Show(Engine.ElapsedSeconds); }

void TGameClock::Show(std::int32_t seconds) { View.SetPanelTimeCaption(ClockCaption(seconds)); }
