/*
 * Stands in for the window's controls, so that drawing code can run without a window. Setters
 * store what they are given and getters return it, so a test can read what the code showed or
 * write a field to set up a state. Writing a field directly runs no callback; going through
 * selectScenario or setSliderPosition can, and the code under test may then call back into these
 * controls.
 */
#pragma once

#include "drawing/drawing_controls.h"

#include <functional>
#include <string>
#include <vector>

namespace zob::test {

// The window's controls as plain values. A change of the slider's position runs onSliderChange, as the
// slider's change event does in the window; selecting a scenario runs onScenarioChange.
class RecordingControls : public DrawingControls {
public:
    // One entry per call, so a test can check the sequence and not just the last state.
    std::vector<bool> toolbuttons;
    bool copyButtonsEnabled = true;
    bool copyMoveActionsEnabled = true;
    bool upToDateLabelVisible = false;
    std::string statusLine;
    int paintEvents = 0;
    // The prompt's answer: the text Ok gives, or nothing for Cancel.
    std::vector<std::string> labelAnswers;
    bool labelRepeat = true;

    std::vector<std::string> items;
    int index = -1;
    std::string text;
    int max = 0;
    int position = 0;
    std::string tijd = "00'00";
    std::string resultLine;
    std::vector<std::string> memo;
    std::function<void()> onSliderChange;
    std::function<void()> onScenarioChange;

    void show_toolbuttons(bool enable) override { toolbuttons.push_back(enable); }
    void setCopyButtonsEnabled(bool enable) override { copyButtonsEnabled = enable; }
    void setCopyMoveActionsEnabled(bool enable) override { copyMoveActionsEnabled = enable; }
    void setUpToDateLabelVisible(bool visible) override { upToDateLabelVisible = visible; }
    void setStatusLine(const std::string& line) override { statusLine = line; }
    void processPaintEvents() override { ++paintEvents; }
    // Answers are used up from the front. Once none are left the text comes back empty, which
    // counts as Cancel, while herhaal is set either way.
    void askLabelText(std::string& tekst, bool& herhaal) override {
        tekst = labelAnswers.empty() ? std::string() : labelAnswers.front();
        if (!labelAnswers.empty())
            labelAnswers.erase(labelAnswers.begin());
        herhaal = labelRepeat;
    }

    int scenarioCount() const override { return static_cast<int>(items.size()); }
    int scenarioIndex() const override { return index; }
    std::string scenarioText() const override { return text; }
    std::string scenarioItem(int item) const override { return items.at(static_cast<std::size_t>(item)); }
    // Leaves the text standing, unlike clearScenarioList, which clears that too.
    void clearScenarioItems() override {
        items.clear();
        index = -1;
    }
    void clearScenarioList() override {
        clearScenarioItems();
        text.clear();
    }
    // Index and text are set before the callback, which may read them. Choosing the same item
    // again still runs it.
    void selectScenario(int item) override {
        index = item;
        text = items.at(static_cast<std::size_t>(item));
        if (onScenarioChange)
            onScenarioChange();
    }

    int sliderMax() const override { return max; }
    // The new maximum is stored first, because the clamping below uses it. With the slider at 12,
    // a maximum of 7 moves it to 7 and runs onSliderChange once.
    void setSliderMax(int value) override {
        max = value;
        if (position > max)
            setSliderPosition(max);
    }
    int sliderPosition() const override { return position; }
    void setSliderPosition(int value) override {
        value = value < 0 ? 0 : (value > max ? max : value);
        // An unchanged position runs no callback, also when clamping made it equal: asking for 9
        // at position 7 with maximum 7 does nothing.
        if (value == position)
            return;
        position = value;
        if (onSliderChange)
            onSliderChange();
    }

    std::string timeLabel() const override { return tijd; }
    void setTimeLabel(const std::string& line) override { tijd = line; }
    void setResultLine(const std::string& line) override { resultLine = line; }
    void setMemoLines(const std::vector<std::string>& lines) override { memo = lines; }
};

} // namespace zob::test
