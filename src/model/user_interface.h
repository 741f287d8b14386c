#pragma once

#include <string>
#include <vector>

namespace zob {

enum class Answer { Yes, No, Cancel };

// What the core asks of the window: messages, questions, progress and the busy state. The main window
// implements it; tests record the calls. Core code never opens a dialog itself.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal information box with the given text.
    virtual void message(const std::string& text) = 0;
    // A modal question; withCancel adds the Cancel button to Yes and No.
    virtual Answer question(const std::string& text, bool withCancel) = 0;
    // The progress field of the calculation panel (ed_progress).
    virtual void status(const std::string& text) = 0;
    // The progress gauge, 0 to 100.
    virtual void progress(int percent) = 0;
    // Switches the window's controls between the busy and the idle state.
    virtual void busy_disable(bool busy) = 0;
    // Lets the window repaint and handle its Stop button during long work.
    virtual void processEvents() = 0;
    // Gives the keyboard focus back to the drawing.
    virtual void focusDrawing() = 0;

    // The calculation drivers' controls. A window without them ignores the calls.
    // The taskbar title of the main window.
    virtual void setTitle(const std::string& /*text*/) {}
    // The system's default warning sound.
    virtual void beep() {}
    // The status line under the drawing (ED_STATUS): the undo ring's position, a first run's step counter.
    virtual void statusLine(const std::string& /*text*/) {}
    // Shows the calculation panel.
    virtual void showCalculationPanel() {}
    // Copies the drawing's geometry into the records.
    virtual void syncFromDrawing() {}
    // Refreshes the connections' line coordinates from the drawing.
    virtual void refreshLineCoords() {}
    // Enables or disables the drawing and the panel beside it.
    virtual void setDrawingEnabled(bool /*enabled*/) {}
    virtual void setStopVisible(bool /*visible*/) {}
    virtual void showProjectPage() {}
    // Clears and hides the search field of the issues list.
    virtual void resetIssueSearch() {}
    // Hides the side-panel pages of a stairwell, an area and a connection.
    virtual void hideSidePanelPages() {}
    virtual void clearIssueList() {}
    // Fills the issues list from the model's issues and shows the issues page.
    virtual void showIssues() {}
    // Puts the given lines in the issues list and shows the issues page.
    virtual void showIssueLines(const std::vector<std::string>& /*lines*/) {}
    // The scenario list of the results.
    virtual void clearScenarios() {}
    virtual void addScenario(const std::string& /*naam*/) {}
    // Selects the first scenario and shows its results.
    virtual void showFirstScenario() {}
    // Appends the remarks on stairs that are too high to the issues; returns the number of remarks
    // in the issues list.
    virtual int addHighStairRemarks() { return 0; }
    // The "Suggesties probleemoplossing" button and the "Resultaten niet up-to-date" label.
    virtual void setCheckModelVisible(bool /*visible*/) {}
    virtual void setUpToDateLabelVisible(bool /*visible*/) {}
};

} // namespace zob
