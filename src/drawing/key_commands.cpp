/*
 * Turns key presses into commands on the model, the drawing and the window. KeyDownProc finds the
 * key and its Ctrl state in a fixed table, has run() carry out the command and derives from the
 * binding's marking whether the key counts as handled. Commands that change records take an undo
 * snapshot themselves or leave that to a later step. The flag need_update_view ties them together:
 * commit syncs and records the drawing only while it is set, so commands that have already dealt
 * with their own change clear it.
 */
#include "drawing/key_commands.h"

#include "cad/lc_api.h"
#include "drawing/area_colours.h"
#include "drawing/canvas_callbacks.h"
#include "drawing/full_redraw.h"
#include "drawing/rebuild.h"
#include "drawing/sync.h"
#include "model/lookups.h"
#include "model/sorting.h"
#include "model/undo_ring.h"
#include "util/files.h"
#include "util/image_invert.h"
#include "util/paths.h"
#include "util/text.h"

#include <algorithm>
#include <vector>

namespace zob {

namespace {

// The first fitting row wins, so a key with two meanings needs rows that differ in Ctrl: Space
// steps on, Ctrl+Space steps back. A combination without a row, such as Ctrl+S, is reported as not
// handled. The marking is separate from the command: a passed key runs its command here and is
// still reported as not handled, and handledWhenDone leaves the answer to the command.
constexpr KeyBinding kKeys[] = {
    {VK_F1, Ctrl::either, KeyCommand::help, Marking::handled},
    {VK_F11, Ctrl::down, KeyCommand::swapAreaKind, Marking::passed},
    {VK_F5, Ctrl::either, KeyCommand::settingsWindow, Marking::passed},
    {'A', Ctrl::either, KeyCommand::stepBack, Marking::handled},
    {VK_SPACE, Ctrl::down, KeyCommand::stepBack, Marking::handled},
    {'D', Ctrl::either, KeyCommand::stepOn, Marking::handled},
    {VK_SPACE, Ctrl::up, KeyCommand::stepOn, Marking::handled},
    {'S', Ctrl::up, KeyCommand::firstStep, Marking::handled},
    {VK_HOME, Ctrl::either, KeyCommand::firstStep, Marking::handled},
    {VK_END, Ctrl::either, KeyCommand::lastStep, Marking::handled},
    {'W', Ctrl::either, KeyCommand::nextScenario, Marking::passed},
    {'R', Ctrl::either, KeyCommand::calculateOne, Marking::passed},
    {'T', Ctrl::up, KeyCommand::calculateAll, Marking::passed},
    {'B', Ctrl::either, KeyCommand::fireArea, Marking::passed},
    {'P', Ctrl::either, KeyCommand::floorPlans, Marking::handled},
    {'I', Ctrl::up, KeyCommand::invertPlans, Marking::handledWhenDone},
    {'F', Ctrl::down, KeyCommand::search, Marking::passed},
    {'Z', Ctrl::down, KeyCommand::undo, Marking::handled},
    {'Y', Ctrl::down, KeyCommand::redo, Marking::handled},
    // The engine's copy and paste would add entities behind the program's back.
    {'C', Ctrl::down, KeyCommand::nothing, Marking::handled},
    {'V', Ctrl::down, KeyCommand::nothing, Marking::handled},
    {VK_ESCAPE, Ctrl::either, KeyCommand::commit, Marking::passed},
    {VK_DELETE, Ctrl::either, KeyCommand::deleteSync, Marking::passed},
};

// For a wish of up without Ctrl pressed both sides of the comparison are false, so it fits; with
// Ctrl pressed they differ.
bool ctrl_fits(Ctrl wanted, bool ctrl) {
    return wanted == Ctrl::either || (wanted == Ctrl::down) == ctrl;
}

int selected_count(int block) {
    return lcPropGetInt(block, LC_PROP_BLOCK_NSEL);
}

// The handles are gathered before anything is done with them, so that callers can erase or change
// entities without disturbing the engine's walk through its selection. The walk ends at handle 0.
std::vector<int> selected_entities(int block) {
    std::vector<int> selected;
    for (int h = lcBlockGetFirstSel(block); h != 0; h = lcBlockGetNextSel(block))
        selected.push_back(h);
    return selected;
}

} // namespace

std::span<const KeyBinding> key_table() {
    return kKeys;
}

const KeyBinding* find_key_binding(int key, bool ctrl) {
    for (const KeyBinding& b : kKeys)
        if (b.key == key && ctrl_fits(b.ctrl, ctrl))
            return &b;
    return nullptr;
}

bool KeyCommands::KeyDownProc(int key, bool ctrl) {
    // A running calculation reads the records and an import adds to them: no key may change them, nor
    // may the engine erase the selection or end a command that would add an entity.
    if (ctx_.model.busy())
        return true;
    // Reset on every key that gets past the busy test, also one without a binding.
    edit_.globdclick = false;
    const KeyBinding* binding = find_key_binding(key, ctrl);
    if (binding == nullptr)
        return false;
    // Only invertPlans writes this; for other commands it stays true.
    bool done = true;
    run(binding->command, done);
    switch (binding->marking) {
    case Marking::handled:
        return true;
    case Marking::passed:
        return false;
    case Marking::handledWhenDone:
        return done;
    }
    return false;
}

void KeyCommands::run(KeyCommand command, bool& done) {
    switch (command) {
    case KeyCommand::help:
        return help();
    case KeyCommand::swapAreaKind:
        return swapAreaKind();
    case KeyCommand::settingsWindow:
        keys_.toggleSettingsWindow();
        ctx_.ui.focusDrawing();
        return;
    case KeyCommand::stepBack:
        return stepTime(-1);
    case KeyCommand::stepOn:
        return stepTime(1);
    case KeyCommand::firstStep:
        return firstOrLastStep(false);
    case KeyCommand::lastStep:
        return firstOrLastStep(true);
    case KeyCommand::nextScenario:
        return nextScenario();
    case KeyCommand::calculateOne:
        return calculate(false);
    case KeyCommand::calculateAll:
        return calculate(true);
    case KeyCommand::fireArea:
        return fireArea();
    case KeyCommand::floorPlans:
        return floorPlans();
    case KeyCommand::invertPlans:
        done = invertPlans();
        return;
    case KeyCommand::search:
        return keys_.startSearch();
    case KeyCommand::undo:
        return undoRedo(true);
    case KeyCommand::redo:
        return undoRedo(false);
    case KeyCommand::nothing:
        return;
    case KeyCommand::commit:
        return commit();
    case KeyCommand::deleteSync:
        return deleteSync();
    }
}

void KeyCommands::help() {
    keys_.openHelp();
    ctx_.ui.focusDrawing();
}

void KeyCommands::unselect_and_redraw() {
    lcBlockUnselect(model_space(ctx_.state));
    lcDrwRegenViews(ctx_.state.hLcDrw, 0);
    lcWndRedraw(ctx_.state.hLcWnd);
}

void KeyCommands::stepTime(int delta) {
    DrawingControls& c = ctx_.controls;
    const int position = c.sliderPosition();
    // The slider runs from 0 to sliderMax. A step back at 0 or on at the maximum only beeps and
    // leaves the position alone.
    if ((delta < 0 && position <= 0) || (delta > 0 && position >= c.sliderMax())) {
        keys_.beep();
        return;
    }
    c.setSliderPosition(position + delta);
}

// Unlike a single step, this does not beep when the slider is already at that end, and it drops
// the selection.
void KeyCommands::firstOrLastStep(bool last) {
    ctx_.controls.setSliderPosition(last ? ctx_.controls.sliderMax() : 0);
    unselect_and_redraw();
}

void KeyCommands::nextScenario() {
    const int count = ctx_.controls.scenarioCount();
    if (count == 0)
        return;
    const int index = ctx_.controls.scenarioIndex();
    // Wraps round: with three scenarios, index 2 goes to 0. An index of -1 goes to 0 as well.
    ctx_.controls.selectScenario(index + 1 >= count ? 0 : index + 1);
}

void KeyCommands::calculate(bool all) {
    // A calculation is not started while a drawing tool is active.
    if (ctx_.state.globsoort != DrawMode::none) {
        keys_.beep();
        return;
    }
    keys_.clickCalculate(all);
}

// Clears the scenario choice, runs button4Execute and then selects the scenario that belongs to
// m.brand_Gindex. The list position is worked out here by rebuilding the order of the list, so the
// two must keep the same order and the same eligibility test.
void KeyCommands::fireArea() {
    Model& m = ctx_.model;
    keys_.setScenarioIndex(-1);
    results_.button4Execute();
    if (!m.up_to_date)
        ctx_.controls.setResultLine("    Resultaten niet up-to-date ");

    // The scenario list holds no fire first, then the eligible fire areas in name order.
    std::vector<Tnaam> names(static_cast<std::size_t>(m.nrgebieden) + 1);
    for (int i = 0; i <= m.nrgebieden; ++i)
        names.at(i) = Tnaam{i, m.gebieden.at(i).naam};
    sorteer(names);
    int position = -1;
    int counted = 0;
    // Only entries that are in the list are counted. If the sorted order is no fire, area 3, area
    // 1 (not eligible) and area 2, a brand_Gindex of 2 gives position 2. An area that is not
    // eligible is passed over before the comparison, so the position then stays -1.
    for (const Tnaam& entry : names) {
        if (entry.index != 0 && !eligible_fire_area(m.gebieden.at(entry.index)))
            continue;
        if (entry.index == m.brand_Gindex) {
            position = counted;
            break;
        }
        ++counted;
    }
    // Without a matching row in the window's list the scenario choice stays cleared.
    if (position >= 0 && position < ctx_.controls.scenarioCount()) {
        keys_.setScenarioIndex(position);
        results_.brand_changeExecute();
        ctx_.ui.focusDrawing();
        return;
    }
    m.need_update_view = false;
    ctx_.ui.focusDrawing();
}

void KeyCommands::floorPlans() {
    Model& m = ctx_.model;
    const DrawState& s = ctx_.state;
    const int block = model_space(s);
    // Stays set while entities are erased and restored below, and is reset at the end.
    edit_.globescape = true;
    // Gives 0 for a plan without an entity id, which the loop skips.
    auto plan_entity = [&s](const Tfiguur& f) { return f.refid > 0 ? lcDrwGetEntByID(s.hLcDrw, f.refid) : 0; };
    // Without a selection the key shows or hides the floor plans together. With one it hides just
    // the selected plans and sets show_bitmaps, so the next press without a selection hides the
    // rest and the one after that brings back those not marked deleted.
    if (selected_count(block) == 0) {
        m.show_bitmaps = !m.show_bitmaps;
        for (int i = 1; i <= m.nrfiguren; ++i) {
            const Tfiguur& f = m.figuren.at(i);
            const int h = plan_entity(f);
            if (h <= 0)
                continue;
            if (!m.show_bitmaps) {
                lcEntErase(h, 1);
            } else if (!f.deleted) {
                lcEntErase(h, 0);
                // A restored plan goes to the bottom again, so that it does not cover the model.
                lcEntToBottom(h);
            }
        }
    } else {
        m.show_bitmaps = true;
        const std::vector<int> selected = selected_entities(block);
        // The first selected entity decides: if it is not a plan, nothing is hidden, even when
        // plans are among the rest.
        if (lcPropGetInt(selected.front(), LC_PROP_ENT_TYPE) == LC_ENT_IMAGEREF)
            for (int h : selected) {
                if (lcPropGetInt(h, LC_PROP_ENT_TYPE) != LC_ENT_IMAGEREF)
                    continue;
                const int f = findFindex(m, lcPropGetInt(h, LC_PROP_ENT_ID));
                if (f >= 1 && !m.figuren.at(f).deleted)
                    lcEntErase(h, 1);
            }
    }
    unselect_and_redraw();
    edit_.globescape = false;
}

// Works in two passes: first the image files are prepared and the records renamed, then the new
// images are placed. The result is false only when nothing is selected, in which case the key is
// passed on.
bool KeyCommands::invertPlans() {
    Model& m = ctx_.model;
    const DrawState& s = ctx_.state;
    const int block = model_space(s);
    const int n = selected_count(block);
    if (n == 0) {
        ctx_.ui.message("selecteer één of meer plattegronden die u wilt inverteren...");
        return false;
    }
    int step = 0;
    auto advance = [&](const std::string& text) {
        ctx_.controls.setStatusLine(text);
        ctx_.ui.status(text);
        // Each plan takes two steps, one to invert and one to load. With two plans selected the
        // bar shows 25, 50, 75 and 100; skipped entities leave it short of 100.
        ctx_.ui.progress(++step * 100 / (2 * n));
    };

    // The old entity is remembered next to the record, because the record is placed anew before
    // the old entity is erased.
    struct Plan {
        int figuur;
        int oldEntity;
    };
    std::vector<Plan> plans;
    int count = 0;
    for (int h : selected_entities(block)) {
        if (lcPropGetInt(h, LC_PROP_ENT_TYPE) != LC_ENT_IMAGEREF)
            continue;
        const int f = findFindex(m, lcPropGetInt(h, LC_PROP_ENT_ID));
        if (f < 1)
            continue;
        Tfiguur& plan = m.figuren.at(f);
        advance("Inverteren: " + std::to_string(++count) + ": " + strip_path(plan.naam));
        ctx_.controls.processPaintEvents();
        try {
            // An inverted plan goes back to its original when that is still there; otherwise the
            // inverted copy is inverted again, which writes the original's name.
            const std::string original = replace(plan.naam, "_invert", "");
            if (plan.naam.find("_invert") != std::string::npos && Exist(original))
                plan.naam = original;
            else
                plan.naam = InvertBitmap(plan.naam, 50);
        } catch (const ImageError& e) {
            // A plan that fails is not added to the list, so it keeps its file name and its entity
            // while the others go on.
            ctx_.ui.message(e.what());
            continue;
        }
        plan.deleted = false;
        plans.push_back({f, h});
    }

    for (const Plan& p : plans) {
        Tfiguur& plan = m.figuren.at(p.figuur);
        advance("Laden: " + std::to_string(p.figuur) + ": " + strip_path(plan.naam));
        place_plattegrond(s, plan, block);
    }
    // The old images go only after the new ones have been placed.
    for (const Plan& p : plans)
        lcEntErase(p.oldEntity, 1);
    take_snapshot(m, ctx_.ui);
    // The snapshot above already holds the change, so a following Escape need not sync and record
    // it again.
    m.need_update_view = false;
    unselect_and_redraw();
    ctx_.ui.status("Importeren plattegrond gereed");
    ctx_.controls.setStatusLine("Importeren plattegrond gereed");
    ctx_.ui.progress(0);
    return true;
}

void KeyCommands::swapAreaKind() {
    Model& m = ctx_.model;
    const DrawState& s = ctx_.state;
    if (ctx_.ui.question("Alle gesecteerde gebieden omzetten naar trappenhuis en vise versa?", false) !=
        Answer::Yes)
        return;
    const int block = model_space(s);
    bool changed = false;
    for (int h : selected_entities(block)) {
        const int kind = lcPropGetInt(h, LC_PROP_ENT_TYPE);
        if (kind != LC_ENT_RECT && kind != LC_ENT_POLYLINE)
            continue;
        const int g = get_gebied_index(m, lcPropGetInt(h, LC_PROP_ENT_ID));
        if (g < 1)
            continue;
        Tgebied& area = m.gebieden.at(g);
        // Anything that is not "gebied" becomes "gebied", so a second swap of an area brings back
        // its first kind, but not the values reset below.
        area.soort = area.soort == "gebied" ? "trappenhuis" : "gebied";
        area.beschermdVR = "NEE";
        // These are the colours that newly drawn areas and stairwell parts get, so swapped and
        // drawn ones look alike.
        lcPropPutStr(h, LC_PROP_ENT_COLOR, area.soort == "gebied" ? "0,175,0" : "175,175,250");
        area.personen_act = 0;
        changed = true;
    }
    // A changed model that is neither marked changed nor kept in the undo ring could be closed
    // unsaved without a question.
    if (changed) {
        m.tosave = true;
        m.up_to_date = false;
        ctx_.controls.setUpToDateLabelVisible(true);
        take_snapshot(m, ctx_.ui);
    }
    lcBlockUnselect(block);
    full_redraw(ctx_);
    lcDrwRegenViews(s.hLcDrw, 0);
    lcWndRedraw(s.hLcWnd);
    ctx_.ui.focusDrawing();
}

void KeyCommands::undoRedo(bool undo) {
    // The selection is dropped before the restore, while the entities it refers to are still the
    // current ones.
    lcBlockUnselect(model_space(ctx_.state));
    restore_snapshot(ctx_.model, ctx_.ui, ctx_.state.hLcDrw, undo);
    full_redraw(ctx_);
    // Left set, the flag would make the next Escape record the restored state as a new change.
    ctx_.model.need_update_view = false;
    ctx_.ui.focusDrawing();
}

// Stores the place of a moved name text as an offset from its area or connection, so that the text
// can follow it. Called only with a text entity in glob_hEnt. The item is read from glob_select_id
// after the lookup, and its index is checked against the count before use.
void KeyCommands::store_text_offsets() {
    Model& m = ctx_.model;
    const int text = m.glob_hEnt;
    get_text_connected_item(m, m.glob_id);
    const int i = m.glob_select_id;
    if (m.glob_select_id_string == "gebied" && i >= 1 && i <= m.nrgebieden) {
        Tgebied& g = m.gebieden.at(i);
        if (g.lctype != "rect") {
            lcPropPutBool(text, LC_PROP_PLINE_CLOSED, 1);
            g.text_dx = lcPropGetFloat(text, LC_PROP_TEXT_X) - g.lc_x;
            g.text_dy = lcPropGetFloat(text, LC_PROP_TEXT_Y) - g.lc_y;
            g.lc_textangle = lcPropGetFloat(text, LC_PROP_TEXT_ANGLE);
        } else {
            // The text of a rectangle keeps no offset or angle of its own.
            g.text_dx = 0;
            g.text_dy = 0;
            g.lc_textangle = 0;
        }
    } else if (m.glob_select_id_string == "verbinding" && i >= 1 && i <= m.nrverbindingen) {
        TVerbinding& v = m.verbindingen.at(i);
        // Measured from the middle of the line: with ends at x 10 and 30 and the text at 23,
        // text_dx becomes 3.
        v.text_dx = lcPropGetFloat(text, LC_PROP_TEXT_X) - (v.lc_X0 + v.lc_X1) / 2;
        v.text_dy = lcPropGetFloat(text, LC_PROP_TEXT_Y) - (v.lc_Y0 + v.lc_Y1) / 2;
        v.lc_textangle = lcPropGetFloat(text, LC_PROP_TEXT_ANGLE);
    }
    // Cleared so that the next Escape does not store the same text again.
    m.glob_hEnt = 0;
    m.glob_id = 0;
}

// Ends whatever is going on and settles the drawing. The order counts: text offsets are stored
// first, then the coordinates are synced, and only then is the snapshot taken, so that undo keeps
// both. The final redraw shows the synced state.
void KeyCommands::commit() {
    Model& m = ctx_.model;
    DrawState& s = ctx_.state;
    ctx_.calc.tijd = 0;
    m.busycalc = false;
    ctx_.ui.busy_disable(false);
    keys_.closeSearch();
    for (int k = 1; k <= m.nrteksten; ++k) {
        const Ttekst& t = m.teksten.at(k);
        // Removes the rectangles that the label tool left behind; labels without a rectangle id,
        // or whose entity is gone, are skipped.
        if (const int rect = t.rectid > 0 ? lcDrwGetEntByID(s.hLcDrw, t.rectid) : 0; rect > 0)
            lcEntErase(rect, 1);
    }
    if (m.glob_hEnt > 0)
        store_text_offsets();
    if (s.globsoort != DrawMode::none) {
        ctx_.controls.show_toolbuttons(true);
        ctx_.controls.setCopyButtonsEnabled(false);
        // Comes after the text offsets have been stored, since those are looked up through the
        // same field.
        m.glob_select_id = -1;
    }
    if (m.need_update_view) {
        // Brings the records in line with the drawing. This also happens during a drawing mode,
        // unlike the snapshot and redraw further down.
        vastleggen_coords(m, s);
        if (!m.up_to_date)
            ctx_.controls.setUpToDateLabelVisible(true);
        Button2Click(s);
    }
    keys_.showSidePage(m.nrfouten > 0);
    lcBlockUnselect(model_space(s));
    // During a drawing mode the tool does this itself once the engine has ended its command.
    if (s.globsoort == DrawMode::none && m.need_update_view) {
        kleur_gebieden(m, ctx_.calc, s);
        take_snapshot(m, ctx_.ui);
        full_redraw(ctx_);
        lcDrwRegenViews(s.hLcDrw, 0);
        lcWndRedraw(s.hLcWnd);
        ctx_.ui.focusDrawing();
        // Cleared last, and only here: during a drawing mode the flag stays set for the work that
        // still has to follow.
        m.need_update_view = false;
    }
    edit_.globescape = false;
    ec_.setAcceptBarVisible(false);
}

// No record is removed here. The key is passed on after this returns, so the selection is still
// there at this point and the sync has to wait until it has been erased. The model is marked as
// changed and its results as outdated at once.
void KeyCommands::deleteSync() {
    keys_.startDeferredSync();
    ctx_.model.tosave = true;
    ctx_.model.up_to_date = false;
    ctx_.controls.setUpToDateLabelVisible(true);
}

} // namespace zob
