/*
 * Runs the whole calculation on generated buildings and tests rules that must hold for any
 * outcome, instead of fixed numbers. A building description goes through genereer_gebouw,
 * initRekenmodel and compute_scenarios, and the results are then read from the model per scenario
 * and time slot. One test checks conservation of persons and the passage limits; the other repeats
 * the run and demands equal results and issue texts.
 */
#include "calculation/analysis.h"
#include "support/building_generator.h"
#include "calculation/drivers.h"
#include "calculation/persons_per_time.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <algorithm>

// Properties every computed scenario must have, on generated buildings with floors, two stairwells,
// doors of various widths and fire ratings, and every fire scenario.

namespace zob {
namespace {

struct Berekend {
    Model m;
    test::RecordingObserver ui;
    // Starts as Refused, so only a value returned by compute_scenarios can satisfy the check for
    // Completed.
    CalculationEnd end = CalculationEnd::Refused;
};

Berekend bereken(const test::Gebouw& opzet) {
    Berekend b{test::genereer_gebouw(opzet), {}};
    Calculation c;
    initRekenmodel(b.m, c);
    b.end = compute_scenarios(b.m, c, -1, b.ui);
    return b;
}

class Invarianten : public ::testing::TestWithParam<test::Gebouw> {};

TEST_P(Invarianten, PersonsAreConservedAndPassersStayWithinCaps) {
    Berekend b = bereken(GetParam());
    const Model& m = b.m;
    ASSERT_EQ(b.end, CalculationEnd::Completed);

    // Counts from 1 because the persons start inside; index 0, the outside, is added only in the
    // sums per slot.
    int totaal = 0;
    for (int i = 1; i <= m.nrgebieden; ++i)
        totaal += m.gebieden[static_cast<std::size_t>(i)].personen;

    int scenarios = 0;
    for (int s = 0; s <= m.nrgebieden; ++s) {
        // Not every index has results, and those without are skipped. The count of scenarios below
        // keeps the test from passing on nothing.
        if (!m.resultaten[s].has_area(0))
            continue;
        ++scenarios;
        const int laatste = m.resultaten[s].area_lastcalc(0);
        // A slot is 30 s, so scenario 0 may last 60 slots or 30 minutes, and the others 12 slots
        // or 6 minutes.
        EXPECT_LE(laatste, s == 0 ? 60 : 12);
        for (int k = 0; k <= laatste; ++k) {
            int som = 0;
            for (int i = 0; i <= m.nrgebieden; ++i) {
                int p = m.resultaten[s].personen(i, k);
                EXPECT_GE(p, 0) << "scenario " << s << " slot " << k << " gebied " << i;
                som += p;
            }
            // Persons who left are counted in area 0, so the sum must equal the starting total in
            // every slot. A failure stops the test here, since later slots would mostly repeat it.
            ASSERT_EQ(som, totaal) << "scenario " << s << " slot " << k;
            for (int j = 1; j <= m.nrverbindingen; ++j) {
                const TVerbinding& v = m.verbindingen[static_cast<std::size_t>(j)];
                int heen = m.resultaten[s].passheen(j, k);
                int terug = m.resultaten[s].passterug(j, k);
                EXPECT_TRUE(heen == 0 || terug == 0) << "scenario " << s << " slot " << k << " " << v.naam;
                EXPECT_LE(heen, std::min(v.maxpersheen, v.tviddheen)) << v.naam;
                EXPECT_LE(terug, std::min(v.maxpersterug, v.tviddterug)) << v.naam;
                // This cap depends on the time: slot 4, for example, is judged at 120 s.
                EXPECT_LE(heen, doorlaat(30 * k, v.dc_heen))
                    << "scenario " << s << " slot " << k << " " << v.naam;
                EXPECT_LE(terug, doorlaat(30 * k, v.dc_terug))
                    << "scenario " << s << " slot " << k << " " << v.naam;
            }
        }
    }
    EXPECT_GT(scenarios, 1);
}

TEST_P(Invarianten, TheSameModelGivesTheSameResults) {
    Berekend a = bereken(GetParam());
    Berekend b = bereken(GetParam());
    // Comparing per scenario first names the one that differs, which the comparison of the whole
    // set cannot.
    for (int s = 0; s <= a.m.nrgebieden; ++s)
        ASSERT_TRUE(a.m.resultaten[s] == b.m.resultaten[s]) << "scenario " << s;
    ASSERT_TRUE(a.m.resultaten == b.m.resultaten);
    ASSERT_EQ(a.m.nrfouten, b.m.nrfouten);
    for (int i = 1; i <= a.m.nrfouten; ++i)
        EXPECT_EQ(a.m.foutlijst[static_cast<std::size_t>(i)].foutstr,
                  b.m.foutlijst[static_cast<std::size_t>(i)].foutstr);
}

std::vector<test::Gebouw> gebouwen() {
    std::vector<test::Gebouw> uit;
    // Size follows from the seed: seed 1 gives 3 floors of 4 areas, seed 6 gives 2 floors of 5.
    for (std::uint32_t zaad = 1; zaad <= 6; ++zaad)
        uit.push_back({2 + static_cast<int>(zaad % 3), 3 + static_cast<int>(zaad % 4), zaad});
    return uit;
}

INSTANTIATE_TEST_SUITE_P(Gebouwen, Invarianten, ::testing::ValuesIn(gebouwen()),
                         [](const ::testing::TestParamInfo<test::Gebouw>& i) {
                             return std::to_string(i.param.verdiepingen) + "x" +
                                    std::to_string(i.param.gebiedenPerVerdieping) + "_zaad" +
                                    std::to_string(i.param.zaad);
                         });

} // namespace
} // namespace zob
