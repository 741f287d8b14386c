/*
 * Runs the stairwell generator through its command and checks the building it leaves in the model.
 * A case changes the dialog's values, either beforehand or inside the dialog callback, and calls
 * generate; it then looks areas up by name and compares their position, level and contents. The
 * ends of the connections are known only after vastleggen_coords has run, so cases that look at
 * them call it first. The last case goes on to the calculation and checks that the generated
 * building can be evacuated completely.
 */
#include "drawing/quick_stairwell.h"

#include "calculation/analysis.h"
#include "calculation/drivers.h"
#include "drawing/sync.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zob::test {
namespace {

// The generator with the dialog's default values in the model, as OK on an untouched dialog leaves them.
class QuickStairwellTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        // The counts and names in the cases rest on these values. Five floors with one stairwell
        // and locks give 5 floor areas, 5 locks and 5 stairwell parts, 15 areas in all.
        model.auto_bouwlagen = 5;
        model.auto_nrtrappzone = 1;
        model.auto_trap.ToppBovenbordes = 2.5;
        model.auto_trap.ToppTussenbordes = 2.5;
        model.auto_trap.Tbreed = 1.2;
        model.auto_trap.Tbreed_corr = 1.2;
        model.auto_trap.Treden = 20;
        model.auto_tverbinding.breedheen = model.auto_tverbinding.breedterug = 1.2;
        model.auto_tverbinding.brandwh = "B30";
        model.auto_fasering = false;
        model.auto_gebied.oppervlakte = 100;
        model.auto_gebied.personen = 75;
        model.auto_sluisaanwezig = true;
        model.auto_sluis.oppervlakte = 8;
        model.auto_sverbinding.breedheen = model.auto_sverbinding.breedterug = 1.1;
        model.auto_sverbinding.brandwh = "B20";
    }

    // Runs the command; the dialog ends with OK after applying change, or is cancelled.
    void generate(const std::function<void()>& change = {}, bool ok = true) {
        btQuickTrapClick(ctx, [&] {
            // Counted so that a case can tell the dialog was opened exactly once.
            ++dialogs;
            if (change)
                change();
            return ok;
        });
    }

    // Returns 0 when no area has this name. Real areas start at 1, so a caller can test for a
    // positive index.
    int find(const std::string& naam) const {
        for (int i = 1; i <= model.nrgebieden; ++i)
            if (model.gebieden[i].naam == naam)
                return i;
        return 0;
    }
    // Index 0 as the end of a connection means outside and has no area name of its own.
    std::string naam(int gebied) const { return gebied == 0 ? "buiten" : model.gebieden[gebied].naam; }

    int dialogs = 0;
};

TEST_F(QuickStairwellTest, DefaultBlockInAnEmptyModel) {
    generate();
    ASSERT_EQ(dialogs, 1);
    EXPECT_EQ(model.auto_nr, 1);
    EXPECT_EQ(model.xdelta, 50);

    struct Area {
        const char* naam;
        const char* soort;
        double x, y, w, h, nivo;
        int personen;
        double opvang;
        const char* beschermd;
    };
    // x and y are the middle of the area: BG1 at 30, 32 with size 40 by 25 runs from 10 to 50 and
    // from 19.5 to 44.5, as its corners show further down. Each floor lies 30 higher in the
    // drawing and 3 higher in level, so floor 4 is at y 32 + 4 * 30 = 152 and level 12. The
    // capacity is the surface times 4: 400 for a floor of 100 and 32 for a lock of 8. The space at
    // the end of "V1_1 " is part of the name, and find needs it.
    const Area areas[] = {
        {"BG1", "gebied", 30, 32, 40, 25, 0, 75, 400, "NEE"},
        {"S101", "gebied", 35, 37, 10, 10, 0, 0, 32, "JA"},
        {"T101", "trappenhuis", 25, 37, 10, 10, 0, 0, 100, "NEE"},
        {"V1_1 ", "gebied", 30, 62, 40, 25, 3, 75, 400, "NEE"},
        {"S111", "gebied", 35, 67, 10, 10, 3, 0, 32, "JA"},
        {"T111", "trappenhuis", 25, 67, 10, 10, 3, 0, 100, "NEE"},
        {"V1_4 ", "gebied", 30, 152, 40, 25, 12, 75, 400, "NEE"},
        {"T141", "trappenhuis", 25, 157, 10, 10, 12, 0, 100, "NEE"},
    };
    ASSERT_EQ(model.nrgebieden, 15);
    for (const Area& a : areas) {
        SCOPED_TRACE(a.naam);
        const int i = find(a.naam);
        ASSERT_GT(i, 0);
        const Tgebied& g = model.gebieden[i];
        EXPECT_EQ(g.soort, a.soort);
        EXPECT_EQ(g.lc_x, a.x);
        EXPECT_EQ(g.lc_y, a.y);
        EXPECT_EQ(g.lc_breed, a.w);
        EXPECT_EQ(g.lc_hoog, a.h);
        EXPECT_EQ(g.nivo, a.nivo);
        EXPECT_EQ(g.personen, a.personen);
        EXPECT_EQ(g.personen_act, a.personen);
        EXPECT_EQ(g.opvangcapaciteit, a.opvang);
        EXPECT_EQ(g.Uopvangcapaciteit, 4);
        EXPECT_EQ(g.beschermdVR, a.beschermd);
        EXPECT_EQ(g.ontruimingszone, "0");
        EXPECT_EQ(g.vultijd, 60);
        EXPECT_EQ(g.index, i);
        EXPECT_GT(ent(g.id), 0);
    }
    // The floor area is a polygon from its top-left corner, anticlockwise; the parts are rectangles.
    const Tgebied& bg = model.gebieden[find("BG1")];
    EXPECT_EQ(bg.lctype, "poly");
    ASSERT_EQ(bg.nr_vertex, 4);
    const std::vector<std::pair<double, double>> hoeken{{10, 44.5}, {10, 19.5}, {50, 19.5}, {50, 44.5}};
    // The vertices of an area count from 1 and the expected corners from 0.
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(std::make_pair(bg.vertices[j].x, bg.vertices[j].y), hoeken[j - 1]) << j;
    EXPECT_EQ(lcPropGetInt(ent(bg.id), LC_PROP_ENT_TYPE), LC_ENT_POLYLINE);
    EXPECT_EQ(bg.text_dx, -15);
    EXPECT_EQ(bg.text_dy, -11);
    const Tgebied& trap = model.gebieden[find("T101")];
    EXPECT_EQ(trap.lctype, "rect");
    EXPECT_EQ(trap.Tbreed, 1.2);
    EXPECT_EQ(trap.Treden, 20);
    EXPECT_EQ(trap.ToppBovenbordes, 2.5);
    EXPECT_EQ(trap.vvr, "NEE");

    // The ends are the sync's work, as after any edit.
    vastleggen_coords(model, state);
    struct Connection {
        const char* naam;
        const char* van;
        const char* naar;
        const char* typeheen;
        double breed;
        const char* brandwh;
    };
    // Numbers run on through the whole block. Each floor takes two, lock to stairwell and then
    // floor to lock, so floor 4 has V9 and V10. Four stairs, each from a floor down to the one
    // below, follow as Vt11 to Vt14, and the exit comes last: 10 + 4 + 1 = 15. Doors at the
    // stairwell have the width and rating of auto_tverbinding, those at the floor side the ones of
    // auto_sverbinding.
    const Connection connections[] = {
        {"V1", "S101", "T101", "enkele deur (< 135°)", 1.2, "B30"},
        {"V2", "BG1", "S101", "enkele deur (< 135°)", 1.1, "B20"},
        {"V9", "S141", "T141", "enkele deur (< 135°)", 1.2, "B30"},
        {"V10", "V1_4 ", "S141", "enkele deur (< 135°)", 1.1, "B20"},
        {"Vt11", "T111", "T101", "trap (aantrede > 0.17m)", 1.2, "geen"},
        {"Vt14", "T141", "T131", "trap (aantrede > 0.17m)", 1.2, "geen"},
        {"Vt15", "T101", "buiten", "enkele deur (< 135°)", 1.2, "geen"},
    };
    ASSERT_EQ(model.nrverbindingen, 15);
    for (const Connection& c : connections) {
        SCOPED_TRACE(c.naam);
        int j = 1;
        // The count is tested before the name is read, so a missing connection ends the loop one
        // past the last, and the assertion below stops before that position is used.
        while (j <= model.nrverbindingen && model.verbindingen[j].naam != c.naam)
            ++j;
        ASSERT_LE(j, model.nrverbindingen);
        const TVerbinding& v = model.verbindingen[j];
        EXPECT_EQ(naam(v.van_index), c.van);
        EXPECT_EQ(naam(v.naar_index), c.naar);
        EXPECT_EQ(v.typeheen, c.typeheen);
        EXPECT_EQ(v.breedheen, c.breed);
        EXPECT_EQ(v.breedterug, c.breed);
        EXPECT_EQ(v.brandwh, c.brandwh);
        EXPECT_EQ(v.maxpersheen, 9999);
        EXPECT_EQ(v.uitgang, std::string(c.naam) == "Vt15");
        EXPECT_GT(ent(v.viewid), 0);
    }
    EXPECT_EQ(model.verbindingen[1].typeterug, "deur tegen vluchtri.(nieuw)");
    EXPECT_EQ(model.verbindingen[1].text_dy, 1.8);
    EXPECT_EQ(model.verbindingen[2].text_dy, 2.0);
    // The exit starts at y 33, inside T101, which runs from 32 to 42. It ends at 15, below the
    // lower edge of the floor at 19.5, and so its far end lies in no area and becomes outside.
    const TVerbinding& uitgang = model.verbindingen[15];
    EXPECT_EQ(std::make_pair(uitgang.lc_X0, uitgang.lc_Y0), std::make_pair(25.0, 33.0));
    EXPECT_EQ(std::make_pair(uitgang.lc_X1, uitgang.lc_Y1), std::make_pair(25.0, 15.0));
    EXPECT_EQ(uitgang.typeterug, "enkele deur (ohoek < 135°)");

    // One edit: the results are stale, the tools are back and one undo step takes the block away.
    EXPECT_FALSE(model.up_to_date);
    EXPECT_TRUE(model.tosave);
    EXPECT_FALSE(model.need_update_view);
    EXPECT_FALSE(model.save_draw);
    EXPECT_EQ(snapshots(), 2);
    EXPECT_EQ(controls.toolbuttons, (std::vector<bool>{false, true}));
}

// With no lock in between, the door goes straight from the floor to the stairwell and keeps the
// width and rating of the stairwell door. Two floors give 4 areas, and since the doors take only
// V1 and V2, the stair is Vt3.
TEST_F(QuickStairwellTest, WithoutLocksOneDoorPerFloorFromTheFloorArea) {
    model.auto_sluisaanwezig = false;
    model.auto_bouwlagen = 2;
    generate();
    vastleggen_coords(model, state);
    EXPECT_EQ(model.nrgebieden, 4);
    for (int i = 1; i <= model.nrgebieden; ++i)
        EXPECT_NE(model.gebieden[i].naam[0], 'S') << model.gebieden[i].naam;
    ASSERT_EQ(model.nrverbindingen, 4); // two doors, one stair, one exit
    const TVerbinding& deur = model.verbindingen[1];
    EXPECT_EQ(deur.naam, "V1");
    EXPECT_EQ(naam(deur.van_index), "BG1");
    EXPECT_EQ(naam(deur.naar_index), "T101");
    EXPECT_EQ(deur.breedheen, 1.2);
    EXPECT_EQ(deur.brandwh, "B30");
    EXPECT_EQ(model.verbindingen[3].naam, "Vt3");
}

TEST_F(QuickStairwellTest, PhasingGivesEveryFloorItsZone) {
    model.auto_fasering = true;
    generate();
    // The ground floor gets "-1" and a higher floor its own number. A lock follows its floor,
    // while the stairwell parts stay in "0" at each level.
    const std::pair<const char*, const char*> zones[] = {
        {"BG1", "-1"}, {"S101", "-1"}, {"T101", "0"}, {"V1_2 ", "2"}, {"S121", "2"}, {"T121", "0"}, {"V1_4 ", "4"},
    };
    for (auto [gebied, zone] : zones)
        EXPECT_EQ(model.gebieden[find(gebied)].ontruimingszone, zone) << gebied;
}

TEST_F(QuickStairwellTest, BlocksLineUpByTheWidthOfThePreviousOne) {
    model.auto_bouwlagen = 2;
    // The number of stairwells is set inside the dialog, so the generator has to read it after the
    // dialog has closed. Two stairwells make the floor 2 * 40 = 80 wide and put the second one 40
    // further on, at 25 + 40 = 65.
    generate([this] { model.auto_nrtrappzone = 2; });
    EXPECT_EQ(model.xdelta, 50); // the step before the first block is one stairwell wide
    EXPECT_EQ(model.gebieden[find("BG1")].lc_breed, 80);
    EXPECT_EQ(model.gebieden[find("T101")].lc_x, 25);
    EXPECT_EQ(model.gebieden[find("T102")].lc_x, 65);
    EXPECT_EQ(model.gebieden[find("S102")].lc_x, 75);

    // A cancelled dialog creates nothing and keeps the place of the next block.
    const int gebieden = model.nrgebieden;
    generate({}, false);
    EXPECT_EQ(model.nrgebieden, gebieden);
    EXPECT_EQ(model.xdelta, 50);
    EXPECT_EQ(model.auto_nr, 1);
    // Still the count from after the first block: a cancelled dialog adds no undo step.
    EXPECT_EQ(snapshots(), 2);

    generate([this] { model.auto_nrtrappzone = 1; });
    // The step follows the previous block, not the new one: two stairwells of 50 each move the
    // place from 50 to 150. BG2 then lies at 30 + 100 and T201 at 25 + 100.
    EXPECT_EQ(model.xdelta, 150);
    EXPECT_EQ(model.gebieden[find("BG2")].lc_x, 130);
    EXPECT_EQ(model.gebieden[find("T201")].lc_x, 125);
}

TEST_F(QuickStairwellTest, BackToTheScenarioWithoutFireBeforeTheDialog) {
    // The dialog is cancelled, so the reset of the chosen fire area and its text cannot depend on
    // OK. The tool buttons come back as well.
    model.brand_Gindex = 3;
    calc.B0str = " 3 ";
    generate({}, false);
    EXPECT_EQ(model.brand_Gindex, 0);
    EXPECT_EQ(calc.B0str, "");
    EXPECT_EQ(controls.toolbuttons, (std::vector<bool>{false, true}));
}

// The generated block is a working building: every scenario computes and the scenario without fire
// brings everybody outside.
class GeneratedBlockComputes : public QuickStairwellTest, public ::testing::WithParamInterface<bool> {};

// The order is fixed: vastleggen_coords gives the connections their ends, initRekenmodel prepares
// the calculation from that model, and only then can the scenarios be computed.
TEST_P(GeneratedBlockComputes, EverybodyGetsOut) {
    model.auto_fasering = GetParam();
    generate();
    vastleggen_coords(model, state);
    initRekenmodel(model, calc);
    test::RecordingObserver observer;
    const CalculationEnd end = compute_scenarios(model, calc, -1, observer);
    // The messages are reported before the assertion on the end, so that a failed calculation
    // shows its reason.
    for (int i = 1; i <= model.nrfouten; ++i)
        ADD_FAILURE() << model.foutlijst[i].foutstr;
    ASSERT_EQ(end, CalculationEnd::Completed);
    EXPECT_TRUE(model.up_to_date);

    const ScenarioBlock& zonderBrand = model.resultaten[0];
    const int last = zonderBrand.area_lastcalc(0);
    // Area 0 is outside. With 75 persons on each of five floors, 375 must have arrived there at
    // the last computed step.
    EXPECT_EQ(zonderBrand.personen(0, last), 5 * 75);
    for (int i = 1; i <= model.nrgebieden; ++i)
        EXPECT_EQ(zonderBrand.personen(i, last), 0) << model.gebieden[i].naam;
}

// Runs the case twice, without and with phasing.
INSTANTIATE_TEST_SUITE_P(Fasering, GeneratedBlockComputes, ::testing::Bool());

} // namespace
} // namespace zob::test
