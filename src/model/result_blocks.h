#pragma once

#include <cstdint>
#include <map>
#include <vector>

// The stored results of the scenarios: per scenario one block of the persons in every area and the
// passers of every connection, slot by slot. A block holds only the slots up to the last one written;
// a slot, record or scenario never written reads as zero.

namespace zob {

// Number of stored time steps per scenario: steps 0 to 150 of 30 seconds.
inline constexpr int kResultSteps = 151;

// The results of one scenario: slot × record, areas and connections apart. Values stay until they are
// written again, so a later run that ends earlier leaves the later slots of the run before.
//
// A block is written open (a plain slot-major table) and kept compact once its scenario has ended:
// hundreds of scenarios of a large building would not fit in memory as tables, while most of their
// values are zero or stay the same from some slot on. Any write into a compact block opens it first,
// so both forms read the same values.
class ScenarioBlock {
public:
    // Whether the record was written in this scenario.
    bool has_area(int area) const;
    bool has_connection(int connection) const;
    // The last slot written for the record; 0 when never written.
    int area_lastcalc(int area) const;
    int connection_lastcalc(int connection) const;
    // The values at a slot (0 to kResultSteps - 1; others throw std::out_of_range).
    int personen(int area, int slot) const;
    int passheen(int connection, int slot) const;
    int passterug(int connection, int slot) const;
    // Starts loading where the record's values at the slot lie, for a walk over many records: in the
    // compact form each record's values lie apart. Reads and changes nothing.
    void prefetch_area(int area, int slot) const;
    void prefetch_connection(int connection, int slot) const;

    // Makes room for records 0 to areas - 1 and 0 to connections - 1 and slots 0 to slots - 1, so that
    // the stores of a run do not grow the block step by step.
    void reserve(int areas, int connections, int slots);
    // Writes the record's value at the slot and makes the slot its last one.
    void store_area(int area, int slot, int personen);
    void store_connection(int connection, int slot, int passheen, int passterug);
    // Writes one slot of many records at a time, for a run that stores all its records at every step:
    // the records below the areas and connections given to write_slot are written without further
    // checks. Valid until the block is next changed otherwise.
    class SlotWriter {
    public:
        void area(int area, int personen) {
            personen_[area] = personen;
            areaLast_[area] = slot_;
        }
        void connection(int connection, int passheen, int passterug) {
            passes_[2 * connection] = passheen;
            passes_[2 * connection + 1] = passterug;
            connectionLast_[connection] = slot_;
        }

    private:
        friend class ScenarioBlock;
        int* personen_ = nullptr;
        int* passes_ = nullptr;
        int* areaLast_ = nullptr;
        int* connectionLast_ = nullptr;
        int slot_ = 0;
    };
    // Makes room as reserve(areas, connections, slot + 1) does and gives the writer of the slot.
    SlotWriter write_slot(int areas, int connections, int slot);
    // Sets a record's last slot apart from its values; the record counts as written.
    void set_area_lastcalc(int area, int slot);
    void set_connection_lastcalc(int connection, int slot);
    // Gives back the room reserved beyond the slots and records written, and makes the block compact.
    void trim();
    // Whether the block is in its compact form (for tests and memory figures).
    bool compact() const { return compact_; }

    // The record's results leave this block, or are copied to another position.
    void forget_area(int area);
    void forget_connection(int connection);
    void copy_area(int from, int to);
    void copy_connection(int from, int to);

    // The same records written with the same last slots and the same values, however the blocks are
    // laid out.
    friend bool operator==(const ScenarioBlock& a, const ScenarioBlock& b);

private:
    // One record's values in the compact form: zero before slot `first`, stored from `first` to `end`,
    // from `end` on the last stored value again (`repeat`) or zero, and zero from the block's slots on.
    struct Run {
        std::uint32_t offset = 0;
        std::uint8_t first = 0;
        std::uint8_t end = 0;
        bool repeat = false;
    };

    // Widens the block to hold the position and the slot.
    void fit(int areas, int connections, int slots);
    static void check_slot(int slot);
    // The value of a record at a slot below slots_, from the compact form.
    int run_value(const Run& run, int slot) const;
    void prefetch_run(const Run& run, int slot) const;
    void make_compact();
    void make_open();

    int slots_ = 0;
    int areas_ = 0;
    int connections_ = 0;
    bool compact_ = false;
    // Open form, slot-major: personen_[slot * areas_ + area];
    // passes_[(slot * connections_ + connection) * 2 + 0/1]
    std::vector<int> personen_;
    std::vector<int> passes_;
    // Compact form: area_runs_[area], pass_runs_[connection * 2 + 0/1], their stored values in narrow_
    // when every value of the block fits 16 bits, else in wide_.
    std::vector<Run> area_runs_;
    std::vector<Run> pass_runs_;
    std::vector<std::int16_t> narrow_;
    std::vector<std::int32_t> wide_;
    // The last slot written per record; -1 for a record never written.
    std::vector<int> area_last_;
    std::vector<int> connection_last_;
};

// The blocks of every scenario (0 without fire, else the fire area's position).
class ResultStore {
public:
    // The scenario's block; an empty one when the scenario has none.
    const ScenarioBlock& operator[](int scenario) const;
    // The scenario's block for writing, made when absent.
    ScenarioBlock& write(int scenario);
    // Puts a block computed elsewhere in place of the scenario's block.
    void put(int scenario, ScenarioBlock block);
    bool has(int scenario) const;
    bool empty() const;
    void clear();

    // A record's results in every scenario leave the store (its position was reset), or are copied to
    // another position (the record was copied there).
    void forget_area(int area);
    void forget_connection(int connection);
    void copy_area(int from, int to);
    void copy_connection(int from, int to);

    // The same scenarios with equal blocks.
    friend bool operator==(const ResultStore& a, const ResultStore& b);

private:
    static const ScenarioBlock empty_;
    std::map<int, ScenarioBlock> blocks_;
};

} // namespace zob
