/*
 * Turns the issues recorded in the model into the lines of a list, and adds remarks and
 * suggestions of its own. The append functions write entries to the model; verzamel_fouten then
 * sorts them by time and builds the lines with the entry behind each. The other functions
 * translate an entry into a slider step, a scenario item or a square to zoom to. Sorting moves
 * entries, so a line's entry position holds only until the next sort.
 */
#include "issues_list.h"

#include "model/model.h"
#include "util/numbers.h"
#include "model/sorting.h"

#include <algorithm>
#include <cmath>

namespace zob {

namespace {

// Start value of an empty box: the first coordinate within this range replaces it.
constexpr double kFar = 999999;
constexpr double kMinZoomHalfSide = 2.0; // metres: an issue on one point still shows its surroundings

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The small margins absorb rounding: a climb of exactly 4 m stays out, one of exactly 6 m is in.
bool climbs_between_four_and_six(const TVerbinding& v) {
    const double h = v.hoogteVerschil;
    return h > 4.000001 && h < 6.000001 && !contains(v.typeheen, "vide") && !v.uitgang;
}

// The reduction is 25% for each metre above 4: a climb of 5.2 m gives 1.2 * 25 = 30%.
std::string height_remark(const TVerbinding& v) {
    const double h = v.hoogteVerschil;
    return "Opm: Verbinding " + v.naam + " overbrugt meer dan 4m (" + format_float(h, "0.00") +
           " m). De doorstroomcapaciteit is in de berekening met " + format_float((h - 4) * 25, "0") +
           "% gereduceerd.";
}

// Full means exactly this number of passers, not at least; the type is matched on a part of its
// text.
bool full_against_escape(const std::string& type, int passers) {
    return (contains(type, "nieuw") && passers == 37) || (contains(type, "bestaand") && passers == 60);
}

} // namespace

void sorteerfout(std::vector<Tfout>& entries, int high) {
    exchange_sort(entries, 1, high, [](const Tfout& a, const Tfout& b) { return a.tijd < b.tijd; });
}

std::string issue_line_number(int i) {
    return (std::to_string(i) + ": ").substr(0, 2);
}

IssueLines verzamel_fouten(Model& model) {
    IssueLines result;
    // Makes positions 1 to nrfouten valid before the sort and drops what lies behind them.
    model.foutlijst.resize(model.nrfouten + 1);
    sorteerfout(model.foutlijst, model.nrfouten);
    for (int i = 1; i <= model.nrfouten; ++i) {
        const Tfout& f = model.foutlijst[i];
        if (f.foutstr.empty())
            continue;
        std::string line = issue_line_number(i) + " " + f.foutstr;
        if (contains(f.foutstr, "Opm:")) {
            ++result.nrOpmerkingen;
        } else {
            // A negative time stands for an issue without a time; the bracket opened here is
            // closed by the branches below.
            if (f.tijd >= 0)
                line += " (tijd: " + format_tijd(f.tijd);
            if (f.brandindex >= 1)
                line += " brandgebied: " + model.gebieden[f.brandindex].naam + ")";
            else
                line += contains(line, "uggestie") ? ":(" : ")";
        }
        result.lines.push_back(line);
        result.entries.push_back(i);
    }
    return result;
}

// One step covers 30 units of time: 95 gives step 3. Truncation goes towards zero, so an issue
// without a time (-1) lands on step 0.
int issue_time_step(int tijd) {
    return static_cast<int>(std::trunc(tijd / 30.0 + 0.00001));
}

int scenario_item(const std::vector<int>& itemScenarios, int brandindex) {
    auto it = std::find(itemScenarios.begin(), itemScenarios.end(), brandindex);
    return it == itemScenarios.end() ? 0 : static_cast<int>(it - itemScenarios.begin());
}

std::optional<ZoomSquare> issue_zoom_square(const Model& model, const Tfout& issue) {
    if (issue.o1 + issue.o2 + issue.o3 < 1)
        return std::nullopt;
    double left = kFar, right = -kFar, bottom = kFar, top = -kFar;
    if (issue.o1 > 0) {
        const TVerbinding& v = model.verbindingen[issue.o1];
        left = std::min({left, v.lc_X0, v.lc_X1});
        right = std::max({right, v.lc_X0, v.lc_X1});
        bottom = std::min({bottom, v.lc_Y0, v.lc_Y1});
        top = std::max({top, v.lc_Y0, v.lc_Y1});
    }
    for (int g : {issue.o2, issue.o3}) {
        if (g <= 0)
            continue;
        // lc_x and lc_y are the middle of the area, so half its size goes to either side.
        const Tgebied& a = model.gebieden[g];
        left = std::min(left, a.lc_x - a.lc_breed / 2);
        right = std::max(right, a.lc_x + a.lc_breed / 2);
        bottom = std::min(bottom, a.lc_y - a.lc_hoog / 2);
        top = std::max(top, a.lc_y + a.lc_hoog / 2);
    }
    const double cx = (left + right) / 2;
    const double cy = (bottom + top) / 2;
    // d is half the side of the square: a box of 10 by 4 gives a square of 20 by 20, and a single
    // point one of 4 by 4.
    const double d = std::max({right - left, top - bottom, kMinZoomHalfSide});
    return ZoomSquare{cx - d, cy - d, cx + d, cy + d};
}

std::string issues_clipboard_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\r" + line;
    return text;
}

void append_height_remarks(Model& model) {
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        const TVerbinding& v = model.verbindingen[i];
        if (!v.deleted && climbs_between_four_and_six(v))
            add_issue(model, i, v.van_index, v.naar_index, height_remark(v), 0, 0);
    }
}

void append_suggestions(Model& model, int tijd) {
    if (!model.up_to_date)
        return;
    const int before = model.nrfouten;
    for (int j = 1; j <= model.nrverbindingen; ++j) {
        const TVerbinding& v = model.verbindingen[j];
        if (v.deleted)
            continue;
        const std::string name = "Verbinding " + v.naam;
        // 9999 counts as no limit set, here and for the way back.
        if (v.maxpersheen != 9999)
            add_issue(model, j, v.van_index, v.naar_index,
                        name + " heeft bep. maxpers heen : " + std::to_string(v.maxpersheen), tijd, 0);
        if (climbs_between_four_and_six(v))
            add_issue(model, j, v.van_index, v.naar_index, height_remark(v), 0, 0);
        if (v.maxpersterug != 9999)
            add_issue(model, j, v.van_index, v.naar_index,
                        name + " heeft bep. maxpers terug : " + std::to_string(v.maxpersterug), tijd, 0);
        if (full_against_escape(v.typeheen, v.passheen))
            add_issue(model, j, v.van_index, v.naar_index,
                        name + " heen: draait tegen de vluchtrichting in en is VOL", tijd, 0);
        // For the way back the two areas change places.
        if (full_against_escape(v.typeterug, v.passterug))
            add_issue(model, j, v.naar_index, v.van_index,
                        name + " terug: draait tegen de vluchtrichting in en is VOL", tijd, 0);
    }
    // Without a time or an object, this line shows no time and gives no square to zoom to.
    if (model.nrfouten == before)
        add_issue(model, 0, 0, 0, "Geen suggesties", -1, 0);
}

} // namespace zob
