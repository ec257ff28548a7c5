// The connected areas of a split's marked cells.

#include "solver/RoomSplit.h"

namespace Generation {

// Scans cells in row-major order and flood-fills from each unseen marked one, so areas are ordered
// by their lowest cell, but cells within an area are not sorted.
std::vector<std::vector<int>> Areas(const std::vector<char>& marked, int rows, int cols)
{
    std::vector<std::vector<int>> areas;
    std::vector<char> seen(marked.size(), 0);
    for (int start = 0; start < rows * cols; ++start) {
        if (seen[start] || !marked[start])
            continue;
        std::vector<int> area{start};
        seen[start] = 1;
        // The area is its own queue: size() is reread because the body appends.
        for (std::size_t k = 0; k < area.size(); ++k) {
            const int i = area[k] / cols;
            const int j = area[k] % cols;
            const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& n : next) {
                // Without the column test, (0, 5) on 5 columns would become cell 5, which is (1,
                // 0).
                if (n[0] < 0 || n[0] >= rows || n[1] < 0 || n[1] >= cols)
                    continue;
                const int cell = n[0] * cols + n[1];
                if (!seen[cell] && marked[cell]) {
                    // Set on appending, so a cell with two neighbours in the area enters once.
                    seen[cell] = 1;
                    area.push_back(cell);
                }
            }
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

}  // namespace Generation
