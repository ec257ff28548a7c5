#pragma once
// The names of the exact engine's verdicts in the tool's output: the words of its text and the
// keys of its JSON, the same in every command.

#include "solver/SolverPuzzle.h"

#include <QString>

#include <cstdint>

inline QString VerdictText(std::uint8_t verdict)
{
    switch (verdict) {
    case vdUnique:
        return QStringLiteral("一意");
    case vdSeveral:
        return QStringLiteral("複数");
    case vdCancelled:
        return QStringLiteral("打ち切り");
    default:
        return QStringLiteral("解なし");
    }
}

inline QString VerdictKey(std::uint8_t verdict)
{
    switch (verdict) {
    case vdUnique:
        return QStringLiteral("unique");
    case vdSeveral:
        return QStringLiteral("several");
    case vdCancelled:
        return QStringLiteral("timeout");
    default:
        return QStringLiteral("none");
    }
}
