#pragma once

#include "calculation/calc_state.h"
#include "drawing/draw_state.h"
#include "model/model.h"
#include "model/user_interface.h"

#include <string>

namespace zob {

// The name under which a floor plan's image is kept in the drawing: its bare file name, so that every
// reference to one file shares one image.
std::string plattegrond_sleutel(const std::string& naam);

// The entity rebuild (action btn_draw_lijn_gebied), after a project has been read and by "Herteken
// model": a new entity for every live area and connection, every label and every floor plan whose image
// file is found. Deleted areas and connections leave their lists here and later positions move down;
// the scenario shown and its fire zone follow their areas, and the connection ends are worked out
// afresh. Missing image files are listed in a question that offers to drop their references.
void btn_draw_lijn_gebiedExecute(Model& model, Calculation& calc, DrawState& state, UserInterface& ui);

// The layer check (Button2): creates "plattegronden", "tekenenlock" and "tekenen" where missing, each
// becoming the current layer. The engine keeps the entities of the first two from being picked or
// selected.
void Button2Click(const DrawState& state);

} // namespace zob
