/*
 * Turns the drawn end points of a connection into the areas it joins. calc_connecties looks up the
 * area under each end, turns round an exit that starts outside, stores both indices and then fills
 * in missing passage types. Index 0 stands for the outside, and its area record is read too, so it
 * must exist.
 */
#include "drawing/topology.h"

#include "cad/lc_api.h"
#include "calculation/type_text.h"
#include "model/lookups.h"

#include <cmath>
#include <utility>

namespace zob {

namespace {

// The exchange of the record's end points, carried over to the drawn line.
void reverse_line(TVerbinding& v, const DrawState& state) {
    // With no entity found for viewid, just the record is turned.
    std::swap(v.lc_X0, v.lc_X1);
    std::swap(v.lc_Y0, v.lc_Y1);
    const int h = lcDrwGetEntByID(state.hLcDrw, v.viewid);
    if (h <= 0)
        return;
    lcPropPutFloat(h, LC_PROP_LINE_X0, v.lc_X0);
    lcPropPutFloat(h, LC_PROP_LINE_Y0, v.lc_Y0);
    lcPropPutFloat(h, LC_PROP_LINE_X1, v.lc_X1);
    lcPropPutFloat(h, LC_PROP_LINE_Y1, v.lc_Y1);
}

void set_both_types(TVerbinding& v, const char* type) {
    v.typeheen = type;
    v.typeterug = type;
}

void apply_defaults(Model& model, TVerbinding& v, int g1, int g2) {
    const Tgebied& van = model.gebieden.at(g1);
    const Tgebied& naar = model.gebieden.at(g2);
    // Two stairwells get a stair whatever their levels. Otherwise levels within 0.2 count as one
    // floor: 3.0 and 3.1 get a B30 door, 3.0 and 6.0 a stair.
    if (g1 > 0 && g2 > 0 && van.soort == naar.soort) {
        if (van.soort == "trappenhuis") {
            set_both_types(v, kTypeTrap);
            v.breedheen = van.Tbreed_corr;
            v.breedterug = naar.Tbreed_corr;
            v.brandwh = "geen";
        } else if (std::fabs(van.nivo - naar.nivo) <= 0.2) {
            set_both_types(v, kTypeDeur);
            v.brandwh = "B30";
        } else {
            set_both_types(v, kTypeTrap);
            v.brandwh = "geen";
        }
    } else if ((van.soort == "trappenhuis" && naar.soort == "gebied") ||
               (van.soort == "gebied" && naar.soort == "trappenhuis")) {
        set_both_types(v, kTypeDeur);
    }
}

} // namespace

void calc_connecties(Model& model, const DrawState& state, int index) {
    TVerbinding& v = model.verbindingen.at(index);
    int g1 = 0;
    int g2 = 0;
    jpick_gebied2(model, v.lc_X0, v.lc_Y0, v.lc_X1, v.lc_Y1, g1, g2);
    if (v.uitgang) {
        if (g1 > 0 && g2 > 0) {
            // An exit that ends in a second area keeps its start area; the end counts as outside
            // and the line stays as drawn.
            g2 = 0;
        } else if (g1 == 0 && g2 > 0) {
            // Indices 0 and 4 become 4 and 0; without turning the points too, the next lookup
            // would find the old order again.
            reverse_line(v, state);
            std::swap(g1, g2);
        }
    }
    v.van_index = g1;
    v.naar_index = g2;
    v.opentrap = contains(v.typeheen, "trap") && model.gebieden.at(g1).soort != "trappenhuis" &&
                 model.gebieden.at(g2).soort != "trappenhuis";
    if (v.typeheen.empty() || v.typeterug.empty())
        apply_defaults(model, v, g1, g2);
    if (v.typeheen.empty())
        v.typeheen = kTypeDeur;
    if (v.typeterug.empty())
        v.typeterug = kTypeDeur;
}

} // namespace zob
