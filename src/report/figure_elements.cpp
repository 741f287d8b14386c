// What a figure step draws of the areas, stairwell parts and connections.

#include "figures.h"
#include "util/numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace zob {

namespace {

// Strokes the area outlines, connection lines with their flow arrows, and the labels of one figure
// step into the PDF document, with optional note annotations holding the details. The scenario and
// time step in the figure state select the computed counts; without results the drawing falls back
// to names and zero flows. Model coordinates pass through transp before they reach the document.
// Colours, line widths and text sizes are document state that one routine sets and the next call
// uses, so the order of the calls matters. Connections also write back their totals and filled
// flags to the figure state, and their maxima to the model.
constexpr double kDegrees = 180.0 / std::numbers::pi;

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The numbers in the set must have a space on both sides, so that a number is not found inside a
// longer one: in " 3 12 " the search for 2 looks for " 2 " and fails, while 12 is found.
bool in_set(const std::string& set, int i) {
    return set.find(" " + std::to_string(i) + " ") != std::string::npos;
}

// The step is clamped to the stored result range, but the scenario index is used as it stands and
// must be a valid index of resultaten.
int persons_at_step(const Report& r, int i) {
    const FigureState& s = r.st.figuur;
    return r.m.resultaten[s.brand_Gindex].personen(i, std::clamp(s.viewtijdstap, 0, kResultSteps - 1));
}

double length(Tpunt a, Tpunt b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Expects the outline's reference point already in page coordinates. The string placing is not
// printed here: it is only measured, to shift the note to the right in proportion to a label's
// width.
void area_note(Report& r, int i, Tpunt p) {
    Model& m = r.m;
    pdf::Document& d = r.st.pdfdoc;
    const Tgebied& g = m.gebieden[i];
    const Tviewopties& o = m.Opties_3d;
    const bool results = r.flags.scenarioaanwezig;
    std::string placing = g.naam;
    if (results) {
        const int n = persons_at_step(r, i);
        // Counts below ten get a trailing space, so "7 " is measured as two characters and the
        // note keeps nearly the same place when the count reaches 10.
        const std::string c = std::to_string(n) + (n < 10 ? " " : "");
        if (r.flags.tekeninstelling) {
            placing.clear();
            if ((o.Gnamen && g.soort == "gebied" && contains(g.beschermdVR, "NEE")) ||
                (o.Tnamen && g.soort == "trappenhuis") || (o.VRnamen && !contains(g.beschermdVR, "NEE")))
                placing = g.naam;
            if (o.Gaantal)
                placing += ":" + c;
        } else {
            placing = c;
        }
    }
    // textWidth below depends on this size, so it has to be set first. The size stays in force
    // after the note is placed.
    d.setTextSize(o.fontsizeG * r.st.fig.pdfscale * 0.75);
    const double x = p.x + 0.25 * d.textWidth(placing);
    const double y = p.y - 0.2 * o.fontsizeG * r.st.fig.pdfscale / 6;

    std::string title;
    std::string contents;
    // The lines of the note's text are separated by a carriage return.
    auto line = [&contents](const std::string& s) { contents += s + "\r"; };
    const std::string step = results ? std::to_string(persons_at_step(r, i)) : std::string();
    if (g.soort == "trappenhuis") {
        title = "Trap: " + g.naam + " : ";
        if (results)
            title += step + " pers. (" + "0" + ") " + r.st.tijdtekst;
        line("Nivo: " + format_float(g.nivo, "0.00") + " m");
        line("Opp hoofdbordes: " + format_float(g.ToppBovenbordes, "0.0") + " m2");
        line("Opp nevenbordes: " + format_float(g.ToppTussenbordes, "0.0") + " m2");
        line("Aantal treden: " + std::to_string(g.Treden) + " ");
        line("Trapbreedte: " + format_float(g.Tbreed, "0.00") + " m");
        line("Trapbreedte corr: " + format_float(g.Tbreed_corr, "0.00") + " m");
        line("Veiligheids VR: " + g.vvr);
    } else {
        title = results ? "Gebied: " + g.naam + ": " + step + " pers. (" + std::to_string(g.personen) + ") " +
                              r.st.tijdtekst
                        : g.naam + ":";
        line("Nivo: " + format_float(g.nivo, "0.00") + " m");
        line("Opvangcapaciteit: " + format_float(g.oppervlakte, "0.0") + " m2");
        line("Ontruimingszone: " + g.ontruimingszone);
        line("Beschermde VR: " + g.beschermdVR);
        line("Bijeenkomstfunctie: " + g.bijeenkomstfunctie);
        if (g.beschermdVR == "NEE")
            line("Vultijd [s]: " + std::to_string(g.vultijd));
        line("Hellende vloer: " + g.hellend);
        contents += "Type: Gebied ";
    }
    d.addNoteAnnotation(x, y, title, contents, x, y, 15, 10, {1, 1, 1}, false, "Insert");
    // Works on the annotation added just above, taking the current count as its number, so no
    // other annotation may be added in between.
    d.setAnnotRect(d.annotationCount(), x, y, 100, 100);
}

// The largest passers per direction of a connection over every computed scenario, at each scenario's
// last step.
void largest_passers(Report& r, int j) {
    // A const view of the same model that v changes; the results are only read through it.
    const Model& m = r.m;
    TVerbinding& v = r.m.verbindingen[j];
    int heen = 0;
    int terug = 0;
    for (int k = 0; k < r.c.nr_scenarios && k < static_cast<int>(r.input.combo_brand.size()); ++k) {
        const int s = r.input.combo_brand[k].scenario;
        // A scenario number outside 0 to nrgebieden has no usable result block and is left out of
        // the maxima.
        if (s < 0 || s > m.nrgebieden)
            continue;
        const ScenarioBlock& res = m.resultaten[s];
        const int last = std::clamp(res.area_lastcalc(s), 0, kResultSteps - 1);
        heen = std::max(heen, res.passheen(j, last));
        terug = std::max(terug, res.passterug(j, last));
    }
    // Both maxima are overwritten on each call, so with no usable scenario they become 0 and both
    // flags false. The two directions are independent and may come from different scenarios.
    v.LT100passheen = heen;
    v.LT100passterug = terug;
    // Strictly more than 100: a maximum of 100 leaves the flag false, 101 sets it.
    v.LT100heen = heen > 100;
    v.LT100terug = terug > 100;
}

// Builds the label from the name, the total in round brackets and the step count in square
// brackets. With a total of 25 and a step count of 7, a connection V1 outside the drawing settings
// reads "V1(25)[7 ]" from step 1 on, and just "V1" at step 0.
std::string connection_label(Report& r, const TVerbinding& v, int total, int stepCount) {
    const Model& m = r.m;
    const Tviewopties& o = m.Opties_3d;
    // The maxima of the "> 100" figure; only that figure shows them.
    std::string lt;
    if (m.LT100) {
        // Only directions above 100 are named: maxima 130 and 120 give "(h:130 t:120)", 130 and 40
        // give "(h:130)". If neither exceeds 100 the larger one is shown without a letter, so 60
        // and 40 give "(60)".
        std::string h = v.LT100passheen > 100 ? "h:" + std::to_string(v.LT100passheen) : std::string();
        std::string t = v.LT100passterug > 100 ? "t:" + std::to_string(v.LT100passterug) : std::string();
        if (h.empty() && t.empty())
            h = std::to_string(std::max(v.LT100passheen, v.LT100passterug));
        lt = "(" + h + (!h.empty() && !t.empty() ? " " : "") + t + ")";
    }
    // A total of zero leaves no brackets at all, whereas the step part below shows "[0 ]" for zero
    // and for negative counts.
    const std::string totalPart = total > 0 ? "(" + std::to_string(total) + ")" : std::string();
    const std::string stepPart = stepCount <= 0   ? "[0 ]"
                                 : stepCount <= 9 ? "[" + std::to_string(stepCount) + " ]"
                                                  : "[" + std::to_string(stepCount) + "]";
    // With the drawing settings on, each part of the label follows its own view option, and the
    // label can be empty. The maxima take the place of the total and also suppress the step count.
    if (r.flags.tekeninstelling) {
        std::string label = o.Vnamen ? v.naam : std::string();
        bool useTotal = false;
        if (o.Vaantal) {
            if (m.LT100)
                label += lt;
            else
                useTotal = true;
        }
        const bool useStep = o.Stappass && !m.LT100;
        return label + (useTotal ? totalPart : "") + (useStep ? stepPart : "");
    }
    if (m.LT100)
        return v.naam + lt;
    return r.st.figuur.viewtijdstap > 0 ? v.naam + totalPart + stepPart : v.naam;
}

// H and T are the cumulative passers of the two directions at the drawn step. The width of the
// label is measured in the text size in force, so the caller sets that size first.
void connection_note(Report& r, const TVerbinding& v, Tpunt p, const std::string& label, int H, int T) {
    const Model& m = r.m;
    pdf::Document& d = r.st.pdfdoc;
    const double w = d.textWidth(label);
    const int N = std::max(H, T);
    std::string contents = "Brandwerendheid: " + v.brandwh + "\r";
    // Once people have passed, only the busier direction is described; equal counts take the terug
    // values because the comparison is strict. Before that, an exit shows its heen values alone
    // and other connections show both directions.
    if (N > 0) {
        const bool heen = H > T;
        contents += "Type: " + (heen ? v.typeheen : v.typeterug) + "\r";
        contents += "Breedte: " + format_float(heen ? v.breedheen : v.breedterug, "0.00") + " m\r";
    } else if (v.uitgang) {
        contents += "Type: " + v.typeheen + "\r";
        contents += "Breed: " + format_float(v.breedheen, "0.00") + " m\r";
    } else {
        contents += "Typeheen: " + v.typeheen + "\r";
        contents += "Typeterug: " + v.typeterug + "\r";
        contents += "Breedheen: " + format_float(v.breedheen, "0.00") + " m\r";
        contents += "Breedterug: " + format_float(v.breedterug, "0.00") + " m\r";
    }
    // Index 0 is accepted as well as 1 to nrgebieden; an index outside that range gives an empty
    // name instead of a read beyond the list.
    auto name = [&m](int i) { return i >= 0 && i <= m.nrgebieden ? m.gebieden[i].naam : std::string(); };
    contents += "Van:  " + name(v.van_index) + "\r";
    contents += v.uitgang ? std::string("Naar: Buiten") : "Naar: " + name(v.naar_index);
    contents += "\r";
    const std::string title = "Verbinding " + v.naam + " : " + std::to_string(N) + " pers. " + r.st.tijdtekst;
    d.addNoteAnnotation(p.x + 0.25 * w, p.y, title, contents, p.x + 0.5 * w, p.y, 75, 50, {0.8, 0.8, 0.8}, false,
                        "Insert");
}

} // namespace

// The vector d runs from the middle of the base to the apex, so its length is the arrow's height
// and the base is two thirds of that. With apex (0, 0) and d (6, 0) the base corners are (-6, 2)
// and (-6, -2). A zero d puts all three corners on the apex.
Triangle arrow_triangle(Tpunt apex, Tpunt d) {
    const Tpunt base{apex.x - d.x, apex.y - d.y};
    return {apex, {base.x - d.y / 3, base.y + d.x / 3}, {base.x + d.y / 3, base.y - d.x / 3}};
}

// Scenario 0 has no such limit. The page code relies on the same bound in last_drawn_step, so the
// two must change together.
bool beyond_fire_steps(const FigureState& s) {
    return s.brand_Gindex > 0 && s.viewtijdstap > kLastFireStep;
}

// Draws in three passes, and later strokes lie over earlier ones: plain areas, then stairwell
// parts, then the areas listed in B0str in dark red. Each pass sets the line colour that
// figuurprint_gebied strokes with.
void figuurprint_gebieden(Report& r) {
    const Model& m = r.m;
    pdf::Document& d = r.st.pdfdoc;
    FigureState& s = r.st.figuur;
    // The figure of maxima belongs to no single scenario or step. Clearing the set sends all areas
    // through the ordinary passes and leaves the last pass empty; the step reset also holds for
    // what is drawn after this.
    if (m.LT100) {
        r.c.B0str.clear();
        s.B0str.clear();
        s.viewtijdstap = 0;
    }
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = m.gebieden[i];
        if (g.soort == "trappenhuis" || g.deleted || in_set(s.B0str, i))
            continue;
        if (g.soort == "gebied")
            d.setLineColour({0.25, 1, 0.25});
        // Comes after the colour for the kind of area, so that the protected colour wins.
        if (g.beschermdVR != "NEE")
            d.setLineColour({0.7, 1, 0.7});
        figuurprint_gebied(r, i);
    }
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = m.gebieden[i];
        if (g.soort != "trappenhuis" || g.deleted || in_set(s.B0str, i))
            continue;
        d.setLineColour({0.7, 0.7, 1});
        if (g.beschermdVR != "NEE")
            d.setLineColour({0.7, 1, 0.7});
        figuurprint_gebied(r, i);
    }
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = m.gebieden[i];
        if (g.soort == "trappenhuis" || g.deleted || !in_set(s.B0str, i))
            continue;
        if (!m.LT100)
            d.setLineColour({0.7, 0, 0});
        figuurprint_gebied(r, i);
    }
}

// Strokes in the line colour the caller has set and sets only the line width itself.
void figuurprint_gebied(Report& r, int i) {
    const Model& m = r.m;
    const Tgebied& g = m.gebieden[i];
    if (g.deleted)
        return;
    pdf::Document& d = r.st.pdfdoc;
    const FigureGeometry& f = r.st.fig;
    d.setLineWidth(m.Opties_3d.lijndikteG * f.pdfscale * 0.75);
    std::vector<Tpunt> corners;
    // A rectangle is stored by its centre and size: lc_x 10 with lc_breed 4 runs from 8 to 12. The
    // corners are listed going round, so that the closed path does not cross itself.
    if (g.lctype == "rect") {
        const double x0 = g.lc_x - g.lc_breed / 2, x1 = g.lc_x + g.lc_breed / 2;
        const double y0 = g.lc_y - g.lc_hoog / 2, y1 = g.lc_y + g.lc_hoog / 2;
        corners = {transp(f, x0, y0), transp(f, x0, y1), transp(f, x1, y1), transp(f, x1, y0)};
    } else {
        // Vertices count from 1, and entry 0 is not used. The second test guards against a vertex
        // count larger than the list.
        for (int k = 1; k <= g.nr_vertex && k < static_cast<int>(g.vertices.size()); ++k)
            corners.push_back(transp(f, g.vertices[k].x, g.vertices[k].y));
    }
    if (!corners.empty()) {
        d.startPath(corners[0].x, corners[0].y);
        for (std::size_t k = 1; k < corners.size(); ++k)
            d.addLineToPath(corners[k].x, corners[k].y);
        d.closePath();
        d.drawPath(pdf::PathMode::Stroke);
    }
    if (m.Annotaties)
        area_note(r, i, transp(f, g.lc_x + g.text_dx, g.lc_y + g.text_dy));
}

// Handles each connection completely, from colour to note, before the next. Besides drawing, it
// records the cumulative passers and the filled flag of each drawn connection in the figure state.
void figuurprint_verbindingen(Report& r) {
    const Model& m = r.m;
    FigureState& s = r.st.figuur;
    if (beyond_fire_steps(s))
        return;
    pdf::Document& d = r.st.pdfdoc;
    const FigureGeometry& f = r.st.fig;
    const Tviewopties& o = m.Opties_3d;
    // The clamp keeps k a valid result step, and the test on k > 0 further down keeps k - 1 valid
    // too.
    const int k = std::clamp(s.viewtijdstap, 0, kResultSteps - 1);
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        const TVerbinding& v = m.verbindingen[i];
        if (v.deleted)
            continue;
        double width;
        if (v.uitgang) {
            d.setLineColour({0.2, 0.2, 1});
            width = f.pdfscale * 0.375;
        } else {
            d.setLineColour(v.brandwh == "B60"   ? pdf::Rgb{0, 1, 0}
                            : v.brandwh == "B30" ? pdf::Rgb{1, 0, 0}
                            : v.brandwh == "B20" ? pdf::Rgb{0, 0, 1}
                                                 : pdf::Rgb{0.5, 0.7, 0.7});
            width = f.pdfscale * o.lijndikteV * 0.1;
        }
        // Overrides both the colour and the width chosen above, for exits as well.
        if (contains(v.typeheen, "trap")) {
            d.setLineColour({0.6, 0.6, 0.6});
            width = f.pdfscale * o.lijndikteV * 0.01;
        }
        const Tpunt S = transp(f, v.lc_X0, v.lc_Y0);
        const Tpunt E = transp(f, v.lc_X1, v.lc_Y1);
        // The label sits at the middle of the connection, moved by its text offset in model
        // coordinates before the conversion to the page.
        const Tpunt P = transp(f, (v.lc_X0 + v.lc_X1) / 2 + v.text_dx, (v.lc_Y0 + v.lc_Y1) / 2 + v.text_dy);
        const double angle = v.lc_textangle * kDegrees;

        bool gevuld = false;
        const ScenarioBlock& res = m.resultaten[s.brand_Gindex];
        const bool results = r.flags.scenarioaanwezig;
        const int H = results ? res.passheen(i, k) : 0;
        const int T = results ? res.passterug(i, k) : 0;
        s.passheen[i] = H;
        s.passterug[i] = T;
        int n = 0;
        if (k > 0) {
            const int Hp = results ? res.passheen(i, k - 1) : 0;
            const int Tp = results ? res.passterug(i, k - 1) : 0;
            // The stored passers are running totals, so the difference with the previous step is
            // what passed in this step: 40 after 28 gives 12.
            const int hs = H - Hp;
            const int ts = T - Tp;
            // The small addition keeps a product that should be whole from being cut to one less:
            // 44.999999 becomes 45 and not 44. A dc_heen of 1.5 gives 45.
            const int capH = static_cast<int>(std::trunc(30 * v.dc_heen + 0.00001));
            const int capT = static_cast<int>(std::trunc(30 * v.dc_terug + 0.00001));
            // A direction counts as filled when people have passed it and its total has reached
            // the tvidd limit or its capacity is zero, or when this step alone used the full
            // capacity. With a capacity of 45, a step of 45 is filled and one of 44 is not, unless
            // the total limit is reached. Both directions are tested, and either one is enough.
            gevuld = (std::min(capT, v.tviddterug - T) <= 0 && T > 0) ||
                       (std::min(capH, v.tviddheen - H) <= 0 && H > 0) || (hs >= capH && hs > 0) ||
                       (ts >= capT && ts > 0);
            // The label shows the step count of the direction with the larger running total, not
            // the larger step count. Equal totals take heen.
            n = T > H ? ts : hs;
        }
        s.gevuld[i] = gevuld;
        const int N = std::max(H, T);
        // Must run before the label and the arrows, which read these maxima and flags. The
        // reference v sees the new values because it refers to the same model entry.
        if (m.LT100)
            largest_passers(r, i);
        d.setTextColour(gevuld ? pdf::Rgb{1, 0, 0} : pdf::Rgb{0, 0, 0});
        d.setTextSize(o.fontsizeV * f.pdfscale * 0.3);
        d.setTextAlign(pdf::Align::Centre);
        const std::string label = connection_label(r, v, N, n);

        // The label is handled both before and after the line and arrows, with the flag reversed.
        // What the second call paints lies on top of them.
        pdfDrawTekst(r, true, label, 0, P.x, P.y, angle, i);
        d.setLineWidth(width);
        d.drawLine(S.x, S.y, E.x, E.y);
        figuurprint_pijlen(r, i, H - T);
        // figuurprint_pijlen leaves its own thin line width behind, so the connection's width is
        // restored here.
        d.setLineWidth(width);
        pdfDrawTekst(r, false, label, 0, P.x, P.y, angle, i);
        if (m.Annotaties)
            connection_note(r, v, P, label, H, T);
    }
}

// The sign of net picks the arrow: positive points at the E end, negative at the S end. At zero
// nothing is drawn unless always holds, and then both arrows are, though an exit never gets the
// one at S.
void figuurprint_pijlen(Report& r, int i, int net) {
    const Model& m = r.m;
    const TVerbinding& v = m.verbindingen[i];
    pdf::Document& d = r.st.pdfdoc;
    const FigureGeometry& f = r.st.fig;
    const Tpunt S = transp(f, v.lc_X0, v.lc_Y0);
    const Tpunt E = transp(f, v.lc_X1, v.lc_Y1);
    const double Lp = length(S, E);
    // A connection of no length has no direction to show.
    if (Lp <= 0)
        return;
    d.setLineWidth(f.pdfscale * 0.01);
    const double a = m.Opties_3d.fontsizeV * f.pdfscale;
    const bool always = m.LT100 || m.Annotaties;
    const pdf::PathMode mode = v.uitgang                    ? pdf::PathMode::FillAndStroke
                               : contains(v.typeheen, "trap") ? pdf::PathMode::Stroke
                                                              : pdf::PathMode::Fill;
    // A triangle without size is skipped. This is how a factor of 0 below suppresses an arrow,
    // since apex and left corner then coincide.
    auto draw = [&](const Triangle& t, const pdf::Rgb& fill) {
        if (t.apex.x == t.left.x && t.apex.y == t.left.y)
            return;
        d.setFillColour(fill);
        d.startPath(t.apex.x, t.apex.y);
        d.addLineToPath(t.left.x, t.left.y);
        d.addLineToPath(t.right.x, t.right.y);
        d.closePath();
        d.drawPath(mode);
    };
    if (net < 1 && !v.uitgang) {
        // Dividing by Lp makes the direction a unit vector, so the arrow is a / 6 long whatever
        // the length of the connection.
        Tpunt u{(S.x - E.x) * a / (6 * Lp), (S.y - E.y) * a / (6 * Lp)};
        const double lu = std::hypot(u.x, u.y);
        // On a short connection the arrow is reduced to Lp / 2.1, just under half the line. With a
        // of 12 the arrow is 2 long; on a line of 3 the ratio is 1.5, the shrink 0.714 and the
        // arrow about 1.43.
        if (lu > 0 && Lp / lu < 2.1) {
            const double shrink = (Lp / lu) / 2.1;
            u = {u.x * shrink, u.y * shrink};
        }
        if (m.LT100) {
            // In the figure of maxima the arrow is doubled for a direction with more than 100
            // passers and dropped for the other.
            const double factor = v.LT100terug ? 2 : 0;
            u = {u.x * factor, u.y * factor};
        }
        if (net < 0 || always)
            draw(arrow_triangle(S, u), {1, 0, 1});
    }
    if (net < 0)
        return;
    Tpunt w{(E.x - S.x) * a / (6 * Lp), (E.y - S.y) * a / (6 * Lp)};
    if (m.LT100) {
        const double factor = v.LT100heen ? 2 : 0;
        w = {w.x * factor, w.y * factor};
    }
    if (net > 0 || always)
        draw(arrow_triangle(E, w), {0, 1, 1});
}

// Unlike the outlines, these labels are left out entirely after the last fire step. The early
// return also leaves the document's text state untouched.
void figuurprint_gebiedTeksten(Report& r) {
    const Model& m = r.m;
    const FigureState& s = r.st.figuur;
    if (beyond_fire_steps(s))
        return;
    pdf::Document& d = r.st.pdfdoc;
    const FigureGeometry& f = r.st.fig;
    const Tviewopties& o = m.Opties_3d;
    const bool results = r.flags.scenarioaanwezig;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = m.gebieden[i];
        if (g.deleted)
            continue;
        const Tpunt p = transp(f, g.lc_x + g.text_dx, g.lc_y + g.text_dy);
        const double angle = g.lctype == "rect" ? 0 : g.lc_textangle * kDegrees;
        pdf::Rgb colour{0.6, 0.6, 0.1};
        std::string label = g.naam;
        if (results) {
            const int n = persons_at_step(r, i);
            // Reaching the capacity exactly already turns the label red. Without results the
            // colour set above stays.
            colour = n >= g.opvangcapaciteit ? pdf::Rgb{1, 0, 0} : pdf::Rgb{0, 0, 0};
            std::string c = std::to_string(n);
            // The count of the last drawn step of a fire scenario is blanked on its white box.
            if (s.brand_Gindex > 0 && s.viewtijdstap == kLastFireStep)
                c = std::string(c.size(), ' ');
            const bool unprotected = contains(upper(g.beschermdVR), "NEE");
            if (r.flags.tekeninstelling) {
                std::string name;
                if ((o.Gnamen && g.soort == "gebied" && unprotected) || (o.Tnamen && g.soort == "trappenhuis") ||
                    (o.VRnamen && !unprotected))
                    name = g.naam;
                // With the count option on, the colon stays even when no name is selected, giving
                // ":12".
                label = o.Gaantal ? name + ":" + c : name;
            } else {
                // Without the drawing settings only an unprotected area of kind "gebied" carries
                // its name, as in "A1:12"; stairwell parts and protected areas show the bare
                // count.
                label = g.soort == "gebied" && unprotected ? g.naam + ":" + c : c;
            }
        }
        d.setTextColour(colour);
        d.setTextSize(o.fontsizeG * f.pdfscale * 0.3);
        d.setTextAlign(pdf::Align::Centre);
        // An area passes its index in the fourth argument and 0 in the last; connections do the
        // reverse.
        pdfDrawTekst(r, true, label, i, p.x, p.y, angle, 0);
    }
}

} // namespace zob
