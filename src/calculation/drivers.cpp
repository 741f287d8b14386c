#include "calculation/drivers.h"

#include "calculation/analysis.h"
#include "calculation/capacities.h"
#include "calculation/checked_access.h"
#include "calculation/debug_log.h"
#include "calculation/end_criteria.h"
#include "calculation/fire_zones.h"
#include "calculation/issues.h"
#include "calculation/person_counts.h"
#include "calculation/result_store.h"
#include "calculation/time_steps.h"
#include "calculation/two_runs.h"
#include "model/sorting.h"

#include <exception>
#include <optional>
#include <string>

namespace zob {

namespace {

const std::string kProgramma = "Zobrelin";

void vrijgeven(Model& m, UserInterface& ui) {
    m.busycalc = false;
    ui.busy_disable(false);
}

void toon_fouten(UserInterface& ui) {
    ui.showIssues();
    ui.beep();
}

std::string scenario_voortgang(const Model& m) {
    if (m.brand_Gindex == 0)
        return "Ontruiming zonder brand : " + gebied(m, 0).naam;
    return "brandruimte : " + gebied(m, m.brand_Gindex).naam;
}

bool scenario_klaar(const Model& m, const Calculation& c) {
    if (c.globstop)
        return true;
    return m.brand_Gindex == 0 ? c.tijd >= c.maxstappen * 30 : c.tijd >= 360;
}

// Why a model cannot be computed at all: the message shown, the issue listed and the area it concerns.
struct Refusal {
    std::string message;
    std::string issue;
    int area = 0;
};

std::optional<Refusal> refusal_of(const Model& m) {
    const long long personen = start_persons_total(m);
    if (m.nrverbindingen <= 1 || m.nrgebieden < 1 || personen == 0)
        return Refusal{personen == 0
                           ? "Geen personen aanwezig in model: berekening afgebroken!"
                           : "Te weinig gebieden/verbindingen/uitgangen aanwezig: berekening afgebroken!",
                       "Te weinig gebieden, verbindingen of personen aanwezig", 0};
    if (const PersonsRefusal p = persons_refusal(m); !p.text.empty())
        return Refusal{p.text, p.text, p.area};
    return std::nullopt;
}

// Returns false when the calculation ended before its last scenario (checks, a stop or Stop).
bool bereken_scenarios(Model& m, Calculation& c, UserInterface& ui) {
    m.nrfouten = 0;
    c.tijd = 0;
    ui.showProjectPage();
    m.busycalc = true;
    ui.busy_disable(true);
    ui.setDrawingEnabled(false);
    ui.resetIssueSearch();
    m.viewtijdstap = 0;

    if (const std::optional<Refusal> refusal = refusal_of(m)) {
        ui.message(refusal->message);
        c.globstop = true;
        add_issue(m, c, 0, refusal->area, 0, refusal->issue);
        toon_fouten(ui);
        ui.setDrawingEnabled(true);
        vrijgeven(m, ui);
        ui.focusDrawing();
        return false;
    }

    ui.clearIssueList();
    m.nrfouten = 0;
    c.globbreak = false;
    if (c.single_scenario == -1)
        m.brand_Gindex = 0;
    ui.setStopVisible(true);
    ui.clearScenarios();
    c.nr_scenarios = 0;

    ui.syncFromDrawing();
    pre_check(m, c, ui);
    if (m.nrfouten > 0) {
        c.nr_scenarios = 0;
        c.globstop = true;
        toon_fouten(ui);
        ui.setStopVisible(false);
        ui.setDrawingEnabled(true);
        vrijgeven(m, ui);
        ui.focusDrawing();
        return false;
    }

    const std::vector<Tnaam> lijst = scenariolijst(m);
    int maximum = 2;
    if (c.single_scenario == -1) {
        maximum = 0;
        for (const Tnaam& s : lijst)
            if (scenario_geschikt(m, s.index))
                ++maximum;
    }

    int teller = 0;
    for (const Tnaam& s : lijst) {
        if (!scenario_geschikt(m, s.index) || (c.single_scenario >= 0 && s.index != m.brand_Gindex))
            continue;
        ++teller;
        int procent = static_cast<int>(static_cast<long long>(teller) * 100 / maximum);
        ui.progress(procent);
        ui.setTitle(std::to_string(procent) + "% " + kProgramma);
        ui.processEvents();

        m.brand_Gindex = s.index;
        ui.addScenario(s.index == 0 ? "ontruiming zonder brand" : gebied(m, s.index).naam);
        c.nr_scenarios += 1;

        bepaal_max_standtijd(m, c);
        button3Click(m, c, ui);
        if (c.globstop) {
            if (m.nrfouten > 0)
                toon_fouten(ui);
            else
                ui.showProjectPage();
            ui.setDrawingEnabled(true);
            vrijgeven(m, ui);
            ui.setTitle(kProgramma);
            return false;
        }

        store_viewgegevens(m, c);
        c.globstop = false;
        do {
            if (c.globbreak) {
                ui.clearScenarios();
                ui.status("Afgebroken door gebruiker");
                ui.progress(0);
                ui.setStopVisible(false);
                ui.setDrawingEnabled(true);
                vrijgeven(m, ui);
                ui.setTitle(kProgramma);
                return false;
            }
            ui.status(scenario_voortgang(m));
            ui.processEvents();
            rekenen_totaal(m, c);
            store_viewgegevens(m, c);
            ui.processEvents();
            check_ontruiming(m, c);
        } while (!scenario_klaar(m, c));
    }

    m.up_to_date = true;
    ui.showFirstScenario();
    ui.progress(100);
    ui.progress(0);
    ui.status("Berekeningen afgelopen");
    ui.setStopVisible(false);
    ui.setUpToDateLabelVisible(false);
    int opmerkingen = ui.addHighStairRemarks();
    if (m.nrfouten == 0)
        ui.showIssueLines({"Berekening afgelopen", "", "Geen bijzonderheden geconstateerd"});
    else
        toon_fouten(ui);
    ui.setCheckModelVisible(m.nrfouten > opmerkingen);
    vrijgeven(m, ui);
    ui.setDrawingEnabled(true);
    m.need_update_view = false;
    ui.setTitle(kProgramma);
    ui.focusDrawing();
    return true;
}

} // namespace

bool scenario_geschikt(const Model& m, int index) {
    if (index == 0)
        return true;
    const Tgebied& g = gebied(m, index);
    return g.soort == "gebied" && g.beschermdVR != "JA" && g.beschermdVR != "EXTRA" && !g.dummy && !g.deleted;
}

std::vector<Tnaam> scenariolijst(const Model& m) {
    std::vector<Tnaam> lijst(static_cast<std::size_t>(m.nrgebieden) + 1);
    for (int i = 0; i <= m.nrgebieden; ++i) {
        lijst[static_cast<std::size_t>(i)].index = i;
        if (i > 0)
            lijst[static_cast<std::size_t>(i)].tekst = gebied(m, i).naam;
    }
    sorteer(lijst);
    return lijst;
}

void btn_allClick(Model& m, Calculation& c, UserInterface& ui) {
    if (m.busycalc)
        return;
    try {
        bereken_scenarios(m, c, ui);
    } catch (const std::exception& e) {
        // Whatever stopped the run, the window must come back to its idle state.
        c.globstop = true;
        c.globrestrun = false;
        m.up_to_date = false;
        ui.clearScenarios();
        ui.progress(0);
        ui.setStopVisible(false);
        ui.setDrawingEnabled(true);
        vrijgeven(m, ui);
        ui.setTitle(kProgramma);
        ui.message(std::string("Berekening afgebroken door een fout: ") + e.what());
        ui.focusDrawing();
    }
}

void all_btn_allClick(Model& m, Calculation& c, UserInterface& ui) {
    m.LT100 = false;
    c.single_scenario = -1;
    check_vultijd(m, c);
    btn_allClick(m, c, ui);
}

void een_btn_allClick(Model& m, Calculation& c, UserInterface& ui) {
    m.LT100 = false;
    c.single_scenario = m.brand_Gindex;
    check_vultijd(m, c);
    initRekenmodel(m, c);
    btn_allClick(m, c, ui);
}

void button3Click(Model& m, Calculation& c, UserInterface& ui) {
    ui.hideSidePanelPages();
    c.globstop = false;
    c.tijd = 0;
    c.glob_2derun = false;
    debug_log_create(m, c);
    pre_check(m, c, ui);
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        v.doodeinde = false;
        v.fout37pmin = false;
    }
    c.glob_doodeinde = deadend_checken(m, c);
    bepaal_max_standtijd(m, c);
    pre_rekenen(m, c);
    rekenen_voorbereiden(m, c, ui);
    c.tijd = 0;
    ui.refreshLineCoords();
    ui.status(scenario_voortgang(m));
    ui.processEvents();

    c.logteller = 0;
    c.tijd = 0;
    c.glob_2derun = false;
    store_viewgegevens(m, c);
    rekenen(m, c, ui);

    c.glob_2derun = true;
    store_Vpasses(m, c);
    rekenen_voorbereiden(m, c, ui);
    store_viewgegevens(m, c);
    load_Vpasses(m, c);
}

void btn_stopClick(Calculation& c) {
    c.globbreak = true;
}

void cbRekenmethodeChange(Model& m, Calculation& c, int itemIndex) {
    c.rekenmethode = itemIndex;
    initRekenmodel(m, c);
}

} // namespace zob
