/*
 * Computes and draws the arrows at the ends of connections. pijl_hoeken turns the line's end
 * points and the font size into corners without touching the drawing; draw_pijlen then takes a
 * polyline from a reusable pool for each arrow and moves its four vertices onto those corners.
 * nrbol counts the arrows handed out and glob_nrbol those in the pool, so a new polyline is made
 * only when the pool runs out.
 */
#include "drawing/arrows.h"

#include "cad/lc_api.h"

#include <cmath>
#include <string>

namespace zob {

namespace {

struct Vec {
    double x = 0;
    double y = 0;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(double f, Vec a) {
    return {f * a.x, f * a.y};
}

// The arrow's shaft vector: F/5 long along the line, at most L/2.1 so that the two arrows never meet,
// then doubled or shrunk to a point in the view of doors passed by more than 100 persons.
Vec shaft(Vec tip, Vec tail, double L, double F, bool lt100, bool lt100flag) {
    Vec v;
    // A line of length 0 has no direction: its arrows shrink to a point.
    if (L > 0) {
        const Vec d = tip - tail;
        v = {F * d.x / (5 * L), F * d.y / (5 * L)};
        const double len = std::hypot(v.x, v.y);
        // Brings the length to exactly L/2.1. With L = 3 and F = 10 the shaft would be 2 long; 3/2
        // is under 2.1, so it becomes 2 * 1.5 / 2.1, about 1.43.
        if (len > 0 && L / len < 2.1)
            v = {v.x * (L / len) / 2.1, v.y * (L / len) / 2.1};
    }
    if (lt100)
        v = lt100flag ? 2.0 * v : Vec{};
    return v;
}

// p is square to the shaft and a third as long. For tip (0, 0) and v = (3, 0) the corners are (0,
// -0.2), (0, 0.2), (-3, 1) and (-3, -1): a blunt tip and a wide tail, in an order that keeps the
// sides from crossing.
ArrowCorners corners_of(Vec tip, Vec v) {
    const Vec p{-v.y / 3, v.x / 3};
    const Vec corners[4] = {tip - 0.2 * p, tip + 0.2 * p, tip + p - v, tip - p - v};
    ArrowCorners result;
    for (int k = 0; k < 4; ++k) {
        result.x[k] = corners[k].x;
        result.y[k] = corners[k].y;
    }
    return result;
}

int place_arrow(Model& model, const DrawState& state, const ArrowCorners& corners, const char* colour,
                const char* layer, bool stair) {
    const int h = get_pijl(model, state);
    for (int k = 0; k < 4; ++k) {
        const int ver = lcPlineGetVer(h, k);
        lcPropPutFloat(ver, LC_PROP_VER_X, corners.x[k]);
        lcPropPutFloat(ver, LC_PROP_VER_Y, corners.y[k]);
    }
    lcPropPutStr(h, LC_PROP_ENT_COLOR, colour);
    lcPropPutStr(h, LC_PROP_ENT_LAYER, layer);
    lcPropPutBool(h, LC_PROP_ENT_FILLED, stair ? 0 : 1);
    lcEntToTop(h);
    return h;
}

} // namespace

int get_pijl(Model& model, const DrawState& state) {
    const int n = ++model.nrbol;
    int h = 0;
    if (n <= model.glob_nrbol) {
        h = lcDrwGetEntByID(state.hLcDrw, model.bol_ids.at(n));
    } else {
        h = lcBlockAddPolyline(model_space(state), 0, 1, 1);
        lcPlineAddVer(h, 0, 0, 0);
        lcPlineAddVer(h, 0, 1, 1);
        lcPlineAddVer(h, 0, -1, 1);
        lcPlineAddVer(h, 0, -1, 1);
        ++model.glob_nrbol;
        // Pool positions count from 1, so the list must be at least one longer than the pool.
        if (static_cast<int>(model.bol_ids.size()) < model.glob_nrbol + 1)
            model.bol_ids.resize(model.bol_ids.size() + 100);
        model.bol_ids.at(n) = lcPropGetInt(h, LC_PROP_ENT_ID);
    }
    lcEntErase(h, 0);
    return h;
}

ConnectionArrows pijl_hoeken(const Model& model, const TVerbinding& v) {
    const Vec p0{v.lc_X0, v.lc_Y0};
    const Vec p1{v.lc_X1, v.lc_Y1};
    const double L = std::hypot(p1.x - p0.x, p1.y - p0.y);
    const double F = model.Opties_3d.fontsizeV;
    ConnectionArrows arrows;
    arrows.hasTerug = !v.uitgang;
    if (arrows.hasTerug)
        arrows.terug = corners_of(p0, shaft(p0, p1, L, F, model.LT100, v.LT100terug));
    arrows.heen = corners_of(p1, shaft(p1, p0, L, F, model.LT100, v.LT100heen));
    return arrows;
}

ConnectionArrows draw_pijlen(Model& model, const DrawState& state, int index) {
    // The old value is put back at the end, so a caller that had save_draw on keeps it on.
    const bool saving = model.save_draw;
    model.save_draw = true;
    TVerbinding& v = model.verbindingen.at(index);
    const ConnectionArrows arrows = pijl_hoeken(model, v);
    const bool stair = v.typeheen.find("trap") != std::string::npos;
    if (arrows.hasTerug)
        v.lcPijlindexterug = place_arrow(model, state, arrows.terug, "200", "plattegronden", stair);
    v.lcPijlIndexheen = place_arrow(model, state, arrows.heen, "50,50,255", "tekenenlock", stair);
    model.save_draw = saving;
    return arrows;
}

} // namespace zob
