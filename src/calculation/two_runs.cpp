/*
 * Links the two runs of a scenario and empties the areas around the fire in the second one.
 * store_Vpasses keeps the net passage of each connection and load_Vpasses later uses it as a cap,
 * so storing has to come first. branddichtnavultijd closes the connections of fire zone areas
 * whose vultijd has passed. The two verdeel_brandruimte functions work out a share per exit or
 * neighbour, let verdeel fit the shares to the persons present, and then book the moves on
 * connections and areas together.
 */
#include "calculation/two_runs.h"

#include "calculation/checked_access.h"
#include "calculation/index_text.h"
#include "calculation/person_counts.h"
#include "calculation/persons_per_time.h"
#include "calculation/pull.h"
#include "calculation/pull_cache.h"

#include <algorithm>
#include <vector>

namespace zob {

void store_Vpasses(Model& m, Calculation&) {
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        if (v.deleted)
            continue;
        // Only the net flow is kept: 12 forward and 5 back gives 7 forward and 0 back.
        if (v.passheen >= v.passterug) {
            v.mem_passheen = v.passheen - v.passterug;
            v.mem_passterug = 0;
        } else {
            v.mem_passterug = v.passterug - v.passheen;
            v.mem_passheen = 0;
        }
    }
}

void load_Vpasses(Model& m, Calculation&) {
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        if (v.deleted || v.uitgang || v.van_index < 0 || v.naar_index < 0)
            continue;
        // The cap can only go down. A direction without net flow was stored as 0 and is thereby
        // closed; exits were skipped above and keep their caps.
        v.maxpassheen = std::min(v.maxpassheen, v.mem_passheen);
        v.maxpassterug = std::min(v.maxpassterug, v.mem_passterug);
    }
}

void branddichtnavultijd(Model& m, Calculation& c) {
    if (m.brand_Gindex <= 0 || !c.glob_2derun)
        return;
    const std::vector<char>& brandzone = run_flags(m, c).brandzone;
    // Strictly later than vultijd: at the moment itself the connections stay open, and they close
    // from the next step on.
    auto rookgevuld = [&](int a) { return in(brandzone, a) && gebied(m, a).vultijd < c.tijd; };
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        if (v.deleted)
            continue;
        if (rookgevuld(v.van_index) || rookgevuld(v.naar_index)) {
            v.maxpassheen = 0;
            v.maxpassterug = 0;
            v.dt_maxpassheen = 0;
            v.dt_maxpassterug = 0;
        }
    }
}

namespace {

// What an exit of area g may still carry at the current time, at position nrburen + r of the shares.
// A share is never negative: persons never flow back in through an exit.
void exit_shares(Model& m, Calculation& c, const Tgebied& g, int gi, std::vector<int>& aandeel, int vanaf) {
    for (int r = 1; r <= g.nruitgangen; ++r) {
        const TVerbinding& v = verbinding(m, checked_at(g.uitgangen, r, "uitgang"));
        int s = 0;
        if (v.van_index == gi) {
            // The capacity over the whole time since the start, less what has already passed, so
            // width left unused in earlier steps still counts.
            s = doorlaat(c.tijd, v.dc_heen) - v.passheen;
            s = std::min({s, v.maxpersheen, v.tviddheen});
        } else {
            s = doorlaat(c.tijd, v.dc_terug) - v.passterug;
            s = std::min({s, v.maxpersterug, v.tviddterug});
        }
        aandeel[static_cast<std::size_t>(vanaf + r)] = std::max(s, 0);
    }
}

void push_outside(Model& m, Tgebied& g, const std::vector<int>& aandeel, int vanaf) {
    for (int r = 1; r <= g.nruitgangen; ++r) {
        int s = aandeel[static_cast<std::size_t>(vanaf + r)];
        verbinding(m, g.uitgangen[static_cast<std::size_t>(r)]).passheen += s;
        gebied(m, 0).personen_act += s;
        g.personen_act -= s;
    }
}

} // namespace

void verdeel_brandruimte_2derun_uitgang(Model& m, Calculation& c, int gi) {
    if (!c.glob_2derun)
        return;
    Tgebied& g = gebied(m, gi);
    const int totaal = static_cast<int>(persons_in(g));
    if (totaal == 0)
        return;
    int n = g.nrburen + g.nruitgangen;
    std::vector<int> aandeel(static_cast<std::size_t>(n) + 1, 0);
    exit_shares(m, c, g, gi, aandeel, 0);
    verdeel(aandeel, n, totaal);
    push_outside(m, g, aandeel, 0);
}

void verdeel_brandruimte_2derun(Model& m, Calculation& c, int gi) {
    Tgebied& g = gebied(m, gi);
    // Acts only at the exact moment the area's vultijd is reached; the calls that rekenen_totaal
    // makes at 60 s therefore touch only areas with a vultijd of 60.
    if (g.vultijd != c.tijd || !c.glob_2derun || !c.cb_leegbrand)
        return;
    const int totaal = static_cast<int>(persons_in(g));
    if (totaal == 0)
        return;
    // Reset for all neighbours first, because an area can be a neighbour through several
    // connections and the shares promised to it add up in this field.
    for (int k = 1; k <= g.nrburen; ++k)
        gebied(m, buur(g, k).g_index).opvang_gebruikt = 0;

    int n = g.nrburen + g.nruitgangen;
    std::vector<int> aandeel(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 1; k <= g.nrburen; ++k) {
        const Tbuur& b = buur(g, k);
        const TVerbinding& v = verbinding(m, b.v_index);
        Tgebied& h = gebied(m, b.g_index);
        if (v.opentrap)
            continue;
        int s = 0;
        if (v.van_index == gi)
            s = std::min({doorlaat(c.tijd, v.dc_heen), v.tviddheen, v.maxpersheen}) - v.passheen;
        else
            s = std::min({doorlaat(c.tijd, v.dc_terug), v.tviddterug, v.maxpersterug}) - v.passterug;
        // With a capacity of 10, 4 persons present and 5 already promised through another
        // connection, 1 place is left. The small addition keeps a capacity such as 9.9999999 from
        // being cut to 9.
        int ruimte = static_cast<int>(h.opvangcapaciteit - h.opvang_gebruikt + 0.00001) - h.personen_act -
                     h.quarantaine;
        s = std::max(std::min(s, std::max(ruimte, 0)), 0);
        bool trapDicht = h.trapnr > 0 && !checked_at(c.trappenhuizen, h.trapnr, "trappenhuis").active;
        // Nobody is sent into a dead end, a fire zone area without an exit, another evacuation
        // zone (unless that is "-1") or a stairwell that is not active.
        if (v.doodeinde || (holds(c.B0str, b.g_index) && !h.uitgang) ||
            (g.ontruimingszone != h.ontruimingszone && h.ontruimingszone != "-1") || trapDicht)
            s = 0;
        h.opvang_gebruikt += s;
        aandeel[static_cast<std::size_t>(k)] = s;
    }
    exit_shares(m, c, g, gi, aandeel, g.nrburen);
    verdeel(aandeel, n, totaal);

    for (int k = 1; k <= g.nrburen; ++k) {
        const Tbuur& b = buur(g, k);
        TVerbinding& v = verbinding(m, b.v_index);
        int s = aandeel[static_cast<std::size_t>(k)];
        if (v.van_index == gi)
            v.passheen += s;
        else
            v.passterug += s;
        gebied(m, b.g_index).personen_act += s;
        g.personen_act -= s;
    }
    push_outside(m, g, aandeel, g.nrburen);

    // The remaining caps are computed from the fixed limits and the total passage, so a repeated
    // call does not subtract twice: limits 40 and 35 with 12 passed leave 23. A direction nobody
    // used keeps its cap.
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        if (v.passheen > 0)
            v.maxpassheen = std::min(v.maxpersheen, v.tviddheen) - v.passheen;
        if (v.passterug > 0)
            v.maxpassterug = std::min(v.maxpersterug, v.tviddterug) - v.passterug;
    }
}

} // namespace zob
