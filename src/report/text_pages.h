#pragma once

#include "report.h"

#include <string>

namespace zob {

// The title page: method, project, description, model data, status lines and verdict.
void print_titel_pagina(Report& r);

// The issues pages: 20 lines a page, a blank line after every fifth.
void print_issues(Report& r);
void print_header_issues(Report& r);

// The method title of a calculation-method index; empty for an index without one.
std::string method_title(int rekenmethode);
// One line of the issues pages for entry j of the issues list.
std::string issue_line(const Model& m, int j);
// Date and time as "yyyy-mm-dd hh:mm:ss", with ":zzz" milliseconds when asked, in local time.
std::string report_date(std::chrono::system_clock::time_point t, bool milliseconds);

} // namespace zob
