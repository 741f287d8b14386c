/*
 * Checks that moving the step slider, which may update only part of the canvas, leaves what a full
 * redraw of the same step leaves. The fixture draws a small building with hand-made results and
 * ties the slider and scenario hooks to the results view, so a slider move runs the real redraw. A
 * test dumps entities, records and counters as text, forces a full redraw and compares the dumps.
 * It also asks last_redraw_partial which way was taken, since equal dumps alone do not show that.
 */
#include "cad/current_engine.h"
#include "cad/drawing.h"
#include "cad/engine.h"
#include "drawing/canvas_callbacks.h"
#include "drawing/edit_state.h"
#include "drawing/redraw.h"
#include "drawing/results_view.h"
#include "drawing_fixture.h"
#include "recording_controls.h"
#include "recording_edit_controls.h"

#include <QString>
#include <functional>
#include <sstream>
#include <unordered_map>

namespace zob::test {
namespace {

// Everything the canvas shows and the records keep of it, one line per entity (in creation order, with
// its rank in the drawing order) and one per labelled record.
std::vector<std::string> shown(const Model& model, const DrawState& state) {
    cad::Drawing& drawing = *cad::CurrentEngine::get().drawing(state.hLcDrw);
    std::unordered_map<const cad::Entity*, std::size_t> rank;
    // The size is read before the insertion, so the first entity drawn gets rank 0.
    for (const cad::Entity* e : drawing.drawingOrder())
        rank.emplace(e, rank.size());
    std::vector<std::string> lines;
    // Taken by reference, because rank is keyed by address and a copy would not be found. rank.at
    // also throws for an entity that the drawing order lacks.
    for (const cad::Entity& e : drawing.entities()) {
        std::ostringstream line;
        // Seventeen significant digits give different finite doubles different texts, so no small
        // shift is rounded away.
        line.precision(17);
        line << e.id << " kind " << static_cast<int>(e.kind) << " rank " << rank.at(&e) << " colour "
             << e.colourText << " layer " << (e.layer ? e.layer->name : "") << " ltype " << e.linetype
             << " weight " << e.weight << " filled " << e.filled << " invisible " << e.invisible
             << " erased " << e.erased << " selected " << e.selected << " text '" << e.text << "' at "
             << e.textX << "," << e.textY << " h " << e.textHeight << " angle " << e.textAngle << " align "
             << e.align << " width " << e.textWidth << " line " << e.x0 << "," << e.y0 << "," << e.x1 << ","
             << e.y1 << " bounds " << e.bounds.x() << "," << e.bounds.y() << "," << e.bounds.width() << ","
             << e.bounds.height() << " vertices";
        for (const cad::Vertex& v : e.vertices)
            line << " " << v.x << "," << v.y;
        lines.push_back(line.str());
    }
    for (int i = 1; i <= model.nrgebieden; ++i) {
        const Tgebied& g = model.gebieden.at(i);
        lines.push_back("area " + std::to_string(i) + " '" + g.currTekst + "' '" + g.lastTekst + "' " +
                        std::to_string(g.textid) + " " + std::to_string(g.blokid));
    }
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        const TVerbinding& v = model.verbindingen.at(i);
        lines.push_back("connection " + std::to_string(i) + " '" + v.currTekst + "' '" + v.lastTekst + "' " +
                        std::to_string(v.textid) + " " + std::to_string(v.textid2) + " " +
                        std::to_string(v.blokId) + " " + std::to_string(v.lcPijlIndexheen) + " " +
                        std::to_string(v.lcPijlindexterug));
    }
    // A redraw that uses more pool entries or leaves another view mark is caught here, even if the
    // picture is the same.
    lines.push_back("pools " + std::to_string(model.nrtekst) + " " + std::to_string(model.glob_nrtekst) + " " +
                    std::to_string(model.nrbol) + " " + std::to_string(model.glob_nrbol) + " view changed " +
                    std::to_string(model.need_update_view) + " " + std::to_string(model.glob_hEnt) + " " +
                    std::to_string(model.glob_id));
    return lines;
}

// Kantoor (1), Hal (2), a stairwell part Trap (3) and a protected route Gang (4), joined by a door, a
// stair, a void and an exit, with the window's property callback installed. The stored results of the
// scenario without fire go up and down so that counts, colours, full connections and the direction of
// the net flow (and with it the arrows) change from step to step and come back.
class StepRedrawTest : public DrawingTest {
protected:
    // Areas are given by centre and size, and the connections end on their edges: Kantoor spans x
    // -20 to 20 and Hal 30 to 70, so the door runs from 20 to 30. The scenario is selected last,
    // when the drawing, the results and the hooks are in place.
    void SetUp() override {
        DrawingTest::SetUp();
        model.Opties_3d.Stappass = true;
        model.Opties_3d.TekstAchtergrond = true;
        area("Kantoor", "gebied", 0, 0, 40, 30);
        area("Hal", "gebied", 50, 0, 40, 30);
        area("Trap", "trappenhuis", 100, 0, 10, 30);
        area("Gang", "gebied", -50, 0, 40, 30);
        model.gebieden.at(4).beschermdVR = "JA";
        // This area gets persons[s] + 1 below, so step 1 (15) is exactly at the capacity and step
        // 2 (16) one above it.
        model.gebieden.at(1).opvangcapaciteit = 15;
        const int door = connection(20, 0, 30, 0);
        const int stair = connection(70, 5, 95, 5);
        const int vide = connection(-30, 0, -20, 0);
        const int exit = connection(105, -15, 105, -25, true);
        model.verbindingen.at(door).typeheen = kEnkeleDeur;
        model.verbindingen.at(door).brandwh = "B30";
        model.verbindingen.at(stair).typeheen = kTrap;
        model.verbindingen.at(vide).typeheen = kVide;
        model.verbindingen.at(exit).typeheen = kDubbeleDeur;
        for (int i = 1; i <= model.nrverbindingen; ++i) {
            model.verbindingen.at(i).dc_heen = 0.1;
            model.verbindingen.at(i).dc_terug = 0.1;
            model.verbindingen.at(i).tviddheen = model.verbindingen.at(i).tviddterug = 1000;
        }
        rebuild();

        const int persons[] = {10, 14, 15, 16, 15, 10, 3, 14, 15, 20, 0, 10, 10};
        ScenarioBlock& r = model.resultaten.write(0);
        for (int i = 1; i <= model.nrgebieden; ++i)
            for (int s = 0; s <= 12; ++s)
                r.store_area(i, s, persons[s] + i);
        // Cumulative passes: the net flow turns from "heen" to "terug" and back.
        const int heen[] = {0, 3, 6, 6, 6, 9, 12, 12, 12, 15, 15, 15, 15};
        // Only heen is multiplied by the connection number. For connection 1 the totals are 6
        // against 4 at step 3 and 6 against 8 at step 4, so the balance tips; connection 2 still
        // has 12 against 8 there.
        const int terug[] = {0, 0, 0, 4, 8, 8, 8, 8, 20, 20, 20, 20, 20};
        for (int i = 1; i <= model.nrverbindingen; ++i)
            for (int s = 0; s <= 12; ++s)
                r.store_connection(i, s, heen[s] * i, terug[s]);
        model.up_to_date = true;
        calc.nr_scenarios = 1;
        controls.items = {"Ontruiming zonder brand"};
        controls.onSliderChange = [this] { view.TrackBar1Change(); };
        controls.onScenarioChange = [this] { view.brand_changeExecute(); };
        lcOnEventEntProp([this](int h, int property) { callbacks.EventEntProp(h, property); });
        controls.selectScenario(0);
    }

    // The canvas after a full redraw of the step shown now, as the step change does it.
    std::vector<std::string> fullRedraw() {
        // Forgetting the last redraw rules out the partial way. The check below guards this, as
        // otherwise one partial redraw would be compared with another.
        forget_redraw(state);
        model.GlobRegenerate = false;
        toolbutton6Execute(model, calc, state);
        model.GlobRegenerate = true;
        EXPECT_FALSE(last_redraw_partial(state));
        return shown(model, state);
    }

    RecordingControls controls;
    RecordingEditControls editControls;
    EditState edit;
    DrawingContext ctx{model, calc, state, ui, controls};
    ResultsView view{ctx};
    CanvasCallbacks callbacks{ctx, edit, editControls};
};

// From the second pair on, the first change follows the full redraw that ended the pair before,
// and the second change follows a partial one, so both starting points are covered.
TEST_F(StepRedrawTest, StepChangesShowWhatAFullRedrawOfTheStepShows) {
    // Pairs of step changes: forward, back, values returning to earlier ones, the first and the last step.
    const std::vector<std::pair<int, int>> steps{{4, 5}, {6, 5}, {3, 7}, {1, 2}, {4, 0}, {12, 8}, {9, 10}, {2, 2}};
    for (const auto& [first, second] : steps) {
        SCOPED_TRACE("steps " + std::to_string(first) + ", " + std::to_string(second));
        controls.setSliderPosition(first);
        EXPECT_TRUE(last_redraw_partial(state));
        controls.setSliderPosition(second);
        // In the pair 2, 2 the slider does not move; the direct call makes sure the step is
        // redrawn there too.
        view.TrackBar1Change();
        EXPECT_TRUE(last_redraw_partial(state));
        // Dumped before fullRedraw(), which draws over the same canvas.
        const std::vector<std::string> partial = shown(model, state);
        EXPECT_EQ(partial, fullRedraw());
    }
}

// The slider swings between 3 and 4: the move to 4 must be partial, then the change is made, and
// the move back to 3 must notice it and redraw in full. Changes to options, records and drawing
// stay for the later rounds, whose partial first move shows that a full redraw accepts them as the
// new starting point.
TEST_F(StepRedrawTest, WhatOnlyAFullRedrawWritesGetsAFullRedraw) {
    controls.setSliderPosition(3);
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"background boxes off", [&] { model.Opties_3d.TekstAchtergrond = false; }},
        {"an area becomes a stairwell part", [&] { model.gebieden.at(1).soort = "trappenhuis"; }},
        {"a label turned", [&] { model.verbindingen.at(1).lc_textangle = 0.5; }},
        {"the drawing changed", [&] { lcEntErase(ent(model.gebieden.at(2).id), 1); }},
        {"a selection", [&] { lcBlockSelectEnt(block(), ent(model.gebieden.at(1).id), 1); }},
        {"the view marked unchanged", [&] { model.need_update_view = false; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        controls.setSliderPosition(controls.position == 3 ? 4 : 3);
        ASSERT_TRUE(last_redraw_partial(state));
        change();
        controls.setSliderPosition(controls.position == 3 ? 4 : 3);
        EXPECT_FALSE(last_redraw_partial(state));
        const std::vector<std::string> afterChange = shown(model, state);
        EXPECT_EQ(afterChange, fullRedraw());
        // A selection or a cleared view mark would force a full redraw at the start of the next
        // round, so both are put back.
        lcBlockUnselect(block());
        model.need_update_view = true;
    }
}

} // namespace
} // namespace zob::test
