/*
 * Shows the core's messages, questions and progress in the main window and lets the calculation
 * code work its controls. A message gets its own box at once, unless a message group is open; then
 * it waits in a list until the outermost group ends or a question is asked. After each box the
 * keyboard goes back to the drawing. Most other methods hand their request straight to the main
 * window or its panels.
 */
#include "window_user_interface.h"

#include "main_window.h"
#include "message_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolBar>

#include <utility>

namespace zob {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The program's fixed texts break their lines with CR (and some with CR LF), as the system's message
// boxes did; a Qt message box breaks only at LF and shows a CR as a blank.
QString box_text(const std::string& text) {
    QString shown = qs(text);
    // The pairs go first: otherwise the CR of a CR LF would become a second LF and show as an
    // empty line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// The title the drivers give the window when no calculation runs: the window then shows its caption.
constexpr const char* kIdleTitle = "Zobrelin";

} // namespace

WindowUserInterface::WindowUserInterface(MainWindow& window) : w_(window) {}

void WindowUserInterface::message(const std::string& text) {
    if (openGroups_ > 0) {
        grouped_.push_back(text);
        return;
    }
    showMessage(text);
}

// The box is modal, so the caller waits here until the user closes it.
void WindowUserInterface::showMessage(const std::string& text) {
    QMessageBox::information(&w_, "Zobrelin", box_text(text));
    focusDrawing();
}

void WindowUserInterface::beginMessageGroup() {
    ++openGroups_;
}

void WindowUserInterface::endMessageGroup() {
    // Groups can be nested: with two open, the first end brings the count from 2 to 1 and shows
    // nothing, the second reaches 0 and shows the messages. An end without a begin is ignored, so
    // the count stays at zero or above.
    if (openGroups_ > 0 && --openGroups_ == 0)
        showGroupedMessages();
}

void WindowUserInterface::showGroupedMessages() {
    // Taken out first: a message reported while the box is open belongs to the group after it.
    const std::vector<std::string> messages = std::exchange(grouped_, {});
    // A group in which nothing was reported shows no box.
    if (messages.size() == 1) {
        showMessage(messages.front());
    } else if (messages.size() > 1) {
        QStringList lines;
        for (const std::string& text : messages)
            lines << box_text(text);
        MessageList(lines, &w_).exec();
        focusDrawing();
    }
}

// An open group stays open across the question: its messages so far are shown now, and later ones
// are kept until it ends.
Answer WindowUserInterface::question(const std::string& text, bool withCancel) {
    // What was reported before the question is read before it is answered.
    showGroupedMessages();
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    const auto chosen = QMessageBox::question(&w_, "Zobrelin", box_text(text), buttons);
    focusDrawing();
    switch (chosen) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return withCancel ? Answer::Cancel : Answer::No; // closing the box is no consent
    }
}

void WindowUserInterface::status(const std::string& text) {
    w_.calculationPanel().ed_progress->setText(qs(text));
}

void WindowUserInterface::progress(int percent) {
    w_.calculationPanel().progressbar1->setValue(percent);
}

// The stop button goes the opposite way to the rest, so that it can be pressed only while busy.
// Whether it can be seen is set separately by setStopVisible.
void WindowUserInterface::busy_disable(bool busy) {
    const CalculationPanel& p = w_.calculationPanel();
    p.combo_brand->setEnabled(!busy);
    p.TrackBar1->setEnabled(!busy);
    p.een_btn_all->setEnabled(!busy);
    p.all_btn_all->setEnabled(!busy);
    w_.pages().PageControl1->setEnabled(!busy);
    p.btn_stop->setEnabled(busy);
    setDrawingEnabled(!busy);
}

// Unlike processPaintEvents, this also delivers clicks and keys, so a handler can run before it
// returns. Controls that busy_disable has switched off take no input meanwhile.
void WindowUserInterface::processEvents() {
    QApplication::processEvents();
}

void WindowUserInterface::focusDrawing() {
    w_.focusDrawing();
}

void WindowUserInterface::setTitle(const std::string& text) {
    // Only the exact idle title brings the caption back; any other text is shown as it is.
    if (text == kIdleTitle)
        w_.setCaption();
    else
        w_.setWindowTitle(qs(text));
}

void WindowUserInterface::beep() {
    QApplication::beep();
}

void WindowUserInterface::statusLine(const std::string& text) {
    w_.statusLine()->setText(qs(text));
}

void WindowUserInterface::syncFromDrawing() {
    w_.syncFromDrawing();
}

// The tool bar goes with the panel, so no tool can be picked from it while the drawing is locked.
void WindowUserInterface::setDrawingEnabled(bool enabled) {
    w_.drawPanel()->setEnabled(enabled);
    w_.toolBar()->setEnabled(enabled);
}

void WindowUserInterface::setStopVisible(bool visible) {
    w_.calculationPanel().btn_stop->setVisible(visible);
}

void WindowUserInterface::showProjectPage() {
    w_.pages().PageControl1->setCurrentWidget(w_.pages().project.panel_project);
}

void WindowUserInterface::resetIssueSearch() {
    const IssuesPage& page = w_.pages().issues;
    // With the search field already hidden, the list's selection mode is left alone too.
    if (page.ed_find->isHidden())
        return;
    page.ed_find->clear();
    page.ed_find->hide();
    page.lbl_find->hide();
    page.foutlist->setSelectionMode(QAbstractItemView::SingleSelection);
}

void WindowUserInterface::hideSidePanelPages() {
    const SidePages& p = w_.pages();
    for (SidePage page : {SidePage::trappenhuis, SidePage::gebied, SidePage::verbinding})
        p.panel(page)->hide();
}

void WindowUserInterface::clearIssueList() {
    w_.showIssueLines({});
}

void WindowUserInterface::showIssues() {
    w_.verzamel_fouten();
    w_.pages().PageControl1->setCurrentWidget(w_.pages().issues.panel_fout);
}

// Also brings the issues page to the front, which clearIssueList does not ask for.
void WindowUserInterface::showIssueLines(const std::vector<std::string>& lines) {
    w_.showIssueLines(lines);
    w_.pages().PageControl1->setCurrentWidget(w_.pages().issues.panel_fout);
}

void WindowUserInterface::clearScenarios() {
    w_.clearScenarios();
}

void WindowUserInterface::addScenario(const std::string& naam, int scenario) {
    w_.addScenario(naam, scenario);
}

void WindowUserInterface::showFirstScenario() {
    w_.showFirstScenario();
}

void WindowUserInterface::redraw() {
    w_.toolbutton6Execute();
}

// The count is read last, so that it reflects both calls before it.
int WindowUserInterface::addHighStairRemarks() {
    w_.btnTrapTeHoogClick();
    w_.verzamel_fouten();
    return w_.nrOpmerkingen();
}

void WindowUserInterface::setCheckModelVisible(bool visible) {
    w_.pages().issues.btn_checkmodel->setVisible(visible);
}

void WindowUserInterface::setUpToDateLabelVisible(bool visible) {
    w_.calculationPanel().lbl_uptodate->setVisible(visible);
}

} // namespace zob
