#pragma once

#include "cad/cad_fixture.h"
#include "cad/lc_api.h"
#include "calculation/calc_state.h"
#include "drawing/draw_state.h"
#include "drawing/rebuild.h"
#include "model/model.h"
#include "support/invariants.h"
#include "support/model_builder.h"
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

        test::empty_drawing_records(model);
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
        Tgebied& g = new_area(model, naam, soort);
        set_rectangle(g, cx, cy, w, h);
        g.nivo = nivo;
        g.beschermdVR = "NEE";
        g.opvangcapaciteit = 1000;
        return g.index;
    }

    // A connection record from (x0, y0) to (x1, y1) (no entity yet).
    int connection(double x0, double y0, double x1, double y1, bool uitgang = false) {
        TVerbinding& v = new_connection(model, x0, y0, x1, y1);
        v.uitgang = uitgang;
        return v.index;
    }

    int label(const std::string& tekst, double x, double y, double h) {
        new_label(model, tekst, x, y, h).w = 50;
        return model.nrteksten;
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
