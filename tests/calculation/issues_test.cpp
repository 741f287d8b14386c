/*
 * Adds thirty issues in a row to a list that starts with one slot, then reads back the last to see
 * that references, time and fire index were stored.
 */
#include "calculation/calc_state.h"
#include "support/model_builder.h"
#include "model/issues.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

TEST(AddIssue, RecordsReferencesTimeAndScenarioAndGrowsInChunks) {
    test::ModelBuilder b;
    Model& m = b.model();
    Calculation c;
    c.tijd = 90;
    m.brand_Gindex = 3;
    for (int i = 1; i <= 30; ++i)
        add_issue(m, i, 2, 1, "fout " + std::to_string(i), c.tijd, m.brand_Gindex);
    ASSERT_EQ(m.nrfouten, 30);
    // Slot 0 is unused and one spare slot is expected beyond the last issue, so 30 issues need at
    // least 32 entries.
    EXPECT_GE(static_cast<int>(m.foutlijst.size()) - 2, 30);
    const Tfout& f = m.foutlijst[30];
    EXPECT_EQ(f.o1, 30);
    EXPECT_EQ(f.o2, 2);
    EXPECT_EQ(f.o3, 1);
    EXPECT_EQ(f.foutstr, "fout 30");
    EXPECT_EQ(f.tijd, 90);
    EXPECT_EQ(f.brandindex, 3);
}

} // namespace
} // namespace zob
