/*
 * Checks the preparation of an evacuation calculation on small buildings put together with
 * ModelBuilder. Settings and derived lists live in a Calculation, while person counts, issues and
 * several analysis results are written into the Model itself. Tests that need the whole
 * preparation call initRekenmodel first and then pre_check; the others call one step directly. The
 * lists of exits, stairwells and issues are counted from 1, with element 0 left unused.
 */
#include "calculation/analysis.h"
#include "support/model_builder.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

using test::ModelBuilder;

// Preset 3 is loaded before each index under test. The rows for -1 and 6 therefore expect the
// values of preset 3, which shows that an unknown index leaves the settings alone instead of
// resetting them.
TEST(CalculationMethods, PresetsByIndexAndUnknownIndexChangesNothing) {
    struct Case {
        int index;
        int stNorm, stSluis, stVR, maxstappen;
    };
    const Case cases[] = {{0, 900, 1200, 1800, 60},    {1, 900, 1200, 1800, 60},   {2, 1380, 1680, 2280, 76},
                          {3, 2700, 3000, 3600, 120},  {4, 3180, 3480, 4080, 136}, {5, 6000, 6000, 6000, 150},
                          {-1, 2700, 3000, 3600, 120}, {6, 2700, 3000, 3600, 120}};
    Model m;
    for (const Case& k : cases) {
        Calculation c;
        c.rekenmethode = 3;
        initRekenmodel(m, c);
        c.rekenmethode = k.index;
        initRekenmodel(m, c);
        EXPECT_EQ(c.stNorm, k.stNorm) << k.index;
        EXPECT_EQ(c.stSluis, k.stSluis) << k.index;
        EXPECT_EQ(c.stVR, k.stVR) << k.index;
        EXPECT_EQ(c.maxstappen, k.maxstappen) << k.index;
    }
    EXPECT_STREQ(kRekenmethoden[0].naam, "Bouwbesluit 2012");
}

TEST(MaxStandingTime, WithoutStairwellsIsStNorm) {
    ModelBuilder b;
    b.exit(b.area("A"));
    Calculation c;
    initRekenmodel(b.model(), c);
    test::RecordingObserver ui;
    // Sets the number of stairwells, which bepaal_max_standtijd then reads; with none it falls
    // back to stNorm.
    pre_check(b.model(), c, ui);
    EXPECT_EQ(c.nrtrappenhuizen, 0);
    bepaal_max_standtijd(b.model(), c);
    EXPECT_EQ(c.maxstandtijd, 900);
}

TEST(MaxStandingTime, LargestOfTheStairwells) {
    Model m;
    Calculation c;
    c.stNorm = 900;
    c.nrtrappenhuizen = 2;
    // Two stairwells need three elements, as they sit at 1 and 2.
    c.trappenhuizen.resize(3);
    c.trappenhuizen[1].standtijd = 1200;
    c.trappenhuizen[2].standtijd = 4200;
    bepaal_max_standtijd(m, c);
    EXPECT_EQ(c.maxstandtijd, 4200);
}

// Five live exits and one deleted connection: the deleted one is not listed, and the list must
// have room for every connection being an exit, 5 + 1 elements.
TEST(Exits, EveryConnectionAnExitFitsTheList) {
    ModelBuilder b;
    int a = b.area("A");
    for (int i = 0; i < 5; ++i)
        b.exit(a);
    int gone = b.exit(a);
    b.v(gone).deleted = true;
    Calculation c;
    test::RecordingObserver ui;
    find_uitgangen(b.model(), c, ui);
    // Stops the test here on a wrong count, since the checks below index element 5.
    ASSERT_EQ(c.nruitgangen, 5);
    EXPECT_EQ(c.uitgangen.size(), 6u);
    EXPECT_EQ(c.uitgangen[5].v_index, 5);
    EXPECT_EQ(c.uitgangen[5].g_index, a);
    EXPECT_DOUBLE_EQ(c.uitgangen[5].capaciteit, 110.0 / 60.0);
}

TEST(Exits, NoExitsLeavesOneElementAndBothIssues) {
    ModelBuilder b;
    // C++ leaves open which of the two areas is created first, so their indices are not fixed;
    // nothing below depends on them.
    b.connect(b.area("A", 0, 5), b.area("B"));
    Calculation c;
    initRekenmodel(b.model(), c);
    test::RecordingObserver ui;
    pre_check(b.model(), c, ui);
    EXPECT_EQ(c.nruitgangen, 0);
    EXPECT_EQ(c.uitgangen.size(), 1u);
    // An assertion that ends the test, because the next lines read issues 1 and 2.
    ASSERT_EQ(b.model().nrfouten, 2);
    EXPECT_EQ(b.model().foutlijst[1].foutstr, "Geen uitgangen aanwezig in het gebouw!");
    EXPECT_EQ(b.model().foutlijst[2].foutstr, "Geen uitgangen aanwezig. Berekening afgebroken!");
}

// Only the 30 persons of the live area count. The 50 in the deleted area are skipped, and the 12
// in area 0, the outside, are set to zero.
TEST(Persons, StartCountsResetTheOutsideAndCountLiveAreas) {
    ModelBuilder b;
    int a = b.area("A", 0, 30);
    int d = b.area("Weg", 0, 50);
    b.g(d).deleted = true;
    b.g(0).personen = 12;
    b.g(a).personen_act = 3;
    b.g(a).quarantaine = 2;
    int v = b.exit(a);
    b.v(v).passheen = 7;
    Calculation c;
    start_personen(b.model(), c);
    EXPECT_EQ(c.glob_personen, 30);
    EXPECT_EQ(b.g(0).personen, 0);
    EXPECT_EQ(b.g(a).personen_act, 30);
    EXPECT_EQ(b.g(a).s_personen_act, 30);
    EXPECT_EQ(b.g(a).quarantaine, 0);
    EXPECT_EQ(b.v(v).passheen, 0);

    b.g(a).personen_act = 1;
    b.v(v).s_passterug = 4;
    // Brings the counts back to the start after a run has changed them: 1 person becomes 30 again.
    poppen_reset(b.model(), c);
    EXPECT_EQ(b.g(a).personen_act, 30);
    EXPECT_EQ(b.v(v).s_passterug, 0);
}

TEST(SmokeFillingTimes, NamesOfOtherThanSixtySecondsCutAtFortyCharacters) {
    struct Case {
        std::vector<std::pair<std::string, int>> areas;
        std::string expected;
    };
    // The fourth case joins to 44 characters and is cut after 40, just before the second comma,
    // with dots added. The fifth has 41 characters but 43 bytes in UTF-8, so cutting by bytes
    // would end the text two letters earlier.
    const Case cases[] = {
        {{{"Hal", 90}, {"Kantoor", 60}}, "Hal"},
        {{{"Hal", 90}, {"Zaal", 120}}, "Hal,Zaal"},
        {{{"Kantoor", 60}}, ""},
        {{{"Vergaderruimte noord", 90}, {"Vergaderruimte zuid", 90}, {"Hal", 90}},
         "Vergaderruimte noord,Vergaderruimte zuid..."},
        {{{"Ruimte één met een lange naam", 90}, {"Ruimte twee", 150}},
         "Ruimte één met een lange naam,Ruimte twe..."},
    };
    for (const Case& k : cases) {
        ModelBuilder b;
        for (const auto& [naam, vultijd] : k.areas)
            b.g(b.area(naam)).vultijd = vultijd;
        Calculation c;
        check_vultijd(b.model(), c);
        EXPECT_EQ(b.model().globvultijd, k.expected);
    }
}

TEST(ScenarioIndex, ByNameFirstLiveAreaOrNone) {
    ModelBuilder b;
    int a = b.area("Hal");
    b.area("Hal");
    int d = b.area("Oud");
    b.g(d).deleted = true;
    // This name stands for the scenario without a fire and gives 0 although no area bears it. Real
    // areas start at 1, and -1 means not found.
    EXPECT_EQ(get_gebiedindex(b.model(), "ontruiming zonder brand"), 0);
    EXPECT_EQ(get_gebiedindex(b.model(), "Hal"), a);
    EXPECT_EQ(get_gebiedindex(b.model(), "Oud"), -1);
    EXPECT_EQ(get_gebiedindex(b.model(), "hal"), -1);
}

TEST(Analysis, ReceivingCapacityFollowsTheSuctionNetwork) {
    // A stairwell part with an exit is a suction area with a suction connection, so only its top
    // landing counts; that needs the suction network built before the receiving capacities.
    ModelBuilder b;
    int t0 = b.stair_part("T0", 0.0);
    int t1 = b.stair_part("T1", 3.0);
    b.connect(t0, t1, test::kTrap, 1.2);
    b.exit(t0);
    int a = b.area("Gang", 3.0, 10);
    b.connect(a, t1, test::kEnkeleDeur, 1.0);
    Calculation c;
    initRekenmodel(b.model(), c);
    test::RecordingObserver ui;
    // Set beforehand to show that pre_check clears it.
    c.glob_2derun = true;
    pre_check(b.model(), c, ui);
    EXPECT_FALSE(c.glob_2derun);
    EXPECT_EQ(b.model().nrfouten, 0) << b.model().foutlijst[1].foutstr;
    EXPECT_EQ(b.g(t0).opvangcapaciteit, 16);
    // The upper landing belongs to a suction area but has no suction connection of its own.
    EXPECT_GT(b.g(t1).zuiggebied_index, 0);
    EXPECT_EQ(b.g(t1).nrzuigverbindingen, 0);
    EXPECT_EQ(b.g(t1).opvangcapaciteit, 46);
    EXPECT_EQ(c.glob_personen, 10);
}

// The second Calculation starts empty while the model still holds the results of the first pass.
// Both passes must agree, so the analysis may not build on what it finds left over in the model.
TEST(Analysis, FreshStateOnAnAnalysedModelGivesTheSameNetwork) {
    ModelBuilder b;
    int t0 = b.stair_part("T0", 0.0);
    int t3 = b.stair_part("T3", 3.0);
    b.connect(t0, t3, test::kTrap, 1.2);
    b.exit(t0);
    int gang = b.area("Gang", 3.0, 10);
    b.connect(gang, t3, test::kEnkeleDeur);
    int extra = b.area("Extra", 0.0, 10);
    b.exit(extra);
    b.model().brand_Gindex = gang;
    test::RecordingObserver ui;
    Calculation first;
    initRekenmodel(b.model(), first);
    pre_check(b.model(), first, ui);
    // Copied now, because the second pre_check works on the same area.
    const bool zuiger = b.g(gang).B0zuiger;
    Calculation fresh;
    initRekenmodel(b.model(), fresh);
    pre_check(b.model(), fresh, ui);
    EXPECT_EQ(fresh.nrzuiggebieden, first.nrzuiggebieden);
    EXPECT_EQ(b.g(gang).B0zuiger, zuiger);
    // Also shows that the second pass added no issues.
    EXPECT_EQ(b.model().nrfouten, 0);
}

} // namespace
} // namespace zob
