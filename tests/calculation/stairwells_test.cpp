/*
 * Builds small models in code and checks what the calculation derives from them: stairwells with
 * their standing time, phasing times on connections, and caps on upward stairs. The stairwell
 * tests go through analyse, which runs five steps in a fixed order on one model and one
 * Calculation, and then read results from both. The phasing tests call bereken_faseertijd
 * directly, and the upward stair tests run a sequence of their own that ends in
 * beperk_omhoogvluchten. Stairwells and their part lists are read from index 1.
 */
#include "calculation/analysis.h"
#include "calculation/capacities.h"
#include "support/model_builder.h"
#include "calculation/stairwells.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

using test::ModelBuilder;

// The analysis up to the stairwells.
void analyse(ModelBuilder& b, Calculation& c) {
    // The observer ends with this call, so the tests can judge only what is left in the model and
    // in c.
    test::RecordingObserver ui;
    initRekenmodel(b.model(), c);
    start_personen(b.model(), c);
    bereken_buren(b.model(), c, ui);
    dc_verbindingen(b.model(), c, ui);
    bepaal_trappenhuizen(b.model(), c);
}

// One row: the protection of the corridors and the vvr of the stair parts, 0 m first and 3 m
// second, with the standing time that must come out.
struct StandingCase {
    const char* naam;
    std::string corridor0, corridor1, vvr0, vvr1;
    int standtijd;
};

class StandingTime : public ::testing::TestWithParam<StandingCase> {};

// Each stair part has its own corridor, so there are two approaches and the lower time wins.
// NormWins has a protected corridor at 0 m (1200) and a plain one at 3 m (900), giving 900.
// VrAndSluis has vvr on T0 (1800) and a protected corridor at T1 (1200), giving 1200.
TEST_P(StandingTime, LeastProtectedApproachSetsTheLowest) {
    const StandingCase& k = GetParam();
    ModelBuilder b;
    int t0 = b.stair_part("T0", 0.0);
    int t1 = b.stair_part("T1", 3.0);
    int g0 = b.area("G0", 0.0);
    int g1 = b.area("G1", 3.0);
    b.connect(t0, t1, test::kTrap, 1.2);
    b.connect(g0, t0, test::kEnkeleDeur);
    b.connect(g1, t1, test::kEnkeleDeur);
    b.g(g0).beschermdVR = k.corridor0;
    b.g(g1).beschermdVR = k.corridor1;
    b.g(t0).vvr = k.vvr0;
    b.g(t1).vvr = k.vvr1;
    Calculation c;
    analyse(b, c);
    ASSERT_EQ(c.nrtrappenhuizen, 1);
    EXPECT_EQ(c.trappenhuizen[1].standtijd, k.standtijd);
    // The corridors count as parts of the stairwell here: two stair parts plus two areas make 4,
    // while nrTDelen counts the stair parts alone.
    EXPECT_EQ(c.trappenhuizen[1].nrGDelen, 4);
    EXPECT_EQ(c.trappenhuizen[1].nrTDelen, 2);
}

// The lambda turns naam into the test name, so each naam must be unique and may hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Approaches, StandingTime,
                         ::testing::Values(StandingCase{"Norm", "NEE", "NEE", "NEE", "NEE", 900},
                                           StandingCase{"Sluis", "JA", "EXTRA", "NEE", "NEE", 1200},
                                           StandingCase{"NormWins", "JA", "NEE", "NEE", "NEE", 900},
                                           StandingCase{"VrOnOnePart", "NEE", "NEE", "NEE", "JA", 900},
                                           StandingCase{"VrAndSluis", "JA", "JA", "JA", "NEE", 1200},
                                           StandingCase{"VrEverywhere", "NEE", "NEE", "JA", "JA", 1800}),
                         [](const auto& info) { return std::string(info.param.naam); });

// The corridor has a door to both stair parts but is judged once. The result is 1800, as in the
// VrEverywhere row, although T0 is not set to "JA"; a change in the order of the walk would show
// up here.
TEST(Stairwells, CorridorIsJudgedByThePartThatReachedItFirst) {
    ModelBuilder b;
    int t0 = b.stair_part("T0", 0.0);
    int t1 = b.stair_part("T1", 3.0);
    int g = b.area("G", 3.0);
    b.connect(t0, t1, test::kTrap, 1.2);
    b.connect(g, t1, test::kEnkeleDeur);
    b.connect(g, t0, test::kEnkeleDeur);
    b.g(t1).vvr = "JA";
    Calculation c;
    analyse(b, c);
    // T0's walk goes up the stair first; T1 (vvr) meets the corridor before T0's own door does.
    EXPECT_EQ(c.trappenhuizen[1].standtijd, 1800);
}

TEST(Stairwells, WithoutCapacityKeepsTheLongStandingTime) {
    ModelBuilder b;
    int t0 = b.stair_part("T0", 0.0);
    int g = b.area("G", 0.0);
    // With 0.0 the door gives no way through, so G does not join the stairwell: nrGDelen stays 1,
    // and no approach lowers the 4200.
    b.connect(g, t0, test::kEnkeleDeur, 0.0);
    Calculation c;
    analyse(b, c);
    ASSERT_EQ(c.nrtrappenhuizen, 1);
    EXPECT_EQ(c.trappenhuizen[1].standtijd, 4200);
    EXPECT_EQ(c.trappenhuizen[1].nrGDelen, 1);
}

TEST(Stairwells, NoneWithoutStairParts) {
    ModelBuilder b;
    b.connect(b.area("A"), b.area("B"));
    Calculation c;
    analyse(b, c);
    EXPECT_EQ(c.nrtrappenhuizen, 0);
}

// The parts are added in the order 9, 0, 6, 3 m, so neither the order of adding nor the chain of
// stairs gives the expected level order by accident.
TEST(Stairwells, PartsSortedByLevelWithTheirNumbers) {
    ModelBuilder b;
    int t9 = b.stair_part("T9", 9.0);
    int t0 = b.stair_part("T0", 0.0);
    int t6 = b.stair_part("T6", 6.0);
    int t3 = b.stair_part("T3", 3.0);
    b.connect(t9, t6, test::kTrap, 1.2);
    b.connect(t6, t3, test::kTrap, 1.2);
    b.connect(t3, t0, test::kTrap, 1.2);
    // This part has no stair to the others, so it forms a second stairwell, where the part numbers
    // start at 1 again.
    int other = b.stair_part("Los", 0.0);
    Calculation c;
    analyse(b, c);
    ASSERT_EQ(c.nrtrappenhuizen, 2);
    const Ttrappenhuis& t = c.trappenhuizen[1];
    ASSERT_EQ(t.nrTDelen, 4);
    EXPECT_EQ(t.Tdelen, (std::vector<int>{0, t0, t3, t6, t9}));
    // Gdelen is not sorted by level: it starts with T9, the first part added, while Tdelen has T9
    // last.
    EXPECT_EQ(t.Gdelen[1], t9);
    EXPECT_EQ(b.g(t6).trapnr, 1);
    // The number is the position in Tdelen: T6 comes third, after T0 and T3.
    EXPECT_EQ(b.g(t6).trapdeelnr, 3);
    EXPECT_EQ(b.g(other).trapnr, 2);
    EXPECT_EQ(b.g(other).trapdeelnr, 1);
    // T3 was added fourth, so its index is 4. The spaces on both sides keep the search from
    // matching a 4 inside a longer number such as 14.
    EXPECT_NE(c.glob_trapgebiedstr.find(" 4 "), std::string::npos);
}

TEST(Phasing, FireZoneAndAreasWithoutZoneLeaveAtOnce) {
    ModelBuilder b;
    int z0 = b.area("Z0", 0.0);
    int z1a = b.area("Z1a", 0.0);
    int z1b = b.area("Z1b", 0.0);
    int n = b.area("N", 0.0);
    int s = b.stair_part("S", 0.0);
    int s2 = b.stair_part("S2", 3.0);
    b.g(z0).ontruimingszone = "0";
    b.g(z1a).ontruimingszone = "1";
    b.g(z1b).ontruimingszone = "1";
    b.g(s).ontruimingszone = "3";
    int v1 = b.connect(z1a, z1b);
    int v2 = b.connect(z0, z1a);
    int v3 = b.connect(n, z1b);
    int v4 = b.connect(z1b, s);
    int v5 = b.connect(s, s2, test::kTrap, 1.2);
    int v6 = b.exit(z1a);
    Calculation c;
    // The fire is in Z0, which makes zone "0" the fire zone.
    b.model().brand_Gindex = z0;
    bereken_faseertijd(b.model(), c);
    EXPECT_TRUE(c.faseringactief);
    // The zone is changed in the model itself, so the second call below starts from "-1" and not
    // from "3".
    EXPECT_EQ(b.g(s).ontruimingszone, "-1");
    // Only the connections from zone 1 to itself (v1) and to the stair part (v4) wait 150. Those
    // that touch the fire zone (v2) or the area without zone (v3), the stair (v5) and the exit
    // (v6) open at 0.
    EXPECT_EQ(b.v(v1).faseertijd, 150);
    EXPECT_EQ(b.v(v2).faseertijd, 0);
    EXPECT_EQ(b.v(v3).faseertijd, 0);
    EXPECT_EQ(b.v(v4).faseertijd, 150);
    EXPECT_EQ(b.v(v5).faseertijd, 0);
    EXPECT_EQ(b.v(v6).faseertijd, 0);

    // Without a fire area there is no phasing, and the 150 left by the first call must be
    // overwritten.
    b.model().brand_Gindex = 0;
    bereken_faseertijd(b.model(), c);
    EXPECT_EQ(b.v(v1).faseertijd, 0);
}

TEST(Phasing, OneZoneBesidesNoneIsNoPhasing) {
    ModelBuilder b;
    int a = b.area("A");
    int d = b.area("B");
    int s = b.stair_part("S", 0.0);
    b.g(a).ontruimingszone = "1";
    b.g(s).ontruimingszone = "2"; // a stair part that is no stair end loses its zone
    int v = b.connect(a, d);
    // Starts at 150 so that the 0 below proves the time is reset even when phasing is not active.
    b.v(v).faseertijd = 150;
    b.model().brand_Gindex = a;
    Calculation c;
    bereken_faseertijd(b.model(), c);
    EXPECT_FALSE(c.faseringactief);
    EXPECT_EQ(b.v(v).faseertijd, 0);
}

// lowerIsVan makes the lower area the first end of the stair, so that heen runs upward; otherwise
// terug does. heen and terug are the expected caps, with 9999 for a direction that stays open.
struct UpwardCase {
    const char* naam;
    bool lowerIsVan;
    bool corridorToExit;
    int heen, terug;
};

class UpwardStair : public ::testing::TestWithParam<UpwardCase> {};

TEST_P(UpwardStair, ClosedWhenTheLowerFloorReachesASuctionArea) {
    const UpwardCase& k = GetParam();
    ModelBuilder b;
    int lower = b.area("Onder", 0.0, 10);
    int upper = b.area("Boven", 3.0, 10);
    int v = k.lowerIsVan ? b.connect(lower, upper, test::kOpentrap, 1.2)
                         : b.connect(upper, lower, test::kOpentrap, 1.2);
    if (k.corridorToExit) {
        int hal = b.area("Hal", 0.0);
        b.connect(lower, hal, test::kEnkeleDeur);
        b.exit(hal);
    } else {
        b.exit(lower);
    }
    Calculation c;
    test::RecordingObserver ui;
    initRekenmodel(b.model(), c);
    pre_check(b.model(), c, ui);
    dc_verbindingen(b.model(), c, ui);
    pre_rekenen(b.model(), c);
    // Runs last, so the caps checked below are the ones it leaves. When Onder is the first end and
    // borders Hal with the exit, going up (heen) becomes 0 and going down (terug) keeps 9999;
    // swapping the ends swaps the two values.
    beperk_omhoogvluchten(b.model(), c);
    EXPECT_EQ(b.v(v).maxpassheen, k.heen);
    EXPECT_EQ(b.v(v).maxpassterug, k.terug);
}

// The lower area's own exit is not among its neighbours, so the stair stays open upward there.
INSTANTIATE_TEST_SUITE_P(Stairs, UpwardStair,
                         ::testing::Values(UpwardCase{"LowerVanReachesExitArea", true, true, 0, 9999},
                                           UpwardCase{"LowerNaarReachesExitArea", false, true, 9999, 0},
                                           UpwardCase{"LowerHasTheExitItself", true, false, 9999, 9999}),
                         [](const auto& info) { return std::string(info.param.naam); });

} // namespace
} // namespace zob
