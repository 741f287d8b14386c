/*
 * Chooses the log file anew at each call from glob_2derun, so lines move to the second file once
 * that flag is set.
 */
#include "calculation/run_log.h"

#include "model/log_files.h"

namespace zob {

std::string run_log_path(const Model& m, const Calculation& c) {
    return log_file_path(m, c.glob_2derun ? "c:\\temp\\logfile2.txt" : "c:\\temp\\logfile1.txt");
}

void run_log_create(Model& m, const Calculation& c) {
    if (m.debuglog)
        create_log_file(m, run_log_path(m, c));
}

void run_log_line(Model& m, const Calculation& c, const std::string& line) {
    if (m.debuglog)
        write_log(m, run_log_path(m, c), line);
}

} // namespace zob
