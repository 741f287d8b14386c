#pragma once

namespace zob {

struct Model;

// The model's part of "Nieuw": no file, no records, no issues, the scenario without fire at step 0.
// Allocated positions stay allocated; their deleted flags and label ids are cleared so that nothing of
// the old model can show through a reused position.
void clear_for_new_model(Model& model);

} // namespace zob
