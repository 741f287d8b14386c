/*
 * Keeps undo and redo states as full copies of the model's four record lists in a ring of slots.
 * take_snapshot advances the ring and copies the live lists into the slot reached;
 * restore_snapshot moves cursnap one slot back or forward and copies that slot over the live
 * lists. While records are restored, their entities in the drawing are looked up by id and erased,
 * brought back or reshaped to match. Undo steps away from the slot at cursnap without storing the
 * live model first, so a change must be followed by take_snapshot to be redoable.
 */
#include "undo_ring.h"

#include "cad/lc_api.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zob {

namespace {

int next_slot(const Model& model, int slot) {
    return slot == model.maxsnap ? 1 : slot + 1;
}

int previous_slot(const Model& model, int slot) {
    return slot == 1 ? model.maxsnap : slot - 1;
}

void show_position(const Model& model, UserInterface& ui) {
    ui.statusLine("snapshot: " + std::to_string(model.cursnap) + "  lastsnap: " + std::to_string(model.lastsnap) +
              "  firstsnap: " + std::to_string(model.firstsnap));
}

// Copies positions 1 to count; the slot's list grows ahead but never shrinks.
template <class T> void copy_into_slot(std::vector<T>& slot, const std::vector<T>& live, int count) {
    // Position 0 is unused, so count records need count + 1 places. Records of an earlier, longer
    // state may remain above count, which is why a slot is read only up to its own stored count.
    if (static_cast<int>(slot.size()) < count + 1)
        slot.resize(count + 10);
    for (int p = 1; p <= count; ++p)
        slot[p] = live[p];
}

// A slot that holds more records than the live list (after a command that shortened it) raises the
// live count, so that none of the slot's records is lost. Returns the live count before.
template <class T> int widen_to_slot(std::vector<T>& live, int& liveCount, int slotCount) {
    // With 5 live records and 8 in the slot the live count becomes 8 and 5 is returned: positions
    // 6 to 8 are still blank until restore_record fills them. With 8 live and 5 in the slot the
    // count stays 8.
    const int before = liveCount;
    liveCount = std::max(liveCount, slotCount);
    if (static_cast<int>(live.size()) < liveCount + 1)
        live.resize(liveCount + 1);
    return before;
}

// A record created after the slot was taken stays at its position, deleted.
template <class T> void restore_record(T& live, const std::vector<T>& slot, int slotCount, int p) {
    // Because the record is kept and only marked, positions of other records do not shift, and a
    // later redo to a slot that includes it overwrites it whole, deleted flag included.
    if (p > slotCount)
        live.deleted = true;
    else
        live = slot[p];
}

// The handle of the entity with this id; 0 or less when it no longer exists.
int entity_of(int drw, int id) {
    return lcDrwGetEntByID(drw, id);
}

// Works in both directions: a record that is no longer deleted gets its entity back. An entity
// that cannot be found is passed over, and the record stays restored.
void follow_deleted(int drw, int id, bool deleted) {
    const int ent = entity_of(drw, id);
    if (ent > 0)
        lcEntErase(ent, deleted ? 1 : 0);
}

void put_floats(int ent, std::initializer_list<std::pair<int, double>> values) {
    for (const auto& [id, value] : values)
        lcPropPutFloat(ent, id, value);
}

void hide(int ent) {
    if (ent > 0)
        lcEntErase(ent, 1);
}

void restore_connections(Model& model, const Tsnapshot& s, int drw) {
    widen_to_slot(model.verbindingen, model.nrverbindingen, s.nrverbindingen);
    for (int p = 1; p <= model.nrverbindingen; ++p) {
        TVerbinding& v = model.verbindingen[p];
        restore_record(v, s.verbindingen, s.nrverbindingen, p);
        // Results are never restored: a restored record has none.
        if (p <= s.nrverbindingen)
            model.resultaten.forget_connection(p);
        follow_deleted(drw, v.viewid, v.deleted);
        follow_deleted(drw, v.textid, v.deleted);
        follow_deleted(drw, v.textid2, v.deleted);
        // The id is read after restore_record, so this is the entity the slot's record names, and
        // its end points are set from the restored coordinates.
        const int line = entity_of(drw, v.viewid);
        if (line > 0) {
            put_floats(line, {{LC_PROP_LINE_X0, v.lc_X0},
                              {LC_PROP_LINE_Y0, v.lc_Y0},
                              {LC_PROP_LINE_X1, v.lc_X1},
                              {LC_PROP_LINE_Y1, v.lc_Y1}});
        }
    }
}

void restore_areas(Model& model, const Tsnapshot& s, int drw) {
    const int liveBefore = widen_to_slot(model.gebieden, model.nrgebieden, s.nrgebieden);
    for (int p = 1; p <= model.nrgebieden; ++p) {
        Tgebied& g = model.gebieden[p];
        // A position beyond the old live count held no record, so it has no shape to undo.
        const bool hadRecord = p <= liveBefore;
        // Type and outline must be read before restore_record overwrites them; afterwards nothing
        // would tell which entity showed the area until now.
        const std::string oldType = hadRecord ? g.lctype : std::string();
        const int oldOutline = hadRecord ? entity_of(drw, g.id) : 0;
        restore_record(g, s.gebieden, s.nrgebieden, p);
        if (p <= s.nrgebieden)
            model.resultaten.forget_area(p);
        follow_deleted(drw, g.textid, g.deleted);
        follow_deleted(drw, g.id, g.deleted);
        const int outline = entity_of(drw, g.id);
        if (g.lctype != "rect" && !g.deleted) {
            // The area was a rectangle turned into a polygon after the slot was taken.
            if (oldType == "rect")
                hide(oldOutline);
            if (outline > 0) {
                // The outline's vertices are replaced as a whole rather than moved, since the
                // number of vertices may differ between the two states.
                lcPlineDeleteVer(outline, 0);
                for (int j = 1; j <= g.nr_vertex; ++j)
                    lcPlineAddVer(outline, 0, g.vertices.at(j).x, g.vertices.at(j).y);
            }
        } else if (g.lctype == "rect") {
            // The live area was a polygon and the slot's is a rectangle. This runs after
            // follow_deleted has handled the restored id, so it relies on the two shapes being
            // separate entities: with a shared id the rectangle would end up erased.
            if (oldType == "poly" && oldOutline > 0) {
                lcPlineDeleteVer(oldOutline, 0);
                hide(oldOutline);
            }
            if (outline > 0) {
                put_floats(outline, {{LC_PROP_RECT_X, g.lc_x},
                                     {LC_PROP_RECT_Y, g.lc_y},
                                     {LC_PROP_RECT_W, g.lc_breed},
                                     {LC_PROP_RECT_H, g.lc_hoog}});
            }
        }
    }
}

void restore_labels(Model& model, const Tsnapshot& s, int drw) {
    widen_to_slot(model.teksten, model.nrteksten, s.nrteksten);
    for (int p = 1; p <= model.nrteksten; ++p) {
        Ttekst& t = model.teksten[p];
        restore_record(t, s.teksten, s.nrteksten, p);
        const int text = entity_of(drw, t.id);
        if (text <= 0)
            continue;
        lcEntErase(text, t.deleted ? 1 : 0);
        // The deleted state is set twice, as erased and as invisible, and both must be taken back
        // when the label returns.
        lcPropPutBool(text, LC_PROP_ENT_INVISIBLE, t.deleted ? 1 : 0);
        put_floats(text, {{LC_PROP_TEXT_X, t.x},
                          {LC_PROP_TEXT_Y, t.y},
                          {LC_PROP_TEXT_WSCALE, 1.0},
                          {LC_PROP_TEXT_HEIGHT, t.h},
                          {LC_PROP_TEXT_ANGLE, t.angle}});
    }
}

void restore_images(Model& model, const Tsnapshot& s, int drw) {
    const int liveBefore = widen_to_slot(model.figuren, model.nrfiguren, s.nrfiguren);
    for (int p = 1; p <= model.nrfiguren; ++p) {
        Tfiguur& f = model.figuren[p];
        // The image shown until now is hidden first because the restored record may name another
        // refid. When it is the same one, the lcEntErase below brings it back unless the record is
        // deleted.
        if (p <= liveBefore)
            hide(entity_of(drw, f.refid));
        restore_record(f, s.figuren, s.nrfiguren, p);
        const int ref = entity_of(drw, f.refid);
        if (ref <= 0)
            continue;
        lcEntErase(ref, f.deleted ? 1 : 0);
        put_floats(ref, {{LC_PROP_IMGREF_X, f.x},
                         {LC_PROP_IMGREF_Y, f.y},
                         {LC_PROP_IMGREF_W, f.w},
                         {LC_PROP_IMGREF_H, f.h}});
    }
}

} // namespace

// With maxsnap 3, lastsnap 1 and cursnap 3, cursnap wraps to 1 and meets lastsnap, which moves to
// 2: slots 2, 3 and 1 remain, so two undo steps are possible. Setting firstsnap to cursnap is what
// cuts off redo.
void snapinc(Model& model) {
    model.cursnap = next_slot(model, model.cursnap);
    if (model.cursnap == model.lastsnap)
        model.lastsnap = next_slot(model, model.lastsnap);
    model.firstsnap = model.cursnap;
}

bool snapdec(Model& model) {
    if (model.cursnap == model.lastsnap)
        return false;
    // firstsnap stays where it is, so the slot just left can be reached again by snapheen.
    model.cursnap = previous_slot(model, model.cursnap);
    return true;
}

bool snapheen(Model& model) {
    if (model.cursnap == model.firstsnap)
        return false;
    model.cursnap = next_slot(model, model.cursnap);
    return true;
}

void take_snapshot(Model& model, UserInterface& ui) {
    snapinc(model);
    // The ring must advance before copying; otherwise the previous state would be overwritten.
    // at() throws when cursnap lies outside snapshots.
    Tsnapshot& s = model.snapshots.at(model.cursnap);
    copy_into_slot(s.verbindingen, model.verbindingen, model.nrverbindingen);
    copy_into_slot(s.gebieden, model.gebieden, model.nrgebieden);
    copy_into_slot(s.teksten, model.teksten, model.nrteksten);
    copy_into_slot(s.figuren, model.figuren, model.nrfiguren);
    s.nrverbindingen = model.nrverbindingen;
    s.nrgebieden = model.nrgebieden;
    s.nrteksten = model.nrteksten;
    s.nrfiguren = model.nrfiguren;
    show_position(model, ui);
}

void restart_undo_ring(Model& model, UserInterface& ui) {
    take_snapshot(model, ui);
    // All three positions are now equal, so snapdec and snapheen both return false. The slots' old
    // contents remain but cannot be reached.
    model.lastsnap = model.cursnap;
}

void restore_snapshot(Model& model, UserInterface& ui, int drw, bool undo) {
    show_position(model, ui);
    // Nothing to step to leaves the model, and so its saved and up-to-date state, untouched.
    if (undo && !snapdec(model)) {
        ui.message("Geen undo-gegevens beschikbaar");
        return;
    }
    if (!undo && !snapheen(model)) {
        ui.message("Geen redo-gegevens beschikbaar");
        return;
    }
    // Reached only after a successful step. Restored areas and connections lose their results, so
    // the model can no longer count as up to date.
    model.tosave = true;
    model.up_to_date = false;

    // cursnap has already moved, so this is the state to go to. The slot is only read, and can be
    // restored again later.
    const Tsnapshot& s = model.snapshots.at(model.cursnap);
    restore_connections(model, s, drw);
    restore_areas(model, s, drw);
    restore_labels(model, s, drw);
    restore_images(model, s, drw);
    show_position(model, ui);
}

} // namespace zob
