/*
 * Asks for the measures of a generated stairwell and stores them in the model. The constructor
 * builds the number fields from three tables and gives them object names, and the rest of the code
 * finds them again by those names. ask lends the model to the dialog while it is open; OK runs
 * Button1Click, which reads the fields into local variables, stops at the first one refused and
 * writes to the model after all have passed. Refusals go through refuse, which leaves the dialog
 * open with the focus on the field concerned.
 */
#include "quick_stairwell_dialog.h"

#include "model/model.h"
#include "model/user_interface.h"
#include "util/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zob {

namespace {

// One number field: naam is the object name that field() searches for, label the caption beside it
// and standaard the text it starts with.
struct Veld {
    const char* naam;
    const char* label;
    const char* standaard;
};

// The order here is the order on the screen. The names recur as plain strings in Button1Click, so
// a name changed here has to change there too; the compiler does not notice a difference.
constexpr Veld kTrapVelden[] = {
    {"Edit6", "Aantal bouwlagen", "5"},
    {"Edit9", "Aantal trappen per gebied", "1"},
    {"Edit1", "Oppervlakte hoofdbordes  [m2] ", "2.5"},
    {"Edit3", "Oppervlakte tussenbordes [m2] ", "2.5"},
    {"Edit4", "Breedte trap [m]", "1.2"},
    {"Edit5", "Aantal treden []", "20"},
    {"Edit2", "Breedte toegangsdeur [m]", "1.2"},
};
constexpr Veld kGebiedVelden[] = {
    {"ed_Goppervlakte", "Oppervlakte [m2] ", "100"},
    {"ed_Gpersonen", "Aantal personen", "75"},
};
constexpr Veld kSluisVelden[] = {
    {"Edit7", "Oppervlakte [m2] ", "8"},
    {"Edit8", "Breedte toegangsdeur [m]", "1.2"},
};

// standaard has to be one of the items: this box is not editable, so setCurrentText ignores
// another text and the first item, "geen", stays chosen.
QComboBox* brandwerendheid(const char* naam, const char* standaard) {
    auto* combo = new QComboBox;
    combo->setObjectName(naam);
    combo->addItems({"geen", "B20", "B30", "B60", "-"});
    combo->setCurrentText(standaard);
    return combo;
}

// Adds one row per table entry and moves row along, so the caller can go on below them: the seven
// entries of kTrapVelden, begun at row 0, leave row at 7 for the fire resistance box.
template <std::size_t N> void add_velden(QGridLayout* grid, int& row, const Veld (&velden)[N]) {
    for (const Veld& v : velden) {
        grid->addWidget(new QLabel(v.label), row, 0);
        auto* edit = new QLineEdit(v.standaard);
        edit->setObjectName(v.naam);
        // A message about the field names it by its caption.
        edit->setProperty("caption", QString(v.label).trimmed());
        grid->addWidget(edit, row++, 1);
    }
}

QLabel* kop(const char* tekst) {
    auto* label = new QLabel(tekst);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

Tautotrapform::Tautotrapform(UserInterface& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
    setObjectName("autotrapform");
    setWindowTitle("Trap automatisch genereren");
    auto* column = new QVBoxLayout(this);

    column->addWidget(kop("Gegevens trappenhuis"));
    auto* trap = new QGridLayout;
    int row = 0;
    add_velden(trap, row, kTrapVelden);
    trap->addWidget(new QLabel("Brandwerendheid"), row, 0);
    trap->addWidget(brandwerendheid("ComboBox1", "B30"), row++, 1);
    CheckBox1_ = new QCheckBox("Gefaseerde ontruiming");
    CheckBox1_->setObjectName("CheckBox1");
    trap->addWidget(CheckBox1_, row++, 0, 1, 2);
    column->addLayout(trap);

    column->addWidget(kop("Op trap aangewezen gebied"));
    auto* gebied = new QGridLayout;
    // Each group has a grid of its own, so the rows count from 0 again.
    row = 0;
    add_velden(gebied, row, kGebiedVelden);
    column->addLayout(gebied);

    cb_sluis_ = new QCheckBox("Voorsluis trappenhuis");
    cb_sluis_->setObjectName("cb_sluis");
    cb_sluis_->setChecked(true);
    column->addWidget(cb_sluis_);
    Panel1_ = new QWidget;
    Panel1_->setObjectName("Panel1");
    auto* sluis = new QGridLayout(Panel1_);
    sluis->setContentsMargins(0, 0, 0, 0);
    row = 0;
    add_velden(sluis, row, kSluisVelden);
    sluis->addWidget(new QLabel("Brandwerendheid []"), row, 0);
    sluis->addWidget(brandwerendheid("combo_Vbrandwh", "B20"), row++, 1);
    column->addWidget(Panel1_);
    // The box was ticked before this connection, which matches a panel that starts out visible.
    // Hiding the panel leaves the texts in its fields, and they are back when the box is ticked
    // again.
    connect(cb_sluis_, &QCheckBox::toggled, Panel1_, &QWidget::setVisible);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK");
    ok->setObjectName("Button1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("Button2");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    // OK goes to Button1Click and not straight to accept, so that a refused field keeps the dialog
    // open.
    connect(ok, &QPushButton::clicked, this, &Tautotrapform::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The search covers nested children, so the fields inside Panel1 are found as well. The name has
// to be one from the tables: for another the result is null, and read and refuse use it without a
// test.
QLineEdit* Tautotrapform::field(const char* name) const {
    return findChild<QLineEdit*>(name);
}

QComboBox* Tautotrapform::combo(const char* name) const {
    return findChild<QComboBox*>(name);
}

// model_ is set just for the time exec runs, which is when Button1Click needs it; clearing it
// afterwards leaves no pointer to a model that may go away before the next call.
bool Tautotrapform::ask(Model& model) {
    model_ = &model;
    const bool ok = exec() == QDialog::Accepted;
    model_ = nullptr;
    return ok;
}

void Tautotrapform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres the dialog again at each show. With the parent window's centre at (800, 500) and a
    // dialog of 400 by 300, whose own centre is (199, 149), the top left corner goes to (601,
    // 351).
    if (parentWidget() != nullptr)
        move(parentWidget()->window()->geometry().center() - rect().center());
}

// Returns false in all cases, so that a reading method can report and fail in one statement.
bool Tautotrapform::refuse(const char* name, const std::string& text) {
    ui_.message(text);
    field(name)->setFocus();
    return false;
}

// Counts and measures both come out as a double, so one method serves both; Button1Click casts the
// counts back to int. When the conversion throws, value keeps what it held.
bool Tautotrapform::read(const char* name, double& value, bool whole) {
    const std::string text = field(name)->text().toStdString();
    try {
        value = whole ? jstrtoint(text) : jstrtofloat(text);
        return true;
    } catch (const ConversionError&) {
        const std::string caption = field(name)->property("caption").toString().toStdString();
        return refuse(name, "Geen geldig getal bij \"" + caption + "\": " + text);
    }
}

bool Tautotrapform::read_not_negative(const char* name, double& value, bool whole) {
    // read has already shown its message when it fails, so nothing is added here. Zero passes the
    // test below.
    if (!read(name, value, whole))
        return false;
    // As on the side panel: a negative surface, width, number of steps or persons is no building, and
    // the project file refuses negative persons.
    if (value < 0)
        return refuse(name, "Het veld \"" + field(name)->property("caption").toString().toStdString() +
                                "\" mag niet negatief zijn: \"" + field(name)->text().toStdString() + "\".");
    return true;
}

void Tautotrapform::Button1Click() {
    double bouwlagen = 0, trappen = 0;
    if (!read("Edit6", bouwlagen, true) || !read("Edit9", trappen, true))
        return;
    // The limits themselves are allowed: 2 and 100 pass, 1 and 101 are refused.
    if (bouwlagen > 100 || bouwlagen < 2) {
        refuse("Edit6", "Toegestaan aantal bouwlagen tussen 2 en 100");
        return;
    }
    // More than 20 stairwells would make floor areas wider than any plan; none would make empty ones.
    if (trappen > 20 || trappen < 1) {
        refuse("Edit9", "Toegestaan aantal trappen per gebied tussen 1 en 20");
        return;
    }
    double bordes = 0, tussenbordes = 0, breedte = 0, treden = 0, deur = 0, oppervlakte = 0, personen = 0,
           sluis = 0, sluisdeur = 0;
    const bool metSluis = cb_sluis_->isChecked();
    // The chain stops at the first refusal, so the user gets one message at a time. The door width
    // of the sluis is read just when its box is ticked.
    if (!read_not_negative("Edit1", bordes, false) || !read_not_negative("Edit3", tussenbordes, false) ||
        !read_not_negative("Edit4", breedte, false) || !read_not_negative("Edit5", treden, true) ||
        !read_not_negative("Edit2", deur, false) || !read_not_negative("ed_Goppervlakte", oppervlakte, false) ||
        !read_not_negative("ed_Gpersonen", personen, true) || !read_not_negative("Edit7", sluis, false) ||
        (metSluis && !read_not_negative("Edit8", sluisdeur, false)))
        return;

    // From here on nothing can be refused, so the model never holds half of a new set of values.
    Model& m = *model_;
    m.auto_bouwlagen = static_cast<int>(bouwlagen);
    m.auto_nrtrappzone = static_cast<int>(trappen);
    m.auto_trap.ToppBovenbordes = bordes;
    m.auto_trap.ToppTussenbordes = tussenbordes;
    m.auto_trap.Tbreed = breedte;
    m.auto_trap.Tbreed_corr = breedte;
    m.auto_trap.Treden = static_cast<int>(treden);
    m.auto_tverbinding.breedheen = deur;
    m.auto_tverbinding.breedterug = deur;
    m.auto_tverbinding.brandwh = combo("ComboBox1")->currentText().toStdString();
    m.auto_fasering = CheckBox1_->isChecked();
    m.auto_gebied.oppervlakte = oppervlakte;
    m.auto_gebied.personen = static_cast<int>(personen);
    m.auto_sluis.oppervlakte = sluis;
    // Without a sluis, auto_sverbinding keeps its earlier values; auto_sluisaanwezig below records
    // whether the sluis was asked for.
    if (metSluis) {
        m.auto_sverbinding.breedheen = sluisdeur;
        m.auto_sverbinding.breedterug = sluisdeur;
        m.auto_sverbinding.brandwh = combo("combo_Vbrandwh")->currentText().toStdString();
    }
    m.auto_sluisaanwezig = metSluis;
    // Comes last because it ends the exec in ask, whose caller then finds the values in place.
    accept();
}

} // namespace zob
