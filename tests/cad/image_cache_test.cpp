#include "cad/drawing.h"
#include "cad/image_cache.h"
#include "cad/image_file.h"
#include "cad/renderer.h"
#include "cad/window.h"
#include "cad_fixture.h"
#include "support/oversized_image.h"

#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <vector>

namespace zob::cad::test {
namespace {

struct SizeCase {
    QSize own;
    QSizeF shown;
    QSize decoded;
};

class DecodedSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DecodedSize, HalvesWhileItCoversWhatIsShownAndStaysWithinAQuarterOfTheBudget) {
    const ImageCache cache;
    EXPECT_EQ(cache.decodedSize(GetParam().own, GetParam().shown), GetParam().decoded)
        << GetParam().shown.width() << " x " << GetParam().shown.height();
}

// An A4 page at 200 DPI is 1654 x 2339 pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, DecodedSize,
                         ::testing::Values(SizeCase{{1654, 2339}, {1654, 2339}, {1654, 2339}},
                                           SizeCase{{1654, 2339}, {3000, 4000}, {1654, 2339}},
                                           SizeCase{{1654, 2339}, {828, 20}, {1654, 2339}},
                                           SizeCase{{1654, 2339}, {827, 1170}, {827, 1170}},
                                           SizeCase{{1654, 2339}, {400, 560}, {414, 585}},
                                           SizeCase{{1654, 2339}, {9.5, 13.2}, {13, 19}},
                                           SizeCase{{1, 1}, {0.5, 0.5}, {1, 1}},
                                           // 400 MB whole; 100 MB at half is still over 64 MB.
                                           SizeCase{{10000, 10000}, {10000, 10000}, {2500, 2500}}));

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApplication(); }

    // An image file of one colour, as the drawing knows it after loading it.
    std::unique_ptr<Image> image(const std::string& name, QColor colour, QSize size = {200, 200}) {
        QImage pixels(size, QImage::Format_RGB32);
        pixels.fill(colour);
        auto loaded = std::make_unique<Image>();
        loaded->name = name;
        loaded->path = dir.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(pixels.save(QString::fromStdString(loaded->path), "PNG"));
        loaded->size = readImageFileInfo(loaded->path).size;
        return loaded;
    }

    QTemporaryDir dir;
};

// Twelve images of 160,000 bytes each through a cache of 1 MB: the cache never holds more than its
// budget, hands out the right pixels, and keeps the images drawn last.
TEST_F(ImageCacheTest, HoldsNoMoreThanItsBudgetAndKeepsWhatWasDrawnLast) {
    ImageCache cache(1 << 20);
    std::vector<std::unique_ptr<Image>> images;
    for (int i = 0; i < 12; ++i) {
        images.push_back(image("plan" + std::to_string(i) + ".png", QColor(i * 20, 0, 0)));
        const QImage shown = cache.pixels(*images.back(), QSizeF(200, 200));
        ASSERT_EQ(shown.size(), QSize(200, 200));
        EXPECT_EQ(shown.pixelColor(100, 100), QColor(i * 20, 0, 0));
        EXPECT_LE(cache.bytesHeld(), cache.budget());
    }
    EXPECT_GT(cache.bytesHeld(), cache.budget() / 2);
    // With the files gone, what is held can still be drawn, what was dropped cannot.
    for (const auto& i : images)
        std::filesystem::remove(i->path);
    EXPECT_FALSE(cache.pixels(*images.back(), QSizeF(200, 200)).isNull());
    EXPECT_TRUE(cache.pixels(*images.front(), QSizeF(200, 200)).isNull());
    EXPECT_LE(cache.bytesHeld(), cache.budget());
}

TEST_F(ImageCacheTest, DecodesAtTheShownSizeAndAgainOnceTheFileIsLoadedAnew) {
    ImageCache cache;
    const std::unique_ptr<Image> plan = image("plan.png", Qt::blue, {800, 400});
    EXPECT_EQ(cache.pixels(*plan, QSizeF(190, 95)).size(), QSize(200, 100));
    EXPECT_EQ(cache.bytesHeld(), 200u * 100 * 4);
    EXPECT_EQ(cache.pixels(*plan, QSizeF(800, 400)).size(), QSize(800, 400));

    QImage red(800, 400, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(plan->path), "PNG"));
    EXPECT_EQ(cache.pixels(*plan, QSizeF(190, 95)).pixelColor(5, 5), QColor(Qt::blue));
    cache.forget(*plan);
    EXPECT_EQ(cache.bytesHeld(), 0u);
    EXPECT_EQ(cache.pixels(*plan, QSizeF(190, 95)).pixelColor(5, 5), QColor(Qt::red));
}

// An image laid over a grid of pixels that is no whole multiple of its own: every part of the grid gives
// the pixels the whole grid gives there, wherever it begins, and only the part last asked for is kept.
TEST_F(ImageCacheTest, APartLaidOverTheGridIsThatPartOfTheWhole) {
    ImageCache cache;
    const std::unique_ptr<Image> plan = image("plan.png", Qt::white, {97, 61});
    QImage stripes(97, 61, QImage::Format_RGB32);
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 97; ++x)
            stripes.setPixel(x, y, qRgb(x * 2, y * 4, (x + y) % 2 * 255));
    ASSERT_TRUE(stripes.save(QString::fromStdString(plan->path), "PNG"));
    const QRectF grid(-13, 7, 71, 53);
    const QImage whole = cache.placed(*plan, grid, QRect(-13, 7, 71, 53));
    ASSERT_EQ(whole.size(), QSize(71, 53));
    for (const QRect& part : {QRect(-13, 7, 1, 1), QRect(0, 20, 58, 40), QRect(5, 7, 3, 53), QRect(57, 59, 1, 1)}) {
        const QImage piece = cache.placed(*plan, grid, part);
        EXPECT_EQ(piece, whole.copy(part.translated(13, -7))) << part.x() << "," << part.y();
        EXPECT_EQ(cache.bytesHeld(), static_cast<std::size_t>(97 * 61 * 4 + part.width() * part.height() * 4));
    }
    EXPECT_TRUE(cache.placed(*plan, grid, QRect(-14, 7, 5, 5)).isNull());
}

TEST_F(ImageCacheTest, TheHeaderTellsTheSizeAndWhetherTheReaderWouldDecodeIt) {
    const std::string plan = image("plan.png", Qt::white, {300, 200})->path;
    const std::string huge = dir.filePath("groot.jpg").toStdString();
    ASSERT_TRUE(zob::test::write_oversized_jpeg(huge, 60000, 50000));
    const std::string broken = dir.filePath("kapot.png").toStdString();
    QFile(QString::fromStdString(broken)).open(QIODevice::WriteOnly);

    const ImageFileInfo fine = readImageFileInfo(plan);
    EXPECT_TRUE(fine.readable());
    EXPECT_EQ(fine.size, QSize(300, 200));

    const ImageFileInfo large = readImageFileInfo(huge);
    EXPECT_TRUE(large.tooLarge);
    EXPECT_FALSE(large.readable());
    EXPECT_EQ(large.size, QSize(60000, 50000));
    // The reader itself refuses it: the test agrees with it.
    EXPECT_TRUE(QImageReader(QString::fromStdString(huge)).read().isNull());

    for (const std::string& path : {broken, dir.filePath("absent.png").toStdString(), dir.path().toStdString()}) {
        const ImageFileInfo none = readImageFileInfo(path);
        EXPECT_FALSE(none.readable()) << path;
        EXPECT_TRUE(none.size.isEmpty()) << path;
    }
}

// Through the engine: a picture is decoded when drawn and at the size it is drawn, not when loaded.
class DrawnImages : public CadTest {};

TEST_F(DrawnImages, AreDecodedWhenDrawnAtTheirShownSize) {
    QTemporaryDir dir;
    QImage pixels(1600, 800, QImage::Format_RGB32);
    pixels.fill(qRgb(10, 200, 30));
    const QString path = dir.filePath("plan.png");
    ASSERT_TRUE(pixels.save(path, "PNG"));
    const int image = lcDrwAddImage(drw, "plan.png", path.toStdString());
    lcBlockAddImageRef(block, image, 100, 100, 200, 0, 0);
    Drawing& drawing = *engine.drawing(drw);
    EXPECT_EQ(drawing.imageCache().bytesHeld(), 0u);

    QImage shown(400, 300, QImage::Format_RGB32);
    {
        QPainter painter(&shown);
        Renderer::paintScene(painter, drawing, engine.window(wnd)->viewport());
    }
    EXPECT_EQ(shown.pixel(200, 150), qRgb(10, 200, 30));
    // Drawn 200 x 100 pixels large: decoded at an eighth of its size, and laid over those pixels.
    EXPECT_EQ(drawing.imageCache().bytesHeld(), 2u * 200 * 100 * 4);
}

} // namespace
} // namespace zob::cad::test
