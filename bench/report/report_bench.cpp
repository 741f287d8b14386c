// Writing the whole report of a computed building with every scenario ticked, next to qpdf reading and
// rewriting the same file with the same encryption: the bound the writer is measured by. The first
// argument is the number of floors of 50 areas (10 floors is the measure, 2 floors a quick look), the
// second the threads that draw the figure pages (0: one per core). The building is drawn with the view
// options the program starts with when there is no settings file.

#include "calculation/analysis.h"
#include "support/building_generator.h"
#include "calculation/drivers.h"
#include "mainwindow/view_settings.h"
#include "pdf/pdf_document.h"
#include "report/report_writer.h"
#include "support/recording_ui.h"

#include <benchmark/benchmark.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// Keeps the scenario list of the calculation, each entry with its scenario, as the window does.
class ScenarioUi : public zob::test::RecordingUi, public zob::CalculationObserver {
public:
    explicit ScenarioUi(const zob::Model& m) : m_(m) {}
    std::vector<zob::ScenarioEntry> scenarios;
    using zob::test::RecordingUi::progress;
    void message(const std::string& text) override { RecordingUi::message(text); }
    void progress(const zob::CalculationProgress& report) override {
        if (report.stage == zob::CalculationProgress::Stage::ScenarioBegins)
            scenarios.push_back({zob::scenario_name(m_, report.scenario), report.scenario});
    }
    bool stopRequested() override { return false; }
    void statusLine(const std::string&) override {}
    void processEvents() override {}

private:
    const zob::Model& m_;
};

constexpr const char* kOwnerPassword = "qowmerutbvnxzcpilyaekhos";

// A building is computed once; every report run starts from the same state.
struct Computed {
    zob::Model m;
    zob::Calculation c;
    std::unique_ptr<ScenarioUi> ui;
    zob::ReportOptions options;
    std::filesystem::path file;
    // Seconds per report and per qpdf rewrite, as last measured.
    double reportSeconds = 0;
    double qpdfSeconds = 0;
    // Figure pages drawn ahead that had to be drawn again in order, in the last report.
    int redrawnPages = 0;

    explicit Computed(int floors) {
        m = zob::test::genereer_gebouw({floors, 50, 7});
        m.versie = "X3.6a";
        m.Opties_3d = zob::view_options(zob::ViewSettings{});
        ui = std::make_unique<ScenarioUi>(m);
        zob::initRekenmodel(m, c);
        m.up_to_date = false;
        m.LT100 = false;
        zob::check_vultijd(m, c);
        m.viewtijdstap = 0;
        zob::compute_scenarios(m, c, -1, *ui);
        options.FormActivate(ui->scenarios, c.nr_scenarios, m.up_to_date);
        file = std::filesystem::temp_directory_path() / ("zob-bench-rapport-" + std::to_string(floors) + ".pdf");
        m.printbestand = file.string();
    }

    void write(int figureThreads) {
        zob::ReportInput in;
        in.project = "Generated";
        in.ed_variant = "V1";
        in.combo_brand = ui->scenarios;
        in.ownerPassword = kOwnerPassword;
        zob::Report r{m, c, *ui, options, options.Button1Click(), in, {}, figureThreads};
        zob::pdf_print(r);
        redrawnPages = r.st.figurePagesRedrawn;
    }
};

Computed& computed(int floors) {
    static std::map<int, std::unique_ptr<Computed>> buildings;
    auto& b = buildings[floors];
    if (!b)
        b = std::make_unique<Computed>(floors);
    return *b;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The largest page as stored, its content streams compressed, and the pages over the page budget.
struct PageSizes {
    std::size_t largest = 0;
    int overBudget = 0;
};
PageSizes stored_page_sizes(const std::filesystem::path& file) {
    QPDF q;
    q.processFile(file.c_str(), "");
    PageSizes sizes;
    for (QPDFObjectHandle page : q.getAllPages()) {
        std::size_t size = 0;
        QPDFObjectHandle contents = page.getKey("/Contents");
        for (int i = 0; i < contents.getArrayNItems(); ++i)
            size += contents.getArrayItem(i).getRawStreamData()->getSize();
        sizes.largest = std::max(sizes.largest, size);
        sizes.overBudget += size > zob::pdf::kPageBudget ? 1 : 0;
    }
    return sizes;
}

// A line "Name:  <n> kB" of /proc/self/status, in bytes; 0 when it cannot be read.
double status_bytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(name + ":"))
            return std::stod(line.substr(name.size() + 1)) * 1024;
    return 0;
}

// Hands freed memory back and starts a new peak from what the process holds now. False when the
// kernel keeps the old peak, which then counts from the start of the process.
bool start_new_peak() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return !clear.fail();
}

double peak_rss_bytes() {
    if (const double hwm = status_bytes("VmHWM"); hwm > 0)
        return hwm;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) * 1024;
}

void BM_WriteReport(benchmark::State& state) {
    Computed& b = computed(static_cast<int>(state.range(0)));
    const int threads = static_cast<int>(state.range(1));
    double total = 0;
    double before = 0;
    double peak = 0;
    bool ownPeak = true;
    for (auto _ : state) {
        state.PauseTiming();
        ownPeak = start_new_peak() && ownPeak;
        if (before == 0)
            before = status_bytes("VmRSS");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        b.write(threads);
        total += seconds_since(start);
        peak = std::max(peak, peak_rss_bytes());
    }
    b.reportSeconds = total / static_cast<double>(state.iterations());
    state.counters["scenarios"] = b.c.nr_scenarios;
    state.counters["redrawn_pages"] = b.redrawnPages;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(b.file));
    // The building and its results held before the report, and the peak while the report is written;
    // without a new peak per report the peak is the process's so far.
    auto bytes = [](double v) { return benchmark::Counter(v, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024); };
    state.counters["rss_before"] = bytes(before);
    state.counters[ownPeak ? "report_peak_rss" : "process_peak_rss"] = bytes(peak);
}

// Run after the report of the same building: its counters set the report beside qpdf.
void BM_QpdfRewriteReport(benchmark::State& state) {
    Computed& b = computed(static_cast<int>(state.range(0)));
    if (b.reportSeconds == 0) {
        const auto start = std::chrono::steady_clock::now();
        b.write(0);
        b.reportSeconds = seconds_since(start);
    }
    const std::filesystem::path copy = b.file.string() + ".qpdf.pdf";
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            QPDF q;
            q.processFile(b.file.c_str(), kOwnerPassword);
            QPDFWriter w(q, copy.c_str());
            w.setStreamDataMode(qpdf_s_compress);
            w.write();
        }
        total += seconds_since(start);
    }
    b.qpdfSeconds = total / static_cast<double>(state.iterations());
    state.counters["report_s"] = b.reportSeconds;
    state.counters["report_to_qpdf"] = b.reportSeconds / b.qpdfSeconds;
    const PageSizes sizes = stored_page_sizes(b.file);
    state.counters["largest_page_bytes"] = static_cast<double>(sizes.largest);
    state.counters["pages_over_budget"] = sizes.overBudget;
    state.counters["pages"] = [&] {
        QPDF q;
        q.processFile(b.file.c_str(), "");
        return static_cast<double>(q.getAllPages().size());
    }();
    std::filesystem::remove(copy);
}

BENCHMARK(BM_WriteReport)->Args({10, 1})->Args({10, 0})->Args({2, 0})->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_QpdfRewriteReport)->Arg(10)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
