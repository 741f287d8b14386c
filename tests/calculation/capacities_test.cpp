/*
 * Checks the figures that a run derives from a model before it moves a person: flows through
 * connections, caps per run and per step, neighbour lists and the receiving capacity of areas. The
 * tests build a small model with ModelBuilder, call the calculation's steps directly and read the
 * outcome back from the model's own records. Order matters: dc_verbindingen first stores the flows
 * and run caps in the connections, and pre_rekenen then gives the whole numbers per step. The
 * extreme values instead go through compute_scenarios on the example building, where the outcome
 * is either a CalculationError naming the record or a completed run.
 */
#include "calculation/analysis.h"
#include "calculation/calc_error.h"
#include "calculation/capacities.h"
#include "calculation/drivers.h"
#include "model/projectfile.h"
#include "support/model_builder.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zob {
namespace {

using test::ModelBuilder;

struct DcCase {
    std::string type;
    // Width in metres, given to both directions of the connection.
    double breed;
    long double rate; // persons per metre per minute; < 0 means the fixed 37 per minute
    // Whole persons per step. The figures fit 30 times the flow per second with the fraction
    // dropped: 0.9 m at 110 gives 1.65 per second, 49.5 per step, so 49.
    int perStep;
};

class FlowCapacity : public ::testing::TestWithParam<DcCase> {};

TEST_P(FlowCapacity, FollowsTypeInSubstringOrderAndWidth) {
    const DcCase& k = GetParam();
    ModelBuilder b;
    int a = b.area("A");
    int c2 = b.area("B");
    int v = b.connect(a, c2, k.type, k.breed);
    Calculation c;
    test::RecordingObserver ui;
    // Worked out in long double and narrowed to double once at the end, because the comparison
    // below is exact; rounding in between could change the last bit. The fixed rate leaves the
    // width out, which is why 0.9 m and 3.0 m of that type share one outcome.
    const double expected = k.rate < 0
                                ? static_cast<double>(37.0L / 60.0L)
                                : static_cast<double>(static_cast<long double>(k.breed) * k.rate / 60.0L);
    EXPECT_EQ(bereken_dc(b.model(), c, ui, v, true), expected);
    EXPECT_EQ(bereken_dc(b.model(), c, ui, v, false), expected);
    // dc_verbindingen stores the flows per second in the connection; only after it can pre_rekenen
    // give the numbers per step.
    dc_verbindingen(b.model(), c, ui);
    pre_rekenen(b.model(), c);
    EXPECT_EQ(b.v(v).dt_maxpassheen, k.perStep);
    EXPECT_EQ(b.v(v).dt_maxpassterug, k.perStep);
    EXPECT_TRUE(ui.messages.empty());
}

// The name decides the rate by the text found in it, so the order of the searches counts: the
// single door with "< 135°" in its name must still get 110, while "andere doorgang" gets 135.
// Several rows end on a half to show that the count is cut and not rounded: 1.0 m at 135 gives
// 67.5 per step, so 67. A width of zero gives zero without a message.
INSTANTIATE_TEST_SUITE_P(
    PassageTypes, FlowCapacity,
    ::testing::Values(DcCase{test::kEnkeleDeur, 0.9, 110, 49}, DcCase{test::kEnkeleDeur, 1.2, 110, 66},
                      DcCase{"enkele deur (ohoek < 135°)", 0.9, 110, 49},
                      DcCase{test::kDubbeleDeur, 1.2, 90, 54}, DcCase{test::kDubbeleDeur, 0.9, 90, 40},
                      DcCase{test::kGang, 2.0, 90, 90}, DcCase{test::kTegenBestaand, 0.9, 90, 40},
                      DcCase{test::kTegenNieuw, 1.2, 90, 54}, DcCase{test::kTegen37, 0.9, -1, 18},
                      DcCase{test::kTegen37, 3.0, -1, 18}, DcCase{"doorgang (45 p/m.min)", 1.0, 45, 22},
                      DcCase{"doorgang (90 p/m.min)", 1.0, 90, 45}, DcCase{"andere doorgang", 1.0, 135, 67},
                      DcCase{test::kHellingbaan, 1.1, 90, 49}, DcCase{test::kVide, 3.0, 0, 0},
                      DcCase{test::kGang, 0.0, 90, 0}));

struct StairCase {
    // Level of the upper area in metres; the lower one is at 0, so this is also the height the
    // stair bridges.
    double nivoVerschil;
    double rate; // persons per metre per second
};

class StairRate : public ::testing::TestWithParam<StairCase> {};

TEST_P(StairRate, BandsByLevelDifferenceWithFloor) {
    const StairCase& k = GetParam();
    ModelBuilder b;
    int a = b.area("Onder", 0.0);
    int c2 = b.area("Boven", k.nivoVerschil);
    int v = b.connect(a, c2, test::kTrap, 1.2);
    Calculation c;
    test::RecordingObserver ui;
    EXPECT_DOUBLE_EQ(calc_trap_45_90(b.model(), c, v), k.rate);
    // Exact on purpose: the flow must be the width times the very rate calc_trap_45_90 returns,
    // multiplied in long double and narrowed once.
    EXPECT_EQ(bereken_dc(b.model(), c, ui, v, true),
              static_cast<double>(static_cast<long double>(b.v(v).breedheen) *
                                  static_cast<long double>(calc_trap_45_90(b.model(), c, v))));
}

// Up to 1 m the rate is 1.5 and up to 4 m it is 0.75, both bounds included. Above 4 m it falls by
// 0.1875 per metre: 6 m gives 0.75 - 2 * 0.1875 = 0.375. At 7.9 m the line would give 0.01875, so
// the floor of 0.034 takes over and holds from there on.
INSTANTIATE_TEST_SUITE_P(Levels, StairRate,
                         ::testing::Values(StairCase{0.5, 1.5}, StairCase{1.0, 1.5}, StairCase{1.00001, 0.75},
                                           StairCase{3.0, 0.75}, StairCase{4.0, 0.75},
                                           StairCase{4.00001, 0.749998125}, StairCase{6.0, 0.375},
                                           StairCase{7.0, 0.1875}, StairCase{7.9, 0.034},
                                           StairCase{8.0, 0.034}, StairCase{12.0, 0.034}));

// A difference of 3 m falls in the 0.75 band, and 0.75 * 1.2 m = 0.9 persons per second. As a
// plain TEST it stays apart from the parameterised tests, which GoogleTest registers under the
// prefix Levels.
TEST(StairRate, StairOfOneAndAHalfMetreIsNinePersonsPerTenSeconds) {
    ModelBuilder b;
    int v = b.connect(b.area("A", 0.0), b.area("B", 3.0), test::kTrap, 1.2);
    Calculation c;
    test::RecordingObserver ui;
    EXPECT_DOUBLE_EQ(bereken_dc(b.model(), c, ui, v, true), 0.9);
}

TEST(FlowCapacity, UnknownTypeGivesZeroAndItsMessagePerDirection) {
    ModelBuilder b;
    int v = b.connect(b.area("A"), b.area("B"), "raam", 1.0);
    b.v(v).naam = "Raam";
    // A different unknown type each way shows which text belongs to which direction: the heen
    // message quotes both types, the terug message neither.
    b.v(v).typeterug = "luik";
    Calculation c;
    test::RecordingObserver ui;
    EXPECT_EQ(bereken_dc(b.model(), c, ui, v, true), 0.0);
    EXPECT_EQ(bereken_dc(b.model(), c, ui, v, false), 0.0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], "geen correct deurtype gevonden bij verbinding 1 Raam raam luik");
    EXPECT_EQ(ui.messages[1], "geen deurtype gevonden bij verbinding 1 Raam");
}

// The analysis forms both directions of a connection together; with other types or widths each way,
// each direction must get what it gets alone, and the messages of unknown types come heen first.
TEST(FlowCapacity, EachDirectionOfAConnectionFollowsItsOwnType) {
    // Crossing the list with itself gives 36 connections, so that each type meets every other one,
    // and itself, in the opposite direction.
    const std::vector<std::string> types{test::kEnkeleDeur, test::kTegenBestaand, test::kTegen37, test::kTrap,
                                         test::kVide, "raam"};
    ModelBuilder b;
    const int a = b.area("A");
    // The level of 3.0 gives the stair type a height difference to be rated by.
    const int z = b.area("Z", 3.0);
    for (const std::string& heen : types)
        for (const std::string& terug : types) {
            const int v = b.connect(a, z, heen, 1.2);
            b.v(v).typeterug = terug;
            // Narrower than the 1.2 heen, so a direction that took the other's width would show up
            // even where the types are equal.
            b.v(v).breedterug = 0.9;
            // With 9999 entered, a lower run cap in the checks below can only come from the type.
            b.v(v).maxpersheen = 9999;
            b.v(v).maxpersterug = 9999;
        }
    Calculation c;
    // Collects the messages of the separate calls, heen before terug for each connection; this is
    // the order the combined pass has to reproduce.
    test::RecordingObserver alleen;
    std::vector<std::pair<double, double>> verwacht;
    for (int v = 1; v <= b.model().nrverbindingen; ++v) {
        const double heen = bereken_dc(b.model(), c, alleen, v, true);
        const double terug = bereken_dc(b.model(), c, alleen, v, false);
        verwacht.emplace_back(heen, terug);
    }
    test::RecordingObserver samen;
    dc_verbindingen(b.model(), c, samen);
    // Compared here because bereken_buren is handed the same observer further down.
    EXPECT_EQ(samen.messages, alleen.messages);
    for (int v = 1; v <= b.model().nrverbindingen; ++v) {
        const TVerbinding& k = b.v(v);
        const std::string geval = k.typeheen + " / " + k.typeterug;
        // Connections count from 1 and the vector from 0, hence v - 1.
        EXPECT_EQ(k.dc_heen, verwacht[static_cast<std::size_t>(v - 1)].first) << geval;
        EXPECT_EQ(k.dc_terug, verwacht[static_cast<std::size_t>(v - 1)].second) << geval;
        // Only the heen type is looked at: a void there closes both directions, whereas a void as
        // terug type alone leaves both run caps as they are.
        const bool vide = k.typeheen == test::kVide;
        EXPECT_EQ(k.maxpassheen, vide ? 0 : k.typeheen == test::kTegenBestaand ? 60 : 9999) << geval;
        EXPECT_EQ(k.maxpassterug, vide ? 0 : k.typeterug == test::kTegenBestaand ? 60 : 9999) << geval;
    }
    // The neighbour entries: the area at the far end is reached against the connection (terug).
    bereken_buren(b.model(), c, samen);
    // Every connection starts at this area, so its neighbour entry k belongs to connection k.
    ASSERT_EQ(b.g(a).nrburen, b.model().nrverbindingen);
    for (int k = 1; k <= b.g(a).nrburen; ++k)
        EXPECT_EQ(b.g(a).buren[static_cast<std::size_t>(k)].dc, verwacht[static_cast<std::size_t>(k - 1)].second);
}

TEST(FlowCapacity, DeletedConnectionHasNone) {
    ModelBuilder b;
    int v = b.connect(b.area("A"), b.area("B"), test::kGang, 1.0);
    // Without this mark the corridor would give 1.0 * 90 / 60 = 1.5 persons per second.
    b.v(v).deleted = true;
    Calculation c;
    test::RecordingObserver ui;
    EXPECT_EQ(bereken_dc(b.model(), c, ui, v, true), 0.0);
}

struct CapCase {
    std::string type;
    // The cap entered by the user; 9999 leaves the limit to the type.
    int maxpers;
    // Expected cap for the run, the lower of the entered cap and the type's own limit: 40 entered
    // against 60 gives 40.
    int maxpass;
    // Expected limit of the type by itself, which the entered cap doesn't change: it stays 60 when
    // 40 is entered.
    int tvidd;
};

class RunCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(RunCaps, DoorsAgainstEscapeDirectionAndVoids) {
    const CapCase& k = GetParam();
    ModelBuilder b;
    int v = b.connect(b.area("A"), b.area("B"), k.type, 1.0);
    // An open corridor on the way back, so that a zero there can only come from a void in the heen
    // direction.
    b.v(v).typeterug = test::kGang;
    b.v(v).maxpersheen = k.maxpers;
    // A count left over from an earlier run, which dc_verbindingen has to set back to zero.
    b.v(v).passheen = 12;
    Calculation c;
    test::RecordingObserver ui;
    dc_verbindingen(b.model(), c, ui);
    EXPECT_EQ(b.v(v).maxpassheen, k.maxpass);
    EXPECT_EQ(b.v(v).tviddheen, k.tvidd);
    EXPECT_EQ(b.v(v).passheen, 0);
    const bool vide = k.type == test::kVide;
    EXPECT_EQ(b.v(v).maxpassterug, vide ? 0 : 9999);
    EXPECT_EQ(b.v(v).tviddterug, vide ? 0 : 9999);
    // The run set-up restores the door caps from the entered cap; other types keep their run cap.
    b.v(v).maxpassheen = 5;
    pre_rekenen(b.model(), c);
    // A type with "tegen" in its name must return from 5 to its cap, and any other must keep the
    // 5, which shows that pre_rekenen leaves it alone.
    const bool tegen = k.type.find("tegen") != std::string::npos;
    EXPECT_EQ(b.v(v).maxpassheen, tegen ? k.maxpass : 5);
}

INSTANTIATE_TEST_SUITE_P(
    Types, RunCaps,
    ::testing::Values(CapCase{test::kTegenBestaand, 9999, 60, 60}, CapCase{test::kTegenBestaand, 40, 40, 60},
                      CapCase{test::kTegenNieuw, 9999, 37, 37}, CapCase{test::kTegen37, 9999, 9999, 9999},
                      CapCase{test::kTegen37, 25, 25, 9999}, CapCase{test::kGang, 120, 120, 9999},
                      CapCase{test::kVide, 9999, 0, 0}));

TEST(Neighbours, OneEntryPerEndInConnectionOrderExitsGiveNone) {
    ModelBuilder b;
    int a = b.area("A");
    int t = b.stair_part("T", 0.0);
    int x = b.area("X");
    int v1 = b.connect(a, t, test::kEnkeleDeur, 0.9);
    int v2 = b.connect(x, a, test::kGang, 2.0);
    b.exit(a);
    int gone = b.area("Weg");
    // A connection to an area that is deleted afterwards: it must not count as a neighbour
    // although the connection itself is still there.
    b.connect(gone, a);
    b.g(gone).deleted = true;
    Calculation c;
    test::RecordingObserver ui;
    bereken_buren(b.model(), c, ui);
    const Tgebied& ga = b.g(a);
    ASSERT_EQ(ga.nrburen, 2);
    EXPECT_EQ(ga.buren[1].g_index, t);
    EXPECT_EQ(ga.buren[1].v_index, v1);
    // heen tells whether the connection runs from the neighbour into the area holding the entry.
    // v1 runs from a to t, so it is false here and true in the entry of t below.
    EXPECT_FALSE(ga.buren[1].heen);
    EXPECT_TRUE(ga.buren[1].trappenhuis);
    EXPECT_EQ(ga.buren[2].g_index, x);
    EXPECT_EQ(ga.buren[2].v_index, v2);
    EXPECT_TRUE(ga.buren[2].heen);
    EXPECT_FALSE(ga.buren[2].trappenhuis);
    // 2.0 m of corridor at 90 per minute is 3.0 per second. dc_verbindingen was not called, so
    // bereken_buren supplies the flow itself.
    EXPECT_DOUBLE_EQ(ga.buren[2].dc, 3.0);
    ASSERT_EQ(b.g(t).nrburen, 1);
    EXPECT_TRUE(b.g(t).buren[1].heen);
    // Area 0 takes in the persons who have left the building; the exit gives it no neighbour
    // either.
    EXPECT_EQ(b.g(0).nrburen, 0);
}

struct OpvangCase {
    std::string naam;
    bool trappenhuis;
    bool zuiger;
    double oppervlakte;
    int uopvang;
    int treden;
    double breed;
    double bovenbordes;
    double tussenbordes;
    double expected;
};

class ReceivingCapacity : public ::testing::TestWithParam<OpvangCase> {};

TEST_P(ReceivingCapacity, TruncatesAreasAndRoundsStairPartsHalfToEven) {
    const OpvangCase& k = GetParam();
    ModelBuilder b;
    int g = k.trappenhuis ? b.stair_part("T", 0) : b.area("A");
    b.g(g).oppervlakte = k.oppervlakte;
    b.g(g).Uopvangcapaciteit = k.uopvang;
    b.g(g).Treden = k.treden;
    b.g(g).Tbreed = k.breed;
    b.g(g).Tbreed_corr = 1.1;
    b.g(g).ToppBovenbordes = k.bovenbordes;
    b.g(g).ToppTussenbordes = k.tussenbordes;
    // The index and the count are set together, so that the part either has a suction area or has
    // none; -1 stands for none.
    b.g(g).zuiggebied_index = k.zuiger ? 1 : -1;
    b.g(g).nrzuigverbindingen = k.zuiger ? 1 : 0;
    // Set beforehand to show that calc_opvangcap clears it.
    b.g(g).pers_GE200 = true;
    Calculation c;
    calc_opvangcap(b.model(), c);
    EXPECT_EQ(b.g(g).opvangcapaciteit, k.expected);
    EXPECT_FALSE(b.g(g).pers_GE200);
    EXPECT_EQ(b.g(0).opvangcapaciteit, 999999);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ReceivingCapacity,
    ::testing::Values(OpvangCase{"25 m2 by 2", false, false, 25, 2, 0, 0, 0, 0, 50},
                      OpvangCase{"12.9 m2 by 4", false, false, 12.9, 4, 0, 0, 0, 0, 51},
                      OpvangCase{"stair 1.2 m", true, false, 0, 4, 16, 1.2, 4.0, 3.5, 46},
                      OpvangCase{"narrow stair", true, false, 0, 4, 16, 1.1, 4.0, 3.5, 38},
                      OpvangCase{"half down to even", true, false, 0, 4, 5, 1.0, 0, 0, 2},
                      OpvangCase{"half up to even", true, false, 0, 4, 3, 1.0, 0, 0, 2},
                      OpvangCase{"half to zero", true, false, 0, 4, 1, 1.0, 0, 0, 0},
                      OpvangCase{"suction part top landing", true, true, 0, 4, 16, 1.2, 0.625, 3.5, 2},
                      OpvangCase{"suction part up", true, true, 0, 4, 16, 1.2, 0.875, 3.5, 4},
                      OpvangCase{"most treads", true, false, 0, 4, 2147483647, 1.0, 0, 0, 1073741824}),
    [](const auto& info) {
        std::string n = info.param.naam;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "12.9 m2
        // by 4" becomes "12_9_m2_by_4". The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(PerStepCaps, ClearRunFlagsOfLiveAreas) {
    ModelBuilder b;
    int a = b.area("A");
    b.g(a).plekvrij = true;
    b.g(a).quarantaine = 4;
    b.g(a).trapeinde = "JA";
    int t = b.stair_part("T", 0);
    // The same mark on a stair part must survive; pre_rekenen puts it back to "NEE" for the
    // ordinary area only.
    b.g(t).trapeinde = "JA";
    Calculation c;
    pre_rekenen(b.model(), c);
    EXPECT_FALSE(b.g(a).plekvrij);
    EXPECT_EQ(b.g(a).quarantaine, 0);
    EXPECT_EQ(b.g(a).trapeinde, "NEE");
    EXPECT_EQ(b.g(t).trapeinde, "JA");
}

// One value of the example building entered in the side panel far beyond what a capacity can hold: in
// its top stairwell part (no suction area, so every stair figure counts), its first area with persons
// or its first exit.
struct Extreme {
    std::string naam;
    // Changes one record and leaves the other two alone. A plain function pointer is enough
    // because the lambdas in the table capture nothing.
    void (*invullen)(Tgebied& trap, Tgebied& gebied, TVerbinding& uitgang);
    // The message given the names of those three; empty when the value, however large, can still be
    // computed.
    std::string (*melding)(const std::string& trap, const std::string& gebied, const std::string& uitgang);
};

// The message functions share one signature so that each fits Extreme::melding, and leave the
// names they don't use unnamed. The texts are compared in full, so a change of wording in the
// calculation has to be made here too.
std::string trap_melding(const std::string& trap, const std::string&, const std::string&) {
    return "De opvangcapaciteit van trappenhuisdeel " + trap +
           " is niet te berekenen: controleer \"Gecorr. breedte trap [m]\", \"Aantal treden\" en de "
           "bordessen";
}

std::string gebied_melding(const std::string&, const std::string& gebied, const std::string&) {
    return "De opvangcapaciteit van gebied " + gebied +
           " is niet te berekenen: controleer \"Opvang opp [m2]\" en \"Opvangcap. (pers/m2)\"";
}

std::string heen_melding(const std::string&, const std::string&, const std::string& uitgang) {
    return "De capaciteit van verbinding " + uitgang +
           " is niet te berekenen: controleer \"Breedte [m] (heen)\"";
}

std::string terug_melding(const std::string&, const std::string&, const std::string& uitgang) {
    return "De capaciteit van verbinding " + uitgang +
           " is niet te berekenen: controleer \"Breedte [m] (terug)\"";
}

// The empty text tells the test to expect a completed run instead of an error.
std::string geen_melding(const std::string&, const std::string&, const std::string&) {
    return "";
}

// GoogleTest finds this by argument lookup and prints the name of a failing case; otherwise it
// would print the bytes of the struct.
void PrintTo(const Extreme& k, std::ostream* out) {
    *out << k.naam;
}

class ExtremeValues : public ::testing::TestWithParam<Extreme> {};

TEST_P(ExtremeValues, StopTheCalculationWithTheRecordToMend) {
    const Extreme& k = GetParam();
    Model m;
    m.init("/opt/zobrelin", ::testing::TempDir() + "/zob_extreme_values");
    test::RecordingUi ui;
    ProjectData data;
    // The examples directory is reached from two levels above the test data.
    const std::filesystem::path voorbeeld =
        std::filesystem::path(ZOB_TEST_DATA).parent_path().parent_path() / "examples" / "kantoorgebouw.zbr";
    ASSERT_TRUE(read_inputfile(m, ui, voorbeeld.string(), data));
    int trap = 0, gebied = 0, uitgang = 0;
    // Counting down leaves the lowest index in gebied, the first area with persons. For the
    // stairwell the level decides, and among parts of equal level the highest index stays, since
    // only a strictly higher one replaces it.
    for (int i = m.nrgebieden; i >= 1; --i) {
        const Tgebied& g = m.gebieden[static_cast<std::size_t>(i)];
        if (g.soort == "trappenhuis" &&
            (trap == 0 || g.nivo > m.gebieden[static_cast<std::size_t>(trap)].nivo))
            trap = i;
        else if (g.soort == "gebied" && g.personen > 0)
            gebied = i;
    }
    for (int j = m.nrverbindingen; j >= 1; --j)
        if (m.verbindingen[static_cast<std::size_t>(j)].uitgang)
            uitgang = j;
    // Records count from 1, so 0 means that none was found; going on would put the value into the
    // record at index 0.
    ASSERT_GT(trap, 0);
    ASSERT_GT(gebied, 0);
    ASSERT_GT(uitgang, 0);
    k.invullen(m.gebieden[static_cast<std::size_t>(trap)], m.gebieden[static_cast<std::size_t>(gebied)],
               m.verbindingen[static_cast<std::size_t>(uitgang)]);

    Calculation c;
    initRekenmodel(m, c);
    test::RecordingObserver observer;
    const std::string verwacht = k.melding(m.gebieden[static_cast<std::size_t>(trap)].naam,
                                           m.gebieden[static_cast<std::size_t>(gebied)].naam,
                                           m.verbindingen[static_cast<std::size_t>(uitgang)].naam);
    // Both outcomes are checked against the same text: a run that ends normally fails the test if
    // a message was expected, and an error fails it if the expected text is empty or different.
    try {
        const CalculationEnd end = compute_scenarios(m, c, -1, observer);
        EXPECT_TRUE(verwacht.empty()) << "no refusal";
        EXPECT_EQ(end, CalculationEnd::Completed);
    } catch (const CalculationError& e) {
        EXPECT_EQ(e.what(), verwacht);
        // Results of a run that was broken off must not pass for current ones.
        EXPECT_FALSE(m.up_to_date);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SidePanel, ExtremeValues,
    ::testing::Values(
        Extreme{"stair_width",
                [](Tgebied& t, Tgebied&, TVerbinding&) {
                    t.Tbreed = 1e308;
                    t.Tbreed_corr = 1e308;
                },
                trap_melding},
        Extreme{"most_treads_wide_stair",
                [](Tgebied& t, Tgebied&, TVerbinding&) {
                    // At this width the treads count for more than half a person each, and the
                    // total no longer fits an int.
                    t.Treden = std::numeric_limits<int>::max();
                    t.Tbreed = 1.2;
                    t.Tbreed_corr = 1.2;
                },
                trap_melding},
        Extreme{"most_treads_narrow_stair",
                [](Tgebied& t, Tgebied&, TVerbinding&) {
                    t.Treden = std::numeric_limits<int>::max();
                    // At 1.0 m a tread counts for half a person, about 1.07 thousand million in
                    // all, which leaves room for the landings within an int.
                    t.Tbreed = 1.0;
                },
                geen_melding},
        Extreme{"top_landing", [](Tgebied& t, Tgebied&, TVerbinding&) { t.ToppBovenbordes = 1e308; },
                trap_melding},
        Extreme{"negative_top_landing",
                [](Tgebied& t, Tgebied&, TVerbinding&) { t.ToppBovenbordes = -1e308; }, trap_melding},
        Extreme{"middle_landing", [](Tgebied& t, Tgebied&, TVerbinding&) { t.ToppTussenbordes = 1e308; },
                trap_melding},
        Extreme{"floor_area", [](Tgebied&, Tgebied& g, TVerbinding&) { g.oppervlakte = 1e308; },
                gebied_melding},
        Extreme{"exit_width", [](Tgebied&, Tgebied&, TVerbinding& v) { v.breedheen = 1e308; }, heen_melding},
        // Over a hundred million persons per step: a whole number, but not by the end of the longest run.
        Extreme{"exit_width_for_the_run", [](Tgebied&, Tgebied&, TVerbinding& v) { v.breedheen = 2.5e6; },
                heen_melding},
        Extreme{"exit_width_back", [](Tgebied&, Tgebied&, TVerbinding& v) { v.breedterug = 1e308; },
                terug_melding}),
    [](const auto& info) { return info.param.naam; });

// A record deleted after its value stopped a calculation takes part in nothing, and stops no other.
TEST(ExtremeValues, OfADeletedRecordStopNothing) {
    ModelBuilder b;
    const int a = b.area("A", 0, 10);
    const int weg = b.stair_part("Weg", 0);
    // Deleted before the first step is called, so this landing must never stop the calculation;
    // the exit below is deleted only after it has.
    b.g(weg).ToppBovenbordes = 1e308;
    b.g(weg).deleted = true;
    const int v = b.exit(a, test::kEnkeleDeur, 1e308);
    Calculation c;
    test::RecordingObserver ui;
    dc_verbindingen(b.model(), c, ui);
    // The width passes dc_verbindingen and is refused only when the number per step is formed.
    EXPECT_THROW(pre_rekenen(b.model(), c), CalculationError);
    b.v(v).deleted = true;
    // Has to run again after the deletion: it replaces the stored flow of the exit, from which
    // pre_rekenen then gets 0.
    dc_verbindingen(b.model(), c, ui);
    pre_rekenen(b.model(), c);
    EXPECT_EQ(b.v(v).dt_maxpassheen, 0);
    calc_opvangcap(b.model(), c);
    EXPECT_EQ(b.g(weg).opvangcapaciteit, 0);
    EXPECT_EQ(b.g(a).opvangcapaciteit, 40);
}

TEST(PerStepCaps, AbsurdWidthStopsWithCalculationError) {
    ModelBuilder b;
    int v = b.connect(b.area("A"), b.area("B"), test::kGang, 1e300);
    Calculation c;
    test::RecordingObserver ui;
    // 1e300 * 90 / 60 = 1.5e300 still fits a double, so the flow is stored without an error; the
    // whole number per step is what can't be formed.
    dc_verbindingen(b.model(), c, ui);
    EXPECT_THROW(pre_rekenen(b.model(), c), CalculationError);
    (void)v;
}

} // namespace
} // namespace zob
