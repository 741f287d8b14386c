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

// "Herteken model" (btRedraw): a new drawing with its settings, text style, line types and layers in
// state.hLcDrw, the label and arrow pools emptied, the shown step back to 0, the issues list emptied,
// then the rebuild, the full redraw and a zoom to the extents. The results count as stale afterwards and
// the undo ring restarts with the rebuilt model as its only state. The drawing it replaces is kept by
// the engine. The window's own part (caption, side panel page, issues text, tool buttons, the
// stale-results label) is left to its handler.
void btRedrawClick(Model& model, Calculation& calc, DrawState& state, UserInterface& ui);

// Puts floor plan f on the drawing from its file: the image named by plattegrond_sleutel (added when
// the drawing has none yet) referenced at the plan's place and size, at the bottom of the drawing
// order; the plan keeps the new entity and its id.
void place_plattegrond(const DrawState& state, Tfiguur& f, int block);

// The layer check (Button2): creates "plattegronden", "tekenenlock" and "tekenen" where missing, each
// becoming the current layer. The engine keeps the entities of the first two from being picked or
// selected.
void Button2Click(const DrawState& state);

} // namespace zob
