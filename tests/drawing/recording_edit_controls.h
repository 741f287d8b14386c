#pragma once

#include "drawing/edit_controls.h"

#include <optional>
#include <string>

namespace zob::test {

// The side panel and the apply bar as plain values: the pages hold what was shown last, and a test
// types into them by changing panel.
class RecordingEditControls : public EditControls {
public:
    SidePanelTexts panel;
    std::optional<SidePage> activePage;
    int fills = 0;
    bool acceptBarVisible = true;
    bool acceptButtonsForSelection = false;
    bool rh2PolyEnabled = false;
    std::string labelPrompt;

    void showPanel(const SidePanelTexts& texts, std::optional<SidePage> page) override {
        panel = texts;
        if (page)
            activePage = page;
        ++fills;
    }
    SidePanelTexts panelTexts() const override { return panel; }
    void pagesApplied() override {
        for (SidePage p : {SidePage::gebied, SidePage::trappenhuis, SidePage::verbinding, SidePage::label})
            panel.page(p).filled = panel.page(p).texts;
    }
    std::optional<SidePage> shownPage() const override { return activePage; }
    void setAcceptBarVisible(bool visible) override { acceptBarVisible = visible; }
    void setAcceptButtons(bool selection) override { acceptButtonsForSelection = selection; }
    void setRH2PolyEnabled(bool enable) override { rh2PolyEnabled = enable; }
    void setLabelPromptText(const std::string& text) override { labelPrompt = text; }
};

} // namespace zob::test
