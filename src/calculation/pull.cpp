#include "calculation/pull.h"

#include "calculation/checked_access.h"
#include "calculation/index_text.h"
#include "calculation/persons_per_time.h"
#include "calculation/run_log.h"
#include "calculation/suction.h"
#include "calculation/two_runs.h"
#include "calculation/type_text.h"

#include <algorithm>
#include <string>

namespace zob {

namespace {

bool is_stair_part(const Tgebied& g) {
    return is_trappenhuis(g.soort);
}
bool is_floor_area(const Tgebied& g) {
    return g.soort == "gebied";
}

// Entry k of a track; the track grows when a request chain runs deeper than it was made for.
Tspoorelement& track_entry(Tspoor& spoor, int k) {
    if (static_cast<int>(spoor.size()) <= k)
        spoor.resize(static_cast<std::size_t>(k) + 1);
    return spoor[static_cast<std::size_t>(k)];
}

// A track whose entry 1 marks an area that asks on its own behalf.
Tspoor origin_track(int V_index, bool heen) {
    Tspoor spoor(126);
    spoor[1].V_index = V_index;
    spoor[1].heen = heen;
    spoor[1].trappenhuis = false;
    spoor[1].dc = 1000.0;
    spoor[1].afgeknepen = false;
    return spoor;
}

// The area persons reach when they pass the connection of a track entry.
int downstream_area(const Model& m, const Tspoorelement& e) {
    const TVerbinding& v = verbinding(m, e.V_index > 0 ? e.V_index : -e.V_index);
    if (e.V_index > 0)
        return e.heen ? v.naar_index : v.van_index;
    return e.heen ? v.van_index : v.naar_index;
}

// Books `direct` persons on a connection in one direction. Persons counted the other way are cancelled
// first, so the counts stay net counts.
void book_passers(TVerbinding& v, bool heen, int direct, bool tweedeRun) {
    int& pass = heen ? v.passheen : v.passterug;
    int& passTegen = heen ? v.passterug : v.passheen;
    int& maxpass = heen ? v.maxpassheen : v.maxpassterug;
    int& maxpassTegen = heen ? v.maxpassterug : v.maxpassheen;
    int& dtMaxpass = heen ? v.dt_maxpassheen : v.dt_maxpassterug;
    int net = direct;
    if (passTegen > 0) {
        net = direct - passTegen;
        passTegen = net >= 0 ? 0 : -net;
        maxpassTegen += direct;
    }
    net = std::max(net, 0);
    pass += net;
    maxpass -= direct;
    dtMaxpass -= direct;
    if (tweedeRun) {
        if (v.passheen > v.passterug) {
            v.terugleeg = true;
            v.maxpassterug = 0;
        } else if (v.passterug > v.passheen) {
            v.heenleeg = true;
            v.maxpassheen = 0;
        }
    }
}

std::string area_name(const Model& m, int g) {
    return gebied(m, g).naam;
}
std::string connection_name(const Model& m, int v) {
    return verbinding(m, v).naam;
}

} // namespace

int vrije_ruimte(const Tgebied& g) {
    return static_cast<int>(g.opvangcapaciteit - g.personen_act - g.quarantaine);
}

void rekenen_stap(Model& m, Calculation& c, bool alleenUitgangen) {
    if (m.brand_Gindex > 0 && c.tijd <= m.maxvultijd)
        branddichtnavultijd(m, c);
    if (c.globstop)
        return;

    if (!alleenUitgangen && c.glob_doodeinde && c.tijd < 90 && !c.globrestrun) {
        for (int j = 1; j <= c.nrB0buren; ++j) {
            int lid = checked_at(c.B0buren, j, "brandbuur").g_index;
            int ruimte = vrije_ruimte(gebied(m, lid));
            if (ruimte > 0)
                vraag_gebied(m, c, ruimte, lid, lid, 0, 1, origin_track(0, true), c.logteller);
        }
    }

    std::vector<int> aandeel;
    // Per suction connection of the pushing area: 1 when it pushes in the connection's heen direction.
    std::vector<char> richting;
    for (int i = 1; i <= c.nrzuiggebieden; ++i) {
        const Tzuiggebied& zg = checked_at(c.zuiggebieden, i, "zuiggebied");
        int gi = zg.G_index;
        Tgebied& g = gebied(m, gi);
        if (!zg.actief || (alleenUitgangen && !g.uitgang) || (c.globrestrun && is_stair_part(g)))
            continue;
        int ruimte = vrije_ruimte(g);

        int n = g.nrzuigverbindingen;
        aandeel.assign(static_cast<std::size_t>(n) + 1, 0);
        richting.assign(static_cast<std::size_t>(n) + 1, 0);
        int P = 0;
        for (int z = 1; z <= n; ++z) {
            const int vi = checked_at(g.zuigverbindingen, z, "zuigverbinding");
            const TVerbinding& v = verbinding(m, vi);
            const bool heen = zuigrichting_heen(m, c, gi, vi);
            richting[static_cast<std::size_t>(z)] = heen ? 1 : 0;
            int cap = heen ? std::min(v.dt_maxpassheen, v.maxpassheen)
                           : std::min(v.dt_maxpassterug, v.maxpassterug);
            const Tgebied& beneden = gebied(m, heen ? v.naar_index : v.van_index);
            // An area already over its capacity takes nobody; a negative share would move persons back.
            int vrij = std::max(
                static_cast<int>(beneden.opvangcapaciteit) - beneden.personen_act - beneden.quarantaine, 0);
            aandeel[static_cast<std::size_t>(z)] = std::max(std::min(cap, vrij), 0);
            P += aandeel[static_cast<std::size_t>(z)];
        }

        int vraag = 0;
        if (is_stair_part(g) || (c.glob_2derun && g.uitgang))
            vraag = ruimte + P;
        else
            vraag = std::max(P - g.personen_act, 0);
        if (vraag > 0)
            vraag_gebied(m, c, vraag, gi, gi, 0, 1, origin_track(0, false), c.logteller);

        if (P <= 0)
            continue;
        if (g.personen_act >= P) {
            g.personen_act -= P;
        } else {
            verdeel(aandeel, n, g.personen_act);
            g.personen_act = 0;
        }
        for (int z = 1; z <= n; ++z) {
            TVerbinding& v = verbinding(m, g.zuigverbindingen[static_cast<std::size_t>(z)]);
            int s = aandeel[static_cast<std::size_t>(z)];
            if (richting[static_cast<std::size_t>(z)] != 0) {
                v.passheen += s;
                v.dt_maxpassheen -= s;
                v.maxpassheen -= s;
                gebied(m, v.naar_index).personen_act += s;
            } else {
                v.passterug += s;
                v.dt_maxpassterug -= s;
                v.maxpassterug -= s;
                gebied(m, v.van_index).personen_act += s;
            }
        }
    }
}

namespace {

// The log line of a request; with the result when it is given.
void log_request(Model& m, const Calculation& c, int logidx, int vraag, int voor, int van, int via,
                 const int* resultaat) {
    if (!m.debuglog)
        return;
    std::string regel = std::to_string(logidx) + " vraag: " + std::to_string(vraag);
    if (van > 0)
        regel += " van: " + area_name(m, van);
    if (resultaat != nullptr)
        regel += "/" + std::to_string(van);
    if (via > 0)
        regel += " via: " + connection_name(m, via) + " voor: " + area_name(m, voor);
    if (resultaat != nullptr)
        regel += " aanbod: " + std::to_string(*resultaat);
    run_log_line(m, c, regel);
}

// What the connection of a track entry can still carry in this step in the entry's direction.
int entry_capacity(const Model& m, const Tspoorelement& e) {
    const TVerbinding& v = verbinding(m, e.V_index);
    int cap = 0;
    if (e.heen) {
        cap = doorlaat(m.tijdstap, v.dc_heen);
        if (v.passheen >= v.maxpersheen)
            cap = 0;
        cap = std::min(cap, v.maxpassheen);
    } else {
        cap = doorlaat(m.tijdstap, v.dc_terug);
        if (v.passterug >= v.maxpersterug)
            cap = 0;
        cap = std::min(cap, v.maxpassterug);
    }
    return std::max(cap, 0);
}

// Where persons pulled along a track stop: at the foot of the last real stair flight between levels
// (the downstream area of a "trap" that is no "opentrap", climbs more than 1 m and does not lead into
// a stairwell part), with the first track entry to book. Without one, area 0 and entry 1.
struct StairStop {
    int area = 0;
    int eersteGeboekt = 1;
};

StairStop find_stair_stop(const Model& m, const Tspoor& spoor, int diepte) {
    for (int k = diepte; k >= 1; --k) {
        const Tspoorelement& s = spoor[static_cast<std::size_t>(k)];
        if (s.V_index == 0)
            continue;
        const TVerbinding& sv = verbinding(m, s.V_index > 0 ? s.V_index : -s.V_index);
        if (contains(sv.typeheen, "trap") && !contains(sv.typeheen, "opentrap") && sv.hoogteVerschil > 1.0) {
            int beneden = downstream_area(m, s);
            if (!is_stair_part(gebied(m, beneden)))
                return {beneden, s.V_index < 0 ? k + 1 : k};
        }
    }
    return {};
}

// The persons area van hands over itself, along the track to voor or to the stair stop, booked on
// every connection of the track. pa receives van's persons before the hand-over.
int deliver_directly(Model& m, Calculation& c, int vraag, int voor, int van, int diepte, Tspoor& spoor,
                     int& pa) {
    Tgebied& g = gebied(m, van);
    pa = g.personen_act;
    const int cap = entry_capacity(m, track_entry(spoor, diepte));
    const int direct = (pa >= vraag && vraag <= cap) ? vraag : std::min(pa, cap);

    const StairStop stop = find_stair_stop(m, spoor, diepte);
    for (int k = diepte; k >= stop.eersteGeboekt; --k) {
        const Tspoorelement& s = spoor[static_cast<std::size_t>(k)];
        if (s.V_index > 0)
            book_passers(verbinding(m, s.V_index), s.heen, direct, c.glob_2derun);
    }

    g.personen_act -= direct;
    if (stop.area > 0) {
        Tgebied& stopGebied = gebied(m, stop.area);
        if (stopGebied.uitgang)
            stopGebied.personen_act += direct;
        else
            stopGebied.quarantaine += direct;
    } else {
        gebied(m, voor).personen_act += direct;
    }
    return direct;
}

// The rest of a request, open persons, asked of van's eligible inflow neighbours in sweeps until a
// sweep brings nothing more; the result is what they delivered.
int ask_neighbours(Model& m, Calculation& c, int open, int voor, int van, int via, int diepte,
                   Tspoor& spoor) {
    Tgebied& g = gebied(m, van);
    std::vector<int> gevraagd(static_cast<std::size_t>(g.nrburen) + 1, 0);
    verdeel_vraag_buren(m, c, open, via, van, diepte, spoor, g.buren, gevraagd, g.nrburen);
    int geleverd = 0;
    int absVia = via < 0 ? -via : via;
    bool trapVerzoek = is_stair_part(g) && track_entry(spoor, diepte).trappenhuis;
    int vorigeOpen = open;
    while (open > 0) {
        int som = 0;
        for (int k = 1; k <= g.nrburen; ++k) {
            const Tbuur& b = buur(g, k);
            if (b.v_index == absVia || trapVerzoek)
                continue;
            int& gk = gevraagd[static_cast<std::size_t>(k)];
            TVerbinding& bv = verbinding(m, b.v_index);
            if (contains(bv.typeheen, "trap") && !is_stair_part(g))
                gk = std::min(gk, vrije_ruimte(g));
            if (gk <= 0)
                continue;
            Tspoorelement& volgende = track_entry(spoor, diepte + 1);
            volgende.V_index = b.v_index;
            volgende.heen = b.heen;
            volgende.trappenhuis = is_stair_part(g);
            volgende.dc = b.dc;
            volgende.afgeknepen = false;
            int kregen = vraag_gebied(m, c, gk, voor, b.g_index, b.v_index, diepte + 1, spoor, c.logteller);
            som += kregen;
            if (kregen < gk) {
                if (b.heen)
                    bv.dtheenleeg = true;
                else
                    bv.dtterugleeg = true;
            }
        }
        open -= som;
        geleverd += som;
        if (open > 0)
            verdeel_vraag_buren(m, c, open, via, van, diepte, spoor, g.buren, gevraagd, g.nrburen);
        // A sweep that leaves the re-split request where the previous one stood can get no further.
        if (open == vorigeOpen)
            break;
        vorigeOpen = open;
    }
    return geleverd;
}

// In the second run an area that has passed persons on asks for its free room itself, as an origin that
// does not ask back over the connection it was asked through.
void fill_request(Model& m, Calculation& c, int van, int via) {
    if (!c.glob_2derun || via <= 0 || van == m.brand_Gindex)
        return;
    int ruimte = vrije_ruimte(gebied(m, van));
    if (ruimte <= 0)
        return;
    const TVerbinding& v = verbinding(m, via);
    vraag_gebied(m, c, ruimte, van, van, -via, 1, origin_track(-via, v.van_index == van), c.logteller);
}

} // namespace

int vraag_gebied(Model& m, Calculation& c, int vraag, int voor, int van, int via, int diepte, Tspoor spoor,
                 int logidx) {
    gebied(m, van); // an unknown area stops the run before anything is counted
    c.logteller += 1;
    if (vraag == 0)
        return 0;
    log_request(m, c, logidx, vraag, voor, van, via, nullptr);

    int pa = 0;
    int direct = 0;
    if (via > 0)
        direct = deliver_directly(m, c, vraag, voor, van, diepte, spoor, pa);
    int resultaat = direct;
    if (vraag > pa)
        resultaat = direct + ask_neighbours(m, c, vraag - direct, voor, van, via, diepte, spoor);

    log_request(m, c, logidx, vraag, voor, van, via, &resultaat);
    fill_request(m, c, van, via);
    return resultaat;
}

void verdeel_vraag_buren(Model& m, Calculation& c, int& vraag, int via, int van, int diepte,
                         const Tspoor& spoor, std::vector<Tbuur> buren, std::vector<int>& gevraagd,
                         int nrburen) {
    if (vraag == 0)
        return;
    const Tgebied& g = gebied(m, van);
    bool vanInBrandzone = holds(c.B0str, van);

    for (int k = 1; k <= nrburen; ++k) {
        Tbuur& b = checked_at(buren, k, "buur");
        const TVerbinding& v = verbinding(m, b.v_index);
        const Tgebied& h = gebied(m, b.g_index);
        b.dt_maxpass = b.heen ? v.dt_maxpassheen : v.dt_maxpassterug;
        b.maxpass = b.heen ? v.maxpassheen : v.maxpassterug;
        b.dcap = std::min(b.dt_maxpass, b.maxpass);
        if (!c.glob_2derun)
            b.dcap = std::min(b.dcap, pers_bereikbaar_ori(m, c, b.v_index, b.heen));

        bool dicht = b.heen ? (v.heenleeg || v.dtheenleeg || v.maxpassheen <= 0)
                            : (v.terugleeg || v.dtterugleeg || v.maxpassterug <= 0);
        b.echt = !(b.v_index == via                                                  //
                   || (!v.actief && !v.doodeinde)                                    //
                   || contains(v.typeheen, "vide")                                   //
                   || v.zuig_V_index > 0                                             //
                   || gebied_dubbel(m, b.g_index, diepte, spoor)                     //
                   || dicht                                                          //
                   || (vanInBrandzone && !g.B0zuiger && g.nruitgangen <= 0)          //
                   || (vanInBrandzone && !holds(c.B0str, b.g_index) && !v.doodeinde) //
                   || (is_floor_area(h) && !h.actief)                                //
                   || (is_stair_part(g) && is_stair_part(h) && g.Zrank > h.Zrank)    //
                   || (is_floor_area(g) && is_stair_part(h) && h.trapeinde == "NEE") //
                   || (is_stair_part(g) && g.trapeinde == "JA" && is_floor_area(h) &&
                       g.zuigzone != c.brand_zuigzone) //
                   || (is_floor_area(g) && is_stair_part(h) && h.trapeinde == "JA" &&
                       g.zuigzone == c.brand_zuigzone) //
                   || (is_stair_part(g) && diepte > 1));
    }
    if (van == m.brand_Gindex && !c.glob_doodeinde)
        for (int k = 1; k <= nrburen; ++k)
            buren[static_cast<std::size_t>(k)].echt = false;

    verdeel_echt(buren, nrburen, vraag, gevraagd);
    for (int k = 1; k <= nrburen; ++k) {
        const Tbuur& b = buren[static_cast<std::size_t>(k)];
        TVerbinding& v = verbinding(m, b.v_index);
        if (b.echt && !contains(v.typeheen, "trap"))
            v.dt_vraag = std::max(v.dt_vraag, gevraagd[static_cast<std::size_t>(k)]);
    }
    for (int k = 1; k <= nrburen; ++k) {
        Tbuur& b = buren[static_cast<std::size_t>(k)];
        if (!b.echt || contains(verbinding(m, b.v_index).typeheen, "trap"))
            continue;
        int bereik = pers_bereikbaar2(m, c, b.v_index, b.heen);
        b.dcap = std::min(b.dcap, bereik);
        if (bereik <= 0)
            b.echt = false;
    }
    verdeel_echt(buren, nrburen, vraag, gevraagd);

    if (m.debuglog) {
        std::string regel = "verdelen: " + std::to_string(vraag);
        if (via > 0)
            regel += "via: " + connection_name(m, via);
        if (van > 0)
            regel += " van:" + g.naam;
        regel += "buren ";
        for (int k = 1; k <= nrburen; ++k)
            if (buren[static_cast<std::size_t>(k)].echt)
                regel += area_name(m, buren[static_cast<std::size_t>(k)].g_index) + "/" +
                         std::to_string(gevraagd[static_cast<std::size_t>(k)]) + " ";
        run_log_line(m, c, regel);
    }

    int som = 0;
    for (int k = 1; k <= nrburen; ++k)
        if (buren[static_cast<std::size_t>(k)].echt)
            som += gevraagd[static_cast<std::size_t>(k)];
    vraag = som;
}

void verdeel_echt(std::vector<Tbuur> buren, int nrburen, int totaal, std::vector<int>& resultaat) {
    if (static_cast<int>(resultaat.size()) <= nrburen)
        resultaat.resize(static_cast<std::size_t>(nrburen) + 1, 0);
    int trapSom = 0, trapAantal = 0, andereSom = 0, andereAantal = 0;
    for (int k = 1; k <= nrburen; ++k) {
        const Tbuur& b = checked_at(buren, k, "buur");
        if (!b.echt)
            continue;
        if (b.trappenhuis) {
            trapSom += b.dcap;
            ++trapAantal;
        } else {
            andereSom += b.dcap;
            ++andereAantal;
        }
    }
    std::fill(resultaat.begin() + 1, resultaat.begin() + nrburen + 1, 0);
    if (trapSom == 0 && andereSom == 0)
        return;

    double half = (trapAantal == 0 || andereAantal == 0) ? totaal : totaal * 0.5;
    int trapDeel = static_cast<int>(half + 0.00001);
    int andereDeel = trapDeel;
    if (trapDeel < half)
        trapDeel += 1;

    if (trapSom < trapDeel && andereSom < andereDeel) {
        andereDeel = andereSom;
        trapDeel = trapSom;
    } else if (trapSom < trapDeel) {
        andereDeel = std::min(andereDeel + trapDeel - trapSom, totaal);
        trapDeel = trapSom;
    } else if (andereSom < andereDeel) {
        trapDeel = std::min(trapDeel + andereDeel - andereSom, totaal);
        andereDeel = andereSom;
    }

    auto verdeel_groep = [&](bool trap, int deel, int aantal) {
        if (aantal <= 0)
            return;
        std::vector<int> gewichten(1, 0);
        std::vector<int> posities(1, 0);
        for (int k = 1; k <= nrburen; ++k) {
            const Tbuur& b = buren[static_cast<std::size_t>(k)];
            if (b.echt && b.trappenhuis == trap) {
                gewichten.push_back(b.dcap);
                posities.push_back(k);
            }
        }
        int n = static_cast<int>(gewichten.size()) - 1;
        verdeel(gewichten, n, deel);
        for (int i = 1; i <= n; ++i)
            resultaat[static_cast<std::size_t>(posities[static_cast<std::size_t>(i)])] =
                gewichten[static_cast<std::size_t>(i)];
    };
    verdeel_groep(false, andereDeel, andereAantal);
    verdeel_groep(true, trapDeel, trapAantal);
}

void verdeel(std::vector<int>& gewichten, int n, int totaal) {
    long long som = 0;
    for (int i = 1; i <= n; ++i)
        som += checked_at(gewichten, i, "gewicht");
    if (n <= 0)
        return;
    std::vector<int> voor(gewichten.begin(), gewichten.begin() + n + 1);
    if (som == 0)
        std::fill(gewichten.begin() + 1, gewichten.begin() + n + 1, 0);
    if (totaal >= som)
        return;

    const double f = static_cast<double>(static_cast<long double>(totaal) / som + 0.000000001L);
    long long nieuw = 0;
    for (int i = 1; i <= n; ++i) {
        int& w = gewichten[static_cast<std::size_t>(i)];
        w = static_cast<int>(static_cast<long double>(w) * f);
        nieuw += w;
    }
    // The remainder goes out one person at a time from item 1 on; the hand-out gives up after 100
    // visits, as the stored figures did.
    long long rest = totaal - nieuw;
    for (int bezoek = 0; rest > 0 && bezoek < 100; ++bezoek) {
        int i = bezoek % n + 1;
        if (gewichten[static_cast<std::size_t>(i)] < voor[static_cast<std::size_t>(i)]) {
            gewichten[static_cast<std::size_t>(i)] += 1;
            rest -= 1;
        }
    }
}

bool gebied_dubbel(const Model& m, int gebiedIndex, int n, const Tspoor& spoor) {
    for (int k = 1; k <= n && k < static_cast<int>(spoor.size()); ++k) {
        const Tspoorelement& e = spoor[static_cast<std::size_t>(k)];
        if (e.V_index <= 0)
            continue;
        const TVerbinding& v = verbinding(m, e.V_index);
        if (v.van_index == gebiedIndex || v.naar_index == gebiedIndex)
            return true;
    }
    return false;
}

namespace {

// The walk behind a connection, on step-start values (ori) or on current values.
template <bool Ori>
void pers_walk(Model& m, Calculation& c, std::vector<char>& bezocht, int& totaal, int& cap, int gi) {
    const Tgebied& g = gebied(m, gi);
    int personen = Ori ? g.s_personen_act : g.personen_act;
    if (personen > cap) {
        totaal += cap;
        cap = 0;
        return;
    }
    totaal += personen;
    cap -= personen;
    if (is_stair_part(g))
        return;
    if (Ori ? gi == m.brand_Gindex : (holds(c.B0str, gi) && g.vultijd < c.tijd))
        return;
    for (int k = 1; k <= g.nrburen; ++k) {
        const Tbuur& b = buur(g, k);
        const Tgebied& h = gebied(m, b.g_index);
        const TVerbinding& v = verbinding(m, b.v_index);
        if (bezocht[static_cast<std::size_t>(b.g_index)] || is_stair_part(h))
            continue;
        if ((b.heen ? v.maxpassheen : v.maxpassterug) <= 0)
            continue;
        int tak = 0;
        if (Ori)
            tak = b.heen ? std::min({cap, v.s_maxpassheen, v.s_dt_maxpassheen})
                         : std::min({cap, v.s_maxpassterug, v.s_dt_maxpassterug});
        else
            tak = b.heen ? std::min({cap, v.maxpassheen, v.dt_maxpassheen})
                         : std::min({cap, v.maxpassterug, v.dt_maxpassterug});
        bezocht[static_cast<std::size_t>(b.g_index)] = 1;
        if (tak > 0)
            pers_walk<Ori>(m, c, bezocht, totaal, tak, b.g_index);
    }
}

std::vector<char> visited_at_start(const Model& m, const TVerbinding& v) {
    std::vector<char> bezocht(static_cast<std::size_t>(std::max(m.nrgebieden, 0)) + 1, 0);
    checked_at(bezocht, v.van_index, "gebied") = 1;
    checked_at(bezocht, v.naar_index, "gebied") = 1;
    return bezocht;
}

} // namespace

void pers_buren_ori(Model& m, Calculation& c, std::vector<char>& bezocht, int& totaal, int& cap, int gi) {
    pers_walk<true>(m, c, bezocht, totaal, cap, gi);
}

void pers_buren(Model& m, Calculation& c, std::vector<char>& bezocht, int& totaal, int& cap, int gi) {
    pers_walk<false>(m, c, bezocht, totaal, cap, gi);
}

int pers_bereikbaar_ori(Model& m, Calculation& c, int vi, bool heen) {
    const TVerbinding& v = verbinding(m, vi);
    std::vector<char> bezocht = visited_at_start(m, v);
    int cap = heen ? std::min(v.s_maxpassheen, v.s_dt_maxpassheen)
                   : std::min(v.s_maxpassterug, v.s_dt_maxpassterug);
    int totaal = 0;
    if (cap > 0)
        pers_buren_ori(m, c, bezocht, totaal, cap, heen ? v.van_index : v.naar_index);
    return totaal;
}

int pers_bereikbaar2(Model& m, Calculation& c, int vi, bool heen) {
    const TVerbinding& v = verbinding(m, vi);
    std::vector<char> bezocht = visited_at_start(m, v);
    int cap = heen ? std::min(v.maxpassheen, v.dt_maxpassheen) : std::min(v.maxpassterug, v.dt_maxpassterug);
    int totaal = 0;
    pers_buren(m, c, bezocht, totaal, cap, heen ? v.van_index : v.naar_index);
    return totaal;
}

void invullen_restvraag(Model& m, Calculation& c) {
    for (int z = 1; z <= c.nrzuigzones; ++z) {
        const Tzuigzone& zone = checked_at(c.zuigzones, z, "zuigzone");
        if (!zone.tekort)
            continue;
        for (int j = 1; j <= zone.nrzuigV; ++j) {
            TVerbinding& v = verbinding(m, checked_at(zone.zuigv_indexen, j, "zuigverbinding"));
            v.dt_maxpassheen = v.rest_dtheen;
            v.dt_maxpassterug = v.rest_dtterug;
        }
    }
}

} // namespace zob
