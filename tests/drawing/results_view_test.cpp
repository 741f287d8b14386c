/*
 * Checks what the results view shows for a chosen scenario and time step. Selecting a list item
 * sets the fire area and moves the slider; the slider's callback then copies the stored results of
 * that step into the model and updates colours, texts and memo. The fixture fills the results by
 * simple formulas, so expected numbers can be worked out by hand. Because the controls call back
 * into the view, one selection sets off this whole chain, while tests that write control fields
 * directly start from a state without any of it.
 */
#include "calculation/analysis.h"
#include "drawing/area_colours.h"
#include "drawing/full_redraw.h"
#include "tools_fixture.h"

#include <gmock/gmock.h>

namespace zob::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Kantoor (1) and Hal (2) joined by a door without fire resistance, a stairwell part Trap (3), a
// protected route Gang (4), with stored results for the scenarios without fire, Kantoor and Hal:
// area i holds 10 × i + s persons at step s, the door has passed 5 × s "heen" persons.
class ResultsViewTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        rectangleArea(0, 0, 40, 30);
        rectangleArea(40, 0, 80, 30);
        rectangleStair(90, 0, 100, 30);
        rectangleArea(-40, 0, 0, 30);
        // The line crosses x = 40, the shared border of the first two areas, and so joins them.
        door(30, 15, 50, 15);
        const char* names[] = {"", "Kantoor", "Hal", "Trap", "Gang"};
        for (int i = 1; i <= 4; ++i)
            model.gebieden.at(i).naam = names[i];
        model.gebieden.at(4).beschermdVR = "JA";
        model.verbindingen.at(1).brandwh = "geen";
        // Run once names, protection and fire resistance are set, so that the check sees the
        // finished model.
        pre_check(model, calc, ui);

        // Three different last steps, so that a mix-up of scenarios shows in the slider's range.
        const int lastcalc[] = {12, 4, 7}; // per scenario 0, 1, 2
        for (int b = 0; b <= 2; ++b) {
            ScenarioBlock& r = model.resultaten.write(b);
            for (int i = 1; i <= 4; ++i) {
                // Steps after the last calculated one are filled too; the slider's range, and not
                // missing data, has to keep the view from going past it.
                for (int s = 0; s < kResultSteps; ++s)
                    r.store_area(i, s, 10 * i + s);
                r.set_area_lastcalc(i, lastcalc[b]);
            }
            for (int s = 0; s < kResultSteps; ++s)
                r.store_connection(1, s, 5 * s, 0);
            r.set_connection_lastcalc(1, lastcalc[b]);
        }
        model.up_to_date = true;
        calc.nr_scenarios = 3;
        // By name Hal comes before Kantoor, but their areas are 2 and 1. List position and area
        // number therefore differ, and using one for the other would fail.
        controls.items = {"Ontruiming zonder brand", "Hal", "Kantoor"};
        controls.onSliderChange = [this] { view.TrackBar1Change(); };
        controls.onScenarioChange = [this] { view.brand_changeExecute(); };
    }
    std::string areaColour(int i) { return colour(model.gebieden.at(i).id); }
};

TEST_F(ResultsViewTest, ListPositionBecomesTheFireAreaByNameOrderAndTheSliderRunsToTheLastStep) {
    struct Case {
        int item;
        int brand;
        int last;
        std::string status;
    };
    // A step is 30 seconds, so 7 steps read 03'30 and 12 read 06'00. The order goes from 7 down to
    // 4 and up to 12, so the range has to shrink as well as grow.
    for (const Case& c : std::vector<Case>{{1, 2, 7, "    Brandruimte: Hal  tijd: 03'30 "},
                                           {2, 1, 4, "    Brandruimte: Kantoor  tijd: 02'00 "},
                                           {0, 0, 12, "    Ontruiming zonder brand  tijd: 06'00 "}}) {
        controls.selectScenario(c.item);
        EXPECT_EQ(model.brand_Gindex, c.brand);
        EXPECT_EQ(controls.max, c.last);
        EXPECT_EQ(controls.position, c.last);
        EXPECT_EQ(model.viewtijdstap, c.last);
        // At step 7 Hal holds 20 + 7 = 27 persons and the door has passed 5 * 7 = 35.
        EXPECT_EQ(model.gebieden.at(2).personen_act, 20 + c.last);
        EXPECT_EQ(model.verbindingen.at(1).passheen, 5 * c.last);
        EXPECT_EQ(controls.resultLine, c.status);
    }
}

TEST_F(ResultsViewTest, FireAreaAndItsZoneAreColouredOnTopOfTheRest) {
    controls.selectScenario(1);
    // The fire area comes first, followed by Kantoor, which the door without fire resistance joins
    // to it.
    EXPECT_EQ(calc.B0str, " 2  1 ");
    EXPECT_EQ(areaColour(2), "red");
    EXPECT_EQ(areaColour(1), "155,0,0");
    EXPECT_EQ(areaColour(3), "175,175,250");
    EXPECT_EQ(areaColour(4), "green");
    EXPECT_EQ(lcPropGetInt(ent(model.gebieden.at(1).id), LC_PROP_ENT_LWEIGHT), 20);
    EXPECT_EQ(model.gebieden.at(2).hEnt, ent(model.gebieden.at(2).id));

    // Back to no fire: the red shades must go, as colours left from the previous scenario would
    // show a fire that is not there.
    controls.selectScenario(0);
    EXPECT_EQ(calc.B0str, "");
    EXPECT_EQ(areaColour(2), "0,175,0");
    EXPECT_EQ(areaColour(1), "0,175,0");
}

TEST_F(ResultsViewTest, ConnectionRanFullWhenItsStepCapacityWasUsedUp) {
    struct Case {
        double dc;
        int before, now, step;
        bool gevuld;
    };
    controls.text = "Ontruiming zonder brand";
    // The slider clamps to its maximum, so at the initial 0 no step above 0 could be reached.
    controls.max = 150;
    TVerbinding& v = model.verbindingen.at(1);
    v.tviddheen = 9999;
    v.tviddterug = 9999;
    for (const Case& c : std::vector<Case>{{1.0, 0, 30, 1, true},
                                           {1.0, 0, 29, 1, false},
                                           {0.0, 0, 0, 2, false},
                                           {0.0, 5, 5, 2, true},
                                           {0.0, 5, 5, 0, false}}) {
        v.dc_heen = c.dc;
        ScenarioBlock& r = model.resultaten.write(0);
        if (c.step > 0)
            r.store_connection(1, c.step - 1, c.before, r.passterug(1, c.step - 1));
        // Only "heen" is varied; the stored "terug" count is read and written back unchanged.
        r.store_connection(1, c.step, c.now, r.passterug(1, c.step));
        // Cases in a row use the same step, and the slider ignores a position it already has, so
        // gevuld would keep the previous case's value.
        controls.position = -1; // force a change
        controls.setSliderPosition(c.step);
        EXPECT_EQ(v.gevuld, c.gevuld) << c.dc << " " << c.before << " " << c.now << " " << c.step;
    }
}

// The step change hands the values it read to its redraw and memo; a later redraw or memo, after the
// results changed, reads them anew.
TEST_F(ResultsViewTest, RedrawAndMemoAfterTheStepChangeReadTheResultsAnew) {
    model.Opties_3d.Vnamen = false;
    model.Opties_3d.Vaantal = true;
    model.Opties_3d.Stappass = true;
    controls.selectScenario(0);
    ASSERT_EQ(model.viewtijdstap, 12);
    const TVerbinding& v = model.verbindingen.at(1);
    // 60 is the total at step 12, and 5 is what passed within the step: 60 - 55.
    EXPECT_EQ(v.currTekst, " (60)[5]");
    EXPECT_THAT(controls.memo, Contains("Personen in trap : \t  42"));

    ScenarioBlock& r = model.resultaten.write(0);
    r.store_connection(1, 12, 90, 0);
    r.store_area(3, 12, 7);
    full_redraw(ctx);
    // The records still hold the step's values as the step change took them; the step's passes are
    // read from the results.
    EXPECT_EQ(v.currTekst, " (60)[35]");
    view.toolbutton5Execute();
    EXPECT_THAT(controls.memo, Contains("Personen in trap : \t   7"));
}

TEST_F(ResultsViewTest, NothingHappensWithoutAScenarioText) {
    controls.max = 5;
    // The slider does move and its callback runs, but the view stops there, as no scenario is
    // named.
    controls.setSliderPosition(3);
    EXPECT_EQ(model.viewtijdstap, 0);
    EXPECT_TRUE(controls.memo.empty());
}

TEST_F(ResultsViewTest, MemoCountsAndTotalsAreNeverCut) {
    model.gebieden.at(1).personen = 12345;
    model.gebieden.at(3).personen = 5;
    controls.selectScenario(0);
    // At step 12 the stairwell holds 30 + 12 = 42, and the other areas hold 22 + 32 + 52 = 106.
    // Outside are the rest of the total: 12350 - 42 - 106 = 12202.
    EXPECT_THAT(controls.memo,
                ElementsAre("Aantal gebieden  : \t   3", "Aantal trapdelen : \t   1",
                            "Aantal uitgangen : \t   0", "Aantal deuren    : \t   1", "..........",
                            "Personen totaal  : \t12350", "..........", "Personen in trap : \t  42",
                            "Personen overig  : \t 106", "Personen buiten  : \t12202"));

    calc.B60str = " 1 ";
    controls.selectScenario(1);
    EXPECT_THAT(controls.memo,
                Contains("Personen bedreigd: \t  44")); // Hal 27, Kantoor 17 at step 7
    // With stale results the memo must say so and end with the advice to calculate again.
    model.up_to_date = false;
    view.toolbutton5Execute();
    EXPECT_THAT(controls.memo, Contains("Resultaten niet actueel"));
    EXPECT_EQ(controls.memo.back(), "Voer nieuwe berekening uit");

    // A project file may hold counts whose sum is beyond an int.
    model.gebieden.at(1).personen = 1'500'000'000;
    model.gebieden.at(2).personen = 1'500'000'000;
    view.toolbutton5Execute();
    EXPECT_THAT(controls.memo, Contains("Personen totaal  : \t3000000005"));
}

TEST_F(ResultsViewTest, FireAreaChosenFromTheSelectionTogglesAndRefusesRoutesStairsAndDummies) {
    // Set directly, so no callback has run and the button starts without a fire.
    controls.text = "Ontruiming zonder brand";
    controls.max = 12;
    // A stale fire-zone list of an earlier model must not be extended.
    calc.B0buren.assign(1, Tbrandbuur{});
    // Seven claimed entries against one present: the list has to be started afresh, and ends with
    // 2.
    calc.nrB0buren = 7;
    select(model.gebieden.at(2).id);
    view.toolbutton20Execute();
    EXPECT_EQ(model.brand_Gindex, 2);
    EXPECT_EQ(calc.B0str, " 2  1 ");
    EXPECT_EQ(calc.nrB0buren, 2);
    EXPECT_EQ(areaColour(2), "red");
    EXPECT_EQ(controls.position, 12);

    // Choosing the area that is already on fire puts the fire out: 2 becomes 0.
    select(model.gebieden.at(2).id);
    view.toolbutton20Execute();
    EXPECT_EQ(model.brand_Gindex, 0);

    const std::string refused = "Een (extra) beschermde vluchtroute of trappenhuis kan niet als "
                                "brand(sub)compartiment worden gekozen";
    // Hal was accepted above, so its refusal now can only come from the dummy mark. The loop tries
    // the stairwell, the protected route and then Hal, which is the order of the messages.
    model.gebieden.at(2).dummy = true;
    for (int i : {3, 4, 2}) {
        select(model.gebieden.at(i).id);
        view.toolbutton20Execute();
        EXPECT_EQ(model.brand_Gindex, 0) << i;
    }
    EXPECT_THAT(ui.messages, ElementsAre(refused, refused,
                                         "Een gebied zonder verbindingen en personen (dummy) kan niet als "
                                         "brand(sub)compartiment worden gekozen"));

    // Through the door's label: no area, so no fire.
    model.brand_Gindex = 1;
    select(model.verbindingen.at(1).textid);
    view.toolbutton20Execute();
    EXPECT_EQ(model.brand_Gindex, 0);
    // Nothing selected: no fire either.
    model.brand_Gindex = 1;
    view.toolbutton20Execute();
    EXPECT_EQ(model.brand_Gindex, 0);
}

TEST_F(ResultsViewTest, KeyBWithoutScenariosMarksTheResultsStale) {
    // A list with just the scenario without fire has no results for a fire in Kantoor. The area is
    // still chosen, but the list is emptied and the results count as out of date.
    controls.items = {"Ontruiming zonder brand"};
    controls.max = 12;
    select(model.gebieden.at(1).id);
    view.button4Execute();
    EXPECT_FALSE(model.up_to_date);
    EXPECT_TRUE(controls.upToDateLabelVisible);
    EXPECT_TRUE(controls.items.empty());
    EXPECT_EQ(controls.max, 0);
    EXPECT_EQ(model.brand_Gindex, 1);
}

TEST_F(ResultsViewTest, DoorsPassedByMoreThanHundred) {
    // A single scenario is not enough, so the request is refused and the door's mark stays off.
    calc.nr_scenarios = 1;
    view.BitBtn12Click();
    EXPECT_THAT(ui.messages, ElementsAre("Bereken eerst alle scenarios.."));
    EXPECT_FALSE(model.verbindingen.at(1).LT100heen);

    calc.nr_scenarios = 3;
    // Known issues only give a warning; the doors are still marked.
    model.nrfouten = 1;
    model.brand_Gindex = 2;
    // Door "heen" passes at the last step: 60 without fire, 20 with Kantoor, 35 with Hal; raise one.
    model.resultaten.write(2).store_connection(1, 7, 101, model.resultaten[2].passterug(1, 7));
    view.BitBtn12Click();
    EXPECT_THAT(ui.messages, ElementsAre("Bereken eerst alle scenarios..", "Pas op, issues geconstateerd"));
    EXPECT_TRUE(model.verbindingen.at(1).LT100heen);
    EXPECT_FALSE(model.verbindingen.at(1).LT100terug);
    EXPECT_FALSE(model.LT100);
    // Afterwards the view is back at the scenario without fire and at step 0, although it started
    // with a fire in Hal.
    EXPECT_EQ(model.brand_Gindex, 0);
    EXPECT_EQ(controls.index, 0);
    EXPECT_EQ(controls.position, 0);
    EXPECT_EQ(model.viewtijdstap, 0);

    model.up_to_date = false;
    view.BitBtn12Click();
    EXPECT_EQ(ui.messages.back(), "resultaten zijn niet up-to-date; bereken alle resultaten..");
}

TEST_F(ResultsViewTest, DebugOptionEmptiesTheScenarioList) {
    // Gives the list a text and the slider a maximum of 7 first, so that there is something to
    // empty.
    controls.selectScenario(1);
    view.cb_show2derunClick();
    EXPECT_TRUE(controls.items.empty());
    EXPECT_EQ(controls.text, "");
    EXPECT_EQ(controls.max, 0);
}

} // namespace
} // namespace zob::test
