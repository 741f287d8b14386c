/*
 * Runs the checks on a drawn building against small models, each made to break one rule or to sit
 * just inside a limit. A case holds a function that draws the model and the exact issues expected,
 * with their references, texts and order. The parameterised test builds the model, runs all checks
 * through run_checks and compares the issue list as a whole, so an extra or missing text fails
 * too. Two separate tests cover what the table cannot show: the decimal separator with a running
 * time and fire, and a flag that changes between two runs.
 */
#include "support/model_builder.h"
#include "calculation/model_checks.h"
#include "util/numbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace zob {
namespace {

using test::ModelBuilder;
using Issue = std::tuple<int, int, int, std::string>;

// The order of these calls is the order of the expected issues in the table. Moving one changes
// the sequence wherever a case breaks rules of several checks.
void run_checks(Model& m, Calculation& c) {
    check_uitgang_aanwezig(m, c);
    check_trapverbindingen(m, c);
    check_singletrap(m, c);
    check_trapnietbrandwerend(m, c);
    check_verbinding(m, c);
    check_lossegebieden(m, c);
    check_nivos(m, c);
    check_single_uitgang(m, c);
    check_ontruimingszones(m, c);
}

struct CheckCase {
    const char* naam;
    std::function<void(ModelBuilder&)> build;
    // Each issue is connection, area, area and text, with 0 for a reference that does not apply.
    // {1, 1, 2} points to V1 between areas 1 and 2, and {0, 3, 0} to area 3 alone.
    std::vector<Issue> issues;
};

// Two ordinary areas A (1) and B (2) on the given levels joined by V1, and an exit V2 from A.
std::function<void(ModelBuilder&)> pair(double nivoB, const std::string& heen, const std::string& terug,
                                        double breed = 1.0, const std::string& brandwh = "geen") {
    // Captures by value, because the function is stored in the case and runs long after the
    // arguments of pair are gone.
    return [=](ModelBuilder& b) {
        int a = b.area("A", 0.0, 5);
        int c = b.area("B", nivoB, 5);
        int v = b.connect(a, c, heen, breed, brandwh);
        // connect gives both directions the same type, so the way back is overwritten here to
        // allow one-way stairs, ramps and voids.
        b.v(v).typeterug = terug;
        b.exit(a);
    };
}

// Two stairwell parts T0 (1) and T (2) on the given level joined by V1, an exit V2 from T0.
std::function<void(ModelBuilder&)> stairs(double nivo, const std::string& type = test::kTrap,
                                          double breed = 1.0) {
    // The default width of 1.0 m stays below the 1.1 m that stair_part puts in Tbreed_corr.
    // DoorBetweenStairParts passes 1.2 m and gets the width issue.
    return [=](ModelBuilder& b) {
        int t0 = b.stair_part("T0", 0.0);
        int t = b.stair_part("T", nivo);
        b.connect(t0, t, type, breed);
        b.exit(t0);
    };
}

class ModelChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ModelChecks, IssuesInCheckOrderWithTheirReferencesAndTexts) {
    ModelBuilder b;
    GetParam().build(b);
    Calculation c;
    c.tijd = 0;
    b.model().brand_Gindex = 0;
    // The separator is a setting shared by the whole program and appears in the texts, so it is
    // fixed to a comma for the run. It is put back before any expectation is evaluated, so other
    // tests see the old value.
    const char separator = display_decimal_separator();
    set_display_decimal_separator(',');
    run_checks(b.model(), c);
    set_display_decimal_separator(separator);
    std::vector<Issue> found;
    // Slot 0 of the issue list is a filler; the issues start at 1.
    for (int i = 1; i <= b.model().nrfouten; ++i) {
        const Tfout& f = b.model().foutlijst[static_cast<std::size_t>(i)];
        found.emplace_back(f.o1, f.o2, f.o3, f.foutstr);
        EXPECT_EQ(f.tijd, 0);
        EXPECT_EQ(f.brandindex, 0);
    }
    EXPECT_EQ(found, GetParam().issues);
}

const std::string kWidthHeen = "Breedte \"heen\" van verbinding V1 is kleiner dan 0,50";

// Several cases come in pairs around a limit. A step of 0.15 m passes and 0.3 m does not, the
// limit being 0.21 m; stair parts pass at 6.0 m but not at 6.5 m, nor at 2.0 m where 2.1 m is
// needed. A width of 0.5 m passes and 0.49998 m is reported although it would round to 0,50, while
// 0.0 is accepted because it closes the direction. One fault can also give several issues, as a
// 1.5 m difference does in FloorHeightNotBridged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelChecks,
    ::testing::Values(
        CheckCase{"Clean", pair(0.15, test::kEnkeleDeur, test::kEnkeleDeur), {}},
        CheckCase{"NoExit",
                  [](ModelBuilder& b) { b.connect(b.area("A", 0, 1), b.area("B", 0, 1)); },
                  {{0, 0, 0, "Geen uitgangen aanwezig in het gebouw!"},
                   {0, 0, 0, "Geen uitgangen aanwezig. Berekening afgebroken!"}}},
        CheckCase{"StairOneWay",
                  pair(3.0, test::kTrap, test::kEnkeleDeur),
                  {{1, 0, 0, "Verbinding type \"trap\" V1 moet in beide richtingen van het type \"trap\" zijn"}}},
        CheckCase{"StairPartsTooClose",
                  stairs(2.0),
                  {{1, 1, 2, "Nivo verschil tussen trapdelen T0 en Tverbonden door V1 is kleiner dan 2,1m"}}},
        CheckCase{"StairPartsTooFar",
                  stairs(6.5),
                  {{1, 1, 2, "Nivo verschil tussen trapdelen T0 en Tverbonden door V1 is groter dan 6 m"}}},
        CheckCase{"StairPartsSixMetres", stairs(6.0), {}},
        CheckCase{"OpenStairTooHigh",
                  pair(6.5, test::kOpentrap, test::kOpentrap),
                  {{1, 1, 2, "Nivo verschil tussen A en Bverbonden door V1 is groter dan 6 m"}}},
        CheckCase{"StepNotBridged",
                  pair(0.3, test::kEnkeleDeur, test::kEnkeleDeur),
                  {{1, 1, 2,
                    "Nivo verschil tussen vlakke gebieden via V1 (> 0.21 m) moet door een "
                    "trap/hellingbaan/vide worden overbrugd"}}},
        CheckCase{"FloorHeightNotBridged",
                  pair(1.5, test::kEnkeleDeur, test::kEnkeleDeur),
                  {{1, 0, 0,
                    "Verbinding V1 tussen vlakke gebieden met hoogteverschil groter dan 1 m (A en B) moet een trap "
                    "of vide zijn"},
                   {1, 1, 2,
                    "Nivo verschil tussen vlakke gebieden via V1 (> 0.21 m) moet door een "
                    "trap/hellingbaan/vide worden overbrugd"}}},
        CheckCase{"SlopingFloorNotChecked",
                  [](ModelBuilder& b) {
                      pair(1.5, test::kEnkeleDeur, test::kEnkeleDeur)(b);
                      // Setting this on B alone silences the level checks: the same 1.5 m pair
                      // without it gives two issues in FloorHeightNotBridged.
                      b.g(2).hellend = "NEE";
                  },
                  {}},
        CheckCase{"StairOnOneLevel",
                  pair(0.0, test::kTrap, test::kTrap),
                  {{1, 0, 0,
                    "Verbindingstype van verbinding V1 tussen gebieden op hetzelfde nivo (A en B) mag geen (open) "
                    "trap zijn"}}},
        CheckCase{"RampOneWayAndTooHigh",
                  pair(1.5, test::kHellingbaan, test::kGang),
                  {{1, 0, 0,
                    "Verbinding type \"hellingbaan\" V1 moet in beide richtingen van het type \"hellingbaan\" zijn"},
                   {1, 1, 2, "Nivo verschil tussen A en Bis > 1 m  : V1 mag geen type \"hellingbaan\" zijn"},
                   {1, 0, 0,
                    "Verbinding V1 tussen vlakke gebieden met hoogteverschil groter dan 1 m (A en B) moet een trap "
                    "of vide zijn"},
                   {1, 1, 2,
                    "Nivo verschil tussen vlakke gebieden via V1 (> 0.21 m) moet door een "
                    "trap/hellingbaan/vide worden overbrugd"}}},
        CheckCase{"VoidOneWayWithRating",
                  pair(3.0, test::kVide, test::kGang, 1.0, "B30"),
                  {{1, 0, 0, "Verbinding type \"vide\" V1 moet in beide richtingen van het type \"vide\" zijn"},
                   {1, 0, 0, "Open verbinding (vide) V1tussen A en B mag geen brandwerendheid hebben."},
                   {1, 1, 2,
                    "Nivo verschil tussen vlakke gebieden via V1 (> 0.21 m) moet door een "
                    "trap/hellingbaan/vide worden overbrugd"}}},
        CheckCase{"WidthJustBelowHalfMetre", pair(0.0, test::kEnkeleDeur, test::kEnkeleDeur, 0.49998),
                  {{1, 0, 0, kWidthHeen},
                   {1, 0, 0, "Breedte \"terug\" van verbinding V1 is kleiner dan 0,50"}}},
        CheckCase{"WidthHalfMetre", pair(0.0, test::kEnkeleDeur, test::kEnkeleDeur, 0.5), {}},
        CheckCase{"WidthZeroClosesTheDirection", pair(0.0, test::kEnkeleDeur, test::kEnkeleDeur, 0.0), {}},
        CheckCase{"NegativeWidth",
                  [](ModelBuilder& b) {
                      pair(0.0, test::kEnkeleDeur, test::kEnkeleDeur)(b);
                      // A negative width gives only its own text; the text for widths under 0,50
                      // does not follow as well.
                      b.v(1).breedterug = -0.5;
                  },
                  {{1, 0, 0, "Negatieve breedte van verbinding V1 is niet toegestaan "}}},
        CheckCase{"NotLinked",
                  [](ModelBuilder& b) {
                      int a = b.area("A", 0.0, 1);
                      // V1 joins an area to itself. V2 starts at the outside without being flagged
                      // as an exit, so it counts as badly linked, while the real exit V3 also
                      // touches index 0 and passes.
                      b.connect(a, a);
                      b.connect(0, a);
                      b.exit(a);
                  },
                  {{1, 0, 0, "Verbinding V1 is niet (goed) aan verschillende gebieden gekoppeld "},
                   {2, 0, 0, "Verbinding V2 is niet (goed) aan verschillende gebieden gekoppeld "}}},
        CheckCase{"ProtectedRoutes",
                  [](ModelBuilder& b) {
                      int a = b.area("A", 0.0, 1);
                      int vr = b.area("VR");
                      int extra = b.area("XVR");
                      b.g(vr).beschermdVR = "JA";
                      b.g(extra).beschermdVR = "EXTRA";
                      // V1 keeps the default rating "geen", which a route marked JA does not
                      // accept. For the EXTRA route V2 with B20 falls short and V3 with B30 is
                      // just enough, so V3 gives no issue.
                      b.connect(vr, a);
                      b.connect(a, extra, test::kEnkeleDeur, 1.0, "B20");
                      b.connect(a, extra, test::kEnkeleDeur, 1.0, "B30");
                      b.exit(a);
                  },
                  {{1, 0, 0, "Verbinding V1 tussen (verblijfs)gebied en beschermde VR moet brandwerend zijn "},
                   {2, 0, 0,
                    "Verbinding V2 tussen (verblijfs)gebied en extra beschermde VR moet minimaal B30 brandwerend "
                    "zijn "}}},
        CheckCase{"VoidAsExit",
                  [](ModelBuilder& b) { b.exit(b.area("A", 0.0, 1), test::kVide); },
                  {{1, 0, 0, "Vide mag geen uitgang zijn (niet met buiten verbonden zijn): V1"}}},
        CheckCase{"SecondStairBetweenTheSameAreas",
                  [](ModelBuilder& b) {
                      pair(3.0, test::kTrap, test::kTrap)(b);
                      // V1 is already a stair between these areas and V2 is the exit, so this is
                      // V3. It runs from 2 to 1, which shows that direction does not matter, and
                      // only the later stair is reported.
                      b.connect(2, 1, test::kTrap);
                  },
                  {{3, 0, 0, "Trap V3 is niet de enige (trap-)verbinding tussen  B en A"}}},
        CheckCase{"StairEndAtAnExit",
                  [](ModelBuilder& b) {
                      stairs(3.0)(b);
                      // T0 already has exit V2, so marking it as a stair end creates the conflict.
                      // The issue therefore refers to V2 and area 1.
                      b.g(1).trapeinde = "JA";
                  },
                  {{2, 1, 0, "Trap gedeelte T0 is een eindstuk, maar zit ook aan een uitgang "}}},
        CheckCase{"DoorBetweenStairParts",
                  stairs(3.0, test::kEnkeleDeur, 1.2),
                  {{1, 1, 2, "Verbindingstype van verbinding V1 tussen trappenhuis-delen T0 en T moet een trap zijn "},
                   {1, 0, 0,
                    "Verbindingstrap V1 tussen trappenhuis-delen T0 en T is breder dan de trap in de "
                    "trappehuisdelen "},
                   {0, 1, 0, "Trap gebied T0 is niet verbonden met een andere verdieping "},
                   {0, 2, 0, "Trap gebied T is niet verbonden met een andere verdieping "},
                   {1, 1, 2,
                    "Nivo verschil tussen vlakke gebieden via V1 (> 0.21 m) moet door een "
                    "trap/hellingbaan/vide worden overbrugd"}}},
        CheckCase{"StairPartAboveItsFloor",
                  [](ModelBuilder& b) {
                      stairs(3.0)(b);
                      // The door V3 crosses 0.3 m between A and T0, more than the allowed 0.21 m.
                      // Two checks notice it, one for an area meeting a stairwell and one for flat
                      // areas in general, hence two issues with the same references.
                      int a = b.area("A", 0.3, 1);
                      b.connect(a, 1, test::kEnkeleDeur);
                  },
                  {{3, 3, 1, "Nivo verschil via verbinding V3 tussen een gebied en een trappenhuis is te groot (> 0,21 m)"},
                   {3, 3, 1,
                    "Nivo verschil tussen vlakke gebieden via V3 (> 0.21 m) moet door een "
                    "trap/hellingbaan/vide worden overbrugd"}}},
        CheckCase{"LooseAreas",
                  [](ModelBuilder& b) {
                      b.exit(b.area("A", 0.0, 1));
                      // Leeg has neither connections nor persons and is passed over in silence;
                      // Los differs only in its 3 persons and is reported.
                      b.area("Leeg");
                      b.area("Los", 0.0, 3);
                  },
                  {{0, 3, 0,
                    "Gebied Los is niet verbonden met een ander gebied/buiten, maar er zijn wel pers. aanwezig "}}},
        CheckCase{"ThreeExits",
                  [](ModelBuilder& b) {
                      int a = b.area("Kamer", 0.0, 1);
                      // Three exits on one area give a single issue that states the number, not
                      // one for each surplus exit.
                      b.exit(a);
                      b.exit(a);
                      b.exit(a);
                  },
                  {{0, 1, 0, "Per gebied max. 1 uitgang toegestaan: Kamer heeft 3 uitgangen! Combineer meerdere uitgangen"}}},
        CheckCase{"ZonesOverADoorAndAnOpenStair",
                  [](ModelBuilder& b) {
                      pair(0.0, test::kEnkeleDeur, test::kEnkeleDeur)(b);
                      int c = b.area("C", 3.0, 1);
                      b.connect(1, c, test::kOpentrap, 1.0);
                      // Three different zones make both connections wrong. The door V1 gives one
                      // issue, but the open stair V3 gives two: the one about open stairs comes
                      // earlier in the check order, the other follows with the zone check. In the
                      // zone issues the second area is referenced first, as in {1, 2, 1}, although
                      // the text names A first.
                      b.g(1).ontruimingszone = "1";
                      b.g(2).ontruimingszone = "2";
                      b.g(c).ontruimingszone = "3";
                  },
                  {{3, 0, 0, "Open trap of vide V3 mag alleen twee gebieden in dezelfde ontruimingszone verbinden "},
                   {1, 2, 1, "Direct verbonden gebieden A en B moeten deel uitmaken van dezelfde ontruimingszone!"},
                   {3, 3, 1, "Direct verbonden gebieden A en C moeten deel uitmaken van dezelfde ontruimingszone!"}}}),
    [](const auto& info) { return std::string(info.param.naam); });

TEST(ModelChecks, WidthLimitUsesTheDisplaySeparator) {
    ModelBuilder b;
    pair(0.0, test::kEnkeleDeur, test::kEnkeleDeur, 0.3)(b);
    Calculation c;
    // A time and a fire other than 0 show that the issue takes both from the current state; in the
    // table cases they are always 0.
    c.tijd = 90;
    b.model().brand_Gindex = 2;
    const char separator = display_decimal_separator();
    set_display_decimal_separator('.');
    check_verbinding(b.model(), c);
    // Restored before the assertion below, which leaves the test at once on failure and would
    // otherwise skip this.
    set_display_decimal_separator(separator);
    // Both directions are 0.3 m wide, so one issue each is expected; the slots are read only when
    // the count is right.
    ASSERT_EQ(b.model().nrfouten, 2);
    EXPECT_EQ(b.model().foutlijst[1].foutstr, "Breedte \"heen\" van verbinding V1 is kleiner dan 0.50");
    EXPECT_EQ(b.model().foutlijst[1].tijd, 90);
    EXPECT_EQ(b.model().foutlijst[1].brandindex, 2);
}

TEST(ModelChecks, LooseAreaWithoutPersonsBecomesDummyAndBackWhenJoined) {
    ModelBuilder b;
    int a = b.area("A", 0.0, 1);
    b.exit(a);
    int leeg = b.area("Leeg");
    Calculation c;
    check_lossegebieden(b.model(), c);
    EXPECT_TRUE(b.g(leeg).dummy);
    EXPECT_FALSE(b.g(a).dummy);
    // The flag is worked out anew on each run: once a connection exists, the next check clears it.
    // Neither run adds an issue, because the area holds no persons.
    b.connect(a, leeg);
    check_lossegebieden(b.model(), c);
    EXPECT_FALSE(b.g(leeg).dummy);
    EXPECT_EQ(b.model().nrfouten, 0);
}

} // namespace
} // namespace zob
