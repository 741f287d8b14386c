#pragma once

#include "calculation_commands.h"
#include "model/user_interface.h"

#include <string>
#include <vector>

namespace zob {

class MainWindow;

// The core's messages, questions, progress and busy state, and the controls of the calculation
// buttons, shown in the main window.
class WindowUserInterface : public UserInterface, public CalculationControls {
public:
    explicit WindowUserInterface(MainWindow& window);

    void message(const std::string& text) override;
    Answer question(const std::string& text, bool withCancel) override;
    void status(const std::string& text) override;
    void progress(int percent) override;
    void busy_disable(bool busy) override;
    void processEvents() override;
    void focusDrawing() override;

    void statusLine(const std::string& text) override;
    void beginMessageGroup() override;
    void endMessageGroup() override;

    void setTitle(const std::string& text) override;
    void beep() override;
    void syncFromDrawing() override;
    void setDrawingEnabled(bool enabled) override;
    void setStopVisible(bool visible) override;
    void showProjectPage() override;
    void resetIssueSearch() override;
    void hideSidePanelPages() override;
    void clearIssueList() override;
    void showIssues() override;
    void showIssueLines(const std::vector<std::string>& lines) override;
    void clearScenarios() override;
    void addScenario(const std::string& naam, int scenario) override;
    void showFirstScenario() override;
    void redraw() override;
    int addHighStairRemarks() override;
    void setCheckModelVisible(bool visible) override;
    void setUpToDateLabelVisible(bool visible) override;

private:
    // One message in its own box.
    void showMessage(const std::string& text);
    // The messages kept by the open groups, shown in one box: a single one as any message.
    void showGroupedMessages();

    MainWindow& w_;
    int openGroups_ = 0;
    std::vector<std::string> grouped_;
};

} // namespace zob
