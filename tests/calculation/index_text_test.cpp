#include "calculation/index_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace zob {
namespace {

// The analysis grows its index texts in place; membership searches them for the framed form.
TEST(IndexText, AppendingInPlaceGivesTheFramedText) {
    std::string inPlaats = " 3 ";
    std::string verwacht = " 3 ";
    for (const int i : {0, 7, 12, 1, 123456, -1, INT_MAX, INT_MIN}) {
        append_framed(inPlaats, i);
        verwacht += framed(i);
        EXPECT_EQ(inPlaats, verwacht) << i;
        EXPECT_TRUE(holds(inPlaats, i)) << i;
    }
    EXPECT_FALSE(holds(inPlaats, 2));
}

} // namespace
} // namespace zob
