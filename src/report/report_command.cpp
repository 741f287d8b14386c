/*
 * Takes the report command from the options dialog to the written PDF, returning early at each
 * refusal: the dialog, the flags, the file name, the overwrite question, then pdf_print. The
 * options object carries the marks between openings, and the window is busy only around the
 * writing.
 */
#include "report_command.h"

#include "report_writer.h"
#include "util/paths.h"

#include <QSettings>
#include <QString>

#include <filesystem>

namespace zob {

std::string report_owner_password() {
    const QSettings settings("Zobrelin", "Zobrelin");
    return settings.value("rapport/eigenaarswachtwoord", "qowmerutbvnxzcpilyaekhos").toString().toStdString();
}

void printenClick(Model& m, Calculation& c, UserInterface& ui, ReportShell& shell, ReportOptions& options,
                  ReportInput input) {
    options.FormActivate(input.combo_brand, c.nr_scenarios, m.up_to_date);
    const bool ok = shell.showOptions(options);
    // FormActivate may have set c.nr_scenarios to 0; the marks are then kept for that count.
    options.FormClose(input.combo_brand, c.nr_scenarios);
    const ReportFlags flags = ok ? options.Button1Click() : ReportFlags{};
    if (!flags.goprint)
        return;

    const std::string folder = m.savebestand.empty() ? std::string() : path(m.savebestand);
    const std::string proposed = m.savebestand.empty() ? std::string() : report_file_name(m.savebestand);
    const auto chosen = shell.saveFileName(folder, proposed);
    if (!chosen)
        return;
    // The existence test and the writing both use this final name; testing the name as chosen
    // could overwrite a report unasked.
    const std::string file = report_file_name(*chosen);
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !shell.confirmOverwrite()) {
        ui.focusDrawing();
        return;
    }
    m.printbestand = file;

    Report report{m, c, ui, options, flags, std::move(input), {}};
    shell.setBusy(true);
    try {
        pdf_print(report);
    } catch (const std::exception& e) {
        shell.setBusy(false);
        ui.statusLine("");
        ui.message(std::string("Het rapport is niet geschreven.\n") + e.what());
        return;
    }
    shell.setBusy(false);
    ui.statusLine("");
}

} // namespace zob
