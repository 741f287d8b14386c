// The suction searches that carry their visited list by value, checked against a literal
// path-by-path depth-first search on many small random floors, and run on a floor with many loops
// where the path-by-path search would never finish.

#include "calculation/capacities.h"
#include "calculation/index_text.h"
#include "support/model_builder.h"
#include "calculation/suction.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <random>

namespace zob {
namespace {

using test::ModelBuilder;

// The match is on a substring of typeheen alone, so a longer type name that contains either word
// also counts.
bool trap_of_vide(const TVerbinding& v) {
    return v.typeheen.find("trap") != std::string::npos || v.typeheen.find("vide") != std::string::npos;
}
bool stair(const Model& m, int i) {
    return m.gebieden[static_cast<std::size_t>(i)].soort == "trappenhuis";
}

// Each call passes on its own copy of visited, so an area tried in vain on one path can be entered
// again on another. That makes the search literal, and exponential on floors with loops. The start
// area itself is tested against neither list; only its neighbours are.
bool literal_find_exit(const Model& m, const std::string& b0, int g, const std::string& visited, int& first) {
    const Tgebied& ga = m.gebieden[static_cast<std::size_t>(g)];
    for (int k = 1; k <= ga.nrburen; ++k) {
        const int nb = ga.buren[static_cast<std::size_t>(k)].g_index;
        const int v = ga.buren[static_cast<std::size_t>(k)].v_index;
        if (holds(visited, nb) || holds(b0, nb) || trap_of_vide(m.verbindingen[static_cast<std::size_t>(v)]))
            continue;
        // A stair area is left only while no first connection is known. A stair start therefore
        // tries one usable neighbour and skips the rest, and a stair reached later is a dead end.
        if (stair(m, g) && first != 0)
            continue;
        if (m.gebieden[static_cast<std::size_t>(nb)].uitgang) {
            if (first == 0)
                first = v;
            return true;
        }
        if (first == 0)
            first = v;
        // first is shared by reference and not reset when a branch fails. If the start tries
        // connection 4 in vain and then finds the exit through 7, first stays 4.
        if (literal_find_exit(m, b0, nb, visited + framed(nb), first))
            return true;
    }
    return false;
}

// Gives the Zrank of the first ranked neighbour plus one, or -1 when none is reached. Here first
// is passed by value, but it is still set within a call's own loop, so a stair start follows one
// neighbour here too.
int literal_find_activetrapdeel(const Model& m, const std::string& b0, int g, const std::string& visited,
                                int first) {
    const Tgebied& ga = m.gebieden[static_cast<std::size_t>(g)];
    for (int k = 1; k <= ga.nrburen; ++k) {
        const int nb = ga.buren[static_cast<std::size_t>(k)].g_index;
        const int v = ga.buren[static_cast<std::size_t>(k)].v_index;
        if (trap_of_vide(m.verbindingen[static_cast<std::size_t>(v)]))
            continue;
        if (stair(m, g) && first != 0)
            continue;
        if (holds(b0, nb))
            continue;
        // This comes before the visited test, so a ranked neighbour ends the search even if it was
        // visited. Ranks 0 and -1 do not count as found.
        if (m.gebieden[static_cast<std::size_t>(nb)].Zrank > 0)
            return m.gebieden[static_cast<std::size_t>(nb)].Zrank + 1;
        if (nb > 0 && !holds(visited, nb)) {
            if (first == 0)
                first = v;
            const int r = literal_find_activetrapdeel(m, b0, nb, visited + framed(nb), first);
            if (r >= 0)
                return r;
        }
    }
    return -1;
}

// Unlike the other two searches, this one writes to the model, ignores the B0 list and refuses
// stair areas as such, while connections of a trap type may be passed.
bool literal_find_bijeenkomstbuur(Model& m, const std::string& visited, int g) {
    const Tgebied& ga = m.gebieden[static_cast<std::size_t>(g)];
    for (int k = 1; k <= ga.nrburen; ++k) {
        const int nb = ga.buren[static_cast<std::size_t>(k)].g_index;
        const int v = ga.buren[static_cast<std::size_t>(k)].v_index;
        Tgebied& n = m.gebieden[static_cast<std::size_t>(nb)];
        if (n.soort == "trappenhuis" ||
            m.verbindingen[static_cast<std::size_t>(v)].typeheen.find("vide") != std::string::npos)
            continue;
        // Only the area that ends the search is marked, not the areas on the way to it. An
        // assembly area already marked NEE becomes JA, because this test comes before the one for
        // NEE.
        if (n.bijeenkomstfunctie == "JA" || n.bijeenkomstbuur == "JA") {
            n.bijeenkomstbuur = "JA";
            return true;
        }
        // A NEE neighbour ends the loop for g, leaving its later neighbours untried; the caller
        // still goes on with its own next neighbour. The outcome thus depends on the order of the
        // neighbours.
        if (n.bijeenkomstbuur == "NEE")
            return false;
        if (!holds(visited, nb) && literal_find_bijeenkomstbuur(m, visited + framed(nb), nb))
            return true;
    }
    return false;
}

std::vector<std::string> assembly_marks(const Model& m) {
    std::vector<std::string> out;
    for (int i = 1; i <= m.nrgebieden; ++i)
        out.push_back(m.gebieden[static_cast<std::size_t>(i)].bijeenkomstbuur);
    return out;
}

TEST(PathSearches, SameResultsAsThePathByPathSearchOnRandomFloors) {
    std::mt19937 rng(20240611);
    auto chance = [&rng](int percent) { return static_cast<int>(rng() % 100) < percent; };
    const std::string types[] = {test::kGang, test::kGang, test::kEnkeleDeur, test::kTrap, test::kVide};
    int successes[3] = {0, 0, 0};
    for (int round = 0; round < 4000; ++round) {
        ModelBuilder b;
        const int n = 2 + static_cast<int>(rng() % 8);
        for (int i = 1; i <= n; ++i) {
            int a = chance(25) ? b.stair_part("T", 0) : b.area("G");
            b.g(a).bijeenkomstfunctie = chance(10) ? "JA" : "NEE";
        }
        const int edges = static_cast<int>(rng() % static_cast<unsigned>(2 * n + 1));
        // Both ends are drawn independently, so an area may be joined to itself or twice to the
        // same area.
        for (int e = 0; e < edges; ++e)
            b.connect(1 + static_cast<int>(rng() % static_cast<unsigned>(n)),
                      1 + static_cast<int>(rng() % static_cast<unsigned>(n)), types[rng() % 5]);
        Calculation c;
        test::RecordingObserver ui;
        bereken_buren(b.model(), c, ui);
        std::string visited;
        for (int i = 1; i <= n; ++i) {
            Tgebied& g = b.g(i);
            g.uitgang = chance(15);
            g.Zrank = chance(70) ? -1 : static_cast<int>(rng() % 4);
            const int mark = static_cast<int>(rng() % 10);
            // Of the ten draws, 0 to 5 leave the mark blank, 6 gives JA and 7 to 9 give NEE.
            g.bijeenkomstbuur = mark < 6 ? "" : mark < 7 ? "JA" : "NEE";
            if (chance(15))
                c.B0str += framed(i);
            if (chance(20))
                visited += framed(i);
        }
        const int start = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
        // A nonzero value stands for a search already under way, in which a stair start can go
        // nowhere.
        const int firstIn = chance(30) ? 1 : 0;

        int first = firstIn;
        int expectedFirst = firstIn;
        const bool exit = find_exit(b.model(), c, start, visited, first);
        EXPECT_EQ(exit, literal_find_exit(b.model(), c.B0str, start, visited, expectedFirst)) << round;
        EXPECT_EQ(first, expectedFirst) << round;
        successes[0] += exit;

        const int rank = find_activetrapdeel(b.model(), c, start, visited, firstIn);
        EXPECT_EQ(rank, literal_find_activetrapdeel(b.model(), c.B0str, start, visited, firstIn)) << round;
        successes[1] += rank >= 0;

        // The copy must be taken before the search runs: a JA mark written by the first search
        // would otherwise be found by the second.
        Model literal = b.model();
        const std::string withStart = visited + framed(start);
        const bool assembly = find_bijeenkomstbuur(b.model(), c, withStart, start);
        EXPECT_EQ(assembly, literal_find_bijeenkomstbuur(literal, withStart, start)) << round;
        EXPECT_EQ(assembly_marks(b.model()), assembly_marks(literal)) << round;
        successes[2] += assembly;
    }
    // The random floors exercise both outcomes of every search.
    for (int s : successes) {
        // With 4000 rounds, each search must succeed in more than 10% and fewer than 90% of them.
        EXPECT_GT(s, 400);
        EXPECT_LT(s, 3600);
    }
}

// A square grid of corridors: every pair of areas is joined by a huge number of simple paths.
class LoopedFloor : public ::testing::Test {
protected:
    static constexpr int kSide = 30;
    void SetUp() override {
        for (int r = 0; r < kSide; ++r)
            for (int k = 0; k < kSide; ++k)
                b.area("G" + std::to_string(r) + "_" + std::to_string(k));
        for (int r = 0; r < kSide; ++r)
            for (int k = 0; k < kSide; ++k) {
                // Joining only to the right and downwards enters each adjacent pair once, 1740
                // connections for 900 areas.
                if (k + 1 < kSide)
                    b.connect(at(r, k), at(r, k + 1));
                if (r + 1 < kSide)
                    b.connect(at(r, k), at(r + 1, k));
            }
        // With no rank above 0 and no NEE mark, nothing cuts the searches short.
        for (int i = 1; i <= b.model().nrgebieden; ++i) {
            b.g(i).Zrank = -1;
            b.g(i).bijeenkomstbuur = "";
        }
        bereken_buren(b.model(), c, ui);
        c.B0str = " 0 ";
    }
    // Positions count from 1 row by row, matching the order in which SetUp adds the areas: at(0,
    // 0) is 1, at(1, 0) is 31 and the far corner is 900.
    static int at(int r, int k) { return r * kSide + k + 1; }
    ModelBuilder b;
    Calculation c;
    test::RecordingObserver ui;
};

// No time is measured; a search that followed every path would simply not return.
TEST_F(LoopedFloor, SearchesWithoutTargetFinishQuickly) {
    int first = 0;
    EXPECT_FALSE(find_exit(b.model(), c, at(0, 0), framed(at(0, 0)), first));
    EXPECT_EQ(find_activetrapdeel(b.model(), c, at(0, 0), framed(at(0, 0)), 0), -1);
    EXPECT_FALSE(find_bijeenkomstbuur(b.model(), c, framed(at(0, 0)), at(0, 0)));
}

TEST_F(LoopedFloor, SearchesFindTheFarCorner) {
    const int corner = at(kSide - 1, kSide - 1);
    b.g(corner).uitgang = true;
    b.g(corner).Zrank = 2;
    b.g(corner).bijeenkomstfunctie = "JA";
    int first = 0;
    EXPECT_TRUE(find_exit(b.model(), c, at(0, 0), framed(at(0, 0)), first));
    // Connection 1 joins the start to its right-hand neighbour, the first pair SetUp connects.
    EXPECT_EQ(first, 1);
    // The corner's rank 2 plus one.
    EXPECT_EQ(find_activetrapdeel(b.model(), c, at(0, 0), framed(at(0, 0)), 0), 3);
    EXPECT_TRUE(find_bijeenkomstbuur(b.model(), c, framed(at(0, 0)), at(0, 0)));
    EXPECT_EQ(b.g(corner).bijeenkomstbuur, "JA");
}

} // namespace
} // namespace zob
