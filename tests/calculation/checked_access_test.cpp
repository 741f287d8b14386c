#include "calculation/checked_access.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace zob {
namespace {

// Every position of a list is accepted and every other one refused, negative ones included, for records
// of every size the calculation reads.
template <class T> void expect_positions_of(int n) {
    const std::vector<T> lijst(static_cast<std::size_t>(n));
    for (int pos : {INT_MIN, INT_MIN + 1, -1000000, -2, -1, 0, 1, n - 1, n, n + 1, INT_MAX - 1, INT_MAX})
        EXPECT_EQ(is_position(lijst, pos), pos >= 0 && pos < n) << "position " << pos << " of " << n;
}

TEST(CheckedAccess, AcceptsExactlyThePositionsOfTheList) {
    for (int n : {0, 1, 2, 201}) {
        expect_positions_of<char>(n);
        expect_positions_of<int>(n);
        expect_positions_of<Tgebied>(n);
        expect_positions_of<TVerbinding>(n);
    }
}

TEST(CheckedAccess, AMissingPositionStopsTheRunWithItsName) {
    Model m;
    m.gebieden.resize(3);
    EXPECT_EQ(&gebied(m, 2), &m.gebieden[2]);
    for (int pos : {-1, 3, INT_MIN}) {
        try {
            gebied(m, pos);
            ADD_FAILURE() << "position " << pos << " was accepted";
        } catch (const CalculationError& e) {
            EXPECT_EQ(std::string(e.what()), "gebied " + std::to_string(pos) + " bestaat niet");
        }
    }
}

} // namespace
} // namespace zob
