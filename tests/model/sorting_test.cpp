/*
 * Pins the exact order the sorting functions give, including the order of equal items, which a
 * stable library sort would change. Some functions sort from position 0, others leave that place
 * alone because their lists count from 1. Each test therefore gives items an index and compares
 * the whole resulting sequence.
 */
#include "model/sorting.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zob {
namespace {

TEST(Sorting, ExchangeSortLeavesEqualItemsInItsOwnOrder) {
    // A stable sort would give c a b; the exchange sort's swaps give c b a.
    std::vector<std::pair<int, char>> items = {{1, 'a'}, {1, 'b'}, {0, 'c'}};
    exchange_sort(items, 0, 2, [](const auto& k, const auto& i) { return k.first < i.first; });
    EXPECT_EQ(items, (std::vector<std::pair<int, char>>{{0, 'c'}, {1, 'b'}, {1, 'a'}}));

    std::vector<int> numbers = {9, 5, 3, 8, 1};
    // Both bounds are inclusive: positions 1 to 3 are sorted, while the 9 and the 1 outside them
    // stay put.
    exchange_sort(numbers, 1, 3, [](int k, int i) { return k < i; });
    EXPECT_EQ(numbers, (std::vector<int>{9, 3, 5, 8, 1}));
}

TEST(Sorting, CandidatesCollectedLastComeFirstAmongEqualDistances) {
    // Position 0 takes part here. The large distance sends unused places to the back, so the
    // nearest candidate ends up at position 0. Of the three at 2.0 only the last, 9, moves ahead;
    // 4 and 7 keep their order.
    std::vector<tvondst> list(11, tvondst{0, 9999999});
    list[1] = {4, 2.0};
    list[2] = {7, 2.0};
    list[3] = {9, 2.0};
    list[4] = {3, 5.0};
    sorteer(list);
    std::vector<int> order;
    for (const tvondst& c : list)
        order.push_back(c.gindex);
    EXPECT_EQ(order, (std::vector<int>{9, 4, 7, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Sorting, NamesInUtf16CodeOrderFromPositionOne) {
    // The literal for item 5 is split because the c of clair is a hex digit and would be read as
    // part of the escape before it.
    std::vector<Tnaam> list = {{0, "zzz first"},
                               {1, "apple"},
                               {2, "Banana"},
                               {3, "\xEF\xBD\x9E"},
                               {4, "\xF0\x9F\x98\x80"},
                               {5, "\xC3\x89"
                                   "clair"},
                               {6, "zeta"},
                               {7, "Apple"}};
    sorteer(list);
    std::vector<int> order;
    for (const Tnaam& n : list)
        order.push_back(n.index);
    // Capitals before small letters; a character beyond U+FFFF (a surrogate pair) before U+FF5E.
    EXPECT_EQ(order, (std::vector<int>{0, 7, 2, 1, 6, 5, 4, 3}));
    // Comparing UTF-8 bytes would give the opposite, F0 after EF; in UTF-16 the first unit is
    // D83D, below FF5E.
    EXPECT_TRUE(utf16_less("\xF0\x9F\x98\x80", "\xEF\xBD\x9E"));
    EXPECT_FALSE(utf16_less("\xEF\xBD\x9E", "\xF0\x9F\x98\x80"));
}

TEST(Sorting, StairwellPartsByLevel) {
    Model m;
    m.gebieden.resize(5);
    m.nrgebieden = 4;
    const double levels[] = {0, 3.0, -1.5, 6.0, 0.0};
    for (int i = 1; i <= 4; ++i)
        m.gebieden[i].nivo = levels[i];
    std::vector<int> positions = {0, 1, 2, 3, 4};
    // Position 0 is left alone; the others follow levels -1.5, 0, 3 and 6, which belong to areas
    // 2, 4, 1 and 3.
    sorteer_trappenhuis(m, positions);
    EXPECT_EQ(positions, (std::vector<int>{0, 2, 4, 1, 3}));
}

} // namespace
} // namespace zob
