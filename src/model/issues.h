#pragma once

#include <string>

namespace zob {

struct Model;

// Appends one entry to the model's issues list: connection o1 and areas o2 and o3 (0 for none), the
// message, the time and the scenario it belongs to. The list grows 25 entries ahead of its count.
void add_issue(Model& model, int o1, int o2, int o3, const std::string& text, int tijd, int brandindex);

} // namespace zob
