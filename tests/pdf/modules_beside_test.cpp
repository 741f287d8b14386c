// The PDF parts as the program reaches them: through the modules beside the binary, loaded at first
// use. The writer's module hands back what it wrote and its failures as the kind the caller expects.

#include "pdf/loaded_pdf_pages.h"
#include "pdf/pdf_save.h"
#include "util/paths.h"
#include "util/program_module.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zob {
namespace {

pdf::Document two_pages() {
    pdf::Document d;
    for (const char* page : {"A4 Landscape", "A4"}) {
        d.newPage(page);
        d.setOrigin(pdf::Origin::TopLeft);
        d.setTextSize(8);
        d.drawText(10, 25, "Rapportage ontruimingsberekening");
    }
    return d;
}

std::filesystem::path temp_folder() {
    auto folder = std::filesystem::temp_directory_path() / ("zbr_modules_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(ProgramModules, WrittenThroughTheWriterModuleAndReadThroughThePagesModule) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const auto folder = temp_folder();
    const std::string file = (folder / "rapport.pdf").string();

    pdf::save_pdf(two_pages(), file, {});
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    // The same document either way but for the file identifier, which is new for every save.
    const auto without_id = [](std::string pdf) { return pdf.erase(pdf.find("/ID ["), 76); };
    EXPECT_EQ(without_id(written), without_id(pdf::pdf_bytes(two_pages(), {})));
    EXPECT_TRUE(written.starts_with("%PDF-"));

    std::string failure;
    LoadedPdfPages pages([&](const std::string& why) { failure = why; });
    ASSERT_TRUE(pages.load(file)) << failure;
    EXPECT_EQ(pages.pageCount(), 2);
    EXPECT_GT(pages.pageSize(1).width, pages.pageSize(2).width); // landscape, then portrait
    EXPECT_FALSE(pages.load((folder / "geen.pdf").string()));
    EXPECT_EQ(failure, "");
    std::filesystem::remove_all(folder);
}

TEST(ProgramModules, FailuresInsideTheWriterModuleKeepTheirKind) {
    const auto folder = temp_folder();
    EXPECT_THROW(pdf::save_pdf(two_pages(), (folder / "geen-map" / "rapport.pdf").string(), {}), pdf::SaveError);
    try {
        (void)pdf::pdf_bytes(pdf::Document{}, {});
        ADD_FAILURE() << "an empty document was written";
    } catch (const pdf::SaveError&) {
        ADD_FAILURE() << "an assembly failure came back as a failed save";
    } catch (const std::runtime_error&) {
    }
    std::filesystem::remove_all(folder);
}

TEST(ProgramModules, AMissingEntryIsToldNotCalled) {
    const ModuleEntry entry = program_module_entry("zobrelin_pdfwriter.so", "zob_no_such_entry");
    EXPECT_EQ(entry.address, nullptr);
    EXPECT_NE(entry.error.find("zob_no_such_entry"), std::string::npos) << entry.error;
}

} // namespace
} // namespace zob
