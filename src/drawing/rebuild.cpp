/*
 * Turns the model's records into drawing entities and writes each new entity's id back into its
 * record, which is how the redraw finds the entity later. btn_draw_lijn_gebiedExecute does the
 * areas first, because compacting them renumbers the positions that the fire scenario, the fire
 * zone text and the connection ends refer to. Connections, labels and floor plans follow.
 * btRedrawClick wraps this: it replaces the drawing and empties the pools beforehand, and has the
 * redraw add labels and arrows afterwards. The model's lists count from 1.
 */
#include "drawing/rebuild.h"

#include "cad/lc_api.h"
#include "calculation/index_text.h"
#include "calculation/type_text.h"
#include "drawing/drawing_setup.h"
#include "drawing/floor_plan_import.h"
#include "drawing/redraw.h"
#include "drawing/topology.h"
#include "util/files.h"
#include "model/model_operations.h"
#include "util/paths.h"
#include "model/undo_ring.h"

#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

namespace zob {

namespace {

// The tests run in order and the last match wins: a stairwell whose beschermdVR is not "NEE" ends
// up green, not 175,175,250. Among plain areas the one on fire is red even if the fire zone text
// also holds it.
const char* gebied_kleur(const Tgebied& g, int index, int brand_Gindex, const std::string& B0str) {
    const char* kleur = "0,175,0";
    if (g.soort == "gebied")
        kleur = index == brand_Gindex ? "red" : holds(B0str, index) ? "155,0,0" : "0,175,0";
    if (g.soort == "trappenhuis")
        kleur = "175,175,250";
    if (g.beschermdVR != "NEE")
        kleur = "green";
    return kleur;
}

int add_outline(const Tgebied& g, int block) {
    if (g.lctype == "rect")
        return lcBlockAddRect(block, g.lc_x, g.lc_y, g.lc_breed, g.lc_hoog, 0, 0);
    const int h = lcBlockAddPolyline(block, 0, 0, 0);
    // The closed flag draws the edge from the last vertex back to the first, so the loop adds each
    // vertex once.
    lcPropPutBool(h, LC_PROP_PLINE_CLOSED, 1);
    for (int j = 1; j <= g.nr_vertex; ++j)
        lcPlineAddVer(h, 0, g.vertices.at(j).x, g.vertices.at(j).y);
    return h;
}

// The fire zone text with every member at its position after compaction; members that were deleted
// leave it.
std::string remap_set(const std::string& set, const std::vector<int>& nieuw) {
    std::istringstream members(set);
    std::string result;
    int old = 0;
    // With four areas of which the second is deleted, nieuw is {0, 1, 0, 2, 3}: members 2 and 4
    // become just 3. Numbers outside the table are dropped as well.
    while (members >> old)
        if (old > 0 && old < static_cast<int>(nieuw.size()) && nieuw[old] > 0)
            result += framed(nieuw[old]);
    return result;
}

void rebuild_gebieden(Model& model, Calculation& calc, DrawState& state, int block) {
    // Old position to new one; 0 marks a deleted area, and element 0 is unused.
    std::vector<int> nieuw(static_cast<std::size_t>(model.nrgebieden) + 1, 0);
    int k = 0;
    for (int i = 1; i <= model.nrgebieden; ++i) {
        if (model.gebieden.at(i).deleted)
            continue;
        nieuw[i] = ++k;
        // Since k never exceeds i, copying upwards through the list overwrites only records
        // already dealt with. The results move along, or they would belong to another area.
        if (k != i) {
            model.gebieden.at(k) = model.gebieden.at(i);
            model.resultaten.copy_area(i, k);
        }
    }
    model.nrgebieden = k;
    // Becomes 0 when the area on fire was deleted or the old index lies outside the table.
    model.brand_Gindex = model.brand_Gindex > 0 && model.brand_Gindex < static_cast<int>(nieuw.size())
                             ? nieuw[model.brand_Gindex]
                             : 0;
    calc.B0str = remap_set(calc.B0str, nieuw);

    // A second pass, because the colour compares the new position with brand_Gindex and B0str,
    // which are right only once the whole list has been renumbered.
    for (int i = 1; i <= k; ++i) {
        Tgebied& g = model.gebieden.at(i);
        state.globsoort = DrawMode::none;
        g.index = i;
        const int h = add_outline(g, block);
        g.id = lcPropGetInt(h, LC_PROP_ENT_ID);
        lcPropPutStr(h, LC_PROP_ENT_COLOR, gebied_kleur(g, i, model.brand_Gindex, calc.B0str));
        lcPropPutInt(h, LC_PROP_ENT_LWEIGHT, line_weight(model.Opties_3d.lijndikteG));
    }
}

void rebuild_verbindingen(Model& model, int block) {
    int k = 0;
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        if (model.verbindingen.at(i).deleted)
            continue;
        // Same compaction as for the areas, but drawn in one pass: nothing in a connection's look
        // depends on another's position.
        ++k;
        if (k != i) {
            model.verbindingen.at(k) = model.verbindingen.at(i);
            model.resultaten.copy_connection(i, k);
        }
        TVerbinding& v = model.verbindingen.at(k);
        v.index = k;
        const int h = lcBlockAddLine(block, v.lc_X0, v.lc_Y0, v.lc_X1, v.lc_Y1);
        const bool trap = contains(v.typeheen, "trap");
        // An exit is blue even when it is a stair; the line weight below is skipped for any stair.
        lcPropPutStr(h, LC_PROP_ENT_COLOR, v.uitgang ? "0,0,255" : trap ? "50,50,50" : "150,150,150");
        if (!trap)
            lcPropPutInt(h, LC_PROP_ENT_LWEIGHT, line_weight(model.Opties_3d.lijndikteG));
        v.viewid = lcPropGetInt(h, LC_PROP_ENT_ID);
    }
    model.nrverbindingen = k;
}

// Labels are not compacted. A deleted one gets an entity too, which the full redraw then makes
// invisible.
void rebuild_teksten(Model& model, int block) {
    for (int k = 1; k <= model.nrteksten; ++k) {
        Ttekst& t = model.teksten.at(k);
        const int h = lcBlockAddTextWin2(block, t.tekst, t.x, t.y, 4, t.h, 1, t.angle, 0);
        lcPropPutStr(h, LC_PROP_ENT_COLOR, "125,125,125");
        t.id = lcPropGetInt(h, LC_PROP_ENT_ID);
    }
}

// Looks for the image next to the project first, then where it was. Returns whether it was found; the
// record then names the file found. A file too large to load or holding no readable image counts as
// not found.
bool find_plattegrond(const Model& model, Tfiguur& f) {
    // The two parts are joined as they stand, so savepath has to end in a separator.
    std::string bestand = model.savepath + strip_path(f.naam);
    if (!Exist(bestand))
        bestand = f.naam;
    f.found = bruikbare_plattegrond(bestand);
    // Made absolute so that the name no longer depends on the current directory. When nothing is
    // found the old name stays, and that is the one the question lists.
    if (f.found)
        f.naam = std::filesystem::absolute(bestand).lexically_normal().string();
    return f.found;
}


void rebuild_figuren(Model& model, const DrawState& state, UserInterface& ui, int block) {
    std::string ontbrekend;
    for (int i = 1; i <= model.nrfiguren; ++i) {
        Tfiguur& f = model.figuren.at(i);
        ui.status("Import plattegrond " + std::to_string(i));
        // With three plans this gives 33, 66 and 100.
        ui.progress(i * 100 / model.nrfiguren);
        ui.processEvents();
        if (find_plattegrond(model, f))
            place_plattegrond(state, f, block);
        else
            ontbrekend += f.naam + "\r";
        ui.progress(0);
        ui.status("");
    }
    if (ontbrekend.empty())
        return;
    const std::string vraag = "De volgende bestanden konden niet worden gevonden: \r" + ontbrekend +
                              "\r\rVerwijzigingen verwijderen?";
    if (ui.question(vraag, false) == Answer::Yes)
        for (int i = 1; i <= model.nrfiguren; ++i)
            model.figuren.at(i).deleted = !model.figuren.at(i).found;
}

} // namespace

void place_plattegrond(const DrawState& state, Tfiguur& f, int block) {
    const std::string sleutel = plattegrond_sleutel(f.naam);
    int image = lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_IMAGE, sleutel);
    if (image <= 0)
        image = lcDrwAddImage(state.hLcDrw, sleutel, f.naam);
    const int h = lcBlockAddImageRef(block, image, f.x, f.y, f.w, f.h, 0);
    f.hImage = h;
    // draw_figuren looks the plan up by this id to move, show or hide it.
    f.refid = lcPropGetInt(h, LC_PROP_ENT_ID);
    lcEntToBottom(h);
}

std::string plattegrond_sleutel(const std::string& naam) {
    return strip_path(naam);
}

void btn_draw_lijn_gebiedExecute(Model& model, Calculation& calc, DrawState& state, UserInterface& ui) {
    const int block = model_space(state);
    model.save_draw = true;
    rebuild_gebieden(model, calc, state, block);
    rebuild_verbindingen(model, block);
    // The ends are worked out on the compacted areas, so that van_index and naar_index name them as
    // they now stand.
    for (int i = 1; i <= model.nrverbindingen; ++i)
        calc_connecties(model, state, i);
    model.save_draw = false;
    state.globsoort = DrawMode::none;
    rebuild_teksten(model, block);
    rebuild_figuren(model, state, ui, block);
    lcDrwRegenViews(state.hLcDrw, 0);
    lcWndRedraw(state.hLcWnd);
    lcWndSetFocus(state.hLcWnd);
}

void btRedrawClick(Model& model, Calculation& calc, DrawState& state, UserInterface& ui) {
    const int drw = make_drawing(state);
    lcPropPutStr(state.hView, LC_PROP_VIEW_COLOR_1278, "yellow");

    // The pooled entities belonged to the old drawing.
    for (int e = 1; e <= model.glob_nrtekst; ++e)
        model.tekst_ids.at(e) = Tid{};
    // With the counts at 0 the redraw makes new pool entries instead of looking up old ids in the
    // new drawing.
    model.glob_nrtekst = 0;
    model.glob_nrbol = 0;

    state.hView = lcPropGetHandle(drw, LC_PROP_DRW_VIEW);
    lcWndZoomRect(state.hLcWnd, -100, -100, 100, 100);
    Button2Click(state);
    model.nrfouten = 0;

    model.viewtijdstap = 0;
    Button2Click(state);
    // Without this the redraw would regenerate only records whose text changed since the last
    // time, and pass over new entities with unchanged texts.
    model.GlobRegenerate = true;
    btn_draw_lijn_gebiedExecute(model, calc, state, ui);
    toolbutton6Execute(model, calc, state);
    // Zooms after the redraw, so that the labels and arrows count towards the extents.
    lcWndExeCommand(state.hLcWnd, LC_CMD_ZOOM_EXTENTS, 0);

    model.need_update_view = false;
    model.up_to_date = false;
    restart_undo_ring(model, ui);
}

// The order matters: in a drawing with none of the three, "tekenen" is added last and so stays
// current for what is drawn next. If all exist, the current layer is left as it is.
void Button2Click(const DrawState& state) {
    for (const char* naam : {"plattegronden", "tekenenlock", "tekenen"}) {
        if (lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_LAYER, naam) > 0)
            continue;
        const int layer = lcDrwAddLayer(state.hLcDrw, naam, "255,255,255", 0, 0);
        lcPropPutHandle(state.hLcDrw, LC_PROP_DRW_LAYER, layer);
    }
}

} // namespace zob
