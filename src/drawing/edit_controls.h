#pragma once

#include "drawing/page_tables.h"

#include <optional>
#include <string>

namespace zob {

// The main window's controls that selecting and editing work through, beside those of the drawing
// tools. The window implements them on its widgets; tests record and answer them.
class EditControls {
public:
    virtual ~EditControls() = default;

    // Puts the texts into the four property pages and activates page when given; without one the
    // active page stays. Hides the Stop button unless a calculation runs.
    virtual void showPanel(const SidePanelTexts& texts, std::optional<SidePage> page) = 0;
    // What the four property pages hold now, as the user typed it, with what they were filled with.
    virtual SidePanelTexts panelTexts() const = 0;
    // The pages were written into the selected records and stay as they are: what they hold now counts
    // as what they were filled with.
    virtual void pagesApplied() = 0;
    // The property page shown, none for the pages "project" and "issues".
    virtual std::optional<SidePage> shownPage() const = 0;
    // The apply bar panel_accept.
    virtual void setAcceptBarVisible(bool visible) = 0;
    // With a selection "toepassen" is enabled and the default button, else "selecteer".
    virtual void setAcceptButtons(bool selection) = 0;
    // The rectangle-to-polygon button btRH2Poly.
    virtual void setRH2PolyEnabled(bool enable) = 0;
    // The text box of the label text prompt (combo_tekst).
    virtual void setLabelPromptText(const std::string& text) = 0;
};

} // namespace zob
