/*
 * A modal prompt built around an editable combo box. ask() lends the addresses of the caller's
 * variables to the button handlers while exec() runs; the handlers write through them straight
 * away, and the result of exec() is not passed on. A caller therefore recognises a cancelled
 * prompt by its empty text.
 */
#include "label_prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zob {

Tvraag_tekst::Tvraag_tekst(QWidget* parent) : QDialog(parent) {
    setObjectName("vraag_tekst");
    setWindowTitle("Tekst invoeren");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Voer de tekst in"), 0, 0, 1, 2);
    combo_tekst_ = new QComboBox;
    combo_tekst_->setObjectName("combo_tekst");
    combo_tekst_->setEditable(true);
    // Ok adds the text itself, also when it is empty or already listed.
    combo_tekst_->setInsertPolicy(QComboBox::NoInsert);
    combo_tekst_->setMinimumWidth(300);
    grid->addWidget(combo_tekst_, 1, 0, 1, 2);
    cb_herhaalfontsize_ = new QCheckBox("herhaal font size");
    cb_herhaalfontsize_->setObjectName("cb_herhaalfontsize");
    cb_herhaalfontsize_->setChecked(true);
    grid->addWidget(cb_herhaalfontsize_, 2, 0, 1, 2);
    auto* ok = new QPushButton("Ok");
    ok->setObjectName("Button1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("Button2");
    grid->addWidget(ok, 3, 0);
    grid->addWidget(cancel, 3, 1);
    connect(ok, &QPushButton::clicked, this, &Tvraag_tekst::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &Tvraag_tekst::Button2Click);
}

// The pointers are reset because the caller's variables may be gone after the call; the handlers
// test for null in case the dialog is shown without ask().
void Tvraag_tekst::ask(std::string& glob_tekst, bool& herhaal_fontsize) {
    glob_tekst_ = &glob_tekst;
    herhaal_fontsize_ = &herhaal_fontsize;
    exec();
    glob_tekst_ = nullptr;
    herhaal_fontsize_ = nullptr;
}

void Tvraag_tekst::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Lines up both middles: with the parent's middle at (800, 500), a dialog of 340 by 140 moves
    // to (631, 431).
    if (parentWidget() != nullptr)
        move(parentWidget()->window()->geometry().center() - rect().center());
    combo_tekst_->setFocus();
}

void Tvraag_tekst::Button1Click() {
    // The text is read before the list changes and put back afterwards, so it still stands in the
    // field at the next prompt.
    const QString text = combo_tekst_->currentText();
    if (glob_tekst_ != nullptr)
        *glob_tekst_ = text.toStdString();
    combo_tekst_->addItem(text);
    combo_tekst_->setEditText(text);
    if (herhaal_fontsize_ != nullptr)
        *herhaal_fontsize_ = cb_herhaalfontsize_->isChecked();
    accept();
}

// Esc and the title bar's close button go to reject() without passing here.
void Tvraag_tekst::Button2Click() {
    if (glob_tekst_ != nullptr)
        glob_tekst_->clear();
    reject();
}

} // namespace zob
