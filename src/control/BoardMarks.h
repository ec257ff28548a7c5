#pragma once
// Marks drawn over the board for a while: the step of a hint, the rooms that failed a judgement,
// the lines a check found wrong or missing, the cells where two solutions differ. They are data
// for the painter, which decides how each kind looks; a new move or edit usually clears them.

#include <cstdint>
#include <vector>

enum TMarkKind : std::uint8_t {
    mkHint,          // a cell or segment that the hint concludes about
    mkHintReason,    // a cell or segment that the hint's reason names
    mkFailedRoom,    // a cell of a room that failed the judgement
    mkWrongLine,     // a black segment that no solution has
    mkMissingLine,   // a silver-marked segment that every solution draws
    mkDifference,    // a cell where two solutions differ
    mkStarName,      // a star that the shown sentence names: its letter beside it
};

// Row and Col are doubled grid coordinates: odd/odd a cell, odd/even or even/odd a segment.
struct TBoardMark {
    TMarkKind Kind = mkHint;
    std::int16_t Row = 0;
    std::int16_t Col = 0;
    // mkStarName: the star's place in reading order from 0, named by letters as the hints name
    // stars (A, B, ..., Z, AA, ...); -1 for the other kinds.
    std::int32_t Label = -1;

    bool operator==(const TBoardMark&) const = default;
};

using TBoardMarks = std::vector<TBoardMark>;
