/*
 * Groups stairwell parts and the areas around them into numbered stairwells, and sets the delays
 * and limits of connections that depend on stairs and zones. bepaal_trappenhuizen starts a
 * recursive walk at each part not yet taken up; the walk fills one Ttrappenhuis with its parts,
 * its areas and its lowest standing time, after which the parts are sorted and numbered back into
 * the model. get_trapburen runs the same walk for a stairwell that already exists. Text lists and
 * AreaSet flags hold the same membership, so they have to be extended together.
 */
#include "calculation/stairwells.h"

#include "calculation/checked_access.h"
#include "calculation/fire_zones.h"
#include "calculation/index_text.h"
#include "calculation/type_text.h"
#include "model/sorting.h"

#include <algorithm>

namespace zob {

namespace {

// The walk of get_trapburen; gezien mirrors the stairwell's Gdelenstr and opgenomen, when given,
// glob_trapgebiedstr, so that membership costs no text search.
void walk_stairwell(Model& m, Calculation& c, int trap, int g, AreaSet& gezien, AreaSet* opgenomen);

// The count moves before the write, so entries run from 1 to aantal and slot 0 stays unused. With
// size 5 and aantal going from 4 to 5, the vector grows to 15; the spare slots read zero.
void append_part(std::vector<int>& delen, int& aantal, int gebied) {
    aantal += 1;
    if (static_cast<int>(delen.size()) <= aantal)
        delen.resize(static_cast<std::size_t>(aantal) + 10);
    delen[static_cast<std::size_t>(aantal)] = gebied;
}

void walk_stairwell(Model& m, Calculation& c, int trap, int g, AreaSet& gezien, AreaSet* opgenomen) {
    const Tgebied& vanaf = gebied(m, g);
    for (int k = 1; k <= vanaf.nrburen; ++k) {
        const Tbuur& b = buur(vanaf, k);
        const int nb = b.g_index;
        const TVerbinding& v = verbinding(m, b.v_index);
        const Tgebied& buurGebied = gebied(m, nb);
        const double dc = b.heen ? v.dc_heen : v.dc_terug;
        if (dc < 0.001)
            continue;
        // A stair connection is followed only into another stairwell part, and a vide is not
        // followed at all.
        if ((contains(v.typeheen, "trap") && !is_trappenhuis(buurGebied.soort)) ||
            contains(v.typeheen, "vide"))
            continue;
        Ttrappenhuis& t = checked_at(c.trappenhuizen, trap, "trappenhuis");
        if (in(gezien, nb))
            continue;
        // Marked before the checks below, so a neighbour they reject still stands in Gdelenstr and
        // is not tried again in this walk.
        put(gezien, nb);
        append_framed(t.Gdelenstr, nb);
        if (buurGebied.deleted)
            continue;
        // A plain area does not lead into a stairwell part, which keeps stairwells that share a
        // floor from merging through it.
        if (is_trappenhuis(buurGebied.soort) && vanaf.soort == "gebied")
            continue;
        // Only steps out of a stairwell part can lower the standing time. A part with vvr "JA"
        // caps it at stVR whatever the neighbour is; otherwise a plain neighbour caps it at stNorm
        // or stSluis.
        if (is_trappenhuis(vanaf.soort)) {
            if (vanaf.vvr == "JA")
                t.standtijd = std::min(t.standtijd, c.stVR);
            else if (buurGebied.soort == "gebied")
                t.standtijd = std::min(t.standtijd, buurGebied.beschermdVR == "NEE" ? c.stNorm : c.stSluis);
        }
        append_framed(c.glob_trapgebiedstr, nb);
        if (opgenomen != nullptr)
            put(*opgenomen, nb);
        append_part(t.Gdelen, t.nrGDelen, nb);
        if (is_trappenhuis(buurGebied.soort))
            append_part(t.Tdelen, t.nrTDelen, nb);
        walk_stairwell(m, c, trap, nb, gezien, opgenomen);
    }
}

} // namespace

void bepaal_trappenhuizen(Model& m, Calculation& c) {
    c.nrtrappenhuizen = 0;
    c.glob_trapgebiedstr.clear();
    // Each stairwell starts at a different area, so there can be no more than nrgebieden of them;
    // slot 0 is unused.
    c.trappenhuizen.assign(static_cast<std::size_t>(m.nrgebieden) + 1, Ttrappenhuis{});
    for (int i = 0; i <= m.nrgebieden; ++i) {
        gebied(m, i).trapnr = 0;
        gebied(m, i).trapdeelnr = 0;
    }
    AreaSet opgenomen(static_cast<std::size_t>(m.nrgebieden) + 1, 0);
    for (int j = 1; j <= m.nrgebieden; ++j) {
        const Tgebied& g = gebied(m, j);
        if (g.deleted || !is_trappenhuis(g.soort) || in(opgenomen, j))
            continue;
        const int n = c.nrtrappenhuizen + 1;
        c.nrtrappenhuizen = n;
        Ttrappenhuis& t = checked_at(c.trappenhuizen, n, "trappenhuis");
        t.Gdelen.assign(static_cast<std::size_t>(m.nrgebieden) + 1, 0);
        t.Tdelen.assign(static_cast<std::size_t>(m.nrgebieden) + 1, 0);
        t.Gdelen[1] = j;
        t.Tdelen[1] = j;
        t.nrGDelen = 1;
        t.nrTDelen = 1;
        t.Gdelenstr = framed(j);
        t.active = false;
        // Starting value that the walk can only lower, as it takes the minimum at each step.
        t.standtijd = 4200;
        append_framed(c.glob_trapgebiedstr, j);
        put(opgenomen, j);
        // Fresh for each stairwell, so one plain area can belong to several; opgenomen runs on
        // over all of them and only decides which parts may still start a stairwell.
        AreaSet gezien(static_cast<std::size_t>(m.nrgebieden) + 1, 0);
        put(gezien, j);
        walk_stairwell(m, c, n, j, gezien, &opgenomen);
    }
    for (int n = 1; n <= c.nrtrappenhuizen; ++n) {
        Ttrappenhuis& t = checked_at(c.trappenhuizen, n, "trappenhuis");
        // Cut to the exact count so that the spare zeros do not take part in the sort. Numbering
        // has to follow the sort, because trapdeelnr is the position in the sorted Tdelen.
        t.Tdelen.resize(static_cast<std::size_t>(t.nrTDelen) + 1);
        sorteer_trappenhuis(m, t.Tdelen);
        for (int k = 1; k <= t.nrTDelen; ++k) {
            Tgebied& deel = gebied(m, t.Tdelen[static_cast<std::size_t>(k)]);
            deel.trapnr = n;
            deel.trapdeelnr = k;
        }
    }
}

void get_trapburen(Model& m, Calculation& c, int trap, int g) {
    AreaSet gezien = parse_set(checked_at(c.trappenhuizen, trap, "trappenhuis").Gdelenstr, m.nrgebieden);
    walk_stairwell(m, c, trap, g, gezien, nullptr);
}

void bereken_faseertijd(Model& m, Calculation& c) {
    c.faseringactief = false;
    std::string laatste = "-1";
    for (int i = 1; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        if (g.deleted)
            continue;
        // Has to come before the comparison below, so that the zone removed here cannot switch
        // phasing on.
        if (is_trappenhuis(g.soort) && g.trapeinde == "NEE")
            g.ontruimingszone = "-1";
        // Compares each zone with the last real one, skipping "-1": zones "1", "-1", "2" compare
        // "2" with "1" and switch phasing on.
        const std::string& z = g.ontruimingszone;
        if (z != "-1" && laatste != "-1" && z != laatste)
            c.faseringactief = true;
        if (z != "-1")
            laatste = z;
    }
    const std::string brandzone = m.brand_Gindex < 1 ? "-1" : gebied(m, m.brand_Gindex).ontruimingszone;
    if (brandzone == "-1" || !c.faseringactief) {
        for (int j = 1; j <= m.nrverbindingen; ++j)
            verbinding(m, j).faseertijd = 0;
        return;
    }
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        if (v.deleted)
            continue;
        const Tgebied& a = gebied(m, v.van_index);
        // An exit has no second area to look up, so area 0 takes its place.
        const Tgebied& b = gebied(m, v.uitgang ? 0 : v.naar_index);
        const bool aGewoon = a.soort == "gebied";
        const bool bGewoon = b.soort == "gebied";
        // The delay is 150 unless a rule below clears it. With the fire in zone "1", a connection
        // from a plain area in zone "2" to a stairwell part in "-1" keeps 150, since a missing
        // zone counts only for a plain area. The last two rules override the zone rules, so an
        // exit ends at 0 in any case.
        v.faseertijd = 150;
        if (aGewoon || bGewoon) {
            if (a.ontruimingszone == brandzone || b.ontruimingszone == brandzone)
                v.faseertijd = 0;
            else if (aGewoon && a.ontruimingszone == "-1")
                v.faseertijd = 0;
            else if (bGewoon && b.ontruimingszone == "-1")
                v.faseertijd = 0;
            else
                v.faseertijd = 150;
        }
        if (is_trappenhuis(a.soort) && is_trappenhuis(b.soort))
            v.faseertijd = 0;
        if (v.uitgang)
            v.faseertijd = 0;
    }
}

void beperk_omhoogvluchten(Model& m, Calculation& c) {
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        const TVerbinding& v = verbinding(m, i);
        if (v.deleted || v.uitgang || !contains(v.typeheen, "trap"))
            continue;
        const int a = v.van_index;
        const int b = v.naar_index;
        if (is_trappenhuis(gebied(m, a).soort) || is_trappenhuis(gebied(m, b).soort))
            continue;
        // At equal nivo b counts as the lower side, so the way back is the one that can be closed.
        const int lager = gebied(m, a).nivo < gebied(m, b).nivo ? a : b;
        std::string bezocht = framed(lager);
        if (!find_zuigbuur(m, c, bezocht, lager, false))
            continue;
        if (lager == b)
            verbinding(m, i).maxpassterug = 0;
        else
            verbinding(m, i).maxpassheen = 0;
    }
}

} // namespace zob
