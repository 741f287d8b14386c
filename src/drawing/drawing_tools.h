#pragma once

#include "drawing/drawing_context.h"

namespace zob {

// The drawing tools of the tool bar: each prepares the drawing-mode state, sets the colour and weight
// of the layer "tekenen" and runs one of the engine's interactive commands, during which the
// entity-added event creates the records; when the command returns the tool syncs, redraws and takes
// an undo snapshot. Also the copy and move tools and the deferred sync after Delete.
class DrawingTools {
public:
    explicit DrawingTools(DrawingContext ctx) : ctx_(ctx) {}

    // Polygon and rectangle areas, rectangle and polygon stairwell parts, connections, exits.
    void toolbutton8Execute();
    void toolbutton10Execute();
    void toolbutton11Execute();
    void trappolyExecute();
    void toolbutton7Execute();
    void toolbutton4Execute();
    // The label tool: asks for the text, then the user drags the label's rectangle.
    void BitBtn9Click();
    // The copy tool (action toolbutton15): copies of the selected modelled items with their data.
    void d();
    // The move tool (action toolbutton16); with "Verbinding handhaven" connection ends stay on the
    // areas they join.
    void toolbutton16Execute();
    // The tick of the deferred sync (Timer1) after the engine has erased the selection; the window
    // disables its timer first.
    void Timer1Timer();

    // Parts of the move tool. VerzamelSelectie collects the selection into the copy list and marks the
    // selected areas and connections.
    void VerzamelSelectie();
    void HoudVerbindingen();
    void NewCenterGebieden();
    void RestoreHoudVerbindingen();

private:
    struct Tool;
    void run_creation_tool(const Tool& tool);
    // The modelled items behind the selection, in selection order, into model.copylijst.
    void collect_selection();
    void set_layer(const char* colour, int weight);
    void zoom_when_empty(bool withLabels);
    void mark_stale();
    void record_end_offsets();
    void reattach_ends();
    void snapshot();

    DrawingContext ctx_;
};

} // namespace zob
