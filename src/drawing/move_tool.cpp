/*
 * Moves the selection with the engine's interactive move command and keeps connections attached to
 * their areas. Before the move it flags the selected records, notes the line ends that must stay
 * where they are, and stores the other ends as offsets from their area's reference point. After
 * the move it reads the new reference points from the drawing and adds the offsets to them. The
 * steps pass their data through fields of the connection and area records, so toolbutton16Execute
 * must run them in its order.
 */
#include "cad/lc_api.h"
#include "calculation/analysis.h"
#include "drawing/drawing_tools.h"
#include "drawing/full_redraw.h"
#include "drawing/sync.h"
#include "model/undo_ring.h"

namespace zob {

namespace {

bool area_selected(const Model& m, int index) {
    return m.gebieden.at(index).selected;
}

// The point of an area that its connection ends keep their offsets from: the first vertex of a
// polygon, the centre of a rectangle.
void reference_point(const Tgebied& g, double& x, double& y) {
    // NewCenterGebieden reads the same point from the drawn entity after the move; the two must
    // agree, or the stored offsets would be added to a different point.
    if (g.lctype == "poly") {
        x = g.vertices.at(1).x;
        y = g.vertices.at(1).y;
    } else {
        x = g.lc_x;
        y = g.lc_y;
    }
}

} // namespace

// Turns the copy list into a selected flag on each record, which the later steps test. In the
// list, soort 1 is a connection and soort 2 an area; other kinds set no flag.
void DrawingTools::VerzamelSelectie() {
    Model& m = ctx_.model;
    collect_selection();
    for (int i = 1; i <= m.nrgebieden; ++i)
        m.gebieden.at(i).selected = false;
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        TVerbinding& v = m.verbindingen.at(i);
        v.selected = false;
        // Offsets of an earlier move must not survive: record_end_offsets fills only some of them,
        // and reattach_ends adds whatever it finds.
        v.dx0 = v.dx1 = v.dy0 = v.dy1 = 0;
    }
    for (int k = 1; k <= m.copyaantal; ++k) {
        const Tcopyitem& item = m.copylijst.at(k);
        if (item.soort == 1)
            m.verbindingen.at(item.index).selected = true;
        else if (item.soort == 2)
            m.gebieden.at(item.index).selected = true;
    }
}

// Decides which end of each connection stays put: the one at the area that does not move while the
// other area does. With both areas moving, or neither, no end is held. An exit's naar end is never
// held.
void DrawingTools::HoudVerbindingen() {
    Model& m = ctx_.model;
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        TVerbinding& v = m.verbindingen.at(i);
        if (v.deleted)
            continue;
        if (!m.Opties_3d.VerbindingHandhaven) {
            v.vanHouden = false;
            v.naarHouden = false;
        } else {
            // Both indexes are looked up before uitgang is tested, so an exit too needs a
            // naar_index that gebieden accepts.
            const bool van = area_selected(m, v.van_index);
            const bool naar = area_selected(m, v.naar_index);
            v.vanHouden = naar && !van;
            v.naarHouden = van && !naar && !v.uitgang;
        }
        // The position is read from the drawn line and must be taken before the move command runs.
        const int h = lcDrwGetEntByID(ctx_.state.hLcDrw, v.viewid);
        if (v.vanHouden) {
            v.houdenX = lcPropGetFloat(h, LC_PROP_LINE_X0);
            v.houdenY = lcPropGetFloat(h, LC_PROP_LINE_Y0);
        } else if (v.naarHouden) {
            v.houdenX = lcPropGetFloat(h, LC_PROP_LINE_X1);
            v.houdenY = lcPropGetFloat(h, LC_PROP_LINE_Y1);
        }
    }
}

// Stores where the connection ends lie relative to each moving area. With the reference point at x
// = 10 and the end at 14 the offset is 4; once the area stands at 30, reattach_ends puts the end
// at 34.
void DrawingTools::record_end_offsets() {
    Model& m = ctx_.model;
    for (int k = 1; k <= m.copyaantal; ++k) {
        const Tcopyitem& item = m.copylijst.at(k);
        if (item.soort != 2)
            continue;
        Tgebied& g = m.gebieden.at(item.index);
        reference_point(g, g.cx, g.cy);
        for (int b = 1; b <= g.nrburen; ++b) {
            const Tbuur& buur = g.buren.at(b);
            TVerbinding& v = m.verbindingen.at(buur.v_index);
            // A connection between two moving areas keeps its offsets at both ends, so that it moves
            // with them instead of collapsing onto their reference points.
            if (v.selected)
                continue;
            // heen tells that this area is at the line's end 1, the end that reattach_ends ties to
            // naar_index; otherwise it is at end 0, tied to van_index.
            if (buur.heen) {
                v.dx1 = v.lc_X1 - g.cx;
                v.dy1 = v.lc_Y1 - g.cy;
            } else {
                v.dx0 = v.lc_X0 - g.cx;
                v.dy0 = v.lc_Y0 - g.cy;
            }
        }
        // Exits are in a list of their own and start at this area, so only end 0 gets an offset.
        for (int u = 1; u <= g.nruitgangen; ++u) {
            TVerbinding& v = m.verbindingen.at(g.uitgangen.at(u));
            if (v.selected)
                continue;
            v.dx0 = v.lc_X0 - g.cx;
            v.dy0 = v.lc_Y0 - g.cy;
        }
    }
}

// Replaces the reference points by those after the move. They come from the drawn entities,
// because the engine has moved those while the records still hold the old place.
void DrawingTools::NewCenterGebieden() {
    Model& m = ctx_.model;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        Tgebied& g = m.gebieden.at(i);
        if (!g.selected)
            continue;
        const int h = lcDrwGetEntByID(ctx_.state.hLcDrw, g.id);
        if (lcPropGetInt(h, LC_PROP_ENT_TYPE) == LC_ENT_POLYLINE) {
            const int ver = lcPlineGetFirstVer(h);
            g.cx = lcPropGetFloat(ver, LC_PROP_VER_X);
            g.cy = lcPropGetFloat(ver, LC_PROP_VER_Y);
        } else {
            g.cx = lcPropGetFloat(h, LC_PROP_RECT_X);
            g.cy = lcPropGetFloat(h, LC_PROP_RECT_Y);
        }
    }
}

void DrawingTools::reattach_ends() {
    Model& m = ctx_.model;
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        TVerbinding& v = m.verbindingen.at(i);
        // The engine has already moved a selected connection as a whole.
        if (v.selected)
            continue;
        const int h = lcDrwGetEntByID(ctx_.state.hLcDrw, v.viewid);
        if (area_selected(m, v.van_index)) {
            const Tgebied& g = m.gebieden.at(v.van_index);
            v.lc_X0 = g.cx + v.dx0;
            v.lc_Y0 = g.cy + v.dy0;
            lcPropPutFloat(h, LC_PROP_LINE_X0, v.lc_X0);
            lcPropPutFloat(h, LC_PROP_LINE_Y0, v.lc_Y0);
        }
        // Not an else: when both areas moved, both ends must follow.
        if (area_selected(m, v.naar_index)) {
            const Tgebied& g = m.gebieden.at(v.naar_index);
            v.lc_X1 = g.cx + v.dx1;
            v.lc_Y1 = g.cy + v.dy1;
            lcPropPutFloat(h, LC_PROP_LINE_X1, v.lc_X1);
            lcPropPutFloat(h, LC_PROP_LINE_Y1, v.lc_Y1);
        }
    }
}

// Puts the held ends back, in the drawing and in the record. This matters for a selected
// connection with one moving area: the engine dragged both its ends, and the end at the resting
// area has to return.
void DrawingTools::RestoreHoudVerbindingen() {
    Model& m = ctx_.model;
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        TVerbinding& v = m.verbindingen.at(i);
        if (v.deleted)
            continue;
        const int h = lcDrwGetEntByID(ctx_.state.hLcDrw, v.viewid);
        if (m.Opties_3d.VerbindingHandhaven && v.vanHouden) {
            lcPropPutFloat(h, LC_PROP_LINE_X0, v.houdenX);
            lcPropPutFloat(h, LC_PROP_LINE_Y0, v.houdenY);
            v.lc_X0 = v.houdenX;
            v.lc_Y0 = v.houdenY;
        } else if (v.naarHouden) {
            lcPropPutFloat(h, LC_PROP_LINE_X1, v.houdenX);
            lcPropPutFloat(h, LC_PROP_LINE_Y1, v.houdenY);
            v.lc_X1 = v.houdenX;
            v.lc_Y1 = v.houdenY;
        }
        // Cleared so that a held position serves one move only.
        v.vanHouden = false;
        v.naarHouden = false;
    }
}

void DrawingTools::toolbutton16Execute() {
    Model& m = ctx_.model;
    DrawState& s = ctx_.state;
    vastleggen_coords(m, s);

    VerzamelSelectie();
    HoudVerbindingen();
    // The end offsets need the neighbour and exit lists, which are current only with valid results.
    if (!m.up_to_date)
        pre_check(m, ctx_.calc, ctx_.ui);
    // Cleared only after the test above; cleared earlier, it would make pre_check run on every
    // move.
    m.up_to_date = false;
    m.tosave = true;
    m.need_update_view = true;
    ctx_.controls.setUpToDateLabelVisible(true);
    s.globcopy = false;
    m.glob_select_id = 0;
    if (m.Opties_3d.VerbindingHandhaven)
        record_end_offsets();

    ctx_.controls.setCopyMoveActionsEnabled(false);
    // Selection events stay off while the move command runs and the ends are reattached, and are
    // on again before the final steps.
    m.select_event_aan = false;
    lcWndExeCommand(s.hLcWnd, LC_CMD_MOVE, 0);
    if (m.Opties_3d.VerbindingHandhaven) {
        NewCenterGebieden();
        reattach_ends();
    }
    m.select_event_aan = true;
    vastleggen_coords(m, s);
    RestoreHoudVerbindingen();

    // Taken after the held ends are back, so that the undo ring keeps the final positions.
    take_snapshot(m, ctx_.ui);
    m.need_update_view = true;
    full_redraw(ctx_);
    m.need_update_view = false;
}

} // namespace zob
