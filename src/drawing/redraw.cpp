#include "drawing/redraw.h"

#include "cad/lc_api.h"
#include "calculation/analysis.h"
#include "calculation/type_text.h"
#include "drawing/arrows.h"
#include "drawing/engine_text.h"
#include "drawing/label_pool.h"
#include "model/model_operations.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zob {

namespace {

std::string upper(const std::string& text) {
    return QString::fromStdString(text).toUpper().toStdString();
}

int entity(const DrawState& state, int id) {
    return lcDrwGetEntByID(state.hLcDrw, id);
}

void hide(const DrawState& state, int id) {
    if (const int h = entity(state, id); h > 0)
        lcEntErase(h, 1);
}

void free_pools(Model& model, const DrawState& state) {
    model.nrtekst = 0;
    model.nrbol = 0;
    for (int e = 1; e <= model.glob_nrtekst; ++e) {
        hide(state, model.tekst_ids.at(e).Tid);
        hide(state, model.tekst_ids.at(e).Lid);
    }
}

std::string gebied_label(const Model& model, const Tgebied& g) {
    const Tviewopties& o = model.Opties_3d;
    const bool beschermd = upper(g.beschermdVR) != "NEE";
    const bool named = (o.Gnamen && g.soort == "gebied" && !beschermd) ||
                       (o.Tnamen && g.soort == "trappenhuis") || (o.VRnamen && beschermd);
    std::string text = named ? g.naam : " ";
    if (o.Gaantal)
        text += ":" + std::to_string(g.personen_act + g.quarantaine);
    return text;
}

void draw_gebieden(Model& model, const DrawState& state) {
    for (int i = 1; i <= model.nrgebieden; ++i) {
        Tgebied& g = model.gebieden.at(i);
        if (const int h = entity(state, g.id); h > 0)
            lcPropPutInt(h, LC_PROP_ENT_LWEIGHT, line_weight(model.Opties_3d.lijndikteG));
        if ((g.soort != "gebied" && g.soort != "trappenhuis") || g.deleted)
            continue;
        const std::string text = gebied_label(model, g);
        const char* kleur = g.personen_act + g.quarantaine >= g.opvangcapaciteit ? "255,0,0"
                            : g.soort == "gebied"                                ? "0,175,0"
                                                                                 : "175,175,250";
        const int h = get_Atekst(model, state, i, 0, text, kleur, g.lc_x + g.text_dx, g.lc_y + g.text_dy,
                                 g.lc_textangle, 1, model.Opties_3d.fontsizeG / 10.0);
        g.currTekst = text;
        if (h > 0) {
            g.textid = lcPropGetInt(h, LC_PROP_ENT_ID);
            lcEntToTop(h);
        }
    }
}

void draw_teksten(Model& model, DrawState& state) {
    for (int k = 1; k <= model.nrteksten; ++k) {
        Ttekst& t = model.teksten.at(k);
        const int h = entity(state, t.id);
        if (t.deleted) {
            if (h > 0)
                lcPropPutInt(h, LC_PROP_ENT_INVISIBLE, 1);
        } else if (h <= 0) {
            // A label just drawn with the label tool: its text replaces the rectangle that placed it.
            state.globsoort = DrawMode::none;
            const int label = get_tekst(model, state, t.tekst, "125,125,125", t.x, t.y, t.angle, 3, t.h, t.w);
            t.id = lcPropGetInt(label, LC_PROP_ENT_ID);
            t.align = 3;
            hide(state, t.rectid);
            lcEntToTop(label);
        } else {
            lcPropPutStr(h, LC_PROP_TEXT_STR, engine_text(t.tekst));
            lcPropPutFloat(h, LC_PROP_TEXT_HEIGHT, t.h);
            lcPropPutFloat(h, LC_PROP_TEXT_ANGLE, t.angle);
            lcPropPutFloat(h, LC_PROP_TEXT_X, t.x);
            lcPropPutInt(h, LC_PROP_TEXT_ALIGN, t.align);
            lcPropPutFloat(h, LC_PROP_TEXT_Y, t.y);
        }
    }
}

// The most passes of the connection in any computed scenario and either direction, at each scenario's
// last step.
int meest_gepasseerd(const Model& model, const Calculation& calc, const DrawState& state, int j) {
    int M = 0;
    for (int k = 1; k <= calc.nr_scenarios; ++k) {
        const int g = get_gebiedindex(model, state.combo_brand.at(static_cast<std::size_t>(k - 1)));
        // A scenario whose fire area no longer exists has no results to show.
        if (g < 0)
            continue;
        const ScenarioBlock& r = model.resultaten[g];
        const int s = r.area_lastcalc(g);
        M = std::max({M, r.passheen(j, s), r.passterug(j, s)});
    }
    return M;
}

std::string verbinding_label(const Model& model, const Calculation& calc, const DrawState& state, int j,
                             int net) {
    const TVerbinding& v = model.verbindingen.at(j);
    const Tviewopties& o = model.Opties_3d;
    const bool vide = contains(v.typeheen, "vide");
    std::string text = o.Vnamen ? v.naam : " ";
    if (o.Vaantal && !vide)
        text +=
            "(" + std::to_string(std::abs(model.LT100 ? meest_gepasseerd(model, calc, state, j) : net)) + ")";
    if (o.Stappass && !vide) {
        int dheen = 0;
        int dterug = 0;
        const int s = model.viewtijdstap;
        if (s > 0 && model.up_to_date) {
            const ScenarioBlock& r = model.resultaten[model.brand_Gindex];
            dheen = r.passheen(j, s) - r.passheen(j, s - 1);
            dterug = r.passterug(j, s) - r.passterug(j, s - 1);
        }
        if (!model.LT100)
            text += "[" + std::to_string(net >= 0 ? dheen - dterug : dterug - dheen) + "]";
    }
    return text;
}

const char* kleur_brandwh(const std::string& brandwh) {
    if (brandwh == "B60")
        return "0,125,0";
    if (brandwh == "B30")
        return "200,0,0";
    if (brandwh == "B20")
        return "0,0,125";
    return "150,150,150";
}

void show_arrow(int h, bool shown) {
    if (h > 0)
        lcEntErase(h, shown ? 0 : 1);
}

void style_line(const Model& model, const DrawState& state, const TVerbinding& v) {
    const int h = entity(state, v.viewid);
    if (h <= 0)
        return;
    if (v.uitgang) {
        lcPropPutInt(h, LC_PROP_ENT_LWEIGHT, 55);
        lcPropPutStr(h, LC_PROP_ENT_COLOR, "0,0,255");
        lcPropPutStr(h, LC_PROP_ENT_LTYPE, "dash");
        return;
    }
    lcPropPutStr(h, LC_PROP_ENT_LTYPE, "continu");
    lcPropPutStr(h, LC_PROP_ENT_COLOR, kleur_brandwh(v.brandwh));
    if (contains(v.typeheen, "trap")) {
        lcPropPutInt(h, LC_PROP_ENT_LWEIGHT, 0);
        lcPropPutStr(h, LC_PROP_ENT_COLOR, "50,50,50");
    } else {
        lcPropPutInt(h, LC_PROP_ENT_LWEIGHT, line_weight(model.Opties_3d.lijndikteV));
    }
}

void draw_verbindingen(Model& model, const Calculation& calc, const DrawState& state) {
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        TVerbinding& v = model.verbindingen.at(i);
        if (v.deleted)
            continue;
        const int net = v.passheen - v.passterug;
        const std::string text = verbinding_label(model, calc, state, i, net);
        double x = (v.lc_X0 + v.lc_X1) / 2 + v.text_dx;
        const double y = (v.lc_Y0 + v.lc_Y1) / 2 + v.text_dy;
        // Without an offset of its own the label stands beside the line instead of on it.
        if (std::fabs(v.text_dx) < 0.01 && std::fabs(v.text_dy) < 0.01)
            x += 1;
        const char* kleur = v.gevuld ? "255,0,0" : net > 0 ? "100,100,255" : net < 0 ? "210" : "150,150,150";
        const int h = get_Atekst(model, state, 0, i, text, kleur, x, y, v.lc_textangle, 1,
                                 model.Opties_3d.fontsizeV / 10.0);
        v.currTekst = text;
        v.textid = lcPropGetInt(h, LC_PROP_ENT_ID);
        if (!contains(v.typeheen, "vide")) {
            draw_pijlen(model, state, i);
            show_arrow(v.lcPijlIndexheen, net >= 0);
            if (!v.uitgang)
                show_arrow(v.lcPijlindexterug, net <= 0);
        }
        v.textid2 = -1;
        style_line(model, state, v);
    }
}

void order_labels_and_areas(const Model& model, const DrawState& state) {
    for (int e = 1; e <= model.nrtekst; ++e) {
        if (const int box = entity(state, model.tekst_ids.at(e).Lid); box > 0)
            lcEntToBottom(box);
        if (const int text = entity(state, model.tekst_ids.at(e).Tid); text > 0)
            lcEntToTop(text);
    }
    // Stairwell parts go under the other areas.
    for (const bool trappenhuis : {true, false})
        for (int i = 1; i <= model.nrgebieden; ++i) {
            const Tgebied& g = model.gebieden.at(i);
            if ((g.soort == "trappenhuis") != trappenhuis)
                continue;
            if (const int h = entity(state, g.id); h > 0)
                lcEntToBottom(h);
        }
}

void draw_figuren(const Model& model, const DrawState& state) {
    for (int i = 1; i <= model.nrfiguren; ++i) {
        const Tfiguur& f = model.figuren.at(i);
        if (f.deleted)
            continue;
        const int h = entity(state, f.refid);
        if (h <= 0)
            continue;
        const bool erased = lcPropGetInt(h, LC_PROP_ENT_ERASED) == 1;
        if (model.show_bitmaps && erased)
            lcEntErase(h, 0);
        else if (!model.show_bitmaps && !erased)
            lcEntErase(h, 1);
        if (!model.show_bitmaps)
            continue;
        lcPropPutFloat(h, LC_PROP_IMGREF_X, f.x);
        lcPropPutFloat(h, LC_PROP_IMGREF_Y, f.y);
        lcPropPutFloat(h, LC_PROP_IMGREF_W, f.w);
        lcPropPutFloat(h, LC_PROP_IMGREF_H, f.h);
        lcPropPutStr(h, LC_PROP_ENT_LAYER, model.Opties_3d.LockPlattegronden ? "plattegronden" : "tekenen");
        lcEntToBottom(h);
    }
}

void hide_unused(const Model& model, const DrawState& state) {
    for (int n = model.nrbol + 1; n <= model.glob_nrbol; ++n)
        hide(state, model.bol_ids.at(n));
    if (!model.Opties_3d.TekstAchtergrond)
        for (int e = 1; e <= model.glob_nrtekst; ++e)
            hide(state, model.tekst_ids.at(e).Lid);
}

template <class Record> void regenerate_changed(const DrawState& state, Record& r, int blok) {
    if (r.lastTekst == r.currTekst)
        return;
    if (r.textid > 0)
        if (const int h = entity(state, r.textid); h > 0)
            lcDrwRegenViews(state.hLcDrw, h);
    if (blok > 0)
        if (const int h = entity(state, blok); h > 0)
            lcDrwRegenViews(state.hLcDrw, h);
    r.lastTekst = r.currTekst;
}

void regenerate(Model& model, const DrawState& state) {
    if (model.GlobRegenerate) {
        lcDrwRegenViews(state.hLcDrw, 0);
        return;
    }
    for (int i = 1; i <= model.nrgebieden; ++i)
        regenerate_changed(state, model.gebieden.at(i), model.gebieden.at(i).blokid);
    for (int i = 1; i <= model.nrverbindingen; ++i)
        regenerate_changed(state, model.verbindingen.at(i), model.verbindingen.at(i).blokId);
}

} // namespace

void toolbutton6Execute(Model& model, const Calculation& calc, DrawState& state) {
    free_pools(model, state);
    draw_gebieden(model, state);
    draw_teksten(model, state);
    draw_verbindingen(model, calc, state);
    order_labels_and_areas(model, state);
    draw_figuren(model, state);
    hide_unused(model, state);
    regenerate(model, state);
    lcWndRedraw(state.hLcWnd);
}

} // namespace zob
