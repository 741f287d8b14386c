/*
 * Asks the questions of the file commands with modal Qt dialogs. Opening and saving each set up
 * their own dialog and share one helper, which turns the outcome into a path or into no value at
 * all.
 */
#include "file_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zob {

namespace {

constexpr const char* kFilter = "Reken files (*.zbr)";

// The test for an empty selection keeps first() from being called on an empty list.
std::optional<std::string> chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

} // namespace

std::optional<std::string> QtFileDialogs::openFile(QWidget* parent, const std::string& folder) {
    QFileDialog dialog(parent, "Bestand openen", QString::fromStdString(folder), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A name typed without an extension gets this one: "plan" becomes "plan.zbr".
    dialog.setDefaultSuffix("zbr");
    return chosen(dialog);
}

std::optional<std::string> QtFileDialogs::saveFile(QWidget* parent, const std::string& current) {
    QFileDialog dialog(parent, "Opslaan als", QString(), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("zbr");
    // The program asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // An absolute path selected here also brings the dialog to that file's folder.
    if (!current.empty())
        dialog.selectFile(QString::fromStdString(current));
    return chosen(dialog);
}

// Esc or closing the box counts as Cancel, so it gives false.
bool QtFileDialogs::confirmWarning(QWidget* parent, const std::string& text) {
    return QMessageBox::warning(parent, "Zobrelin", QString::fromStdString(text),
                                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace zob
