/*
 * Checks how areas are ranked towards the exits, how suction areas, connections and zones are
 * formed from that, and which areas are marked as near an assembly function. Each test builds a
 * model, runs analyse and reads the outcome from the lists in Calculation and from the fields
 * written on areas and connections. Lists and records refer to each other by index, starting at 1,
 * so some tests follow such a link from one side to the other.
 */
#include "calculation/analysis.h"
#include "calculation/calc_error.h"
#include "support/model_builder.h"
#include "calculation/suction.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

using test::ModelBuilder;

void analyse(ModelBuilder& b, Calculation& c) {
    test::RecordingObserver ui;
    initRekenmodel(b.model(), c);
    pre_check(b.model(), c, ui);
}

// Keeps the order of the given areas, so a whole stairwell can be compared with one expected
// vector.
std::vector<int> ranks(ModelBuilder& b, const std::vector<int>& areas) {
    std::vector<int> out;
    for (int a : areas)
        out.push_back(b.g(a).Zrank);
    return out;
}

// Four stairwell parts on 0, 3, 6 and 9 m joined by stairs, each with a floor corridor.
struct Tower {
    // With the default name the parts are called T0, T3, T6 and T9, after their level in metres.
    explicit Tower(ModelBuilder& b, const std::string& naam = "T") {
        for (int i = 0; i < 4; ++i)
            parts.push_back(b.stair_part(naam + std::to_string(3 * i), 3.0 * i));
        for (int i = 0; i < 3; ++i)
            b.connect(parts[i], parts[i + 1], test::kTrap, 1.2);
    }
    // Area indexes in the model, by position from 0: parts[2] is the part at 6 m.
    std::vector<int> parts;
};

// Two exits add two suction connections but no second suction area. The area lists them from index
// 1 in the order in which they were added.
TEST(SuctionNetwork, AreaWithTwoExitsIsOneSuctionArea) {
    ModelBuilder b;
    int a = b.area("A", 0, 10);
    int u1 = b.exit(a);
    int u2 = b.exit(a);
    Calculation c;
    analyse(b, c);
    ASSERT_EQ(c.nrzuiggebieden, 1);
    EXPECT_EQ(c.zuiggebieden[1].G_index, a);
    EXPECT_EQ(c.zuiggebieden[1].Zrank, 0);
    EXPECT_EQ(c.nrzuigverbindingen, 2);
    ASSERT_EQ(b.g(a).nrzuigverbindingen, 2);
    EXPECT_EQ(b.g(a).zuigverbindingen[1], u1);
    EXPECT_EQ(b.g(a).zuigverbindingen[2], u2);
    EXPECT_TRUE(b.g(a).uitgang);
    EXPECT_EQ(b.g(a).nruitgangen, 2);
}

// exitPart is a position in Tower::parts, not an area index, and ranks follows the same order.
struct TowerCase {
    const char* naam;
    int exitPart;
    std::vector<int> ranks;
};

class StairwellRanks : public ::testing::TestWithParam<TowerCase> {};

// The part with the exit has rank 0 and each stair away from it adds one, upward as well as
// downward. With the exit at position 2 (6 m) the ranks are 2, 1, 0, 1.
TEST_P(StairwellRanks, ByDistanceFromTheExitPart) {
    ModelBuilder b;
    Tower t(b);
    b.exit(t.parts[static_cast<std::size_t>(GetParam().exitPart)]);
    Calculation c;
    analyse(b, c);
    EXPECT_TRUE(c.trappenhuizen[1].active);
    EXPECT_EQ(ranks(b, t.parts), GetParam().ranks);
    EXPECT_EQ(c.nrzuiggebieden, 4);
}

INSTANTIATE_TEST_SUITE_P(Exits, StairwellRanks,
                         ::testing::Values(TowerCase{"ExitAtZero", 0, {0, 1, 2, 3}},
                                           TowerCase{"ExitAtSix", 2, {2, 1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.naam); });

// No stair part has an exit of its own here. The part at 3 m, where the route over the floor
// starts, gets rank 1 instead of 0, and the others count on from there: 2, 1, 2, 3.
TEST(SuctionNetwork, StairwellWithRouteOverAFloor) {
    ModelBuilder b;
    Tower t(b);
    int gang = b.area("Gang", 3.0);
    int hal = b.area("Hal", 3.0);
    int v = b.connect(t.parts[1], gang, test::kEnkeleDeur);
    b.connect(gang, hal);
    b.exit(hal);
    Calculation c;
    analyse(b, c);
    EXPECT_EQ(ranks(b, t.parts), (std::vector<int>{2, 1, 2, 3}));
    ASSERT_EQ(b.g(t.parts[1]).nrzuigverbindingen, 1);
    EXPECT_EQ(b.g(t.parts[1]).zuigverbindingen[1], v);
    // zuig_V_index leads from the connection to its record in c.
    const Tzuigverbinding& z = c.zuigverbindingen[static_cast<std::size_t>(b.v(v).zuig_V_index)];
    EXPECT_EQ(z.G_index, t.parts[1]);
    // True because the door was connected from the stair part to the corridor, so leaving the
    // stairwell runs along heen.
    EXPECT_TRUE(z.heen);
    EXPECT_EQ(z.Zrank, -1);
}

// The second stairwell has no exit but reaches A6, of rank 2, over the floor at 6 m. B6 therefore
// gets 3 and B3, one stair further, 4. This needs the ranks of the first stairwell to be known
// before the second is ranked.
TEST(SuctionNetwork, StairwellReachingARankedPartOfAnother) {
    ModelBuilder b;
    int a0 = b.stair_part("A0", 0.0);
    int a3 = b.stair_part("A3", 3.0);
    int a6 = b.stair_part("A6", 6.0);
    b.connect(a0, a3, test::kTrap, 1.2);
    b.connect(a3, a6, test::kTrap, 1.2);
    b.exit(a0);
    int b3 = b.stair_part("B3", 3.0);
    int b6 = b.stair_part("B6", 6.0);
    b.connect(b3, b6, test::kTrap, 1.2);
    int vloer = b.area("Vloer", 6.0);
    int v = b.connect(b6, vloer, test::kEnkeleDeur);
    b.connect(vloer, a6, test::kEnkeleDeur);
    // These two parts are joined only to each other, so no rank can reach them and both keep -1.
    int los = b.stair_part("L0", 0.0);
    int los3 = b.stair_part("L3", 3.0);
    b.connect(los, los3, test::kTrap, 1.2);
    Calculation c;
    analyse(b, c);
    EXPECT_EQ(ranks(b, {a0, a3, a6}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ranks(b, {b3, b6}), (std::vector<int>{4, 3}));
    EXPECT_EQ(b.g(b6).zuigverbindingen[1], v);
    // A stairwell that reaches nothing stays inactive and holds no suction areas.
    EXPECT_FALSE(c.trappenhuizen[3].active);
    EXPECT_EQ(b.g(los).zuiggebied_index, -1);
    EXPECT_EQ(b.g(los3).Zrank, -1);
}

// All four areas have their own exit, so distance decides the order. From (-1000, 0) the distances
// are 50 for near, 500 for left, 900 for far and 1200 for right; sorting on x alone would put far
// first.
TEST(SuctionNetwork, OrderByRankThenDistanceToTheLeftPoint) {
    ModelBuilder b;
    int far = b.area("Ver", 0.0);
    int near = b.area("Dichtbij", 0.0);
    int right = b.area("Rechts", 0.0);
    int left = b.area("Links", 0.0);
    b.place(far, -1900, 0);   // smallest x, but 900 from (-1000, 0)
    b.place(near, -1000, 50); // 50 from it
    b.place(right, 200, 0);
    b.place(left, -500, 0);
    for (int a : {far, near, right, left})
        b.exit(a);
    Calculation c;
    analyse(b, c);
    ASSERT_EQ(c.nrzuiggebieden, 4);
    std::vector<int> order;
    for (int k = 1; k <= 4; ++k) {
        order.push_back(c.zuiggebieden[static_cast<std::size_t>(k)].G_index);
        // The area must point back to its place in the sorted list, so the index has to be set
        // after sorting or updated with it.
        EXPECT_EQ(b.g(c.zuiggebieden[static_cast<std::size_t>(k)].G_index).zuiggebied_index, k);
    }
    EXPECT_EQ(order, (std::vector<int>{near, left, far, right}));
}

// The exit does not count as the area's own, yet the area still becomes a suction area, with this
// exit as its suction connection and as the only one of its zone.
TEST(SuctionNetwork, ExitAgainstEscapeDirectionIsNoOwnExit) {
    ModelBuilder b;
    int a = b.area("A", 0.0, 10);
    int u = b.exit(a, test::kTegenBestaand);
    Calculation c;
    analyse(b, c);
    EXPECT_FALSE(b.g(a).uitgang);
    EXPECT_GT(b.g(a).zuiggebied_index, 0);
    ASSERT_EQ(b.g(a).nrzuigverbindingen, 1);
    EXPECT_EQ(b.g(a).zuigverbindingen[1], u);
    ASSERT_EQ(c.nrzuigzones, 1);
    EXPECT_EQ(c.zuigzones[1].nrzuigV, 1);
}

// P3 and Q3 each have a route to an exit on their own side, and the door between them is recorded
// once for each. The connection has room for one record index, so the direction has to be asked
// per area: away from P3 is heen, away from Q3 is terug.
TEST(SuctionNetwork, ConnectionMadeSuctionConnectionTwicePushesAwayFromEachArea) {
    ModelBuilder b;
    int p0 = b.stair_part("P0", 0.0);
    int p3 = b.stair_part("P3", 3.0);
    int q0 = b.stair_part("Q0", 0.0);
    int q3 = b.stair_part("Q3", 3.0);
    b.connect(p0, p3, test::kTrap, 1.2);
    b.connect(q0, q3, test::kTrap, 1.2);
    int tussen = b.connect(p3, q3, test::kEnkeleDeur);
    int k1 = b.area("K1", 3.0);
    int k2 = b.area("K2", 3.0);
    int e1 = b.area("E1", 3.0);
    int e2 = b.area("E2", 3.0);
    b.connect(p3, k1);
    b.connect(k1, e1);
    b.connect(q3, k2);
    b.connect(k2, e2);
    b.exit(e1);
    b.exit(e2);
    Calculation c;
    analyse(b, c);
    const Tzuigverbinding& last = c.zuigverbindingen[static_cast<std::size_t>(b.v(tussen).zuig_V_index)];
    // Both parts belong to one stairwell; Q3 comes before P3 in its level order, so P3's record is last.
    EXPECT_EQ(last.G_index, p3);
    EXPECT_TRUE(zuigrichting_heen(b.model(), c, p3, tussen));
    EXPECT_FALSE(zuigrichting_heen(b.model(), c, q3, tussen));
    // K1 is at neither end of this door, so no direction exists and the call must throw rather
    // than return a default.
    EXPECT_THROW(zuigrichting_heen(b.model(), c, k1, tussen), CalculationError);
}

// A chain of 150 areas forms one zone, which shows that the size of a zone is not bound to a small
// fixed limit. These areas are added first, so area i has index i, and the plain numbers 75 and
// 100 below rely on that.
TEST(SuctionZones, HoldAnyNumberOfAreasAndRenumberTheFireZone) {
    ModelBuilder b;
    const int n = 150;
    for (int i = 1; i <= n; ++i)
        b.area("G" + std::to_string(i), 0.0, 1);
    for (int i = 1; i < n; ++i)
        b.connect(i, i + 1, test::kGang, 1.0, "B30");
    int u = b.exit(n);
    int t0 = b.stair_part("T0", 0.0);
    int t3 = b.stair_part("T3", 3.0);
    b.connect(t0, t3, test::kTrap, 1.2);
    int boven = b.area("Boven", 3.0, 5);
    int deur = b.connect(boven, t3, test::kEnkeleDeur);
    // The stairwell's only link to the chain with the exit, and so the only way out for Boven.
    b.connect(t0, 100, test::kEnkeleDeur);
    b.model().brand_Gindex = 75;
    Calculation c;
    analyse(b, c);
    ASSERT_EQ(c.nrzuigzones, 2);
    EXPECT_EQ(c.zuigzones[1].nrGebieden, n);
    EXPECT_EQ(c.zuigzones[1].gebiedindexen[static_cast<std::size_t>(n)], n);
    EXPECT_EQ(c.zuigzones[2].nrGebieden, 1);
    // Area 75, where the fire is, lies in the chain, so the fire zone must carry the number of
    // zone 1.
    EXPECT_EQ(c.brand_zuigzone, 1);
    // A stair part belongs to no zone, which is why Boven, behind the stairwell, forms zone 2 by
    // itself.
    EXPECT_EQ(b.g(t0).zuigzone, 0);
    ASSERT_EQ(c.zuigzones[1].nrzuigV, 1);
    EXPECT_EQ(c.zuigzones[1].zuigv_indexen[1], u);
    ASSERT_EQ(c.zuigzones[2].nrzuigV, 1);
    // Zone 2 is left through the door to the stairwell, and zuigzone_verbinding maps that door
    // back to zone 2.
    EXPECT_EQ(c.zuigzones[2].zuigv_indexen[1], deur);
    EXPECT_EQ(c.zuigzone_verbinding[static_cast<std::size_t>(deur)], 2);
}

TEST(AssemblyGroups, AreasOfAGroupWithAnAssemblyFunction) {
    ModelBuilder b;
    int a1 = b.area("A1");
    int a2 = b.area("A2");
    int b1 = b.area("B1");
    int b2 = b.area("B2");
    int c1 = b.area("C1");
    int c2 = b.area("C2");
    int s = b.stair_part("S", 0.0);
    b.connect(a1, a2);
    b.connect(b1, b2);
    b.connect(c1, c2);
    b.connect(c2, s, test::kEnkeleDeur);
    b.connect(s, b1, test::kEnkeleDeur);
    b.g(a1).bijeenkomstfunctie = "JA";
    b.g(b2).bijeenkomstfunctie = "JA";
    Calculation c;
    bepaal_bijeenkomstburen(b.model(), c);
    test::RecordingObserver ui;
    analyse(b, c);
    std::vector<std::string> marks;
    for (int i : {a1, a2, b1, b2, c1, c2, s})
        marks.push_back(b.g(i).bijeenkomstbuur);
    // One area with the function marks its whole group: a1 marks a2, and b2 marks b1. C is linked
    // to B only through the stair part, which the marking does not cross, so c1 and c2 stay "NEE".
    EXPECT_EQ(marks, (std::vector<std::string>{"JA", "JA", "JA", "JA", "NEE", "NEE", ""}));
}

} // namespace
} // namespace zob
