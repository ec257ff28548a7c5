#pragma once
// Constants of the engine: file names, its messages, and the colours that it keeps in the
// board's FillColor (passing rooms and the lit mirror cell). How the rest of the board looks is
// the painter's, and the session's own words are the controller's.

#include "board/BoardTypes.h"

#include <QString>

#include <array>
#include <cstdint>

// Fill of a passing room by the Star value of its star ($BBGGRR).
inline constexpr std::array<TColor, 3> RoomFillColours = {0xFFFFFF, 0x8FFFFF, 0xFFAFAF};

// BestSeconds of a puzzle without a record.
constexpr std::int32_t NoRecordSeconds = 3600000;

inline constexpr char RecordBookFileName[] = "RecBrindlemar.txt";
inline constexpr char StarCountReportFileName[] = "CrossCheck.txt";
inline constexpr char AnswerFileSuffix[] = "_Kotae.txt";

inline constexpr char16_t FailureMessage[] = u"　　　失　敗　　　";
// The second line of the failure: how many rooms failed.
inline constexpr char16_t FailedRoomsMessage[] = u"条件に合わない部屋が %1 個あります。";
inline constexpr char16_t LogFullMessage[] =
    u"手順の記録がいっぱい（%1手）のため、一手戻すことができません。\n"
    u"保存するか、開始からやり直してください。";

// The fill of the cell lit as the mirror image of a pressed cell about the remembered star.
inline constexpr TColor MirrorCellColor = 0x00FF00;
