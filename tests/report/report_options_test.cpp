// The report options dialog's state model and the report's file name.

#include "report/report_options.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

// Checks the state behind the report options dialog without a window, and the function that turns
// a chosen name into the report's file name. The dialog tests follow parts of one order:
// FormActivate fills the list from the scenarios and their count, the test changes marks or boxes,
// FormClose ends the dialog, and Button1Click turns the boxes into flags. Two helpers build
// scenario lists numbered from 0 and reduce the marks to booleans for comparison.
std::vector<ScenarioEntry> scenarios(std::initializer_list<const char*> names) {
    std::vector<ScenarioEntry> list;
    int s = 0;
    for (const char* n : names)
        list.push_back({n, s++});
    return list;
}

std::vector<bool> marks(const ReportOptions& o) {
    std::vector<bool> result;
    for (const ScenarioMark& m : o.keuzelijst)
        result.push_back(m.checked);
    return result;
}

TEST(ReportOptions, OpensWithTheComputedScenariosTickedAndKeepsMarksByPosition) {
    ReportOptions o;
    auto list = scenarios({"ontruiming zonder brand", "Berging", "Hal", "Zaal"});
    int nr = 4;
    o.FormActivate(list, nr, true);
    EXPECT_EQ(marks(o), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(o.Panel1_visible);
    // Unticks Hal at position 2. In the next list that position holds Berging, so Berging opens
    // unticked and Hal, now at 3, ticked, which leaves four of the five in ticked().
    o.keuzelijst[2].checked = false;
    o.FormClose(list, nr);

    // A new calculation with other scenarios: the mark stays on position 2, now another name.
    auto next = scenarios({"ontruiming zonder brand", "Archief", "Berging", "Hal", "Zaal"});
    nr = 5;
    o.FormActivate(next, nr, true);
    EXPECT_EQ(marks(o), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(o.keuzelijst[2].entry.naam, "Berging");
    EXPECT_EQ(o.ticked().size(), 4u);

    // Only the entries of the last run are offered.
    nr = 2;
    o.FormActivate(next, nr, true);
    EXPECT_EQ(o.keuzelijst.size(), 2u);
}

TEST(ReportOptions, StaleResultsOfferNothingAndOkReportsNoScenario) {
    ReportOptions o;
    auto list = scenarios({"ontruiming zonder brand", "Berging"});
    // A variable, because FormActivate writes to it: stale results set the count to 0.
    int nr = 2;
    o.FormActivate(list, nr, false);
    EXPECT_EQ(nr, 0);
    EXPECT_TRUE(o.keuzelijst.empty());
    const ReportFlags f = o.Button1Click();
    EXPECT_TRUE(f.goprint);
    EXPECT_FALSE(f.scenarioaanwezig);
    EXPECT_FALSE(f.LT100);
    EXPECT_FALSE(o.cb_LT100_enabled);
}

TEST(ReportOptions, TheHelpFigureNeedsTwoScenarios) {
    const struct {
        int scenarios;
        bool enabled;
        bool lt100;
    } cases[] = {{0, false, false}, {1, false, false}, {2, true, true}, {5, true, true}};
    for (const auto& c : cases) {
        ReportOptions o;
        // Five names in each case, so the count nr alone decides whether the box is enabled.
        auto list = scenarios({"a", "b", "c", "d", "e"});
        int nr = c.scenarios;
        o.FormActivate(list, nr, true);
        EXPECT_EQ(o.cb_LT100_enabled, c.enabled) << c.scenarios;
        EXPECT_EQ(o.Button1Click().LT100, c.lt100) << c.scenarios;
    }
    // Once unticked by a single scenario, the box stays unticked when two come back.
    ReportOptions o;
    auto list = scenarios({"a", "b"});
    int one = 1, two = 2;
    o.FormActivate(list, one, true);
    o.FormActivate(list, two, true);
    EXPECT_TRUE(o.cb_LT100_enabled);
    EXPECT_FALSE(o.cb_LT100);
}

TEST(ReportOptions, SelectAllOrNoneLooksAtTheFirstFireScenario) {
    // Index 0 is the evacuation without fire, so index 1 decides: all marks become the opposite of
    // that one. {true, false, true} has false there and becomes all true. A single entry is
    // flipped by its own mark, and an empty list stays empty.
    const struct {
        std::vector<bool> before;
        std::vector<bool> after;
    } cases[] = {
        {{true, false, true}, {true, true, true}},
        {{false, true, false}, {false, false, false}},
        {{true}, {false}},
        {{false}, {true}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        ReportOptions o;
        for (bool b : c.before)
            o.keuzelijst.push_back({{"s", 0}, b});
        o.Button3Click();
        EXPECT_EQ(marks(o), c.after);
    }
}

TEST(ReportOptions, OkCopiesTheBoxes) {
    ReportOptions o;
    auto list = scenarios({"a", "b", "c"});
    int nr = 3;
    o.FormActivate(list, nr, true);
    o.cb_figuur = false;
    o.cbPlattegronden = false;
    o.cb_viewinstelling = true;
    o.cbAnnotaties = false;
    // Assigning cb_figuur runs no handler, so the click is called by hand; it is what hides the
    // panel.
    o.cb_figuurClick();
    EXPECT_FALSE(o.Panel1_visible);
    const ReportFlags f = o.Button1Click();
    EXPECT_TRUE(f.goprint && f.scenarioaanwezig && f.tekeninstelling && f.LT100);
    EXPECT_FALSE(f.figprint || f.plattegrondPrint || f.Annotaties);
}

TEST(ReportFileName, TheExtensionOfTheNameIsReplacedOrAdded) {
    // Only a dot in the last path part can start an extension: the folder v1.2 keeps its dot,
    // rapport.v2.zbr loses just .zbr, and the leading dot of .verslag belongs to the name.
    const struct {
        const char* chosen;
        const char* file;
    } cases[] = {
        {"/home/an/verslag.txt", "/home/an/verslag.pdf"},
        {"/home/an/verslag.pdf", "/home/an/verslag.pdf"},
        {"/home/an/verslag", "/home/an/verslag.pdf"},
        {"/home/an/v1.2/verslag", "/home/an/v1.2/verslag.pdf"},
        {"/home/an/rapport.v2.zbr", "/home/an/rapport.v2.pdf"},
        {"/home/an/.verslag", "/home/an/.verslag.pdf"},
        {"verslag*.txt", "verslag*.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report_file_name(c.chosen), c.file) << c.chosen;
}

} // namespace
} // namespace zob
