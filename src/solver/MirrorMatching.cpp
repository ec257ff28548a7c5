// The blossom search. Vertices of the search tree are even (the root, and every vertex reached
// over a matched edge) or odd (reached over an unmatched edge). An edge between two even
// vertices closes an odd cycle, a blossom: its vertices are merged under one base (the cycle's
// vertex nearest the root) and all of them become even. An unmatched vertex reached from an
// even one ends an augmenting path, which is flipped along the recorded parents.
//
// When the search from an unmatched vertex finds no augmenting path, some maximum matching
// leaves that vertex unmatched, so no matching covers every vertex: the first failed search
// is the answer.

#include "solver/MirrorMatching.h"

#include <algorithm>
#include <utility>

namespace {

class TBlossomSearch {
public:
    TBlossomSearch(const TMatchingGraph& graph, const std::atomic<bool>* cancel)
        : Graph(graph), Cancel(cancel), Count(static_cast<int>(graph.AdjacentStart.size()) - 1)
    {
        Mate.assign(Count, -1);
        Base.resize(Count);
        Label.assign(Count, lbNone);
        Parent.assign(Count, -1);
        Seen.assign(Count, 0);
        for (int v = 0; v < Count; ++v)
            Base[v] = v;
    }

    int Degree(int v) const { return Graph.AdjacentStart[v + 1] - Graph.AdjacentStart[v]; }
    void Greedy();
    bool Augment(int root);
    int Size() const { return Count; }
    bool Matched(int v) const { return Mate[v] >= 0; }
    bool Cancelled() const { return WasCancelled; }

private:
    enum : unsigned char { lbNone, lbEven, lbOdd };
    const TMatchingGraph& Graph;
    const std::atomic<bool>* Cancel;
    bool WasCancelled = false;
    int Count;
    std::vector<int> Mate;
    std::vector<int> Base;  // union-find of blossom bases
    std::vector<unsigned char> Label;
    std::vector<int> Parent;  // of an odd vertex: the even vertex it was reached from
    std::vector<int> Seen;
    int Timer = 0;
    std::vector<int> Queue;
    std::vector<int> Touched;

    int Find(int v);
    int CommonBase(int x, int y);
    void Shrink(int x, int y, int base);
};

int TBlossomSearch::Find(int v)
{
    int root = v;
    while (Base[root] != root)
        root = Base[root];
    while (Base[v] != root) {
        const int next = Base[v];
        Base[v] = root;
        v = next;
    }
    return root;
}

void TBlossomSearch::Greedy()
{
    // Cells of fewest edges first, each to its free neighbour of fewest edges: what is left
    // unmatched is then mostly what no matching covers.
    std::vector<int> order(Count);
    for (int v = 0; v < Count; ++v)
        order[v] = v;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return Degree(a) < Degree(b); });
    for (int v : order) {
        if (Mate[v] >= 0)
            continue;
        int best = -1;
        for (int k = Graph.AdjacentStart[v]; k < Graph.AdjacentStart[v + 1]; ++k) {
            const int u = Graph.Adjacent[k];
            if (u != v && Mate[u] < 0 && (best < 0 || Degree(u) < Degree(best)))
                best = u;
        }
        if (best >= 0) {
            Mate[v] = best;
            Mate[best] = v;
        }
    }
}

int TBlossomSearch::CommonBase(int x, int y)
{
    // The two paths to the root, walked in turns from base to base: the first base met twice.
    ++Timer;
    for (;;) {
        if (x >= 0) {
            x = Find(x);
            if (Seen[x] == Timer)
                return x;
            Seen[x] = Timer;
            x = Mate[x] >= 0 ? Parent[Mate[x]] : -1;
        }
        std::swap(x, y);
    }
}

void TBlossomSearch::Shrink(int x, int y, int base)
{
    // The cycle's side from x up to base: its odd vertices become even (they may now reach
    // further), and the parents are set so that a path through the blossom can be flipped.
    while (Find(x) != base) {
        Parent[x] = y;
        y = Mate[x];
        if (Label[y] == lbOdd) {
            Label[y] = lbEven;
            Queue.push_back(y);
        }
        if (Find(x) == x)
            Base[x] = base;
        if (Find(y) == y)
            Base[y] = base;
        x = Parent[y];
    }
}

bool TBlossomSearch::Augment(int root)
{
    for (int v : Touched) {
        Base[v] = v;
        Label[v] = lbNone;
        Parent[v] = -1;
    }
    Touched.clear();
    Queue.clear();
    Label[root] = lbEven;
    Touched.push_back(root);
    Queue.push_back(root);
    for (std::size_t head = 0; head < Queue.size(); ++head) {
        // A search may walk the whole graph (millions of edges on a wide board).
        if ((head & 1023) == 1023 && Cancel && Cancel->load(std::memory_order_relaxed)) {
            WasCancelled = true;
            return false;
        }
        const int x = Queue[head];
        for (int k = Graph.AdjacentStart[x]; k < Graph.AdjacentStart[x + 1]; ++k) {
            const int y = Graph.Adjacent[k];
            if (y == x || Find(x) == Find(y) || Label[y] == lbOdd)
                continue;
            if (Label[y] == lbNone) {
                Label[y] = lbOdd;
                Parent[y] = x;
                Touched.push_back(y);
                if (Mate[y] < 0) {
                    // Flip the path from y back to the root.
                    for (int u = y; u >= 0;) {
                        const int before = Parent[u];
                        const int next = Mate[before];
                        Mate[u] = before;
                        Mate[before] = u;
                        u = next;
                    }
                    return true;
                }
                const int z = Mate[y];
                Label[z] = lbEven;
                Touched.push_back(z);
                Queue.push_back(z);
            } else {
                const int base = CommonBase(x, y);
                Shrink(x, y, base);
                Shrink(y, x, base);
            }
        }
    }
    return false;
}

}  // namespace

bool HasPerfectMatching(const TMatchingGraph& graph, const std::atomic<bool>* cancel,
                        bool& cancelled)
{
    cancelled = false;
    TBlossomSearch search(graph, cancel);
    for (int v = 0; v < search.Size(); ++v)
        if (search.Degree(v) == 0)
            return false;
    search.Greedy();
    for (int v = 0; v < search.Size(); ++v) {
        if (search.Matched(v))
            continue;
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            cancelled = true;
            return true;
        }
        if (!search.Augment(v)) {
            cancelled = search.Cancelled();
            return cancelled;
        }
    }
    return true;
}
