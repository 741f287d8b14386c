#pragma once

#include "drawing/page_tables.h"

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zob {

// The controls of the side panel's pages, named as the rest of the program refers to them.
struct ProjectPage {
    QWidget* panel_project = nullptr;
    QLineEdit* ed_project = nullptr;
    QLineEdit* ed_variant = nullptr;
    QPlainTextEdit* memo_omschrijving = nullptr;
};

struct AreaPage {
    QWidget* panel_gebied = nullptr;
    QLabel* lblFigopp = nullptr;
    QLineEdit* ed_Gnaam = nullptr;
    QLineEdit* ed_Gnivo = nullptr;
    QLineEdit* ed_Goppervlakte = nullptr;
    QLineEdit* ed_Gpersonen = nullptr;
    QComboBox* combo_Gbijeenkomst = nullptr;
    QComboBox* combo_Uopvang = nullptr;
    QComboBox* combo_Gvluchtroute = nullptr;
    QComboBox* combo_gefaseerd = nullptr;
    QComboBox* combo_vultijd = nullptr;
    QComboBox* combo_hellend = nullptr;
};

struct IssuesPage {
    QWidget* panel_fout = nullptr;
    QListWidget* foutlist = nullptr;
    QLabel* lbl_find = nullptr;
    QLineEdit* ed_find = nullptr;
    QPushButton* btn_checkmodel = nullptr;
};

struct StairPage {
    QWidget* panel_trappenhuis = nullptr;
    QLineEdit* ed_Tnaam = nullptr;
    QLineEdit* ed_Tnivo = nullptr;
    QLineEdit* ed_Tbreed = nullptr;
    QLineEdit* ed_Tbreed_corr = nullptr;
    QLineEdit* ed_ToppBovenbordes = nullptr;
    QLineEdit* ed_Topptussenbordes = nullptr;
    QLineEdit* ed_Treden = nullptr;
    QComboBox* combo_Tvvr = nullptr;
    QComboBox* combo_Teindstuk = nullptr;
};

struct ConnectionPage {
    QWidget* panel_verbinding = nullptr;
    QLineEdit* ed_Vnaam = nullptr;
    QLineEdit* ed_Vvan = nullptr;
    QLineEdit* ed_Vnaar = nullptr;
    QComboBox* combo_Vbrandwh = nullptr;
    QComboBox* combo_Vtypeheen = nullptr;
    QLineEdit* ed_Vbreedheen = nullptr;
    QComboBox* combo_Vtypeterug = nullptr;
    QLineEdit* ed_Vbreedterug = nullptr;
    QLineEdit* ed_maxpersheen = nullptr;
    QLineEdit* ed_maxpersterug = nullptr;
};

struct LabelPage {
    QWidget* panel_label = nullptr;
    QLineEdit* edTekst = nullptr;
    QLineEdit* edFontSize = nullptr;
    QLineEdit* edHoek = nullptr;
    QComboBox* cbLabelAlign = nullptr;
    QCheckBox* CbTekstUitlijnen = nullptr;
};

// The page control with its pages in tab order: project, gebied, issues, trappenhuis, verbinding,
// label. The pages "project" and "issues" are made at once. The four property pages start as empty
// panels and get their controls when first shown or first asked for: their many boxes took a large
// share of the start-up, and a session often never shows some of them.
class SidePages {
public:
    explicit SidePages(QWidget* parent);
    SidePages(const SidePages&) = delete;
    SidePages& operator=(const SidePages&) = delete;

    QTabWidget* PageControl1 = nullptr;
    ProjectPage project;
    IssuesPage issues;

    // The property pages' controls, made first when needed.
    const AreaPage& gebied();
    const StairPage& trappenhuis();
    const ConnectionPage& verbinding();
    const LabelPage& label();

    // The panel of a property page, its controls made or not.
    QWidget* panel(SidePage page) const;
    bool built(SidePage page) const;
    // Makes the page's controls unless they are there.
    void build(SidePage page);
    // Runs after the controls of a property page have been made, in the order added: the wiring of
    // the window and the texts the page should show.
    void addBuiltHook(std::function<void(SidePage)> hook);

private:
    // After the controls of a page made late: Tab goes through the pages in tab order, as when all
    // pages are made at once.
    void placeInTabOrder(SidePage page);

    AreaPage gebied_;
    StairPage trappenhuis_;
    ConnectionPage verbinding_;
    LabelPage label_;
    std::array<QWidget*, 4> panels_{};
    std::array<bool, 4> built_{};
    std::vector<std::function<void(SidePage)>> hooks_;
};

} // namespace zob
