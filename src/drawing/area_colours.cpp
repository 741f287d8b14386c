/*
 * Colours and stacks the outlines of areas and stairwell parts from the model and the calculated
 * fire zone. Handles are looked up and stored in a first loop and then used to raise the outlines
 * group by group, so that loop has to come before the raising.
 */
#include "drawing/area_colours.h"

#include "cad/lc_api.h"
#include "calculation/index_text.h"
#include "drawing/engine_text.h"
#include "model/model_operations.h"

#include <string>

namespace zob {

namespace {

bool coloured(const Tgebied& g) {
    return !g.deleted && (g.soort == "gebied" || g.soort == "trappenhuis");
}

// Later tests overrule earlier ones: a protected stairwell part is first green, then lilac, and
// dark red if it lies in the zone of a fire elsewhere.
std::string outline_colour(const Model& model, const Calculation& calc, int i) {
    const Tgebied& g = model.gebieden.at(i);
    std::string colour;
    if (g.soort == "gebied")
        colour = "0,175,0";
    if (g.beschermdVR != "NEE")
        colour = "green";
    if (g.soort == "trappenhuis")
        colour = "175,175,250";
    if (i == model.brand_Gindex)
        colour = "red";
    else if (model.brand_Gindex > 0 && holds(calc.B0str, i))
        colour = "155,0,0";
    return colour;
}

} // namespace

void kleur_gebieden(Model& model, const Calculation& calc, const DrawState& state) {
    const int weight = line_weight(model.Opties_3d.lijndikteG);
    for (int i = 1; i <= model.nrgebieden; ++i) {
        Tgebied& g = model.gebieden.at(i);
        if (!coloured(g))
            continue;
        g.hEnt = lcDrwGetEntByID(state.hLcDrw, g.id);
        lcPropPutStr(g.hEnt, LC_PROP_ENT_COLOR, engine_text(outline_colour(model, calc, i)));
        lcPropPutInt(g.hEnt, LC_PROP_ENT_LWEIGHT, weight);
    }
    auto to_top = [&](auto wanted) {
        for (int i = 1; i <= model.nrgebieden; ++i) {
            const Tgebied& g = model.gebieden.at(i);
            if (!g.deleted && g.hEnt > 0 && wanted(i, g))
                lcEntToTop(g.hEnt);
        }
    };
    // Each pass raises its areas over those of the pass before, so the fire zone, raised last,
    // ends on top.
    to_top([](int, const Tgebied& g) { return g.soort == "trappenhuis"; });
    to_top([](int, const Tgebied& g) { return g.beschermdVR != "NEE"; });
    if (model.brand_Gindex > 0)
        to_top([&](int i, const Tgebied&) { return holds(calc.B0str, i); });
    lcBlockUnselect(model_space(state));
}

} // namespace zob
