/*
 * Holds the results of a calculation per scenario: the persons in each area and the passes both
 * ways through each connection, per time slot. A ScenarioBlock has two forms: open tables, laid
 * out slot after slot, for writing, and compact runs, one per area and per direction of a
 * connection, for keeping. Writing values opens the block, trim() compacts it, and the reading
 * methods give the same answers in both forms. Beside the values it keeps a last slot per record,
 * where -1 means no result. ResultStore maps scenario numbers to blocks and passes changes of
 * areas and connections on to them.
 */
#include "result_blocks.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace zob {

namespace {

// Index of column b in row a: at(2, 3, 10) is 23. With b = 0 it also gives the size of a table of
// a rows. The factors are widened first, so the product is not limited to int.
std::size_t at(int a, int b, int width) {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(width) + static_cast<std::size_t>(b);
}

// A record outside the list reads as -1, the same as a record without a result.
int last_of(const std::vector<int>& last, int record) {
    return record >= 0 && record < static_cast<int>(last.size()) ? last[static_cast<std::size_t>(record)] : -1;
}

// Copies a slot-major table into a wider or longer one; new places hold zero.
std::vector<int> relaid(const std::vector<int>& old, int slots, int width, int newSlots, int newWidth, int per) {
    // A wider row shifts every slot after the first, so a plain resize would mix up the records:
    // going from 2 to 3 areas, slot 1 moves from index 2 to 3. The new sizes must not be smaller
    // than the old ones. per is the number of values per record, 2 for connections.
    std::vector<int> table(at(newSlots, 0, newWidth * per), 0);
    for (int s = 0; s < slots; ++s)
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(at(s, 0, width * per)), width * per,
                    table.begin() + static_cast<std::ptrdiff_t>(at(s, 0, newWidth * per)));
    return table;
}

// A slot number fits the compact form's run bounds.
static_assert(kResultSteps <= std::numeric_limits<std::uint8_t>::max());

// Decides for a whole table: a single 40000 is above 32767 and is enough to refuse the narrow
// form.
bool fits_narrow(const std::vector<int>& values) {
    return std::all_of(values.begin(), values.end(), [](int v) {
        return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
    });
}

// Frees a vector's room, which clear() keeps.
template <typename T>
void release(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

// The run of one record whose value at slot s is values[s * stride], for slots 0 to slots - 1: from its
// first value that is not zero up to where the values end in zeros or repeat their last one to the end.
template <typename Run>
Run plan_run(const int* values, std::size_t stride, int slots) {
    const auto value = [&](int s) { return values[static_cast<std::size_t>(s) * stride]; };
    Run run;
    int first = 0;
    while (first < slots && value(first) == 0)
        ++first;
    // A record of zeros keeps the default run, the same one forget_area() puts in place. This also
    // returns early for zero slots, before value(slots - 1) would read in front of the table.
    if (first == slots)
        return run;
    // For 0 0 5 7 7 7, first is 2 and end moves back from 6 to 3; with the repeated 7 stored once,
    // the run covers slots 2 and 3 and holds 5 7. For 0 0 5 7 0 0, end stops at 4 and the run also
    // holds 5 7, but without repeat.
    const int last = value(slots - 1);
    int end = slots;
    while (end > first && value(end - 1) == last)
        --end;
    run.first = static_cast<std::uint8_t>(first);
    // A repeated last value is stored once, a trailing zero not at all.
    run.repeat = last != 0;
    // The step of one cannot pass the last slot: the last value always equals itself, so the loop
    // has lowered end at least once.
    run.end = static_cast<std::uint8_t>(run.repeat ? end + 1 : end);
    return run;
}

// Stores the values of the runs of a slot-major table with one run per record.
template <typename Run, typename Value>
void store_runs(const std::vector<Run>& runs, const std::vector<int>& table, std::vector<Value>& values) {
    // The table must have one column per run, and the values must already have room for the
    // planned offsets.
    const std::size_t width = runs.size();
    for (std::size_t r = 0; r < width; ++r)
        for (int s = runs[r].first; s < runs[r].end; ++s)
            values[runs[r].offset + static_cast<std::size_t>(s - runs[r].first)] =
                static_cast<Value>(table[static_cast<std::size_t>(s) * width + r]);
}

} // namespace

// Only slots outside the fixed range of kResultSteps are an error. A slot within it that the block
// has no room for reads as zero.
void ScenarioBlock::check_slot(int slot) {
    if (slot < 0 || slot >= kResultSteps)
        throw std::out_of_range("resultaat van tijdstap " + std::to_string(slot) + " bestaat niet");
}

bool ScenarioBlock::has_area(int area) const {
    return last_of(area_last_, area) >= 0;
}

bool ScenarioBlock::has_connection(int connection) const {
    return last_of(connection_last_, connection) >= 0;
}

// Gives 0 both for no result and for a last slot of 0; has_area() tells the two apart.
int ScenarioBlock::area_lastcalc(int area) const {
    return std::max(last_of(area_last_, area), 0);
}

int ScenarioBlock::connection_lastcalc(int connection) const {
    return std::max(last_of(connection_last_, connection), 0);
}

// An unknown area or a slot beyond the held ones gives 0, while a slot outside the fixed range
// throws.
int ScenarioBlock::personen(int area, int slot) const {
    check_slot(slot);
    if (area < 0 || area >= areas_ || slot >= slots_)
        return 0;
    if (compact_)
        return run_value(area_runs_[static_cast<std::size_t>(area)], slot);
    return personen_[at(slot, area, areas_)];
}

int ScenarioBlock::passheen(int connection, int slot) const {
    check_slot(slot);
    if (connection < 0 || connection >= connections_ || slot >= slots_)
        return 0;
    // Each connection has two neighbouring places, heen on the even one and terug on the odd one:
    // connection 3 uses runs 6 and 7.
    if (compact_)
        return run_value(pass_runs_[static_cast<std::size_t>(connection) * 2], slot);
    return passes_[at(slot, connection, connections_) * 2];
}

int ScenarioBlock::passterug(int connection, int slot) const {
    check_slot(slot);
    if (connection < 0 || connection >= connections_ || slot >= slots_)
        return 0;
    if (compact_)
        return run_value(pass_runs_[static_cast<std::size_t>(connection) * 2 + 1], slot);
    return passes_[at(slot, connection, connections_) * 2 + 1];
}

// Gives zero before the run and, unless its last value repeats, after it. With first 2, end 4 and
// repeat set, slot 9 is read as slot 3, the second stored value.
int ScenarioBlock::run_value(const Run& run, int slot) const {
    if (slot < run.first)
        return 0;
    if (slot >= run.end) {
        if (!run.repeat)
            return 0;
        slot = run.end - 1;
    }
    const std::size_t i = run.offset + static_cast<std::size_t>(slot - run.first);
    // Only one of the two holds the block's values.
    return wide_.empty() ? narrow_[i] : wide_[i];
}

// A hint for the processor only: it changes no result, and in the open form it does nothing.
void ScenarioBlock::prefetch_area(int area, int slot) const {
    if (compact_ && area >= 0 && area < areas_)
        prefetch_run(area_runs_[static_cast<std::size_t>(area)], slot);
}

void ScenarioBlock::prefetch_connection(int connection, int slot) const {
    if (compact_ && connection >= 0 && connection < connections_) {
        prefetch_run(pass_runs_[static_cast<std::size_t>(connection) * 2], slot);
        prefetch_run(pass_runs_[static_cast<std::size_t>(connection) * 2 + 1], slot);
    }
}

void ScenarioBlock::prefetch_run(const Run& run, int slot) const {
    if (slot < run.first || run.end <= run.first)
        return;
    // Clamped like a repeating run in run_value(), so the hint points at the value that will be
    // read and stays within the stored ones.
    const std::size_t i = run.offset + static_cast<std::size_t>(std::min(slot, run.end - 1) - run.first);
    if (!wide_.empty())
        __builtin_prefetch(wide_.data() + i);
    else
        __builtin_prefetch(narrow_.data() + i);
}

// Grows the block to at least the given sizes and never shrinks it, so passing 0 leaves that size
// alone. More records fit in the compact form as default runs; more slots open the block first.
void ScenarioBlock::fit(int areas, int connections, int slots) {
    // More slots are only ever asked for to write them.
    if (compact_ && slots > slots_)
        make_open();
    const int newAreas = std::max(areas_, areas);
    const int newConnections = std::max(connections_, connections);
    const int newSlots = std::max(slots_, slots);
    if (newAreas == areas_ && newConnections == connections_ && newSlots == slots_)
        return;
    if (compact_) {
        area_runs_.resize(static_cast<std::size_t>(newAreas));
        pass_runs_.resize(static_cast<std::size_t>(newConnections) * 2);
    } else {
        // New places hold zero; resize() without a value clears them in one sweep, not int by int.
        if (newAreas != areas_)
            personen_ = relaid(personen_, slots_, areas_, newSlots, newAreas, 1);
        else
            personen_.resize(at(newSlots, 0, newAreas));
        if (newConnections != connections_)
            passes_ = relaid(passes_, slots_, connections_, newSlots, newConnections, 2);
        else
            passes_.resize(at(newSlots, 0, newConnections * 2));
    }
    // New records start at -1, without a result, where resize() alone would give 0 and make slot 0
    // look calculated.
    area_last_.resize(static_cast<std::size_t>(newAreas), -1);
    connection_last_.resize(static_cast<std::size_t>(newConnections), -1);
    // Set last, because relaid() above needs the old sizes to find the old rows.
    areas_ = newAreas;
    connections_ = newConnections;
    slots_ = newSlots;
}

void ScenarioBlock::reserve(int areas, int connections, int slots) {
    make_open();
    // Opening comes first, so that the growth is done on the tables. The number of slots is capped
    // at kResultSteps.
    fit(areas, connections, std::min(slots, kResultSteps));
}

ScenarioBlock::SlotWriter ScenarioBlock::write_slot(int areas, int connections, int slot) {
    check_slot(slot);
    reserve(areas, connections, slot + 1);
    // A run writes its slots one after the other: room for every slot at once spares copying the
    // table at each growth; trim() gives back what the run did not use.
    personen_.reserve(at(kResultSteps, 0, areas_));
    passes_.reserve(at(kResultSteps, 0, connections_ * 2));
    SlotWriter w;
    // The rows are as wide as the block, which may be wider than the sizes asked for here. The
    // writer holds bare pointers into the tables, so it must not be used after trim() or after a
    // call that enlarges the block.
    w.personen_ = personen_.data() + at(slot, 0, areas_);
    w.passes_ = passes_.data() + at(slot, 0, connections_) * 2;
    w.areaLast_ = area_last_.data();
    w.connectionLast_ = connection_last_.data();
    w.slot_ = slot;
    return w;
}

// The area must be 0 or higher; a new one enlarges the block. The last slot is the one stored most
// recently, not the highest: storing slot 5 and then slot 3 leaves 3.
void ScenarioBlock::store_area(int area, int slot, int personen) {
    check_slot(slot);
    make_open();
    fit(area + 1, 0, slot + 1);
    personen_[at(slot, area, areas_)] = personen;
    area_last_[static_cast<std::size_t>(area)] = slot;
}

void ScenarioBlock::store_connection(int connection, int slot, int passheen, int passterug) {
    check_slot(slot);
    make_open();
    fit(0, connection + 1, slot + 1);
    // Index of the heen value; the terug value lies directly after it.
    const std::size_t p = at(slot, connection, connections_) * 2;
    passes_[p] = passheen;
    passes_[p + 1] = passterug;
    connection_last_[static_cast<std::size_t>(connection)] = slot;
}

void ScenarioBlock::set_area_lastcalc(int area, int slot) {
    // Asks for no slots, so a compact block stays compact: only the last slot changes, not the
    // values.
    fit(area + 1, 0, 0);
    area_last_[static_cast<std::size_t>(area)] = slot;
}

void ScenarioBlock::set_connection_lastcalc(int connection, int slot) {
    fit(0, connection + 1, 0);
    connection_last_[static_cast<std::size_t>(connection)] = slot;
}

void ScenarioBlock::trim() {
    if (compact_)
        return;
    // Trailing slots that hold only zeros read the same without room; any other value stays, also an
    // earlier run's beyond this run's last slot.
    int used = slots_;
    // Walks back from the end while a slot is zero for all areas and both directions. With 10
    // slots and the last value in slot 6, used ends at 7. A block of zeros ends at 0 but keeps its
    // last slots, so has_area() does not change.
    while (used > 0) {
        const auto a = personen_.begin() + static_cast<std::ptrdiff_t>(at(used - 1, 0, areas_));
        const auto c = passes_.begin() + static_cast<std::ptrdiff_t>(at(used - 1, 0, connections_ * 2));
        if (std::any_of(a, a + areas_, [](int v) { return v != 0; }) ||
            std::any_of(c, c + connections_ * 2, [](int v) { return v != 0; }))
            break;
        --used;
    }
    // The tables are cut before compacting, as the runs are planned over slots_ rows. Row width
    // stays the same, so cutting the end moves no value.
    slots_ = used;
    personen_.resize(at(used, 0, areas_));
    passes_.resize(at(used, 0, connections_ * 2));
    make_compact();
}

void ScenarioBlock::make_compact() {
    const std::size_t areas = static_cast<std::size_t>(areas_);
    const std::size_t passes = static_cast<std::size_t>(connections_) * 2;
    area_runs_.assign(areas, Run{});
    pass_runs_.assign(passes, Run{});
    // One running offset serves both kinds of run: the values of the connections follow those of
    // the areas in the same list.
    std::size_t stored = 0;
    const auto plan = [&](std::vector<Run>& runs, const std::vector<int>& table, std::size_t width) {
        for (std::size_t r = 0; r < width; ++r) {
            // Record r starts at place r of the first row, and its next slot lies one full row
            // further.
            runs[r] = plan_run<Run>(table.data() + r, width, slots_);
            runs[r].offset = static_cast<std::uint32_t>(stored);
            stored += static_cast<std::size_t>(runs[r].end - runs[r].first);
        }
    };
    plan(area_runs_, personen_, areas);
    plan(pass_runs_, passes_, passes);

    // The runs are planned first, so the list gets its final size at once and the values land on
    // the offsets already given out.
    const auto fill = [&](auto& values) {
        values.resize(stored);
        store_runs(area_runs_, personen_, values);
        store_runs(pass_runs_, passes_, values);
    };
    // The choice holds for the whole block: one value too large in either table makes all of it
    // wide.
    if (fits_narrow(personen_) && fits_narrow(passes_))
        fill(narrow_);
    else
        fill(wide_);
    // Only now, since the filling reads the tables.
    release(personen_);
    release(passes_);
    compact_ = true;
}

void ScenarioBlock::make_open() {
    if (!compact_)
        return;
    personen_.assign(at(slots_, 0, areas_), 0);
    passes_.assign(at(slots_, 0, connections_ * 2), 0);
    // run_value() also fills in the zeros and repeated values that the runs do not store, so the
    // tables become complete again for the slots the block holds. The runs and their values must
    // exist until this loop is done.
    for (int s = 0; s < slots_; ++s) {
        for (int i = 0; i < areas_; ++i)
            personen_[at(s, i, areas_)] = run_value(area_runs_[static_cast<std::size_t>(i)], s);
        // Here a row is seen as connections_ * 2 separate places, which matches the pairs used
        // elsewhere: in slot 1 of 5 connections, connection 2 starts at 10 + 4 = 14, equal to (5 +
        // 2) * 2.
        for (int p = 0; p < connections_ * 2; ++p)
            passes_[at(s, p, connections_ * 2)] = run_value(pass_runs_[static_cast<std::size_t>(p)], s);
    }
    release(area_runs_);
    release(pass_runs_);
    release(narrow_);
    release(wide_);
    compact_ = false;
}

// Clears the record but keeps its place, so the numbers of the other areas do not shift. In the
// compact form the stored values stay behind, as a copied run may still point at them.
void ScenarioBlock::forget_area(int area) {
    if (area < 0 || area >= areas_)
        return;
    if (compact_)
        area_runs_[static_cast<std::size_t>(area)] = Run{};
    else
        for (int s = 0; s < slots_; ++s)
            personen_[at(s, area, areas_)] = 0;
    area_last_[static_cast<std::size_t>(area)] = -1;
}

void ScenarioBlock::forget_connection(int connection) {
    if (connection < 0 || connection >= connections_)
        return;
    // Both directions are cleared together, since they share one last slot.
    if (compact_)
        for (int d = 0; d < 2; ++d)
            pass_runs_[static_cast<std::size_t>(connection) * 2 + static_cast<std::size_t>(d)] = Run{};
    else
        for (int s = 0; s < slots_; ++s) {
            passes_[at(s, connection, connections_) * 2] = 0;
            passes_[at(s, connection, connections_) * 2 + 1] = 0;
        }
    connection_last_[static_cast<std::size_t>(connection)] = -1;
}

void ScenarioBlock::copy_area(int from, int to) {
    // A source the block does not know has no result, so the target loses its own instead of
    // keeping an old one.
    if (from < 0 || from >= areas_) {
        forget_area(to);
        return;
    }
    // Makes room for the target before it is indexed. No slots are asked for, so a compact block
    // is not opened.
    fit(to + 1, 0, 0);
    // Compact runs may share their stored values: nothing changes them in place.
    if (compact_)
        area_runs_[static_cast<std::size_t>(to)] = area_runs_[static_cast<std::size_t>(from)];
    else
        for (int s = 0; s < slots_; ++s)
            personen_[at(s, to, areas_)] = personen_[at(s, from, areas_)];
    area_last_[static_cast<std::size_t>(to)] = area_last_[static_cast<std::size_t>(from)];
}

void ScenarioBlock::copy_connection(int from, int to) {
    if (from < 0 || from >= connections_) {
        forget_connection(to);
        return;
    }
    fit(0, to + 1, 0);
    // Copies the two runs with their offsets, so both connections read the same stored values
    // afterwards.
    if (compact_)
        for (std::size_t d = 0; d < 2; ++d)
            pass_runs_[static_cast<std::size_t>(to) * 2 + d] = pass_runs_[static_cast<std::size_t>(from) * 2 + d];
    else
        for (int s = 0; s < slots_; ++s)
            for (int d = 0; d < 2; ++d)
                passes_[at(s, to, connections_) * 2 + d] = passes_[at(s, from, connections_) * 2 + d];
    connection_last_[static_cast<std::size_t>(to)] = connection_last_[static_cast<std::size_t>(from)];
}

// Compares what the blocks read as, not how they store it: open or compact, or with more room,
// makes no difference. A block trimmed to 7 slots equals one with 10 slots whose last three hold
// zeros. The last slots must match too, so no result differs from a result of zeros.
bool operator==(const ScenarioBlock& a, const ScenarioBlock& b) {
    const int areas = std::max(a.areas_, b.areas_);
    const int connections = std::max(a.connections_, b.connections_);
    const int slots = std::max(a.slots_, b.slots_);
    for (int i = 0; i < areas; ++i) {
        if (last_of(a.area_last_, i) != last_of(b.area_last_, i))
            return false;
        for (int s = 0; s < slots; ++s)
            if (a.personen(i, s) != b.personen(i, s))
                return false;
    }
    for (int j = 0; j < connections; ++j) {
        if (last_of(a.connection_last_, j) != last_of(b.connection_last_, j))
            return false;
        for (int s = 0; s < slots; ++s)
            if (a.passheen(j, s) != b.passheen(j, s) || a.passterug(j, s) != b.passterug(j, s))
                return false;
    }
    return true;
}

bool operator==(const ResultStore& a, const ResultStore& b) {
    if (a.blocks_.size() != b.blocks_.size())
        return false;
    // With equal numbers of blocks, finding each scenario of one store in the other is enough.
    // has() is asked first, because a missing scenario would read as the empty block and could
    // pass for one without results.
    for (const auto& [scenario, block] : a.blocks_)
        if (!b.has(scenario) || !(b[scenario] == block))
            return false;
    return true;
}

const ScenarioBlock ResultStore::empty_{};

// Reading an unknown scenario gives the shared empty block and adds nothing to the store.
const ScenarioBlock& ResultStore::operator[](int scenario) const {
    const auto it = blocks_.find(scenario);
    return it == blocks_.end() ? empty_ : it->second;
}

// Creates the block when the scenario is new, so has() is true from then on, even before a value
// is written.
ScenarioBlock& ResultStore::write(int scenario) {
    return blocks_[scenario];
}

void ResultStore::put(int scenario, ScenarioBlock block) {
    blocks_[scenario] = std::move(block);
}

bool ResultStore::has(int scenario) const {
    return blocks_.count(scenario) != 0;
}

bool ResultStore::empty() const {
    return blocks_.empty();
}

void ResultStore::clear() {
    blocks_.clear();
}

// Blocks of different scenarios use the same area numbers, so a change to an area has to reach
// each of them.
void ResultStore::forget_area(int area) {
    for (auto& [scenario, block] : blocks_)
        block.forget_area(area);
}

void ResultStore::forget_connection(int connection) {
    for (auto& [scenario, block] : blocks_)
        block.forget_connection(connection);
}

// In a scenario where the source is unknown, the target is cleared, so no result of an earlier
// area remains under its number.
void ResultStore::copy_area(int from, int to) {
    for (auto& [scenario, block] : blocks_)
        block.copy_area(from, to);
}

void ResultStore::copy_connection(int from, int to) {
    for (auto& [scenario, block] : blocks_)
        block.copy_connection(from, to);
}

} // namespace zob
