#pragma once
// What the engine's operations did, as plain records in the order it happened. The engine
// appends them to its list Changes; whoever shows the game reads them (and clears the list) after
// each operation. They say what changed, never how it looks: colours, pens and glyphs are the
// painter's business.

#include <QString>

#include <cstdint>

enum TChangeKind : std::uint8_t {
    ckSegment,      // the segment (Row, Col) shows its LineState: a click left it or stepped it on
    ckSegmentBack,  // a backward click on the segment (Row, Col): its new look may be thinner,
                    // so the old one must not stay visible around it
    ckCell,         // the cell (Row, Col) shows its FillColor, with its four sides
    ckStar,         // the point (Row, Col) shows its star's glyph again (a fill covered it, or
                    // its remembered mark changed)
    ckStarCycled,   // the star on the point (Row, Col) was changed while editing: its old glyph
                    // goes, then the point shows what it holds now
    ckBoard,        // the whole board shows again
    ckLaidOut,      // a board was laid out or put back (maybe of another size): the view fits
                    // it, then the whole board shows
    ckCounts,       // the room and star counts (Rooms, Stars); Padded after a restart
    ckRefused,      // a click was refused: the beep, nothing changed
    ckMessage,      // a result to tell the player (Text)
    ckError,        // a file that cannot be read or written, or that breaks the format (Text)
    ckNamed,        // the puzzle got the name Text; with a record, BestSeconds is its best time
    ckFileWritten,  // the file Text was written
    ckSolved,       // a solve was kept (KeepSolve); Outcome tells what became of the record
};

// What became of the record of a solved board (KeepSolve).
enum TRecordOutcome : std::uint8_t {
    roNoNewBest,         // not faster than the record: nothing written
    roNewBest,           // a new best: the record book and the answer file are written
    roBookNotWritten,    // a new best that the record book could not take (told)
    roAnswerNotWritten,  // the book took it, the answer file could not be written (told)
    roAssisted,          // solved with help: no record is stored, no answer file written
};

// How the judgement of a board after a move came out.
enum TJudgementResult : std::uint8_t {
    jdNotJudged,  // fewer or more rooms than stars, or the click was refused
    jdFailed,     // as many rooms as stars, and some room failed
    jdSolved,     // every room passed
};

// The judgement of a board after a move. Judging writes nothing: for a solve it says what is
// to be kept, and whoever made the move keeps it with TPuzzleGame::KeepSolve, which writes the
// record book and the answer file where it is told to.
struct TJudgement {
    TJudgementResult Result = jdNotJudged;
    std::uint16_t FailedRoomCount = 0;  // jdFailed: the rooms in TPuzzleGame::FailedRooms
    bool Assisted = false;  // jdSolved with help: no record is stored, no answer file written
    // jdSolved without help in less than the best time: a new record for the book, and the
    // answer file of the solved game.
    bool NewBest = false;
    std::int32_t Seconds = 0;  // jdSolved: the time of the solve

    bool operator==(TJudgementResult result) const { return Result == result; }
};

struct TChange {
    TChangeKind Kind = ckBoard;
    std::int16_t Row = 0;
    std::int16_t Col = 0;
    std::uint16_t Rooms = 0;
    std::uint16_t Stars = 0;
    bool Padded = false;
    bool WithRecord = false;
    TRecordOutcome Outcome = roNoNewBest;
    std::int32_t BestSeconds = 0;
    QString Text;
};
