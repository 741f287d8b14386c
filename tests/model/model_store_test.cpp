#include "model/model.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zob {
namespace {

Model freshModel() {
    Model m;
    m.init("/opt/zobrelin", testing::TempDir() + "/vorlekdata");
    return m;
}

TEST(ModelStore, InitLeavesOnlyTheOutside) {
    Model m = freshModel();
    EXPECT_EQ(m.gebieden.size(), 1u);
    EXPECT_EQ(m.nrgebieden, 0);
    EXPECT_EQ(m.nrverbindingen, 0);
    EXPECT_EQ(m.versie, "X3.6a");
    EXPECT_EQ(m.snapshots.size(), 51u);
    EXPECT_EQ(m.maxsnap, 50);
    EXPECT_EQ(m.cursnap, 1);
    EXPECT_TRUE(m.up_to_date);
    EXPECT_FALSE(m.tosave);
    EXPECT_EQ(m.helpfile, "/opt/zobrelin/helpfileZobrelin.pdf");
}

TEST(ModelStore, PassageTypesEndWithDashAndEmpty) {
    Model m = freshModel();
    ASSERT_EQ(m.verbindingstypes.size(), 16u);
    EXPECT_EQ(m.nrverbindingstypes, 15);
    EXPECT_EQ(m.verbindingstypes[1], "deur tegen vluchtri.(bestaand)");
    EXPECT_EQ(m.verbindingstypes[5], "dubbele deur (< 135°)");
    EXPECT_EQ(m.verbindingstypes[14], "-");
    EXPECT_EQ(m.verbindingstypes[15], "");
}

TEST(ModelStore, ReusedPositionHoldsNothingOfTheOldModel) {
    Model m = freshModel();
    m.nrgebieden = 1;
    Tgebied& g = take_position(m.gebieden, 1);
    g.naam = "G1";
    g.personen = 100;
    g.deleted = true;

    m.nrgebieden = 0; // what "Nieuw" does
    m.nrgebieden = 1;
    Tgebied& again = take_position(m.gebieden, 1);
    EXPECT_EQ(again.naam, "");
    EXPECT_EQ(again.personen, 0);
    EXPECT_FALSE(again.deleted);
}

TEST(ModelStore, ListsGrowAheadInChunks) {
    std::vector<Tgebied> list(1);
    grow_ahead(list, 1, 10, 100); // 1 - 10 < 1
    EXPECT_EQ(list.size(), 101u);
    grow_ahead(list, 91, 10, 100); // 101 - 10 = 91, not below
    EXPECT_EQ(list.size(), 101u);
    grow_ahead(list, 92, 10, 100);
    EXPECT_EQ(list.size(), 201u);
}

TEST(ModelStore, UnwrittenResultsReadAsZeros) {
    ResultStore r;
    EXPECT_EQ(r[5].passheen(1, 150), 0);
    EXPECT_EQ(r[5].connection_lastcalc(1), 0);
    EXPECT_FALSE(r[5].has_connection(1));
    r.write(5).store_connection(1, 150, 3, 4);
    EXPECT_EQ(r[5].passheen(1, 150), 3);
    EXPECT_EQ(r[5].passterug(1, 150), 4);
    EXPECT_EQ(r[5].passheen(1, 149), 0);
    EXPECT_EQ(r[5].passheen(2, 150), 0);
    EXPECT_EQ(r[5].connection_lastcalc(1), 150);
    EXPECT_FALSE(r[5].has_connection(0));
    EXPECT_FALSE(r[5].has_area(1));
    EXPECT_FALSE(r.has(4));
    EXPECT_THROW(static_cast<void>(r[5].passheen(1, kResultSteps)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(r[4].personen(1, -1)), std::out_of_range);
}

// A block widened for more records or slots after it was written keeps every value where it was, and
// a later run that ends earlier leaves the later slots of the run before.
TEST(ModelStore, BlockKeepsValuesAcrossGrowthTrimAndRuns) {
    ScenarioBlock b;
    for (int s = 0; s <= 20; ++s) {
        b.store_area(2, s, 100 + s);
        b.store_connection(1, s, s, 2 * s);
    }
    b.store_area(7, 3, 9); // more areas after the slots
    b.store_connection(4, 30, 5, 6);
    b.trim();
    for (int s = 0; s <= 20; ++s) {
        EXPECT_EQ(b.personen(2, s), 100 + s);
        EXPECT_EQ(b.passterug(1, s), 2 * s);
    }
    EXPECT_EQ(b.personen(7, 3), 9);
    EXPECT_EQ(b.passheen(4, 30), 5);
    EXPECT_EQ(b.area_lastcalc(2), 20);
    EXPECT_EQ(b.area_lastcalc(7), 3);

    b.reserve(10, 10, 151);
    for (int s = 0; s <= 5; ++s)
        b.store_area(2, s, 1);
    b.trim();
    EXPECT_EQ(b.area_lastcalc(2), 5);
    EXPECT_EQ(b.personen(2, 5), 1);
    EXPECT_EQ(b.personen(2, 6), 106);
    EXPECT_EQ(b.passheen(4, 30), 5);
    EXPECT_EQ(b.personen(9, 150), 0);
}

// The store follows the records: a reset position loses its results in every scenario, a copied
// record takes its results along.
TEST(ModelStore, ResultsFollowResetAndCopiedRecords) {
    ResultStore r;
    r.write(0).store_area(1, 4, 11);
    r.write(3).store_area(1, 2, 12);
    r.write(3).store_connection(2, 2, 7, 8);
    r.copy_area(1, 5);
    r.copy_connection(2, 1);
    r.forget_area(1);
    r.forget_connection(2);
    EXPECT_FALSE(r[0].has_area(1));
    EXPECT_EQ(r[3].personen(1, 2), 0);
    EXPECT_EQ(r[0].personen(5, 4), 11);
    EXPECT_EQ(r[3].personen(5, 2), 12);
    EXPECT_EQ(r[3].area_lastcalc(5), 2);
    EXPECT_EQ(r[3].passheen(1, 2), 7);
    EXPECT_FALSE(r[3].has_connection(2));
    r.copy_area(99, 5); // a position never written copies nothing
    EXPECT_FALSE(r[3].has_area(5));
}

} // namespace
} // namespace zob
