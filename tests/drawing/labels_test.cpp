/*
 * Checks the texts in the drawing: the estimated width of a label, the cut of a long string for
 * the engine, and the label, colour and place that a redraw gives areas and connections. The
 * redraw tests fill the records' display fields, call toolbutton6Execute and read the result back
 * from the text entities. Passes per step and the doors view come from the result blocks, so those
 * tests fill these too.
 */
#include "drawing/engine_text.h"
#include "drawing/label_pool.h"
#include "drawing/redraw.h"
#include "drawing_fixture.h"

namespace zob::test {
namespace {

TEST(LabelWidth, WeighsDigitsBracketsAndCapitals) {
    // G weighs 1.5, the digit 1 0.95, the colon 0.6 and the other digits 1.0: 5.05 * 0.7 = 3.535.
    // An empty text still gets the width of one plain character.
    EXPECT_DOUBLE_EQ(CalcTekstBreedte("G12:5"), (1.5 + 0.95 + 1.0 + 0.6 + 1.0) * 0.7);
    EXPECT_DOUBLE_EQ(CalcTekstBreedte(""), 0.7);
    EXPECT_DOUBLE_EQ(CalcTekstBreedte("(a)[b]{c}"), (6 * 0.6 + 3 * 1.0) * 0.7);
    // One character each, however many bytes it takes.
    EXPECT_DOUBLE_EQ(CalcTekstBreedte("é°"), 2 * 0.7);
    EXPECT_DOUBLE_EQ(CalcTekstBreedte("Ä1:é"), (1.0 + 0.95 + 0.6 + 1.0) * 0.7);
}

TEST(EngineText, KeepsAt123UnitsWithoutSplittingACharacter) {
    const std::string kort(123, 'x');
    EXPECT_EQ(engine_text(kort), kort);
    EXPECT_EQ(engine_text(kort + "yz"), kort);
    // A character outside the basic plane takes two units; it goes whole or not at all.
    const std::string lang = std::string(122, 'x') + "\U0001F600" + "x";
    // The 122 letters and the two units of the character make 124, one too many. The cut falls
    // before it, and the x behind it is not moved up.
    EXPECT_EQ(engine_text(lang), std::string(122, 'x'));
    EXPECT_EQ(engine_text(std::string(60, 'x') + "é"), std::string(60, 'x') + "é");
}

// A model as it stands after a calculation: the shown step's values are in the records' display fields.
class RedrawLabels : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        a = area("Hal", "gebied", 0, 0, 10, 10);
        b = area("Kantoor", "gebied", 10, 0, 10, 10);
        t = area("Trap", "trappenhuis", 0, 20, 10, 10);
        v = connection(-2, 0, 12, 0);
        rebuild();
        // Area a holds 8 persons and 2 in quarantine, exactly its capacity of 10; b stays one
        // below with 9. They are the two sides of the limit for red.
        model.gebieden[a].opvangcapaciteit = 10;
        model.gebieden[a].personen_act = 8;
        model.gebieden[a].quarantaine = 2;
        model.gebieden[b].opvangcapaciteit = 10;
        model.gebieden[b].personen_act = 9;
        model.gebieden[t].personen_act = 4;
    }
    void redraw() { toolbutton6Execute(model, calc, state); }
    std::string text(int id) { return str(id, LC_PROP_TEXT_STR); }
    std::string colour(int id) { return str(id, LC_PROP_ENT_COLOR); }

    int a = 0, b = 0, t = 0, v = 0;
};

TEST_F(RedrawLabels, AreaLabelsShowNameAndPersonsRedAtCapacity) {
    redraw();
    EXPECT_EQ(text(model.gebieden[a].textid), "Hal:10");
    EXPECT_EQ(colour(model.gebieden[a].textid), "255,0,0");
    EXPECT_EQ(text(model.gebieden[b].textid), "Kantoor:9");
    EXPECT_EQ(colour(model.gebieden[b].textid), "0,175,0");
    EXPECT_EQ(text(model.gebieden[t].textid), "Trap:4");
    EXPECT_EQ(colour(model.gebieden[t].textid), "175,175,250");
    EXPECT_EQ(model.gebieden[a].currTekst, "Hal:10");
    EXPECT_DOUBLE_EQ(num(model.gebieden[a].textid, LC_PROP_TEXT_HEIGHT), 1.0);

    // A space takes the place of a name that is switched off, so the label is not empty even
    // without the number.
    model.Opties_3d.Gnamen = false;
    model.Opties_3d.Tnamen = false;
    redraw();
    EXPECT_EQ(text(model.gebieden[a].textid), " :10");
    EXPECT_EQ(text(model.gebieden[t].textid), " :4");
    model.Opties_3d.Gaantal = false;
    // A protected area shows its name although Gnamen is off; "ja" in small letters counts.
    model.gebieden[b].beschermdVR = "ja";
    redraw();
    EXPECT_EQ(text(model.gebieden[a].textid), " ");
    EXPECT_EQ(text(model.gebieden[b].textid), "Kantoor");
}

TEST_F(RedrawLabels, ConnectionLabelShowsNetAndStepPassesBesideTheMidpoint) {
    TVerbinding& r = model.verbindingen[v];
    r.passheen = 30;
    r.passterug = 5;
    // Net passes up to step 2 are 30 - 5 = 25 and up to step 1 10 - 2 = 8, so step 2 itself adds
    // 17.
    ScenarioBlock& res = model.resultaten.write(0);
    res.store_connection(v, 1, 10, 2);
    res.store_connection(v, 2, 30, 5);
    model.viewtijdstap = 2;
    model.Opties_3d.Stappass = true;

    redraw();
    EXPECT_EQ(text(r.textid), "V1(25)[17]");
    EXPECT_EQ(colour(r.textid), "100,100,255");
    // The line's middle is at x 5; without an offset of its own the text stands 1 further. The
    // text_dx of 0.5 below replaces that 1 and gives 5.5.
    EXPECT_DOUBLE_EQ(num(r.textid, LC_PROP_TEXT_X), 6);
    EXPECT_DOUBLE_EQ(num(r.textid, LC_PROP_TEXT_Y), 0);
    EXPECT_EQ(r.textid2, -1);

    // Net flow back: the step passes are counted the other way.
    r.passheen = 2;
    r.passterug = 5;
    r.text_dx = 0.5;
    redraw();
    EXPECT_EQ(text(r.textid), "V1(3)[-17]");
    EXPECT_EQ(colour(r.textid), "210");
    EXPECT_DOUBLE_EQ(num(r.textid, LC_PROP_TEXT_X), 5.5);

    r.gevuld = true;
    // Results that are out of date give no passes for the step: 0 instead of -17.
    model.up_to_date = false;
    redraw();
    EXPECT_EQ(text(r.textid), "V1(3)[0]");
    EXPECT_EQ(colour(r.textid), "255,0,0");

    r.gevuld = false;
    r.passheen = r.passterug = 0;
    r.typeheen = "vide (open verbinding)";
    redraw();
    EXPECT_EQ(text(r.textid), "V1");
    EXPECT_EQ(colour(r.textid), "150,150,150");
}

TEST_F(RedrawLabels, DoorsViewShowsTheMostPassesOfAnyScenario) {
    TVerbinding& r = model.verbindingen[v];
    calc.nr_scenarios = 2;
    state.combo_brand = {"Ontruiming zonder brand", "Hal"};
    // Only the last step of a scenario counts: 120 at step 3 without fire and 140 at step 5 with
    // fire in Hal. The larger one is shown, whatever its direction.
    model.resultaten.write(0).set_area_lastcalc(0, 3);
    model.resultaten.write(a).set_area_lastcalc(a, 5);
    model.resultaten.write(0).store_connection(v, 3, 120, 0);
    model.resultaten.write(a).store_connection(v, 5, 0, 140);
    model.resultaten.write(a).store_connection(v, 3, 500, 0); // not the last step of that scenario
    model.Opties_3d.Stappass = true;
    model.LT100 = true;

    redraw();
    EXPECT_EQ(text(r.textid), "V1(140)");
}

} // namespace
} // namespace zob::test
