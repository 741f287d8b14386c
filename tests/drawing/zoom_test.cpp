#include "drawing/zoom.h"
#include "drawing_fixture.h"

namespace zob::test {
namespace {

using ZoomTest = DrawingTest;

TEST_F(ZoomTest, BoxHoldsAreasConnectionsAndLabelsWithUnevenMargins) {
    area("A", "gebied", 10, 5, 20, 10); // 0..20 x 0..10
    connection(0, 0, 0, 0);
    Ttekst& t = take_position(model.teksten, ++model.nrteksten);
    t.tekst = "abcd";
    t.x = 30;
    t.y = 4;
    t.h = 2;
    t.align = 3; // reaches 4 to the right at angle 0, no height
    ZoomBox box = model_zoom_box(model);
    EXPECT_DOUBLE_EQ(box.left, 0 - 34.0 / 20 / 2);
    EXPECT_DOUBLE_EQ(box.right, 34 + 34.0 / 20);
    EXPECT_DOUBLE_EQ(box.bottom, 0 - 0.5);
    EXPECT_DOUBLE_EQ(box.top, 10 + 0.5);

    t.align = 4; // centred: 28..32
    EXPECT_DOUBLE_EQ(model_zoom_box(model).right, 32 + 32.0 / 20);
    t.deleted = true;
    model.gebieden[1].deleted = true;
    box = model_zoom_box(model);
    EXPECT_DOUBLE_EQ(box.left, 0); // the connection alone: a point
    EXPECT_DOUBLE_EQ(box.top, 0);
}

TEST_F(ZoomTest, OnlyLabelsCountAsEmptyAndAZoomEndsTheExitMode) {
    label("Alleen", 500, 500, 3);
    state.globuitgang = true;
    toolbutton17Execute(model, calc, state);
    EXPECT_TRUE(state.globuitgang); // an empty model is only shown, nothing else happens
    EXPECT_EQ(lcWndPixelOf(state.hLcWnd, 0, 0), QPointF(200, 150));

    area("A", "gebied", 10, 5, 20, 10);
    toolbutton17Execute(model, calc, state);
    EXPECT_FALSE(state.globuitgang);
}

} // namespace
} // namespace zob::test
