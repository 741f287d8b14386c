/*
 * Empties or appends to one of two log files under the user data folder, and turns logging off for
 * the model when a write fails.
 */
#include "calculation/debug_log.h"

#include <fstream>

namespace zob {

std::string debug_log_path(const Model& m, const Calculation& c) {
    return m.UserAppData + (c.glob_2derun ? "/logfile2.txt" : "/logfile1.txt");
}

namespace {

void write_or_switch_off(Model& m, const Calculation& c, const std::string* line) {
    if (!m.debuglog)
        return;
    std::ofstream out(debug_log_path(m, c), line ? std::ios::app : std::ios::trunc);
    if (line)
        out << *line << '\n';
    // Closing flushes, so the test below sees failed opens, writes and flushes alike.
    out.close();
    if (!out)
        m.debuglog = false;
}

} // namespace

void debug_log_create(Model& m, const Calculation& c) {
    write_or_switch_off(m, c, nullptr);
}

void debug_log_line(Model& m, const Calculation& c, const std::string& line) {
    write_or_switch_off(m, c, &line);
}

} // namespace zob
