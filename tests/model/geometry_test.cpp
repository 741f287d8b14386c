/*
 * Checks the numeric edges of the geometry helpers: range bounds, interpolation, closeness to a
 * segment and points in a polygon. The tests share no state; most run a table of cases and print
 * the failing case. Vertex lists are 1-based here, so each polygon has an unused first slot.
 */
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zob {
namespace {

// The form with four arguments takes a tolerance first: with 0.00001, 10.00001 still belongs to
// 0..10 and 10.0001 does not.
TEST(Geometry, RangesIncludeTheirBoundsEitherWayRound) {
    EXPECT_TRUE(binnen_range(5, 0, 10));
    EXPECT_TRUE(binnen_range(5, 10, 0));
    EXPECT_TRUE(binnen_range(0, 0, 10));
    EXPECT_TRUE(binnen_range(10, 10, 0));
    EXPECT_FALSE(binnen_range(10.0001, 0, 10));
    EXPECT_TRUE(binnen_range(0.00001, 10.00001, 0, 10));
    EXPECT_TRUE(binnen_range(0.00001, -0.00001, 10, 0));
    EXPECT_FALSE(binnen_range(0.00001, 10.0001, 0, 10));
}

// Swapped ends give the same line: from (10, 200) to (0, 100), x = 2.5 gives 100 + 2.5 / 10 * 100
// = 125. Equal x values have no slope, so even x = 3 on 3..3 yields kNotBetween.
TEST(Geometry, TussenInterpolatesOnlyBetweenTheTwoPoints) {
    struct Case {
        double x1, x2, y1, y2, x, y;
    };
    const std::vector<Case> cases = {
        {0, 10, 100, 200, 0, 100},
        {0, 10, 100, 200, 10, 200},
        {0, 10, 100, 200, 5, 150},
        {10, 0, 200, 100, 2.5, 125},
        {0, 10, 100, 200, -0.001, kNotBetween},
        {0, 10, 100, 200, 10.001, kNotBetween},
        {3, 3, 1, 2, 3, kNotBetween},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(tussen(c.x1, c.x2, c.y1, c.y2, c.x), c.y) << c.x;
}

// Only the ends and the midpoint count: (2, 0) lies on the segment and still gives 0. The midpoint
// has the wider tolerance, accepting an offset of 0.002 where an end already refuses 0.0001.
TEST(Geometry, SegmentEndsAndMidpointCountAsOnTheLine) {
    EXPECT_DOUBLE_EQ(SqLineMagnitude(1, 1, 4, 5), 25);
    struct Case {
        double px, py;
        int result;
    };
    const std::vector<Case> cases = {
        {0, 0, 2},         {10, 0, 2}, {0.00004, 0.00004, 2},
        {0.0001, 0, 0},    {5, 0, 2},  {5.002, 0.002, 2},
        {5.004, 0.002, 0}, {2, 0, 0},  {5, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointonline(c.px, c.py, 0, 0, 10, 0), c.result) << c.px << "," << c.py;
}

std::vector<Tvertex> square(double low, double high) {
    return {{}, {low, low}, {high, low}, {high, high}, {low, high}};
}

TEST(Geometry, PointInPolygon) {
    const std::vector<Tvertex> v = square(0, 10);
    struct Case {
        double x, y;
        bool inside;
        const char* what;
    };
    const std::vector<Case> cases = {
        {5, 5, true, "inside"},
        {15, 5, false, "outside"},
        {0, 0, true, "on a vertex"},
        {5, 10, true, "on the midpoint of an edge"},
        {10, 10.00005, true, "near a vertex"},
        // Elsewhere on an edge the crossing count alone decides.
        {2, 0, true, "on the bottom edge"},
        {2, 10, false, "on the top edge"},
        {0, 2, true, "on the left edge"},
        {10, 2, false, "on the right edge"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PtInPoly(c.x, c.y, v, 4), c.inside) << c.what;
}

TEST(Geometry, PaddingBeyondTheVertexCountIsNoEdge) {
    std::vector<Tvertex> v = square(5, 15);
    v.resize(12); // stored lists are allocated ahead with zero vertices
    EXPECT_TRUE(PtInPoly(10, 10, v, 4));
    EXPECT_FALSE(PtInPoly(0, 0, v, 4));
    EXPECT_FALSE(PtInPoly(2, 4, v, 4));
    // Count 6 takes in two zero vertices, so the outline runs (5, 15), (0, 0), (5, 5); at x = 2
    // that spans y 2 to 6 and covers (2, 4).
    EXPECT_TRUE(PtInPoly(2, 4, v, 6)); // what the padding would add
    EXPECT_FALSE(PtInPoly(10, 10, v, 0));
    EXPECT_TRUE(PtInPoly(10, 10, square(5, 15), 40)); // a count beyond the list reads no further
}

} // namespace
} // namespace zob
