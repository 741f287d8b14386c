/*
 * Runs the commands behind the calculation buttons on a small building, without a real window, and
 * checks what the window would be told: scenarios, titles, progress, status texts, issues and
 * button states. Gebouw ties the model, the calculation and a recording interface together; a test
 * changes the model or the chosen fire area, calls a command and reads the recorded calls. Besides
 * complete runs, the tests cover a stop by the user, refused models and an error on the way, after
 * which the window must be idle again.
 */
#include "mainwindow/calculation_commands.h"

#include "calculation/analysis.h"
#include "support/model_builder.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zob {
namespace {

// Records the window controls of the calculation buttons as well.
class DriverUi : public test::RecordingUi, public CalculationControls {
public:
    // titles and the bool lists keep each call in order, so a test can check a whole sequence;
    // scenarios is emptied by clearScenarios() and holds what the list shows at the moment.
    std::vector<std::string> titles;
    std::vector<std::string> scenarios;
    std::vector<std::vector<std::string>> issueLines;
    std::vector<bool> stopVisible;
    std::vector<bool> drawingEnabled;
    int issuesShown = 0;
    int beeps = 0;
    int redraws = 0;
    // Lets a test act in the middle of a calculation, as a user's click does while events are
    // processed.
    std::function<void()> onEvents;

    void setTitle(const std::string& t) override { titles.push_back(t); }
    void beep() override { ++beeps; }
    void showIssues() override { ++issuesShown; }
    void showIssueLines(const std::vector<std::string>& l) override { issueLines.push_back(l); }
    void clearScenarios() override { scenarios.clear(); }
    void addScenario(const std::string& n, int) override { scenarios.push_back(n); }
    void setStopVisible(bool v) override { stopVisible.push_back(v); }
    void setDrawingEnabled(bool e) override { drawingEnabled.push_back(e); }
    void syncFromDrawing() override {}
    void showProjectPage() override {}
    void resetIssueSearch() override {}
    void hideSidePanelPages() override {}
    void clearIssueList() override {}
    void showFirstScenario() override {}
    void redraw() override { ++redraws; }
    int addHighStairRemarks() override { return 0; }
    void setCheckModelVisible(bool) override {}
    void setUpToDateLabelVisible(bool) override {}
    void processEvents() override {
        RecordingUi::processEvents();
        if (onEvents)
            onEvents();
    }
};

// Berging (50 persons) -> Hal -> Zaal -> exit; Aula, a protected escape route beside the hall, is no
// fire scenario.
struct Gebouw {
    test::ModelBuilder b;
    Calculation c;
    DriverUi ui;
    // Initialised from the three members above it, so it must stay below them. DriverUi plays both
    // interfaces and is therefore passed twice.
    CalculationCommands commands{b.model(), c, ui, ui};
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
};

TEST(CalculationCommands, AllScenariosInNameOrderWithProgressAndEndTexts) {
    Gebouw t;
    t.m().up_to_date = false;
    t.commands.all_btn_allClick();
    // The run without fire comes first, then the fire areas by name. Aula would sort before
    // Berging but is left out.
    EXPECT_EQ(t.ui.scenarios,
              (std::vector<std::string>{"ontruiming zonder brand", "Berging", "Hal", "Zaal"}));
    EXPECT_EQ(t.ui.titles, (std::vector<std::string>{"25% Zobrelin", "50% Zobrelin", "75% Zobrelin",
                                                     "100% Zobrelin", "Zobrelin"}));
    EXPECT_EQ(t.ui.progresses, (std::vector<int>{25, 50, 75, 100, 100, 0}));
    EXPECT_EQ(t.ui.statuses.back(), "Berekeningen afgelopen");
    EXPECT_NE(std::find(t.ui.statuses.begin(), t.ui.statuses.end(), "brandruimte : Hal"),
              t.ui.statuses.end());
    EXPECT_NE(std::find(t.ui.statuses.begin(), t.ui.statuses.end(), "Ontruiming zonder brand : "),
              t.ui.statuses.end());
    // Every area shares the fire zone, so each fire scenario cuts off the storage room's last persons.
    ASSERT_EQ(t.m().nrfouten, 3);
    std::vector<int> branden;
    for (int i = 1; i <= 3; ++i) {
        const Tfout& f = t.m().foutlijst[static_cast<std::size_t>(i)];
        EXPECT_EQ(f.foutstr,
                  "De vluchtroutes in Berging zijn geblokkeerd door brand voordat het gebied ontruimd is");
        branden.push_back(f.brandindex);
    }
    EXPECT_EQ(branden, (std::vector<int>{t.berging, t.hal, t.zaal}));
    // When issues are found the issue list is shown, once, and the all-clear lines are not.
    EXPECT_TRUE(t.ui.issueLines.empty());
    EXPECT_EQ(t.ui.issuesShown, 1);
    EXPECT_EQ(t.ui.beeps, 1);
    EXPECT_EQ(t.ui.busyStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(t.ui.stopVisible, (std::vector<bool>{true, false}));
    EXPECT_FALSE(t.m().busycalc);
    EXPECT_TRUE(t.m().up_to_date);
    EXPECT_EQ(t.c.nr_scenarios, 4);
    // Results are kept under the index of the area on fire, with 0 for the run without fire.
    EXPECT_TRUE(t.m().resultaten[t.hal].has_area(0));
    EXPECT_FALSE(t.m().resultaten[t.aula].has_area(0));
    // Sixty progress lines per scenario: the 1st stands at 1/60, or 1.67%, shown as 002, the 20th
    // at 33.3%, shown as 033, and the 60th at 100.
    EXPECT_EQ(t.ui.statusLines.size(), 4u * 60u);
    EXPECT_EQ(t.ui.statusLines[0], "002/100");
    EXPECT_EQ(t.ui.statusLines[19], "033/100");
    EXPECT_EQ(t.ui.statusLines[59], "100/100");
}

TEST(CalculationCommands, ScenarioWithoutIssuesEndsWithTheAllClearLines) {
    Gebouw t;
    // 0 means that no area is on fire, so only the evacuation without fire is computed.
    t.m().brand_Gindex = 0;
    t.commands.een_btn_allClick();
    EXPECT_EQ(t.ui.scenarios, std::vector<std::string>{"ontruiming zonder brand"});
    EXPECT_EQ(t.m().nrfouten, 0);
    EXPECT_EQ(t.ui.issueLines, (std::vector<std::vector<std::string>>{
                                   {"Berekening afgelopen", "", "Geen bijzonderheden geconstateerd"}}));
    EXPECT_EQ(t.ui.issuesShown, 0);
    EXPECT_EQ(t.ui.beeps, 0);
    // Showing the first scenario draws it.
    EXPECT_EQ(t.ui.redraws, 0);
}

TEST(CalculationCommands, OneScenarioShowsHalfWayInTheTitle) {
    Gebouw t;
    t.m().brand_Gindex = t.hal;
    t.commands.een_btn_allClick();
    EXPECT_EQ(t.ui.scenarios, std::vector<std::string>{"Hal"});
    EXPECT_EQ(t.ui.titles, (std::vector<std::string>{"50% Zobrelin", "Zobrelin"}));
    EXPECT_EQ(t.m().resultaten[t.hal].area_lastcalc(0), 12);
    EXPECT_FALSE(t.m().resultaten[0].has_area(0));
}

TEST(CalculationCommands, OneScenarioThatIsNoLongerEligibleComputesNothing) {
    Gebouw t;
    // Aula is no fire scenario, so the choice yields nothing to compute. The run still comes to
    // its normal end, with the usual closing text and the busy flag cleared.
    t.m().brand_Gindex = t.aula;
    t.commands.een_btn_allClick();
    EXPECT_TRUE(t.ui.scenarios.empty());
    EXPECT_EQ(t.ui.statuses.back(), "Berekeningen afgelopen");
    EXPECT_FALSE(t.m().busycalc);
}

TEST(CalculationCommands, StopLetsTheFirstRunFinishThenEndsWithoutMarkingResultsUpToDate) {
    Gebouw t;
    t.m().up_to_date = false;
    int nested = 0;
    // The hook runs inside all_btn_allClick(), so the stop and the second start arrive while that
    // call is still on the stack.
    t.ui.onEvents = [&] {
        if (t.ui.eventsProcessed == 3) {
            t.commands.btn_stopClick();
            // A second start while the run winds down must do nothing.
            t.commands.btn_allClick();
            ++nested;
        }
    };
    t.commands.all_btn_allClick();
    // Shows that the hook really acted, and just once; otherwise the checks below would say
    // nothing about a stop.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(t.ui.statuses.back(), "Afgebroken door gebruiker");
    EXPECT_TRUE(t.ui.scenarios.empty());
    EXPECT_EQ(t.ui.progresses.back(), 0);
    EXPECT_EQ(t.ui.titles.back(), "Zobrelin");
    EXPECT_EQ(t.ui.busyStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(t.ui.stopVisible.back(), false);
    EXPECT_EQ(t.ui.drawingEnabled.back(), true);
    EXPECT_FALSE(t.m().busycalc);
    EXPECT_FALSE(t.m().up_to_date);
    // The first run of the first scenario ran to its end; no second-run step was made.
    EXPECT_EQ(t.ui.statusLines.size(), 60u);
    // A completed scenario ends at 12, as in the test of one scenario; the stopped one stays at 0.
    EXPECT_EQ(t.m().resultaten[0].area_lastcalc(0), 0);
    // The drawing is drawn anew from the records the stopped run left, at the start.
    EXPECT_EQ(t.ui.redraws, 1);
}

TEST(CalculationCommands, ModelWithoutPersonsIsRefused) {
    Gebouw t;
    // The storage room holds all persons of the building, so emptying it leaves none.
    t.b.g(t.berging).personen = 0;
    t.commands.all_btn_allClick();
    EXPECT_EQ(t.ui.messages,
              std::vector<std::string>{"Geen personen aanwezig in model: berekening afgebroken!"});
    ASSERT_EQ(t.m().nrfouten, 1);
    EXPECT_EQ(t.m().foutlijst[1].foutstr, "Te weinig gebieden, verbindingen of personen aanwezig");
    EXPECT_EQ(t.ui.issuesShown, 1);
    EXPECT_EQ(t.ui.beeps, 1);
    EXPECT_EQ(t.ui.busyStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(t.ui.drawingEnabled.back(), true);
    EXPECT_TRUE(t.ui.scenarios.empty());
    // A refused run has changed nothing that is drawn.
    EXPECT_EQ(t.ui.redraws, 0);
}

// The cases of the refusal are tested with the calculation; here the window's path of one of them.
TEST(CalculationCommands, TooManyPersonsAreRefusedLikeAModelWithoutPersons) {
    Gebouw t;
    // Each number fits a 32-bit int, but their sum of 3,000,000,000 is above its maximum of
    // 2,147,483,647, so a total kept in such an int would overflow before it could be compared
    // with the limit.
    t.b.g(t.berging).personen = 1'500'000'000;
    t.b.g(t.hal).personen = 1'500'000'000;
    t.commands.all_btn_allClick();
    const std::string text = "Het model heeft meer dan 10.000.000 personen; de berekening is niet gestart.";
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{text});
    ASSERT_EQ(t.m().nrfouten, 1);
    EXPECT_EQ(t.m().foutlijst[1].foutstr, text);
    EXPECT_EQ(t.ui.issuesShown, 1);
    EXPECT_EQ(t.ui.beeps, 1);
    EXPECT_EQ(t.ui.busyStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(t.ui.drawingEnabled.back(), true);
    // The refusal comes before the stop button is ever shown, although the busy state has already
    // gone on and off.
    EXPECT_TRUE(t.ui.stopVisible.empty());
    EXPECT_TRUE(t.ui.scenarios.empty());
    EXPECT_FALSE(t.m().busycalc);
}

// The model check comes before the scenarios are listed. Its findings go to the issue list, and
// the busy state ends as it does after a normal run.
TEST(CalculationCommands, ModelCheckIssuesEndTheCalculationBeforeAnyScenario) {
    Gebouw t;
    t.m().verbindingen[4].deleted = true; // no exit left
    t.commands.all_btn_allClick();
    EXPECT_GT(t.m().nrfouten, 0);
    EXPECT_EQ(t.m().foutlijst[1].foutstr, "Geen uitgangen aanwezig in het gebouw!");
    EXPECT_TRUE(t.ui.scenarios.empty());
    EXPECT_EQ(t.ui.issuesShown, 1);
    EXPECT_EQ(t.ui.busyStates, (std::vector<bool>{true, false}));
    EXPECT_FALSE(t.m().busycalc);
}

TEST(CalculationCommands, AnErrorDuringTheCalculationReturnsTheWindowToIdle) {
    Gebouw t;
    // The building has no area 99. The command must catch the error this raises, report it in one
    // message and tidy up the window.
    t.m().verbindingen[1].naar_index = 99; // a broken link
    t.commands.all_btn_allClick();
    ASSERT_EQ(t.ui.messages.size(), 1u);
    // rfind with position 0 tests for a prefix; what follows the prefix is left open.
    EXPECT_EQ(t.ui.messages[0].rfind("Berekening afgebroken door een fout: ", 0), 0u) << t.ui.messages[0];
    EXPECT_EQ(t.ui.busyStates.back(), false);
    EXPECT_EQ(t.ui.stopVisible.back(), false);
    EXPECT_EQ(t.ui.drawingEnabled.back(), true);
    EXPECT_TRUE(t.ui.scenarios.empty());
    EXPECT_FALSE(t.m().busycalc);
    // and a new calculation can start
    t.m().verbindingen[1].naar_index = t.hal;
    // Cleared so that the closing text checked below can only come from the second run.
    t.ui.statuses.clear();
    t.commands.all_btn_allClick();
    EXPECT_EQ(t.ui.statuses.back(), "Berekeningen afgelopen");
}

} // namespace
} // namespace zob
