/*
 * Drives check_ontruiming one time step at a time and compares the issue texts that each step
 * adds. The tests build a small model by hand and fill in the zone lists, neighbours, standing
 * times and passage counts directly, since no neighbour or zone calculation runs here. The model,
 * the Calculation and the issue list live on between calls of op on one Criteria, so a later call
 * also shows whether a text is repeated or held back. A test that needs a fresh history makes a
 * second Criteria.
 */
#include "calculation/end_criteria.h"

#include "support/model_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zob {
namespace {

struct Criteria {
    test::ModelBuilder b;
    Calculation c;

    Criteria() {
        c.glob_2derun = true;
        c.stNorm = 900;
        c.stSluis = 1200;
        c.stVR = 1800;
        // Only index 0 is listed, the same text pre_check gives without a fire. Built areas start
        // at 1, so none of them counts as listed until a test changes these texts.
        c.B0str = c.B20str = c.B60str = " 0 ";
    }
    Model& m() { return b.model(); }
    std::vector<std::string> op(int tijd) {
        // The issue list is one-based and keeps growing. With 2 issues before the call and 3 after
        // it, only slot 3 is returned.
        int voor = m().nrfouten;
        c.tijd = tijd;
        check_ontruiming(m(), c);
        std::vector<std::string> nieuw;
        for (int i = voor + 1; i <= m().nrfouten; ++i)
            nieuw.push_back(m().foutlijst[static_cast<std::size_t>(i)].foutstr);
        return nieuw;
    }
    // Slots 0 and 1 both hold the fire area while the count is 1, the shape the B0 walk gives for
    // a fire without open neighbours. List, count and text describe the same zone and must be
    // changed together.
    void brand_in(int f) {
        m().brand_Gindex = f;
        c.B0buren.assign(2, Tbrandbuur{f, 0});
        c.nrB0buren = 1;
        c.B0str = " " + std::to_string(f) + " ";
    }
};

using Teksten = std::vector<std::string>;

TEST(EndCriteria, FireAreaIsReportedOnceFromItsSmokeFillingTime) {
    Criteria t;
    int f = t.b.area("Kantoor", 0, 10);
    // The boundary is inclusive: nothing at 60 s, the text at 90 s, and no repeat at 120 s
    // although the 3 persons are still there.
    t.b.g(f).vultijd = 90;
    t.b.g(f).personen_act = 3;
    t.brand_in(f);
    EXPECT_EQ(t.op(60), Teksten{});
    EXPECT_EQ(
        t.op(90),
        Teksten{"De vluchtroutes in Kantoor zijn geblokkeerd door brand voordat het gebied ontruimd is"});
    EXPECT_EQ(t.op(120), Teksten{});
    EXPECT_EQ(t.m().foutlijst[1].tijd, 90);
    EXPECT_EQ(t.m().foutlijst[1].brandindex, f);
    EXPECT_EQ(t.m().foutlijst[1].o2, f);
}

TEST(EndCriteria, NothingHappensInTheFirstRun) {
    Criteria t;
    int f = t.b.area("Kantoor", 0, 10);
    t.b.g(f).personen_act = 3;
    t.brand_in(f);
    t.c.glob_2derun = false;
    EXPECT_EQ(t.op(60), Teksten{});
    EXPECT_FALSE(t.b.g(f).plekvrij);
}

TEST(EndCriteria, ZoneTextsAtThreeAndAHalfAndSixMinutes) {
    Criteria t;
    int f = t.b.area("F");
    int a = t.b.area("Gang", 0, 0);
    int q = t.b.area("Quarantaine", 0, 0);
    t.brand_in(f);
    t.b.g(a).personen_act = 5;
    t.b.g(q).quarantaine = 5;
    // A filling time far beyond 210 s keeps the smoke criterion from adding its own text.
    t.b.g(a).vultijd = t.b.g(q).vultijd = 9999;
    t.c.B20buren = {Tbrandbuur{f, 0}, Tbrandbuur{a, 20}, Tbrandbuur{q, 20}};
    // Slot 0 is the fire itself and is not counted, so three entries go with a count of 2.
    t.c.nrB20buren = 2;
    EXPECT_EQ(t.op(210), Teksten{"minder dan B30 gescheiden gebied Gang is niet binnen 3,5 minuut ontruimd"});

    Criteria u;
    int f2 = u.b.area("F");
    int b = u.b.area("Zaal", 0, 0);
    u.brand_in(f2);
    u.b.g(b).personen_act = 1;
    u.b.g(b).vultijd = 9999;
    u.c.B60buren = {Tbrandbuur{f2, 0}, Tbrandbuur{b, 60}};
    u.c.nrB60buren = 1;
    EXPECT_EQ(u.op(360), Teksten{"Gebied Zaal in de \"brandzone/verd\" is niet binnen 6 min ontruimd "});
}

TEST(EndCriteria, StairwellStandingTimeComesBeforeTheAreaStandingTime) {
    Criteria t;
    int trap = t.b.stair_part("Trap A", 0);
    int gang = t.b.area("Gang", 0, 0);
    t.b.g(gang).personen_act = 2;
    Ttrappenhuis th;
    // Parts are one-based, so slot 0 is a filler and the count is 2. The same holds for
    // trappenhuizen, where an empty first entry precedes the real one.
    th.Gdelen = {0, trap, gang};
    th.nrGDelen = 2;
    th.standtijd = 900;
    t.c.trappenhuizen = {Ttrappenhuis{}, th};
    t.c.nrtrappenhuizen = 1;
    t.b.g(gang).beschermdVR = "EXTRA"; // judged at 900 s by criterion 6 as well, but already reported
    EXPECT_EQ(t.op(900),
              Teksten{"Gang is niet binnen de standtijd van het trappenhuis Trap A  (= 15'00 min) ontruimd"});
}

TEST(EndCriteria, AreaStandingTimeByTheWayPersonsCameIn) {
    Criteria t;
    int gewoon = t.b.area("Kantoor", 0, 0);
    int extra = t.b.area("Sluis", 0, 0);
    int nee = t.b.area("Kamer", 0, 0);
    int v = t.b.connect(gewoon, extra);
    // Four persons have come from Kantoor into Sluis. That makes Sluis due at stNorm, 900 s,
    // instead of the 1200 s its own text mentions as not applying.
    t.b.v(v).passheen = 4;
    t.b.g(extra).nrburen = 1;
    t.b.g(extra).buren = {Tbuur{}, Tbuur{}};
    t.b.g(extra).buren[1].g_index = gewoon;
    t.b.g(extra).buren[1].v_index = v;
    t.b.g(extra).buren[1].heen = true;
    t.b.g(extra).beschermdVR = "EXTRA";
    t.b.g(extra).personen_act = 1;
    t.b.g(nee).personen_act = 1;
    EXPECT_EQ(t.op(900),
              Teksten{"Sluis is niet binnen 15 min leeg (standtijd): niet 20, want in vluchtri bereikbaar "
                      "via gewoon gebied Kantoor"});
    EXPECT_EQ(t.op(1200), Teksten{"Kamer is niet binnen 20 min leeg (standtijd)"});
    EXPECT_FALSE(t.b.g(nee).tijdfout);
}

TEST(EndCriteria, DoorOfThirtySevenPerMinuteIsReportedOncePerScenario) {
    // The limit is strict: 40 persons present give the text, exactly 37 do not.
    for (int aanwezig : {40, 37}) {
        Criteria t;
        int a = t.b.area("Hal", 0, 0);
        int z = t.b.area("Trapportaal", 0, 0);
        int v = t.b.connect(a, z, test::kTegen37);
        t.b.v(v).passheen = 36;
        t.b.g(a).personen_act = aanwezig;
        Teksten verwacht;
        if (aanwezig > 37)
            verwacht.push_back(
                "verbinding V1 is tvidd met 37 pers/min. In gebied Hal zijn meer dan 37 pers aangewezen "
                "op deze uitgang: kies ander verbindingstype!");
        EXPECT_EQ(t.op(30), Teksten{});
        EXPECT_EQ(t.op(60), verwacht);
        t.b.v(v).passheen = 72;
        EXPECT_EQ(t.op(120), Teksten{});
    }
}

TEST(EndCriteria, AssemblyAreaStillOccupiedAtThreeAndAHalfMinutes) {
    Criteria t;
    int l = t.b.area("Aula", 0, 0);
    t.b.g(l).bijeenkomstbuur = "JA";
    t.b.g(l).vultijd = 9999;
    t.c.B60str = " 0  " + std::to_string(l) + " ";
    t.b.g(l).personen_act = 250;
    // The texts of this step are ignored; it only takes the full hall through an earlier time
    // before the single remaining person is judged at 210 s.
    t.op(90);
    t.b.g(l).personen_act = 1;
    EXPECT_EQ(t.op(210), Teksten{"Aula ligt in een bijeenkomstzone, maar is na 3,5 min niet leeg: kies \"2 "
                                 "pers/m2\" opvangcapaciteit !"});
}

TEST(EndCriteria, OverCapacityAfterHavingHadRoomIsReportedAtEveryStep) {
    Criteria t;
    int a = t.b.area("Foyer", 0, 0);
    t.b.g(a).opvangcapaciteit = 50;
    int nooit = t.b.area("Vol", 0, 0);
    // Vol holds 9 persons for 5 places from the start and never had room, so it stays unreported,
    // while Foyer goes from 40 to 60 with 50 places.
    t.b.g(nooit).opvangcapaciteit = 5;
    t.b.g(nooit).personen_act = 9;
    t.b.g(a).personen_act = 40;
    EXPECT_EQ(t.op(30), Teksten{});
    t.b.g(a).personen_act = 60;
    EXPECT_EQ(t.op(60), Teksten{"Meer aanwezigen in gebied Foyer (=60) dan opvangcapaciteit (50)"});
    EXPECT_EQ(t.op(90), Teksten{"Meer aanwezigen in gebied Foyer (=60) dan opvangcapaciteit (50)"});
}

} // namespace
} // namespace zob
