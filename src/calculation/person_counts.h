#pragma once

#include "model/model.h"

// Person counts in the calculation. Sums over areas are formed in 64 bits. A run starts only for a
// model of at most kMaxPersons persons and no negative count, so that every count an area can reach
// during the run fits an int.

namespace zob {

inline constexpr long long kMaxPersons = 10'000'000;

// The persons in an area during a run: those who may move and those in quarantine.
inline long long persons_in(const Tgebied& g) {
    return static_cast<long long>(g.personen_act) + g.quarantaine;
}

// The start numbers of persons of the live areas 1..nrgebieden.
long long start_persons_total(const Model& m);

// Why a model cannot be computed for its persons: a negative count or more than kMaxPersons in all;
// empty when it can. Issue and message both carry the text; area is the area it concerns, or 0.
struct PersonsRefusal {
    std::string text;
    int area = 0;
};
PersonsRefusal persons_refusal(const Model& m);

} // namespace zob
