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

    // The polygon-area tool.
    void toolbutton8Execute();
    // The rectangle-area tool; it enables the tools again itself and stays in area mode.
    void toolbutton10Execute();
    // The rectangle stairwell-part tool.
    void toolbutton11Execute();
    // The polygon stairwell-part tool.
    void trappolyExecute();
    // The connection tool.
    void toolbutton7Execute();
    // The exit tool: connections drawn with it lead to the outside.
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
    // Remembers where the connection ends that must stay in place are (on an area that does not move).
    void HoudVerbindingen();
    // Reads the moved areas' reference points (first vertex or centre) from their entities.
    void NewCenterGebieden();
    // Puts the remembered ends back, in the drawing and the records, and clears the hold flags.
    void RestoreHoudVerbindingen();

private:
    struct Tool;
    struct Ending;
    void run_creation_tool(const Tool& tool);
    // The common ending of the tools once the engine's command has returned.
    void finish(const Ending& ending);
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
