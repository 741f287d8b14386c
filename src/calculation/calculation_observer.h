#pragma once

#include <string>

namespace zob {

// One progress report of a running calculation.
struct CalculationProgress {
    enum class Stage {
        // A scenario is about to be prepared.
        ScenarioBegins,
        // The scenario's progress text ("brandruimte : Hal"): reported before its first run and before
        // and after every step of its second run.
        Scenario,
        // A step of the first run has ended; the text is its step counter ("002/100").
        FirstRunStep,
    };
    Stage stage = Stage::ScenarioBegins;
    // 0: the scenario without fire, else the fire area.
    int scenario = 0;
    // The share of the scenarios begun, Trunc(count × 100 / number of scenarios).
    int percent = 0;
    std::string text;
};

// What a running calculation reports and asks: its progress, whether to stop, and messages for the
// user. The window implements it around its buttons; a test or a batch run may record it. Issues go
// into the model's issues list.
class CalculationObserver {
public:
    virtual ~CalculationObserver() = default;

    virtual void progress(const CalculationProgress& report) = 0;
    // Polled before every step of a second run; true ends the calculation there. The first run of a
    // scenario always runs to its end.
    virtual bool stopRequested() = 0;
    // A message for the user; the calculation goes on when it returns.
    virtual void message(const std::string& text) = 0;
};

} // namespace zob
