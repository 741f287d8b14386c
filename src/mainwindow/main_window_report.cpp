// "Print rapport (pdf)": the window's dialogs and state handed to the report command.

#include "calculation_panel.h"
#include "drawing/shown_result.h"
#include "main_window.h"
#include "report/print_form.h"
#include "report/report_command.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>

namespace zob {

namespace {

class WindowReportShell : public ReportShell {
public:
    WindowReportShell(QMainWindow& w, Tprintformulier& form) : w_(w), form_(form) {}

    bool showOptions(ReportOptions& options) override { return form_.run(options); }

    std::optional<std::string> saveFileName(const std::string& folder, const std::string& proposed) override {
        QFileDialog dialog(&w_, "Printen naar bestand (pdf)", QString::fromStdString(folder),
                           "Uitvoer bestanden (*.pdf)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("pdf");
        // The overwrite question comes after the extension is settled.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!proposed.empty())
            dialog.selectFile(QString::fromStdString(proposed));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }

    bool confirmOverwrite() override {
        return QMessageBox::question(&w_, "Zobrelin", "Bestand overschrijven ?",
                                     QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes;
    }

    void setBusy(bool busy) override {
        // The whole window refuses input while the report uses the model; it still repaints and shows
        // the progress in its status line.
        w_.menuBar()->setEnabled(!busy);
        w_.centralWidget()->setEnabled(!busy);
        for (QWidget* bar : w_.findChildren<QToolBar*>())
            bar->setEnabled(!busy);
    }

private:
    QMainWindow& w_;
    Tprintformulier& form_;
};

} // namespace

void MainWindow::printenClick() {
    if (!printformulier_)
        printformulier_ = new Tprintformulier(this);
    ReportInput input;
    const ProjectData data = projectData();
    input.project = data.project;
    input.variant = data.variant;
    input.omschrijving = data.omschrijving;
    input.ed_variant = pages_->project.ed_variant->text().toStdString();
    for (int i = 0; i < calcPanel_.combo_brand->count() && i < static_cast<int>(scenarioItems_.size()); ++i)
        input.combo_brand.push_back({calcPanel_.combo_brand->itemText(i).toStdString(), scenarioItems_[i]});
    input.ownerPassword = report_owner_password();
    input.openFile = [this](const std::string& file) { showFile(file); };
    WindowReportShell shell(*this, *printformulier_);
    // The figures leave the records at the last one drawn, while the drawing goes on showing the slider's
    // step: the records get back what it shows, so that the next redraw shows the same, however the
    // report ends.
    struct KeepShown {
        MainWindow& w;
        const ShownResult shown;
        ~KeepShown() { shown.restore(w.model_, w.calc_); }
    } keep{*this, ShownResult(model_, calc_)};
    zob::printenClick(model_, calc_, *ui_, shell, reportOptions_, std::move(input));
}

} // namespace zob
