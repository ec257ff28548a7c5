// The windows of the solution finder. See SolutionWindow.h.

#include "solver/SolutionWindow.h"
#include "solver/SatClauses.h"

#include <algorithm>
#include <cstdint>

bool TWindowModel::Build(std::vector<int> cells, std::vector<std::vector<int>> offers,
                         bool monotone, int levels)
{
    Cells = std::move(cells);
    Offers = std::move(offers);
    for (std::size_t k = 0; k < Cells.size(); ++k)
        Board.LocalOf[Cells[k]] = static_cast<int>(k);
    const int stamp = Board.NewStamp();
    for (int cell : Cells)
        Board.ForNeighbours(cell, [&](int n) {
            if (Board.LocalOf[n] < 0 && Board.Stamp[n] != stamp) {
                Board.Stamp[n] = stamp;
                Border.push_back(n);
            }
        });
    IsStar.assign(Board.StarCount, 0);
    for (const std::vector<int>& stars : Offers)
        for (int s : stars)
            IsStar[s] = 1;
    for (int s = 0; s < Board.StarCount; ++s)
        if (IsStar[s])
            Stars.push_back(s);
    if (!Prune())
        return false;
    Encode();
    if (monotone)
        AddMonotone();
    else if (levels > 0)
        AddLevels(levels);
    // Encode, AddMonotone and AddLevels stop short when a flag is raised.
    return !Flags.Raised();
}

void TWindowModel::AddMonotone()
{
    // Walk distances from each star through its open pairs, then "a pair holds only if a
    // nearer neighbour pair does" for every pair off the star's cells.
    std::vector<int> distance(Board.CellCount, -1);
    std::vector<int> queue;
    std::vector<int> clause;
    std::vector<std::vector<int>> starLocals(Stars.size());
    for (std::size_t k = 0; k < Cells.size(); ++k)
        for (int s : Offers[k])
            starLocals[std::lower_bound(Stars.begin(), Stars.end(), s) - Stars.begin()]
                .push_back(static_cast<int>(k));
    for (std::size_t x = 0; x < Stars.size(); ++x) {
        if (x % 64 == 0 && Flags.Raised())
            return;
        const int s = Stars[x];
        Walk(s, distance, queue);
        for (int local : starLocals[x]) {
            const int cell = Cells[local];
            if (Board.Claim[cell] == s)
                continue;
            clause.assign(1, -VarOf(local, s));
            bool held = false;
            Board.ForNeighbours(cell, [&](int n) {
                if (distance[n] < 0 || distance[n] >= distance[cell])
                    return;
                if (const int ln = Board.LocalOf[n]; ln >= 0)
                    clause.push_back(VarOf(ln, s));
                else
                    held = true;  // a cell outside that the star owns
            });
            if (held)
                continue;
            for (int lit : clause)
                Solver->add(lit);
            Solver->add(0);
        }
        for (int cell : queue)
            distance[cell] = -1;
    }
}

void TWindowModel::Walk(int star, std::vector<int>& distance, std::vector<int>& queue) const
{
    queue.clear();
    for (int cell : Board.StarCells[star]) {
        distance[cell] = 0;
        queue.push_back(cell);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        Board.ForNeighbours(cell, [&](int n) {
            if (distance[n] < 0 && Open(n, star)) {
                distance[n] = distance[cell] + 1;
                queue.push_back(n);
            }
        });
    }
}

void TWindowModel::AddLevels(int levels)
{
    // Per pair off its star's cells, with walk distance d: z[j] "the pair holds at a level of
    // at most d + j" for j < levels - 1, and the pair's own variable for j = levels - 1; z[j]
    // implies z[j + 1]. A pair at most at level k needs a neighbour pair at most at level
    // k - 1 (a star's cell is at level 0; a cell outside its star owns counts at its walk
    // distance). A pair and its mirror pair share their levels: the walk distances are
    // symmetric, and so are the levels of a joined symmetric room.
    const int count = static_cast<int>(Cells.size());
    std::vector<int> distance(Board.CellCount, -1);
    std::vector<int> queue;
    std::vector<std::vector<int>> starLocals(Stars.size());
    for (int k = 0; k < count; ++k)
        for (int s : Offers[k])
            starLocals[std::lower_bound(Stars.begin(), Stars.end(), s) - Stars.begin()]
                .push_back(k);
    // first[k][x]: the first of levels - 1 variables of pair (Cells[k], Offers[k][x]), 0 for
    // none (a star's cell).
    std::vector<std::vector<int>> first(count);
    for (int k = 0; k < count; ++k)
        first[k].assign(Offers[k].size(), 0);
    std::vector<std::vector<int>> dist(count);
    for (int k = 0; k < count; ++k)
        dist[k].assign(Offers[k].size(), -1);
    int next = Solver->vars();
    for (std::size_t x = 0; x < Stars.size(); ++x) {
        if (x % 64 == 0 && Flags.Raised())
            return;
        const int s = Stars[x];
        Walk(s, distance, queue);
        for (int local : starLocals[x]) {
            const int k = Offered(local, s);
            dist[local][k] = distance[Cells[local]];
        }
        for (int cell : queue)
            distance[cell] = -1;
    }
    // Variables, shared with the mirror pair.
    for (int k = 0; k < count; ++k) {
        for (std::size_t x = 0; x < Offers[k].size(); ++x) {
            const int s = Offers[k][x];
            if (Board.Claim[Cells[k]] == s || levels < 2)
                continue;
            const int m = Board.LocalOf[Board.Mirror(Cells[k], s)];
            if (m >= 0 && m < k) {
                first[k][x] = first[m][Offered(m, s)];
                continue;
            }
            first[k][x] = next + 1;
            next += levels - 1;
            for (int j = 0; j + 1 < levels; ++j) {
                Solver->add(-(first[k][x] + j));
                Solver->add(j + 2 < levels ? first[k][x] + j + 1 : Vars[k][x]);
                Solver->add(0);
            }
        }
    }
    // The literal "pair (local, star) at a level of at most level": 0 for false, and a cell
    // outside or a star's cell as true when they qualify.
    constexpr int True = 1 << 30;
    const auto atMost = [&](int cell, int s, int level) {
        const int local = Board.LocalOf[cell];
        if (Board.Claim[cell] == s)
            return True;
        if (local < 0)
            return Fixed[cell] == s && level >= 1 ? True : 0;
        const int x = Offered(local, s);
        if (x < 0)
            return 0;
        const int j = level - dist[local][x];
        if (j < 0 || dist[local][x] < 0)
            return 0;
        if (j >= levels - 1)
            return Vars[local][x];
        return first[local][x] + j;
    };
    std::vector<int> clause;
    for (int k = 0; k < count; ++k) {
        if (k % 4096 == 4095 && Flags.Raised())
            return;
        for (std::size_t x = 0; x < Offers[k].size(); ++x) {
            const int s = Offers[k][x];
            const int cell = Cells[k];
            if (Board.Claim[cell] == s)
                continue;
            const int m = Board.LocalOf[Board.Mirror(cell, s)];
            if (m >= 0 && m < k)
                continue;  // the mirror pair's clauses are these
            const int d = dist[k][x];
            for (int j = 0; j < levels; ++j) {
                const int lhs = j + 1 < levels ? first[k][x] + j : Vars[k][x];
                clause.assign(1, -lhs);
                bool held = false;
                Board.ForNeighbours(cell, [&](int n) {
                    const int lit = atMost(n, s, d + j - 1);
                    if (lit == True)
                        held = true;
                    else if (lit != 0)
                        clause.push_back(lit);
                });
                if (held)
                    continue;
                for (int lit : clause)
                    Solver->add(lit);
                Solver->add(0);
            }
        }
    }
}

bool TWindowModel::Prune()
{
    // A pair goes when its mirror pair is not open, or when no walk through open pairs of its
    // star joins it to the star's cells; repeated until nothing more goes.
    const int count = static_cast<int>(Cells.size());
    std::vector<int> todo;
    std::vector<std::vector<int>> starLocals(Stars.size());
    for (bool changed = true; changed;) {
        changed = false;
        for (int k = 0; k < count; ++k) {
            if (k % 4096 == 4095 && Flags.Raised())
                return false;
            std::vector<int>& stars = Offers[k];
            const auto gone = std::remove_if(stars.begin(), stars.end(), [&](int s) {
                const int m = Board.Mirror(Cells[k], s);
                return m < 0 || !Open(m, s);
            });
            if (gone != stars.end()) {
                changed = true;
                stars.erase(gone, stars.end());
            }
        }
        for (std::vector<int>& locals : starLocals)
            locals.clear();
        for (int k = 0; k < count; ++k)
            for (int s : Offers[k])
                starLocals[std::lower_bound(Stars.begin(), Stars.end(), s) - Stars.begin()]
                    .push_back(k);
        for (std::size_t x = 0; x < Stars.size(); ++x) {
            if (x % 16 == 15 && Flags.Raised())
                return false;
            const int s = Stars[x];
            const int stamp = Board.NewStamp();
            for (int cell : Board.StarCells[s]) {
                if (Open(cell, s) && Board.Stamp[cell] != stamp) {
                    Board.Stamp[cell] = stamp;
                    todo.push_back(cell);
                }
            }
            while (!todo.empty()) {
                const int cell = todo.back();
                todo.pop_back();
                Board.ForNeighbours(cell, [&](int n) {
                    if (Board.Stamp[n] != stamp && Open(n, s)) {
                        Board.Stamp[n] = stamp;
                        todo.push_back(n);
                    }
                });
            }
            for (int local : starLocals[x]) {
                if (Board.Stamp[Cells[local]] == stamp)
                    continue;
                std::vector<int>& stars = Offers[local];
                stars.erase(std::find(stars.begin(), stars.end(), s));
                changed = true;
            }
        }
        for (int k = 0; k < count; ++k)
            if (Offers[k].empty())
                return false;
        if (Flags.Raised())
            return false;
    }
    return true;
}

void TWindowModel::Encode()
{
    Solver = std::make_unique<CaDiCaL::Solver>();
    Solver->set("quiet", 1);
    Solver->connect_terminator(&Flags);
    const int count = static_cast<int>(Cells.size());
    // A pair and its mirror pair are one variable; a pair whose mirror lies outside holds.
    int next = 0;
    Vars.resize(count);
    std::vector<int> forced;
    for (int k = 0; k < count; ++k) {
        Vars[k].assign(Offers[k].size(), 0);
        for (std::size_t x = 0; x < Offers[k].size(); ++x) {
            const int s = Offers[k][x];
            const int m = Board.LocalOf[Board.Mirror(Cells[k], s)];
            Vars[k][x] = m >= 0 && m < k ? VarOf(m, s) : ++next;
            if (m < 0)
                forced.push_back(Vars[k][x]);
        }
    }
    for (int v : forced) {
        Solver->add(v);
        Solver->add(0);
    }
    for (int k = 0; k < count; ++k) {
        if (k % 4096 == 4095 && Flags.Raised())
            return;
        const std::vector<int>& vars = Vars[k];
        for (int v : vars)
            Solver->add(v);
        Solver->add(0);
        const int claim = Board.Claim[Cells[k]];
        if (claim >= 0) {
            Solver->add(VarOf(k, claim));
            Solver->add(0);
        }
        AddAtMostOne(*Solver, vars, 6, next);
    }
    // Phases: each cell's likeliest star.
    for (int k = 0; k < count; ++k)
        for (std::size_t x = 1; x < Vars[k].size(); ++x)
            Solver->phase(-Vars[k][x]);
    for (int k = 0; k < count; ++k)
        Solver->phase(Vars[k][0]);
}

void TWindowModel::Differ(const TCellOwners& from)
{
    std::vector<int> clause;
    for (std::size_t k = 0; k < Cells.size(); ++k) {
        const int v = VarOf(static_cast<int>(k), from[Cells[k]]);
        if (v == 0)
            return;  // that cell differs in every model
        clause.push_back(-v);
    }
    for (int lit : clause)
        Solver->add(lit);
    Solver->add(0);
}

int TWindowModel::Solve(TCellOwners& owners, int conflicts, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        Solver->limit("conflicts", conflicts);
        const int status = Solver->solve();
        if (status != 10)
            return status;
        if (Read(owners))
            return 10;
    }
    return 0;
}

void TWindowModel::Around(const std::vector<int>& cells, int star, int stamp,
                          const TCellOwners& owners, std::vector<int>& vars) const
{
    vars.clear();
    for (int cell : cells)
        Board.ForNeighbours(cell, [&](int n) {
            const int local = Board.LocalOf[n];
            if (local >= 0 && Board.Stamp[n] != stamp && owners[n] != star)
                if (const int v = VarOf(local, star); v != 0)
                    vars.push_back(v);
        });
    std::sort(vars.begin(), vars.end());
    vars.erase(std::unique(vars.begin(), vars.end()), vars.end());
}

void TWindowModel::AddCut(int star, const std::vector<int>& part, bool plain,
                          const std::vector<int>& vars)
{
    if (plain) {
        for (int v : vars)
            Solver->add(v);
        Solver->add(0);
        return;
    }
    for (int cell : part) {
        Solver->add(-VarOf(Board.LocalOf[cell], star));
        for (int v : vars)
            Solver->add(v);
        Solver->add(0);
    }
}

bool TWindowModel::Read(TCellOwners& owners)
{
    const int count = static_cast<int>(Cells.size());
    for (int k = 0; k < count; ++k)
        for (std::size_t x = 0; x < Vars[k].size(); ++x)
            if (Solver->val(Vars[k][x]) > 0)
                owners[Cells[k]] = static_cast<std::uint16_t>(Offers[k][x]);
    // Every room of a window star walked from its star's cells, all with one stamp.
    const int reached = Board.NewStamp();
    std::vector<int> todo;
    const auto walk = [&](int star, int stamp, std::vector<int>* cells) {
        while (!todo.empty()) {
            const int cell = todo.back();
            todo.pop_back();
            if (cells)
                cells->push_back(cell);
            Board.ForNeighbours(cell, [&](int n) {
                if (Board.Stamp[n] != stamp && owners[n] == star) {
                    Board.Stamp[n] = stamp;
                    todo.push_back(n);
                }
            });
        }
    };
    for (int s : Stars) {
        for (int cell : Board.StarCells[s]) {
            Board.Stamp[cell] = reached;
            todo.push_back(cell);
        }
        walk(s, reached, nullptr);
    }
    // A part cut off has a cell in the window or beside it (the room was joined before).
    bool connected = true;
    std::vector<int> part;
    std::vector<int> vars;
    std::vector<int> starSide;
    const auto look = [&](int cell) {
        const int s = owners[cell];
        if (s == NoOwner || !IsStar[s] || Board.Stamp[cell] == reached)
            return;
        connected = false;
        const int stamp = Board.NewStamp();
        part.clear();
        Board.Stamp[cell] = stamp;
        todo.push_back(cell);
        walk(s, stamp, &part);
        bool plain = false;
        for (int c : part)
            plain = plain || Board.LocalOf[c] < 0;
        Around(part, s, stamp, owners, vars);
        // What the star reaches: walked again with a stamp of its own.
        const int from = Board.NewStamp();
        std::vector<int> room;
        for (int c : Board.StarCells[s]) {
            Board.Stamp[c] = from;
            todo.push_back(c);
        }
        walk(s, from, &room);
        Around(room, s, from, owners, starSide);
        // Both walks leave their stamps; the part's cells must count as reached from now on.
        for (int c : part)
            Board.Stamp[c] = reached;
        for (int c : room)
            Board.Stamp[c] = reached;
        std::vector<int> inside;
        for (int c : part)
            if (Board.LocalOf[c] >= 0)
                inside.push_back(c);
        AddCut(s, inside, plain, vars);
        AddCut(s, inside, plain, starSide);
    };
    for (int cell : Cells)
        look(cell);
    for (int cell : Border)
        look(cell);
    return connected;
}
