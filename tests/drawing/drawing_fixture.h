#pragma once

#include "cad/cad_fixture.h"
#include "cad/lc_api.h"
#include "calculation/calc_state.h"
#include "drawing/draw_state.h"
#include "drawing/rebuild.h"
#include "model/model.h"
#include "support/invariants.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>
#include <string>

namespace zob::test {

// A fresh engine, bound for the test, with one drawing and its three layers in a 400 x 300 window, and an
// empty model with the view options the program starts with.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        cad::test::ensureGuiApplication();
        lcInitialize("");
        state.hLcWnd = lcCreateWindow(nullptr, 0, 0, 0, 400, 300);
        state.hLcDrw = lcCreateDrawing();
        state.hView = lcDrwGetFirstObject(state.hLcDrw, LC_OBJ_VIEW);
        lcWndSelectView(state.hLcWnd, state.hView);
        lcWndZoomRect(state.hLcWnd, -100, -100, 100, 100);
        Button2Click(state);

        model.gebieden.assign(1, Tgebied{});
        model.verbindingen.assign(1, TVerbinding{});
        model.teksten.assign(1, Ttekst{});
        model.figuren.assign(1, Tfiguur{});
        model.tekst_ids.assign(1, Tid{});
        model.maxsnap = 50;
        model.cursnap = model.lastsnap = model.firstsnap = 1;
        model.snapshots.assign(51, Tsnapshot{});
        model.Opties_3d.Gnamen = true;
        model.Opties_3d.Tnamen = true;
        model.Opties_3d.VRnamen = true;
        model.Opties_3d.Gaantal = true;
        model.Opties_3d.Vnamen = true;
        model.Opties_3d.Vaantal = true;
        model.Opties_3d.fontsizeG = 10;
        model.Opties_3d.fontsizeV = 10;
        model.Opties_3d.lijndikteG = 0.5;
        model.Opties_3d.lijndikteV = 0.25;
        model.show_bitmaps = true;
    }
    void TearDown() override { lcUninitialize(0); }

    int block() const { return model_space(state); }
    int ent(int id) const { return lcDrwGetEntByID(state.hLcDrw, id); }
    std::string str(int id, int property) const { return lcPropGetStr(ent(id), property); }
    double num(int id, int property) const { return lcPropGetFloat(ent(id), property); }

    // A rectangle area record (no entity yet).
    int area(const std::string& naam, const std::string& soort, double cx, double cy, double w, double h,
             double nivo = 0) {
        const int i = ++model.nrgebieden;
        Tgebied& g = take_position(model.gebieden, i);
        g.naam = naam;
        g.soort = soort;
        g.lctype = "rect";
        g.lc_x = cx;
        g.lc_y = cy;
        g.lc_breed = w;
        g.lc_hoog = h;
        g.nr_vertex = 4;
        g.vertices = {{},
                      {cx - w / 2, cy - h / 2},
                      {cx - w / 2, cy + h / 2},
                      {cx + w / 2, cy + h / 2},
                      {cx + w / 2, cy - h / 2},
                      {},
                      {},
                      {}};
        g.nivo = nivo;
        g.beschermdVR = "NEE";
        g.opvangcapaciteit = 1000;
        g.index = i;
        return i;
    }

    // A connection record from (x0, y0) to (x1, y1) (no entity yet).
    int connection(double x0, double y0, double x1, double y1, bool uitgang = false) {
        const int i = ++model.nrverbindingen;
        TVerbinding& v = take_position(model.verbindingen, i);
        v.naam = "V" + std::to_string(i);
        v.soort = "verbinding";
        v.lc_X0 = x0;
        v.lc_Y0 = y0;
        v.lc_X1 = x1;
        v.lc_Y1 = y1;
        v.uitgang = uitgang;
        v.index = i;
        return i;
    }

    int label(const std::string& tekst, double x, double y, double h) {
        const int k = ++model.nrteksten;
        Ttekst& t = take_position(model.teksten, k);
        t.tekst = tekst;
        t.x = x;
        t.y = y;
        t.h = h;
        t.w = 50;
        t.align = 4;
        return k;
    }

    // Entities for every record, as after opening a project; the model and drawing are sound after it.
    void rebuild() {
        btn_draw_lijn_gebiedExecute(model, calc, state, ui);
        EXPECT_SOUND(model, state.hLcDrw);
    }

    cad::Engine engine;
    cad::CurrentEngine bound{engine};
    Model model;
    Calculation calc;
    DrawState state;
    RecordingUi ui;
};

} // namespace zob::test
