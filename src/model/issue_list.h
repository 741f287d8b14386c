#pragma once

#include <string>

namespace zob {

struct Model;

// Appends one entry to the issues list, growing the list 25 entries ahead of its count.
void append_fout(Model& model, int o1, int o2, int o3, const std::string& text, int tijd, int brandindex);

} // namespace zob
