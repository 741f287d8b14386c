/*
 * Draws a small sound model with the tools, then damages it in one way per table entry and expects
 * the problem text to contain that entry's phrase. The damage functions reach both the records and
 * the drawing, so before each case the records come back from a saved copy and the entities are
 * shown again. The last check leaves out the drawing handle, and an area without an entity then
 * goes unreported.
 */
#include "support/invariants.h"
#include "tools_fixture.h"

#include <functional>
#include <gmock/gmock.h>

namespace zob::test {
namespace {

// The checker that the drawing, model and window tests run after their operations: it must name each
// kind of damage, and nothing in a model drawn with the tools.
TEST_F(ToolsTest, InvariantCheckerNamesEachKindOfDamage) {
    struct Case {
        const char* problem;
        std::function<void(Model&, int drw)> damage;
    };
    // The report numbers areas and connections one above their list index: gebieden[1] is G2 and
    // verbindingen[1] is v2.
    const std::vector<Case> cases = {
        {"area G2 has no entity", [](Model& m, int) { m.gebieden[1].id = 0; }},
        {"area G2 has a hidden entity",
         [](Model& m, int drw) { lcEntErase(lcDrwGetEntByID(drw, m.gebieden[1].id), 1); }},
        {"share entity", [](Model& m, int) { m.gebieden[2].id = m.gebieden[1].id; }},
        {"deleted area G2 is drawn", [](Model& m, int) { m.gebieden[1].deleted = true; }},
        {"has no live record", [](Model& m, int) { m.verbindingen[1].deleted = true; }},
        {"deleted connection v2 has a text drawn",
         [](Model& m, int drw) {
             m.verbindingen[1].deleted = true;
             lcEntErase(lcDrwGetEntByID(drw, m.verbindingen[1].viewid), 1);
         }},
        {"connection v2 ends in deleted area G3",
         [](Model& m, int drw) {
             // Both entities of the area are erased along with the record, so it is not also a
             // deleted area that is still drawn.
             m.gebieden[2].deleted = true;
             lcEntErase(lcDrwGetEntByID(drw, m.gebieden[2].id), 1);
             lcEntErase(lcDrwGetEntByID(drw, m.gebieden[2].textid), 1);
         }},
        {"ends in area 7, which does not exist", [](Model& m, int) { m.verbindingen[2].naar_index = 7; }},
        {"connection count 300 outside its list", [](Model& m, int) { m.nrverbindingen = 300; }},
        {"counts 9 vertices", [](Model& m, int) { m.gebieden[1].nr_vertex = 9; }},
        {"cursnap 51 outside the ring", [](Model& m, int) { m.cursnap = 51; }},
        {"lastsnap 0 outside the ring", [](Model& m, int) { m.lastsnap = 0; }},
    };
    rectangleArea(0, 0, 40, 30);
    rectangleArea(40, 0, 80, 30);
    door(30, 15, 50, 15);
    exitLine(10, 5, 10, -20);
    ASSERT_EQ(problems_text(model, state.hLcDrw), "");

    // Holds the records only; entities erased by a case stay erased until the loops below bring
    // them back.
    const Model sound = model;
    for (const Case& c : cases) {
        model = sound;
        for (int i = 1; i <= model.nrgebieden; ++i) {
            lcEntErase(ent(model.gebieden[i].id), 0);
            lcEntErase(ent(model.gebieden[i].textid), 0);
        }
        for (int i = 1; i <= model.nrverbindingen; ++i) {
            lcEntErase(ent(model.verbindingen[i].viewid), 0);
            lcEntErase(ent(model.verbindingen[i].textid), 0);
        }
        // Without this check a leftover of the previous case could supply the expected phrase.
        ASSERT_EQ(problems_text(model, state.hLcDrw), "");
        c.damage(model, state.hLcDrw);
        EXPECT_THAT(problems_text(model, state.hLcDrw), ::testing::HasSubstr(c.problem)) << c.problem;
    }
    // Without a drawing only the records are looked at.
    model = sound;
    model.gebieden[1].id = 0;
    EXPECT_EQ(problems_text(model), "");
}

} // namespace
} // namespace zob::test
