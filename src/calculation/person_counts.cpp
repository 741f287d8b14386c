/*
 * Decides from the start numbers of persons whether a model may be run, giving the reason when it
 * may not.
 */
#include "calculation/person_counts.h"

#include "calculation/checked_access.h"

namespace zob {

long long start_persons_total(const Model& m) {
    long long total = 0;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = gebied(m, i);
        if (!g.deleted)
            total += g.personen;
    }
    return total;
}

PersonsRefusal persons_refusal(const Model& m) {
    // Negative counts are refused before summing: -5 and 10,000,005 would add up to exactly
    // kMaxPersons and pass.
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = gebied(m, i);
        if (!g.deleted && g.personen < 0)
            return {"Gebied " + g.naam +
                        " heeft een negatief aantal personen; de berekening is niet gestart.",
                    i};
    }
    if (start_persons_total(m) > kMaxPersons)
        return {"Het model heeft meer dan 10.000.000 personen; de berekening is niet gestart.", 0};
    return {};
}

} // namespace zob
