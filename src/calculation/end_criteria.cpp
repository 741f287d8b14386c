#include "calculation/end_criteria.h"

#include "calculation/checked_access.h"
#include "calculation/index_text.h"
#include "calculation/person_counts.h"
#include "calculation/type_text.h"
#include "model/issues.h"
#include "util/numbers.h"

#include <string>

namespace zob {

namespace {

bool holds_persons(const Tgebied& g) {
    return persons_in(g) > 0;
}
bool is_stair_part(const Tgebied& g) {
    return g.soort == "trappenhuis";
}

std::string blocked_text(const Tgebied& g) {
    return "De vluchtroutes in " + g.naam + " zijn geblokkeerd door brand voordat het gebied ontruimd is";
}

// Criterion 6: the time by which area s must be empty, by the protection of the way persons reached it.
void check_area_standing_time(Model& m, Calculation& c, int s) {
    Tgebied& g = gebied(m, s);
    bool viaBeschermd = true;
    bool vrTrap = false;
    int gewoneBuur = 0;
    if (g.beschermdVR == "EXTRA") {
        for (int k = 1; k <= g.nrburen; ++k) {
            const Tbuur& b = buur(g, k);
            const Tgebied& nb = gebied(m, b.g_index);
            const TVerbinding& v = verbinding(m, b.v_index);
            bool binnengekomen = b.heen ? v.passheen > 0 : v.passterug > 0;
            if (binnengekomen && nb.beschermdVR == "NEE" && !is_stair_part(nb)) {
                viaBeschermd = false;
                gewoneBuur = b.g_index;
            }
            if (is_stair_part(nb) && nb.trapnr > 0)
                vrTrap = nb.vvr == "JA";
        }
    }
    int tijd = vrTrap ? c.stVR : (viaBeschermd ? c.stSluis : c.stNorm);
    if (c.tijd != tijd || !holds_persons(g) || g.tijdfout)
        return;
    std::string tekst =
        g.naam + " is niet binnen " + format_float(c.tijd / 60.0, "0") + " min leeg (standtijd)";
    if (!viaBeschermd)
        tekst += ": niet " + format_float(c.stSluis / 60.0, "0") +
                 ", want in vluchtri bereikbaar via gewoon gebied " + gebied(m, gewoneBuur).naam;
    add_issue(m, 0, s, 0, tekst, c.tijd, m.brand_Gindex);
}

} // namespace

namespace {

// From 60 s in a fire scenario: the fire area, then the other areas of its fire zone, that still hold
// persons once smoke has filled them.
void check_fire_zone_blocked(Model& m, Calculation& c) {
    const int f = m.brand_Gindex;
    if (c.tijd < 60 || f <= 0)
        return;
    Tgebied& brand = gebied(m, f);
    if (holds_persons(brand) && !brand.tijdfout && c.tijd >= brand.vultijd) {
        brand.tijdfout = true;
        add_issue(m, 0, f, 0, blocked_text(brand), c.tijd, m.brand_Gindex);
    }
    for (int j = 1; j <= c.nrB0buren; ++j) {
        int a = checked_at(c.B0buren, j, "brandbuur").g_index;
        Tgebied& g = gebied(m, a);
        if (holds_persons(g) && a != f && c.tijd >= g.vultijd && !g.tijdfout) {
            g.tijdfout = true;
            add_issue(m, 0, a, 0, blocked_text(g), c.tijd, m.brand_Gindex);
        }
    }
}

// Ordinary areas of a fire-zone set that still hold persons at the set's deadline.
template <class Bericht>
void check_zone_cleared(Model& m, Calculation& c, const std::vector<Tbrandbuur>& lijst, int aantal,
                        Bericht bericht) {
    for (int j = 1; j <= aantal; ++j) {
        int a = checked_at(lijst, j, "brandbuur").g_index;
        Tgebied& g = gebied(m, a);
        if (g.personen_act > 0 && g.soort == "gebied" && a != m.brand_Gindex && !g.tijdfout) {
            g.tijdfout = true;
            add_issue(m, 0, a, 0, bericht(g), c.tijd, m.brand_Gindex);
        }
    }
}

// The areas within less than B30 of the fire at 210 s, those of the wider fire zone at 360 s.
void check_fire_zones_cleared(Model& m, Calculation& c) {
    if (m.brand_Gindex <= 0)
        return;
    if (c.tijd == 210)
        check_zone_cleared(m, c, c.B20buren, c.nrB20buren, [](const Tgebied& g) {
            return "minder dan B30 gescheiden gebied " + g.naam + " is niet binnen 3,5 minuut ontruimd";
        });
    if (c.tijd == 360)
        check_zone_cleared(m, c, c.B60buren, c.nrB60buren, [](const Tgebied& g) {
            return "Gebied " + g.naam + " in de \"brandzone/verd\" is niet binnen 6 min ontruimd ";
        });
}

// The parts of a stairwell that still hold persons at its standing time.
void check_stairwell_standing_times(Model& m, Calculation& c) {
    for (int t = 1; t <= c.nrtrappenhuizen; ++t) {
        const Ttrappenhuis& trap = checked_at(c.trappenhuizen, t, "trappenhuis");
        if (trap.standtijd != c.tijd)
            continue;
        for (int p = 1; p <= trap.nrGDelen; ++p) {
            int d = checked_at(trap.Gdelen, p, "trapdeel");
            Tgebied& g = gebied(m, d);
            if (holds_persons(g) && !g.tijdfout) {
                g.tijdfout = true;
                add_issue(m, 0, d, 0,
                          g.naam + " is niet binnen de standtijd van het trappenhuis " +
                              gebied(m, checked_at(trap.Gdelen, 1, "trapdeel")).naam +
                              "  (= " + format_tijd(trap.standtijd) + "min) ontruimd",
                          c.tijd, m.brand_Gindex);
            }
        }
    }
}

// At each of the method's standing times: every ordinary area by its own standing time.
void check_area_standing_times(Model& m, Calculation& c) {
    if (c.tijd != c.stNorm && c.tijd != c.stSluis && c.tijd != c.stVR)
        return;
    for (int s = 1; s <= m.nrgebieden; ++s) {
        const Tgebied& g = gebied(m, s);
        if (!g.deleted && !is_stair_part(g))
            check_area_standing_time(m, c, s);
    }
}

// Assembly areas of the wider fire zone that held more than 200 persons in the first 3.5 minutes and
// are not empty then.
void check_assembly_areas(Model& m, Calculation& c) {
    for (int l = 1; l <= m.nrgebieden; ++l) {
        Tgebied& g = gebied(m, l);
        if (g.bijeenkomstbuur != "JA" || g.Uopvangcapaciteit != 4 || !holds(c.B60str, l))
            continue;
        if (persons_in(g) > 200 && c.tijd <= 210)
            g.pers_GE200 = true;
        if (c.tijd == 210 && g.pers_GE200 && holds_persons(g))
            add_issue(m, 0, l, 0,
                      g.naam + " ligt in een bijeenkomstzone," +
                          " maar is na 3,5 min niet leeg: kies \"2 pers/m2\" opvangcapaciteit !",
                      c.tijd, m.brand_Gindex);
    }
}

// Every full minute: a door of 37 persons a minute that has carried its share each minute while more
// than 37 persons still depend on it.
void check_37_per_minute_doors(Model& m, Calculation& c) {
    if (c.tijd <= 0 || c.tijd % 60 != 0)
        return;
    const int minuten = c.tijd / 60;
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        if (v.fout37pmin)
            continue;
        int a = 0;
        if (contains(v.typeheen, "37/min") && v.passheen >= 36 * minuten)
            a = v.van_index;
        if (contains(v.typeterug, "37/min") && v.passterug >= 36 * minuten)
            a = v.naar_index;
        if (a > 0 && gebied(m, a).personen_act > 37) {
            v.fout37pmin = true;
            add_issue(m, j, a, 0,
                      "verbinding " + v.naam + " is tvidd met 37 pers/min. In gebied " + gebied(m, a).naam +
                          " zijn meer dan 37 pers aangewezen op deze uitgang: kies ander verbindingstype!",
                      c.tijd, m.brand_Gindex);
        }
    }
}

} // namespace

void check_ontruiming(Model& m, Calculation& c) {
    if (!c.glob_2derun)
        return;
    check_fire_zone_blocked(m, c);
    check_fire_zones_cleared(m, c);
    check_stairwell_standing_times(m, c);
    check_area_standing_times(m, c);
    check_assembly_areas(m, c);
    check_37_per_minute_doors(m, c);
    check_bezetting(m, c);
}

void check_bezetting(Model& m, Calculation& c) {
    for (int i = 1; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        if (!g.deleted && persons_in(g) < g.opvangcapaciteit)
            g.plekvrij = true;
    }
    if (c.tijd == 0 || !c.glob_2derun)
        return;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = gebied(m, i);
        const long long personen = persons_in(g);
        if (!g.deleted && personen > g.opvangcapaciteit && g.plekvrij)
            add_issue(m, 0, i, 0,
                      "Meer aanwezigen in gebied " + g.naam + " (=" + std::to_string(personen) +
                          ") dan opvangcapaciteit (" + format_float(g.opvangcapaciteit, "0") + ")",
                      c.tijd, m.brand_Gindex);
    }
}

} // namespace zob
