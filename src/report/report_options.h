#pragma once

#include <string>
#include <vector>

// The report options dialog as a state model: its boxes, the scenario check list and the marks it
// keeps from one opening to the next. The dialog widget shows and edits this object; the report
// command and the tests drive it directly.

namespace zob {

// One entry of the results' scenario list: its name and the scenario it stands for (0 without fire,
// else the fire area's position). Two areas may share a name, so lookups go by the scenario.
struct ScenarioEntry {
    std::string naam;
    int scenario = 0;
};

struct ScenarioMark {
    ScenarioEntry entry;
    bool checked = true;
};

// What OK hands to the report writer.
struct ReportFlags {
    bool goprint = false;
    bool scenarioaanwezig = false;
    bool figprint = false;
    bool plattegrondPrint = false;
    bool tekeninstelling = false;
    bool LT100 = false;
    bool Annotaties = false;
};

struct ReportOptions {
    // "Hoofdpagina" is always ticked and cannot be changed: the title page is always written.
    bool CheckBox1 = true;
    bool cb_invoer = true;
    bool cb_scenarios = true;
    bool cb_figuur = true;
    bool Panel1_visible = false;
    bool cbAnnotaties = true;
    bool cbPlattegronden = true;
    bool cb_LT100 = true;
    bool cb_LT100_enabled = true;
    bool cb_viewinstelling = false;
    std::vector<ScenarioMark> keuzelijst;
    std::vector<ScenarioMark> keuzelijst_bu;

    // Each showing: the first nr_scenarios entries of the scenario list, ticked, then the marks of the
    // last closing by position. Stale results offer no scenario, and nr_scenarios becomes 0.
    void FormActivate(const std::vector<ScenarioEntry>& combo_brand, int& nr_scenarios, bool up_to_date);
    // Every closing, OK, Cancel or the window frame: the marks are kept by position.
    void FormClose(const std::vector<ScenarioEntry>& combo_brand, int nr_scenarios);
    // "Ok".
    ReportFlags Button1Click() const;
    // "selecteer alles/niets": every entry gets the opposite of the mark of entry 1 (entry 0 when it
    // is the only one).
    void Button3Click();
    void cb_figuurClick() { Panel1_visible = cb_figuur; }

    // The scenarios ticked, in list order.
    std::vector<ScenarioEntry> ticked() const;
};

// The report file for the name chosen in the save dialog: the extension of the file-name part
// replaced by ".pdf", or ".pdf" appended when that part has none.
std::string report_file_name(const std::string& chosen);

} // namespace zob
