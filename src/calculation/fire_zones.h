#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

#include <string>

namespace zob {

// Fire resistance in minutes of a connection's brandwh text; a text that is no known rating counts as
// no resistance.
int brandwerendheid(const std::string& brandwh);

// The fire-zone sets B0, B20, B60 and the B0zuiger flags for the scenario m.brand_Gindex.
void bepaal_brandgrenzen(Model& m, Calculation& c);

// The depth-first walks that extend a set from an area; the caller prepares list, count and text.
void bepaal_B0buren(Model& m, Calculation& c, int gebied, int Bxx);
void bepaal_B20buren(Model& m, Calculation& c, int gebied, int som);
void bepaal_B60buren(Model& m, Calculation& c, int gebied, int som);

// True when the area reaches an active suction area outside the fire zone. The visited list of
// blank-framed indices is extended by the search.
bool find_zuigbuur(Model& m, Calculation& c, std::string& bezocht, int gebied, bool trappenToegestaan);

// Marks the dead-end connections of the fire zone; true when at least one was marked. Off when
// c.cb_doodeinde is off or there is no fire.
bool deadend_checken(Model& m, Calculation& c);

} // namespace zob
