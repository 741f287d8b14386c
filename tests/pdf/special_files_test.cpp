// The report's readers of image and font files take regular files only: a FIFO under the name of a
// floor plan would otherwise hold the report until something writes to it.

#include "pdf/font_metrics.h"
#include "pdf/pdf_images.h"
#include "pdf_tools.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace zob::pdf {
namespace {

using pdf_test::TempFolder;

// The reader's error, or "" when it read the file.
std::string error_of(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// The alarm turns a hang on the FIFO into a failure.
TEST(SpecialFiles, ImageAndFontReadersRefuseThemAtOnceAndSayWhy) {
    TempFolder dir;
    const std::string fifo = (dir / "plan.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string folder = (dir / "map.ttf").string();
    std::filesystem::create_directories(folder);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {fifo, "het is geen gewoon bestand"},
        {"/dev/zero", "het is geen gewoon bestand"},
        {folder, "het is een map"},
    };
    ::alarm(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(error_of([&] { load_image(c.path); }),
                  "Afbeelding niet gevonden: " + c.path + "\n" + c.reason);
        EXPECT_EQ(error_of([&] { read_truetype_metrics(c.path); }),
                  "Lettertype niet gevonden: " + c.path + "\n" + c.reason);
    }
    ::alarm(0);
}

} // namespace
} // namespace zob::pdf
