#pragma once

#include "model/model.h"

#include <string>
#include <vector>

namespace zob {

// The name search of the issues page: empties the issues list, then lists every live connection and
// then every live area and stairwell part whose name contains the text, ignoring case, each as an
// entry whose click selects the object. Returns the lines to show; an empty text lists nothing.
std::vector<std::string> search_names(Model& model, const std::string& text);

} // namespace zob
