#pragma once

#include "calculation/calc_state.h"
#include "calculation/calculation_observer.h"
#include "model/model.h"
#include "model/user_interface.h"

#include <string>
#include <vector>

// The calculation buttons of the main window ("1 scenario", "Alle scenarios", Stop and the method
// choice): the window's part around the calculation's one call, from the busy state and the sync
// before the run to the scenario list, the issues and the idle state after it.

namespace zob {

// The window's controls that only the calculation buttons use; the messages, progress, busy state and
// focus go through the UserInterface. The main window implements them; tests record them.
class CalculationControls {
public:
    virtual ~CalculationControls() = default;

    // The taskbar title; "Zobrelin" gives the window back its caption.
    virtual void setTitle(const std::string& text) = 0;
    // The system's default warning sound.
    virtual void beep() = 0;
    // Copies the drawing's geometry into the records.
    virtual void syncFromDrawing() = 0;
    // Enables or disables the drawing and the tool bar.
    virtual void setDrawingEnabled(bool enabled) = 0;
    virtual void setStopVisible(bool visible) = 0;
    virtual void showProjectPage() = 0;
    // Clears and hides the search field of the issues list.
    virtual void resetIssueSearch() = 0;
    // Hides the side-panel pages of a stairwell, an area and a connection.
    virtual void hideSidePanelPages() = 0;
    virtual void clearIssueList() = 0;
    // Fills the issues list from the model's issues and shows the issues page.
    virtual void showIssues() = 0;
    // Puts the given lines in the issues list and shows the issues page.
    virtual void showIssueLines(const std::vector<std::string>& lines) = 0;
    // The scenario list of the results; each item shows one scenario. With the list emptied there is
    // no step to show: the time-step slider and its time go back to the start.
    virtual void clearScenarios() = 0;
    virtual void addScenario(const std::string& naam, int scenario) = 0;
    // Selects the first scenario and shows its results.
    virtual void showFirstScenario() = 0;
    // Draws the whole model anew from its records.
    virtual void redraw() = 0;
    // Appends the remarks on stairs that are too high to the issues; returns the number of remarks
    // in the issues list.
    virtual int addHighStairRemarks() = 0;
    // The "Suggesties probleemoplossing" button and the "Resultaten niet up-to-date" label.
    virtual void setCheckModelVisible(bool visible) = 0;
    virtual void setUpToDateLabelVisible(bool visible) = 0;
};

class CalculationCommands : private CalculationObserver {
public:
    CalculationCommands(Model& model, Calculation& calc, UserInterface& ui, CalculationControls& controls);

    // "Alle scenarios" (key T).
    void all_btn_allClick();
    // "1 scenario" (key R): the scenario now selected, brand_Gindex.
    void een_btn_allClick();
    // The calculation itself; does nothing while one runs or an import places its pages. An error ends
    // it, returns the window to its idle state and is reported. The messages of the run are shown
    // together at its end.
    void btn_allClick();
    // Stop: the running calculation ends before its next second-run step.
    void btn_stopClick();
    // Choice of the calculation method.
    void cbRekenmethodeChange(int itemIndex);

private:
    void progress(const CalculationProgress& report) override;
    bool stopRequested() override;
    void message(const std::string& text) override;

    void run();
    void enterBusyState();
    void releaseBusyState();
    void showModelAtStart();
    void showIssuesAndBeep();
    // The window after each way a calculation ends.
    void afterRefusal();
    void afterCheckIssues();
    void afterEndedEarly();
    void afterStop();
    void afterCompletion();
    void afterError(const std::string& what);

    Model& model_;
    Calculation& calc_;
    UserInterface& ui_;
    CalculationControls& controls_;
    // The scenario of the calculation: -1 for all.
    int scenario_ = -1;
    bool stop_ = false;
};

} // namespace zob
