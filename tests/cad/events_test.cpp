/*
 * Calls the engine's functions directly and checks which events they raise, how often, and in what
 * state the engine is when a hook runs. Hooks are called during the call that causes them, so they
 * may read, change or walk the same drawing while the caller is still busy. Much of what is
 * checked follows from that: nested events, selection walks inside other walks, and entities added
 * from an add hook. Property events are raised for real changes, selection events for every select
 * or unselect call.
 */
#include "cad_fixture.h"

#include <gmock/gmock.h>

namespace zob::cad::test {
namespace {

using ::testing::ElementsAre;
using EventsTest = CadTest;

// Start of an expected log line, a name and a handle, to which the test adds the property number.
std::string str(const std::string& name, int a) {
    return name + " " + std::to_string(a);
}

// The hook runs inside the add call, which is why the kind can be checked as soon as the call
// returns. The image's file does not exist, yet a reference to it is still added and announced.
TEST_F(EventsTest, EveryAddCallRaisesAddEntityBeforeItReturns) {
    int seenKind = 0;
    // Starts at -1 because 0 is the expected answer: a polyline added by call is announced while
    // still empty, unlike one drawn by the command.
    int seenVertices = -1;
    lcOnEventAddEntity([&](int d, int b, int ent) {
        EXPECT_EQ(d, drw);
        EXPECT_EQ(b, block);
        seenKind = lcPropGetInt(ent, LC_PROP_ENT_TYPE);
        if (seenKind == LC_ENT_POLYLINE)
            seenVertices = lcPropGetInt(ent, LC_PROP_PLINE_NVERS);
    });
    const int image = lcDrwAddImage(drw, "missing", "/nonexistent/plan.png");
    // One add call with the kind its event must show.
    struct Case {
        std::function<int()> add;
        int kind;
    };
    const std::vector<Case> cases{
        {[&] { return lcBlockAddLine(block, 0, 0, 1, 1); }, LC_ENT_LINE},
        {[&] { return lcBlockAddRect(block, 0, 0, 1, 1, 0, 0); }, LC_ENT_RECT},
        {[&] { return lcBlockAddPolyline(block, 0, 0, 0); }, LC_ENT_POLYLINE},
        {[&] { return lcBlockAddTextWin2(block, "a", 0, 0, 4, 1, 1, 0, 0); }, LC_ENT_TEXTWIN},
        {[&] { return lcBlockAddText2(block, "a", 0, 0, 4, 1, 1, 0, 0); }, LC_ENT_TEXT},
        {[&] { return lcBlockAddImageRef(block, image, 0, 0, 10, 10, 0); }, LC_ENT_IMAGEREF},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a call that raises no event could pass on the kind left by the
        // one before.
        seenKind = 0;
        EXPECT_GT(c.add(), 0);
        EXPECT_EQ(seenKind, c.kind);
    }
    EXPECT_EQ(seenVertices, 0);
}

// Ten calls give seven events: the repeated coordinate, the repeated colour and the second erase
// change nothing and stay silent. Events are recorded after both entities exist, so their creation
// is not in the list.
TEST_F(EventsTest, PropertyEventOnlyForEffectiveChanges) {
    const int line = lcBlockAddLine(block, 0, 0, 1, 1);
    const int pline = lcBlockAddPolyline(block, 0, 0, 0);
    recordEvents();
    lcPropPutFloat(line, LC_PROP_LINE_X0, 0);     // same value
    lcPropPutFloat(line, LC_PROP_LINE_X0, 5);     // change
    lcPropPutStr(line, LC_PROP_ENT_COLOR, "red"); // change
    lcPropPutStr(line, LC_PROP_ENT_COLOR, "red"); // same
    lcEntErase(line, 1);                          // 3026
    lcEntErase(line, 1);                          // already erased
    lcPropPutBool(line, LC_PROP_ENT_ERASED, 0);   // 3026 through the property
    const int v = lcPlineAddVer(pline, 0, 1, 1);  // vertex count
    // The event names the polyline and not the vertex handle that was written to.
    lcPropPutFloat(v, LC_PROP_VER_X, 2);          // vertex moved
    lcPropPutBool(pline, LC_PROP_PLINE_CLOSED, 1);
    EXPECT_THAT(events, ElementsAre(str("prop", line) + " 3121", str("prop", line) + " 3003",
                                    str("prop", line) + " 3026", str("prop", line) + " 3026",
                                    str("prop", pline) + " 3302", str("prop", pline) + " 5001",
                                    str("prop", pline) + " 3310"));
}

// Moving a polyline's vertices in one call is one change: one event, and the polyline is found where it
// now lies.
TEST_F(EventsTest, VerticesPutInOneCallRaiseOneEvent) {
    const int pline = lcBlockAddPolyline(block, 0, 1, 1);
    for (int k = 0; k < 4; ++k)
        lcPlineAddVer(pline, 0, 0, 0);
    recordEvents();
    const double x[] = {200, 200, 220, 220};
    const double y[] = {100, 120, 120, 100};
    EXPECT_TRUE(lcPlinePutVers(pline, 4, x, y));
    EXPECT_TRUE(lcPlinePutVers(pline, 4, x, y)); // where they are already
    const double fewer[] = {1, 2, 3, 4, 5};
    // Five points for a polyline of four vertices are refused as a whole: no event is raised, and
    // the loop below still finds the four earlier positions.
    EXPECT_FALSE(lcPlinePutVers(pline, 5, fewer, fewer));
    EXPECT_THAT(events, ElementsAre(str("prop", pline) + " 5001"));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lcPropGetFloat(lcPlineGetVer(pline, k), LC_PROP_VER_X), x[k]);
        EXPECT_EQ(lcPropGetFloat(lcPlineGetVer(pline, k), LC_PROP_VER_Y), y[k]);
    }
    // The middle of the square from (200, 100) to (220, 120). All vertices started at (0, 0), so a
    // hit here shows that the search uses the new extent and not the one from before the call.
    const QPointF inside = lcWndPixelOf(wnd, 210, 110);
    EXPECT_EQ(lcWndGetEntByPoint(wnd, static_cast<int>(inside.x()), static_cast<int>(inside.y())), pline);
}

// Six calls give six events, changed or not. The last two numbers are whether the call selected
// (1) or unselected (0) and how many entities are selected afterwards, so selecting a twice
// reports 1 2 again.
TEST_F(EventsTest, SelectionEventsAfterEverySelectAndUnselect) {
    const int a = lcBlockAddLine(block, 0, 0, 1, 1);
    const int b = lcBlockAddLine(block, 0, 0, 2, 2);
    recordEvents();
    lcBlockUnselect(block); // empty already: still an event
    lcBlockSelectEnt(block, a, 1);
    lcBlockSelectEnt(block, b, 1);
    lcBlockSelectEnt(block, a, 1); // already selected
    lcBlockSelectEnt(block, a, 0);
    lcBlockUnselect(block);
    const std::string d = std::to_string(drw);
    EXPECT_THAT(events, ElementsAre("sel " + d + " 0 0", "sel " + d + " 1 1", "sel " + d + " 1 2",
                                    "sel " + d + " 1 2", "sel " + d + " 0 1", "sel " + d + " 0 0"));
    EXPECT_EQ(lcPropGetInt(block, LC_PROP_BLOCK_NSEL), 0);
}

TEST_F(EventsTest, SelectionIsOrderedByTimeAndWalkedOnASnapshot) {
    const int a = lcBlockAddLine(block, 0, 0, 1, 1);
    const int b = lcBlockAddLine(block, 0, 0, 2, 2);
    const int c = lcBlockAddLine(block, 0, 0, 3, 3);
    lcBlockSelectEnt(block, c, 1);
    lcBlockSelectEnt(block, a, 1);
    lcBlockSelectEnt(block, b, 1);
    EXPECT_EQ(lcPropGetInt(block, LC_PROP_BLOCK_NSEL), 3);

    // Erasing and unselecting during the walk leaves the walk intact.
    std::vector<int> walked;
    // The first call fixes the list to be walked. The selection is empty after the first round,
    // yet the walk still yields a and b, in the order they were selected.
    for (int h = lcBlockGetFirstSel(block); h != 0; h = lcBlockGetNextSel(block)) {
        walked.push_back(h);
        lcEntErase(h, 1);
        lcBlockUnselect(block);
    }
    EXPECT_EQ(walked, (std::vector<int>{c, a, b}));
    EXPECT_TRUE(selected().empty());
}

TEST_F(EventsTest, HooksMayCallTheEngineWithoutDisturbingTheCaller) {
    const int a = lcBlockAddLine(block, 0, 0, 1, 1);
    const int b = lcBlockAddLine(block, 0, 0, 2, 2);
    // The program's selection hook walks the selection, unselects everything and selects it again,
    // which raises nested selection events.
    int depth = 0, maxDepth = 0;
    // The hook's own unselect and select calls raise this event again before they return. Without
    // the check on depth each of those would start another round, and the recursion would not end.
    lcOnEventSelection([&](int, int, int, int, int, int) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (depth == 1) {
            std::vector<int> items;
            for (int h = lcBlockGetFirstSel(block); h != 0; h = lcBlockGetNextSel(block))
                items.push_back(h);
            lcBlockUnselect(block);
            for (int h : items)
                lcBlockSelectEnt(block, h, 1);
        }
        --depth;
    });
    lcBlockSelectEnt(block, a, 1);
    lcBlockSelectEnt(block, b, 1);
    EXPECT_EQ(selected(), (std::vector<int>{a, b}));
    // Exactly 2 shows that the nested events did arrive, and that they were raised inside the hook
    // instead of being held back until it returned.
    EXPECT_EQ(maxDepth, 2);

    // A hook that walks the selection inside the caller's own walk does not cut the caller's walk short.
    lcOnEventSelection(nullptr);
    // Runs a complete inner walk from within the property change of the outer loop, so the outer
    // walk's position must survive another walk of the same block being started and finished.
    lcOnEventEntProp([&](int, int) {
        for (int inner = lcBlockGetFirstSel(block); inner != 0; inner = lcBlockGetNextSel(block)) {
        }
    });
    std::vector<int> outer;
    for (int h = lcBlockGetFirstSel(block); h != 0; h = lcBlockGetNextSel(block)) {
        outer.push_back(h);
        // Writes 1 and then 2 where X0 was 0. The values have to differ from the old ones, since
        // an unchanged property raises no event and the inner walk would not take place.
        lcPropPutFloat(h, LC_PROP_LINE_X0, outer.size());
    }
    EXPECT_EQ(outer, (std::vector<int>{a, b}));
}

TEST_F(EventsTest, HookAddingEntitiesInsideAddEntity) {
    // A hook adds a text for every line it sees; the caller still gets its own line back.
    std::vector<int> added;
    // Adding the label raises the same event inside this one. The check on the kind ends the
    // recursion, as a text does not lead to another text, and storing the handle first puts the
    // line ahead of its label.
    lcOnEventAddEntity([&](int, int, int ent) {
        added.push_back(ent);
        if (lcPropGetInt(ent, LC_PROP_ENT_TYPE) == LC_ENT_LINE)
            lcBlockAddTextWin2(block, "label", 0, 0, 4, 1, 1, 0, 0);
    });
    const int line = lcBlockAddLine(block, 0, 0, 1, 1);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0], line);
    EXPECT_EQ(lcPropGetInt(added[1], LC_PROP_ENT_TYPE), LC_ENT_TEXTWIN);
}

// Handle 0 addresses the engine's own settings. The Bool calls must not reduce a value to 0 or 1:
// the 1000 written has to come back as 1000. A number outside the settings is ignored and reads as
// 0.
TEST_F(EventsTest, EngineSettingsCarryIntegersUnchanged) {
    lcPropPutBool(0, 115, 1000);
    lcPropPutInt(0, LC_PROP_G_HIGHLIGHT_COLOR, 8036607);
    lcPropPutBool(0, LC_PROP_G_GRIPS, 0);
    EXPECT_EQ(lcPropGetBool(0, 115), 1000);
    EXPECT_EQ(lcPropGetInt(0, LC_PROP_G_HIGHLIGHT_COLOR), 8036607);
    EXPECT_EQ(lcPropGetBool(0, LC_PROP_G_GRIPS), 0);
    lcPropPutBool(0, 99, 1); // outside the engine's settings
    EXPECT_EQ(lcPropGetBool(0, 99), 0);
}

} // namespace
} // namespace zob::cad::test
