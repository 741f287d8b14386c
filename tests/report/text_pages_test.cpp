// The report's title page, issues pages, layers and protection, read back from the written PDF.

#include "report/text_pages.h"
#include "report_fixture.h"
#include "util/numbers.h"

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

namespace zob {
namespace {

using test::page_content;
using test::ReportFixture;
using test::shown_at;
using test::shows;

// Writes whole reports to a temporary folder and reads them back to check the title page, the
// issues pages, the layers and the protection. The model is either computed by the fixture or put
// in the wanted state by hand; write then runs the options dialog and pdf_print. page_content
// returns the drawing operators of one page, in which shows and shown_at look for a text and its
// position in mm. The failure test builds its Report itself to catch the error, and the method
// titles are tested without a PDF.
TEST(ReportTitlePage, AComputedModelWithIssues) {
    ReportFixture t;
    t.compute();
    // Asserted rather than expected, because the texts and the page count further down rest on
    // these four scenarios and three issues.
    ASSERT_EQ(t.c.nr_scenarios, 4);
    ASSERT_EQ(t.m().nrfouten, 3);
    const auto file = t.write("rapport.pdf");
    EXPECT_EQ(t.opened, std::vector<std::string>{file.string()});

    const std::string p1 = page_content(file, 1);
    // shows matches a drawn string from its first to its last character, spaces included. A label
    // and its value are drawn apart and so listed apart, and "4" is not satisfied by a 4 inside a
    // longer text.
    for (const char* text : {"Rapportage ontruimingsberekening conform MR 2012", "Project :    Kantoor Noord",
                             "Variant :    V2", "Bestand: ", "Omschrijving", "Eerste regel", "MODELGEGEVENS:",
                             "Aantal aanwezigen: ", "50", "Aantal gebieden: ", "4", "Aantal uitgangen: ", "1",
                             "Aantal trappenhuizen: ", "0", "Status berekeningen:",
                             "=Complete berekening van het model uitgevoerd (4 scenarios)",
                             "Er kan NIET worden geconcludeerd dat wordt voldaan aan de eisen in de toegepaste rekenmethode ",
                             "=Aantal geconstateerde issues/opmerkingen: 3", "V2 1"})
        EXPECT_TRUE(shows(p1, text)) << text;
    // Only the start of these two strings is checked, with a plain search, since shows would
    // demand the complete string.
    EXPECT_TRUE(p1.find("Printdatum: 20") != std::string::npos);
    EXPECT_TRUE(p1.find("Zobrelin X3.6a ") != std::string::npos);

    // Two description lines: the status block starts 10 below the last of them.
    EXPECT_EQ(shown_at(p1, "Tweede regel", 210), std::pair(13.0, 60.0));
    EXPECT_EQ(shown_at(p1, "Status berekeningen:", 210), std::pair(10.0, 70.0));
    EXPECT_EQ(shown_at(p1, "Aantal uitgangen: ", 210), std::pair(200.0, 65.0));
    EXPECT_EQ(shown_at(p1, "V2 1", 210)->second, 200.0);

    // pdftotext reads the same, and the issues follow on page 2 with their times and fire areas.
    const std::string text = test::page_text(file, 1, 2);
    EXPECT_NE(text.find("Rapportage ontruimingsberekening conform MR 2012"), std::string::npos) << text;
    EXPECT_NE(text.find("Fouten/Opmerkingen"), std::string::npos);
    // The search stops at "(tijd:" because the time that follows is a result of the calculation;
    // the fire area is looked up separately.
    EXPECT_NE(text.find("1: De vluchtroutes in Berging zijn geblokkeerd door brand voordat het gebied ontruimd is (tijd:"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("brandgebied: Berging)"), std::string::npos);
    // Title, issues, the three input tables and the four result tables.
    EXPECT_EQ(test::page_count(file), 9);
    // Both flags must be off in the model once the report is written, even though four scenarios
    // leave the LT100 box ticked by default.
    EXPECT_FALSE(t.m().LT100);
    EXPECT_FALSE(t.m().Annotaties);
}

TEST(ReportTitlePage, StatusAndVerdictFollowTheModelsState) {
    // Each state is tested by the lines it prints and by those it must leave out, since a wrong
    // status line could otherwise stand beside the right one unnoticed.
    struct Case {
        const char* name;
        bool upToDate;
        int scenarios;
        std::vector<std::string> issues;
        bool fasering;
        std::string vultijd;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    // "stale" sets 3 scenarios but expects 0, because FormActivate, called in write, resets the
    // count when results are out of date. "remarks only" has two issues and still meets the
    // requirements: neither the "Opm:" line nor "Geen suggesties" counts against the verdict.
    // "whole model" sets both phasing and a smoke filling area, and the phasing line takes the
    // place of the other. In "smoke filling" the real issue "Te vol" withholds the favourable
    // verdict.
    const Case cases[] = {
        {"stale", false, 3, {}, false, "",
         {"Aantal trappenhuizen: ", "onbekend", "=Resultaten zijn niet up-to-date!!", "=Aantal berekende scenarios:   0",
          "Geen berekende scenarios"},
         {"=Gelijkwaardige oplossing hoge trappen (> 4 m) toegepast (reductie doorstroomcapaciteit)"}},
        {"remarks only", true, 1, {"Opm: Verbinding V1 overbrugt meer dan 4m", "Geen suggesties"}, false, "",
         {"=Gelijkwaardige oplossing hoge trappen (> 4 m) toegepast (reductie doorstroomcapaciteit)",
          "=Aantal berekende scenarios:   1",
          "Berekende scenario voldoet aan de eisen aan opvang- en doorstroomcapaciteit in de toegepaste rekenmethode"},
         {"=Resultaten zijn niet up-to-date!!"}},
        {"whole model", true, 3, {}, true, "Hal",
         {"=Gelijkwaardige oplossing: Ontruimingsfasering actief in rekenmodel! (faseringsvertraging = 2,5 min)",
          "Gehele model voldoet aan de eisen aan opvang- en doorstroomcapaciteit in de toegepaste rekenmethode"},
         {"=Gelijkwaardige oplossing: Vultijdberekening nodig ter onderbouwing van gebieden: Hal"}},
        {"smoke filling", true, 2, {"Te vol"}, false, "Hal",
         {"=Gelijkwaardige oplossing: Vultijdberekening nodig ter onderbouwing van gebieden: Hal",
          "=Aantal geconstateerde issues/opmerkingen: 1"},
         {"Gehele model voldoet aan de eisen aan opvang- en doorstroomcapaciteit in de toegepaste rekenmethode"}},
    };
    for (const Case& k : cases) {
        ReportFixture t;
        // No calculation runs here: these fields are what the title page reports on, so setting
        // them by hand reaches each combination directly.
        t.m().up_to_date = k.upToDate;
        t.c.nr_scenarios = k.scenarios;
        t.c.faseringactief = k.fasering;
        t.m().globvultijd = k.vultijd;
        // foutlijst is filled from index 1, hence one slot more than there are issues; nrfouten
        // does not count the unused slot 0.
        t.m().foutlijst.resize(k.issues.size() + 1);
        t.m().nrfouten = static_cast<int>(k.issues.size());
        for (std::size_t i = 0; i < k.issues.size(); ++i)
            t.m().foutlijst[i + 1] = {0, 0, 0, k.issues[i], -1, 0};
        ReportInput in = t.input();
        in.omschrijving.clear();
        // Nothing was computed, so combo_brand starts empty and ends with exactly k.scenarios
        // entries, as many as nr_scenarios says.
        for (int s = 0; s < k.scenarios; ++s)
            in.combo_brand.push_back({"s" + std::to_string(s), 0});
        const auto file = t.write(std::string(k.name) + ".pdf", {}, in);
        const std::string p1 = page_content(file, 1);
        for (const std::string& e : k.expected)
            EXPECT_TRUE(shows(p1, e)) << k.name << ": " << e;
        for (const std::string& e : k.absent)
            EXPECT_FALSE(shows(p1, e)) << k.name << ": " << e;
        // Without a description the status block starts at 75.
        EXPECT_EQ(shown_at(p1, "Status berekeningen:", 210)->second, 75.0) << k.name;
    }
}

TEST(ReportTitlePage, TheDescriptionShowsElevenLinesCutAtEighty) {
    ReportFixture t;
    // combo_brand is empty here, but the project name keeps write from replacing this input by a
    // fresh one.
    ReportInput in = t.input();
    in.omschrijving.clear();
    for (int i = 0; i < 12; ++i)
        in.omschrijving.push_back("regel " + std::to_string(i));
    // One character over the limit and exactly on it: 81 are cut to 80 with four dots added, 80
    // stay as they are.
    in.omschrijving[3] = std::string(81, 'x');
    in.omschrijving[4] = std::string(80, 'y');
    const auto file = t.write("omschrijving.pdf", {}, in);
    const std::string p1 = page_content(file, 1);
    EXPECT_TRUE(shows(p1, std::string(80, 'x') + "...."));
    EXPECT_TRUE(shows(p1, std::string(80, 'y')));
    // Lines are 5 mm apart from 55, so the eleventh, "regel 10", is at 55 + 10 * 5 = 105, and the
    // status block follows at 115. The twelfth line is dropped.
    EXPECT_EQ(shown_at(p1, "regel 10", 210), std::pair(13.0, 105.0));
    EXPECT_FALSE(shows(p1, "regel 11"));
    EXPECT_EQ(shown_at(p1, "Status berekeningen:", 210)->second, 115.0);
}

TEST(ReportIssuesPages, TwentyLinesAPageInGroupsOfFive) {
    ReportFixture t;
    Model& m = t.m();
    // One more than fits on a page, so the last issue has to open a second issues page.
    m.nrfouten = 21;
    m.foutlijst.assign(22, {});
    for (int j = 1; j <= 21; ++j)
        m.foutlijst[j] = {0, 0, 0, "Probleem " + std::to_string(j), 90, t.hal};
    // The next four entries replace some of the regular ones to vary the ending. An "Opm:" line
    // shows no time although it has one, -1 means no time, and area 0 leaves out the fire area but
    // keeps the time. The regular entries show 90 as 01'30, followed by the area's name.
    m.foutlijst[1] = {0, 0, 0, "Opm: hoge trap", 30, 0};
    m.foutlijst[2] = {0, 0, 0, "Zonder tijd", -1, 0};
    m.foutlijst[3] = {0, 0, 0, "Zonder brand", 60, 0};
    m.foutlijst[4] = {0, 0, 0, std::string(150, 'z'), 60, 0};
    const auto file = t.write("issues.pdf", [](ReportOptions& o) { o.cb_invoer = false; });
    // The title page and two issues pages; the input tables are switched off, and without a
    // calculation there are no result tables.
    EXPECT_EQ(test::page_count(file), 3);

    const std::string p2 = page_content(file, 2);
    EXPECT_TRUE(shows(p2, "Fouten/Opmerkingen"));
    EXPECT_TRUE(shows(p2, "1: Opm: hoge trap"));
    EXPECT_TRUE(shows(p2, "2: Zonder tijd"));
    EXPECT_TRUE(shows(p2, "3: Zonder brand (tijd: 01'00 )"));
    // The limit of 145 characters includes the number: "4: " and 142 of the 150 letters remain.
    // The time at the end is cut off too, and no dots are added.
    EXPECT_TRUE(shows(p2, ("4: " + std::string(150, 'z')).substr(0, 145)));
    EXPECT_TRUE(shows(p2, "5: Probleem 5 (tijd: 01'30  brandgebied: Hal)"));
    // Rows are 6 mm apart with another 6 after each fifth: row 5 is at 74 and row 6 at 86.
    const double expectedY[] = {50, 56, 62, 68, 74, 86, 92};
    // The bare text is not found because each issue is drawn as one string together with its
    // number and time.
    for (int j = 5; j <= 7; ++j)
        EXPECT_EQ(shown_at(p2, "Probleem " + std::to_string(j), 210), std::nullopt);
    EXPECT_EQ(shown_at(p2, "6: Probleem 6 (tijd: 01'30  brandgebied: Hal)", 210), std::pair(13.0, expectedY[5]));
    // Nineteen row steps and the gaps after rows 5, 10 and 15: 50 + 114 + 18 = 182.
    EXPECT_EQ(shown_at(p2, "20: Probleem 20 (tijd: 01'30  brandgebied: Hal)", 210)->second, 50 + 19 * 6 + 3 * 6.0);
    EXPECT_TRUE(shows(p2, "V2 2"));
    const std::string p3 = page_content(file, 3);
    EXPECT_EQ(shown_at(p3, "21: Probleem 21 (tijd: 01'30  brandgebied: Hal)", 210), std::pair(13.0, 50.0));
    EXPECT_TRUE(shows(p3, "Fouten/Opmerkingen"));
    EXPECT_TRUE(shows(p3, "V2 3"));
}

TEST(ReportLayers, TimeLayersAlwaysAndPlanAndLabelLayersWithFigures) {
    // The separator also chooses the variant: a full stop goes without figures, a comma with them.
    for (char separator : {'.', ','}) {
        set_display_decimal_separator(separator);
        ReportFixture t;
        t.compute();
        // A scenario that ran longer than the 12 steps every report has.
        t.m().resultaten.write(0).set_area_lastcalc(0, 20);
        const auto file = t.write("lagen.pdf", [separator](ReportOptions& o) { o.cb_figuur = separator == ','; });
        auto q = pdf_test::read_back(file);
        QPDFObjectHandle d = q->getRoot().getKey("/OCProperties").getKey("/D");
        QPDFObjectHandle order = d.getKey("/Order");
        std::vector<std::string> names;
        for (int i = 0; i < order.getArrayNItems(); ++i)
            names.push_back(order.getArrayItem(i).getKey("/Name").getUTF8Value());
        const std::size_t first = separator == ',' ? 2 : 0;
        // Steps 0 to 20 make 21 time layers, half a minute apart, so the last is at 20 * 0.5 = 10
        // min. With figures two layers come before them, 23 in all. Asserted because names is
        // indexed next.
        ASSERT_EQ(names.size(), first + 21);
        if (separator == ',') {
            EXPECT_EQ(names[0], "Plattegrond");
            EXPECT_EQ(names[1], "Labels");
            // Object numbers show that the first hidden layer is the very object listed first in
            // the order, the plan.
            EXPECT_EQ(d.getKey("/OFF").getArrayItem(0).getObjGen(), order.getArrayItem(0).getObjGen());
            EXPECT_EQ(names[first + 1], "tijd: 0,5 min");
        } else {
            EXPECT_EQ(names[first + 1], "tijd: 0.5 min");
        }
        EXPECT_EQ(names[first], separator == ',' ? "tijd: 0,0 min" : "tijd: 0.0 min");
        EXPECT_EQ(names.back(), separator == ',' ? "tijd: 10,0 min" : "tijd: 10.0 min");
        // Visible at opening: the labels and step 0.
        EXPECT_EQ(d.getKey("/ON").getArrayNItems(), separator == ',' ? 2 : 1);
        // Each layer is either on or off: 2 + 21 = 23 with figures, 1 + 20 = 21 without. Hidden
        // are steps 1 to 20 and, with figures, the plan.
        EXPECT_EQ(d.getKey("/OFF").getArrayNItems(), separator == ',' ? 21 : 20);
    }
    // The separator is global and outlives the fixture, so it is put back for the tests that
    // follow.
    set_display_decimal_separator('.');
}

TEST(ReportProtection, EncryptedForViewersWithoutPasswordAndCleanForTheChecker) {
    ReportFixture t;
    t.compute();
    const auto file = t.write("beveiligd.pdf");
    // qpdf exits with 0 only when it found neither errors nor warnings, so the status covers both.
    const auto check = pdf_test::run_tool("qpdf --check " + pdf_test::quoted(file));
    EXPECT_EQ(check.status, 0) << check.output;
    const auto enc = pdf_test::run_tool("qpdf --show-encryption " + pdf_test::quoted(file));
    EXPECT_NE(enc.output.find("R = 3"), std::string::npos) << enc.output;
    EXPECT_NE(enc.output.find("P = -300"), std::string::npos) << enc.output;
    EXPECT_NE(enc.output.find("User password = \n"), std::string::npos) << enc.output;
    // The owner password opens the document with all rights.
    const auto owner = pdf_test::run_tool("qpdf --password=geheim-eigenaar --show-encryption " + pdf_test::quoted(file));
    EXPECT_NE(owner.output.find("Supplied password is owner password"), std::string::npos) << owner.output;
    auto q = pdf_test::read_back(file);
    // The open action is a destination array with the page at index 0 and the way to show it at
    // index 1.
    EXPECT_EQ(q->getRoot().getKey("/OpenAction").getArrayItem(1).getName(), "/Fit");
    QPDFObjectHandle info = q->getTrailer().getKey("/Info");
    for (const char* key : {"/Author", "/Title", "/Producer", "/Subject", "/Creator", "/Keywords"})
        EXPECT_EQ(info.getKey(key).getUTF8Value(), "") << key;
}

TEST(ReportFailure, AFailedSaveOpensNothingAndClearsTheHelpFigureFlags) {
    ReportFixture t;
    t.compute();
    // Both flags are set beforehand; otherwise the checks after the failure would also pass if
    // nothing had cleared them.
    t.m().LT100 = true;
    t.m().Annotaties = true;
    ReportInput in = t.input();
    // Has to come before Button1Click, which takes the flags from the state that FormActivate
    // prepares.
    t.options.FormActivate(in.combo_brand, t.c.nr_scenarios, true);
    // The folder ontbreekt is not created, so no file can be saved in it.
    t.m().printbestand = (t.dir / "ontbreekt" / "rapport.pdf").string();
    Report r{t.m(), t.c, t.ui, t.options, t.options.Button1Click(), in, {}};
    // pdf_print passes the error on to its caller; when printenClick is the caller, a failed save
    // ends as a message to the user.
    EXPECT_THROW(pdf_print(r), pdf::SaveError);
    EXPECT_TRUE(t.opened.empty());
    EXPECT_FALSE(t.m().LT100);
    EXPECT_FALSE(t.m().Annotaties);
}

TEST(ReportTexts, MethodTitlesRunBetweenTheirOuterQuotes) {
    // This title contains quotes of its own, which must survive: only the outermost pair marks
    // where it begins and ends.
    EXPECT_EQ(method_title(3),
              "Berekening conform \"Handreiking: Brandveiligheid in hoge gebouwen\", 2014 \", concept B ");
    EXPECT_EQ(method_title(5),
              "Berekening freerun (conform Regeling Bouwbesluit 2012, maar check zelf de randvoorwaarden");
    // A number without a title, past the end or negative, gives an empty string rather than an
    // error.
    EXPECT_EQ(method_title(6), "");
    EXPECT_EQ(method_title(-1), "");
}

} // namespace
} // namespace zob
