#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

namespace zob {

// Groups the stairwell parts into stairwells with their standing times.
void bepaal_trappenhuizen(Model& m, Calculation& c);

// The walk of stairwell trap from area gebied.
void get_trapburen(Model& m, Calculation& c, int trap, int gebied);

// Phasing by evacuation zone: c.faseringactief and every connection's faseertijd. Stairwell parts
// that are no stair end lose their zone.
void bereken_faseertijd(Model& m, Calculation& c);

// Closes the upward direction of open stairs whose lower floor reaches an active suction area.
void beperk_omhoogvluchten(Model& m, Calculation& c);

} // namespace zob
