#pragma once

#include "model.h"
#include "user_interface.h"

namespace zob {

// Brings the passage types (typeheen, typeterug) of every connection, deleted ones included, back to
// the exact texts of verbindingstypes by keyword, so that files of older versions and edited texts
// read as the types the calculation knows. A text without any keyword stays as it is and is reported
// once per direction.
void update_verbindingteksten(Model& model, UserInterface& ui);

} // namespace zob
