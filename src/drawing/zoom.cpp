/*
 * Fits the drawing window to the model. The box is found by widening one set of extents with each
 * live area, both ends of each live connection and an estimated rectangle for each live label,
 * then adding margins. The command uses that box when there are no floor plans and leaves the
 * measuring to the CAD library otherwise.
 */
#include "drawing/zoom.h"

#include "cad/lc_api.h"
#include "drawing/rebuild.h"
#include "drawing/redraw.h"
#include <QString>

#include <algorithm>
#include <cmath>

namespace zob {

namespace {

// The starting values are inside out, left far to the right and so on, so that the first item
// widened by replaces all four. Coordinates must stay well within these limits.
struct Extents {
    double links = 9999999;
    double rechts = -999999;
    double onder = 99999999;
    double boven = -99999999;

    void widen(double x0, double x1, double y0, double y1) {
        links = std::min(links, x0);
        rechts = std::max(rechts, x1);
        onder = std::min(onder, y0);
        boven = std::max(boven, y1);
    }
};

void widen_by_label(Extents& e, const Ttekst& t) {
    // Counted in QString units, not UTF-8 bytes, so that an accented letter does not count double.
    const auto n = static_cast<double>(QString::fromStdString(t.tekst).size());
    // A character is taken as half the text height wide: 4 characters of height 2 at angle 0 give
    // ex = 4. Align 3 then spans x to x + 4, align 4 x - 2 to x + 2, and other values x - 4 to x.
    const double ex = std::fabs(std::cos(t.angle) * 0.5 * n * t.h);
    const double ey = std::fabs(std::sin(t.angle) * 0.5 * n * t.h);
    double x0 = t.x - ex;
    double x1 = t.x;
    if (t.align == 3) {
        x0 = t.x;
        x1 = t.x + ex;
    } else if (t.align == 4) {
        x0 = t.x - ex / 2;
        x1 = t.x + ex / 2;
    }
    e.widen(x0, x1, t.y - ey, t.y + ey);
}

} // namespace

ZoomBox model_zoom_box(const Model& model) {
    Extents e;
    for (int i = 1; i <= model.nrgebieden; ++i) {
        const Tgebied& g = model.gebieden.at(i);
        if (!g.deleted)
            e.widen(g.lc_x - g.lc_breed / 2, g.lc_x + g.lc_breed / 2, g.lc_y - g.lc_hoog / 2,
                    g.lc_y + g.lc_hoog / 2);
    }
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        const TVerbinding& v = model.verbindingen.at(i);
        if (v.deleted)
            continue;
        e.widen(v.lc_X0, v.lc_X0, v.lc_Y0, v.lc_Y0);
        e.widen(v.lc_X1, v.lc_X1, v.lc_Y1, v.lc_Y1);
    }
    for (int k = 1; k <= model.nrteksten; ++k)
        if (!model.teksten.at(k).deleted)
            widen_by_label(e, model.teksten.at(k));
    // A model 200 wide and 100 high gives mx = 10 and my = 5: 5 on the left, 10 on the right, 5
    // above and below.
    const double mx = std::fabs(e.links - e.rechts) / 20;
    const double my = std::fabs(e.boven - e.onder) / 20;
    return {e.links - mx / 2, e.onder - my, e.rechts + mx, e.boven + my};
}

void toolbutton17Execute(Model& model, const Calculation& calc, DrawState& state) {
    if (model.nrgebieden + model.nrverbindingen + model.nrfiguren == 0) {
        lcWndZoomRect(state.hLcWnd, -250, -100, 250, 100);
        return;
    }
    // The zoom also ends what is left of the exit tool.
    state.globuitgang = false;
    if (model.nrfiguren == 0) {
        const ZoomBox box = model_zoom_box(model);
        lcWndZoomRect(state.hLcWnd, box.left, box.bottom, box.right, box.top);
    } else {
        // model_zoom_box does not measure floor plans, so the library's own extents are used here.
        lcWndExeCommand(state.hLcWnd, LC_CMD_ZOOM_EXTENTS, 0);
    }
    Button2Click(state);
    toolbutton6Execute(model, calc, state);
    lcWndSetFocus(state.hLcWnd);
}

} // namespace zob
