// Reading and writing a large project file (10,000 areas, 20,000 connections), next to merely
// reading the same file's lines, which bounds what the reader can reach. BM_ReadInputfileToLines
// times both in turn within each iteration and prints the reader's time as a multiple of the split
// ("ratio", of the medians), so that the load of the machine falls on both alike.

#include "model/projectfile.h"
#include "model/projectfile_disk.h"
#include "model/projectfile_format.h"
#include "support/recording_ui.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kAreas = 10000;
constexpr int kConnections = 20000;

// Builds the model entirely from the loop index, with no random values, so each run of the
// benchmark writes the same data. Areas and connections are both numbered from 1, and a connection
// index of 0 means no area.
zob::Model generated_model(const std::filesystem::path& folder) {
    zob::Model m;
    m.init("/opt/zobrelin", (folder / "vorlekdata").string());
    m.nrgebieden = kAreas;
    for (int i = 1; i <= kAreas; ++i) {
        zob::Tgebied& g = zob::take_position(m.gebieden, i);
        // A grid of 100 columns: area 250 lands at x = 50 * 12.5 = 625 and y = 2 * 8.25 = 16.5.
        // The outline below is 12.2 by 8.1, so neighbours stay just clear of each other.
        const double x = (i % 100) * 12.5;
        const double y = (i / 100) * 8.25;
        g.naam = "Gebied " + std::to_string(i);
        g.soort = i % 20 == 0 ? "trappenhuis" : "gebied";
        g.id = 1000 + i;
        g.index = i;
        g.personen = i % 150;
        g.lctype = "poly";
        g.nr_vertex = 6;
        // The loop below fills entries 1 to 6; entry 0 and the ones after 6 keep their default
        // values.
        g.vertices.assign(10, zob::Tvertex{});
        const double dx[] = {0, 0, 6.1, 12.2, 12.2, 6.1};
        const double dy[] = {0, 8.1, 8.1, 8.1, 0, 0};
        for (int j = 1; j <= 6; ++j)
            g.vertices[j] = {x + dx[j - 1], y + dy[j - 1]};
        g.text_dx = 0.25;
        g.oppervlakte = 98.82;
        g.nivo = (i % 5) * 3.3;
        g.ontruimingszone = std::to_string(i % 10);
        g.opvangcapaciteit = 197.64;
        g.Tbreed = 1.2;
        g.bijeenkomstfunctie = "NEE";
        g.vultijd = 60 + 30 * (i % 6);
        g.hellend = "NEE";
        g.Uopvangcapaciteit = 4;
        g.beschermdVR = "NEE";
        g.vvr = "NEE";
        g.trapeinde = "NEE";
    }
    m.nrverbindingen = kConnections;
    for (int i = 1; i <= kConnections; ++i) {
        zob::TVerbinding& v = zob::take_position(m.verbindingen, i);
        v.naam = "Deur " + std::to_string(i);
        v.soort = "verbinding";
        v.viewid = 50000 + i;
        v.index = i;
        // Wraps within 1 to kAreas: connection 10000 starts at area 1 again, so each area is the
        // start of two connections.
        v.van_index = 1 + (i % kAreas);
        // Every 37th connection leads to 0 and is marked as uitgang below, which gives 540 of them
        // among the 20,000. The others spread over the areas in steps of seven: connection 3 goes
        // from area 4 to area 22.
        v.naar_index = i % 37 == 0 ? 0 : 1 + ((i * 7) % kAreas);
        v.lc_X0 = i * 0.61;
        v.lc_X1 = i * 0.61 + 0.9;
        v.lc_Y0 = i * 0.13;
        v.lc_Y1 = i * 0.13;
        v.breedheen = 0.85;
        v.breedterug = 0.85;
        v.dc_heen = 1.13333333;
        v.dc_terug = 1.13333333;
        v.maxpersheen = 9999;
        v.maxpersterug = 9999;
        v.brandwh = "B30";
        // Both indexes stay within 1 to 13, and the shift of five keeps the two directions
        // different: for i = 13 they are 1 and 6.
        v.typeheen = m.verbindingstypes[1 + i % 13];
        v.typeterug = m.verbindingstypes[1 + (i + 5) % 13];
        v.uitgang = v.naar_index == 0;
    }
    return m;
}

// What the benchmarks share: the generated model, the file written from it and the state a read
// starts from. Folder is initialised before the constructor body, which builds the other paths
// from it.
struct LargeFile {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "zbr_bench";
    std::string path;
    zob::Model model;
    zob::Model empty; // as after "Nieuw"
    zob::ProjectData project{"Groot gebouw", "A", {"Benchmark"}};
    std::size_t size = 0;

    LargeFile() {
        std::filesystem::create_directories(folder);
        path = (folder / "groot.zbr").string();
        model = generated_model(folder);
        empty.init("/opt/zobrelin", (folder / "vorlekdata").string());
        zob::test::RecordingUi ui;
        // Without the file there is nothing to measure, so a failed write throws out of
        // large_file().
        if (!zob::write_inputfile(model, ui, path, false, project))
            throw std::runtime_error("cannot write " + path);
        size = std::filesystem::file_size(path);
    }
};

// The file is made on the first call. Each benchmark calls this before its timing loop, so
// generating and writing it is not measured.
LargeFile& large_file() {
    static LargeFile file;
    return file;
}

std::size_t split_into_lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line))
        ++lines;
    return lines;
}

void BM_ReadLinesOnly(benchmark::State& state) {
    LargeFile& f = large_file();
    for (auto _ : state)
        benchmark::DoNotOptimize(split_into_lines(f.path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_ReadLinesOnly)->Unit(benchmark::kMillisecond);

// Takes the file into memory in one go, then walks its lines with the project's own reader,
// showing what line splitting and the checksum cost before any field is parsed.
void BM_ReadLinesWithChecksum(benchmark::State& state) {
    LargeFile& f = large_file();
    for (auto _ : state) {
        const auto bytes = zob::read_file_bytes(f.path, zob::kMaxProjectFileBytes);
        zob::LineReader in(*bytes);
        while (in.jreadln())
            ;
        benchmark::DoNotOptimize(in.checksum());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_ReadLinesWithChecksum)->Unit(benchmark::kMillisecond);

void BM_ReadInputfile(benchmark::State& state) {
    LargeFile& f = large_file();
    zob::test::RecordingUi ui;
    for (auto _ : state) {
        // Each pass reads into a fresh copy of the empty model, so nothing from the previous read
        // remains; the copy is part of the measured time.
        zob::Model m = f.empty;
        zob::ProjectData project;
        if (!zob::read_inputfile(m, ui, f.path, project))
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_ReadInputfile)->Unit(benchmark::kMillisecond);

// Takes a copy, so sorting leaves the caller's samples in order. The list must not be empty; with
// 31 samples the result is the sixteenth smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_ReadInputfileToLines(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    LargeFile& f = large_file();
    zob::test::RecordingUi ui;
    std::vector<double> lines, reads;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(split_into_lines(f.path));
        const auto split = Clock::now();
        {
            zob::Model m = f.empty;
            zob::ProjectData project;
            if (!zob::read_inputfile(m, ui, f.path, project))
                state.SkipWithError("read failed");
        }
        const auto read = Clock::now();
        lines.push_back(std::chrono::duration<double, std::milli>(split - start).count());
        reads.push_back(std::chrono::duration<double, std::milli>(read - split).count());
        // Only the read is reported as the iteration's time, converted from milliseconds to
        // seconds; the split shows up in the counters alone.
        state.SetIterationTime(reads.back() / 1e3);
    }
    state.counters["lines_ms"] = median(lines);
    state.counters["read_ms"] = median(reads);
    // A split of 10 ms and a read of 40 ms give 4.
    state.counters["ratio"] = median(reads) / median(lines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_ReadInputfileToLines)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

void BM_WriteInputfile(benchmark::State& state) {
    LargeFile& f = large_file();
    zob::test::RecordingUi ui;
    // A separate file, so that the one the reading benchmarks use stays as it was; each iteration
    // writes to this same path again.
    const std::string path = (f.folder / "kopie.zbr").string();
    for (auto _ : state) {
        if (!zob::write_inputfile(f.model, ui, path, false, f.project))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_WriteInputfile)->Unit(benchmark::kMillisecond);

} // namespace
