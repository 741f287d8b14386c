/*
 * Carries texts between SidePanelTexts and the controls of the property pages, and switches the
 * apply bar. Controls are looked up by the names in the page tables once SidePages has built a
 * page. Until then the texts meant for it wait in pending_, and pageBuilt() puts them in. After
 * each filling, filled_ records what the controls show, and panelTexts() hands that record over
 * with the current texts so the two can be compared.
 */
#include "side_panel_controls.h"

#include "panel_combo_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zob {

namespace {

// Every loop over the property pages uses this list; a page left out of it would be neither filled
// nor read.
constexpr SidePage kPages[] = {SidePage::gebied, SidePage::trappenhuis, SidePage::verbinding, SidePage::label};

// A widget of another kind gives an empty text.
QString textOf(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return {};
}

void setTextOf(QWidget* w, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A box that is not editable can only choose an item: for the alignment box "midden" gives
        // index 1, and a text that no item has gives -1. The empty text also gives -1, although
        // that box has an empty item.
        if (auto* box = dynamic_cast<PanelComboBox*>(c); box && box->isEditable()) {
            box->showText(text);
        } else {
            // The alignment box: an empty text is no item chosen.
            c->setCurrentIndex(text.isEmpty() ? -1 : c->findText(text));
        }
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    }
}

// A field whose control is not found on the page is left out of the map, so later loops skip it.
template <class R> void collect(QWidget* page, std::span<const PageField<R>> fields, std::map<std::string, QWidget*>& out) {
    for (const PageField<R>& f : fields)
        if (auto* w = page->findChild<QWidget*>(f.control))
            out[f.control] = w;
}

// The name field of a page; labels have none.
QWidget* nameField(SidePages& pages, SidePage page) {
    // The accessors build a page that has no controls yet, so callers check built() first.
    switch (page) {
    case SidePage::gebied:
        return pages.gebied().ed_Gnaam;
    case SidePage::trappenhuis:
        return pages.trappenhuis().ed_Tnaam;
    case SidePage::verbinding:
        return pages.verbinding().ed_Vnaam;
    case SidePage::label:
        break;
    }
    return nullptr;
}

} // namespace

// panelAccept must already contain both buttons under these names, since setAcceptButtons() uses
// them without a check.
WindowEditControls::WindowEditControls(SidePages& pages, QWidget* panelAccept, QPushButton* btnStop,
                                       const Model& model, std::function<void(const char*, bool)> enableCommand,
                                       std::function<QComboBox*()> labelPrompt)
    : pages_(pages), panelAccept_(panelAccept),
      btnToepassen_(panelAccept->findChild<QPushButton*>("btn_toepassen")),
      btnSelect_(panelAccept->findChild<QPushButton*>("btn_select")), btnStop_(btnStop), model_(model),
      enableCommand_(std::move(enableCommand)), labelPrompt_(std::move(labelPrompt)) {
    for (SidePage p : kPages)
        if (pages_.built(p))
            pageBuilt(p);
    // The constructor takes in the pages built earlier; the hook covers later ones. It holds this
    // and cannot be removed, so this object must last as long as pages can be built.
    pages_.addBuiltHook([this](SidePage p) { pageBuilt(p); });
}

void WindowEditControls::pageBuilt(SidePage page) {
    // Creates the page's entry, which the at() calls elsewhere rely on for every built page.
    std::map<std::string, QWidget*>& controls = controls_[page];
    with_fields(page, [&](const auto& fields) { collect(pages_.panel(page), fields, controls); });
    const auto kept = pending_.find(page);
    if (kept != pending_.end()) {
        for (const auto& [control, w] : controls)
            setTextOf(w, QString::fromStdString(kept->second.text(control)));
        pending_.erase(kept);
        if (QWidget* name = nameField(pages_, page))
            lockNameWhenMixed(name);
    }
    // Comes after the kept texts are in; otherwise they would look like changes by the user.
    keepFilled(page);
}

void WindowEditControls::keepFilled(SidePage page) {
    // Read back from the controls: a text a control shows otherwise than it was given still counts as
    // untouched.
    std::map<std::string, std::string>& filled = filled_[page];
    for (const auto& [control, w] : controls_.at(page))
        filled[control] = textOf(w).toStdString();
}

void WindowEditControls::lockNameWhenMixed(QWidget* name) {
    // Works both ways: any text other than "-" makes the field writable again.
    if (auto* e = qobject_cast<QLineEdit*>(name))
        e->setReadOnly(e->text() == "-");
}

void WindowEditControls::showPanel(const SidePanelTexts& texts, std::optional<SidePage> page) {
    // The page to be shown gets its controls first; the others keep their texts until they get theirs.
    if (page)
        pages_.build(*page);
    for (SidePage p : kPages) {
        if (!pages_.built(p)) {
            // Replaces texts kept earlier, so a page built later shows only the latest selection.
            pending_[p] = texts.page(p);
            continue;
        }
        for (const auto& [control, w] : controls_.at(p))
            setTextOf(w, QString::fromStdString(texts.page(p).text(control)));
        keepFilled(p);
    }
    if (pages_.built(SidePage::label))
        pages_.label().CbTekstUitlijnen->setChecked(false);
    // Locking reads the name from the control, so it has to follow the filling.
    for (SidePage p : kPages)
        if (pages_.built(p))
            if (QWidget* name = nameField(pages_, p))
                lockNameWhenMixed(name);
    if (page)
        pages_.PageControl1->setCurrentWidget(pages_.panel(*page));
    // A selection during a calculation or an import must not take away its Stop button.
    if (!model_.busy())
        btnStop_->hide();
}

// Although const, this can build pages, and the hook then changes pending_, controls_ and filled_.
SidePanelTexts WindowEditControls::panelTexts() const {
    SidePanelTexts texts;
    for (SidePage p : kPages) {
        // Texts kept for a page are read back through its controls, which may change them (a value
        // that no item of a box has).
        if (pending_.count(p))
            pages_.build(p);
        // Pages with waiting texts were built just above, so a page still without controls was
        // never given any.
        if (!pages_.built(p)) {
            // A page never filled shows nothing.
            with_fields(p, [&texts, p](const auto& fields) {
                for (const auto& f : fields)
                    texts.page(p).fill(f.control, "");
            });
            continue;
        }
        for (const auto& [control, w] : controls_.at(p))
            texts.page(p).set(control, textOf(w).toStdString());
        texts.page(p).filled = filled_.at(p);
    }
    // Testing built() first keeps label() from building the page just to read an unticked box.
    texts.alignLabels = pages_.built(SidePage::label) && pages_.label().CbTekstUitlijnen->isChecked();
    return texts;
}

// The applied texts become the new starting point, so the next panelTexts() does not report them
// as changes again.
void WindowEditControls::pagesApplied() {
    for (SidePage p : kPages)
        if (pages_.built(p))
            keepFilled(p);
}

// Gives none while "project" or "issues" is in front.
std::optional<SidePage> WindowEditControls::shownPage() const {
    QWidget* shown = pages_.PageControl1->currentWidget();
    for (SidePage p : kPages)
        if (pages_.panel(p) == shown)
            return p;
    return std::nullopt;
}

void WindowEditControls::setAcceptBarVisible(bool visible) {
    panelAccept_->setVisible(visible);
}

// Exactly one of the two buttons is enabled, and that one is also the default.
void WindowEditControls::setAcceptButtons(bool selection) {
    btnToepassen_->setEnabled(selection);
    btnToepassen_->setDefault(selection);
    btnSelect_->setEnabled(!selection);
    btnSelect_->setDefault(!selection);
}

void WindowEditControls::setRH2PolyEnabled(bool enable) {
    enableCommand_("btRH2PolyClick", enable);
}

void WindowEditControls::setLabelPromptText(const std::string& text) {
    // The function is called each time rather than its result being kept, as the box may not exist
    // before. Qt ignores setEditText() on a box that is not editable.
    labelPrompt_()->setEditText(QString::fromStdString(text));
}

} // namespace zob
