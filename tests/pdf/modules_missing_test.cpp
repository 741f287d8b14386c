// The PDF parts when their modules are not beside the binary (a damaged installation): the user is
// told which file is missing, and nothing is written or read.

#include "pdf/loaded_pdf_pages.h"
#include "pdf/pdf_save.h"
#include "util/paths.h"
#include "util/program_module.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zob {
namespace {

TEST(ProgramModules, AMissingModuleIsLookedForOnlyBesideTheProgramAndNamed) {
    const ModuleEntry entry = program_module_entry("zobrelin_pdfwriter.so", "zob_pdf_save_file");
    EXPECT_EQ(entry.address, nullptr);
    EXPECT_NE(entry.error.find(RootDir() + "/zobrelin_pdfwriter.so"), std::string::npos) << entry.error;

    const auto file = std::filesystem::temp_directory_path() / ("zbr_missing_" + std::to_string(::getpid()) + ".pdf");
    try {
        pdf::save_pdf(pdf::Document{}, file.string(), {});
        ADD_FAILURE() << "saved without the writer's module";
    } catch (const pdf::SaveError& e) {
        EXPECT_NE(std::string(e.what()).find("zobrelin_pdfwriter.so"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(file));

    std::vector<std::string> told;
    LoadedPdfPages pages([&](const std::string& why) { told.push_back(why); });
    EXPECT_FALSE(pages.load(file.string()));
    EXPECT_EQ(pages.pageCount(), 0);
    EXPECT_FALSE(pages.renderPageToFile(1, 72, file.string()));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("zobrelin_pdfpages.so"), std::string::npos) << told[0];
}

} // namespace
} // namespace zob
