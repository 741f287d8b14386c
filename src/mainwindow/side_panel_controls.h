#pragma once

#include "drawing/edit_controls.h"
#include "model/model.h"
#include "side_pages.h"

#include <functional>
#include <map>
#include <string>

class QComboBox;
class QPushButton;
class QWidget;

namespace zob {

// The side panel's property pages and apply bar as the selection and the apply command see them: the
// texts of the controls named in the page tables, the page shown, and the apply bar's buttons.
class WindowEditControls : public EditControls {
public:
    // enableCommand switches a tool bar command by its name; labelPrompt gives the label text prompt's
    // text box, made when first asked for. A property page without its controls yet keeps the texts it should show until it gets
    // them.
    WindowEditControls(SidePages& pages, QWidget* panelAccept, QPushButton* btnStop, const Model& model,
                       std::function<void(const char*, bool)> enableCommand, std::function<QComboBox*()> labelPrompt);

    void showPanel(const SidePanelTexts& texts, std::optional<SidePage> page) override;
    SidePanelTexts panelTexts() const override;
    void pagesApplied() override;
    std::optional<SidePage> shownPage() const override;
    void setAcceptBarVisible(bool visible) override;
    void setAcceptButtons(bool selection) override;
    void setRH2PolyEnabled(bool enable) override;
    void setLabelPromptText(const std::string& text) override;

    // A name field is read-only while it shows "-": typing there would rename every selected object.
    static void lockNameWhenMixed(QWidget* name);

private:
    // Collects a page's controls once it has them and puts in the texts it kept.
    void pageBuilt(SidePage page);
    // What the page's controls show now becomes what they were filled with.
    void keepFilled(SidePage page);

    SidePages& pages_;
    QWidget* panelAccept_;
    QPushButton* btnToepassen_;
    QPushButton* btnSelect_;
    QPushButton* btnStop_;
    const Model& model_;
    std::function<void(const char*, bool)> enableCommand_;
    std::function<QComboBox*()> labelPrompt_;
    // The controls of each page that has them, by the names of the page tables.
    std::map<SidePage, std::map<std::string, QWidget*>> controls_;
    // The texts of the pages that have no controls yet.
    std::map<SidePage, PageTexts> pending_;
    // What the controls of each page showed once filled, as they show it.
    std::map<SidePage, std::map<std::string, std::string>> filled_;
};

} // namespace zob
