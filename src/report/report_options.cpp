/*
 * Holds the state of the options dialog through a showing and turns it into what the writer uses.
 * FormActivate fills the check list, the clicks change it, FormClose copies the marks for the next
 * showing, and Button1Click and ticked read the outcome without changing it.
 */
#include "report_options.h"

#include <algorithm>

namespace zob {

void ReportOptions::FormActivate(const std::vector<ScenarioEntry>& combo_brand, int& nr_scenarios,
                                 bool up_to_date) {
    Panel1_visible = cb_figuur;
    keuzelijst.clear();
    if (!up_to_date)
        nr_scenarios = 0;
    const int n = std::min<int>(nr_scenarios, static_cast<int>(combo_brand.size()));
    for (int i = 0; i < n; ++i)
        keuzelijst.push_back({combo_brand[i], true});
    // By position, not by name: after a new calculation a mark may land on another scenario.
    for (int i = 0; i < n && i < static_cast<int>(keuzelijst_bu.size()); ++i)
        keuzelijst[i].checked = keuzelijst_bu[i].checked;
    // Fewer than two scenarios clear cb_LT100 as well as disabling it; the other branch only
    // enables the box, so the tick stays off until it is set again.
    if (n < 2) {
        cb_LT100 = false;
        cb_LT100_enabled = false;
    } else {
        cb_LT100_enabled = true;
    }
}

void ReportOptions::FormClose(const std::vector<ScenarioEntry>& combo_brand, int nr_scenarios) {
    // After a showing with stale results the count is 0, so the kept list ends empty and the next
    // showing starts fully ticked.
    keuzelijst_bu.clear();
    for (int i = 0; i < nr_scenarios && i < static_cast<int>(combo_brand.size()); ++i)
        keuzelijst_bu.push_back({combo_brand[i], i < static_cast<int>(keuzelijst.size()) && keuzelijst[i].checked});
}

ReportFlags ReportOptions::Button1Click() const {
    ReportFlags f;
    f.goprint = true;
    f.scenarioaanwezig = !keuzelijst.empty();
    f.figprint = cb_figuur;
    f.plattegrondPrint = cbPlattegronden;
    f.tekeninstelling = cb_viewinstelling;
    f.LT100 = cb_LT100;
    f.Annotaties = cbAnnotaties;
    return f;
}

void ReportOptions::Button3Click() {
    if (keuzelijst.empty())
        return;
    const bool reference = keuzelijst[keuzelijst.size() >= 2 ? 1 : 0].checked;
    for (ScenarioMark& m : keuzelijst)
        m.checked = !reference;
}

std::vector<ScenarioEntry> ReportOptions::ticked() const {
    std::vector<ScenarioEntry> result;
    for (const ScenarioMark& m : keuzelijst)
        if (m.checked)
            result.push_back(m.entry);
    return result;
}

std::string report_file_name(const std::string& chosen) {
    // In "a.b/plan" the last dot (1) lies before the name start (4), so the result is
    // "a.b/plan.pdf"; "a.b/plan.x" gives the same.
    const std::size_t slash = chosen.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = chosen.find_last_of('.');
    // A dot in a folder name is no extension; nor is the leading dot of a hidden file.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? chosen.substr(0, dot) : chosen) + ".pdf";
}

} // namespace zob
