/*
 * Asks for the scale of a pdf file and whether its pages are loaded in reverse order. btOkClick
 * checks the input, fills schaal_ and accepts; ask then hands schaal_ to the caller, or nothing
 * when the dialog was cancelled or closed.
 */
#include "scale_dialog.h"

#include "model/user_interface.h"
#include "util/numbers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zob {

Tbitmapfrm::Tbitmapfrm(UserInterface& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
    setObjectName("bitmapfrm");
    setWindowTitle("bitmapfrm");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Vul de schaal van het pdf bestand in ( vul 100 in voor schaal 1 : 100)"), 0, 0, 1, 2);
    edschaal_ = new QLineEdit("100");
    edschaal_->setObjectName("edschaal");
    grid->addWidget(edschaal_, 1, 0, 1, 2);
    cbOmkeren_ = new QCheckBox("Paginas in omgekeerde volgorde inladen");
    cbOmkeren_->setObjectName("cbOmkeren");
    grid->addWidget(cbOmkeren_, 2, 0, 1, 2);
    auto* ok = new QPushButton("Ok");
    ok->setObjectName("btOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("btCancel");
    grid->addWidget(ok, 3, 0);
    grid->addWidget(cancel, 3, 1);
    connect(ok, &QPushButton::clicked, this, &Tbitmapfrm::btOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<PdfSchaal> Tbitmapfrm::ask() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return schaal_;
}

void Tbitmapfrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Without a parent the window keeps the place it was given.
    if (parentWidget() != nullptr)
        move(parentWidget()->window()->geometry().center() - rect().center());
    edschaal_->setFocus();
}

void Tbitmapfrm::btOkClick() {
    // Stored before the scale is checked, which does no harm: ask returns schaal_ just after an
    // accept, and OK sets this again at each click.
    schaal_.omkerenpaginas = cbOmkeren_->isChecked();
    int waarde = 0;
    if (!Str2Int(edschaal_->text().toStdString(), waarde)) {
        ui_.message("Vul een gehele waarde in");
        edschaal_->setFocus();
        return;
    }
    // The smallest scale accepted is 51; 50, zero and negative numbers are refused, and the dialog
    // stays open for another try.
    if (waarde <= 50) {
        ui_.message("Vul een gehele waarde > 50 ");
        edschaal_->setFocus();
        return;
    }
    schaal_.pdfschaal = waarde;
    accept();
}

} // namespace zob
