/*
 * Writes the side panel's texts into the records behind the selected entities, searches records by
 * those same texts, and converts rectangle areas to polygons. An apply copies the selection first,
 * checks each page it will write, and only then changes records, so a refused text leaves the
 * model untouched. Records are found by entity id in lists that start at 1, and an index of 0 or
 * less means that no record was found.
 */
#include "drawing/apply_edit.h"

#include "cad/lc_api.h"
#include "calculation/analysis.h"
#include "drawing/full_redraw.h"
#include "model/lookups.h"
#include "model/model_operations.h"
#include "model/undo_ring.h"

#include <set>

namespace zob {

namespace {

// Handle, kind and id are copied together, so a command can change or erase entities without
// walking a selection that changes under it.
struct Target {
    int handle;
    int kind;
    int id;
};

std::vector<Target> selected_entities(const DrawState& s) {
    std::vector<Target> targets;
    const int block = model_space(s);
    for (int h = lcBlockGetFirstSel(block); h != 0; h = lcBlockGetNextSel(block))
        targets.push_back({h, lcPropGetInt(h, LC_PROP_ENT_TYPE), lcPropGetInt(h, LC_PROP_ENT_ID)});
    return targets;
}

// The pages an apply over these entities writes.
std::set<SidePage> pages_written(const Model& m, const std::vector<Target>& targets) {
    // A set, so ten selected areas have their page checked once. The cases must stay in step with
    // the writing loop of btn_data_updateExecute: a page written there but not listed here would
    // go in unchecked.
    std::set<SidePage> pages;
    for (const Target& t : targets) {
        if (t.kind == LC_ENT_LINE && get_verbinding_index(m, t.id) > 0) {
            pages.insert(SidePage::verbinding);
        } else if (t.kind == LC_ENT_RECT || t.kind == LC_ENT_POLYLINE) {
            const int g = get_gebied_index(m, t.id);
            if (g > 0 && m.gebieden[g].soort == "trappenhuis")
                pages.insert(SidePage::trappenhuis);
            else if (g > 0 && m.gebieden[g].soort == "gebied")
                pages.insert(SidePage::gebied);
        } else if (t.kind == LC_ENT_TEXTWIN && get_LABEL_index(m, t.id) > 0) {
            pages.insert(SidePage::label);
        }
    }
    return pages;
}

// Adds to the selection without clearing it. An id of 0 or less stands for no entity, and an id
// the drawing does not find is passed over.
void select_id(const DrawState& s, int block, int id) {
    if (id <= 0)
        return;
    const int h = lcDrwGetEntByID(s.hLcDrw, id);
    if (h > 0)
        lcBlockSelectEnt(block, h, 1);
}

} // namespace

bool SidePanelCommands::busy() const {
    return ctx_.model.busy() || lcWndCommandRunning(ctx_.state.hLcWnd);
}

bool SidePanelCommands::btn_data_updateExecute() {
    Model& m = ctx_.model;
    // showview is set while CanvasCallbacks::show_gegeven_panel fills the pages; refusing then
    // keeps texts put there by the program from being written back as if they were typed.
    if (edit_.showview || busy())
        return false;
    const SidePanelTexts texts = ec_.panelTexts();
    const std::vector<Target> targets = selected_entities(ctx_.state);
    // Checking covers all pages before the first write: with an area and a connection selected, a
    // bad connection text also keeps the area from being changed.
    for (SidePage page : pages_written(m, targets))
        if (auto problem = check_page(page, texts.page(page))) {
            ctx_.ui.message(*problem);
            return false;
        }

    // From here on nothing is refused. The flags change even when the selection holds no record,
    // and the call still returns true.
    m.up_to_date = false;
    ctx_.controls.setUpToDateLabelVisible(true);
    m.tosave = true;
    bool first = true;
    for (const Target& t : targets) {
        if (t.kind == LC_ENT_LINE) {
            const int i = get_verbinding_index(m, t.id);
            if (i <= 0)
                continue;
            grid2verbinding(m, i, texts.verbinding);
            TVerbinding& v = m.verbindingen[i];
            // Passer counts from before belong to the old data, so they go back to 0 with the
            // edit.
            v.passheen = v.passterug = v.s_passheen = v.s_passterug = 0;
        } else if (t.kind == LC_ENT_POLYLINE || t.kind == LC_ENT_RECT) {
            const int i = get_gebied_index(m, t.id);
            if (i <= 0)
                continue;
            Tgebied& g = m.gebieden[i];
            if (g.soort == "trappenhuis")
                grid2trappenhuis(m, i, texts.trappenhuis);
            else if (g.soort == "gebied")
                grid2gebied(m, i, texts.gebied);
            // Protection is tested first, so a protected stairwell part turns green here. The
            // colour is set on the entity directly because combo_gefaseerdKeyUp applies without a
            // redraw.
            const char* colour = g.beschermdVR != "NEE" ? "green"
                                 : g.soort == "trappenhuis" ? "175,175,250"
                                                            : "0,175,0";
            lcPropPutStr(t.handle, LC_PROP_ENT_COLOR, colour);
            // At its persons at start, none waiting as at a step shown, whichever field was changed.
            g.personen_act = g.personen;
            g.quarantaine = 0;
        } else if (t.kind == LC_ENT_TEXTWIN) {
            const int i = get_LABEL_index(m, t.id);
            if (i <= 0)
                continue;
            // With alignLabels on, first is true for the first label written and false for those
            // after it; with it off, each label is written as a first one.
            grid2label(m, edit_, i, first, texts.label);
            if (texts.alignLabels)
                first = false;
        }
    }
    // The zone, filling-time and sloping-floor boxes apply while the pages stay as typed.
    ec_.pagesApplied();
    return true;
}

void SidePanelCommands::btn_toepassenClick() {
    if (!btn_data_updateExecute())
        return;
    // The persons go back before the redraw, so that it shows the start state, and the snapshot
    // comes last, so that it holds the finished edit.
    poppen_reset(ctx_.model, ctx_.calc);
    lcBlockUnselect(model_space(ctx_.state));
    full_redraw(ctx_);
    finish_view();
    take_snapshot(ctx_.model, ctx_.ui);
}

void SidePanelCommands::combo_gefaseerdKeyUp() {
    // Applied at once, without a redraw; the snapshot keeps every apply undoable.
    if (btn_data_updateExecute())
        take_snapshot(ctx_.model, ctx_.ui);
}

void SidePanelCommands::btn_annuleerClick() {
    if (busy())
        return;
    lcBlockUnselect(model_space(ctx_.state));
    full_redraw(ctx_);
    finish_view();
}

void SidePanelCommands::finish_view() {
    lcDrwRegenViews(ctx_.state.hLcDrw, 0);
    lcWndRedraw(ctx_.state.hLcWnd);
    ctx_.ui.focusDrawing();
    ec_.setAcceptBarVisible(false);
}

void SidePanelCommands::btn_selectClick() {
    Model& m = ctx_.model;
    const DrawState& s = ctx_.state;
    if (busy())
        return;
    const std::optional<SidePage> page = ec_.shownPage();
    const SidePanelTexts texts = ec_.panelTexts();
    const int block = model_space(s);
    int count = 0;

    if (page) {
        const PageTexts& fields = texts.page(*page);
        // Only a page with something filled in is checked. An empty one falls through to the
        // branch below that selects nothing, and ends in the message that no element matches.
        if (criteria_filled(*page, fields)) {
            if (auto problem = check_criteria(*page, fields)) {
                ctx_.ui.message(*problem);
                finish_view();
                return;
            }
        }
    }
    if (page && !criteria_filled(*page, texts.page(*page))) {
        // Nothing to search for.
    } else if (page == SidePage::gebied || page == SidePage::trappenhuis) {
        const bool stairs = page == SidePage::trappenhuis;
        for (int i = 1; i <= m.nrgebieden; ++i) {
            Tgebied& g = m.gebieden[i];
            // Cleared before the kind is tested, so that afterwards the marks of all areas belong
            // to this search alone; the last branch relies on them.
            g.toselect = false;
            if (g.deleted || (g.soort == "trappenhuis") != stairs)
                continue;
            if (gebied_matches(g, *page, texts.page(*page))) {
                g.toselect = true;
                ++count;
            }
        }
        for (int i = 1; i <= m.nrgebieden; ++i)
            if (m.gebieden[i].toselect) {
                select_id(s, block, m.gebieden[i].id);
                select_id(s, block, m.gebieden[i].textid);
            }
    } else if (page == SidePage::verbinding) {
        for (int i = 1; i <= m.nrverbindingen; ++i) {
            TVerbinding& v = m.verbindingen[i];
            v.toselect = false;
            if (v.deleted || !verbinding_matches(v, texts.verbinding))
                continue;
            v.toselect = true;
            ++count;
            select_id(s, block, v.viewid);
            select_id(s, block, v.textid);
            select_id(s, block, v.textid2);
        }
    } else if (page == SidePage::label) {
        for (int i = 1; i <= m.nrteksten; ++i) {
            Ttekst& t = m.teksten[i];
            if (t.deleted)
                continue;
            t.toselect = false;
            if (!label_matches(t, texts.label))
                continue;
            t.toselect = true;
            ++count;
            select_id(s, block, t.id);
        }
    } else {
        // The pages "project" and "issues" select the areas of the last area search again.
        for (int i = 1; i <= m.nrgebieden; ++i)
            if (m.gebieden[i].toselect && !m.gebieden[i].deleted) {
                select_id(s, block, m.gebieden[i].id);
                select_id(s, block, m.gebieden[i].textid);
            }
    }

    if (count > 0)
        ctx_.controls.setStatusLine(std::to_string(count) + " elementen geselecteerd");
    else
        ctx_.ui.message("Geen enkel element voldoet aan de zoekcriteria..");
    finish_view();
}

void SidePanelCommands::btRH2PolyClick() {
    Model& m = ctx_.model;
    DrawState& s = ctx_.state;
    if (busy())
        return;
    // The fire area and its zone are cleared before any polygon is made, since maak_gebied is
    // handed B0str.
    m.brand_Gindex = 0;
    ctx_.calc.B0str.clear();
    ctx_.controls.show_toolbuttons(false);
    ctx_.controls.setUpToDateLabelVisible(true);
    m.up_to_date = false;
    m.tosave = true;
    m.need_update_view = true;
    m.save_draw = true;

    const int block = model_space(s);
    int count = 0;
    for (const Target& t : selected_entities(s)) {
        if (t.kind != LC_ENT_RECT)
            continue;
        const int i = get_gebied_index(m, t.id);
        if (i <= 0)
            continue;
        ++count;
        Tgebied& g = m.gebieden[i];
        const double left = g.lc_x - g.lc_breed / 2, right = g.lc_x + g.lc_breed / 2;
        const double bottom = g.lc_y - g.lc_hoog / 2, top = g.lc_y + g.lc_hoog / 2;
        // lc_x and lc_y are the centre. For centre (10, 5), width 4 and height 2 the corners are
        // (8, 6), (8, 4), (12, 4) and (12, 6), counterclockwise from the top left. Slot 0 is a
        // filler, as vertices count from 1.
        g.vertices = {{}, {left, top}, {left, bottom}, {right, bottom}, {right, top}};
        g.nr_vertex = 4;
        g.index = i;
        g.lctype = "poly";
        maak_gebied(m, block, i, ctx_.calc.B0str);
        // The rectangle goes only after its polygon is made: erasing an entity whose id a live
        // area still carries marks that area deleted in CanvasCallbacks::EventEntProp.
        lcEntErase(t.handle, 1);
    }
    m.save_draw = false;
    // Before the count goes to the status line, which the snapshot would overwrite.
    if (count > 0)
        take_snapshot(m, ctx_.ui);
    ctx_.controls.setStatusLine(std::to_string(count) + " rechthoeken omgezet in veelhoek");

    lcBlockUnselect(block);
    ctx_.controls.show_toolbuttons(true);
    lcDrwRegenViews(s.hLcDrw, 0);
    lcWndRedraw(s.hLcWnd);
    ctx_.ui.focusDrawing();
}

} // namespace zob
