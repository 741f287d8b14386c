/*
 * Feeds mouse input to a drawing window and checks the selection, the edited geometry, the events
 * raised and their order. Most cases add entities to the fixture's block, send press, move and
 * release through lcWndFeedInput, then read properties back or compare the recorded events. The
 * view starts at one pixel per drawing unit with y flipped, so (120, 80) is pixel (120, 220) in a
 * window 300 high. The ZoomRect cases drive a Viewport directly and need no window.
 */
#include "cad/viewport.h"
#include "cad_fixture.h"

#include <gmock/gmock.h>

namespace zob::cad::test {
namespace {

using ::testing::ElementsAre;
using WindowTest = CadTest;

// A plain click adds to the selection, which is why both lines are selected after two clicks,
// listed in the order they were picked.
TEST_F(WindowTest, ClickSelectsShiftClickUnselectsEmptyClickClears) {
    const int a = lcBlockAddLine(block, 10, 10, 100, 10);
    const int b = lcBlockAddLine(block, 10, 50, 100, 50);
    recordEvents();
    click(50, 50);
    click(50, 10);
    EXPECT_EQ(selected(), (std::vector<int>{b, a}));
    // Built by hand to carry the shift flag. No release follows, so the expected events hold no
    // "up" for this press.
    InputEvent press = at(InputEvent::Type::Press, 50, 50);
    press.shift = true;
    lcWndFeedInput(wnd, press);
    EXPECT_EQ(selected(), (std::vector<int>{a}));
    click(300, 200);
    EXPECT_TRUE(selected().empty());
    const std::string d = std::to_string(drw);
    // Picking an entity reports the selection between "down" and "up", so it happens on the press.
    // Clearing comes after "up", because a press on empty ground may still become a selection box.
    // The last number is the count left selected.
    EXPECT_THAT(events, ElementsAre("down 1 50 50", "sel " + d + " 1 1", "up 1 50 50", "down 1 50 10",
                                    "sel " + d + " 1 2", "up 1 50 10", "down 1 50 50", "sel " + d + " 0 1",
                                    "down 1 300 200", "up 1 300 200", "sel " + d + " 0 0"));
}

struct BoxCase {
    const char* name;
    QPointF from, to;
    // Handles exist only once the test has added its shapes, so the cases name them by position.
    std::vector<int> expected; // indices into {inside, crossing, outside}
};

class BoxSelection : public CadTest, public ::testing::WithParamInterface<BoxCase> {};

// The horizontal direction of the drag picks the rule: rightwards takes only what lies wholly
// inside, leftwards also what the box touches. Both corners have to miss the shapes, or the press
// would pick an entity instead of opening a box.
TEST_P(BoxSelection, WindowTakesInsideCrossingAlsoTouching) {
    const std::vector<int> shapes{
        lcBlockAddLine(block, 60, 60, 90, 90),     // wholly inside the box (50,50)-(150,150)
        lcBlockAddLine(block, 100, 100, 200, 100), // crosses its right edge
        lcBlockAddLine(block, 300, 10, 350, 20),   // outside
    };
    const BoxCase& c = GetParam();
    lcWndFeedInput(wnd, at(InputEvent::Type::Press, c.from.x(), c.from.y()));
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, c.to.x(), c.to.y()));
    lcWndFeedInput(wnd, at(InputEvent::Type::Release, c.to.x(), c.to.y()));
    std::vector<int> expected;
    for (int i : c.expected)
        expected.push_back(shapes[static_cast<std::size_t>(i)]);
    // Compares order as well as content: the handles come in the order the shapes were added.
    EXPECT_EQ(selected(), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxSelection,
                         ::testing::Values(BoxCase{"left to right", {50, 50}, {150, 150}, {0}},
                                           BoxCase{"right to left", {150, 150}, {50, 50}, {0, 1}},
                                           BoxCase{
                                               "right to left, bottom to top", {150, 50}, {50, 150}, {0, 1}},
                                           BoxCase{"empty area", {5, 200}, {40, 290}, {}}));

TEST_F(WindowTest, DraggingALineEndRaisesPropertyThenGripEvents) {
    const int line = lcBlockAddLine(block, 10, 10, 100, 10);
    lcBlockSelectEnt(block, line, 1);
    // Recording starts after the selection, so its event is not in the list below.
    recordEvents();
    lcWndFeedInput(wnd, at(InputEvent::Type::Press, 100, 10));
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, 130, 40));
    lcWndFeedInput(wnd, at(InputEvent::Type::Release, 130, 40));
    const std::string h = std::to_string(line);
    // Nothing but "down" is reported until the release; then "up" comes first, the property events
    // next and the grip event last. The grip event carries the distance moved: 130 - 100 and 40 -
    // 10.
    EXPECT_THAT(events, ElementsAre("down 1 100 10", "up 1 130 40", "prop " + h + " 3124",
                                    "prop " + h + " 3125", "grip " + h + " 30 30"));
    EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_X1), 130);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_Y1), 40);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_X0), 10);
}

TEST_F(WindowTest, MovingATextByItsGripEndsWithTheTextEditEvent) {
    const int text = lcBlockAddTextWin2(block, "label", 100, 100, 4, 10, 1, 0, 0);
    lcBlockSelectEnt(block, text, 1);
    std::vector<int> ids;
    lcOnEventEntProp([&](int, int id) { ids.push_back(id); });
    lcWndFeedInput(wnd, at(InputEvent::Type::Press, 100, 100));
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, 150, 120));
    lcWndFeedInput(wnd, at(InputEvent::Type::Release, 150, 120));
    // Compares the whole list, so each coordinate must be reported once, and the edit event must
    // come last.
    EXPECT_EQ(ids, (std::vector<int>{LC_PROP_TEXT_X, LC_PROP_TEXT_Y, LC_PROP_TEXT_EDITED}));
    EXPECT_DOUBLE_EQ(lcPropGetFloat(text, LC_PROP_TEXT_X), 150);
}

// The corners start at (80, 90) and (120, 110). Dragging the latter to (160, 150) while (80, 90)
// stays gives a width of 160 - 80 = 80, a height of 150 - 90 = 60 and a centre of (120, 120).
TEST_F(WindowTest, RectangleCornerGripKeepsTheOppositeCorner) {
    const int rect = lcBlockAddRect(block, 100, 100, 40, 20, 0, 0);
    lcBlockSelectEnt(block, rect, 1);
    lcWndFeedInput(wnd, at(InputEvent::Type::Press, 120, 110));
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, 160, 150));
    lcWndFeedInput(wnd, at(InputEvent::Type::Release, 160, 150));
    EXPECT_DOUBLE_EQ(lcPropGetFloat(rect, LC_PROP_RECT_W), 80);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(rect, LC_PROP_RECT_H), 60);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(rect, LC_PROP_RECT_X), 120);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(rect, LC_PROP_RECT_Y), 120);
}

// The mouse-up hook runs before the drag is applied, so the dragged vertex can be gone by then.
// The drag must then end without touching the vertex list and without a grip event.
TEST_F(WindowTest, GripDragSurvivesAHookRemovingTheVertices) {
    const int pline = lcBlockAddPolyline(block, 0, 1, 0);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{10, 10}, {100, 10}, {100, 80}})
        lcPlineAddVer(pline, 0, x, y);
    lcBlockSelectEnt(block, pline, 1);
    int grips = 0;
    lcOnEventGripMove([&](int, double, double, int) { ++grips; });
    // Index 0 removes all the vertices, as the count of 0 below shows.
    lcOnEventMouseUp([&](int, int, int, int, int, double, double) { lcPlineDeleteVer(pline, 0); });
    lcWndFeedInput(wnd, at(InputEvent::Type::Press, 100, 80));
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, 130, 90));
    lcWndFeedInput(wnd, at(InputEvent::Type::Release, 130, 90));
    EXPECT_EQ(lcPropGetInt(pline, LC_PROP_PLINE_NVERS), 0);
    EXPECT_EQ(grips, 0);
}

TEST_F(WindowTest, GripsSwitchedOffSelectInsteadOfDragging) {
    const int line = lcBlockAddLine(block, 10, 10, 100, 10);
    lcBlockSelectEnt(block, line, 1);
    // Handle 0 addresses the settings of the whole program, not an entity.
    lcPropPutBool(0, LC_PROP_G_GRIPS, 0);
    lcWndFeedInput(wnd, at(InputEvent::Type::Press, 100, 10));
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, 130, 40));
    lcWndFeedInput(wnd, at(InputEvent::Type::Release, 130, 40));
    EXPECT_DOUBLE_EQ(lcPropGetFloat(line, LC_PROP_LINE_X1), 100);
}

TEST_F(WindowTest, MouseMoveCarriesPixelAndDrawingCoordinates) {
    std::vector<std::string> moves;
    lcOnEventMouseMove([&](int w, int button, int, int px, int py, double x, double y) {
        // The cast drops decimals, so a coordinate even slightly below 120 would show as 119.
        moves.push_back(std::to_string(w == wnd) + " " + std::to_string(button) + " " + std::to_string(px) +
                        " " + std::to_string(py) + " " + std::to_string(static_cast<int>(x)) + " " +
                        std::to_string(static_cast<int>(y)));
    });
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, 120, 80));
    EXPECT_EQ(moves, std::vector<std::string>{"1 1 120 220 120 80"});
}

// One wheel step of 120 enlarges by 1.25: 100 units span 125 pixels afterwards, while the point
// under the cursor keeps its pixel.
TEST_F(WindowTest, WheelZoomsAtTheCursorAndMiddleDragPans) {
    InputEvent wheel = at(InputEvent::Type::Wheel, 100, 100);
    wheel.wheelDelta = 120;
    lcWndFeedInput(wnd, wheel);
    const QPointF fixed = lcWndPixelOf(wnd, 100, 100);
    EXPECT_NEAR(fixed.x(), 100, 1e-9);
    EXPECT_NEAR(fixed.y(), 200, 1e-9);
    EXPECT_NEAR(lcWndPixelOf(wnd, 200, 100).x() - fixed.x(), 125, 1e-9);

    // The event positions still stand for pixels of the starting view, not of the zoomed one: the
    // drag goes from pixel (100, 200) to (140, 220), and the drawing follows by exactly 40 and 20
    // pixels.
    lcWndFeedInput(wnd, at(InputEvent::Type::Press, 100, 100, kMiddleButton));
    lcWndFeedInput(wnd, at(InputEvent::Type::Move, 140, 80, kMiddleButton));
    lcWndFeedInput(wnd, at(InputEvent::Type::Release, 140, 80, kMiddleButton));
    const QPointF moved = lcWndPixelOf(wnd, 100, 100);
    EXPECT_NEAR(moved.x(), 140, 1e-9);
    EXPECT_NEAR(moved.y(), 220, 1e-9);
}

struct ZoomCase {
    double left, bottom, right, top;
};

class ZoomRect : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomRect, NormalisesCornersAndWidensZeroSizes) {
    const ZoomCase& c = GetParam();
    Viewport viewport;
    // The size comes first because the scale is fitted to it.
    viewport.setSize(QSize(400, 300));
    viewport.zoomRect(c.left, c.bottom, c.right, c.top);
    const QRectF shown = viewport.visibleWorld();
    EXPECT_TRUE(std::isfinite(viewport.scale()));
    EXPECT_GT(viewport.scale(), 0);
    const double l = std::min(c.left, c.right), r = std::max(c.left, c.right);
    const double b = std::min(c.bottom, c.top), t = std::max(c.bottom, c.top);
    // One scale serves both axes, so the view may show more than was asked for, hence bounds and
    // not equality. For corners (250, 100) and (-250, -100) the width limits the scale to 400 /
    // 500 = 0.8, which makes 375 units of height visible.
    EXPECT_LE(shown.left(), l + 1e-9);
    EXPECT_GE(shown.right(), r - 1e-9);
    // QRectF calls its smaller y the top, which here is the lower edge of the drawing.
    EXPECT_LE(shown.top(), b + 1e-9);
    EXPECT_GE(shown.bottom(), t - 1e-9);
    EXPECT_GE(shown.width(), Viewport::kMinimumExtent - 1e-12);
    EXPECT_NEAR(viewport.centre().x(), (l + r) / 2, 1e-9);
    EXPECT_NEAR(viewport.centre().y(), (b + t) / 2, 1e-9);
}

// In turn: a plain square, swapped corners, a single point, a rectangle without height and one
// without width. The last three would divide by zero if their extent were used as it is.
INSTANTIATE_TEST_SUITE_P(Rects, ZoomRect,
                         ::testing::Values(ZoomCase{-100, -100, 100, 100}, ZoomCase{250, 100, -250, -100},
                                           ZoomCase{5, 5, 5, 5}, ZoomCase{0, 0, 10, 0},
                                           ZoomCase{3, -7, 3, 9}));

// A larger window shows more of the drawing instead of enlarging it. The rectangle is centred on
// the origin, so the origin must move to the middle of the new size, (400, 300).
TEST_F(WindowTest, ResizeKeepsTheCentreAndScale) {
    lcWndZoomRect(wnd, -100, -100, 100, 100);
    const double scaleBefore = lcWndPixelOf(wnd, 10, 0).x() - lcWndPixelOf(wnd, 0, 0).x();
    lcWndResize(wnd, 0, 0, 800, 600);
    const QPointF centre = lcWndPixelOf(wnd, 0, 0);
    EXPECT_NEAR(centre.x(), 400, 1e-9);
    EXPECT_NEAR(centre.y(), 300, 1e-9);
    EXPECT_NEAR(lcWndPixelOf(wnd, 10, 0).x() - centre.x(), scaleBefore, 1e-9);
}

} // namespace
} // namespace zob::cad::test
