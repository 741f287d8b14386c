/*
 * Checks how the zones around a fire are collected and what is derived from them: suction
 * neighbours and dead ends. The neighbour lists come first, from bereken_buren or within
 * pre_check, then the walks from brand_Gindex fill the B0, B20 and B60 lists with their counts and
 * index texts. Those results are kept in the Calculation and read by the later steps. The
 * parameterised cases compare whole lists in order, so they fix the order of the walk as well as
 * its outcome.
 */
#include "calculation/analysis.h"
#include "calculation/capacities.h"
#include "calculation/fire_zones.h"
#include "support/model_builder.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

using test::ModelBuilder;

// The upper bound is inclusive because the counts give the last used slot. Starting from 0 with a
// count of 3 yields four pairs, the fire's own slot included.
std::vector<std::pair<int, int>> members(const std::vector<Tbrandbuur>& list, int from, int count) {
    std::vector<std::pair<int, int>> out;
    for (int i = from; i <= count; ++i)
        out.emplace_back(list[static_cast<std::size_t>(i)].g_index, list[static_cast<std::size_t>(i)].Bxx);
    return out;
}

using Members = std::vector<std::pair<int, int>>;

// Areas F (1), A (2), B (3), C (4), D (5) and the connections given as (van, naar, brandwh).
struct ZoneCase {
    const char* naam;
    std::vector<std::tuple<int, int, std::string>> verbindingen;
    // Expected pairs of area index and summed resistance in minutes, slot 0 included. B0 names the
    // fire twice, in slots 0 and 1, so its count includes the fire; the B20 and B60 counts do not.
    Members b0, b20, b60;
    std::string b20str;
};

class FireZoneSets : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(FireZoneSets, DepthFirstWalksWithTheirMarkingRules) {
    const ZoneCase& k = GetParam();
    ModelBuilder b;
    for (const char* n : {"F", "A", "B", "C", "D"})
        b.area(n);
    for (const auto& [van, naar, brandwh] : k.verbindingen)
        b.connect(van, naar, test::kGang, 1.0, brandwh);
    Calculation c;
    test::RecordingObserver ui;
    bereken_buren(b.model(), c, ui);
    // The fire is set after the neighbours but before the zones, because the walks start at
    // brand_Gindex.
    b.model().brand_Gindex = 1;
    bepaal_brandgrenzen(b.model(), c);
    EXPECT_EQ(members(c.B0buren, 0, c.nrB0buren), k.b0);
    EXPECT_EQ(members(c.B20buren, 0, c.nrB20buren), k.b20);
    EXPECT_EQ(members(c.B60buren, 0, c.nrB60buren), k.b60);
    if (!k.b20str.empty()) {
        EXPECT_EQ(c.B20str, k.b20str);
    }
}

// Ratings add up along a path. In B60TwoBarriers A and C stay at 60, but D would reach 60 + 30 =
// 90 and is left out. The sum alone does not decide: one B60 barrier keeps A in at 60, while in
// B60TwoB30 two B30 barriers with the same sum leave B out. In B20MarksOnSight area 3 appears in
// the B20 text but not in the list, since marking happens even when 40 minutes is too much. The
// B60 walk there reaches C through B, hence its 40.
INSTANTIATE_TEST_SUITE_P(
    Walks, FireZoneSets,
    ::testing::Values(
        // Depth first: B is taken in through A before F's second neighbour C.
        ZoneCase{"B0DepthFirst",
                 {{1, 2, "geen"}, {1, 4, "geen"}, {2, 3, "geen"}},
                 {{1, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                 {{1, 0}, {2, 0}, {3, 0}, {4, 0}},
                 {{1, 0}, {2, 0}, {3, 0}, {4, 0}},
                 " 1  2  3  4 "},
        // B is judged on its first path (40 minutes) and not taken in again through C.
        ZoneCase{"B20MarksOnSight",
                 {{1, 2, "B20"}, {2, 3, "B20"}, {1, 4, "geen"}, {4, 3, "geen"}},
                 {{1, 0}, {1, 0}, {4, 0}, {3, 0}},
                 {{1, 0}, {2, 20}, {4, 0}},
                 {{1, 0}, {2, 20}, {3, 40}, {4, 40}},
                 " 1  2  3  4 "},
        ZoneCase{"B60TwoBarriers",
                 {{1, 2, "B60"}, {2, 4, "geen"}, {4, 5, "B30"}},
                 {{1, 0}, {1, 0}},
                 {{1, 0}},
                 {{1, 0}, {2, 60}, {4, 60}},
                 ""},
        ZoneCase{
            "B60TwoB30", {{1, 2, "B30"}, {2, 3, "B30"}}, {{1, 0}, {1, 0}}, {{1, 0}}, {{1, 0}, {2, 30}}, ""},
        // A rejected area stays unmarked and joins over another path.
        ZoneCase{"B60RejectedJoinsLater",
                 {{1, 2, "B30"}, {2, 3, "B30"}, {1, 3, "geen"}},
                 {{1, 0}, {1, 0}, {3, 0}},
                 {{1, 0}, {3, 0}},
                 {{1, 0}, {2, 30}, {3, 0}},
                 ""},
        // A rating that is no known text resists nothing in B20 and B60; B0 takes only "geen".
        ZoneCase{"UnknownRatingCountsZero",
                 {{1, 2, "EI30"}},
                 {{1, 0}, {1, 0}},
                 {{1, 0}, {2, 0}},
                 {{1, 0}, {2, 0}},
                 ""}),
    [](const auto& info) { return std::string(info.param.naam); });

TEST(FireZoneSets, StairPartNextToTheFireIsNeverInB60) {
    ModelBuilder b;
    int f = b.area("F");
    int s = b.stair_part("S", 0.0);
    b.connect(f, s, test::kEnkeleDeur);
    Calculation c;
    test::RecordingObserver ui;
    bereken_buren(b.model(), c, ui);
    b.model().brand_Gindex = f;
    bepaal_brandgrenzen(b.model(), c);
    // The B0 count includes the fire, so 2 means fire and stair part; the B20 count of 1 is the
    // stair part alone.
    EXPECT_EQ(c.nrB0buren, 2);
    EXPECT_EQ(c.nrB20buren, 1);
    EXPECT_EQ(c.nrB60buren, 0);
}

TEST(FireZoneSets, AreaTwelveIsNotAreaOne) {
    ModelBuilder b;
    for (int i = 1; i <= 12; ++i)
        b.area("G" + std::to_string(i), 0, 1);
    b.connect(12, 11);
    Calculation c;
    test::RecordingObserver ui;
    bereken_buren(b.model(), c, ui);
    b.model().brand_Gindex = 12;
    bepaal_brandgrenzen(b.model(), c);
    // Blanks around each index keep a search for 1 from matching inside 12 or 11.
    EXPECT_EQ(c.B0str, " 12  11 ");
    EXPECT_EQ(members(c.B0buren, 0, c.nrB0buren), (Members{{12, 0}, {12, 0}, {11, 0}}));
    bepaal_B0buren(b.model(), c, 1, 0);
    EXPECT_EQ(c.nrB0buren, 2);
}

TEST(FireZoneSets, WithoutFireOnlyTheOutside) {
    ModelBuilder b;
    int a = b.area("A");
    b.connect(a, b.area("B"));
    b.exit(a);
    Calculation c;
    test::RecordingObserver ui;
    pre_check(b.model(), c, ui);
    EXPECT_EQ(c.B0str, " 0 ");
    EXPECT_EQ(c.B20str, " 0 ");
    EXPECT_EQ(c.B60str, " 0 ");
    // Outside, index 0, takes the place of the fire, so B0 still counts one entry while B20 counts
    // none.
    EXPECT_EQ(c.nrB0buren, 1);
    EXPECT_EQ(c.nrB20buren, 0);
    EXPECT_FALSE(b.g(a).B0zuiger);
    EXPECT_FALSE(deadend_checken(b.model(), c));
}

TEST(SuctionNeighbour, VisitedListIsExtendedByReference) {
    ModelBuilder b;
    int a = b.area("A");
    int d = b.area("B");
    int e = b.area("C");
    b.connect(a, d);
    b.connect(d, e);
    Calculation c;
    test::RecordingObserver ui;
    bereken_buren(b.model(), c, ui);
    c.B0str = " 0 ";
    // The caller puts the start area in the list itself. The search adds 2 and 3 along the chain
    // even though it finds nothing and returns false.
    std::string bezocht = " 1 ";
    EXPECT_FALSE(find_zuigbuur(b.model(), c, bezocht, a, true));
    EXPECT_EQ(bezocht, " 1  2  3 ");
}

class DeadEnds : public ::testing::Test {
protected:
    // Fire area F joined without rating to A; A leads to a closed room G and to the exit area E.
    void SetUp() override {
        f = b.area("F", 0, 5);
        a = b.area("A", 0, 5);
        g = b.area("G", 0, 5);
        e = b.area("E", 0, 5);
        fa = b.connect(f, a);
        ag = b.connect(a, g, test::kEnkeleDeur, 1.0, "B30");
        ae = b.connect(a, e, test::kEnkeleDeur, 1.0, "B30");
        b.exit(e);
        // The fire must be known before pre_check, which builds the zones around it; without one
        // they would hold only the outside.
        b.model().brand_Gindex = f;
        initRekenmodel(b.model(), c);
        pre_check(b.model(), c, ui);
    }
    ModelBuilder b;
    Calculation c;
    test::RecordingObserver ui;
    int f = 0, a = 0, g = 0, e = 0, fa = 0, ag = 0, ae = 0;
};

// From A the door to G ends in a closed room and the connection to F leads back into the fire, so
// both are marked. The door to E stays unmarked because E has an exit.
TEST_F(DeadEnds, MarksConnectionsThatLeadNowhereButIntoTheFireZone) {
    EXPECT_TRUE(b.g(a).B0zuiger);
    EXPECT_TRUE(deadend_checken(b.model(), c));
    EXPECT_TRUE(b.v(fa).doodeinde);
    EXPECT_TRUE(b.v(ag).doodeinde);
    EXPECT_FALSE(b.v(ae).doodeinde);
}

TEST_F(DeadEnds, SwitchedOffOrWithoutFireMarksNothing) {
    // This first call sets the marks, so the checks after switching off prove that they are
    // cleared and not merely never set.
    deadend_checken(b.model(), c);
    c.cb_doodeinde = false;
    EXPECT_FALSE(deadend_checken(b.model(), c));
    EXPECT_FALSE(b.v(fa).doodeinde);
    EXPECT_FALSE(b.v(ag).doodeinde);
    c.cb_doodeinde = true;
    b.model().brand_Gindex = 0;
    EXPECT_FALSE(deadend_checken(b.model(), c));
}

} // namespace
} // namespace zob
