/*
 * Runs the full redraw on freshly read scenario items and keeps count of the redraws in progress.
 */
#include "drawing/full_redraw.h"

#include "drawing/redraw.h"

namespace zob {

void take_scenario_items(DrawingContext& ctx) {
    ctx.state.combo_brand.clear();
    for (int k = 0; k < ctx.controls.scenarioCount(); ++k)
        ctx.state.combo_brand.push_back(ctx.controls.scenarioItem(k));
}

void full_redraw(DrawingContext& ctx) {
    take_scenario_items(ctx);
    struct Redrawing {
        DrawState& state;
        explicit Redrawing(DrawState& s) : state(s) { ++state.redrawing; }
        // A nested redraw leaves areasInRedraw alone; the outermost one clears it, also when an
        // exception ends it.
        ~Redrawing() {
            if (--state.redrawing == 0)
                state.areasInRedraw.clear();
        }
    } redrawing{ctx.state};
    toolbutton6Execute(ctx.model, ctx.calc, ctx.state);
}

} // namespace zob
