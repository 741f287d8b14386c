/*
 * Checks that vastleggen_coords copies the geometry of drawn entities back into the model's
 * records. The tests mostly follow one path: fill the records, rebuild() the drawing from them,
 * move an entity through its properties, sync, and read the records again. They also pin down when
 * the tosave and up_to_date flags of the model may change, and that get_linecoords reads a single
 * connection without touching them.
 */
#include "drawing/sync.h"
#include "drawing_fixture.h"

#include <cmath>

namespace zob::test {
namespace {

TEST_F(DrawingTest, SyncCopiesAMovedRectangleIntoItsVerticesInOrder) {
    const int a = area("A", "gebied", 0, 0, 10, 10);
    rebuild();
    const int h = ent(model.gebieden[a].id);
    lcPropPutFloat(h, LC_PROP_RECT_X, 20);
    lcPropPutFloat(h, LC_PROP_RECT_Y, -5);
    lcPropPutFloat(h, LC_PROP_RECT_W, 8);
    lcPropPutFloat(h, LC_PROP_RECT_H, 4);
    model.up_to_date = true;

    vastleggen_coords(model, state);
    EXPECT_SOUND(model, state.hLcDrw);

    const Tgebied& g = model.gebieden[a];
    EXPECT_EQ(g.nr_vertex, 4);
    ASSERT_EQ(g.vertices.size(), 8u);
    // The rectangle has its centre at (20, -5), width 8 and height 4, so it spans x 16 to 24 and y
    // -7 to -3. The corners start at the lower left and go up first.
    const double expected[4][2] = {{16, -7}, {16, -3}, {24, -3}, {24, -7}};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_DOUBLE_EQ(g.vertices[j].x, expected[j - 1][0]) << j;
        EXPECT_DOUBLE_EQ(g.vertices[j].y, expected[j - 1][1]) << j;
    }
    // This equals the squared distance of the centre (20, -5) from the point (-1000, 0).
    EXPECT_DOUBLE_EQ(g.afstandO2, 1020.0 * 1020.0 + 25.0);
    // Area geometry never makes the results stale here.
    EXPECT_TRUE(model.up_to_date);
}

TEST_F(DrawingTest, SyncOfAPolygonCountsAClosingVertexOnTopOfTheFirstOnce) {
    const int a = area("P", "gebied", 0, 0, 0, 0);
    Tgebied& g = model.gebieden[a];
    g.lctype = "poly";
    g.nr_vertex = 4;
    // Entry 0 is a filler, as vertices count from 1. The fourth vertex lies 0.01 off the first on
    // both axes, near enough to be the closing point: nr_vertex drops to 3, but the vertex itself
    // stays in the list.
    g.vertices = {{}, {0, 0}, {10, 0}, {10, 6}, {0.01, 0.01}, {}, {}, {}};
    rebuild();

    vastleggen_coords(model, state);
    EXPECT_SOUND(model, state.hLcDrw);

    EXPECT_EQ(g.nr_vertex, 3);
    ASSERT_GE(g.vertices.size(), 5u);
    EXPECT_DOUBLE_EQ(g.vertices[4].x, 0.01);
    EXPECT_DOUBLE_EQ(g.lc_breed, 10);
    EXPECT_DOUBLE_EQ(g.lc_hoog, 6);
    EXPECT_DOUBLE_EQ(g.lc_x, 5);
    EXPECT_DOUBLE_EQ(g.lc_y, 3);
}

TEST_F(DrawingTest, SyncCopiesLabelsAndFloorPlans) {
    const int k = label("Hal", 1, 2, 3);
    rebuild();
    const int t = ent(model.teksten[k].id);
    lcPropPutFloat(t, LC_PROP_TEXT_X, 7);
    lcPropPutFloat(t, LC_PROP_TEXT_Y, 8);
    lcPropPutFloat(t, LC_PROP_TEXT_HEIGHT, 2.5);
    lcPropPutFloat(t, LC_PROP_TEXT_ANGLE, 0.5);

    const int image = lcDrwAddImage(state.hLcDrw, "plan.png", "");
    const int ref = lcBlockAddImageRef(block(), image, 1, 2, 30, 20, 0);
    Tfiguur& f = take_position(model.figuren, ++model.nrfiguren);
    f.refid = lcPropGetInt(ref, LC_PROP_ENT_ID);
    f.deleted = true; // deleted plans follow their entity as well
    lcPropPutFloat(ref, LC_PROP_IMGREF_X, -40);
    lcPropPutFloat(ref, LC_PROP_IMGREF_ANGLE, 0.25);

    vastleggen_coords(model, state);

    const Ttekst& l = model.teksten[k];
    EXPECT_DOUBLE_EQ(l.x, 7);
    EXPECT_DOUBLE_EQ(l.y, 8);
    EXPECT_DOUBLE_EQ(l.h, 2.5);
    EXPECT_DOUBLE_EQ(l.angle, 0.5);
    EXPECT_DOUBLE_EQ(f.x, -40);
    // The record was never given y, w and h; these values come from the reference as it was
    // inserted.
    EXPECT_DOUBLE_EQ(f.y, 2);
    EXPECT_DOUBLE_EQ(f.w, 30);
    EXPECT_DOUBLE_EQ(f.h, 20);
    EXPECT_DOUBLE_EQ(f.angle, 0.25);
}

TEST_F(DrawingTest, SyncMarksTheModelChangedOnlyWhenAConnectionEndMoved) {
    const int a = area("A", "gebied", 0, 0, 10, 10);
    const int b = area("B", "gebied", 10, 0, 10, 10);
    area("C", "gebied", 30, 0, 10, 10);
    const int v = connection(-2, 0, 12, 0);
    rebuild();
    model.tosave = false;
    model.up_to_date = true;

    vastleggen_coords(model, state);
    EXPECT_FALSE(model.tosave);
    EXPECT_TRUE(model.up_to_date);
    EXPECT_EQ(model.verbindingen[v].naar_index, b);

    // The end moves from 12, inside B (x 5 to 15), to 31, inside C (x 25 to 35), so the target
    // area changes along with the coordinate.
    lcPropPutFloat(ent(model.verbindingen[v].viewid), LC_PROP_LINE_X1, 31);
    vastleggen_coords(model, state);
    EXPECT_SOUND(model, state.hLcDrw);
    EXPECT_TRUE(model.tosave);
    EXPECT_FALSE(model.up_to_date);
    EXPECT_DOUBLE_EQ(model.verbindingen[v].lc_X1, 31);
    EXPECT_EQ(model.verbindingen[v].van_index, a);
    EXPECT_EQ(model.verbindingen[v].naar_index, 3);
}

TEST_F(DrawingTest, SyncKeepsTheValuesOfRecordsWhoseEntityIsGone) {
    const int a = area("A", "gebied", 0, 0, 10, 10);
    const int v = connection(-2, 0, 30, 0);
    const int k = label("Hal", 1, 2, 3);
    rebuild();
    // A floor plan whose file was missing has no entity.
    Tfiguur& f = take_position(model.figuren, ++model.nrfiguren);
    f.x = 12;
    f.y = 34;
    f.w = 56;
    f.h = 78;
    // No entity has this id. It is set after rebuild(), which gives the records the ids of their
    // entities.
    model.gebieden[a].id = 999999;
    model.verbindingen[v].viewid = 999999;
    model.teksten[k].id = 999999;
    model.tosave = false;

    vastleggen_coords(model, state);

    EXPECT_DOUBLE_EQ(model.gebieden[a].lc_breed, 10);
    EXPECT_DOUBLE_EQ(model.verbindingen[v].lc_X1, 30);
    EXPECT_FALSE(model.tosave);
    EXPECT_DOUBLE_EQ(model.teksten[k].x, 1);
    EXPECT_DOUBLE_EQ(f.x, 12);
    EXPECT_DOUBLE_EQ(f.y, 34);
    EXPECT_DOUBLE_EQ(f.w, 56);
    EXPECT_DOUBLE_EQ(f.h, 78);
}

TEST_F(DrawingTest, LineCoordinatesAreReadWithoutMarkingAnything) {
    area("A", "gebied", 0, 0, 10, 10);
    const int b = area("B", "gebied", 10, 0, 10, 10);
    const int v = connection(-2, 0, 30, 0);
    rebuild();
    // The end moves from 30, outside both areas, to 12 inside B, so the read has to find the
    // target area anew as well.
    lcPropPutFloat(ent(model.verbindingen[v].viewid), LC_PROP_LINE_X1, 12);
    model.up_to_date = true;

    get_linecoords(model, state, v);

    EXPECT_DOUBLE_EQ(model.verbindingen[v].lc_X1, 12);
    EXPECT_EQ(model.verbindingen[v].naar_index, b);
    EXPECT_TRUE(model.up_to_date);
    // tosave is not reset in this test, so building and rebuilding must have left it false too.
    EXPECT_FALSE(model.tosave);
}

} // namespace
} // namespace zob::test
