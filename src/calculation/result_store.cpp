#include "calculation/result_store.h"

#include "calculation/calc_error.h"
#include "calculation/checked_access.h"
#include "calculation/person_counts.h"

#include <string>

namespace zob {

void store_viewgegevens(Model& m, Calculation& c) {
    int slot = static_cast<int>(c.tijd / 30.0 + 0.00001);
    if (c.glob_2derun && !c.cb_show2derun)
        return;
    if (slot < 0 || slot >= kResultSteps)
        throw CalculationError("tijdstap " + std::to_string(slot) + " valt buiten de opgeslagen resultaten");
    for (int i = 0; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        if (g.deleted)
            continue;
        Gresult& r = g.resultaten.write(m.brand_Gindex);
        r.personen[static_cast<std::size_t>(slot)] = static_cast<int>(persons_in(g));
        r.lastcalc = slot;
    }
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        if (v.deleted)
            continue;
        Vresult& r = v.resultaten.write(m.brand_Gindex);
        r.passheen[static_cast<std::size_t>(slot)] = v.passheen;
        r.passterug[static_cast<std::size_t>(slot)] = v.passterug;
        r.lastcalc = slot;
    }
}

} // namespace zob
