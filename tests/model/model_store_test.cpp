#include "model/model.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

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

// What a block must read: every value ever written, record by record, and each record's last slot.
struct ExpectedResults {
    using Slots = std::array<int, kResultSteps>;
    std::map<int, Slots> personen, heen, terug;
    std::map<int, int> areaLast, connectionLast;

    void area(ScenarioBlock& b, int i, int slot, int value) {
        b.store_area(i, slot, value);
        personen[i].at(static_cast<std::size_t>(slot)) = value; // value-initialised: zeros
        areaLast[i] = slot;
    }
    void connection(ScenarioBlock& b, int j, int slot, int h, int t) {
        b.store_connection(j, slot, h, t);
        heen[j].at(static_cast<std::size_t>(slot)) = h;
        terug[j].at(static_cast<std::size_t>(slot)) = t;
        connectionLast[j] = slot;
    }
    static int value(const std::map<int, Slots>& m, int r, int s) {
        const auto it = m.find(r);
        return it == m.end() ? 0 : it->second[static_cast<std::size_t>(s)];
    }
    // Every read of records 0 to `records` - 1 (and one beyond what was written) agrees.
    void check(const ScenarioBlock& b, int records, const std::string& where) const {
        SCOPED_TRACE(where);
        int wrong = 0;
        for (int r = 0; r <= records; ++r) {
            const auto al = areaLast.find(r);
            const auto cl = connectionLast.find(r);
            EXPECT_EQ(b.has_area(r), al != areaLast.end()) << r;
            EXPECT_EQ(b.area_lastcalc(r), al == areaLast.end() ? 0 : al->second) << r;
            EXPECT_EQ(b.has_connection(r), cl != connectionLast.end()) << r;
            EXPECT_EQ(b.connection_lastcalc(r), cl == connectionLast.end() ? 0 : cl->second) << r;
            for (int s = 0; s < kResultSteps; ++s)
                if (b.personen(r, s) != value(personen, r, s) || b.passheen(r, s) != value(heen, r, s) ||
                    b.passterug(r, s) != value(terug, r, s))
                    if (++wrong <= 5)
                        ADD_FAILURE() << "record " << r << " slot " << s << ": " << b.personen(r, s) << "/"
                                      << b.passheen(r, s) << "/" << b.passterug(r, s) << " expected "
                                      << value(personen, r, s) << "/" << value(heen, r, s) << "/"
                                      << value(terug, r, s);
        }
        EXPECT_EQ(wrong, 0);
    }
};

// Records whose values over the slots take the shapes a run leaves: zeros before and after, a value
// repeated to the end, a jump where a later run's slots end, values at the first and the last slot,
// and the edges of 16 bits. A block keeps 16-bit values only when all its values fit, so every shape is
// checked in a block that fits and in blocks that hold a single value just beyond or far beyond.
TEST(ModelStore, CompactBlockReadsEveryValueWritten) {
    const std::vector<std::vector<std::pair<int, int>>> shapes = {
        {},                                                  // written as zeros only
        {{0, 5}},                                            // one value at slot 0
        {{150, 7}},                                          // one value at the last slot
        {{3, 4}, {4, 4}, {5, 4}, {6, 4}},                    // a constant stretch, zeros after
        {{2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 3}, {60, 3}},   // the last value repeated to the end
        {{0, 9}, {1, 9}, {2, 9}, {60, 9}},                   // one value from start to end
        {{0, 10}, {12, 11}, {13, 40}, {60, 40}},             // second run's values, then the first's
        {{5, -3}, {6, -1}, {7, 0}, {8, -1}, {60, -1}},       // negatives, a zero in between
        {{1, 32767}, {2, -32768}, {3, 32767}, {60, -32768}}, // the 16-bit edges
        {{0, 1}, {1, 0}, {2, 1}, {59, 1}},                   // alternating, ends before the last slot
    };
    for (const int beyond : {0, 32768, -32769, INT_MAX, INT_MIN}) {
        ScenarioBlock b;
        ExpectedResults expected;
        int record = 1;
        for (const auto& shape : shapes) {
            // Every slot up to the scenario's last one is written, as the calculation does.
            for (int s = 0; s <= 60; ++s) {
                int v = 0;
                for (const auto& [slot, value] : shape)
                    if (slot == s)
                        v = value;
                expected.area(b, record, s, v);
                expected.connection(b, record, s, v, -v / 2);
            }
            for (const auto& [slot, value] : shape)
                if (slot > 60)
                    expected.area(b, record, slot, value);
            ++record;
        }
        if (beyond != 0)
            expected.connection(b, record, 7, 0, beyond);
        const ScenarioBlock open = b;
        b.trim();
        EXPECT_TRUE(b.compact());
        expected.check(b, record + 1, "beyond 16 bits: " + std::to_string(beyond));
        EXPECT_TRUE(b == open);
    }
}

// A compact block is written into again by a later run, copied between threads and edited with the
// records; every step must read as the same steps on plain tables would. A fixed random series of
// stores, trims, copies and resets against the expected values.
TEST(ModelStore, CompactBlockBehavesAsOpenUnderEveryChange) {
    std::mt19937 random(20240611);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    ScenarioBlock b;
    ExpectedResults expected;
    constexpr int kRecords = 12;
    for (int round = 0; round < 300; ++round) {
        switch (pick(0, 7)) {
        case 0:
        case 1: { // a run writes every record up to its last slot
            const int last = pick(0, 70);
            b.reserve(kRecords, kRecords, last + 1);
            for (int s = 0; s <= last; ++s)
                for (int r = 0; r < kRecords; r += pick(1, 3)) {
                    const int v = pick(0, 3) == 0 ? 0 : pick(-2, 40) * (pick(0, 20) == 0 ? 5000 : 1);
                    expected.area(b, r, s, v);
                    expected.connection(b, r, s, v, pick(0, 9));
                }
            break;
        }
        case 2: // a single late value
            expected.area(b, pick(0, kRecords), pick(0, kResultSteps - 1), pick(-5, 5));
            break;
        case 3:
        case 4:
            b.trim();
            break;
        case 5: { // the record was copied to another position
            const int from = pick(0, kRecords);
            const int to = pick(0, kRecords + 2);
            b.copy_area(from, to);
            b.copy_connection(from, to);
            for (auto* m : {&expected.personen, &expected.heen, &expected.terug})
                if (m->count(from))
                    (*m)[to] = (*m)[from];
                else
                    m->erase(to);
            for (auto* m : {&expected.areaLast, &expected.connectionLast})
                if (m->count(from))
                    (*m)[to] = (*m)[from];
                else
                    m->erase(to);
            break;
        }
        case 6: { // the position was reset
            const int r = pick(0, kRecords);
            b.forget_area(r);
            b.forget_connection(r);
            for (auto* m : {&expected.personen, &expected.heen, &expected.terug})
                m->erase(r);
            expected.areaLast.erase(r);
            expected.connectionLast.erase(r);
            break;
        }
        case 7: { // the block went to a worker and back; the copy left behind keeps its values
            ScenarioBlock copy = b;
            ScenarioBlock moved = std::move(copy);
            ScenarioBlock other;
            other.store_area(1, 1, 1);
            other = b;
            b = std::move(moved);
            EXPECT_TRUE(other == b);
            break;
        }
        }
        if (round % 10 == 9)
            expected.check(b, kRecords + 2, "round " + std::to_string(round));
    }
    b.trim();
    expected.check(b, kRecords + 2, "at the end");
}

// A copy of a compact block written into leaves the block it was copied from as it was.
TEST(ModelStore, WritingACopyOfACompactBlockLeavesTheOriginal) {
    ScenarioBlock b;
    for (int s = 0; s <= 30; ++s)
        b.store_area(1, s, 30 - s);
    b.trim();
    ScenarioBlock copy = b;
    copy.store_area(1, 5, 99);
    copy.store_area(2, 40, 1);
    EXPECT_EQ(b.personen(1, 5), 25);
    EXPECT_EQ(b.personen(2, 40), 0);
    EXPECT_EQ(copy.personen(1, 5), 99);
    EXPECT_EQ(copy.personen(1, 6), 24);
    EXPECT_TRUE(b.compact());
    EXPECT_FALSE(copy.compact());
}

// A slot written through the writer equals the same values stored record by record, also into an
// earlier run's compact block that holds more records and slots than this run writes; records the
// writer skips keep their earlier values and last slots.
TEST(ModelStore, SlotWriterStoresAsRecordByRecord) {
    ScenarioBlock earlier;
    for (int s = 0; s <= 40; ++s) {
        for (int a = 0; a < 9; ++a)
            earlier.store_area(a, s, 1000 * a + s);
        for (int c = 0; c < 7; ++c)
            earlier.store_connection(c, s, 100 * c + s, -s);
    }
    earlier.trim();
    ASSERT_TRUE(earlier.compact());

    ScenarioBlock byRecord = earlier;
    ScenarioBlock bySlot = earlier;
    for (int s = 0; s <= 12; ++s) {
        byRecord.reserve(6, 5, s + 1);
        ScenarioBlock::SlotWriter w = bySlot.write_slot(6, 5, s);
        for (int a = 0; a < 6; ++a) {
            if (a == 3)
                continue;
            byRecord.store_area(a, s, 7 * a - s);
            w.area(a, 7 * a - s);
        }
        for (int c = 1; c < 5; ++c) {
            if (c == 2)
                continue;
            byRecord.store_connection(c, s, c + s, 2 * c);
            w.connection(c, c + s, 2 * c);
        }
    }
    byRecord.trim();
    bySlot.trim();
    EXPECT_EQ(bySlot, byRecord);
    EXPECT_EQ(bySlot.personen(4, 12), 28 - 12);
    EXPECT_EQ(bySlot.personen(4, 13), 4013);
    EXPECT_EQ(bySlot.personen(3, 5), 3005);
    EXPECT_EQ(bySlot.passheen(2, 5), 205);
    EXPECT_EQ(bySlot.passterug(3, 7), 6);
    EXPECT_EQ(bySlot.area_lastcalc(4), 12);
    EXPECT_EQ(bySlot.area_lastcalc(3), 40);
    EXPECT_EQ(bySlot.personen(8, 40), 8040);

    ScenarioBlock fresh;
    fresh.write_slot(3, 2, 0).area(2, 5);
    EXPECT_EQ(fresh.area_lastcalc(2), 0);
    EXPECT_TRUE(fresh.has_area(2));
    EXPECT_FALSE(fresh.has_area(1));
    EXPECT_THROW(fresh.write_slot(3, 2, kResultSteps), std::out_of_range);
}

} // namespace
} // namespace zob
