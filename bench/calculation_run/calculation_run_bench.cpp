#include "calculation/analysis.h"
#include "calculation/drivers.h"
#include "support/building_generator.h"
#include "support/recording_ui.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// "Alle scenarios" on generated buildings: floors x areas per floor, two stairwells. The Time column
// is wall time, the CPU column the CPU time of the whole process (every worker of the run). Counters:
// - areas, connections, scenarios: the building and the scenarios computed;
// - ns_per_unit, cpu_ns_per_unit: wall and CPU time per scenario·step·connection (first-run and
//   second-run steps together);
// - floor_ratio: the CPU time per scenario·step·connection over that of a plain min-and-add over the
//   connections' arrays for the same number of scenario·steps, measured in the same case;
// - peak_rss_bytes: the case's own peak resident memory in bytes, printed with binary prefixes
//   (M = MiB, G = GiB); the process's peak is reset before the case starts.
// AlleScenarios runs the scenarios one after the other (one core). AlleScenariosAllCores runs them on
// every core and, untimed, once more one after the other on the same building, for:
// - wall_s, cpu_s: wall and CPU time of the run on all cores; seq_wall_s, seq_cpu_s: of the run one
//   after the other; speedup: seq_wall_s / wall_s; workers: the threads of the run;
// - load_avg: the machine's one-minute load average as the case starts (the machine may be shared).

namespace {

// Resets the process's peak resident size to its current size.
void reset_peak_rss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The process's peak resident size since the last reset, in bytes.
double peak_rss_bytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb * 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

double load_average() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the first-run steps as the run reports them.
class StepCounter : public zob::test::RecordingObserver {
public:
    long firstRunSteps = 0;
    void progress(const zob::CalculationProgress& report) override {
        if (report.stage == zob::CalculationProgress::Stage::FirstRunStep)
            ++firstRunSteps;
    }
};

int live_connections(const zob::Model& m) {
    int n = 0;
    for (int j = 1; j <= m.nrverbindingen; ++j)
        if (!m.verbindingen[static_cast<std::size_t>(j)].deleted)
            ++n;
    return n;
}

// The floor: per scenario·step, every connection passes the smaller of its capacity and what waits
// before it, and the passers are added up, over arrays as long as the model's connections.
double floor_cpu_seconds(const zob::Model& m, long scenarioSteps) {
    const int n = live_connections(m);
    std::vector<int> capaciteit(static_cast<std::size_t>(n));
    std::vector<int> wachtend(static_cast<std::size_t>(n));
    std::vector<int> gepasseerd(static_cast<std::size_t>(n), 0);
    for (int j = 0; j < n; ++j) {
        capaciteit[static_cast<std::size_t>(j)] = 10 + j % 40;
        wachtend[static_cast<std::size_t>(j)] = 1'000'000 + j;
    }
    const double start = cpu_seconds();
    for (long s = 0; s < scenarioSteps; ++s) {
        for (std::size_t j = 0; j < gepasseerd.size(); ++j) {
            const int door = std::min(capaciteit[j], wachtend[j]);
            wachtend[j] -= door;
            gepasseerd[j] += door;
        }
        benchmark::DoNotOptimize(gepasseerd.data());
        benchmark::ClobberMemory();
    }
    return cpu_seconds() - start;
}

void AlleScenarios(benchmark::State& state) {
    reset_peak_rss();
    // An evacuable building: without fire everybody gets out, so the run measures a whole evacuation.
    const zob::test::Gebouw opzet{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 7, true};
    long units = 0;
    long scenarioSteps = 0;
    long scenarios = 0;
    double calcCpu = 0;
    double calcWall = 0;
    double floorCpu = 0;
    int connections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zob::Model m = zob::test::genereer_gebouw(opzet);
        zob::Calculation c;
        zob::initRekenmodel(m, c);
        c.scenario_workers = 1;
        StepCounter observer;
        connections = live_connections(m);
        const double cpuStart = cpu_seconds();
        const auto wallStart = std::chrono::steady_clock::now();
        state.ResumeTiming();
        zob::compute_scenarios(m, c, -1, observer);
        state.PauseTiming();
        calcWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        calcCpu += cpu_seconds() - cpuStart;
        long steps = observer.firstRunSteps;
        for (int s = 0; s <= m.nrgebieden; ++s)
            if (m.resultaten[s].has_area(0)) {
                ++scenarios;
                steps += m.resultaten[s].area_lastcalc(0);
            }
        scenarioSteps += steps;
        units += steps * connections;
        floorCpu += floor_cpu_seconds(m, steps);
        state.ResumeTiming();
    }
    state.counters["areas"] = opzet.verdiepingen * (opzet.gebiedenPerVerdieping + 2);
    state.counters["connections"] = connections;
    state.counters["steps"] = static_cast<double>(scenarioSteps) / static_cast<double>(state.iterations());
    state.counters["scenarios"] = static_cast<double>(scenarios) / static_cast<double>(state.iterations());
    state.counters["floor_ratio"] = calcCpu / std::max(floorCpu, 1e-12);
    state.counters["cpu_ns_per_unit"] = calcCpu * 1e9 / static_cast<double>(std::max(units, 1L));
    // Plain numbers: an inverted rate would be printed with a seconds suffix.
    state.counters["ns_per_unit"] = calcWall * 1e9 / static_cast<double>(std::max(units, 1L));
    state.counters["peak_rss_bytes"] = benchmark::Counter(peak_rss_bytes(), benchmark::Counter::kDefaults,
                                                    benchmark::Counter::OneK::kIs1024);
}

// 200 areas in two shapes, then the growth to 810 areas.
BENCHMARK(AlleScenarios)
    ->Args({5, 38})
    ->Args({10, 18})
    ->Args({5, 18})
    ->Args({10, 38})
    ->Args({10, 79})
    ->ArgNames({"floors", "areas"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

// Wall and CPU seconds of "Alle scenarios" on a fresh copy of the building with the given workers.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

Timing alle_scenarios_timed(const zob::Model& gebouw, unsigned workers) {
    zob::Model m = gebouw;
    zob::Calculation c;
    zob::initRekenmodel(m, c);
    c.scenario_workers = workers;
    StepCounter observer;
    const double cpuStart = cpu_seconds();
    const auto wallStart = std::chrono::steady_clock::now();
    zob::compute_scenarios(m, c, -1, observer);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
            cpu_seconds() - cpuStart};
}

void AlleScenariosAllCores(benchmark::State& state) {
    const double load = load_average();
    const zob::test::Gebouw opzet{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 7, true};
    const zob::Model gebouw = zob::test::genereer_gebouw(opzet);
    Timing parallel;
    Timing sequential;
    for (auto _ : state) {
        state.PauseTiming();
        const Timing een = alle_scenarios_timed(gebouw, 1);
        sequential.wall += een.wall;
        sequential.cpu += een.cpu;
        state.ResumeTiming();
        const Timing alle = alle_scenarios_timed(gebouw, 0);
        parallel.wall += alle.wall;
        parallel.cpu += alle.cpu;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["areas"] = opzet.verdiepingen * (opzet.gebiedenPerVerdieping + 2);
    state.counters["workers"] = std::thread::hardware_concurrency();
    state.counters["wall_s"] = parallel.wall / n;
    state.counters["cpu_s"] = parallel.cpu / n;
    state.counters["seq_wall_s"] = sequential.wall / n;
    state.counters["seq_cpu_s"] = sequential.cpu / n;
    state.counters["speedup"] = sequential.wall / std::max(parallel.wall, 1e-12);
    state.counters["load_avg"] = load;
}

BENCHMARK(AlleScenariosAllCores)
    ->Args({5, 38})
    ->Args({10, 18})
    ->Args({10, 38})
    ->ArgNames({"floors", "areas"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
