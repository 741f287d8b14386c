/*
 * Checks which properties each kind of drawing object takes, how they read back and what the
 * engine derives from them: text widths and boxes, polyline areas and image sizes. Each test adds
 * entities to the fixture's block, writes through the lcPropPut calls and reads through the
 * lcPropGet calls; one goes below that interface and compares Entity fields, the change record and
 * the spatial index. Text tests depend on order, since changing a style's font and regenerating
 * the texts are separate steps. Image tests write their own files to a temporary folder.
 */
#include "cad_fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

namespace zob::cad::test {
namespace {

using PropertiesTest = CadTest;

// One write and read: the entity kind, which picks the entity from a map, the property id and the
// number to store.
struct RoundTrip {
    int kind;
    int id;
    double value;
};

TEST_F(PropertiesTest, NumberRoundTripsPerKind) {
    // The file does not exist, yet the image still gets a handle that a reference can use, which
    // is all this test needs.
    const int image = lcDrwAddImage(drw, "none", "/nonexistent.png");
    const std::map<int, int> entities{
        {LC_ENT_LINE, lcBlockAddLine(block, 0, 0, 1, 1)},
        {LC_ENT_RECT, lcBlockAddRect(block, 0, 0, 1, 1, 0, 0)},
        {LC_ENT_POLYLINE, lcBlockAddPolyline(block, 0, 0, 0)},
        {LC_ENT_TEXTWIN, lcBlockAddTextWin2(block, "x", 0, 0, 0, 1, 1, 0, 0)},
        {LC_ENT_IMAGEREF, lcBlockAddImageRef(block, image, 0, 0, 1, 1, 0)},
    };
    // Flags, alignment and line weight go through the float calls too, so the engine has to
    // convert to and from its own type for them. The values are exact as doubles or compared
    // within a few units in the last place.
    const std::vector<RoundTrip> cases{
        {LC_ENT_LINE, LC_PROP_LINE_X0, 1.5},        {LC_ENT_LINE, LC_PROP_LINE_Y0, -2.25},
        {LC_ENT_LINE, LC_PROP_LINE_X1, 1e6},        {LC_ENT_LINE, LC_PROP_LINE_Y1, 0.125},
        {LC_ENT_RECT, LC_PROP_RECT_X, 3},           {LC_ENT_RECT, LC_PROP_RECT_Y, 4},
        {LC_ENT_RECT, LC_PROP_RECT_W, 5},           {LC_ENT_RECT, LC_PROP_RECT_H, 6},
        {LC_ENT_POLYLINE, LC_PROP_PLINE_CLOSED, 1}, {LC_ENT_TEXTWIN, LC_PROP_TEXT_ALIGN, 7},
        {LC_ENT_TEXTWIN, LC_PROP_TEXT_X, 12},       {LC_ENT_TEXTWIN, LC_PROP_TEXT_Y, 13},
        {LC_ENT_TEXTWIN, LC_PROP_TEXT_HEIGHT, 2.5}, {LC_ENT_TEXTWIN, LC_PROP_TEXT_WSCALE, 0.8},
        {LC_ENT_TEXTWIN, LC_PROP_TEXT_ANGLE, 1.25}, {LC_ENT_IMAGEREF, LC_PROP_IMGREF_X, -250},
        {LC_ENT_IMAGEREF, LC_PROP_IMGREF_Y, -100},  {LC_ENT_IMAGEREF, LC_PROP_IMGREF_W, 42},
        {LC_ENT_IMAGEREF, LC_PROP_IMGREF_H, 29.7},  {LC_ENT_IMAGEREF, LC_PROP_IMGREF_ANGLE, 0.5},
        {LC_ENT_LINE, LC_PROP_ENT_LWEIGHT, 55},     {LC_ENT_RECT, LC_PROP_ENT_FILLED, 1},
        {LC_ENT_TEXTWIN, LC_PROP_ENT_INVISIBLE, 1},
    };
    for (const RoundTrip& c : cases) {
        const int ent = entities.at(c.kind);
        lcPropPutFloat(ent, c.id, c.value);
        EXPECT_DOUBLE_EQ(lcPropGetFloat(ent, c.id), c.value) << c.kind << " " << c.id;
    }
    // The area is derived: the cases above left the rectangle 5 wide and 6 high, so 5 x 6 = 30.
    EXPECT_DOUBLE_EQ(lcPropGetFloat(entities.at(LC_ENT_RECT), LC_PROP_RECT_AREA), 30);
}

// The ids each entity kind takes a write on, told by the property event; every other id, read-only,
// unknown or of another kind, leaves the entity as it was.
TEST_F(PropertiesTest, EachKindTakesWritesOnItsOwnIdsOnly) {
    // Gives the layer write below the name of a layer that exists.
    lcDrwAddLayer(drw, "L2", "1,2,3", 0, 5);
    const int image = lcDrwAddImage(drw, "none", "/nonexistent.png");
    const std::set<int> common{LC_PROP_ENT_COLOR,   LC_PROP_ENT_LAYER,  LC_PROP_ENT_LTYPE,
                               LC_PROP_ENT_LWEIGHT, LC_PROP_ENT_FILLED, LC_PROP_ENT_INVISIBLE,
                               LC_PROP_ENT_ERASED};
    // Serves both text kinds. It has no LC_PROP_RECT ids: a text can be asked for its box through
    // them, but writing them must have no effect.
    const std::set<int> text{LC_PROP_TEXT_STR_OLD, LC_PROP_TEXT_HEIGHT_OLD, LC_PROP_TEXT_ANGLE_OLD,
                             LC_PROP_TEXT_STR,     LC_PROP_TEXT_ALIGN,      LC_PROP_TEXT_X,
                             LC_PROP_TEXT_Y,       LC_PROP_TEXT_HEIGHT,     LC_PROP_TEXT_WSCALE,
                             LC_PROP_TEXT_ANGLE,   LC_PROP_TEXT_EDITED};
    // How to add a fresh entity of one kind, and the ids that this kind takes besides the common
    // ones.
    struct Kind {
        std::function<int()> add;
        std::set<int> own;
    };
    const std::vector<Kind> kinds{
        {[&] { return lcBlockAddLine(block, 1, 2, 3, 4); },
         {LC_PROP_LINE_X0, LC_PROP_LINE_Y0, LC_PROP_LINE_X1, LC_PROP_LINE_Y1}},
        {[&] { return lcBlockAddPolyline(block, 0, 0, 0); }, {LC_PROP_PLINE_CLOSED}},
        {[&] { return lcBlockAddRect(block, 1, 2, 3, 4, 0, 0); },
         {LC_PROP_RECT_X, LC_PROP_RECT_Y, LC_PROP_RECT_W, LC_PROP_RECT_H}},
        {[&] { return lcBlockAddTextWin2(block, "G1", 1, 2, 4, 1, 1, 0, 0); }, text},
        {[&] { return lcBlockAddText2(block, "G1", 1, 2, 4, 1, 1, 0, 0); }, text},
        {[&] { return lcBlockAddImageRef(block, image, 1, 2, 3, 4, 0); },
         {LC_PROP_IMGREF_X, LC_PROP_IMGREF_Y, LC_PROP_IMGREF_W, LC_PROP_IMGREF_H, LC_PROP_IMGREF_ANGLE}},
    };
    // Starts with two unknown ids and the read-only ones; the ids of every kind are added below.
    // Each kind is thus also tried with the others' ids: LC_PROP_RECT_W on a line must raise no
    // event.
    std::set<int> candidates{3000,
                             LC_PROP_ENT_ID,
                             LC_PROP_ENT_TYPE,
                             LC_PROP_PLINE_NVERS,
                             LC_PROP_PLINE_AREA,
                             LC_PROP_PLINE_FILLED,
                             LC_PROP_RECT_AREA,
                             LC_PROP_TEXT_DRAWN_WIDTH,
                             3999};
    for (const Kind& kind : kinds)
        candidates.insert(kind.own.begin(), kind.own.end());
    candidates.insert(common.begin(), common.end());

    // These store yes or no, so the 7 written to them is not what comes back, and the comparison
    // of strings leaves them out.
    const std::set<int> flags{LC_PROP_ENT_FILLED, LC_PROP_ENT_INVISIBLE, LC_PROP_ENT_ERASED,
                              LC_PROP_PLINE_CLOSED};
    std::vector<int> raised;
    lcOnEventEntProp([&](int, int id) { raised.push_back(id); });
    for (const Kind& kind : kinds)
        for (int id : candidates) {
            // A new entity for each id, so that an earlier write, such as one that erased it or
            // moved it to another layer, cannot affect this one.
            const int ent = kind.add();
            const int type = lcPropGetInt(ent, LC_PROP_ENT_TYPE);
            const std::string written = id == LC_PROP_ENT_LAYER ? "L2" : "7";
            // Comes after the entity is added, so that only events from the write below are
            // counted.
            raised.clear();
            lcPropPutStr(ent, id, written);
            const bool writable = common.count(id) != 0 || kind.own.count(id) != 0;
            // Compares the whole list: an accepted write raises exactly one event, and with the id
            // that was written. An old text id is therefore reported as itself, not as the newer
            // id for the same value.
            EXPECT_EQ(raised, writable ? std::vector<int>{id} : std::vector<int>{}) << type << " " << id;
            // Flags read back as 1, every other value as written.
            if (writable && flags.count(id) == 0) {
                EXPECT_EQ(lcPropGetStr(ent, id), written) << type << " " << id;
            }
        }
}

TEST_F(PropertiesTest, TextAliasesAndStrings) {
    const int text = lcBlockAddTextWin2(block, "G12", 1, 2, 4, 0.5, 1, 0, 0);
    // Each old id is written and the newer one read, which shows that both reach the same stored
    // value.
    lcPropPutStr(text, LC_PROP_TEXT_STR_OLD, "v3");
    EXPECT_EQ(lcPropGetStr(text, LC_PROP_TEXT_STR), "v3");
    lcPropPutFloat(text, LC_PROP_TEXT_HEIGHT_OLD, 0.7);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(text, LC_PROP_TEXT_HEIGHT), 0.7);
    lcPropPutFloat(text, LC_PROP_TEXT_ANGLE_OLD, 0.3);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(text, LC_PROP_TEXT_ANGLE), 0.3);
    // UTF-8 survives.
    lcPropPutStr(text, LC_PROP_TEXT_STR, "één °C");
    EXPECT_EQ(lcPropGetStr(text, LC_PROP_TEXT_STR), "één °C");
    // Line types and colours are kept as given.
    const int line = lcBlockAddLine(block, 0, 0, 1, 1);
    // Three notations, a triple, a name and a single number. The text itself must come back, not a
    // colour converted to one common form.
    for (const char* colour : {"0,0,255", "yellow", "210"}) {
        lcPropPutStr(line, LC_PROP_ENT_COLOR, colour);
        EXPECT_EQ(lcPropGetStr(line, LC_PROP_ENT_COLOR), colour);
    }
    lcPropPutStr(line, LC_PROP_ENT_LTYPE, "dash");
    EXPECT_EQ(lcPropGetStr(line, LC_PROP_ENT_LTYPE), "dash");
}

TEST_F(PropertiesTest, TextDrawnWidthFollowsFontHeightAndFactor) {
    // Must be set before any text is added, as new texts take the drawing's current style.
    lcPropPutHandle(drw, LC_PROP_DRW_TEXTSTYLE, lcDrwAddTextStyle(drw, "New Style", "Times New Roman"));
    // Adds a text of its own for each measurement and regenerates with 0, meaning all texts,
    // before reading the width.
    auto width = [&](const std::string& s, double h, double factor) {
        const int t = lcBlockAddText2(block, s, 0, 0, 0, h, factor, 0, 0);
        lcDrwRegenViews(drw, 0);
        return lcPropGetFloat(t, LC_PROP_TEXT_DRAWN_WIDTH);
    };
    const double one = width("Gebied 1", 1, 1);
    // Loose limits, since the exact width depends on the font that the system supplies under this
    // name.
    EXPECT_GT(one, 2.0);
    EXPECT_LT(one, 8.0);
    // Width must be in proportion to height and to the width factor. The tolerance leaves room for
    // rounding only, so glyph widths rounded to whole pixels at each size would fail.
    EXPECT_NEAR(width("Gebied 1", 2, 1), 2 * one, 1e-9);
    EXPECT_NEAR(width("Gebied 1", 1, 0.5), one / 2, 1e-9);
    EXPECT_GT(width("Gebied 1234", 1, 1), one);
    EXPECT_EQ(width("", 1, 1), 0.0);

    // The box reads 3371 to 3375: centred on the insertion point for alignment 4.
    const int t = lcBlockAddTextWin2(block, "Gebied 1", 10, 20, 4, 1, 1, 0, 0);
    // For a text, LC_PROP_RECT_X and LC_PROP_RECT_Y give the centre of its box, which is why
    // alignment 4 returns the insertion point (10, 20) itself.
    EXPECT_NEAR(lcPropGetFloat(t, LC_PROP_RECT_X), 10, 1e-9);
    EXPECT_NEAR(lcPropGetFloat(t, LC_PROP_RECT_Y), 20, 1e-9);
    // The width was measured on a text made with lcBlockAddText2, so the two text kinds must
    // measure alike.
    EXPECT_NEAR(lcPropGetFloat(t, LC_PROP_RECT_W), one, 1e-9);
    EXPECT_NEAR(lcPropGetFloat(t, LC_PROP_RECT_H), 1, 1e-9);
    // Alignment 0 (baseline left): the box starts at the insertion point.
    lcPropPutInt(t, LC_PROP_TEXT_ALIGN, 0);
    EXPECT_NEAR(lcPropGetFloat(t, LC_PROP_RECT_X), 10 + one / 2, 1e-9);
    // The box now runs from 20 to 21, the height being 1, so its centre is at 20.5; likewise x
    // moves by half the width.
    EXPECT_NEAR(lcPropGetFloat(t, LC_PROP_RECT_Y), 20.5, 1e-9);
}

// Regenerating one text measures it in its style's font of now: a font changed since gives another width.
TEST_F(PropertiesTest, RegeneratingATextFollowsItsStylesFont) {
    const int t = lcBlockAddTextWin2(block, "Gebied 1", 10, 20, 4, 1, 1, 0, 0);
    const double before = lcPropGetFloat(t, LC_PROP_TEXT_DRAWN_WIDTH);
    // Passing the text's handle instead of 0 regenerates that one text. With the font unchanged
    // the width must be exactly the same.
    lcDrwRegenViews(drw, t);
    EXPECT_EQ(lcPropGetFloat(t, LC_PROP_TEXT_DRAWN_WIDTH), before);
    // Adding a style under a name in use changes the font of that style, so the texts that refer
    // to it are affected.
    lcDrwAddTextStyle(drw, "Standard", "DejaVu Sans Mono");
    lcDrwRegenViews(drw, t);
    const double after = lcPropGetFloat(t, LC_PROP_TEXT_DRAWN_WIDTH);
    EXPECT_NE(after, before);
    const int fresh = lcBlockAddTextWin2(block, "Gebied 1", 0, 0, 4, 1, 1, 0, 0);
    // Exact equality is meant: both widths must come from the same measurement, whatever the
    // position of the text.
    EXPECT_EQ(lcPropGetFloat(fresh, LC_PROP_TEXT_DRAWN_WIDTH), after);
}

// A text changed back and forth (as a result label stepped back and forth) has each time the width a new
// text of the same string gets, also once its style's font changed in between.
TEST_F(PropertiesTest, TextChangedBackAndForthKeepsItsWidthsRight) {
    // Makes the reference value: a new text measured in the style's present font. Each call leaves
    // another text in the block.
    const auto fresh = [&](const char* text) {
        return lcPropGetFloat(lcBlockAddTextWin2(block, text, 0, 0, 4, 1, 1, 0, 0), LC_PROP_TEXT_DRAWN_WIDTH);
    };
    const int t = lcBlockAddTextWin2(block, "WWWW", 10, 20, 4, 1, 1, 0, 0);
    const double wide = fresh("WWWW"), narrow = fresh("ii");
    ASSERT_NE(wide, narrow);
    // Returns to a string after one step and after several, so a width kept from an earlier
    // measurement must belong to the right string.
    for (const char* text : {"ii", "WWWW", "ii", "iiii", "ii", "WWWW"}) {
        lcPropPutStr(t, LC_PROP_TEXT_STR, text);
        EXPECT_EQ(lcPropGetFloat(t, LC_PROP_TEXT_DRAWN_WIDTH), fresh(text)) << text;
    }
    lcDrwAddTextStyle(drw, "Standard", "DejaVu Sans Mono");
    lcDrwRegenViews(drw, 0);
    // Makes sure the font change really alters widths; otherwise the second round could pass with
    // widths left from the first font.
    ASSERT_NE(fresh("WWWW"), wide);
    for (const char* text : {"ii", "WWWW", "ii"}) {
        lcPropPutStr(t, LC_PROP_TEXT_STR, text);
        EXPECT_EQ(lcPropGetFloat(t, LC_PROP_TEXT_DRAWN_WIDTH), fresh(text)) << text;
    }
    // Changed before the text is regenerated in the new font, and back.
    lcDrwAddTextStyle(drw, "Standard", "Liberation Sans");
    // The text still holds "ii" as measured in the monospaced font. Going to "WWWW" and back
    // without regenerating must not bring that old width back.
    lcPropPutStr(t, LC_PROP_TEXT_STR, "WWWW");
    lcPropPutStr(t, LC_PROP_TEXT_STR, "ii");
    // The value dates from before any font change, so this also relies on the Standard style
    // starting out with a font whose widths equal those of Liberation Sans.
    EXPECT_EQ(lcPropGetFloat(t, LC_PROP_TEXT_DRAWN_WIDTH), narrow);
}

// A text given another string lies where a new text with that string would: its bounds, ink, index cells
// and width are the same, whether its width stays (a monospaced count going from 23 to 56) or not, turned
// or not, also when its style's font changed since it was measured; and the change is recorded there.
TEST_F(PropertiesTest, RetextedTextLiesWhereANewOneWould) {
    Drawing& drawing = *CurrentEngine::get().drawing(drw);
    // Turns a handle into the engine's own Entity, whose bounds, ink and cells are compared
    // directly here.
    const auto entity = [](int h) { return CurrentEngine::get().entity(h); };
    // One change of string, with the font, angle and alignment under which it happens.
    struct Case {
        const char* font;
        const char* from;
        const char* to;
        double angle;
        int align;
        // Whether the font changes after the text was measured, before it is given its new string.
        bool fontChanges;
    };
    // Covers equal length in a monospaced font, plain and turned, then a shorter string, a wider
    // one and an empty one. The last case repeats the first but with another font coming in
    // between.
    const std::vector<Case> cases{
        {"DejaVu Sans Mono", "G1:23", "G1:56", 0, 1, false},  {"DejaVu Sans Mono", "G1:23", "G1:56", 0.7, 4, false},
        {"DejaVu Sans Mono", "D(12)[3]", "D(45)[6]", 2, 7, false}, {"DejaVu Sans Mono", "G1:23", "G1:5", 0, 1, false},
        {"Liberation Sans", "ii", "WW", 0.3, 8, false},       {"Liberation Sans", "x", "", 0, 0, false},
        {"DejaVu Sans Mono", "G1:23", "G1:56", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to + " in " + c.font);
        lcDrwAddTextStyle(drw, "Standard", c.font);
        // Brings the texts left by earlier cases into this case's font as well, before the new
        // text is added.
        lcDrwRegenViews(drw, 0);
        const int t = lcBlockAddTextWin2(block, c.from, 50, 60, c.align, 2, 1, c.angle, 0);
        const double width = entity(t)->textWidth;
        if (c.fontChanges)
            lcDrwAddTextStyle(drw, "Standard", "Liberation Sans");
        // Taken after the text is added and after any font change, so that the changes listed
        // since then come from the new string alone.
        const unsigned long long before = drawing.revision();
        lcPropPutStr(t, LC_PROP_TEXT_STR, c.to);
        std::vector<QRectF> changes;
        ASSERT_TRUE(drawing.changedSince(before, changes));
        // Still read after another text is added below, so this relies on an entity keeping its
        // address when the drawing grows.
        const Entity& e = *entity(t);
        // The exact ink rectangle must be among the changes: whoever repaints from this record has
        // to cover the place where the new string is drawn.
        EXPECT_NE(std::find(changes.begin(), changes.end(), e.ink), changes.end());
        EXPECT_GT(drawing.revision(), before);
        // In a monospaced font equal length means equal width: "G1:23" and "G1:56" have five
        // characters each, "G1:5" has four. strlen counts bytes, which are characters here as the
        // strings are plain ASCII.
        const bool sameWidth =
            std::string(c.font) == "DejaVu Sans Mono" && !c.fontChanges && std::strlen(c.from) == std::strlen(c.to);
        if (sameWidth) {
            EXPECT_EQ(e.textWidth, width);
        }

        const Entity& fresh = *entity(lcBlockAddTextWin2(block, c.to, 50, 60, c.align, 2, 1, c.angle, 0));
        EXPECT_EQ(e.textWidth, fresh.textWidth);
        EXPECT_EQ(e.bounds, fresh.bounds);
        EXPECT_EQ(e.ink, fresh.ink);
        // The range of cells and the oversized mark are compared in one go, as together they say
        // how the text is filed in the index.
        EXPECT_EQ(std::tie(e.cellX0, e.cellY0, e.cellX1, e.cellY1, e.oversized),
                  std::tie(fresh.cellX0, fresh.cellY0, fresh.cellX1, fresh.cellY1, fresh.oversized));
        bool found = false;
        // Equal cell fields do not prove that the index holds the text there, so it is also looked
        // up where the new text lies, and found by address.
        drawing.index().query(fresh.bounds, [&](const Entity* listed) { found = found || listed == &e; });
        EXPECT_TRUE(found);
    }
}

TEST_F(PropertiesTest, PolylineAreaAndClosingVertex) {
    const int pline = lcBlockAddPolyline(block, 0, 0, 0);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {4, 3}, {0, 3}})
        lcPlineAddVer(pline, 0, x, y);
    // The polyline was not added as closed, yet its area counts the edge back to the start: 4 x 3
    // = 12.
    EXPECT_DOUBLE_EQ(lcPropGetFloat(pline, LC_PROP_PLINE_AREA), 12);
    lcPlineAddVer(pline, 0, 0, 0); // a closing vertex repeating the first adds nothing
    EXPECT_DOUBLE_EQ(lcPropGetFloat(pline, LC_PROP_PLINE_AREA), 12);
    // The repeated vertex leaves the area alone but is stored and counted like any other, giving 4
    // + 1 = 5.
    EXPECT_EQ(lcPropGetInt(pline, LC_PROP_PLINE_NVERS), 5);
    // With 1 for both last arguments the polyline is closed and filled; the first one was given 0
    // for both.
    const int arrow = lcBlockAddPolyline(block, 0, 1, 1);
    EXPECT_EQ(lcPropGetBool(arrow, LC_PROP_PLINE_FILLED), 1);
    EXPECT_EQ(lcPropGetBool(arrow, LC_PROP_PLINE_CLOSED), 1);
    EXPECT_EQ(lcPropGetBool(pline, LC_PROP_PLINE_FILLED), 0);
}

// Supplies image files of known pixel size, so that the expected sizes of references can be worked
// out by hand.
class ImageSizing : public CadTest {
protected:
    // A 300 x 150 pixel image stored as PNG under a ".jpg" name, at the given resolution (0: none).
    std::string writeImage(const char* name, int dotsPerMetre) {
        QImage pixels(300, 150, QImage::Format_RGB32);
        pixels.fill(Qt::red);
        if (dotsPerMetre > 0) {
            pixels.setDotsPerMeterX(dotsPerMetre);
            pixels.setDotsPerMeterY(dotsPerMetre);
        }
        const QString path = dir.filePath(name);
        // The format is named because the extension would otherwise choose it. A reader that
        // trusted the ".jpg" ending would fail on this content.
        EXPECT_TRUE(pixels.save(path, "PNG"));
        return path.toStdString();
    }
    // Deletes the folder and its files when the test's fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(ImageSizing, WidthFollowsAspectAndResolution) {
    const int image = lcDrwAddImage(drw, "plan.jpg", writeImage("plan.jpg", 0));
    EXPECT_EQ(lcDrwGetObjectByName(drw, LC_OBJ_IMAGE, "plan.jpg"), image);
    // Height given, width 0: aspect ratio.
    const int ref = lcBlockAddImageRef(block, image, -250, -100, 0, 42, 0);
    // The image is twice as wide as high, 300 / 150, so a height of 42 gives a width of 84.
    EXPECT_DOUBLE_EQ(lcPropGetFloat(ref, LC_PROP_IMGREF_W), 84);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(ref, LC_PROP_IMGREF_H), 42);
    // Both 0 without a resolution in the file: 150 DPI, inches to metres, times 100.
    const int natural = lcBlockAddImageRef(block, image, 0, 0, 0, 0, 0);
    // Gives 2 inches by 1, which is 5.08 by 2.54 in drawing units.
    EXPECT_NEAR(lcPropGetFloat(natural, LC_PROP_IMGREF_W), 300.0 / 150 * 2.54, 1e-9);
    EXPECT_NEAR(lcPropGetFloat(natural, LC_PROP_IMGREF_H), 150.0 / 150 * 2.54, 1e-9);

    // With a resolution in the file (200 DPI = 7874 dots per metre) that one counts.
    const int fine = lcDrwAddImage(drw, "fine.png", writeImage("fine.png", 7874));
    const int sized = lcBlockAddImageRef(block, fine, 0, 0, 0, 0, 0);
    // Worked out from the whole number of dots per metre: 7874 x 0.0254 is 199.9996 DPI, not 200.
    // The width is about 3.81, and a round 200 would miss it by more than the tolerance.
    EXPECT_NEAR(lcPropGetFloat(sized, LC_PROP_IMGREF_W), 300.0 / (7874 * 0.0254) * 2.54, 1e-9);
}

TEST_F(ImageSizing, AddingAnExistingNameReloadsIt) {
    const std::string path = writeImage("a.png", 0);
    const int first = lcDrwAddImage(drw, "a.png", path);
    // Doubles the width while the height stays, so old and new file have different aspect ratios.
    QImage bigger(600, 150, QImage::Format_RGB32);
    bigger.fill(Qt::blue);
    ASSERT_TRUE(bigger.save(QString::fromStdString(path), "PNG"));
    // The handle stays the same, so references that already use the image keep a valid one.
    EXPECT_EQ(lcDrwAddImage(drw, "a.png", path), first);
    const int ref = lcBlockAddImageRef(block, first, 0, 0, 0, 10, 0);
    // The new file is 600 x 150, so a height of 10 gives 40; the size of the old file would have
    // given 20.
    EXPECT_DOUBLE_EQ(lcPropGetFloat(ref, LC_PROP_IMGREF_W), 40);
    // An unreadable file still gives an image, drawn as a frame, and a reference of the asked size.
    const int broken = lcDrwAddImage(drw, "kapot.jpg", dir.filePath("absent.jpg").toStdString());
    EXPECT_GT(broken, 0);
    const int frame = lcBlockAddImageRef(block, broken, 0, 0, 20, 10, 0);
    EXPECT_DOUBLE_EQ(lcPropGetFloat(frame, LC_PROP_IMGREF_W), 20);
}

// The image reader would wait on a FIFO for a writer; the alarm turns that into a failure. Like an
// unreadable file, a special file gives an image drawn as a frame.
TEST_F(ImageSizing, AFifoOrFolderIsNeverOpened) {
    const std::string fifo = dir.filePath("fifo.png").toStdString();
    // Nothing ever writes to this FIFO, so opening it for reading in the usual way would block.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A folder with an image's extension, so the name alone cannot tell the engine to leave it
    // alone.
    ASSERT_TRUE(QDir(dir.path()).mkdir("map.png"));
    ::alarm(20);
    // Runs between setting and cancelling the alarm. Its signal ends the whole process by default,
    // so it must not stay pending when the later tests run.
    for (const std::string& path : {fifo, dir.filePath("map.png").toStdString()}) {
        const int image = lcDrwAddImage(drw, path, path);
        EXPECT_GT(image, 0) << path;
        const int frame = lcBlockAddImageRef(block, image, 0, 0, 20, 10, 0);
        // The size cannot come from the file, so the reference has to keep the 20 x 10 it was
        // given.
        EXPECT_DOUBLE_EQ(lcPropGetFloat(frame, LC_PROP_IMGREF_W), 20) << path;
    }
    ::alarm(0);
}

TEST_F(PropertiesTest, DrawingViewAndLayerSettings) {
    // All values are written first and read afterwards, so a setting that overwrote another would
    // be noticed.
    lcPropPutStr(drw, LC_PROP_DRW_BKCOLOR, "0,0,0");
    lcPropPutStr(drw, LC_PROP_DRW_GRIP_SIZE, "50");
    lcPropPutInt(drw, LC_PROP_DRW_GRIP_MODE, 1);
    lcPropPutInt(view, LC_PROP_VIEW_SETTING_1284, 39);
    lcPropPutStr(view, LC_PROP_VIEW_COLOR_1278, "yellow");
    lcPropPutBool(view, LC_PROP_VIEW_GRID_SHOW, 1);
    EXPECT_EQ(lcPropGetStr(drw, LC_PROP_DRW_BKCOLOR), "0,0,0");
    EXPECT_EQ(lcPropGetStr(drw, LC_PROP_DRW_GRIP_SIZE), "50");
    EXPECT_EQ(lcPropGetInt(drw, LC_PROP_DRW_GRIP_MODE), 1);
    EXPECT_EQ(lcPropGetInt(view, LC_PROP_VIEW_SETTING_1284), 39);
    EXPECT_EQ(lcPropGetStr(view, LC_PROP_VIEW_COLOR_1278), "yellow");
    EXPECT_EQ(lcPropGetBool(view, LC_PROP_VIEW_GRID_SHOW), 1);
    // Never written in this test, so it shows that switching the grid on does not switch snapping
    // on too.
    EXPECT_EQ(lcPropGetBool(view, LC_PROP_VIEW_GRID_SNAP), 0);
    const int style = lcDrwAddTextStyle(drw, "New Style", "Times New Roman");
    // The current text style is stored as a handle, so the same number must come back.
    lcPropPutHandle(drw, LC_PROP_DRW_TEXTSTYLE, style);
    EXPECT_EQ(lcPropGetHandle(drw, LC_PROP_DRW_TEXTSTYLE), style);
}

} // namespace
} // namespace zob::cad::test
