#pragma once

#include "model.h"
#include "user_interface.h"

// The undo ring: slots 1 to maxsnap of snapshots hold copies of the areas, connections, labels and
// images. cursnap holds the model's current state, lastsnap the oldest state kept and firstsnap the
// newest; forward from maxsnap comes 1 again.

namespace zob {

// Advances the ring for a new state; the oldest state is dropped when the ring is full and every
// newer (redo) state is discarded.
void snapinc(Model& model);
// Steps back one slot; false when there is nothing older.
bool snapdec(Model& model);
// Steps forward one slot; false when there is nothing newer.
bool snapheen(Model& model);

// Stores the current model as the newest state and shows the ring's position.
void take_snapshot(Model& model, UserInterface& ui);
// Makes the current model the ring's only state, after loading, emptying or rebuilding the model.
void restart_undo_ring(Model& model, UserInterface& ui);
// Undoes (undo true) or redoes one step: the records come back from the slot, records created after it
// stay deleted, and the entities of drawing drw are hidden, shown and reshaped to match. The caller
// then redraws the whole drawing from the records.
void restore_snapshot(Model& model, UserInterface& ui, int drw, bool undo);

} // namespace zob
