#include "calculation/analysis.h"
#include "support/building_generator.h"
#include "calculation/drivers.h"
#include "support/recording_ui.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// "Alle scenarios" on generated buildings of growing size: floors x areas per floor, two stairwells.
// Reports the time per computed scenario step (first-run and second-run steps together) and the
// process's peak resident memory.

namespace {

long peak_rss_kb() {
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    return gebruik.ru_maxrss;
}

void AlleScenarios(benchmark::State& state) {
    // An evacuable building: without fire everybody gets out, so the run measures a whole evacuation.
    const zob::test::Gebouw opzet{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 7, true};
    long stappen = 0;
    long scenarios = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zob::Model m = zob::test::genereer_gebouw(opzet);
        zob::Calculation c;
        zob::initRekenmodel(m, c);
        zob::test::RecordingObserver observer;
        state.ResumeTiming();
        zob::compute_scenarios(m, c, -1, observer);
        state.PauseTiming();
        for (int s = 0; s <= m.nrgebieden; ++s)
            if (m.gebieden[0].resultaten.has(s)) {
                ++scenarios;
                stappen += 60 + m.gebieden[0].resultaten[s].lastcalc;
            }
        state.ResumeTiming();
    }
    state.counters["areas"] = opzet.verdiepingen * (opzet.gebiedenPerVerdieping + 2);
    state.counters["scenarios"] = static_cast<double>(scenarios) / static_cast<double>(state.iterations());
    state.counters["us_per_step"] = benchmark::Counter(
        static_cast<double>(stappen) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_MB"] = static_cast<double>(peak_rss_kb()) / 1024.0;
}

BENCHMARK(AlleScenarios)
    ->ArgsProduct({{5, 10, 20}, {10, 20, 40}})
    ->ArgNames({"floors", "areas"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
