// The model analysis on generated buildings: floors of areas in a row between two stairwells, with
// the fire on the middle floor.

#include "calculation/analysis.h"
#include "support/model_builder.h"
#include "model/user_interface.h"

#include <benchmark/benchmark.h>

namespace {

// Answers every question with Yes at once and ignores the rest, so the analysis never waits for a
// user and no display work is timed.
class SilentUi : public zob::UserInterface {
public:
    void message(const std::string&) override {}
    zob::Answer question(const std::string&, bool) override { return zob::Answer::Yes; }
    void status(const std::string&) override {}
    void progress(int) override {}
    void busy_disable(bool) override {}
    void processEvents() override {}
    void focusDrawing() override {}
};

zob::Model building(int floors, int areasPerFloor) {
    using namespace zob::test;
    ModelBuilder b;
    // The left and right stair parts of the floor below, to which the next floor's parts are
    // joined; unused on floor 0.
    int links = 0;
    int rechts = 0;
    int fire = 0;
    for (int f = 0; f < floors; ++f) {
        const double nivo = 3.0 * f;
        const int l = b.stair_part("L" + std::to_string(f), nivo);
        const int r = b.stair_part("R" + std::to_string(f), nivo);
        if (f > 0) {
            b.connect(links, l, kTrap, 1.2);
            b.connect(rechts, r, kTrap, 1.2);
        }
        // 0 means no area yet on this floor: the first area is joined to the left stairwell, each
        // later one to its predecessor.
        int vorige = 0;
        for (int a = 0; a < areasPerFloor; ++a) {
            const int g = b.area("G" + std::to_string(f) + "_" + std::to_string(a), nivo, 10);
            b.place(g, 10.0 * a, 20.0 * f);
            if (vorige > 0)
                b.connect(vorige, g, kEnkeleDeur, 0.9);
            else
                b.connect(g, l, kDubbeleDeur, 1.2, "B30");
            vorige = g;
            // Integer division picks the middle: 2 floors of 10 areas put the fire in G1_5.
            if (f == floors / 2 && a == areasPerFloor / 2)
                fire = g;
        }
        b.connect(vorige, r, kDubbeleDeur, 1.2, "B30");
        if (f == 0) {
            b.exit(l);
            b.exit(r);
        }
        links = l;
        rechts = r;
    }
    b.model().brand_Gindex = fire;
    return b.model();
}

void BM_pre_check(benchmark::State& state) {
    const int floors = static_cast<int>(state.range(0));
    const int areas = static_cast<int>(state.range(1));
    const zob::Model original = building(floors, areas);
    SilentUi ui;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy for each iteration, so that nothing the previous analysis changed carries
        // over; copying and initialising are not timed.
        zob::Model m = original;
        zob::Calculation c;
        zob::initRekenmodel(m, c);
        state.ResumeTiming();
        zob::pre_check(m, c, ui);
        benchmark::DoNotOptimize(m.nrfouten);
    }
    // The 2 stands for the stair parts on each floor: 5 floors of 50 areas count as 260.
    state.counters["areas"] = floors * (areas + 2);
}

BENCHMARK(BM_pre_check)->ArgsProduct({{2, 5, 10, 20}, {10, 50, 100}})->Unit(benchmark::kMillisecond);

} // namespace
