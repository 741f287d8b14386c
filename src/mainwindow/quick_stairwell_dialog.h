#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace zob {

struct Model;
class UserInterface;

// The dialog of the quick stairwell generator ("Trap automatisch genereren"). It is made once and kept,
// so its fields hold the values of the last generation.
class Tautotrapform : public QDialog {
    Q_OBJECT

public:
    // Messages about invalid fields go through ui.
    explicit Tautotrapform(UserInterface& ui, QWidget* parent = nullptr);

    // Shows the dialog modally, centred on its parent. OK with valid fields stores them in the model's
    // generator values and returns true; Cancel or closing returns false and stores nothing.
    bool ask(Model& model);

    QLineEdit* field(const char* name) const;
    QComboBox* combo(const char* name) const;
    QCheckBox* cb_sluis() const { return cb_sluis_; }
    QWidget* Panel1() const { return Panel1_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    // Reads a decimal (whole when whole is set) from the named field into value; when the field holds no
    // number, names the field in a message, gives it the focus and returns false.
    bool read(const char* name, double& value, bool whole);
    // As read, and refuses a negative value in the same way.
    bool read_not_negative(const char* name, double& value, bool whole);
    bool refuse(const char* name, const std::string& text);

    UserInterface& ui_;
    Model* model_ = nullptr;
    QCheckBox* cb_sluis_ = nullptr;
    QCheckBox* CheckBox1_ = nullptr;
    QWidget* Panel1_ = nullptr;
};

} // namespace zob
