#pragma once

class QCheckBox;
class QPushButton;
class QWidget;

namespace zob {

// The switches and tools for checking the calculation, at the bottom of the side panel.
struct DebugPanel {
    QWidget* debugpanel = nullptr;
    QPushButton* btnLogCheck = nullptr;
    QPushButton* btn_rename = nullptr;
    QPushButton* btnTrapTeHoog = nullptr;
    QCheckBox* cbDebugLog = nullptr;
    QCheckBox* cb_show2derun = nullptr;
    QCheckBox* cb_leegbrand = nullptr;
    QCheckBox* cb_zonetekort = nullptr;
    QCheckBox* cb_doodeinde = nullptr;
    QCheckBox* cb_restjes = nullptr;
};

DebugPanel build_debug_panel(QWidget* parent);

} // namespace zob
