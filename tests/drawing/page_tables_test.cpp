/*
 * Checks how records of the model are merged into the texts of a side page and how an edited page
 * is written back into them. A case fills the model through the fixture's helpers, merges one or
 * more records into a PageTexts with the ...2grid functions, types into a control with set, asks
 * check_page for a problem and then applies the page per record with the grid2... functions.
 * Several records share one page, so the merged text is either their common value or "-", and a
 * "-" is skipped on the way back. The search cases use the same page as a set of criteria and
 * compare it with single records. The display separator is global state and is put back after each
 * case.
 */
#include "drawing/page_tables.h"

#include "util/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace zob::test {
namespace {

// A model with areas, stairwell parts, connections and labels set up per case; no drawing.
class PageTablesTest : public ::testing::Test {
protected:
    // Position 0 is a filler, so records count from 1 and index 0 stays free to mean "no area".
    // The nr... counters are not reset here: a case that calls SetUp again gets higher indexes
    // than before and must use the ones the helpers return.
    void SetUp() override {
        model.gebieden.assign(1, Tgebied{});
        model.verbindingen.assign(1, TVerbinding{});
        model.teksten.assign(1, Ttekst{});
    }
    // The separator outlives the fixture, so a case that sets a comma would otherwise change the
    // texts expected by the cases after it.
    void TearDown() override { set_display_decimal_separator('.'); }

    // Appends an area with values that are valid for the page and returns its index. Two areas
    // made with the same arguments merge without a single "-", so a case only has to change the
    // field it is about.
    int area(const std::string& naam, double nivo = 0, int personen = 0) {
        const int i = ++model.nrgebieden;
        Tgebied& g = take_position(model.gebieden, i);
        g.naam = naam;
        g.soort = "gebied";
        g.nivo = nivo;
        g.personen = personen;
        g.oppervlakte = 25;
        g.bijeenkomstfunctie = "NEE";
        g.Uopvangcapaciteit = 4;
        g.beschermdVR = "NEE";
        g.ontruimingszone = "0";
        g.vultijd = 60;
        g.hellend = "NEE";
        return i;
    }
    // A stairwell part is an ordinary area record with another soort and the stair fields filled
    // in, so it shares the numbering of the areas. The reference is fetched again by index after
    // area() has made the record.
    int stair(const std::string& naam, double breed) {
        const int i = area(naam);
        Tgebied& g = model.gebieden[i];
        g.soort = "trappenhuis";
        g.Tbreed = breed;
        g.Tbreed_corr = breed;
        g.ToppBovenbordes = 5;
        g.ToppTussenbordes = 5;
        g.Treden = 20;
        g.vvr = "NEE";
        return i;
    }
    // An exit gets an empty return type but keeps a return width of 1. The page therefore cannot
    // tell from the width alone that there is no way back; it has to look at uitgang.
    int connection(const std::string& naam, int van, int naar, bool uitgang = false) {
        const int i = ++model.nrverbindingen;
        TVerbinding& v = take_position(model.verbindingen, i);
        v.naam = naam;
        v.van_index = van;
        v.naar_index = naar;
        v.uitgang = uitgang;
        v.brandwh = "B30";
        v.typeheen = "enkele deur (ohoek < 135°)";
        v.typeterug = uitgang ? "" : "enkele deur (ohoek < 135°)";
        v.breedheen = 1;
        v.breedterug = 1;
        v.maxpersheen = v.maxpersterug = 9999;
        return i;
    }
    // The angle is in radians, as the record stores it, while the page shows degrees. Of the
    // alignment codes used in these cases, 3 is shown as "links" and 5 as "rechts".
    int label(const std::string& tekst, double x, double h, double angle, int align) {
        const int i = ++model.nrteksten;
        Ttekst& t = take_position(model.teksten, i);
        t.tekst = tekst;
        t.x = x;
        t.h = h;
        t.angle = angle;
        t.align = align;
        return i;
    }

    Model model;
    EditState edit;
};

// One row of the merge table: second changes the second area only, and shown is the text the
// control must have once both areas are merged.
struct MergeCase {
    const char* name;
    const char* control;
    void (*second)(Tgebied&);
    const char* shown;
};

// Two areas merged into the area page: the second one differs in one field only.
TEST_F(PageTablesTest, MergeShowsSharedValuesAndDashWhereAreasDiffer) {
    // Levels are compared by value and not by their text: 3.0 and 3.000001 would both read 3.0,
    // yet they give "-", while a difference of 1e-10 counts as equal. The surface goes by what is
    // shown: 25 and 25.04 both read 25.0 and merge.
    const MergeCase cases[] = {
        {"same record shows itself", "ed_Gnaam", [](Tgebied& g) { g.naam = "A1"; }, "A1"},
        {"names differ", "ed_Gnaam", [](Tgebied& g) { g.naam = "A2"; }, "-"},
        {"level within 1e-9", "ed_Gnivo", [](Tgebied& g) { g.nivo = 3.0000000001; }, "3.0"},
        {"level beyond 1e-9", "ed_Gnivo", [](Tgebied& g) { g.nivo = 3.000001; }, "-"},
        {"persons differ", "ed_Gpersonen", [](Tgebied& g) { g.personen = 11; }, "-"},
        {"surface shown with one decimal", "ed_Goppervlakte", [](Tgebied& g) { g.oppervlakte = 25.04; }, "25.0"},
        {"smoke-filling time", "combo_vultijd", [](Tgebied& g) { g.vultijd = 90; }, "-"},
        {"empty first value is still a value", "combo_hellend", [](Tgebied& g) { g.hellend = "JA"; }, "-"},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting the count again puts the two areas at positions 1 and 2 in each row, over those
        // of the row before.
        model.nrgebieden = 0;
        const int a = area("A1", 3.0, 10);
        // Both areas start with an empty value here. In the last row the second becomes "JA", and
        // the page must not take the empty text of the first for a page that has had no record
        // yet.
        model.gebieden[a].hellend = "";
        const int b = area("A1", 3.0, 10);
        model.gebieden[b].hellend = "";
        c.second(model.gebieden[b]);
        PageTexts page;
        clear_grid(SidePage::gebied, page);
        gebied2grid(model, a, page);
        gebied2grid(model, b, page);
        EXPECT_EQ(page.text(c.control), c.shown);
    }
}

// The name goes from "A" to "-" when the second area arrives. That "-" has to survive the third,
// or the page would show "A" for a selection that also holds a "B".
TEST_F(PageTablesTest, MergeKeepsDashOnceSetAndShowsTheFigureArea) {
    const int a = area("A", 0), b = area("B", 0), c = area("A", 0);
    model.gebieden[a].FigOpp = 12.34;
    model.gebieden[b].FigOpp = 12.34;
    model.gebieden[c].FigOpp = 12.34;
    PageTexts page;
    for (int i : {a, b, c})
        gebied2grid(model, i, page);
    EXPECT_EQ(page.text("ed_Gnaam"), "-"); // the third, equal to the first, does not bring it back
    EXPECT_EQ(page.text("lblFigopp"), "f_opp: 12.3");
    EXPECT_EQ(page.text("ed_Gnivo"), "0.0");
}

// The separator applies to decimal fields: 1.25 becomes "1,25" and 5 becomes "5,0". The number of
// steps is a whole number and has no separator to replace.
TEST_F(PageTablesTest, NumbersAreShownWithTheDisplaySeparator) {
    set_display_decimal_separator(',');
    const int t = stair("T1", 1.25);
    PageTexts page;
    trappenhuis2grid(model, t, page);
    EXPECT_EQ(page.text("ed_Tbreed"), "1,25");
    EXPECT_EQ(page.text("ed_ToppBovenbordes"), "5,0");
    EXPECT_EQ(page.text("ed_Treden"), "20");
}

// Index 0 at the far end is shown as "buiten". The return fields of an exit read "-" although its
// record holds a width of 1, and that "-" also wins when a normal door is merged with it, so an
// apply leaves the return side of both records alone.
TEST_F(PageTablesTest, ExitShowsNoWayBackAndNamesTheOutside) {
    const int a = area("G1"), b = area("G2");
    const int door = connection("v1", a, b);
    const int exit = connection("v2", a, 0, true);
    PageTexts only;
    verbinding2grid(model, exit, only);
    EXPECT_EQ(only.text("ed_Vvan"), "G1");
    EXPECT_EQ(only.text("ed_Vnaar"), "buiten");
    EXPECT_EQ(only.text("combo_Vtypeterug"), "-");
    EXPECT_EQ(only.text("ed_Vbreedterug"), "-");
    EXPECT_EQ(only.text("ed_Vbreedheen"), "1.0");

    PageTexts both;
    verbinding2grid(model, door, both);
    verbinding2grid(model, exit, both);
    EXPECT_EQ(both.text("combo_Vtypeterug"), "-");
    EXPECT_EQ(both.text("ed_Vbreedterug"), "-");
    EXPECT_EQ(both.text("ed_Vnaar"), "-");
    EXPECT_EQ(both.text("combo_Vtypeheen"), "enkele deur (ohoek < 135°)");

    // Applying both never writes a return type into either.
    both.set("ed_Vbreedheen", "1,8");
    // check_page gives back a problem or nothing, so false here means the page may be applied. The
    // cases that type numbers ask it before the first write, so that a bad text cannot leave half
    // of the selection changed.
    ASSERT_FALSE(check_page(SidePage::verbinding, both));
    grid2verbinding(model, door, both);
    grid2verbinding(model, exit, both);
    EXPECT_EQ(model.verbindingen[exit].typeterug, "");
    EXPECT_EQ(model.verbindingen[door].typeterug, "enkele deur (ohoek < 135°)");
    // "1,8" is read as 1.8 although the display separator is a point at this moment: reading
    // accepts either sign.
    EXPECT_DOUBLE_EQ(model.verbindingen[door].breedheen, 1.8);
    EXPECT_DOUBLE_EQ(model.verbindingen[exit].breedheen, 1.8);
    EXPECT_EQ(model.verbindingen[door].naam, "v1");
}

// Heights 2.0 and 2.0004 count as the same, and so do angles that are 1e-6 radians apart. The
// third label is 0.01 radians off, about 0.57 degrees, and turns the angle into "-". Its height
// equals the first, so the height stays 2.0 and each control is seen to merge on its own.
TEST_F(PageTablesTest, LabelHeightAndAngleMergeWithinTolerance) {
    const double pi = std::numbers::pi;
    const int a = label("x", 0, 2.0, pi / 2, 3);
    const int b = label("x", 0, 2.0004, pi / 2 + 1e-6, 3);
    const int c = label("x", 0, 2.0, pi / 2 + 0.01, 5);
    PageTexts near;
    label2grid(model, a, near);
    label2grid(model, b, near);
    EXPECT_EQ(near.text("edFontSize"), "2.0");
    EXPECT_EQ(near.text("edHoek"), "90.0");
    EXPECT_EQ(near.text("cbLabelAlign"), "links");
    label2grid(model, c, near);
    EXPECT_EQ(near.text("edHoek"), "-");
    EXPECT_EQ(near.text("edFontSize"), "2.0");
    EXPECT_EQ(near.text("cbLabelAlign"), "-");
}

TEST_F(PageTablesTest, WriteBackSkipsDashAndReadsCommaOrPoint) {
    const int a = area("A1", 1.0, 5), b = area("A2", 2.0, 7);
    // Values that differ from what the apply should leave behind: typing a number of persons also
    // sets personen_act to that number and quarantaine to 0.
    model.gebieden[a].personen_act = 3;
    model.gebieden[a].quarantaine = 4;
    PageTexts page;
    gebied2grid(model, a, page);
    gebied2grid(model, b, page);
    ASSERT_EQ(page.text("ed_Gnaam"), "-");
    ASSERT_EQ(page.text("ed_Gnivo"), "-");
    // The persons differ (5 and 7), so this text replaces a "-" and goes to both areas. The spaces
    // around 40 must not make it an invalid number.
    page.set("ed_Gpersonen", " 40 ");
    page.set("ed_Goppervlakte", "30,26");
    page.set("combo_Gvluchtroute", "extra");
    ASSERT_FALSE(check_page(SidePage::gebied, page));
    for (int i : {a, b})
        grid2gebied(model, i, page);
    EXPECT_EQ(model.gebieden[a].naam, "A1");
    EXPECT_EQ(model.gebieden[b].naam, "A2");
    EXPECT_DOUBLE_EQ(model.gebieden[a].nivo, 1.0);
    EXPECT_DOUBLE_EQ(model.gebieden[b].nivo, 2.0);
    for (int i : {a, b}) {
        EXPECT_EQ(model.gebieden[i].personen, 40);
        EXPECT_EQ(model.gebieden[i].personen_act, 40);
        EXPECT_EQ(model.gebieden[i].quarantaine, 0);
        // 30,26 is stored rounded to the one decimal the page shows, so 30.3.
        EXPECT_DOUBLE_EQ(model.gebieden[i].oppervlakte, 30.3);
        // The choice was typed in lower case and is stored in capitals.
        EXPECT_EQ(model.gebieden[i].beschermdVR, "EXTRA");
    }
    EXPECT_TRUE(model.need_update_view);
}

// Every field of a page's table as the record holds it, exactly.
template <class R> std::map<std::string, std::string> held(const R& r, std::span<const PageField<R>> fields) {
    std::map<std::string, std::string> values;
    for (const PageField<R>& f : fields)
        std::visit(
            [&](auto member) {
                // A table entry without a record member holds std::monostate. It has nothing to
                // compare and gets no entry in the map.
                if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                    std::ostringstream text;
                    // Seventeen digits are enough to tell any two different doubles apart. With
                    // the default six, a tiny change such as 3.0000000001 becoming 3 would go
                    // unnoticed.
                    text << std::setprecision(17) << r.*member;
                    values[f.control] = text.str();
                }
            },
            f.field);
    return values;
}

// Picks the record list and the field table that belong to the page. Areas and stairwell parts
// live in the same list and differ in their table only. Labels are handled after the switch, which
// gives the function a return on each path.
std::map<std::string, std::string> held(const Model& m, SidePage page, int i) {
    switch (page) {
    case SidePage::gebied:
        return held(m.gebieden[i], area_fields());
    case SidePage::trappenhuis:
        return held(m.gebieden[i], stair_fields());
    case SidePage::verbinding:
        return held(m.verbindingen[i], connection_fields());
    case SidePage::label:
        break;
    }
    return held(m.teksten[i], label_fields());
}

// The counterpart of held for the page side: sends the record at index i to the merge function of
// its page, so the table below can mix the four pages in one loop.
void merge_into(const Model& m, SidePage page, int i, PageTexts& texts) {
    switch (page) {
    case SidePage::gebied:
        return gebied2grid(m, i, texts);
    case SidePage::trappenhuis:
        return trappenhuis2grid(m, i, texts);
    case SidePage::verbinding:
        return verbinding2grid(m, i, texts);
    case SidePage::label:
        return label2grid(m, i, texts);
    }
}

// Values with more decimals than their fields show, as a file, the stairwell generator or the drawing
// gives them: an apply writes the one field the user changed, into every selected record, and leaves
// every other field of each record as it was.
TEST_F(PageTablesTest, OnlyTheChangedFieldIsWrittenIntoEverySelectedRecord) {
    // The typed texts are written just as the page will show them again, because the last check of
    // each row compares the merged page with them literally.
    const struct {
        const char* name;
        SidePage page;
        std::vector<const char*> records;
        const char* control;
        const char* typed;
    } cases[] = {
        {"area from a file, persons", SidePage::gebied, {"G2"}, "ed_Gpersonen", "45"},
        {"area from a file, zone", SidePage::gebied, {"G2"}, "combo_gefaseerd", "3"},
        {"two areas, persons", SidePage::gebied, {"G3", "G4"}, "ed_Gpersonen", "45"},
        {"stairwell part, name", SidePage::trappenhuis, {"T101"}, "ed_Tnaam", "T101a"},
        {"stairwell part, steps", SidePage::trappenhuis, {"T101"}, "ed_Treden", "18"},
        {"connection, fire rating", SidePage::verbinding, {"v1"}, "combo_Vbrandwh", "B60"},
        {"two connections, passage type", SidePage::verbinding, {"v1", "v2"}, "combo_Vtypeheen", "ruimte / gang"},
        {"label drawn by mouse, text", SidePage::label, {"Hal"}, "edTekst", "Trap"},
        {"two labels, height", SidePage::label, {"Hal", "Gang"}, "edFontSize", "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs fresh records, since the apply of the row before has changed them.
        SetUp();
        std::map<std::string, int> index;
        // Records are looked up by name because their indexes go up with each row: the counters
        // keep running through SetUp.
        index["G2"] = area("G2", 0.0004, 10);
        model.gebieden[index["G2"]].oppervlakte = 187.46;
        index["G3"] = area("G3", 3.0, 10);
        // With 187.46 here and 187.54 in G4 the page shows 187.5 for both. Writing back what is
        // shown would make both 187.5, which the exact comparison below catches.
        model.gebieden[index["G3"]].oppervlakte = 187.46;
        index["G4"] = area("G4", 3.0000000001, 10);
        model.gebieden[index["G4"]].oppervlakte = 187.54;
        index["T101"] = stair("T101", 1.2345);
        // This reference is used after the last area has been added, so nothing grows the list
        // while it is in use.
        Tgebied& trap = model.gebieden[index["T101"]];
        trap.ToppBovenbordes = 2.55;
        trap.ToppTussenbordes = 2.45;
        trap.nivo = 2.9996;
        for (const char* naam : {"v1", "v2"}) {
            const int v = index[naam] = connection(naam, index["G2"], index["T101"]);
            // Comparing with a std::string compares the text; two const char pointers would
            // compare addresses. The widths 1.2344 and 1.2341 are equal up to three decimals but
            // must each come through unchanged.
            model.verbindingen[v].breedheen = naam == std::string("v1") ? 1.2344 : 1.2341;
            model.verbindingen[v].breedterug = 0.8765;
        }
        index["Hal"] = label("Hal", 4, 1.23517710, 0.3, 3);
        index["Gang"] = label("Gang", 9, 1.2354, 0.3 + 1e-7, 3);
        // A value no label here has, so the check at the end of the row can tell "not touched"
        // from "took the height of a label".
        model.tekst_fontsize = 0.75;
        // A full copy taken before the page is filled; the expected values come from it.
        const Model before = model;

        PageTexts page;
        clear_grid(c.page, page);
        for (const char* r : c.records)
            merge_into(model, c.page, index[r], page);
        // The control has to start from a value the records share, so that the typed text is an
        // edit of a shown value.
        ASSERT_NE(page.text(c.control), "-");
        page.set(c.control, c.typed);
        ASSERT_FALSE(check_page(c.page, page));
        for (const char* r : c.records) {
            const int i = index[r];
            if (c.page == SidePage::gebied)
                grid2gebied(model, i, page);
            else if (c.page == SidePage::trappenhuis)
                grid2trappenhuis(model, i, page);
            else if (c.page == SidePage::verbinding)
                grid2verbinding(model, i, page);
            else
                grid2label(model, edit, i, true, page);
        }

        for (const char* r : c.records) {
            SCOPED_TRACE(r);
            const int i = index[r];
            std::map<std::string, std::string> expected = held(before, c.page, i);
            const std::map<std::string, std::string> now = held(model, c.page, i);
            // The changed field is taken from the result itself, because its stored form need not
            // be the typed text. What it holds is checked through the page a few lines down.
            expected[c.control] = now.at(c.control);
            EXPECT_EQ(now, expected);
            PageTexts again;
            merge_into(model, c.page, i, again);
            EXPECT_EQ(again.text(c.control), c.typed);
        }
        // The next label takes the height typed last, and only a typed one.
        EXPECT_EQ(model.tekst_fontsize, std::string(c.control) == "edFontSize" ? 2.5 : 0.75);
    }

    // A field the user left alone is not read, so a value it could not take does not stop the others.
    SetUp();
    // A surface of -1 typed into the page is refused elsewhere in these tests. Here -2 comes from
    // the record itself and was not edited, so it passes the check and stays in place.
    const int old = area("G2");
    model.gebieden[old].oppervlakte = -2;
    PageTexts page;
    gebied2grid(model, old, page);
    page.set("ed_Gnaam", "Hal");
    EXPECT_FALSE(check_page(SidePage::gebied, page));
    grid2gebied(model, old, page);
    EXPECT_EQ(model.gebieden[old].naam, "Hal");
    EXPECT_EQ(model.gebieden[old].oppervlakte, -2);
}

TEST_F(PageTablesTest, SmokeFillingTimeAndSlopingFloorTakeOnlyListedValues) {
    // Only a whole listed value counts: "6" is merely a part of 60 and "1200" merely starts with
    // 120, so both fall back to 60. The record starts at 120 to keep that fallback apart from "-",
    // which leaves the 120 as it was.
    const struct {
        const char* typed;
        int vultijd;
    } times[] = {{"90", 90}, {" 210 ", 210}, {"6", 60}, {"75", 60}, {"", 60}, {"1200", 60}, {"-", 120}};
    for (const auto& c : times) {
        SCOPED_TRACE(c.typed);
        const int a = area("A");
        model.gebieden[a].vultijd = 120;
        PageTexts page;
        gebied2grid(model, a, page);
        page.set("combo_vultijd", c.typed);
        grid2gebied(model, a, page);
        EXPECT_EQ(model.gebieden[a].vultijd, c.vultijd);
    }
    // Capitals and surrounding spaces do not matter, but the text must be exactly one of the two
    // choices; anything else becomes "NEE". Starting from "JA" shows that "-" keeps the old value.
    const struct {
        const char* typed;
        const char* hellend;
    } slopes[] = {{"ja", "JA"}, {" NEE", "NEE"}, {"J", "NEE"}, {"", "NEE"}, {"JA NEE", "NEE"}, {"-", "JA"}};
    for (const auto& c : slopes) {
        SCOPED_TRACE(c.typed);
        const int a = area("A");
        model.gebieden[a].hellend = "JA";
        PageTexts page;
        gebied2grid(model, a, page);
        page.set("combo_hellend", c.typed);
        grid2gebied(model, a, page);
        EXPECT_EQ(model.gebieden[a].hellend, c.hellend);
    }
}

TEST_F(PageTablesTest, FieldsThatCannotBeWrittenAreNamed) {
    // The last column is the part of the message that names the field by its caption and gives the
    // reason. Negative is reported apart from unreadable. 99999999999 does not fit a 32-bit int
    // and counts as unreadable, as do 12.5 for a whole number and 9O, which ends in a letter.
    const struct {
        SidePage page;
        const char* control;
        const char* typed;
        const char* named;
    } cases[] = {
        {SidePage::gebied, "ed_Gpersonen", "12a", "\"Personen\" bevat geen geldig getal"},
        {SidePage::gebied, "ed_Gpersonen", "-3", "\"Personen\" mag niet negatief zijn"},
        {SidePage::gebied, "ed_Gpersonen", "99999999999", "\"Personen\" bevat geen geldig getal"},
        {SidePage::gebied, "ed_Gnivo", "drie", "\"Nivo [m]\" bevat geen geldig getal"},
        {SidePage::gebied, "ed_Goppervlakte", "-1", "\"Opvang opp [m2]\" mag niet negatief zijn"},
        {SidePage::gebied, "combo_Uopvang", "-4", "\"Opvangcap. (pers/m2)\" mag niet negatief zijn"},
        {SidePage::verbinding, "ed_maxpersheen", "-1", "\"Max. pers. heen\" mag niet negatief zijn"},
        {SidePage::verbinding, "ed_maxpersterug", " -20", "\"Max. pers. terug\" mag niet negatief zijn"},
        {SidePage::trappenhuis, "ed_Tbreed", "-0.8", "\"Breedte trap [m]\" mag niet negatief zijn"},
        {SidePage::trappenhuis, "ed_Treden", "12.5", "\"Aantal treden\" bevat geen geldig getal"},
        {SidePage::verbinding, "ed_Vbreedterug", "1,2,3", "\"Breedte [m] (terug)\" bevat geen geldig getal"},
        {SidePage::label, "edFontSize", "-2", "\"fontsize\" mag niet negatief zijn"},
        {SidePage::label, "edHoek", "9O", "\"hoek\" bevat geen geldig getal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control + std::string(" ") + c.typed);
        PageTexts page;
        clear_grid(c.page, page);
        page.set(c.control, c.typed);
        const auto problem = check_page(c.page, page);
        // Has to stop the case when there is no problem, since the next line dereferences it.
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.named), std::string::npos) << *problem;
    }
    // Levels may lie below ground; "-" and an empty field are no problem.
    PageTexts page;
    clear_grid(SidePage::gebied, page);
    page.set("ed_Gnivo", "-3,5");
    page.set("ed_Gpersonen", "-");
    EXPECT_FALSE(check_page(SidePage::gebied, page));
}

TEST_F(PageTablesTest, LabelsLineUpOnTheFirstLabel) {
    // Three labels with their own x and alignment, selected in the order b, a, c. The label at 20
    // comes first, so the result shows that selection order counts and not index or the smallest
    // x.
    const int a = label("a", 10, 2, 0, 3), b = label("b", 20, 2, 0, 4), c = label("c", 30, 2, 0, 5);
    PageTexts page;
    for (int i : {b, a, c})
        label2grid(model, i, page);
    page.set("cbLabelAlign", "rechts");
    bool first = true;
    for (int i : {b, a, c}) {
        // The call with first set to true fixes the line, and the calls after it with false move
        // their label onto it. The first label therefore has to be applied before the rest.
        grid2label(model, edit, i, first, page);
        first = false;
    }
    for (int i : {a, b, c}) {
        EXPECT_EQ(model.teksten[i].align, 5);
        EXPECT_DOUBLE_EQ(model.teksten[i].x, 20); // the first in the selection order
    }

    // Not lined up: each label is its own first and keeps its place; "-" keeps each alignment.
    model.teksten[a].align = 3;
    model.teksten[b].align = 4;
    PageTexts differing;
    for (int i : {a, b})
        label2grid(model, i, differing);
    ASSERT_EQ(differing.text("cbLabelAlign"), "-");
    for (int i : {a, b})
        grid2label(model, edit, i, true, differing);
    EXPECT_EQ(model.teksten[a].align, 3);
    EXPECT_EQ(model.teksten[b].align, 4);
    // Still the 20 from lining up above; this apply has moved neither label.
    EXPECT_DOUBLE_EQ(model.teksten[a].x, 20);
    EXPECT_DOUBLE_EQ(model.teksten[b].x, 20);
}

// One apply writes two places for the height: the label itself and model.tekst_fontsize. The 90
// typed in degrees ends up as pi / 2 in the record.
TEST_F(PageTablesTest, LabelHeightIsRememberedAndAngleStoredInRadians) {
    const int a = label("a", 0, 2, 0, 4);
    PageTexts page;
    label2grid(model, a, page);
    page.set("edFontSize", "3,5");
    page.set("edHoek", "90");
    grid2label(model, edit, a, true, page);
    EXPECT_DOUBLE_EQ(model.teksten[a].h, 3.5);
    EXPECT_DOUBLE_EQ(model.tekst_fontsize, 3.5);
    EXPECT_NEAR(model.teksten[a].angle, std::numbers::pi / 2, 1e-12);
}

TEST_F(PageTablesTest, CriteriaMatchNamesByContainingNumbersByToleranceAndCombosByEquality) {
    const int g1 = area("g1", 3.0, 10), g10 = area("G10", 3.000009, 10), xg1 = area("XG1", 2.0, 10);
    const int other = area("A7", 3.0, 12);
    model.gebieden[other].beschermdVR = "JA";
    // The level matches within a margin that lies between 0.000009 and 0.000015: "3" finds
    // 3.000009, but "3.000015" no longer finds 3.0 while it does find 3.000009, which is 0.000006
    // away. Names ignore capitals, so "g1" finds G10 and XG1; a choice such as "ja" must equal the
    // stored "JA" exactly.
    const struct {
        const char* control;
        const char* typed;
        std::vector<int> matches;
    } cases[] = {
        {"ed_Gnaam", "g1", {g1, g10, xg1}},
        {"ed_Gnivo", "3", {g1, g10, other}},
        {"ed_Gnivo", "3,000005", {g1, g10, other}},
        {"ed_Gnivo", "3.000015", {g10}},
        {"ed_Gpersonen", "12", {other}},
        {"combo_Gvluchtroute", "JA", {other}},
        {"combo_Gvluchtroute", "ja", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control + std::string(" ") + c.typed);
        PageTexts page;
        clear_grid(SidePage::gebied, page);
        page.set(c.control, c.typed);
        // The order a search needs: is there a criterion at all, can it be read, and only then
        // compare it with the records.
        ASSERT_TRUE(criteria_filled(SidePage::gebied, page));
        ASSERT_FALSE(check_criteria(SidePage::gebied, page));
        std::vector<int> found;
        for (int i = 1; i <= model.nrgebieden; ++i)
            if (gebied_matches(model.gebieden[i], SidePage::gebied, page))
                found.push_back(i);
        EXPECT_EQ(found, c.matches);
    }
    PageTexts dash;
    clear_grid(SidePage::gebied, dash);
    // An apply skips "-", but a search has no value to look for in it, so here it is a problem.
    dash.set("ed_Gpersonen", "-");
    ASSERT_TRUE(check_criteria(SidePage::gebied, dash));
    EXPECT_NE(check_criteria(SidePage::gebied, dash)->find("\"Personen\""), std::string::npos);
    PageTexts empty;
    clear_grid(SidePage::gebied, empty);
    empty.set("combo_vultijd", "90"); // no criterion
    EXPECT_FALSE(criteria_filled(SidePage::gebied, empty));
}

TEST_F(PageTablesTest, LabelCriteriaUseTheShownHeightAndDegrees) {
    const double pi = std::numbers::pi;
    // The label stands outside any model, as matching needs the record and the page only. Its
    // alignment is left at the default of a new record, which is the one shown as "rechts".
    Ttekst t;
    t.tekst = "Trap Oost";
    t.h = 2.5;
    t.fontsize = 0; // never set by the program
    t.angle = pi / 2;
    // For the height, 2,5009 is 0.0009 off and matches while 2.502 is 0.002 off and does not.
    // Unlike area names, label texts are compared with their capitals, so "oost" does not find
    // "Trap Oost".
    const struct {
        const char* control;
        const char* typed;
        bool match;
    } cases[] = {
        {"edFontSize", "2.5", true}, {"edFontSize", "2,5009", true}, {"edFontSize", "2.502", false},
        {"edHoek", "90", true},      {"edHoek", "90.002", false},    {"edTekst", "Oost", true},
        {"edTekst", "oost", false},  {"cbLabelAlign", "rechts", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control + std::string(" ") + c.typed);
        PageTexts page;
        clear_grid(SidePage::label, page);
        page.set(c.control, c.typed);
        ASSERT_TRUE(criteria_filled(SidePage::label, page));
        EXPECT_EQ(label_matches(t, page), c.match);
    }
}

} // namespace
} // namespace zob::test
