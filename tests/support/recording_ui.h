#pragma once

#include "calculation/calculation_observer.h"
#include "model/user_interface.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zob::test {

// Records what the core shows the user and answers questions from a queue (Yes when it runs dry).
class RecordingUi : public UserInterface {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> statuses;
    std::vector<std::string> statusLines;
    std::vector<int> progresses;
    std::vector<bool> busyStates;
    std::deque<Answer> answers;
    int eventsProcessed = 0;
    int focusCalls = 0;

    void message(const std::string& text) override { messages.push_back(text); }
    // The bool is not recorded. With two answers queued, the first two questions take them in
    // order and the third gets Yes.
    Answer question(const std::string& text, bool) override {
        questions.push_back(text);
        if (answers.empty())
            return Answer::Yes;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void status(const std::string& text) override { statuses.push_back(text); }
    void statusLine(const std::string& text) override { statusLines.push_back(text); }
    void progress(int percent) override { progresses.push_back(percent); }
    void busy_disable(bool busy) override { busyStates.push_back(busy); }
    void processEvents() override { ++eventsProcessed; }
    void focusDrawing() override { ++focusCalls; }
};

// Records a calculation's progress reports and messages; stop, when set, answers its stop requests.
class RecordingObserver : public CalculationObserver {
public:
    std::vector<CalculationProgress> reports;
    std::vector<std::string> messages;
    std::function<bool()> stop;

    void progress(const CalculationProgress& report) override { reports.push_back(report); }
    // Without a stop function the answer is false; stop is tested first because calling an empty
    // std::function throws.
    bool stopRequested() override { return stop && stop(); }
    void message(const std::string& text) override { messages.push_back(text); }
};

} // namespace zob::test
