#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

#include <vector>

// One suction pass of a time step: every active suction area pulls persons towards itself along
// chains of inflow neighbours and pushes them on through its suction connections. Also the shared
// splits of the calculation.

namespace zob {

// Trunc(opvangcapaciteit - personen_act - quarantaine) of an area.
int vrije_ruimte(const Tgebied& g);

// One suction pass over all suction areas; with alleenUitgangen only those whose area has an exit
// act, and the dead-end phase is skipped.
void rekenen_stap(Model& m, Calculation& c, bool alleenUitgangen);

// Area van is asked for vraag persons on behalf of area voor; the result is the persons delivered.
// via is the connection the request came through (0 or negative at the origin), diepte van's depth on
// the track. The track is the origin's one: each level adds the entry of the neighbour it asks and
// takes it off again, so entries 1..diepte stand as the caller left them.
int vraag_gebied(Model& m, Calculation& c, int vraag, int voor, int van, int via, int diepte, Tspoor& spoor,
                 int logidx);

// Splits vraag over the eligible inflow neighbours of van into gevraagd (1-based) and sets vraag to the
// total assigned. The split fields of buren (dt_maxpass, maxpass, dcap, echt) are its working fields:
// set anew by every split, read by nothing else.
void verdeel_vraag_buren(Model& m, Calculation& c, int& vraag, int via, int van, int diepte,
                         const Tspoor& spoor, std::vector<Tbuur>& buren, std::vector<int>& gevraagd,
                         int nrburen);

// Splits totaal over the eligible neighbours (echt), stair neighbours and others each taking half.
void verdeel_echt(const std::vector<Tbuur>& buren, int nrburen, int totaal, std::vector<int>& resultaat);

// Scales the whole weights 1..n down to whole shares that add up to totaal; a total at least the sum
// leaves them as they are.
void verdeel(std::vector<int>& gewichten, int n, int totaal);

// True when the area is an end of the connection of any track entry 1..n with a positive V_index.
bool gebied_dubbel(const Model& m, int gebied, int n, const Tspoor& spoor);

// Persons reachable upstream of a connection in the given direction, on the step-start values and on
// the current values.
int pers_bereikbaar_ori(Model& m, Calculation& c, int verbinding, bool heen);
int pers_bereikbaar2(Model& m, Calculation& c, int verbinding, bool heen);

// Gives the suction connections of the short zones their rest capacity for the rest pass.
void invullen_restvraag(Model& m, Calculation& c);

} // namespace zob
