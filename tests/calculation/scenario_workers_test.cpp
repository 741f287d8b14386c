#include "calculation/analysis.h"
#include "calculation/drivers.h"
#include "model/projectfile.h"
#include "support/building_generator.h"
#include "support/recording_ui.h"
#include "support/result_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <filesystem>
#include <string>
#include <vector>

// "Alle scenarios" runs its scenarios on several cores because, given the analysed model, a
// scenario's results depend on nothing another scenario leaves behind: each scenario computed on its
// own stores what the whole run stores for it. The run on workers must leave everything as the run
// one after the other does: results, issues in order, every progress report in order, the records'
// working fields and the calculation's state of the last scenario, and a stop within one step.

namespace zob {
namespace {

namespace fs = std::filesystem;

struct Case {
    std::string name;
    fs::path project;
    test::Gebouw gebouw;
};

std::vector<Case> cases() {
    std::vector<Case> uit{
        {"small_office", fs::path(ZOB_TEST_DATA) / "small_office.zbr", {}},
        {"kantoorgebouw", fs::path(ZOB_TEST_DATA).parent_path().parent_path() / "examples" / "kantoorgebouw.zbr", {}}};
    for (const test::Gebouw& g : {test::Gebouw{2, 4, 1}, test::Gebouw{3, 6, 2}, test::Gebouw{4, 9, 3},
                                  test::Gebouw{2, 30, 7}})
        uit.push_back({"generated_" + std::to_string(g.verdiepingen) + "x" + std::to_string(g.gebiedenPerVerdieping) +
                           "_" + std::to_string(g.zaad),
                       {},
                       g});
    return uit;
}

void PrintTo(const Case& k, std::ostream* out) { *out << k.name; }

// A model ready to compute, as the window has it after opening or drawing it.
struct Berekening {
    Model m;
    Calculation c;
    test::RecordingObserver observer;
    CalculationEnd end = CalculationEnd::Refused;

    explicit Berekening(const Case& k, unsigned workers) {
        if (k.project.empty()) {
            m = test::genereer_gebouw(k.gebouw);
        } else {
            m.init("/opt/zobrelin", ::testing::TempDir() + "/zob_scenario_workers");
            test::RecordingUi ui;
            ProjectData data;
            EXPECT_TRUE(read_inputfile(m, ui, k.project.string(), data)) << k.project;
        }
        initRekenmodel(m, c);
        start_personen(m, c);
        c.scenario_workers = workers;
    }
    CalculationEnd compute(int scenario) { return end = compute_scenarios(m, c, scenario, observer); }

    std::vector<int> begun() const {
        std::vector<int> uit;
        for (const CalculationProgress& r : observer.reports)
            if (r.stage == CalculationProgress::Stage::ScenarioBegins)
                uit.push_back(r.scenario);
        return uit;
    }
};

std::vector<std::string> reports(const test::RecordingObserver& o) {
    std::vector<std::string> uit;
    for (const CalculationProgress& r : o.reports)
        uit.push_back(std::to_string(static_cast<int>(r.stage)) + " " + std::to_string(r.scenario) + " " +
                      std::to_string(r.percent) + " " + r.text);
    return uit;
}

std::vector<std::string> issues_of(const Model& m, int scenario) {
    std::vector<std::string> uit;
    for (int k = 1; k <= m.nrfouten; ++k)
        if (m.foutlijst[static_cast<std::size_t>(k)].brandindex == scenario)
            uit.push_back(m.foutlijst[static_cast<std::size_t>(k)].foutstr);
    return uit;
}

void dbg(const TVerbinding& a, const TVerbinding& b) {
    if (!(a.viewid == b.viewid)) std::cout << "field viewid\n";
    if (!(a.index == b.index)) std::cout << "field index\n";
    if (!(a.textid == b.textid)) std::cout << "field textid\n";
    if (!(a.textid2 == b.textid2)) std::cout << "field textid2\n";
    if (!(a.blokId == b.blokId)) std::cout << "field blokId\n";
    if (!(a.naam == b.naam)) std::cout << "field naam\n";
    if (!(a.soort == b.soort)) std::cout << "field soort\n";
    if (!(a.lc_X0 == b.lc_X0)) std::cout << "field lc_X0\n";
    if (!(a.lc_X1 == b.lc_X1)) std::cout << "field lc_X1\n";
    if (!(a.lc_Y0 == b.lc_Y0)) std::cout << "field lc_Y0\n";
    if (!(a.lc_Y1 == b.lc_Y1)) std::cout << "field lc_Y1\n";
    if (!(a.naarHouden == b.naarHouden)) std::cout << "field naarHouden\n";
    if (!(a.vanHouden == b.vanHouden)) std::cout << "field vanHouden\n";
    if (!(a.houdenX == b.houdenX)) std::cout << "field houdenX\n";
    if (!(a.houdenY == b.houdenY)) std::cout << "field houdenY\n";
    if (!(a.text_dx == b.text_dx)) std::cout << "field text_dx\n";
    if (!(a.text_dy == b.text_dy)) std::cout << "field text_dy\n";
    if (!(a.lc_textangle == b.lc_textangle)) std::cout << "field lc_textangle\n";
    if (!(a.lcPijlIndexheen == b.lcPijlIndexheen)) std::cout << "field lcPijlIndexheen\n";
    if (!(a.lcPijlindexterug == b.lcPijlindexterug)) std::cout << "field lcPijlindexterug\n";
    if (!(a.brandwh == b.brandwh)) std::cout << "field brandwh\n";
    if (!(a.nivo == b.nivo)) std::cout << "field nivo\n";
    if (!(a.breedheen == b.breedheen)) std::cout << "field breedheen\n";
    if (!(a.breedterug == b.breedterug)) std::cout << "field breedterug\n";
    if (!(a.typeheen == b.typeheen)) std::cout << "field typeheen\n";
    if (!(a.typeterug == b.typeterug)) std::cout << "field typeterug\n";
    if (!(a.passheen60 == b.passheen60)) std::cout << "field passheen60\n";
    if (!(a.passterug60 == b.passterug60)) std::cout << "field passterug60\n";
    if (!(a.maxpassheen == b.maxpassheen)) std::cout << "field maxpassheen\n";
    if (!(a.maxpassterug == b.maxpassterug)) std::cout << "field maxpassterug\n";
    if (!(a.s_maxpassheen == b.s_maxpassheen)) std::cout << "field s_maxpassheen\n";
    if (!(a.s_maxpassterug == b.s_maxpassterug)) std::cout << "field s_maxpassterug\n";
    if (!(a.maxpersheen == b.maxpersheen)) std::cout << "field maxpersheen\n";
    if (!(a.maxpersterug == b.maxpersterug)) std::cout << "field maxpersterug\n";
    if (!(a.tviddheen == b.tviddheen)) std::cout << "field tviddheen\n";
    if (!(a.tviddterug == b.tviddterug)) std::cout << "field tviddterug\n";
    if (!(a.dt_maxpassheen == b.dt_maxpassheen)) std::cout << "field dt_maxpassheen\n";
    if (!(a.dt_maxpassterug == b.dt_maxpassterug)) std::cout << "field dt_maxpassterug\n";
    if (!(a.rest_dtheen == b.rest_dtheen)) std::cout << "field rest_dtheen\n";
    if (!(a.rest_dtterug == b.rest_dtterug)) std::cout << "field rest_dtterug\n";
    if (!(a.s_dt_maxpassheen == b.s_dt_maxpassheen)) std::cout << "field s_dt_maxpassheen\n";
    if (!(a.s_dt_maxpassterug == b.s_dt_maxpassterug)) std::cout << "field s_dt_maxpassterug\n";
    if (!(a.dt_vraag == b.dt_vraag)) std::cout << "field dt_vraag\n";
    if (!(a.passheen == b.passheen)) std::cout << "field passheen\n";
    if (!(a.passterug == b.passterug)) std::cout << "field passterug\n";
    if (!(a.heenleeg == b.heenleeg)) std::cout << "field heenleeg\n";
    if (!(a.terugleeg == b.terugleeg)) std::cout << "field terugleeg\n";
    if (!(a.dtheenleeg == b.dtheenleeg)) std::cout << "field dtheenleeg\n";
    if (!(a.dtterugleeg == b.dtterugleeg)) std::cout << "field dtterugleeg\n";
    if (!(a.fout37pmin == b.fout37pmin)) std::cout << "field fout37pmin\n";
    if (!(a.uitvoering == b.uitvoering)) std::cout << "field uitvoering\n";
    if (!(a.dc_heen == b.dc_heen)) std::cout << "field dc_heen\n";
    if (!(a.dc_terug == b.dc_terug)) std::cout << "field dc_terug\n";
    if (!(a.van_index == b.van_index)) std::cout << "field van_index\n";
    if (!(a.naar_index == b.naar_index)) std::cout << "field naar_index\n";
    if (!(a.zuig_V_index == b.zuig_V_index)) std::cout << "field zuig_V_index\n";
    if (!(a.deleted == b.deleted)) std::cout << "field deleted\n";
    if (!(a.moved == b.moved)) std::cout << "field moved\n";
    if (!(a.uitgang == b.uitgang)) std::cout << "field uitgang\n";
    if (!(a.actief == b.actief)) std::cout << "field actief\n";
    if (!(a.LT100heen == b.LT100heen)) std::cout << "field LT100heen\n";
    if (!(a.LT100terug == b.LT100terug)) std::cout << "field LT100terug\n";
    if (!(a.LT100passheen == b.LT100passheen)) std::cout << "field LT100passheen\n";
    if (!(a.LT100passterug == b.LT100passterug)) std::cout << "field LT100passterug\n";
    if (!(a.faseertijd == b.faseertijd)) std::cout << "field faseertijd\n";
    if (!(a.s_passheen == b.s_passheen)) std::cout << "field s_passheen\n";
    if (!(a.s_passterug == b.s_passterug)) std::cout << "field s_passterug\n";
    if (!(a.mem_passheen == b.mem_passheen)) std::cout << "field mem_passheen\n";
    if (!(a.mem_passterug == b.mem_passterug)) std::cout << "field mem_passterug\n";
    if (!(a.s_heenleeg == b.s_heenleeg)) std::cout << "field s_heenleeg\n";
    if (!(a.s_terugleeg == b.s_terugleeg)) std::cout << "field s_terugleeg\n";
    if (!(a.doodeinde == b.doodeinde)) std::cout << "field doodeinde\n";
    if (!(a.gevuld == b.gevuld)) std::cout << "field gevuld\n";
    if (!(a.opentrap == b.opentrap)) std::cout << "field opentrap\n";
    if (!(a.toselect == b.toselect)) std::cout << "field toselect\n";
    if (!(a.pdfTekst == b.pdfTekst)) std::cout << "field pdfTekst\n";
    if (!(a.lastTekst == b.lastTekst)) std::cout << "field lastTekst\n";
    if (!(a.currTekst == b.currTekst)) std::cout << "field currTekst\n";
    if (!(a.hoogteVerschil == b.hoogteVerschil)) std::cout << "field hoogteVerschil\n";
    if (!(a.selected == b.selected)) std::cout << "field selected\n";
    if (!(a.textselected == b.textselected)) std::cout << "field textselected\n";
    if (!(a.dx0 == b.dx0)) std::cout << "field dx0\n";
    if (!(a.dx1 == b.dx1)) std::cout << "field dx1\n";
    if (!(a.dy0 == b.dy0)) std::cout << "field dy0\n";
    if (!(a.dy1 == b.dy1)) std::cout << "field dy1\n";
}

// The records' fields a run works in, compared as a whole.
void expect_same_records(const Model& a, const Model& b) {
    ASSERT_EQ(a.nrgebieden, b.nrgebieden);
    ASSERT_EQ(a.nrverbindingen, b.nrverbindingen);
    for (int i = 0; i <= a.nrgebieden; ++i)
        EXPECT_TRUE(a.gebieden[static_cast<std::size_t>(i)] == b.gebieden[static_cast<std::size_t>(i)])
            << "gebied " << i;
    for (int j = 1; j <= a.nrverbindingen; ++j)
        if (!(a.verbindingen[static_cast<std::size_t>(j)] == b.verbindingen[static_cast<std::size_t>(j)])) {
            const TVerbinding& a_ = a.verbindingen[static_cast<std::size_t>(j)];
            const TVerbinding& b_ = b.verbindingen[static_cast<std::size_t>(j)];
            dbg(a_, b_);
            ADD_FAILURE() << "verbinding " << j;
        }
}

class ScenarioWorkers : public ::testing::TestWithParam<Case> {};

TEST_P(ScenarioWorkers, EachScenarioOnItsOwnStoresWhatTheWholeRunStores) {
    Berekening alle(GetParam(), 1);
    ASSERT_EQ(alle.compute(-1), CalculationEnd::Completed);
    const std::vector<int> scenarios = alle.begun();
    ASSERT_GT(scenarios.size(), 1u);
    for (int s : scenarios) {
        Berekening een(GetParam(), 1);
        ASSERT_EQ(een.compute(s), CalculationEnd::Completed) << "scenario " << s;
        EXPECT_TRUE(een.m.resultaten[s] == alle.m.resultaten[s]) << "scenario " << s;
        EXPECT_EQ(issues_of(een.m, s), issues_of(alle.m, s)) << "scenario " << s;
        EXPECT_EQ(een.m.nrfouten, static_cast<int>(issues_of(een.m, s).size()));
        if (s == scenarios.back())
            expect_same_records(een.m, alle.m);
    }
}

TEST_P(ScenarioWorkers, TheRunOnWorkersLeavesWhatTheRunOneByOneLeaves) {
    Berekening een(GetParam(), 1);
    Berekening vier(GetParam(), 4);
    // Twice on the same model: the second run finds the first one's results in the store.
    for (int keer = 0; keer < 2; ++keer) {
        een.observer.reports.clear();
        vier.observer.reports.clear();
        ASSERT_EQ(vier.compute(-1), een.compute(-1));
        EXPECT_EQ(reports(vier.observer), reports(een.observer));
        EXPECT_EQ(vier.observer.messages, een.observer.messages);
        EXPECT_TRUE(vier.m.resultaten == een.m.resultaten);
        EXPECT_EQ(test::scenario_summaries(vier.m), test::scenario_summaries(een.m));
        EXPECT_EQ(test::issue_lines(vier.m), test::issue_lines(een.m));
        EXPECT_EQ(vier.m.brand_Gindex, een.m.brand_Gindex);
        EXPECT_EQ(vier.m.up_to_date, een.m.up_to_date);
        expect_same_records(vier.m, een.m);
        vier.c.scenario_workers = een.c.scenario_workers;
        EXPECT_TRUE(vier.c == een.c);
        vier.c.scenario_workers = 4;
    }
}

// Stop, asked for at the same poll in both runs, ends the run there: nothing is reported after it,
// the scenarios begun are the same, and no later scenario has results.
TEST_P(ScenarioWorkers, StopEndsTheRunAtTheSamePoll) {
    for (int poll : {1, 4, 9}) {
        Berekening een(GetParam(), 1);
        Berekening vier(GetParam(), 4);
        std::vector<std::size_t> reportsAtStop;
        for (Berekening* r : {&een, &vier}) {
            int polls = 0;
            r->observer.stop = [r, poll, &polls, &reportsAtStop] {
                if (++polls < poll)
                    return false;
                reportsAtStop.push_back(r->observer.reports.size());
                return true;
            };
        }
        const CalculationEnd end = een.compute(-1);
        EXPECT_EQ(vier.compute(-1), end) << "poll " << poll;
        if (end != CalculationEnd::Stopped)
            continue;
        ASSERT_EQ(reportsAtStop.size(), 2u);
        EXPECT_EQ(een.observer.reports.size(), reportsAtStop[0]);
        EXPECT_EQ(vier.observer.reports.size(), reportsAtStop[1]);
        EXPECT_EQ(reports(vier.observer), reports(een.observer));
        EXPECT_TRUE(vier.c.globbreak);
        EXPECT_EQ(vier.m.brand_Gindex, een.m.brand_Gindex);
        EXPECT_EQ(vier.c.nr_scenarios, een.c.nr_scenarios);
        const std::vector<int> begun = vier.begun();
        for (int s = 0; s <= vier.m.nrgebieden; ++s)
            EXPECT_EQ(vier.m.resultaten.has(s), std::find(begun.begin(), begun.end(), s) != begun.end())
                << "scenario " << s;
        // The scenarios before the last one begun are complete.
        for (std::size_t k = 0; k + 1 < begun.size(); ++k)
            EXPECT_TRUE(vier.m.resultaten[begun[k]] == een.m.resultaten[begun[k]]) << "scenario " << begun[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Buildings, ScenarioWorkers, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
} // namespace zob
