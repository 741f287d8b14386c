/*
 * Checks undo and redo over a ring of 50 snapshot slots, each holding a state of the model. An
 * edit changes the records and then takes a snapshot; undo and redo move the cursor to a
 * neighbouring slot and restore it into both the live records and the drawing entities. The tests
 * cover how many steps fit, how the slot numbers wrap, and what a restore does to records,
 * entities, results and the saved flags. The ring is restarted after the first area is added, so
 * the oldest state already contains that area.
 */
#include "model/undo_ring.h"
#include "model_ops_fixture.h"

namespace zob::test {
namespace {

class UndoRing : public ModelOpsTest {
protected:
    void SetUp() override {
        ModelOpsTest::SetUp();
        area = addRectArea(5, 5, 4, 4);
        restart_undo_ring(m, ui);
    }

    // An edit of the model that ends, as every edit does, with a snapshot.
    void edit(int persons) {
        m.gebieden[area].personen = persons;
        take_snapshot(m, ui);
        EXPECT_SOUND(m, drw);
    }

    bool undo() { return step(true); }
    bool redo() { return step(false); }
    // restore_snapshot is judged by its messages: a step counts as done when it adds none, so any
    // message at all makes this return false.
    bool step(bool isUndo) {
        const std::size_t before = ui.messages.size();
        restore_snapshot(m, ui, drw, isUndo);
        EXPECT_SOUND(m, drw);
        return ui.messages.size() == before;
    }

    int area = 0;
};

TEST_F(UndoRing, FortyNineEditsUndoBackToTheRestartState) {
    // The restart state and 49 edits fill all 50 slots, so nothing has been dropped yet and the
    // undos count down from 48 to 0.
    for (int k = 1; k <= 49; ++k)
        edit(k);
    for (int k = 48; k >= 0; --k) {
        ASSERT_TRUE(undo());
        EXPECT_EQ(m.gebieden[area].personen, k);
    }
    // Set to the opposite of what a restore leaves behind, so that a refused undo which still
    // touched them would show.
    m.tosave = false;
    m.up_to_date = true;
    EXPECT_FALSE(undo());
    EXPECT_EQ(ui.messages.back(), "Geen undo-gegevens beschikbaar");
    EXPECT_EQ(m.gebieden[area].personen, 0);
    // Nothing was restored, so the model is as saved and its results still hold.
    EXPECT_FALSE(m.tosave);
    EXPECT_TRUE(m.up_to_date);
}

TEST_F(UndoRing, FiftyEditsDropTheRestartState) {
    // Fifty edits and the restart state make 51 states, one too many. The state with 0 persons
    // goes, and 49 undos lead from 50 back to 1.
    for (int k = 1; k <= 50; ++k)
        edit(k);
    for (int k = 1; k <= 49; ++k)
        ASSERT_TRUE(undo());
    EXPECT_EQ(m.gebieden[area].personen, 1);
    EXPECT_FALSE(undo());
    EXPECT_EQ(m.gebieden[area].personen, 1);
}

TEST_F(UndoRing, NewSnapshotDiscardsRedo) {
    edit(1);
    edit(2);
    ASSERT_TRUE(undo());
    ASSERT_TRUE(undo());
    ASSERT_TRUE(redo());
    EXPECT_EQ(m.gebieden[area].personen, 1);
    EXPECT_TRUE(m.tosave);
    EXPECT_FALSE(m.up_to_date);

    // The cursor stands on the state with 1 person, so this snapshot takes the place of the state
    // with 2. Redo then has nowhere to go, and undo returns to 1.
    edit(7);
    m.tosave = false;
    m.up_to_date = true;
    EXPECT_FALSE(redo());
    EXPECT_EQ(ui.messages.back(), "Geen redo-gegevens beschikbaar");
    EXPECT_EQ(m.gebieden[area].personen, 7);
    EXPECT_FALSE(m.tosave);
    EXPECT_TRUE(m.up_to_date);
    ASSERT_TRUE(undo());
    EXPECT_EQ(m.gebieden[area].personen, 1);
}

TEST_F(UndoRing, SlotsWrapFromFiftyToOne) {
    // cursnap is the slot in use, lastsnap the oldest state and firstsnap the newest. From 49 two
    // steps lead over 50 to 1, and lastsnap stays at 10 because the ring has not reached it.
    m.cursnap = 49;
    m.lastsnap = 10;
    snapinc(m);
    snapinc(m);
    EXPECT_EQ(m.cursnap, 1);
    EXPECT_EQ(m.firstsnap, 1);
    EXPECT_EQ(m.lastsnap, 10);
    // Stepping back from 1 wraps to 50 and stepping forward returns to 1. There the cursor equals
    // firstsnap, so another step forward is refused.
    EXPECT_TRUE(snapdec(m));
    EXPECT_EQ(m.cursnap, 50);
    EXPECT_TRUE(snapheen(m));
    EXPECT_EQ(m.cursnap, 1);
    EXPECT_FALSE(snapheen(m));

    // A full ring drops its oldest state, across the wrap too.
    m.cursnap = 49;
    // Slot 50 holds the oldest state and is about to be reused, so lastsnap moves on and wraps to
    // 1. The next step reuses slot 1 and pushes lastsnap to 2.
    m.lastsnap = 50;
    snapinc(m);
    EXPECT_EQ(m.cursnap, 50);
    EXPECT_EQ(m.lastsnap, 1);
    m.lastsnap = 1;
    m.cursnap = 50;
    snapinc(m);
    EXPECT_EQ(m.cursnap, 1);
    EXPECT_EQ(m.lastsnap, 2);
    EXPECT_FALSE(snapheen(m));
}

TEST_F(UndoRing, StatusShowsThePosition) {
    // init leaves cursnap at 1; the restart takes slot 2 and shows the position before it moves lastsnap.
    EXPECT_EQ(ui.statusLines.back(), "snapshot: 2  lastsnap: 1  firstsnap: 2");
    EXPECT_EQ(m.lastsnap, 2);
    edit(1);
    EXPECT_EQ(ui.statusLines.back(), "snapshot: 3  lastsnap: 2  firstsnap: 3");
    // Undo moves only the cursor; firstsnap stays at 3, which is what keeps the redo possible.
    undo();
    EXPECT_EQ(ui.statusLines.back(), "snapshot: 2  lastsnap: 2  firstsnap: 3");
}

TEST_F(UndoRing, SnapshotHoldsItsOwnVertices) {
    const int poly = addPolyArea({{0, 0}, {4, 0}, {4, 4}});
    take_snapshot(m, ui);
    // If the slot shared its vertices with the live record, this change would reach the first
    // snapshot too and the undo would find 9 instead of 4.
    m.gebieden[poly].vertices[2] = {9, 9};
    // The polyline counts its vertices from 0 and the record from 1, so index 1 here is the same
    // point as vertices[2].
    lcPropPutFloat(lcPlineGetVer(ent(m.gebieden[poly].id), 1), LC_PROP_VER_X, 9);
    take_snapshot(m, ui);

    ASSERT_TRUE(undo());
    EXPECT_DOUBLE_EQ(m.gebieden[poly].vertices[2].x, 4);
    EXPECT_DOUBLE_EQ(m.gebieden[poly].vertices[2].y, 0);
    const int pline = ent(m.gebieden[poly].id);
    ASSERT_EQ(lcPropGetInt(pline, LC_PROP_PLINE_NVERS), 3);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lcPlineGetVer(pline, 1), LC_PROP_VER_X), 4);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lcPlineGetVer(pline, 2), LC_PROP_VER_Y), 4);

    ASSERT_TRUE(redo());
    EXPECT_DOUBLE_EQ(m.gebieden[poly].vertices[2].x, 9);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lcPlineGetVer(pline, 1), LC_PROP_VER_X), 9);
}

TEST_F(UndoRing, RecordsNewerThanTheSlotStayDeletedAndHidden) {
    const int newArea = addRectArea(20, 5, 2, 2);
    const int connection = addConnection(5, 5, 20, 5);
    const int label = addLabel("Trap A", 1, 1);
    const int image = addImage(0, -200, 50, 30);
    take_snapshot(m, ui);

    // The slot before this holds one area and none of the other kinds. The live counts do not
    // shrink to match; the newer records stay in place, marked as deleted, so that a redo can
    // bring them back.
    ASSERT_TRUE(undo());
    EXPECT_EQ(m.nrgebieden, 2);
    EXPECT_EQ(m.nrverbindingen, 1);
    EXPECT_EQ(m.nrteksten, 1);
    EXPECT_EQ(m.nrfiguren, 1);
    // These references are used again after the redo, so the test relies on records being restored
    // in place.
    const Tgebied& g = m.gebieden[newArea];
    const TVerbinding& v = m.verbindingen[connection];
    EXPECT_TRUE(g.deleted);
    EXPECT_TRUE(v.deleted);
    EXPECT_TRUE(m.teksten[label].deleted);
    EXPECT_TRUE(m.figuren[image].deleted);
    for (int id :
         {g.id, g.textid, v.viewid, v.textid, v.textid2, m.teksten[label].id, m.figuren[image].refid})
        EXPECT_TRUE(erased(id)) << id;
    // An undone label is hidden as well as erased, and the redo must reverse both.
    EXPECT_EQ(lcPropGetInt(ent(m.teksten[label].id), LC_PROP_ENT_INVISIBLE), 1);
    EXPECT_FALSE(erased(m.gebieden[area].id));

    ASSERT_TRUE(redo());
    EXPECT_FALSE(g.deleted);
    EXPECT_FALSE(v.deleted);
    EXPECT_FALSE(m.teksten[label].deleted);
    EXPECT_FALSE(m.figuren[image].deleted);
    for (int id :
         {g.id, g.textid, v.viewid, v.textid, v.textid2, m.teksten[label].id, m.figuren[image].refid})
        EXPECT_FALSE(erased(id)) << id;
    EXPECT_EQ(lcPropGetInt(ent(m.teksten[label].id), LC_PROP_ENT_INVISIBLE), 0);
}

TEST_F(UndoRing, EntitiesTakeBackTheirPlaces) {
    const int connection = addConnection(5, 5, 20, 5);
    const int label = addLabel("Trap A", 1, 1);
    const int image = addImage(0, -200, 50, 30);
    take_snapshot(m, ui);

    // Only the records change here, not the drawing, so the entity values checked below can come
    // only from a restore.
    TVerbinding& v = m.verbindingen[connection];
    v.lc_X0 = 6;
    v.lc_Y0 = 7;
    v.lc_X1 = 30;
    v.lc_Y1 = 8;
    Ttekst& t = m.teksten[label];
    t.x = 3;
    t.y = 4;
    t.h = 1.5;
    t.angle = 0.5;
    Tfiguur& f = m.figuren[image];
    f.x = 10;
    f.y = -300;
    f.w = 60;
    f.h = 40;
    take_snapshot(m, ui);
    // The drawing still shows the first places; a redo must move everything to the second.
    ASSERT_TRUE(undo());
    ASSERT_TRUE(redo());

    const int line = ent(v.viewid);
    const std::vector<std::pair<int, double>> lineCases{
        {LC_PROP_LINE_X0, 6}, {LC_PROP_LINE_Y0, 7}, {LC_PROP_LINE_X1, 30}, {LC_PROP_LINE_Y1, 8}};
    for (const auto& [prop, value] : lineCases)
        EXPECT_DOUBLE_EQ(lcPropGetFloat(line, prop), value) << prop;
    const int text = ent(t.id);
    const std::vector<std::pair<int, double>> textCases{{LC_PROP_TEXT_X, 3},
                                                        {LC_PROP_TEXT_Y, 4},
                                                        {LC_PROP_TEXT_HEIGHT, 1.5},
                                                        {LC_PROP_TEXT_ANGLE, 0.5},
                                                        {LC_PROP_TEXT_WSCALE, 1}};
    for (const auto& [prop, value] : textCases)
        EXPECT_DOUBLE_EQ(lcPropGetFloat(text, prop), value) << prop;
    const int ref = ent(f.refid);
    const std::vector<std::pair<int, double>> imageCases{
        {LC_PROP_IMGREF_X, 10}, {LC_PROP_IMGREF_Y, -300}, {LC_PROP_IMGREF_W, 60}, {LC_PROP_IMGREF_H, 40}};
    for (const auto& [prop, value] : imageCases)
        EXPECT_DOUBLE_EQ(lcPropGetFloat(ref, prop), value) << prop;
    EXPECT_FALSE(erased(f.refid));

    // One more undo must bring the places from before the change back into the drawing: the line
    // end at 20, the text height 0.5 and the image at -200.
    ASSERT_TRUE(undo());
    EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_X1), 20);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(text, LC_PROP_TEXT_HEIGHT), 0.5);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(ref, LC_PROP_IMGREF_Y), -200);
}

TEST_F(UndoRing, RectangleAndPolygonSwap) {
    Tgebied& g = m.gebieden[area];
    const int rectId = g.id;
    // A move of the rectangle.
    g.lc_x = 7;
    // Record and entity are moved together, as the snapshot is meant to match what is drawn.
    lcPropPutFloat(ent(rectId), LC_PROP_RECT_X, 7);
    take_snapshot(m, ui);
    // The rectangle-to-polygon command: a new polyline takes the record's place.
    lcEntErase(ent(rectId), 1);
    g.lctype = "poly";
    setVertices(g, {{5, 3}, {9, 3}, {9, 7}, {5, 7}});
    maak_gebied(m, block, area, "");
    const int polyId = g.id;
    ASSERT_NE(polyId, rectId);
    take_snapshot(m, ui);

    ASSERT_TRUE(undo());
    EXPECT_EQ(g.lctype, "rect");
    EXPECT_EQ(g.id, rectId);
    EXPECT_FALSE(erased(rectId));
    EXPECT_TRUE(erased(polyId));
    // The undone polyline is emptied as well as erased; the redo below fills it with four vertices
    // again under the same id.
    EXPECT_EQ(lcPropGetInt(ent(polyId), LC_PROP_PLINE_NVERS), 0);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(ent(rectId), LC_PROP_RECT_X), 7);

    // The second undo reverses the move, taking the centre from 7 back to 5 while width and height
    // stay 4.
    ASSERT_TRUE(undo());
    EXPECT_DOUBLE_EQ(lcPropGetFloat(ent(rectId), LC_PROP_RECT_X), 5);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(ent(rectId), LC_PROP_RECT_W), 4);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(ent(rectId), LC_PROP_RECT_H), 4);

    ASSERT_TRUE(redo());
    ASSERT_TRUE(redo());
    EXPECT_EQ(g.id, polyId);
    EXPECT_TRUE(erased(rectId));
    EXPECT_FALSE(erased(polyId));
    ASSERT_EQ(lcPropGetInt(ent(polyId), LC_PROP_PLINE_NVERS), 4);
    // Index 2 counts from 0 and so is the third corner, (9, 7).
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lcPlineGetVer(ent(polyId), 2), LC_PROP_VER_X), 9);
}

TEST_F(UndoRing, UndoLeavesNoResults) {
    const int connection = addConnection(5, 5, 20, 5);
    take_snapshot(m, ui);
    // A run fills the results of the current records.
    m.resultaten.write(0).store_area(area, 3, 12);
    m.resultaten.write(1).store_connection(connection, 3, 4, 0);
    m.up_to_date = true;
    m.tosave = false;
    take_snapshot(m, ui);
    // Taking a snapshot leaves the results alone; only the restore below clears them.
    EXPECT_TRUE(m.resultaten[0].has_area(area));

    ASSERT_TRUE(undo());
    EXPECT_FALSE(m.resultaten[0].has_area(area));
    EXPECT_EQ(m.resultaten[0].personen(area, 3), 0);
    EXPECT_FALSE(m.resultaten[1].has_connection(connection));
    EXPECT_EQ(m.resultaten[1].passheen(connection, 3), 0);
    // With the results gone the model may not claim to be up to date, and the restored state
    // counts as an unsaved change.
    EXPECT_FALSE(m.up_to_date);
    EXPECT_TRUE(m.tosave);
}

TEST_F(UndoRing, SlotWithMoreRecordsRaisesTheLiveCount) {
    addRectArea(20, 5, 2, 2);
    addRectArea(30, 5, 2, 2);
    take_snapshot(m, ui);
    // A command that shortens the list.
    m.nrgebieden = 1;
    take_snapshot(m, ui);

    ASSERT_TRUE(undo());
    ASSERT_EQ(m.nrgebieden, 3);
    EXPECT_DOUBLE_EQ(m.gebieden[3].lc_x, 30);
    EXPECT_FALSE(m.gebieden[3].deleted);
    EXPECT_FALSE(erased(m.gebieden[3].id));
}

} // namespace
} // namespace zob::test
