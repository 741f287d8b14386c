/*
 * Determines through which connections and areas people are drawn out, ranks those areas, and
 * divides the plain areas into zones with their own list of such connections. bepaal_zuigers
 * starts from the exits at rank 0, then activates the remaining stairwells by a route to an exit
 * or to an active stairwell, and sorts the result. bepaal_zuigzones builds on that sorted list, so
 * it has to run afterwards; both need the stairwell numbering done first. Lists are 1-based with
 * slot 0 unused, and areas and connections refer to records by position, so a sort makes those
 * positions stale until they are written again.
 */
#include "calculation/suction.h"

#include "calculation/analysis.h"
#include "calculation/checked_access.h"
#include "calculation/index_text.h"
#include "calculation/type_text.h"
#include "model/sorting.h"

#include <algorithm>

namespace zob {

namespace {

// Position n of a 1-based list, grown when needed and reset to a fresh record.
template <class T> T& fresh_position(std::vector<T>& list, int n, const T& fresh) {
    // Growing the vector moves its records, so a reference returned earlier must not be used after
    // a later call on the same list.
    if (static_cast<int>(list.size()) <= n)
        list.resize(static_cast<std::size_t>(n) + 1, fresh);
    list[static_cast<std::size_t>(n)] = fresh;
    return list[static_cast<std::size_t>(n)];
}

Tzuigverbinding fresh_suction_connection() {
    Tzuigverbinding z;
    // -1 means no rank yet, because 0 is the real rank of an exit.
    z.Zrank = -1;
    return z;
}

// A new suction connection through which area g pushes over connection v.
Tzuigverbinding& new_suction_connection(Model& m, Calculation& c, int g, int v) {
    c.nrzuigverbindingen += 1;
    Tzuigverbinding& z = fresh_position(c.zuigverbindingen, c.nrzuigverbindingen, fresh_suction_connection());
    z.V_index = v;
    z.G_index = g;
    z.nivo = verbinding(m, v).nivo;
    z.actief = true;
    // Names only the latest record made over v; when a second area pushes over the same
    // connection, the earlier record stays in the list but is no longer pointed to. The caller
    // still has to set heen.
    verbinding(m, v).zuig_V_index = c.nrzuigverbindingen;
    return z;
}

// Area g becomes a suction area (or keeps its existing one) with the given rank.
void make_suction_area(Model& m, Calculation& c, int g, int vIndex, int rank) {
    Tgebied& gb = gebied(m, g);
    gb.Zrank = rank;
    // An area that already has a record keeps its position but gets the contents written anew, so
    // the last rank given wins and the count does not rise.
    if (gb.zuiggebied_index < 0) {
        c.nrzuiggebieden += 1;
        gb.zuiggebied_index = c.nrzuiggebieden;
    }
    Tzuiggebied& z = fresh_position(c.zuiggebieden, gb.zuiggebied_index, Tzuiggebied{});
    z.G_index = g;
    z.afstandO2 = gb.afstandO2;
    z.V_index = vIndex;
    z.Zrank = rank;
    z.actief = true;
}

void append_1based(std::vector<int>& list, int& count, int value) {
    count += 1;
    if (static_cast<int>(list.size()) <= count)
        list.resize(static_cast<std::size_t>(count) + 10);
    list[static_cast<std::size_t>(count)] = value;
}

// Width in the direction from the entry's owner to its neighbour.
double width_towards(const TVerbinding& v, const Tbuur& b) {
    return b.heen ? v.breedterug : v.breedheen;
}

// vul_zuigzone with gezien mirroring the visited list; the text form, when given, is extended as well.
void fill_zone(Model& m, Calculation& c, int g, std::string* bezocht, AreaSet& gezien) {
    // Works on the zone opened last, so the caller must have raised nrzuigzones and created the
    // record first.
    const int zone = c.nrzuigzones;
    Tzuigzone& z = checked_at(c.zuigzones, zone, "zuigzone");
    z.nrGebieden += 1;
    z.gebiedindexen.resize(static_cast<std::size_t>(z.nrGebieden) + 1);
    z.gebiedindexen[static_cast<std::size_t>(z.nrGebieden)] = g;
    gebied(m, g).zuigzone = zone;
    if (bezocht != nullptr)
        append_framed(*bezocht, g);
    // Set before the neighbours are visited, which ends the recursion on loops.
    put(gezien, g);
    append_framed(z.zz_string, g);
    if (g == m.brand_Gindex)
        c.brand_zuigzone = zone;
    const Tgebied& vanaf = gebied(m, g);
    for (int k = 1; k <= vanaf.nrburen; ++k) {
        const Tbuur& b = buur(vanaf, k);
        const TVerbinding& v = verbinding(m, b.v_index);
        // Stairwell parts, stairs and vides bound a zone. Widths are not tested, so a connection
        // closed in one direction or both still joins its two areas.
        if (is_trappenhuis(gebied(m, b.g_index).soort) || contains(v.typeheen, "trap") ||
            contains(v.typeheen, "vide") || in(gezien, b.g_index))
            continue;
        fill_zone(m, c, b.g_index, bezocht, gezien);
    }
}

// Step 4: stairwells with their own route to an exit over a floor.
void activate_by_exit_route(Model& m, Calculation& c) {
    std::string bezocht;
    for (int t = 1; t <= c.nrtrappenhuizen; ++t) {
        if (checked_at(c.trappenhuizen, t, "trappenhuis").active)
            continue;
        for (int p = 1; p <= checked_at(c.trappenhuizen, t, "trappenhuis").nrTDelen; ++p) {
            const int g = checked_at(c.trappenhuizen[static_cast<std::size_t>(t)].Tdelen, p, "trapdeel");
            // The area on fire gives no route, and a part with its own exit was already handled
            // from the exit list.
            if (g == m.brand_Gindex || gebied(m, g).uitgang)
                continue;
            bool gevonden = false;
            for (int k = 1; k <= gebied(m, g).nrburen; ++k) {
                const Tbuur b = buur(gebied(m, g), k);
                const TVerbinding& v = verbinding(m, b.v_index);
                if (holds(c.B0str, b.g_index) || width_towards(v, b) < 0.00001 ||
                    contains(v.typeheen, "trap") || contains(v.typeheen, "vide"))
                    continue;
                append_framed(bezocht, g);
                int eerste = 0;
                // A neighbour counts when the search finds an exit from it or when it has one
                // itself. The loop goes on after a hit, so one part can push over several
                // connections.
                if (find_exit(m, c, b.g_index, bezocht, eerste) || gebied(m, b.g_index).uitgang) {
                    gevonden = true;
                    Tzuigverbinding& z = new_suction_connection(m, c, g, b.v_index);
                    z.heen = verbinding(m, b.v_index).van_index == g;
                }
            }
            if (gevonden)
                activeer_trappenhuis(m, c, t, p, 1);
        }
    }
}

// Step 5: one pass over the stairwells that reach a ranked part of an active stairwell over a floor.
void activate_by_stairwell_route(Model& m, Calculation& c) {
    for (int t = 1; t <= c.nrtrappenhuizen; ++t) {
        if (checked_at(c.trappenhuizen, t, "trappenhuis").active)
            continue;
        for (int p = 1; p <= checked_at(c.trappenhuizen, t, "trappenhuis").nrTDelen; ++p) {
            const int g = checked_at(c.trappenhuizen[static_cast<std::size_t>(t)].Tdelen, p, "trapdeel");
            // Parts that have an exit or are suction areas already need no route through another
            // stairwell.
            if (gebied(m, g).uitgang || gebied(m, g).zuiggebied_index >= 0)
                continue;
            int rank = -1;
            for (int k = 1; k <= gebied(m, g).nrburen; ++k) {
                const Tbuur b = buur(gebied(m, g), k);
                const TVerbinding& v = verbinding(m, b.v_index);
                if (holds(c.B0str, b.g_index) || contains(v.typeheen, "trap") || contains(v.typeheen, "vide"))
                    continue;
                const int r = find_activetrapdeel(m, c, b.g_index, framed(b.g_index) + framed(g), 0);
                // The search starts with the neighbour and this part as visited. Only a rank above
                // 0 counts as found, and with several hits the last one decides the rank.
                if (r > 0) {
                    rank = r;
                    Tzuigverbinding& z = new_suction_connection(m, c, g, b.v_index);
                    z.heen = verbinding(m, b.v_index).van_index == g;
                }
            }
            if (rank > 0)
                activeer_trappenhuis(m, c, t, p, rank);
        }
    }
}

} // namespace

// Needs trapnr, trapdeelnr and the stairwell list from bepaal_trappenhuizen. Everything derived
// earlier is reset first, since the steps below read these fields to see what is already ranked.
void bepaal_zuigers(Model& m, Calculation& c, CalculationObserver& observer) {
    for (int t = 1; t <= c.nrtrappenhuizen; ++t)
        checked_at(c.trappenhuizen, t, "trappenhuis").active = false;
    c.zuigverbindingen.assign(static_cast<std::size_t>(m.nrverbindingen) + 1, fresh_suction_connection());
    c.nrzuigverbindingen = 0;
    c.zuiggebieden.assign(static_cast<std::size_t>(m.nrgebieden) + 1, Tzuiggebied{});
    c.nrzuiggebieden = 0;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        if (g.deleted)
            continue;
        g.Zrank = -1;
        g.zuiggebied_index = -1;
        g.nrzuigverbindingen = 0;
        g.uitgang = false;
        g.nruitgangen = 0;
        g.uitgangen.assign(1, 0);
    }

    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        if (v.deleted)
            continue;
        v.nivo = std::max(gebied(m, v.van_index).nivo, gebied(m, v.naar_index).nivo);
        // 0 means no suction connection, as positions start at 1.
        v.zuig_V_index = 0;
        // Exits whose type contains "tegen" do not make their area an exit area.
        if (v.uitgang && v.van_index > 0 && !contains(v.typeheen, "tegen")) {
            Tgebied& g = gebied(m, v.van_index);
            g.uitgang = true;
            append_1based(g.uitgangen, g.nruitgangen, j);
        }
    }

    find_uitgangen(m, c, observer);
    // The order matters: the first exit that reaches a stairwell fixes the ranks of all its parts,
    // and later exits only add a connection.
    exchange_sort(c.uitgangen, 1, c.nruitgangen,
                  [](const Tuitgang& k, const Tuitgang& i) { return k.nivo < i.nivo; });
    for (int u = 1; u <= c.nruitgangen; ++u) {
        const Tuitgang uitgang = checked_at(c.uitgangen, u, "uitgang");
        const TVerbinding& v = verbinding(m, uitgang.v_index);
        if (v.deleted || !v.uitgang)
            continue;
        Tzuigverbinding& z = new_suction_connection(m, c, uitgang.g_index, uitgang.v_index);
        z.Zrank = 0;
        z.heen = true;
        const Tgebied& g = gebied(m, uitgang.g_index);
        if (g.soort == "gebied")
            make_suction_area(m, c, uitgang.g_index, uitgang.v_index, 0);
        else if (is_trappenhuis(g.soort))
            activeer_trappenhuis(m, c, g.trapnr, g.trapdeelnr, 0);
    }

    activate_by_exit_route(m, c);
    // A stairwell activated in a pass can serve those after it at once, but those before it only
    // in the next pass. If 1 depends on 2 and 2 on the active 3, the first pass activates 2 and
    // the second 1. Three passes is the limit, and a stairwell may stay inactive after them.
    for (int pass = 0; pass < 3 && !trappenhuizen_actief(m, c); ++pass)
        activate_by_stairwell_route(m, c);

    for (int i = 1; i <= m.nrgebieden; ++i)
        gebied(m, i).nrzuigverbindingen = 0;
    // Builds each area's own list from the full one, so it holds connection indexes and not
    // positions in zuigverbindingen.
    for (int s = 1; s <= c.nrzuigverbindingen; ++s) {
        const Tzuigverbinding& z = checked_at(c.zuigverbindingen, s, "zuigverbinding");
        Tgebied& g = gebied(m, z.G_index);
        g.nrzuigverbindingen += 1;
        if (static_cast<int>(g.zuigverbindingen.size()) < g.nrzuigverbindingen + 2)
            g.zuigverbindingen.resize(static_cast<std::size_t>(g.nrzuigverbindingen) + 10);
        g.zuigverbindingen[static_cast<std::size_t>(g.nrzuigverbindingen)] = z.V_index;
    }

    c.zuiggebieden.resize(static_cast<std::size_t>(c.nrzuiggebieden) + 1);
    // Moves the records, so the zuiggebied_index of the areas no longer matches until
    // bepaal_zuigzones writes it again.
    sorteer_zuiggebieden(c);
}

// Ranks rise by one for each part away from deel, in both directions. With four parts, deel 2 and
// rank 0, the parts get ranks 1, 0, 1 and 2. Both loops begin at deel, which writes that part
// twice with the same rank. A stairwell that is already active is left as it is.
void activeer_trappenhuis(Model& m, Calculation& c, int trap, int deel, int rank) {
    Ttrappenhuis& t = checked_at(c.trappenhuizen, trap, "trappenhuis");
    if (t.active)
        return;
    t.active = true;
    auto rangschik = [&](int q, int r) {
        // For a stairwell part, V_index receives the position q within the stairwell and not a
        // connection index.
        make_suction_area(m, c, checked_at(t.Tdelen, q, "trapdeel"), q, r);
    };
    for (int q = deel, r = rank; q >= 1; --q, ++r)
        rangschik(q, r);
    for (int q = deel, r = rank; q <= t.nrTDelen; ++q, ++r)
        rangschik(q, r);
}

// Also true when there are no stairwells, so the passes in bepaal_zuigers are then skipped.
bool trappenhuizen_actief(Model&, Calculation& c) {
    for (int t = 1; t <= c.nrtrappenhuizen; ++t)
        if (!checked_at(c.trappenhuizen, t, "trappenhuis").active)
            return false;
    return true;
}

void sorteer_zuiggebieden(Calculation& c) {
    // Compares by Zrank first; afstandO2 decides only between equal ranks.
    exchange_sort(c.zuiggebieden, 1, c.nrzuiggebieden, [](const Tzuiggebied& k, const Tzuiggebied& i) {
        return i.Zrank > k.Zrank || (i.Zrank == k.Zrank && i.afstandO2 > k.afstandO2);
    });
}

// Area g must push over connection v, otherwise this throws a CalculationError.
bool zuigrichting_heen(const Model& m, const Calculation& c, int g, int v) {
    const int eigen = verbinding(m, v).zuig_V_index;
    if (eigen >= 1 && eigen <= c.nrzuigverbindingen) {
        const Tzuigverbinding& z = checked_at(c.zuigverbindingen, eigen, "zuigverbinding");
        if (z.G_index == g && z.V_index == v)
            return z.heen;
    }
    // The position kept in the connection may belong to another area that pushes over v, so the
    // whole list is searched and the first match counts.
    for (int s = 1; s <= c.nrzuigverbindingen; ++s) {
        const Tzuigverbinding& z = checked_at(c.zuigverbindingen, s, "zuigverbinding");
        if (z.G_index == g && z.V_index == v)
            return z.heen;
    }
    throw CalculationError("gebied " + std::to_string(g) + " duwt niet via verbinding " + std::to_string(v));
}

// Zones ---------------------------------------------------------------------------------------------

void bepaal_zuigzones(Model& m, Calculation& c) {
    c.zuigzones.assign(static_cast<std::size_t>(m.nrgebieden) + 1, Tzuigzone{});
    c.nrzuigzones = 0;
    // Shared by all zones, so an area reached from an earlier start does not open a zone of its
    // own. Deleted areas and stairwell parts open none either.
    AreaSet gezien(static_cast<std::size_t>(m.nrgebieden) + 1, 0);
    c.brand_zuigzone = 0;
    for (int i = 0; i <= m.nrgebieden; ++i)
        gebied(m, i).zuigzone = 0;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = gebied(m, i);
        if (g.deleted || is_trappenhuis(g.soort) || in(gezien, i))
            continue;
        c.nrzuigzones += 1;
        Tzuigzone& z = fresh_position(c.zuigzones, c.nrzuigzones, Tzuigzone{});
        z.zuigv_indexen.assign(1, 0);
        z.gebiedindexen.assign(1, 0);
        z.zz_string = " ";
        fill_zone(m, c, i, nullptr, gezien);
    }

    // Restores the link from area to record after the sort; areas without an active record end at
    // -1.
    for (int i = 0; i <= m.nrgebieden; ++i)
        gebied(m, i).zuiggebied_index = -1;
    for (int k = 1; k <= c.nrzuiggebieden; ++k) {
        const Tzuiggebied& z = checked_at(c.zuiggebieden, k, "zuiggebied");
        if (z.actief)
            gebied(m, z.G_index).zuiggebied_index = k;
    }

    // Only possible once every area has its zone, because the zone of the neighbours decides which
    // connections are taken.
    for (int z = 1; z <= c.nrzuigzones; ++z) {
        checked_at(c.zuigzones, z, "zuigzone").leeg = false;
        bepaal_zonezuigers(m, c, z);
    }

    c.zuigzone_verbinding.assign(static_cast<std::size_t>(m.nrverbindingen) + 1, 0);
    for (int z = 1; z <= c.nrzuigzones; ++z) {
        const Tzuigzone& zone = checked_at(c.zuigzones, z, "zuigzone");
        // The reverse lookup, from connection to zone, where 0 means none. If two zones list the
        // same connection, the higher zone number remains.
        for (int s = 1; s <= zone.nrzuigV; ++s)
            checked_at(c.zuigzone_verbinding, checked_at(zone.zuigv_indexen, s, "zonezuiger"), "verbinding") =
                z;
    }

    bepaal_bijeenkomstburen(m, c);
}

void vul_zuigzone(Model& m, Calculation& c, int g, std::string& bezocht) {
    // The flags are rebuilt from the text once per call; during the fill both are extended, so the
    // caller gets the full visited list back.
    AreaSet gezien = parse_set(bezocht, m.nrgebieden);
    fill_zone(m, c, g, &bezocht, gezien);
}

void bepaal_zonezuigers(Model& m, Calculation& c, int zone) {
    Tzuigzone& z = checked_at(c.zuigzones, zone, "zuigzone");
    z.nrzuigV = 0;
    z.zuigv_indexen.assign(1, 0);
    auto add = [&z](int v) {
        z.nrzuigV += 1;
        z.zuigv_indexen.push_back(v);
    };
    // Follows the sorted suction areas, so the connections of the zone come in that same order.
    for (int k = 1; k <= c.nrzuiggebieden; ++k) {
        const int ci = checked_at(c.zuiggebieden, k, "zuiggebied").G_index;
        const Tgebied& zuiger = gebied(m, ci);
        // A plain suction area contributes its own exits, and only to the zone it lies in.
        if (zuiger.soort == "gebied" && zuiger.zuigzone == zone) {
            for (int j = 1; j <= m.nrverbindingen; ++j) {
                const TVerbinding& v = verbinding(m, j);
                if (!v.deleted && v.uitgang && v.van_index == ci)
                    add(j);
            }
        } else if (is_trappenhuis(zuiger.soort)) {
            for (int n = 1; n <= zuiger.nrburen; ++n) {
                const Tbuur& b = buur(zuiger, n);
                const TVerbinding& v = verbinding(m, b.v_index);
                // A stairwell part contributes its connections to areas of this zone, except those
                // that are suction connections themselves: people leave the stairwell over these
                // rather than enter it.
                if (v.zuig_V_index < 1 && gebied(m, b.g_index).zuigzone == zone &&
                    !contains(v.typeheen, "vide"))
                    add(b.v_index);
            }
        }
    }
}

void bepaal_bijeenkomstburen(Model& m, Calculation&) {
    // Cleared for all areas first, because a "JA" left from an earlier run would be taken as an
    // answer below.
    for (int i = 0; i <= m.nrgebieden; ++i)
        gebied(m, i).bijeenkomstbuur.clear();
    // The visited list of the searches, as flags: it only grows, so it is never parsed from text.
    AreaSet bezocht(static_cast<std::size_t>(std::max(m.nrgebieden, 0)) + 1, 0);
    for (int i = 1; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        if (g.deleted || is_trappenhuis(g.soort))
            continue;
        // A "JA" may already stand here before the area's own turn, and then no search is needed.
        if (g.bijeenkomstfunctie == "JA" || g.bijeenkomstbuur == "JA") {
            g.bijeenkomstbuur = "JA";
            continue;
        }
        put(bezocht, i);
        const bool gevonden = find_assembly_neighbour(m, bezocht, i);
        gebied(m, i).bijeenkomstbuur = gevonden ? "JA" : "NEE";
    }
}

} // namespace zob
