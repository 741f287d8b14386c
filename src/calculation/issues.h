#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

#include <string>

namespace zob {

// Appends one entry to the issues list: connection o1, areas o2 and o3 (0 for none), the message, the
// current time of the run and the current scenario. The list grows in chunks of 25.
void add_issue(Model& m, const Calculation& c, int o1, int o2, int o3, const std::string& text);

} // namespace zob
