#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;

namespace zob {

// The prompt for the text of a new free label ("Tekst invoeren"). Its list keeps every text entered
// with Ok during this run, duplicates and empty texts included.
class Tvraag_tekst : public QDialog {
    Q_OBJECT

public:
    explicit Tvraag_tekst(QWidget* parent = nullptr);

    // Shows the prompt modally, centred on its parent. Ok puts the text in glob_tekst and the check box
    // in herhaal_fontsize; Cancel empties glob_tekst; closing it otherwise changes neither.
    void ask(std::string& glob_tekst, bool& herhaal_fontsize);

    QComboBox* combo_tekst() const { return combo_tekst_; }
    QCheckBox* cb_herhaalfontsize() const { return cb_herhaalfontsize_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    void Button2Click();

    QComboBox* combo_tekst_ = nullptr;
    QCheckBox* cb_herhaalfontsize_ = nullptr;
    std::string* glob_tekst_ = nullptr;
    bool* herhaal_fontsize_ = nullptr;
};

} // namespace zob
