#pragma once

#include "report_options.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QWidget;

namespace zob {

// The report options dialog ("printformulier"): created once with the main window, shown modally on
// the options' state for every report; closing it by its frame counts as Cancel.
class Tprintformulier : public QDialog {
    Q_OBJECT

public:
    explicit Tprintformulier(QWidget* parent = nullptr);

    // Shows the dialog on the options and writes the user's choices back; true for "Ok".
    bool run(ReportOptions& options);

    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* cb_invoer = nullptr;
    QCheckBox* cb_scenarios = nullptr;
    QCheckBox* cb_figuur = nullptr;
    QWidget* Panel1 = nullptr;
    QCheckBox* cbAnnotaties = nullptr;
    QCheckBox* cbPlattegronden = nullptr;
    QCheckBox* cb_LT100 = nullptr;
    QCheckBox* cb_viewinstelling = nullptr;
    QListWidget* keuzelijst = nullptr;

private:
    void load(const ReportOptions& o);
    void store(ReportOptions& o) const;

    ReportOptions* options_ = nullptr;
};

} // namespace zob
