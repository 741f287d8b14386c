#include "side_panel_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zob {

namespace {

constexpr SidePage kPages[] = {SidePage::gebied, SidePage::trappenhuis, SidePage::verbinding, SidePage::label};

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
        if (c->isEditable()) {
            c->setCurrentIndex(c->findText(text));
            c->setEditText(text);
        } else {
            // The alignment box: an empty text is no item chosen.
            c->setCurrentIndex(text.isEmpty() ? -1 : c->findText(text));
        }
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    }
}

template <class R> void collect(QWidget* page, std::span<const PageField<R>> fields, std::map<std::string, QWidget*>& out) {
    for (const PageField<R>& f : fields)
        if (auto* w = page->findChild<QWidget*>(f.control))
            out[f.control] = w;
}

} // namespace

WindowEditControls::WindowEditControls(const SidePages& pages, QWidget* panelAccept, QPushButton* btnStop,
                                       const Model& model, std::function<void(const char*, bool)> enableCommand,
                                       QComboBox* labelPrompt)
    : pages_(pages), panelAccept_(panelAccept),
      btnToepassen_(panelAccept->findChild<QPushButton*>("btn_toepassen")),
      btnSelect_(panelAccept->findChild<QPushButton*>("btn_select")), btnStop_(btnStop), model_(model),
      enableCommand_(std::move(enableCommand)), labelPrompt_(labelPrompt) {
    collect(pages_.gebied.panel_gebied, area_fields(), controls_[SidePage::gebied]);
    collect(pages_.trappenhuis.panel_trappenhuis, stair_fields(), controls_[SidePage::trappenhuis]);
    collect(pages_.verbinding.panel_verbinding, connection_fields(), controls_[SidePage::verbinding]);
    collect(pages_.label.panel_label, label_fields(), controls_[SidePage::label]);
}

QWidget* WindowEditControls::pageWidget(SidePage page) const {
    switch (page) {
    case SidePage::gebied:
        return pages_.gebied.panel_gebied;
    case SidePage::trappenhuis:
        return pages_.trappenhuis.panel_trappenhuis;
    case SidePage::verbinding:
        return pages_.verbinding.panel_verbinding;
    case SidePage::label:
        break;
    }
    return pages_.label.panel_label;
}

void WindowEditControls::lockNameWhenMixed(QWidget* name) {
    if (auto* e = qobject_cast<QLineEdit*>(name))
        e->setReadOnly(e->text() == "-");
}

void WindowEditControls::showPanel(const SidePanelTexts& texts, std::optional<SidePage> page) {
    for (SidePage p : kPages)
        for (const auto& [control, w] : controls_.at(p))
            setTextOf(w, QString::fromStdString(texts.page(p).text(control)));
    pages_.label.CbTekstUitlijnen->setChecked(false);
    for (QWidget* name : {static_cast<QWidget*>(pages_.gebied.ed_Gnaam), static_cast<QWidget*>(pages_.trappenhuis.ed_Tnaam),
                          static_cast<QWidget*>(pages_.verbinding.ed_Vnaam)})
        lockNameWhenMixed(name);
    if (page)
        pages_.PageControl1->setCurrentWidget(pageWidget(*page));
    // A selection during a calculation must not take away its Stop button.
    if (!model_.busycalc)
        btnStop_->hide();
}

SidePanelTexts WindowEditControls::panelTexts() const {
    SidePanelTexts texts;
    for (SidePage p : kPages)
        for (const auto& [control, w] : controls_.at(p))
            texts.page(p).set(control, textOf(w).toStdString());
    texts.alignLabels = pages_.label.CbTekstUitlijnen->isChecked();
    return texts;
}

std::optional<SidePage> WindowEditControls::shownPage() const {
    QWidget* shown = pages_.PageControl1->currentWidget();
    for (SidePage p : kPages)
        if (pageWidget(p) == shown)
            return p;
    return std::nullopt;
}

void WindowEditControls::setAcceptBarVisible(bool visible) {
    panelAccept_->setVisible(visible);
}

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
    labelPrompt_->setEditText(QString::fromStdString(text));
}

} // namespace zob
