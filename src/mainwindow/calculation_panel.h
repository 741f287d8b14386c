#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QWidget;

namespace zob {

// The calculation panel of the side panel: method, start buttons, Stop, progress, and the choice of
// scenario and time step afterwards.
struct CalculationPanel {
    QWidget* panel_rekenen = nullptr;
    QComboBox* cbRekenmethode = nullptr;
    QPushButton* een_btn_all = nullptr;
    QPushButton* all_btn_all = nullptr;
    QPushButton* btn_stop = nullptr;
    QLineEdit* ed_progress = nullptr;
    QProgressBar* progressbar1 = nullptr;
    QComboBox* combo_brand = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* lblTijd = nullptr;
    QLabel* lbl_uptodate = nullptr;
};

CalculationPanel build_calculation_panel(QWidget* parent);

} // namespace zob
