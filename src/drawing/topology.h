#pragma once

#include "drawing/draw_state.h"
#include "model/model.h"

namespace zob {

// Passage types a new connection gets by default.
inline constexpr const char* kTypeDeur = "enkele deur (ohoek < 135°)";
inline constexpr const char* kTypeTrap = "trap (aantrede > 0.17m)";

// Works out which areas connection index joins (van_index at its start, naar_index at its end, 0 for
// the outside), orients an exit so that it leads from its area to the outside, sets opentrap, and fills
// empty passage types with the defaults for the kinds and levels of the two areas.
//
// An exit drawn from outside into an area has its end points exchanged; its line entity is exchanged
// with it, so that the next sync finds record and drawing equal.
void calc_connecties(Model& model, const DrawState& state, int index);

} // namespace zob
