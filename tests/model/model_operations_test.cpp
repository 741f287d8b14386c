/*
 * Checks how model records become drawing entities, and how images are counted and measured. A
 * test fills a record through the fixture or by hand, has maak_gebied or maak_verbinding draw it,
 * then finds the entity by the id kept in the record and reads its properties back. The options
 * and the record's fields must therefore be set before the drawing call.
 */
#include "model/lookups.h"
#include "model_ops_fixture.h"

namespace zob::test {
namespace {

using ModelOperations = ModelOpsTest;

// From weak to strong: the default 0,175,0, red for a fire area or a position listed in B0str, the
// trappenhuis colour, then green for a beschermdVR other than NEE. A trappenhuis that is also the
// fire area thus stays 175,175,250, while one with JA turns green.
TEST_F(ModelOperations, AreaColourRulesLaterOverrideEarlier) {
    struct Case {
        std::string soort;
        bool isFireArea;
        std::string B0str;
        std::string beschermdVR;
        std::string colour;
    };
    const std::vector<Case> cases{
        {"gebied", false, "", "NEE", "0,175,0"},
        {"gebied", true, "", "NEE", "red"},
        {"gebied", false, " 4 1 ", "NEE", "red"},
        // Positions are framed by blanks: 1 is not in " 12 " nor in " 11 ".
        {"gebied", false, " 12  11 ", "NEE", "0,175,0"},
        {"gebied", true, " 1 ", "JA", "green"},
        {"gebied", false, "", "EXTRA", "green"},
        {"trappenhuis", true, " 1 ", "NEE", "175,175,250"},
        {"trappenhuis", false, "", "JA", "green"},
    };
    for (const Case& c : cases) {
        // Starting from zero puts each case at position 1, the position that brand_Gindex and the
        // B0str texts refer to.
        m.nrgebieden = 0;
        Tgebied& g = take_position(m.gebieden, ++m.nrgebieden);
        g.soort = c.soort;
        g.beschermdVR = c.beschermdVR;
        g.lctype = "rect";
        m.brand_Gindex = c.isFireArea ? 1 : 0;
        maak_gebied(m, block, 1, c.B0str);
        EXPECT_EQ(lcPropGetStr(ent(g.id), LC_PROP_ENT_COLOR), c.colour)
            << c.soort << " fire " << c.isFireArea << " B0 '" << c.B0str << "' " << c.beschermdVR;
    }
}

// Colour and weight are decided separately: an exit that is also a stair takes the exit's blue but
// keeps the stair's weight.
TEST_F(ModelOperations, ConnectionColourAndStairWeight) {
    // A plain line shows which weight the drawing gives when none is set; stairs are expected to
    // keep that value.
    const int probe = lcBlockAddLine(block, 0, 0, 1, 1);
    const int defaultWeight = lcPropGetInt(probe, LC_PROP_ENT_LWEIGHT);
    lcEntErase(probe, 1); // a line of no connection
    struct Case {
        std::string typeheen;
        bool uitgang;
        std::string colour;
        bool stair;
    };
    const std::vector<Case> cases{
        {"ruimte / gang", false, "150,150,150", false},
        {"trap (aantrede > 0.17m)", false, "50,50,50", true},
        {"opentrap", false, "50,50,50", true},
        {"enkele deur (< 135°)", true, "0,0,255", false},
        {"trap (aantrede > 0.17m)", true, "0,0,255", true},
    };
    // 0.7 * 40 = 28, the weight expected below for connections that are not stairs.
    m.Opties_3d.lijndikteV = 0.7;
    for (const Case& c : cases) {
        const int i = addConnection(0, 0, 3, 4, c.typeheen);
        m.verbindingen[i].uitgang = c.uitgang;
        // addConnection drew the line before uitgang was set, so that line is erased and the
        // record drawn again. The id is then read afresh from viewid.
        lcEntErase(ent(m.verbindingen[i].viewid), 1);
        maak_verbinding(m, block, i);
        const int line = ent(m.verbindingen[i].viewid);
        EXPECT_EQ(lcPropGetInt(line, LC_PROP_ENT_TYPE), LC_ENT_LINE);
        // The line starts at the connection's second point, (3, 4), not at (0, 0).
        EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_X1), 3);
        EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_Y1), 4);
        EXPECT_EQ(lcPropGetStr(line, LC_PROP_ENT_COLOR), c.colour) << c.typeheen;
        EXPECT_EQ(lcPropGetInt(line, LC_PROP_ENT_LWEIGHT), c.stair ? defaultWeight : 28) << c.typeheen;
    }
}

// The fraction is dropped, not rounded: 0.024 * 40 = 0.96 gives 0 and 0.049 * 40 = 1.96 gives 1.
// Whole products must survive floating point, so 0.35 has to give 14, not 13.
TEST_F(ModelOperations, LineWeightIsWidthTimesFortyTruncated) {
    const std::vector<std::pair<double, int>> cases{
        {0.15, 6}, {0.35, 14}, {0.7, 28}, {0.85, 34}, {0, 0},
        {0.1, 4},  {0.3, 12},  {1, 40},   {0.024, 0}, {0.049, 1},
    };
    for (const auto& [width, weight] : cases) {
        EXPECT_EQ(line_weight(width), weight) << width;
        m.Opties_3d.lijndikteG = width;
        m.Opties_3d.lijndikteV = width;
        const int area = addRectArea(0, 0, 1, 1);
        const int connection = addConnection(0, 0, 1, 0);
        EXPECT_EQ(lcPropGetInt(ent(m.gebieden[area].id), LC_PROP_ENT_LWEIGHT), weight) << width;
        EXPECT_EQ(lcPropGetInt(ent(m.verbindingen[connection].viewid), LC_PROP_ENT_LWEIGHT), weight) << width;
    }
}

TEST_F(ModelOperations, AreaShapes) {
    const int rect = addRectArea(10, 20, 4, 6);
    const int outline = ent(m.gebieden[rect].id);
    ASSERT_GT(outline, 0);
    EXPECT_EQ(lcPropGetInt(outline, LC_PROP_ENT_TYPE), LC_ENT_RECT);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(outline, LC_PROP_RECT_X), 10);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(outline, LC_PROP_RECT_Y), 20);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(outline, LC_PROP_RECT_W), 4);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(outline, LC_PROP_RECT_H), 6);

    const std::vector<std::pair<double, double>> points{{0, 0}, {5, 0}, {5, 3}, {2, 4}};
    const int poly = addPolyArea(points);
    const int pline = ent(m.gebieden[poly].id);
    ASSERT_GT(pline, 0);
    EXPECT_EQ(lcPropGetInt(pline, LC_PROP_ENT_TYPE), LC_ENT_POLYLINE);
    EXPECT_EQ(lcPropGetInt(pline, LC_PROP_PLINE_CLOSED), 1);
    // Asserted rather than expected, because the loop below indexes points by the number of
    // vertices it meets.
    ASSERT_EQ(lcPropGetInt(pline, LC_PROP_PLINE_NVERS), 4);
    int k = 0;
    for (int v = lcPlineGetFirstVer(pline); v != 0; v = lcPlineGetNextVer(pline, v), ++k) {
        EXPECT_DOUBLE_EQ(lcPropGetFloat(v, LC_PROP_VER_X), points[k].first);
        EXPECT_DOUBLE_EQ(lcPropGetFloat(v, LC_PROP_VER_Y), points[k].second);
    }

    // A polygon without corners still gets an entity, a closed polyline of zero vertices, so its
    // record has an id to refer to.
    const int empty = addPolyArea({});
    const int emptyLine = ent(m.gebieden[empty].id);
    EXPECT_EQ(lcPropGetInt(emptyLine, LC_PROP_ENT_TYPE), LC_ENT_POLYLINE);
    EXPECT_EQ(lcPropGetInt(emptyLine, LC_PROP_PLINE_CLOSED), 1);
    EXPECT_EQ(lcPropGetInt(emptyLine, LC_PROP_PLINE_NVERS), 0);
}

// -100 is the highest answer possible: no images, or one at -30, leave it there. Below that the
// smallest y of the images not deleted counts, so -250 wins over the later -180 and the deleted
// -400 is ignored.
TEST_F(ModelOperations, ImageCountAndLowestImage) {
    EXPECT_EQ(tel_figuren(m), 0);
    EXPECT_DOUBLE_EQ(laagste_figuur(m), -100);

    addImage(0, -30, 10, 10);
    EXPECT_EQ(tel_figuren(m), 1);
    EXPECT_DOUBLE_EQ(laagste_figuur(m), -100);

    addImage(0, -250, 10, 10);
    const int deleted = addImage(0, -400, 10, 10);
    m.figuren[deleted].deleted = true;
    addImage(0, -180, 10, 10);
    EXPECT_EQ(tel_figuren(m), 3);
    EXPECT_DOUBLE_EQ(laagste_figuur(m), -250);
}

} // namespace
} // namespace zob::test
