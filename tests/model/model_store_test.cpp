#include "model/model.h"

#include <gtest/gtest.h>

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
    g.resultaten.write(0).personen[3] = 7;
    g.deleted = true;

    m.nrgebieden = 0; // what "Nieuw" does
    m.nrgebieden = 1;
    Tgebied& again = take_position(m.gebieden, 1);
    EXPECT_EQ(again.naam, "");
    EXPECT_EQ(again.personen, 0);
    EXPECT_FALSE(again.deleted);
    EXPECT_TRUE(again.resultaten.empty());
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
    ScenarioResults<Vresult> r;
    EXPECT_EQ(r[5].passheen[150], 0);
    EXPECT_EQ(r[5].lastcalc, 0);
    r.write(5).passheen[150] = 3;
    EXPECT_EQ(r[5].passheen[150], 3);
    EXPECT_FALSE(r.has(4));
}

} // namespace
} // namespace zob
