#pragma once
// The logical engine: solves a puzzle the way a person does, one named deduction at a time, and
// explains every step. It stands on three kinds of knowledge:
//   - for every cell, the stars it may still belong to (its candidates) and, once known, its owner;
//   - for every inner segment, whether it is known to be a boundary, known not to be one, or open;
//   - the position in play, when given: black segments are boundaries, silver ones are not.
// Rules run simplest first. The cheap rules react to single changes through a queue (a cell lost a
// candidate, a cell got its owner, a segment got its state); the rules that look at whole regions
// run only when the queue is empty, and only for the stars whose candidates changed since their
// last look. A harder rule runs only when every simpler one is stuck, so the hardest rule that
// ever made progress is the difficulty of the puzzle.
//
// The rules by level: 1 (easy) the touched cells, the first candidates, mirrors, owners of
// neighbours, lines of the position, reach from the star; 2 (medium) no common star, the only
// exit; 3 (hard) suppositions: one at a time, an open cell is supposed to belong to one of its
// stars, the simpler rules run on it and what they changed is undone; a contradiction rules that
// star out. Suppositions look one deep, never more: where they do not finish a puzzle, it needs
// trial.
//
// Every rule is sound: what it concludes holds in every solution. So on a puzzle with a solution
// the engine never meets a contradiction, and one it meets proves that the position (or the
// puzzle) is wrong.

#include "solver/SolverPuzzle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The deduction rules. Those that name a cell's owner or a segment's state appear as the rule of a
// step; those that only rule a star out of a cell appear as the cause of a later step.
enum TLogicRule : std::uint8_t {
    lrTouched,          // a cell that a star touches belongs to it
    lrNearStars,        // a star is a first candidate of a cell only when it reaches the cell
                        // through cells whose mirrors lie on the board, away from other stars
    lrMirrorTaken,      // the mirror of the cell belongs to another star
    lrMirrorExcluded,   // the mirror of the cell cannot belong to the star
    lrMirrorOwner,      // the mirror of a cell of a star belongs to that star too
    lrOnlyStar,         // only one star can still reach the cell
    lrDifferentOwners,  // neighbours of different stars: a boundary between them
    lrSameOwner,        // neighbours of one star: no boundary between them
    lrCannotJoin,       // the neighbour of a star's cell cannot belong to it: a boundary
    lrAcrossBoundary,   // across a boundary from a star's cell the star cannot go on
    lrAcrossOpen,       // across a line that is no boundary both cells share their star
    lrUnreachable,      // no path of cells that may belong to the star leads from it to the cell
    lrNoCommonStar,     // no star can hold both neighbours: a boundary between them
    lrOnlyExit,         // every path from the star to a cell of its room passes this cell
    lrContradiction,    // supposing the cell belongs to the star, the simpler rules contradict
    lrOwnedElsewhere,   // the cell already belongs to another star
    lrTrial,            // with the cell in any other star's room the puzzle has no solution:
                        // found by the exact engine, for hints where logic stalls (never a
                        // step of the analysis, so no grade rests on it)
};
constexpr int LogicRuleCount = lrTrial + 1;

// The difficulty level of a rule: 1 easy, 2 medium, 3 hard, 4 trial.
int LogicRuleLevel(TLogicRule rule);
// The rule's name in Japanese, UTF-8.
const char* LogicRuleName(TLogicRule rule);

enum TStepKind : std::uint8_t {
    skOwner,     // Cell belongs to Star
    skBoundary,  // Segment is a boundary
    skOpen,      // Segment is not a boundary
};

// One deduction: what it concludes and why, as data a window can draw.
struct TLogicStep {
    TStepKind Kind = skOwner;
    TLogicRule Rule = lrTouched;
    std::int32_t Cell = -1;    // skOwner: the cell concluded (index of TSolverPuzzle cells)
    TSegment Segment{-1, -1};  // skBoundary, skOpen: the segment concluded
    std::int32_t Star = -1;  // skOwner: its star; segments: the star of ReasonCells[0], if known
    // The reason. For lrOnlyStar, Cause says how the last other star, OtherStar, was ruled out,
    // and ReasonCells / ReasonLine belong to that cause.
    TLogicRule Cause = lrTouched;
    std::int32_t OtherStar = -1;
    std::int32_t ReasonCells[2] = {-1, -1};
    TSegment ReasonLine{-1, -1};
};

// The Japanese sentence of a step, UTF-8. Stars are named by letters in reading order (A, B, …,
// Z, AA, AB, …), cells by row and column counted from 1.
std::string StepSentence(const TSolverPuzzle& puzzle, const TLogicStep& step);
std::string StarName(int star);
std::string CellName(const TSolverPuzzle& puzzle, int cell);
std::string SegmentName(const TSolverPuzzle& puzzle, TSegment segment);

enum TSegmentFact : std::uint8_t { sfUnknown, sfBoundary, sfOpen };

// The solving state and its propagation. Built from the puzzle and, when puzzle.Lines is not
// empty and withPosition is set, from the position in play.
class TLogicState {
public:
    TLogicState(const TSolverPuzzle& puzzle, bool withPosition);

    // Applies rules up to maxLevel until nothing more follows, the board is solved, a
    // contradiction arises, onStep returns false or cancel is set (from another thread). Returns
    // false on a contradiction. What was concluded stays; a later Run goes on from there.
    bool Run(int maxLevel, const std::function<bool(const TLogicStep&)>& onStep = {},
             const std::atomic<bool>* cancel = nullptr);

    // Takes a segment's state as given (a line of the position); false on a contradiction.
    bool AddLine(TSegment segment, TSegmentFact fact);

    bool Contradiction() const { return Contradicted; }
    int ContradictionCell() const { return BadCell; }     // -1 when none or at a segment
    TSegment ContradictionSegment() const { return BadSegment; }
    bool Solved() const { return OwnedCount == Puzzle.CellCount() && !Contradicted; }
    int HardestLevel() const { return MaxLevel; }  // 0 when no rule did anything yet
    bool Cancelled() const { return WasCancelled; }  // the last Run stopped on its cancel flag

    const std::vector<TLogicStep>& Steps() const { return StepList; }
    std::uint16_t Owner(int cell) const { return Owners[cell]; }
    bool MayBelong(int cell, int star) const { return TestBit(star, cell); }
    int CandidateCount(int cell) const { return Counts[cell]; }
    TSegmentFact Fact(TSegment segment) const;
    // The step that named the owner of a cell, or -1 (no owner, or not named by a step).
    int OwnerStep(int cell) const { return OwnerSteps[cell]; }
    TCellOwners OwnersSoFar() const { return Owners; }

private:
    enum TEventKind : std::uint8_t { ekRuledOut, ekOwner, ekSegment };
    struct TEvent {
        TEventKind Kind;
        std::uint16_t Star;
        std::int32_t Where;  // a cell, or a point index for a segment
    };
    struct TNeighbourhood {  // the cells beside a cell and the segments between
        std::int32_t Count = 0;
        std::int32_t Cells[4] = {-1, -1, -1, -1};
        std::int32_t Segments[4] = {-1, -1, -1, -1};
    };
    struct TRuling {  // why a cell last lost a candidate
        TLogicRule Rule = lrNearStars;
        std::int32_t Star = -1;
        std::int32_t Cell = -1;
        TSegment Line{-1, -1};
    };

    bool TestBit(int star, int cell) const
    {
        return (Bits[static_cast<std::size_t>(star) * Words + (cell >> 6)] >> (cell & 63)) & 1u;
    }
    void ClearBit(int star, int cell)
    {
        Bits[static_cast<std::size_t>(star) * Words + (cell >> 6)] &=
            ~(std::uint64_t{1} << (cell & 63));
    }
    int Mirror(int star, int cell) const;  // -1 off the board
    TSegment SegmentAt(int point) const;
    const std::uint16_t* Candidates(int cell, int& count);  // compacts the cell's list first

    void Fail(int cell, int point);
    void Note(TLogicRule rule);
    void RuleOut(int cell, int star, TLogicRule rule, int reasonCell, int reasonPoint);
    void SetOwner(int cell, int star, const TLogicStep& why);
    void SetSegment(int point, TSegmentFact fact, const TLogicStep& why, bool premise);
    void MarkStarDirty(int star);

    void OnRuledOut(int cell, int star);
    void OnOwner(int cell);
    void OnSegment(int point);
    bool Drain();

    bool SweepReach();
    bool SweepNoCommonStar();
    bool SweepOnlyExit();
    bool SweepSuppositions();
    bool Suppose(int cell, int star);  // true when the supposition ends in a contradiction

    TSolverPuzzle Puzzle;
    int Words = 0;  // 64-bit words per star in Bits
    std::vector<std::uint64_t> Bits;           // star-major: may cell belong to star
    std::vector<std::uint16_t> Counts;         // candidates per cell
    std::vector<std::uint32_t> XorOfStars;     // xor of the candidates: the last one when 1 is left
    std::vector<std::int32_t> ListBegin;       // per cell, into ListBuffer
    std::vector<std::int32_t> ListLength;
    std::vector<std::uint16_t> ListBuffer;     // per cell its candidates, some of them stale
    TCellOwners Owners;
    std::vector<std::int32_t> OwnerSteps;
    std::vector<std::int32_t> Claims;          // the star touching a cell, or -1
    std::vector<TNeighbourhood> NeighbourTable;  // per cell
    std::vector<std::int16_t> RowOf, ColOf;      // per cell, counted from 0
    std::vector<std::int32_t> TouchedFlat;      // the cells each star touches, star by star,
    std::vector<std::int32_t> TouchedStart;     // from TouchedStart[s] to TouchedStart[s + 1]
    std::vector<TRuling> LastRuling;
    std::vector<std::uint8_t> Segments;        // TSegmentFact per point of the doubled grid
    std::vector<TEvent> Queue;
    std::size_t QueueHead = 0;
    std::vector<TLogicStep> StepList;
    std::function<bool(const TLogicStep&)> StepCallback;
    bool Stopped = false;
    const std::atomic<bool>* CancelFlag = nullptr;
    bool WasCancelled = false;

    // Stars and cells whose knowledge changed since each region rule last looked.
    std::vector<std::uint16_t> ReachDirty, ExitDirty;
    std::vector<char> ReachFlag, ExitFlag;
    std::vector<std::int32_t> CellsDirty;
    std::vector<char> CellFlag;

    // The changes made while a supposition is tried, to be undone in reverse order: the kind of
    // change (a candidate ruled out, an owner, a segment), and the rulings that were replaced.
    using TTrailEntry = TEvent;
    bool Trailing = false;
    std::vector<TTrailEntry> TrailEntries;
    std::vector<TRuling> TrailRulings;
    std::vector<std::uint16_t> Scratch;
    int SuppositionCursor = 0;

    std::vector<std::int32_t> Stamp;  // visit marks of the region searches
    std::int32_t StampNow = 0;

    // The work of the rules so far (cells and events looked at) and the amount after which Run
    // gives up, leaving the board unsolved (the stall grade): the analysis of a big open board
    // stays short. Counted, not timed, so that a grade is the same on every machine.
    std::int64_t Work = 0;
    std::int64_t WorkLimit = 0;
    std::vector<std::int32_t> ExitDisc, ExitLow, ExitKnown;  // per cell, for SweepOnlyExit
    // The working lists of the region sweeps, kept so that a sweep allocates nothing.
    struct TExitFrame {
        std::int32_t Cell;
        std::int32_t Parent;
        std::int8_t Next;
    };
    std::vector<TExitFrame> ExitStack;
    std::vector<std::pair<int, int>> ExitForced;
    std::vector<std::int32_t> ReachStack, ReachLost;
    std::vector<std::pair<int, int>> WordSpan;  // per star: the words of Bits it may use

    int OwnedCount = 0;
    int MaxLevel = 0;
    bool Contradicted = false;
    int BadCell = -1;
    TSegment BadSegment{-1, -1};
};

// The difficulty of a puzzle by the hardest rule that logic needs to solve it.
enum TGrade : std::uint8_t { gdEasy, gdMedium, gdHard, gdNeedsTrial, gdNoSolution };
const char* GradeName(TGrade grade);  // 易しい, 普通, 難しい, 要試行, 解なし

// How a solve went, beyond its grade, so that two puzzles of one grade can be told apart: how
// many steps each level of rule led to, and how much of the board was still open when a rule of
// a level was first needed.
//
// A step is medium (or hard) when the easy rules stood still before it and a medium (or hard)
// rule led to it: the steps one application of such a rule concludes at once. Every step that
// follows from those by the easy rules again counts as easy. A hard rule (a supposition) only
// rules a star out of a cell; the step it leads to is the first one after it.
struct TLogicScore {
    int EasySteps = 0;
    int MediumSteps = 0;
    int HardSteps = 0;
    // Cells without a known owner when a medium (hard) rule first led to a step; -1 when none did.
    int OpenAtFirstMedium = -1;
    int OpenAtFirstHard = -1;
    // One number that orders puzzles of a grade: MediumSteps + 5 * HardSteps, plus up to 10 for
    // how much of the board was open when the grade's own level was first needed (its share of
    // all cells, in tenths, rounded).
    int Points = 0;
};

// Runs state as TLogicState::Run(maxLevel, {}, cancel) does (the same rules in the same order,
// to the same end) and counts in score what each level of rule led to. May be called again on
// the same state with a higher maxLevel: the counts go on. Returns false on a contradiction.
bool RunScored(TLogicState& state, int maxLevel, TLogicScore& score,
               const std::atomic<bool>* cancel = nullptr);

struct TGradeResult {
    TGrade Grade = gdNeedsTrial;  // also when the analysis was cancelled
    bool Cancelled = false;
    int HardestLevel = 0;  // of the rules used, 0 when none was needed
    int StepCount = 0;
    TLogicScore Score;     // of the analysis, complete when it finished
};

// Grades the puzzle alone; its position, if any, is ignored.
TGradeResult GradePuzzle(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel = nullptr);

enum THintKind : std::uint8_t {
    hkStep,        // Step is the next deduction
    hkWrong,       // the position is wrong: WrongLines, or a contradiction at ContradictionCell
    hkDone,        // every line that logic finds is drawn already
    hkStuck,       // logic finds nothing more from this position
    hkNoSolution,  // the puzzle itself has no solution
};

struct THint {
    THintKind Kind = hkStuck;
    TLogicStep Step;
    std::vector<TLogicStep> Premises;  // the steps that named the owners Step rests on
    std::vector<TSegment> WrongLines;
    int ContradictionCell = -1;
    std::string Text;  // the message in Japanese, UTF-8
};

// The logical analysis of one puzzle, made once (e.g. when the puzzle is opened) and asked for
// hints on any number of positions of it.
class TLogicSolver {
public:
    // Analyses the puzzle; with cancel set (from another thread) the analysis stops soon and
    // stays incomplete.
    explicit TLogicSolver(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel = nullptr);

    const TLogicState& Analysis() const { return Base; }
    TGradeResult Grade() const;

    // The next step for the position (a LineState per point, as TSolverPuzzle::Lines; a vector
    // of any other size counts as a position with no lines drawn). Lines that are wrong come
    // first: with a solution (an owner per cell), those that contradict it; without one, those
    // that contradict what logic proves, or the line at which the position becomes contradictory.
    // Without a solution, a wrong line that logic cannot refute may lead to a step that holds
    // only in the position, not in the puzzle. Where logic stalls, the solution (which must then
    // be the puzzle's only one) gives a step of lrTrial: a line beside a cell that logic leaves
    // open, next to a cell it has placed when there is one. Safe to call from several threads
    // at once.
    THint Hint(const std::vector<std::uint8_t>& position,
               const TCellOwners* solution = nullptr) const;

private:
    TSolverPuzzle Puzzle;
    TLogicState Base;
    TLogicScore Score;
};

// The lines of a position in play that no solution allows: black lines that no solution draws,
// and silver marks on lines that every solution draws. solutions holds at least one solution.
struct TPositionCheck {
    std::vector<TSegment> WrongBlack;
    std::vector<TSegment> WrongSilver;
};
TPositionCheck CheckPosition(const TSolverPuzzle& puzzle,
                             const std::vector<TCellOwners>& solutions);
