/*
 * Reads positions and sizes back from the drawing's entities into the model's records, which hold
 * entity ids to find them by. vastleggen_coords does so for areas, texts, connections and figures
 * in turn, and get_linecoords for a single connection. Records whose entity is not found keep
 * their last coordinates. Both run calc_connecties once a connection's line has been read.
 */
#include "drawing/sync.h"

#include "cad/lc_api.h"
#include "drawing/topology.h"
#include "model/geometry.h"

#include <algorithm>

namespace zob {

namespace {

int entity(const DrawState& state, int id) {
    return lcDrwGetEntByID(state.hLcDrw, id);
}

// Vertices of a polygon outline; a last vertex on top of the first closes it and is not counted.
void read_polyline(Tgebied& g, int h) {
    const int n = lcPropGetInt(h, LC_PROP_PLINE_NVERS);
    g.nr_vertex = n;
    // Vertices are numbered from 1, so slot 0 stays empty and a few spare slots follow the last
    // one.
    g.vertices.assign(static_cast<std::size_t>(n) + 4, Tvertex{});
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    int j = 0;
    for (int ver = lcPlineGetFirstVer(h); ver != 0 && j < n; ver = lcPlineGetNextVer(h, ver)) {
        ++j;
        Tvertex& p = g.vertices[j];
        p.x = lcPropGetFloat(ver, LC_PROP_VER_X);
        p.y = lcPropGetFloat(ver, LC_PROP_VER_Y);
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    // A square drawn with five vertices, the fifth on the first, gets nr_vertex 4. The fifth stays
    // in the list but is outside the count.
    if (n >= 1 && SqLineMagnitude(g.vertices[1].x, g.vertices[1].y, g.vertices[n].x, g.vertices[n].y) < 0.001)
        --g.nr_vertex;
    // Width, height and centre are those of the box around the outline, so the centre of an
    // L-shaped area can lie outside it.
    g.lc_breed = maxx - minx;
    g.lc_hoog = maxy - miny;
    g.lc_x = (maxx + minx) / 2;
    g.lc_y = (maxy + miny) / 2;
}

void read_rectangle(Tgebied& g, int h) {
    g.lc_x = lcPropGetFloat(h, LC_PROP_RECT_X);
    g.lc_y = lcPropGetFloat(h, LC_PROP_RECT_Y);
    g.lc_breed = lcPropGetFloat(h, LC_PROP_RECT_W);
    g.lc_hoog = lcPropGetFloat(h, LC_PROP_RECT_H);
    g.nr_vertex = 4;
    g.vertices.assign(8, Tvertex{});
    const double hb = g.lc_breed / 2, hh = g.lc_hoog / 2;
    // The corners run from bottom left by way of top left and top right to bottom right, without
    // repeating the first, so the outline has the same form as that of a polyline.
    g.vertices[1] = {g.lc_x - hb, g.lc_y - hh};
    g.vertices[2] = {g.lc_x - hb, g.lc_y + hh};
    g.vertices[3] = {g.lc_x + hb, g.lc_y + hh};
    g.vertices[4] = {g.lc_x + hb, g.lc_y - hh};
}

// Stores the drawn value when it differs; true when it did.
bool take_end(double& field, int h, int property) {
    const double drawn = lcPropGetFloat(h, property);
    if (drawn == field)
        return false;
    field = drawn;
    return true;
}

} // namespace

void vastleggen_coords(Model& model, const DrawState& state) {
    for (int i = 1; i <= model.nrgebieden; ++i) {
        Tgebied& g = model.gebieden.at(i);
        // A deleted record gives 0 without a search in the drawing, and is then skipped like one
        // whose entity is not found.
        const int h = g.deleted ? 0 : entity(state, g.id);
        if (h <= 0)
            continue;
        if (lcPropGetInt(h, LC_PROP_ENT_TYPE) == LC_ENT_POLYLINE)
            read_polyline(g, h);
        else
            read_rectangle(g, h);
        // The suction network of the calculation ranks areas by this distance.
        g.afstandO2 = (g.lc_x + 1000) * (g.lc_x + 1000) + g.lc_y * g.lc_y;
    }

    for (int k = 1; k <= model.nrteksten; ++k) {
        Ttekst& t = model.teksten.at(k);
        const int h = t.deleted ? 0 : entity(state, t.id);
        if (h <= 0)
            continue;
        t.x = lcPropGetFloat(h, LC_PROP_TEXT_X);
        t.y = lcPropGetFloat(h, LC_PROP_TEXT_Y);
        t.h = lcPropGetFloat(h, LC_PROP_TEXT_HEIGHT);
        t.angle = lcPropGetFloat(h, LC_PROP_TEXT_ANGLE);
    }

    for (int i = 1; i <= model.nrverbindingen; ++i) {
        TVerbinding& v = model.verbindingen.at(i);
        if (v.deleted)
            continue;
        if (const int h = entity(state, v.viewid); h > 0) {
            bool moved = take_end(v.lc_X0, h, LC_PROP_LINE_X0);
            // The call stands before "|| moved" on purpose: the other way round, the first changed
            // coordinate would stop the later ones from being read.
            moved = take_end(v.lc_Y0, h, LC_PROP_LINE_Y0) || moved;
            moved = take_end(v.lc_X1, h, LC_PROP_LINE_X1) || moved;
            moved = take_end(v.lc_Y1, h, LC_PROP_LINE_Y1) || moved;
            // A moved line changes the project and makes the computed results out of date. Lines
            // still in place leave both flags alone, so reading an unchanged drawing does not void
            // the results through them.
            if (moved) {
                model.tosave = true;
                model.up_to_date = false;
            }
        }
        // Runs for each connection that is not deleted, moved or not, and after the areas above
        // have their new outlines.
        calc_connecties(model, state, i);
    }

    for (int i = 1; i <= model.nrfiguren; ++i) {
        Tfiguur& f = model.figuren.at(i);
        const int h = entity(state, f.refid);
        if (h <= 0)
            continue;
        f.x = lcPropGetFloat(h, LC_PROP_IMGREF_X);
        f.y = lcPropGetFloat(h, LC_PROP_IMGREF_Y);
        f.w = lcPropGetFloat(h, LC_PROP_IMGREF_W);
        f.h = lcPropGetFloat(h, LC_PROP_IMGREF_H);
        f.angle = lcPropGetFloat(h, LC_PROP_IMGREF_ANGLE);
    }
}

// Takes over the line's ends without comparing them, so unlike vastleggen_coords it sets neither
// tosave nor up_to_date; a caller that moved the line has to see to those.
void get_linecoords(Model& model, const DrawState& state, int index) {
    TVerbinding& v = model.verbindingen.at(index);
    if (v.deleted)
        return;
    if (const int h = entity(state, v.viewid); h > 0) {
        v.lc_X0 = lcPropGetFloat(h, LC_PROP_LINE_X0);
        v.lc_X1 = lcPropGetFloat(h, LC_PROP_LINE_X1);
        v.lc_Y0 = lcPropGetFloat(h, LC_PROP_LINE_Y0);
        v.lc_Y1 = lcPropGetFloat(h, LC_PROP_LINE_Y1);
    }
    calc_connecties(model, state, index);
}

} // namespace zob
