// Two-tone masks: counted, patterned, read from text and resampled.

#include "solver/Generator.h"

#include "solver/RandomPartition.h"

#include <algorithm>
#include <cstdlib>

// Makes masks from a seeded pattern or from text, resizes them and counts their dark cells. Cells
// lie row by row in one byte vector, cell (i, j) at i * Cols + j, with 1 for dark and 0 for light.
// Counting matches exactly 1, so whatever fills a mask must keep to these two values; scaling only
// copies them.
int TToneMask::DarkCount() const
{
    return static_cast<int>(std::count(Dark.begin(), Dark.end(), std::uint8_t{1}));
}

// A fifth of the shorter side, rounded up, but at least 3: 30 by 40 gives 34 / 5 = 6, 10 by 10
// gives 3.
int PatternBand(int rows, int cols) { return std::max(3, (std::min(rows, cols) + 4) / 5); }

TToneMask PatternMask(int rows, int cols, std::uint64_t seed, int band)
{
    TToneMask mask;
    mask.Rows = rows;
    mask.Cols = cols;
    mask.Dark.assign(static_cast<std::size_t>(std::max(0, rows * cols)), 0);
    TSolverRandom random(seed ^ 0x5DEECE66Dull);
    const int kind = random.Below(3);
    if (band <= 0)
        band = PatternBand(rows, cols);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            int d = 0;
            if (kind == 0)  // rings parallel to the frame
                d = std::min(std::min(i, rows - 1 - i), std::min(j, cols - 1 - j));
            else if (kind == 1)  // diamonds about the centre (doubled distances, halved)
                d = (std::abs(2 * i - (rows - 1)) + std::abs(2 * j - (cols - 1))) / 2;
            else  // a chequer of square blocks
                d = i / band + j / band;
            // The chequer's d already counts blocks; rings and diamonds still hold a distance, so
            // with band 3 distances 0 to 2 are light and 3 to 5 dark.
            const int bandNo = kind == 2 ? d : d / band;
            mask.Dark[i * cols + j] = static_cast<std::uint8_t>(bandNo % 2);
        }
    }
    return mask;
}

bool ParseToneMask(const std::vector<std::string>& lines, TToneMask& mask, std::string& message)
{
    std::vector<std::string> rows;
    for (std::string line : lines) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        rows.push_back(std::move(line));
    }
    // Only blank lines at the end are dropped; one further up stays and fails the checks below.
    while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos)
        rows.pop_back();
    if (rows.empty()) {
        message = "絵の行がありません。";
        return false;
    }
    TToneMask result;
    result.Rows = static_cast<int>(rows.size());
    result.Cols = static_cast<int>(rows.front().size());
    if (result.Cols == 0) {
        message = "1行目が空です。";
        return false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string lineNo = std::to_string(r + 1);
        if (static_cast<int>(rows[r].size()) != result.Cols) {
            message = lineNo + "行目の長さが1行目と違います。";
            return false;
        }
        for (char ch : rows[r]) {
            if (ch != '#' && ch != '.') {
                message = lineNo + "行目に「#」「.」以外の文字があります。";
                return false;
            }
            result.Dark.push_back(ch == '#' ? 1 : 0);
        }
    }
    // The caller's mask is replaced only here, so a failed parse leaves it unchanged.
    mask = std::move(result);
    return true;
}

TToneMask ScaleToneMask(const TToneMask& mask, int rows, int cols)
{
    TToneMask scaled;
    scaled.Rows = rows;
    scaled.Cols = cols;
    scaled.Dark.resize(static_cast<std::size_t>(rows * cols));
    for (int i = 0; i < rows; ++i) {
        // Samples the source row under the middle of the target row, which stays below mask.Rows:
        // from 2 rows to 4, rows 0 to 3 read 0, 0, 1, 1.
        const int si = ((2 * i + 1) * mask.Rows) / (2 * rows);
        for (int j = 0; j < cols; ++j) {
            const int sj = ((2 * j + 1) * mask.Cols) / (2 * cols);
            scaled.Dark[i * cols + j] = mask.Dark[si * mask.Cols + sj];
        }
    }
    return scaled;
}
