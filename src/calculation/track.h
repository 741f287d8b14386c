#pragma once

#include <vector>

namespace zob {

// One entry of the pull's track: the connection through which the area at this depth was reached.
struct Tspoorelement {
    int V_index = 0;
    bool heen = false;
    bool trappenhuis = false;
    double dc = 0;
    double dcmin = 0;
    bool afgeknepen = false;

    bool operator==(const Tspoorelement&) const = default;
};

// The track from the asking area down the chain of requests; entry 0 unused, entry 1 the origin.
using Tspoor = std::vector<Tspoorelement>;

} // namespace zob
