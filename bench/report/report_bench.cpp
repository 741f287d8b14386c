// Writing the whole report of a computed 500-area building with every scenario ticked, next to qpdf
// reading and rewriting the same file with the same encryption: the bound the writer is measured by.

#include "calculation/analysis.h"
#include "calculation/building_generator.h"
#include "calculation/drivers.h"
#include "report/report_writer.h"
#include "support/recording_ui.h"

#include <benchmark/benchmark.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

class ScenarioUi : public zob::test::RecordingUi {
public:
    explicit ScenarioUi(const zob::Model& m) : m_(m) {}
    std::vector<zob::ScenarioEntry> scenarios;
    void clearScenarios() override { scenarios.clear(); }
    void addScenario(const std::string& naam) override { scenarios.push_back({naam, m_.brand_Gindex}); }
    void statusLine(const std::string&) override {}

private:
    const zob::Model& m_;
};

// The building is computed once; every report run starts from the same state.
struct Computed {
    zob::Model m;
    zob::Calculation c;
    std::unique_ptr<ScenarioUi> ui;
    zob::ReportOptions options;
    std::filesystem::path file;

    Computed() {
        m = zob::test::genereer_gebouw({10, 50, 7});
        m.versie = "X3.6a";
        ui = std::make_unique<ScenarioUi>(m);
        zob::initRekenmodel(m, c);
        m.up_to_date = false;
        zob::all_btn_allClick(m, c, *ui);
        options.FormActivate(ui->scenarios, c.nr_scenarios, m.up_to_date);
        file = std::filesystem::temp_directory_path() / "zob-bench-rapport.pdf";
        m.printbestand = file.string();
    }

    void write() {
        zob::ReportInput in;
        in.project = "Generated";
        in.ed_variant = "V1";
        in.combo_brand = ui->scenarios;
        in.ownerPassword = "qowmerutbvnxzcpilyaekhos";
        zob::Report r{m, c, *ui, options, options.Button1Click(), in, {}};
        zob::pdf_print(r);
    }
};

Computed& computed() {
    static Computed building;
    return building;
}

void BM_WriteReport(benchmark::State& state) {
    Computed& b = computed();
    for (auto _ : state)
        b.write();
    state.counters["scenarios"] = b.c.nr_scenarios;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(b.file));
    // The largest page as stored: its content streams, compressed and encrypted.
    QPDF q;
    q.processFile(b.file.c_str(), "");
    std::size_t largest = 0;
    for (QPDFObjectHandle page : q.getAllPages()) {
        std::size_t size = 0;
        QPDFObjectHandle contents = page.getKey("/Contents");
        for (int i = 0; i < contents.getArrayNItems(); ++i)
            size += contents.getArrayItem(i).getRawStreamData()->getSize();
        largest = std::max(largest, size);
    }
    state.counters["largest_page_bytes"] = static_cast<double>(largest);
    state.counters["pages"] = static_cast<double>(q.getAllPages().size());
}
BENCHMARK(BM_WriteReport)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_QpdfRewriteReport(benchmark::State& state) {
    Computed& b = computed();
    b.write();
    const std::filesystem::path copy = b.file.string() + ".qpdf.pdf";
    for (auto _ : state) {
        QPDF q;
        q.processFile(b.file.c_str(), "qowmerutbvnxzcpilyaekhos");
        QPDFWriter w(q, copy.c_str());
        w.setStreamDataMode(qpdf_s_compress);
        w.write();
    }
}
BENCHMARK(BM_QpdfRewriteReport)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
