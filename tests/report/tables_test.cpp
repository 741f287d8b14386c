// The input tables and the result tables, read back from the written PDF.

#include "calculation/fire_zones.h"
#include "report/tables.h"
#include "report_fixture.h"
#include "util/numbers.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

using test::page_content;
using test::ReportFixture;
using test::shown_at;
using test::shows;

// Only the input tables: no results.
ReportFixture& input_only(ReportFixture& t) {
    t.m().up_to_date = false;
    return t;
}

TEST(ReportInputTables, AreasSortedByCharacterCodeTwentyAPageInGroupsOfFive) {
    ReportFixture t;
    input_only(t);
    // 4 areas of the fixture + 19 more: 23 rows.
    for (int i = 1; i <= 19; ++i) {
        const int g = t.b.area("G" + std::to_string(i), 2.5 * i, i);
        t.b.g(g).oppervlakte = 12.25;
        t.b.g(g).nivo = i == 1 ? 1.0005 : 2.5 * i;
    }
    t.b.g(t.aula).naam = "aula";
    const int trap = t.b.stair_part("Trap", 3.125);
    const auto file = t.write("invoer.pdf");
    // Title page, two pages of areas, one of stairwell parts, one of connections.
    EXPECT_EQ(test::page_count(file), 5);

    const std::string p2 = page_content(file, 2);
    EXPECT_TRUE(shows(p2, "GEBIEDEN"));
    EXPECT_EQ(shown_at(p2, "Opvangcap.[m2]", 210), std::pair(80.0, 40.0));
    EXPECT_EQ(shown_at(p2, "Hellend", 210), std::pair(265.0, 40.0));
    // Capitals before lower case, "G10" before "G2": Berging G1 G10 … G19 G2 … G9 Hal Zaal aula.
    EXPECT_EQ(shown_at(p2, "Berging", 210), std::pair(10.0, 50.0));
    EXPECT_EQ(shown_at(p2, "G1", 210), std::pair(10.0, 56.0));
    EXPECT_EQ(shown_at(p2, "G10", 210), std::pair(10.0, 62.0));
    EXPECT_EQ(shown_at(p2, "G12", 210), std::pair(10.0, 74.0));
    EXPECT_EQ(shown_at(p2, "G13", 210), std::pair(10.0, 86.0));  // blank line after the fifth row
    EXPECT_EQ(shown_at(p2, "G19", 210)->second, 50 + 11 * 6 + 12.0);
    EXPECT_EQ(shown_at(p2, "G9", 210)->second, 50 + 19 * 6 + 18.0);  // the twentieth row
    EXPECT_FALSE(shows(p2, "Hal"));
    EXPECT_TRUE(shows(p2, "V2 2"));
    const std::string p3 = page_content(file, 3);
    EXPECT_TRUE(shows(p3, "GEBIEDEN"));
    EXPECT_EQ(shown_at(p3, "Hal", 210), std::pair(10.0, 50.0));
    EXPECT_EQ(shown_at(p3, "Zaal", 210), std::pair(10.0, 56.0));
    EXPECT_EQ(shown_at(p3, "aula", 210), std::pair(10.0, 62.0));
    EXPECT_FALSE(shows(p3, "Trap"));
    // Values: "0.0##" and "0.0" with the display separator, whole numbers as they are.
    EXPECT_TRUE(shows(p2, "1.001"));
    EXPECT_TRUE(shows(p2, "5.0"));
    EXPECT_TRUE(shows(p2, "12.3"));
    EXPECT_EQ(shown_at(p2, "50", 210), std::pair(115.0, 50.0));

    const std::string p4 = page_content(file, 4);
    EXPECT_TRUE(shows(p4, "TRAPPENHUIZEN"));
    EXPECT_EQ(shown_at(p4, "Trap", 210), std::pair(10.0, 50.0));
    EXPECT_EQ(shown_at(p4, "3.125", 210), std::pair(60.0, 50.0));
    EXPECT_EQ(shown_at(p4, "1.1", 210), std::pair(103.0, 50.0));
    EXPECT_EQ(shown_at(p4, "16", 210), std::pair(217.0, 50.0));
    (void)trap;
}

TEST(ReportInputTables, ConnectionsShowOutsideAndMissingEnds) {
    ReportFixture t;
    input_only(t);
    const int loose = t.b.connect(0, t.hal, test::kEnkeleDeur, 0.85);
    t.b.v(loose).naam = "Los";
    const auto file = t.write("verbindingen.pdf");
    const std::string p = page_content(file, test::page_count(file));
    EXPECT_TRUE(shows(p, "VERBINDINGEN"));
    EXPECT_EQ(shown_at(p, "Type heen", 210), std::pair(152.0, 40.0));
    EXPECT_EQ(shown_at(p, "Type terug", 210), std::pair(225.0, 40.0));
    // The exit (named by the builder after its position) shows "buiten" and no way back.
    const TVerbinding& exit = t.m().verbindingen[4];
    ASSERT_TRUE(exit.uitgang);
    const double exitY = shown_at(p, exit.naam, 210)->second;
    EXPECT_EQ(shown_at(p, "buiten", 210), std::pair(95.0, exitY));
    EXPECT_EQ(shown_at(p, "1.6", 210), std::pair(210.0, exitY));
    EXPECT_EQ(p.find("282 ", 0) == std::string::npos, true);
    const double looseY = shown_at(p, "Los", 210)->second;
    EXPECT_EQ(shown_at(p, "-", 210), std::pair(50.0, looseY));
    EXPECT_EQ(shown_at(p, "0.85", 210)->first, 210.0);
}

// Beyond the fixture: Kantine behind a B60 door from the hall, Magazijn a B30 door further.
struct ComputedWithZones : ReportFixture {
    int kantine = 0;
    int magazijn = 0;
    int trap = 0;
    ComputedWithZones() {
        kantine = b.area("Kantine", 0, 12);
        magazijn = b.area("Magazijn", 0, 0);
        b.g(kantine).oppervlakte = 30;
        b.g(magazijn).oppervlakte = 30;
        b.connect(zaal, kantine, test::kDubbeleDeur, 1.2, "B60");
        b.connect(kantine, magazijn, test::kDubbeleDeur, 1.2, "B30");
        compute();
    }
};

TEST(ReportResultTables, AFireScenarioListsItsB60ZoneWithTenColumns) {
    ComputedWithZones t;
    ASSERT_TRUE(t.m().up_to_date);
    const auto file = t.write("brand.pdf", [&](ReportOptions& o) {
        o.cb_invoer = false;
        for (ScenarioMark& s : o.keuzelijst)
            s.checked = s.entry.scenario == t.hal;
    });
    Model& m = t.m();
    m.brand_Gindex = t.hal;
    bepaal_brandgrenzen(m, t.c);
    const std::string zone = t.c.B60str;
    ASSERT_EQ(zone.find(" " + std::to_string(t.magazijn) + " "), std::string::npos) << zone;
    ASSERT_NE(zone.find(" " + std::to_string(t.kantine) + " "), std::string::npos) << zone;

    const int last = test::page_count(file);
    ASSERT_EQ(last, 3);
    const std::string p = page_content(file, last);
    EXPECT_TRUE(shows(p, "Overzicht personen aantallen per gebied in de bedreigde zone"));
    EXPECT_TRUE(shows(p, "SCENARIO: Brand in gebied Hal"));
    EXPECT_FALSE(p.find("Ontruimingstijd") != std::string::npos);
    EXPECT_EQ(shown_at(p, "Gebied (bedreigd)             Tijd[min]:", 297), std::pair(10.0, 45.0));
    EXPECT_EQ(shown_at(p, "6", 297), std::pair(161.0, 45.0));
    EXPECT_FALSE(shows(p, "15"));
    EXPECT_FALSE(shows(p, "Magazijn"));
    EXPECT_TRUE(shows(p, "Kantine"));
    EXPECT_EQ(shown_at(p, "Aula", 297), std::pair(10.0, 56.0));
    EXPECT_EQ(shown_at(p, "Berging", 297), std::pair(10.0, 62.0));
    EXPECT_EQ(shown_at(p, "50", 297), std::pair(81.0, 62.0));
    EXPECT_TRUE(shows(p, "V2 3"));
}

TEST(ReportResultTables, WithoutFireAllAreasThenStairsAndDashesAfterTheLastStep) {
    ComputedWithZones t;
    Model& m = t.m();
    // A stairwell part with stored counts, and a scenario that ended at step 5.
    t.trap = t.b.stair_part("Trap", 0);
    for (int s = 0; s < kResultSteps; ++s)
        m.resultaten.write(0).store_area(t.trap, s, 7);
    m.resultaten.write(0).set_area_lastcalc(0, 5);
    m.up_to_date = true;
    auto stored = [&m](int area) {
        std::vector<int> values;
        for (int s = 0; s < kResultSteps; ++s)
            values.push_back(m.resultaten[0].personen(area, s));
        return values;
    };
    const auto before = stored(t.trap);
    const auto beforeBerging = stored(t.berging);
    m.brand_Gindex = t.zaal;
    bepaal_brandgrenzen(m, t.c);
    const std::string zoneBefore = t.c.B60str;

    const auto file = t.write("zonder.pdf", [](ReportOptions& o) {
        o.cb_invoer = false;
        for (ScenarioMark& s : o.keuzelijst)
            s.checked = s.entry.scenario == 0;
    });
    const std::string p = page_content(file, test::page_count(file));
    EXPECT_TRUE(shows(p, "Overzicht personen aantallen per gebied in alle gebieden"));
    EXPECT_TRUE(shows(p, "SCENARIO: Ontruiming zonder brand "));
    EXPECT_EQ(shown_at(p, "Ontruimingstijd: 2.5 min", 297), std::pair(100.0, 35.0));
    EXPECT_EQ(shown_at(p, "30", 297), std::pair(191.0, 45.0));
    // Areas by name, then the stairwell part.
    const char* order[] = {"Aula", "Berging", "Hal", "Kantine", "Magazijn", "Zaal"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(shown_at(p, order[k], 297), std::pair(10.0, 56.0 + 6 * k + (k >= 5 ? 6 : 0))) << order[k];
    EXPECT_EQ(shown_at(p, "Trap", 297), std::pair(10.0, 56.0 + 6 * 6 + 6));
    // The stairwell row: 7 up to step 5, "-" after it, even though the store holds 7 there.
    const double trapY = 56.0 + 42;
    EXPECT_EQ(shown_at(p, "7", 297)->second, trapY);
    const std::string row = p.substr(p.find("(Trap) Tj"));
    std::size_t dashes = 0;
    for (std::size_t at = row.find("(-) Tj"); at != std::string::npos; at = row.find("(-) Tj", at + 1))
        ++dashes;
    EXPECT_EQ(dashes, 6u);
    // The store is as it was; the fire zones are as they were before the tables, and the scenario is
    // the one the report set up (no figures here).
    EXPECT_EQ(stored(t.trap), before);
    EXPECT_EQ(stored(t.berging), beforeBerging);
    EXPECT_EQ(m.brand_Gindex, 0);
    EXPECT_EQ(t.c.B60str, zoneBefore);
}

TEST(ReportResultTables, ThirtyRowsStartANewPageAndNumbersFollowTheLocale) {
    set_display_decimal_separator(',');
    ReportFixture t;
    for (int i = 1; i <= 30; ++i)
        t.b.area("R" + std::to_string(100 + i), 0.5, 0);
    t.compute();
    t.m().resultaten.write(0).set_area_lastcalc(0, 45);
    const auto file = t.write("lang.pdf", [](ReportOptions& o) {
        for (ScenarioMark& s : o.keuzelijst)
            s.checked = s.entry.scenario == 0;
    });
    set_display_decimal_separator('.');
    const int pages = test::page_count(file);
    // 33 area rows: 29 on the first results page, the 30th (R127) starts the next at y 56.
    const std::string first = page_content(file, pages - 1);
    const std::string second = page_content(file, pages);
    EXPECT_TRUE(shows(first, "Ontruimingstijd: 22,5 min"));
    EXPECT_TRUE(shows(first, "0.5"));  // the headers keep their full stop
    EXPECT_TRUE(shows(first, "R126"));
    EXPECT_FALSE(shows(first, "R127"));
    EXPECT_EQ(shown_at(second, "R127", 297), std::pair(10.0, 56.0));
    EXPECT_TRUE(shows(second, "SCENARIO: Ontruiming zonder brand "));
    // The input table of the areas uses the decimal comma.
    bool comma = false;
    for (int p = 2; p < pages - 1; ++p)
        comma = comma || shows(page_content(file, p), "0,5");
    EXPECT_TRUE(comma);
}

TEST(ReportResultTables, CellsTakeDashesForZeroAndAfterTheLastStep) {
    Model m;
    m.gebieden.resize(2);
    m.gebieden[1].naam = "A";
    ScenarioBlock& r = m.resultaten.write(3);
    for (int s = 0; s <= 60; ++s)
        r.store_area(1, s, s == 2 ? 0 : 100 - s);
    const auto cells = result_cells(m, 1, 3, 6, 13);
    EXPECT_EQ(cells, (std::vector<std::string>{"A", "100", "99", "-", "97", "96", "95", "94", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(result_cells(m, 1, 3, 60, 10).size(), 10u);
}

} // namespace
} // namespace zob
