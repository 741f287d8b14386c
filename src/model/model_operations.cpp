/*
 * Turns area and connection records into drawing entities and finds the lowest floor-plan image.
 * Both drawing functions create the entity, set its colour and line weight from the record and the
 * view options, and store the entity id back in the record. The lookups by id depend on that last
 * step.
 */
#include "model_operations.h"

#include "cad/lc_api.h"

#include <cmath>

namespace zob {

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Matches both "trap (aantrede > 0.17m)" and "opentrap"; only the typeheen direction is looked at.
bool is_stair(const TVerbinding& v) {
    return contains(v.typeheen, "trap");
}

// Empty when no rule applies: the engine's colour then stays. Later rules override earlier ones.
std::string gebied_kleur(const Model& model, int i, const std::string& B0str) {
    const Tgebied& g = model.gebieden.at(i);
    std::string colour;
    if (g.soort == "gebied") {
        // The blanks around the number keep area 1 from matching inside " 12 ".
        const bool inFire = i == model.brand_Gindex || contains(B0str, " " + std::to_string(i) + " ");
        colour = inFire ? "red" : "0,175,0";
    }
    if (g.soort == "trappenhuis")
        colour = "175,175,250";
    // Tested last, so this green replaces the colour chosen by soort.
    if (g.beschermdVR != "NEE")
        colour = "green";
    return colour;
}

std::string verbinding_kleur(const TVerbinding& v) {
    if (v.uitgang)
        return "0,0,255";
    return is_stair(v) ? "50,50,50" : "150,150,150";
}

} // namespace

int line_weight(double width) {
    // Large enough to lift 5.999999999999999 to 6, too small to change a real fraction: 0.16 gives
    // 6.4 and stays 6.
    constexpr double kRepresentationSlack = 1e-9;
    return static_cast<int>(std::trunc(width * 40 + kRepresentationSlack));
}

void maak_gebied(Model& model, int block, int i, const std::string& B0str) {
    Tgebied& g = model.gebieden.at(i);
    int ent = 0;
    if (g.lctype == "rect") {
        ent = lcBlockAddRect(block, g.lc_x, g.lc_y, g.lc_breed, g.lc_hoog, 0, 0);
    } else {
        ent = lcBlockAddPolyline(block, 0, 0, 0);
        // Closing joins the last vertex to the first, so the record need not repeat the first one.
        lcPropPutBool(ent, LC_PROP_PLINE_CLOSED, 1);
        for (int j = 1; j <= g.nr_vertex; ++j)
            lcPlineAddVer(ent, 0, g.vertices.at(j).x, g.vertices.at(j).y);
    }
    g.id = lcPropGetInt(ent, LC_PROP_ENT_ID);
    const std::string colour = gebied_kleur(model, i, B0str);
    if (!colour.empty())
        lcPropPutStr(ent, LC_PROP_ENT_COLOR, colour);
    lcPropPutInt(ent, LC_PROP_ENT_LWEIGHT, line_weight(model.Opties_3d.lijndikteG));
}

void maak_verbinding(Model& model, int block, int i) {
    TVerbinding& v = model.verbindingen.at(i);
    const int ent = lcBlockAddLine(block, v.lc_X0, v.lc_Y0, v.lc_X1, v.lc_Y1);
    lcPropPutStr(ent, LC_PROP_ENT_COLOR, verbinding_kleur(v));
    // A stair keeps the engine's own weight.
    if (!is_stair(v))
        lcPropPutInt(ent, LC_PROP_ENT_LWEIGHT, line_weight(model.Opties_3d.lijndikteV));
    v.viewid = lcPropGetInt(ent, LC_PROP_ENT_ID);
}

double laagste_figuur(const Model& model) {
    // Starting at -100 sets the upper limit: images at 20 and -40 give -100, one at -250 gives
    // -250.
    double lowest = -100;
    for (int i = 1; i <= model.nrfiguren; ++i) {
        const Tfiguur& f = model.figuren.at(i);
        if (!f.deleted && f.y <= lowest)
            lowest = f.y;
    }
    return lowest;
}

} // namespace zob
