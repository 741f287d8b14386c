#pragma once

#include "drawing/drawing_context.h"
#include "drawing/edit_controls.h"
#include "drawing/edit_state.h"

namespace zob {

// The apply bar of the side panel ("toepassen", "annuleer", "selecteer"), the apply behind it, and the
// command that turns selected rectangle areas into polygon areas. Nothing here acts while a
// calculation or an engine command runs.
class SidePanelCommands {
public:
    SidePanelCommands(DrawingContext ctx, EditState& edit, EditControls& controls)
        : ctx_(ctx), edit_(edit), ec_(controls) {}

    // Writes the pages into every selected record of their kind, in selection order. Checks every
    // page that will be written first: a field that cannot be written gives a message naming it and
    // changes no record. True when the records were written.
    bool btn_data_updateExecute();
    // Apply, then persons back to their start, the selection cleared, redraw and an undo snapshot.
    void btn_toepassenClick();
    // A key released in the zone, filling-time or sloping-floor box applies at once.
    void combo_gefaseerdKeyUp();
    // Drops the edit: no record changes.
    void btn_annuleerClick();
    // Adds the records matching every filled field of the page shown to the selection.
    void btn_selectClick();
    void btRH2PolyClick();

private:
    bool busy() const;
    void finish_view();

    DrawingContext ctx_;
    EditState& edit_;
    EditControls& ec_;
};

} // namespace zob
