/*
 * Builds the side panel's page control and the controls on its pages. The constructor adds six
 * panels in tab order and fills "project" and "issues" at once; the other four stay empty until
 * build() runs, either because their tab becomes current or because an accessor such as gebied()
 * is called. build() marks the page as built, makes its controls through the matching page
 * function, puts them in the tab order and then runs the hooks. The panels and built flags share
 * one index, the value of SidePage. Everything made here ends up owned by the page control through
 * Qt's parent chain.
 */
#include "side_pages.h"

#include "panel_combo_box.h"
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

#include <algorithm>

namespace zob {

namespace {

// An empty page of the page control.
QWidget* add_panel(QTabWidget* tabs, const char* name, const char* title) {
    auto* panel = new QWidget;
    panel->setObjectName(name);
    // The order of these calls is the order of the tabs, which placeInTabOrder() walks backwards
    // by index.
    tabs->addTab(panel, title);
    return panel;
}

// A page whose fields are caption and control pairs.
struct FormPage {
    QWidget* page;
    QFormLayout* form;

    // The panel must not have a layout yet, as Qt refuses to set a second one.
    explicit FormPage(QWidget* panel) : page(panel), form(new QFormLayout) {
        form->setContentsMargins(6, 8, 6, 6);
        form->setVerticalSpacing(4);
        form->setLabelAlignment(Qt::AlignLeft);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        // A caption too long for the panel's width goes above its field instead of being cut off.
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
        // The panel owns the layout from here on. Rows added later make their controls children of
        // the panel, which is what lets them be found there by object name.
        page->setLayout(form);
    }

    // A maxLength of 0 means no limit. A limit holds for what the user types or pastes; a longer
    // text set by the program is accepted.
    QLineEdit* edit(const char* caption, const char* name, int maxLength = 0) {
        QLineEdit* e = maxLength > 0 ? new LimitedLineEdit(maxLength) : new QLineEdit;
        e->setObjectName(name);
        form->addRow(caption, e);
        return e;
    }

    QComboBox* combo(const char* caption, const char* name, const QStringList& items, int maxLength = 0) {
        auto* c = new PanelComboBox;
        c->setObjectName(name);
        c->setEditable(true);
        if (maxLength > 0)
            c->setLineEdit(new LimitedLineEdit(maxLength));
        c->addItems(items);
        // Must come after addItems(): the first items put into an empty box make item 0 current,
        // and the box would start with a value nobody chose.
        c->setCurrentIndex(-1);
        // The width follows a minimum of 4 characters instead of the longest item, so a long item
        // does not force the panel wider.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(4);
        form->addRow(caption, c);
        return c;
    }

    // Works on the row added last, so it has to be called right after that row. The control still
    // exists and keeps its name; on the stair page it hides row 8 of rows 0 to 8.
    void hideLastRow() { form->setRowVisible(form->rowCount() - 1, false); }
};

ProjectPage project_page(QWidget* panel) {
    FormPage p(panel);
    ProjectPage page;
    page.panel_project = p.page;
    page.ed_project = p.edit("Project", "ed_project", 60);
    page.ed_variant = p.edit("Variant", "ed_variant", 60);
    page.memo_omschrijving = new GuardedPlainTextEdit;
    page.memo_omschrijving->setObjectName("memo_omschrijving");
    p.form->addRow(new QLabel("Omschrijving"));
    // A row added without a caption spans both columns, so the memo gets the full width below its
    // heading.
    p.form->addRow(page.memo_omschrijving);
    return page;
}

AreaPage area_page(QWidget* panel) {
    FormPage p(panel);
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
    // This box and the two after it limit typing to 12 characters; the three above have no limit.
    page.combo_gefaseerd = p.combo("Ontruimingszone", "combo_gefaseerd",
                                   {"-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-"}, 12);
    page.combo_vultijd = p.combo("Beschikbaarheid route s", "combo_vultijd",
                                 {"60", "90", "120", "150", "180", "210", "-"}, 12);
    page.combo_hellend = p.combo("Hellende vloer", "combo_hellend", {"", "JA", "NEE", "-"}, 12);
    return page;
}

IssuesPage issues_page(QWidget* panel) {
    IssuesPage page;
    page.panel_fout = panel;
    auto* layout = new QVBoxLayout(page.panel_fout);
    layout->setContentsMargins(6, 8, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(new QLabel("Klik om object in de viewer te selecteren"));
    layout->addWidget(new QLabel("Dubbelklik om de objecten te centreren"));
    page.lbl_find = new QLabel("Zoeken");
    page.lbl_find->setObjectName("lbl_find");
    page.ed_find = new QLineEdit;
    page.ed_find->setObjectName("ed_find");
    // Hidden explicitly, because Qt shows the other children along with their page but leaves
    // these two hidden until something shows them.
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
    // Qt measures one item and takes that size for the whole list, which keeps long lists quick;
    // items must therefore not differ in height.
    page.foutlist->setUniformItemSizes(true);
    // With the only stretch factor in the layout, the list takes the height left over by the other
    // widgets.
    layout->addWidget(page.foutlist, 1);
    page.btn_checkmodel = new QPushButton("Suggesties probleemoplossing");
    page.btn_checkmodel->setObjectName("btn_checkmodel");
    layout->addWidget(page.btn_checkmodel);
    return page;
}

StairPage stair_page(QWidget* panel) {
    FormPage p(panel);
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
    // Hides combo_Teindstuk, which stays in the page struct and can still be filled and read.
    p.hideLastRow();
    return page;
}

ConnectionPage connection_page(QWidget* panel) {
    FormPage p(panel);
    ConnectionPage page;
    page.panel_verbinding = p.page;
    page.ed_Vnaam = p.edit("Naam", "ed_Vnaam", 15);
    page.ed_Vvan = p.edit("Van", "ed_Vvan");
    page.ed_Vvan->setReadOnly(true);
    page.ed_Vnaar = p.edit("Naar", "ed_Vnaar");
    page.ed_Vnaar->setReadOnly(true);
    page.combo_Vbrandwh =
        p.combo("Brandwerendheid \u2265", "combo_Vbrandwh", {"geen", "B20", "B30", "B60", "-"});
    // Both type boxes are made without items, so code that adds them has to wait until the page is
    // built, for instance in a built hook.
    page.combo_Vtypeheen = p.combo("Type(heen)", "combo_Vtypeheen", {});
    page.ed_Vbreedheen = p.edit("Breedte [m]", "ed_Vbreedheen");
    page.combo_Vtypeterug = p.combo("Type(terug)", "combo_Vtypeterug", {});
    page.ed_Vbreedterug = p.edit("Breedte [m]", "ed_Vbreedterug");
    page.ed_maxpersheen = p.edit("Max. pers. heen", "ed_maxpersheen");
    // Each of the two rows is hidden before the next one is added, since hideLastRow() reaches
    // only the last.
    p.hideLastRow();
    page.ed_maxpersterug = p.edit("Max. pers. terug", "ed_maxpersterug");
    p.hideLastRow();
    return page;
}

LabelPage label_page(QWidget* panel) {
    FormPage p(panel);
    LabelPage page;
    page.panel_label = p.page;
    page.edTekst = p.edit("Tekst", "edTekst");
    page.edFontSize = p.edit("fontsize", "edFontSize");
    page.edHoek = p.edit("hoek", "edHoek");
    page.cbLabelAlign = p.combo("Tekst uitlijning", "cbLabelAlign", {"links", "midden", "rechts", "-", ""});
    // combo() makes every box editable. This one is switched back, so it can show only one of its
    // items, and setting its text means choosing an item.
    page.cbLabelAlign->setEditable(false);
    page.CbTekstUitlijnen = new QCheckBox("Alle teksten op elkaar uitlijnen");
    page.CbTekstUitlijnen->setObjectName("CbTekstUitlijnen");
    p.form->addRow(page.CbTekstUitlijnen);
    return page;
}


// The widgets of a page that Tab stops at, in the order of the focus chain.
std::vector<QWidget*> tab_stops(QWidget* page) {
    // Follows the focus chain from the page until it meets a widget outside the page, so controls
    // further along the chain are not seen. Widgets with a focus proxy are left out, such as the
    // line edit inside an editable box, which hands its focus to the box. An empty result makes
    // placeInTabOrder() try the page before.
    std::vector<QWidget*> stops;
    for (QWidget* w = page->nextInFocusChain(); w != page && page->isAncestorOf(w); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops.push_back(w);
    return stops;
}

// The values of SidePage have to stay within 0 to 3, as they index arrays of four without a check.
constexpr std::size_t slot(SidePage page) {
    return static_cast<std::size_t>(page);
}

} // namespace

SidePages::SidePages(QWidget* parent) : PageControl1(new QTabWidget(parent)) {
    PageControl1->setObjectName("PageControl1");
    PageControl1->setUsesScrollButtons(true);
    PageControl1->setElideMode(Qt::ElideNone);
    project = project_page(add_panel(PageControl1, "panel_project", "project"));
    panels_[slot(SidePage::gebied)] = add_panel(PageControl1, "panel_gebied", "gebied");
    issues = issues_page(add_panel(PageControl1, "panel_fout", "issues"));
    panels_[slot(SidePage::trappenhuis)] = add_panel(PageControl1, "panel_trappenhuis", "trappenhuis");
    panels_[slot(SidePage::verbinding)] = add_panel(PageControl1, "panel_verbinding", "verbinding");
    panels_[slot(SidePage::label)] = add_panel(PageControl1, "panel_label", "label");
    // The lambda holds this, so the object must live as long as the page control can change tabs.
    // For "project", "issues" or no tab at all no panel matches and nothing is built.
    QObject::connect(PageControl1, &QTabWidget::currentChanged, PageControl1, [this](int index) {
        for (SidePage page : {SidePage::gebied, SidePage::trappenhuis, SidePage::verbinding, SidePage::label})
            if (PageControl1->widget(index) == panel(page))
                build(page);
    });
}

// Like the other three accessors, this may build the page and run the hooks on its first call. The
// reference is to a member and stays valid as long as this object.
const AreaPage& SidePages::gebied() {
    build(SidePage::gebied);
    return gebied_;
}

const StairPage& SidePages::trappenhuis() {
    build(SidePage::trappenhuis);
    return trappenhuis_;
}

const ConnectionPage& SidePages::verbinding() {
    build(SidePage::verbinding);
    return verbinding_;
}

const LabelPage& SidePages::label() {
    build(SidePage::label);
    return label_;
}

QWidget* SidePages::panel(SidePage page) const {
    return panels_[slot(page)];
}

// Already true while the hooks run for the page, so a hook may use the page's accessor.
bool SidePages::built(SidePage page) const {
    return built_[slot(page)];
}

// A hook is not run for pages built before it was added; the caller has to handle those itself, as
// the constructor of WindowEditControls does.
void SidePages::addBuiltHook(std::function<void(SidePage)> hook) {
    hooks_.push_back(std::move(hook));
}

void SidePages::build(SidePage page) {
    if (built(page))
        return;
    // Set before anything is made, so that a hook that asks for this page again returns at once
    // instead of building it twice and recursing.
    built_[slot(page)] = true;
    QWidget* p = panel(page);
    switch (page) {
    case SidePage::gebied:
        gebied_ = area_page(p);
        break;
    case SidePage::trappenhuis:
        trappenhuis_ = stair_page(p);
        break;
    case SidePage::verbinding:
        verbinding_ = connection_page(p);
        break;
    case SidePage::label:
        label_ = label_page(p);
        break;
    }
    // Controls put on a shown panel would otherwise appear only once the event loop has run.
    if (p->isVisible())
        for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
                w->show();
    placeInTabOrder(page);
    // Hooks come last, when the controls exist and have their place in the tab order. A hook must
    // not add another hook: that could move the vector's storage during this loop.
    for (const auto& hook : hooks_)
        hook(page);
}

// Example: "verbinding" is tab 4. If "trappenhuis" (3) has no controls it is skipped, and the
// search ends at "issues" (2), whose last tab stop becomes the starting point.
void SidePages::placeInTabOrder(SidePage page) {
    // The last tab stop of the nearest page before this one that has its controls; those of a page made
    // at once, or placed here before, follow its panel in the focus chain.
    QWidget* before = nullptr;
    for (int i = PageControl1->indexOf(panel(page)) - 1; i >= 0 && !before; --i) {
        QWidget* earlier = PageControl1->widget(i);
        // "project" and "issues" are not in panels_, so the search gives end() and they count as
        // having their controls.
        const auto at = std::find(panels_.begin(), panels_.end(), earlier);
        if (at != panels_.end() && !built_[static_cast<std::size_t>(at - panels_.begin())])
            continue;
        const std::vector<QWidget*> stops = tab_stops(earlier);
        if (!stops.empty())
            before = stops.back();
    }
    // Without an earlier tab stop the focus chain stays as Qt made it.
    if (!before)
        return;
    // The new controls came last in the focus chain, in the order they were made. The lists that drop
    // down from boxes are windows of their own.
    for (QWidget* w : panel(page)->findChildren<QWidget*>()) {
        // setTabOrder() needs both widgets in the same window, hence the window test.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->window() != before->window())
            continue;
        // Puts w directly after before; moving before along keeps the controls in sequence instead
        // of reversing them.
        QWidget::setTabOrder(before, w);
        before = w;
    }
}

} // namespace zob
