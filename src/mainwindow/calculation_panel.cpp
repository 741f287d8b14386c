/*
 * Lays out the calculation panel from top to bottom: method and start buttons, progress, then
 * scenario and time step for looking at results. It only creates the controls and hands back their
 * pointers; no signals are connected and the combo boxes are left unfilled, which is up to the
 * caller. The frame belongs to the given parent and, through its layout, becomes the parent of the
 * other controls, so the pointers are valid only as long as the frame lives.
 */
#include "calculation_panel.h"

#include "panel_combo_box.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace zob {

namespace {

// The label is made without a parent; the caller must add it to a layout, which gives it one.
QLabel* heading(const char* text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The object name lets the button be found with findChild. With the default hint the button shows
// no tooltip.
QPushButton* button(const char* text, const char* name, const QString& hint = {}) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

} // namespace

CalculationPanel build_calculation_panel(QWidget* parent) {
    CalculationPanel p;
    p.panel_rekenen = new QFrame(parent);
    p.panel_rekenen->setObjectName("panel_rekenen");
    // The field is a plain QWidget pointer, and the frame shape can only be set through QFrame.
    static_cast<QFrame*>(p.panel_rekenen)->setFrameShape(QFrame::StyledPanel);
    p.panel_rekenen->setFixedHeight(241);
    auto* layout = new QVBoxLayout(p.panel_rekenen);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    layout->addWidget(heading("Berekening uitvoeren"));
    p.cbRekenmethode = new PanelComboBox;
    p.cbRekenmethode->setObjectName("cbRekenmethode");
    layout->addWidget(p.cbRekenmethode);

    auto* buttons = new QHBoxLayout;
    p.een_btn_all = button("1 scenario", "een_btn_all", "Sneltoets \"R\"");
    p.all_btn_all = button("Alle scenarios", "all_btn_all", "sneltoets \"T\"");
    p.btn_stop = button("Stop", "btn_stop");
    // An explicit hide lasts when the parent is shown later, so Stop stays out of sight until it
    // is made visible for a run.
    p.btn_stop->hide();
    buttons->addWidget(p.een_btn_all);
    buttons->addWidget(p.all_btn_all);
    buttons->addWidget(p.btn_stop);
    layout->addLayout(buttons);

    p.ed_progress = new QLineEdit;
    p.ed_progress->setObjectName("ed_progress");
    p.ed_progress->setReadOnly(true);
    // Together with read-only this makes the field pure output: neither a click nor the Tab key
    // can move the keyboard focus into it.
    p.ed_progress->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(p.ed_progress);
    p.progressbar1 = new QProgressBar;
    p.progressbar1->setObjectName("progressbar1");
    // The bar takes percentages directly, without scaling.
    p.progressbar1->setRange(0, 100);
    p.progressbar1->setValue(0);
    p.progressbar1->setTextVisible(false);
    p.progressbar1->setFixedHeight(14);
    p.progressbar1->setStyleSheet("QProgressBar::chunk { background-color: #1e5bc6; }");
    layout->addWidget(p.progressbar1);

    layout->addSpacing(6);
    layout->addWidget(heading("Analyseren resultaten"));
    p.combo_brand = new PanelComboBox;
    p.combo_brand->setObjectName("combo_brand");
    p.combo_brand->setToolTip("Hier kunt u -na een berekening- het scenario kiezen dat u wilt analyseren");
    layout->addWidget(p.combo_brand);

    auto* time = new QHBoxLayout;
    p.TrackBar1 = new QSlider(Qt::Horizontal);
    p.TrackBar1->setObjectName("TrackBar1");
    p.TrackBar1->setToolTip("Resultaten in de tijd doorlopen. Sneltoetsen A, S, D, Home, End");
    // With minimum and maximum both 0 the slider cannot move; it needs a new range once there are
    // time steps to show.
    p.TrackBar1->setRange(0, 0);
    p.TrackBar1->setTickPosition(QSlider::TicksBelow);
    p.lblTijd = new QLabel("00'00");
    p.lblTijd->setObjectName("lblTijd");
    // Stretch 1 gives the slider all spare width, while the time label keeps its own size.
    time->addWidget(p.TrackBar1, 1);
    time->addWidget(p.lblTijd);
    layout->addLayout(time);

    p.lbl_uptodate = new QLabel("Resultaten niet up-to-date");
    p.lbl_uptodate->setObjectName("lbl_uptodate");
    p.lbl_uptodate->setStyleSheet("color: #d00000;");
    p.lbl_uptodate->hide();
    layout->addWidget(p.lbl_uptodate);
    // Takes up the height left over in the fixed frame, so the rows stay together at the top.
    layout->addStretch(1);
    return p;
}

} // namespace zob
