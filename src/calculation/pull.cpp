#include "calculation/pull.h"

#include "calculation/checked_access.h"
#include "calculation/index_text.h"
#include "calculation/persons_per_time.h"
#include "calculation/pull_cache.h"
#include "calculation/run_log.h"
#include "calculation/suction.h"
#include "calculation/two_runs.h"
#include "calculation/type_text.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <type_traits>

namespace zob {

namespace {

// Flag i of a list of flags by position; positions outside the list hold no flag.
bool flag(const std::vector<char>& flags, int i) {
    return in(flags, i);
}

// Flag i of the run flags, for a position already checked against the model's lists: the run flags
// cover every position of those lists, so it needs no check of its own.
bool run_flag(const std::vector<char>& flags, int i) {
    assert(i >= 0 && static_cast<std::size_t>(i) < flags.size());
    return flags[static_cast<std::size_t>(i)] != 0;
}

// Entry k of a track; the track grows when a request chain runs deeper than it was made for.
Tspoorelement& track_entry(Tspoor& spoor, int k) {
    if (static_cast<int>(spoor.size()) <= k)
        spoor.resize(static_cast<std::size_t>(k) + 1);
    return spoor[static_cast<std::size_t>(k)];
}

// The track of an area that asks on its own behalf: entry 1 marks the origin, and the track grows with
// the chain of requests that the area sets off. It keeps its length from one origin to the next: a level
// sets the entry of the neighbour it asks before anything reads it, so entries beyond the depth at hand
// are never read. Taken from the calculation's tracks for as long as the requests are under way.
class OriginTrack {
public:
    OriginTrack(PullCache& pc, int V_index, bool heen) : pc_(pc) {
        if (pc_.tracks.size() <= pc_.tracksInUse) {
            pc_.tracks.emplace_back();
            pc_.trackAreas.emplace_back();
        }
        std::vector<int>& gebieden = pc_.trackAreas[pc_.tracksInUse];
        // Every area position, as the run flags have one for each.
        if (gebieden.size() < pc_.flags.trappenhuis.size())
            gebieden.resize(pc_.flags.trappenhuis.size(), 0);
        gebieden_ = gebieden.data();
        spoor_ = &pc_.tracks[pc_.tracksInUse++];
        if (spoor_->size() < 2)
            spoor_->resize(2);
        Tspoorelement& e = (*spoor_)[1];
        e = Tspoorelement{};
        e.V_index = V_index;
        e.heen = heen;
        e.dc = 1000.0;
    }
    ~OriginTrack() { --pc_.tracksInUse; }
    OriginTrack(const OriginTrack&) = delete;
    OriginTrack& operator=(const OriginTrack&) = delete;

    Tspoor& spoor() { return *spoor_; }
    // The track's counts of areas at the ends of its entries' connections (PullCache::trackAreas).
    int* gebieden() { return gebieden_; }

private:
    PullCache& pc_;
    Tspoor* spoor_ = nullptr;
    int* gebieden_ = nullptr;
};

// Counts the ends of a track entry's connection in the track's areas while the entry stands. Without
// counts (a track handed in from outside), the splits read the entries themselves.
class EntryEnds {
public:
    EntryEnds(int* gebieden, std::size_t posities, int V_index, const TVerbinding& v) {
        if (gebieden == nullptr || V_index <= 0)
            return;
        // An end outside the positions is no area a split can ask, so it need not be counted.
        auto tel = [&](int i) -> int* {
            return i >= 0 && static_cast<std::size_t>(i) < posities ? &gebieden[i] : nullptr;
        };
        van_ = tel(v.van_index);
        naar_ = tel(v.naar_index);
        if (van_ != nullptr)
            ++*van_;
        if (naar_ != nullptr)
            ++*naar_;
    }
    ~EntryEnds() {
        if (van_ != nullptr)
            --*van_;
        if (naar_ != nullptr)
            --*naar_;
    }
    EntryEnds(const EntryEnds&) = delete;
    EntryEnds& operator=(const EntryEnds&) = delete;

private:
    int* van_ = nullptr;
    int* naar_ = nullptr;
};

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

namespace {

// trapBoven: the entry of the stair stop among track entries 1 to diepte - 1 (0: none), when the caller
// has found it; -1 when not known.
// spoorGebieden: the track's counts of areas at the ends of its entries (OriginTrack::gebieden), or null
// when the track was handed in from outside; such a track is also cut back to its length at every level,
// as its caller sees it.
int ask_area(Model& m, Calculation& c, int vraag, int voor, int van, int via, int diepte, Tspoor& spoor,
             int logidx, int trapBoven = -1, int* spoorGebieden = nullptr);
void split_over_neighbours(Model& m, Calculation& c, int& vraag, int via, int van, int diepte,
                           const Tspoor& spoor, const int* spoorGebieden, std::vector<Tbuur>& buren,
                           int* gevraagd, int nrburen);
void split_echt(const std::vector<Tbuur>& buren, int nrburen, int totaal, int* resultaat);
int start_walk(Model& m, Calculation& c, int vi, bool heen);
int current_walk(Model& m, Calculation& c, int vi, bool heen);

// Which walk parts are empty, known for the pull of a time step, and the counts behind connections that
// its walks keep. A model with a broken entry goes without: its walks must reach the entry and stop there.
class EmptyPartsScope {
public:
    EmptyPartsScope(const Model& m, Calculation& c, const RunFlags& f)
        : leeg_(c.pull.emptyParts), memos_(c.pull.memos) {
        if (f.brokenEdge)
            return;
        leeg_.start.assign(static_cast<std::size_t>(f.walkParts), 1);
        leeg_.now.assign(static_cast<std::size_t>(f.walkParts), 1);
        for (std::size_t i = 0; i < m.gebieden.size(); ++i) {
            const std::size_t deel = static_cast<std::size_t>(f.walkPart[i]);
            if (m.gebieden[i].s_personen_act != 0)
                leeg_.start[deel] = 0;
            if (m.gebieden[i].personen_act != 0)
                leeg_.now[deel] = 0;
        }
        // A new tick for every part: nothing kept in an earlier pull holds.
        memos_.startTik.resize(static_cast<std::size_t>(f.walkParts));
        memos_.nowTik.resize(static_cast<std::size_t>(f.walkParts));
        for (std::size_t d = 0; d < memos_.startTik.size(); ++d) {
            memos_.startTik[d] = ++memos_.tik;
            memos_.nowTik[d] = ++memos_.tik;
        }
        const std::size_t sleutels = 2 * f.treeRoot.size();
        if (memos_.start.size() < sleutels) {
            memos_.start.resize(sleutels);
            memos_.now.resize(sleutels);
        }
        leeg_.active = true;
    }
    ~EmptyPartsScope() { leeg_.active = false; }
    EmptyPartsScope(const EmptyPartsScope&) = delete;
    EmptyPartsScope& operator=(const EmptyPartsScope&) = delete;

private:
    EmptyParts& leeg_;
    WalkMemos& memos_;
};

// Adds persons (or takes them, when negative) to area i on current values.
void move_persons(Calculation& c, Tgebied& g, int i, int personen) {
    g.personen_act += personen;
    EmptyParts& leeg = c.pull.emptyParts;
    if (personen != 0 && leeg.active) {
        const std::size_t deel = static_cast<std::size_t>(c.pull.flags.walkPart[static_cast<std::size_t>(i)]);
        leeg.now[deel] = 0;
        c.pull.memos.nowTik[deel] = ++c.pull.memos.tik;
    }
}

// The caps of a connection that the walks read, noted before a change.
struct WalkCaps {
    explicit WalkCaps(const TVerbinding& v)
        : heen(v.maxpassheen), terug(v.maxpassterug), dtHeen(v.dt_maxpassheen), dtTerug(v.dt_maxpassterug) {}
    bool same(const TVerbinding& v) const {
        return heen == v.maxpassheen && terug == v.maxpassterug && dtHeen == v.dt_maxpassheen &&
               dtTerug == v.dt_maxpassterug;
    }
    // Whether a direction opened or closed since: a walk on start values reads only that.
    bool closes(const TVerbinding& v) const {
        return (heen > 0) != (v.maxpassheen > 0) || (terug > 0) != (v.maxpassterug > 0);
    }
    int heen, terug, dtHeen, dtTerug;
};

// Lets go of the counts kept in the parts of a connection's ends whose caps changed: those on current
// values, and those on start values when a direction opened or closed. tik is a new tick.
void let_go_counts(Calculation& c, int vi, bool dicht, std::uint64_t tik) {
    WalkMemos& memos = c.pull.memos;
    const int* delen = &c.pull.flags.connectionParts[2 * static_cast<std::size_t>(vi)];
    for (int k = 0; k < 2 && delen[k] >= 0; ++k) {
        memos.nowTik[static_cast<std::size_t>(delen[k])] = tik;
        if (dicht)
            memos.startTik[static_cast<std::size_t>(delen[k])] = tik;
    }
}

// The caps of a connection before a change, so that the counts kept behind it can be let go when they
// change.
class CapsChange {
public:
    CapsChange(Calculation& c, int vi, const TVerbinding& v) : c_(c), vi_(vi), v_(v), voor_(v) {}
    ~CapsChange() {
        if (c_.pull.emptyParts.active && !voor_.same(v_))
            let_go_counts(c_, vi_, voor_.closes(v_), ++c_.pull.memos.tik);
    }
    CapsChange(const CapsChange&) = delete;
    CapsChange& operator=(const CapsChange&) = delete;

private:
    Calculation& c_;
    int vi_;
    const TVerbinding& v_;
    WalkCaps voor_;
};

} // namespace

void rekenen_stap(Model& m, Calculation& c, bool alleenUitgangen) {
    if (m.brand_Gindex > 0 && c.tijd <= m.maxvultijd)
        branddichtnavultijd(m, c);
    if (c.globstop)
        return;
    const RunFlags& f = run_flags(m, c);
    const EmptyPartsScope legeDelen(m, c, f);

    if (!alleenUitgangen && c.glob_doodeinde && c.tijd < 90 && !c.globrestrun) {
        for (int j = 1; j <= c.nrB0buren; ++j) {
            int lid = checked_at(c.B0buren, j, "brandbuur").g_index;
            int ruimte = vrije_ruimte(gebied(m, lid));
            if (ruimte > 0) {
                OriginTrack spoor(c.pull, 0, true);
                ask_area(m, c, ruimte, lid, lid, 0, 1, spoor.spoor(), c.logteller, -1, spoor.gebieden());
            }
        }
    }

    std::vector<int> aandeel;
    // Per suction connection of the pushing area: 1 when it pushes in the connection's heen direction.
    std::vector<char> richting;
    for (int i = 1; i <= c.nrzuiggebieden; ++i) {
        const Tzuiggebied& zg = checked_at(c.zuiggebieden, i, "zuiggebied");
        int gi = zg.G_index;
        Tgebied& g = gebied(m, gi);
        const bool trappenhuis = flag(f.trappenhuis, gi);
        if (!zg.actief || (alleenUitgangen && !g.uitgang) || (c.globrestrun && trappenhuis))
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
        if (trappenhuis || (c.glob_2derun && g.uitgang))
            vraag = ruimte + P;
        else
            vraag = std::max(P - g.personen_act, 0);
        if (vraag > 0) {
            OriginTrack spoor(c.pull, 0, false);
            ask_area(m, c, vraag, gi, gi, 0, 1, spoor.spoor(), c.logteller, -1, spoor.gebieden());
        }

        if (P <= 0)
            continue;
        if (g.personen_act >= P) {
            move_persons(c, g, gi, -P);
        } else {
            verdeel(aandeel, n, g.personen_act);
            move_persons(c, g, gi, -g.personen_act);
        }
        for (int z = 1; z <= n; ++z) {
            const int vi = g.zuigverbindingen[static_cast<std::size_t>(z)];
            TVerbinding& v = verbinding(m, vi);
            int s = aandeel[static_cast<std::size_t>(z)];
            const CapsChange wijziging(c, vi, v);
            if (richting[static_cast<std::size_t>(z)] != 0) {
                v.passheen += s;
                v.dt_maxpassheen -= s;
                v.maxpassheen -= s;
                move_persons(c, gebied(m, v.naar_index), v.naar_index, s);
            } else {
                v.passterug += s;
                v.dt_maxpassterug -= s;
                v.maxpassterug -= s;
                move_persons(c, gebied(m, v.van_index), v.van_index, s);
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

// Whether persons pulled along track entry k stop at the foot of its stair flight.
bool stops_at_stair(const Model& m, const RunFlags& f, const Tspoorelement& s) {
    if (s.V_index == 0)
        return false;
    const int vi = s.V_index > 0 ? s.V_index : -s.V_index;
    const TVerbinding& sv = verbinding(m, vi);
    if (flag(f.trap, vi) && !flag(f.opentrap, vi) && sv.hoogteVerschil > 1.0) {
        int beneden = downstream_area(m, s);
        gebied(m, beneden);
        return !flag(f.trappenhuis, beneden);
    }
    return false;
}

// The entry of the stair stop among track entries 1 to diepte (0: none), the deepest that stops. The
// entries above diepte stand still while the deeper levels of a chain are asked, so the caller's
// finding for entries 1 to diepte - 1 (trapBoven, -1 when not known) holds unchanged.
int stair_stop_entry(const Model& m, const RunFlags& f, const Tspoor& spoor, int diepte, int trapBoven) {
    for (int k = diepte; k >= 1; --k) {
        if (k < diepte && trapBoven >= 0)
            return trapBoven;
        if (stops_at_stair(m, f, spoor[static_cast<std::size_t>(k)]))
            return k;
    }
    return 0;
}

StairStop stair_stop_at(const Model& m, const Tspoor& spoor, int k) {
    if (k == 0)
        return {};
    const Tspoorelement& s = spoor[static_cast<std::size_t>(k)];
    return {downstream_area(m, s), s.V_index < 0 ? k + 1 : k};
}

// Books direct on the connections of track entries eerste to diepte, and lets go of the counts kept
// behind those whose caps changed (as CapsChange does for one connection). No walk runs between the
// bookings, so every part whose counts go can take the same new tick.
void book_track(Model& m, Calculation& c, const Tspoor& spoor, int diepte, int eerste, int direct) {
    const bool tweedeRun = c.glob_2derun;
    const bool bijhouden = c.pull.emptyParts.active;
    std::uint64_t tik = 0;
    for (int k = diepte; k >= eerste; --k) {
        const Tspoorelement& s = spoor[static_cast<std::size_t>(k)];
        if (s.V_index <= 0)
            continue;
        TVerbinding& v = verbinding(m, s.V_index);
        const WalkCaps voor(v);
        book_passers(v, s.heen, direct, tweedeRun);
        if (!bijhouden || voor.same(v))
            continue;
        if (tik == 0)
            tik = ++c.pull.memos.tik;
        let_go_counts(c, s.V_index, voor.closes(v), tik);
    }
}

// The area asked in a request: a position already checked, where the chain began (vraag_gebied, the
// origins of a pull) or by the split that chose it.
Tgebied& asked_area(Model& m, int van) {
    assert(is_position(m.gebieden, van));
    return m.gebieden[static_cast<std::size_t>(van)];
}

// The persons area van hands over itself, along the track to voor or to the stair stop, booked on
// every connection of the track. pa receives van's persons before the hand-over.
int deliver_directly(Model& m, Calculation& c, int vraag, int voor, int van, int diepte, Tspoor& spoor,
                     int& pa, int& trapHier, int trapBoven) {
    Tgebied& g = asked_area(m, van);
    pa = g.personen_act;
    const int cap = entry_capacity(m, track_entry(spoor, diepte));
    const int direct = (pa >= vraag && vraag <= cap) ? vraag : std::min(pa, cap);

    trapHier = stair_stop_entry(m, c.pull.flags, spoor, diepte, trapBoven);
    const StairStop stop = stair_stop_at(m, spoor, trapHier);
    // Booking nobody changes nothing in the first run; in the second it closes a direction.
    if (direct != 0 || c.glob_2derun)
        book_track(m, c, spoor, diepte, stop.eersteGeboekt, direct);

    move_persons(c, g, van, -direct);
    if (stop.area > 0) {
        Tgebied& stopGebied = gebied(m, stop.area);
        if (stopGebied.uitgang)
            move_persons(c, stopGebied, stop.area, direct);
        else
            stopGebied.quarantaine += direct;
    } else {
        move_persons(c, gebied(m, voor), voor, direct);
    }
    return direct;
}

// The rest of a request, open persons, asked of van's eligible inflow neighbours in sweeps until a
// sweep brings nothing more; the result is what they delivered. The track grows by one entry for the
// neighbour asked.
int ask_neighbours(Model& m, Calculation& c, int open, int voor, int van, int via, int diepte,
                   Tspoor& spoor, int trapHier, int* spoorGebieden) {
    Tgebied& g = asked_area(m, van);
    const RunFlags& f = c.pull.flags;
    // The request per neighbour; on the stack for the usual few neighbours. Every split sets it before
    // it is read, so it starts unset.
    constexpr int kOpStapel = 16;
    int stapel[kOpStapel + 1];
    std::vector<int> heap;
    int* gevraagd = stapel;
    if (g.nrburen > kOpStapel) {
        heap.assign(static_cast<std::size_t>(g.nrburen) + 1, 0);
        gevraagd = heap.data();
    }
    split_over_neighbours(m, c, open, via, van, diepte, spoor, spoorGebieden, g.buren, gevraagd, g.nrburen);
    int geleverd = 0;
    int absVia = via < 0 ? -via : via;
    const bool vanTrappenhuis = run_flag(f.trappenhuis, van);
    bool trapVerzoek = vanTrappenhuis && track_entry(spoor, diepte).trappenhuis;
    int vorigeOpen = open;
    bool spoorGegroeid = false;
    while (open > 0) {
        int som = 0;
        // The split before each sweep has checked these entries and their connections; nothing in a
        // pull changes which entries an area has.
        for (int k = 1; k <= g.nrburen; ++k) {
            const Tbuur& b = g.buren[static_cast<std::size_t>(k)];
            if (b.v_index == absVia || trapVerzoek)
                continue;
            int& gk = gevraagd[k];
            TVerbinding& bv = m.verbindingen[static_cast<std::size_t>(b.v_index)];
            if (run_flag(f.trap, b.v_index) && !vanTrappenhuis)
                gk = std::min(gk, vrije_ruimte(g));
            if (gk <= 0)
                continue;
            // The entry of the neighbour asked; every field is set anew, so it is made only once.
            if (spoor.size() < static_cast<std::size_t>(diepte) + 2)
                spoor.resize(static_cast<std::size_t>(diepte) + 2);
            spoorGegroeid = true;
            Tspoorelement& volgende = spoor[static_cast<std::size_t>(diepte) + 1];
            volgende.V_index = b.v_index;
            volgende.heen = b.heen;
            volgende.trappenhuis = vanTrappenhuis;
            volgende.dc = b.dc;
            volgende.dcmin = 0;
            volgende.afgeknepen = false;
            const EntryEnds eindes(spoorGebieden, f.trappenhuis.size(), b.v_index, bv);
            int kregen = ask_area(m, c, gk, voor, b.g_index, b.v_index, diepte + 1, spoor, c.logteller, trapHier,
                                  spoorGebieden);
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
            split_over_neighbours(m, c, open, via, van, diepte, spoor, spoorGebieden, g.buren, gevraagd,
                                  g.nrburen);
        // A sweep that leaves the re-split request where the previous one stood can get no further.
        if (open == vorigeOpen)
            break;
        vorigeOpen = open;
    }
    if (spoorGegroeid && spoorGebieden == nullptr)
        spoor.resize(static_cast<std::size_t>(diepte) + 1);
    return geleverd;
}

// In the second run an area that has passed persons on asks for its free room itself, as an origin that
// does not ask back over the connection it was asked through.
void fill_request(Model& m, Calculation& c, int van, int via) {
    if (!c.glob_2derun || via <= 0 || van == m.brand_Gindex)
        return;
    int ruimte = vrije_ruimte(asked_area(m, van));
    if (ruimte <= 0)
        return;
    const TVerbinding& v = verbinding(m, via);
    OriginTrack spoor(c.pull, -via, v.van_index == van);
    ask_area(m, c, ruimte, van, van, -via, 1, spoor.spoor(), c.logteller, -1, spoor.gebieden());
}

int ask_area(Model& m, Calculation& c, int vraag, int voor, int van, int via, int diepte, Tspoor& spoor,
             int logidx, int trapBoven, int* spoorGebieden) {
    assert(is_position(m.gebieden, van));
    c.logteller += 1;
    if (vraag == 0)
        return 0;
    if (m.debuglog)
        log_request(m, c, logidx, vraag, voor, van, via, nullptr);

    int pa = 0;
    int direct = 0;
    int trapHier = -1;
    if (via > 0)
        direct = deliver_directly(m, c, vraag, voor, van, diepte, spoor, pa, trapHier, trapBoven);
    int resultaat = direct;
    if (vraag > pa)
        resultaat =
            direct + ask_neighbours(m, c, vraag - direct, voor, van, via, diepte, spoor, trapHier, spoorGebieden);

    if (m.debuglog)
        log_request(m, c, logidx, vraag, voor, van, via, &resultaat);
    fill_request(m, c, van, via);
    return resultaat;
}

// gebied_dubbel for a checked area position, from the track's counts when it has them.
bool on_track(const Model& m, int gebiedIndex, int diepte, const Tspoor& spoor, const int* spoorGebieden) {
    if (spoorGebieden == nullptr)
        return gebied_dubbel(m, gebiedIndex, diepte, spoor);
    const bool dubbel = spoorGebieden[gebiedIndex] > 0;
    assert(dubbel == gebied_dubbel(m, gebiedIndex, diepte, spoor));
    return dubbel;
}

// The split fields of the neighbour entries (dt_maxpass, maxpass, dcap, echt) are working fields of
// the split at hand: every split sets them anew before it reads them, and nothing else reads them.
void split_over_neighbours(Model& m, Calculation& c, int& vraag, int via, int van, int diepte,
                           const Tspoor& spoor, const int* spoorGebieden, std::vector<Tbuur>& buren,
                           int* gevraagd, int nrburen) {
    if (vraag == 0)
        return;
    const RunFlags& f = c.pull.flags;
    const Tgebied& g = gebied(m, van);
    const bool vanInBrandzone = run_flag(f.brandzone, van);
    const bool vanTrap = run_flag(f.trappenhuis, van);
    const bool vanVloer = run_flag(f.vloer, van);

    for (int k = 1; k <= nrburen; ++k) {
        Tbuur& b = checked_at(buren, k, "buur");
        const TVerbinding& v = verbinding(m, b.v_index);
        const Tgebied& h = gebied(m, b.g_index);
        const bool hTrap = run_flag(f.trappenhuis, b.g_index);
        const bool hVloer = run_flag(f.vloer, b.g_index);
        b.dt_maxpass = b.heen ? v.dt_maxpassheen : v.dt_maxpassterug;
        b.maxpass = b.heen ? v.maxpassheen : v.maxpassterug;
        b.dcap = std::min(b.dt_maxpass, b.maxpass);

        bool dicht = b.heen ? (v.heenleeg || v.dtheenleeg || v.maxpassheen <= 0)
                            : (v.terugleeg || v.dtterugleeg || v.maxpassterug <= 0);
        b.echt = !(b.v_index == via                                                          //
                   || (!v.actief && !v.doodeinde)                                            //
                   || run_flag(f.vide, b.v_index)                                            //
                   || v.zuig_V_index > 0                                                     //
                   || on_track(m, b.g_index, diepte, spoor, spoorGebieden)                   //
                   || dicht                                                                  //
                   || (vanInBrandzone && !g.B0zuiger && g.nruitgangen <= 0)                  //
                   || (vanInBrandzone && !run_flag(f.brandzone, b.g_index) && !v.doodeinde)  //
                   || (hVloer && !h.actief)                                                  //
                   || (vanTrap && hTrap && g.Zrank > h.Zrank)                                //
                   || (vanVloer && hTrap && run_flag(f.trapeindeNee, b.g_index))             //
                   || (vanTrap && run_flag(f.trapeindeJa, van) && hVloer && g.zuigzone != c.brand_zuigzone) //
                   || (vanVloer && hTrap && run_flag(f.trapeindeJa, b.g_index) &&
                       g.zuigzone == c.brand_zuigzone) //
                   || (vanTrap && diepte > 1));
    }
    if (van == m.brand_Gindex && !c.glob_doodeinde)
        for (int k = 1; k <= nrburen; ++k)
            buren[static_cast<std::size_t>(k)].echt = false;
    // In the first run a neighbour's weight is also limited by the persons reachable behind it on the
    // step-start values; only the eligible neighbours' weights count, so only theirs are walked.
    if (!c.glob_2derun)
        for (int k = 1; k <= nrburen; ++k) {
            Tbuur& b = buren[static_cast<std::size_t>(k)];
            if (b.echt)
                b.dcap = std::min(b.dcap, start_walk(m, c, b.v_index, b.heen));
        }

    split_echt(buren, nrburen, vraag, gevraagd);
    for (int k = 1; k <= nrburen; ++k) {
        const Tbuur& b = buren[static_cast<std::size_t>(k)];
        if (b.echt && !run_flag(f.trap, b.v_index)) {
            TVerbinding& v = verbinding(m, b.v_index);
            v.dt_vraag = std::max(v.dt_vraag, gevraagd[k]);
        }
    }
    // The split again on what is reachable now; when that changes no weight and no neighbour, it would
    // give the split at hand once more.
    bool anders = false;
    for (int k = 1; k <= nrburen; ++k) {
        Tbuur& b = buren[static_cast<std::size_t>(k)];
        if (!b.echt || run_flag(f.trap, b.v_index))
            continue;
        int bereik = current_walk(m, c, b.v_index, b.heen);
        if (bereik < b.dcap || bereik <= 0)
            anders = true;
        b.dcap = std::min(b.dcap, bereik);
        if (bereik <= 0)
            b.echt = false;
    }
    if (anders)
        split_echt(buren, nrburen, vraag, gevraagd);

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
                         std::to_string(gevraagd[k]) + " ";
        run_log_line(m, c, regel);
    }

    int som = 0;
    for (int k = 1; k <= nrburen; ++k)
        if (buren[static_cast<std::size_t>(k)].echt)
            som += gevraagd[k];
    vraag = som;
}

} // namespace

int vraag_gebied(Model& m, Calculation& c, int vraag, int voor, int van, int via, int diepte, Tspoor& spoor,
                 int logidx) {
    run_flags(m, c);
    gebied(m, van); // an unknown area stops the run before anything is counted
    return ask_area(m, c, vraag, voor, van, via, diepte, spoor, logidx);
}

void verdeel_vraag_buren(Model& m, Calculation& c, int& vraag, int via, int van, int diepte,
                         const Tspoor& spoor, std::vector<Tbuur>& buren, std::vector<int>& gevraagd,
                         int nrburen) {
    run_flags(m, c);
    if (static_cast<int>(gevraagd.size()) <= nrburen)
        gevraagd.resize(static_cast<std::size_t>(std::max(nrburen, 0)) + 1, 0);
    split_over_neighbours(m, c, vraag, via, van, diepte, spoor, nullptr, buren, gevraagd.data(), nrburen);
}

namespace {

// verdeel on weights 1..n at w[1..n].
void verdeel_weights(int* w, int n, int totaal) {
    long long som = 0;
    for (int i = 1; i <= n; ++i)
        som += w[i];
    if (n <= 0)
        return;
    if (som == 0)
        std::fill(w + 1, w + n + 1, 0);
    if (totaal >= som)
        return;

    // The weights before the split, for the hand-out of the remainder; on the stack for the usual few.
    constexpr int kOpStapel = 64;
    int stapel[kOpStapel + 1];
    std::vector<int> heap;
    int* voor = stapel;
    if (n > kOpStapel) {
        heap.resize(static_cast<std::size_t>(n) + 1);
        voor = heap.data();
    }
    std::copy(w, w + n + 1, voor);

    const double f = static_cast<double>(static_cast<long double>(totaal) / som + 0.000000001L);
    long long nieuw = 0;
    for (int i = 1; i <= n; ++i) {
        w[i] = static_cast<int>(static_cast<long double>(w[i]) * f);
        nieuw += w[i];
    }
    // The remainder goes out one person at a time from item 1 on; the hand-out gives up after 100
    // visits, as the stored figures did.
    long long rest = totaal - nieuw;
    for (int bezoek = 0; rest > 0 && bezoek < 100; ++bezoek) {
        int i = bezoek % n + 1;
        if (w[i] < voor[i]) {
            w[i] += 1;
            rest -= 1;
        }
    }
}

} // namespace

void verdeel_echt(const std::vector<Tbuur>& buren, int nrburen, int totaal, std::vector<int>& resultaat) {
    if (static_cast<int>(resultaat.size()) <= nrburen)
        resultaat.resize(static_cast<std::size_t>(nrburen) + 1, 0);
    split_echt(buren, nrburen, totaal, resultaat.data());
}

namespace {

void split_echt(const std::vector<Tbuur>& buren, int nrburen, int totaal, int* resultaat) {
    if (nrburen > 0 && nrburen >= static_cast<int>(buren.size()))
        missing_position("buur", std::max(static_cast<int>(buren.size()), 1));
    // The weights of each group and their positions among the neighbours, gathered in one pass; on the
    // stack for the usual few.
    constexpr int kOpStapel = 32;
    int stapel[4 * (kOpStapel + 1)];
    std::vector<int> heap;
    int* ruimte = stapel;
    if (nrburen > kOpStapel) {
        heap.resize(4 * (static_cast<std::size_t>(nrburen) + 1));
        ruimte = heap.data();
    }
    const std::size_t breedte = static_cast<std::size_t>(std::max(nrburen, kOpStapel)) + 1;
    int* trapGewichten = ruimte;
    int* trapPosities = ruimte + breedte;
    int* andereGewichten = ruimte + 2 * breedte;
    int* anderePosities = ruimte + 3 * breedte;
    int trapSom = 0, trapAantal = 0, andereSom = 0, andereAantal = 0;
    int enige = 0;
    for (int k = 1; k <= nrburen; ++k) {
        const Tbuur& b = buren[static_cast<std::size_t>(k)];
        if (!b.echt)
            continue;
        enige = k;
        if (b.trappenhuis) {
            trapSom += b.dcap;
            ++trapAantal;
            trapGewichten[trapAantal] = b.dcap;
            trapPosities[trapAantal] = k;
        } else {
            andereSom += b.dcap;
            ++andereAantal;
            andereGewichten[andereAantal] = b.dcap;
            anderePosities[andereAantal] = k;
        }
    }
    if (nrburen > 0)
        std::fill(resultaat + 1, resultaat + nrburen + 1, 0);
    if (trapSom == 0 && andereSom == 0)
        return;
    // One eligible neighbour, in either group, gets its group's whole part: the total, or its weight when
    // that is less. The scaling below gives the same for a single weight w above the total t: the factor
    // t / w + 1e-9, rounded to double, is off by a relative 2^-52 at most, so w times it lies within
    // 3e-10 of t + w * 1e-9 for w up to 1e6, above t and below t + 1, and truncates to t.
    constexpr int kEnkelTot = 1'000'000;
    if (trapAantal + andereAantal == 1 && totaal >= 0) {
        const int gewicht = trapSom + andereSom;
        if (gewicht > 0 && gewicht <= kEnkelTot) {
            resultaat[enige] = std::min(gewicht, totaal);
            return;
        }
    }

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

    auto verdeel_groep = [&](int* gewichten, const int* posities, int deel, int aantal) {
        if (aantal <= 0)
            return;
        gewichten[0] = 0;
        verdeel_weights(gewichten, aantal, deel);
        for (int i = 1; i <= aantal; ++i)
            resultaat[posities[i]] = gewichten[i];
    };
    verdeel_groep(andereGewichten, anderePosities, andereDeel, andereAantal);
    verdeel_groep(trapGewichten, trapPosities, trapDeel, trapAantal);
}

} // namespace

void verdeel(std::vector<int>& gewichten, int n, int totaal) {
    for (int i = 1; i <= n; ++i)
        checked_at(gewichten, i, "gewicht");
    if (n <= 0)
        return;
    verdeel_weights(gewichten.data(), n, totaal);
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

// The position of an existing area; an unknown one stops the run.
int gebied_index(const Model& m, int i) {
    gebied(m, i);
    return i;
}

// Starts a walk: a new generation of the visited list, with both ends of the connection visited.
VisitedAreas& start_visit(Calculation& c, const TVerbinding& v) {
    VisitedAreas& bezocht = c.pull.visited;
    // Every area position, as the run flags have one for each.
    const std::size_t nodig = c.pull.flags.trappenhuis.size();
    if (bezocht.mark.size() < nodig)
        bezocht.mark.resize(nodig, 0);
    if (++bezocht.generation == 0) {
        // After 2^32 walks the old marks could pass for new ones.
        std::fill(bezocht.mark.begin(), bezocht.mark.end(), 0);
        bezocht.generation = 1;
    }
    checked_at(bezocht.mark, v.van_index, "gebied") = bezocht.generation;
    checked_at(bezocht.mark, v.naar_index, "gebied") = bezocht.generation;
    return bezocht;
}

// The walk behind a connection, on step-start values (ori) or on current values, depth first from area
// gi with the given cap. It follows the walk edges of the run flags: the areas' inflow neighbour entries
// without the stairwell parts, which a walk passes over without a trace. Each branch gets its own cap,
// the smaller of the cap of the area it leaves and the connection's; what a branch takes does not
// lower the cap left for the next branch. The open areas stand on an explicit stack.
// Kapot: whether the edges may hold a broken one; without, a walk need not look for it at every edge.
// Kept: the walk is in a forest part behind a connection that lets it reuse counts (RunFlags::treePart,
// treeRoot). There the areas behind an edge are reached by that edge only, so what a walk counts behind
// it depends only on the cap it enters with. Behind an edge entered with a cap that a kept count holds
// for, the walk takes the count instead of going in; and behind each edge it goes in, it keeps the count
// when that would be the same with any larger cap. sleutel: the key of the connection and direction
// walked behind.
#ifndef NDEBUG
template <bool Ori>
bool kept_count_holds(const Model& m, Calculation& c, const TVerbinding& v, int cap, int gi, int waarde);
#endif

template <bool Ori, bool Kapot, bool Kept>
int pers_walk(const Model& m, Calculation& c, VisitedAreas& bezocht, int cap, int gi, int sleutel) {
    static_assert(!(Kapot && Kept), "a model with a broken entry keeps no counts");
    using Frame = std::conditional_t<Kept, MemoFrame, WalkFrame>;
    const RunFlags& f = c.pull.flags;
    // Every area is entered at most once per walk, so the stack never holds more frames than the walk
    // edges have areas.
    std::vector<Frame>* stapelLijst = nullptr;
    if constexpr (Kept)
        stapelLijst = &c.pull.memoStack;
    else
        stapelLijst = &c.pull.walkStack;
    std::vector<Frame>& stapel = *stapelLijst;
    if (stapel.size() < f.walkBegin.size())
        stapel.resize(f.walkBegin.size());
    Frame* const bodem = stapel.data();
    Frame* top = bodem;
    int totaal = 0;
    // Held apart from the visited list: a mark written could otherwise be its generation, for all the
    // compiler knows, and every test would load it again.
    unsigned* const merk = bezocht.mark.data();
    const unsigned generatie = bezocht.generation;
    WalkMemo* bewaard = nullptr;
    std::uint64_t tik = 0;
    if constexpr (Kept) {
        WalkMemos& memos = c.pull.memos;
        bewaard = (Ori ? memos.start : memos.now).data();
        tik = (Ori ? memos.startTik : memos.nowTik)[static_cast<std::size_t>(f.walkPart[static_cast<std::size_t>(gi)])];
    }
    // Counts the persons of area i against the cap: 0 when they fill it, 1 when the walk stops behind
    // the area, 2 when it goes on.
    auto betreed = [&](int i, int& rest) {
        const Tgebied& g = m.gebieden[static_cast<std::size_t>(i)];
        const int personen = Ori ? g.s_personen_act : g.personen_act;
        if (personen > rest) {
            totaal += rest;
            rest = 0;
            return 0;
        }
        totaal += personen;
        rest -= personen;
        if (f.trappenhuis[static_cast<std::size_t>(i)] != 0)
            return 1;
        return (Ori ? i == m.brand_Gindex : (run_flag(f.brandzone, i) && g.vultijd < c.tijd)) ? 1 : 2;
    };
    // The area whose edges are tried stands in locals; the areas it interrupted wait on the stack with
    // their next edge, in depth-first order.
    const WalkEdge* const kanten = f.walkEdges.data();
    const int* const kantBegin = f.walkBegin.data();
    Frame fr;
    auto open = [&](int i, int rest) {
        fr.volgende = kanten + kantBegin[i];
        fr.eind = kanten + kantBegin[i + 1];
        fr.cap = rest;
        fr.gebied = i;
    };
    const int wortel = betreed(gi, cap);
    if constexpr (Kept) {
        if (wortel == 1)
            bewaard[sleutel] = {totaal, totaal, kAlleCaps, tik};
    }
    if (wortel != 2)
        return totaal;
    open(gi, cap);
    if constexpr (Kept) {
        fr.sleutel = sleutel;
        fr.tak = cap + totaal;
        fr.begin = 0;
        fr.vast = true;
        fr.eigenCap = true;
    }
    for (;;) {
        if (fr.volgende == fr.eind) {
            if constexpr (Kept) {
                // Any count holds for its own cap; one that no cap within bound, for every larger cap too.
                bewaard[fr.sleutel] = {totaal - fr.begin, fr.tak, fr.vast ? kAlleCaps : fr.tak, tik};
                // Whether the count behind the area stays the same when the area before it leaves more.
                const bool los = fr.eigenCap || fr.vast;
                if (top == bodem)
                    break;
                fr = *--top;
                if (!los)
                    fr.vast = false;
            } else {
                if (top == bodem)
                    break;
                fr = *--top;
            }
            continue;
        }
        const WalkEdge* b = fr.volgende++;
        if (Kapot && b->gebied < 0) [[unlikely]] {
            // A broken entry stops the walk with the error of the records.
            const Tbuur& kapot = buur(m.gebieden[static_cast<std::size_t>(fr.gebied)], b->verbinding);
            gebied(m, kapot.g_index);
            verbinding(m, kapot.v_index);
        }
        if (merk[b->gebied] == generatie)
            continue;
        const TVerbinding& v = m.verbindingen[static_cast<std::size_t>(b->verbinding)];
        // The run cap that closes a branch is the current one, also in a walk on step-start values.
        if ((b->heen ? v.maxpassheen : v.maxpassterug) <= 0)
            continue;
        int randCap = 0;
        if (Ori)
            randCap = b->heen ? std::min(v.s_maxpassheen, v.s_dt_maxpassheen)
                              : std::min(v.s_maxpassterug, v.s_dt_maxpassterug);
        else
            randCap = b->heen ? std::min(v.maxpassheen, v.dt_maxpassheen) : std::min(v.maxpassterug, v.dt_maxpassterug);
        int tak = std::min(fr.cap, randCap);
        merk[b->gebied] = generatie;
        if constexpr (Kept) {
            const bool eigenCap = fr.cap >= randCap;
            if (tak <= 0) {
                if (!eigenCap)
                    fr.vast = false;
                continue;
            }
            const int k = 2 * b->verbinding + (b->heen ? 1 : 0);
            const WalkMemo& eerder = bewaard[k];
            if (eerder.tik == tik && tak >= eerder.vanaf && tak <= eerder.tot) {
                assert((kept_count_holds<Ori>(m, c, v, tak, b->gebied, eerder.waarde)));
                totaal += eerder.waarde;
                continue;
            }
            const int voor = totaal;
            const int takIn = tak;
            const int binnen = betreed(b->gebied, tak);
            if (binnen == 0) {
                if (!eigenCap)
                    fr.vast = false;
            } else if (binnen == 1) {
                bewaard[k] = {totaal - voor, totaal - voor, kAlleCaps, tik};
            } else {
                *top++ = fr;
                open(b->gebied, tak);
                fr.sleutel = k;
                fr.tak = takIn;
                fr.begin = voor;
                fr.vast = true;
                fr.eigenCap = eigenCap;
            }
        } else if (tak > 0 && betreed(b->gebied, tak) == 2) {
            *top++ = fr;
            open(b->gebied, tak);
        }
    }
    return totaal;
}

// A walk in a forest part behind a connection with both ends in the model (RunFlags::treeRoot): a count
// kept for its cap, or the walk, which keeps what it counts.
template <bool Ori>
int kept_walk(const Model& m, Calculation& c, const TVerbinding& v, int cap, int gi, int sleutel) {
    const WalkMemos& memos = c.pull.memos;
    const std::uint64_t tik =
        (Ori ? memos.startTik : memos.nowTik)[static_cast<std::size_t>(c.pull.flags.walkPart[static_cast<std::size_t>(gi)])];
    const WalkMemo& eerder = (Ori ? memos.start : memos.now)[static_cast<std::size_t>(sleutel)];
    if (eerder.tik == tik && cap >= eerder.vanaf && cap <= eerder.tot) {
        assert(kept_count_holds<Ori>(m, c, v, cap, gi, eerder.waarde));
        return eerder.waarde;
    }
    return pers_walk<Ori, false, true>(m, c, start_visit(c, v), cap, gi, sleutel);
}

#ifndef NDEBUG
// Whether a kept count is what the walk behind the connection counts with the cap, walked afresh with a
// visited list of its own (Debug builds check every count taken).
template <bool Ori>
bool kept_count_holds(const Model& m, Calculation& c, const TVerbinding& v, int cap, int gi, int waarde) {
    VisitedAreas eigen;
    eigen.mark.assign(c.pull.flags.trappenhuis.size(), 0);
    eigen.generation = 1;
    eigen.mark[static_cast<std::size_t>(v.van_index)] = 1;
    eigen.mark[static_cast<std::size_t>(v.naar_index)] = 1;
    return pers_walk<Ori, false, false>(m, c, eigen, cap, gi, 0) == waarde;
}
#endif

int start_walk(Model& m, Calculation& c, int vi, bool heen) {
    const TVerbinding& v = verbinding(m, vi);
    const RunFlags& f = c.pull.flags;
    const EmptyParts& leeg = c.pull.emptyParts;
    const int cap = heen ? std::min(v.s_maxpassheen, v.s_dt_maxpassheen) : std::min(v.s_maxpassterug, v.s_dt_maxpassterug);
    if (leeg.active && run_flag(f.treeRoot, vi)) {
        // Both ends are areas of the model, so the start of the walk refuses neither.
        if (cap <= 0)
            return 0;
        const int gi = heen ? v.van_index : v.naar_index;
        const std::size_t deel = static_cast<std::size_t>(f.walkPart[static_cast<std::size_t>(gi)]);
        if (leeg.start[deel] != 0)
            return 0;
        if (f.treePart[deel] != 0)
            return kept_walk<true>(m, c, v, cap, gi, 2 * vi + (heen ? 1 : 0));
    }
    VisitedAreas& bezocht = start_visit(c, v);
    if (cap <= 0)
        return 0;
    const int gi = gebied_index(m, heen ? v.van_index : v.naar_index);
    if (leeg.active && leeg.start[static_cast<std::size_t>(f.walkPart[static_cast<std::size_t>(gi)])] != 0)
        return 0;
    return f.brokenEdge ? pers_walk<true, true, false>(m, c, bezocht, cap, gi, 0)
                        : pers_walk<true, false, false>(m, c, bezocht, cap, gi, 0);
}

int current_walk(Model& m, Calculation& c, int vi, bool heen) {
    const TVerbinding& v = verbinding(m, vi);
    const RunFlags& f = c.pull.flags;
    const EmptyParts& leeg = c.pull.emptyParts;
    const int cap = heen ? std::min(v.maxpassheen, v.dt_maxpassheen) : std::min(v.maxpassterug, v.dt_maxpassterug);
    if (leeg.active && run_flag(f.treeRoot, vi)) {
        // Both ends are areas of the model, so the start of the walk refuses neither.
        const int gi = heen ? v.van_index : v.naar_index;
        const std::size_t deel = static_cast<std::size_t>(f.walkPart[static_cast<std::size_t>(gi)]);
        if (leeg.now[deel] != 0)
            return std::min(cap, 0);
        if (f.treePart[deel] != 0)
            return kept_walk<false>(m, c, v, cap, gi, 2 * vi + (heen ? 1 : 0));
    }
    VisitedAreas& bezocht = start_visit(c, v);
    const int gi = gebied_index(m, heen ? v.van_index : v.naar_index);
    // Nobody in the part: the walk counts nothing, or the cap when that is below nothing.
    if (leeg.active && leeg.now[static_cast<std::size_t>(f.walkPart[static_cast<std::size_t>(gi)])] != 0)
        return std::min(cap, 0);
    return f.brokenEdge ? pers_walk<false, true, false>(m, c, bezocht, cap, gi, 0)
                        : pers_walk<false, false, false>(m, c, bezocht, cap, gi, 0);
}

} // namespace

int pers_bereikbaar_ori(Model& m, Calculation& c, int vi, bool heen) {
    run_flags(m, c);
    return start_walk(m, c, vi, heen);
}

int pers_bereikbaar2(Model& m, Calculation& c, int vi, bool heen) {
    run_flags(m, c);
    return current_walk(m, c, vi, heen);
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
