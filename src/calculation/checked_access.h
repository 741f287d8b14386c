#pragma once

#include "calculation/calc_error.h"
#include "model/model.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Index access for the calculation: every position read or written is checked against the list, so a
// broken model stops the run with a CalculationError instead of undefined behaviour.

namespace zob {

// The error of a position outside its list; kept out of line so that the checks themselves stay small
// enough to be inlined where the time steps read the records.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] inline void missing_position(const char* what, int pos) {
    throw CalculationError(std::string(what) + " " + std::to_string(pos) + " bestaat niet");
}

// Whether pos is a position of the list. Compared in bytes: counting the records of a list divides its
// length by the record size, which for the large records costs more than the rest of the check. A
// negative position needs no test of its own: taken as a size_t it wraps to 2^64 - |pos|, and times the
// record size (below 2^32) to at least 2^64 - 2^31 * 2^32 = 2^63, beyond the byte length of any list.
template <class T> inline bool is_position(const std::vector<T>& list, int pos) {
    static_assert(sizeof(T) < (std::size_t{1} << 32), "a negative position must stay beyond every list");
    const auto lengte = static_cast<std::size_t>(reinterpret_cast<const char*>(std::to_address(list.end())) -
                                                 reinterpret_cast<const char*>(list.data()));
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(pos)) * sizeof(T) < lengte;
}

template <class T> inline T& checked_at(std::vector<T>& list, int pos, const char* what) {
    if (!is_position(list, pos)) [[unlikely]]
        missing_position(what, pos);
    return list[static_cast<std::size_t>(pos)];
}
template <class T> inline const T& checked_at(const std::vector<T>& list, int pos, const char* what) {
    if (!is_position(list, pos)) [[unlikely]]
        missing_position(what, pos);
    return list[static_cast<std::size_t>(pos)];
}

// Area (0 = the outside) or stairwell part at a position of the model.
inline Tgebied& gebied(Model& m, int i) {
    return checked_at(m.gebieden, i, "gebied");
}
inline const Tgebied& gebied(const Model& m, int i) {
    return checked_at(m.gebieden, i, "gebied");
}

inline TVerbinding& verbinding(Model& m, int j) {
    return checked_at(m.verbindingen, j, "verbinding");
}
inline const TVerbinding& verbinding(const Model& m, int j) {
    return checked_at(m.verbindingen, j, "verbinding");
}

// Inflow neighbour k (1-based) of an area.
inline Tbuur& buur(Tgebied& g, int k) {
    return checked_at(g.buren, k, "buur");
}
inline const Tbuur& buur(const Tgebied& g, int k) {
    return checked_at(g.buren, k, "buur");
}

} // namespace zob
