// The results-step change (the slider moving one step) on a model of 10,000 labelled areas and
// 10,000 labelled connections, zoomed in and at the drawing's extents, timed from the slider's change
// to the canvas's pixels: the step's values into the records, the redraw of labels and arrows, and the
// repaint of the canvas widget into an image. Besides stepping back and forth between two steps, it
// walks forward through steps whose label texts were never shown before, and steps back and forth
// while connections' net flow turns, so that their arrows are shown and hidden.

#include "cad/canvas_widget.h"
#include "cad/current_engine.h"
#include "cad/engine.h"
#include "cad/lc_api.h"
#include "calculation/calc_state.h"
#include "drawing/canvas_callbacks.h"
#include "drawing/draw_state.h"
#include "drawing/drawing_context.h"
#include "drawing/edit_state.h"
#include "drawing/rebuild.h"
#include "drawing/recording_controls.h"
#include "drawing/recording_edit_controls.h"
#include "drawing/results_view.h"
#include "model/model.h"
#include "support/model_builder.h"
#include "support/recording_ui.h"
#include "support/bench_application.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace zob;

// 100 x 100 areas of 10 x 8 m, each joined to its right-hand neighbour (the last of a row to outside).
constexpr int kColumns = 100;
constexpr int kRows = 100;
constexpr double kWidth = 10;
constexpr double kHeight = 8;
const QSize kWindow(1280, 800);

// What the stored results do from step to step for the areas and connections that change.
enum class Values {
    // Counts that differ between neighbouring steps but repeat every 30 steps; net flows keep their
    // direction.
    repeating,
    // Area counts that never come back; every step shows texts not shown before.
    new_each_step,
    // As repeating for the areas; each changing connection's net flow turns at every step.
    turning,
};

// The program's canvas with the model on it, its property callback installed as the window does, and
// stored results for the scenario without fire in which every area and connection changes from step
// to step.
struct Scene {
    // withHook: the window's property callback runs on every property event, as in the program.
    // changing: one in how many areas and connections shows other values at the next step.
    Scene(bool withHook, int changing, Values values = Values::repeating) {
        lcInitialize("");
        parent.resize(kWindow);
        state.hLcWnd = lcCreateWindow(&parent, 0, 0, 0, kWindow.width(), kWindow.height());
        canvas = parent.findChild<cad::CanvasWidget*>();
        state.hLcDrw = lcCreateDrawing();
        state.hView = lcDrwGetFirstObject(state.hLcDrw, LC_OBJ_VIEW);
        lcWndSelectView(state.hLcWnd, state.hView);
        // Without the window's callback, the view is marked changed as that callback leaves it after
        // every redraw.
        model.need_update_view = true;
        Button2Click(state);
        if (withHook)
            lcOnEventEntProp([this](int h, int property) { callbacks.EventEntProp(h, property); });

        test::empty_drawing_records(model);
        Tviewopties& o = model.Opties_3d;
        o.Gnamen = o.Tnamen = o.VRnamen = o.Gaantal = o.Vnamen = o.Vaantal = o.Stappass = true;
        o.TekstAchtergrond = true;
        o.fontsizeG = 10;
        o.fontsizeV = 10;
        o.lijndikteG = 0.5;
        o.lijndikteV = 0.25;
        model.show_bitmaps = true;

        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                Tgebied& g = test::new_area(model, "G" + std::to_string(r) + "_" + std::to_string(c), "gebied");
                test::set_rectangle(g, c * kWidth, r * kHeight, kWidth * 0.9, kHeight * 0.9);
                g.beschermdVR = "NEE";
                g.opvangcapaciteit = 60;
                const double y = r * kHeight;
                TVerbinding& v = test::new_connection(model, c * kWidth + 3, y, c * kWidth + kWidth - 3, y);
                v.naam = "D" + std::to_string(r) + "_" + std::to_string(c);
                v.uitgang = c == kColumns - 1;
                v.brandwh = c % 3 == 0 ? "B30" : "geen";
            }
        btn_draw_lijn_gebiedExecute(model, calc, state, ui);

        ScenarioBlock& r = model.resultaten.write(0);
        // Room for every record and step at once: grown store by store, the block is laid out anew each time.
        r.reserve(model.nrgebieden + 1, model.nrverbindingen + 1, kResultSteps);
        for (int i = 1; i <= model.nrgebieden; ++i)
            for (int s = 0; s < kResultSteps; ++s) {
                const bool changes = i % changing == 0;
                const int fresh = i % 97 + 7 * s;
                r.store_area(i, s,
                             !changes ? i % 90 : values == Values::new_each_step ? fresh : (i * 7 + s * 3) % 90);
            }
        for (int i = 1; i <= model.nrverbindingen; ++i)
            for (int s = 0; s < kResultSteps; ++s) {
                if (values == Values::turning && i % changing == 0) {
                    // Net -5 at even steps, +5 at odd ones.
                    r.store_connection(i, s, 20 + 10 * (s % 2), 25);
                    continue;
                }
                const int passing = i % changing == 0 ? s : 10;
                r.store_connection(i, s, passing * (i % 5), passing * (i % 3));
            }
        // Kept as a run leaves its block.
        r.trim();
        model.up_to_date = true;
        calc.nr_scenarios = 1;
        controls.items = {"Ontruiming zonder brand"};
        controls.onSliderChange = [this] { view.TrackBar1Change(); };
        controls.onScenarioChange = [this] { view.brand_changeExecute(); };
        controls.selectScenario(0);
        controls.setSliderPosition(10);
    }
    ~Scene() {
        lcOnEventEntProp(nullptr);
        lcUninitialize(0);
    }

    // The canvas's pixels as the screen would get them.
    void paint() {
        canvas->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    // Steps back and forth between two steps, so that every step changes what the labels show; or one
    // step forward.
    void step() {
        const auto start = std::chrono::steady_clock::now();
        controls.setSliderPosition(forward ? controls.position + 1 : controls.position == 10 ? 11 : 10);
        const auto changed = std::chrono::steady_clock::now();
        paint();
        redrawSeconds += std::chrono::duration<double>(changed - start).count();
        paintSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - changed).count();
    }

    bool forward = false;
    double redrawSeconds = 0;
    double paintSeconds = 0;

    // The application must exist before any widget.
    struct Application {
        Application() { zob::bench::ensure_application("bench_step_change"); }
    } application;
    cad::Engine engine;
    cad::CurrentEngine bound{engine};
    QWidget parent;
    cad::CanvasWidget* canvas = nullptr;
    QImage image{kWindow, QImage::Format_ARGB32_Premultiplied};
    Model model;
    Calculation calc;
    DrawState state;
    test::RecordingUi ui;
    test::RecordingControls controls;
    test::RecordingEditControls editControls;
    EditState edit;
    DrawingContext ctx{model, calc, state, ui, controls};
    ResultsView view{ctx};
    CanvasCallbacks callbacks{ctx, edit, editControls};
};

void run(benchmark::State& bench, Scene& scene) {
    // The first step after the scenario change and the first repaint at this zoom are not timed.
    scene.step();
    scene.step();
    scene.redrawSeconds = scene.paintSeconds = 0;
    for (auto _ : bench)
        scene.step();
    bench.counters["labels"] = scene.model.nrtekst;
    // The two parts of each step: the values and the redraw, and the repaint of the canvas.
    bench.counters["redraw_ms"] = benchmark::Counter(scene.redrawSeconds * 1000, benchmark::Counter::kAvgIterations);
    bench.counters["paint_ms"] = benchmark::Counter(scene.paintSeconds * 1000, benchmark::Counter::kAvgIterations);
}

// First argument 1: with the window's property callback installed, 0: the drawing alone. Second: one in
// how many areas and connections changes from step to step (1: every label changes, the worst case).
void BM_StepChangeZoomedIn(benchmark::State& bench) {
    Scene scene(bench.range(0) != 0, static_cast<int>(bench.range(1)));
    // About 16 x 12 areas in view.
    lcWndZoomRect(scene.state.hLcWnd, 200, 200, 200 + 16 * kWidth, 200 + 12 * kHeight);
    run(bench, scene);
}
BENCHMARK(BM_StepChangeZoomedIn)->ArgsProduct({{0, 1}, {1, 10}})->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StepChangeAtExtents(benchmark::State& bench) {
    Scene scene(bench.range(0) != 0, static_cast<int>(bench.range(1)));
    lcWndExeCommand(scene.state.hLcWnd, LC_CMD_ZOOM_EXTENTS, 0);
    run(bench, scene);
}
BENCHMARK(BM_StepChangeAtExtents)->ArgsProduct({{0, 1}, {1, 10}})->Unit(benchmark::kMillisecond)->MinTime(2.0);

void zoom(Scene& scene, bool extents) {
    if (extents)
        lcWndExeCommand(scene.state.hLcWnd, LC_CMD_ZOOM_EXTENTS, 0);
    else
        lcWndZoomRect(scene.state.hLcWnd, 200, 200, 200 + 16 * kWidth, 200 + 12 * kHeight);
}

// Stepping forward as a user plays the results: every changing label shows a text it never showed.
// First argument: one in how many areas changes; second 0 zoomed in, 1 at the drawing's extents. The
// callback is installed. A fixed number of steps, so that the walk stays inside the stored steps.
void BM_StepChangeForward(benchmark::State& bench) {
    Scene scene(true, static_cast<int>(bench.range(0)), Values::new_each_step);
    scene.forward = true;
    zoom(scene, bench.range(1) != 0);
    run(bench, scene);
}
BENCHMARK(BM_StepChangeForward)->ArgsProduct({{1, 10}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(100);

// Stepping back and forth while the net flow of one in how many connections (first argument) turns, so
// that the redraw shows one arrow and hides the other; second argument as above. The callback is
// installed.
void BM_StepChangeArrowsTurning(benchmark::State& bench) {
    Scene scene(true, static_cast<int>(bench.range(0)), Values::turning);
    zoom(scene, bench.range(1) != 0);
    run(bench, scene);
}
BENCHMARK(BM_StepChangeArrowsTurning)
    ->ArgsProduct({{1, 10}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
