// The file commands of the menu "Bestand": Open, Opslaan, Opslaan als and its 2018 variant.

#include "cad/lc_api.h"
#include "calculation/analysis.h"
#include "caption.h"
#include "drawing/sync.h"
#include "drawing/topology.h"
#include "main_window.h"
#include "util/files.h"
#include "util/paths.h"
#include "model/undo_ring.h"
#include "save_question.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>

#include <exception>

namespace zob {

namespace {

constexpr const char* k2018Warning = "Bij het opslaan van het bestand in \"2018 formaat\" gaat de informatie "
                                     "over de aangepaste positie van de "
                                     "labels van verbindingen verloren!";

} // namespace

ProjectData MainWindow::projectData() const {
    ProjectData data;
    data.project = pages_->project.ed_project->text().toStdString();
    data.variant = pages_->project.ed_variant->text().toStdString();
    const QString description = pages_->project.memo_omschrijving->toPlainText();
    if (!description.isEmpty())
        for (const QString& line : description.split('\n'))
            data.omschrijving.push_back(line.toStdString());
    return data;
}

void MainWindow::readProjectFile(const std::string& name) {
    // A file of many connections of an unknown type reports each of them: one box for them all.
    const MessageGroup together(*ui_);
    // The project path is a full path: the report and the floor plans are found beside it.
    const std::string file = full_path(name);
    model_.save_draw = true;
    ProjectData data;
    if (read_inputfile(model_, *ui_, file, data)) {
        pages_->project.ed_project->setText(QString::fromStdString(data.project));
        pages_->project.ed_variant->setText(QString::fromStdString(data.variant));
        QStringList lines;
        for (const std::string& line : data.omschrijving)
            lines << QString::fromStdString(line);
        pages_->project.memo_omschrijving->setPlainText(lines.join('\n'));
        dialogFolder_ = find_path(file);
    }
    start_personen(model_, calc_);
    btn_draw_lijn_gebiedExecute();
    lcWndExeCommand(draw_.hLcWnd, LC_CMD_ZOOM_EXTENTS, 0);
    toolbutton6Execute();
    model_.save_draw = false;
    focusDrawing();
    setCaption();
    toolbutton17Execute();
}

void MainWindow::afterOpen() {
    resultsNotUpToDate();
    kleur_gebieden();
    syncFromDrawing();
    Button2Click();
    focusDrawing();
    restart_undo_ring(model_, *ui_);
}

void MainWindow::OpenClick() {
    if (!may_discard_changes(model_, *ui_, [this] { opslaanals1Click(); })) {
        focusDrawing();
        return;
    }
    // The answer to the save question was about the project that another one would replace: until a
    // file is chosen nothing replaces it, so a cancelled dialog leaves it as it was, its unsaved
    // changes and its undo steps included.
    const auto file = dialogs_->openFile(this, dialogFolder_);
    if (!file) {
        focusDrawing();
        return;
    }
    model_.tosave = false;
    nieuwClick();
    model_.brand_Gindex = 0;
    addRecentFile(*file);
    readProjectFile(*file);
    afterOpen();
}

void MainWindow::MRUFiles1Click(const std::string& file) {
    if (!may_discard_changes(model_, *ui_, [this] { opslaanals1Click(); }))
        return;
    // Checked before anything changes: a file that has gone leaves the model and its unsaved state
    // as they were, so that closing still asks to save.
    if (!Exist(file)) {
        ui_->message("Bestand " + file + "\r kan niet worden gevonden");
        return;
    }
    model_.tosave = false;
    nieuwClick();
    readProjectFile(file);
    addRecentFile(file);
    resultsNotUpToDate();
    kleur_gebieden();
    setCaption();
    restart_undo_ring(model_, *ui_);
    model_.need_update_view = false;
}

void MainWindow::syncForSave() {
    syncFromDrawing();
    // Deleted connections too: the file keeps them with their ends.
    for (int i = 1; i <= model_.nrverbindingen; ++i)
        calc_connecties(model_, draw_, i);
}

void MainWindow::opslaan1Click() {
    if (model_.savebestand.empty()) {
        opslaanals1Click();
    } else {
        try {
            syncForSave();
            write_inputfile(model_, *ui_, model_.savebestand, false, projectData());
        } catch (const std::exception& e) {
            ui_->message(refusal_message(e.what()));
            drawpanel_->setEnabled(true);
        }
    }
    focusDrawing();
}

void MainWindow::opslaanals1Click() {
    saveAs(false);
}

void MainWindow::miOpslaan2018Click() {
    if (dialogs_->confirmWarning(this, k2018Warning))
        saveAs(true);
    focusDrawing();
}

bool MainWindow::confirmOverwrite() {
    // Yes and Cancel: No would read as "save under another name", which this question does not offer.
    const auto chosen = QMessageBox::question(this, "Zobrelin", "Bestand overschrijven ?",
                                              QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    return chosen == QMessageBox::Yes;
}

void MainWindow::saveAs(bool versie2018) {
    const auto file = dialogs_->saveFile(this, model_.savebestand);
    if (!file || (Exist3(*file) && !confirmOverwrite())) {
        focusDrawing();
        return;
    }
    try {
        syncForSave();
        write_inputfile(model_, *ui_, *file, versie2018, projectData());
        addRecentFile(*file);
    } catch (const std::exception& e) {
        ui_->message(refusal_message(e.what()));
    }
    setCaption();
    if (!model_.savebestand.empty())
        model_.printbestand = strip_extensie(model_.savebestand) + ".pdf";
    focusDrawing();
}

} // namespace zob
