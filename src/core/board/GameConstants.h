#pragma once
// Constants of the game that the core and the window share: command masks, file names,
// messages and the fill colours of passing rooms.

#include "board/BoardTypes.h"

#include <QString>

#include <array>
#include <cstdint>

// Command masks: bit i enables command button i (0 New, 1 Open, 2 Save, 3 Start, 4 Undo,
// 5 Pause, 6 Continue, 7 SaveAll, 8 OpenAll).
enum : std::uint16_t {
    cmEditing = 7,              // New, Open, Save
    cmRunning = 32,             // Pause
    cmLoadedProblem = 267,      // New, Open, Start, OpenAll
    cmSavedGame = 323,          // New, Open, Continue, OpenAll
    cmLoadedGame = 331,         // New, Open, Start, Continue, OpenAll
    cmSolvingMenu = 392,        // Start, SaveAll, OpenAll
    cmSolved = 395,             // New, Open, Start, SaveAll, OpenAll
    cmPaused = 459,             // New, Open, Start, Continue, SaveAll, OpenAll
};

// Fill of a passing room by the Star value of its star ($BBGGRR).
inline constexpr std::array<TColor, 3> RoomFillColours = {0xFFFFFF, 0x8FFFFF, 0xFFAFAF};

// BestSeconds of a puzzle without a record.
constexpr std::int32_t NoRecordSeconds = 3600000;

inline constexpr char RecordBookFileName[] = "RecBrindlemar.txt";
inline constexpr char StarCountReportFileName[] = "CrossCheck.txt";
inline constexpr char AnswerFileSuffix[] = "_Kotae.txt";

inline constexpr char16_t FailureMessage[] = u"　　　失　敗　　　";
inline constexpr char16_t SuccessMessage[] = u"　　お　め　で　と　う　　";

// The clock: minutes (never folded into hours) and seconds, each right-aligned.
inline QString ClockCaption(std::int32_t seconds)
{
    return QStringLiteral("%1分%2秒").arg(seconds / 60, 4).arg(seconds % 60, 2);
}
