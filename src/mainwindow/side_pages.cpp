#include "side_pages.h"

#include "text_edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zob {

namespace {

// A page whose fields are caption and control pairs.
struct FormPage {
    QWidget* page;
    QFormLayout* form;

    FormPage(QTabWidget* tabs, const char* name, const char* title)
        : page(new QWidget), form(new QFormLayout) {
        page->setObjectName(name);
        form->setContentsMargins(6, 8, 6, 6);
        form->setVerticalSpacing(4);
        form->setLabelAlignment(Qt::AlignLeft);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        page->setLayout(form);
        tabs->addTab(page, title);
    }

    QLineEdit* edit(const char* caption, const char* name, int maxLength = 0) {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        form->addRow(caption, e);
        return e;
    }

    QComboBox* combo(const char* caption, const char* name, const QStringList& items, int maxLength = 0) {
        auto* c = new QComboBox;
        c->setObjectName(name);
        c->setEditable(true);
        c->addItems(items);
        c->setCurrentIndex(-1);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(4);
        if (maxLength > 0)
            c->lineEdit()->setMaxLength(maxLength);
        form->addRow(caption, c);
        return c;
    }

    void hideLastRow() { form->setRowVisible(form->rowCount() - 1, false); }
};

ProjectPage project_page(QTabWidget* tabs) {
    FormPage p(tabs, "panel_project", "project");
    ProjectPage page;
    page.panel_project = p.page;
    page.ed_project = p.edit("Project", "ed_project", 60);
    page.ed_variant = p.edit("Variant", "ed_variant", 60);
    page.memo_omschrijving = new GuardedPlainTextEdit;
    page.memo_omschrijving->setObjectName("memo_omschrijving");
    p.form->addRow(new QLabel("Omschrijving"));
    p.form->addRow(page.memo_omschrijving);
    return page;
}

AreaPage area_page(QTabWidget* tabs) {
    FormPage p(tabs, "panel_gebied", "gebied");
    AreaPage page;
    page.panel_gebied = p.page;
    page.lblFigopp = new QLabel;
    page.lblFigopp->setObjectName("lblFigopp");
    p.form->addRow(page.lblFigopp);
    page.ed_Gnaam = p.edit("Naam", "ed_Gnaam", 15);
    page.ed_Gnivo = p.edit("Nivo [m]", "ed_Gnivo");
    page.ed_Goppervlakte = p.edit("Opvang opp [m2]", "ed_Goppervlakte");
    page.ed_Gpersonen = p.edit("Personen", "ed_Gpersonen");
    page.combo_Gbijeenkomst = p.combo("Bijeenkomstfunctie", "combo_Gbijeenkomst", {"JA", "NEE", "-"});
    page.combo_Uopvang = p.combo("Opvangcap. (pers/m2)", "combo_Uopvang", {"4", "2", "-"});
    page.combo_Gvluchtroute =
        p.combo("Beschermde vluchtroute", "combo_Gvluchtroute", {"NEE", "JA", "EXTRA", "-"});
    page.combo_gefaseerd = p.combo("Ontruimingszone", "combo_gefaseerd",
                                   {"-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-"}, 12);
    page.combo_vultijd = p.combo("Beschikbaarheid route s", "combo_vultijd",
                                 {"60", "90", "120", "150", "180", "210", "-"}, 12);
    page.combo_hellend = p.combo("Hellende vloer", "combo_hellend", {"", "JA", "NEE", "-"}, 12);
    return page;
}

IssuesPage issues_page(QTabWidget* tabs) {
    IssuesPage page;
    page.panel_fout = new QWidget;
    page.panel_fout->setObjectName("panel_fout");
    auto* layout = new QVBoxLayout(page.panel_fout);
    layout->setContentsMargins(6, 8, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(new QLabel("Klik om object in de viewer te selecteren"));
    layout->addWidget(new QLabel("Dubbelklik om de objecten te centreren"));
    page.lbl_find = new QLabel("Zoeken");
    page.lbl_find->setObjectName("lbl_find");
    page.ed_find = new QLineEdit;
    page.ed_find->setObjectName("ed_find");
    page.lbl_find->hide();
    page.ed_find->hide();
    layout->addWidget(page.lbl_find);
    layout->addWidget(page.ed_find);
    page.foutlist = new QListWidget;
    page.foutlist->setObjectName("foutlist");
    page.foutlist->setToolTip(
        "Click regel om object te selecteren; dubbel-click om het object te centreren in de tekening");
    page.foutlist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page.foutlist->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    page.foutlist->setUniformItemSizes(true);
    layout->addWidget(page.foutlist, 1);
    page.btn_checkmodel = new QPushButton("Suggesties probleemoplossing");
    page.btn_checkmodel->setObjectName("btn_checkmodel");
    layout->addWidget(page.btn_checkmodel);
    tabs->addTab(page.panel_fout, "issues");
    return page;
}

StairPage stair_page(QTabWidget* tabs) {
    FormPage p(tabs, "panel_trappenhuis", "trappenhuis");
    StairPage page;
    page.panel_trappenhuis = p.page;
    page.ed_Tnaam = p.edit("Naam", "ed_Tnaam", 15);
    page.ed_Tnivo = p.edit("Nivo [m]", "ed_Tnivo");
    page.ed_Tbreed = p.edit("Breedte trap [m]", "ed_Tbreed");
    page.ed_Tbreed_corr = p.edit("Gecorr. breedte trap [m]", "ed_Tbreed_corr");
    page.ed_ToppBovenbordes = p.edit("Oppervl. hoofdbordes [m2]", "ed_ToppBovenbordes");
    page.ed_Topptussenbordes = p.edit("Oppervl. tussenbordes [m2]", "ed_Topptussenbordes");
    page.ed_Treden = p.edit("Aantal treden", "ed_Treden");
    page.combo_Tvvr = p.combo("Veiligheidsvluchtroute", "combo_Tvvr", {"JA", "NEE", "-"});
    page.combo_Teindstuk = p.combo("Trapuitg. via aangr. gebied", "combo_Teindstuk", {"JA", "NEE", "-"});
    p.hideLastRow();
    return page;
}

ConnectionPage connection_page(QTabWidget* tabs) {
    FormPage p(tabs, "panel_verbinding", "verbinding");
    ConnectionPage page;
    page.panel_verbinding = p.page;
    page.ed_Vnaam = p.edit("Naam", "ed_Vnaam", 15);
    page.ed_Vvan = p.edit("Van", "ed_Vvan");
    page.ed_Vvan->setReadOnly(true);
    page.ed_Vnaar = p.edit("Naar", "ed_Vnaar");
    page.ed_Vnaar->setReadOnly(true);
    page.combo_Vbrandwh =
        p.combo("Brandwerendheid \u2265", "combo_Vbrandwh", {"geen", "B20", "B30", "B60", "-"});
    page.combo_Vtypeheen = p.combo("Type(heen)", "combo_Vtypeheen", {});
    page.ed_Vbreedheen = p.edit("Breedte [m]", "ed_Vbreedheen");
    page.combo_Vtypeterug = p.combo("Type(terug)", "combo_Vtypeterug", {});
    page.ed_Vbreedterug = p.edit("Breedte [m]", "ed_Vbreedterug");
    page.ed_maxpersheen = p.edit("Max. pers. heen", "ed_maxpersheen");
    p.hideLastRow();
    page.ed_maxpersterug = p.edit("Max. pers. terug", "ed_maxpersterug");
    p.hideLastRow();
    return page;
}

LabelPage label_page(QTabWidget* tabs) {
    FormPage p(tabs, "panel_label", "label");
    LabelPage page;
    page.panel_label = p.page;
    page.edTekst = p.edit("Tekst", "edTekst");
    page.edFontSize = p.edit("fontsize", "edFontSize");
    page.edHoek = p.edit("hoek", "edHoek");
    page.cbLabelAlign = p.combo("Tekst uitlijning", "cbLabelAlign", {"links", "midden", "rechts", "-", ""});
    page.cbLabelAlign->setEditable(false);
    page.CbTekstUitlijnen = new QCheckBox("Alle teksten op elkaar uitlijnen");
    page.CbTekstUitlijnen->setObjectName("CbTekstUitlijnen");
    p.form->addRow(page.CbTekstUitlijnen);
    return page;
}

} // namespace

SidePages build_side_pages(QWidget* parent) {
    SidePages pages;
    pages.PageControl1 = new QTabWidget(parent);
    pages.PageControl1->setObjectName("PageControl1");
    pages.PageControl1->setUsesScrollButtons(true);
    pages.PageControl1->setElideMode(Qt::ElideNone);
    pages.project = project_page(pages.PageControl1);
    pages.gebied = area_page(pages.PageControl1);
    pages.issues = issues_page(pages.PageControl1);
    pages.trappenhuis = stair_page(pages.PageControl1);
    pages.verbinding = connection_page(pages.PageControl1);
    pages.label = label_page(pages.PageControl1);
    return pages;
}

} // namespace zob
