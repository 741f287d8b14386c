#pragma once

#include "report/print_form.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTimer>

namespace zob::test {

// Answers the report's two dialogs as they open: Ok in the options, then the file dialog, whose
// proposed file is kept; a chosen file is written, without one the dialog is cancelled.
struct ReportDialogs {
    QString proposed;
    QString choice;
    QTimer poll;
    ReportDialogs() {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* options = qobject_cast<Tprintformulier*>(modal); options && options->isVisible()) {
                options->findChild<QPushButton*>("Button1")->click();
            } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && files->isVisible()) {
                proposed = QDir::cleanPath(files->selectedFiles().value(0));
                if (choice.isEmpty()) {
                    files->reject();
                } else {
                    files->selectFile(choice);
                    static_cast<QDialog*>(files)->accept(); // the dialog's own checks, as Save does
                }
            }
        });
        poll.start(5);
    }
};

} // namespace zob::test
