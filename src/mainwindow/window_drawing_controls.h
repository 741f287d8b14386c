#pragma once

#include "calculation_panel.h"
#include "drawing/drawing_controls.h"

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace zob {

class Tvraag_tekst;

// The drawing tools' and results view's controls on the main window's widgets.
class WindowDrawingControls : public DrawingControls {
public:
    // enableCommand switches a tool bar or menu command by its name; scenarioChanged is the scenario
    // list's change handler. The label prompt and the hidden result line are made here, owned by the
    // window's widgets.
    WindowDrawingControls(QWidget* window, const CalculationPanel& panel, QLineEdit* status,
                          QPlainTextEdit* memo, std::function<void(const char*, bool)> enableCommand,
                          std::function<void()> scenarioChanged);

    // The label text prompt, made when first needed and kept, so that it keeps its list of texts.
    Tvraag_tekst* vraag_tekst();
    QLineEdit* ed_result() const { return ed_result_; }

    void show_toolbuttons(bool enable) override;
    void setCopyButtonsEnabled(bool enable) override;
    void setCopyMoveActionsEnabled(bool enable) override;
    void setUpToDateLabelVisible(bool visible) override;
    void setStatusLine(const std::string& text) override;
    void processPaintEvents() override;
    void askLabelText(std::string& tekst, bool& herhaal) override;

    int scenarioCount() const override;
    int scenarioIndex() const override;
    std::string scenarioText() const override;
    std::string scenarioItem(int item) const override;
    void clearScenarioItems() override;
    void clearScenarioList() override;
    void selectScenario(int item) override;

    int sliderMax() const override;
    void setSliderMax(int max) override;
    int sliderPosition() const override;
    void setSliderPosition(int position) override;

    std::string timeLabel() const override;
    void setTimeLabel(const std::string& text) override;
    void setResultLine(const std::string& text) override;
    void setMemoLines(const std::vector<std::string>& lines) override;

private:
    CalculationPanel panel_;
    QLineEdit* status_;
    QPlainTextEdit* memo_;
    QLineEdit* ed_result_;
    QWidget* window_;
    Tvraag_tekst* vraag_tekst_ = nullptr;
    std::function<void(const char*, bool)> enableCommand_;
    std::function<void()> scenarioChanged_;
};

} // namespace zob
