#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

namespace zob {

// The model checks run at the end of the analysis, in this order; each only appends issues.
void check_uitgang_aanwezig(Model& m, Calculation& c);
void check_trapverbindingen(Model& m, Calculation& c);
void check_singletrap(Model& m, Calculation& c);
void check_trapnietbrandwerend(Model& m, Calculation& c);
void check_verbinding(Model& m, Calculation& c);
void check_lossegebieden(Model& m, Calculation& c);
void check_nivos(Model& m, Calculation& c);
void check_single_uitgang(Model& m, Calculation& c);
void check_ontruimingszones(Model& m, Calculation& c);

} // namespace zob
