/*
 * Paints small drawings into an off-screen image and compares single pixels with the colours
 * expected there. A RenderTest case builds entities through the lc calls, has paint() run the
 * scene pass and the overlay pass, and reads the result with at(). Each image is a snapshot, so a
 * change to the drawing shows only after another paint(). The remaining tests check colour parsing
 * and the palette without any drawing.
 */
#include "cad/colour.h"
#include "cad/engine.h"
#include "cad/renderer.h"
#include "cad/window.h"
#include "cad_fixture.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace zob::cad::test {
namespace {

class RenderTest : public CadTest {
protected:
    // The overlay goes second so that highlights and grips land on top of the entities. A new
    // QImage has undefined pixels, so the background checks also rely on the scene pass filling
    // the image.
    QImage paint() {
        QImage image(400, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        Window* window = engine.window(wnd);
        Renderer::paintScene(painter, *window->drawing(), window->viewport());
        Renderer::paintOverlay(painter, *window);
        return image;
    }
    // Takes drawing coordinates, where y grows upwards while image rows grow downwards: y = 100
    // reads row 200. Keep x in 0 to 399 and y above 0, since y = 0 would ask for row 300, one past
    // the last.
    static QRgb at(const QImage& image, double x, double y) { return image.pixel(int(x), int(300 - y)); }
};

TEST_F(RenderTest, LinesRectanglesAndFillsLandWhereTheyShould) {
    lcPropPutStr(drw, LC_PROP_DRW_BKCOLOR, "0,0,0");
    const int line = lcBlockAddLine(block, 20, 100, 380, 100);
    lcPropPutStr(line, LC_PROP_ENT_COLOR, "255,0,0");
    lcPropPutInt(line, LC_PROP_ENT_LWEIGHT, 100);
    // Placed by its centre: 200 - 100 / 2 puts the left edge at x = 150, the column sampled below.
    const int rect = lcBlockAddRect(block, 200, 200, 100, 60, 0, 0);
    lcPropPutStr(rect, LC_PROP_ENT_COLOR, "green");
    const int box = lcBlockAddPolyline(block, 0, 1, 1);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{20, 20}, {60, 20}, {60, 60}, {20, 60}})
        lcPlineAddVer(box, 0, x, y);
    lcPropPutStr(box, LC_PROP_ENT_COLOR, "0,0,255");
    const QImage image = paint();
    EXPECT_EQ(at(image, 200, 100), qRgb(255, 0, 0));
    EXPECT_EQ(at(image, 200, 110), qRgb(0, 0, 0));
    EXPECT_EQ(at(image, 150, 200), qRgb(0, 255, 0)); // left edge of the rectangle
    EXPECT_EQ(at(image, 200, 200), qRgb(0, 0, 0));   // an unfilled rectangle is hollow
    EXPECT_EQ(at(image, 40, 40), qRgb(0, 0, 255));   // a filled polyline is solid

    // Erased and invisible entities are not drawn; drawing order decides overlaps.
    lcEntErase(line, 1);
    lcPropPutBool(box, LC_PROP_ENT_INVISIBLE, 1);
    const QImage hidden = paint();
    EXPECT_EQ(at(hidden, 200, 100), qRgb(0, 0, 0));
    EXPECT_EQ(at(hidden, 40, 40), qRgb(0, 0, 0));
}

// Ends at 1e12 do not fit a 32-bit pixel coordinate, so a line has to be cut to the window first.
// Columns 0 and 399 show that the cut line still reaches both borders.
TEST_F(RenderTest, HairlinesAreClippedToTheWindow) {
    lcPropPutStr(drw, LC_PROP_DRW_BKCOLOR, "0,0,0");
    const int across = lcBlockAddLine(block, -1e12, 150, 1e12, 150);
    const int steep = lcBlockAddLine(block, 300, -1e9, 300, 1e9);
    const int outside = lcBlockAddLine(block, 500, 500, 900, 900);
    for (int h : {across, steep, outside})
        lcPropPutStr(h, LC_PROP_ENT_COLOR, "255,255,255");
    const QImage image = paint();
    EXPECT_EQ(at(image, 0, 150), qRgb(255, 255, 255));
    EXPECT_EQ(at(image, 399, 150), qRgb(255, 255, 255));
    EXPECT_EQ(at(image, 300, 20), qRgb(255, 255, 255));
    EXPECT_EQ(at(image, 10, 10), qRgb(0, 0, 0));
}

TEST_F(RenderTest, SelectionIsHighlightedAndGripsShown) {
    lcPropPutStr(drw, LC_PROP_DRW_BKCOLOR, "0,0,0");
    // Red is the lowest byte: red ff, green ff, blue 00. Read as RRGGBB the same number would be
    // cyan.
    lcPropPutInt(0, LC_PROP_G_HIGHLIGHT_COLOR, 0x00ffff); // Windows RGB: yellow
    const int line = lcBlockAddLine(block, 20, 100, 380, 100);
    lcPropPutStr(line, LC_PROP_ENT_COLOR, "255,0,0");
    lcBlockSelectEnt(block, line, 1);
    const QImage image = paint();
    EXPECT_EQ(at(image, 200, 100), qRgb(255, 255, 0));
    EXPECT_EQ(at(image, 20, 100), qRgb(0, 0, 255)); // the grip at the line's end
}

TEST_F(RenderTest, TextAndImagesAreDrawnInTheirBoxes) {
    lcPropPutStr(drw, LC_PROP_DRW_BKCOLOR, "0,0,0");
    QImage pixels(20, 10, QImage::Format_RGB32);
    pixels.fill(qRgb(10, 200, 30));
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.jpg");
    // The explicit format puts PNG data under a .jpg name, so the suffix does not tell the
    // content. PNG is lossless, which lets the checks below ask for the exact fill colour.
    ASSERT_TRUE(pixels.save(path, "PNG"));
    const int image = lcDrwAddImage(drw, "plan.jpg", path.toStdString());
    // The 20 by 10 picture is 100 wide at height 50, so it covers x 250 to 350 and y 20 to 70.
    // (300, 45) is its centre and x = 240 lies left of it.
    const int ref = lcBlockAddImageRef(block, image, 250, 20, 0, 50, 0);
    const int text = lcBlockAddTextWin2(block, "HHHH", 100, 200, 4, 40, 1, 0, 0);
    lcPropPutStr(text, LC_PROP_ENT_COLOR, "white");
    const QImage shown = paint();
    EXPECT_EQ(at(shown, 300, 45), qRgb(10, 200, 30));
    EXPECT_EQ(at(shown, 240, 45), qRgb(0, 0, 0));
    int lit = 0;
    // The width depends on the font in use, so it is read back instead of assumed. The text is
    // centred on x = 100, hence half the width to each side.
    const double w = lcPropGetFloat(text, LC_PROP_TEXT_DRAWN_WIDTH);
    for (int x = int(100 - w / 2); x < int(100 + w / 2); ++x)
        for (int y = 181; y < 219; ++y)
            lit += qRed(at(shown, x, y)) > 128 ? 1 : 0;
    EXPECT_GT(lit, 200);
    // Nothing of the text outside its box, give or take antialiasing.
    for (int y = 230; y < 290; ++y)
        EXPECT_EQ(at(shown, 100, y), qRgb(0, 0, 0));
    // A selected image is highlighted by its frame and does not cover what is drawn over it.
    const int over = lcBlockAddLine(block, 260, 40, 340, 40);
    lcPropPutStr(over, LC_PROP_ENT_COLOR, "255,0,0");
    lcBlockSelectEnt(block, ref, 1);
    const QImage selectedImage = paint();
    EXPECT_EQ(at(selectedImage, 300, 40), qRgb(255, 0, 0));
    EXPECT_EQ(at(selectedImage, 300, 45), qRgb(10, 200, 30));
}

struct ColourCase {
    const char* text;
    QColor expected;
};

class Colours : public ::testing::TestWithParam<ColourCase> {};

// A default QColor is invalid and equals another invalid one, so those cases state that the text
// is rejected.
TEST_P(Colours, ParseAsTheProgramPassesThem) {
    EXPECT_EQ(parseColour(GetParam().text), GetParam().expected) << GetParam().text;
}

// "green" is full green here, whereas Qt's own colour of that name is (0, 128, 0). A lone number
// is looked up in the palette, and 300 fails for exceeding 255.
INSTANTIATE_TEST_SUITE_P(
    Texts, Colours,
    ::testing::Values(ColourCase{"200,0,0", QColor(200, 0, 0)}, ColourCase{" 0, 175 ,0", QColor(0, 175, 0)},
                      ColourCase{"green", QColor(0, 255, 0)}, ColourCase{"Yellow", QColor(255, 255, 0)},
                      ColourCase{"1", QColor(255, 0, 0)}, ColourCase{"7", QColor(255, 255, 255)},
                      ColourCase{"300,0,0", QColor()}, ColourCase{"", QColor()}, ColourCase{"1,2", QColor()},
                      ColourCase{"nonsense", QColor()}));

TEST(ColourPalette, EveryNumberGivesAColour) {
    for (int i = 1; i <= 255; ++i)
        EXPECT_TRUE(paletteColour(i).isValid()) << i;
    EXPECT_FALSE(paletteColour(0).isValid());
    // 8036607 is 0x7AA0FF: blue 122, green 160, red 255 from the highest byte down.
    EXPECT_EQ(colourFromWindowsRgb(8036607), QColor(255, 160, 122));
}

} // namespace
} // namespace zob::cad::test
