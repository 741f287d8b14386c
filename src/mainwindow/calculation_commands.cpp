/*
 * Runs a calculation from the main window and brings the window back afterwards. The start buttons
 * choose the scenario and meet in btn_allClick, which guards against a second run and catches
 * errors; run prepares the window, calls compute_scenarios and picks the closing method for its
 * outcome. During that call the calculation reports back through the private observer methods, and
 * the events processed there are what let a click on Stop set the flag that the calculation polls.
 * Every closing method must enable the drawing and release the busy state.
 */
#include "calculation_commands.h"

#include "calculation/analysis.h"
#include "calculation/drivers.h"

#include <exception>

namespace zob {

namespace {

const std::string kProgramma = "Zobrelin";

} // namespace

CalculationCommands::CalculationCommands(Model& model, Calculation& calc, UserInterface& ui,
                                         CalculationControls& controls)
    : model_(model), calc_(calc), ui_(ui), controls_(controls) {}

// Value -1 stands for all scenarios; the start for a single one puts an index here instead.
void CalculationCommands::all_btn_allClick() {
    model_.LT100 = false;
    scenario_ = -1;
    check_vultijd(model_, calc_);
    btn_allClick();
}

// Takes the selection at the moment of the click and, unlike the start for all scenarios, also
// calls initRekenmodel before the run.
void CalculationCommands::een_btn_allClick() {
    model_.LT100 = false;
    scenario_ = model_.brand_Gindex;
    check_vultijd(model_, calc_);
    initRekenmodel(model_, calc_);
    btn_allClick();
}

void CalculationCommands::btn_allClick() {
    // The run processes window events, so a start button or key can arrive while one is still
    // going; this keeps it from starting a second run inside the first.
    if (model_.busy())
        return;
    // A model of many connections of an unknown type reports each of them, several times over.
    const MessageGroup together(ui_);
    // The message group is opened outside the try block, so the report made by afterError still
    // belongs to it.
    try {
        run();
    } catch (const std::exception& e) {
        afterError(e.what());
    }
}

void CalculationCommands::btn_stopClick() {
    stop_ = true;
}

void CalculationCommands::cbRekenmethodeChange(int itemIndex) {
    // The qualifier selects the free function; the plain name would find this member, which takes
    // one argument.
    zob::cbRekenmethodeChange(model_, calc_, itemIndex);
}

void CalculationCommands::run() {
    // Issues and time of an earlier run are reset first, because the closing methods judge this
    // run by nrfouten.
    model_.nrfouten = 0;
    calc_.tijd = 0;
    controls_.showProjectPage();
    enterBusyState();
    controls_.resetIssueSearch();
    model_.viewtijdstap = 0;
    // Tested before the scenario list is emptied and Stop appears, so a refusal at this point
    // leaves both as they were.
    if (const std::optional<Refusal> refusal = refusal_of(model_)) {
        ui_.message(refusal->message);
        record_refusal(model_, calc_, *refusal);
        afterRefusal();
        return;
    }

    controls_.clearIssueList();
    // Clears a Stop left over from an earlier run; it must happen before compute_scenarios first
    // asks for it.
    stop_ = false;
    controls_.setStopVisible(true);
    controls_.clearScenarios();
    // The calculation works from the records, so geometry changed in the drawing has to be copied
    // into them before the call.
    controls_.syncFromDrawing();
    switch (compute_scenarios(model_, calc_, scenario_, *this)) {
    case CalculationEnd::Refused:
        afterRefusal();
        break;
    case CalculationEnd::CheckIssues:
        afterCheckIssues();
        break;
    case CalculationEnd::EndedEarly:
        afterEndedEarly();
        break;
    case CalculationEnd::Stopped:
        afterStop();
        break;
    case CalculationEnd::Completed:
        afterCompletion();
        break;
    }
}

void CalculationCommands::progress(const CalculationProgress& report) {
    switch (report.stage) {
    case CalculationProgress::Stage::ScenarioBegins:
        ui_.progress(report.percent);
        // At 40 percent the title reads "40% Zobrelin".
        controls_.setTitle(std::to_string(report.percent) + "% " + kProgramma);
        // Lets the window repaint and take clicks while the calculation holds the thread; without
        // it Stop would not be noticed.
        ui_.processEvents();
        controls_.addScenario(scenario_name(model_, report.scenario), report.scenario);
        controls_.hideSidePanelPages();
        break;
    case CalculationProgress::Stage::Scenario:
        ui_.status(report.text);
        ui_.processEvents();
        break;
    case CalculationProgress::Stage::FirstRunStep:
        ui_.statusLine(report.text);
        ui_.processEvents();
        break;
    }
}

bool CalculationCommands::stopRequested() {
    return stop_;
}

void CalculationCommands::message(const std::string& text) {
    ui_.message(text);
}

void CalculationCommands::enterBusyState() {
    model_.busycalc = true;
    ui_.busy_disable(true);
    controls_.setDrawingEnabled(false);
}

void CalculationCommands::releaseBusyState() {
    model_.busycalc = false;
    ui_.busy_disable(false);
}

void CalculationCommands::showModelAtStart() {
    // A run that ends without results has emptied the scenario list and put the slider at the start;
    // the drawing still shows the step shown before the run, from records the run has changed.
    controls_.redraw();
}

void CalculationCommands::showIssuesAndBeep() {
    controls_.showIssues();
    controls_.beep();
}

void CalculationCommands::afterRefusal() {
    showIssuesAndBeep();
    controls_.setDrawingEnabled(true);
    releaseBusyState();
    ui_.focusDrawing();
}

void CalculationCommands::afterCheckIssues() {
    showModelAtStart();
    showIssuesAndBeep();
    controls_.setStopVisible(false);
    controls_.setDrawingEnabled(true);
    releaseBusyState();
    ui_.focusDrawing();
}

void CalculationCommands::afterEndedEarly() {
    showModelAtStart();
    if (model_.nrfouten > 0)
        showIssuesAndBeep();
    else
        controls_.showProjectPage();
    controls_.setDrawingEnabled(true);
    releaseBusyState();
    controls_.setTitle(kProgramma);
}

// The list is emptied again because progress has added an item for each scenario begun, including
// the one that was cut short.
void CalculationCommands::afterStop() {
    controls_.clearScenarios();
    showModelAtStart();
    ui_.status("Afgebroken door gebruiker");
    ui_.progress(0);
    controls_.setStopVisible(false);
    controls_.setDrawingEnabled(true);
    releaseBusyState();
    controls_.setTitle(kProgramma);
}

void CalculationCommands::afterCompletion() {
    controls_.showFirstScenario();
    ui_.progress(100);
    // The full bar is at once set back to empty, ready for the next run.
    ui_.progress(0);
    ui_.status("Berekeningen afgelopen");
    controls_.setStopVisible(false);
    controls_.setUpToDateLabelVisible(false);
    // The remarks are added before nrfouten is tested, so that they are taken into account in the
    // choice between the closing text and the issues list.
    const int opmerkingen = controls_.addHighStairRemarks();
    if (model_.nrfouten == 0)
        controls_.showIssueLines({"Berekening afgelopen", "", "Geen bijzonderheden geconstateerd"});
    else
        showIssuesAndBeep();
    // Stair remarks alone do not bring up the button: 3 issues of which 3 are remarks hide it, 4
    // with 3 remarks show it.
    controls_.setCheckModelVisible(model_.nrfouten > opmerkingen);
    releaseBusyState();
    controls_.setDrawingEnabled(true);
    model_.need_update_view = false;
    controls_.setTitle(kProgramma);
    ui_.focusDrawing();
}

// An exception can leave the records half calculated, so the results are marked stale and the
// scenarios removed before the window is released.
void CalculationCommands::afterError(const std::string& what) {
    model_.up_to_date = false;
    controls_.clearScenarios();
    showModelAtStart();
    ui_.progress(0);
    controls_.setStopVisible(false);
    controls_.setDrawingEnabled(true);
    releaseBusyState();
    controls_.setTitle(kProgramma);
    ui_.message("Berekening afgebroken door een fout: " + what);
    ui_.focusDrawing();
}

} // namespace zob
