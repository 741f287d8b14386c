#pragma once

#include "model.h"

#include <string>

// The busy state of the window's controls is switched through UserInterface::busy_disable; the window
// implements the order of its controls itself.

namespace zob {

// The entity line weight of a view-option line width: its integer part after × 40. Widths typed as
// 0.15, 0.35, 0.7 and 0.85 land just below a whole number once multiplied, so a tiny amount is added
// first to give the weights 6, 14, 28 and 34 that are meant.
int line_weight(double width);

// Creates the outline entity of the already-filled area i in block (a rectangle or a closed polyline)
// and stores its id in the record. The fire area and the fire compartment's areas (B0str, positions
// framed by blanks) are drawn red.
void maak_gebied(Model& model, int block, int i, const std::string& B0str);
// Creates the line of the already-filled connection i in block and stores its id in viewid.
void maak_verbinding(Model& model, int block, int i);

// The smallest y of the live images, but never above -100: the floor-plan import places a new image
// below it.
double laagste_figuur(const Model& model);

} // namespace zob
