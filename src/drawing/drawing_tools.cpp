#include "drawing/drawing_tools.h"

#include "cad/lc_api.h"
#include "model/model_operations.h"
#include "drawing/full_redraw.h"
#include "drawing/sync.h"
#include "model/lookups.h"
#include "model/undo_ring.h"

namespace zob {

// What a creation tool prepares before the engine's command.
struct DrawingTools::Tool {
    const char* colour;
    int weight;
    DrawMode soort;
    bool uitgang;
    bool clearsScenarios;
    int command;
    int argument;
    // The label tool: its labels count in the empty-model test, and it has disabled the tools itself
    // before its prompt.
    bool label = false;
};

// The closing steps after the engine's command, always in this order: sync, full redraw, undo
// snapshot, drawing mode back to none, layer back to black, focus to the drawing. Only the redraw is
// taken by every caller.
struct DrawingTools::Ending {
    // The connection and exit tools: the ends find their areas (vastleggen_coords).
    bool sync = false;
    bool snapshot = true;
    // The rectangle-area tool stays in its mode.
    bool clearMode = true;
    // The polygon-area tool.
    bool resetLayer = false;
    bool focus = true;
};

void DrawingTools::set_layer(const char* colour, int weight) {
    const int layer = lcDrwGetObjectByName(ctx_.state.hLcDrw, LC_OBJ_LAYER, "tekenen");
    lcPropPutStr(layer, LC_PROP_LAYER_COLOR, colour);
    lcPropPutInt(layer, LC_PROP_LAYER_LWEIGHT, weight);
}

void DrawingTools::zoom_when_empty(bool withLabels) {
    const Model& m = ctx_.model;
    // Counts only grow, so a model that ever held a record is no longer empty.
    if (m.nrgebieden + m.nrverbindingen + m.nrfiguren + (withLabels ? m.nrteksten : 0) == 0)
        lcWndZoomRect(ctx_.state.hLcWnd, -250, -100, 250, 100);
}

void DrawingTools::mark_stale() {
    ctx_.controls.setUpToDateLabelVisible(true);
    ctx_.model.up_to_date = false;
    ctx_.model.tosave = true;
    ctx_.model.need_update_view = true;
}

void DrawingTools::snapshot() {
    take_snapshot(ctx_.model, ctx_.ui);
    // The tool's edit is in the records and the undo ring now (edits pending before it were synced by
    // the Esc that ended its command): a later Esc must not keep it a second time.
    ctx_.model.need_update_view = false;
}

void DrawingTools::run_creation_tool(const Tool& tool) {
    set_layer(tool.colour, tool.weight);
    zoom_when_empty(tool.label);
    mark_stale();
    if (tool.clearsScenarios)
        ctx_.controls.clearScenarioItems();
    if (!tool.label)
        ctx_.controls.show_toolbuttons(false);
    ctx_.state.globuitgang = tool.uitgang;
    ctx_.state.globcopy = false;
    ctx_.state.globsoort = tool.soort;
    lcWndExeCommand(ctx_.state.hLcWnd, tool.command, tool.argument);
}

void DrawingTools::finish(const Ending& ending) {
    if (ending.sync)
        vastleggen_coords(ctx_.model, ctx_.state);
    full_redraw(ctx_);
    if (ending.snapshot)
        snapshot();
    if (ending.clearMode)
        ctx_.state.globsoort = DrawMode::none;
    if (ending.resetLayer)
        set_layer("0,0,0", 0);
    if (ending.focus)
        lcWndSetFocus(ctx_.state.hLcWnd);
}

void DrawingTools::toolbutton8Execute() {
    run_creation_tool({"0,175,0", 75, DrawMode::gebied, false, false, LC_CMD_POLYLINE, 0});
    finish({.resetLayer = true});
}

void DrawingTools::toolbutton10Execute() {
    run_creation_tool({"0,175,0", line_weight(ctx_.model.Opties_3d.lijndikteG), DrawMode::gebied, false, false,
                       LC_CMD_RECT, 1});
    ctx_.controls.show_toolbuttons(true);
    ctx_.controls.processPaintEvents();
    finish({.clearMode = false});
}

void DrawingTools::toolbutton11Execute() {
    run_creation_tool({"175,175,250", 0, DrawMode::trappenhuis, false, true, LC_CMD_RECT, 1});
    finish({});
}

void DrawingTools::trappolyExecute() {
    run_creation_tool({"175,175,250", 0, DrawMode::trappenhuis, false, true, LC_CMD_POLYLINE, 0});
    finish({});
}

void DrawingTools::toolbutton7Execute() {
    run_creation_tool({"150,150,150", 40, DrawMode::verbinding, false, false, LC_CMD_LINE, 2});
    finish({.sync = true});
}

void DrawingTools::toolbutton4Execute() {
    run_creation_tool({"0,0,255", 55, DrawMode::verbinding, true, false, LC_CMD_LINE, 2});
    finish({.sync = true});
}

void DrawingTools::BitBtn9Click() {
    ctx_.controls.show_toolbuttons(false);
    ctx_.controls.askLabelText(ctx_.state.glob_tekst, ctx_.state.herhaal_fontsize);
    if (ctx_.state.glob_tekst.empty())
        return;
    run_creation_tool({"0,175,0", line_weight(ctx_.model.Opties_3d.lijndikteG), DrawMode::label, false, false,
                       LC_CMD_RECT, 0, true});
    // The label's snapshot follows the focus step.
    finish({.snapshot = false});
    snapshot();
}

void DrawingTools::collect_selection() {
    Model& m = ctx_.model;
    if (m.copylijst.size() < 6)
        m.copylijst.resize(50);
    int count = 0;
    const int block = model_space(ctx_.state);
    for (int h = lcBlockGetFirstSel(block); h != 0; h = lcBlockGetNextSel(block)) {
        if (static_cast<int>(m.copylijst.size()) - 5 < count)
            m.copylijst.resize(static_cast<std::size_t>(count) + 50);
        const int kind = lcPropGetInt(h, LC_PROP_ENT_TYPE);
        const int id = lcPropGetInt(h, LC_PROP_ENT_ID);
        int index = -1;
        int soort = 0;
        if (kind == LC_ENT_LINE) {
            index = get_verbinding_index(m, id);
            soort = 1;
        } else if (kind == LC_ENT_POLYLINE || kind == LC_ENT_RECT) {
            index = get_gebied_index(m, id);
            soort = 2;
        } else if (kind == LC_ENT_TEXTWIN) {
            index = get_LABEL_index(m, id);
            soort = 4;
        }
        if (index <= 0)
            continue;
        ++count;
        m.copylijst.at(count) = Tcopyitem{index, h, soort};
    }
    m.copyaantal = count;
}

void DrawingTools::d() {
    Model& m = ctx_.model;
    DrawState& s = ctx_.state;
    m.tosave = true;
    m.need_update_view = true;
    ctx_.controls.setUpToDateLabelVisible(true);
    m.up_to_date = false;
    ctx_.controls.clearScenarioItems();
    ctx_.controls.setSliderMax(0);
    ctx_.controls.setCopyButtonsEnabled(false);
    s.globuitgang = false;
    s.globcopy = true;
    s.globsoort = DrawMode::none;

    collect_selection();
    // The engine copies in selection order; reselecting in list order makes the copies arrive in the
    // order the entity-added event pairs them with their sources.
    const int block = model_space(s);
    m.select_event_aan = false;
    lcBlockUnselect(block);
    for (int k = 1; k <= m.copyaantal; ++k)
        lcBlockSelectEnt(block, m.copylijst.at(k).hEnt, 1);
    m.select_event_aan = true;
    lcDrwRegenViews(s.hLcDrw, 0);
    lcWndRedraw(s.hLcWnd);

    s.glob_teller = 0;
    ctx_.controls.processPaintEvents();
    s.globcopy = true;
    lcWndExeCommand(s.hLcWnd, LC_CMD_COPY, 0);
    s.globcopy = false;
    // The copies are an edit like any other: their geometry goes into the records and the undo ring.
    vastleggen_coords(m, s);
    snapshot();
}

void DrawingTools::Timer1Timer() {
    ctx_.model.glob_select_id = -1;
    finish({.sync = true, .clearMode = false, .focus = false});
}

} // namespace zob
