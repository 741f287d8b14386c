/*
 * Exercises the code that answers canvas events and keeps records, side panel and controls in step
 * with the drawing. The two polygon tests call the edge functions on bare records. The others
 * build areas and connections, then select, erase or move entities so that the engine raises its
 * events, or call a mouse handler directly. Selection, deletion and move events all arrive through
 * the same engine, so several tests check that changes made by the program itself are not mistaken
 * for the user's.
 */
#include "edit_fixture.h"

#include "drawing/full_redraw.h"

#include <gmock/gmock.h>

namespace zob::test {
namespace {

using ::testing::ElementsAre;

// Vertices count from 1, so a filler goes in at index 0 and nr_vertex leaves it out: four corners
// give five elements and nr_vertex 4. The closing edge is implied, so the first corner must not be
// repeated at the end.
Tgebied polygon(std::vector<Tvertex> corners) {
    Tgebied g;
    g.nr_vertex = static_cast<int>(corners.size());
    g.vertices.push_back({});
    for (const Tvertex& v : corners)
        g.vertices.push_back(v);
    return g;
}

TEST(PolygonEdgeTest, ClickFindsTheEdgeWithinAFifthOfItsLength) {
    // A 10 x 4 rectangle drawn as a polygon: edges 1 bottom, 2 right, 3 top, 4 left (closing).
    const Tgebied g = polygon({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
    // The reach is a fifth of each edge's own length: 2 for the bottom and top, 0.8 for the sides.
    // At (5, 1.9) the bottom is 1.9 away and the top 2.1, so edge 1 wins; at (5, 2.1) the
    // distances swap and edge 3 is found. Zero means no edge is near enough.
    const struct {
        double x, y;
        int edge;
    } cases[] = {
        {5, 0.1, 1},  {5, 1.9, 1},  // bottom, up to 0.2 x 10 away along Y
        {5, 2.1, 3},  {10.5, 2, 2}, // the right edge is 4 long: 0.8 along X
        {-0.7, 2, 4}, {11, 2, 0},   // the closing edge; too far from the right edge
        {-5, 20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(FindPolyLineSegment(g, c.x, c.y), c.edge);
    }
}

TEST(PolygonEdgeTest, VertexGoesInAfterTheEdgeItsMidpointSplits) {
    Tgebied g = polygon({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
    // Edge n runs from vertex n to the next. Edge 2 goes from (10, 0) to (10, 4), so its midpoint
    // (10, 2) becomes vertex 3 and the old vertex 3 moves up to 4.
    insert_vertex(g, 2);
    ASSERT_EQ(g.nr_vertex, 5);
    EXPECT_DOUBLE_EQ(g.vertices[3].x, 10);
    EXPECT_DOUBLE_EQ(g.vertices[3].y, 2);
    EXPECT_DOUBLE_EQ(g.vertices[4].y, 4);
    // The closing edge puts the new vertex after the last one.
    insert_vertex(g, 5);
    ASSERT_EQ(g.nr_vertex, 6);
    EXPECT_DOUBLE_EQ(g.vertices[6].x, 0);
    EXPECT_DOUBLE_EQ(g.vertices[6].y, 2);
    // Vertex 1 must stay first. Putting the new point ahead of it would give the same outline but
    // shift the number of every edge.
    EXPECT_DOUBLE_EQ(g.vertices[1].x, 0);
    EXPECT_DOUBLE_EQ(g.vertices[1].y, 0);
}

class CanvasCallbacksTest : public EditTest {};

TEST_F(CanvasCallbacksTest, NameTextSelectsItsAreaAndDeselectingOneDeselectsBoth) {
    rectangleArea(0, 0, 40, 30);
    rectangleArea(50, 0, 90, 30);
    const Tgebied& a = model.gebieden[1];
    select(a.textid);
    EXPECT_SOUND(model, state.hLcDrw);
    EXPECT_TRUE(isSelected(a.id));
    EXPECT_TRUE(isSelected(a.textid));
    // The count covers the outline and its name text, although only the text was selected here.
    EXPECT_EQ(edit.NoSelected, 2);
    EXPECT_EQ(panel.activePage, SidePage::gebied);
    EXPECT_EQ(panel.panel.gebied.text("ed_Gnaam"), a.naam);
    EXPECT_TRUE(panel.acceptButtonsForSelection);
    EXPECT_TRUE(controls.copyMoveActionsEnabled);

    // The last argument 0 deselects, and only the outline is named. The count dropping to zero
    // shows that the name text went with it.
    lcBlockSelectEnt(block(), ent(a.id), 0);
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_EQ(edit.NoSelected, 0);
    EXPECT_FALSE(controls.copyMoveActionsEnabled);
    EXPECT_FALSE(panel.acceptButtonsForSelection);
    EXPECT_EQ(controls.toolbuttons.back(), true);
}

TEST_F(CanvasCallbacksTest, GripsOnlyForOnePolygonAreaAndRectanglesStayKnown) {
    rectangleArea(0, 0, 40, 30);
    // The clicks repeat the first point to close the polygon, unlike the vertex list of a record.
    const int poly = polygonArea({{50, 0}, {90, 0}, {90, 30}, {50, 30}, {50, 0}});

    selectArea(poly);
    // Grips are a global engine setting, read through handle 0, so the callback has to switch them
    // with every change of selection.
    EXPECT_EQ(lcPropGetBool(0, LC_PROP_G_GRIPS), 1);
    EXPECT_FALSE(panel.rh2PolyEnabled);

    // Selecting adds to what is already selected, so the polygon has to be released before the
    // rectangle can be tested alone.
    lcBlockUnselect(block());
    selectArea(1);
    EXPECT_EQ(lcPropGetBool(0, LC_PROP_G_GRIPS), 0);
    EXPECT_TRUE(edit.rh_aanwezig);

    // The rectangle comes first and the polygon after it: the reselection's own events must not
    // make the callback forget the rectangle.
    selectArea(poly);
    // Two outlines and their two name texts.
    EXPECT_EQ(edit.NoSelected, 4);
    EXPECT_TRUE(edit.rh_aanwezig);
    EXPECT_TRUE(panel.rh2PolyEnabled);
    EXPECT_EQ(lcPropGetBool(0, LC_PROP_G_GRIPS), 0);
}

TEST_F(CanvasCallbacksTest, PanelShowsMixedSelectionWithDashAndChoosesTheAreaPage) {
    rectangleArea(0, 0, 40, 30);
    rectangleArea(40, 0, 80, 30);
    door(30, 15, 50, 15);
    model.gebieden[2].personen = 12;
    select(model.verbindingen[1].viewid);
    EXPECT_EQ(panel.activePage, SidePage::verbinding);
    // The door is still selected while the areas are added. An area in the selection decides the
    // page, yet the connection fields stay filled, as the last check of this group shows.
    selectArea(1);
    selectArea(2);
    EXPECT_EQ(panel.activePage, SidePage::gebied);
    // The two areas differ in this count and in their generated names, so neither field has a
    // single value to show.
    EXPECT_EQ(panel.panel.gebied.text("ed_Gpersonen"), "-");
    EXPECT_EQ(panel.panel.gebied.text("ed_Gnaam"), "-");
    EXPECT_EQ(panel.panel.gebied.text("ed_Goppervlakte"), "25.0");
    EXPECT_EQ(panel.panel.verbinding.text("ed_Vvan"), model.gebieden[1].naam);

    // A selection made from the issues list keeps the page.
    panel.activePage = SidePage::label;
    model.via_fout = true;
    lcBlockUnselect(block());
    selectArea(1);
    EXPECT_EQ(panel.activePage, SidePage::label);
}

TEST_F(CanvasCallbacksTest, ProgramErasingTextsDuringARedrawMarksNothingDeleted) {
    area("G1", "gebied", 20, 15, 40, 30);
    area("G2", "gebied", 60, 15, 40, 30);
    connection(30, 15, 50, 15);
    label("Trap", 10, 40, 3);
    rebuild();
    model.gebieden[1].personen = 7; // counts are drawn as pool labels
    model.Opties_3d.Vaantal = true;
    // The later rounds find the texts that earlier ones left behind, so erasing and reuse are
    // covered as well as first creation.
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_THROW(full_redraw(ctx));
    EXPECT_SOUND(model, state.hLcDrw);
    EXPECT_FALSE(model.teksten[1].deleted);
    EXPECT_FALSE(model.gebieden[1].deleted);
    EXPECT_FALSE(model.verbindingen[1].deleted);
}

TEST_F(CanvasCallbacksTest, ErasingMarksRecordsDeletedAndALabelTakesItsRectangle) {
    area("G1", "gebied", 20, 15, 40, 30);
    connection(10, 10, 30, 10);
    label("Trap", 10, 40, 3);
    rebuild();
    Ttekst& t = model.teksten[1];
    const int rect = lcBlockAddRect(block(), 10, 40, 20, 4, 0, 0);
    // The rectangle is tied to the label only through this id; erasing the text has to find it and
    // hide it too.
    t.rectid = lcPropGetInt(rect, LC_PROP_ENT_ID);

    lcEntErase(ent(t.id), 1);
    EXPECT_TRUE(t.deleted);
    EXPECT_EQ(lcPropGetInt(rect, LC_PROP_ENT_ERASED), 1);
    EXPECT_SOUND(model, state.hLcDrw);

    lcEntErase(ent(model.gebieden[1].id), 1);
    EXPECT_TRUE(model.gebieden[1].deleted);
    lcEntErase(ent(model.verbindingen[1].viewid), 1);
    EXPECT_TRUE(model.verbindingen[1].deleted);
    // With 0 the entity is brought back, and the record's deleted flag must follow. The view
    // update stays pending, because the records still have to be synced.
    lcEntErase(ent(model.verbindingen[1].viewid), 0);
    EXPECT_FALSE(model.verbindingen[1].deleted);
    EXPECT_TRUE(model.need_update_view);

    // Guards: while plans are hidden or a vertex is inserted, property events are the program's own.
    lcEntErase(ent(model.verbindingen[1].viewid), 1);
    // The line was erased before the guard went up, so its record already reads deleted. The
    // restoring event is then ignored and the flag stays set, unlike the same restore a few steps
    // earlier.
    edit.globescape = true;
    lcEntErase(ent(model.verbindingen[1].viewid), 0);
    EXPECT_TRUE(model.verbindingen[1].deleted);
}

TEST_F(CanvasCallbacksTest, OutlinesErasedWhileARedrawRunsMarkTheirAreasDeleted) {
    area("G1", "gebied", 20, 15, 40, 30);
    area("G2", "gebied", 60, 15, 40, 30);
    area("G3", "gebied", 100, 15, 40, 30);
    rebuild();
    // A stale record naming the first outline: each erasing of it marks the first live one deleted.
    model.gebieden[3].id = model.gebieden[1].id;
    const int first = ent(model.gebieden[1].id);
    state.redrawing = 1; // as full_redraw holds it while its events arrive
    lcEntErase(first, 1);
    EXPECT_TRUE(model.gebieden[1].deleted);
    EXPECT_FALSE(model.gebieden[3].deleted);
    // Shown again, it brings no deleted area back.
    lcEntErase(first, 0);
    EXPECT_TRUE(model.gebieden[1].deleted);
    // Record 1 shares this id but is already deleted, so the search passes over it and lands on
    // record 3. Record 2 has an id of its own and stays untouched.
    lcEntErase(first, 1);
    EXPECT_TRUE(model.gebieden[3].deleted);
    EXPECT_FALSE(model.gebieden[2].deleted);
    lcEntErase(ent(model.gebieden[2].id), 1);
    EXPECT_TRUE(model.gebieden[2].deleted);
    state.redrawing = 0;
}

TEST_F(CanvasCallbacksTest, MovesUpdateRecordsAndAPolygonKeepsItsBoxCentre) {
    rectangleArea(0, 0, 40, 30);
    const int poly = polygonArea({{50, 0}, {90, 0}, {90, 30}, {50, 30}, {50, 0}});
    door(30, 15, 60, 15);
    Tgebied& p = model.gebieden[poly];
    // A name offset other than zero makes a centre that wrongly includes it miss by 3 and 4.
    p.text_dx = 3;
    p.text_dy = 4;
    p.moved = false;
    // These are copies, since the records themselves change during the moves and the old values
    // are needed for comparison.
    const Tgebied rectWas = model.gebieden[1], polyWas = p;
    const TVerbinding doorWas = model.verbindingen[1];

    for (int id : {model.gebieden[1].id, p.id, model.verbindingen[1].viewid}) {
        // Without this, entities moved in an earlier round would move along again and end up 100
        // or 150 away instead of 50.
        lcBlockUnselect(block());
        select(id);
        queueClicks({{-200, -80}, {-150, -95}}); // by (50, -15), far from anything to snap to
        lcWndExeCommand(state.hLcWnd, LC_CMD_MOVE, 0);
        EXPECT_SOUND(model, state.hLcDrw);
    }
    EXPECT_TRUE(model.gebieden[1].moved);
    EXPECT_DOUBLE_EQ(model.gebieden[1].lc_x, rectWas.lc_x + 50);
    EXPECT_DOUBLE_EQ(model.gebieden[1].lc_y, rectWas.lc_y - 15);
    // A moved rectangle or connection is flagged, but a polygon has its vertices and box centre
    // rewritten and its flag left down.
    EXPECT_FALSE(p.moved);
    EXPECT_DOUBLE_EQ(p.vertices[1].x, polyWas.vertices[1].x + 50);
    // The box centre, without the name text's offset.
    EXPECT_DOUBLE_EQ(p.lc_x, polyWas.lc_x + 50);
    EXPECT_DOUBLE_EQ(p.lc_y, polyWas.lc_y - 15);
    EXPECT_TRUE(model.verbindingen[1].moved);
    EXPECT_DOUBLE_EQ(model.verbindingen[1].lc_X0, doorWas.lc_X0 + 50);
    EXPECT_DOUBLE_EQ(model.verbindingen[1].lc_Y1, doorWas.lc_Y1 - 15);
}

TEST_F(CanvasCallbacksTest, DoubleClickInsertsAVertexIntoTheClickedEdge) {
    const int poly = polygonArea({{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}});
    selectArea(poly);
    const int before = snapshots();
    // A pending update would make the double click refuse, so it is cleared first.
    model.need_update_view = false;
    callbacks.MouseDblClkProc(-1, 10); // the closing edge, from the last vertex to the first
    EXPECT_SOUND(model, state.hLcDrw);
    const Tgebied& g = model.gebieden[poly];
    ASSERT_EQ(g.nr_vertex, 5);
    // The left edge is 20 long and so reaches 4, which takes in a click 1 away. The new vertex
    // lands on the midpoint (0, 10), not at the click.
    EXPECT_DOUBLE_EQ(g.vertices[5].x, 0);
    EXPECT_DOUBLE_EQ(g.vertices[5].y, 10);
    EXPECT_EQ(lcPropGetInt(ent(g.id), LC_PROP_PLINE_NVERS), 5);
    EXPECT_EQ(snapshots(), before + 1);
    // The flag has to drop again, or later property events would go on being treated as the
    // program's own.
    EXPECT_FALSE(edit.globdclick);
    EXPECT_FALSE(g.deleted);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CanvasCallbacksTest, DoubleClickRefusesWithUnsyncedEditsOrAwayFromTheEdges) {
    const int poly = polygonArea({{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}});
    selectArea(poly);
    const int before = snapshots();
    model.need_update_view = true;
    // This click lies exactly on the bottom edge, so only the pending update can be the reason for
    // refusing it.
    callbacks.MouseDblClkProc(20, 0);
    model.need_update_view = false;
    // The centre is 10 from the long edges, which reach 8, and 20 from the short ones, which reach
    // 4, so no edge is hit.
    callbacks.MouseDblClkProc(20, 10);
    EXPECT_THAT(ui.messages, ElementsAre(" Druk eerst op escape om wijzigingen te behouden",
                                         "klik op een lijnstuk van de poly om een punt toe te voegen"));
    EXPECT_EQ(model.gebieden[poly].nr_vertex, 4);
    EXPECT_EQ(snapshots(), before);
    EXPECT_FALSE(edit.globdclick);
}

TEST_F(CanvasCallbacksTest, MouseReadoutMeasuresFromTheLastMouseDown) {
    rectangleArea(0, 0, 40, 30);
    controls.statusLine.clear();
    callbacks.EventMouseMove(10, 10);
    EXPECT_EQ(controls.statusLine, ""); // no mouse-down in the drawing yet

    const QPointF pixel = lcWndPixelOf(state.hLcWnd, 0, 15);
    // The pixel falls on the rectangle's left edge, which is how the area's 40 x 30 = 1200 gets
    // filled in. The last two arguments are the drawing position (1, 2), and the readout measures
    // from those.
    callbacks.MouseDownProc(state.hLcWnd, 1, static_cast<int>(pixel.x()), static_cast<int>(pixel.y()), 1, 2);
    EXPECT_EQ(controls.statusLine, "Linker muis klik: ");
    EXPECT_DOUBLE_EQ(model.gebieden[1].FigOpp, 1200);
    callbacks.EventMouseMove(11, 7);
    // From (1, 2) to (11, 7) is 10 by 5, giving a distance of sqrt(125) = 11.18 and an area of 50.
    EXPECT_EQ(controls.statusLine, "dX = 10.00   ,   dY = 5.00   afstand = 11.18   Opp = 50.00");
}

TEST_F(CanvasCallbacksTest, MovingTwoJoinedAreasKeepsTheirConnectionInPlace) {
    model.Opties_3d.VerbindingHandhaven = true;
    rectangleArea(0, 0, 40, 30);
    rectangleArea(40, 0, 80, 30);
    // Close enough that the door's ends snap to nothing but where they are clicked.
    lcWndZoomRect(state.hLcWnd, -20, -50, 100, 50);
    door(30, 22, 50, 22);
    const TVerbinding was = model.verbindingen[1];
    ASSERT_EQ(was.van_index, 1);
    ASSERT_EQ(was.naar_index, 2);
    selectArea(1);
    selectArea(2);
    // The door must be unselected for this test to mean anything: it may move only because the
    // areas at both its ends do.
    ASSERT_FALSE(isSelected(was.viewid));
    ASSERT_DOUBLE_EQ(was.lc_X0, 30);
    queueClicks({{-10, -30}, {40, -45}});
    tools.toolbutton16Execute();
    EXPECT_SOUND(model, state.hLcDrw);
    const TVerbinding& v = model.verbindingen[1];
    // Both ends shift by the same (50, -15) as the areas, so the door keeps its length and its
    // place within them.
    EXPECT_DOUBLE_EQ(v.lc_X0, was.lc_X0 + 50);
    EXPECT_DOUBLE_EQ(v.lc_Y0, was.lc_Y0 - 15);
    EXPECT_DOUBLE_EQ(v.lc_X1, was.lc_X1 + 50);
    EXPECT_DOUBLE_EQ(v.lc_Y1, was.lc_Y1 - 15);
    EXPECT_EQ(v.van_index, 1);
    EXPECT_EQ(v.naar_index, 2);
}

} // namespace
} // namespace zob::test
