#include "calculation/drivers.h"

#include "calculation/analysis.h"
#include "support/model_builder.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The calculation of a model's scenarios through its one call, with no window and no drawing engine:
// only the calculation and the model store are linked.

namespace zob {
namespace {

using Stage = CalculationProgress::Stage;

// Berging (50 persons) -> Hal -> Zaal -> exit; Aula, a protected escape route beside the hall, is no
// fire scenario.
struct Gebouw {
    test::ModelBuilder b;
    Calculation c;
    test::RecordingObserver observer;
    int berging = 0, hal = 0, zaal = 0, aula = 0;

    Gebouw() {
        const test::SmallBuilding s = test::build_small_building(b);
        berging = s.berging;
        hal = s.hal;
        zaal = s.zaal;
        aula = s.aula;
        initRekenmodel(b.model(), c);
    }
    Model& m() { return b.model(); }
    std::vector<CalculationProgress> reports(Stage stage) const {
        std::vector<CalculationProgress> uit;
        for (const CalculationProgress& r : observer.reports)
            if (r.stage == stage)
                uit.push_back(r);
        return uit;
    }
};

TEST(Calculation, ComputesEveryScenarioAndReportsItsProgress) {
    Gebouw t;
    t.m().up_to_date = false;
    ASSERT_EQ(compute_scenarios(t.m(), t.c, -1, t.observer), CalculationEnd::Completed);
    EXPECT_TRUE(t.m().up_to_date);
    EXPECT_EQ(t.c.nr_scenarios, 4);
    EXPECT_TRUE(t.observer.messages.empty());

    // Scenarios in name order after the one without fire; the protected route is none.
    std::vector<int> scenarios, percents;
    for (const CalculationProgress& r : t.reports(Stage::ScenarioBegins)) {
        scenarios.push_back(r.scenario);
        percents.push_back(r.percent);
    }
    EXPECT_EQ(scenarios, (std::vector<int>{0, t.berging, t.hal, t.zaal}));
    EXPECT_EQ(percents, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_FALSE(t.m().resultaten[t.aula].has_area(0));

    // Every first run reports its 60 steps; the second runs report the scenario's text.
    const std::vector<CalculationProgress> eerste = t.reports(Stage::FirstRunStep);
    ASSERT_EQ(eerste.size(), 4u * 60u);
    EXPECT_EQ(eerste[0].text, "002/100");
    EXPECT_EQ(eerste[59].text, "100/100");
    EXPECT_EQ(eerste[60].scenario, t.berging);
    EXPECT_EQ(eerste[60].percent, 50);
    std::vector<std::string> teksten;
    for (const CalculationProgress& r : t.reports(Stage::Scenario))
        if (teksten.empty() || teksten.back() != r.text)
            teksten.push_back(r.text);
    EXPECT_EQ(teksten, (std::vector<std::string>{"Ontruiming zonder brand : ", "brandruimte : Berging",
                                                 "brandruimte : Hal", "brandruimte : Zaal"}));

    // Everybody leaves without fire; every fire scenario cuts off the storage room's last persons.
    const ScenarioBlock& zonderBrand = t.m().resultaten[0];
    EXPECT_EQ(zonderBrand.personen(0, zonderBrand.area_lastcalc(0)), 50);
    ASSERT_EQ(t.m().nrfouten, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(t.m().foutlijst[static_cast<std::size_t>(i)].foutstr,
                  "De vluchtroutes in Berging zijn geblokkeerd door brand voordat het gebied ontruimd is");
}

TEST(Calculation, AStopRequestEndsBeforeTheNextSecondRunStep) {
    Gebouw t;
    t.m().up_to_date = false;
    // Asked during the first run of the second scenario: that run ends, then the calculation stops.
    t.observer.stop = [&t] { return t.reports(Stage::ScenarioBegins).size() == 2; };
    EXPECT_EQ(compute_scenarios(t.m(), t.c, -1, t.observer), CalculationEnd::Stopped);
    EXPECT_TRUE(t.c.globbreak);
    EXPECT_FALSE(t.m().up_to_date);
    EXPECT_EQ(t.reports(Stage::FirstRunStep).size(), 2u * 60u);
    EXPECT_EQ(t.m().resultaten[t.berging].area_lastcalc(0), 0);
    EXPECT_GT(t.m().resultaten[0].area_lastcalc(0), 0);
}

TEST(Calculation, OneScenarioOnly) {
    Gebouw t;
    EXPECT_EQ(compute_scenarios(t.m(), t.c, t.hal, t.observer), CalculationEnd::Completed);
    ASSERT_EQ(t.reports(Stage::ScenarioBegins).size(), 1u);
    EXPECT_EQ(t.reports(Stage::ScenarioBegins)[0].percent, 50);
    EXPECT_EQ(t.m().resultaten[t.hal].area_lastcalc(0), 12);
    EXPECT_FALSE(t.m().resultaten[0].has_area(0));
}

TEST(Calculation, ModelCheckIssuesEndItBeforeAnyScenario) {
    Gebouw t;
    t.m().verbindingen[4].deleted = true; // no exit left
    EXPECT_EQ(compute_scenarios(t.m(), t.c, -1, t.observer), CalculationEnd::CheckIssues);
    EXPECT_EQ(t.m().foutlijst[1].foutstr, "Geen uitgangen aanwezig in het gebouw!");
    EXPECT_TRUE(t.observer.reports.empty());
}

// Run under the sanitizers, this shows that no count reaches an overflow.
TEST(Calculation, PersonCountsBeyondTheLimitOrBelowZeroAreRefusedBeforeTheRun) {
    const std::string teVeel = "Het model heeft meer dan 10.000.000 personen; de berekening is niet gestart.";
    struct Case {
        const char* name;
        int berging, hal;
        std::string refusal; // empty: the calculation runs
        bool onHal;          // the issue refers to Hal
    };
    const std::vector<Case> cases{
        {"two areas of 1,500,000,000 (their sum overflows an int)", 1'500'000'000, 1'500'000'000, teVeel,
         false},
        {"one person over the limit", 5'000'000, 5'000'001, teVeel, false},
        {"a negative count", 50, -3,
         "Gebied Hal heeft een negatief aantal personen; de berekening is niet gestart.", true},
        {"exactly the limit", 5'000'000, 5'000'000, "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Gebouw t;
        t.b.g(t.berging).personen = k.berging;
        t.b.g(t.hal).personen = k.hal;
        const CalculationEnd end = compute_scenarios(t.m(), t.c, 0, t.observer);
        if (!k.refusal.empty()) {
            EXPECT_EQ(end, CalculationEnd::Refused);
            EXPECT_EQ(t.observer.messages, std::vector<std::string>{k.refusal});
            ASSERT_EQ(t.m().nrfouten, 1);
            EXPECT_EQ(t.m().foutlijst[1].foutstr, k.refusal);
            EXPECT_EQ(t.m().foutlijst[1].o2, k.onHal ? t.hal : 0);
            EXPECT_FALSE(t.m().resultaten[0].has_area(0));
            continue;
        }
        EXPECT_EQ(end, CalculationEnd::Completed);
        EXPECT_TRUE(t.observer.messages.empty());
        const Model& m = t.m();
        const int last = m.resultaten[0].area_lastcalc(0);
        EXPECT_EQ(last, t.c.maxstappen);
        for (int slot = 0; slot <= last; ++slot) {
            long long total = 0;
            for (int i = 0; i <= m.nrgebieden; ++i)
                total += m.resultaten[0].personen(i, slot);
            EXPECT_EQ(total, 10'000'000) << "slot " << slot;
        }
        EXPECT_GT(m.resultaten[0].personen(0, last), 0);
    }
}

TEST(Calculation, ScenarioListPutsNoFireFirstAndSortsByCodeUnits) {
    test::ModelBuilder b;
    for (const char* n : {"b", "B", "a", "\xc3\xa9", "A"}) // é sorts after the ASCII letters
        b.area(n);
    std::vector<std::string> namen;
    for (const Tnaam& s : scenariolijst(b.model()))
        namen.push_back(s.tekst);
    EXPECT_EQ(namen, (std::vector<std::string>{"", "A", "B", "a", "b", "\xc3\xa9"}));
}

} // namespace
} // namespace zob
