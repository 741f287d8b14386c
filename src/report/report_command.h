#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"
#include "model/user_interface.h"
#include "report.h"
#include "report_options.h"

#include <optional>
#include <string>

namespace zob {

// What the report command asks of the window beyond the user interface: its dialogs and its busy state.
class ReportShell {
public:
    virtual ~ReportShell() = default;
    // Shows the options dialog modally on the given state; true when it was closed with OK.
    virtual bool showOptions(ReportOptions& options) = 0;
    // "Printen naar bestand (pdf)": the chosen file name, none when cancelled.
    virtual std::optional<std::string> saveFileName(const std::string& folder, const std::string& proposed) = 0;
    // "Bestand overschrijven ?" with Yes and Cancel; true for Yes.
    virtual bool confirmOverwrite() = 0;
    // No command of the window runs while the report is written.
    virtual void setBusy(bool busy) = 0;
};

// "Print rapport (pdf)": the options, the file, the report and the viewer. Errors end the report with
// a message and leave an earlier file of that name as it was.
void printenClick(Model& m, Calculation& c, UserInterface& ui, ReportShell& shell, ReportOptions& options,
                  ReportInput input);

// The owner password of the report's encryption: the setting "rapport/eigenaarswachtwoord" of the
// program's settings, or its built-in default.
std::string report_owner_password();

} // namespace zob
