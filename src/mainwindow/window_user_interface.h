#pragma once

#include "calculation_panel.h"
#include "model/user_interface.h"

#include <functional>

class QWidget;

namespace zob {

// The core's messages, questions, progress and busy state shown in the main window.
class WindowUserInterface : public UserInterface {
public:
    // controlsOfDrawing are the drawing panel and the tool bar row, which take no input while busy.
    WindowUserInterface(QWidget* window, const CalculationPanel& panel, QWidget* pageControl,
                        std::initializer_list<QWidget*> controlsOfDrawing,
                        std::function<void()> focusDrawing);

    void message(const std::string& text) override;
    Answer question(const std::string& text, bool withCancel) override;
    void status(const std::string& text) override;
    void progress(int percent) override;
    void busy_disable(bool busy) override;
    void processEvents() override;
    void focusDrawing() override;

private:
    QWidget* window_;
    CalculationPanel panel_;
    QWidget* pageControl_;
    std::vector<QWidget*> drawingControls_;
    std::function<void()> focusDrawing_;
};

} // namespace zob
