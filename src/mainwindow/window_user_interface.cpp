#include "window_user_interface.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

namespace zob {

WindowUserInterface::WindowUserInterface(QWidget* window, const CalculationPanel& panel, QWidget* pageControl,
                                         std::initializer_list<QWidget*> controlsOfDrawing,
                                         std::function<void()> focusDrawing)
    : window_(window), panel_(panel), pageControl_(pageControl), drawingControls_(controlsOfDrawing),
      focusDrawing_(std::move(focusDrawing)) {}

void WindowUserInterface::message(const std::string& text) {
    QMessageBox::information(window_, "Zobrelin", QString::fromStdString(text));
    focusDrawing();
}

Answer WindowUserInterface::question(const std::string& text, bool withCancel) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    const auto chosen = QMessageBox::question(window_, "Zobrelin", QString::fromStdString(text), buttons);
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
    panel_.ed_progress->setText(QString::fromStdString(text));
}

void WindowUserInterface::progress(int percent) {
    panel_.progressbar1->setValue(percent);
}

void WindowUserInterface::busy_disable(bool busy) {
    panel_.combo_brand->setEnabled(!busy);
    panel_.TrackBar1->setEnabled(!busy);
    panel_.een_btn_all->setEnabled(!busy);
    panel_.all_btn_all->setEnabled(!busy);
    pageControl_->setEnabled(!busy);
    panel_.btn_stop->setEnabled(busy);
    for (QWidget* w : drawingControls_)
        w->setEnabled(!busy);
}

void WindowUserInterface::processEvents() {
    QApplication::processEvents();
}

void WindowUserInterface::focusDrawing() {
    focusDrawing_();
}

} // namespace zob
