/*
 * Checks how a picture file gets its inverted copy, from the choice of the copy's name to the
 * pixels on disk. The name rule is tested on plain strings. The other tests write files into a
 * folder that the fixture empties first, call InvertBitmap with a limit of 50 and look at what is
 * on disk afterwards.
 */
#include "util/image_invert.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QImageReader>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace zob {
namespace {

// A stem ending in _invert loses it, repeated endings included, and other stems gain it. The
// result ends in .jpg whatever the source had, and the dot in the folder v1.2 does not count as
// the start of an extension.
TEST(InvertBitmap, TargetNames) {
    struct Case {
        std::string file, target;
    };
    const std::vector<Case> cases = {
        {"plan_invert.jpg", "plan.jpg"},
        {"plan.png", "plan_invert.jpg"},
        {"C:\\data\\plan.bmp", "C:\\data\\plan_invert.jpg"},
        {"/data/v1.2/plan", "/data/v1.2/plan_invert.jpg"},
        {"/data/plan_invert_invert.png", "/data/plan.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inverted_image_name(c.file), c.target) << c.file;
}

class InvertFiles : public testing::Test {
protected:
    void SetUp() override {
        // A process that died before TearDown may have had the same id, so leftovers go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static QImage load(const std::string& p) {
        QImageReader reader(QString::fromStdString(p));
        // The copy holds PNG data under a .jpg name, so the extension cannot be used to pick the
        // decoder.
        reader.setDecideFormatFromContent(true);
        return reader.read();
    }

    std::string dir = testing::TempDir() + "/invert_bitmap_" + std::to_string(getpid());
};

TEST_F(InvertFiles, GreyPixelsSwapLightAndDarkAndColoursStay) {
    QImage plan(4, 1, QImage::Format_RGB32);
    plan.setPixelColor(0, 0, QColor(100, 100, 100));
    plan.setPixelColor(1, 0, QColor(255, 0, 0));
    plan.setPixelColor(2, 0, QColor(255, 255, 255));
    plan.setPixelColor(3, 0, QColor(100, 120, 110)); // 20 + 10 + 10 = 40, below 50
    const std::string source = dir + "/plan.png";
    ASSERT_TRUE(plan.save(QString::fromStdString(source)));

    const std::string target = InvertBitmap(source, 50);
    EXPECT_EQ(target, dir + "/plan_invert.jpg");
    EXPECT_EQ(read(target).substr(0, 4), "\x89PNG"); // PNG data under the .jpg name
    QImage inverted = load(target);
    ASSERT_FALSE(inverted.isNull());
    EXPECT_EQ(inverted.pixelColor(0, 0), QColor(155, 155, 155));
    // The channel differences add up to 255 + 0 + 255 = 510, well above 50, so red counts as a
    // colour.
    EXPECT_EQ(inverted.pixelColor(1, 0), QColor(255, 0, 0));
    EXPECT_EQ(inverted.pixelColor(2, 0), QColor(0, 0, 0));
    // Each channel is taken from 255 separately: 255 - 120 = 135, so a slight tint survives as its
    // complement.
    EXPECT_EQ(inverted.pixelColor(3, 0), QColor(155, 135, 145));

    // Inverting the copy again, PNG content and all, gives back the plan's name and pixels.
    fs::remove(source);
    EXPECT_EQ(InvertBitmap(target, 50), dir + "/plan.jpg");
    EXPECT_EQ(load(dir + "/plan.jpg").pixelColor(0, 0), QColor(100, 100, 100));
}

TEST_F(InvertFiles, AnExistingCopyIsLeftAlone) {
    const std::string source = dir + "/plan.png";
    QImage plan(2, 2, QImage::Format_RGB32);
    plan.fill(Qt::gray);
    ASSERT_TRUE(plan.save(QString::fromStdString(source)));
    std::ofstream(dir + "/plan_invert.jpg") << "mine";
    // The path is returned as if the copy had just been made, although the file there is not even
    // an image.
    EXPECT_EQ(InvertBitmap(source, 50), dir + "/plan_invert.jpg");
    EXPECT_EQ(read(dir + "/plan_invert.jpg"), "mine");
}

TEST_F(InvertFiles, AnUnreadableImageWritesNothing) {
    std::ofstream(dir + "/plan.png") << "not an image";
    EXPECT_THROW(InvertBitmap(dir + "/plan.png", 50), ImageError);
    EXPECT_THROW(InvertBitmap(dir + "/missing.png", 50), ImageError);
    // A FIFO is refused at once rather than waited on; the alarm turns a hang into a failure.
    ASSERT_EQ(::mkfifo((dir + "/fifo.png").c_str(), 0644), 0);
    ::alarm(20);
    // Opening a FIFO for reading normally blocks until a writer appears, and here none does. The
    // alarm is cancelled right after, or it would end the process during a later test.
    EXPECT_THROW(InvertBitmap(dir + "/fifo.png", 50), ImageError);
    ::alarm(0);
    EXPECT_FALSE(fs::exists(dir + "/plan_invert.jpg"));
    EXPECT_FALSE(fs::exists(dir + "/missing_invert.jpg"));
    EXPECT_FALSE(fs::exists(dir + "/fifo_invert.jpg"));
}

} // namespace
} // namespace zob
