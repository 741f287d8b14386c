/*
 * Drives the commands of the side panel (apply, cancel, select by criteria, rectangle to polygon)
 * and the name search, and checks what they leave in the model, the drawing and the panel. A test
 * draws elements through the fixture, selects them by their drawing entity, fills panel fields as
 * text and calls a command. Records are numbered from 1 in the order of drawing. Snapshots are
 * counted relative to a value taken just before the command.
 */
#include "edit_fixture.h"

#include "drawing/name_search.h"

#include <gmock/gmock.h>

namespace zob::test {
namespace {

using ::testing::ElementsAre;

class ApplyEditTest : public EditTest {
protected:
    // Areas A (1) and B (2) side by side with a door (1) between them, and a stairwell part (3).
    void building() {
        // The order of these calls fixes the record numbers that the tests use, so a further
        // element has to be drawn after them.
        rectangleArea(0, 0, 40, 30);
        rectangleArea(40, 0, 80, 30);
        rectangleStair(90, 0, 100, 30);
        // Runs from x = 30 to x = 50 and so crosses the shared edge at x = 40, with one end in
        // each area.
        door(30, 15, 50, 15);
    }
};

TEST_F(ApplyEditTest, ApplyWritesEachPageIntoTheSelectedRecordsOfItsKind) {
    building();
    TVerbinding& deur = model.verbindingen[1];
    // Left over as if from an earlier run; they are not 0, so the zeros checked below show that
    // applying clears them.
    deur.passheen = 5;
    deur.s_passterug = 3;
    selectArea(1);
    selectArea(2);
    select(deur.viewid);
    // With two areas selected the name field shows "-". Left like that it must not be written as a
    // name, which the two name checks below confirm.
    ASSERT_EQ(panel.panel.gebied.text("ed_Gnaam"), "-");
    panel.panel.gebied.set("ed_Gpersonen", "40");
    panel.panel.gebied.set("combo_Gvluchtroute", "JA");
    // Typed with a decimal comma, and expected to be read as 1.8.
    panel.panel.verbinding.set("ed_Vbreedheen", "1,8");
    panel.panel.trappenhuis.set("ed_Treden", "99"); // no stairwell part selected: not written
    const std::string naamA = model.gebieden[1].naam, naamB = model.gebieden[2].naam;
    const int before = snapshots();

    commands.btn_toepassenClick();
    EXPECT_SOUND(model, state.hLcDrw);

    for (int g : {1, 2}) {
        EXPECT_EQ(model.gebieden[g].personen, 40);
        EXPECT_EQ(model.gebieden[g].personen_act, 40);
        EXPECT_EQ(model.gebieden[g].beschermdVR, "JA");
        EXPECT_EQ(colour(model.gebieden[g].id), "green");
    }
    EXPECT_EQ(model.gebieden[1].naam, naamA);
    EXPECT_EQ(model.gebieden[2].naam, naamB);
    EXPECT_EQ(model.gebieden[3].Treden, 20);
    EXPECT_DOUBLE_EQ(deur.breedheen, 1.8);
    EXPECT_EQ(deur.passheen, 0);
    EXPECT_EQ(deur.s_passterug, 0);
    // Two areas and a connection change, but one click makes one snapshot, so a single step covers
    // them all.
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_FALSE(panel.acceptBarVisible);
    EXPECT_FALSE(model.up_to_date);
    EXPECT_TRUE(model.tosave);

    // Back to "NEE": an area turns green again, a stairwell part its own colour.
    selectArea(1);
    selectArea(3);
    panel.panel.gebied.set("combo_Gvluchtroute", "NEE");
    // Typed in lower case; the record must hold "JA".
    panel.panel.trappenhuis.set("combo_Tvvr", "ja");
    commands.btn_toepassenClick();
    EXPECT_EQ(colour(model.gebieden[1].id), "0,175,0");
    EXPECT_EQ(colour(model.gebieden[3].id), "175,175,250");
    EXPECT_EQ(model.gebieden[3].vvr, "JA");
}

// The number of persons is valid and only the width of the connection is wrong, yet the area must
// stay unchanged too. All fields therefore have to be checked before the first record is written.
TEST_F(ApplyEditTest, AFieldThatIsNoNumberChangesNoRecord) {
    building();
    selectArea(1);
    select(model.verbindingen[1].viewid);
    panel.panel.gebied.set("ed_Gpersonen", "40");
    panel.panel.verbinding.set("ed_Vbreedheen", "1.2.3");
    const int before = snapshots();
    // A full copy, so that the records can be compared after the command.
    const Model was = model;
    commands.btn_toepassenClick();
    // Stops the test here if there is no message, since the next line reads messages[0].
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("\"Breedte [m] (heen)\""), std::string::npos);
    EXPECT_EQ(model.gebieden[1].personen, was.gebieden[1].personen);
    EXPECT_DOUBLE_EQ(model.verbindingen[1].breedheen, was.verbindingen[1].breedheen);
    EXPECT_EQ(model.tosave, was.tosave);
    EXPECT_EQ(snapshots(), before);
    EXPECT_GT(selectedCount(), 0); // the user can mend the field
}

TEST_F(ApplyEditTest, NothingHappensWhileACalculationRunsOrThePanelFills) {
    building();
    selectArea(1);
    panel.panel.gebied.set("ed_Gpersonen", "40");
    // While busycalc is set, both commands must return without a change and without a message.
    model.busycalc = true;
    commands.btn_toepassenClick();
    commands.btn_selectClick();
    model.busycalc = false;
    // The second guard: with showview set, the update reports false and writes nothing, although
    // the field still holds 40.
    edit.showview = true;
    EXPECT_FALSE(commands.btn_data_updateExecute());
    EXPECT_EQ(model.gebieden[1].personen, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ApplyEditTest, KeyUpInTheZoneBoxAppliesAtOnceAndCancelChangesNothing) {
    building();
    // As a step of a run shows it: persons on their way, some waiting after a stair.
    Tgebied& g = model.gebieden[1];
    g.personen = 12;
    g.personen_act = 5;
    g.quarantaine = 4;
    selectArea(1);
    panel.panel.gebied.set("combo_gefaseerd", "3");
    const int before = snapshots();
    commands.combo_gefaseerdKeyUp();
    EXPECT_EQ(g.ontruimingszone, "3");
    EXPECT_EQ(snapshots(), before + 1);
    // Unlike the apply button, which leaves nothing selected, this way of applying keeps the
    // selection.
    EXPECT_GT(selectedCount(), 0);
    // Back at its persons at start, its persons untouched.
    EXPECT_EQ(g.personen, 12);
    EXPECT_EQ(g.personen_act, 12);
    EXPECT_EQ(g.quarantaine, 0);

    panel.panel.gebied.set("ed_Gpersonen", "77");
    // Set by hand, so that the false below is the work of the cancel command.
    panel.acceptBarVisible = true;
    commands.btn_annuleerClick();
    EXPECT_SOUND(model, state.hLcDrw);
    EXPECT_EQ(g.personen, 12);
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_FALSE(panel.acceptBarVisible);
    // Still the one snapshot of the zone change: cancelling drops the typed 77 and makes none of
    // its own.
    EXPECT_EQ(snapshots(), before + 1);
}

TEST_F(ApplyEditTest, RectangleBecomesAPolygonWithItsCornersInOrder) {
    rectangleArea(0, 0, 40, 30);
    rectangleArea(40, 0, 80, 30);
    // The centre and size come from the record.
    model.gebieden[1].lc_x = 10;
    // The record now says centre (10, 5) and size 4 by 2, unlike the drawn 40 by 30, so the
    // corners must lie at x 8 and 12 and y 4 and 6. Reading the outline from the drawing would
    // give 0 and 40 instead.
    model.gebieden[1].lc_y = 5;
    model.gebieden[1].lc_breed = 4;
    model.gebieden[1].lc_hoog = 2;
    const int rect = model.gebieden[1].id;
    selectArea(1);
    const int before = snapshots();
    commands.btRH2PolyClick();
    EXPECT_SOUND(model, state.hLcDrw);
    const Tgebied& g = model.gebieden[1];
    EXPECT_EQ(g.lctype, "poly");
    ASSERT_EQ(g.nr_vertex, 4);
    const std::vector<std::pair<double, double>> corners = {{8, 6}, {8, 4}, {12, 4}, {12, 6}};
    for (int j = 1; j <= 4; ++j) {
        // vertices counts from 1 and corners from 0, hence the j - 1.
        EXPECT_DOUBLE_EQ(g.vertices[j].x, corners[j - 1].first);
        EXPECT_DOUBLE_EQ(g.vertices[j].y, corners[j - 1].second);
    }
    // The rectangle is replaced by a new polyline and erased, while the record lives on with the
    // new id. Erasing the old entity must not mark the area as deleted.
    EXPECT_NE(g.id, rect);
    EXPECT_EQ(lcPropGetInt(ent(g.id), LC_PROP_ENT_TYPE), LC_ENT_POLYLINE);
    EXPECT_EQ(lcPropGetInt(ent(rect), LC_PROP_ENT_ERASED), 1);
    EXPECT_FALSE(g.deleted);
    EXPECT_EQ(model.nrgebieden, 2); // the new outline made no record of its own
    EXPECT_EQ(controls.statusLine, "1 rechthoeken omgezet in veelhoek");
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_EQ(model.gebieden[2].lctype, "rect");
}

TEST_F(ApplyEditTest, SelectByCriteriaAddsMatchesToTheSelection) {
    building();
    // Drawn after building(), so this area is record 4.
    rectangleArea(0, 40, 40, 60);
    model.gebieden[1].naam = "g1";
    model.gebieden[2].naam = "G10";
    model.gebieden[4].naam = "XG1";
    model.gebieden[3].naam = "G1T"; // a stairwell part: not on the area page
    // Selected before the search, to show that a search adds to the selection and does not replace
    // it.
    select(model.verbindingen[1].viewid);

    panel.activePage = SidePage::gebied;
    clear_grid(SidePage::gebied, panel.panel.gebied);
    // Matches any part of a name, whatever the case: g1, G10 and XG1 fit, which makes the 3
    // elements in the status line.
    panel.panel.gebied.set("ed_Gnaam", "g1");
    commands.btn_selectClick();
    EXPECT_SOUND(model, state.hLcDrw);
    EXPECT_EQ(controls.statusLine, "3 elementen geselecteerd");
    for (int g : {1, 2, 4})
        EXPECT_TRUE(isSelected(model.gebieden[g].id) && isSelected(model.gebieden[g].textid));
    EXPECT_FALSE(isSelected(model.gebieden[3].id));
    EXPECT_TRUE(isSelected(model.verbindingen[1].viewid));
    EXPECT_FALSE(panel.acceptBarVisible);

    // Empties the selection first, so that the count of 0 below shows that the search without
    // matches selected nothing.
    lcBlockUnselect(block());
    panel.activePage = SidePage::verbinding;
    clear_grid(SidePage::verbinding, panel.panel.verbinding);
    panel.panel.verbinding.set("combo_Vbrandwh", "B60");
    commands.btn_selectClick();
    EXPECT_THAT(ui.messages, ElementsAre("Geen enkel element voldoet aan de zoekcriteria.."));
    EXPECT_EQ(selectedCount(), 0);

    panel.panel.verbinding.set("combo_Vbrandwh", "");
    // In a search "-" is no valid width: a second message names the field, as it does when
    // applying.
    panel.panel.verbinding.set("ed_Vbreedheen", "-");
    commands.btn_selectClick();
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages.back().find("\"Breedte [m] (heen)\""), std::string::npos);

    // The project page selects the areas of the last area search again.
    panel.activePage.reset();
    commands.btn_selectClick();
    EXPECT_TRUE(isSelected(model.gebieden[4].id));
}

TEST_F(ApplyEditTest, NameSearchListsConnectionsThenAreasIgnoringCase) {
    building();
    model.gebieden[1].naam = "Hal";
    model.gebieden[2].naam = "kantoor";
    model.gebieden[3].naam = "Trap A";
    model.verbindingen[1].naam = "va1";
    // A stale count; the search has to replace it with its own 4 matches and not add to it.
    model.nrfouten = 3;
    EXPECT_THAT(search_names(model, "a"), ElementsAre("va1 verbinding", "Hal gebied", "kantoor gebied",
                                                     "Trap A trappenhuis"));
    EXPECT_EQ(model.nrfouten, 4);
    // The hits are also stored in foutlijst, in the order of the returned list: o1 holds the index
    // of a connection and o2 that of an area. Entry 4 is "Trap A", area 3.
    EXPECT_EQ(model.foutlijst[1].o1, 1);
    EXPECT_EQ(model.foutlijst[2].o2, 1);
    EXPECT_EQ(model.foutlijst[4].o2, 3);
    EXPECT_EQ(model.foutlijst[4].tijd, 0);
    EXPECT_EQ(model.foutlijst[4].foutstr, "");
    // KANT fits "kantoor" when case is ignored, so only the deleted mark keeps this record out of
    // the result.
    model.gebieden[2].deleted = true;
    EXPECT_THAT(search_names(model, "KANT"), ElementsAre());
    EXPECT_THAT(search_names(model, ""), ElementsAre());
    EXPECT_EQ(model.nrfouten, 0);
}

} // namespace
} // namespace zob::test
