/*
 * Times a CAD engine through its lc calls on one generated scene of 100,000 shapes: filling a
 * block, repainting at the drawing's extents and finding the entity at a point. The scene is built
 * once per process and shared by the benchmarks, so they work on the same shapes. A fixture
 * supplies engine, window, drawing and block; the shapes go in first, then the view is zoomed,
 * then the timed loop runs. A repaint of the same shapes through QGraphicsView serves as a
 * yardstick.
 */
#include "cad/current_engine.h"
#include "cad/engine.h"
#include "cad/lc_api.h"
#include "cad/renderer.h"
#include "cad/window.h"
#include "support/bench_application.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Keep this a multiple of 100: makeScene divides by 100 before multiplying by the percentage, so a
// remainder would be lost.
constexpr int kEntities = 100000;
constexpr double kWorld = 1000;
const QSize kWindow(1280, 800);

// One shape of the mixed scene: 25 % rectangles, 20 % closed polylines of five vertices, 40 % lines and
// 15 % texts, spread over a square of a kilometre. They come in the order the program's rebuild adds
// them (areas, then connections, then labels), each kind mostly in its own colour, with every tenth
// shape in another colour.
struct Shape {
    int kind;
    double x, y, w, h;
    int colour;
};

std::vector<Shape> makeScene() {
    // The fixed seed repeats the same scene on every run with the same standard library.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> position(0, kWorld);
    std::uniform_real_distribution<double> size(0.5, 12);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<Shape> shapes;
    shapes.reserve(kEntities);
    // The shares add up to 100, which gives 25,000 rectangles, 20,000 polylines, 40,000 lines and
    // 15,000 texts and fills the reserved room exactly.
    const std::pair<int, int> kinds[] = {
        {LC_ENT_RECT, 25}, {LC_ENT_POLYLINE, 20}, {LC_ENT_LINE, 40}, {LC_ENT_TEXTWIN, 15}};
    int colour = 0;
    for (auto [kind, percent] : kinds) {
        for (int i = 0; i < kEntities / 100 * percent; ++i) {
            const int c = pick(random) == 0 ? (colour + 1) % 5 : colour;
            // Braced initialisers are evaluated left to right, so the draws keep the order x, y,
            // w, h. As arguments of a plain function call their order would be open and the scene
            // could differ between compilers.
            shapes.push_back({kind, position(random), position(random), size(random), size(random), c});
        }
        ++colour;
    }
    return shapes;
}

const std::vector<Shape>& scene() {
    static const std::vector<Shape> shapes = makeScene();
    return shapes;
}

// Indexed by Shape::colour, 0 to 4. The QGraphicsView benchmark splits these strings at the
// commas, so each needs three whole numbers.
const char* const kColours[] = {"0,175,0", "200,0,0", "150,150,150", "0,0,255", "175,175,250"};

void addShapes(int block) {
    for (const Shape& s : scene()) {
        int h = 0;
        switch (s.kind) {
        case LC_ENT_LINE:
            h = lcBlockAddLine(block, s.x, s.y, s.x + s.w, s.y + s.h);
            break;
        case LC_ENT_RECT:
            h = lcBlockAddRect(block, s.x, s.y, s.w, s.h, 0, 0);
            break;
        case LC_ENT_POLYLINE:
            // The polyline must exist before its vertices, which are added through its handle. For
            // x 10, y 20, w 4, h 2 they are (10,20), (14,20), (14,22), (12,23) and (10,22).
            h = lcBlockAddPolyline(block, 0, 1, 0);
            lcPlineAddVer(h, 0, s.x, s.y);
            lcPlineAddVer(h, 0, s.x + s.w, s.y);
            lcPlineAddVer(h, 0, s.x + s.w, s.y + s.h);
            lcPlineAddVer(h, 0, s.x + s.w / 2, s.y + s.h * 1.5);
            lcPlineAddVer(h, 0, s.x, s.y + s.h);
            break;
        default:
            h = lcBlockAddTextWin2(block, "G123", s.x, s.y, 4, s.h / 4, 1, 0, 0);
            break;
        }
        // Shared by all kinds, so each case above has to leave its new entity's handle in h.
        lcPropPutStr(h, LC_PROP_ENT_COLOR, kColours[s.colour]);
    }
}

// Member order matters: bound refers to engine, so engine is constructed first and destroyed last.
// The destructor's body runs before either goes, so lcUninitialize still finds both alive.
struct Fixture {
    zob::cad::Engine engine;
    zob::cad::CurrentEngine bound{engine};
    int wnd = 0, drw = 0, block = 0;
    Fixture() {
        zob::bench::ensure_application("bench_cad");
        lcInitialize("");
        wnd = lcCreateWindow(static_cast<void*>(nullptr), 0, 0, 0, kWindow.width(), kWindow.height());
        drw = lcCreateDrawing();
        block = lcDrwGetFirstObject(drw, LC_OBJ_BLOCK);
        lcWndSelectView(wnd, lcDrwGetFirstObject(drw, LC_OBJ_VIEW));
        lcPropPutStr(drw, LC_PROP_DRW_BKCOLOR, "0,0,0");
    }
    ~Fixture() { lcUninitialize(0); }
};

void BM_AddEntities(benchmark::State& state) {
    // One untimed round first, so that the heap holds the memory (see ensure_application).
    {
        Fixture warmUp;
        addShapes(warmUp.block);
    }
    for (auto _ : state) {
        // Building the fixture and, after the second pause, destroying it stay outside the
        // measured time. The timer must run again before the next iteration starts.
        state.PauseTiming();
        {
            Fixture fixture;
            state.ResumeTiming();
            addShapes(fixture.block);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_AddEntities)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_RepaintAtExtents(benchmark::State& state) {
    Fixture fixture;
    addShapes(fixture.block);
    // Zoomed after the shapes are added, so that the extents take them in.
    lcWndExeCommand(fixture.wnd, LC_CMD_ZOOM_EXTENTS, 0);
    zob::cad::Window* window = fixture.engine.window(fixture.wnd);
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        // Called directly with the window's drawing and viewport, so no widget painting is
        // included in the time.
        zob::cad::Renderer::paintScene(painter, *window->drawing(), window->viewport());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RepaintAtExtents)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RepaintAtExtentsQGraphicsView(benchmark::State& state) {
    zob::bench::ensure_application("bench_cad");
    QGraphicsScene graphics;
    graphics.setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    QFont font("Liberation Sans");
    for (const Shape& s : scene()) {
        const QStringList rgb = QString(kColours[s.colour]).split(',');
        // Width 0 makes a cosmetic pen: one pixel wide at any zoom.
        QPen pen(QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()), 0);
        QGraphicsItem* item = nullptr;
        switch (s.kind) {
        case LC_ENT_LINE:
            // Qt's y axis points down, so every y is negated to keep the scene upright.
            item = graphics.addLine(s.x, -s.y, s.x + s.w, -(s.y + s.h), pen);
            break;
        case LC_ENT_RECT:
            // Here x, y is the rectangle's centre, while Qt wants the top left corner: x 10, y 20,
            // w 4, h 2 gives (8,-21).
            item = graphics.addRect(s.x - s.w / 2, -(s.y + s.h / 2), s.w, s.h, pen);
            break;
        case LC_ENT_POLYLINE: {
            QPolygonF polygon;
            polygon << QPointF(s.x, -s.y) << QPointF(s.x + s.w, -s.y) << QPointF(s.x + s.w, -(s.y + s.h))
                    << QPointF(s.x + s.w / 2, -(s.y + s.h * 1.5)) << QPointF(s.x, -(s.y + s.h));
            item = graphics.addPolygon(polygon, pen);
            break;
        }
        default: {
            auto* text = graphics.addSimpleText("G123", font);
            text->setBrush(pen.color());
            text->setPos(s.x, -s.y);
            // A height h of 8 gives a scale of 0.2.
            text->setScale(s.h / 4 / 10);
            item = text;
            break;
        }
        }
        benchmark::DoNotOptimize(item);
    }
    QGraphicsView view(&graphics);
    view.resize(kWindow);
    // Without scroll bars the viewport keeps the full window size for fitInView.
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setBackgroundBrush(Qt::black);
    view.fitInView(graphics.itemsBoundingRect(), Qt::KeepAspectRatio);
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        view.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RepaintAtExtentsQGraphicsView)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PickAtExtents(benchmark::State& state) {
    Fixture fixture;
    addShapes(fixture.block);
    lcWndExeCommand(fixture.wnd, LC_CMD_ZOOM_EXTENTS, 0);
    std::mt19937 random(7);
    // Both bounds are inclusive, hence the -1: x runs from 0 to 1279 and y from 0 to 799.
    std::uniform_int_distribution<int> px(0, kWindow.width() - 1), py(0, kWindow.height() - 1);
    int found = 0;
    for (auto _ : state) {
        found += lcWndGetEntByPoint(fixture.wnd, px(random), py(random)) > 0 ? 1 : 0;
    }
    // The share of picks that returned an entity: 300 hits in 1,000 picks give 0.3.
    state.counters["hit share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PickAtExtents)->Unit(benchmark::kMicrosecond);

} // namespace
