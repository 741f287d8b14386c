#pragma once

#include "drawing/floor_plan_import.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;

namespace zob {

class UserInterface;

// The scale dialog of the floor-plan import ("bitmapfrm"): the scale of a PDF and whether its pages are
// taken in reverse order. Made once and kept, so it shows the values of the last import.
class Tbitmapfrm : public QDialog {
    Q_OBJECT

public:
    // Messages about an invalid scale go through ui.
    explicit Tbitmapfrm(UserInterface& ui, QWidget* parent = nullptr);

    // Shows the dialog modally, centred on its parent; the scale once "Ok" accepted it, none for Cancel
    // or closing.
    std::optional<PdfSchaal> ask();

    QLineEdit* edschaal() const { return edschaal_; }
    QCheckBox* cbOmkeren() const { return cbOmkeren_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btOkClick();

    UserInterface& ui_;
    QLineEdit* edschaal_ = nullptr;
    QCheckBox* cbOmkeren_ = nullptr;
    PdfSchaal schaal_;
};

} // namespace zob
