#pragma once

#include "model/records.h"

namespace zob {

// The view options as the view settings window applies them when there is no settings file: names,
// persons and passers shown, passers per step not, line widths 1.0, text sizes 12, label backgrounds
// on, floor plans locked and connections kept attached to a moved area.
Tviewopties default_view_options();

} // namespace zob
