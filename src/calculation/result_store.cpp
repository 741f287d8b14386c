/*
 * Turns the current time into a slot number and copies the persons per area and the passers per
 * connection of the model's records into that slot of one scenario block. Deleted records are
 * skipped, so nothing is stored for them.
 */
#include "calculation/result_store.h"

#include "calculation/calc_error.h"
#include "calculation/checked_access.h"
#include "calculation/person_counts.h"

#include <string>

namespace zob {

void store_viewgegevens(Model& m, Calculation& c) {
    // The small addition keeps a time just under a multiple of 30 from rounding in the previous
    // slot: 59.99999 gives 2, as 60 does, while 45 gives 1.
    int slot = static_cast<int>(c.tijd / 30.0 + 0.00001);
    // Tested before the range check, so a second run that is not shown never throws here.
    if (c.glob_2derun && !c.cb_show2derun)
        return;
    if (slot < 0 || slot >= kResultSteps)
        throw CalculationError("tijdstap " + std::to_string(slot) + " valt buiten de opgeslagen resultaten");
    ScenarioBlock& block = c.scenario_results ? *c.scenario_results : m.resultaten.write(m.brand_Gindex);
    // Positions up to and including the counts are read, so each list needs count + 1 records;
    // this lets the loops after write_slot index unchecked.
    const bool lijstenKloppen = m.nrgebieden >= 0 && m.nrverbindingen >= 0 &&
                                static_cast<std::size_t>(m.nrgebieden) < m.gebieden.size() &&
                                static_cast<std::size_t>(m.nrverbindingen) < m.verbindingen.size();
    if (!lijstenKloppen) {
        // Record by record, so that a missing record stops the run with what was stored before it.
        block.reserve(m.nrgebieden + 1, m.nrverbindingen + 1, slot + 1);
        for (int i = 0; i <= m.nrgebieden; ++i) {
            const Tgebied& g = gebied(m, i);
            if (!g.deleted)
                block.store_area(i, slot, static_cast<int>(persons_in(g)));
        }
        for (int j = 1; j <= m.nrverbindingen; ++j) {
            const TVerbinding& v = verbinding(m, j);
            if (!v.deleted)
                block.store_connection(j, slot, v.passheen, v.passterug);
        }
        return;
    }
    ScenarioBlock::SlotWriter schrijf = block.write_slot(m.nrgebieden + 1, m.nrverbindingen + 1, slot);
    for (int i = 0; i <= m.nrgebieden; ++i) {
        const Tgebied& g = m.gebieden[static_cast<std::size_t>(i)];
        if (!g.deleted)
            schrijf.area(i, static_cast<int>(persons_in(g)));
    }
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        const TVerbinding& v = m.verbindingen[static_cast<std::size_t>(j)];
        if (!v.deleted)
            schrijf.connection(j, v.passheen, v.passterug);
    }
}

} // namespace zob
