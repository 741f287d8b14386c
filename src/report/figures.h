#pragma once

#include "report.h"

#include <string>

// The figure pages: one page per ticked scenario on which every 30-second step is a layer of its own,
// the help figure of the connections passed by more than 100 persons, the figure with the input data
// as notes, and the explanation page before them.

namespace zob {

void print_legenda(Report& r);
void print_figuren(Report& r);

// Step viewtijdstap of scenario brand_Gindex of r.st.figuur; step 0 starts the page.
void print_figuur(Report& r);

// A fire scenario draws its connections and area labels up to this step (6.5 minutes).
inline constexpr int kLastFireStep = 13;
bool beyond_fire_steps(const FigureState& s);

// The records' fields that the figures write, as the model holds them, and back.
FigureState figure_state_of(const Model& m);
void store_figure_state(Model& m, const FigureState& s);

// The extents, the page size and the scale of the current figure page.
void pdfFiguursize(Report& r);

// Model point to page point.
Tpunt transp(const FigureGeometry& f, double x, double y);

// A label framed by one blank on either side, on a white box (when asked) as wide as the wider of it
// and the label the same area or connection showed before, so that the old label is covered. The
// angle is in degrees. False when drawing failed.
bool pdfDrawTekst(Report& r, bool box, const std::string& tekst, int gebied, double x, double y, double angle,
                  int verbinding);

// The lower-left corner of that box for a text of width w and height h centred on (x, y).
Tpunt label_box_corner(double x, double y, double w, double h, double angleDegrees);

// "(m'ss'')" of a step.
std::string step_time_text(int step);

// Loads the floor plans into the document; those that cannot be read are left out with one message.
void load_floor_plans(Report& r);

// The elements of a figure step (figure_elements.cpp).
void figuurprint_gebieden(Report& r);
void figuurprint_gebied(Report& r, int i);
void figuurprint_verbindingen(Report& r);
void figuurprint_pijlen(Report& r, int i, int net);
void figuurprint_gebiedTeksten(Report& r);

// The arrow triangle at apex with direction vector d: apex, then the two base corners.
struct Triangle {
    Tpunt apex, left, right;
};
Triangle arrow_triangle(Tpunt apex, Tpunt d);

} // namespace zob
