// The generator's front: requests checked and refused, attempts made one after another until one
// gives a puzzle of the asked difficulty, and the finished split coloured.

#include "solver/Generator.h"

#include "board/BoardTypes.h"
#include "solver/GenerationAttempt.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

using namespace Generation;

// Boards of at most this many cells are made again, up to MostRemakes times, when their rooms
// come out smaller than the size's band.
constexpr int MostCellsToRemake = 1000;
constexpr int MostRemakes = 2;
constexpr int MaxBoardSide = 125;

constexpr std::array<const char*, RoomSizeCount> RoomSizeNames = {"小さめ", "標準", "大きめ"};

std::string Refusal(TGenerateStatus status, const TGenerateRequest& request)
{
    switch (status) {
    case gsBadSize:
        return "盤の大きさは縦・横とも1から125までです。";
    case gsBadDifficulty:
        return "難しさは「易しい」「普通」「難しい」のどれかです。";
    case gsBadRoomSize:
        return "部屋の大きさは「小さめ」「標準」「大きめ」のどれかです。";
    case gsBadPicture:
        if (request.Picture.Rows != request.Rows || request.Picture.Cols != request.Cols ||
            request.Picture.Dark.size() !=
                static_cast<std::size_t>(request.Rows) * static_cast<std::size_t>(request.Cols))
            return "絵の大きさが盤の大きさと合いません。";
        if (request.Picture.DarkCount() == 0)
            return "絵に暗い部分がありません。";
        return "絵に明るい部分がありません。";
    case gsCancelled:
        return "問題作りを中止しました。";
    case gsGaveUp:
        return std::string("この大きさでは「") + GradeName(request.Difficulty) +
               "」の問題を作れませんでした。";
    default:
        return {};
    }
}

TGenerateStatus CheckRequest(const TGenerateRequest& request)
{
    if (request.Rows < 1 || request.Rows > MaxBoardSide || request.Cols < 1 ||
        request.Cols > MaxBoardSide)
        return gsBadSize;
    if (request.Difficulty != gdEasy && request.Difficulty != gdMedium &&
        request.Difficulty != gdHard)
        return gsBadDifficulty;
    if (request.RoomSize >= RoomSizeCount)
        return gsBadRoomSize;
    if (!request.Picture.Empty()) {
        const TToneMask& picture = request.Picture;
        const int cells = request.Rows * request.Cols;
        if (picture.Rows != request.Rows || picture.Cols != request.Cols ||
            picture.Dark.size() != static_cast<std::size_t>(cells))
            return gsBadPicture;
        const int dark = picture.DarkCount();
        if (dark == 0 || dark == cells)
            return gsBadPicture;
    }
    return gsDone;
}
}  // namespace

const char* RoomSizeName(TRoomSize size) { return RoomSizeNames[size]; }

TRoomBand RoomSizeBand(TRoomSize size) { return RoomPlans[size].Band; }

TRoomStats RoomStatsOf(const TCellOwners& owners, int starCount)
{
    TRoomStats stats;
    if (starCount <= 0)
        return stats;
    std::vector<int> sizes(static_cast<std::size_t>(starCount), 0);
    for (std::uint16_t owner : owners)
        if (owner < starCount)
            ++sizes[owner];
    stats.Mean = static_cast<double>(owners.size()) / starCount;
    stats.Largest = *std::max_element(sizes.begin(), sizes.end());
    return stats;
}

TGenerateResult GeneratePuzzle(const TGenerateRequest& request, const std::atomic<bool>* cancel,
                               const TGenerateProgress& progress)
{
    TGenerateResult result;
    result.Status = CheckRequest(request);
    if (result.Status != gsDone) {
        result.Message = Refusal(result.Status, request);
        return result;
    }

    const int rows = request.Rows;
    const int cols = request.Cols;
    const int cellCount = rows * cols;
    const bool picture = !request.Picture.Empty();
    // Random puzzles grow their rooms freely (one tone everywhere) and are coloured afterwards.
    TToneMask tones = request.Picture;
    if (!picture) {
        tones.Rows = rows;
        tones.Cols = cols;
        tones.Dark.assign(static_cast<std::size_t>(cellCount), 0);
    }
    // Small boards are cheap to make again, and often come out too easy; large ones almost never.
    const int maxAttempts = std::max(6, std::min(600, 60000 / cellCount));

    double shown = 0.0;
    const std::function<void(double)> report = [&](double fraction) {
        if (progress && fraction > shown) {
            shown = fraction;
            progress(fraction);
        }
    };

    // A puzzle of the asked difficulty whose rooms came out smaller than its size's band is
    // made again from another split, on boards small enough for that to be quick, and the one
    // with the largest rooms is taken.
    const bool retrySmallRooms = cellCount <= MostCellsToRemake;
    int remakes = 0;
    TSplit best;
    TJudgement bestJudgement;
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        ++result.Attempts;
        // Large rooms on a large board start wide while two thirds of the attempts last; the
        // rest fall back on the drawn sizes, which come out hard enough more often.
        const bool wide = request.RoomSize == rsLarge && cellCount >= WideStartCells &&
                          attempt < (2 * maxAttempts) / 3;
        // One random source per attempt, so an attempt does not depend on how much randomness
        // the earlier ones drew.
        TAttemptResult made =
            RunAttempt(request, wide ? WideLargePlan : RoomPlans[request.RoomSize], tones,
                       request.Seed * 0x9E3779B97F4A7C15ull +
                           static_cast<std::uint64_t>(attempt) * 0xD1B54A32D192ED03ull + 1,
                       cancel, report);
        result.Repairs += made.Repairs;
        result.Merges += made.Merges;
        if (made.Outcome == aoCancelled) {
            result.Status = gsCancelled;
            result.Message = Refusal(gsCancelled, request);
            return result;
        }
        if (made.Outcome != aoDone)
            continue;
        if (best.Live == 0 || made.Split.MeanRoom() > best.MeanRoom()) {
            best = std::move(made.Split);
            bestJudgement = std::move(made.Judgement);
        }
        if (!retrySmallRooms || best.MeanRoom() >= RoomSizeBand(request.RoomSize).Low ||
            ++remakes > MostRemakes)
            break;
    }
    if (best.Live > 0) {
        // Colours: a picture's rooms take their tone; a random puzzle's rooms the tone most of
        // their cells have in the seed's pattern (the first cell's on a tie).
        const TToneMask pattern = picture ? TToneMask{} : PatternMask(rows, cols, request.Seed);
        const auto colourOf = [&](const TRoom& room) {
            if (picture)
                return std::uint8_t(tones.Dark[room.Cells.front()] != 0 ? scBlack : scWhite);
            int dark = 0;
            for (int cell : room.Cells)
                dark += pattern.Dark[cell];
            const int light = static_cast<int>(room.Cells.size()) - dark;
            const bool black =
                dark > light || (dark == light && pattern.Dark[room.Cells.front()] != 0);
            return std::uint8_t(black ? scBlack : scWhite);
        };
        result.Status = gsDone;
        result.Puzzle = PuzzleOfSplit(best, colourOf, result.Solution);
        result.Grade = request.Difficulty;
        result.Score = bestJudgement.Score;
        if (!picture) {
            for (int cell = 0; cell < cellCount; ++cell)
                tones.Dark[cell] =
                    result.Puzzle.Stars[result.Solution[cell]].Colour == scBlack ? 1 : 0;
        }
        result.Tones = tones;
        for (int cell = 0; cell < cellCount; ++cell) {
            const bool dark = result.Puzzle.Stars[result.Solution[cell]].Colour == scBlack;
            if (dark != (tones.Dark[cell] != 0))
                result.OffTone.push_back(cell);
        }
        report(1.0);
        return result;
    }
    result.Status = gsGaveUp;
    result.Message = Refusal(gsGaveUp, request);
    return result;
}
