/*
 * Checks the text dump of a calculation's structure and the renumbering of a model's records. The
 * dump is compared whole for a calculation filled by hand and for an empty one, and in its stable
 * parts for one computed from a small building. Records and lists count from 1, with an unused
 * element at index 0.
 */
#include "calculation/analysis.h"
#include "support/model_builder.h"
#include "mainwindow/debug_tools.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

using test::ModelBuilder;

// The builder numbers areas and stair parts in one series, so t0, t1, g0 and g1 are 1 to 4. That
// explains the bare numbers in the dump: "3" is g0 from B0buren, and "4" and "2" are g1 and t1
// from B60buren.
TEST(StructureDump, SectionsInTheirOrderAndLineEnds) {
    ModelBuilder b;
    const int t0 = b.stair_part("T0", 0);
    const int t1 = b.stair_part("T1", 3);
    const int g0 = b.area("G0", 0);
    const int g1 = b.area("G1", 3);
    const int d0 = b.connect(g0, t0);
    const int d1 = b.connect(g1, t1);
    b.g(g1).bijeenkomstbuur = "JA";
    b.g(g0).nrzuigverbindingen = 1;
    b.g(g0).zuigverbindingen = {0, d0};

    Calculation c;
    c.nrtrappenhuizen = 1;
    c.trappenhuizen.resize(2);
    c.trappenhuizen[1].Gdelen = {0, t0, g0};
    c.trappenhuizen[1].nrGDelen = 2;
    c.trappenhuizen[1].Tdelen = {0, t0, t1};
    c.trappenhuizen[1].nrTDelen = 2;
    c.trappenhuizen[1].standtijd = 900;
    c.B0buren = {{}, {g0, 0}};
    c.nrB0buren = 1;
    c.B60buren = {{}, {g1, 60}, {t1, 60}};
    c.nrB60buren = 2;
    c.zuigverbindingen = {{}, {g0, d0, 1, true, true, 0}};
    c.nrzuigverbindingen = 1;
    c.zuiggebieden = {{}, {g0, 0, 0, true, 0, 2}};
    c.nrzuiggebieden = 1;
    c.zuigzones.resize(3);
    c.zuigzones[1].zuigv_indexen = {0, d0, d1};
    c.zuigzones[1].nrzuigV = 2;
    c.zuigzones[1].gebiedindexen = {0, g0};
    c.zuigzones[1].nrGebieden = 1;
    c.nrzuigzones = 2;

    EXPECT_EQ(structure_dump(b.model(), c), "T0 G0 \rstandtijd:900\r\n"
                                            "T0 T1  Standtijd:900\r\n"
                                            "3 \r\n"
                                            "\r\n"
                                            "4 \r2 \r\r\n"
                                            "zuigverbindingen:\r\nV1 \r\n"
                                            "zuiggebieden:\r\nG0 rank: 2 nrzv: 1 V1\r\n"
                                            "G1\r\n"
                                            "zonezuigers\r\n1:  V1 V2\r\n2: \r\n"
                                            "zuigzones\r\n1:  G0\r\n2: ");
}

TEST(StructureDump, ComputedModelAndNoCalculation) {
    Calculation none;
    // The headings stay even when there is nothing to list, and no line end follows the last one.
    EXPECT_EQ(structure_dump(Model{}, none), "\r\n\r\n\r\nzuigverbindingen:\r\n\r\nzuiggebieden:\r\n\r\n"
                                             "zonezuigers\r\nzuigzones");

    ModelBuilder b;
    const int t0 = b.stair_part("T0", 0);
    const int t1 = b.stair_part("T1", 3);
    const int g1 = b.area("G1", 3, 20);
    b.connect(t0, t1, test::kTrap, 1.2);
    b.connect(g1, t1, test::kEnkeleDeur);
    b.exit(t0);
    Calculation c;
    initRekenmodel(b.model(), c);
    test::RecordingUi ui;
    pre_check(b.model(), c, ui);
    const std::string dump = structure_dump(b.model(), c);
    // The first carriage return comes before the standtijd, so the cut leaves only the names and
    // the test doesn't depend on the computed time.
    EXPECT_EQ(dump.substr(0, dump.find('\r')), "T0 T1 G1 ") << dump;
    EXPECT_NE(dump.find("T0 T1  Standtijd:"), std::string::npos) << dump;
    EXPECT_NE(dump.find("zuiggebieden:\r\nT0 rank: "), std::string::npos) << dump;
}

TEST(Rename, ClosesGapsAndNamesByPosition) {
    ModelBuilder b;
    b.area("hal");
    b.area("weg");
    b.area("kantoor");
    b.stair_part("trap", 0);
    // With record 2 gone, "kantoor" moves from 3 to 2 and "trap" from 4 to 3; the id 33 set below
    // shows that a record moves with its contents.
    b.g(2).deleted = true;
    b.g(3).id = 33;
    b.connect(1, 3);
    b.connect(3, 4);
    b.connect(4, 1);
    b.v(2).deleted = true;
    b.v(3).viewid = 77;
    Model& m = b.model();

    rename_records(m);

    ASSERT_EQ(m.nrgebieden, 3);
    EXPECT_EQ(m.gebieden[1].naam, "G1");
    EXPECT_EQ(m.gebieden[2].naam, "G2");
    EXPECT_EQ(m.gebieden[2].id, 33); // still linked to its entity
    // The letter follows the kind and the number the position among all records, so the only stair
    // part becomes T3, not T1.
    EXPECT_EQ(m.gebieden[3].naam, "T3");
    EXPECT_EQ(m.gebieden[3].soort, "trappenhuis");
    ASSERT_EQ(m.nrverbindingen, 2);
    EXPECT_EQ(m.verbindingen[1].naam, "v1");
    EXPECT_EQ(m.verbindingen[2].naam, "v2");
    EXPECT_EQ(m.verbindingen[2].viewid, 77);
    // The stair part is now record 3, yet the connection still says 4, which is beyond nrgebieden;
    // these indexes can't be used straight after the renaming.
    EXPECT_EQ(m.verbindingen[2].van_index, 4); // references wait for the topology pass
    EXPECT_TRUE(m.need_update_view);
}

} // namespace
} // namespace zob
