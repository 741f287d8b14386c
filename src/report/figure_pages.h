#pragma once

#include "report.h"

#include <vector>

// The scenario figure pages, drawn on several threads and put in the document in their order, with
// the same content and the same records afterwards as when drawn one after the other.

namespace zob {

// A ticked scenario and the last step its page shows (no page when below 0).
struct FigurePage {
    int scenario = 0;
    int lastStep = 0;
};

// For each page in order: the fire zones of its scenario (bepaal_brandgrenzen), then the page, steps
// 0 to lastStep. The model's brand_Gindex, the calculation's fire zones, r.st.figuur and the drawing
// state end as after the last page.
void print_scenario_figures(Report& r, const std::vector<FigurePage>& pages);

// The last step of the scenario whose drawing changes the labels and the drawing state.
int last_drawn_step(const FigurePage& p);

} // namespace zob
