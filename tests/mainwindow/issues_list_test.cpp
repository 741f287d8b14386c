/*
 * Checks how the entries of a model's issue list are sorted, numbered, turned into text and tied
 * to a place in the drawing, and which remarks and suggestions are added for connections. The
 * cases build a small Model in memory, add entries directly or through the append functions, and
 * read foutlijst from position 1 up to nrfouten. No window is needed.
 */
#include "mainwindow/issues_list.h"

#include "model/model.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

// Positions count from 1: the counter is raised first and then names the slot to take, so the two
// stay in step. An empty list of names gives a model without areas.
Model modelWithAreas(std::initializer_list<const char*> names) {
    Model m;
    m.init("/opt/zobrelin", testing::TempDir() + "/vorlekdata");
    for (const char* name : names) {
        ++m.nrgebieden;
        take_position(m.gebieden, m.nrgebieden).naam = name;
    }
    return m;
}

// Joins areas 1 and 2 with a stair and with 9999 persons both ways, a limit that gives no
// suggestion. Callers change the rest through the reference before they add another connection.
TVerbinding& addConnection(Model& m, const char* name, double height) {
    ++m.nrverbindingen;
    TVerbinding& v = take_position(m.verbindingen, m.nrverbindingen);
    v.naam = name;
    v.hoogteVerschil = height;
    v.typeheen = "trap (aantrede > 0.17m)";
    v.van_index = 1;
    v.naar_index = 2;
    v.maxpersheen = 9999;
    v.maxpersterug = 9999;
    return v;
}

TEST(IssuesList, ExchangeSortKeepsItsOrderOfEqualTimes) {
    Model m = modelWithAreas({});
    for (auto [text, tijd] : {std::pair{"a", 30}, {"b", 0}, {"c", 30}, {"d", 0}})
        add_issue(m, 0, 0, 0, text, tijd, 0);
    sorteerfout(m.foutlijst, m.nrfouten);
    std::string order;
    for (int i = 1; i <= m.nrfouten; ++i)
        order += m.foutlijst[i].foutstr;
    // Both pairs of equal times come out reversed: d before b at 0, c before a at 30.
    EXPECT_EQ(order, "dbca"); // a stable sort would give "bdac"
}

TEST(IssuesList, ListGrowsInChunksOf25) {
    Model m = modelWithAreas({});
    add_issue(m, 0, 0, 0, "x", 0, 0);
    // One chunk of 25 plus position 0, which holds no entry.
    EXPECT_EQ(m.foutlijst.size(), 26u);
    EXPECT_EQ(m.nrfouten, 1);
}

TEST(IssuesList, LineNumbersLoseTheColonFromTen) {
    EXPECT_EQ(issue_line_number(1), "1:");
    EXPECT_EQ(issue_line_number(9), "9:");
    EXPECT_EQ(issue_line_number(10), "10");
    // The label is the number and a colon cut to two characters, so "123:" leaves "12".
    EXPECT_EQ(issue_line_number(123), "12");
}

TEST(IssuesList, BuildsNumberedLinesAndMapsThemToEntries) {
    Model m = modelWithAreas({"G1", "Hal"});
    add_issue(m, 0, 1, 0, "te vol", 150, 0);
    add_issue(m, 0, 1, 0, "", 160, 0); // makes no line
    add_issue(m, 0, 1, 0, "niet ontruimd", 180, 2);
    add_issue(m, 3, 0, 0, "Opm: Verbinding v3 overbrugt", 190, 0);
    add_issue(m, 0, 0, 0, "Geen suggesties", -1, 0);
    // Sorted by time, the entry added last comes first because of its -1. The empty text at 160
    // becomes entry 3 and makes no line, yet keeps its number, so the lines go from 2 to 4.
    IssueLines l = verzamel_fouten(m);
    ASSERT_EQ(l.lines.size(), 4u);
    EXPECT_EQ(l.lines[0], "1: Geen suggesties:(");
    // 150 seconds is 2 minutes and 30 seconds.
    EXPECT_EQ(l.lines[1], "2: te vol (tijd: 02'30 )");
    EXPECT_EQ(l.lines[2], "4: niet ontruimd (tijd: 03'00  brandgebied: Hal)");
    // A text that starts with "Opm:" shows no time, although this entry has 190, and is counted in
    // nrOpmerkingen.
    EXPECT_EQ(l.lines[3], "5: Opm: Verbinding v3 overbrugt");
    EXPECT_EQ(l.entries, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(l.nrOpmerkingen, 1);
    // The spare room of the chunk is gone: five entries and position 0 remain.
    EXPECT_EQ(m.foutlijst.size(), 6u);
}

TEST(IssuesList, TimeStepOfAnIssue) {
    // A step is 30 seconds and is rounded down, so 150 gives 5 and 29 gives 0.
    EXPECT_EQ(issue_time_step(150), 5);
    EXPECT_EQ(issue_time_step(29), 0);
    EXPECT_EQ(issue_time_step(60), 2);
    EXPECT_EQ(issue_time_step(-1), 0);
}

TEST(IssuesList, ScenarioIsFoundByItsPlaceInTheList) {
    const std::vector<int> all{0, 4, 2, 7};
    EXPECT_EQ(scenario_item(all, 2), 2);
    // A number that is not in the list falls back to item 0.
    EXPECT_EQ(scenario_item(all, 5), 0);
    EXPECT_EQ(scenario_item(all, 0), 0);
    EXPECT_EQ(scenario_item({7}, 7), 0); // after "1 scenario" the list holds only that one
}

TEST(IssuesList, ZoomSquareCoversBothEndsOfALineDrawnBackwards) {
    Model m = modelWithAreas({"G1", "G2"});
    TVerbinding& v = addConnection(m, "v1", 0);
    v.lc_X0 = 10, v.lc_Y0 = 8, v.lc_X1 = 4, v.lc_Y1 = 2;
    auto sq = issue_zoom_square(m, Tfout{1, 0, 0, "x", 0, 0});
    ASSERT_TRUE(sq);
    // The line spans 4..10 by 2..8, so the centre is (7, 5). The half side equals the longer side,
    // 6, which gives 1..13 and -1..11.
    EXPECT_DOUBLE_EQ(sq->x0, 1);
    EXPECT_DOUBLE_EQ(sq->x1, 13);
    EXPECT_DOUBLE_EQ(sq->y0, -1);
    EXPECT_DOUBLE_EQ(sq->y1, 11);

    // lc_x and lc_y are the middle of the area, so this one covers 18..22 by 4..6.
    m.gebieden[2].lc_x = 20, m.gebieden[2].lc_y = 5, m.gebieden[2].lc_breed = 4, m.gebieden[2].lc_hoog = 2;
    sq = issue_zoom_square(m, Tfout{1, 0, 2, "x", 0, 0});
    ASSERT_TRUE(sq); // box 4..22 x 2..8: centre (13, 5), half side 18
    EXPECT_DOUBLE_EQ(sq->x0, -5);
    EXPECT_DOUBLE_EQ(sq->y1, 23);
}

TEST(IssuesList, ZoomSquareHasAMinimumAndNeedsAnObject) {
    Model m = modelWithAreas({});
    TVerbinding& v = addConnection(m, "v1", 0);
    // Both ends coincide, so the box has no size and only the minimum keeps the square open.
    v.lc_X0 = v.lc_X1 = 3;
    v.lc_Y0 = v.lc_Y1 = 3;
    auto sq = issue_zoom_square(m, Tfout{1, 0, 0, "x", 0, 0});
    ASSERT_TRUE(sq);
    EXPECT_GT(sq->x1 - sq->x0, 1.0);
    EXPECT_FALSE(issue_zoom_square(m, Tfout{0, 0, 0, "x", 0, 0}));
}

TEST(IssuesList, ClipboardTextStartsEveryLineWithACarriageReturn) {
    EXPECT_EQ(issues_clipboard_text({"1: a", "2: b"}), "\r1: a\r2: b");
}

TEST(IssuesList, HeightRemarks) {
    Model m = modelWithAreas({"G1", "G2"});
    addConnection(m, "v4", 4.0);
    addConnection(m, "v5", 5.0);
    addConnection(m, "v6", 6.0);
    addConnection(m, "v45", 4.5);
    addConnection(m, "weg", 5.0).deleted = true;
    addConnection(m, "open", 5.0).typeheen = "vide (open verbinding)";
    addConnection(m, "uit", 5.0).uitgang = true;
    // The reduction is 25 percent for each metre above 4, so 5 m gives 25 and 4.5 m gives 12.5.
    // Exactly 4 m gives no remark, nor do the deleted connection, the open one and the exit.
    append_height_remarks(m);
    ASSERT_EQ(m.nrfouten, 3);
    EXPECT_EQ(m.foutlijst[1].foutstr,
              "Opm: Verbinding v5 overbrugt meer dan 4m (5.00 m). De doorstroomcapaciteit "
              "is in de berekening met 25% gereduceerd.");
    // The entry holds the position of the connection, 2 because v4 comes first, and then its two
    // areas.
    EXPECT_EQ(m.foutlijst[1].o1, 2);
    EXPECT_EQ(m.foutlijst[1].o2, 1);
    EXPECT_EQ(m.foutlijst[1].o3, 2);
    EXPECT_EQ(m.foutlijst[1].tijd, 0);
    EXPECT_NE(m.foutlijst[2].foutstr.find("(6.00 m)"), std::string::npos); // 6 m exactly follows the formula
    EXPECT_NE(m.foutlijst[3].foutstr.find("met 13%"), std::string::npos);  // 12.5 rounds up
}

TEST(IssuesList, SuggestionsWithNothingToReport) {
    Model m = modelWithAreas({"G1", "G2"});
    addConnection(m, "v1", 0);
    append_suggestions(m, 90);
    ASSERT_EQ(m.nrfouten, 1);
    EXPECT_EQ(m.foutlijst[1].foutstr, "Geen suggesties");
    // The filler entry gets -1 instead of the 90 passed in, which puts it at the top after
    // sorting.
    EXPECT_EQ(m.foutlijst[1].tijd, -1);

    m.up_to_date = false;
    append_suggestions(m, 90);
    // Still the one entry of the first call: without up-to-date results nothing is added.
    EXPECT_EQ(m.nrfouten, 1);
}

TEST(IssuesList, SuggestionsInTheirOrder) {
    Model m = modelWithAreas({"G1", "G2"});
    TVerbinding& v = addConnection(m, "d1", 5.0);
    v.maxpersheen = 10;
    v.maxpersterug = 20;
    v.typeheen = "deur tegen vluchtri.(nieuw)";
    v.passheen = 37;
    v.typeterug = "deur tegen vluchtri.(bestaand)";
    v.passterug = 60;
    addConnection(m, "weg", 0).deleted = true;
    append_suggestions(m, 120);
    // Two limits, one height remark and two doors turning the wrong way; the deleted connection
    // adds nothing.
    ASSERT_EQ(m.nrfouten, 5);
    EXPECT_EQ(m.foutlijst[1].foutstr, "Verbinding d1 heeft bep. maxpers heen : 10");
    EXPECT_EQ(m.foutlijst[1].tijd, 120);
    EXPECT_EQ(m.foutlijst[2].foutstr.substr(0, 20), "Opm: Verbinding d1 o");
    EXPECT_EQ(m.foutlijst[3].foutstr, "Verbinding d1 heeft bep. maxpers terug : 20");
    EXPECT_EQ(m.foutlijst[4].foutstr, "Verbinding d1 heen: draait tegen de vluchtrichting in en is VOL");
    EXPECT_EQ(m.foutlijst[5].foutstr, "Verbinding d1 terug: draait tegen de vluchtrichting in en is VOL");
    // For the way back the areas are swapped, from 2 to 1.
    EXPECT_EQ(m.foutlijst[5].o2, 2);
    EXPECT_EQ(m.foutlijst[5].o3, 1);
}

} // namespace
} // namespace zob
