#include "calculation/fire_zones.h"

#include "calculation/checked_access.h"
#include "calculation/index_text.h"
#include "calculation/type_text.h"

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
    for (int i = 1; i <= m.nrgebieden; ++i) {
        gebied(m, i).B0zuiger = false;
        if (holds(c.B0str, i)) {
            std::string bezocht = framed(i);
            const bool zuiger = find_zuigbuur(m, c, bezocht, i, true);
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
        if (holds(c.B0str, nb) || gebied(m, nb).deleted || verbinding(m, b.v_index).brandwh != "geen")
            continue;
        c.B0buren.push_back({nb, Bxx});
        c.nrB0buren += 1;
        c.B0str += framed(nb);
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
        c.B20str += framed(nb);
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
        if (som + r >= 60 && som >= 30 && r >= 30)
            continue;
        c.B60str += framed(nb);
        c.B60buren.push_back({nb, som + r});
        c.nrB60buren += 1;
        bepaal_B60buren(m, c, nb, som + r);
    }
}

bool find_zuigbuur(Model& m, Calculation& c, std::string& bezocht, int g, bool trappenToegestaan) {
    const Tgebied& vanaf = gebied(m, g);
    for (int k = 1; k <= vanaf.nrburen; ++k) {
        const Tbuur& b = buur(vanaf, k);
        const int nb = b.g_index;
        const TVerbinding& v = verbinding(m, b.v_index);
        const Tgebied& buurGebied = gebied(m, nb);
        if (holds(c.B0str, nb))
            continue;
        const bool zuiger = is_suction_area(c, buurGebied);
        if (zuiger && !suction_area_active(c, buurGebied))
            continue;
        if ((b.heen ? v.breedterug : v.breedheen) < 0.00001)
            continue;
        if ((!trappenToegestaan && contains(v.typeheen, "trap")) || contains(v.typeheen, "vide"))
            continue;
        if (zuiger && buurGebied.trapeinde == "NEE")
            return true;
        if (is_trappenhuis(buurGebied.soort))
            continue;
        if (holds(bezocht, nb))
            continue;
        bezocht += framed(nb);
        if (find_zuigbuur(m, c, bezocht, nb, trappenToegestaan))
            return true;
    }
    return false;
}

bool deadend_checken(Model& m, Calculation& c) {
    for (int j = 1; j <= m.nrverbindingen; ++j)
        verbinding(m, j).doodeinde = false;
    if (!c.cb_doodeinde || m.brand_Gindex <= 0)
        return false;
    bool gevonden = false;
    for (int j = 1; j <= c.nrB0buren; ++j) {
        const int a = checked_at(c.B0buren, j, "B0buur").g_index;
        const Tgebied& brandgebied = gebied(m, a);
        for (int k = 1; k <= brandgebied.nrburen; ++k) {
            const Tbuur& b = buur(brandgebied, k);
            std::string bezocht = framed(a);
            if (!find_zuigbuur(m, c, bezocht, b.g_index, true) && !gebied(m, b.g_index).uitgang) {
                verbinding(m, b.v_index).doodeinde = true;
                gevonden = true;
            }
        }
    }
    return gevonden;
}

} // namespace zob
