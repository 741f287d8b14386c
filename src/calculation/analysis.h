#pragma once

#include "calculation/calc_state.h"
#include "calculation/calculation_observer.h"
#include "model/model.h"
#include "model/user_interface.h"

#include <array>
#include <string>

namespace zob {

// A calculation method with its standing times (seconds) and the number of 30-second steps of a run
// without fire.
struct Rekenmethode {
    const char* naam;
    int stNorm;
    int stSluis;
    int stVR;
    int maxstappen;
};

inline constexpr std::array<Rekenmethode, 6> kRekenmethoden{{
    {"Bouwbesluit 2012", 900, 1200, 1800, 60},
    {"Hoogbouw richtlijn concept A", 900, 1200, 1800, 60},
    {"Hoogbouw richtlijn concept A met BMI", 1380, 1680, 2280, 76},
    {"Hoogbouw richtlijn concept B", 2700, 3000, 3600, 120},
    {"Hoogbouw richtlijn concept B met BMI", 3180, 3480, 4080, 136},
    {"FreeRun", 6000, 6000, 6000, 150},
}};

// The model analysis before a run, ending with the model checks. Leaves the issues list to the caller
// to clear.
void pre_check(Model& m, Calculation& c, CalculationObserver& observer);
// The same outside a run (a drawing command that needs the neighbour and exit lists): its messages go
// to the user interface.
void pre_check(Model& m, Calculation& c, UserInterface& ui);

// Presets of c.rekenmethode; an index outside the table changes nothing.
void initRekenmodel(Model& m, Calculation& c);

// The largest standing time of the stairwells, stNorm when there are none.
void bepaal_max_standtijd(Model& m, Calculation& c);

// Start counts of a run, result lists sized to every scenario, glob_personen.
void start_personen(Model& m, Calculation& c);

// Person counts back to the entered values and pass counters cleared.
void poppen_reset(Model& m, Calculation& c);

// Rebuilds c.uitgangen from the live exit connections.
void find_uitgangen(Model& m, Calculation& c, CalculationObserver& observer);

// Rebuilds m.globvultijd: the names of areas whose smoke-filling time is not 60 s.
void check_vultijd(Model& m, Calculation& c);

// Scenario index of a scenario name: 0 for the scenario without fire, else the first live area with
// that name, -1 when there is none.
int get_gebiedindex(const Model& m, const std::string& naam);

} // namespace zob
