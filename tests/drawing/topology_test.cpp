/*
 * Checks what calc_connecties works out for a connection: the areas its ends lie in, the types,
 * widths and fire rating that follow from their kinds and levels, and whether it is an open stair.
 * A table gives input and expected values per case, and a parameterised test builds the one or two
 * areas of a row and compares the record. The remaining tests cover open stairs and exits,
 * including an exit that rebuild() turns round together with its drawn line.
 */
#include "drawing/sync.h"
#include "drawing/topology.h"
#include "drawing_fixture.h"

#include <ostream>

namespace zob::test {
namespace {

constexpr const char* kDeur = "enkele deur (ohoek < 135°)";
constexpr const char* kTrap = "trap (aantrede > 0.17m)";

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct TopologyCase {
    const char* name;
    const char* soortVan;
    double nivoVan;
    const char* soortNaar; // nullptr: the connection ends outside
    double nivoNaar;
    // typeheen and typeterug go into the record, where an empty text asks for a default; heen,
    // terug and the fields after them are what must come out.
    const char* typeheen;
    const char* typeterug;
    const char* heen;
    const char* terug;
    const char* brandwh;
    double breedheen;
    double breedterug;
};

// Every case starts with brandwh "B60" and widths 0.9 both ways; the stairwell parts have corrected
// widths 1.0 (van) and 1.2 (naar).
const TopologyCase kCases[] = {
    {"same_level", "gebied", 0.0, "gebied", 0.0, "", "", kDeur, kDeur, "B30", 0.9, 0.9},
    {"step_of_0_2", "gebied", 0.0, "gebied", 0.2, "", "", kDeur, kDeur, "B30", 0.9, 0.9},
    {"step_of_0_21", "gebied", 0.0, "gebied", 0.21, "", "", kTrap, kTrap, "geen", 0.9, 0.9},
    // 3.2 - 3.0 is a little above 0.2 in double arithmetic.
    {"levels_3_0_and_3_2", "gebied", 3.0, "gebied", 3.2, "", "", kTrap, kTrap, "geen", 0.9, 0.9},
    {"descending_step", "gebied", 0.5, "gebied", 0.0, "", "", kTrap, kTrap, "geen", 0.9, 0.9},
    {"two_stairwell_parts", "trappenhuis", 0.0, "trappenhuis", 3.0, "", "", kTrap, kTrap, "geen", 1.0, 1.2},
    {"void_with_empty_way_back", "gebied", 0.0, "gebied", 0.0, "vide (open verbinding)", "", kDeur, kDeur,
     "B30", 0.9, 0.9},
    {"stairwell_to_area", "trappenhuis", 0.0, "gebied", 0.0, "", "", kDeur, kDeur, "B60", 0.9, 0.9},
    {"area_to_stairwell", "gebied", 3.0, "trappenhuis", 0.0, "", "", kDeur, kDeur, "B60", 0.9, 0.9},
    {"to_the_outside", "gebied", 0.0, nullptr, 0.0, "", "", kDeur, kDeur, "B60", 0.9, 0.9},
    {"types_given", "gebied", 0.0, "gebied", 1.0, "ruimte / gang", "andere doorgang", "ruimte / gang",
     "andere doorgang", "B60", 0.9, 0.9},
    {"only_way_back_given_outside", "gebied", 0.0, nullptr, 0.0, "", "hellingbaan (max 1:20)", kDeur,
     "hellingbaan (max 1:20)", "B60", 0.9, 0.9},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TopologyCase; without it a failing case is printed as raw bytes.
void PrintTo(const TopologyCase& c, std::ostream* os) {
    *os << c.name;
}

class TopologyDefaults : public DrawingTest, public ::testing::WithParamInterface<TopologyCase> {};

TEST_P(TopologyDefaults, TypesWidthsAndFireRatingByKindsAndLevels) {
    const TopologyCase& c = GetParam();
    const int a = area("A", c.soortVan, 0, 0, 10, 10, c.nivoVan);
    // The corrected width is set for plain areas too, so the rows that keep 0.9 show that it is
    // used only between two stairwell parts.
    model.gebieden[a].Tbreed_corr = 1.0;
    // Stays 0 without a second area, which is also the naar_index expected for an end outside.
    int b = 0;
    if (c.soortNaar != nullptr) {
        b = area("B", c.soortNaar, 10, 0, 10, 10, c.nivoNaar);
        model.gebieden[b].Tbreed_corr = 1.2;
    }
    // A spans x -5 to 5 and B 5 to 15, so -2 and 12 lie inside them and 30 outside both.
    const int v = connection(-2, 0, c.soortNaar != nullptr ? 12 : 30, 0);
    TVerbinding& r = model.verbindingen[v];
    r.typeheen = c.typeheen;
    r.typeterug = c.typeterug;
    r.brandwh = "B60";
    r.breedheen = 0.9;
    r.breedterug = 0.9;

    calc_connecties(model, state, v);

    EXPECT_EQ(r.van_index, a);
    EXPECT_EQ(r.naar_index, b);
    EXPECT_EQ(r.typeheen, c.heen);
    EXPECT_EQ(r.typeterug, c.terug);
    EXPECT_EQ(r.brandwh, c.brandwh);
    EXPECT_DOUBLE_EQ(r.breedheen, c.breedheen);
    EXPECT_DOUBLE_EQ(r.breedterug, c.breedterug);
}

INSTANTIATE_TEST_SUITE_P(KindsAndLevels, TopologyDefaults, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, OpenStairOnlyBetweenAreasThatAreNoStairwellParts) {
    area("A", "gebied", 0, 0, 10, 10);
    area("B", "gebied", 10, 0, 10, 10);
    area("T", "trappenhuis", 0, 20, 10, 10);
    const int tussen = connection(-2, 0, 12, 0);
    // T spans y 15 to 25, so this connection ends in the stairwell part. The next one ends outside
    // all three areas and still counts as an open stair.
    const int naarTrap = connection(0, 2, 0, 18);
    const int naarBuiten = connection(2, 2, 40, 40);
    for (int v : {tussen, naarTrap, naarBuiten})
        model.verbindingen[v].typeheen = "opentrap";

    for (int v : {tussen, naarTrap, naarBuiten})
        calc_connecties(model, state, v);

    EXPECT_TRUE(model.verbindingen[tussen].opentrap);
    EXPECT_FALSE(model.verbindingen[naarTrap].opentrap);
    EXPECT_TRUE(model.verbindingen[naarBuiten].opentrap);
}

TEST_F(DrawingTest, ExitDrawnFromOutsideIsTurnedRoundWithItsLine) {
    const int a = area("A", "gebied", 0, 0, 10, 10);
    // The start (30, 1) lies outside and the end (2, 3) in A, so rebuild() has to swap the ends,
    // in the record and in the line.
    const int v = connection(30, 1, 2, 3, true);
    rebuild();
    const TVerbinding& r = model.verbindingen[v];
    const int line = ent(r.viewid);

    EXPECT_EQ(r.van_index, a);
    EXPECT_EQ(r.naar_index, 0);
    EXPECT_DOUBLE_EQ(r.lc_X0, 2);
    EXPECT_DOUBLE_EQ(r.lc_Y0, 3);
    EXPECT_DOUBLE_EQ(r.lc_X1, 30);
    EXPECT_DOUBLE_EQ(r.lc_Y1, 1);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_X0), 2);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_Y0), 3);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_X1), 30);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_Y1), 1);

    // The drawing and the record agree, so a sync neither marks the model changed nor the results stale.
    model.tosave = false;
    model.up_to_date = true;
    vastleggen_coords(model, state);
    EXPECT_SOUND(model, state.hLcDrw);
    EXPECT_FALSE(model.tosave);
    EXPECT_TRUE(model.up_to_date);
    EXPECT_EQ(model.verbindingen[v].van_index, a);
    EXPECT_DOUBLE_EQ(model.verbindingen[v].lc_X0, 2);
}

TEST_F(DrawingTest, ExitAcrossTwoAreasLeadsFromItsStartArea) {
    const int a = area("A", "gebied", 0, 0, 10, 10);
    area("B", "gebied", 10, 0, 10, 10);
    // The end at 12 lies inside B, yet an exit gets no target area. The start is already inside A,
    // so nothing is turned round.
    const int v = connection(-2, 0, 12, 0, true);
    calc_connecties(model, state, v);
    EXPECT_EQ(model.verbindingen[v].van_index, a);
    EXPECT_EQ(model.verbindingen[v].naar_index, 0);
    EXPECT_DOUBLE_EQ(model.verbindingen[v].lc_X0, -2);
}

} // namespace
} // namespace zob::test
