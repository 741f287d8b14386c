#include "calculation/end_criteria.h"

#include "calculation/checked_access.h"
#include "calculation/index_text.h"
#include "calculation/issues.h"
#include "calculation/person_counts.h"
#include "calculation/type_text.h"
#include "util/numbers.h"

#include <string>

namespace zob {

namespace {

bool houdt_personen(const Tgebied& g) {
    return persons_in(g) > 0;
}
bool is_trapdeel(const Tgebied& g) {
    return g.soort == "trappenhuis";
}

std::string geblokkeerd(const Tgebied& g) {
    return "De vluchtroutes in " + g.naam + " zijn geblokkeerd door brand voordat het gebied ontruimd is";
}

// Criterion 6: the time by which area s must be empty, by the protection of the way persons reached it.
void standtijd_gebied(Model& m, Calculation& c, int s) {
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
            if (binnengekomen && nb.beschermdVR == "NEE" && !is_trapdeel(nb)) {
                viaBeschermd = false;
                gewoneBuur = b.g_index;
            }
            if (is_trapdeel(nb) && nb.trapnr > 0)
                vrTrap = nb.vvr == "JA";
        }
    }
    int tijd = vrTrap ? c.stVR : (viaBeschermd ? c.stSluis : c.stNorm);
    if (c.tijd != tijd || !houdt_personen(g) || g.tijdfout)
        return;
    std::string tekst =
        g.naam + " is niet binnen " + format_float(c.tijd / 60.0, "0") + " min leeg (standtijd)";
    if (!viaBeschermd)
        tekst += ": niet " + format_float(c.stSluis / 60.0, "0") +
                 ", want in vluchtri bereikbaar via gewoon gebied " + gebied(m, gewoneBuur).naam;
    add_issue(m, c, 0, s, 0, tekst);
}

} // namespace

void check_ontruiming(Model& m, Calculation& c) {
    if (!c.glob_2derun)
        return;
    const int f = m.brand_Gindex;
    const int tijd = c.tijd;

    if (tijd >= 60 && f > 0) {
        Tgebied& brand = gebied(m, f);
        if (houdt_personen(brand) && !brand.tijdfout && tijd >= brand.vultijd) {
            brand.tijdfout = true;
            add_issue(m, c, 0, f, 0, geblokkeerd(brand));
        }
    }

    if (tijd >= 60 && f > 0) {
        for (int j = 1; j <= c.nrB0buren; ++j) {
            int a = checked_at(c.B0buren, j, "brandbuur").g_index;
            Tgebied& g = gebied(m, a);
            if (houdt_personen(g) && a != f && tijd >= g.vultijd && !g.tijdfout) {
                g.tijdfout = true;
                add_issue(m, c, 0, a, 0, geblokkeerd(g));
            }
        }
    }

    auto zone_op_tijd = [&](const std::vector<Tbrandbuur>& lijst, int aantal, auto bericht) {
        for (int j = 1; j <= aantal; ++j) {
            int a = checked_at(lijst, j, "brandbuur").g_index;
            Tgebied& g = gebied(m, a);
            if (g.personen_act > 0 && g.soort == "gebied" && a != f && !g.tijdfout) {
                g.tijdfout = true;
                add_issue(m, c, 0, a, 0, bericht(g));
            }
        }
    };
    if (tijd == 210 && f > 0)
        zone_op_tijd(c.B20buren, c.nrB20buren, [](const Tgebied& g) {
            return "minder dan B30 gescheiden gebied " + g.naam + " is niet binnen 3,5 minuut ontruimd";
        });
    if (tijd == 360 && f > 0)
        zone_op_tijd(c.B60buren, c.nrB60buren, [](const Tgebied& g) {
            return "Gebied " + g.naam + " in de \"brandzone/verd\" is niet binnen 6 min ontruimd ";
        });

    for (int t = 1; t <= c.nrtrappenhuizen; ++t) {
        const Ttrappenhuis& trap = checked_at(c.trappenhuizen, t, "trappenhuis");
        if (trap.standtijd != tijd)
            continue;
        for (int p = 1; p <= trap.nrGDelen; ++p) {
            int d = checked_at(trap.Gdelen, p, "trapdeel");
            Tgebied& g = gebied(m, d);
            if (houdt_personen(g) && !g.tijdfout) {
                g.tijdfout = true;
                add_issue(m, c, 0, d, 0,
                          g.naam + " is niet binnen de standtijd van het trappenhuis " +
                              gebied(m, checked_at(trap.Gdelen, 1, "trapdeel")).naam +
                              "  (= " + format_tijd(trap.standtijd) + "min) ontruimd");
            }
        }
    }

    if (tijd == c.stNorm || tijd == c.stSluis || tijd == c.stVR)
        for (int s = 1; s <= m.nrgebieden; ++s) {
            const Tgebied& g = gebied(m, s);
            if (!g.deleted && !is_trapdeel(g))
                standtijd_gebied(m, c, s);
        }

    for (int l = 1; l <= m.nrgebieden; ++l) {
        Tgebied& g = gebied(m, l);
        if (g.bijeenkomstbuur != "JA" || g.Uopvangcapaciteit != 4 || !holds(c.B60str, l))
            continue;
        if (persons_in(g) > 200 && tijd <= 210)
            g.pers_GE200 = true;
        if (tijd == 210 && g.pers_GE200 && houdt_personen(g))
            add_issue(m, c, 0, l, 0,
                      g.naam + " ligt in een bijeenkomstzone," +
                          " maar is na 3,5 min niet leeg: kies \"2 pers/m2\" opvangcapaciteit !");
    }

    if (tijd > 0 && tijd % 60 == 0) {
        const int minuten = tijd / 60;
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
                add_issue(
                    m, c, j, a, 0,
                    "verbinding " + v.naam + " is tvidd met 37 pers/min. In gebied " + gebied(m, a).naam +
                        " zijn meer dan 37 pers aangewezen op deze uitgang: kies ander verbindingstype!");
            }
        }
    }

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
            add_issue(m, c, 0, i, 0,
                      "Meer aanwezigen in gebied " + g.naam + " (=" + std::to_string(personen) +
                          ") dan opvangcapaciteit (" + format_float(g.opvangcapaciteit, "0") + ")");
    }
}

} // namespace zob
