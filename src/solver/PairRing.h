#pragma once
// Whether taking a pair away may cut the other pairs of its star apart, judged from its eight
// neighbours alone. Both exact searches ask this on every removal, so it stays inline.

#include "solver/LearningSearch.h"

#include <vector>

// The pair's eight neighbours are walked round in order (consecutive ones are side by side):
// when the live side neighbours all lie on one run of live neighbours, they stay joined without
// the pair. No run at all means no live neighbour, or all eight live and joined round the ring;
// neither can cut. isLive(p) tells whether the neighbouring pair p may still hold.
template <class TIsLive>
inline bool RingMayCut(const std::vector<TCandidatePair>& pairs, int pair, const TIsLive& isLive)
{
    const int* next = pairs[pair].Next;  // up, down, left, right
    const auto corner = [&](int a, int b) {
        if (next[a] >= 0)
            return pairs[next[a]].Next[b];
        return next[b] >= 0 ? pairs[next[b]].Next[a] : -1;
    };
    const int ring[8] = {next[0], corner(0, 3), next[3], corner(1, 3),
                         next[1], corner(1, 2), next[2], corner(0, 2)};
    bool live[8];
    for (int k = 0; k < 8; ++k)
        live[k] = ring[k] >= 0 && isLive(ring[k]);
    int runs = 0;  // runs of live neighbours that hold a side neighbour
    for (int k = 0; k < 8; ++k) {
        if (!live[k] || live[(k + 7) % 8])
            continue;
        bool side = false;
        for (int m = k; m < k + 8 && live[m % 8]; ++m)
            side = side || m % 2 == 0;
        runs += side ? 1 : 0;
    }
    return runs > 1;
}
