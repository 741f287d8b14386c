#include "lookups.h"

#include "geometry.h"
#include "sorting.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace zob {

int get_gebied_index(const Model& model, int id) {
    for (int i = 1; i <= model.nrgebieden; ++i)
        if (!model.gebieden[i].deleted && model.gebieden[i].id == id)
            return i;
    return -1;
}

int AreaIndex::find(const Model& model, int id) {
    if (areas_ != model.gebieden.data() || count_ != model.nrgebieden) {
        first_.clear();
        first_.reserve(static_cast<std::size_t>(model.nrgebieden));
        // From the last to the first, so that the first live area with an id is the one kept.
        for (int i = model.nrgebieden; i >= 1; --i)
            if (!model.gebieden[i].deleted)
                first_[model.gebieden[i].id] = i;
        areas_ = model.gebieden.data();
        count_ = model.nrgebieden;
    }
    const auto it = first_.find(id);
    return it == first_.end() ? -1 : it->second;
}

void AreaIndex::clear() {
    first_.clear();
    areas_ = nullptr;
    count_ = -1;
}

int get_verbinding_index(const Model& model, int id) {
    for (int i = 1; i <= model.nrverbindingen; ++i)
        if (model.verbindingen[i].viewid == id)
            return i;
    return -1;
}

int get_LABEL_index(const Model& model, int id) {
    for (int i = 1; i <= model.nrteksten; ++i)
        if (model.teksten[i].id == id)
            return i;
    return -1;
}

int get_text_connected_item(Model& model, int t) {
    model.glob_select_id_string.clear();
    for (int i = 1; i <= model.nrgebieden; ++i) {
        const Tgebied& g = model.gebieden[i];
        if (!g.deleted && g.textid == t) {
            model.glob_select_id = i;
            model.glob_select_id_string = "gebied";
            return g.id;
        }
    }
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        const TVerbinding& v = model.verbindingen[i];
        if (v.deleted)
            continue;
        if (v.textid == t) {
            model.glob_select_id = i;
            model.glob_select_id_string = "verbinding";
            return v.viewid;
        }
        if (v.textid2 == t)
            return v.viewid;
    }
    return 0;
}

namespace {

constexpr int kMaxCandidates = 10;
constexpr double kEmptyDistance = 9999999;

// The candidate areas found at one end of the line, in slots 1 to 10; slot 0 and unused slots stay
// empty and sort behind the candidates.
struct Candidates {
    std::vector<tvondst> slots = std::vector<tvondst>(kMaxCandidates + 1, tvondst{0, kEmptyDistance});
    int count = 0;

    bool full() const { return count == kMaxCandidates; }
    // Adds a candidate unless full; true when this addition filled the list.
    bool add(int area, double distance) {
        if (full())
            return false;
        slots[++count] = tvondst{area, distance};
        return full();
    }
};

struct LineEnd {
    double x;
    double y;
    Candidates& list;
};

// Offers each live area of the given kind to both ends of the line, area by area; fit gives an end's
// distance measure in the area, or nothing when the end lies outside it. The collection stops as soon
// as a list fills.
template <class Fit> void collect(const Model& model, std::string_view lctype, LineEnd (&ends)[2], Fit fit) {
    for (int i = 1; i <= model.nrgebieden; ++i) {
        const Tgebied& g = model.gebieden[i];
        if (g.deleted || g.lctype != lctype)
            continue;
        for (LineEnd& end : ends) {
            if (end.list.full())
                continue;
            if (std::optional<double> d = fit(g, end.x, end.y); d && end.list.add(i, *d))
                return;
        }
    }
}

std::optional<double> rectangleFit(const Tgebied& g, double x, double y) {
    const double left = g.lc_x - g.lc_breed / 2;
    const double right = g.lc_x + g.lc_breed / 2;
    const double top = g.lc_y + g.lc_hoog / 2;
    const double bottom = g.lc_y - g.lc_hoog / 2;
    if (!binnen_range(0.00001, x, left, right) || !binnen_range(0.00001, y, bottom, top))
        return std::nullopt;
    return std::max({std::fabs(left - x), std::fabs(right - x), std::fabs(top - y), std::fabs(bottom - y)});
}

std::optional<double> polygonFit(const Tgebied& g, double x, double y) {
    const int n = std::min(g.nr_vertex, static_cast<int>(g.vertices.size()) - 1);
    if (!PtInPoly(x, y, g.vertices, n))
        return std::nullopt;
    double d = 0;
    for (int k = 1; k <= n; ++k)
        d = std::max({d, std::fabs(g.vertices[k].x - x), std::fabs(g.vertices[k].y - y)});
    return d;
}

} // namespace

void jpick_gebied2(const Model& model, double X0, double Y0, double X1, double Y1, int& g1, int& g2) {
    Candidates a;
    Candidates b;
    LineEnd ends[2] = {{X0, Y0, a}, {X1, Y1, b}};
    collect(model, "rect", ends, rectangleFit);
    collect(model, "poly", ends, polygonFit);
    sorteer(a.slots);
    sorteer(b.slots);
    g1 = a.slots[0].gindex;
    g2 = b.slots[0].gindex;
    if (g1 == g2) {
        if (a.count == 1 && b.count == 1)
            g2 = 0;
        else if (b.count > 1)
            g2 = b.slots[1].gindex;
        else if (a.count > 1)
            g1 = a.slots[1].gindex;
    }
    if (a.full())
        g1 = 0;
    if (b.full())
        g2 = 0;
}

int count_actieve_teksten(const Model& model) {
    int count = 0;
    for (int i = 1; i <= model.nrteksten; ++i)
        if (!model.teksten[i].deleted)
            ++count;
    return count;
}

int tel_figuren(const Model& model) {
    int count = 0;
    for (int i = 1; i <= model.nrfiguren; ++i)
        if (!model.figuren[i].deleted)
            ++count;
    return count;
}

} // namespace zob
