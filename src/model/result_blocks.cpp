#include "result_blocks.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace zob {

namespace {

std::size_t at(int a, int b, int width) {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(width) + static_cast<std::size_t>(b);
}

int last_of(const std::vector<int>& last, int record) {
    return record >= 0 && record < static_cast<int>(last.size()) ? last[static_cast<std::size_t>(record)] : -1;
}

// Copies a slot-major table into a wider or longer one; new places hold zero.
std::vector<int> relaid(const std::vector<int>& old, int slots, int width, int newSlots, int newWidth, int per) {
    std::vector<int> table(at(newSlots, 0, newWidth * per), 0);
    for (int s = 0; s < slots; ++s)
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(at(s, 0, width * per)), width * per,
                    table.begin() + static_cast<std::ptrdiff_t>(at(s, 0, newWidth * per)));
    return table;
}

} // namespace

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

int ScenarioBlock::area_lastcalc(int area) const {
    return std::max(last_of(area_last_, area), 0);
}

int ScenarioBlock::connection_lastcalc(int connection) const {
    return std::max(last_of(connection_last_, connection), 0);
}

int ScenarioBlock::personen(int area, int slot) const {
    check_slot(slot);
    if (area < 0 || area >= areas_ || slot >= slots_)
        return 0;
    return personen_[at(slot, area, areas_)];
}

int ScenarioBlock::passheen(int connection, int slot) const {
    check_slot(slot);
    if (connection < 0 || connection >= connections_ || slot >= slots_)
        return 0;
    return passes_[at(slot, connection, connections_) * 2];
}

int ScenarioBlock::passterug(int connection, int slot) const {
    check_slot(slot);
    if (connection < 0 || connection >= connections_ || slot >= slots_)
        return 0;
    return passes_[at(slot, connection, connections_) * 2 + 1];
}

void ScenarioBlock::fit(int areas, int connections, int slots) {
    const int newAreas = std::max(areas_, areas);
    const int newConnections = std::max(connections_, connections);
    const int newSlots = std::max(slots_, slots);
    if (newAreas == areas_ && newConnections == connections_ && newSlots == slots_)
        return;
    if (newAreas != areas_)
        personen_ = relaid(personen_, slots_, areas_, newSlots, newAreas, 1);
    else
        personen_.resize(at(newSlots, 0, newAreas), 0);
    if (newConnections != connections_)
        passes_ = relaid(passes_, slots_, connections_, newSlots, newConnections, 2);
    else
        passes_.resize(at(newSlots, 0, newConnections * 2), 0);
    area_last_.resize(static_cast<std::size_t>(newAreas), -1);
    connection_last_.resize(static_cast<std::size_t>(newConnections), -1);
    areas_ = newAreas;
    connections_ = newConnections;
    slots_ = newSlots;
}

void ScenarioBlock::reserve(int areas, int connections, int slots) {
    fit(areas, connections, std::min(slots, kResultSteps));
}

void ScenarioBlock::store_area(int area, int slot, int personen) {
    check_slot(slot);
    fit(area + 1, 0, slot + 1);
    personen_[at(slot, area, areas_)] = personen;
    area_last_[static_cast<std::size_t>(area)] = slot;
}

void ScenarioBlock::store_connection(int connection, int slot, int passheen, int passterug) {
    check_slot(slot);
    fit(0, connection + 1, slot + 1);
    const std::size_t p = at(slot, connection, connections_) * 2;
    passes_[p] = passheen;
    passes_[p + 1] = passterug;
    connection_last_[static_cast<std::size_t>(connection)] = slot;
}

void ScenarioBlock::set_area_lastcalc(int area, int slot) {
    fit(area + 1, 0, 0);
    area_last_[static_cast<std::size_t>(area)] = slot;
}

void ScenarioBlock::set_connection_lastcalc(int connection, int slot) {
    fit(0, connection + 1, 0);
    connection_last_[static_cast<std::size_t>(connection)] = slot;
}

void ScenarioBlock::trim() {
    // Trailing slots that hold only zeros read the same without room; any other value stays, also an
    // earlier run's beyond this run's last slot.
    int used = slots_;
    while (used > 0) {
        const auto a = personen_.begin() + static_cast<std::ptrdiff_t>(at(used - 1, 0, areas_));
        const auto c = passes_.begin() + static_cast<std::ptrdiff_t>(at(used - 1, 0, connections_ * 2));
        if (std::any_of(a, a + areas_, [](int v) { return v != 0; }) ||
            std::any_of(c, c + connections_ * 2, [](int v) { return v != 0; }))
            break;
        --used;
    }
    slots_ = used;
    personen_.resize(at(used, 0, areas_));
    passes_.resize(at(used, 0, connections_ * 2));
    personen_.shrink_to_fit();
    passes_.shrink_to_fit();
}

void ScenarioBlock::forget_area(int area) {
    if (area < 0 || area >= areas_)
        return;
    for (int s = 0; s < slots_; ++s)
        personen_[at(s, area, areas_)] = 0;
    area_last_[static_cast<std::size_t>(area)] = -1;
}

void ScenarioBlock::forget_connection(int connection) {
    if (connection < 0 || connection >= connections_)
        return;
    for (int s = 0; s < slots_; ++s) {
        passes_[at(s, connection, connections_) * 2] = 0;
        passes_[at(s, connection, connections_) * 2 + 1] = 0;
    }
    connection_last_[static_cast<std::size_t>(connection)] = -1;
}

void ScenarioBlock::copy_area(int from, int to) {
    if (from < 0 || from >= areas_) {
        forget_area(to);
        return;
    }
    fit(to + 1, 0, 0);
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
    for (int s = 0; s < slots_; ++s)
        for (int d = 0; d < 2; ++d)
            passes_[at(s, to, connections_) * 2 + d] = passes_[at(s, from, connections_) * 2 + d];
    connection_last_[static_cast<std::size_t>(to)] = connection_last_[static_cast<std::size_t>(from)];
}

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
    for (const auto& [scenario, block] : a.blocks_)
        if (!b.has(scenario) || !(b[scenario] == block))
            return false;
    return true;
}

const ScenarioBlock ResultStore::empty_{};

const ScenarioBlock& ResultStore::operator[](int scenario) const {
    const auto it = blocks_.find(scenario);
    return it == blocks_.end() ? empty_ : it->second;
}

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

void ResultStore::forget_area(int area) {
    for (auto& [scenario, block] : blocks_)
        block.forget_area(area);
}

void ResultStore::forget_connection(int connection) {
    for (auto& [scenario, block] : blocks_)
        block.forget_connection(connection);
}

void ResultStore::copy_area(int from, int to) {
    for (auto& [scenario, block] : blocks_)
        block.copy_area(from, to);
}

void ResultStore::copy_connection(int from, int to) {
    for (auto& [scenario, block] : blocks_)
        block.copy_connection(from, to);
}

} // namespace zob
