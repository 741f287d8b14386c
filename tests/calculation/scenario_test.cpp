#include "calculation/analysis.h"
#include "calculation/drivers.h"
#include "calculation/end_criteria.h"
#include "support/model_builder.h"
#include "calculation/result_store.h"
#include "calculation/time_steps.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Small buildings whose evacuation can be followed by hand, step by step. The stored results are those
// of the second run; slots beyond lastcalc keep the first run's values.

namespace zob {
namespace {

struct Verwachting {
    int slot;
    std::vector<int> personen; // areas 0 (outside) to n
    std::vector<int> passheen; // connections 1 to m
};

void controleer(const Model& m, int scenario, const std::vector<Verwachting>& reeks) {
    for (const Verwachting& v : reeks) {
        for (std::size_t i = 0; i < v.personen.size(); ++i)
            EXPECT_EQ(m.resultaten[scenario].personen(static_cast<int>(i), v.slot), v.personen[i])
                << "slot " << v.slot << " gebied " << i;
        for (std::size_t j = 0; j < v.passheen.size(); ++j) {
            const int c = static_cast<int>(j) + 1;
            EXPECT_EQ(m.resultaten[scenario].passheen(c, v.slot), v.passheen[j])
                << "slot " << v.slot << " verbinding " << c;
            EXPECT_EQ(m.resultaten[scenario].passterug(c, v.slot), 0) << "slot " << v.slot;
        }
    }
}

std::vector<std::string> fouten(const Model& m) {
    std::vector<std::string> uit;
    for (int i = 1; i <= m.nrfouten; ++i)
        uit.push_back(m.foutlijst[static_cast<std::size_t>(i)].foutstr + " @" +
                      std::to_string(m.foutlijst[static_cast<std::size_t>(i)].tijd));
    return uit;
}

// G1 (100 persons, 200 places) -> single door 0.9 m (49 per step) -> G2 (200 places) -> exit, single
// door 1.0 m (55 per step).
struct DoorEnUitgang {
    test::ModelBuilder b;
    Calculation c;
    test::RecordingObserver ui;
    int g1 = 0, g2 = 0;

    explicit DoorEnUitgang(const std::string& brandwh) {
        g1 = b.area("G1", 0, 100);
        g2 = b.area("G2", 0, 0);
        b.g(g1).oppervlakte = 50;
        b.g(g2).oppervlakte = 50;
        b.connect(g1, g2, test::kEnkeleDeur, 0.9, brandwh);
        b.exit(g2, test::kEnkeleDeur, 1.0);
        initRekenmodel(b.model(), c);
    }
};

TEST(Scenario, DoorAndExitWithoutFire) {
    DoorEnUitgang t("geen");
    compute_scenarios(t.b.model(), t.c, t.b.model().brand_Gindex, t.ui);
    const Model& m = t.b.model();
    controleer(m, 0,
               {{0, {0, 100, 0}, {0, 0}},
                {1, {49, 51, 0}, {49, 49}},
                {2, {98, 2, 0}, {98, 98}},
                {3, {100, 0, 0}, {100, 100}},
                {60, {100, 0, 0}, {100, 100}}});
    EXPECT_EQ(m.resultaten[0].area_lastcalc(0), 3); // everybody out at 90 s
    EXPECT_EQ(m.resultaten[0].connection_lastcalc(1), 3);
    EXPECT_EQ(m.resultaten[0].personen(1, 61), 0); // never written
    EXPECT_TRUE(fouten(m).empty());
    EXPECT_TRUE(m.up_to_date);
}

TEST(Scenario, DoorAndExitWithFireInTheFirstArea) {
    // The fire-rated door keeps G2 out of the fire zone. At 60 s G1 is emptied into G2 as far as the
    // door's 60-second capacity (99) allows: one person; the last one is cut off when the door closes
    // at 90 s. The run ends at 360 s (slot 12); slot 13 keeps the first run's value.
    DoorEnUitgang t("B30");
    t.b.model().brand_Gindex = t.g1;
    compute_scenarios(t.b.model(), t.c, t.b.model().brand_Gindex, t.ui);
    const Model& m = t.b.model();
    controleer(m, t.g1,
               {{0, {0, 100, 0}, {0, 0}},
                {1, {49, 51, 0}, {49, 49}},
                {2, {98, 1, 1}, {99, 98}},
                {3, {99, 1, 0}, {99, 99}},
                {12, {99, 1, 0}, {99, 99}},
                {13, {100, 0, 0}, {100, 100}}});
    EXPECT_EQ(m.resultaten[t.g1].area_lastcalc(0), 12);
    EXPECT_FALSE(m.resultaten[0].has_area(0));
    EXPECT_EQ(fouten(m),
              std::vector<std::string>{"De vluchtroutes in G1 zijn geblokkeerd door brand voordat het "
                                       "gebied ontruimd is @60"});
    EXPECT_EQ(m.foutlijst[1].brandindex, t.g1);
    EXPECT_EQ(m.foutlijst[1].o2, t.g1);
}

TEST(Scenario, TwoExitAreasInOneZone) {
    // G1 (150) feeds G2 over a single door 0.9 m (49 per step) and G3 over a double door 1.2 m (54).
    // G2 (nearer the origin, pulls first) leaves by 55 per step, G3 by 33 per step. In the second run
    // each door carries at most its first-run passers: 91 and 59.
    test::ModelBuilder b;
    int g1 = b.area("G1", 0, 150);
    int g2 = b.area("G2");
    int g3 = b.area("G3");
    for (int i : {g1, g2, g3})
        b.g(i).oppervlakte = 50;
    b.place(g2, -500, 0);
    b.place(g3, 200, 0);
    b.connect(g1, g2, test::kEnkeleDeur, 0.9);
    b.connect(g1, g3, test::kDubbeleDeur, 1.2);
    b.exit(g2, test::kEnkeleDeur, 1.0);
    b.exit(g3, test::kEnkeleDeur, 0.6);
    Calculation c;
    initRekenmodel(b.model(), c);
    test::RecordingObserver ui;
    compute_scenarios(b.model(), c, b.model().brand_Gindex, ui);
    const Model& m = b.model();
    controleer(m, 0, {{1, {82, 47, 0, 21}, {49, 54, 49, 33}}, {2, {150, 0, 0, 0}, {91, 59, 91, 59}}});
    EXPECT_EQ(m.resultaten[0].area_lastcalc(0), 2);
    EXPECT_EQ(m.verbindingen[1].mem_passheen, 91);
    EXPECT_EQ(m.verbindingen[2].mem_passheen, 59);
}

TEST(Scenario, StairIntoAFloorAreaWithoutExitHoldsPersonsInQuarantine) {
    // F1 (60 persons, 3 m up) -> stair 1.2 m (27 per step) -> F0 (20 places, no exit) -> double door
    // 2.0 m -> E -> exit. Persons who come down the stair wait in F0 until the next step; F0's free
    // room limits what the stair may bring.
    test::ModelBuilder b;
    int f1 = b.area("F1", 3.0, 60);
    int f0 = b.area("F0");
    int e = b.area("E");
    b.g(f0).oppervlakte = 5;
    b.connect(f1, f0, test::kTrap, 1.2);
    b.connect(f0, e, test::kDubbeleDeur, 2.0);
    b.exit(e, test::kDubbeleDeur, 2.0);
    Calculation c;
    initRekenmodel(b.model(), c);
    test::RecordingObserver ui;
    compute_scenarios(b.model(), c, b.model().brand_Gindex, ui);
    const Model& m = b.model();
    controleer(m, 0,
               {{1, {0, 40, 20, 0}, {20, 0, 0}},
                {2, {20, 20, 20, 0}, {40, 20, 20}},
                {3, {40, 0, 20, 0}, {60, 40, 40}},
                {4, {60, 0, 0, 0}, {60, 60, 60}}});
    EXPECT_EQ(m.resultaten[0].area_lastcalc(0), 4);
    EXPECT_TRUE(fouten(m).empty());
}

// The two runs of scenario m.brand_Gindex as the driver computes them once the model checks have
// passed, for a model that the checks refuse but whose runs must still be sound.
void compute_runs_without_checks(Model& m, Calculation& c, CalculationObserver& observer) {
    button3Click(m, c, observer);
    store_viewgegevens(m, c);
    c.globstop = false;
    do {
        rekenen_totaal(m, c);
        store_viewgegevens(m, c);
        check_ontruiming(m, c);
    } while (!c.globstop && c.tijd < (m.brand_Gindex == 0 ? c.maxstappen * 30 : 360));
}

// Two stair pairs P0-P3 and Q0-Q3 (stairs 1.2 m, 27 per step) whose upper parts share a single door
// 1.0 m (55 per step); P3 and Q3 each open by such a door onto an exit area (E1, E2: 40 places, exit
// 55 per step). The four parts form one stairwell; Q3 comes before P3 in its level order, so each of
// them makes the door one of its suction connections, and the door's zuig_V_index keeps P3's record.
// Q3 (the ranked entry, 10 persons, 16 places) must push with its own record: over the door towards
// P3 (free 16) and towards E2 (free 40) the shares 16 and 40 scale to 10 as 3 and 7. P3 then holds 3
// and pushes 1 back to Q3 and 2 on to E1. The last person goes round Q3 -> P3 -> Q3 in every later
// step of the first run, since the remainder of a split goes to the first suction connection. The
// model checks refuse any connection between stairwell parts that is no stair, so the runs are
// computed below them.
TEST(Scenario, EachStairPartPushesOverASharedDoorInItsOwnDirection) {
    test::ModelBuilder b;
    int p0 = b.stair_part("P0", 0.0);
    int p3 = b.stair_part("P3", 3.0);
    int q0 = b.stair_part("Q0", 0.0);
    int q3 = b.stair_part("Q3", 3.0);
    b.g(q3).personen = 10;
    b.connect(p0, p3, test::kTrap, 1.2);
    b.connect(q0, q3, test::kTrap, 1.2);
    int door = b.connect(p3, q3, test::kEnkeleDeur, 1.0);
    int e1 = b.area("E1", 3.0);
    int e2 = b.area("E2", 3.0);
    int toE1 = b.connect(p3, e1, test::kEnkeleDeur, 1.0);
    int toE2 = b.connect(q3, e2, test::kEnkeleDeur, 1.0);
    b.exit(e1);
    b.exit(e2);
    Model& m = b.model();
    Calculation c;
    initRekenmodel(m, c);
    test::RecordingObserver ui;

    struct Step {
        int slot;
        int outside, p3, q3, e1, e2;
        int doorHeen, doorTerug, toE1, toE2;
    };
    auto check_steps = [&](const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            auto persons = [&](int i) { return m.resultaten[0].personen(i, s.slot); };
            auto heen = [&](int j) { return m.resultaten[0].passheen(j, s.slot); };
            auto terug = [&](int j) { return m.resultaten[0].passterug(j, s.slot); };
            EXPECT_EQ((std::vector<int>{persons(0), persons(p3), persons(q3), persons(e1), persons(e2),
                                        persons(p0), persons(q0)}),
                      (std::vector<int>{s.outside, s.p3, s.q3, s.e1, s.e2, 0, 0}))
                << "slot " << s.slot;
            EXPECT_EQ((std::vector<int>{heen(door), terug(door), heen(toE1), heen(toE2)}),
                      (std::vector<int>{s.doorHeen, s.doorTerug, s.toE1, s.toE2}))
                << "slot " << s.slot;
        }
    };

    // The first run on its own: the exit areas empty in the step after they fill.
    c.cb_show2derun = false;
    compute_runs_without_checks(m, c, ui);
    check_steps({{0, 0, 0, 10, 0, 0, 0, 0, 0, 0},
                 {1, 0, 0, 1, 2, 7, 1, 3, 2, 7},
                 {2, 9, 0, 1, 0, 0, 2, 4, 2, 7},
                 {3, 9, 0, 1, 0, 0, 3, 5, 2, 7},
                 {60, 9, 0, 1, 0, 0, 60, 62, 2, 7}});
    // Net first-run passers cap the second run: 2 back over the door, 2 to E1, 7 to E2.
    EXPECT_EQ(m.verbindingen[static_cast<std::size_t>(door)].mem_passheen, 0);
    EXPECT_EQ(m.verbindingen[static_cast<std::size_t>(door)].mem_passterug, 2);
    EXPECT_EQ(m.verbindingen[static_cast<std::size_t>(toE1)].mem_passheen, 2);
    EXPECT_EQ(m.verbindingen[static_cast<std::size_t>(toE2)].mem_passheen, 7);

    // The stored second run: Q3 pushes 2 over the door and 7 towards E2 and keeps 1; P3 can push its 2
    // only towards E1, and the exit areas empty in the same step. The person left in Q3 stays there.
    c.cb_show2derun = true;
    m.nrfouten = 0;
    compute_runs_without_checks(m, c, ui);
    check_steps({{0, 0, 0, 10, 0, 0, 0, 0, 0, 0},
                 {1, 9, 0, 1, 0, 0, 0, 2, 2, 7},
                 {2, 9, 0, 1, 0, 0, 0, 2, 2, 7},
                 {60, 9, 0, 1, 0, 0, 0, 2, 2, 7}});
    EXPECT_EQ(m.resultaten[0].area_lastcalc(0), 60);
    EXPECT_EQ(
        fouten(m),
        (std::vector<std::string>{
            "Verbindingstype van verbinding V3 tussen trappenhuis-delen P3 en Q3 moet een trap zijn  @0",
            "Q3 is niet binnen de standtijd van het trappenhuis P0  (= 15'00 min) ontruimd @900"}));
}

} // namespace
} // namespace zob
