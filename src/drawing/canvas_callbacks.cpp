/*
 * Keeps the model in step with what happens to entities in the drawing window. Moves and property
 * changes are copied into the records, which are found by entity id; a selection is widened to
 * whole records and then shown on the side panel; mouse events measure distances and add polygon
 * points. Changes made by the program raise events too, so the flags globcopy, globescape,
 * globdclick and select_event_aan tell the handlers when to stay out. A set need_update_view
 * blocks the adding of points until it is cleared.
 */
#include "drawing/canvas_callbacks.h"

#include "cad/lc_api.h"
#include "drawing/full_redraw.h"
#include "drawing/sync.h"
#include "model/geometry.h"
#include "model/lookups.h"
#include "model/undo_ring.h"
#include "util/numbers.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace zob {

namespace {

// Leads from a name text back to its area through textid. Deleted areas are passed over, and -1
// means that the text names no live area.
int area_with_text(const Model& m, int id) {
    for (int i = 1; i <= m.nrgebieden; ++i)
        if (!m.gebieden[i].deleted && m.gebieden[i].textid == id)
            return i;
    return -1;
}

int connection_with_text(const Model& m, int id) {
    for (int i = 1; i <= m.nrverbindingen; ++i)
        if (!m.verbindingen[i].deleted && m.verbindingen[i].textid == id)
            return i;
    return -1;
}

// The area the engine gives the figure of an area record, a rectangle or a polyline.
double figure_area(int hEnt, int kind) {
    return lcPropGetFloat(hEnt, kind == LC_ENT_RECT ? LC_PROP_RECT_AREA : LC_PROP_PLINE_AREA);
}

} // namespace

// Finds deleted figures too, unlike findTindex, so Selection tests the deleted flag itself.
int findFindex(const Model& model, int id) {
    for (int i = 1; i <= model.nrfiguren; ++i)
        if (model.figuren.at(i).refid == id)
            return i;
    return -1;
}

int findTindex(const Model& model, int id) {
    for (int i = 1; i <= model.nrteksten; ++i)
        if (!model.teksten.at(i).deleted && model.teksten.at(i).id == id)
            return i;
    return -1;
}

// Returns the number of the side that was hit, or 0. Side i runs from vertex i to vertex i + 1,
// the last one back to vertex 1. A hit lies within a fifth of the side's length, measured
// vertically or, which matters for steep sides, horizontally: on a side from (0, 0) to (10, 0) a
// click at (4, 1.5) counts, since 1.5 is below 2. The first side that passes is taken, in vertex
// order.
int FindPolyLineSegment(const Tgebied& g, double x, double y) {
    for (int i = 1; i <= g.nr_vertex; ++i) {
        const Tvertex& a = g.vertices.at(i);
        const Tvertex& b = g.vertices.at(i == g.nr_vertex ? 1 : i + 1);
        const double length = std::sqrt(SqLineMagnitude(a.x, a.y, b.x, b.y));
        if (binnen_range(x, a.x, b.x)) {
            const double atX = tussen(a.x, b.x, a.y, b.y, x);
            if (atX != kNotBetween && std::fabs(atX - y) < 0.2 * length)
                return i;
        }
        if (binnen_range(y, a.y, b.y)) {
            const double atY = tussen(a.y, b.y, a.x, b.x, y);
            if (atY != kNotBetween && std::fabs(atY - x) < 0.2 * length)
                return i;
        }
    }
    return 0;
}

// Puts a new vertex halfway along side k, as number k + 1. With 4 vertices and k = 2, vertices 4
// and 3 move up to 5 and 4, and the new vertex 3 is the middle of 2 and 4. With k = 4 nothing
// moves, and vertex 5 lies between 4 and 1.
void insert_vertex(Tgebied& g, int k) {
    const int n = g.nr_vertex;
    g.nr_vertex = n + 1;
    g.vertices.resize(static_cast<std::size_t>(n) + 2);
    // Runs from the top down, so that no vertex is overwritten before it has been copied.
    for (int j = n; j >= k + 1; --j)
        g.vertices.at(j + 1) = g.vertices.at(j);
    const Tvertex& a = g.vertices.at(k);
    const Tvertex& b = g.vertices.at(k == n ? 1 : k + 2);
    g.vertices.at(k + 1) = Tvertex{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void CanvasCallbacks::EventEntMove(int hEnt, double dx, double dy) {
    Model& m = ctx_.model;
    if (ctx_.state.globcopy)
        return;
    const int id = lcPropGetInt(hEnt, LC_PROP_ENT_ID);
    const int kind = lcPropGetInt(hEnt, LC_PROP_ENT_TYPE);
    if (kind == LC_ENT_LINE) {
        const int v = get_verbinding_index(m, id);
        if (v <= 0)
            return;
        TVerbinding& c = m.verbindingen.at(v);
        c.moved = true;
        // The end points of a line are shifted by the step, whereas the box of a rectangle is read
        // back from the entity.
        c.lc_X0 += dx;
        c.lc_X1 += dx;
        c.lc_Y0 += dy;
        c.lc_Y1 += dy;
        m.glob_hEnt = hEnt;
    } else if (kind == LC_ENT_RECT || kind == LC_ENT_POLYLINE) {
        const int i = get_gebied_index(m, id);
        if (i <= 0)
            return;
        Tgebied& g = m.gebieden.at(i);
        if (kind == LC_ENT_RECT) {
            g.moved = true;
            g.lc_x = lcPropGetFloat(hEnt, LC_PROP_RECT_X);
            g.lc_y = lcPropGetFloat(hEnt, LC_PROP_RECT_Y);
            g.lc_breed = lcPropGetFloat(hEnt, LC_PROP_RECT_W);
            g.lc_hoog = lcPropGetFloat(hEnt, LC_PROP_RECT_H);
        } else {
            // The box centre alone, as every other writer of a polygon's centre has it; the name
            // text's offset is added where the text is placed.
            g.lctype = "poly";
            lcPropPutBool(hEnt, LC_PROP_PLINE_CLOSED, 1);
            read_polyline(g, hEnt);
        }
    }
}

void CanvasCallbacks::EventGripMove() {
    // Only the user drags a grip: the drawing now differs from the file, and closing must ask.
    ctx_.model.tosave = true;
    ctx_.model.need_update_view = true;
    ctx_.model.up_to_date = false;
    ctx_.controls.setUpToDateLabelVisible(true);
}

void CanvasCallbacks::EventEntProp(int hEnt, int property) {
    Model& m = ctx_.model;
    // Colour changes come with the program's own colouring, and during a double click
    // MouseDblClkProc rewrites the vertices itself. Reacting to either would set need_update_view,
    // after which the next double click is refused.
    if (edit_.globescape || edit_.globdclick || property == LC_PROP_ENT_COLOR)
        return;
    m.need_update_view = true;
    const bool erased = lcPropGetInt(hEnt, LC_PROP_ENT_ERASED) == 1;
    const bool edited = property == LC_PROP_TEXT_ANGLE || property == LC_PROP_TEXT_EDITED;
    // A redraw raises this event for every label it changes: one that is shown, and not erased now,
    // only ends any text edit.
    if (!erased && !edited && property != LC_PROP_ENT_ERASED) {
        m.glob_hEnt = 0;
        m.glob_id = 0;
        return;
    }
    const int id = lcPropGetInt(hEnt, LC_PROP_ENT_ID);
    const int kind = lcPropGetInt(hEnt, LC_PROP_ENT_TYPE);

    // The program erases many entities of its own (the result labels on every redraw): only those
    // of a record mark anything deleted.
    if (kind == LC_ENT_IMAGEREF && erased && m.show_bitmaps) {
        const int f = findFindex(m, id);
        if (f >= 1)
            m.figuren.at(f).deleted = true;
    }
    if (kind == LC_ENT_TEXTWIN && erased) {
        const int t = findTindex(m, id);
        if (t >= 1) {
            Ttekst& label = m.teksten.at(t);
            label.deleted = true;
            // The rectangle of a label is an entity of its own, so it has to be erased along with
            // the text.
            const int rect = lcDrwGetEntByID(ctx_.state.hLcDrw, label.rectid);
            if (label.rectid > 0 && rect > 0)
                lcEntErase(rect, 1);
        }
    }
    if (property == LC_PROP_ENT_ERASED) {
        if (kind == LC_ENT_LINE) {
            // A connection follows the erased flag both ways: when its line is shown again, the
            // record found for it becomes live again.
            const int v = get_verbinding_index(m, id);
            if (v >= 1)
                m.verbindingen.at(v).deleted = erased;
        } else if ((kind == LC_ENT_RECT || kind == LC_ENT_POLYLINE) && erased) {
            // Only live areas are found: one shown again would stay live, so only an erased outline
            // is looked up.
            const int g = area_of_erased(id);
            if (g >= 1) {
                m.gebieden.at(g).deleted = true;
                // The lookup used during a redraw must agree with get_gebied_index, which finds
                // live areas only. One area has just stopped being live, so the lookup is dropped.
                ctx_.state.areasInRedraw.clear();
            }
        }
    }
    // An edit of a text or its angle leaves its entity in glob_hEnt and glob_id; any other change
    // that gets here clears them.
    if (edited) {
        m.glob_hEnt = hEnt;
        m.glob_id = id;
    } else {
        m.glob_hEnt = 0;
        m.glob_id = 0;
    }
}

// During a redraw the area is found through areasInRedraw instead of get_gebied_index. Both must
// give the same answer, which the assert checks in debug builds.
int CanvasCallbacks::area_of_erased(int id) {
    const Model& m = ctx_.model;
    if (ctx_.state.redrawing == 0)
        return get_gebied_index(m, id);
    const int g = ctx_.state.areasInRedraw.find(m, id);
    assert(g == get_gebied_index(m, id));
    return g;
}

void CanvasCallbacks::Selection(int flag, int count) {
    Model& m = ctx_.model;
    DrawState& s = ctx_.state;
    if (s.globcopy || !m.select_event_aan)
        return;
    // Cleared only here, in a handled event: the nested events of the reselection below must not
    // forget a selected rectangle.
    edit_.rh_aanwezig = false;

    static_cast<void>(count); // what counts is the selection once whole records are selected again
    lcPropPutBool(0, LC_PROP_G_GRIPS, flag);

    // The marks are built anew from the whole selection on each handled event, because the event
    // passes only a flag and a count, not the entity that changed.
    for (int i = 1; i <= m.nrgebieden; ++i)
        m.gebieden[i].selected = m.gebieden[i].textselected = false;
    for (int i = 1; i <= m.nrverbindingen; ++i)
        m.verbindingen[i].selected = m.verbindingen[i].textselected = false;
    for (int i = 1; i <= m.nrteksten; ++i)
        m.teksten[i].selected = false;

    const int block = model_space(s);
    std::vector<int> plans;
    for (int h = lcBlockGetFirstSel(block); h != 0; h = lcBlockGetNextSel(block)) {
        const int kind = lcPropGetInt(h, LC_PROP_ENT_TYPE);
        const int id = lcPropGetInt(h, LC_PROP_ENT_ID);
        if (kind == LC_ENT_IMAGEREF) {
            const int f = findFindex(m, id);
            if (f >= 1 && !m.figuren.at(f).deleted)
                plans.push_back(h);
        } else if (kind == LC_ENT_LINE) {
            const int v = get_verbinding_index(m, id);
            if (v >= 1)
                m.verbindingen[v].selected = true;
        } else if (kind == LC_ENT_RECT || kind == LC_ENT_POLYLINE) {
            // An outline whose id belongs to no live area has no record to select, and is erased.
            const int g = get_gebied_index(m, id);
            if (g >= 1)
                m.gebieden[g].selected = true;
            else
                lcEntErase(h, 1);
        } else if (kind == LC_ENT_TEXTWIN) {
            // A text may be the name of an area, the text of a connection or a label, and is tried
            // in that order.
            if (const int g = area_with_text(m, id); g >= 1) {
                m.gebieden[g].textselected = true;
            } else if (const int v = connection_with_text(m, id); v >= 1) {
                m.verbindingen[v].textselected = true;
            } else if (const int t = findTindex(m, id); t >= 1) {
                ec_.setLabelPromptText(m.teksten[t].tekst);
                m.teksten[t].selected = true;
            }
        }
    }

    // The unselecting and reselecting below raise this same event, and with the switch off those
    // nested calls return at once. It has to be on again at the end, or no later selection would
    // be handled.
    m.select_event_aan = false;
    lcBlockUnselect(block);
    edit_.NoSelected = 0;
    // When selecting, either part brings in the whole record; when deselecting, a record stays
    // only if both parts are still selected. With an area's outline and name selected, dropping
    // the name leaves outline true and text false, so the outline is dropped as well.
    auto whole = [flag](bool outline, bool text) { return flag ? (outline || text) : (outline && text); };
    auto reselect = [&](int id) {
        const int h = id > 0 ? lcDrwGetEntByID(s.hLcDrw, id) : 0;
        if (h > 0)
            lcBlockSelectEnt(block, h, 1);
    };
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = m.gebieden[i];
        if (g.deleted || !whole(g.selected, g.textselected))
            continue;
        reselect(g.textid);
        reselect(g.id);
        // Each record counts for 2, a label included, so the test for less than 3 at the end means
        // one record at most.
        edit_.NoSelected += 2;
        if (g.lctype == "rect")
            edit_.rh_aanwezig = true;
    }
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        const TVerbinding& v = m.verbindingen[i];
        if (v.deleted || !whole(v.selected, v.textselected))
            continue;
        reselect(v.textid);
        reselect(v.viewid);
        edit_.NoSelected += 2;
    }
    for (int i = 1; i <= m.nrteksten; ++i) {
        if (m.teksten[i].deleted || !m.teksten[i].selected)
            continue;
        reselect(m.teksten[i].id);
        edit_.NoSelected += 2;
    }
    // Selected floor plans stay selected: the plan keys act on them.
    for (int h : plans)
        lcBlockSelectEnt(block, h, 1);
    m.select_event_aan = true;

    // The tools follow the selection as it ends up: deselecting an outline also drops its name text.
    const bool any = lcPropGetInt(block, LC_PROP_BLOCK_NSEL) > 0;
    // Copy and move need a selection, while the tool buttons are offered only without one.
    ctx_.controls.setCopyMoveActionsEnabled(any);
    ctx_.controls.show_toolbuttons(!any);
    ec_.setAcceptButtons(any);
    ec_.setRH2PolyEnabled(any && edit_.rh_aanwezig);
    show_gegeven_panel();
    // Replaces the value set from flag at the start: grips stay on only with at most one record
    // selected, and not for a rectangle.
    lcPropPutBool(0, LC_PROP_G_GRIPS, edit_.NoSelected < 3 && !edit_.rh_aanwezig ? 1 : 0);
    for (int i = 1; i <= m.nrgebieden; ++i)
        if (!m.gebieden[i].deleted) {
            lcDrwRegenViews(s.hLcDrw, lcDrwGetEntByID(s.hLcDrw, m.gebieden[i].id));
            break;
        }
}

void CanvasCallbacks::show_gegeven_panel() {
    Model& m = ctx_.model;
    // As long as this is set, SidePanelCommands::btn_data_updateExecute refuses to write, so
    // filling the boxes cannot change the records they are filled from.
    edit_.showview = true;
    SidePanelTexts panel;
    for (SidePage p : {SidePage::gebied, SidePage::trappenhuis, SidePage::verbinding, SidePage::label})
        clear_grid(p, panel.page(p));

    bool area = false, stair = false, connection = false, label = false;
    const int block = model_space(ctx_.state);
    for (int h = lcBlockGetFirstSel(block); h != 0; h = lcBlockGetNextSel(block)) {
        const int kind = lcPropGetInt(h, LC_PROP_ENT_TYPE);
        const int id = lcPropGetInt(h, LC_PROP_ENT_ID);
        if (kind == LC_ENT_TEXTWIN) {
            const int t = get_LABEL_index(m, id);
            if (t >= 1) {
                label2grid(m, t, panel.label);
                label = true;
            }
        } else if (kind == LC_ENT_LINE) {
            const int v = get_verbinding_index(m, id);
            if (v >= 1) {
                verbinding2grid(m, v, panel.verbinding);
                connection = true;
            }
        } else if (kind == LC_ENT_RECT || kind == LC_ENT_POLYLINE) {
            const int g = get_gebied_index(m, id);
            if (g < 1)
                continue;
            // Whichever way the area was selected (by its name, in a box, from the issues list; its
            // outline may lie under an older one's), the panel shows the figure as it is drawn now.
            m.gebieden[g].FigOpp = figure_area(h, kind);
            if (m.gebieden[g].soort == "trappenhuis") {
                trappenhuis2grid(m, g, panel.trappenhuis);
                stair = true;
            } else {
                // Areas of any soort other than trappenhuis are shown on the area page.
                gebied2grid(m, g, panel.gebied);
                area = true;
            }
        }
    }

    // One page at most is chosen, by a fixed priority: with an area and two connections selected
    // it is the area page, though the connection texts are filled in as well. With via_fout set no
    // page is chosen, and only the texts are passed on.
    std::optional<SidePage> page;
    if (!m.via_fout) {
        if (area)
            page = SidePage::gebied;
        else if (stair)
            page = SidePage::trappenhuis;
        else if (connection)
            page = SidePage::verbinding;
        else if (label)
            page = SidePage::label;
    }
    ec_.showPanel(panel, page);
    edit_.showview = false;
    ctx_.ui.focusDrawing();
}

void CanvasCallbacks::MouseDownProc(int wnd, int button, int px, int py, double x, double y) {
    Model& m = ctx_.model;
    // A press of any button sets the point from which EventMouseMove measures; the rest is for
    // button 1 alone.
    edit_.ShowCoords = true;
    edit_.GlobX = x;
    edit_.GlobY = y;
    if (button != 1)
        return;
    ctx_.controls.setStatusLine("Linker muis klik: ");
    const int h = lcWndGetEntByPoint(wnd, px, py);
    if (h > 0) {
        const int kind = lcPropGetInt(h, LC_PROP_ENT_TYPE);
        // Refreshes the stored area of the figure clicked, which may have been reshaped since it
        // was last read.
        const int g = get_gebied_index(m, lcPropGetInt(h, LC_PROP_ENT_ID));
        if (g >= 1 && (kind == LC_ENT_RECT || kind == LC_ENT_POLYLINE))
            m.gebieden[g].FigOpp = figure_area(h, kind);
    }
    ctx_.controls.processPaintEvents();
}

void CanvasCallbacks::EventMouseMove(double x, double y) {
    if (!edit_.ShowCoords)
        return;
    // The drawing unit is the metre (floor plans are placed at true scale), so the readout shows metres.
    const double dX = x - edit_.GlobX;
    const double dY = y - edit_.GlobY;
    // After a press at (2, 1), a pointer at (5, 5) gives dX 3, dY 4 and a distance of 5. The Opp
    // figure is the area of the upright rectangle between the two points, here 12, and is made
    // positive because either difference can be negative.
    const double afstand = std::sqrt(dX * dX + dY * dY);
    ctx_.controls.setStatusLine("dX = " + format_float(dX, "0.00") + "   , " + "  dY = " + format_float(dY, "0.00") +
                                "   afstand = " + format_float(afstand, "0.00") +
                                "   Opp = " + format_float(std::fabs(dX * dY), "0.00"));
}

void CanvasCallbacks::MouseDblClkProc(double x, double y) {
    Model& m = ctx_.model;
    DrawState& s = ctx_.state;
    // The polyline is rebuilt from the record further down, so a change in the drawing that the
    // record does not have yet would be lost.
    if (m.need_update_view) {
        ctx_.ui.message(" Druk eerst op escape om wijzigingen te behouden");
        ctx_.ui.focusDrawing();
        return;
    }
    // Clears globdclick on every way out, the early return included. Because that happens at the
    // very end, the flag still covers the full redraw, and EventEntProp ignores the property
    // events raised by it.
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearOnExit{edit_.globdclick};

    const int block = model_space(s);
    for (int h = lcBlockGetFirstSel(block); h != 0; h = lcBlockGetNextSel(block)) {
        if (lcPropGetInt(h, LC_PROP_ENT_TYPE) != LC_ENT_POLYLINE)
            continue;
        const int i = get_gebied_index(m, lcPropGetInt(h, LC_PROP_ENT_ID));
        if (i < 1)
            continue;
        Tgebied& g = m.gebieden.at(i);
        // The click is tested against each selected polygon in turn, and the first one it misses
        // ends the command with a hint.
        const int k = FindPolyLineSegment(g, x, y);
        if (k == 0) {
            ctx_.ui.message("klik op een lijnstuk van de poly om een punt toe te voegen");
            return;
        }
        edit_.globdclick = true;
        insert_vertex(g, k);
        // The polyline is emptied and filled again in the order of the record, so that vertex
        // numbers mean the same in both.
        lcPlineDeleteVer(h, 0);
        for (int j = 1; j <= g.nr_vertex; ++j)
            lcPlineAddVer(h, 0, g.vertices.at(j).x, g.vertices.at(j).y);
        const int text = g.textid > 0 ? lcDrwGetEntByID(s.hLcDrw, g.textid) : 0;
        if (text > 0) {
            const double tx = lcPropGetFloat(text, LC_PROP_TEXT_X);
            const double ty = lcPropGetFloat(text, LC_PROP_TEXT_Y);
            // A name text that lies on a vertex, within 0.001 in both x and y, is moved off it by
            // 0.5 in each direction. The break keeps this to one shift, even if several vertices
            // share the spot.
            for (int j = 1; j <= g.nr_vertex; ++j)
                if (std::fabs(tx - g.vertices.at(j).x) <= 0.001 && std::fabs(ty - g.vertices.at(j).y) <= 0.001) {
                    g.text_dx += 0.5;
                    g.text_dy += 0.5;
                    break;
                }
        }
        // Taken inside the loop, so each polygon that gains a point has its own undo step.
        take_snapshot(m, ctx_.ui);
    }
    full_redraw(ctx_);
    lcDrwRegenViews(s.hLcDrw, 0);
    lcWndRedraw(s.hLcWnd);
    ctx_.ui.focusDrawing();
}

} // namespace zob
