#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

#include <string>

// The calculation's debug log: one file per run in the per-user log folder, logfile1.txt for the first
// run and logfile2.txt for the second. Logging is a diagnostic aid: when a write fails, logging is
// switched off (m.debuglog) and the calculation goes on.

namespace zob {

std::string run_log_path(const Model& m, const Calculation& c);

// Creates the current run's log file empty, when logging is on.
void run_log_create(Model& m, const Calculation& c);

// Appends one line to the current run's log file, when logging is on.
void run_log_line(Model& m, const Calculation& c, const std::string& line);

} // namespace zob
