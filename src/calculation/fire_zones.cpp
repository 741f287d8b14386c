/*
 * Builds three sets of areas around the fire area and searches for active suction areas outside
 * the innermost set, B0. bepaal_brandgrenzen resets the sets and has three recursive walks fill
 * them, each following neighbour entries and judging the fire resistance of the connections. Each
 * walk keeps its state in Calculation: a list counted from position 1, and a text of framed
 * indices that stops it from visiting an area twice. The suction search and deadend_checken read
 * the B0 set, so it must be complete for the current scenario before they run.
 */
#include "calculation/fire_zones.h"

#include "calculation/checked_access.h"
#include "calculation/index_text.h"
#include "calculation/type_text.h"

#include <algorithm>

namespace zob {

namespace {

// A suction area of the current network. Before the network is built in an analysis, the areas still
// carry the positions of an earlier one, which may belong to another calculation state.
bool is_suction_area(const Calculation& c, const Tgebied& g) {
    return g.zuiggebied_index > 0 && g.zuiggebied_index <= c.nrzuiggebieden;
}

bool suction_area_active(const Calculation& c, const Tgebied& g) {
    return checked_at(c.zuiggebieden, g.zuiggebied_index, "zuiggebied").actief;
}

// The highest area position of the model: sets by position cover every area a neighbour entry can name.
int highest_area(const Model& m) {
    return std::max(m.nrgebieden, static_cast<int>(m.gebieden.size()) - 1);
}


// The visited list of find_zuigbuur as the caller's text, extended as the search goes.
struct VisitedText {
    std::string& tekst;
    bool holds(int i) const { return zob::holds(tekst, i); }
    void add(int i) { append_framed(tekst, i); }
};

// The same list as flags, for callers that drop the list afterwards.
struct VisitedFlags {
    AreaSet& gezien;
    bool holds(int i) const { return in(gezien, i); }
    void add(int i) { put(gezien, i); }
};

// Depth-first search from g that succeeds at the first neighbour counting as a goal. It never
// enters the fire zone, and bezocht keeps it from circling through connected areas.
template <class Visited>
bool suction_neighbour(Model& m, Calculation& c, const AreaSet& brandzone, Visited& bezocht, int g,
                       bool trappenToegestaan) {
    const Tgebied& vanaf = gebied(m, g);
    for (int k = 1; k <= vanaf.nrburen; ++k) {
        const Tbuur& b = buur(vanaf, k);
        const int nb = b.g_index;
        const TVerbinding& v = verbinding(m, b.v_index);
        const Tgebied& buurGebied = gebied(m, nb);
        if (in(brandzone, nb))
            continue;
        const bool zuiger = is_suction_area(c, buurGebied);
        if (zuiger && !suction_area_active(c, buurGebied))
            continue;
        // When b.heen is set, the heen direction leads into this area, so the width needed to
        // leave towards the neighbour is breedterug.
        if ((b.heen ? v.breedterug : v.breedheen) < 0.00001)
            continue;
        if ((!trappenToegestaan && contains(v.typeheen, "trap")) || contains(v.typeheen, "vide"))
            continue;
        // Tested before the stairwell skip, so a stairwell can be the goal although the search
        // never walks on through one it meets.
        if (zuiger && buurGebied.trapeinde == "NEE")
            return true;
        if (is_trappenhuis(buurGebied.soort))
            continue;
        if (bezocht.holds(nb))
            continue;
        bezocht.add(nb);
        if (suction_neighbour(m, c, brandzone, bezocht, nb, trappenToegestaan))
            return true;
    }
    return false;
}

// find_zuigbuur with the visited list " start " that the caller drops afterwards.
bool suction_neighbour_from(Model& m, Calculation& c, const AreaSet& brandzone, int start, int g) {
    AreaSet gezien(static_cast<std::size_t>(std::max(highest_area(m), 0)) + 1, 0);
    put(gezien, start);
    VisitedFlags bezocht{gezien};
    return suction_neighbour(m, c, brandzone, bezocht, g, true);
}

} // namespace

int brandwerendheid(const std::string& brandwh) {
    if (brandwh == "B20")
        return 20;
    if (brandwh == "B30")
        return 30;
    if (brandwh == "B60")
        return 60;
    return 0;
}

void bepaal_brandgrenzen(Model& m, Calculation& c) {
    const int f = m.brand_Gindex;
    const Tbrandbuur brand{f, 0};
    // Position 0 is a filler, as readers count from 1. B0 gets the fire area itself at position 1;
    // B20 and B60 start with count 0, but their texts name the fire area so that the walks do not
    // list it.
    c.B0buren.assign(2, brand);
    c.nrB0buren = 1;
    c.B0str = framed(f);
    c.B20buren.assign(1, brand);
    c.nrB20buren = 0;
    c.B20str = framed(f);
    c.B60buren.assign(1, brand);
    c.nrB60buren = 0;
    c.B60str = framed(f);

    bepaal_B0buren(m, c, f, 0);
    const AreaSet brandzone = parse_set(c.B0str, highest_area(m));
    for (int i = 1; i <= m.nrgebieden; ++i) {
        gebied(m, i).B0zuiger = false;
        if (in(brandzone, i)) {
            const bool zuiger = suction_neighbour_from(m, c, brandzone, i, i);
            gebied(m, i).B0zuiger = zuiger;
        }
    }
    bepaal_B20buren(m, c, f, 0);
    bepaal_B60buren(m, c, f, 0);
}

void bepaal_B0buren(Model& m, Calculation& c, int g, int Bxx) {
    const Tgebied& vanaf = gebied(m, g);
    for (int k = 1; k <= vanaf.nrburen; ++k) {
        const Tbuur& b = buur(vanaf, k);
        const int nb = b.g_index;
        // Any resistance text other than "geen" stops this walk, even one that brandwerendheid
        // counts as 0.
        if (holds(c.B0str, nb) || gebied(m, nb).deleted || verbinding(m, b.v_index).brandwh != "geen")
            continue;
        c.B0buren.push_back({nb, Bxx});
        c.nrB0buren += 1;
        append_framed(c.B0str, nb);
        bepaal_B0buren(m, c, nb, Bxx);
    }
}

void bepaal_B20buren(Model& m, Calculation& c, int g, int som) {
    const Tgebied& vanaf = gebied(m, g);
    for (int k = 1; k <= vanaf.nrburen; ++k) {
        const Tbuur& b = buur(vanaf, k);
        const int nb = b.g_index;
        if (holds(c.B20str, nb))
            continue;
        // Marked before the sum is tested, so the first path to an area decides. From 0, a B20
        // connection gives 20 and the area is listed; a second B20 gives 40 and the next area is
        // not.
        append_framed(c.B20str, nb);
        if (gebied(m, nb).deleted)
            continue;
        const int totaal = som + brandwerendheid(verbinding(m, b.v_index).brandwh);
        if (totaal < 30) {
            c.B20buren.push_back({nb, totaal});
            c.nrB20buren += 1;
            bepaal_B20buren(m, c, nb, totaal);
        }
    }
}

void bepaal_B60buren(Model& m, Calculation& c, int g, int som) {
    const Tgebied& vanaf = gebied(m, g);
    for (int k = 1; k <= vanaf.nrburen; ++k) {
        const Tbuur& b = buur(vanaf, k);
        const int nb = b.g_index;
        const Tgebied& buurGebied = gebied(m, nb);
        if (buurGebied.deleted || holds(c.B60str, nb) || is_trappenhuis(buurGebied.soort))
            continue;
        const int r = brandwerendheid(verbinding(m, b.v_index).brandwh);
        // Stops where at least 30 minutes lie behind and this connection adds 30 or more: 30 + 30
        // stays out, while 0 + 60 and 30 + 20 go in. The area is not marked here, so another path
        // may still list it.
        if (som + r >= 60 && som >= 30 && r >= 30)
            continue;
        append_framed(c.B60str, nb);
        c.B60buren.push_back({nb, som + r});
        c.nrB60buren += 1;
        bepaal_B60buren(m, c, nb, som + r);
    }
}

bool find_zuigbuur(Model& m, Calculation& c, std::string& bezocht, int g, bool trappenToegestaan) {
    VisitedText tekst{bezocht};
    return suction_neighbour(m, c, parse_set(c.B0str, highest_area(m)), tekst, g, trappenToegestaan);
}

bool deadend_checken(Model& m, Calculation& c) {
    // Cleared before the early return, so that no mark of an earlier scenario stays when the check
    // is off.
    for (int j = 1; j <= m.nrverbindingen; ++j)
        verbinding(m, j).doodeinde = false;
    if (!c.cb_doodeinde || m.brand_Gindex <= 0)
        return false;
    bool gevonden = false;
    const AreaSet brandzone = parse_set(c.B0str, highest_area(m));
    for (int j = 1; j <= c.nrB0buren; ++j) {
        const int a = checked_at(c.B0buren, j, "B0buur").g_index;
        const Tgebied& brandgebied = gebied(m, a);
        for (int k = 1; k <= brandgebied.nrburen; ++k) {
            const Tbuur& b = buur(brandgebied, k);
            // Each neighbour is searched with a fresh visited list that holds only a. The
            // connection is marked when the search finds nothing from there and the neighbour is
            // no exit.
            if (!suction_neighbour_from(m, c, brandzone, a, b.g_index) && !gebied(m, b.g_index).uitgang) {
                verbinding(m, b.v_index).doodeinde = true;
                gevonden = true;
            }
        }
    }
    return gevonden;
}

} // namespace zob
