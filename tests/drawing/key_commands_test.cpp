/*
 * Sends keys to the drawing and checks the command each one runs, its effect on the model and the
 * undo snapshots, and whether the key is reported as handled. Some tests call KeyDownProc
 * directly, which gives its return value; others feed the key to the window, where the engine's
 * key event calls KeyDownProc. Calls to the window's controls are only recorded, so no calculation
 * starts and no help opens. Several tests set globsoort to none after drawing, because a tool
 * leaves its drawing mode active.
 */
#include "drawing/key_commands.h"
#include "drawing/rebuild.h"
#include "edit_fixture.h"
#include "util/files.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zob::test {
namespace {

namespace fs = std::filesystem;

// Records the calls that KeyCommands makes to the window, with their arguments where they have
// one. setScenarioIndex does more than record: it also moves the index in the drawing's controls,
// so both sides agree on the chosen scenario.
class RecordingKeyControls : public KeyControls {
public:
    int helps = 0;
    int settingsToggles = 0;
    std::vector<bool> calculations;
    int searches = 0;
    std::vector<int> scenarioIndexes;
    int searchesClosed = 0;
    std::vector<bool> pagesShown;
    int beeps = 0;
    int deferredSyncs = 0;
    // Not owned. KeyCommandsTest::SetUp points it at the fixture's controls; it must be set before
    // setScenarioIndex runs.
    RecordingControls* drawingControls = nullptr;

    void openHelp() override { ++helps; }
    void toggleSettingsWindow() override { ++settingsToggles; }
    void clickCalculate(bool all) override { calculations.push_back(all); }
    void startSearch() override { ++searches; }
    // One key may call this more than once, so the list keeps the order of the calls and not just
    // the last value.
    void setScenarioIndex(int item) override {
        scenarioIndexes.push_back(item);
        drawingControls->index = item;
    }
    void closeSearch() override { ++searchesClosed; }
    void showSidePage(bool issues) override { pagesShown.push_back(issues); }
    void beep() override { ++beeps; }
    void startDeferredSync() override { ++deferredSyncs; }
};

// The canvas callbacks and the key commands connected to the engine's events as the window connects
// them, so that keys fed to the window run the program's part first and then the engine's.
class KeyCommandsTest : public EditTest {
protected:
    // The handler captures the fixture, so it may run only while the test object lives. It sets
    // return code 1 when KeyDownProc returns true and leaves the event alone otherwise.
    void SetUp() override {
        EditTest::SetUp();
        keyControls.drawingControls = &controls;
        lcOnEventKeyDown([this](int, int key, int, int ctrl, int) {
            if (keys.KeyDownProc(key, ctrl != 0))
                lcEventReturnCode(1);
        });
    }

    // Takes the whole route through the window. Tests that depend on what the engine itself does
    // with a key, such as erasing on Delete, need this instead of a direct call to KeyDownProc.
    void press(int key, bool ctrl = false) {
        cad::InputEvent e;
        e.type = cad::InputEvent::Type::Key;
        e.key = key;
        e.ctrl = ctrl;
        lcWndFeedInput(state.hLcWnd, e);
    }
    void feed(cad::InputEvent::Type type, double x, double y) { lcWndFeedInput(state.hLcWnd, input_at(state.hLcWnd, type, x, y)); }
    // The start must be the position of a grip, for example a corner of the selected area; the
    // single move already goes to the end point.
    void dragGrip(double x0, double y0, double x1, double y1) {
        feed(cad::InputEvent::Type::Press, x0, y0);
        feed(cad::InputEvent::Type::Move, x1, y1);
        feed(cad::InputEvent::Type::Release, x1, y1);
    }

    RecordingKeyControls keyControls;
    // Built with keyControls, which must therefore stay declared above it: members are initialised
    // in the order of declaration.
    KeyCommands keys{ctx, edit, panel, keyControls, view};
};

// An empty command means that the key has no binding in that Ctrl state. The marking decides what
// KeyDownProc returns: the tests below get true for a handled key such as P, false for a passed
// one such as R, and for I, which is handledWhenDone, true only when a plan was inverted.
TEST(KeyTableTest, EachKeyAndCtrlStateHasOneCommand) {
    const struct {
        int key;
        bool ctrl;
        std::optional<KeyCommand> command;
        Marking marking;
    } cases[] = {
        {VK_F1, false, KeyCommand::help, Marking::handled},
        {VK_F1, true, KeyCommand::help, Marking::handled},
        {VK_F5, true, KeyCommand::settingsWindow, Marking::passed},
        {VK_F11, true, KeyCommand::swapAreaKind, Marking::passed},
        {VK_F11, false, std::nullopt, Marking::passed},
        {'A', false, KeyCommand::stepBack, Marking::handled},
        {'A', true, KeyCommand::stepBack, Marking::handled},
        {VK_SPACE, true, KeyCommand::stepBack, Marking::handled},
        {VK_SPACE, false, KeyCommand::stepOn, Marking::handled},
        {'D', true, KeyCommand::stepOn, Marking::handled},
        {'S', false, KeyCommand::firstStep, Marking::handled},
        {VK_HOME, true, KeyCommand::firstStep, Marking::handled},
        {VK_END, false, KeyCommand::lastStep, Marking::handled},
        {'W', true, KeyCommand::nextScenario, Marking::passed},
        {'R', false, KeyCommand::calculateOne, Marking::passed},
        {'T', false, KeyCommand::calculateAll, Marking::passed},
        {'B', false, KeyCommand::fireArea, Marking::passed},
        {'P', true, KeyCommand::floorPlans, Marking::handled},
        {'I', false, KeyCommand::invertPlans, Marking::handledWhenDone},
        {'F', true, KeyCommand::search, Marking::passed},
        {'F', false, std::nullopt, Marking::passed},
        {'Z', true, KeyCommand::undo, Marking::handled},
        {'Z', false, std::nullopt, Marking::passed},
        {'Y', true, KeyCommand::redo, Marking::handled},
        {'C', true, KeyCommand::nothing, Marking::handled},
        {'V', true, KeyCommand::nothing, Marking::handled},
        {VK_ESCAPE, false, KeyCommand::commit, Marking::passed},
        {VK_DELETE, true, KeyCommand::deleteSync, Marking::passed},
        // The menu's Ctrl+letters: save, the quick stairwell and the label tool.
        {'S', true, std::nullopt, Marking::passed},
        {'I', true, std::nullopt, Marking::passed},
        {'T', true, std::nullopt, Marking::passed},
        {'X', false, std::nullopt, Marking::passed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.ctrl ? " with Ctrl" : ""));
        const KeyBinding* b = find_key_binding(c.key, c.ctrl);
        ASSERT_EQ(b != nullptr, c.command.has_value());
        // A row that expects no binding ends here, since its command is empty and must not be
        // dereferenced below.
        if (b == nullptr)
            continue;
        EXPECT_EQ(b->command, *c.command);
        EXPECT_EQ(b->marking, c.marking);
    }
    // No key and Ctrl state is bound twice.
    for (const KeyBinding& b : key_table())
        for (bool ctrl : {false, true}) {
            // Tries a binding in each Ctrl state it covers; one for either state is tried twice.
            // The addresses are compared because a lookup can return only one row: if two rows
            // covered the same key and state, the other one would fail here.
            if (b.ctrl == Ctrl::either || (b.ctrl == Ctrl::down) == ctrl) {
                EXPECT_EQ(find_key_binding(b.key, ctrl), &b) << b.key;
            }
        }
}

// Positions run from 0 to max, here 2. Each row builds on the one before, and beeps is a running
// total: A at position 0 stays at 0 and gives beep 1, while the second D at position 2 stays there
// and gives beep 3. The jumps to the first and last step give no beep.
TEST_F(KeyCommandsTest, TimeStepsStopAtTheEndsWithABeepAndStayHandled) {
    controls.max = 2;
    const struct {
        int key;
        bool ctrl;
        int position;
        int beeps;
    } steps[] = {
        {'A', false, 0, 1}, {VK_SPACE, true, 0, 2}, {'D', true, 1, 2},  {VK_SPACE, false, 2, 2},
        {'D', false, 2, 3}, {'A', true, 1, 3},      {VK_HOME, false, 0, 3}, {VK_END, false, 2, 3},
        {'S', false, 0, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.key));
        EXPECT_TRUE(keys.KeyDownProc(s.key, s.ctrl));
        EXPECT_EQ(controls.position, s.position);
        EXPECT_EQ(keyControls.beeps, s.beeps);
    }
}

TEST_F(KeyCommandsTest, WWalksTheScenariosAndWrapsToTheFirst) {
    EXPECT_FALSE(keys.KeyDownProc('W', false)); // an empty list stays empty
    controls.items = {"zonder brand", "Brand A", "Brand B"};
    int changes = 0;
    controls.onScenarioChange = [&changes] { ++changes; };
    for (int expected : {0, 1, 2, 0}) {
        keys.KeyDownProc('W', false);
        EXPECT_EQ(controls.index, expected);
    }
    // Four presses give four changes, so the wrap from item 2 to item 0 is reported like the other
    // moves.
    EXPECT_EQ(changes, 4);
}

TEST_F(KeyCommandsTest, CalculationKeysBeepWhileADrawingModeIsActive) {
    rectangleArea(0, 0, 40, 30); // the rectangle tool stays in area mode
    // Both keys return false here as well: they are passed on whether or not they could do their
    // work, and the beep is the only sign of refusal.
    EXPECT_FALSE(keys.KeyDownProc('R', false));
    EXPECT_FALSE(keys.KeyDownProc('T', false));
    EXPECT_EQ(keyControls.beeps, 2);
    EXPECT_TRUE(keyControls.calculations.empty());

    keys.KeyDownProc(VK_ESCAPE, false);
    state.globsoort = DrawMode::none;
    keys.KeyDownProc('R', false);
    keys.KeyDownProc('T', false);
    // R asks for one scenario (false) and T for all of them (true).
    EXPECT_EQ(keyControls.calculations, (std::vector<bool>{false, true}));
}

// The fire area's scenario is looked up by the area's name in a sorted list. Area 1 is called "a"
// and stands at item 2, behind "B"; an order that ignores case would expect it at item 1.
TEST_F(KeyCommandsTest, FireAreaKeyFindsItsScenarioByCaseSensitiveNameOrder) {
    for (double x : {0, 50, 100})
        rectangleArea(x, 0, x + 40, 30);
    state.globsoort = DrawMode::none;
    model.gebieden[1].naam = "a";
    model.gebieden[2].naam = "B";
    model.gebieden[3].naam = "c";
    // The list in UTF-16 order: capitals before small letters.
    controls.items = {"zonder brand", "B", "a", "c"};
    controls.text = "zonder brand";
    controls.index = 0;

    selectArea(1);
    EXPECT_FALSE(keys.KeyDownProc('B', false));
    EXPECT_EQ(model.brand_Gindex, 1);
    EXPECT_EQ(controls.index, 2);
    // The key first sets the index to -1 and then to the item it found, so the scenario choice is
    // empty for a moment.
    EXPECT_EQ(keyControls.scenarioIndexes, (std::vector<int>{-1, 2}));

    // B again on the same area switches the fire off: the scenario without fire.
    selectArea(1);
    keys.KeyDownProc('B', false);
    EXPECT_EQ(model.brand_Gindex, 0);
    EXPECT_EQ(controls.index, 0);
}

// Esc turns the position of an edited name text into an offset from its anchor and stores that in
// the record. The anchor is lc_x, lc_y for a polygon area and the middle of the line for a
// connection. A rectangular area keeps no offset or angle: all three fields become 0.
TEST_F(KeyCommandsTest, EscStoresTheNameTextOffsetsOfWhatWasEdited) {
    const int poly = polygonArea({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}});
    rectangleArea(50, 0, 90, 30);
    door(30, 15, 60, 15);
    state.globsoort = DrawMode::none;
    const int rect = 2;

    // The text edit as the property event reports it: the text entity and its id.
    auto editText = [&](int textId, double x, double y, double angle) {
        const int h = ent(textId);
        lcPropPutFloat(h, LC_PROP_TEXT_X, x);
        lcPropPutFloat(h, LC_PROP_TEXT_Y, y);
        lcPropPutFloat(h, LC_PROP_TEXT_ANGLE, angle);
        // These two fields tell Esc which text was edited, so both must be set before the key. Esc
        // puts them back to 0, which leaves nothing to store for the next Esc.
        model.glob_hEnt = h;
        model.glob_id = textId;
        keys.KeyDownProc(VK_ESCAPE, false);
        EXPECT_EQ(model.glob_hEnt, 0);
        EXPECT_EQ(model.glob_id, 0);
    };

    const Tgebied& p = model.gebieden[poly];
    // A text at 3 to the right of the anchor and 2 below it gives the offsets 3 and -2; the angle
    // is stored as it is.
    editText(p.textid, p.lc_x + 3, p.lc_y - 2, 0.5);
    EXPECT_DOUBLE_EQ(p.text_dx, 3);
    EXPECT_DOUBLE_EQ(p.text_dy, -2);
    EXPECT_DOUBLE_EQ(p.lc_textangle, 0.5);

    Tgebied& r = model.gebieden[rect];
    // Starts from 7 so that the zeros below prove a reset and not a value that was never touched.
    r.text_dx = r.text_dy = 7;
    editText(r.textid, r.lc_x + 3, r.lc_y + 3, 0.5);
    EXPECT_EQ(r.text_dx, 0);
    EXPECT_EQ(r.text_dy, 0);
    EXPECT_EQ(r.lc_textangle, 0);

    // A connection's text is measured from the middle of its line.
    const TVerbinding& v = model.verbindingen[1];
    const double mx = (v.lc_X0 + v.lc_X1) / 2, my = (v.lc_Y0 + v.lc_Y1) / 2;
    editText(v.textid, mx + 1, my + 5, 1.0);
    EXPECT_DOUBLE_EQ(v.text_dx, 1);
    EXPECT_DOUBLE_EQ(v.text_dy, 5);
    EXPECT_DOUBLE_EQ(v.lc_textangle, 1.0);
}

TEST_F(KeyCommandsTest, EscKeepsAGripEditAndOneUndoTakesItBack) {
    // The last point repeats the first to close the outline; the corner (40, 30) is vertex 3 of
    // the record.
    const int g = polygonArea({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}});
    state.globsoort = DrawMode::none;
    selectArea(g);
    // The drag below needs grips to take hold of, so the test stops here if the engine does not
    // show them.
    ASSERT_EQ(lcPropGetBool(0, LC_PROP_G_GRIPS), 1);
    const int before = snapshots();

    // Moves vertex 3 from (40, 30) to (60, 50). need_update_view marks an edit that the record
    // does not have yet; Esc copies it over and clears the mark.
    dragGrip(40, 30, 60, 50);
    ASSERT_TRUE(model.need_update_view);
    EXPECT_DOUBLE_EQ(model.gebieden[g].vertices[3].x, 40); // not in the record before Esc

    press(VK_ESCAPE);
    EXPECT_FALSE(model.need_update_view);
    EXPECT_DOUBLE_EQ(model.gebieden[g].vertices[3].x, 60);
    EXPECT_DOUBLE_EQ(model.gebieden[g].vertices[3].y, 50);
    // The whole drag is one snapshot, which is why a single Ctrl+Z returns to 40 and a single
    // Ctrl+Y to 60.
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_FALSE(panel.acceptBarVisible);
    // Nothing pending: a second Esc keeps nothing more.
    press(VK_ESCAPE);
    EXPECT_EQ(snapshots(), before + 1);

    press('Z', true);
    EXPECT_DOUBLE_EQ(model.gebieden[g].vertices[3].x, 40);
    // Vertex 3 of the record is vertex 2 for the engine: the record counts from 1 and
    // lcPlineGetVer from 0. Undo must restore both.
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lcPlineGetVer(ent(model.gebieden[g].id), 2), LC_PROP_VER_X), 40);
    press('Y', true);
    EXPECT_DOUBLE_EQ(model.gebieden[g].vertices[3].x, 60);
}

TEST_F(KeyCommandsTest, DeleteErasesThroughTheEngineAndOneUndoBringsItBack) {
    rectangleArea(0, 0, 40, 30);
    rectangleArea(50, 0, 90, 30);
    state.globsoort = DrawMode::none;
    const int before = snapshots();
    press(VK_ESCAPE); // the tool kept its area in the ring already
    EXPECT_EQ(snapshots(), before);
    selectArea(2);

    // Delete is passed on after its command has asked for a deferred sync, and the erasing is left
    // to the engine, so the key has to go through the window. The record is already marked deleted
    // before the timer ticks.
    press(VK_DELETE);
    EXPECT_EQ(keyControls.deferredSyncs, 1);
    EXPECT_TRUE(model.gebieden[2].deleted);
    EXPECT_TRUE(model.tosave);
    EXPECT_TRUE(controls.upToDateLabelVisible);
    // The deferred sync is only counted by the recording controls, so the test gives the tick by
    // hand. After it the deletion is one snapshot, and the Esc that follows must not add a second.
    tools.Timer1Timer(); // the timer's tick
    EXPECT_EQ(snapshots(), before + 1);
    press(VK_ESCAPE);
    EXPECT_EQ(snapshots(), before + 1);

    press('Z', true);
    EXPECT_FALSE(model.gebieden[2].deleted);
    EXPECT_EQ(lcPropGetInt(ent(model.gebieden[2].id), LC_PROP_ENT_ERASED), 0);
    EXPECT_FALSE(model.gebieden[1].deleted);
}

TEST_F(KeyCommandsTest, NoKeyChangesTheModelWhileACalculationRuns) {
    rectangleArea(0, 0, 40, 30);
    state.globsoort = DrawMode::none;
    // Together with the selected area and the inactive drawing mode this gives the keys something
    // to act on: D has steps to go to, Delete an area to erase, and T no mode that would refuse
    // it.
    controls.max = 3;
    selectArea(1);
    model.busycalc = true;
    for (auto [key, ctrl] : {std::pair<int, bool>{VK_DELETE, false}, {'D', false}, {'Z', true}, {VK_ESCAPE, false}, {'T', false}})
        press(key, ctrl);
    EXPECT_FALSE(model.gebieden[1].deleted);
    EXPECT_EQ(lcPropGetInt(ent(model.gebieden[1].id), LC_PROP_ENT_ERASED), 0);
    EXPECT_EQ(controls.position, 0);
    EXPECT_EQ(keyControls.deferredSyncs, 0);
    EXPECT_TRUE(keyControls.calculations.empty());
    // Esc must not end the busy state either; it belongs to the running calculation.
    EXPECT_TRUE(model.busycalc);
}

// Ctrl+C and Ctrl+V are bound to the command nothing yet marked as handled, so KeyDownProc returns
// true although no command runs. The number of areas shows that the engine did not paste a copy
// either.
TEST_F(KeyCommandsTest, CopyAndPasteKeysAreSwallowed) {
    rectangleArea(0, 0, 40, 30);
    state.globsoort = DrawMode::none;
    selectArea(1);
    const int count = model.nrgebieden;
    press('C', true);
    press('V', true);
    EXPECT_EQ(model.nrgebieden, count);
    EXPECT_TRUE(keys.KeyDownProc('C', true));
}

// The swap works in both directions at once: in one selection the area becomes a stairwell part
// and the stairwell part an area. The command asks first, and the whole selection counts as one
// edit in the undo ring.
TEST_F(KeyCommandsTest, CtrlF11SwapsAreasAndStairwellPartsAsOneEdit) {
    rectangleArea(0, 0, 40, 30);
    rectangleStair(50, 0, 90, 30);
    model.gebieden[1].beschermdVR = "JA";
    selectArea(1);
    selectArea(2);
    const int before = snapshots();
    ui.answers = {Answer::Yes};
    keys.KeyDownProc(VK_F11, true);
    EXPECT_EQ(model.gebieden[1].soort, "trappenhuis");
    // A stairwell part does not keep the area's protected state: JA becomes NEE.
    EXPECT_EQ(model.gebieden[1].beschermdVR, "NEE");
    EXPECT_EQ(model.gebieden[2].soort, "gebied");
    EXPECT_TRUE(model.tosave);
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_EQ(selectedCount(), 0);

    // The swap cleared the selection, so the area has to be selected again before the answer No
    // can be tried.
    selectArea(1);
    ui.answers = {Answer::No};
    keys.KeyDownProc(VK_F11, true);
    EXPECT_EQ(model.gebieden[1].soort, "trappenhuis");
}

// Gives each test a folder for its floor plans. Inverting writes a new file beside the plan, so
// the plans are copies and the picture in the test data stays as it is.
class FloorPlanKeysTest : public KeyCommandsTest {
protected:
    void SetUp() override {
        KeyCommandsTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder; the removal that follows clears what an earlier process with the same id may
        // have left.
        dir = fs::temp_directory_path() / ("zob-plan-keys-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        model.show_bitmaps = true;
        state.globsoort = DrawMode::none;
    }
    void TearDown() override {
        fs::remove_all(dir);
        KeyCommandsTest::TearDown();
    }
    // Adds a plan and returns its index, which counts from 1. The record needs its file, position
    // and size before place_plattegrond draws it. A name can be used once per test, because
    // copy_file fails when the target exists. The PNG is copied under the given name, so its
    // content need not match an extension such as .jpg.
    int plan(const std::string& name, double x) {
        const fs::path file = dir / name;
        fs::copy_file(fs::path(ZOB_TEST_DATA) / "small_office_plan.png", file);
        const int i = ++model.nrfiguren;
        Tfiguur& f = take_position(model.figuren, i);
        f.naam = file.string();
        f.x = x;
        f.w = 20;
        f.h = 10;
        place_plattegrond(state, f, block());
        return i;
    }
    // Looks at the entity in the drawing and not at the record's deleted flag, so the two can be
    // checked apart.
    bool shown(int f) const { return lcPropGetInt(ent(model.figuren[f].refid), LC_PROP_ENT_ERASED) == 0; }

    fs::path dir;
};

TEST_F(FloorPlanKeysTest, PTwiceHidesAndShowsThePlansButNotDeletedOnes) {
    const int a = plan("a.png", 0);
    const int b = plan("b.png", 30);
    // Only the record is marked; the entity is still drawn. The first P must hide it, and the
    // second must not bring it back.
    model.figuren[b].deleted = true;
    EXPECT_TRUE(keys.KeyDownProc('P', false));
    EXPECT_FALSE(model.show_bitmaps);
    EXPECT_FALSE(shown(a));
    EXPECT_FALSE(shown(b));
    keys.KeyDownProc('P', false);
    EXPECT_TRUE(model.show_bitmaps);
    EXPECT_TRUE(shown(a));
    EXPECT_FALSE(shown(b));
    EXPECT_FALSE(edit.globescape);
    EXPECT_FALSE(model.figuren[a].deleted); // hiding is no erasing
}

TEST_F(FloorPlanKeysTest, IInvertsTheSelectedPlanAndBackToItsOriginal) {
    EXPECT_FALSE(keys.KeyDownProc('I', false));
    EXPECT_EQ(ui.messages.back(), "selecteer één of meer plattegronden die u wilt inverteren...");

    const int f = plan("plan.jpg", 0);
    // Kept because inverting places a new entity and points refid at it; the old one can then be
    // reached only through this handle.
    const int oldEntity = ent(model.figuren[f].refid);
    const int before = snapshots();
    lcBlockSelectEnt(block(), oldEntity, 1);
    EXPECT_TRUE(keys.KeyDownProc('I', false));
    // The copy gets "_invert" before the extension, and the record now refers to that file. A plan
    // whose name already has the suffix goes back to the name without it.
    EXPECT_EQ(fs::path(model.figuren[f].naam).filename(), "plan_invert.jpg");
    EXPECT_TRUE(Exist(model.figuren[f].naam));
    EXPECT_NE(ent(model.figuren[f].refid), oldEntity);
    EXPECT_TRUE(shown(f));
    EXPECT_EQ(lcPropGetInt(oldEntity, LC_PROP_ENT_ERASED), 1);
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_EQ(controls.statusLine, "Importeren plattegrond gereed");

    // Back to the original, which is still there.
    lcBlockSelectEnt(block(), ent(model.figuren[f].refid), 1);
    keys.KeyDownProc('I', false);
    EXPECT_EQ(fs::path(model.figuren[f].naam).filename(), "plan.jpg");

    // Without the original, the inverted copy is inverted once more under the original's name.
    lcBlockSelectEnt(block(), ent(model.figuren[f].refid), 1);
    keys.KeyDownProc('I', false);
    EXPECT_EQ(fs::path(model.figuren[f].naam).filename(), "plan_invert.jpg");
    // With the file gone, the check on Exist below can pass only if the inversion wrote it again.
    fs::remove(dir / "plan.jpg");
    lcBlockSelectEnt(block(), ent(model.figuren[f].refid), 1);
    keys.KeyDownProc('I', false);
    EXPECT_EQ(fs::path(model.figuren[f].naam).filename(), "plan.jpg");
    EXPECT_TRUE(Exist(model.figuren[f].naam));
    // The one message is that of the first I, pressed without a selection; the inversions gave
    // none.
    EXPECT_TRUE(ui.messages.size() == 1);
}

} // namespace
} // namespace zob::test
