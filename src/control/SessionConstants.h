#pragma once
// The words and choices of the game session that its view and its stories see too: the board
// sizes that New offers, with the captions of the size choice, the congratulation of a solve
// and the clock's text.

#include <QString>

#include <array>
#include <cstdint>

// A board size offered for a new problem.
struct TBoardSize {
    const char16_t* Caption;
    std::int16_t Rows;
    std::int16_t Cols;
};

inline constexpr std::array<TBoardSize, 4> BoardSizes = {{
    {u"小　　10×10", 10, 10},
    {u"中　　25×25", 25, 25},
    {u"大　　31×45", 31, 45},
    {u"特大　50×64 ", 50, 64},
}};

inline constexpr char16_t SuccessMessage[] = u"　　お　め　で　と　う　　";

// The clock: minutes (never folded into hours) and seconds, each right-aligned.
inline QString ClockCaption(std::int32_t seconds)
{
    return QStringLiteral("%1分%2秒").arg(seconds / 60, 4).arg(seconds % 60, 2);
}
