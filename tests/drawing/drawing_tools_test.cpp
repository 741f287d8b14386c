/*
 * Runs the drawing tools the way a user does, with clicks queued before the tool starts because
 * the tool consumes them while it runs. Each test then compares the model records with the
 * entities on the canvas, the state of the controls and the number of undo snapshots. Shared
 * helpers draw areas, doors and exits, and the move test repeats one scene with different options.
 * Snapshot counts matter throughout: a completed tool adds exactly one, and a cancelled one adds
 * none.
 */
#include "tools_fixture.h"

#include <gmock/gmock.h>

namespace zob::test {
namespace {

using ::testing::ElementsAre;

class DrawingToolsTest : public ToolsTest {
protected:
    // Reads the line entity and not the record, so that a test can catch the two drifting apart. A
    // missing connection makes at throw instead of adding an empty record.
    double lineProp(int v, int property) {
        return lcPropGetFloat(ent(model.verbindingen.at(v).viewid), property);
    }
    // Two areas side by side, A (1) from (0,0) to (40,30) and B (2) from (40,0) to (80,30), a door (1)
    // from A into B and an exit (2) from A to the outside.
    void twoRoomsWithDoorAndExit() {
        rectangleArea(0, 0, 40, 30);
        rectangleArea(40, 0, 80, 30);
        door(30, 15, 50, 15);
        exitLine(10, 5, 10, -20);
    }
};

TEST_F(DrawingToolsTest, RectangleAreaToolMakesAnAreaAndStaysInAreaMode) {
    const int before = snapshots();
    rectangleArea(-20, -10, 20, 10);
    ASSERT_EQ(model.nrgebieden, 1);
    const Tgebied& g = model.gebieden.at(1);
    // The number in a generated name is one more than the record's index, so the first area is G2.
    // The same holds for stairwells and connections: index 2 gives T3 and v3.
    EXPECT_EQ(g.naam, "G2");
    EXPECT_EQ(g.lctype, "rect");
    EXPECT_DOUBLE_EQ(g.lc_breed, 40);
    EXPECT_DOUBLE_EQ(g.lc_hoog, 20);
    EXPECT_EQ(colour(g.id), "0,175,0");
    // The layer keeps the area colour because the tool stays in area mode, ready for the next
    // rectangle; the polygon tool resets both.
    EXPECT_EQ(layerColour(), "0,175,0");
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_EQ(state.globsoort, DrawMode::gebied);
    // The list logs each switch of the tool buttons: off while the tool runs, on again when it
    // ends.
    EXPECT_THAT(controls.toolbuttons, ElementsAre(false, true));
    EXPECT_FALSE(model.up_to_date);
    EXPECT_TRUE(model.tosave);
    EXPECT_TRUE(controls.upToDateLabelVisible);
    EXPECT_GT(g.textid, 0); // the redraw labelled it
}

TEST_F(DrawingToolsTest, PolygonAreaToolClosesThePolygonAndResetsTheLayer) {
    // The fifth click lands on the first point and closes the outline. It is not stored as a
    // vertex, so the record counts four.
    queueClicks({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}});
    tools.toolbutton8Execute();
    EXPECT_SOUND(model, state.hLcDrw);
    ASSERT_EQ(model.nrgebieden, 1);
    const Tgebied& g = model.gebieden.at(1);
    EXPECT_EQ(g.lctype, "poly");
    EXPECT_EQ(g.nr_vertex, 4);
    EXPECT_EQ(g.naam, "G2");
    EXPECT_EQ(layerColour(), "0,0,0");
    EXPECT_EQ(state.globsoort, DrawMode::none);
    // One snapshot is the starting state and the other is this tool's.
    EXPECT_EQ(snapshots(), 2);
    EXPECT_THAT(controls.toolbuttons, ElementsAre(false));
}

TEST_F(DrawingToolsTest, StairwellPartToolClearsTheScenariosAndTakesASnapshot) {
    rectangleArea(0, 0, 40, 30);
    // The list is filled beforehand so that its being emptied can be seen.
    controls.items = {"Ontruiming zonder brand", "G2"};
    const int before = snapshots();
    rectangleStair(50, 0, 60, 30);
    const Tgebied& t = model.gebieden.at(2);
    EXPECT_EQ(t.naam, "T3");
    EXPECT_EQ(t.soort, "trappenhuis");
    EXPECT_EQ(colour(t.id), "175,175,250");
    EXPECT_TRUE(controls.items.empty());
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_EQ(state.globsoort, DrawMode::none);
}

TEST_F(DrawingToolsTest, DoorJoinsTwoAreasAndExitLeadsOutside) {
    twoRoomsWithDoorAndExit();
    ASSERT_EQ(model.nrverbindingen, 2);
    const TVerbinding& deur = model.verbindingen.at(1);
    EXPECT_EQ(deur.naam, "v2");
    EXPECT_FALSE(deur.uitgang);
    // The joined areas follow from where the ends lie: (30, 15) is inside A and (50, 15) inside B.
    EXPECT_EQ(deur.van_index, 1);
    EXPECT_EQ(deur.naar_index, 2);
    EXPECT_EQ(colour(deur.viewid), "200,0,0");
    const TVerbinding& uitgang = model.verbindingen.at(2);
    EXPECT_EQ(uitgang.naam, "v3");
    EXPECT_TRUE(uitgang.uitgang);
    EXPECT_EQ(uitgang.van_index, 1);
    // Index 0 stands for no area, here because the end at (10, -20) lies outside both.
    EXPECT_EQ(uitgang.naar_index, 0);
    EXPECT_EQ(colour(uitgang.viewid), "0,0,255");
    // Four tools, four snapshots after the first state.
    EXPECT_EQ(snapshots(), 5);

    // The connection tool clears the exit mode that the exit tool left.
    EXPECT_TRUE(state.globuitgang);
    door(60, 15, 70, 15);
    EXPECT_FALSE(model.verbindingen.at(3).uitgang);
}

TEST_F(DrawingToolsTest, LabelToolAsksForTheTextFirst) {
    // One answer for each run of the tool: the first places a label, the empty second one cancels.
    controls.labelAnswers = {"Hal", ""};
    controls.labelRepeat = false;
    queueClicks({{10, 10}, {50, 20}});
    tools.BitBtn9Click();
    EXPECT_SOUND(model, state.hLcDrw);
    ASSERT_EQ(model.nrteksten, 1);
    const Ttekst& t = model.teksten.at(1);
    EXPECT_EQ(t.tekst, "Hal");
    EXPECT_GT(t.id, 0);
    EXPECT_EQ(lcPropGetStr(ent(t.id), LC_PROP_TEXT_STR), "Hal");
    // The clicked rectangle stays in the drawing as an erased entity, and the record keeps its id.
    EXPECT_EQ(lcPropGetInt(ent(t.rectid), LC_PROP_ENT_ERASED), 1);
    EXPECT_EQ(snapshots(), 2);
    EXPECT_EQ(state.globsoort, DrawMode::none);

    // An empty text stops the tool before anything changes; the tools stay disabled.
    model.tosave = false;
    tools.BitBtn9Click();
    EXPECT_EQ(model.nrteksten, 1);
    EXPECT_FALSE(model.tosave);
    EXPECT_EQ(snapshots(), 2);
    EXPECT_THAT(controls.toolbuttons, ElementsAre(false, false));
}

TEST_F(DrawingToolsTest, CopyPairsEachCopyWithItsSourceInSelectionOrder) {
    rectangleArea(0, 0, 40, 30);
    rectangleArea(40, 0, 80, 30);
    door(30, 15, 50, 15);
    // The two areas get different values so that a copy paired with the wrong source shows up.
    model.gebieden.at(1).personen = 7;
    model.gebieden.at(2).personen = 9;
    model.gebieden.at(2).vultijd = 120;
    model.verbindingen.at(1).brandwh = "B60";
    model.verbindingen.at(1).typeheen = "ruimte / gang";
    // Selected door first: the copies arrive in selection order.
    select(model.verbindingen.at(1).viewid);
    select(model.gebieden.at(2).id);
    select(model.gebieden.at(1).id);
    const int before = snapshots();

    // The clicks give a base point and a target, so every copy lands 50 higher.
    queueClicks({{0, 0}, {0, 50}});
    tools.d();
    EXPECT_SOUND(model, state.hLcDrw);

    ASSERT_EQ(model.copyaantal, 3);
    // The list follows the selection order: the door first, then area 2, then area 1. New areas
    // are numbered in that order, so area 3 copies area 2 with its 9 and area 4 copies area 1 with
    // its 7.
    EXPECT_EQ(model.copylijst.at(1).soort, 1);
    EXPECT_EQ(model.copylijst.at(2).index, 2);
    ASSERT_EQ(model.nrgebieden, 4);
    ASSERT_EQ(model.nrverbindingen, 2);
    const TVerbinding& kopie = model.verbindingen.at(2);
    EXPECT_EQ(kopie.naam, "v3");
    EXPECT_EQ(kopie.brandwh, "B60");
    EXPECT_EQ(kopie.typeheen, "ruimte / gang");
    // The copied B60 must reach the line as well as the record: it is drawn green, where a newly
    // drawn door is 200,0,0.
    EXPECT_EQ(colour(kopie.viewid), "0,125,0");
    EXPECT_EQ(model.gebieden.at(3).naam, "G4");
    EXPECT_EQ(model.gebieden.at(3).personen, 9);
    EXPECT_EQ(model.gebieden.at(3).vultijd, 120);
    EXPECT_EQ(model.gebieden.at(4).naam, "G5");
    EXPECT_EQ(model.gebieden.at(4).personen, 7);
    EXPECT_EQ(model.gebieden.at(4).personen_act, 7);
    EXPECT_DOUBLE_EQ(model.gebieden.at(4).lc_y, 65);
    // The copied door joins the copied areas once synced.
    EXPECT_EQ(kopie.van_index, 4);
    // The copied door starts in the copy of A, which is area 4, and ends in the copy of B, which
    // is area 3. The indices run backwards because the ends are matched by position, not by copy
    // order.
    EXPECT_EQ(kopie.naar_index, 3);
    EXPECT_DOUBLE_EQ(kopie.lc_Y0, 65);
    EXPECT_FALSE(state.globcopy);
    EXPECT_EQ(state.glob_teller, 0);
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_EQ(controls.max, 0);
    EXPECT_FALSE(controls.copyButtonsEnabled);
}

struct MoveCase {
    const char* name;
    bool handhaven;
    bool doorSelected;
    // Expected door start (in A) and end (in B), and exit start (in A) after moving A up by 40.
    double deurY0, deurY1, uitgangY0;
};

class MoveTest : public DrawingToolsTest, public ::testing::WithParamInterface<MoveCase> {};

// Only A is moved, sometimes together with the door, so each connection has at most one end in a
// moving area. The exit itself is never selected.
TEST_P(MoveTest, ConnectionEndsFollowOrHoldAsTheOptionSays) {
    const MoveCase& c = GetParam();
    twoRoomsWithDoorAndExit();
    model.Opties_3d.VerbindingHandhaven = c.handhaven;
    select(model.gebieden.at(1).id);
    if (c.doorSelected)
        select(model.verbindingen.at(1).viewid);
    const int before = snapshots();
    // The move is purely vertical, so the door's x values must come out unchanged in every case.
    const double x0 = model.verbindingen.at(1).lc_X0, x1 = model.verbindingen.at(1).lc_X1;

    queueClick(20, 15);
    queueClick(20, 55);
    tools.toolbutton16Execute();
    EXPECT_SOUND(model, state.hLcDrw);

    EXPECT_DOUBLE_EQ(model.gebieden.at(1).lc_y, 55);
    const TVerbinding& deur = model.verbindingen.at(1);
    EXPECT_DOUBLE_EQ(deur.lc_Y0, c.deurY0);
    EXPECT_DOUBLE_EQ(deur.lc_Y1, c.deurY1);
    // The record and the line entity are updated separately, so both are checked against the same
    // expected values.
    EXPECT_DOUBLE_EQ(lineProp(1, LC_PROP_LINE_Y0), c.deurY0);
    EXPECT_DOUBLE_EQ(lineProp(1, LC_PROP_LINE_Y1), c.deurY1);
    EXPECT_DOUBLE_EQ(deur.lc_X0, x0);
    EXPECT_DOUBLE_EQ(deur.lc_X1, x1);
    const TVerbinding& uitgang = model.verbindingen.at(2);
    EXPECT_DOUBLE_EQ(uitgang.lc_Y0, c.uitgangY0);
    EXPECT_DOUBLE_EQ(uitgang.lc_Y1, -20); // the outer end is never moved
    // These marks serve only during the move. Left set, they would still be on the door when the
    // next move starts.
    EXPECT_FALSE(deur.vanHouden || deur.naarHouden);
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_FALSE(controls.copyMoveActionsEnabled);
    EXPECT_TRUE(model.select_event_aan);
    EXPECT_FALSE(model.need_update_view);
}

// The move adds 40. With the option on, an end in A follows it (door 15 to 55, exit 5 to 45) while
// the end in B holds at 15, even if the door was selected and moved as a whole. With the option
// off, unselected lines stay put and a selected door shifts at both ends to 55.
INSTANTIATE_TEST_SUITE_P(Cases, MoveTest,
                         ::testing::Values(MoveCase{"handhaven", true, false, 55, 15, 45},
                                           MoveCase{"handhavenDoorMoved", true, true, 55, 15, 45},
                                           MoveCase{"los", false, false, 15, 15, 5},
                                           MoveCase{"losDoorMoved", false, true, 55, 55, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingToolsTest, DeferredSyncTakesTheErasedRecordsIntoTheUndoRing) {
    rectangleArea(0, 0, 40, 30);
    lcEntErase(ent(model.gebieden.at(1).id), 1);
    // The flag is set by hand, so the test does not depend on an event handler to mark the record.
    model.gebieden.at(1).deleted = true;
    const int before = snapshots();
    tools.Timer1Timer();
    EXPECT_SOUND(model, state.hLcDrw);
    EXPECT_EQ(model.glob_select_id, -1);
    EXPECT_EQ(snapshots(), before + 1);
    // The snapshot keeps the erased area as a record marked deleted and does not drop it, so its
    // index still exists there.
    EXPECT_TRUE(model.snapshots.at(model.cursnap).gebieden.at(1).deleted);
}

} // namespace
} // namespace zob::test
