#pragma once

#include "drawing/drawing_context.h"

#include <functional>
#include <string>

namespace zob {

// Adds one standard block to the model and the drawing, from the generator values of the model (floor
// count, stairwells per floor area, locks, phasing and the template records): per floor a floor area and
// per stairwell an optional lock and a stairwell part, the doors into them, the stairs between the
// floors and an exit from every ground-floor stairwell part. The block is numbered model.auto_nr and
// placed at the offsets model.xdelta and model.ydelta; every record is created in block with its entity.
// The connection ends are left to the next sync. B0str colours the new areas as maak_gebied does.
void maak_sneltrap(Model& model, int block, const std::string& B0str);

// "Sneltrap" (btQuickTrap): back to the scenario without fire, the drawing tools off, the dialog asked;
// on OK the block goes right of the one generated before, the drawing zooms to it and an undo snapshot
// follows. askDialog shows the dialog, stores its values in the model's generator values when it ends
// with OK and returns whether it did. A cancelled dialog changes nothing but the scenario shown.
void btQuickTrapClick(DrawingContext& ctx, const std::function<bool()>& askDialog);

} // namespace zob
