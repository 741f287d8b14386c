#pragma once

#include <string>
#include <vector>

namespace zob {

// The main window's controls that the drawing tools, the entity callbacks and the results view work
// through. The window implements them on its widgets; tests record and answer them.
class DrawingControls {
public:
    virtual ~DrawingControls() = default;

    // show_toolbuttons: the creation tools, the quick stairwell and the label and polygon
    // stairwell-part buttons.
    virtual void show_toolbuttons(bool enable) = 0;
    // The copy and move buttons and the rectangle-to-polygon button (BitBtn6, BitBtn7, btRH2Poly).
    virtual void setCopyButtonsEnabled(bool enable) = 0;
    // The copy and move actions (toolbutton15, toolbutton16).
    virtual void setCopyMoveActionsEnabled(bool enable) = 0;
    // The label "Resultaten niet up-to-date" (lbl_uptodate).
    virtual void setUpToDateLabelVisible(bool visible) = 0;
    // The status line under the drawing (ED_STATUS).
    virtual void setStatusLine(const std::string& text) = 0;
    // Lets the window repaint once without handling the user's input, so that no click or key can
    // start a second command inside the running one.
    virtual void processPaintEvents() = 0;
    // The label text prompt, shown modally: Ok puts its text in tekst and its check box in herhaal,
    // Cancel empties tekst, closing otherwise leaves both alone.
    virtual void askLabelText(std::string& tekst, bool& herhaal) = 0;

    // The scenario list combo_brand.
    virtual int scenarioCount() const = 0;
    // The selected item, -1 when none.
    virtual int scenarioIndex() const = 0;
    virtual std::string scenarioText() const = 0;
    virtual std::string scenarioItem(int item) const = 0;
    // Removes the items; the text may stay.
    virtual void clearScenarioItems() = 0;
    // Removes the items and the text.
    virtual void clearScenarioList() = 0;
    // Selects an item and runs the list's change handler.
    virtual void selectScenario(int item) = 0;

    // The time-step slider TrackBar1, minimum 0. A change of the position runs the time-step change,
    // also when the position moves because the maximum drops below it.
    virtual int sliderMax() const = 0;
    virtual void setSliderMax(int max) = 0;
    virtual int sliderPosition() const = 0;
    virtual void setSliderPosition(int position) = 0;

    // The shown time (lblTijd), the status of the shown result (ed_result) and the information memo.
    virtual std::string timeLabel() const = 0;
    virtual void setTimeLabel(const std::string& text) = 0;
    virtual void setResultLine(const std::string& text) = 0;
    virtual void setMemoLines(const std::vector<std::string>& lines) = 0;
};

} // namespace zob
