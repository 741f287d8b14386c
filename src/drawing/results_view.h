#pragma once

#include "drawing/drawing_context.h"

#include <string>

namespace zob {

// The results on the canvas, one scenario (combo_brand) and one 30-second step (TrackBar1) at a time:
// the chosen step's stored values go into the records' display fields that the redraw shows, with the
// fire area and its fire zone coloured.
class ResultsView {
public:
    explicit ResultsView(DrawingContext ctx) : ctx_(ctx) {}

    // Scenario change (action brand_change): the list position becomes the scenario (the fire area
    // with that rank among the eligible areas in name order), the slider runs to its last computed
    // step, and the fire zone is built.
    void brand_changeExecute();
    // Time-step change (OnChange of TrackBar1).
    void TrackBar1Change();
    // Fire area from the drawing's selection (action toolbutton20): choosing it again switches back
    // to the scenario without fire.
    void toolbutton20Execute();
    // Key B (action button4).
    void button4Execute();
    // "> 100": the doors passed by more than 100 persons in any scenario.
    void BitBtn12Click();
    // The information memo (action toolbutton5, button btn_info).
    void toolbutton5Execute();
    // Debug option cb_show2derun: the results must be computed again.
    void cb_show2derunClick();

    // The shown time in seconds and as text.
    int viewtijd = 0;
    std::string viewtijdstr;

private:
    void show_result_status();
    void start_fire_zone();

    DrawingContext ctx_;
};

// Whether area i can be the fire area of a scenario.
bool eligible_fire_area(const Tgebied& g);

} // namespace zob
