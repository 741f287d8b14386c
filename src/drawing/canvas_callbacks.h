#pragma once

#include "drawing/drawing_context.h"
#include "drawing/edit_controls.h"
#include "drawing/edit_state.h"

namespace zob {

// The 1-based position of the first floor-plan image whose image reference has entity id id, deleted
// ones included; -1 when none.
int findFindex(const Model& model, int id);
// The position of the first live label whose text entity has id id; -1 when none.
int findTindex(const Model& model, int id);
// The 1-based number of the edge of area g's polygon that (x, y) lies on, within a fifth of the edge's
// length measured along Y or along X; 0 when none.
int FindPolyLineSegment(const Tgebied& g, double x, double y);
// Inserts the midpoint of edge k as vertex k + 1 of area g's polygon.
void insert_vertex(Tgebied& g, int k);

// The engine's event procedures for what the user does directly on the canvas, besides adding
// entities: moving entities and grips, erasing and editing, selecting, and the mouse. They keep the
// records in step with the drawing, turn the engine's selection into whole records (an outline always
// with its name text), enable the tools that fit and fill the side panel.
class CanvasCallbacks {
public:
    CanvasCallbacks(DrawingContext ctx, EditState& edit, EditControls& controls)
        : ctx_(ctx), edit_(edit), ec_(controls) {}

    void EventEntMove(int hEnt, double dx, double dy);
    void EventGripMove();
    void EventEntProp(int hEnt, int property);
    // flag 1 when entities were added to the selection; count, the number the engine reports
    // selected, is not used: the tools follow the selection made of whole records.
    void Selection(int flag, int count);
    void MouseDownProc(int wnd, int button, int px, int py, double x, double y);
    void EventMouseMove(double x, double y);
    // Inserts a vertex into the clicked edge of every selected polygon area.
    void MouseDblClkProc(double x, double y);

    // Fills the side panel's pages from the selection, in selection order, and chooses the page.
    void show_gegeven_panel();

private:
    // get_gebied_index, through the redraw's index while a redraw runs.
    int area_of_erased(int id);

    DrawingContext ctx_;
    EditState& edit_;
    EditControls& ec_;
};

} // namespace zob
