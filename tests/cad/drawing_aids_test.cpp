/*
 * Switches the drawing aids by key and compares the points that result, either in a line drawn by
 * the line command, in the coordinates handed to mouse hooks, or in the end of the rubber band.
 * The helper line() queues two clicks and an Escape, runs the command and reads the result through
 * the handle its add hook stored. Aids are toggles that last between calls within a test, so the
 * order of the key presses matters.
 */
#include "cad/window.h"
#include "cad_fixture.h"

#include <gtest/gtest.h>

namespace zob::cad::test {
namespace {

// The drawing aids the function keys switch, seen in what the line command draws.
class DrawingAidsTest : public CadTest {
protected:
    // The override hides the fixture's own set-up, so that has to be called explicitly, and first.
    void SetUp() override {
        CadTest::SetUp();
        lcOnEventAddEntity([this](int, int, int ent) { added = ent; });
    }
    // The line drawn by clicks at two drawing points, as (x0, y0, x1, y1).
    std::vector<double> line(double x0, double y0, double x1, double y1) {
        queueClick(x0, y0);
        queueClick(x1, y1);
        lcWndQueueInput(wnd, keyEvent(LC_KEY_ESCAPE));
        // Entities a test added itself also reach the hook; without this reset, a command that
        // drew nothing would return the coordinates of such an older one.
        added = 0;
        lcWndExeCommand(wnd, LC_CMD_LINE, 2);
        if (added == 0)
            return {};
        return {lcPropGetFloat(added, LC_PROP_LINE_X0), lcPropGetFloat(added, LC_PROP_LINE_Y0),
                lcPropGetFloat(added, LC_PROP_LINE_X1), lcPropGetFloat(added, LC_PROP_LINE_Y1)};
    }

    // Handle of the entity announced last, 0 for none.
    int added = 0;
};

// The larger distance decides the direction: from (10, 10) to (100, 37) it is 90 across against 27
// up, so y stays 10; from (200, 20) to (230, 120) it is 30 against 100, so x stays 200.
TEST_F(DrawingAidsTest, OrthoSnapKeepsTheSecondPointLevelOrPlumb) {
    key(kKeyOrtho);
    EXPECT_EQ(line(10, 10, 100, 37), (std::vector<double>{10, 10, 100, 10}));
    EXPECT_EQ(line(200, 20, 230, 120), (std::vector<double>{200, 20, 200, 120}));
    key(kKeyOrtho);
    EXPECT_EQ(line(10, 200, 100, 237), (std::vector<double>{10, 200, 100, 237}));
}

// Object snap is on from the start, so the first press of its key turns it off. The click at (102,
// 12) then no longer jumps to the end point (100, 10).
TEST_F(DrawingAidsTest, ObjectSnapTakesANearbyEndPointUntilSwitchedOff) {
    lcBlockAddLine(block, 10, 10, 100, 10);
    EXPECT_EQ(line(102, 12, 150, 80), (std::vector<double>{100, 10, 150, 80}));
    key(kKeyObjectSnap);
    EXPECT_EQ(line(102, 12, 150, 80), (std::vector<double>{102, 12, 150, 80}));
}

TEST_F(DrawingAidsTest, GridSnapRoundsToTheViewsGridAndGridShownIsTheViewsSwitch) {
    lcViewSetGrid(view, 0, 0, 10, 10);
    key(kKeyGridSnap, true); // Ctrl+F9 is no grid key
    EXPECT_EQ(lcPropGetBool(view, LC_PROP_VIEW_GRID_SNAP), 0);
    key(kKeyGridSnap);
    EXPECT_EQ(lcPropGetBool(view, LC_PROP_VIEW_GRID_SNAP), 1);
    EXPECT_EQ(line(13, 8, 47, 22), (std::vector<double>{10, 10, 50, 20}));

    EXPECT_EQ(lcPropGetBool(view, LC_PROP_VIEW_GRID_SHOW), 0);
    key(kKeyGridShown);
    EXPECT_EQ(lcPropGetBool(view, LC_PROP_VIEW_GRID_SHOW), 1);
    key(kKeyGridShown);
    EXPECT_EQ(lcPropGetBool(view, LC_PROP_VIEW_GRID_SHOW), 0);
}

TEST_F(DrawingAidsTest, MouseEventsTakeThePointTheClickTakesButADoubleClickThePointUnderTheCursor) {
    recordEvents();
    lcOnEventMouseMove([this](int, int, int, int, int, double x, double y) { log("over", x, y); });
    lcBlockAddLine(block, 100, 100, 200, 100);
    lcViewSetGrid(view, 0, 0, 10, 10);
    key(kKeyGridSnap);
    // Drops what the set-up logged, such as the key press, leaving the mouse events to compare.
    events.clear();
    lcWndFeedInput(wnd, at(InputEvent::Type::Press, 13, 8));
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, 47, 22));
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, 102, 103));
    lcWndFeedInput(wnd, at(InputEvent::Type::DoubleClick, 102, 103));
    // The double click names the edge it lies on, which a vertex would not.
    EXPECT_EQ(events,
              (std::vector<std::string>{"down 1 10 10", "over 50 20", "over 100 100", "dbl 1 102 103"}));
}

// The command is started rather than executed, so it stays open while input is fed step by step.
// After the move the pointer rests at (47, 22), and each key must recompute the band from that raw
// point: it could not be recovered from the snapped (50, 20).
TEST_F(DrawingAidsTest, TheRubberBandFollowsAnAidSwitchedWithoutAMouseMove) {
    // Where the rubber band ends, as (x, y).
    auto band = [this] {
        const QPointF p = engine.window(wnd)->cursorWorld();
        return std::vector<double>{p.x(), p.y()};
    };
    lcViewSetGrid(view, 0, 0, 10, 10);
    key(kKeyGridSnap);
    ASSERT_TRUE(lcWndStartCommand(wnd, LC_CMD_RECT, 1));
    click(13, 8);
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, 47, 22));
    EXPECT_EQ(band(), (std::vector<double>{50, 20}));
    key(kKeyGridSnap);
    EXPECT_EQ(band(), (std::vector<double>{47, 22}));
    key(kKeyOrtho);
    // The first corner was snapped to (10, 10) and stays there; 37 across against 12 up makes the
    // band level, at y 10.
    EXPECT_EQ(band(), (std::vector<double>{47, 10}));
}

TEST_F(DrawingAidsTest, AKeyMarkedHandledByTheProgramSwitchesNothing) {
    // This hook also marks the Escape that line() queues as handled, so the command ends because
    // its input runs out; the line is already complete by then.
    lcOnEventKeyDown([](int, int, int, int, int) { lcEventReturnCode(1); });
    key(kKeyOrtho);
    EXPECT_EQ(line(10, 10, 100, 37), (std::vector<double>{10, 10, 100, 37}));
}

} // namespace
} // namespace zob::cad::test
