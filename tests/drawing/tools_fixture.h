#pragma once

#include "cad/lc_api.h"
#include "calculation/calc_state.h"
#include "drawing/draw_state.h"
#include "drawing/drawing_tools.h"
#include "drawing/entity_added.h"
#include "drawing/rebuild.h"
#include "drawing/results_view.h"
#include "drawing_fixture.h"
#include "model/model.h"
#include "recording_controls.h"
#include "support/recording_ui.h"
#include "support/scripted_clicks.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace zob::test {

// The drawing test's engine and view options with the view a first tool zooms to, an initialised model
// (undo ring, copy list), and the entity-added event (plus the mouse-up reset of the copy pairing)
// connected. Input is scripted in drawing coordinates.
class ToolsTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        lcWndZoomRect(state.hLcWnd, -250, -100, 250, 100);
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zob-tools-test";
        const Tviewopties opties = model.Opties_3d;
        model.init(dir.string(), (dir / "user").string());
        model.Opties_3d = opties;
        model.show_bitmaps = false;

        lcOnEventAddEntity([this](int, int, int h) { EventAddEntity(model, state, controls, h); });
        lcOnEventMouseUp([this](int, int, int, int, int, double, double) {
            if (state.glob_teller > 0)
                state.glob_teller = 0;
        });
    }

    std::string colour(int id) const { return lcPropGetStr(ent(id), LC_PROP_ENT_COLOR); }
    std::string layerColour() const {
        return lcPropGetStr(lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_LAYER, "tekenen"), LC_PROP_LAYER_COLOR);
    }

    void queueClick(double x, double y) { queue_click(state.hLcWnd, x, y); }
    void queueClicks(const std::vector<std::pair<double, double>>& points) {
        queue_clicks_and_escape(state.hLcWnd, points);
    }

    // Scripted drawing with the tools: two clicks and Esc; each tool leaves a sound model and drawing.
    void drawWith(void (DrawingTools::*tool)(), double x0, double y0, double x1, double y1) {
        queueClicks({{x0, y0}, {x1, y1}});
        (tools.*tool)();
        EXPECT_SOUND(model, state.hLcDrw);
    }
    void rectangleArea(double x0, double y0, double x1, double y1) {
        drawWith(&DrawingTools::toolbutton10Execute, x0, y0, x1, y1);
    }
    void rectangleStair(double x0, double y0, double x1, double y1) {
        drawWith(&DrawingTools::toolbutton11Execute, x0, y0, x1, y1);
    }
    void door(double x0, double y0, double x1, double y1) {
        drawWith(&DrawingTools::toolbutton7Execute, x0, y0, x1, y1);
    }
    void exitLine(double x0, double y0, double x1, double y1) {
        drawWith(&DrawingTools::toolbutton4Execute, x0, y0, x1, y1);
    }
    void select(int id) { lcBlockSelectEnt(block(), ent(id), 1); }

    // The undo ring's newest slot, which a snapshot advances.
    int snapshots() const { return model.cursnap; }

    RecordingControls controls;
    DrawingContext ctx{model, calc, state, ui, controls};
    DrawingTools tools{ctx};
    ResultsView view{ctx};
};

} // namespace zob::test
