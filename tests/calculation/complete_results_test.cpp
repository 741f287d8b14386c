#include "calculation/analysis.h"
#include "calculation/calc_error.h"
#include "calculation/drivers.h"
#include "model/projectfile.h"
#include "support/building_generator.h"
#include "support/recording_ui.h"
#include "support/result_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// "Alle scenarios" on the fixture projects, the example building and generated buildings, compared
// with what the calculation stored when these files were recorded: every result slot of every area
// and connection of every scenario (as a fingerprint per scenario), the issues list, the messages, the
// order and percentages of the scenarios and the state the run ends in. Any change of the
// calculation's speed or of the result store's layout must leave all of it as it is.
//
// ZOB_RECORD_RESULTS=1 writes the files anew instead of comparing; only a changed input (a fixture or
// the generator) is a reason to do so.

namespace zob {
namespace {

namespace fs = std::filesystem;

const fs::path kResults = fs::path(ZOB_TEST_DATA) / "calculation_results";

constexpr std::size_t kIssuesShown = 60;

const char* end_name(CalculationEnd end) {
    switch (end) {
    case CalculationEnd::Refused:
        return "Refused";
    case CalculationEnd::CheckIssues:
        return "CheckIssues";
    case CalculationEnd::EndedEarly:
        return "EndedEarly";
    case CalculationEnd::Stopped:
        return "Stopped";
    case CalculationEnd::Completed:
        return "Completed";
    }
    return "?";
}

// Runs every scenario of the model and describes everything the run left behind, line by line.
std::vector<std::string> alle_scenarios(Model& m) {
    Calculation c;
    initRekenmodel(m, c);
    start_personen(m, c);
    test::RecordingObserver observer;
    std::vector<std::string> uit;
    try {
        const CalculationEnd end = compute_scenarios(m, c, -1, observer);
        uit.push_back(std::string("end ") + end_name(end));
    } catch (const CalculationError& e) {
        uit.push_back(std::string("error ") + e.what());
    }
    uit.push_back("up_to_date " + std::to_string(m.up_to_date) + " nr_scenarios " + std::to_string(c.nr_scenarios) +
                  " brand_Gindex " + std::to_string(m.brand_Gindex) + " tijd " + std::to_string(c.tijd) +
                  " globstop " + std::to_string(c.globstop) + " globbreak " + std::to_string(c.globbreak) +
                  " glob_2derun " + std::to_string(c.glob_2derun));
    std::string begins = "begins";
    for (const CalculationProgress& r : observer.reports)
        if (r.stage == CalculationProgress::Stage::ScenarioBegins)
            begins += " " + std::to_string(r.scenario) + ":" + std::to_string(r.percent);
    uit.push_back(begins);
    for (const std::string& text : observer.messages)
        uit.push_back("message " + text);
    // A long issues list is kept as its count and fingerprint, with its first entries to read.
    std::vector<std::string> issues = test::issue_lines(m);
    std::string alle;
    for (const std::string& line : issues)
        alle += line + '\n';
    uit.push_back("issues " + std::to_string(issues.size()) + " " + test::hex(test::fingerprint(alle)));
    issues.resize(std::min<std::size_t>(issues.size(), kIssuesShown));
    for (std::string& line : issues)
        uit.push_back(std::move(line));
    for (std::string& line : test::scenario_summaries(m))
        uit.push_back(std::move(line));
    return uit;
}

struct Case {
    std::string name;
    // A project file, or empty for a generated building.
    fs::path project;
    test::Gebouw gebouw;
};

std::vector<Case> cases() {
    std::vector<Case> uit;
    for (const char* project : {"project_18", "project_20", "project_30g", "project_x34",
                                "project_x34b", "project_x36a", "small_office", "small_office_plan"})
        uit.push_back({project, fs::path(ZOB_TEST_DATA) / (std::string(project) + ".zbr"), {}});
    uit.push_back({"kantoorgebouw", fs::path(ZOB_TEST_DATA).parent_path().parent_path() / "examples" / "kantoorgebouw.zbr", {}});
    for (const test::Gebouw& g : {test::Gebouw{2, 4, 1}, test::Gebouw{3, 6, 2}, test::Gebouw{4, 9, 3},
                                  test::Gebouw{2, 30, 7}, test::Gebouw{5, 38, 7}, test::Gebouw{4, 12, 5, true},
                                  test::Gebouw{5, 38, 7, true}})
        uit.push_back({"generated_" + std::to_string(g.verdiepingen) + "x" + std::to_string(g.gebiedenPerVerdieping) +
                           "_" + std::to_string(g.zaad) + (g.ontruimbaar ? "_evacuable" : ""),
                       {},
                       g});
    return uit;
}

std::vector<std::string> read_lines(const fs::path& file) {
    std::vector<std::string> uit;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        uit.push_back(line);
    return uit;
}

void PrintTo(const Case& k, std::ostream* out) { *out << k.name; }

class CompleteResults : public ::testing::TestWithParam<Case> {};

TEST_P(CompleteResults, EqualTheRecordedOnes) {
    const Case& k = GetParam();
    Model m;
    if (k.project.empty()) {
        m = test::genereer_gebouw(k.gebouw);
    } else {
        m.init("/opt/zobrelin", ::testing::TempDir() + "/zob_complete_results");
        test::RecordingUi ui;
        ProjectData data;
        ASSERT_TRUE(read_inputfile(m, ui, k.project.string(), data)) << k.project;
    }
    const std::vector<std::string> lines = alle_scenarios(m);
    const fs::path file = kResults / (k.name + ".txt");

    if (const char* record = std::getenv("ZOB_RECORD_RESULTS"); record && std::string(record) == "1") {
        fs::create_directories(kResults);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << '\n';
        ASSERT_TRUE(out.good()) << file;
        GTEST_SKIP() << "recorded " << file;
    }

    const std::vector<std::string> recorded = read_lines(file);
    ASSERT_FALSE(recorded.empty()) << "no recorded results in " << file;
    int shown = 0;
    for (std::size_t n = 0; n < std::max(lines.size(), recorded.size()) && shown < 10; ++n) {
        const std::string now = n < lines.size() ? lines[n] : "(none)";
        const std::string before = n < recorded.size() ? recorded[n] : "(none)";
        if (now != before) {
            ADD_FAILURE() << file.filename() << " line " << n + 1 << "\n  recorded: " << before
                          << "\n  computed: " << now;
            ++shown;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Projects, CompleteResults, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
} // namespace zob
