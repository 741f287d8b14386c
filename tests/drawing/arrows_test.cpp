/*
 * Checks the drawn result by reading entity properties back from the engine. The arrow tests pass
 * a single connection record straight to draw_pijlen, which needs no line entity. The other tests
 * create area and connection records, call rebuild to give them entities, and then run a redraw
 * over the same model, calculation and drawing state. The two arrow fields of a connection are
 * used directly as engine handles, whereas fields such as viewid and blokid hold ids that must
 * pass through ent first.
 */
#include "drawing/arrows.h"
#include "drawing/redraw.h"
#include "drawing_fixture.h"

#include <cmath>
#include <vector>

namespace zob::test {
namespace {

struct Point {
    double x, y;
};

class Arrows : public DrawingTest {
protected:
    // Returns the corners in the order the engine stores them, which expectArrow and the box test
    // rely on because they compare index by index.
    std::vector<Point> corners(int h) {
        std::vector<Point> p;
        for (int k = 0; k < lcPropGetInt(h, LC_PROP_PLINE_NVERS); ++k) {
            const int ver = lcPlineGetVer(h, k);
            p.push_back({lcPropGetFloat(ver, LC_PROP_VER_X), lcPropGetFloat(ver, LC_PROP_VER_Y)});
        }
        return p;
    }
    // Here v runs from the middle of the arrow's base to its tip, and p is v turned a quarter left
    // and cut to a third. The blunt tip lies 0.2 p to each side and the base a full p to each
    // side. With tip (20, 0) and v (2, 0), p is (0, 0.667), so the corners are (20, -0.133), (20,
    // 0.133), (18, 0.667) and (18, -0.667).
    void expectArrow(int h, Point tip, Point v) {
        const Point p{-v.y / 3, v.x / 3};
        const Point want[4] = {{tip.x - 0.2 * p.x, tip.y - 0.2 * p.y},
                               {tip.x + 0.2 * p.x, tip.y + 0.2 * p.y},
                               {tip.x + p.x - v.x, tip.y + p.y - v.y},
                               {tip.x - p.x - v.x, tip.y - p.y - v.y}};
        const std::vector<Point> got = corners(h);
        // A wrong corner count must stop here, since the loop would index past the end. The
        // assertion leaves this helper only, and the calling test carries on.
        ASSERT_EQ(got.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(got[k].x, want[k].x, 1e-12) << k;
            EXPECT_NEAR(got[k].y, want[k].y, 1e-12) << k;
        }
    }
    bool shown(int h) { return lcPropGetInt(h, LC_PROP_ENT_ERASED) == 0; }
    void redraw() { toolbutton6Execute(model, calc, state); }
};

TEST_F(Arrows, PointAlongTheLineFromBothEnds) {
    const int v = connection(0, 0, 20, 0);
    draw_pijlen(model, state, v);
    const TVerbinding& r = model.verbindingen[v];
    // F = 10: each arrow is F/5 = 2 long.
    expectArrow(r.lcPijlIndexheen, {20, 0}, {2, 0});
    // The return arrow has its tip on the start point and points away from the line, hence the
    // negative length.
    expectArrow(r.lcPijlindexterug, {0, 0}, {-2, 0});
    EXPECT_EQ(lcPropGetStr(r.lcPijlIndexheen, LC_PROP_ENT_COLOR), "50,50,255");
    EXPECT_EQ(lcPropGetStr(r.lcPijlIndexheen, LC_PROP_ENT_LAYER), "tekenenlock");
    EXPECT_EQ(lcPropGetStr(r.lcPijlindexterug, LC_PROP_ENT_COLOR), "200");
    EXPECT_EQ(lcPropGetStr(r.lcPijlindexterug, LC_PROP_ENT_LAYER), "plattegronden");
    EXPECT_EQ(lcPropGetInt(r.lcPijlIndexheen, LC_PROP_ENT_FILLED), 1);
    EXPECT_FALSE(model.save_draw);
}

TEST_F(Arrows, ShortLineLimitsTheArrowsAndTheDoorsViewScalesThem) {
    const int v = connection(0, 0, 0, 3);
    TVerbinding& r = model.verbindingen[v];
    r.typeheen = "trap (aantrede > 0.17m)";
    draw_pijlen(model, state, v);
    // The line is 3 long, so the arrow shrinks to 3 / 2.1 = 1.43 instead of the 2 used on the 20
    // long line.
    expectArrow(r.lcPijlIndexheen, {0, 3}, {0, 3 / 2.1});
    EXPECT_EQ(lcPropGetInt(r.lcPijlIndexheen, LC_PROP_ENT_FILLED), 0);

    model.LT100 = true;
    r.LT100heen = true;
    model.nrbol = 0;
    draw_pijlen(model, state, v);
    // The flagged direction doubles to 2 x 1.43 = 2.86, while the other collapses onto its tip but
    // keeps its four corners.
    expectArrow(r.lcPijlIndexheen, {0, 3}, {0, 2 * 3 / 2.1});
    expectArrow(r.lcPijlindexterug, {0, 0}, {0, 0});
}

TEST_F(Arrows, ZeroLengthConnectionGetsPointArrows) {
    const int v = connection(4, 4, 4, 4);
    draw_pijlen(model, state, v);
    // The line has no direction to normalise. All four corners must coincide at (4, 4), and a NaN
    // from dividing by the zero length would fail the comparison.
    expectArrow(model.verbindingen[v].lcPijlIndexheen, {4, 4}, {0, 0});
}

TEST_F(Arrows, RedrawShowsTheArrowsOfTheNetFlow) {
    area("A", "gebied", 0, 0, 10, 10);
    area("B", "gebied", 10, 0, 10, 10);
    // The areas are given by centre and size, so A spans x from -5 to 5 and B from 5 to 15. This
    // line therefore starts in A and ends in B, while the exit below ends outside both.
    const int v = connection(-2, 0, 12, 0);
    const int uit = connection(12, 2, 30, 2, true);
    const int vide = connection(-2, 2, 12, 2);
    rebuild();
    model.verbindingen[vide].typeheen = "vide (open verbinding)";
    TVerbinding& r = model.verbindingen[v];

    struct Case {
        int heen, terug;
        bool heenShown, terugShown;
    };
    // Only the direction with the larger count keeps its arrow, and a tie such as 3 against 3
    // shows both.
    for (const Case c : {Case{5, 1, true, false}, Case{1, 5, false, true}, Case{3, 3, true, true}}) {
        r.passheen = c.heen;
        r.passterug = c.terug;
        redraw();
        EXPECT_EQ(shown(r.lcPijlIndexheen), c.heenShown) << c.heen << " " << c.terug;
        EXPECT_EQ(shown(r.lcPijlindexterug), c.terugShown) << c.heen << " " << c.terug;
    }
    // The exit has only its "heen" arrow and the void none: three arrows in all.
    EXPECT_EQ(model.glob_nrbol, 3);
    EXPECT_TRUE(shown(model.verbindingen[uit].lcPijlIndexheen));
    EXPECT_EQ(model.verbindingen[uit].lcPijlindexterug, 0);
}

TEST_F(Arrows, LinesGetTypeColourAndWeightByKindAndFireResistance) {
    area("A", "gebied", 0, 0, 10, 10);
    area("B", "gebied", 10, 0, 10, 10);
    struct Case {
        bool uitgang;
        const char* typeheen;
        const char* brandwh;
        const char* colour;
        const char* linetype;
        int weight;
    };
    // Fire resistance picks the colour for doors only: both stair types stay 50,50,50 with weight
    // 0 whatever their value, and the exit turns blue and dashed although it is a B60 door.
    const Case cases[] = {
        {false, "enkele deur (< 135°)", "B60", "0,125,0", "continu", 10},
        {false, "enkele deur (< 135°)", "B30", "200,0,0", "continu", 10},
        {false, "enkele deur (< 135°)", "B20", "0,0,125", "continu", 10},
        {false, "enkele deur (< 135°)", "geen", "150,150,150", "continu", 10},
        {false, "trap (aantrede > 0.17m)", "B60", "50,50,50", "continu", 0},
        {false, "opentrap", "B30", "50,50,50", "continu", 0},
        {true, "enkele deur (< 135°)", "B60", "0,0,255", "dash", 55},
    };
    for (const Case& c : cases) {
        const int v = connection(-2, 0, 12, 0, c.uitgang);
        model.verbindingen[v].typeheen = c.typeheen;
        model.verbindingen[v].typeterug = c.typeheen;
        model.verbindingen[v].brandwh = c.brandwh;
    }
    rebuild();
    redraw();
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        // Connection records count from 1 and the table from 0, so record 1 belongs to cases[0].
        // This holds because the connections were added in table order.
        const Case& c = cases[i - 1];
        const int line = ent(model.verbindingen[i].viewid);
        EXPECT_EQ(lcPropGetStr(line, LC_PROP_ENT_COLOR), c.colour) << i;
        EXPECT_EQ(lcPropGetStr(line, LC_PROP_ENT_LTYPE), c.linetype) << i;
        EXPECT_EQ(lcPropGetInt(line, LC_PROP_ENT_LWEIGHT), c.weight) << i;
    }
}

TEST_F(Arrows, ASecondRedrawReusesEveryPooledEntity) {
    area("A", "gebied", 0, 0, 10, 10);
    area("B", "gebied", 10, 0, 10, 10);
    connection(-2, 0, 12, 0);
    label("vrij", 0, 30, 2);
    model.Opties_3d.TekstAchtergrond = true;
    rebuild();
    redraw();
    const int probe1 = lcPropGetInt(lcBlockAddLine(block(), 0, 0, 1, 1), LC_PROP_ENT_ID);
    const int labels = model.glob_nrtekst, arrows = model.glob_nrbol;

    redraw();
    const int probe2 = lcPropGetInt(lcBlockAddLine(block(), 0, 0, 1, 1), LC_PROP_ENT_ID);
    // Each new entity takes the next id, so the probe lines act as counters. A difference of 1
    // means the redraw between them created nothing; two extra entities would make it 3.
    EXPECT_EQ(probe2, probe1 + 1);
    EXPECT_EQ(model.glob_nrtekst, labels);
    EXPECT_EQ(model.glob_nrbol, arrows);
    EXPECT_EQ(labels, 3);
    EXPECT_EQ(arrows, 2);

    // Background boxes switched off are hidden, every one of the pool.
    for (int e = 1; e <= model.glob_nrtekst; ++e)
        EXPECT_EQ(lcPropGetInt(ent(model.tekst_ids[e].Lid), LC_PROP_ENT_ERASED), 0) << e;
    model.Opties_3d.TekstAchtergrond = false;
    redraw();
    for (int e = 1; e <= model.glob_nrtekst; ++e)
        EXPECT_EQ(lcPropGetInt(ent(model.tekst_ids[e].Lid), LC_PROP_ENT_ERASED), 1) << e;
}

TEST_F(Arrows, BackgroundBoxSitsUnderTheLabel) {
    const int a = area("AB", "gebied", 0, 0, 10, 10);
    model.Opties_3d.TekstAchtergrond = true;
    model.Opties_3d.Gaantal = false;
    rebuild();
    redraw();
    const int box = ent(model.gebieden[a].blokid);
    ASSERT_GT(box, 0);
    EXPECT_EQ(model.tekst_ids[1].Lid, model.gebieden[a].blokid);
    // Height 1: box 1.4 high, 3 x 0.7 x 0.85 x 0.97 x 1.4 wide, from 0.14 below the anchor.
    const double hb = 1.4, wb = 3 * 0.7 * 0.85 * 0.97 * hb;
    // The corners run bottom left, top left, top right, bottom right. The width comes to 2.424, so
    // x goes from -1.212 to 1.212 around the area's centre, and y from -0.14 to 1.26.
    const std::vector<Point> p = corners(box);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[0].x, -wb / 2, 1e-12);
    EXPECT_NEAR(p[0].y, -0.1 * hb, 1e-12);
    EXPECT_NEAR(p[1].y, 0.9 * hb, 1e-12);
    EXPECT_NEAR(p[2].x, wb / 2, 1e-12);
    EXPECT_NEAR(p[3].y, -0.1 * hb, 1e-12);
    EXPECT_EQ(lcPropGetStr(box, LC_PROP_ENT_LAYER), "tekenenlock");
    EXPECT_EQ(lcPropGetStr(box, LC_PROP_ENT_COLOR), "0,0,0");
}

} // namespace
} // namespace zob::test
