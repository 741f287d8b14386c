#pragma once

#include "report.h"

#include <string>
#include <vector>

// The report's tables: areas, stairwell parts and connections of the input, and one table of persons
// per area and time step for every ticked scenario.

namespace zob {

// The four column tables of the writer's state.
void build_columns(ReportState& st);

void print_gebieden(Report& r);
void print_trappenhuizen(Report& r);
void print_verbindingen(Report& r);
void print_scenarios(Report& r);

void print_header_gebieden(Report& r);
void print_header_trappenhuizen(Report& r);
void print_header_verbindingen(Report& r);
void print_header_scenarios(Report& r, int scenario);

// The time steps of the results table's columns 2 to 13.
inline constexpr int kTableSteps[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 30, 40, 60};

// The cells of the results row of area i: the persons present at each column's step, "-" for none and
// for every step after the scenario's last computed step.
std::vector<std::string> result_cells(const Model& m, int i, int scenario, int lastcalc, int columns);

} // namespace zob
