/*
 * Puts one scenario and one time step of the stored results on the drawing and lets the user
 * choose both. Two shared model values steer it: brand_Gindex, the index of the fire area and also
 * the index into resultaten, with 0 for no fire, and viewtijdstap, the step. A choice from the
 * list or the drawing sets brand_Gindex, builds the fire zone when it is above 0, colours the
 * areas and redraws. A slider change copies the step's stored numbers into the records, redraws
 * and rewrites the memo.
 */
#include "drawing/results_view.h"

#include "cad/lc_api.h"
#include "calculation/analysis.h"
#include "calculation/fire_zones.h"
#include "calculation/index_text.h"
#include "drawing/area_colours.h"
#include "drawing/full_redraw.h"
#include "drawing/prefetch.h"
#include "model/lookups.h"
#include "util/numbers.h"
#include "model/sorting.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace zob {

namespace {

const char* const kNietUpToDate = "Resultaten niet up-to-date";

// A memo number right-aligned to four characters; longer numbers are shown whole.
std::string memo_number(long long n) {
    std::string text = std::to_string(n);
    // A 7 becomes three blanks and a 7, while 12345 keeps its five characters. The test also keeps
    // the unsigned subtraction below from wrapping round for longer texts.
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), ' ');
    return text;
}

// Records ahead for the walks over every record: their work per record is small.
constexpr int kAhead = 16;

// Whole persons a connection can pass in one 30-second step at dc persons per second. The small
// addition keeps a product that rounding left just under a whole number, such as 32.9999999999, at
// 33 instead of 32. Real fractions are dropped: dc 1.25 gives 37.5 and so 37.
int step_cap(double dc) {
    return static_cast<int>(std::trunc(30 * dc + 0.00001));
}

} // namespace

// The rank of an area in brand_changeExecute counts just the areas that pass here. The scenario
// list must therefore be filled by the same test, or each position after a differing area would
// point at the wrong one.
bool eligible_fire_area(const Tgebied& g) {
    return !g.deleted && g.soort == "gebied" && g.beschermdVR != "JA" && g.beschermdVR != "EXTRA" && !g.dummy;
}

// Needs brand_Gindex above 0, which both callers check. The fire area itself is entry 1 of the
// list and the first index in B0str, and both must be in place before bepaal_B0buren walks on from
// it. The list has a slot for each area plus the unused slot 0.
void ResultsView::start_fire_zone() {
    Model& m = ctx_.model;
    Calculation& c = ctx_.calc;
    c.nrB0buren = 1;
    c.B0buren.assign(static_cast<std::size_t>(m.nrgebieden) + 1, Tbrandbuur{});
    c.B0buren.at(1) = Tbrandbuur{m.brand_Gindex, 0};
    c.B0str = framed(m.brand_Gindex);
    bepaal_B0buren(m, c, m.brand_Gindex, 0);
}

void ResultsView::brand_changeExecute() {
    Model& m = ctx_.model;
    DrawingControls& controls = ctx_.controls;
    // With fewer than two entries there is no fire scenario to pick, and brand_Gindex keeps the
    // value it had.
    if (controls.scenarioCount() >= 2) {
        m.brand_Gindex = 0;
        std::vector<Tnaam> names(static_cast<std::size_t>(m.nrgebieden) + 1);
        for (int i = 0; i <= m.nrgebieden; ++i)
            names.at(i) = Tnaam{i, m.gebieden.at(i).naam};
        sorteer(names);
        const int wanted = controls.scenarioIndex();
        // Position 0 in the list is the scenario without fire. The rank is raised before it is
        // compared, so 0 never matches and brand_Gindex stays 0, as it does for a position beyond
        // the last eligible area. With the names A, B and C where B is not eligible, position 2
        // gives C.
        int rank = 0;
        for (int k = 1; k <= m.nrgebieden; ++k) {
            const int i = names.at(k).index;
            if (!eligible_fire_area(m.gebieden.at(i)))
                continue;
            if (++rank == wanted) {
                m.brand_Gindex = i;
                break;
            }
        }
    }

    // The first area that is not deleted stands for the whole scenario: its last computed step
    // becomes the end of the slider. Without such an area the method stops here, before zone,
    // colours and redraw.
    int f = 1;
    while (f <= m.nrgebieden && m.gebieden.at(f).deleted)
        ++f;
    if (f > m.nrgebieden) {
        ctx_.ui.message("Aantal beschikbare gebieden is te klein =0");
        return;
    }
    if (m.resultaten[m.brand_Gindex].has_area(f)) {
        const int last = m.resultaten[m.brand_Gindex].area_lastcalc(f);
        controls.setSliderMax(last);
        controls.setSliderPosition(last);
        TrackBar1Change();
    }

    // TrackBar1Change above has already redrawn, but with the zone of the previous choice. The
    // zone is therefore rebuilt or emptied here, and colours and drawing are done again after it.
    if (m.brand_Gindex > 0) {
        start_fire_zone();
    } else {
        ctx_.calc.nrB0buren = 0;
        ctx_.calc.B0str.clear();
    }
    kleur_gebieden(m, ctx_.calc, ctx_.state);
    full_redraw(ctx_);
}

// The time is read back from the label on the form, so a caller that changes the time must set
// that label first, as TrackBar1Change does.
void ResultsView::show_result_status() {
    const Model& m = ctx_.model;
    if (!m.up_to_date) {
        ctx_.controls.setResultLine(kNietUpToDate);
        return;
    }
    std::string line = m.brand_Gindex == 0 ? "    Ontruiming zonder brand"
                                           : "    Brandruimte: " + m.gebieden.at(m.brand_Gindex).naam;
    ctx_.controls.setResultLine(line + "  tijd: " + ctx_.controls.timeLabel());
}

void ResultsView::TrackBar1Change() {
    Model& m = ctx_.model;
    DrawingControls& controls = ctx_.controls;
    // Without a scenario text nothing is touched: time, records and drawing stay as they were.
    if (controls.scenarioText().empty())
        return;
    const int b = m.brand_Gindex;
    const int s = controls.sliderPosition();
    // A step lasts 30 seconds, so slider position 4 shows 120 seconds.
    viewtijd = s * 30;
    viewtijdstr = format_tijd(viewtijd);
    m.viewtijdstap = s;
    controls.setTimeLabel(viewtijdstr);
    controls.processPaintEvents();

    const ScenarioBlock& r = m.resultaten[b];
    StepValues& kept = ctx_.state.stepValues;
    // The copy of this step's values is marked not live while it is being filled, so that no
    // reader takes it for complete. Scenario and step are stored with it because readers ask for
    // values by both. Slot 0 is unused, as in the records.
    kept.live = false;
    kept.scenario = b;
    kept.step = s;
    kept.areas.assign(static_cast<std::size_t>(std::max(m.nrgebieden, 0)) + 1, {});
    kept.connections.assign(static_cast<std::size_t>(std::max(m.nrverbindingen, 0)) + 1, {});
    for (int i = 1; i <= m.nrgebieden; ++i) {
        if (const int next = record_ahead<kAhead>(m.gebieden, m.nrgebieden, i); next > 0) {
            const Tgebied& later = m.gebieden[static_cast<std::size_t>(next)];
            prefetch_fields(later.deleted, later.personen_act, later.quarantaine);
            r.prefetch_area(next, s);
        }
        Tgebied& g = m.gebieden.at(i);
        if (g.deleted)
            continue;
        // An area without stored results keeps its earlier personen_act, and its entry in the copy
        // stays unset.
        if (r.has_area(i)) {
            g.personen_act = r.personen(i, s);
            kept.areas[static_cast<std::size_t>(i)] = {g.personen_act, true};
        }
        g.quarantaine = 0;
    }
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        if (const int next = record_ahead<kAhead>(m.verbindingen, m.nrverbindingen, i); next > 0) {
            const TVerbinding& later = m.verbindingen[static_cast<std::size_t>(next)];
            prefetch_fields(later.deleted, later.passheen, later.gevuld, later.dc_heen, later.tviddheen);
            r.prefetch_connection(next, s);
        }
        TVerbinding& v = m.verbindingen.at(i);
        if (v.deleted || !r.has_connection(i))
            continue;
        v.passheen = r.passheen(i, s);
        v.passterug = r.passterug(i, s);
        v.gevuld = false;
        // Step 0 has no step before it to subtract, so no flow can be derived and the connection
        // is shown as not full.
        if (s == 0)
            continue;
        // The stored passes run on from step to step, so the difference with the previous step is
        // the number of persons who passed during this one.
        const int dheen = v.passheen - r.passheen(i, s - 1);
        const int dterug = v.passterug - r.passterug(i, s - 1);
        kept.connections[static_cast<std::size_t>(i)] = {dheen, dterug, true};
        // Full means that a direction is in use and has no room left, or that this step's flow
        // reached the step's capacity. With dc_heen 1.5 the capacity is 45; passes going from 55
        // to 100 give a flow of 45, so gevuld becomes true. The tests for more than 0 keep an
        // unused direction with capacity 0 from counting as full.
        const int capH = step_cap(v.dc_heen);
        const int capT = step_cap(v.dc_terug);
        const int limH = std::min(capH, v.tviddheen - v.passheen);
        const int limT = std::min(capT, v.tviddterug - v.passterug);
        v.gevuld = (limT <= 0 && v.passterug > 0) || (limH <= 0 && v.passheen > 0) ||
                   (dheen >= capH && dheen > 0) || (dterug >= capT && dterug > 0);
    }

    show_result_status();
    // Opens the copied step values to readers just for the redraw and the memo below. The
    // destructor closes them when the method is left, also by an exception, so later changes to
    // the records are not answered with old values.
    struct Live {
        StepValues& kept;
        explicit Live(StepValues& k) : kept(k) { kept.live = true; }
        ~Live() { kept.live = false; }
    } live{kept};
    m.GlobRegenerate = false;
    full_redraw(ctx_);
    m.GlobRegenerate = true;
    toolbutton5Execute();
}

void ResultsView::toolbutton20Execute() {
    Model& m = ctx_.model;
    const int block = model_space(ctx_.state);
    const int h = lcBlockGetFirstSel(block);
    if (h != 0) {
        lcBlockSelectEnt(block, h, 0);
        const int id = lcPropGetInt(h, LC_PROP_ENT_ID);
        // Choosing the area that already is the fire area gives 0, the scenario without fire.
        auto toggle = [&m](int g) { m.brand_Gindex = g == m.brand_Gindex ? 0 : g; };
        if (const int g = get_gebied_index(m, id); g > 0) {
            // The selected entity may be the area itself or a text that belongs to it. If it is
            // neither, brand_Gindex is left as it was; with nothing selected at all it becomes 0.
            toggle(g);
        } else {
            m.glob_select_id = -1;
            if (const int owner = get_text_connected_item(m, id); owner > 0)
                toggle(get_gebied_index(m, owner));
        }
    } else {
        m.brand_Gindex = 0;
    }
    // The owner of a text need not be an area, and that lookup is not tested above. A negative
    // result must not remain, because brand_Gindex is used as an index.
    m.brand_Gindex = std::max(m.brand_Gindex, 0);

    if (m.brand_Gindex > 0) {
        const Tgebied& g = m.gebieden.at(m.brand_Gindex);
        const char* refusal = nullptr;
        // An empty beschermdVR counts the same as "NEE": not protected. A refused area falls back
        // to the scenario without fire, and the rest of the method still runs.
        if ((!g.beschermdVR.empty() && g.beschermdVR != "NEE") || g.soort == "trappenhuis")
            refusal = "Een (extra) beschermde vluchtroute of trappenhuis kan niet als brand(sub)compartiment "
                      "worden gekozen";
        else if (g.dummy)
            refusal =
                "Een gebied zonder verbindingen en personen (dummy) kan niet als brand(sub)compartiment "
                "worden gekozen";
        if (refusal != nullptr) {
            ctx_.ui.message(refusal);
            ctx_.ui.focusDrawing();
            m.brand_Gindex = 0;
        }
    }

    show_result_status();
    // The zone is rebuilt from an empty list, as a scenario change does, so the walk never writes
    // past the list of an earlier, smaller model.
    if (m.brand_Gindex > 0)
        start_fire_zone();
    kleur_gebieden(m, ctx_.calc, ctx_.state);
    lcBlockUnselect(block);
    ctx_.controls.setSliderPosition(ctx_.controls.sliderMax());
    full_redraw(ctx_);
}

void ResultsView::button4Execute() {
    // The results are dropped before the fire area is chosen, so that the status line written by
    // toolbutton20Execute already says they are not up to date.
    if (ctx_.controls.scenarioCount() < 2) {
        ctx_.controls.setUpToDateLabelVisible(true);
        ctx_.model.up_to_date = false;
        ctx_.controls.clearScenarioItems();
        ctx_.controls.setSliderMax(0);
    }
    toolbutton20Execute();
}

void ResultsView::BitBtn12Click() {
    Model& m = ctx_.model;
    Calculation& c = ctx_.calc;
    if (!m.up_to_date) {
        ctx_.ui.message("resultaten zijn niet up-to-date; bereken alle resultaten..");
        return;
    }
    if (c.nr_scenarios < 2) {
        ctx_.ui.message("Bereken eerst alle scenarios..");
        return;
    }
    if (m.nrfouten > 0)
        ctx_.ui.message("Pas op, issues geconstateerd");

    // Passes add up over the steps, so the last computed step of a scenario holds its total, and
    // the highest total over the scenarios decides. Each direction is judged by itself: 100
    // persons is not marked, 101 is. Connections whose soort contains "trap" keep their earlier
    // marks.
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        TVerbinding& v = m.verbindingen.at(i);
        if (v.deleted || v.soort.find("trap") != std::string::npos)
            continue;
        int heen = 0;
        int terug = 0;
        for (int k = 1; k <= c.nr_scenarios; ++k) {
            // Scenarios are counted from 1 and list items from 0. An item whose text gives no area
            // index is skipped.
            const int g = get_gebiedindex(m, ctx_.controls.scenarioItem(k - 1));
            if (g < 0)
                continue;
            m.brand_Gindex = g;
            const ScenarioBlock& r = m.resultaten[g];
            const int s = r.area_lastcalc(g);
            heen = std::max(heen, r.passheen(i, s));
            terug = std::max(terug, r.passterug(i, s));
        }
        v.LT100heen = heen > 100;
        v.LT100terug = terug > 100;
    }

    m.viewtijdstap = 0;
    // LT100 is true just while the scenario and slider are put back, so a drawing that shows the
    // marks has to happen within these calls. The loop above used brand_Gindex as a work variable,
    // hence its return to 0.
    m.LT100 = true;
    m.brand_Gindex = 0;
    c.B0str.clear();
    ctx_.controls.selectScenario(0);
    ctx_.controls.setSliderPosition(ctx_.controls.sliderMax());
    ctx_.controls.setSliderPosition(0);
    m.LT100 = false;
}

void ResultsView::toolbutton5Execute() {
    const Model& m = ctx_.model;
    const int b = m.brand_Gindex;
    const int s = m.viewtijdstap;
    int gebieden = 0, trapdelen = 0, uitgangen = 0, deuren = 0;
    // Person sums in 64 bits: a project file may hold counts whose sum overflows an int.
    long long totaal = 0, inTrap = 0, overig = 0, bedreigd = 0;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        if (const int next = record_ahead<kAhead>(m.gebieden, m.nrgebieden, i); next > 0) {
            const Tgebied& later = m.gebieden[static_cast<std::size_t>(next)];
            prefetch_fields(later.deleted, later.personen, later.soort);
        }
        const Tgebied& g = m.gebieden.at(i);
        if (g.deleted)
            continue;
        totaal += g.personen;
        int nu = 0;
        // During a slider change the numbers come from the copy TrackBar1Change has just filled;
        // otherwise the pointer is null and the stored results are read. When the results are out
        // of date, nu stays 0 and the lines built from it are left out below.
        if (m.up_to_date) {
            const StepValues::Persons* kept = ctx_.state.stepValues.area(b, s, i);
            nu = kept != nullptr ? kept->personen : m.resultaten[b].personen(i, s);
        }
        // Sizes first: most areas are no stairwell part, and this runs at every step.
        if (std::string_view(g.soort) == "trappenhuis") {
            ++trapdelen;
            inTrap += nu;
        } else {
            ++gebieden;
            overig += nu;
            // Threatened are the persons in the fire area itself and in the areas whose index is
            // in B60str. Persons in stairwell parts are counted apart and never among them.
            if (i == b || (!ctx_.calc.B60str.empty() && holds(ctx_.calc.B60str, i)))
                bedreigd += nu;
        }
    }
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        if (const int next = record_ahead<kAhead>(m.verbindingen, m.nrverbindingen, i); next > 0)
            prefetch_fields(m.verbindingen[static_cast<std::size_t>(next)].deleted);
        const TVerbinding& v = m.verbindingen.at(i);
        if (v.deleted)
            continue;
        if (v.uitgang)
            ++uitgangen;
        else
            ++deuren;
    }
    auto line = [](const char* label, long long n) { return std::string(label) + "\t" + memo_number(n); };
    std::vector<std::string> lines{line("Aantal gebieden  : ", gebieden),
                                   line("Aantal trapdelen : ", trapdelen),
                                   line("Aantal uitgangen : ", uitgangen),
                                   line("Aantal deuren    : ", deuren),
                                   "..........",
                                   line("Personen totaal  : ", totaal)};
    lines.push_back("..........");
    if (m.up_to_date) {
        lines.push_back(line("Personen in trap : ", inTrap));
        lines.push_back(b > 0 ? line("Personen bedreigd: ", bedreigd) : line("Personen overig  : ", overig));
        // Persons outside are not stored but are what remains: of 120 in total, with 70 in areas
        // and 20 on stairs, 30 are outside.
        lines.push_back(line("Personen buiten  : ", totaal - overig - inTrap));
    } else {
        lines.push_back("Resultaten niet actueel");
        lines.push_back("Voer nieuwe berekening uit");
    }
    ctx_.controls.setMemoLines(lines);
}

void ResultsView::cb_show2derunClick() {
    ctx_.controls.clearScenarioList();
    ctx_.controls.setSliderMax(0);
}

} // namespace zob
