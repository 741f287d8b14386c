#pragma once

#include "model/user_interface.h"

#include <deque>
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

} // namespace zob::test
