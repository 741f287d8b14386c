#pragma once

#include "drawing/apply_edit.h"
#include "drawing/canvas_callbacks.h"
#include "recording_edit_controls.h"
#include "support/invariants.h"
#include "tools_fixture.h"

namespace zob::test {

// The tools' engine and model with the canvas callbacks connected to the engine's events, as the
// window connects them.
class EditTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        lcOnEventSelection([this](int, int, int flag, int, int, int count) { callbacks.Selection(flag, count); });
        lcOnEventEntProp([this](int h, int property) { callbacks.EventEntProp(h, property); });
        lcOnEventEntMove([this](int h, double dx, double dy, int) { callbacks.EventEntMove(h, dx, dy); });
        lcOnEventGripMove([this](int, double, double, int) { callbacks.EventGripMove(); });
    }

    // A polygon area drawn with the polygon tool through the given corners.
    int polygonArea(const std::vector<std::pair<double, double>>& corners) {
        queueClicks(corners);
        tools.toolbutton8Execute();
        return model.nrgebieden;
    }
    void selectArea(int g) { select(model.gebieden.at(g).id); }
    bool isSelected(int id) const {
        for (int h = lcBlockGetFirstSel(block()); h != 0; h = lcBlockGetNextSel(block()))
            if (lcPropGetInt(h, LC_PROP_ENT_ID) == id)
                return true;
        return false;
    }
    int selectedCount() const { return lcPropGetInt(block(), LC_PROP_BLOCK_NSEL); }

    EditState edit;
    RecordingEditControls panel;
    CanvasCallbacks callbacks{ctx, edit, panel};
    SidePanelCommands commands{ctx, edit, panel};
};

} // namespace zob::test
