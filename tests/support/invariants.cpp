/*
 * Checks a model's internal bookkeeping, and its drawing when a handle is given, and collects each
 * violation as a line of text instead of stopping at the first. The checks on the lists, the undo
 * ring and the connection ends need only the model. The drawing is then compared both ways: from
 * records to entities through the flat lc calls, noting which entity each live record claims, and
 * from entities back to those claims through the engine. The second direction relies on the claims
 * gathered by the first, so their order matters.
 */
#include "support/invariants.h"

#include "cad/current_engine.h"
#include "cad/drawing.h"
#include "cad/engine.h"
#include "cad/lc_api.h"

#include <algorithm>
#include <map>
#include <set>

namespace zob::test {

namespace {

// The last position of a list that a loop over its count may visit.
template <class List> int last(int count, const List& list) {
    // Position 0 is unused, so a list of size 4 ends at position 3. A count of 5 on that list
    // gives 3, which keeps the loops in bounds even after counts() has reported the count. An
    // empty list gives -1 and a loop from 1 does not run.
    return std::min(count, static_cast<int>(list.size()) - 1);
}

class Checker {
public:
    Checker(const Model& model, int drw) : m_(model), drw_(drw) {}

    std::vector<std::string> run() {
        counts();
        undo_ring();
        connection_ends();
        if (drw_ > 0) {
            // Must run before entities_owned(), because it fills owners_; with an empty owners_
            // every drawn outline would be reported as having no live record.
            records_drawn();
            entities_owned();
        }
        return problems_;
    }

private:
    void problem(const std::string& text) { problems_.push_back(text); }

    template <class List> void count(const char* name, int n, const List& list) {
        // A list with n records needs n + 1 elements because of position 0: 3 records in a list of
        // size 3 are reported, in a list of size 4 they are not. A count of 0 is accepted even for
        // a list without position 0.
        if (n < 0 || (n > 0 && n >= static_cast<int>(list.size())))
            problem(std::string(name) + " count " + std::to_string(n) + " outside its list of " +
                    std::to_string(list.size()));
    }

    void counts() {
        count("area", m_.nrgebieden, m_.gebieden);
        count("connection", m_.nrverbindingen, m_.verbindingen);
        count("label", m_.nrteksten, m_.teksten);
        count("floor plan", m_.nrfiguren, m_.figuren);
        if (m_.nrfouten > 0)
            count("issue", m_.nrfouten, m_.foutlijst);
        if (m_.copyaantal > 0)
            count("copy list", m_.copyaantal, m_.copylijst);
        for (int i = 1; i <= last(m_.nrgebieden, m_.gebieden); ++i) {
            const Tgebied& g = m_.gebieden[i];
            // Vertices also start at position 1, so a rectangle's 4 vertices need a list of at
            // least 5.
            if (g.nr_vertex > 0 && g.nr_vertex >= static_cast<int>(g.vertices.size()))
                problem("area " + std::to_string(i) + " counts " + std::to_string(g.nr_vertex) +
                        " vertices in a list of " + std::to_string(g.vertices.size()));
        }
    }

    void undo_ring() {
        if (m_.snapshots.empty())
            return;
        // With maxsnap 50 the ring has 51 elements, slots 1 to 50 and the unused position 0.
        if (static_cast<int>(m_.snapshots.size()) != m_.maxsnap + 1)
            problem("undo ring of " + std::to_string(m_.snapshots.size()) + " slots for maxsnap " +
                    std::to_string(m_.maxsnap));
        // Before the first snapshot the ring holds no state at all: firstsnap is still 0.
        const bool fresh = m_.firstsnap == 0 && m_.cursnap == 1 && m_.lastsnap == 1;
        // The fresh state lifts only the lower bound, and since it requires cursnap and lastsnap
        // to be 1, the one value it lets through is firstsnap 0. The upper bound holds in both
        // cases.
        for (auto [name, slot] : {std::pair{"cursnap", m_.cursnap}, std::pair{"lastsnap", m_.lastsnap},
                                  std::pair{"firstsnap", m_.firstsnap}})
            if ((slot < 1 && !fresh) || slot > m_.maxsnap)
                problem(std::string(name) + " " + std::to_string(slot) + " outside the ring");
        // Bounded by the list's own size and not by maxsnap, so a ring of the wrong size can still
        // be walked.
        for (std::size_t s = 1; s < m_.snapshots.size(); ++s) {
            const Tsnapshot& slot = m_.snapshots[s];
            const std::string at = "snapshot " + std::to_string(s) + " ";
            if (slot.nrgebieden > 0)
                count((at + "area").c_str(), slot.nrgebieden, slot.gebieden);
            if (slot.nrverbindingen > 0)
                count((at + "connection").c_str(), slot.nrverbindingen, slot.verbindingen);
            if (slot.nrteksten > 0)
                count((at + "label").c_str(), slot.nrteksten, slot.teksten);
            if (slot.nrfiguren > 0)
                count((at + "floor plan").c_str(), slot.nrfiguren, slot.figuren);
        }
    }

    void connection_ends() {
        for (int i = 1; i <= last(m_.nrverbindingen, m_.verbindingen); ++i) {
            const TVerbinding& v = m_.verbindingen[i];
            // A deleted connection may keep naming an area that is gone.
            if (v.deleted)
                continue;
            for (int end : {v.van_index, v.naar_index}) {
                if (end == 0)
                    continue;
                // The range test comes first, as the next branch indexes the list with this end.
                if (end < 0 || end > last(m_.nrgebieden, m_.gebieden))
                    problem("connection " + v.naam + " ends in area " + std::to_string(end) +
                            ", which does not exist");
                else if (m_.gebieden[end].deleted)
                    problem("connection " + v.naam + " ends in deleted area " + m_.gebieden[end].naam);
            }
        }
    }

    int entity(int id) const { return id > 0 ? lcDrwGetEntByID(drw_, id) : 0; }
    // The handle is tested first, so no property is asked of handle 0, which entity() returns for
    // an id of 0 or less.
    bool shown(int h) const {
        return h > 0 && lcPropGetInt(h, LC_PROP_ENT_ERASED) == 0 && lcPropGetInt(h, LC_PROP_ENT_INVISIBLE) == 0;
    }

    // A live record's entity exists, is shown and is claimed by no other record; a deleted record's
    // entity and texts are not shown.
    void record(const std::string& what, bool deleted, int id, std::initializer_list<int> texts = {}) {
        const int h = entity(id);
        if (deleted) {
            if (shown(h))
                problem("deleted " + what + " is drawn");
            // Texts are looked at for deleted records only; a live record without its text is not
            // a problem here.
            for (int text : texts)
                if (shown(entity(text)))
                    problem("deleted " + what + " has a text drawn");
            return;
        }
        // Only a shown entity is claimed. The emplace keeps the first claimant, so if two areas
        // both carry id 7, the second is reported together with the name of the first.
        if (h <= 0)
            problem(what + " has no entity (id " + std::to_string(id) + ")");
        else if (!shown(h))
            problem(what + " has a hidden entity");
        else if (const auto [it, fresh] = owners_.emplace(id, what); !fresh)
            problem(what + " and " + it->second + " share entity " + std::to_string(id));
    }

    void records_drawn() {
        for (int i = 1; i <= last(m_.nrgebieden, m_.gebieden); ++i) {
            const Tgebied& g = m_.gebieden.at(i);
            record("area " + g.naam, g.deleted, g.id, {g.textid});
        }
        for (int i = 1; i <= last(m_.nrverbindingen, m_.verbindingen); ++i) {
            const TVerbinding& v = m_.verbindingen.at(i);
            // The entity of a connection is found by viewid, where areas and labels use id and
            // floor plans refid.
            record("connection " + v.naam, v.deleted, v.viewid, {v.textid, v.textid2});
        }
        for (int i = 1; i <= last(m_.nrteksten, m_.teksten); ++i) {
            const Ttekst& t = m_.teksten.at(i);
            record("label " + std::to_string(i) + " \"" + t.tekst + "\"", t.deleted, t.id);
        }
        for (int i = 1; i <= last(m_.nrfiguren, m_.figuren); ++i) {
            const Tfiguur& f = m_.figuren.at(i);
            // A plan whose file was not found has no entity, unless it kept the one it had.
            if (f.deleted || f.found || entity(f.refid) > 0)
                record("floor plan " + std::to_string(i), f.deleted, f.refid);
        }
    }

    // Every shown outline, line and image reference of the drawing belongs to a live record; the
    // program's own outlines (label boxes, arrows) are not model entities.
    void entities_owned() {
        // Holds entity ids, the same key as owners_, so both can be compared with e.id below.
        std::set<int> own;
        for (int k = 1; k <= last(m_.glob_nrbol, m_.bol_ids); ++k)
            own.insert(m_.bol_ids[k]);
        for (int k = 1; k <= last(m_.glob_nrtekst, m_.tekst_ids); ++k)
            own.insert(m_.tekst_ids[k].Lid);
        // The engine the flat calls of the operation under test reached.
        const cad::Drawing* drawing = cad::CurrentEngine::get().drawing(drw_);
        if (drawing == nullptr) {
            problem("drawing " + std::to_string(drw_) + " does not exist");
            return;
        }
        for (const cad::Entity& e : drawing->entities()) {
            if (!e.shown() || own.count(e.id) != 0)
                continue;
            const char* kind = nullptr;
            // Kinds not listed skip to the next entity, so kind is set whenever the message below
            // is built.
            switch (e.kind) {
            case cad::EntityKind::Line:
                kind = "line";
                break;
            case cad::EntityKind::Rect:
                kind = "rectangle";
                break;
            case cad::EntityKind::Polyline:
                kind = "polyline";
                break;
            case cad::EntityKind::ImageRef:
                kind = "floor-plan reference";
                break;
            default:
                continue;
            }
            // Deleted records claim nothing, so a deleted area whose rectangle is still shown is
            // reported twice: by record() and, unless a live record claims that entity, here.
            if (owners_.count(e.id) == 0)
                problem(std::string("drawn ") + kind + " " + std::to_string(e.id) + " has no live record");
        }
    }

    // Held by reference, so the model must outlive the checker.
    const Model& m_;
    int drw_;
    // Entity id to the description of the live record that claims it.
    std::map<int, std::string> owners_;
    std::vector<std::string> problems_;
};

} // namespace

std::vector<std::string> invariant_problems(const Model& model, int hLcDrw) {
    // A new Checker for each call, so claims and problems of an earlier check do not carry over.
    return Checker(model, hLcDrw).run();
}

std::string problems_text(const Model& model, int hLcDrw) {
    std::string text;
    // Each problem ends in a newline, and a sound model gives the empty string that the
    // EXPECT_SOUND and QVERIFY_SOUND macros compare with.
    for (const std::string& p : invariant_problems(model, hLcDrw))
        text += p + "\n";
    return text;
}

} // namespace zob::test
