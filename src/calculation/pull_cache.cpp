#include "calculation/pull_cache.h"

#include "calculation/calc_state.h"
#include "calculation/index_text.h"
#include "calculation/type_text.h"
#include "model/model.h"

#include <algorithm>

namespace zob {

namespace {

// Flags for every position of the lists, counted or not, so that a position the records hold has one.
std::size_t area_positions(const Model& m) {
    return std::max(m.gebieden.size(), static_cast<std::size_t>(std::max(m.nrgebieden, 0)) + 1);
}
std::size_t connection_positions(const Model& m) {
    return std::max(m.verbindingen.size(), static_cast<std::size_t>(std::max(m.nrverbindingen, 0)) + 1);
}

// Disjoint sets of area positions, each led by its lowest position.
class Sets {
public:
    explicit Sets(std::size_t n) : wortel_(n) {
        for (std::size_t i = 0; i < n; ++i)
            wortel_[i] = static_cast<int>(i);
    }
    int find(int i) {
        while (wortel_[static_cast<std::size_t>(i)] != i) {
            wortel_[static_cast<std::size_t>(i)] = wortel_[static_cast<std::size_t>(wortel_[static_cast<std::size_t>(i)])];
            i = wortel_[static_cast<std::size_t>(i)];
        }
        return i;
    }
    // Joins the sets of a and b; false when they were one set already.
    bool join(int a, int b) {
        a = find(a);
        b = find(b);
        if (a == b)
            return false;
        wortel_[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        return true;
    }

private:
    std::vector<int> wortel_;
};

// Which parts are forests of walk edges, and behind which connections a walk may reuse counts (see
// RunFlags::treePart, treeRoot). An edge must lead from one end of its connection's record to the other,
// in the direction of its entry, so that a connection and direction name one way into one area.
void take_tree_parts(const Model& m, RunFlags& f) {
    const std::size_t n = m.gebieden.size();
    const std::size_t nv = m.verbindingen.size();
    f.treePart.assign(static_cast<std::size_t>(f.walkParts), 1);
    f.treeRoot.assign(f.trap.size(), 0);
    Sets delen(n);
    std::vector<char> rand(nv, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (f.trappenhuis[i] != 0)
            continue;
        char& boom = f.treePart[static_cast<std::size_t>(f.walkPart[i])];
        for (int k = f.walkBegin[i]; k < f.walkBegin[i + 1]; ++k) {
            const WalkEdge& e = f.walkEdges[static_cast<std::size_t>(k)];
            if (e.gebied < 0)
                continue;
            const TVerbinding& v = m.verbindingen[static_cast<std::size_t>(e.verbinding)];
            const int boven = e.heen ? v.van_index : v.naar_index;
            const int beneden = e.heen ? v.naar_index : v.van_index;
            if (boven != e.gebied || beneden != static_cast<int>(i) || boven == beneden) {
                boom = 0;
                continue;
            }
            // The entry back from the other end is the same edge.
            if (rand[static_cast<std::size_t>(e.verbinding)] != 0)
                continue;
            rand[static_cast<std::size_t>(e.verbinding)] = 1;
            if (!delen.join(static_cast<int>(i), e.gebied))
                boom = 0;
        }
    }
    f.connectionParts.assign(2 * f.trap.size(), -1);
    for (std::size_t j = 0; j < nv; ++j) {
        const TVerbinding& v = m.verbindingen[j];
        int* delen = &f.connectionParts[2 * j];
        for (const int eind : {v.van_index, v.naar_index})
            if (eind >= 0 && static_cast<std::size_t>(eind) < n) {
                const int d = f.walkPart[static_cast<std::size_t>(eind)];
                if (delen[0] < 0)
                    delen[0] = d;
                else if (delen[0] != d)
                    delen[1] = d;
            }
        const bool binnen = v.van_index >= 0 && static_cast<std::size_t>(v.van_index) < n &&
                            v.naar_index >= 0 && static_cast<std::size_t>(v.naar_index) < n;
        f.treeRoot[j] = binnen && (rand[j] != 0 || f.walkPart[static_cast<std::size_t>(v.van_index)] !=
                                                       f.walkPart[static_cast<std::size_t>(v.naar_index)]);
    }
}

// Numbers the parts that the walk edges join, each area position in the part of the lowest position
// in it.
void take_walk_parts(const Model& m, RunFlags& f) {
    const std::size_t n = m.gebieden.size();
    Sets delen(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A walk counts a stairwell part it starts in and goes no further, so its edges join nothing.
        if (f.trappenhuis[i] != 0)
            continue;
        for (int k = f.walkBegin[i]; k < f.walkBegin[i + 1]; ++k) {
            const int j = f.walkEdges[static_cast<std::size_t>(k)].gebied;
            if (j < 0)
                continue;
            delen.join(static_cast<int>(i), j);
        }
    }
    f.walkPart.assign(n, 0);
    f.walkParts = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int w = delen.find(static_cast<int>(i));
        f.walkPart[i] = w == static_cast<int>(i) ? f.walkParts++ : f.walkPart[static_cast<std::size_t>(w)];
    }
    take_tree_parts(m, f);
}

void take_walk_edges(const Model& m, RunFlags& f) {
    f.walkBegin.assign(m.gebieden.size() + 1, 0);
    f.walkEdges.clear();
    f.brokenEdge = false;
    for (std::size_t i = 0; i < m.gebieden.size(); ++i) {
        f.walkBegin[i] = static_cast<int>(f.walkEdges.size());
        const Tgebied& g = m.gebieden[i];
        for (int k = 1; k <= g.nrburen; ++k) {
            const bool bestaat = k < static_cast<int>(g.buren.size());
            const Tbuur* b = bestaat ? &g.buren[static_cast<std::size_t>(k)] : nullptr;
            if (b == nullptr || b->g_index < 0 || b->g_index >= static_cast<int>(m.gebieden.size()) ||
                b->v_index < 0 || b->v_index >= static_cast<int>(m.verbindingen.size())) {
                f.walkEdges.push_back({-1, k, false});
                f.brokenEdge = true;
                break;
            }
            if (f.trappenhuis[static_cast<std::size_t>(b->g_index)] == 0)
                f.walkEdges.push_back({b->g_index, b->v_index, b->heen});
        }
    }
    f.walkBegin[m.gebieden.size()] = static_cast<int>(f.walkEdges.size());
    take_walk_parts(m, f);
}

} // namespace

void take_run_flags(const Model& m, Calculation& c) {
    RunFlags& f = c.pull.flags;
    const std::size_t gebieden = area_positions(m);
    const std::size_t verbindingen = connection_positions(m);
    f.gebieden = m.nrgebieden;
    f.verbindingen = m.nrverbindingen;
    f.B0str = c.B0str;
    for (std::vector<char>* v : {&f.trappenhuis, &f.vloer, &f.trapeindeNee, &f.trapeindeJa})
        v->assign(gebieden, 0);
    for (std::size_t i = 0; i < m.gebieden.size(); ++i) {
        const Tgebied& g = m.gebieden[i];
        f.trappenhuis[i] = is_trappenhuis(g.soort);
        f.vloer[i] = g.soort == "gebied";
        f.trapeindeNee[i] = g.trapeinde == "NEE";
        f.trapeindeJa[i] = g.trapeinde == "JA";
    }
    f.brandzone = parse_set(c.B0str, static_cast<int>(gebieden) - 1);
    for (std::vector<char>* v : {&f.trap, &f.opentrap, &f.vide})
        v->assign(verbindingen, 0);
    for (std::size_t j = 0; j < m.verbindingen.size(); ++j) {
        const std::string& type = m.verbindingen[j].typeheen;
        f.trap[j] = contains(type, "trap");
        f.opentrap[j] = contains(type, "opentrap");
        f.vide[j] = contains(type, "vide");
    }
    take_walk_edges(m, f);
}

const RunFlags& run_flags(const Model& m, Calculation& c) {
    const RunFlags& f = c.pull.flags;
    if (f.gebieden != m.nrgebieden || f.verbindingen != m.nrverbindingen ||
        f.trappenhuis.size() != area_positions(m) || f.trap.size() != connection_positions(m) ||
        f.B0str != c.B0str)
        take_run_flags(m, c);
    return c.pull.flags;
}

} // namespace zob
