/*
 * Turns an entity that the drawing engine has just added into a record of the model.
 * EventAddEntity picks an add function by entity type and drawing mode, and that function counts a
 * new position, makes room for it and fills it. With a drawing mode the record gets defaults;
 * without one, state.glob_teller moves to the next item of model.copylijst and the data come from
 * the record that item points to. Names are numbered after the new record has been counted, since
 * the number search starts from that count.
 */
#include "drawing/entity_added.h"

#include "cad/lc_api.h"
#include "model/model_operations.h"
#include "drawing/sync.h"

#include <string>

namespace zob {

namespace {

// Records are counted from position 1. The blank behind the digits makes them match only at the
// end of a word, so "v14" blocks 4 as well as 14, but not 1. With three records, two of them named
// v2 and v4 and the new one still without a name, the search starts at 4, finds "4 " and gives 5.
template <class Record> int new_number(const std::vector<Record>& list, int count) {
    std::string names;
    for (int i = 1; i <= count; ++i)
        names += " " + list.at(i).naam + " ";
    int candidate = count + 1;
    while (names.find(std::to_string(candidate) + " ") != std::string::npos)
        ++candidate;
    return candidate;
}

// The caller moves glob_teller forward first, so that it points at the item of the entity at hand.
const Tcopyitem& copy_source(const Model& model, const DrawState& state) {
    return model.copylijst.at(state.glob_teller);
}

// The exit flag goes before the drawing mode. An empty result tells the caller to leave the
// entity's colour as it is.
std::string kind_colour(const DrawState& state) {
    if (state.globuitgang)
        return "0,0,255";
    switch (state.globsoort) {
    case DrawMode::gebied:
        return "0,175,0";
    case DrawMode::trappenhuis:
        return "175,175,250";
    case DrawMode::verbinding:
        return "150,150,150";
    case DrawMode::label:
        return "125,125,125";
    case DrawMode::none:
        break;
    }
    return {};
}

void add_connection(Model& model, DrawState& state, int hEnt, int id) {
    const int n = ++model.nrverbindingen;
    // Growing comes before the reference is taken: a vector that reallocates would leave v
    // dangling.
    grow_ahead(model.verbindingen, n, 1, 50);
    TVerbinding& v = take_position(model.verbindingen, n);
    model.resultaten.forget_connection(n);
    lcPropPutInt(hEnt, LC_PROP_ENT_LWEIGHT, line_weight(model.Opties_3d.lijndikteV));
    v.viewid = id;
    v.index = n;
    // With a drawing mode the line was drawn with a tool; without one it is taken as pasted and
    // gets its data from its source record.
    if (state.globsoort != DrawMode::none) {
        v.soort = "verbinding";
        v.breedheen = 1;
        v.breedterug = 1;
        v.brandwh = "B30";
        v.naam = "v" + std::to_string(get_new_Vnummer(model));
        v.uitgang = state.globuitgang;
        v.maxpersheen = 9999;
        v.maxpersterug = 9999;
        // A font size of 25 gives an offset of 2.5; at 1 or less the offset is left alone.
        if (model.Opties_3d.fontsizeV > 1)
            v.text_dy = model.Opties_3d.fontsizeV / 10.0;
    } else {
        ++state.glob_teller;
        const TVerbinding s = model.verbindingen.at(copy_source(model, state).index);
        v.soort = s.soort;
        v.typeheen = s.typeheen;
        v.typeterug = s.typeterug;
        v.breedheen = s.breedheen;
        v.breedterug = s.breedterug;
        v.brandwh = s.brandwh;
        v.naam = "v" + std::to_string(get_new_Vnummer(model));
        v.uitgang = s.uitgang;
        v.maxpassheen = s.maxpassheen;
        v.maxpassterug = s.maxpassterug;
        v.maxpersheen = s.maxpersheen;
        v.maxpersterug = s.maxpersterug;
        v.text_dx = s.text_dx;
        v.text_dy = s.text_dy;
    }
    // This replaces the colour that EventAddEntity set from the drawing mode; another value of
    // brandwh leaves that colour in place.
    if (v.brandwh == "B60")
        lcPropPutStr(hEnt, LC_PROP_ENT_COLOR, "0,125,0");
    else if (v.brandwh == "B30")
        lcPropPutStr(hEnt, LC_PROP_ENT_COLOR, "200,0,0");
    else if (v.brandwh == "B20")
        lcPropPutStr(hEnt, LC_PROP_ENT_COLOR, "0,0,125");
}

void add_label(Model& model, DrawState& state, int hEnt, int id) {
    const int n = ++model.nrteksten;
    grow_ahead(model.teksten, n, 10, 100);
    Ttekst& t = take_position(model.teksten, n);
    // The drawn rectangle is kept in rectid, not in id: the commit on Escape erases the entity of
    // each rectid above 0.
    t.rectid = id;
    t.id = -1;
    t.x = lcPropGetFloat(hEnt, LC_PROP_RECT_X);
    t.y = lcPropGetFloat(hEnt, LC_PROP_RECT_Y);
    t.w = lcPropGetFloat(hEnt, LC_PROP_RECT_W);
    // A font size to repeat counts only from 1 up; below that the height of the drawn rectangle is
    // used.
    t.h = state.herhaal_fontsize && model.tekst_fontsize >= 1 ? model.tekst_fontsize
                                                              : lcPropGetFloat(hEnt, LC_PROP_RECT_H);
    t.tekst = state.glob_tekst;
}

void add_pasted_label(Model& model, DrawState& state, DrawingControls& controls, int hEnt, int id) {
    ++state.glob_teller;
    const Tcopyitem item = copy_source(model, state);
    if (item.soort != 4) {
        // Not a listed label (an area's or connection's name text): its list item is still to come.
        --state.glob_teller;
        return;
    }
    controls.setStatusLine("teksten" + std::to_string(state.glob_teller));
    controls.processPaintEvents();
    // Taken by value, because teksten grows below and a reference into it could dangle.
    const Ttekst s = model.teksten.at(item.index);
    const int n = ++model.nrteksten;
    grow_ahead(model.teksten, n, 10, 100);
    Ttekst& t = take_position(model.teksten, n);
    t.id = id;
    t.w = lcPropGetFloat(hEnt, LC_PROP_RECT_W);
    t.x = (lcPropGetFloat(hEnt, LC_PROP_RECT_X) + lcPropGetFloat(hEnt, LC_PROP_RECT_W)) / 2;
    t.y = lcPropGetFloat(hEnt, LC_PROP_RECT_Y);
    t.h = s.h;
    t.tekst = s.tekst;
    t.align = s.align;
}

void set_area_defaults(Tgebied& g, const std::string& soort) {
    g.soort = soort;
    g.oppervlakte = 25;
    g.bijeenkomstfunctie = "NEE";
    g.Uopvangcapaciteit = 4;
    g.beschermdVR = "NEE";
    g.opvangcapaciteit = 100;
    g.ontruimingszone = "0";
    g.vultijd = 60;
    g.hellend = "NEE";
}

void set_stairwell_defaults(Tgebied& g) {
    g.Tbreed = 1;
    g.Tbreed_corr = 1;
    g.ToppBovenbordes = 5;
    g.ToppTussenbordes = 5;
    g.Treden = 20;
    g.vvr = "NEE";
    g.trapeinde = "NEE";
}

// Name, id, index and outline are not copied: they belong to the new entity and are set by
// add_area.
void copy_area_data(Tgebied& g, const Tgebied& s) {
    g.soort = s.soort;
    g.nivo = s.nivo;
    g.personen = s.personen;
    g.oppervlakte = s.oppervlakte;
    g.bijeenkomstfunctie = s.bijeenkomstfunctie;
    g.Uopvangcapaciteit = s.Uopvangcapaciteit;
    g.beschermdVR = s.beschermdVR;
    g.opvangcapaciteit = s.opvangcapaciteit;
    g.ontruimingszone = s.ontruimingszone;
    g.text_dx = s.text_dx;
    g.text_dy = s.text_dy;
    g.lc_textangle = s.lc_textangle;
    g.hellend = s.hellend;
    g.vultijd = s.vultijd;
    // The actual number starts from the source's set number, not from its actual one.
    g.personen_act = s.personen;
    if (s.soort == "trappenhuis") {
        g.Tbreed = s.Tbreed;
        g.Tbreed_corr = s.Tbreed_corr;
        g.ToppBovenbordes = s.ToppBovenbordes;
        g.ToppTussenbordes = s.ToppTussenbordes;
        g.Treden = s.Treden;
        g.vvr = s.vvr;
        g.trapeinde = s.trapeinde;
    }
}

void add_area(Model& model, DrawState& state, int hEnt, int id, int kind) {
    const int n = ++model.nrgebieden;
    lcPropPutInt(hEnt, LC_PROP_ENT_LWEIGHT, line_weight(model.Opties_3d.lijndikteG));
    grow_ahead(model.gebieden, n, 10, 100);
    Tgebied& g = take_position(model.gebieden, n);
    // Results stored under this position must not pass for those of the new area.
    model.resultaten.forget_area(n);
    g.id = id;
    g.index = n;
    if (kind == LC_ENT_RECT) {
        g.lctype = "rect";
        g.lc_x = lcPropGetFloat(hEnt, LC_PROP_RECT_X);
        g.lc_y = lcPropGetFloat(hEnt, LC_PROP_RECT_Y);
        g.lc_breed = lcPropGetFloat(hEnt, LC_PROP_RECT_W);
        g.lc_hoog = lcPropGetFloat(hEnt, LC_PROP_RECT_H);
    } else {
        g.lctype = "poly";
        // The entity is closed before it is read, so that the record is taken from the closed
        // outline.
        lcPropPutBool(hEnt, LC_PROP_PLINE_CLOSED, 1);
        read_polyline(g, hEnt);
    }
    if (state.globsoort != DrawMode::none) {
        set_area_defaults(g, kind_word(state.globsoort));
        if (state.globsoort == DrawMode::trappenhuis) {
            // Areas and stairwell parts share one number series, so an existing G7 rules out T7.
            g.naam = "T" + std::to_string(get_new_Gnummer(model));
            set_stairwell_defaults(g);
        } else {
            g.naam = "G" + std::to_string(get_new_Gnummer(model));
        }
        return;
    }
    ++state.glob_teller;
    const Tgebied s = model.gebieden.at(copy_source(model, state).index);
    copy_area_data(g, s);
    g.naam = (s.soort == "trappenhuis" ? "T" : "G") + std::to_string(get_new_Gnummer(model));
}

} // namespace

int get_new_Vnummer(const Model& model) {
    return new_number(model.verbindingen, model.nrverbindingen);
}

int get_new_Gnummer(const Model& model) {
    return new_number(model.gebieden, model.nrgebieden);
}

void EventAddEntity(Model& model, DrawState& state, DrawingControls& controls, int hEnt) {
    if (model.save_draw)
        return;
    if (const std::string colour = kind_colour(state); !colour.empty())
        lcPropPutStr(hEnt, LC_PROP_ENT_COLOR, colour);
    const int id = lcPropGetInt(hEnt, LC_PROP_ENT_ID);
    const int kind = lcPropGetInt(hEnt, LC_PROP_ENT_TYPE);
    // A filled polyline has received its colour above but gets no record.
    if (kind == LC_ENT_POLYLINE && lcPropGetBool(hEnt, LC_PROP_PLINE_FILLED) != 0)
        return;
    // The order matters: a line becomes a connection even in label mode, and the label test
    // precedes the shape test because the label tool's rectangle would otherwise become an area.
    if (kind == LC_ENT_LINE)
        add_connection(model, state, hEnt, id);
    else if (state.globsoort == DrawMode::label)
        add_label(model, state, hEnt, id);
    else if (kind == LC_ENT_TEXTWIN && state.globcopy)
        add_pasted_label(model, state, controls, hEnt, id);
    else if (kind == LC_ENT_RECT || kind == LC_ENT_POLYLINE)
        add_area(model, state, hEnt, id, kind);
}

} // namespace zob
