#pragma once
// Clause shapes shared by the SAT models.

#include <cadical.hpp>

#include <cstddef>
#include <span>

// At most one of lits holds: pairwise for up to pairwiseUpTo literals, otherwise a sequential
// counter whose helper variables are taken after lastVar (which is advanced past them).
inline void AddAtMostOne(CaDiCaL::Solver& solver, std::span<const int> lits,
                         std::size_t pairwiseUpTo, int& lastVar)
{
    if (lits.size() <= pairwiseUpTo) {
        for (std::size_t a = 0; a < lits.size(); ++a)
            for (std::size_t b = a + 1; b < lits.size(); ++b) {
                solver.add(-lits[a]);
                solver.add(-lits[b]);
                solver.add(0);
            }
        return;
    }
    int previous = 0;  // "some earlier literal holds"
    for (std::size_t k = 0; k < lits.size(); ++k) {
        if (previous != 0) {
            solver.add(-lits[k]);
            solver.add(-previous);
            solver.add(0);
        }
        if (k + 1 < lits.size()) {
            const int current = ++lastVar;
            solver.add(-lits[k]);
            solver.add(current);
            solver.add(0);
            if (previous != 0) {
                solver.add(-previous);
                solver.add(current);
                solver.add(0);
            }
            previous = current;
        }
    }
}
