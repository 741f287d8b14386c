/*
 * Checks what the entity-added event makes of a new entity in the drawing: the mode in
 * state.globsoort decides whether it becomes an area, a stairwell part, a connection or a label,
 * each with its own defaults. A test sets the mode and flags first, because adding the entity runs
 * the handler at once, and then reads the record at the current count. Records are stored from
 * position 1. While model.save_draw is on no record is made, which the polygon test uses to finish
 * a polyline before it calls EventAddEntity itself.
 */
#include "tools_fixture.h"

namespace zob::test {
namespace {

// Starts each test in area mode; a test that wants another kind changes state.globsoort before it
// adds anything.
class EntityAddedTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        state.globsoort = DrawMode::gebied;
    }
    // cx and cy are the centre of the rectangle, not a corner, and come back unchanged as lc_x and
    // lc_y.
    int addRect(double cx, double cy, double w, double h) {
        return lcBlockAddRect(block(), cx, cy, w, h, 0, 0);
    }
};

// The candidate is the record count plus one, raised while an existing name ends in that number.
// The empty last name stands for the record being named, which is already counted.
TEST_F(EntityAddedTest, NameNumbersSkipEveryNumberThatEndsAnExistingName) {
    struct Case {
        std::vector<std::string> names;
        int expected;
    };
    // In the last case four records make 5 the candidate; "x5" ends in it whatever its letter, so
    // the result is 6.
    const std::vector<Case> cases{
        {{""}, 2},             // the first record: count 1, candidate 2
        {{"G13", ""}, 4},      // 3 is refused: "3 " occurs in " G13 "
        {{"T2", "G3", ""}, 4}, // areas and stairwell parts share one series
        {{"G4", "x5", "", ""}, 6},
    };
    for (const Case& c : cases) {
        Model m;
        // Position 0 is a filler, so the first name lands at position 1.
        m.gebieden.assign(1, Tgebied{});
        m.verbindingen.assign(1, TVerbinding{});
        for (const std::string& naam : c.names) {
            take_position(m.gebieden, ++m.nrgebieden).naam = naam;
            take_position(m.verbindingen, ++m.nrverbindingen).naam = naam;
        }
        EXPECT_EQ(get_new_Gnummer(m), c.expected) << c.names.front();
        EXPECT_EQ(get_new_Vnummer(m), c.expected) << c.names.front();
    }
}

// The first area is G2, not G1, because its own record is counted before the number is chosen.
TEST_F(EntityAddedTest, RectangleBecomesAnAreaWithItsDefaults) {
    const int h = addRect(10, 20, 40, 30);
    ASSERT_EQ(model.nrgebieden, 1);
    const Tgebied& g = model.gebieden.at(1);
    EXPECT_EQ(g.naam, "G2");
    EXPECT_EQ(g.id, lcPropGetInt(h, LC_PROP_ENT_ID));
    EXPECT_EQ(g.index, 1);
    EXPECT_EQ(g.lctype, "rect");
    EXPECT_EQ(g.lc_x, 10);
    EXPECT_EQ(g.lc_y, 20);
    EXPECT_EQ(g.lc_breed, 40);
    EXPECT_EQ(g.lc_hoog, 30);
    EXPECT_EQ(g.soort, "gebied");
    // A fixed default: the drawn 40 by 30 does not enter into it. The capacity of 100 below equals
    // this 25 times the 4 of Uopvangcapaciteit.
    EXPECT_EQ(g.oppervlakte, 25);
    EXPECT_EQ(g.bijeenkomstfunctie, "NEE");
    EXPECT_EQ(g.Uopvangcapaciteit, 4);
    EXPECT_EQ(g.beschermdVR, "NEE");
    EXPECT_EQ(g.opvangcapaciteit, 100);
    EXPECT_EQ(g.ontruimingszone, "0");
    EXPECT_EQ(g.vultijd, 60);
    EXPECT_EQ(g.hellend, "NEE");
    EXPECT_EQ(g.vvr, "");
    EXPECT_EQ(lcPropGetStr(h, LC_PROP_ENT_COLOR), "0,175,0");
    EXPECT_EQ(lcPropGetInt(h, LC_PROP_ENT_LWEIGHT), 20);
    EXPECT_GE(model.gebieden.size(), 101u);
}

TEST_F(EntityAddedTest, StairwellPartGetsItsOwnDefaultsAndTheSharedNumberSeries) {
    // This area takes position 1, so the stairwell part is the second record and its first
    // candidate is 3.
    addRect(0, 0, 10, 10);
    state.globsoort = DrawMode::trappenhuis;
    const int h = addRect(20, 0, 10, 10);
    const Tgebied& t = model.gebieden.at(2);
    EXPECT_EQ(t.naam, "T3");
    EXPECT_EQ(t.soort, "trappenhuis");
    EXPECT_EQ(t.Tbreed, 1);
    EXPECT_EQ(t.Tbreed_corr, 1);
    EXPECT_EQ(t.ToppBovenbordes, 5);
    EXPECT_EQ(t.ToppTussenbordes, 5);
    EXPECT_EQ(t.Treden, 20);
    // Set to "NEE" here, while an ordinary area leaves vvr empty.
    EXPECT_EQ(t.vvr, "NEE");
    EXPECT_EQ(t.trapeinde, "NEE");
    EXPECT_EQ(lcPropGetStr(h, LC_PROP_ENT_COLOR), "175,175,250");
}

TEST_F(EntityAddedTest, PolygonEndingOnItsFirstPointCountsThatPointOnce) {
    // Without this the handler could meet a polyline that does not have its corners yet.
    model.save_draw = true;
    const int h = lcBlockAddPolyline(block(), 0, 0, 0);
    for (auto [x, y] :
         std::vector<std::pair<double, double>>{{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0.01, 0.01}})
        lcPlineAddVer(h, 0, x, y);
    model.save_draw = false;
    // The polyline command announces a polyline once it is complete, as here.
    EventAddEntity(model, state, controls, h);
    const Tgebied& g = model.gebieden.at(model.nrgebieden);
    EXPECT_EQ(g.lctype, "poly");
    EXPECT_EQ(lcPropGetInt(h, LC_PROP_PLINE_NVERS), 5);
    // The fifth vertex lies 0.01 from the first in x and y and is taken as the same point. The
    // entity keeps its five vertices; only the record counts four.
    EXPECT_EQ(g.nr_vertex, 4);
    EXPECT_EQ(g.vertices.size(), 9u);
    EXPECT_EQ(lcPropGetBool(h, LC_PROP_PLINE_CLOSED), 1);
    EXPECT_DOUBLE_EQ(g.lc_x, 20);
    EXPECT_DOUBLE_EQ(g.lc_y, 10);
    EXPECT_DOUBLE_EQ(g.lc_breed, 40);
}

TEST_F(EntityAddedTest, NewConnectionAndExitDefaults) {
    // Two things change together: the first pass has font size 10 and no exit, the second font
    // size 1 and an exit. The records stay, so the second pass fills position 2.
    for (int fontsizeV : {10, 1}) {
        model.Opties_3d.fontsizeV = fontsizeV;
        state.globsoort = DrawMode::verbinding;
        state.globuitgang = fontsizeV == 1;
        const int h = lcBlockAddLine(block(), 0, 0, 10, 0);
        const TVerbinding& v = model.verbindingen.at(model.nrverbindingen);
        EXPECT_EQ(v.soort, "verbinding");
        EXPECT_EQ(v.brandwh, "B30");
        EXPECT_EQ(v.breedheen, 1);
        EXPECT_EQ(v.breedterug, 1);
        EXPECT_EQ(v.typeheen, "");
        EXPECT_EQ(v.typeterug, "");
        EXPECT_EQ(v.maxpersheen, 9999);
        EXPECT_EQ(v.maxpersterug, 9999);
        EXPECT_EQ(v.uitgang, fontsizeV == 1);
        EXPECT_EQ(v.text_dy, fontsizeV == 1 ? 0.0 : 1.0);
        // Coloured by its fire resistance until the tool's redraw recolours it.
        EXPECT_EQ(lcPropGetStr(h, LC_PROP_ENT_COLOR), "200,0,0");
        EXPECT_EQ(lcPropGetInt(h, LC_PROP_ENT_LWEIGHT), 10);
    }
    EXPECT_EQ(model.verbindingen.at(1).naam, "v2");
    EXPECT_EQ(model.verbindingen.at(2).naam, "v3");
}

TEST_F(EntityAddedTest, LabelTakesTheDraggedHeightUnlessARememberedOneIsRepeated) {
    struct Case {
        bool herhaal;
        double remembered;
        double expected;
    };
    // A remembered height counts only if repeating is on and it is not too small: 0.5 gives way to
    // the dragged 8, 3 is used.
    for (const Case& c : std::vector<Case>{{false, 3, 8}, {true, 0.5, 8}, {true, 3, 3}}) {
        state.globsoort = DrawMode::label;
        state.glob_tekst = "Hal";
        state.herhaal_fontsize = c.herhaal;
        model.tekst_fontsize = c.remembered;
        const int h = addRect(5, 6, 30, 8);
        const Ttekst& t = model.teksten.at(model.nrteksten);
        EXPECT_EQ(t.h, c.expected);
        EXPECT_EQ(t.rectid, lcPropGetInt(h, LC_PROP_ENT_ID));
        // The record holds the rectangle's id in rectid, but no text entity yet.
        EXPECT_EQ(t.id, -1);
        EXPECT_EQ(t.tekst, "Hal");
        EXPECT_EQ(t.x, 5);
        EXPECT_EQ(t.y, 6);
        EXPECT_EQ(t.w, 30);
        // The prompt's choice still holds when the tool's redraw draws the text.
        EXPECT_EQ(state.herhaal_fontsize, c.herhaal);
        EXPECT_EQ(lcPropGetStr(h, LC_PROP_ENT_COLOR), "125,125,125");
    }
    EXPECT_EQ(model.nrgebieden, 0);
}

// Copying is on with one item in the list, but the pasted "G2:0" matches no label there, so no
// text record appears and glob_teller stays 0.
TEST_F(EntityAddedTest, PastedTextThatIsNoListedLabelIsHandedBack) {
    state.globsoort = DrawMode::none;
    state.globcopy = true;
    model.copylijst.at(1) = Tcopyitem{1, 0, 2};
    model.copyaantal = 1;
    lcBlockAddTextWin2(block(), "G2:0", 0, 0, 1, 1, 1, 0, 0);
    EXPECT_EQ(state.glob_teller, 0);
    EXPECT_EQ(model.nrteksten, 0);
}

TEST_F(EntityAddedTest, NothingIsCreatedWhileTheProgramDraws) {
    model.save_draw = true;
    // Each mode gets both a rectangle and a line, so the kind that mode would turn into a record
    // is among them.
    for (DrawMode soort : {DrawMode::gebied, DrawMode::verbinding, DrawMode::label}) {
        state.globsoort = soort;
        addRect(0, 0, 5, 5);
        lcBlockAddLine(block(), 0, 0, 5, 5);
    }
    EXPECT_EQ(model.nrgebieden + model.nrverbindingen + model.nrteksten, 0);
}

// The mode is still the area mode from SetUp, so it is the polyline itself that is refused, not
// the mode.
TEST_F(EntityAddedTest, FilledPolylinesMakeNoRecord) {
    const int h = lcBlockAddPolyline(block(), 0, 1, 1);
    lcPlineAddVer(h, 0, 0, 0);
    EventAddEntity(model, state, controls, h);
    EXPECT_EQ(model.nrgebieden, 0);
}

} // namespace
} // namespace zob::test
