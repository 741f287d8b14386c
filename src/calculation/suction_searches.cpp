// The searches of the suction network that carry their visited list by value. Such a search tries
// every simple path in depth-first order, which takes exponential time on a floor with many loops.
// Whether a search from an area succeeds depends only on which areas it may still enter, so it is
// decided here by one breadth-first reachability pass; the depth-first order is kept by descending
// greedily: at each area the first neighbour (in list order) whose search would succeed is the one
// the depth-first search would have returned through. Results and side effects stay those of the
// path-by-path search.

#include "calculation/suction.h"

#include "calculation/checked_access.h"
#include "calculation/index_text.h"
#include "calculation/type_text.h"

#include <deque>
#include <vector>

namespace zob {

namespace {

bool stair_or_void(const TVerbinding& v) {
    return contains(v.typeheen, "trap") || contains(v.typeheen, "vide");
}

bool stair(const Model& m, int i) {
    return is_trappenhuis(gebied(m, i).soort);
}

// find_exit below its first step: the area has been entered with a first connection recorded, so a
// stairwell part is a dead end; success is an entered neighbour with an exit.
bool exit_reachable(const Model& m, const AreaSet& brandzone, AreaSet seen, int start) {
    if (stair(m, start))
        return false;
    std::deque<int> todo{start};
    while (!todo.empty()) {
        const Tgebied& g = gebied(m, todo.front());
        todo.pop_front();
        for (int k = 1; k <= g.nrburen; ++k) {
            const Tbuur& b = buur(g, k);
            const int nb = b.g_index;
            if (in(seen, nb) || in(brandzone, nb) || stair_or_void(verbinding(m, b.v_index)))
                continue;
            if (gebied(m, nb).uitgang)
                return true;
            put(seen, nb);
            if (!stair(m, nb))
                todo.push_back(nb);
        }
    }
    return false;
}

// find_activetrapdeel below its first step: true when its result would be 0 or more.
bool trapdeel_reachable(const Model& m, const AreaSet& brandzone, AreaSet seen, int start) {
    if (stair(m, start))
        return false;
    std::deque<int> todo{start};
    while (!todo.empty()) {
        const Tgebied& g = gebied(m, todo.front());
        todo.pop_front();
        for (int k = 1; k <= g.nrburen; ++k) {
            const Tbuur& b = buur(g, k);
            const int nb = b.g_index;
            if (stair_or_void(verbinding(m, b.v_index)) || in(brandzone, nb))
                continue;
            if (gebied(m, nb).Zrank > 0)
                return true;
            if (nb > 0 && !in(seen, nb)) {
                put(seen, nb);
                if (!stair(m, nb))
                    todo.push_back(nb);
            }
        }
    }
    return false;
}

bool is_assembly(const Tgebied& g) {
    return g.bijeenkomstfunctie == "JA" || g.bijeenkomstbuur == "JA";
}

// find_bijeenkomstbuur below its first step: an area succeeds when an assembly area comes before the
// first neighbour of a group without one in its list, or when an unvisited neighbour before that
// succeeds.
bool assembly_reachable(const Model& m, AreaSet seen, int start) {
    std::deque<int> todo{start};
    while (!todo.empty()) {
        const Tgebied& g = gebied(m, todo.front());
        todo.pop_front();
        for (int k = 1; k <= g.nrburen; ++k) {
            const Tbuur& b = buur(g, k);
            const int nb = b.g_index;
            const Tgebied& n = gebied(m, nb);
            if (is_trappenhuis(n.soort) || contains(verbinding(m, b.v_index).typeheen, "vide"))
                continue;
            if (is_assembly(n))
                return true;
            if (n.bijeenkomstbuur == "NEE")
                break;
            if (!in(seen, nb)) {
                put(seen, nb);
                todo.push_back(nb);
            }
        }
    }
    return false;
}

} // namespace

bool find_exit(Model& m, Calculation& c, int g, const std::string& bezocht, int& eerste) {
    const AreaSet brandzone = parse_set(c.B0str, m.nrgebieden);
    const AreaSet visited = parse_set(bezocht, m.nrgebieden);
    const Tgebied& vanaf = gebied(m, g);
    for (int k = 1; k <= vanaf.nrburen; ++k) {
        const Tbuur& b = buur(vanaf, k);
        const int nb = b.g_index;
        if (in(visited, nb) || in(brandzone, nb) || stair_or_void(verbinding(m, b.v_index)))
            continue;
        if (is_trappenhuis(vanaf.soort) && eerste != 0)
            continue;
        if (eerste == 0)
            eerste = b.v_index;
        if (gebied(m, nb).uitgang)
            return true;
        AreaSet pad = visited;
        put(pad, nb);
        if (exit_reachable(m, brandzone, pad, nb))
            return true;
    }
    return false;
}

int find_activetrapdeel(Model& m, Calculation& c, int g, const std::string& bezocht, int eerste) {
    const AreaSet brandzone = parse_set(c.B0str, m.nrgebieden);
    AreaSet pad = parse_set(bezocht, m.nrgebieden);
    bool eersteVastgelegd = eerste != 0;
    int huidig = g;
    for (;;) {
        const Tgebied& vanaf = gebied(m, huidig);
        int volgende = -1;
        for (int k = 1; k <= vanaf.nrburen && volgende < 0; ++k) {
            const Tbuur& b = buur(vanaf, k);
            const int nb = b.g_index;
            if (stair_or_void(verbinding(m, b.v_index)))
                continue;
            if (is_trappenhuis(vanaf.soort) && eersteVastgelegd)
                continue;
            if (in(brandzone, nb))
                continue;
            if (gebied(m, nb).Zrank > 0)
                return gebied(m, nb).Zrank + 1;
            if (nb > 0 && !in(pad, nb)) {
                eersteVastgelegd = true;
                AreaSet verder = pad;
                put(verder, nb);
                if (trapdeel_reachable(m, brandzone, verder, nb))
                    volgende = nb;
            }
        }
        if (volgende < 0)
            return -1;
        put(pad, volgende);
        huidig = volgende;
    }
}

bool find_bijeenkomstbuur(Model& m, Calculation&, const std::string& bezocht, int g) {
    return find_assembly_neighbour(m, parse_set(bezocht, m.nrgebieden), g);
}

bool find_assembly_neighbour(Model& m, AreaSet pad, int g) {
    int huidig = g;
    for (;;) {
        const Tgebied& vanaf = gebied(m, huidig);
        int volgende = -1;
        for (int k = 1; k <= vanaf.nrburen && volgende < 0; ++k) {
            const Tbuur& b = buur(vanaf, k);
            const int nb = b.g_index;
            Tgebied& n = gebied(m, nb);
            if (is_trappenhuis(n.soort) || contains(verbinding(m, b.v_index).typeheen, "vide"))
                continue;
            if (is_assembly(n)) {
                n.bijeenkomstbuur = "JA";
                return true;
            }
            if (n.bijeenkomstbuur == "NEE")
                return false;
            if (!in(pad, nb)) {
                AreaSet verder = pad;
                put(verder, nb);
                if (assembly_reachable(m, verder, nb))
                    volgende = nb;
            }
        }
        if (volgende < 0)
            return false;
        put(pad, volgende);
        huidig = volgende;
    }
}

} // namespace zob
