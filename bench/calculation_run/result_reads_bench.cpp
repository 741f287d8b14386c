// Reading the stored results of "Alle scenarios" on a generated building as the readers do, from the
// compact blocks the run leaves and from the same values in plain slot-major tables, alternately in
// each iteration so that the load of the machine falls on both alike:
// - ReadSlot: every area and both directions of every connection at one slot and the slot before, for
//   every slot of every scenario (the results-step change, the report's tables);
// - ReadRecord: one connection at every scenario's last slot, for every connection (the largest
//   passers of a connection over the scenarios).
// Counters: compact_ns and open_ns per value read, ratio = compact over open.

#include "calculation/analysis.h"
#include "calculation/drivers.h"
#include "support/building_generator.h"
#include "support/recording_ui.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Results {
    zob::Model model;
    std::vector<int> scenarios;
    std::vector<int> lastcalc;
    std::vector<const zob::ScenarioBlock*> compact;
    // The same values as the model's compact blocks, written into blocks that are never trimmed.
    std::vector<zob::ScenarioBlock> open;
};

const Results& results(int floors, int perFloor) {
    static std::map<std::pair<int, int>, std::unique_ptr<Results>> computed;
    auto& r = computed[{floors, perFloor}];
    if (r)
        return *r;
    r = std::make_unique<Results>();
    r->model = zob::test::genereer_gebouw({floors, perFloor, 7, true});
    zob::Calculation c;
    zob::initRekenmodel(r->model, c);
    zob::test::RecordingObserver observer;
    zob::compute_scenarios(r->model, c, -1, observer);
    const zob::Model& m = r->model;
    for (int s = 0; s <= m.nrgebieden; ++s) {
        if (!m.resultaten.has(s))
            continue;
        const zob::ScenarioBlock& block = m.resultaten[s];
        r->scenarios.push_back(s);
        r->lastcalc.push_back(block.area_lastcalc(s));
        r->compact.push_back(&block);
        zob::ScenarioBlock& open = r->open.emplace_back();
        for (int slot = 0; slot < zob::kResultSteps; ++slot) {
            for (int i = 0; i <= m.nrgebieden; ++i)
                open.store_area(i, slot, block.personen(i, slot));
            for (int j = 0; j <= m.nrverbindingen; ++j)
                open.store_connection(j, slot, block.passheen(j, slot), block.passterug(j, slot));
        }
    }
    return *r;
}

// Reads as the results-step change does; gives the number of values read.
long read_slots(const zob::Model& m, const zob::ScenarioBlock& b, int last) {
    long sum = 0;
    for (int s = 1; s <= last; ++s) {
        for (int i = 1; i <= m.nrgebieden; ++i)
            sum += b.personen(i, s);
        for (int j = 1; j <= m.nrverbindingen; ++j)
            sum += b.passheen(j, s) + b.passterug(j, s) - b.passheen(j, s - 1) - b.passterug(j, s - 1);
    }
    benchmark::DoNotOptimize(sum);
    return static_cast<long>(last) * (m.nrgebieden + 4L * m.nrverbindingen);
}

template <typename Read>
void alternate(benchmark::State& state, Read read) {
    const Results& r = results(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double compact = 0;
    double open = 0;
    long values = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        values += read(r, [&](std::size_t k) -> const zob::ScenarioBlock& { return *r.compact[k]; });
        auto middle = std::chrono::steady_clock::now();
        read(r, [&](std::size_t k) -> const zob::ScenarioBlock& { return r.open[k]; });
        compact += std::chrono::duration<double>(middle - start).count();
        open += std::chrono::duration<double>(std::chrono::steady_clock::now() - middle).count();
    }
    state.counters["compact_ns"] = compact * 1e9 / static_cast<double>(values);
    state.counters["open_ns"] = open * 1e9 / static_cast<double>(values);
    state.counters["ratio"] = compact / open;
}

void ReadSlot(benchmark::State& state) {
    alternate(state, [](const Results& r, auto block) {
        long values = 0;
        for (std::size_t k = 0; k < r.scenarios.size(); ++k)
            values += read_slots(r.model, block(k), 60);
        return values;
    });
}

void ReadRecord(benchmark::State& state) {
    alternate(state, [](const Results& r, auto block) {
        const zob::Model& m = r.model;
        long sum = 0;
        for (int j = 1; j <= m.nrverbindingen; ++j)
            for (std::size_t k = 0; k < r.scenarios.size(); ++k) {
                const zob::ScenarioBlock& b = block(k);
                // The last slot as the run left it; the plain copies have every slot written.
                const int s = r.lastcalc[k];
                sum += std::max(b.passheen(j, s), b.passterug(j, s));
            }
        benchmark::DoNotOptimize(sum);
        return 2L * m.nrverbindingen * static_cast<long>(r.scenarios.size());
    });
}

BENCHMARK(ReadSlot)->Args({5, 38})->Args({10, 79})->ArgNames({"floors", "areas"})->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRecord)->Args({5, 38})->Args({10, 79})->ArgNames({"floors", "areas"})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
