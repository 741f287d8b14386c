/*
 * Keeps a pool of label texts in the drawing and rewrites them instead of making new ones on every
 * redraw. model.nrtekst is the number of the last label handed out and model.glob_nrtekst the
 * number of texts that exist; get_Atekst raises the first and makes a text only when it passes the
 * second. A background box is made when an entry first needs one and is hidden afterwards, not
 * removed. get_tekst stands apart from the pool: it adds a free label whose height comes from
 * measuring a probe text.
 */
#include "drawing/label_pool.h"

#include "cad/lc_api.h"
#include "drawing/engine_text.h"

#include <QList>
#include <QString>
#include <array>
#include <cmath>

namespace zob {

namespace {

// Part of the box below the text's anchor, in box heights: connection labels sit on their line.
constexpr double kBelowConnection = 0.25;
constexpr double kBelowArea = 0.1;

// Makes the box once for a pool entry and stores its id in the entry and in the owner's record.
// save_draw is raised while the polyline is built and then gets its earlier value back, so a
// caller that had already raised it keeps it raised.
int make_box(Model& model, const DrawState& state, Tid& entry, int gindex, int vindex, double x, double y) {
    const bool saving = model.save_draw;
    model.save_draw = true;
    const int h = lcBlockAddPolyline(model_space(state), 0, 0, 0);
    lcPropPutBool(h, LC_PROP_PLINE_CLOSED, 1);
    // All four vertices start on the anchor; only their number matters here, because place_box
    // gives them their positions.
    for (int k = 0; k < 4; ++k)
        lcPlineAddVer(h, 0, x, y);
    model.save_draw = saving;
    entry.Lid = lcPropGetInt(h, LC_PROP_ENT_ID);
    // A positive vindex decides the owner, and gindex is then not read.
    if (vindex > 0)
        model.verbindingen.at(vindex).blokId = entry.Lid;
    else
        model.gebieden.at(gindex).blokid = entry.Lid;
    return h;
}

void place_box(int h, const std::string& tekst, double x, double y, double angle, double size,
               bool connection) {
    put_label_box_corners(h, label_box_corners(tekst, x, y, angle, size, connection));
    lcPropPutBool(h, LC_PROP_ENT_FILLED, 1);
    lcPropPutStr(h, LC_PROP_ENT_COLOR, "0,0,0");
    // The box goes to the bottom so that it covers neither its own text nor other entities.
    lcEntToBottom(h);
    lcPropPutStr(h, LC_PROP_ENT_LAYER, "tekenenlock");
    // Brings back a box that get_Atekst hid while the background option was off.
    lcEntErase(h, 0);
}

} // namespace

LabelBox label_box_corners(const std::string& tekst, double x, double y, double angle, double size,
                           bool connection) {
    return label_box_corners(CalcTekstBreedte(tekst), x, y, angle, size, connection);
}

LabelBox label_box_corners(double breedte, double x, double y, double angle, double size, bool connection) {
    // With size 10 and breedte 2 the box is 14 high and 2 * 0.85 * 0.97 * 14 = 23.09 wide. At
    // angle 0 a connection label's box runs from 3.5 below the anchor to 10.5 above it, an area
    // label's from 1.4 below to 12.6 above.
    const double hb = 1.4 * size;
    const double wb = breedte * 0.85 * 0.97 * hb;
    const double b = connection ? kBelowConnection : kBelowArea;
    // u points along the text and n a quarter turn to its left, so "below" means below the text
    // line, also for a slanted label.
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double nx = -uy, ny = ux;
    LabelBox box;
    box.x[0] = x - wb / 2 * ux - b * hb * nx;
    box.y[0] = y - wb / 2 * uy - b * hb * ny;
    box.x[1] = box.x[0] + hb * nx;
    box.y[1] = box.y[0] + hb * ny;
    box.x[2] = box.x[1] + wb * ux;
    box.y[2] = box.y[1] + wb * uy;
    box.x[3] = box.x[2] - hb * nx;
    box.y[3] = box.y[2] - hb * ny;
    return box;
}

void put_label_box_corners(int h, const LabelBox& box) {
    lcPlinePutVers(h, 4, box.x, box.y);
}

int get_Atekst(Model& model, const DrawState& state, int gindex, int vindex, const std::string& tekst,
               const std::string& kleur, double x, double y, double angle, int orient, double size) {
    // Entry 0 stays unused, since the count is raised before it serves as index.
    const int e = ++model.nrtekst;
    // Grows with spare room, so most calls do not resize. The reference to the entry is taken only
    // afterwards, because a resize can move the elements.
    if (static_cast<int>(model.tekst_ids.size()) < e + 2)
        model.tekst_ids.resize(static_cast<std::size_t>(e) + 25);
    Tid& entry = model.tekst_ids[static_cast<std::size_t>(e)];
    const std::string text = engine_text(tekst);
    int h = 0;
    // When nrtekst starts again from 0 with ten texts made, the next ten calls rewrite those texts
    // and the eleventh makes a new one.
    if (e > model.glob_nrtekst) {
        h = lcBlockAddTextWin2(model_space(state), text, x, y, orient, size, 1, 0, 0);
        entry.Tid = lcPropGetInt(h, LC_PROP_ENT_ID);
        ++model.glob_nrtekst;
    } else {
        h = lcDrwGetEntByID(state.hLcDrw, entry.Tid);
    }
    // A reused text still carries the previous label's properties and may be hidden, so all that
    // can differ is written again; for a new text this repeats some values.
    lcPropPutBool(h, LC_PROP_ENT_FILLED, 1);
    lcPropPutStr(h, LC_PROP_ENT_COLOR, engine_text(kleur));
    lcPropPutStr(h, LC_PROP_TEXT_STR, text);
    lcPropPutFloat(h, LC_PROP_TEXT_ANGLE, angle);
    lcPropPutFloat(h, LC_PROP_TEXT_X, x);
    lcPropPutFloat(h, LC_PROP_TEXT_Y, y);
    lcPropPutFloat(h, LC_PROP_TEXT_HEIGHT, size);
    lcEntErase(h, 0);
    lcEntToTop(h);
    lcPropPutStr(h, LC_PROP_ENT_LAYER, "tekenen");

    if (model.Opties_3d.TekstAchtergrond) {
        const int box = entry.Lid <= 0 ? make_box(model, state, entry, gindex, vindex, x, y)
                                       : lcDrwGetEntByID(state.hLcDrw, entry.Lid);
        if (box > 0)
            place_box(box, tekst, x, y, angle, size, vindex > 0);
    } else if (const int box = lcDrwGetEntByID(state.hLcDrw, entry.Lid); box > 0) {
        lcEntErase(box, 1);
    }
    return h;
}

namespace {

// A character's width in the estimate, by its code.
double character_width(char32_t c) {
    if (c == U'1')
        return 0.95;
    if (c == U'(' || c == U')' || c == U':' || c == U'[' || c == U']' || c == U'{' || c == U'}')
        return 0.6;
    if (c >= U'A' && c <= U'Z')
        return 1.5;
    // Lower-case letters, the other digits, spaces and all characters outside ASCII count as one.
    return 1.0;
}

// The widths of the ASCII characters; 0 for the bytes of other characters, which take the slow way.
// Labels are mostly plain ASCII, a byte a character: a look-up per byte instead of a chain of tests.
const std::array<double, 256> kAsciiWidths = [] {
    // Zero can mark the bytes from 0x80 up because character_width never returns it.
    std::array<double, 256> widths{};
    for (char32_t c = 0; c < 0x80; ++c)
        widths[c] = character_width(c);
    return widths;
}();

} // namespace

// "A1:" gives (1.5 + 0.95 + 0.6) * 0.7 = 2.135; an empty text counts as one character, 0.7.
double CalcTekstBreedte(const std::string& text) {
    double sum = 0;
    bool ascii = true;
    for (const char c : text) {
        const double width = kAsciiWidths[static_cast<unsigned char>(c)];
        ascii = ascii && width != 0;
        sum += width;
    }
    if (ascii)
        return (text.empty() ? 1.0 : sum) * 0.7;
    // The sum over bytes is dropped here and the text counted by code point, so an accented letter
    // of two UTF-8 bytes counts once.
    const QString chars = QString::fromStdString(text);
    sum = 0;
    for (const char32_t c : chars.toUcs4())
        sum += character_width(c);
    return sum * 0.7;
}

int get_tekst(Model& model, const DrawState& state, const std::string& tekst, const std::string& kleur,
              double x, double y, double angle, int orient, double hsize, double wsize) {
    const int block = model_space(state);
    const std::string text = engine_text(tekst);
    const int probe = lcBlockAddText2(block, text, x, y, orient, hsize, 1, 0, 0);
    // The drawn width is read after the views are regenerated. A probe of height 10 that draws 50
    // wide where 40 is allowed gives a height of 10 * 40 / 50 = 8.
    lcDrwRegenViews(state.hLcDrw, 0);
    const double drawn = lcPropGetFloat(probe, LC_PROP_TEXT_DRAWN_WIDTH);
    lcEntErase(probe, 1);

    // A probe that draws nothing (an empty text) gives no width to fit.
    double h = drawn > 0 && drawn >= wsize ? hsize * wsize / drawn : hsize;
    // A remembered height overrides the fitted one, even when the text then becomes wider than
    // wsize.
    if (state.herhaal_fontsize && model.tekst_fontsize > 0.00001)
        h = model.tekst_fontsize;
    else
        model.tekst_fontsize = h;

    const int label = lcBlockAddTextWin2(block, text, x, y, orient, h, 1, 0, 0);
    lcPropPutStr(label, LC_PROP_ENT_COLOR, engine_text(kleur));
    lcPropPutStr(label, LC_PROP_TEXT_STR_OLD, text);
    lcPropPutFloat(label, LC_PROP_TEXT_ANGLE_OLD, angle);
    lcPropPutFloat(label, LC_PROP_TEXT_HEIGHT_OLD, h);
    return label;
}

} // namespace zob
