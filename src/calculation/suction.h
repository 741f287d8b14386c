#pragma once

#include "calculation/calc_state.h"
#include "calculation/calculation_observer.h"
#include "calculation/index_text.h"
#include "model/model.h"

#include <string>

namespace zob {

// The suction areas, suction connections and the activation of the stairwells.
void bepaal_zuigers(Model& m, Calculation& c, CalculationObserver& observer);

// Activates stairwell trap with the part at position deel of its Tdelen at the given rank.
void activeer_trappenhuis(Model& m, Calculation& c, int trap, int deel, int rank);

// True when an exit area can be reached from the area. eerste receives the first connection taken
// when none was recorded yet.
bool find_exit(Model& m, Calculation& c, int gebied, const std::string& bezocht, int& eerste);

// Rank plus one of a ranked stairwell part reachable from the area, or -1.
int find_activetrapdeel(Model& m, Calculation& c, int gebied, const std::string& bezocht, int eerste);

// True when every stairwell is active (also when there are none).
bool trappenhuizen_actief(Model& m, Calculation& c);

// The suction zones, their suction connections, the renumbering of zuiggebied_index and the
// assembly marks.
void bepaal_zuigzones(Model& m, Calculation& c);
void vul_zuigzone(Model& m, Calculation& c, int gebied, std::string& bezocht);
void bepaal_zonezuigers(Model& m, Calculation& c, int zone);
void bepaal_bijeenkomstburen(Model& m, Calculation& c);
bool find_bijeenkomstbuur(Model& m, Calculation& c, const std::string& bezocht, int gebied);
// find_bijeenkomstbuur with the visited list as flags by area position 0 to nrgebieden.
bool find_assembly_neighbour(Model& m, AreaSet bezocht, int gebied);

// Direction of the push of suction area gebied through connection verbinding, from the area's own
// suction-connection record: a connection that two stairwell parts both made a suction connection
// keeps only the later record in its zuig_V_index, and that record's direction would push the other
// area's persons into itself. Throws CalculationError when the area pushes through no such record.
bool zuigrichting_heen(const Model& m, const Calculation& c, int gebied, int verbinding);

// Sorts c.zuiggebieden 1..nrzuiggebieden by rank, then by afstandO2.
void sorteer_zuiggebieden(Calculation& c);

} // namespace zob
