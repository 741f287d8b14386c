#pragma once

#include "pdf/pdf_save.h"
#include "report.h"

namespace zob {

// Writes the whole report to m.printbestand and opens it in the viewer. Throws with a message for the
// user when the report cannot be written; the file is then left as it was and no viewer is started.
// m.LT100 and m.Annotaties are false afterwards, whatever happened.
void pdf_print(Report& r);

// The writer's state and a new document for one report.
void print_init(Report& r);

// The time layers' count: steps 0 to the largest of 12 and the last computed step of every ticked
// scenario.
int time_layer_last_step(const Report& r);
std::string time_layer_name(int step);

// The scenarios ticked in the dialog that still exist: the scenario without fire or a live area. The
// others are skipped with a message.
std::vector<ScenarioEntry> ticked_scenarios(Report& r);

// The permissions the report grants: printing, copying and extracting, assembling; no changes,
// notes or form filling.
pdf::Permissions report_permissions();

} // namespace zob
