#pragma once

#include <string>

namespace zob {

enum class Answer { Yes, No, Cancel };

// What the core asks of the window: messages, questions, progress and status texts, and the busy state.
// The main window implements it; tests record the calls. Core code never opens a dialog itself.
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

    // The status line under the drawing (ED_STATUS): the undo ring's position, a first run's step counter.
    virtual void statusLine(const std::string& /*text*/) {}

    // The messages of one operation (an open, a run) as one group: the window keeps them from the
    // group's begin and shows them together at its end, so that hundreds of them cost one box; a
    // question shows those kept so far first. Groups nest: the outermost one shows. Use MessageGroup.
    virtual void beginMessageGroup() {}
    virtual void endMessageGroup() {}
};

// The messages reported while it lives form one group (UserInterface::beginMessageGroup), on every
// way out.
class MessageGroup {
public:
    explicit MessageGroup(UserInterface& ui) : ui_(ui) { ui_.beginMessageGroup(); }
    ~MessageGroup() { ui_.endMessageGroup(); }
    MessageGroup(const MessageGroup&) = delete;
    MessageGroup& operator=(const MessageGroup&) = delete;

private:
    UserInterface& ui_;
};

} // namespace zob
