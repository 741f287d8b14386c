/*
 * Runs a scenario through time in steps. Each step starts in pre_tijdstap, which sets the phasing
 * and copies the state to the s_ fields, goes through rekenen_stap and ends in post_tijdstap with
 * fresh step capacities. rekenen loops over the whole first run and may take a step back once, to
 * redo it with the capacity of short suction zones divided anew. rekenen_totaal does one step per
 * call and leaves c.tijd for the next call to continue from. The s_ fields describe the current
 * step only, so zone_tekort and model_dt_terug must be called before the next pre_tijdstap
 * overwrites them.
 */
#include "calculation/time_steps.h"

#include "calculation/analysis.h"
#include "calculation/capacities.h"
#include "calculation/checked_access.h"
#include "calculation/end_criteria.h"
#include "calculation/person_counts.h"
#include "calculation/persons_per_time.h"
#include "calculation/pull.h"
#include "calculation/pull_cache.h"
#include "calculation/result_store.h"
#include "calculation/run_log.h"
#include "calculation/stairwells.h"
#include "calculation/suction.h"
#include "calculation/two_runs.h"
#include "util/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace zob {

namespace {

Tzuigzone& suction_zone(Calculation& c, int z) {
    return checked_at(c.zuigzones, z, "zuigzone");
}

void clear_zone_shortages(Calculation& c) {
    for (int z = 1; z <= c.nrzuigzones; ++z)
        suction_zone(c, z).tekort = false;
}

void clear_demands(Model& m) {
    for (int j = 1; j <= m.nrverbindingen; ++j)
        verbinding(m, j).dt_vraag = 0;
}

// The time line of a step in the debug log; the text is formed only when the log is on.
template <class Tekst> void log_time(Model& m, const Calculation& c, Tekst tijdTekst) {
    if (!m.debuglog)
        return;
    run_log_line(m, c, "");
    run_log_line(m, c, "tijd: " + tijdTekst(c.tijd) + " s");
}

// The last record up to position n that the list holds. The step loops read the records up to it
// straight from the list and then take the first missing one through the checked access: the run stops
// there as it would with every record read checked, at a cost paid once per loop instead of per record.
template <class T> int present_up_to(const std::vector<T>& list, int n) {
    // With n = 10 and a list of 8 records this gives 7, and the caller then asks for position 8
    // through the checked access. An empty list gives -1, so the loops read nothing.
    return std::min(n, static_cast<int>(list.size()) - 1);
}

} // namespace

void rekenen_voorbereiden(Model& m, Calculation& c, CalculationObserver& observer) {
    run_log_create(m, c);
    start_personen(m, c);
    find_uitgangen(m, c, observer);
    dc_verbindingen(m, c, observer);
    calc_opvangcap(m, c);
    pre_rekenen(m, c);
    beperk_omhoogvluchten(m, c);
    c.tijd = 0;
    for (int i = 1; i <= m.nrgebieden; ++i)
        gebied(m, i).tijdfout = false;
    c.logteller = 0;
    // While this flag is still true, the step loop of rekenen does not start and rekenen_totaal
    // returns at once.
    c.globstop = false;
    c.tijd = 0;
    take_run_flags(m, c);
}

void pre_tijdstap(Model& m, Calculation& c) {
    const int gebieden = present_up_to(m.gebieden, m.nrgebieden);
    for (int i = 0; i <= gebieden; ++i) {
        Tgebied& g = m.gebieden[static_cast<std::size_t>(i)];
        g.actief = false;
        // The release comes before the copy, so the snapshot counts these persons as present and
        // s_quarantaine is 0.
        g.personen_act += g.quarantaine;
        g.quarantaine = 0;
        g.s_personen_act = g.personen_act;
        g.s_quarantaine = g.quarantaine;
    }
    if (gebieden < m.nrgebieden)
        gebied(m, gebieden + 1);
    const int verbindingen = present_up_to(m.verbindingen, m.nrverbindingen);
    for (int j = 1; j <= verbindingen; ++j) {
        TVerbinding& v = m.verbindingen[static_cast<std::size_t>(j)];
        if (v.deleted)
            continue;
        // The comparison is strict: with steps of 30 s, a connection with faseertijd 60 is still
        // closed in the step at 60 s and opens in the one at 90 s. A faseertijd of 0 means open
        // from the start.
        v.actief = v.faseertijd == 0 || v.faseertijd < c.tijd;
        v.dtheenleeg = false;
        v.dtterugleeg = false;
        if (v.actief) {
            if (v.van_index != 0)
                gebied(m, v.van_index).actief = true;
            if (v.naar_index != 0)
                gebied(m, v.naar_index).actief = true;
        } else {
            // post_tijdstap and model_dt_terug give every connection its capacity back, phased in
            // or not, so a closed one has to be set to 0 again at each step start.
            v.dt_maxpassheen = 0;
            v.dt_maxpassterug = 0;
        }
        v.s_heenleeg = v.heenleeg;
        v.s_terugleeg = v.terugleeg;
        v.s_passheen = v.passheen;
        v.s_passterug = v.passterug;
        v.s_maxpassheen = v.maxpassheen;
        v.s_maxpassterug = v.maxpassterug;
        v.s_dt_maxpassheen = v.dt_maxpassheen;
        v.s_dt_maxpassterug = v.dt_maxpassterug;
    }
    if (verbindingen < m.nrverbindingen)
        verbinding(m, std::max(verbindingen, 0) + 1);
}

void post_tijdstap(Model& m, Calculation&) {
    const int verbindingen = present_up_to(m.verbindingen, m.nrverbindingen);
    for (int j = 1; j <= verbindingen; ++j) {
        TVerbinding& v = m.verbindingen[static_cast<std::size_t>(j)];
        v.dt_maxpassheen = doorlaat(m.tijdstap, v.dc_heen);
        v.dt_maxpassterug = doorlaat(m.tijdstap, v.dc_terug);
    }
    if (verbindingen < m.nrverbindingen)
        verbinding(m, std::max(verbindingen, 0) + 1);
}

// Adds up what was asked of the zone's suction connections and subtracts what passed through them
// since the snapshot, both directions together. A demand of 40 with 25 passed gives 15 once the
// zone is empty; with one person left in it the result is 0. The difference can also be 0 or
// negative, so callers test for a positive value.
int zone_tekort(Model& m, Calculation& c, CalculationObserver& observer, int z) {
    const Tzuigzone& zone = suction_zone(c, z);
    int vraag = 0;
    int gepasseerd = 0;
    for (int j = 1; j <= zone.nrzuigV; ++j) {
        const TVerbinding& v = verbinding(m, checked_at(zone.zuigv_indexen, j, "zuigverbinding"));
        vraag += v.dt_vraag;
        gepasseerd += v.passheen + v.passterug - v.s_passheen - v.s_passterug;
        if (v.passheen > 0 && v.passterug > 0)
            observer.message("mislukt");
    }
    long long personen = 0;
    for (int i = 1; i <= zone.nrGebieden; ++i)
        personen += persons_in(gebied(m, checked_at(zone.gebiedindexen, i, "zonegebied")));
    return personen < 1 ? vraag - gepasseerd : 0;
}

// Persons, passages, caps and the empty flags come from the snapshot; the step capacities are
// computed anew from dc_heen and dc_terug. Demands are left alone, because the division over the
// suction connections still needs them.
void model_dt_terug(Model& m, Calculation&) {
    for (int i = 0; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        g.personen_act = g.s_personen_act;
        g.quarantaine = g.s_quarantaine;
    }
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        v.passheen = v.s_passheen;
        v.passterug = v.s_passterug;
        v.maxpassheen = v.s_maxpassheen;
        v.maxpassterug = v.s_maxpassterug;
        v.heenleeg = v.s_heenleeg;
        v.terugleeg = v.s_terugleeg;
        v.dt_maxpassheen = doorlaat(m.tijdstap, v.dc_heen);
        v.dt_maxpassterug = doorlaat(m.tijdstap, v.dc_terug);
    }
}

// Gives each suction connection the smaller of the persons it can reach and its demand, then has
// verdeel bring the sum down by the zone's shortage. Shares of 30 and 20 with a shortage of 15 are
// divided again to a total of 35. When the shortage is as large as the sum or larger, the shares
// stay as they are. Expects the full step capacities, so model_dt_terug goes first.
void bepaal_verdeling_zuigverbindingen(Model& m, Calculation& c, int z) {
    const Tzuigzone& zone = suction_zone(c, z);
    std::vector<int> aandeel(static_cast<std::size_t>(zone.nrzuigV) + 1, 0);
    int som = 0;
    for (int j = 1; j <= zone.nrzuigV; ++j) {
        int vi = checked_at(zone.zuigv_indexen, j, "zuigverbinding");
        const TVerbinding& v = verbinding(m, vi);
        // The reachable persons are counted in the forward direction, except for a connection that
        // starts in a stairwell and is not an exit.
        bool heen = v.uitgang || gebied(m, v.van_index).soort != "trappenhuis";
        aandeel[static_cast<std::size_t>(j)] = std::min(pers_bereikbaar2(m, c, vi, heen), v.dt_vraag);
        som += aandeel[static_cast<std::size_t>(j)];
    }
    if (som - zone.nrTekort > 0)
        verdeel(aandeel, zone.nrzuigV, som - zone.nrTekort);
    for (int j = 1; j <= zone.nrzuigV; ++j) {
        TVerbinding& v = verbinding(m, zone.zuigv_indexen[static_cast<std::size_t>(j)]);
        int s = aandeel[static_cast<std::size_t>(j)];
        // The capacity above the share is kept as the rest, so it must be taken before the share
        // replaces the step capacity. A capacity of 20 with a share of 12 leaves 8.
        v.rest_dtheen = std::max(v.dt_maxpassheen - s, 0);
        v.rest_dtterug = std::max(v.dt_maxpassterug - s, 0);
        v.dt_maxpassheen = s;
        v.dt_maxpassterug = s;
    }
}

std::string voortgang_eerste_run(int tijd) {
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%03d/100", static_cast<int>(std::nearbyint(tijd / 18.0)));
    return tekst;
}

void rekenen(Model& m, Calculation& c, CalculationObserver& observer) {
    c.tijd = 0;
    store_viewgegevens(m, c);
    clear_demands(m);
    sorteer_zuiggebieden(c);
    for (int z = 1; z <= c.nrzuigzones; ++z) {
        suction_zone(c, z).tekort = false;
        suction_zone(c, z).nrTekort = 0;
    }

    for (int stap = 1; stap <= kStappenEersteRun && !c.globstop; ++stap) {
        c.tijd += m.tijdstap;
        c.logteller = 0;
        log_time(m, c, [](int t) { return std::to_string(t); });
        clear_zone_shortages(c);
        int passen = 0;
        bool opnieuw = true;
        // One pass is the normal case; a second follows only when a zone ran short. The second
        // pass clears the demands and takes a new snapshot, which equals the first because the
        // state was put back.
        while (opnieuw) {
            clear_demands(m);
            pre_tijdstap(m, c);
            for (int u = 1; u <= c.nruitgangen; ++u) {
                int vi = checked_at(c.uitgangen, u, "uitgang").v_index;
                TVerbinding& v = verbinding(m, vi);
                // An exit asks for no more persons than can reach it, even when its width would
                // let more through.
                v.dt_vraag = std::min(doorlaat_zonder_marge(m.tijdstap, v.dc_heen),
                                      pers_bereikbaar_ori(m, c, vi, true));
            }
            rekenen_stap(m, c, false);
            // The rest run works on top of the same step: no new snapshot is taken in between, so
            // zone_tekort counts the passages of both.
            if (c.cb_restjes && !c.glob_2derun) {
                invullen_restvraag(m, c);
                c.globrestrun = true;
                rekenen_stap(m, c, false);
            }
            c.globrestrun = false;
            post_tijdstap(m, c);
            passen += 1;

            clear_zone_shortages(c);
            opnieuw = false;
            for (int z = 1; z <= c.nrzuigzones; ++z) {
                int tekort = zone_tekort(m, c, observer, z);
                Tzuigzone& zone = suction_zone(c, z);
                if (tekort > 0 && zone.nrzuigV > 0) {
                    zone.tekort = true;
                    zone.nrTekort = tekort;
                    opnieuw = true;
                }
            }
            // At most one repeat per step: a shortage that remains after the second pass is
            // accepted, and its flags are cleared so that they do not carry over.
            if (passen > 1 || !c.cb_zonetekort) {
                opnieuw = false;
                clear_zone_shortages(c);
            }
            if (opnieuw) {
                model_dt_terug(m, c);
                for (int i = 1; i <= m.nrgebieden; ++i) {
                    Tgebied& g = gebied(m, i);
                    g.personen_act += g.quarantaine;
                    g.quarantaine = 0;
                }
                // This uses the dt_vraag values of the pass just undone, so it has to come before
                // the loop starts again and clears them.
                for (int z = 1; z <= c.nrzuigzones; ++z)
                    if (suction_zone(c, z).tekort)
                        bepaal_verdeling_zuigverbindingen(m, c, z);
                c.logteller = 0;
                log_time(m, c, [](int t) { return std::to_string(t); });
            }
        }
        store_viewgegevens(m, c);
        check_ontruiming(m, c);
        observer.progress({CalculationProgress::Stage::FirstRunStep, m.brand_Gindex, c.progress_percent,
                           voortgang_eerste_run(c.tijd)});
    }
}

void rekenen_totaal(Model& m, Calculation& c) {
    if (c.globstop)
        return;
    c.logteller = 0;
    c.tijd += m.tijdstap;
    log_time(m, c, [](int t) { return format_tijd(t); });
    pre_tijdstap(m, c);
    rekenen_stap(m, c, false);
    rekenen_stap(m, c, true);
    post_tijdstap(m, c);
    // The test is for exactly 60 s, so the time step has to divide 60; with 30 s it is met in the
    // second call.
    if (c.tijd == 60 && m.brand_Gindex > 0) {
        // All neighbours of the fire zone first empty through their own exits. That frees room in
        // them before the second loop moves persons from one area into another.
        for (int j = 1; j <= c.nrB0buren; ++j)
            verdeel_brandruimte_2derun_uitgang(m, c, checked_at(c.B0buren, j, "brandbuur").g_index);
        for (int j = 1; j <= c.nrB0buren; ++j)
            verdeel_brandruimte_2derun(m, c, c.B0buren[static_cast<std::size_t>(j)].g_index);
    }
    // Area 0 is the outside: once it holds all persons, later calls return without advancing the
    // time.
    if (persons_in(gebied(m, 0)) == c.glob_personen)
        c.globstop = true;
}

} // namespace zob
