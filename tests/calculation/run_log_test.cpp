/*
 * Runs a tiny two-area building through compute_scenarios with debug logging on and checks what
 * the logging leaves behind. One test points UserAppData at a fresh folder and searches the two
 * logs, one per run, for their time lines. The other makes that folder impossible to create and
 * checks that the calculation still completes with the right result.
 */
#include "calculation/analysis.h"
#include "calculation/drivers.h"
#include "support/model_builder.h"
#include "model/log_files.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace zob {
namespace {

struct Kort {
    test::ModelBuilder b;
    Calculation c;
    test::RecordingObserver ui;
    Kort() {
        int g1 = b.area("G1", 0, 30);
        int g2 = b.area("G2");
        b.connect(g1, g2, test::kEnkeleDeur, 0.9);
        b.exit(g2, test::kEnkeleDeur, 1.0);
        initRekenmodel(b.model(), c);
        b.model().debuglog = true;
    }
};

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed
// search.
std::string lees(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RunLog, EachRunWritesItsOwnLogInTheUserFolder) {
    Kort t;
    // The process id keeps test processes running side by side out of each other's folder.
    const auto map = std::filesystem::temp_directory_path() / ("zob_log_" + std::to_string(::getpid()));
    std::filesystem::create_directories(map);
    t.b.model().UserAppData = map.string();
    compute_scenarios(t.b.model(), t.c, t.b.model().brand_Gindex, t.ui);
    const std::string eerste = lees(log_file_path(t.b.model(), "c:\\temp\\logfile1.txt"));
    const std::string tweede = lees(log_file_path(t.b.model(), "c:\\temp\\logfile2.txt"));
    EXPECT_NE(eerste.find("\ntijd: 30 s\n"), std::string::npos);
    EXPECT_NE(eerste.find("tijd: 1800 s"), std::string::npos);
    EXPECT_NE(eerste.find("verdelen: "), std::string::npos);
    EXPECT_NE(tweede.find("tijd: 00'30  s"), std::string::npos);
    // The first run goes on to 1800 s, but the second ends once everybody is out. This check would
    // also pass on an empty log; the one before it rules that out.
    EXPECT_EQ(tweede.find("tijd: 1800 s"), std::string::npos);
    EXPECT_TRUE(t.b.model().debuglog);
    std::filesystem::remove_all(map);
}

TEST(RunLog, AFailingWriteSwitchesLoggingOffAndTheCalculationGoesOn) {
    Kort t;
    // A file where the log folder should be: the folder cannot be made.
    const auto bestand =
        std::filesystem::temp_directory_path() / ("zob_geen_map_" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so the file exists before the run
    // starts.
    std::ofstream(bestand) << "x";
    t.b.model().UserAppData = bestand.string();
    EXPECT_EQ(compute_scenarios(t.b.model(), t.c, t.b.model().brand_Gindex, t.ui), CalculationEnd::Completed);
    EXPECT_FALSE(t.b.model().debuglog);
    EXPECT_TRUE(t.ui.messages.empty());
    // Area 0 is outside: all 30 persons have left by its last calculated slot.
    EXPECT_EQ(t.b.model().resultaten[0].personen(0, t.b.model().resultaten[0].area_lastcalc(0)),
              30);
}

} // namespace
} // namespace zob
