/*
 * Drives the window's interactive commands and checks both the entities they make and the order in
 * which hooks hear of them. Clicks and keys are usually queued first; lcWndExeCommand then works
 * through the queue and returns once a key, the command itself or an empty queue ends it. Hooks
 * therefore have to be set before the command runs, and they write either to the fixture's event
 * log or to locals of the test. Handles are not known beforehand, so expected log lines are built
 * afterwards from the handles the add hook collected.
 */
#include "cad_fixture.h"

#include <gmock/gmock.h>

namespace zob::cad::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class CommandsTest : public CadTest {
protected:
    std::vector<int> entitiesOfKind(int kind) {
        std::vector<int> found;
        for (const std::string& e : events)
            if (e.rfind("add ", 0) == 0) {
                const int h = std::stoi(e.substr(4));
                if (lcPropGetInt(h, LC_PROP_ENT_TYPE) == kind)
                    found.push_back(h);
            }
        return found;
    }
    // The key just waits in the window's queue until a command reads it, so its place among the
    // queued clicks decides when it acts.
    void queueKey(int code) { lcWndQueueInput(wnd, keyEvent(code)); }
    // Builds the log line expected for the entity announced at this position, counted from 0. Call
    // it after the command has run: at() throws std::out_of_range when fewer entities were
    // announced.
    std::string added(int index) {
        return "add " + std::to_string(lastAdded.at(static_cast<std::size_t>(index)));
    }
    // Handles in the order their add events came.
    std::vector<int> lastAdded;
    // A hook replaces the one set before it, so this has to follow recordEvents, whose own add
    // hook would otherwise take over and leave lastAdded empty. Logging here keeps the "add" lines
    // in the event log.
    void trackAdds() {
        lcOnEventAddEntity([this](int, int, int ent) {
            lastAdded.push_back(ent);
            log("add", ent);
        });
    }
};

// Four clicks give two separate lines, not a chain of three: the third click starts afresh. The
// add stands between "down" and "up" because the press, not the release, fixes the end point.
TEST_F(CommandsTest, LinesAreDrawnPairwiseUntilEscape) {
    recordEvents();
    trackAdds();
    queueClick(10, 10);
    queueClick(100, 10);
    queueClick(10, 50);
    queueClick(100, 50);
    queueKey(LC_KEY_ESCAPE);
    EXPECT_TRUE(lcWndExeCommand(wnd, LC_CMD_LINE, 2));
    EXPECT_FALSE(lcWndCommandRunning(wnd));
    ASSERT_EQ(lastAdded.size(), 2u);
    EXPECT_THAT(events, ElementsAre("down 1 10 10", "up 1 10 10", "down 1 100 10", added(0), "up 1 100 10",
                                    "down 1 10 50", "up 1 10 50", "down 1 100 50", added(1), "up 1 100 50",
                                    "key 27 0 0"));
    // A chained second line would start at the first one's end, with Y0 at 10; 50 shows that it
    // starts at the third click.
    EXPECT_EQ(lcPropGetFloat(lastAdded[1], LC_PROP_LINE_Y0), 50.0);
    EXPECT_EQ(lcPropGetFloat(lastAdded[1], LC_PROP_LINE_X1), 100.0);
}

TEST_F(CommandsTest, MouseDownReachesTheHookBeforeTheEngineActs) {
    // Starts at -1 so that a hook that never sees a second press cannot pass for one that saw no
    // lines.
    int linesWhenSecondDown = -1;
    int downs = 0;
    int lines = 0;
    lcOnEventAddEntity([&](int, int, int) { ++lines; });
    lcOnEventMouseDown([&](int, int, int, int, int, double, double) {
        if (++downs == 2)
            linesWhenSecondDown = lines;
    });
    queueClick(10, 10);
    queueClick(100, 10);
    queueKey(LC_KEY_ESCAPE);
    lcWndExeCommand(wnd, LC_CMD_LINE, 2);
    // At the second press the hook still counts 0 lines; the line that press completes is there by
    // the end, making 1.
    EXPECT_EQ(linesWhenSecondDown, 0);
    EXPECT_EQ(lines, 1);
}

// The hook reads the vertex count at the moment of the event, so a polyline announced at its first
// click and filled in later would give too low a count. The command goes on to a new polyline
// after each finished one, which lets one run cover four ways of finishing.
TEST_F(CommandsTest, PolylineClosesOnItsFirstVertexAndIsCompleteWhenAnnounced) {
    std::vector<int> vertexCounts;
    lcOnEventAddEntity(
        [&](int, int, int ent) { vertexCounts.push_back(lcPropGetInt(ent, LC_PROP_PLINE_NVERS)); });
    for (auto [x, y] :
         std::vector<std::pair<double, double>>{{10, 10}, {110, 10}, {110, 60}, {10, 60}, {12, 12}})
        queueClick(x, y); // the last click lands near the first vertex and snaps onto it
    // Enter finishes the next one, a right click the one after; Esc finishes a third with three points.
    queueClick(200, 100);
    queueClick(250, 100);
    queueKey(LC_KEY_ENTER);
    queueClick(200, 150);
    queueClick(250, 150);
    // The right click finishes without adding its own position: the count for this polyline stays
    // 2.
    queueClick(0, 0, kRightButton);
    queueClick(200, 200);
    queueClick(250, 200);
    queueClick(250, 250);
    queueKey(LC_KEY_ESCAPE);
    lcWndExeCommand(wnd, LC_CMD_POLYLINE, 0);
    // The closing click counts as a vertex too, so the four corners and the click at (12, 12) make
    // 5.
    EXPECT_EQ(vertexCounts, (std::vector<int>{5, 2, 2, 3}));
}

// Escape keeps a polyline of three points, as the test above shows, but not one of two; Enter and
// a right click do keep two.
TEST_F(CommandsTest, EscapeDropsAPolylineOfTwoPoints) {
    int added = 0;
    lcOnEventAddEntity([&](int, int, int) { ++added; });
    queueClick(10, 10);
    queueClick(50, 10);
    queueKey(LC_KEY_ESCAPE);
    lcWndExeCommand(wnd, LC_CMD_POLYLINE, 0);
    EXPECT_EQ(added, 0);
}

// The first rectangle is dragged from its high corner to its low one, so the size must come out
// positive whichever corner is clicked first. The command starts a new rectangle after every
// second click until Escape.
TEST_F(CommandsTest, RectanglesFromTwoCorners) {
    std::vector<int> rects;
    lcOnEventAddEntity([&](int, int, int ent) { rects.push_back(ent); });
    queueClick(100, 50);
    queueClick(20, 10);
    queueClick(200, 200);
    queueClick(240, 260);
    queueKey(LC_KEY_ESCAPE);
    lcWndExeCommand(wnd, LC_CMD_RECT, 1);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(lcPropGetInt(rects[0], LC_PROP_ENT_TYPE), LC_ENT_RECT);
    // X and Y are the centre: (100 + 20) / 2 = 60 and (50 + 10) / 2 = 30, with width 100 - 20 = 80
    // and height 50 - 10 = 40.
    EXPECT_DOUBLE_EQ(lcPropGetFloat(rects[0], LC_PROP_RECT_X), 60);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(rects[0], LC_PROP_RECT_Y), 30);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(rects[0], LC_PROP_RECT_W), 80);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(rects[0], LC_PROP_RECT_H), 40);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(rects[1], LC_PROP_RECT_AREA), 40 * 60);
}

// Colour, layer and line weight are read inside the hook, so the entity must already have them
// when it is announced.
TEST_F(CommandsTest, UserDrawnEntitiesTakeTheCurrentLayer) {
    const int layer = lcDrwAddLayer(drw, "tekenen", "255,255,255", 0, 0);
    lcPropPutHandle(drw, LC_PROP_DRW_LAYER, layer);
    // Changed after the layer was made current, and different from the colour it was created with,
    // so the line has to take the layer's present colour.
    lcPropPutStr(layer, LC_PROP_LAYER_COLOR, "150,150,150");
    lcPropPutInt(layer, LC_PROP_LAYER_LWEIGHT, 40);
    std::string colour, layerName;
    int weight = 0;
    lcOnEventAddEntity([&](int, int, int ent) {
        colour = lcPropGetStr(ent, LC_PROP_ENT_COLOR);
        layerName = lcPropGetStr(ent, LC_PROP_ENT_LAYER);
        weight = lcPropGetInt(ent, LC_PROP_ENT_LWEIGHT);
    });
    queueClick(10, 10);
    queueClick(100, 10);
    queueKey(LC_KEY_ESCAPE);
    lcWndExeCommand(wnd, LC_CMD_LINE, 2);
    EXPECT_EQ(colour, "150,150,150");
    EXPECT_EQ(layerName, "tekenen");
    EXPECT_EQ(weight, 40);
}

// The entities are created as rectangle, line, text but selected as line, text, rectangle, so the
// expected order can come only from the selection. One base point serves all placements: the
// command keeps copying until Escape, and each placement is measured from the base.
TEST_F(CommandsTest, CopiesArriveInSelectionOrderBeforeMouseUp) {
    const int rect = lcBlockAddRect(block, 50, 50, 20, 20, 0, 0);
    const int line = lcBlockAddLine(block, 100, 100, 150, 100);
    const int text = lcBlockAddTextWin2(block, "T", 120, 120, 4, 5, 1, 0, 0);
    lcBlockSelectEnt(block, line, 1);
    lcBlockSelectEnt(block, text, 1);
    lcBlockSelectEnt(block, rect, 1);
    recordEvents();
    trackAdds();
    std::vector<int> kinds;
    // Takes the place of the hook trackAdds set, so it has to fill lastAdded and write the log
    // itself besides noting the kinds.
    lcOnEventAddEntity([&](int, int, int ent) {
        lastAdded.push_back(ent);
        kinds.push_back(lcPropGetInt(ent, LC_PROP_ENT_TYPE));
        log("add", ent);
    });
    queueClick(0, 0);    // base point
    queueClick(10, 200); // first placement
    queueClick(20, 250); // second placement
    queueKey(LC_KEY_ESCAPE);
    lcWndExeCommand(wnd, LC_CMD_COPY, 0);
    EXPECT_EQ(kinds, (std::vector<int>{LC_ENT_LINE, LC_ENT_TEXTWIN, LC_ENT_RECT, LC_ENT_LINE, LC_ENT_TEXTWIN,
                                       LC_ENT_RECT}));
    // All three copies of a placement come between its press and its release; the base click adds
    // nothing.
    EXPECT_THAT(events,
                ElementsAreArray(
                    {std::string("down 1 0 0"), std::string("up 1 0 0"), std::string("down 1 10 200"),
                     added(0), added(1), added(2), std::string("up 1 10 200"), std::string("down 1 20 250"),
                     added(3), added(4), added(5), std::string("up 1 20 250"), std::string("key 27 0 0")}));
    // The first placement shifts by (10, 200) from the base (0, 0), which takes the line's start
    // from (100, 100) to (110, 300).
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lastAdded[0], LC_PROP_LINE_X0), 110);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lastAdded[0], LC_PROP_LINE_Y0), 300);
    // The last copy belongs to the second placement: 50 + 20 = 70. Measured from the first
    // placement instead of the base, it would be 60.
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lastAdded[5], LC_PROP_RECT_X), 70);
    EXPECT_EQ(lcPropGetStr(lastAdded[1], LC_PROP_TEXT_STR), "T");
    // The originals stay where they were and stay selected; the copies are new ids.
    EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_X0), 100);
    EXPECT_EQ(selected(), (std::vector<int>{line, text, rect}));
    EXPECT_NE(lcPropGetInt(lastAdded[0], LC_PROP_ENT_ID), lcPropGetInt(line, LC_PROP_ENT_ID));
}

// The rectangle is selected first although the line was created first, so the events must follow
// the selection. Unlike copy, move needs no Escape: its second point ends it.
TEST_F(CommandsTest, MoveRaisesOneEntMovePerSelectedEntity) {
    const int a = lcBlockAddLine(block, 10, 10, 20, 10);
    const int b = lcBlockAddRect(block, 50, 50, 10, 10, 0, 0);
    lcBlockSelectEnt(block, b, 1);
    lcBlockSelectEnt(block, a, 1);
    recordEvents();
    queueClick(0, 0);
    queueClick(30, -20);
    EXPECT_TRUE(lcWndExeCommand(wnd, LC_CMD_MOVE, 0));
    // The command ends with the second press; the release after it reaches the window idle.
    EXPECT_THAT(events, ElementsAre("down 1 0 0", "up 1 0 0", "down 1 30 -20",
                                    "move " + std::to_string(b) + " 30 -20",
                                    "move " + std::to_string(a) + " 30 -20", "up 1 30 -20"));
    // The shift is (30, -20): the line's start goes from 10 to 40 and the rectangle's centre from
    // y 50 to 30.
    EXPECT_DOUBLE_EQ(lcPropGetFloat(a, LC_PROP_LINE_X0), 40);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(b, LC_PROP_RECT_Y), 30);
}

// The first Escape is queued ahead of the clicks. Had it ended the command despite the hook, the
// clicks would have drawn nothing and the count of adds would be 0 instead of 1.
TEST_F(CommandsTest, KeysReachTheHookFirstAndReturnCodeSuppressesTheEngine) {
    recordEvents();
    // The hook marks Esc handled the first time: the command goes on until the second Esc.
    int escapes = 0;
    lcOnEventKeyDown([&](int, int key, int, int ctrl, int shift) {
        log("key", key, ctrl, shift);
        if (key == LC_KEY_ESCAPE && ++escapes == 1)
            lcEventReturnCode(1);
    });
    lcWndQueueInput(wnd, keyEvent('Z', true, false));
    queueKey(LC_KEY_ESCAPE);
    queueClick(10, 10);
    queueClick(20, 10);
    queueKey(LC_KEY_ESCAPE);
    lcWndExeCommand(wnd, LC_CMD_LINE, 2);
    EXPECT_EQ(escapes, 2);
    // 90 is the code of 'Z', followed by the Ctrl and Shift flags, so modifiers reach the hook
    // too.
    EXPECT_EQ(events.front(), "key 90 1 0");
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("add", 0) == 0; }),
              1);
}

// No command is running here; the key acts on the selection directly. Each erased entity raises
// its own property event, in selection order, and a single selection event with count 0 follows
// after both.
TEST_F(CommandsTest, DeleteErasesTheSelectionThenReportsIt) {
    const int a = lcBlockAddLine(block, 10, 10, 20, 10);
    const int b = lcBlockAddLine(block, 10, 20, 20, 20);
    lcBlockSelectEnt(block, a, 1);
    lcBlockSelectEnt(block, b, 1);
    recordEvents();
    key(LC_KEY_DELETE);
    EXPECT_THAT(events,
                ElementsAre("key 46 0 0", "prop " + std::to_string(a) + " 3026",
                            "prop " + std::to_string(b) + " 3026", "sel " + std::to_string(drw) + " 0 0"));
    EXPECT_EQ(lcPropGetBool(a, LC_PROP_ENT_ERASED), 1);

    // Marked handled, Delete leaves the selection alone.
    const int c = lcBlockAddLine(block, 10, 30, 20, 30);
    lcBlockSelectEnt(block, c, 1);
    // Replaces the recording key hook; the return code set during the event is what holds the
    // engine back.
    lcOnEventKeyDown([](int, int, int, int, int) { lcEventReturnCode(1); });
    key(LC_KEY_DELETE);
    EXPECT_EQ(lcPropGetBool(c, LC_PROP_ENT_ERASED), 0);
}

// The add event comes while the line command is still running, so a command started from that hook
// must be refused, and the outer one must still finish normally.
TEST_F(CommandsTest, OneInteractiveCommandAtATime) {
    // Starts as true so that the test also fails if the hook is never called.
    bool nestedStarted = true;
    lcOnEventAddEntity([&](int, int, int) { nestedStarted = lcWndExeCommand(wnd, LC_CMD_RECT, 1); });
    queueClick(10, 10);
    queueClick(20, 10);
    queueKey(LC_KEY_ESCAPE);
    EXPECT_TRUE(lcWndExeCommand(wnd, LC_CMD_LINE, 2));
    EXPECT_FALSE(nestedStarted);
    // An unknown command number is refused even when no other command is running.
    EXPECT_FALSE(lcWndExeCommand(wnd, 999, 0));
    // Started without a drawing shown, a command is refused too.
    const int bare = lcCreateWindow(nullptr, 0, 0, 0, 100, 100);
    EXPECT_FALSE(lcWndExeCommand(bare, LC_CMD_LINE, 0));
}

// A queue that runs dry ends the command and still counts as success, so a test that forgets its
// Escape does not hang.
TEST_F(CommandsTest, WithoutInputACommandEndsInsteadOfWaitingForever) {
    EXPECT_TRUE(lcWndExeCommand(wnd, LC_CMD_POLYLINE, 0));
    EXPECT_FALSE(lcWndCommandRunning(wnd));
    // Copy and move without a selection have nothing to do.
    EXPECT_TRUE(lcWndStartCommand(wnd, LC_CMD_COPY, 0));
    EXPECT_FALSE(lcWndCommandRunning(wnd));
}

// The 100 by 50 line is limited by the width: 400 pixels over 100 units allow at most 4 pixels a
// unit, and the height then needs only 200 of 300. Pixel y runs downwards, so the higher drawing
// point b is checked against the top edge and a against the bottom.
TEST_F(CommandsTest, ZoomToExtentsReturnsAtOnce) {
    lcBlockAddLine(block, 1000, 1000, 1100, 1050);
    EXPECT_TRUE(lcWndExeCommand(wnd, LC_CMD_ZOOM_EXTENTS, 0));
    const QPointF a = lcWndPixelOf(wnd, 1000, 1000), b = lcWndPixelOf(wnd, 1100, 1050);
    EXPECT_GE(a.x(), 0);
    EXPECT_LE(b.x(), 400);
    EXPECT_GE(b.y(), 0);
    EXPECT_LE(a.y(), 300);
    EXPECT_GT(b.x() - a.x(), 300); // fills the window's width, less a margin
}

// The hook is set after the existing line is added, so that line is not counted among the drawn
// ones.
TEST_F(CommandsTest, ClicksSnapToNearbyEndPoints) {
    lcBlockAddLine(block, 100, 100, 200, 100);
    std::vector<int> lines;
    lcOnEventAddEntity([&](int, int, int ent) { lines.push_back(ent); });
    queueClick(203, 98);  // 3 pixels off the end point
    queueClick(150, 150); // far from anything
    queueKey(LC_KEY_ESCAPE);
    lcWndExeCommand(wnd, LC_CMD_LINE, 2);
    ASSERT_EQ(lines.size(), 1u);
    // The click at (203, 98) becomes (200, 100) in both coordinates, while the far click keeps its
    // 150.
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lines[0], LC_PROP_LINE_X0), 200);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lines[0], LC_PROP_LINE_Y0), 100);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lines[0], LC_PROP_LINE_X1), 150);
}

// With a spacing of 10 from the origin, (52, 47) goes to (50, 50) and (138, 91) to (140, 90), each
// coordinate to its nearest grid line.
TEST_F(CommandsTest, GridSnapWhenSwitchedOn) {
    lcViewSetGrid(view, 0, 0, 10, 10);
    lcPropPutBool(view, LC_PROP_VIEW_GRID_SNAP, 1);
    std::vector<int> lines;
    lcOnEventAddEntity([&](int, int, int ent) { lines.push_back(ent); });
    queueClick(52, 47);
    queueClick(138, 91);
    queueKey(LC_KEY_ESCAPE);
    lcWndExeCommand(wnd, LC_CMD_LINE, 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lines[0], LC_PROP_LINE_X0), 50);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(lines[0], LC_PROP_LINE_Y1), 90);
}

} // namespace
} // namespace zob::cad::test
