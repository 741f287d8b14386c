#pragma once

#include <stdexcept>
#include <string>

namespace zob {

// A model the calculation cannot work on: an index outside its list, a missing record. The run stops
// with this error instead of touching memory it does not own.
class CalculationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zob
