/*
 * Carries out what the drawing code asks for on the main window's widgets. The widgets passed to
 * the constructor are used later without a null check, so they must exist for as long as this
 * object is called. Commands are switched by name through a callback, while the scenario list,
 * slider and time label are reached directly through the calculation panel. Text is converted
 * between UTF-8 strings and Qt's strings on the way in and out.
 */
#include "window_drawing_controls.h"

#include "label_prompt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStringList>

namespace zob {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

WindowDrawingControls::WindowDrawingControls(QWidget* window, const CalculationPanel& panel,
                                             QLineEdit* status, QPlainTextEdit* memo,
                                             std::function<void(const char*, bool)> enableCommand,
                                             std::function<void()> scenarioChanged)
    : panel_(panel), status_(status), memo_(memo), ed_result_(new QLineEdit(panel.panel_rekenen)),
      window_(window), enableCommand_(std::move(enableCommand)),
      scenarioChanged_(std::move(scenarioChanged)) {
    ed_result_->setObjectName("ed_result");
    ed_result_->setReadOnly(true);
    // A hidden line edit still holds its text, so setResultLine works and ed_result() can be read.
    ed_result_->hide();
}

void WindowDrawingControls::show_toolbuttons(bool enable) {
    // The tool bar holds one command per tool: the label tool is BitBtn9, the polygon stairwell part
    // BitBtn3 and the quick stairwell btQuickTrap.
    for (const char* name : {"toolbutton8", "toolbutton10", "toolbutton11", "toolbutton7", "toolbutton4",
                             "btQuickTrapClick", "BitBtn9Click", "trappoly"})
        enableCommand_(name, enable);
}

// Takes in btRH2PolyClick as well; setCopyMoveActionsEnabled switches the other two and leaves
// that one as it is.
void WindowDrawingControls::setCopyButtonsEnabled(bool enable) {
    for (const char* name : {"toolbutton15", "toolbutton16", "btRH2PolyClick"})
        enableCommand_(name, enable);
}

void WindowDrawingControls::setCopyMoveActionsEnabled(bool enable) {
    for (const char* name : {"toolbutton15", "toolbutton16"})
        enableCommand_(name, enable);
}

void WindowDrawingControls::setUpToDateLabelVisible(bool visible) {
    panel_.lbl_uptodate->setVisible(visible);
}

void WindowDrawingControls::setStatusLine(const std::string& text) {
    status_->setText(qs(text));
}

// Repaints and timers run here, but clicks and keys stay queued, so the user cannot start a
// command in the middle of the caller's work.
void WindowDrawingControls::processPaintEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Tvraag_tekst* WindowDrawingControls::vraag_tekst() {
    if (!vraag_tekst_)
        vraag_tekst_ = new Tvraag_tekst(window_);
    return vraag_tekst_;
}

void WindowDrawingControls::askLabelText(std::string& tekst, bool& herhaal) {
    vraag_tekst()->ask(tekst, herhaal);
}

int WindowDrawingControls::scenarioCount() const {
    return panel_.combo_brand->count();
}

// Gives -1 when nothing is selected, as with an empty list, so check it before using it as a
// position.
int WindowDrawingControls::scenarioIndex() const {
    return panel_.combo_brand->currentIndex();
}

std::string WindowDrawingControls::scenarioText() const {
    return panel_.combo_brand->currentText().toStdString();
}

std::string WindowDrawingControls::scenarioItem(int item) const {
    return panel_.combo_brand->itemText(item).toStdString();
}

void WindowDrawingControls::clearScenarioItems() {
    // The list is not editable, so its text goes with its items.
    panel_.combo_brand->clear();
}

void WindowDrawingControls::clearScenarioList() {
    panel_.combo_brand->clear();
}

// Calls the handler itself, so it also runs when the item was already current and the list sees no
// change.
void WindowDrawingControls::selectScenario(int item) {
    panel_.combo_brand->setCurrentIndex(item);
    scenarioChanged_();
}

int WindowDrawingControls::sliderMax() const {
    return panel_.TrackBar1->maximum();
}

// The slider keeps its value within its range, so raise the maximum before setting a higher
// position: with a maximum of 10, a position of 25 ends up as 10.
void WindowDrawingControls::setSliderMax(int max) {
    panel_.TrackBar1->setMaximum(max);
}

int WindowDrawingControls::sliderPosition() const {
    return panel_.TrackBar1->value();
}

void WindowDrawingControls::setSliderPosition(int position) {
    panel_.TrackBar1->setValue(position);
}

std::string WindowDrawingControls::timeLabel() const {
    return panel_.lblTijd->text().toStdString();
}

void WindowDrawingControls::setTimeLabel(const std::string& text) {
    panel_.lblTijd->setText(qs(text));
}

void WindowDrawingControls::setResultLine(const std::string& text) {
    ed_result_->setText(qs(text));
}

// Replaces the whole memo. Line breaks go between the lines and not after the last one; an empty
// vector leaves the memo empty.
void WindowDrawingControls::setMemoLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines)
        text << qs(line);
    memo_->setPlainText(text.join('\n'));
}

} // namespace zob
