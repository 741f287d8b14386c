#pragma once

// A small computed building and the means to write its report and read it back as the PDF tools see it.

#include "calculation/analysis.h"
#include "calculation/drivers.h"
#include "support/model_builder.h"
#include "pdf/content_stream.h"
#include "pdf/pdf_tools.h"
#include "pdf/winansi.h"
#include "report/report_writer.h"
#include "support/recording_ui.h"

#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zob::test {

// Keeps the scenario list of a calculation, each entry with its scenario, as the window does.
class ScenarioUi : public RecordingUi, public CalculationObserver {
public:
    explicit ScenarioUi(const Model& m) : m_(m) {}
    std::vector<ScenarioEntry> scenarios;
    using RecordingUi::progress;
    void message(const std::string& text) override { RecordingUi::message(text); }
    void progress(const CalculationProgress& report) override {
        if (report.stage == CalculationProgress::Stage::ScenarioBegins)
            scenarios.push_back({scenario_name(m_, report.scenario), report.scenario});
    }
    bool stopRequested() override { return false; }

private:
    const Model& m_;
};

// "Alle scenarios" as the window runs it, with no window.
inline void compute_all_scenarios(Model& m, Calculation& c, ScenarioUi& ui) {
    m.LT100 = false;
    check_vultijd(m, c);
    m.viewtijdstap = 0;
    ui.scenarios.clear();
    compute_scenarios(m, c, -1, ui);
    m.need_update_view = false;
}

// Berging (50 persons) -> Hal -> Zaal -> exit, with Aula as protected escape route beside the hall.
struct ReportFixture {
    ModelBuilder b;
    Calculation c;
    ScenarioUi ui{b.model()};
    ReportOptions options;
    pdf_test::TempFolder dir;
    std::vector<std::string> opened;
    int berging = 0, hal = 0, zaal = 0, aula = 0;
    // The threads that draw the figure pages (0: one per core), and how many pages the last report
    // drew again in order.
    int figureThreads = 0;
    int figurePagesRedrawn = 0;

    ReportFixture() {
        const SmallBuilding s = build_small_building(b);
        berging = s.berging;
        hal = s.hal;
        zaal = s.zaal;
        aula = s.aula;
        initRekenmodel(b.model(), c);
        m().versie = "X3.6a";
        // The text pages and tables are read without the figure pages; the figures' tests tick them.
        options.cb_figuur = false;
    }
    Model& m() { return b.model(); }

    void compute() {
        m().up_to_date = false;
        compute_all_scenarios(m(), c, ui);
    }

    ReportInput input() {
        ReportInput in;
        in.project = "Kantoor Noord";
        in.variant = "V2";
        in.ed_variant = "V2";
        in.omschrijving = {"Eerste regel", "Tweede regel"};
        in.combo_brand = ui.scenarios;
        in.ownerPassword = "geheim-eigenaar";
        in.openFile = [this](const std::string& f) { opened.push_back(f); };
        return in;
    }

    // The dialog as it opens, OK'd after the change; then the report written to `name`.
    std::filesystem::path write(const std::string& name, const std::function<void(ReportOptions&)>& change = {},
                                ReportInput in = {}) {
        if (in.combo_brand.empty() && in.project.empty())
            in = input();
        options.FormActivate(in.combo_brand, c.nr_scenarios, m().up_to_date);
        if (change)
            change(options);
        options.FormClose(in.combo_brand, c.nr_scenarios);
        const auto file = dir / name;
        m().printbestand = file.string();
        Report r{m(), c, ui, options, options.Button1Click(), std::move(in), {}, figureThreads};
        pdf_print(r);
        figurePagesRedrawn = r.st.figurePagesRedrawn;
        return file;
    }
};

// The text of the given pages with the layout kept.
inline std::string page_text(const std::filesystem::path& file, int first, int last) {
    return pdf_test::run_tool("pdftotext -layout -f " + std::to_string(first) + " -l " + std::to_string(last) +
                              " " + pdf_test::quoted(file) + " -")
        .output;
}

inline int page_count(const std::filesystem::path& file) {
    const std::string info = pdf_test::run_tool("pdfinfo " + pdf_test::quoted(file)).output;
    std::smatch m;
    return std::regex_search(info, m, std::regex("Pages: +([0-9]+)")) ? std::stoi(m[1]) : -1;
}

// The words of one page with their top edge in mm from the top of the page, in reading order.
struct PlacedWord {
    std::string word;
    double xMin = 0;
    double yMin = 0;
};
inline std::vector<PlacedWord> page_words(const std::filesystem::path& file, int page) {
    const std::string html = pdf_test::run_tool("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                                std::to_string(page) + " " + pdf_test::quoted(file) + " -")
                                 .output;
    std::vector<PlacedWord> words;
    const std::regex re("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)<");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[3], std::stod((*it)[1]) * 25.4 / 72, std::stod((*it)[2]) * 25.4 / 72});
    return words;
}

} // namespace zob::test

namespace zob::test {

// The decrypted page-description operators of one page, all its streams in order.
inline std::string page_content(const std::filesystem::path& file, int page) {
    auto q = pdf_test::read_back(file);
    QPDFObjectHandle pageObject = q->getAllPages().at(static_cast<std::size_t>(page - 1));
    QPDFObjectHandle contents = pageObject.getKey("/Contents");
    std::string all;
    for (int i = 0; i < contents.getArrayNItems(); ++i) {
        auto data = contents.getArrayItem(i).getStreamData();
        all.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    return all;
}

// Where the page description shows a text exactly: its anchor in mm from the page's left and top
// edges; nothing when the text is not shown. Page height in mm.
inline std::optional<std::pair<double, double>> shown_at(const std::string& content, const std::string& utf8Text,
                                                         double pageHeight) {
    const std::string literal = pdf::literal_string(pdf::winansi_bytes(utf8Text));
    const std::size_t at = content.find(" Tm " + literal + " Tj");
    if (at == std::string::npos)
        return std::nullopt;
    // The matrix follows the text object's start, or its font when that changed.
    const std::size_t bt = content.rfind("BT ", at);
    const std::size_t tf = content.rfind("Tf ", at);
    const std::size_t start = (tf != std::string::npos && tf > bt ? tf : bt) + 3;
    std::istringstream numbers(content.substr(start, at - start));
    double a, b, c, d, e, f;
    numbers >> a >> b >> c >> d >> e >> f;
    // The page description keeps four decimals of a point: a hundredth of a millimetre is exact.
    auto mm = [](double v) { return std::round(v * 100) / 100; };
    return std::pair{mm(e / pdf::kPointsPerMm), mm(pageHeight - f / pdf::kPointsPerMm)};
}

inline bool shows(const std::string& content, const std::string& utf8Text) {
    return content.find(" Tm " + pdf::literal_string(pdf::winansi_bytes(utf8Text)) + " Tj") != std::string::npos;
}

} // namespace zob::test
