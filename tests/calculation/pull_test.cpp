#include "calculation/pull.h"
#include "calculation/pull_cache.h"

#include "support/model_builder.h"
#include "calculation/persons_per_time.h"
#include "calculation/calc_error.h"
#include "calculation/time_steps.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zob {
namespace {

std::vector<int> een_based(std::vector<int> w) {
    w.insert(w.begin(), 0);
    return w;
}

struct VerdeelGeval {
    std::vector<int> gewichten;
    int totaal;
    std::vector<int> verwacht;
};

void PrintTo(const VerdeelGeval& g, std::ostream* os) {
    *os << "totaal " << g.totaal << " over";
    for (int w : g.gewichten)
        *os << " " << w;
}

class VerdeelTest : public ::testing::TestWithParam<VerdeelGeval> {};

TEST_P(VerdeelTest, ScalesDownAndHandsOutTheRemainderFromItemOne) {
    const VerdeelGeval& g = GetParam();
    std::vector<int> w = een_based(g.gewichten);
    verdeel(w, static_cast<int>(g.gewichten.size()), g.totaal);
    EXPECT_EQ(std::vector<int>(w.begin() + 1, w.end()), g.verwacht);
}

INSTANTIATE_TEST_SUITE_P(
    Gevallen, VerdeelTest,
    ::testing::Values(VerdeelGeval{{3, 3, 3}, 4, {2, 1, 1}},  // factor 4/9, rest to item 1
                      VerdeelGeval{{3, 3, 3}, 9, {3, 3, 3}},  // total = sum: unchanged
                      VerdeelGeval{{5, 0, 2}, 40, {5, 0, 2}}, // only scales down
                      VerdeelGeval{{0, 0, 0}, 5, {0, 0, 0}},  // nothing to split
                      VerdeelGeval{{10, 1, 1}, 3, {3, 0, 0}}, // 2, 0, 0 and the rest to item 1
                      VerdeelGeval{{7, 7}, 0, {0, 0}},        // nothing to give
                      VerdeelGeval{{49, 49, 49}, 100, {34, 33, 33}}));

// A single eligible neighbour, in either group and among others that are not eligible, gets what the
// scaling of its weight alone gives: the smaller of its weight and the total. Checked against that
// scaling for every total below small weights and for totals around weights up to a million.
TEST(VerdeelEcht, OneEligibleNeighbourGetsWhatItsWeightAloneGives) {
    std::vector<std::pair<int, int>> gevallen;
    for (int w = 1; w <= 300; ++w)
        for (int t = 0; t <= w + 1; ++t)
            gevallen.emplace_back(w, t);
    for (int w : {999, 1000, 4096, 65535, 65536, 99999, 123457, 999999, 1000000})
        for (int t : {0, 1, 2, w / 3, w / 2, w - 2, w - 1, w, w + 1, 2 * w})
            gevallen.emplace_back(w, t);
    for (bool trappenhuis : {false, true}) {
        std::vector<Tbuur> buren(4);
        for (Tbuur& b : buren) {
            b.echt = false;
            b.trappenhuis = !trappenhuis;
            b.dcap = 50;
        }
        buren[2].echt = true;
        buren[2].trappenhuis = trappenhuis;
        std::vector<int> resultaat;
        for (const auto& [w, t] : gevallen) {
            buren[2].dcap = w;
            verdeel_echt(buren, 3, t, resultaat);
            std::vector<int> alleen{0, w};
            verdeel(alleen, 1, t);
            ASSERT_EQ(resultaat, (std::vector<int>{0, 0, alleen[1], 0})) << "weight " << w << ", total " << t;
        }
    }
}

TEST(Verdeel, RemainderHandOutStopsAfterHundredVisits) {
    // 150 weights of 1 scaled to 149: every share truncates to 0, and only the first 100 visits hand
    // out a person, so the split gives 100 persons, not 149.
    std::vector<int> w(151, 1);
    w[0] = 0;
    verdeel(w, 150, 149);
    EXPECT_EQ(std::accumulate(w.begin() + 1, w.end(), 0), 100);
    EXPECT_EQ(w[100], 1);
    EXPECT_EQ(w[101], 0);
}

Tbuur buur_met(int dcap, bool trap, bool echt = true) {
    Tbuur b;
    b.dcap = dcap;
    b.trappenhuis = trap;
    b.echt = echt;
    return b;
}

TEST(VerdeelEcht, StairSideTakesTheOddPersonAndSpillsOverWhatItCannotTake) {
    // Stairs can take 2, the others 50; of 9 the stairs would get 5, keep 2, and pass 3 to the others.
    std::vector<Tbuur> buren{Tbuur{}, buur_met(1, true), buur_met(30, false), buur_met(1, true),
                             buur_met(20, false)};
    std::vector<int> res(5, -1);
    verdeel_echt(buren, 4, 9, res);
    EXPECT_EQ(res[1] + res[3], 2);
    EXPECT_EQ(res[2] + res[4], 7);
    EXPECT_EQ(res[1], 1);
    EXPECT_EQ(res[2], 5); // 30 x 7/50 = 4.2 -> 4, plus the remainder to the first
}

TEST(VerdeelEcht, IneligibleNeighboursGetNothingAndOddTotalsFavourStairs) {
    std::vector<Tbuur> buren{Tbuur{}, buur_met(10, true), buur_met(10, false), buur_met(99, false, false)};
    std::vector<int> res(4, -1);
    verdeel_echt(buren, 3, 7, res);
    EXPECT_EQ(res[1], 4);
    EXPECT_EQ(res[2], 3);
    EXPECT_EQ(res[3], 0);

    std::vector<Tbuur> leeg{Tbuur{}, buur_met(0, true), buur_met(0, false)};
    verdeel_echt(leeg, 2, 7, res);
    EXPECT_EQ(res[1], 0);
    EXPECT_EQ(res[2], 0);
}

TEST(Doorlaat, TruncatedProductsAreFormedInExtendedPrecision) {
    const double dc = 2.0 * 110 / 60; // single door, 2.0 m
    EXPECT_EQ(doorlaat_zonder_marge(30, dc), 109);
    EXPECT_EQ(doorlaat(30, dc), 110);
    EXPECT_EQ(doorlaat(30, 0.9 * 110 / 60), 49);
    EXPECT_EQ(doorlaat(30, 37.0 / 60), 18);
}

// Two areas joined by connection 1 (heen from area 1 to area 2) with everything a pull step needs.
struct TweeGebieden {
    test::ModelBuilder b;
    Calculation c;
    int a = 0;
    int z = 0;
    int v = 0;

    explicit TweeGebieden(const std::string& type = test::kGang, double nivoZ = 0) {
        a = b.area("A", 0, 0);
        z = b.area("Z", nivoZ, 0);
        v = b.connect(a, z, type, 1.0);
        Model& m = b.model();
        for (int i = 0; i <= m.nrgebieden; ++i) {
            b.g(i).opvangcapaciteit = 100;
            b.g(i).actief = true;
        }
        TVerbinding& t = b.v(v);
        t.dc_heen = t.dc_terug = 1.5;
        t.maxpassheen = t.maxpassterug = 9999;
        t.dt_maxpassheen = t.dt_maxpassterug = 45;
        t.actief = true;
        t.hoogteVerschil = nivoZ;
        b.g(a).personen_act = 20;
    }

    int trek(int vraag) {
        Tspoor spoor(126);
        spoor[2].V_index = v;
        spoor[2].heen = true;
        return vraag_gebied(b.model(), c, vraag, z, a, v, 2, spoor, 0);
    }
};

TEST(VraagGebied, OppositeCountsCancelBeforeAPassIsCounted) {
    TweeGebieden t;
    t.b.v(t.v).passterug = 5;
    EXPECT_EQ(t.trek(3), 3);
    EXPECT_EQ(t.b.v(t.v).passterug, 2);
    EXPECT_EQ(t.b.v(t.v).passheen, 0);
    EXPECT_EQ(t.b.v(t.v).maxpassterug, 9999 + 3);
    EXPECT_EQ(t.b.v(t.v).maxpassheen, 9999 - 3);
    EXPECT_EQ(t.b.v(t.v).dt_maxpassheen, 45 - 3);
    EXPECT_EQ(t.b.g(t.a).personen_act, 17);
    EXPECT_EQ(t.b.g(t.z).personen_act, 3);

    EXPECT_EQ(t.trek(4), 4); // 2 cancel the rest of the terug count, 2 count heen
    EXPECT_EQ(t.b.v(t.v).passterug, 0);
    EXPECT_EQ(t.b.v(t.v).passheen, 2);
}

TEST(VraagGebied, DeliversWhatTheConnectionAllowsPerStep) {
    TweeGebieden t;
    t.b.v(t.v).dc_heen = 0.5; // 15 per step
    EXPECT_EQ(t.trek(18), 15);
    EXPECT_EQ(t.b.g(t.a).personen_act, 5);
    EXPECT_EQ(t.b.v(t.v).passheen, 15);
}

TEST(VraagGebied, SecondRunClosesTheOtherDirectionOfAUsedConnection) {
    TweeGebieden t;
    t.c.glob_2derun = true;
    t.trek(3);
    EXPECT_TRUE(t.b.v(t.v).terugleeg);
    EXPECT_EQ(t.b.v(t.v).maxpassterug, 0);
    EXPECT_FALSE(t.b.v(t.v).heenleeg);
}

TEST(VraagGebied, AStairFlightBetweenLevelsHoldsPersonsInQuarantine) {
    struct Geval {
        std::string type;
        double nivo;
        bool vastgehouden;
    };
    for (const Geval& g : {Geval{test::kTrap, 3.0, true}, Geval{test::kOpentrap, 3.0, false},
                           Geval{test::kTrap, 1.0, false}}) {
        TweeGebieden t(g.type, g.nivo);
        EXPECT_EQ(t.trek(6), 6) << g.type << " " << g.nivo;
        EXPECT_EQ(t.b.g(t.z).quarantaine, g.vastgehouden ? 6 : 0) << g.type << " " << g.nivo;
        EXPECT_EQ(t.b.g(t.z).personen_act, g.vastgehouden ? 0 : 6) << g.type << " " << g.nivo;
    }
}

TEST(VraagGebied, AnUnknownAreaStopsTheRunBeforeAnythingIsCounted) {
    TweeGebieden t;
    for (int onbekend : {-1, 3, 99}) {
        Tspoor spoor(126);
        try {
            vraag_gebied(t.b.model(), t.c, 5, t.z, onbekend, 0, 1, spoor, 0);
            ADD_FAILURE() << "area " << onbekend << " was asked";
        } catch (const CalculationError& e) {
            EXPECT_EQ(std::string(e.what()), "gebied " + std::to_string(onbekend) + " bestaat niet");
        }
        EXPECT_EQ(t.c.logteller, 0);
    }
}

TEST(GebiedDubbel, FindsAreasAtTheEndsOfTheTrackConnectionsOnly) {
    TweeGebieden t;
    int derde = t.b.area("C");
    Tspoor spoor(126);
    spoor[2].V_index = t.v;
    EXPECT_TRUE(gebied_dubbel(t.b.model(), t.a, 2, spoor));
    EXPECT_TRUE(gebied_dubbel(t.b.model(), t.z, 2, spoor));
    EXPECT_FALSE(gebied_dubbel(t.b.model(), derde, 2, spoor));
    EXPECT_FALSE(gebied_dubbel(t.b.model(), t.a, 1, spoor));
    spoor[2].V_index = -t.v; // a fill request's own connection is no part of the track
    EXPECT_FALSE(gebied_dubbel(t.b.model(), t.a, 2, spoor));
}

} // namespace
} // namespace zob

namespace zob {
namespace {

TEST(VraagGebied, SweepsEndWhenTheResplitRequestNoLongerChanges) {
    // Z may take nobody more (no free room), so its stair neighbour's share is cut to 0 in every sweep:
    // the re-split request stays at 10 and the sweeps must stop instead of going round for ever.
    test::ModelBuilder b;
    Calculation c;
    c.glob_2derun = true;
    c.B0str = " 0 ";
    int z = b.area("Z", 0, 0);
    int a = b.area("A", 3, 20);
    int v = b.connect(a, z, test::kTrap, 1.2);
    b.g(a).actief = b.g(z).actief = true;
    b.g(a).opvangcapaciteit = 100;
    b.g(a).personen_act = 20;
    b.g(z).opvangcapaciteit = 0;
    TVerbinding& t = b.v(v);
    t.actief = true;
    t.dc_heen = t.dc_terug = 0.9;
    t.maxpassheen = t.maxpassterug = 9999;
    t.dt_maxpassheen = t.dt_maxpassterug = 27;
    b.g(z).nrburen = 1;
    b.g(z).buren.assign(2, Tbuur{});
    b.g(z).buren[1].g_index = a;
    b.g(z).buren[1].v_index = v;
    b.g(z).buren[1].heen = true;

    Tspoor spoor(126);
    EXPECT_EQ(vraag_gebied(b.model(), c, 10, z, z, 0, 1, spoor, 0), 0);
    EXPECT_EQ(c.logteller, 1); // A was never asked
    EXPECT_EQ(b.g(a).personen_act, 20);
    EXPECT_EQ(t.dt_vraag, 0); // stair connections record no demand
}

// A walk counts the persons behind a connection on step-start and on current values; an inflow entry
// that points nowhere stops either walk with the records' error when the walk reaches it, while a
// model without one is walked in full.
TEST(PersonsReachable, WalksCountBehindTheConnectionAndStopAtABrokenEntry) {
    for (bool kapot : {false, true}) {
        SCOPED_TRACE(kapot ? "broken entry" : "sound entries");
        TweeGebieden t;
        const int x = t.b.area("X", 0, 0);
        const int w = t.b.connect(x, t.a, test::kGang, 1.0);
        Model& m = t.b.model();
        for (int j : {t.v, w}) {
            TVerbinding& v = t.b.v(j);
            v.actief = true;
            v.maxpassheen = v.maxpassterug = 9999;
            v.dt_maxpassheen = v.dt_maxpassterug = 45;
        }
        t.b.g(x).personen_act = 7;
        // A is reached from Z (already visited by the walk) and from X.
        Tgebied& a = t.b.g(t.a);
        a.nrburen = kapot ? 3 : 2;
        a.buren.assign(3, Tbuur{});
        a.buren[1].g_index = t.z;
        a.buren[1].v_index = t.v;
        a.buren[2].g_index = x;
        a.buren[2].v_index = w;
        a.buren[2].heen = true;
        pre_tijdstap(m, t.c);
        if (kapot) {
            try {
                pers_bereikbaar_ori(m, t.c, t.v, true);
                ADD_FAILURE() << "the walk on step-start values passed a broken entry";
            } catch (const CalculationError& e) {
                EXPECT_STREQ(e.what(), "buur 3 bestaat niet");
            }
            EXPECT_THROW(pers_bereikbaar2(m, t.c, t.v, true), CalculationError);
        } else {
            EXPECT_EQ(pers_bereikbaar_ori(m, t.c, t.v, true), 27);
            EXPECT_EQ(pers_bereikbaar2(m, t.c, t.v, true), 27);
        }
    }
}

// A walk in a part of the building where nobody stood when the pull began may still find persons that
// the pull itself has moved there: a stairwell part pushes its persons into the empty area A, and the
// exit area B, next in the pull, must then draw them from A.
TEST(PersonsReachable, WalksFindPersonsMovedIntoAnEmptyPartDuringThePull) {
    test::ModelBuilder b;
    Calculation c;
    c.glob_2derun = true;
    c.B0str = " 0 ";
    const int s = b.stair_part("S", 0);
    const int a = b.area("A", 0, 0);
    const int uit = b.area("B", 0, 0);
    const int sa = b.connect(s, a, test::kDubbeleDeur, 1.0);
    const int ab = b.connect(a, uit, test::kDubbeleDeur, 1.0);
    const int buiten = b.exit(uit, test::kDubbeleDeur, 1.0);
    Model& m = b.model();
    for (int i = 0; i <= m.nrgebieden; ++i) {
        b.g(i).opvangcapaciteit = 100;
        b.g(i).actief = true;
    }
    b.g(s).opvangcapaciteit = 10;
    b.g(s).personen_act = 10;
    for (int j : {sa, ab, buiten}) {
        TVerbinding& v = b.v(j);
        v.actief = true;
        v.dc_heen = v.dc_terug = 0.9;
        v.maxpersheen = v.maxpersterug = 9999;
        v.maxpassheen = v.maxpassterug = 9999;
        v.dt_maxpassheen = v.dt_maxpassterug = 27;
    }
    // B draws from A; S pushes into A and B to the outside, in that order.
    Tgebied& gb = b.g(uit);
    gb.nrburen = 1;
    gb.buren.assign(2, Tbuur{});
    gb.buren[1].g_index = a;
    gb.buren[1].v_index = ab;
    gb.buren[1].heen = true;
    c.zuigverbindingen.assign(3, Tzuigverbinding{});
    c.zuigverbindingen[1] = {s, sa, 0, true, true, 0};
    c.zuigverbindingen[2] = {uit, buiten, 0, true, true, 0};
    c.nrzuigverbindingen = 2;
    b.v(sa).zuig_V_index = 1;
    b.v(buiten).zuig_V_index = 2;
    c.zuiggebieden.assign(3, Tzuiggebied{});
    c.zuiggebieden[1].G_index = s;
    c.zuiggebieden[1].actief = true;
    c.zuiggebieden[2].G_index = uit;
    c.zuiggebieden[2].actief = true;
    c.nrzuiggebieden = 2;
    b.g(s).zuigverbindingen = {0, sa};
    b.g(s).nrzuigverbindingen = 1;
    gb.zuigverbindingen = {0, buiten};
    gb.nrzuigverbindingen = 1;

    rekenen_stap(m, c, false);
    EXPECT_EQ(b.g(s).personen_act, 0);
    EXPECT_EQ(b.g(a).personen_act, 0);
    EXPECT_EQ(b.g(0).personen_act, 10);
    EXPECT_EQ(b.v(ab).passheen, 10);
}

// Inflow entries as the capacities chapter makes them: each end of every connection between two areas
// lists the other end, "heen" at the end the connection leads to.
void enter_neighbours(Model& m) {
    for (int i = 0; i <= m.nrgebieden; ++i) {
        m.gebieden[static_cast<std::size_t>(i)].nrburen = 0;
        m.gebieden[static_cast<std::size_t>(i)].buren.assign(1, Tbuur{});
    }
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        const TVerbinding& v = m.verbindingen[static_cast<std::size_t>(j)];
        if (v.deleted || v.van_index < 1 || v.naar_index < 1)
            continue;
        for (const bool heen : {false, true}) {
            Tgebied& eigen = m.gebieden[static_cast<std::size_t>(heen ? v.naar_index : v.van_index)];
            Tbuur b;
            b.g_index = heen ? v.van_index : v.naar_index;
            b.v_index = j;
            b.heen = heen;
            eigen.buren.push_back(b);
            eigen.nrburen += 1;
        }
    }
}

// The inflow entries, and room for 100 persons in every area, as the pulls below start from.
void enter_neighbours_with_room(test::ModelBuilder& b) {
    Model& m = b.model();
    enter_neighbours(m);
    for (int i = 0; i <= m.nrgebieden; ++i)
        b.g(i).opvangcapaciteit = 100;
}

struct DeelGeval {
    std::string naam;
    // Builds the model on areas A, B and C (positions 1 to 3) and gives the connection to judge.
    std::function<int(test::ModelBuilder&)> bouw;
    bool boom;     // the part of A is a forest of walk edges
    bool hergebruik; // walks behind the connection may reuse counts
};

void PrintTo(const DeelGeval& g, std::ostream* os) {
    *os << g.naam;
}

class WalkPartsTest : public ::testing::TestWithParam<DeelGeval> {};

// Walks reuse what they counted behind an edge only where no other way leads to the areas behind it, and
// behind a connection whose far end the walk marks as visited without closing off any such way.
TEST_P(WalkPartsTest, ReuseCountsOnlyWhereEachAreaIsReachedOneWay) {
    const DeelGeval& g = GetParam();
    test::ModelBuilder b;
    for (const char* naam : {"A", "B", "C"})
        b.area(naam, 0, 0);
    const int verbinding = g.bouw(b);
    Model& m = b.model();
    enter_neighbours(m);
    Calculation c;
    c.B0str = " 0 ";
    take_run_flags(m, c);
    const RunFlags& f = c.pull.flags;
    EXPECT_EQ(f.treePart[static_cast<std::size_t>(f.walkPart[1])] != 0, g.boom);
    EXPECT_EQ(f.treeRoot[static_cast<std::size_t>(verbinding)] != 0, g.hergebruik);
}

INSTANTIATE_TEST_SUITE_P(
    Gevallen, WalkPartsTest,
    ::testing::Values(
        DeelGeval{"row", [](test::ModelBuilder& b) { b.connect(1, 2); return b.connect(2, 3); }, true, true},
        DeelGeval{"ring",
                  [](test::ModelBuilder& b) {
                      b.connect(1, 2);
                      b.connect(2, 3);
                      return b.connect(3, 1);
                  },
                  false, true},
        DeelGeval{"two doors between the same areas",
                  [](test::ModelBuilder& b) {
                      b.connect(1, 2);
                      return b.connect(2, 1);
                  },
                  false, true},
        DeelGeval{"stairwell part beside a row",
                  [](test::ModelBuilder& b) {
                      b.connect(1, 2);
                      const int s = b.stair_part("S", 0);
                      b.connect(s, 3);
                      b.connect(2, 3);
                      return b.connect(s, 1);
                  },
                  true, true},
        // A deleted door has no inflow entries, but a walk behind it marks both its ends.
        DeelGeval{"deleted door across a row",
                  [](test::ModelBuilder& b) {
                      b.connect(1, 2);
                      b.connect(2, 3);
                      const int weg = b.connect(1, 3);
                      b.v(weg).deleted = true;
                      return weg;
                  },
                  true, false},
        // An outside connection joins no two areas of a part.
        DeelGeval{"exit", [](test::ModelBuilder& b) { b.connect(1, 2); return b.exit(1); }, true, true}),
    [](const ::testing::TestParamInfo<DeelGeval>& info) {
        std::string naam;
        for (char t : info.param.naam)
            naam += (t == ' ') ? '_' : t;
        return naam;
    });

// An inflow entry whose direction does not lead to the end of its connection that it names could let
// one key stand for two ways into different areas, so its part reuses no counts.
TEST(WalkParts, AnEntryAgainstItsConnectionKeepsThePartFromReusingCounts) {
    test::ModelBuilder b;
    for (const char* naam : {"A", "B", "C"})
        b.area(naam, 0, 0);
    b.connect(1, 2);
    b.connect(2, 3);
    Model& m = b.model();
    enter_neighbours(m);
    Calculation c;
    c.B0str = " 0 ";
    take_run_flags(m, c);
    EXPECT_NE(c.pull.flags.treePart[static_cast<std::size_t>(c.pull.flags.walkPart[1])], 0);
    b.g(2).buren[1].heen = !b.g(2).buren[1].heen;
    take_run_flags(m, c);
    EXPECT_EQ(c.pull.flags.treePart[static_cast<std::size_t>(c.pull.flags.walkPart[1])], 0);
}

// A door as the pulls below have it: no run cap, and perStap persons a step.
void open_door(TVerbinding& v, int perStap = 27) {
    v.dc_heen = v.dc_terug = 0.9;
    v.maxpersheen = v.maxpersterug = 9999;
    v.maxpassheen = v.maxpassterug = 9999;
    v.dt_maxpassheen = v.dt_maxpassterug = perStap;
}

// Exit areas that push their persons out in this order, each up to what its exit takes in a step, and
// ask their neighbours for the room that makes.
void push_out(test::ModelBuilder& b, Calculation& c, const std::vector<std::pair<int, int>>& uitgangen) {
    c.zuigverbindingen.assign(uitgangen.size() + 1, Tzuigverbinding{});
    c.zuiggebieden.assign(uitgangen.size() + 1, Tzuiggebied{});
    for (std::size_t z = 1; z <= uitgangen.size(); ++z) {
        const auto [gi, perStap] = uitgangen[z - 1];
        const int uit = b.exit(gi, test::kDubbeleDeur, 1.0);
        open_door(b.v(uit), perStap);
        b.g(gi).uitgang = true;
        c.zuigverbindingen[z] = {gi, uit, 0, true, true, 0};
        b.v(uit).zuig_V_index = static_cast<int>(z);
        c.zuiggebieden[z].G_index = gi;
        c.zuiggebieden[z].actief = true;
        b.g(gi).zuigverbindingen = {0, uit};
        b.g(gi).nrzuigverbindingen = 1;
    }
    c.nrzuigverbindingen = static_cast<int>(uitgangen.size());
    c.nrzuiggebieden = static_cast<int>(uitgangen.size());
}

// A count kept on step-start values no longer holds once the pull closes an edge behind it. U, an exit
// area, asks A (nobody) and A2 (10 persons, of whom its door lets 6 through). Behind A, up a stair to B,
// door BC lets 4 more persons through in this run. C's 4 stop at the foot of the stair in A, an exit area
// itself, and close BC. When U splits the rest of its request again, nobody stands behind A on
// step-start values any more (BC is closed), so U asks A for nobody, and A keeps the 4 it holds now; the
// outside gets A2's 6. A count kept from U's first split (4) would have sent A's 4 on to U and out.
TEST(PersonsReachable, AnEdgeClosedDuringThePullEndsTheCountsKeptBehindIt) {
    test::ModelBuilder b;
    Calculation c;
    c.B0str = " 0 ";
    const int u = b.area("U", 0, 0);
    const int a = b.area("A", 0, 0);
    const int boven = b.area("B", 3, 0);
    const int cc = b.area("C", 3, 0);
    const int a2 = b.area("A2", 0, 0);
    const int ua = b.connect(u, a, test::kDubbeleDeur, 1.0);
    const int ab = b.connect(a, boven, test::kTrap, 1.2);
    const int bc = b.connect(boven, cc, test::kDubbeleDeur, 1.0);
    const int ua2 = b.connect(u, a2, test::kDubbeleDeur, 1.0);
    Model& m = b.model();
    enter_neighbours_with_room(b);
    b.g(a).uitgang = true;
    b.g(cc).personen_act = 20;
    b.g(a2).personen_act = 10;
    for (int j : {ua, ab, bc, ua2})
        open_door(b.v(j));
    b.v(ab).hoogteVerschil = 3.0;
    b.v(bc).maxpassterug = 4;          // the run cap from C towards B
    b.v(ua2).dc_heen = b.v(ua2).dc_terug = 0.2; // 6 persons a step: A2 gives less than it is asked
    push_out(b, c, {{u, 27}});
    pre_tijdstap(m, c);

    rekenen_stap(m, c, false);
    EXPECT_EQ(b.v(bc).maxpassterug, 0);
    EXPECT_EQ(b.g(cc).personen_act, 16);
    EXPECT_EQ(b.g(a).personen_act, 4);
    EXPECT_EQ(b.g(a2).personen_act, 4);
    EXPECT_EQ(b.g(0).personen_act, 6);
}

// A count kept on current values no longer holds once persons leave the areas behind it. Three exit
// areas push their persons out in turn: U1 (1 person a step) and U2 draw from A (2 persons, C with 3
// behind it), and C pushes its own 3 out between them. U1 takes 1 from A. When U2 splits, only A's last
// person is left behind A, so U2 asks A for 1 and gets it. A count of C kept from U1's walk (3) would
// have had U2 ask A for 4, and A, giving only 1, would have been closed for the step.
TEST(PersonsReachable, PersonsLeavingDuringThePullEndTheCountsKeptBehindThem) {
    test::ModelBuilder b;
    Calculation c;
    c.B0str = " 0 ";
    const int u1 = b.area("U1", 0, 0);
    const int a = b.area("A", 0, 0);
    const int cc = b.area("C", 0, 0);
    const int u2 = b.area("U2", 0, 0);
    const std::vector<int> verbindingen{b.connect(u1, a, test::kDubbeleDeur, 1.0),
                                        b.connect(a, cc, test::kDubbeleDeur, 1.0),
                                        b.connect(u2, a, test::kDubbeleDeur, 1.0)};
    const int u2a = verbindingen[2];
    Model& m = b.model();
    enter_neighbours_with_room(b);
    b.g(a).personen_act = 2;
    b.g(cc).personen_act = 3;
    for (int j : verbindingen)
        open_door(b.v(j));
    push_out(b, c, {{u1, 1}, {cc, 3}, {u2, 27}});
    pre_tijdstap(m, c);

    rekenen_stap(m, c, false);
    EXPECT_EQ(b.g(a).personen_act, 0);
    EXPECT_EQ(b.g(cc).personen_act, 0);
    EXPECT_EQ(b.g(0).personen_act, 5);
    EXPECT_EQ(b.v(u2a).passterug, 1);
    EXPECT_FALSE(b.v(u2a).dtterugleeg);
}

// An area at either end of a connection the track has passed is asked no more in that chain. In the ring
// U, A, B the exit area U asks its neighbours for B's 5 persons. When a request reaches A through B, A
// must not ask U, which stands at an end of the door B-U the chain came through. So B's persons go out
// by A and nothing passes B-U. Once with every door from U's side of the ring, once the other way, so
// that U is the first end of the door in one case and the second in the other.
TEST(VraagGebied, AChainAsksNoAreaAtAnEndOfTheConnectionsItHasPassed) {
    for (const bool omgekeerd : {false, true}) {
        SCOPED_TRACE(omgekeerd ? "doors the other way" : "doors from U's side");
        test::ModelBuilder b;
        Calculation c;
        c.B0str = " 0 ";
        const int u = b.area("U", 0, 0);
        const int a = b.area("A", 0, 0);
        const int bb = b.area("B", 0, 0);
        auto deur = [&](int van, int naar) {
            return omgekeerd ? b.connect(naar, van, test::kDubbeleDeur, 1.0) : b.connect(van, naar, test::kDubbeleDeur, 1.0);
        };
        const int ua = deur(u, a);
        const int ab = deur(a, bb);
        const int bu = deur(bb, u);
        Model& m = b.model();
        enter_neighbours_with_room(b);
        b.g(u).personen_act = 10;
        b.g(bb).personen_act = 5;
        for (int j : {ua, ab, bu})
            open_door(b.v(j));
        push_out(b, c, {{u, 27}});
        pre_tijdstap(m, c);

        rekenen_stap(m, c, false);
        EXPECT_EQ(b.g(0).personen_act, 15);
        EXPECT_EQ(c.logteller, 5);
        // Towards U: terug on doors from U's side, heen on the others.
        auto naarU = [&](int j) { return omgekeerd ? b.v(j).passheen : b.v(j).passterug; };
        auto vanU = [&](int j) { return omgekeerd ? b.v(j).passterug : b.v(j).passheen; };
        EXPECT_EQ(naarU(ua), 5);
        EXPECT_EQ(naarU(ab), 5);
        EXPECT_EQ(vanU(ua) + vanU(ab) + b.v(bu).passheen + b.v(bu).passterug, 0);
    }
}

// A pull keeps the areas on its track only while the requests run, also when one of them stops the run
// with an error. In the second run U asks the stairwell part S up a stair for more than S holds, so S
// asks its own neighbours, one of which does not exist (a walk counts a stairwell part and goes no
// further, so only that request meets it). In the next pull of the same calculation, on the model put
// right, S must be off the track again and give its 5 persons.
TEST(VraagGebied, ARequestThatStopsTheRunLeavesNoAreasOnTheTrack) {
    auto bouw = [](test::ModelBuilder& b, Calculation& c, bool kapot) {
        const int u = b.area("U", 0, 0);
        const int s = b.stair_part("S", 0);
        const int us = b.connect(u, s, test::kTrap, 1.2);
        Model& m = b.model();
        enter_neighbours_with_room(b);
        b.g(s).personen_act = 5;
        b.g(s).trapeinde = ""; // a floor area may ask it
        open_door(b.v(us));
        if (kapot) {
            Tbuur nergens;
            nergens.g_index = 99;
            nergens.v_index = us;
            b.g(s).buren.push_back(nergens);
            b.g(s).nrburen += 1;
        }
        push_out(b, c, {{u, 27}});
        pre_tijdstap(m, c);
        return s;
    };
    Calculation c;
    c.B0str = " 0 ";
    c.glob_2derun = true; // no walk limits what U asks of S over a stair
    test::ModelBuilder kapot;
    bouw(kapot, c, true);
    try {
        rekenen_stap(kapot.model(), c, false);
        ADD_FAILURE() << "the pull passed a neighbour that does not exist";
    } catch (const CalculationError& e) {
        EXPECT_STREQ(e.what(), "gebied 99 bestaat niet");
    }

    test::ModelBuilder b;
    const int s = bouw(b, c, false);
    take_run_flags(b.model(), c);
    rekenen_stap(b.model(), c, false);
    EXPECT_EQ(b.g(s).personen_act, 0);
    EXPECT_EQ(b.g(0).personen_act, 5);
}

} // namespace
} // namespace zob
