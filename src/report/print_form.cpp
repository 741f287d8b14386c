/*
 * Builds the report options dialog and carries its state to and from a ReportOptions object. run
 * points options_ at the caller's object, load fills the widgets from it, and store writes the
 * widgets back when the dialog closes. The button handlers work through the same pointer, so the
 * dialog must be opened with run and not with exec directly.
 */
#include "print_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zob {

// Widgets are created without a parent; Qt gives them one when their layout is set on the dialog
// or the panel, and they are then deleted along with it.
Tprintformulier::Tprintformulier(QWidget* parent) : QDialog(parent) {
    setObjectName("printformulier");
    setWindowTitle("printformulier");
    QFont tahoma("Tahoma");
    tahoma.setPointSize(8);
    setFont(tahoma);
    resize(424, 354);

    auto* Label1 = new QLabel("Rapport opmaak:              Kies brandscenarios:");
    Label1->setObjectName("Label1");
    QFont big = Label1->font();
    big.setPixelSize(16);
    Label1->setFont(big);

    auto box = [this](const char* name, const char* caption) {
        auto* b = new QCheckBox(caption);
        b->setObjectName(name);
        return b;
    };
    // The main page is always part of the report, so this box is fixed; load and store leave it
    // out.
    CheckBox1 = box("CheckBox1", "Hoofdpagina");
    CheckBox1->setChecked(true);
    CheckBox1->setEnabled(false);
    cb_invoer = box("cb_invoer", "Invoer gegevens");
    cb_scenarios = box("cb_scenarios", "Rekenresultaten");
    cb_figuur = box("cb_figuur", "Figuren rekenmodel");
    Panel1 = new QWidget;
    Panel1->setObjectName("Panel1");
    cbAnnotaties = box("cbAnnotaties", "Model gegevens in extra figuur");
    cbPlattegronden = box("cbPlattegronden", "Plattegronden (bitmaps)");
    cb_LT100 = box("cb_LT100", "Figuur hulpmiddel paniekbeslag");
    cb_viewinstelling = box("cb_viewinstelling", "Gebruik instellingen tekenscherm");
    cb_viewinstelling->setToolTip("Gebruik instellingen tekenscherm voor het wel/niet tekenen van namen en aantallen");
    auto* Label2 = new QLabel("(zichtbare namen/aantallen)");
    Label2->setObjectName("Label2");
    // The options that matter only for figures share one panel, so that they can be hidden
    // together. The left margin sets them in under their main box.
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(16, 0, 0, 0);
    // The casts give the list one element type, without which the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(cbAnnotaties), static_cast<QWidget*>(cbPlattegronden),
                       static_cast<QWidget*>(cb_LT100), static_cast<QWidget*>(cb_viewinstelling),
                       static_cast<QWidget*>(Label2)})
        panel->addWidget(w);

    keuzelijst = new QListWidget;
    keuzelijst->setObjectName("keuzelijst");

    auto* left = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(cb_invoer),
                       static_cast<QWidget*>(cb_scenarios), static_cast<QWidget*>(cb_figuur), Panel1})
        left->addWidget(w);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(keuzelijst, 1);

    auto* Button1 = new QPushButton("Ok");
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    auto* Button2 = new QPushButton("Cancel");
    Button2->setObjectName("Button2");
    auto* Button3 = new QPushButton("selecteer alles/niets");
    Button3->setObjectName("Button3");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // The choices are stored before the dialog closes, while options_ is still set.
    connect(Button1, &QPushButton::clicked, this, [this] {
        store(*options_);
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Button3Click works on the options and not on the widgets. The boxes are therefore stored
    // first, or load would undo what the user had changed since opening.
    connect(Button3, &QPushButton::clicked, this, [this] {
        store(*options_);
        options_->Button3Click();
        load(*options_);
    });
    // The clicked signal comes from the user only, not from setChecked, which is why load sets the
    // panel's visibility itself.
    connect(cb_figuur, &QCheckBox::clicked, this, [this] { Panel1->setVisible(cb_figuur->isChecked()); });
}

void Tprintformulier::load(const ReportOptions& o) {
    cb_invoer->setChecked(o.cb_invoer);
    cb_scenarios->setChecked(o.cb_scenarios);
    cb_figuur->setChecked(o.cb_figuur);
    Panel1->setVisible(o.Panel1_visible);
    cbAnnotaties->setChecked(o.cbAnnotaties);
    cbPlattegronden->setChecked(o.cbPlattegronden);
    cb_LT100->setChecked(o.cb_LT100);
    // Whether this box can be used is decided in the options; store does not write it back.
    cb_LT100->setEnabled(o.cb_LT100_enabled);
    cb_viewinstelling->setChecked(o.cb_viewinstelling);
    // The list is rebuilt in the order of the options, because store matches rows by position.
    keuzelijst->clear();
    for (const ScenarioMark& mark : o.keuzelijst) {
        // Passing the list as parent also adds the item to it.
        auto* item = new QListWidgetItem(QString::fromStdString(mark.entry.naam), keuzelijst);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(mark.checked ? Qt::Checked : Qt::Unchecked);
    }
}

void Tprintformulier::store(ReportOptions& o) const {
    o.cb_invoer = cb_invoer->isChecked();
    o.cb_scenarios = cb_scenarios->isChecked();
    o.cb_figuur = cb_figuur->isChecked();
    // Taken from the box and not from the panel, since Qt reports a child as not visible once its
    // dialog is closed.
    o.Panel1_visible = cb_figuur->isChecked();
    o.cbAnnotaties = cbAnnotaties->isChecked();
    o.cbPlattegronden = cbPlattegronden->isChecked();
    o.cb_LT100 = cb_LT100->isChecked();
    o.cb_viewinstelling = cb_viewinstelling->isChecked();
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (int i = 0; i < keuzelijst->count() && i < static_cast<int>(o.keuzelijst.size()); ++i)
        o.keuzelijst[i].checked = keuzelijst->item(i)->checkState() == Qt::Checked;
}

// The options object must live until this returns, which exec delays until the user closes the
// dialog.
bool Tprintformulier::run(ReportOptions& options) {
    options_ = &options;
    load(options);
    const bool ok = exec() == QDialog::Accepted;
    // The boxes keep their state from one report to the next, also after Cancel.
    store(options);
    // The pointer is valid only while the dialog is shown, as the caller owns the options.
    options_ = nullptr;
    return ok;
}

} // namespace zob
