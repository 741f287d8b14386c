#include "support/model_builder.h"
#include "calculation/two_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

// What passes from the first run to the second, and the emptying of fire-zone areas at 60 s of the
// second run, on hand-set connection states.

namespace zob {
namespace {

TEST(TwoRuns, SecondRunCapsAreTheFirstRunsNetPassersExceptOnExits) {
    test::ModelBuilder b;
    int a = b.area("A", 0, 50);
    int z = b.area("B");
    int gebruikt = b.connect(a, z);
    int tegen = b.connect(z, a);
    int uitgang = b.exit(z);
    b.v(gebruikt).passheen = 45;
    b.v(gebruikt).passterug = 5;
    b.v(tegen).passterug = 12;
    for (int j : {gebruikt, tegen, uitgang}) {
        b.v(j).maxpassheen = 100;
        b.v(j).maxpassterug = 100;
    }
    Calculation c;
    store_Vpasses(b.model(), c);
    load_Vpasses(b.model(), c);

    EXPECT_EQ(b.v(gebruikt).maxpassheen, 40);
    EXPECT_EQ(b.v(gebruikt).maxpassterug, 0);
    EXPECT_EQ(b.v(tegen).maxpassheen, 0);
    EXPECT_EQ(b.v(tegen).maxpassterug, 12);
    EXPECT_EQ(b.v(uitgang).maxpassheen, 100); // nobody used it in the first run, yet it stays open
    EXPECT_EQ(b.v(uitgang).maxpassterug, 100);
}

// Fire-zone area G (vultijd 60) with an exit of 30 persons per minute and four neighbours: H1 with
// room for 20, H2 in another evacuation zone, H3 inside the fire zone, and H4 behind an open stair.
struct Brandzone {
    test::ModelBuilder b;
    Calculation c;
    int g = 0, h1 = 0, h2 = 0, h3 = 0, h4 = 0;
    int v1 = 0, v2 = 0, v3 = 0, v4 = 0, uit = 0;

    explicit Brandzone(int personen) {
        g = b.area("G", 0, personen);
        h1 = b.area("H1");
        h2 = b.area("H2");
        h3 = b.area("H3");
        h4 = b.area("H4");
        v1 = b.connect(g, h1);
        v2 = b.connect(h2, g); // persons leave G over it terug
        v3 = b.connect(g, h3);
        v4 = b.connect(g, h4, test::kOpentrap);
        b.v(v4).opentrap = true;
        uit = b.exit(g);
        for (int j = 1; j <= b.model().nrverbindingen; ++j) {
            b.v(j).dc_heen = 1.0;
            b.v(j).dc_terug = 1.0;
            b.v(j).tviddheen = b.v(j).tviddterug = 9999;
        }
        b.v(uit).dc_heen = 0.5;
        Tgebied& brand = b.g(g);
        brand.personen_act = personen;
        brand.ontruimingszone = "Z1";
        brand.buren.assign(5, Tbuur{});
        for (auto [k, h, v, heen] : {std::tuple{1, h1, v1, false},
                                     {2, h2, v2, true},
                                     {3, h3, v3, false},
                                     std::tuple{4, h4, v4, false}})
            brand.buren[static_cast<std::size_t>(k)] = Tbuur{.g_index = h, .v_index = v, .heen = heen};
        brand.nrburen = 4;
        brand.uitgangen = {0, uit};
        brand.nruitgangen = 1;
        for (int h : {h1, h2, h3, h4})
            b.g(h).opvangcapaciteit = 100;
        b.g(h1).opvangcapaciteit = 30.5;
        b.g(h1).personen_act = 10;
        b.g(h2).ontruimingszone = "Z2";
        c.B0str = " " + std::to_string(g) + "  " + std::to_string(h3) + " ";
        c.glob_2derun = true;
        c.tijd = 60;
    }

    void leeg() {
        verdeel_brandruimte_2derun_uitgang(b.model(), c, g);
        verdeel_brandruimte_2derun(b.model(), c, g);
    }
};

TEST(TwoRuns, FireZoneAreaEmptiesIntoFreeRoomOfItsOwnZoneAndThroughItsExits) {
    Brandzone t(100);
    t.leeg();
    const Model& m = t.b.model();
    // The exit first: 30 persons in 60 s. Then H1 up to its room of 20; H2 (other zone), H3 (fire
    // zone, no exit) and H4 (open stair) get nobody; the exit has no more to give.
    EXPECT_EQ(m.gebieden[0].personen_act, 30);
    EXPECT_EQ(m.gebieden[static_cast<std::size_t>(t.h1)].personen_act, 30);
    EXPECT_EQ(m.gebieden[static_cast<std::size_t>(t.g)].personen_act, 50);
    for (int h : {t.h2, t.h3, t.h4})
        EXPECT_EQ(m.gebieden[static_cast<std::size_t>(h)].personen_act, 0);
    EXPECT_EQ(m.verbindingen[static_cast<std::size_t>(t.v1)].passheen, 20);
    EXPECT_EQ(m.verbindingen[static_cast<std::size_t>(t.uit)].passheen, 30);
    // Every connection that carried persons gets its cap from its limits less what it carried.
    EXPECT_EQ(m.verbindingen[static_cast<std::size_t>(t.v1)].maxpassheen, 9999 - 20);
    EXPECT_EQ(m.verbindingen[static_cast<std::size_t>(t.uit)].maxpassheen, 9999 - 30);
}

TEST(TwoRuns, EmptyingSharesAreScaledDownToThePersonsPresent) {
    Brandzone t(20);
    verdeel_brandruimte_2derun(t.b.model(), t.c, t.g);
    const Model& m = t.b.model();
    // Shares 20 (H1) and 30 (exit) scaled to 20: 8 and 12.
    EXPECT_EQ(m.verbindingen[static_cast<std::size_t>(t.v1)].passheen, 8);
    EXPECT_EQ(m.verbindingen[static_cast<std::size_t>(t.uit)].passheen, 12);
    EXPECT_EQ(m.gebieden[static_cast<std::size_t>(t.g)].personen_act, 0);
}

TEST(TwoRuns, OnlyAreasFilledWithSmokeAtOneMinuteAreEmptiedIntoNeighbours) {
    for (bool later : {true, false}) {
        Brandzone t(100);
        if (later)
            t.b.g(t.g).vultijd = 90;
        else
            t.c.cb_leegbrand = false;
        t.leeg();
        const Model& m = t.b.model();
        EXPECT_EQ(m.gebieden[0].personen_act, 30) << later; // its own exit still acts
        EXPECT_EQ(m.gebieden[static_cast<std::size_t>(t.h1)].personen_act, 10) << later;
        EXPECT_EQ(m.gebieden[static_cast<std::size_t>(t.g)].personen_act, 70) << later;
    }
}

TEST(TwoRuns, SmokeFilledFireZoneAreasCloseTheirConnections) {
    Brandzone t(10);
    Model& m = t.b.model();
    m.brand_Gindex = t.g;
    for (int j = 1; j <= m.nrverbindingen; ++j)
        t.b.v(j).maxpassheen = t.b.v(j).dt_maxpassheen = 7;
    t.b.g(t.g).vultijd = 90;
    t.c.tijd = 90;
    branddichtnavultijd(m, t.c);
    EXPECT_EQ(t.b.v(t.v1).maxpassheen, 7); // not before the step after the smoke-filling time
    t.c.tijd = 120;
    branddichtnavultijd(m, t.c);
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        EXPECT_EQ(t.b.v(j).maxpassheen, 0);
        EXPECT_EQ(t.b.v(j).dt_maxpassheen, 0);
    }
}

} // namespace
} // namespace zob
