/*
 * Checks how the model and its drawing are kept in step: a rebuild packs the records and draws
 * them, a redraw updates what is drawn, and a full redraw moves the whole model into a new
 * drawing. Tests fill the records through the fixture, run one of these steps, then read back both
 * the records and the entities found through the IDs stored in them. Order matters: an entity
 * whose update is checked must have been drawn by an earlier step, and an answer must be queued
 * before the step that asks for it.
 */
#include "cad/engine.h"
#include "drawing/label_pool.h"
#include "drawing/redraw.h"
#include "drawing/sync.h"
#include "drawing_fixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>

namespace zob::test {
namespace {

// The areas stand at 1 to 5 and the one at 2 is deleted, so A stays at 1 while B, C and T move
// from 3, 4 and 5 to 2, 3 and 4. Numbers stored elsewhere that name an area have to move along, or
// they would point at another record.
TEST_F(DrawingTest, RebuildCompactsAreasAndConnectionsAndFollowsTheirIndices) {
    const int a = area("A", "gebied", 0, 0, 10, 10);
    const int weg = area("weg", "gebied", 50, 50, 10, 10);
    const int b = area("B", "gebied", 10, 0, 10, 10);
    const int c = area("C", "gebied", 0, 20, 10, 10);
    const int t = area("T", "trappenhuis", 30, 0, 10, 10);
    model.gebieden[weg].deleted = true;
    model.gebieden[c].beschermdVR = "JA";
    model.gebieden[t].beschermdVR = "NEE";
    const int dood = connection(-2, 0, 12, 0);
    model.verbindingen[dood].deleted = true;
    connection(-2, 0, 12, 0);
    // Worked out before compaction, these would still name the old positions.
    model.verbindingen[2].van_index = a;
    model.verbindingen[2].naar_index = b;
    model.brand_Gindex = b;
    // The list holds area positions with a space on either side of each. Position 2 is deleted and
    // drops out, 3 becomes 2 and 4 becomes 3, which gives " 2  3 ".
    calc.B0str = " 3  2  4 ";

    rebuild();

    ASSERT_EQ(model.nrgebieden, 4);
    ASSERT_EQ(model.nrverbindingen, 1);
    EXPECT_EQ(model.gebieden[2].naam, "B");
    EXPECT_EQ(model.gebieden[4].naam, "T");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(model.gebieden[i].index, i);
    EXPECT_EQ(model.brand_Gindex, 2);
    EXPECT_EQ(calc.B0str, " 2  3 ");
    // The deleted connection held position 1, so the live one moved from 2 to 1. Its start stays
    // at area 1 and its end goes from area 3 to area 2, the new place of B.
    const TVerbinding& v = model.verbindingen[1];
    EXPECT_EQ(v.index, 1);
    EXPECT_EQ(v.van_index, 1);
    EXPECT_EQ(v.naar_index, 2);
    EXPECT_GT(ent(v.viewid), 0);

    EXPECT_EQ(str(model.gebieden[1].id, LC_PROP_ENT_COLOR), "0,175,0");
    EXPECT_EQ(str(model.gebieden[2].id, LC_PROP_ENT_COLOR), "red");
    // In the fire zone, but a protected escape route: the route colour comes last.
    EXPECT_EQ(str(model.gebieden[3].id, LC_PROP_ENT_COLOR), "green");
    // A stairwell has a colour of its own. Its beschermdVR is filled in with "NEE", which must not
    // turn it green as "JA" does for C.
    EXPECT_EQ(str(model.gebieden[4].id, LC_PROP_ENT_COLOR), "175,175,250");
    EXPECT_EQ(lcPropGetInt(ent(model.gebieden[1].id), LC_PROP_ENT_LWEIGHT), 20);
    EXPECT_EQ(lcPropGetInt(ent(model.gebieden[1].id), LC_PROP_ENT_TYPE), LC_ENT_RECT);
    EXPECT_FALSE(model.save_draw);
}

TEST_F(DrawingTest, RebuildColoursFireZoneMembersDarkRed) {
    area("A", "gebied", 0, 0, 10, 10);
    area("B", "gebied", 10, 0, 10, 10);
    // Both areas are in the zone list, but area 1 is also the fire area and keeps the brighter
    // red. The dark shade is for the other members.
    model.brand_Gindex = 1;
    calc.B0str = " 1  2 ";
    rebuild();
    EXPECT_EQ(str(model.gebieden[1].id, LC_PROP_ENT_COLOR), "red");
    EXPECT_EQ(str(model.gebieden[2].id, LC_PROP_ENT_COLOR), "155,0,0");
}

TEST_F(DrawingTest, EmptyModelRebuildsNothing) {
    rebuild();
    EXPECT_EQ(model.nrgebieden, 0);
    EXPECT_EQ(model.nrverbindingen, 0);
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(DrawingTest, LayersExistOnceAndTheLockedOnesCannotBePicked) {
    Button2Click(state);
    for (const char* naam : {"plattegronden", "tekenenlock", "tekenen"})
        EXPECT_GT(lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_LAYER, naam), 0) << naam;
    EXPECT_EQ(lcPropGetHandle(state.hLcDrw, LC_PROP_DRW_LAYER),
              lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_LAYER, "tekenen"));

    const int plan = lcBlockAddRect(block(), 0, 0, 40, 40, 0, 0);
    lcPropPutStr(plan, LC_PROP_ENT_LAYER, "plattegronden");
    // The rectangle is 40 wide around the origin, so (20, 0) lies on its right edge, where a pick
    // would hit the outline if the layer allowed it.
    const QPointF centre = lcWndPixelOf(state.hLcWnd, 20, 0);
    EXPECT_EQ(lcWndGetEntByPoint(state.hLcWnd, static_cast<int>(centre.x()), static_cast<int>(centre.y())),
              0);
    EXPECT_FALSE(lcBlockSelectEnt(block(), plan, 1));
    // Same entity, other layer: the selection now succeeds, which shows that the layer caused the
    // refusal and not the rectangle itself.
    lcPropPutStr(plan, LC_PROP_ENT_LAYER, "tekenen");
    EXPECT_TRUE(lcBlockSelectEnt(block(), plan, 1));
}

TEST_F(DrawingTest, FreeLabelsAreRebuiltGreyAndFollowTheirRecords) {
    const int k = label("Entree", 5, 6, 2);
    const int weg = label("weg", 0, 0, 2);
    model.teksten[weg].deleted = true;
    // Not checked: the deleted label's text stays shown until the redraw below hides it.
    btn_draw_lijn_gebiedExecute(model, calc, state, ui);
    // The handle is kept across the redraw below, so the later checks hold only if the label's
    // entity is changed in place and not replaced by a new one.
    const int h = ent(model.teksten[k].id);
    EXPECT_EQ(lcPropGetStr(h, LC_PROP_ENT_COLOR), "125,125,125");
    EXPECT_EQ(lcPropGetInt(h, LC_PROP_TEXT_ALIGN), 4);

    model.teksten[k].tekst = "Hoofdentree";
    model.teksten[k].x = 9;
    toolbutton6Execute(model, calc, state);
    EXPECT_EQ(lcPropGetStr(h, LC_PROP_TEXT_STR), "Hoofdentree");
    EXPECT_DOUBLE_EQ(lcPropGetFloat(h, LC_PROP_TEXT_X), 9);
    // The deleted label's entity can still be found through its ID; the redraw hides it and does
    // not remove it.
    EXPECT_EQ(lcPropGetInt(ent(model.teksten[weg].id), LC_PROP_ENT_INVISIBLE), 1);
}

TEST_F(DrawingTest, LabelJustDrawnReplacesItsRectangle) {
    const int rect = lcBlockAddRect(block(), 10, 10, 20, 4, 0, 0);
    const int k = label("Nieuw", 0, 8, 4);
    // With no text entity yet and a rectangle in rectid, the record looks as it does right after
    // the user has drawn a label's frame. The label's x and y, 0 and 8, are the lower left corner
    // of that 20 by 4 rectangle around (10, 10).
    model.teksten[k].id = -1;
    model.teksten[k].rectid = lcPropGetInt(rect, LC_PROP_ENT_ID);
    state.globsoort = DrawMode::label;

    toolbutton6Execute(model, calc, state);

    const Ttekst& t = model.teksten[k];
    EXPECT_GT(ent(t.id), 0);
    EXPECT_EQ(t.align, 3);
    EXPECT_EQ(lcPropGetInt(rect, LC_PROP_ENT_ERASED), 1);
    // The redraw also ends the label mode, so a following redraw does not start from the drawing
    // mode again.
    EXPECT_EQ(state.globsoort, DrawMode::none);
    EXPECT_EQ(lcPropGetStr(ent(t.id), LC_PROP_ENT_COLOR), "125,125,125");
}

TEST_F(DrawingTest, FittedLabelHeight) {
    // The probe's width at height 1 sets the scale.
    const int probe = lcBlockAddText2(block(), "Trappenhuis", 0, 0, 3, 1, 1, 0, 0);
    lcDrwRegenViews(state.hLcDrw, 0);
    const double W1 = lcPropGetFloat(probe, LC_PROP_TEXT_DRAWN_WIDTH);
    // The width limits below are multiples of W1; at zero they would all be zero and the cases
    // would prove nothing.
    ASSERT_GT(W1, 0);

    // At height 1 the text is W1 wide and 2 * W1 is allowed, so it fits and is not enlarged to
    // fill the room.
    int h = get_tekst(model, state, "Trappenhuis", "1,2,3", 0, 0, 0, 3, 1, 2 * W1);
    EXPECT_NEAR(lcPropGetFloat(h, LC_PROP_TEXT_HEIGHT), 1, 1e-9);
    // At height 2 the text would be 2 * W1 wide where W1 is allowed, so the height is halved to 1.
    // The fitted height is also stored in tekst_fontsize.
    h = get_tekst(model, state, "Trappenhuis", "1,2,3", 0, 0, 0, 3, 2, W1);
    EXPECT_NEAR(lcPropGetFloat(h, LC_PROP_TEXT_HEIGHT), 1, 1e-6);
    EXPECT_NEAR(model.tekst_fontsize, 1, 1e-6);
    EXPECT_EQ(lcPropGetStr(h, LC_PROP_ENT_COLOR), "1,2,3");

    state.herhaal_fontsize = true;
    model.tekst_fontsize = 0.75;
    // With herhaal_fontsize set, the stored height wins: 2 would fit easily in 100 * W1, yet the
    // label gets 0.75.
    h = get_tekst(model, state, "Trappenhuis", "1,2,3", 0, 0, 0, 3, 2, 100 * W1);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(h, LC_PROP_TEXT_HEIGHT), 0.75);
}

TEST_F(DrawingTest, RedrawModelBuildsEverythingInANewDrawing) {
    area("A", "gebied", 0, 0, 10, 10);
    area("B", "gebied", 10, 0, 10, 10);
    connection(-2, 0, 12, 0);
    // Drawn once first, so that the records hold IDs from the old drawing, which the full redraw
    // has to replace.
    rebuild();
    toolbutton6Execute(model, calc, state);
    const int oud = state.hLcDrw;
    // Values unlike those expected afterwards, so that the checks below can tell a reset from a
    // field nobody touched.
    model.viewtijdstap = 3;
    model.nrfouten = 2;
    model.need_update_view = true;

    btRedrawClick(model, calc, state, ui);
    EXPECT_SOUND(model, state.hLcDrw);

    EXPECT_NE(state.hLcDrw, oud);
    // The area's ID must lead to an entity in the new drawing and to nothing through the old
    // handle.
    EXPECT_EQ(lcDrwGetEntByID(oud, model.gebieden[1].id), 0);
    EXPECT_GT(ent(model.gebieden[1].id), 0);
    EXPECT_GT(ent(model.verbindingen[1].viewid), 0);
    EXPECT_GT(ent(model.gebieden[1].textid), 0);
    EXPECT_GT(ent(model.tekst_ids[1].Tid), 0);
    EXPECT_EQ(model.glob_nrtekst, 3);
    EXPECT_EQ(model.glob_nrbol, 2);
    EXPECT_EQ(lcPropGetHandle(state.hLcDrw, LC_PROP_DRW_LAYER),
              lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_LAYER, "tekenen"));
    EXPECT_GT(lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_LINETYPE, "dash"), 0);
    EXPECT_EQ(lcPropGetStr(state.hLcDrw, LC_PROP_DRW_BKCOLOR), "0,0,0");
    EXPECT_EQ(model.viewtijdstap, 0);
    EXPECT_EQ(model.nrfouten, 0);
    EXPECT_FALSE(model.need_update_view);
    EXPECT_FALSE(model.up_to_date);
    // The rebuilt model is the ring's only state.
    EXPECT_EQ(model.cursnap, 2);
    EXPECT_EQ(model.lastsnap, 2);
    EXPECT_EQ(model.firstsnap, 2);
    EXPECT_EQ(model.snapshots[2].nrgebieden, 2);
}

// Adds a real image file in a temporary project folder, so that plans can be looked up on disk.
class FloorPlans : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the folder or its image.
        ASSERT_TRUE(dir.isValid());
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(dir.filePath("plan.png")));
        model.savepath = dir.path().toStdString() + "/";
    }
    // The count is raised before the position is taken, so the first plan is 1; the returned
    // position is what the tests index with.
    int plan(const std::string& naam, double x, double y) {
        Tfiguur& f = take_position(model.figuren, ++model.nrfiguren);
        f.naam = naam;
        f.x = x;
        f.y = y;
        f.w = 40;
        f.h = 20;
        return model.nrfiguren;
    }
    std::size_t images() { return engine.drawing(state.hLcDrw)->images().size(); }

    // Removes the folder and the image when the fixture is destroyed, so the file exists for the
    // whole test.
    QTemporaryDir dir;
};

TEST_F(FloorPlans, PlansNextToTheProjectShareOneImage) {
    // The folder in this path does not matter: the file name is found next to the project, and
    // both records end up with the same full path.
    const int p1 = plan("C:\\elders\\plan.png", -50, -50);
    const int p2 = plan("plan.png", 10, -50);
    rebuild();

    const std::string full = std::filesystem::path(dir.filePath("plan.png").toStdString()).lexically_normal();
    for (int i : {p1, p2}) {
        const Tfiguur& f = model.figuren[i];
        EXPECT_TRUE(f.found);
        EXPECT_EQ(f.naam, full);
        EXPECT_GT(ent(f.refid), 0);
    }
    // Two references but one loaded image, since both plans resolve to the same file.
    EXPECT_EQ(images(), 1u);
    EXPECT_GT(lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_IMAGE, "plan.png"), 0);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ui.statuses.front(), "Import plattegrond 1");
    // One plan of two is 50 percent.
    EXPECT_EQ(ui.progresses.front(), 50);

    // Locked plans lie on their own layer; hidden plans are hidden.
    model.Opties_3d.LockPlattegronden = true;
    toolbutton6Execute(model, calc, state);
    EXPECT_EQ(str(model.figuren[p1].refid, LC_PROP_ENT_LAYER), "plattegronden");
    EXPECT_EQ(lcPropGetInt(ent(model.figuren[p1].refid), LC_PROP_ENT_ERASED), 0);
    model.show_bitmaps = false;
    toolbutton6Execute(model, calc, state);
    // Hiding sets the erased mark on the reference; its record and ID stay, so the entity can
    // still be read here.
    EXPECT_EQ(lcPropGetInt(ent(model.figuren[p1].refid), LC_PROP_ENT_ERASED), 1);
}

TEST_F(FloorPlans, MissingFilesAreListedAndTheirReferencesDroppedOnYes) {
    const int found = plan("plan.png", 0, 0);
    const int missing = plan("C:\\weg\\kelder.png", 12, 34);
    // The question comes up during the rebuild, so its answer has to be waiting.
    ui.answers.push_back(Answer::No);
    rebuild();

    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              "De volgende bestanden konden niet worden gevonden: \rC:\\weg\\kelder.png\r\r\r"
              "Verwijzigingen verwijderen?");
    const Tfiguur& f = model.figuren[missing];
    EXPECT_FALSE(f.found);
    EXPECT_FALSE(f.deleted);
    EXPECT_EQ(f.naam, "C:\\weg\\kelder.png");
    // Without a file there is no entity, so the sync below has nothing to read a position from and
    // must leave 12, 34 alone.
    EXPECT_EQ(f.refid, 0);
    // Its position survives a sync.
    vastleggen_coords(model, state);
    EXPECT_DOUBLE_EQ(f.x, 12);
    EXPECT_DOUBLE_EQ(f.y, 34);

    ui.answers.push_back(Answer::Yes);
    // Into the same drawing, which the program never does: the first plan's reference is there twice.
    btn_draw_lijn_gebiedExecute(model, calc, state, ui);
    // Yes marks the missing plan as deleted but leaves the record in its place, so the positions
    // in missing and found still hold.
    EXPECT_TRUE(model.figuren[missing].deleted);
    EXPECT_FALSE(model.figuren[found].deleted);
}

} // namespace
} // namespace zob::test
