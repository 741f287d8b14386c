#pragma once

#include "model/issues.h"
#include "model/records.h"

#include <optional>
#include <string>
#include <vector>

namespace zob {

struct Model;

inline constexpr const char* kNoIssuesLine = "Geen bijzonderheden";

// Orders entries 1 to high by time with an exchange sort; entries with equal times may change places,
// and the order they end in is the order the user and the report see.
void sorteerfout(std::vector<Tfout>& entries, int high);

// The lines of the issues list and, for each line, the entry it shows: entries without text make no
// line, so line and entry positions part ways after the first of them.
struct IssueLines {
    std::vector<std::string> lines;
    std::vector<int> entries;
    int nrOpmerkingen = 0;
};

// Sorts the model's issues by time and builds their numbered lines.
IssueLines verzamel_fouten(Model& model);

// The number in front of line i: the first two characters of i followed by ": " ("9:", "10", "12").
std::string issue_line_number(int i);

// The time-step slider position of an issue's time.
int issue_time_step(int tijd);

// The item of the scenario list that shows scenario brandindex, given the scenario of each item;
// item 0 (the scenario without fire) when the list does not hold it.
int scenario_item(const std::vector<int>& itemScenarios, int brandindex);

// The square the drawing zooms to for an issue: centred on the box around its connection and areas,
// half as wide as the larger side of that box, never smaller than a few metres. None when the issue
// names no object.
struct ZoomSquare {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};
std::optional<ZoomSquare> issue_zoom_square(const Model& model, const Tfout& issue);

// The list as one text for the clipboard: every line preceded by a carriage return.
std::string issues_clipboard_text(const std::vector<std::string>& lines);

// The remark for every live connection that climbs more than 4 and at most 6 metres, not a void and
// not an exit: the calculation reduces its capacity.
void append_height_remarks(Model& model);

// Hints for solving a model after an up-to-date calculation; tijd is the calculation's current time.
void append_suggestions(Model& model, int tijd);

} // namespace zob
