/*
 * Checks the CAD engine through its lc calls, which name drawings, blocks, layers, entities and
 * vertices by int handles. The tests work on the window, drawing, block and view that the fixture
 * supplies, make a few objects, change them and read the outcome back through properties, picking
 * and selection. Zero is the common answer for no such object, so many checks compare with 0.
 * Handles and entity ids are separate numbers: a handle goes into the calls, an id is looked up in
 * a drawing with lcDrwGetEntByID.
 */
#include "cad_fixture.h"

#include <set>

namespace zob::cad::test {
namespace {

using HandlesTest = CadTest;

TEST_F(HandlesTest, HandlesAndIdsAreUniqueAndNeverReused) {
    // Every new handle is inserted here; insert().second is false for a number already present, so
    // one set tells whether layers, entities, vertices and drawings share a single series without
    // repeats.
    std::set<int> handles{wnd, drw, block, view};
    std::set<int> ids;
    const int layer = lcDrwAddLayer(drw, "tekenen", "255,255,255", 0, 0);
    const int pline = lcBlockAddPolyline(block, 0, 0, 0);
    const int v1 = lcPlineAddVer(pline, 0, 0, 0);
    const int v2 = lcPlineAddVer(pline, 0, 1, 1);
    const int line = lcBlockAddLine(block, 0, 0, 1, 1);
    for (int h : {layer, pline, v1, v2, line})
        EXPECT_TRUE(handles.insert(h).second) << h;
    // Only the polyline and the line are asked for an id, since the layer and the vertices are not
    // entities.
    for (int h : {pline, line})
        EXPECT_TRUE(ids.insert(lcPropGetInt(h, LC_PROP_ENT_ID)).second);

    // Vertices removed and a whole engine restart give no handle or id back.
    lcPlineDeleteVer(pline, 0);
    // The deletion above emptied the polyline. Its handles stay in the set, so giving v1 or v2 out
    // again would fail the next line.
    const int v3 = lcPlineAddVer(pline, 0, 2, 2);
    EXPECT_TRUE(handles.insert(v3).second);
    const int oldLine = line;
    // Read before the shutdown, because afterwards the old handle no longer leads to an entity and
    // its properties read 0.
    const int oldId = lcPropGetInt(line, LC_PROP_ENT_ID);
    // From here on the fixture's drw, block and view belong to the engine that was shut down; the
    // rest of the test uses only handles made after the restart.
    lcUninitialize(0);
    lcInitialize("");
    const int drw2 = lcCreateDrawing();
    const int block2 = lcDrwGetFirstObject(drw2, LC_OBJ_BLOCK);
    // Same arguments as the first line, so a numbering that began again with the new engine would
    // show up as a repeated handle or id.
    const int line2 = lcBlockAddLine(block2, 0, 0, 1, 1);
    EXPECT_TRUE(handles.insert(drw2).second);
    EXPECT_TRUE(handles.insert(line2).second);
    EXPECT_TRUE(ids.insert(lcPropGetInt(line2, LC_PROP_ENT_ID)).second);
    EXPECT_EQ(lcPropGetInt(oldLine, LC_PROP_ENT_TYPE), 0);
    // The old id must not lead to the new line, although that is the same kind of entity in the
    // same place.
    EXPECT_EQ(lcDrwGetEntByID(drw2, oldId), 0);
}

TEST_F(HandlesTest, InvalidHandlesAndUnknownIdsDoNothing) {
    const int line = lcBlockAddLine(block, 0, 0, 1, 1);
    // Zero, a negative number, a large one and one well past the handle just given out.
    for (int bad : {0, -1, 999999, line + 1000}) {
        EXPECT_EQ(lcPropGetInt(bad, LC_PROP_ENT_ID), 0);
        EXPECT_EQ(lcPropGetFloat(bad, LC_PROP_LINE_X0), 0.0);
        EXPECT_EQ(lcPropGetStr(bad, LC_PROP_ENT_COLOR), "");
        EXPECT_EQ(lcBlockAddLine(bad, 0, 0, 1, 1), 0);
        EXPECT_FALSE(lcEntErase(bad, 1));
        EXPECT_EQ(lcPlineAddVer(bad, 0, 1, 1), 0);
        EXPECT_EQ(lcDrwGetFirstObject(bad, LC_OBJ_BLOCK), 0);
        EXPECT_FALSE(lcWndExeCommand(bad, LC_CMD_LINE, 0));
        // The call returns nothing to compare; the check is that it comes back without a crash.
        lcPropPutFloat(bad, LC_PROP_LINE_X0, 5);
    }
    // Unknown ids, ids of another kind and read-only ids leave the entity as it was.
    lcPropPutFloat(line, 9999, 5);
    // A real property, but of rectangles. The entity's kind has to decide which ids count, not
    // just whether the id is known.
    lcPropPutFloat(line, LC_PROP_RECT_W, 5);
    lcPropPutInt(line, LC_PROP_ENT_ID, 77);
    lcPropPutInt(line, LC_PROP_ENT_TYPE, LC_ENT_RECT);
    EXPECT_EQ(lcPropGetFloat(line, 9999), 0.0);
    EXPECT_EQ(lcPropGetFloat(line, LC_PROP_RECT_W), 0.0);
    EXPECT_NE(lcPropGetInt(line, LC_PROP_ENT_ID), 77);
    EXPECT_EQ(lcPropGetInt(line, LC_PROP_ENT_TYPE), LC_ENT_LINE);
    // A layer handle is not a polyline, a vertex handle not an entity.
    const int layer = lcDrwGetFirstObject(drw, LC_OBJ_LAYER);
    // The handle is valid here, unlike those in the loop, so the engine must check what kind of
    // object it leads to as well as whether it exists.
    EXPECT_EQ(lcPlineAddVer(layer, 0, 1, 1), 0);
    EXPECT_FALSE(lcEntToTop(layer));
}

TEST_F(HandlesTest, ErasingHidesWithoutDeleting) {
    const int line = lcBlockAddLine(block, 10, 10, 100, 10);
    const int id = lcPropGetInt(line, LC_PROP_ENT_ID);
    // Establishes that the line can be picked before it is erased; otherwise the 0 expected later
    // would prove nothing. Pixel (50, 290) meets the line at y = 10, as pixel rows count down
    // while the drawing's y counts up.
    ASSERT_EQ(lcWndGetEntByPoint(wnd, 50, 290), line);
    lcBlockSelectEnt(block, line, 1);
    ASSERT_EQ(selected(), std::vector<int>{line});

    lcEntErase(line, 1);
    EXPECT_EQ(lcPropGetBool(line, LC_PROP_ENT_ERASED), 1);
    // Handle, id and coordinates outlive the erasing, which is what makes it possible to undo with
    // lcEntErase(line, 0).
    EXPECT_EQ(lcDrwGetEntByID(drw, id), line);
    EXPECT_EQ(lcPropGetFloat(line, LC_PROP_LINE_X1), 100.0);
    EXPECT_EQ(lcWndGetEntByPoint(wnd, 50, 290), 0);
    EXPECT_TRUE(selected().empty());
    // Erasing took the line out of the selection, and selecting it by handle must not bring it
    // back while it is erased.
    lcBlockSelectEnt(block, line, 1);
    EXPECT_TRUE(selected().empty());

    lcEntErase(line, 0);
    EXPECT_EQ(lcPropGetBool(line, LC_PROP_ENT_ERASED), 0);
    EXPECT_EQ(lcWndGetEntByPoint(wnd, 50, 290), line);
}

TEST_F(HandlesTest, ObjectsByKindAndName) {
    EXPECT_GT(lcDrwGetFirstObject(drw, LC_OBJ_BLOCK), 0);
    EXPECT_EQ(lcDrwGetFirstObject(drw, LC_OBJ_VIEW), view);
    EXPECT_EQ(lcPropGetHandle(drw, LC_PROP_DRW_VIEW), view);
    const int plans = lcDrwAddLayer(drw, "plattegronden", "255,255,255", 0, 0);
    const int drawingLayer = lcDrwAddLayer(drw, "tekenen", "255,255,255", 0, 0);
    EXPECT_EQ(lcDrwGetObjectByName(drw, LC_OBJ_LAYER, "plattegronden"), plans);
    EXPECT_EQ(lcDrwGetObjectByName(drw, LC_OBJ_LAYER, "tekenen"), drawingLayer);
    // The name asked for begins with that of an existing layer, so a match on only part of the
    // name would fail. Zero and negative results both count as not found.
    EXPECT_LE(lcDrwGetObjectByName(drw, LC_OBJ_LAYER, "tekenenlock"), 0);
    EXPECT_LE(lcDrwGetObjectByName(drw, LC_OBJ_IMAGE, "plan.jpg"), 0);

    // New entities go on the current layer with its colour and weight.
    lcPropPutStr(drawingLayer, LC_PROP_LAYER_COLOR, "0,175,0");
    lcPropPutInt(drawingLayer, LC_PROP_LAYER_LWEIGHT, 75);
    // Must come before the line is added, since a new entity takes the layer that is current at
    // that moment.
    lcPropPutHandle(drw, LC_PROP_DRW_LAYER, drawingLayer);
    EXPECT_EQ(lcPropGetHandle(drw, LC_PROP_DRW_LAYER), drawingLayer);
    const int line = lcBlockAddLine(block, 0, 0, 1, 1);
    EXPECT_EQ(lcPropGetStr(line, LC_PROP_ENT_LAYER), "tekenen");
    EXPECT_EQ(lcPropGetStr(line, LC_PROP_ENT_COLOR), "0,175,0");
    EXPECT_EQ(lcPropGetInt(line, LC_PROP_ENT_LWEIGHT), 75);

    // A layer of another drawing cannot become current.
    const int other = lcCreateDrawing();
    const int foreign = lcDrwAddLayer(other, "vreemd", "1", 0, 0);
    // The handle is a valid layer, only of the wrong drawing. The write is ignored and the earlier
    // choice stays, rather than the current layer being cleared.
    lcPropPutHandle(drw, LC_PROP_DRW_LAYER, foreign);
    EXPECT_EQ(lcPropGetHandle(drw, LC_PROP_DRW_LAYER), drawingLayer);
}

TEST_F(HandlesTest, EntitiesOnLockedLayersCannotBePickedOrSelected) {
    for (const char* name : {"plattegronden", "tekenenlock"}) {
        const int layer = lcDrwAddLayer(drw, name, "255,255,255", 0, 0);
        // No lock property is set here, so a layer has to count as locked from the way it was
        // added, with its name among the arguments.
        lcPropPutHandle(drw, LC_PROP_DRW_LAYER, layer);
        const int line = lcBlockAddLine(block, 10, 10, 100, 10);
        EXPECT_EQ(lcWndGetEntByPoint(wnd, 50, 290), 0) << name;
        lcBlockSelectEnt(block, line, 1);
        EXPECT_TRUE(selected().empty()) << name;
        // Clears the place for the next round, which puts its line at the same coordinates.
        lcEntErase(line, 1);
    }
}

TEST_F(HandlesTest, PolylineVertexWalkInsertAndDelete) {
    const int pline = lcBlockAddPolyline(block, 0, 0, 0);
    const int a = lcPlineAddVer(pline, 0, 0, 0);
    // A 0 in the second argument appends; the handle of a vertex there inserts after that vertex.
    // Adding x = 0 and 2 and then 1 after a gives the walk 0, 1, 2.
    const int c = lcPlineAddVer(pline, 0, 2, 0);
    lcPlineAddVer(pline, a, 1, 0);
    std::vector<double> xs;
    for (int v = lcPlineGetFirstVer(pline); v != 0; v = lcPlineGetNextVer(pline, v))
        xs.push_back(lcPropGetFloat(v, LC_PROP_VER_X));
    EXPECT_EQ(xs, (std::vector<double>{0, 1, 2}));
    // Positions count from 0, so with three vertices 2 is the last and 3 is past the end.
    EXPECT_EQ(lcPlineGetVer(pline, 2), c);
    EXPECT_EQ(lcPlineGetVer(pline, 3), 0);
    lcPlineDeleteVer(pline, a);
    EXPECT_EQ(lcPropGetInt(pline, LC_PROP_PLINE_NVERS), 2);
    EXPECT_EQ(lcPropGetFloat(a, LC_PROP_VER_X), 0.0);
    // With 0 for the vertex, all that remain are deleted, not just one.
    lcPlineDeleteVer(pline, 0);
    EXPECT_EQ(lcPropGetInt(pline, LC_PROP_PLINE_NVERS), 0);
    EXPECT_EQ(lcPlineGetFirstVer(pline), 0);
}

TEST_F(HandlesTest, DrawingOrderDecidesPicking) {
    // X and y are the centre, so the rectangle runs from 75 to 125 both ways and the line below
    // lies exactly on its lower edge. The point (100, 75) then hits both, and only the order can
    // decide.
    const int under = lcBlockAddRect(block, 100, 100, 50, 50, 0, 0);
    const int over = lcBlockAddLine(block, 75, 75, 125, 75);
    const QPointF p = lcWndPixelOf(wnd, 100, 75);
    EXPECT_EQ(lcWndGetEntByPoint(wnd, static_cast<int>(p.x()), static_cast<int>(p.y())), over);
    lcEntToTop(under);
    EXPECT_EQ(lcWndGetEntByPoint(wnd, static_cast<int>(p.x()), static_cast<int>(p.y())), under);
    lcEntToBottom(under);
    EXPECT_EQ(lcWndGetEntByPoint(wnd, static_cast<int>(p.x()), static_cast<int>(p.y())), over);
}

} // namespace
} // namespace zob::cad::test
