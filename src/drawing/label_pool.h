#pragma once

#include "drawing/draw_state.h"
#include "model/model.h"

#include <string>

namespace zob {

// The next label of the pool (model.tekst_ids), shown with the given text, colour, place, angle (radians)
// and height on the layer "tekenen", with its background box when the view options ask for one. The
// label belongs to area gindex when vindex <= 0, else to connection vindex; a newly made box is
// recorded with its owner. orient is used only when the entry's text is first made.
// Returns the text's handle.
int get_Atekst(Model& model, const DrawState& state, int gindex, int vindex, const std::string& tekst,
               const std::string& kleur, double x, double y, double angle, int orient, double size);

// The four corners of a label's background box, in the order its polyline takes them: as wide as the
// text's width estimate, centred on x along the text, reaching from below the anchor (further for a
// connection label, which sits on its line) to above the text.
struct LabelBox {
    double x[4] = {};
    double y[4] = {};
};
LabelBox label_box_corners(const std::string& tekst, double x, double y, double angle, double size,
                           bool connection);
// The same for a text whose CalcTekstBreedte is breedte.
LabelBox label_box_corners(double breedte, double x, double y, double angle, double size, bool connection);
void put_label_box_corners(int box, const LabelBox& corners);

// Width of a label text in units of its height, as the background box needs it.
double CalcTekstBreedte(const std::string& text);

// A new free label of height hsize, lowered so that its drawn width does not exceed wsize; with the
// repeat flag the remembered height wins, else the height becomes the remembered one. A measuring probe
// stays behind in the drawing, hidden. Returns the label's handle.
int get_tekst(Model& model, const DrawState& state, const std::string& tekst, const std::string& kleur,
              double x, double y, double angle, int orient, double hsize, double wsize);

} // namespace zob
