#pragma once

namespace zob {

// The working state of selecting and editing on the canvas and in the side panel, owned by the window
// beside the drawing state. Tests build a fresh one per case.
struct EditState {
    // The floor-plan key is hiding or showing plans: property events are the program's own.
    bool globescape = false;
    // The double click is inserting a vertex: property events are the program's own.
    bool globdclick = false;
    // Two for every record that the selection event selected again as a whole.
    int NoSelected = 0;
    // A rectangle area is among the records selected again.
    bool rh_aanwezig = false;
    // Drawing coordinates of the last mouse-down, and whether the status line measures from it.
    double GlobX = 0;
    double GlobY = 0;
    bool ShowCoords = false;
    // The side panel is being filled: changes of its controls are no edits.
    bool showview = false;
    // The position and alignment of the first label of an apply, for lining up the others.
    double GlobLabelX = 0;
    int GlobLabelAlign = 0;
};

} // namespace zob
