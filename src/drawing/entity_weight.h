#pragma once

#include <cmath>

namespace zob {

// The engine line weight of a view-option line width (lijndikteG, lijndikteV).
inline int entity_weight(double width) {
    return static_cast<int>(std::trunc(width * 40));
}

} // namespace zob
