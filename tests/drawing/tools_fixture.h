#pragma once

#include "cad/cad_fixture.h"
#include "cad/lc_api.h"
#include "calculation/calc_state.h"
#include "drawing/draw_state.h"
#include "drawing/drawing_tools.h"
#include "drawing/entity_added.h"
#include "drawing/rebuild.h"
#include "drawing/results_view.h"
#include "model/model.h"
#include "recording_controls.h"
#include "support/recording_ui.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace zob::test {

// A fresh engine with one drawing and its layers in a 400 x 300 window showing the view a first tool
// zooms to, an initialised model with the program's view options, and the entity-added event (plus
// the mouse-up reset of the copy pairing) connected. Input is scripted in drawing coordinates.
class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        cad::test::ensureGuiApplication();
        lcInitialize("");
        state.hLcWnd = lcCreateWindow(nullptr, 0, 0, 0, 400, 300);
        state.hLcDrw = lcCreateDrawing();
        state.hView = lcDrwGetFirstObject(state.hLcDrw, LC_OBJ_VIEW);
        lcWndSelectView(state.hLcWnd, state.hView);
        lcWndZoomRect(state.hLcWnd, -250, -100, 250, 100);
        Button2Click(state);

        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zob-tools-test";
        model.init(dir.string(), (dir / "user").string());
        model.Opties_3d.Gnamen = true;
        model.Opties_3d.Tnamen = true;
        model.Opties_3d.Gaantal = true;
        model.Opties_3d.Vnamen = true;
        model.Opties_3d.Vaantal = true;
        model.Opties_3d.fontsizeG = 10;
        model.Opties_3d.fontsizeV = 10;
        model.Opties_3d.lijndikteG = 0.5;
        model.Opties_3d.lijndikteV = 0.25;

        lcOnEventAddEntity([this](int, int, int h) { EventAddEntity(model, state, controls, h); });
        lcOnEventMouseUp([this](int, int, int, int, int, double, double) {
            if (state.glob_teller > 0)
                state.glob_teller = 0;
        });
    }
    void TearDown() override { lcUninitialize(0); }

    int block() const { return model_space(state); }
    int ent(int id) const { return lcDrwGetEntByID(state.hLcDrw, id); }
    std::string colour(int id) const { return lcPropGetStr(ent(id), LC_PROP_ENT_COLOR); }
    std::string layerColour() const {
        return lcPropGetStr(lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_LAYER, "tekenen"), LC_PROP_LAYER_COLOR);
    }

    cad::InputEvent at(cad::InputEvent::Type type, double x, double y, int button = cad::kLeftButton) const {
        cad::InputEvent e;
        e.type = type;
        e.button = button;
        e.pixel = lcWndPixelOf(state.hLcWnd, x, y);
        return e;
    }
    void queueClick(double x, double y) {
        lcWndQueueInput(state.hLcWnd, at(cad::InputEvent::Type::Press, x, y));
        lcWndQueueInput(state.hLcWnd, at(cad::InputEvent::Type::Release, x, y));
    }
    void queueEscape() {
        cad::InputEvent e;
        e.type = cad::InputEvent::Type::Key;
        e.key = LC_KEY_ESCAPE;
        lcWndQueueInput(state.hLcWnd, e);
    }
    void queueClicks(const std::vector<std::pair<double, double>>& points) {
        for (auto [x, y] : points)
            queueClick(x, y);
        queueEscape();
    }

    // Scripted drawing with the tools.
    void rectangleArea(double x0, double y0, double x1, double y1) {
        queueClicks({{x0, y0}, {x1, y1}});
        tools.toolbutton10Execute();
    }
    void rectangleStair(double x0, double y0, double x1, double y1) {
        queueClicks({{x0, y0}, {x1, y1}});
        tools.toolbutton11Execute();
    }
    void door(double x0, double y0, double x1, double y1) {
        queueClicks({{x0, y0}, {x1, y1}});
        tools.toolbutton7Execute();
    }
    void exitLine(double x0, double y0, double x1, double y1) {
        queueClicks({{x0, y0}, {x1, y1}});
        tools.toolbutton4Execute();
    }
    void select(int id) { lcBlockSelectEnt(block(), ent(id), 1); }

    // The undo ring's newest slot, which a snapshot advances.
    int snapshots() const { return model.cursnap; }

    Model model;
    Calculation calc;
    DrawState state;
    RecordingUi ui;
    RecordingControls controls;
    DrawingContext ctx{model, calc, state, ui, controls};
    DrawingTools tools{ctx};
    ResultsView view{ctx};
};

} // namespace zob::test
